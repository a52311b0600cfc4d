// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SPEAD K-value model in jobs whose program folder holds the parameter files "ParmsTpt.txt"
/// and "ParmsHb2.txt": the loading of the files, the reference term against Carnahan-Starling,
/// the association term against Wertheim's closed form, the consistency of the fugacity
/// coefficients, a pure component at its saturation state, and the switch to UNIFAC.
///
/// No SPEAD parameters are published for the test components, so the files below carry values
/// chosen for these tests (a hard-sphere reference c = (1, 1, -1), van der Waals-sized first-order
/// coefficients): methane-like "component 2" with b = 0.0266 nm3 (16.0 cm3/mol), alpha =
/// (-1400, -300, 0, 0) K, beta = (-30000, 0, 0, 0) K^2; n-hexane-like "component 53" with c =
/// (3.0, 3.0, -2.0), b = 0.0700 nm3, alpha = (-3800, -900, 0, 0) K, beta = (-90000, 0, 0, 0) K^2;
/// methanol-like "component 117" with c = (1.5, 1.5, -1.2), b = 0.0320 nm3, alpha = (-1900, -600,
/// 0, 0) K, beta = (-40000, 0, 0, 0) K^2, one OH group (key 1501) of one donor and one acceptor
/// site, bond volume 0.0010 nm3 and bond energy 5.0 kcal/mol; water-like "component 62" with
/// c = (1, 1, -1), b = 0.0150 nm3, alpha = (-1800, -400, 0, 0) K, beta = (-30000, 0, 0, 0) K^2 and
/// one group (key 1601) of two donor sites and one acceptor site, bond volume 0.0015 nm3, bond
/// energy 4.0 kcal/mol.
#include "compdb/dbase/EosParamLoad.h"
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/thermo/EosParams.h"
#include "engine/thermo/Spead.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using tav::test::JobFixture;
using tav::test::JobSettings;

constexpr const char* Tpt =
    "4 12\n"
    "1\t2\t0\t1\t1\t-1\t-1400\t-300\t0\t0\t-30000\t0\t0\t0\t0.0266\t0\t0\t1\t1\t101\n"
    "2\t53\t0\t3\t3\t-2\t-3800\t-900\t0\t0\t-90000\t0\t0\t0\t0.0700\t0\t0\t2\t2\t101\t4\t102\n"
    "3\t117\t0\t1.5\t1.5\t-1.2\t-1900\t-600\t0\t0\t-40000\t0\t0\t0\t0.0320\t0\t0\t2\t1\t101\t1"
    "\t1501\n"
    "4\t62\t0\t1\t1\t-1\t-1800\t-400\t0\t0\t-30000\t0\t0\t0\t0.0150\t0\t0\t1\t1\t1601\n";
constexpr const char* Hb = "2\n15  1  1  1 0.0010 5.0\n16  1  2  1 0.0015 4.0\n";

/// A SPEAD job of the components (database ids) with the test's parameter files.
void openJob(JobFixture& job, const std::vector<short>& ids, bool files = true)
{
    if (files) {
        job.writeProgramFile("ParmsTpt.txt", Tpt);
        job.writeProgramFile("ParmsHb2.txt", Hb);
    }
    JobSettings s;
    s.kModel = 38;
    job.writeJob(ids, s);
    job.load();
}

