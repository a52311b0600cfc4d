// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Grayson-Streed K-values and their factors against the reference flash results of
/// testing/reference/grayson_streed (hydrogen, methane, propane, n-hexane, benzene).
#include "engine/tests/ThermoTestJob.h"
#include "engine/thermo/GraysonStreed.h"
#include "testing/ReferenceTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double PaPerPsi = 6894.757293168;
// 1 (cal/cm3)^0.5 in Pa^0.5: sqrt(4.184e6).
const double SolparSiPerCal = std::sqrt(4.184e6);

struct RefRow
{
    std::string comp;
    double x, y, K, nu, gamma, phi;
};

struct RefCase
{
    double TK = 0, PPa = 0;
    std::vector<RefRow> rows;
};

/// The cases of the reference table; a missing or damaged table throws naming the file.
std::map<std::string, RefCase> readCases()
{
    const tav::test::ReferenceTable t =
        tav::test::readReferenceTable(TAV_REFERENCE_DIR "/grayson_streed/gs_flash.tsv");
    const std::size_t cCase = t.column("case"), cModel = t.column("model"),
                      cComp = t.column("component");
    std::map<std::string, RefCase> cases;
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        if (t.rows[i][cModel] != "GRAYSON_STREED")
            continue;
        auto num = [&](const char* name) { return tav::test::referenceNumber(t, i, name); };
        RefCase& rc = cases[t.rows[i][cCase]];
        rc.TK = num("T_K");
        rc.PPa = num("P_Pa");
        rc.rows.push_back({t.rows[i][cComp], num("x"), num("y"), num("K"), num("nu_liq"),
                           num("gamma_liq"), num("phi_vap")});
    }
    if (cases.empty())
        throw tav::test::ReferenceError("reference table " + t.path +
                                        " has no Grayson-Streed rows");
    return cases;
}

class GraysonStreedReference : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        cases = readCases();
        // Component inputs of params_components.tsv: Tc [K], Pc [Pa], omega, solubility
        // parameter [Pa^0.5], liquid volume [m3/kmol]. Database ids 1 and 2 select the hydrogen
        // and methane correlations.
        struct Comp
        {
            short id;
            double tc, pc, omega, solpar, vliq;
        };
        const Comp comps[] = {{1, 33.19, 1313000, 0, 6647.875, 0.031},
                              {2, 190.56, 4599000, 0, 11618.44, 0.0378392},
                              {3, 369.83, 4248000, 0.1538, 13091.2, 0.084},
                              {10, 507.6, 3025000, 0.2927, 14870.79, 0.1316},
                              {40, 562.05, 4895000, 0.213, 18736.78, 0.0894}};
        GS_WK& gs = job.gs();
        for (const Comp& c : comps) {
            const short p = job.add(c.id, c.tc, c.pc, c.omega);
            CP_RECORD& r = job.rec(p);
            r.solpar = static_cast<float>(c.solpar / SolparSiPerCal);
            gs.sqa[p] = static_cast<float>(std::sqrt(0.4278 * std::pow(r.tc, 2.5) / r.pc));
            gs.b[p] = static_cast<float>(0.0867 * r.tc / r.pc);
            gs.vl[p] = static_cast<float>(c.vliq * 1000.0); // cm3/mol
        }
    }

    tav::test::ThermoTestJob job;
    std::map<std::string, RefCase> cases;
};

