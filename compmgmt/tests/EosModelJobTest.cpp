// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The PSRK, ESD and SAFT K-value models in jobs loaded from the system database: vapour pressures
/// and saturated-liquid densities of pure components against published correlations, a published
/// binary bubble point, the consistency of the fugacity coefficients (Gibbs-Duhem and the pressure
/// derivative, by finite differences), and the messages of the models' failures.
#include "compmgmt/ComponentLoad.h"
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/EosParams.h"
#include "engine/thermo/Esd.h"
#include "engine/thermo/IdealK.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/Psrk.h"
#include "engine/thermo/Saft.h"
#include "engine/thermo/ThermoGlobals.h"
#include "platform/Host.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using tav::test::JobFixture;
using tav::test::JobSettings;

constexpr double PaToPsia = 1.0 / 6894.757293168;
constexpr double KmolM3ToLbmolFt3 = 0.0624279606;

/// ChemSep 8.32 pure-component correlations (fits to experimental data, Kooijman and Taylor):
/// vapour pressure DIPPR 101, P [Pa] = exp(A + B/T + C ln T + D T^E); saturated-liquid density
/// DIPPR 105, rho [kmol/m3] = A / B^(1 + (1 - T/C)^D); T in K.
struct Published
{
    const char* name;
    const char* id; ///< name or CAS number in the project's id table
    double psat[5];
    double rho[4];
};

const Published Methane {"Methane",
                         "74-82-8",
                         {39.98844, -1337.308, -3.580049, 3.20698e-05, 2},
                         {1.894, 0.23603, 191.05, 0.21974}};
const Published Hexane {"Hexane",
                        "110-54-3",
                        {71.56625, -5848.968, -7.46028, 5.0823e-06, 2},
                        {0.55661, 0.23506, 507.6, 0.24183}};
const Published Methanol {"Methanol",
                          "67-56-1",
                          {73.40342, -6548.076, -7.409987, 5.72492e-06, 2},
                          {1.7918, 0.23929, 512.64, 0.21078}};

double psatPsia(const Published& c, double TK)
{
    const double* a = c.psat;
    return std::exp(a[0] + a[1] / TK + a[2] * std::log(TK) + a[3] * std::pow(TK, a[4])) * PaToPsia;
}

double rhoLbmolFt3(const Published& c, double TK)
{
    const double* a = c.rho;
    return a[0] / std::pow(a[1], 1.0 + std::pow(1.0 - TK / a[2], a[3])) * KmolM3ToLbmolFt3;
}

struct Accuracy
{
    short model;
    const char* name;
    double psat;    ///< relative
    double density; ///< relative
};

struct PureCase
{
    Accuracy model;
    const Published* component;
    double TK[3];
};

void PrintTo(const PureCase& c, std::ostream* os)
{
    *os << c.model.name << " " << c.component->name;
}

/// The job's liquid density [lbmol/ft3] of a pure component from the compressibility dispatcher.
double liquidDensity(double T, double P)
{
    std::vector<float> x(static_cast<size_t>(nc), 0.0f);
    x[0] = 1.0f;
    float Z = 0.0f;
    short err = 0;
    zfactor(x.data(), T, P, 0, &Z, &err);
    return P / (Z * 10.731 * T);
}

class PureSaturation : public testing::TestWithParam<PureCase>
{
};