TEST(SpeadLoad, RecordsOfTheJobsComponentsAndTheirHydrogenBondingGroup)
{
    JobFixture job(false);
    openJob(job, {117, 2});
    ASSERT_EQ(modek, 38);
    ASSERT_NE(SpeadData[0], nullptr);
    ASSERT_NE(SpeadData[1], nullptr);
    const SPEAD_PPD& m = *SpeadData[0];
    EXPECT_DOUBLE_EQ(m.c1, 1.5);
    EXPECT_DOUBLE_EQ(m.alpha[1], -600.0);
    EXPECT_DOUBLE_EQ(m.beta[0], -40000.0);
    EXPECT_DOUBLE_EQ(m.bvol, 0.0320);
    EXPECT_EQ(m.nEntries, 2);
    EXPECT_EQ(m.groupKey[1], 1501);
    EXPECT_EQ(m.hbGroupA, 15);
    EXPECT_EQ(m.hbGroupB, 1);
    EXPECT_EQ(m.hbGroups, 1);
    EXPECT_EQ(m.donors, 1);
    EXPECT_EQ(m.acceptors, 1);
    EXPECT_DOUBLE_EQ(m.bondEnergy, 5.0);
    EXPECT_EQ(SpeadData[1]->hbGroups, 0) << "methane has no hydrogen-bonding group";
    // The line of n-hexane (id 53) is not in the job and changed nothing.
    EXPECT_DOUBLE_EQ(SpeadData[1]->c1, 1.0);

    Free_SPEAD_PPData();
    for (auto* r : SpeadData)
        EXPECT_EQ(r, nullptr);
}

// With two group entries whose keys both have lines in "ParmsHb2.txt", the later line of the file
// wins, with the count of its own entry.
TEST(SpeadLoad, TheLastMatchingHydrogenBondingLineWins)
{
    JobFixture job(false);
    job.writeProgramFile("ParmsTpt.txt", "1 1\n1\t117\t0\t1.5\t1.5\t-1.2\t-1900\t-600\t0\t0\t-40000"
                                         "\t0\t0\t0\t0.0320\t0\t0\t2\t1\t1502\t2\t1501\n");
    job.writeProgramFile("ParmsHb2.txt", "2\n15  2  1  1 0.0020 4.0\n15  1  2  2 0.0010 5.0\n");
    JobSettings s;
    s.kModel = 38;
    job.writeJob({117}, s);
    job.load();
    ASSERT_EQ(modek, 38);
    const SPEAD_PPD& m = *SpeadData[0];
    EXPECT_EQ(m.hbGroupB, 1);
    EXPECT_EQ(m.hbGroups, 2) << "the count of the entry with key 1501";
    EXPECT_EQ(m.donors, 2);
    EXPECT_DOUBLE_EQ(m.bondVolume, 0.0010);
}

// A component without a line, or a missing file, switches the job to UNIFAC with the reason.
TEST(SpeadLoad, MissingParametersSwitchToUnifac)
{
    struct Case
    {
        bool files;
        std::vector<short> ids;
        const char* named;
    };
    for (const Case& c : {Case {true, {2, 3}, "Ethane"}, Case {false, {2, 3}, "Methane"}}) {
        JobFixture job(false);
        openJob(job, c.ids, c.files);
        EXPECT_EQ(modek, 5) << c.named;
        bool named = false, switched = false;
        for (const auto& m : job.messages()) {
            named = named || m.find(std::string("Spead parameters not available for ") + c.named +
                                    ".") != std::string::npos;
            switched = switched || m.find("Switch to UNIFAC model.") != std::string::npos;
        }
        EXPECT_TRUE(named) << c.named;
        EXPECT_TRUE(switched) << c.named;
        EXPECT_EQ(SpeadData[0], nullptr);
    }
}

