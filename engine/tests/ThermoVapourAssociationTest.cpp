// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Vapour association by the chemical theory: acetic acid vapour, pure and diluted in an inert
/// gas, against the monomer-dimer equilibrium solved by hand with the published dimerisation
/// constant, and a job run whose vapour density carries the association.
#include "engine/CompData.h"
#include "engine/flash/FlashSettings.h"
#include "engine/props/StreamProperty.h"
#include "engine/tests/ThermoTestJob.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/ModelDataTables.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourAssociation.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr short AceticAcid = 188, Nitrogen = 46;
constexpr double OneAtm = 14.695949; // psia, 760 mmHg

// Acetic acid dimerisation, J. Marek and G. Standart, Collect. Czech. Chem. Commun. 19 (1954)
// 1074: log10 K [mmHg^-1] = 3166 / T - 10.4205.
double dimerK(double TK, double Pmmhg)
{
    return std::pow(10.0, 3166.0 / TK - 10.4205) * Pmmhg;
}

// The true composition of a vapour of apparent acetic acid fraction zA (the rest inert): with
// the monomer y1, the dimer y2 = K y1^2 and the inert yI = 1 - y1 - y2, the apparent ratio is
// (y1 + 2 y2) / yI = zA / (1 - zA). Solved by bisection on y1.
struct TrueVapour
{
    double y1, y2, yI;
};
TrueVapour dimerise(double zA, double K)
{
    if (zA >= 1.0) {
        const double y1 = (std::sqrt(1.0 + 4.0 * K) - 1.0) / (2.0 * K);
        return {y1, 1.0 - y1, 0.0};
    }
    double lo = 0.0, hi = (std::sqrt(1.0 + 4.0 * K) - 1.0) / (2.0 * K);
    for (int k = 0; k < 200; ++k) {
        const double y1 = 0.5 * (lo + hi), y2 = K * y1 * y1, yI = 1.0 - y1 - y2;
        ((y1 + 2.0 * y2) * (1.0 - zA) < zA * yI ? lo : hi) = y1;
    }
    const double y1 = 0.5 * (lo + hi);
    return {y1, K * y1 * y1, 1.0 - y1 - K * y1 * y1};
}

class VapourAssociation : public testing::Test
{
protected:
    void SetUp() override
    {
        nitrogen = job.add(Nitrogen, 126.2, 3.3958e6, 0.037);
        acid = job.add(AceticAcid, 591.95, 5.786e6, 0.467);
        list = VASS_PAR {};
        list.n = 1;
        list.pos[0] = acid;
        list.id[0] = AceticAcid;
        list.degree[0] = 2;
        list.a[0] = 10.4205f;
        list.b[0] = 3166.0f;
        vassp = &list;
        mvass = 1;
        xdamp = 1.0f;
    }
    void TearDown() override
    {
        vassp = nullptr;
        mvass = 0;
        xdamp = 1.0f;
    }
    tav::test::ThermoTestJob job;
    VASS_PAR list {};
    short nitrogen = 0, acid = 0;
};

// Pure acetic acid vapour at 1 atm: K y1^2 + y1 - 1 = 0, the fugacity coefficient is multiplied
// by y1 and the compressibility factor by 1 / (1 + y2). At 400 K, K = 2.373 and y1 = 0.4718.
TEST_F(VapourAssociation, PureAceticAcidMatchesTheMonomerDimerEquilibrium)
{
    for (double TK : {391.0, 400.0, 450.0, 500.0}) {
        const TrueVapour v = dimerise(1.0, dimerK(TK, 760.0));
        float y[2] = {0.0f, 3.0f}; // flows: any total
        float phi[2] = {0.9f, 0.95f};
        float zc = 0.0f;
        vapass(y, TK * 1.8, OneAtm, phi, &zc);
        EXPECT_NEAR(phi[acid], 0.95 * v.y1, 2e-3 * v.y1) << TK;
        EXPECT_NEAR(zc, 1.0 / (1.0 + v.y2), 2e-3) << TK;
        EXPECT_FLOAT_EQ(phi[nitrogen], 0.9f); // absent: its entry is not touched
    }
    const TrueVapour v400 = dimerise(1.0, dimerK(400.0, 760.0));
    EXPECT_NEAR(v400.y1, 0.4718, 1e-3);
}