// The bubble temperature of the job at the published vapour pressure gives back the temperature
// (expressed as the relative error of the vapour pressure at the model's temperature), and the
// liquid's density there is the published one, within the accuracy the model's paper reports.
TEST_P(PureSaturation, VapourPressureAndLiquidDensity)
{
    const PureCase& c = GetParam();
    JobFixture job;
    JobSettings s;
    s.kModel = c.model.model;
    const std::vector<short> ids {JobFixture::componentId(c.component->id)};
    job.writeJob(ids, s);
    job.load();
    ASSERT_EQ(modek, c.model.model);
    std::vector<float> feed(ids.size(), 0.0f);
    feed[0] = 100.0f;
    for (double TK : c.TK) {
        const double P = psatPsia(*c.component, TK);
        const auto flash = job.saturationT(feed, 0.0, P);
        ASSERT_EQ(flash.status, 0) << TK;
        const double Tm = flash.T / 1.8;
        // Vapour pressure of the model at the published temperature, relative.
        const double dev = psatPsia(*c.component, TK) / psatPsia(*c.component, Tm) - 1.0;
        EXPECT_NEAR(dev, 0.0, c.model.psat)
            << c.component->name << " at " << TK << " K, model " << Tm << " K";
        const double rho = liquidDensity(TK * 1.8, P);
        const double ref = rhoLbmolFt3(*c.component, TK);
        EXPECT_NEAR(rho / ref - 1.0, 0.0, c.model.density)
            << c.component->name << " at " << TK << " K: " << rho << " against " << ref;
    }
}

// PSRK: vapour pressures from the Mathias-Copeman alpha (about 1 % in Holderbaum and Gmehling
// 1991); liquid densities of the untranslated SRK equation, which the PSRK paper does not claim:
// within 12 % for methane, 20 % for n-hexane, 45 % for methanol (the known size of SRK's errors).
// ESD with parameters estimated from Tc, Pc and the acentric factor, which place the model's
// critical point on the component's: vapour pressures within 5 %, liquid densities within 10 %
// (the estimate is poorest in density near the critical point and at low reduced temperature).
// SAFT with Huang and Radosz (1990) Table 1 parameters: 3 % in vapour pressure and liquid density;
// n-hexane 5 % (its Table 1 parameters are 4 to 5 % off at 300 K against the correlation).
const Accuracy PsrkLight {29, "PSRK", 0.03, 0.12};
const Accuracy PsrkHexane {29, "PSRK", 0.03, 0.20};
const Accuracy PsrkPolar {29, "PSRK", 0.03, 0.45};
const Accuracy Esd {36, "ESD", 0.05, 0.10};
const Accuracy Saft {37, "SAFT", 0.03, 0.03};
const Accuracy SaftHexane {37, "SAFT", 0.05, 0.05};

INSTANTIATE_TEST_SUITE_P(Models,
                         PureSaturation,
                         testing::Values(PureCase {PsrkLight, &Methane, {110, 140, 170}},
                                         PureCase {PsrkHexane, &Hexane, {300, 341.9, 400}},
                                         PureCase {PsrkPolar, &Methanol, {300, 337.7, 400}},
                                         PureCase {Esd, &Methane, {110, 140, 170}},
                                         PureCase {Esd, &Hexane, {300, 341.9, 400}},
                                         PureCase {Saft, &Methane, {110, 140, 170}},
                                         PureCase {SaftHexane, &Hexane, {300, 341.9, 400}},
                                         PureCase {Saft, &Methanol, {300, 337.7, 400}}),
                         [](const auto& caseInfo) {
                             return std::string(caseInfo.param.model.name) + "_" +
                                    caseInfo.param.component->name;
                         });

/// ln phi of every component and Z of one phase at T [R], P [psia] through the model's kernel.
using PhaseFunction = std::function<double(
    const std::vector<double>& x, double T, double P, bool liquid, std::vector<double>& lnPhi)>;