TEST_P(GraysonStreedReference, FactorsAndKValuesMatchReference)
{
    const RefCase& rc = cases.at(GetParam());
    ASSERT_EQ(rc.rows.size(), 5u);
    const double T = rc.TK * 1.8;
    const double P = rc.PPa / PaPerPsi;
    std::vector<float> x, y;
    for (const RefRow& r : rc.rows) {
        x.push_back(static_cast<float>(r.x));
        y.push_back(static_cast<float>(r.y));
    }
    std::vector<float> lognu(5), lngam(5), lnphi(5), K(5);
    gslqvi(T, P, lognu.data());
    gslqri(x.data(), T, lngam.data());
    float Z = 0, g = 0, f = 0;
    zrk(y.data(), T, P, 1, &Z, &g, &f);
    short fail = 0;
    rkphi(T, P, g, f, Z, lnphi.data(), &fail);
    ASSERT_EQ(fail, 0);
    kgscs(y.data(), x.data(), T, P, K.data());

    // The regular-solution term divides by 1.10333 T[R] = 1.985994 cal/(mol K) x T[K], where the
    // reference divides by R = 8.314462618 J/(mol K) = 1.987204 cal/(mol K): the model's ln(gamma)
    // is the reference value times 8.314462618 / (4.184 x 1.10333 x 1.8).
    const double gasConstantRatio = 8.314462618 / (4.184 * 1.10333 * 1.8);
    for (size_t i = 0; i < 5; ++i) {
        const RefRow& r = rc.rows[i];
        SCOPED_TRACE(r.comp);
        EXPECT_NEAR(std::pow(10.0, lognu[i]) / r.nu, 1.0, 2e-5);
        EXPECT_NEAR(std::exp(lngam[i]) / std::exp(std::log(r.gamma) * gasConstantRatio), 1.0, 2e-5);
        // The work record uses the rounded Redlich-Kwong constants 0.4278 and 0.0867 (reference:
        // 0.42748 and 0.08664), which moves phi by up to 3e-4.
        EXPECT_NEAR(std::exp(lnphi[i]) / r.phi, 1.0, 5e-4);
        EXPECT_NEAR(K[i] / r.K, 1.0, 1.5e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Flashes,
                         GraysonStreedReference,
                         testing::Values("GS1", "GS2", "GS3"),
                         [](const auto& i) { return std::string(i.param); });

TEST(GraysonStreed, SingleLiquidHasUnitActivityAndReducedTemperatureCapsCorrection)
{
    tav::test::ThermoTestJob job;
    const short p = job.add(3, 369.83, 4248000, 0.1538);
    job.rec(p).solpar = 6.4f;
    job.gs().vl[p] = 84.0f;
    float x[1] = {1.0f}, lngam[1] = {1.0f};
    gslqri(x, 600.0, lngam);
    EXPECT_EQ(lngam[0], 0.0f);

    // Above Tc the omega correction is that of Tr = 1:
    // L1(1) = -4.23893 + 8.65808 - 1.2206 - 3.15224 - 0.025 (Pr - 0.6).
    const double T = 1.3 * job.rec(p).tc, P = 0.5 * job.rec(p).pc;
    float withOmega[1], without[1];
    gslqvi(T, P, withOmega);
    job.rec(p).p43 = 0.0f;
    gslqvi(T, P, without);
    const double l1 = -4.23893 + 8.65808 - 1.2206 - 3.15224 - 0.025 * (0.5 - 0.6);
    EXPECT_NEAR(withOmega[0] - without[0], 0.1538 * l1, 1e-5);
}

TEST(GraysonStreed, VapourRootIsRaisedToPointThreeAndZBelowBFailsPhi)
{
    // n-hexane at 500 R and 300 psia: A = 1.32 and B = 0.108 leave a single real root near 0.13,
    // below the floor of 0.3 of the vapour root.
    tav::test::ThermoTestJob job;
    const short p = job.add(10, 507.6, 3025000, 0.2927);
    const CP_RECORD& r = job.rec(p);
    job.gs().sqa[p] = static_cast<float>(std::sqrt(0.4278 * std::pow(r.tc, 2.5) / r.pc));
    job.gs().b[p] = static_cast<float>(0.0867 * r.tc / r.pc);
    float y[1] = {1.0f};
    float Z = 0, g = 0, f = 0;
    zrk(y, 500.0, 300.0, 1, &Z, &g, &f);
    EXPECT_EQ(Z, 0.3f);

    // A root not above the co-volume term B = f P makes the fugacity step fail.
    float lnphi[1] = {0.0f};
    short fail = 0;
    rkphi(500.0, 300.0, g, f, 0.9 * f * 300.0, lnphi, &fail);
    EXPECT_EQ(fail, 1);
}

} // namespace
