// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The PSRK, ESD and SAFT K-value models as a user's run has them: jobs written by tavjob, run by
/// the program with "VQ5 <job> /R". Flash drums at a vapour fraction of 0 find the vapour
/// pressures of methane, n-hexane and methanol at three temperatures each; the saturated-liquid
/// densities at the states the run found come from the model's compressibility entry of the same
/// job loaded here. Both against the NIST Webbook; a published binary bubble point; the messages
/// of a run the model cannot answer.
#include "engine/SimState.h"
#include "engine/tests/ProgramJobRun.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/EosParams.h"
#include "engine/thermo/Esd.h"
#include "engine/thermo/ThermoGlobals.h"
#include "testing/job/JobFixture.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace eos_job_run {

using tav::test::JobFixture;
using tav::test::JobSettings;

constexpr double KPaPerPsia = 6.894757293168;
constexpr double MolLPerLbmolFt3 = 16.018463; // 453.59237 mol / 28.316847 L

/// Saturation states of the NIST Webbook (Thermophysical Properties of Fluid Systems), from the
/// reference equations it tabulates: methane, Setzmann and Wagner, J. Phys. Chem. Ref. Data 20
/// (1991) 1061; n-hexane, Span and Wagner, Int. J. Thermophys. 24 (2003) 41; methanol, de Reuck
/// and Craven, Methanol, International Thermodynamic Tables of the Fluid State 12 (IUPAC, 1993).
/// Vapour pressure [kPa] and saturated-liquid density [mol/L], five digits (methane at its normal
/// boiling point, 111.667 K, gives back 101.32 kPa and 422.36 kg/m3 with these equations).
struct Saturation
{
    double TK, psatKPa, rhoMolL;
};

struct Fluid
{
    const char* name; ///< as tavjob names it
    const char* cas;
    Saturation points[3];
};

const Fluid Methane {"Methane",
                     "74-82-8",
                     {{110.0, 88.130, 26.478}, {140.0, 641.18, 23.491}, {170.0, 2328.4, 19.355}}};
const Fluid Hexane {"N-hexane",
                    "110-54-3",
                    {{300.0, 21.865, 7.5774}, {341.86, 101.31, 7.1136}, {400.0, 466.12, 6.3832}}};
const Fluid Methanol {"Methanol",
                      "67-56-1",
                      {{300.0, 18.682, 24.484}, {337.7, 101.60, 23.353}, {390.0, 586.17, 21.571}}};
const Fluid* const Fluids[3] = {&Methane, &Hexane, &Methanol};

/// The accuracy the model's paper reports, per fluid (relative): vapour pressure, density.
struct Accuracy
{
    double psat[3];
    double density[3];
};

struct ModelCase
{
    const char* name;
    short code;
    Accuracy accuracy;
};

void PrintTo(const ModelCase& c, std::ostream* os)
{
    *os << c.name;
}

/// One drum per fluid and temperature: drum k takes the pure fluid in stream 3k + 1 and gives
/// its vapour in 3k + 2 and its liquid in 3k + 3, mode 4 (vapour fraction 0 at the temperature).
std::string saturationJob(short model)
{
    std::ostringstream job;
    job << "job EOSRUN\ncomponents Methane N-hexane Methanol\nmodel " << model << " 3\n";
    int k = 0;
    for (int f = 0; f < 3; ++f)
        for (const Saturation& s : Fluids[f]->points) {
            const int feed = 3 * k + 1;
            job << "stream " << feed << " T " << s.TK << "K P 1atm flows " << (f == 0 ? 100 : 0)
                << " " << (f == 1 ? 100 : 0) << " " << (f == 2 ? 100 : 0) << "\n";
            job << "unit " << k + 1 << " FLAS in " << feed << " out " << feed + 1 << " " << feed + 2
                << " set 2=4 3=0 4=" << s.TK * 1.8 << "\n";
            ++k;
        }
    return job.str();
}