PhaseFunction kernelOf(short model)
{
    if (model == 36)
        return [](const std::vector<double>& x, double T, double P, bool liquid,
                  std::vector<double>& lnPhi) {
            double Z = 0.0;
            FugiEsd(x.data(), T / 1.8, P / 14.5038, lnPhi.data(), &Z, liquid ? 1u : 0u);
            return Z;
        };
    if (model == 37)
        return [](const std::vector<double>& x, double T, double P, bool liquid,
                  std::vector<double>& lnPhi) {
            SAFT_K saft(nc);
            double Z = 0.0;
            saft.FugiSaft(x.data(), T / 1.8, P / 14.5038, lnPhi.data(), &Z, liquid ? 1u : 0u);
            return Z;
        };
    return [](const std::vector<double>& x, double T, double P, bool liquid,
              std::vector<double>& lnPhi) {
        std::vector<float> xf(x.begin(), x.end()), abar(static_cast<size_t>(nc)),
            lp(static_cast<size_t>(nc));
        float Z = 0.0f, V = 0.0f;
        short err = 0;
        // lnfugpsrk reads the T and P of the K-value call: one kpsrk call sets them.
        std::vector<float> K(static_cast<size_t>(nc));
        kpsrk(xf.data(), xf.data(), T, P, K.data(), &err);
        zpsrk(xf.data(), T, P, liquid ? 0 : 1, &Z, &V, abar.data(), &err);
        lnfugpsrk(V, Z, abar.data(), lp.data(), &err);
        for (int i = 0; i < nc; ++i)
            lnPhi[static_cast<size_t>(i)] = lp[static_cast<size_t>(i)];
        return static_cast<double>(Z);
    };
}

struct ConsistencyCase
{
    short model;
    const char* name;
    std::vector<const Published*> components;
    std::vector<double> x;
    double TK, Pbar;
    bool liquid;
    double tolerance; ///< of the Gibbs-Duhem sum against the sum of the magnitudes
};

void PrintTo(const ConsistencyCase& c, std::ostream* os)
{
    *os << c.name << (c.liquid ? " liquid" : " vapour");
}

class FugacityConsistency : public testing::TestWithParam<ConsistencyCase>
{
};

// Exact thermodynamics of any equation of state: at fixed T and P, sum x_i d ln phi_i = 0 for any
// change of the composition, and sum x_i d ln phi_i / dP = (Z - 1) / P. Both by central
// differences of the model's own fugacity coefficients.
TEST_P(FugacityConsistency, GibbsDuhemAndPressureDerivative)
{
    const ConsistencyCase& c = GetParam();
    JobFixture job;
    JobSettings s;
    s.kModel = c.model;
    std::vector<short> ids;
    for (const Published* p : c.components)
        ids.push_back(JobFixture::componentId(p->id));
    job.writeJob(ids, s);
    job.load();
    ASSERT_EQ(modek, c.model);
    const PhaseFunction phase = kernelOf(c.model);
    const size_t n = c.x.size();
    const double T = c.TK * 1.8, P = c.Pbar * 14.5038;
    const bool single = c.model == 29;
    const double h = single ? 1e-3 : 1e-5;
    // The PSRK kernel works in single precision: its ln phi carry a rounding of about 1e-7.
    const double floor = single ? 1e-4 : 1e-9;
    std::vector<double> lp(n), lm(n), l0(n);
    const double Z = phase(c.x, T, P, c.liquid, l0);
    // Composition: move along x_k - x_0 for every k.
    for (size_t k = 1; k < n; ++k) {
        std::vector<double> xp = c.x, xm = c.x;
        xp[k] += h;
        xp[0] -= h;
        xm[k] -= h;
        xm[0] += h;
        phase(xp, T, P, c.liquid, lp);
        phase(xm, T, P, c.liquid, lm);
        double sum = 0.0, scale = 0.0;
        for (size_t i = 0; i < n; ++i) {
            const double d = (lp[i] - lm[i]) / (2.0 * h);
            sum += c.x[i] * d;
            scale += c.x[i] * std::fabs(d);
        }
        EXPECT_LT(std::fabs(sum), c.tolerance * scale + floor) << "direction " << k << ": " << sum;
    }
    // Pressure.
    const double dP = P * (single ? 1e-3 : 1e-5);
    phase(c.x, T, P + dP, c.liquid, lp);
    phase(c.x, T, P - dP, c.liquid, lm);
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i)
        sum += c.x[i] * (lp[i] - lm[i]) / (2.0 * dP);
    const double expected = (Z - 1.0) / P;
    EXPECT_NEAR(sum, expected, c.tolerance * std::fabs(expected) + floor / P) << "Z " << Z;
}