// One component with the hard-sphere reference c = (1, 1, -1) and no interaction: the mixing rule
// gives the Carnahan-Starling values (Carnahan and Starling, J. Chem. Phys. 51 (1969) 635) at
// eta = 0.3: Z - 1 = (4 eta - 2 eta^2)/(1 - eta)^3 = 1.02/0.343 = 2.973761, A = (4 eta -
// 3 eta^2)/(1 - eta)^2 = 0.93/0.49 = 1.897959; A1 = -1400 (0.3) - 300 (0.09) = -447 K, A3 = -1400
// (0.3) - 600 (0.09) = -474 K; and mu = A + Z_ref - 1 + (A1 + A3)/T + (A2 + A4)/T^2.
TEST(SpeadMixRule, PureHardSphereReferenceAndPerturbationSums)
{
    JobFixture job(false);
    openJob(job, {2});
    ASSERT_EQ(modek, 38);
    CRegularSolutionMix mix;
    std::vector<double> a(1, 0.0), b(1, 0.0), work;
    std::vector<int> n(1, 0);
    mix.Initialize(1, a.data(), b.data(), n.data());
    const double x[1] = {1.0}, eta = 0.3, T = 150.0;
    double A1 = 0, A2 = 0, A3 = 0, A4 = 0, ref[4] = {0, 0, 0, 0};
    mix.GetSpeadData(eta, T, x, A1, A2, A3, A4, 16.0, ref, work, 4);
    EXPECT_NEAR(ref[0], 2.973761, 1e-6);
    EXPECT_NEAR(ref[1], 1.897959, 1e-6);
    EXPECT_NEAR(A1, -447.0, 1e-9);
    EXPECT_NEAR(A3, -474.0, 1e-9);
    // A2 = -30000 eta / (1 + 500 eta^4) = -9000 / 5.05.
    EXPECT_NEAR(A2, -9000.0 / 5.05, 1e-6);
    double mu[1] = {0.0};
    mix.ChemPoCalcTpt(mu, eta, T, x, 16.0, ref, work, 4);
    EXPECT_NEAR(mu[0], ref[1] + ref[0] + (A1 + A3) / T + (A2 + A4) / (T * T), 1e-9);
}

// One self-associating component with one donor and one acceptor site: the non-bonded fraction
// is Wertheim's closed form X = (sqrt(1 + 4 rho Delta) - 1) / (2 rho Delta), with rho Delta =
// K rho g (exp(eps/RT) - 1), K = 602.22 kappa, g = (1 - eta/2)/(1 - eta)^3.
TEST(SpeadAssociation, SelfAssociationMatchesTheClosedForm)
{
    JobFixture job(false);
    openJob(job, {117});
    ASSERT_EQ(modek, 38);
    SPEAD_K spead(1);
    const double x[1] = {1.0}, eta = 0.4, T = 320.0;
    std::vector<double> XA, XD;
    double s = 0, Zhb = 0, Ahb = 0, Uhb = 0;
    spead.Wertheim(eta, T, x, XA, XD, s, Zhb, Ahb, Uhb);
    const double rho = eta / (602.22 * 0.0320);
    const double g = (1.0 - eta / 2.0) / std::pow(1.0 - eta, 3);
    const double rd = 602.22 * 0.0010 * rho * g * (std::exp(1000.0 * 5.0 / (1.987 * T)) - 1.0);
    const double X = (std::sqrt(1.0 + 4.0 * rd) - 1.0) / (2.0 * rd);
    EXPECT_NEAR(XA[0], X, 1e-8);
    EXPECT_NEAR(XD[0], X, 1e-8);
    EXPECT_NEAR(Ahb, 2.0 * std::log(X) + 1.0 - X, 1e-8);
}

struct MixtureCase
{
    const char* name;
    std::vector<short> ids;
    std::vector<double> x;
    double T, P;
    bool liquid;
};

void PrintTo(const MixtureCase& c, std::ostream* os)
{
    *os << c.name;
}

class SpeadConsistency : public testing::TestWithParam<MixtureCase>
{
};