/// The run's drums against the Webbook: the vapour pressure of each drum's liquid, and the
/// density of that liquid at the run's state from the compressibility entry of the job loaded
/// here (the model's own liquid root).
void checkSaturationStates(const std::map<short, SBUFFER>& records,
                           const Accuracy& accuracy,
                           const char* model)
{
    int k = 0;
    for (int f = 0; f < 3; ++f)
        for (const Saturation& ref : Fluids[f]->points) {
            const SBUFFER& liquid = records.at(short(3 * k + 3));
            ++k;
            const std::string where =
                std::string(Fluids[f]->name) + " at " + std::to_string(ref.TK) + " K";
            EXPECT_NEAR(liquid.temperature, ref.TK * 1.8, 0.01) << where;
            EXPECT_NEAR(liquid.comp_flow[f], 100.0f, 1e-3f) << where;
            const double psat = liquid.pressure * KPaPerPsia;
            EXPECT_NEAR(psat / ref.psatKPa - 1.0, 0.0, accuracy.psat[f])
                << model << " " << where << ": " << psat << " kPa against " << ref.psatKPa;

            std::vector<float> x(3, 0.0f);
            x[std::size_t(f)] = 1.0f;
            float Z = 0.0f;
            short err = 0;
            zfactor(x.data(), liquid.temperature, liquid.pressure, 0, &Z, &err);
            ASSERT_GT(Z, 0.0f) << where;
            const double rho =
                liquid.pressure / (double(Z) * 10.731 * liquid.temperature) * MolLPerLbmolFt3;
            EXPECT_NEAR(rho / ref.rhoMolL - 1.0, 0.0, accuracy.density[f])
                << model << " " << where << ": " << rho << " mol/L against " << ref.rhoMolL;
        }
}

class EosSaturationRun : public tav::test::ProgramJobRun,
                         public testing::WithParamInterface<ModelCase>
{
};

TEST_P(EosSaturationRun, VapourPressuresAndLiquidDensitiesOfTheNistWebbook)
{
    const ModelCase& c = GetParam();
    writeJob("EOSRUN", saturationJob(c.code));
    ASSERT_EQ(run(), 0) << log;
    EXPECT_EQ(log.find("Grayson-Streed K-values in place"), std::string::npos) << log;
    const auto records = streams();

    // The model's liquid at the run's saturation states, through the job's compressibility entry.
    JobFixture job;
    JobSettings s;
    s.kModel = c.code;
    std::vector<short> ids;
    for (const Fluid* f : Fluids)
        ids.push_back(JobFixture::componentId(f->cas));
    job.writeJob(ids, s);
    job.load();
    ASSERT_EQ(modek, c.code);

    checkSaturationStates(records, c.accuracy, c.name);
}