INSTANTIATE_TEST_SUITE_P(
    Models,
    FugacityConsistency,
    testing::Values(
        ConsistencyCase {36, "ESD", {&Methane, &Hexane}, {0.3, 0.7}, 300.0, 20.0, true, 1e-4},
        ConsistencyCase {36, "ESD", {&Methane, &Hexane}, {0.9, 0.1}, 300.0, 20.0, false, 1e-4},
        ConsistencyCase {
            37, "SAFTChains", {&Methane, &Hexane}, {0.2, 0.8}, 320.0, 20.0, true, 1e-4},
        ConsistencyCase {
            37, "SAFT", {&Methane, &Hexane, &Methanol}, {0.2, 0.5, 0.3}, 320.0, 20.0, true, 1e-4},
        ConsistencyCase {37,
                         "SAFT",
                         {&Methane, &Hexane, &Methanol},
                         {0.9, 0.05, 0.05},
                         320.0,
                         20.0,
                         false,
                         1e-4},
        ConsistencyCase {29, "PSRK", {&Hexane, &Methanol}, {0.4, 0.6}, 320.0, 2.0, true, 5e-3},
        ConsistencyCase {29, "PSRK", {&Hexane, &Methanol}, {0.4, 0.6}, 320.0, 0.2, false, 5e-3}),
    [](const auto& caseInfo) {
        return std::string(caseInfo.param.name) + (caseInfo.param.liquid ? "_liquid" : "_vapour");
    });

// Methanol (1) - water (2) at 101.325 kPa, x1 = 0.100: T = 87.7 C, y1 = 0.418 (Perry's Chemical
// Engineers' Handbook, Table 13-1, vapour-liquid equilibrium data of methanol-water at 1 atm).
// PSRK with its UNIFAC groups (CH3OH and H2O) predicts the point within 1.5 K and 0.03 in y1.
TEST(PsrkJob, MethanolWaterBubblePointAtOneAtmosphere)
{
    JobFixture job;
    JobSettings s;
    s.kModel = 29;
    job.writeJob({JobFixture::componentId("67-56-1"), JobFixture::componentId("7732-18-5")}, s);
    job.load();
    imms = 0; // methanol and water are one liquid: water is not set aside as free water
    ASSERT_EQ(modek, 29);
    const auto bubble = job.saturationT({10.0f, 90.0f}, 0.0, 14.696);
    ASSERT_EQ(bubble.status, 0);
    EXPECT_NEAR(bubble.T / 1.8 - 273.15, 87.7, 1.5);
    // The vapour in equilibrium with the liquid: y = K x.
    EXPECT_NEAR(bubble.K[0] * 0.1, 0.418, 0.03);
}

// Methane dissolved in water at 298.15 K and 10 bar, through PSRK's CH4 and H2O groups: Henry's
// constant of methane in water at 298.15 K is 4.04 GPa (Fernandez-Prini, Alvarez and Harvey,
// J. Phys. Chem. Ref. Data 32 (2003) 903), so x = y P phi / kH = 0.997 x 1.0 MPa x 0.98 / 4040 MPa
// = 2.42e-4 (vapour of methane with its water, fugacity coefficient of methane near 0.98);
// within 15 %.
TEST(PsrkJob, MethaneSolubilityInWater)
{
    JobFixture job;
    JobSettings s;
    s.kModel = 29;
    job.writeJob({JobFixture::componentId("74-82-8"), JobFixture::componentId("7732-18-5")}, s);
    job.load();
    imms = 0; // the methane dissolves in the water phase the model describes
    ASSERT_EQ(modek, 29);
    const auto f = job.tp({10.0f, 90.0f}, 298.15 * 1.8, 10.0 * 14.5038);
    ASSERT_EQ(f.status, 0);
    ASSERT_GT(f.vf, 0.05f);
    EXPECT_NEAR(f.x()[0], 2.42e-4, 0.15 * 2.42e-4);
}