// Acetic acid diluted in nitrogen: the inert's coefficient rises by yI / zI = 1 + y2.
TEST_F(VapourAssociation, DilutedAcidAndTheInertRestFollowTheTrueComposition)
{
    for (double zA : {0.05, 0.3, 0.8}) {
        const double K = dimerK(420.0, 2.0 * 760.0);
        const TrueVapour v = dimerise(zA, K);
        float y[2] = {};
        y[acid] = static_cast<float>(zA);
        y[nitrogen] = static_cast<float>(1.0 - zA);
        float phi[2] = {1.0f, 1.0f};
        float zc = 0.0f;
        vapass(y, 420.0 * 1.8, 2.0 * OneAtm, phi, &zc);
        EXPECT_NEAR(phi[acid], v.y1 / zA, 2e-3 * v.y1 / zA) << zA;
        EXPECT_NEAR(phi[nitrogen], v.yI / (1.0 - zA), 2e-3) << zA;
        EXPECT_NEAR(zc, 1.0 / (1.0 + v.y2), 2e-3) << zA;
    }
}

TEST_F(VapourAssociation, NothingToAssociateLeavesTheCoefficients)
{
    float y[2] = {};
    y[nitrogen] = 1.0f;
    float phi[2] = {0.97f, 0.8f};
    float zc = 0.0f;
    vapass(y, 720.0, OneAtm, phi, &zc);
    EXPECT_FLOAT_EQ(phi[nitrogen], 0.97f);
    EXPECT_FLOAT_EQ(phi[acid], 0.8f);
    EXPECT_FLOAT_EQ(zc, 1.0f);
    // An empty vapour and an empty list do nothing either.
    float none[2] = {};
    vapass(none, 720.0, OneAtm, phi, &zc);
    EXPECT_FLOAT_EQ(zc, 1.0f);
    list.n = 0;
    EXPECT_FALSE(vapourAssociationActive());
    y[acid] = 1.0f;
    vapass(y, 720.0, OneAtm, phi, &zc);
    EXPECT_FLOAT_EQ(phi[acid], 0.8f);
    EXPECT_FLOAT_EQ(zc, 1.0f);
}

// A damped iteration reaches the same balance.
TEST_F(VapourAssociation, DampedIterationReachesTheSameBalance)
{
    float y[2] = {};
    y[acid] = 0.6f;
    y[nitrogen] = 0.4f;
    float undamped[2] = {1.0f, 1.0f}, damped[2] = {1.0f, 1.0f};
    float z1 = 0.0f, z2 = 0.0f;
    vapass(y, 700.0, 3.0 * OneAtm, undamped, &z1);
    xdamp = 0.3f;
    vapass(y, 700.0, 3.0 * OneAtm, damped, &z2);
    EXPECT_NEAR(damped[acid], undamped[acid], 3e-3 * undamped[acid]);
    EXPECT_NEAR(z2, z1, 3e-3);
}

// A job of acetic acid with the association option, loaded as the program loads it (the
// program's association file, the job-start settings): its vapour density at 400 K and 1 atm is
// that of the same job without association times 1 + y2 of the dimerised vapour.
TEST(VapourAssociationJob, AceticAcidVapourDensityCarriesTheDimers)
{
    constexpr short VapDensity = 31;
    std::vector<float> flows = {1.0f};
    auto density = [&](bool association) {
        tav::test::JobFixture run;
        tav::test::JobSettings s;
        s.vapourAssociation = association;
        run.writeJob({AceticAcid}, s);
        run.load();
        EXPECT_EQ(mvass, association ? 1 : 0);
        const float rho =
            Get_Stream_Property(flows.data(), 400.0 * 1.8, OneAtm, 1.0, 0.0, VapDensity);
        EXPECT_EQ(tav::unavailableModelCount(), 0) << tav::lastUnavailableModel();
        return double(rho);
    };
    const double plain = density(false), associated = density(true);
    const TrueVapour v = dimerise(1.0, dimerK(400.0, 760.0));
    ASSERT_GT(plain, 0.0);
    EXPECT_NEAR(associated / plain, 1.0 + v.y2, 3e-3);
}

} // namespace