// sum x_i d ln phi_i = 0 for any change of x at fixed T and P, and sum x_i d ln phi_i/dP =
// (Z - 1)/P, by central differences: the methane-, n-hexane- and methanol-like components as
// liquid and vapour, and a liquid of the methanol-like component with a water-like one whose
// group has two donor sites and one acceptor site, so that the two cross-associate.
TEST_P(SpeadConsistency, GibbsDuhemAndPressureDerivative)
{
    const MixtureCase& c = GetParam();
    const bool liquid = c.liquid;
    JobFixture job(false);
    openJob(job, c.ids);
    ASSERT_EQ(modek, 38);
    const std::vector<double>& x = c.x;
    const double T = c.T, P = c.P;
    auto phase = [&](const std::vector<double>& z, double p, std::vector<double>& lnPhi) {
        SPEAD_K spead(3);
        double Z = 0.0;
        spead.FugiSpead(z.data(), T, p, lnPhi.data(), Z, liquid ? 1u : 0u);
        return Z;
    };
    std::vector<double> l0(3), lp(3), lm(3);
    const double Z = phase(x, P, l0);
    const double h = 1e-5;
    for (size_t k = 1; k < 3; ++k) {
        std::vector<double> xp = x, xm = x;
        xp[k] += h;
        xp[0] -= h;
        xm[k] -= h;
        xm[0] += h;
        phase(xp, P, lp);
        phase(xm, P, lm);
        double sum = 0.0, scale = 0.0;
        for (size_t i = 0; i < 3; ++i) {
            const double d = (lp[i] - lm[i]) / (2.0 * h);
            sum += x[i] * d;
            scale += x[i] * std::fabs(d);
        }
        EXPECT_LT(std::fabs(sum), 1e-4 * scale + 1e-8) << "direction " << k;
    }
    const double dP = 1e-5 * P;
    phase(x, P + dP, lp);
    phase(x, P - dP, lm);
    double sum = 0.0;
    for (size_t i = 0; i < 3; ++i)
        sum += x[i] * (lp[i] - lm[i]) / (2.0 * dP);
    EXPECT_NEAR(sum, (Z - 1.0) / P, 1e-4 * std::fabs((Z - 1.0) / P)) << "Z " << Z;
}

INSTANTIATE_TEST_SUITE_P(
    Mixtures,
    SpeadConsistency,
    testing::Values(MixtureCase {"liquid", {2, 53, 117}, {0.1, 0.6, 0.3}, 320.0, 20.0, true},
                    MixtureCase {"vapour", {2, 53, 117}, {0.9, 0.06, 0.04}, 320.0, 5.0, false},
                    MixtureCase {
                        "crossAssociating", {2, 117, 62}, {0.1, 0.5, 0.4}, 340.0, 20.0, true}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A pure component at the saturation state the job's flash finds: ln K near 0, the detail values
// 1 and 2 hold a dense liquid and a dilute vapour packing fraction, and the compressibility entry
// gives the two roots.
TEST(SpeadJob, PureComponentAtItsSaturationState)
{
    JobFixture job(false);
    openJob(job, {2});
    ASSERT_EQ(modek, 38);
    const double P = 1.0 * 14.5038;
    const auto bubble = job.saturationT({100.0f}, 0.0, P);
    ASSERT_EQ(bubble.status, 0);
    std::vector<float> x {1.0f}, K(1, 0.0f);
    short st = 0;
    double detail[22] = {};
    kspead_extra_info(x.data(), x.data(), bubble.T, P, K.data(), &st, detail);
    EXPECT_EQ(st, 0);
    EXPECT_NEAR(std::log(K[0]), 0.0, 1e-3);
    EXPECT_GT(detail[0], 0.3) << "liquid packing fraction";
    EXPECT_LT(detail[1], 0.02) << "vapour packing fraction";
    float ZL = 0.0f, ZV = 0.0f;
    zspead(x.data(), bubble.T, P, 0, &ZL, &st);
    zspead(x.data(), bubble.T, P, 1, &ZV, &st);
    EXPECT_LT(ZL, 0.1f);
    EXPECT_GT(ZV, 0.8f);
    // Above the critical temperature both searches meet: status 5 and K near 1.
    kspead(x.data(), x.data(), 3.0 * bubble.T, 50.0 * 14.5038, K.data(), &st);
    EXPECT_EQ(st, 5);
    EXPECT_NEAR(K[0], 1.0f, 1e-3f);
}

} // namespace