// Below 100 K the ESD model refuses the temperature: a message box with the temperature, K-values
// of 1e-20 with error 1, and the running calculation stopped; its compressibility entry answers 5.
TEST(EsdJob, TemperatureBelowOneHundredKelvinStopsTheCalculation)
{
    JobFixture job;
    JobSettings s;
    s.kModel = 36;
    job.writeJob({JobFixture::componentId(Methane.id), JobFixture::componentId(Hexane.id)}, s);
    job.load();
    ASSERT_EQ(modek, 36);
    Esc_Calc = 0;
    tav::headlessHost().clear();
    std::vector<float> y {0.9f, 0.1f}, x {0.1f, 0.9f}, K(2, 0.0f);
    short err = 0;
    kesd(y.data(), x.data(), 99.0 * 1.8, 14.7, K.data(), &err);
    EXPECT_EQ(err, 1);
    EXPECT_EQ(Esc_Calc, 1);
    EXPECT_FLOAT_EQ(K[0], 1e-20f);
    bool shown = false;
    for (const auto& box : tav::headlessHost().boxes())
        shown = shown || box.text.find("Temperature of 99 Kelvins is not approved for ESD") !=
                             std::string::npos;
    EXPECT_TRUE(shown);
    float Z = 0.5f;
    zesd(x.data(), 99.0 * 1.8, 14.7, 0, &Z, &err);
    EXPECT_EQ(err, 5);
    EXPECT_EQ(Z, 0.5f);
    Esc_Calc = 0;
}

// A SAFT job with a component that has no SAFT parameters (water) says so and runs UNIFAC.
TEST(SaftJob, ComponentWithoutParametersSwitchesToUnifac)
{
    JobFixture job;
    JobSettings s;
    s.kModel = 37;
    job.writeJob({JobFixture::componentId(Methanol.id), JobFixture::componentId("7732-18-5")}, s);
    job.load();
    EXPECT_EQ(modek, 5);
    EXPECT_EQ(SaftData[0], nullptr);
    bool named = false, switched = false;
    for (const auto& m : job.messages()) {
        named = named || m.find("Saft parameters not available for Water.") != std::string::npos;
        switched = switched || m.find("Switch to UNIFAC model.") != std::string::npos;
    }
    EXPECT_TRUE(named);
    EXPECT_TRUE(switched);
}

// An ESD component without parameters gets them from Tc, Pc and the acentric factor (Elliott et
// al. 1990): for n-hexane (database: Tc 507.6 K, Pc 3.025 MPa, omega 0.297) the shape factor is
// c = 1 + 3.535 omega + 0.533 omega^2 = 1 + 1.049895 + 0.047016 = 2.096911. A record of
// "EsdParms.txt" in the program folder with the component's id replaces the estimate (values of
// the file below chosen for the test).
TEST(EsdJob, MissingParametersAreEstimatedOrTakenFromTheProgramFile)
{
    for (bool withFile : {false, true}) {
        JobFixture job(false);
        if (withFile)
            job.writeProgramFile("EsdParms.txt", "2\n2 9.5 1.0 140.0 0 0 0\n53 60.0 2.5 "
                                                 "330.0 0 0 0\n");
        JobSettings s;
        s.kModel = 36;
        job.writeJob({JobFixture::componentId(Hexane.id)}, s);
        job.load();
        ASSERT_EQ(modek, 36);
        ASSERT_NE(EsdData[0], nullptr);
        EXPECT_EQ(EsdData[0]->eok, 0.0) << "the database holds no ESD record for n-hexane";
        std::vector<float> x {1.0f};
        float Z = 0.0f;
        short err = 0;
        zesd(x.data(), 400.0 * 1.8, 1.0 * 14.5038, 1, &Z, &err);
        EXPECT_EQ(err, 0);
        if (withFile) {
            EXPECT_DOUBLE_EQ(EsdData[0]->cshape, 2.5);
            EXPECT_DOUBLE_EQ(EsdData[0]->bvol, 60.0);
            EXPECT_DOUBLE_EQ(EsdData[0]->eok, 330.0);
        } else {
            EXPECT_NEAR(EsdData[0]->cshape, 2.096911, 1e-5);
            EXPECT_GT(EsdData[0]->eok, 0.00001);
            EXPECT_GT(EsdData[0]->bvol, 0.0);
        }
        // A vapour at 1 bar, 400 K: Z a little below 1.
        EXPECT_GT(Z, 0.9f);
        EXPECT_LT(Z, 1.0f);
    }
}