// PSRK (Holderbaum and Gmehling, Fluid Phase Equilib. 70 (1991) 251): vapour pressures from the
// Mathias-Copeman alpha, within 3 %; its liquid volumes are those of the untranslated SRK
// equation, which the paper does not claim: methane within 10 % (9 % low at 170 K, Tr = 0.89),
// n-hexane 15 % and methanol 30 % (the known size of SRK's liquid-volume errors, growing with the
// acentric factor: 12 % and 25 % low here).
// ESD (Elliott, Suresh and Donohue, Ind. Eng. Chem. Res. 29 (1990) 1476) with the parameters the
// model estimates from Tc, Pc and the acentric factor (no ESD records ship): the nonpolar fluids
// within 3 % in vapour pressure and 10 % in density (poorest near the critical point); methanol,
// whose estimate has no hydrogen-bonding sites, within 20 % in both (16 % low in vapour pressure
// at 300 K, 19 % low in density at 390 K).
// SAFT (Huang and Radosz, Ind. Eng. Chem. Res. 29 (1990) 2284, Table 1 parameters, which the
// paper fits to within a few per cent in vapour pressure and liquid density): 4 % in vapour
// pressure, 3 % in density; n-hexane's Table 1 parameters give a liquid 4.6 % too dense at 300 K,
// so 5 % there.
INSTANTIATE_TEST_SUITE_P(
    Models,
    EosSaturationRun,
    testing::Values(ModelCase {"PSRK", 29, {{0.03, 0.03, 0.03}, {0.10, 0.15, 0.30}}},
                    ModelCase {"ESD", 36, {{0.03, 0.03, 0.20}, {0.10, 0.10, 0.20}}},
                    ModelCase {"SAFT", 37, {{0.04, 0.04, 0.04}, {0.03, 0.05, 0.03}}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// SPEAD: no SPEAD parameters are published for these components, so the parameter files below
// carry values fitted for this test, by least squares on the logarithms, to the Webbook's vapour
// pressures and saturated-liquid densities (methane at 95 to 175 K, n-hexane at 260 to 460 K,
// methanol at 285 to 390 K), with the model as this system evaluates it (a pure component
// without interaction coefficients: A/RT = A_ref + A1/T - |A2|/T^2 + A_hb):
//   methane (id 2): c = (1, 1, -1), alpha = (-1619.71, -1368.33, -898.871, 3529.68) K,
//     beta = (-19506.6, 0, 0, 0) K^2, b = 0.0269701 nm3;
//   n-hexane (id 53): c = (2.78593, -3, -1), alpha = (-5309.89, -3714.45, -130.225, 2826.81) K,
//     beta = (-149996, 46889.3, 0, 0) K^2, b = 0.110678 nm3;
//   methanol (id 117): c = (-0.566586, 1, -1), alpha = (-1399.04, -1711.69, -572.573, -611.909) K,
//     beta = (-508696, -9770.32, 0, 0) K^2, b = 0.0430245 nm3, one OH group (key 1501) of one
//     donor and one acceptor site, bond volume 0.0010 nm3, bond energy 5.0 kcal/mol (chosen, not
//     fitted).
// At the three temperatures of each fluid the fit is within 1.8 % in vapour pressure and 2.6 % in
// density (its residuals grow towards the ends of the ranges), and the fit's own evaluation of
// the equations, written apart from this system's, agrees with the run within 0.05 %; the run
// must meet 3 %.
constexpr const char* SpeadTpt =
    "3 16\n"
    "1\t2\t0\t1\t1\t-1\t-1619.71\t-1368.33\t-898.871\t3529.68\t-19506.6\t0\t0\t0\t0.0269701"
    "\t0\t0\t0\n"
    "2\t53\t0\t2.78593\t-3\t-1\t-5309.89\t-3714.45\t-130.225\t2826.81\t-149996\t46889.3\t0\t0"
    "\t0.110678\t0\t0\t0\n"
    "3\t117\t0\t-0.566586\t1\t-1\t-1399.04\t-1711.69\t-572.573\t-611.909\t-508696\t-9770.32\t0"
    "\t0\t0.0430245\t0\t0\t1\t1\t1501\n";
constexpr const char* SpeadHb = "1\n15  1  1  1 0.0010 5.0\n";

class SpeadSaturationRun : public tav::test::ProgramJobRun
{
};

TEST_F(SpeadSaturationRun, VapourPressuresAndLiquidDensitiesOfTheNistWebbook)
{
    const std::string program = ownProgramFolder();
    home.writeFile("program/ParmsTpt.txt", SpeadTpt);
    home.writeFile("program/ParmsHb2.txt", SpeadHb);
    writeJob("EOSRUN", saturationJob(38));
    ASSERT_EQ(writeLog.find("Switch to UNIFAC"), std::string::npos) << writeLog;
    ASSERT_EQ(run(), 0) << log;
    const auto records = streams();

    JobFixture job(false);
    job.writeProgramFile("ParmsTpt.txt", SpeadTpt);
    job.writeProgramFile("ParmsHb2.txt", SpeadHb);
    JobSettings s;
    s.kModel = 38;
    std::vector<short> ids;
    for (const Fluid* f : Fluids)
        ids.push_back(JobFixture::componentId(f->cas));
    job.writeJob(ids, s);
    job.load();
    ASSERT_EQ(modek, 38);
    checkSaturationStates(records, {{0.03, 0.03, 0.03}, {0.03, 0.03, 0.03}}, "SPEAD");
}

class EosJobRun : public tav::test::ProgramJobRun
{
};

// Methanol (1) - water (2) at 101.325 kPa: x1 = 0.100 boils at 87.7 C with y1 = 0.418 (Perry's
// Chemical Engineers' Handbook, Table 13-1, vapour-liquid equilibrium data of methanol-water at
// 1 atm). A drum at that temperature and pressure splits a feed of z1 = 0.25 into a liquid and a
// vapour whose compositions PSRK, through its UNIFAC groups CH3OH and H2O, predicts within 0.03
// (x1) and 0.04 (y1), a temperature error of about 1.5 K on this steep part of the curve. The
// water stays in the model's liquid ("miscible").
TEST_F(EosJobRun, PsrkMethanolWaterTieLineAtOneAtmosphere)
{
    writeJob("PSRKMW", "job PSRKMW\ncomponents Methanol Water\nmodel 29 3\nmiscible\n"
                       "stream 1 T 87.7C P 1atm flows 25 75\n"
                       "unit 1 FLAS in 1 out 2 3 set 2=2 3=" +
                           std::to_string((87.7 + 273.15) * 1.8) + " 4=14.69595\n");
    ASSERT_EQ(run(), 0) << log;
    const auto records = streams();
    const SBUFFER &vapour = records.at(2), &liquid = records.at(3);
    ASSERT_GT(vapour.total_flow, 1.0f);
    ASSERT_GT(liquid.total_flow, 1.0f);
    EXPECT_NEAR(liquid.comp_flow[0] / liquid.total_flow, 0.100, 0.03);
    EXPECT_NEAR(vapour.comp_flow[0] / vapour.total_flow, 0.418, 0.04);
    EXPECT_NEAR(vapour.comp_flow[0] + liquid.comp_flow[0], 25.0f, 1e-3f);
    EXPECT_NEAR(vapour.comp_flow[1] + liquid.comp_flow[1], 75.0f, 1e-3f);
}

// Water kept in a cubic equation's liquid ("miscible") beside methanol, ethanol or acetone at
// 1 atm. With the program's interaction parameter of methanol/water under Peng-Robinson (the
// DECHEMA regression, -0.0778) the 50/50 feed is all liquid at 300 K, as a hand estimate has it
// (bubble pressure about 13 kPa: vapour pressures 18.7 and 3.54 kPa, activity coefficients near
// 1.2), and its bubble point at 1 atm is 73.8 C (346.95 K) within 1 K (Perry's Chemical
// Engineers' Handbook, Table 13-1, methanol/water at 101.3 kPa, x = 0.5). Without the pair's
// parameter the equations split such a liquid into two liquids, the lighter on the liquid
// root; a heater's outlet had printed it as 30 to 75 % vapour with a gas's density, exit 0. It
// is refused by name, its outlet not calculated.
TEST_F(EosJobRun, AqueousPolarLiquidsAreLiquidOrRefusedByName)
{
    writeJob("MWPR", "job MWPR\ncomponents methanol water\nmodel PR PR\nmiscible\n"
                     "stream 1 T 300K P 1atm flows 50 50\n"
                     "unit 1 HTXR in 1 out 2 set 4=310K\n"
                     "stream 3 T 300K P 1atm flows 50 50\n"
                     "unit 2 FLAS in 3 out 4 5 set 2=1 3=0 4=14.69595\n");
    ASSERT_EQ(run(), 0) << log;
    const auto records = streams();
    EXPECT_EQ(records.at(1).vapor_fraction, 0.0f);
    EXPECT_EQ(records.at(2).vapor_fraction, 0.0f);
    EXPECT_NEAR(records.at(5).temperature / 1.8, 346.95, 1.0);

    struct Case
    {
        const char* model;
        const char* components;
        const char* flows;
        double tK;
    };
    const Case cases[] = {
        {"SRK SRK", "methanol water", "50 50", 300.0},
        {"PRSV PRSV", "methanol water", "50 50", 300.0},
        {"PRSV PRSV", "methanol water", "20 80", 330.0},
        {"PRSV PRSV", "ethanol water", "50 50", 300.0},
        {"PR PR", "ethanol water", "50 50", 300.0},
        {"SRK SRK", "acetone water", "30 70", 300.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.components);
        writeJob("AQ", std::string("job AQ\ncomponents ") + c.components + "\nmodel " + c.model +
                           "\nmiscible\nstream 1 T " + std::to_string(c.tK) + "K P 1atm flows " +
                           c.flows +
                           "\nunit 1 HTXR in 1 out 2 set 4=" + std::to_string(c.tK + 10.0) + "K\n");
        EXPECT_NE(run(), 0) << log;
        EXPECT_NE(log.find("printed phase: outlet stream 2 is a liquid printed as vapour"),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find("its outlets are not calculated"), std::string::npos) << log;
    }
}

// Below 100 K the ESD model refuses the temperature: the run says so, the model's failure that
// sends the K-values to their fall-back is reported, and the run stops with an error.
TEST_F(EosJobRun, EsdBelowOneHundredKelvinStopsTheRun)
{
    writeJob("ESDCOLD", "job ESDCOLD\ncomponents Methane N-hexane\nmodel 36 3\n"
                        "stream 1 T 200K P 1atm flows 50 50\n"
                        "unit 1 FLAS in 1 out 2 3 set 2=2 3=171 4=14.69595\n");
    EXPECT_NE(run(), 0) << log;
    EXPECT_NE(log.find("Temperature of 95 Kelvins is not approved for ESD"), std::string::npos)
        << log;
    EXPECT_NE(log.find("Grayson-Streed K-values in place of a failed ESD root (status 1)."),
              std::string::npos)
        << log;
}

// A SAFT job with a component that has no SAFT parameters (water: Huang and Radosz's water
// scheme is not held) names it and runs UNIFAC in its place.
TEST_F(EosJobRun, SaftComponentWithoutParametersSwitchesToUnifac)
{
    writeJob("SAFTW", "job SAFTW\ncomponents Methanol Water\nmodel 37 3\n"
                      "stream 1 T 80C P 1atm flows 50 50\n"
                      "unit 1 FLAS in 1 out 2 3 set 2=1 3=0 4=14.69595\n");
    // The job's component load says so when tavjob writes the job, as when a user chooses the
    // model; the job keeps UNIFAC, which the program's run then uses.
    EXPECT_NE(writeLog.find("Saft parameters not available for Water."), std::string::npos)
        << writeLog;
    EXPECT_NE(writeLog.find("Switch to UNIFAC model."), std::string::npos) << writeLog;
    EXPECT_EQ(run(), 0) << log;
    const auto records = streams();
    // UNIFAC's bubble point of the equimolar liquid at 1 atm, about 73 C (Perry's Table 13-1:
    // x1 = 0.5 boils at 73.1 C).
    EXPECT_NEAR(records.at(3).temperature / 1.8 - 273.15, 73.1, 2.0);
}

// The program ships no SPEAD parameter files: a SPEAD job names its first component without
// parameters and switches to UNIFAC, which the run then uses.
TEST_F(EosJobRun, SpeadWithoutItsParameterFilesSwitchesToUnifac)
{
    writeJob("SPEADU", "job SPEADU\ncomponents Methane N-hexane\nmodel 38 3\n"
                       "stream 1 T 300K P 1atm flows 50 50\n"
                       "unit 1 FLAS in 1 out 2 3 set 2=2 3=540 4=14.69595\n");
    EXPECT_NE(writeLog.find("Spead parameters not available for Methane."), std::string::npos)
        << writeLog;
    EXPECT_NE(writeLog.find("Switch to UNIFAC model."), std::string::npos) << writeLog;
    EXPECT_EQ(run(), 0) << log;
}

// The ESD hydrogen-bonding term in a mixture: no ESD record ships, so "EsdParms.txt" of the
// program folder gives a methanol-like record chosen for the test (b = 21.0 cm3/mol, c = 1.6,
// e/k = 260 K, one site of each kind, bond volume 0.02, bond energy 5.0 kcal/mol) beside n-hexane,
// whose parameters the model estimates. Exact thermodynamics of any equation of state, by central
// differences of the model's own ln phi at 330 K: sum x_i d ln phi_i = 0 along x_2 - x_1, and
// sum x_i d ln phi_i / dP = (Z - 1) / P, for the liquid at 2 bar and the vapour at 0.3 bar.
TEST(EsdAssociation, GibbsDuhemAndPressureDerivative)
{
    JobFixture job(false);
    job.writeProgramFile("EsdParms.txt", "1\n117 21.0 1.6 260.0 1 0.02 5.0\n");
    JobSettings s;
    s.kModel = 36;
    job.writeJob({JobFixture::componentId(Hexane.cas), JobFixture::componentId(Methanol.cas)}, s);
    job.load();
    ASSERT_EQ(modek, 36);
    for (const bool liquid : {true, false}) {
        if (liquid) {
            // The file's record replaces the estimate on the first evaluation, sites included.
            double Z = 0.0;
            std::vector<double> x {0.4, 0.6}, l(2);
            FugiEsd(x.data(), 330.0, 2.0, l.data(), &Z, 1u);
            EXPECT_EQ(EsdData[1]->ndlin, 1);
            EXPECT_DOUBLE_EQ(EsdData[1]->bvol, 21.0);
        }
        const unsigned phase = liquid ? 1u : 0u;
        const double T = 330.0, P = liquid ? 2.0 : 0.3, h = 1e-5, dP = P * 1e-5;
        const std::vector<double> x {0.4, 0.6}, xp {0.4 - h, 0.6 + h}, xm {0.4 + h, 0.6 - h};
        std::vector<double> l0(2), lp(2), lm(2);
        double Z = 0.0, Zs = 0.0;
        ASSERT_EQ(FugiEsd(x.data(), T, P, l0.data(), &Z, phase), 0u);
        FugiEsd(xp.data(), T, P, lp.data(), &Zs, phase);
        FugiEsd(xm.data(), T, P, lm.data(), &Zs, phase);
        double sum = 0.0, scale = 0.0;
        for (std::size_t i = 0; i < 2; ++i) {
            const double d = (lp[i] - lm[i]) / (2.0 * h);
            sum += x[i] * d;
            scale += x[i] * std::fabs(d);
        }
        EXPECT_LT(std::fabs(sum), 1e-4 * scale + 1e-9) << (liquid ? "liquid" : "vapour");
        FugiEsd(x.data(), T, P + dP, lp.data(), &Zs, phase);
        FugiEsd(x.data(), T, P - dP, lm.data(), &Zs, phase);
        double dlnphi = 0.0;
        for (std::size_t i = 0; i < 2; ++i)
            dlnphi += x[i] * (lp[i] - lm[i]) / (2.0 * dP);
        EXPECT_NEAR(dlnphi, (Z - 1.0) / P, 1e-4 * std::fabs((Z - 1.0) / P))
            << (liquid ? "liquid" : "vapour") << " Z " << Z;
    }
}

} // namespace eos_job_run