// Above the mixture's critical point (methane-rich gas at 500 K and 200 bar, about twice its
// pseudo-critical pressure of 1338 psia) the liquid and vapour searches find the same root:
// K-values near 1 with status 5, which the dispatcher answers itself. At 10 bar the PSRK liquid has
// only a pseudo-root whose volume is not above the covolume: status 4 and ideal K-values.
TEST(EosJobs, OneRootAboveTheCriticalPointIsTheTrivialStatus)
{
    for (short model : {short(29), short(36), short(37)}) {
        JobFixture job;
        JobSettings s;
        s.kModel = model;
        job.writeJob({JobFixture::componentId(Methane.id), JobFixture::componentId(Hexane.id)}, s);
        job.load();
        ASSERT_EQ(modek, model);
        std::vector<float> z {0.95f, 0.05f}, K(2, 0.0f);
        short err = 0;
        const double T = 500.0 * 1.8, P = 200.0 * 14.5038;
        if (model == 29)
            kpsrk(z.data(), z.data(), T, P, K.data(), &err);
        else if (model == 36)
            kesd(z.data(), z.data(), T, P, K.data(), &err);
        else
            ksaft(z.data(), z.data(), T, P, K.data(), &err);
        EXPECT_EQ(err, 5) << model;
        EXPECT_NEAR(K[0], 1.0f, 1e-3f) << model;
        EXPECT_NEAR(K[1], 1.0f, 1e-3f) << model;
        if (model != 29)
            continue;
        std::vector<float> Kid(2, 0.0f);
        kpsrk(z.data(), z.data(), T, 10.0 * 14.5038, K.data(), &err);
        kideal(T, 10.0 * 14.5038, Kid.data());
        EXPECT_EQ(err, 4);
        EXPECT_EQ(K[0], Kid[0]);
        EXPECT_EQ(K[1], Kid[1]);
    }
}

// The SAFT compressibility entry refuses temperatures below 100 K; a component whose record has
// no segment number stops the K-value call with the model's messages.
TEST(SaftJob, LowTemperatureAndMissingSegmentNumber)
{
    JobFixture job;
    JobSettings s;
    s.kModel = 37;
    job.writeJob({JobFixture::componentId(Methane.id), JobFixture::componentId(Hexane.id)}, s);
    job.load();
    ASSERT_EQ(modek, 37);
    std::vector<float> y {0.9f, 0.1f}, x {0.1f, 0.9f}, K(2, 0.0f);
    float Z = 0.5f;
    short st = 0;
    zsaft(x.data(), 99.0 * 1.8, 14.7, 0, &Z, &st);
    EXPECT_EQ(st, 5);
    EXPECT_EQ(Z, 0.5f);

    Esc_Calc = 0;
    tav::headlessHost().clear();
    const double m = SaftData[1]->cshape;
    SaftData[1]->cshape = 0.0;
    ksaft(y.data(), x.data(), 300.0 * 1.8, 14.7, K.data(), &st);
    SaftData[1]->cshape = m;
    EXPECT_EQ(st, 0);
    EXPECT_EQ(K[0], 1.0f);
    EXPECT_EQ(Esc_Calc, 1) << "the calculation is stopped";
    const auto& boxes = tav::headlessHost().boxes();
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Error: Saft parameters not available for component 2.");
    EXPECT_EQ(boxes[1].text, "You need to regress saft parameters.");
    Esc_Calc = 0;
}

} // namespace
