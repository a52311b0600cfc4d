// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SAFT model of the add-on over the job's component records: the pure n-hexane saturation
/// line with the Huang and Radosz (Ind. Eng. Chem. Res. 29 (1990) 2284) parameters (the project's
/// table testing/reference/saft/saft_params.tsv) against the reference Helmholtz equation (Thol,
/// Wang, Lemmon, Span 2019; testing/reference/saturation/sat_nhexane.tsv); missing parameters;
/// the freezing check of an associating component.
#include "previous/saftmodel4/SaftModel.h"

#include "basekit/NkVector.h"
#include "compdb/PPData.h"
#include "platform/Host.h"
#include "previous/RODERE/ModelPlugins.h"
#include "previous/esdmodel4/tests/EsdTestJob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

/// saft_params.tsv, SAFT-HR n-hexane: m, v00 [cm3/mol], u0/k [K] (e/k = 10 K).
void putHexaneSaft(PPData& data, int p)
{
    data.PutSaftCShape(p, 4.724);
    data.PutSaftBVolCC_Mol(p, 12.475);
    data.PutSaftEokPK(p, 202.72);
    data.PutSaftNDLin(p, 0);
    data.PutSaftKaLin(p, 0.0);
    data.PutSaftdHLinKCal_Mol(p, 0.0);
}

/// The model's vapour pressure [bar] of a pure component at T [K] (ln phiL = ln phiV) and the
/// liquid density [mol/cm3] there.
double saftVapourPressure(SaftModel& m, double T, double pStart, double& rhoL)
{
    NkVector z(1, 1.0), lnL(1, 0.0), lnV(1, 0.0);
    double ZL = 0, ZV = 0, HL = 0, HV = 0;
    auto f = [&](double lnP) {
        m.EvaluatePhase(z, T, std::exp(lnP), true, lnL, ZL, HL);
        rhoL = m.density;
        m.EvaluatePhase(z, T, std::exp(lnP), false, lnV, ZV, HV);
        return lnL[0] - lnV[0];
    };
    double x0 = std::log(pStart), x1 = x0 + 0.05;
    double f0 = f(x0), f1 = f(x1);
    for (int k = 0; k < 50 && std::fabs(f1) > 1e-12; ++k) {
        const double x2 = x1 - f1 * (x1 - x0) / (f1 - f0);
        x0 = x1;
        f0 = f1;
        x1 = x2;
        f1 = f(x1);
    }
    f(x1);
    return std::exp(x1);
}

} // namespace

// The model against the reference equation (sat_nhexane.tsv: T_K, p_sat_Pa, rhoL_mol_m3): with
// these parameters the vapour pressure within 4 % and the liquid density within 7.5 % (7 % high
// at 260 K, 4 % low at 460 K). And against a hand calculation of the same pure fluid through
// its Helmholtz energy alone, A^R/RT = m (4 eta - 3 eta^2) / (1 - eta)^2 + (1 - m) ln((1 - eta/2)
// / (1 - eta)^3) + m sum D_ij (u/kT)^i (eta/tau)^j, Z and mu by numerical derivatives, roots by
// bisection and the vapour pressure by equal mu (the values written out below): to 1e-4.
TEST(SaftModel, HexaneSaturationLineWithPublishedParameters)
{
    tav::test::EsdJob j({"110-54-3"}, 37);
    PPData& data = GetPPDataAddress();
    ASSERT_EQ(data.GetSize(), 1);
    putHexaneSaft(data, 0);
    SaftModel m(data);
    EXPECT_EQ(m.CheckParameters(), 0);
    struct Point
    {
        double T, psatPa, rhoL;
        double handPsatBar, handRhoL; // the hand calculation: bar, mol/cm3 (0: not made)
    };
    const Point points[] = {{260.0, 2862.7709, 7990.5496, 0.028677291, 0.0085356466},
                            {300.0, 21837.418, 7578.4845, 0.22497396, 0.0079239575},
                            {340.0, 95521.755, 7139.0826, 0.98601375, 0.0073019417},
                            {380.0, 292661.7, 6654.0777, 2.9881723, 0.0066508812},
                            {420.0, 708042.28, 6089.9952, 0.0, 0.0},
                            {460.0, 1460116.0, 5363.1218, 0.0, 0.0}};
    for (const Point& p : points) {
        double rhoL = 0;
        const double psat = saftVapourPressure(m, p.T, p.psatPa / 1e5, rhoL);
        EXPECT_NEAR(psat * 1e5 / p.psatPa, 1.0, 0.04) << p.T << " K";
        EXPECT_NEAR(rhoL * 1e6 / p.rhoL, 1.0, 0.075) << p.T << " K";
        if (p.handPsatBar > 0.0) {
            EXPECT_NEAR(psat / p.handPsatBar, 1.0, 1e-4) << p.T << " K";
            EXPECT_NEAR(rhoL / p.handRhoL, 1.0, 1e-4) << p.T << " K";
        }
    }
}

// A component without a segment number: the three messages once, K all 1.0, through the
// export as the previous thermo library binds it.
TEST(SaftModel, MissingParametersGiveMessagesAndUnitK)
{
    tav::test::EsdJob j({"74-98-6", "110-54-3"}, 37);
    PPData& data = GetPPDataAddress();
    ASSERT_EQ(data.GetSize(), 2);
    putHexaneSaft(data, 1);
    data.PutSaftCShape(0, 0.0);
    vq4::KModelDLL model(std::string(TAV_PROGRAM_DIR) + "/libsaftmodel4.so", 0);
    ASSERT_FALSE(model.Failed());
    tav::HeadlessHost host;
    tav::setHost(&host);
    NkVector y(2, 0.5), x(2, 0.5), K(2, 0.25);
    EXPECT_EQ(model.Calculate(y, x, 540.0, 14.5038, K), 1);
    EXPECT_DOUBLE_EQ(K[0], 1.0);
    EXPECT_DOUBLE_EQ(K[1], 1.0);
    ASSERT_EQ(host.boxes().size(), 3u);
    EXPECT_EQ(host.boxes()[0].text, "Error: Saft parameters not available for a component.");
    EXPECT_EQ(host.boxes()[1].text, "You need to regress saft parms from databank menu");
    EXPECT_EQ(host.boxes()[2].text, "Under databank, view/edit properties, regress saft parms.");
    // With the parameters: propane's K above 1, n-hexane's below at 300 K and 1 bar.
    data.PutSaftCShape(0, 2.696);
    data.PutSaftBVolCC_Mol(0, 13.457);
    data.PutSaftEokPK(0, 193.03);
    EXPECT_EQ(model.Calculate(y, x, 540.0, 14.5038, K), 1);
    EXPECT_EQ(host.boxes().size(), 3u);
    EXPECT_GT(K[0], 5.0);
    EXPECT_LT(K[1], 0.5);
    tav::setHost(nullptr);
}

// An associating component whose Delta z rho0 reaches 3 at 150 K: the freezing message and
// status 21; the same at 201 K is computed.
TEST(SaftModel, AssociatingComponentFreezesOnlyAtOrBelow200K)
{
    tav::test::EsdJob j({"110-54-3"}, 37);
    PPData& data = GetPPDataAddress();
    putHexaneSaft(data, 0);
    data.PutSaftNDLin(0, 1);
    data.PutSaftKaLin(0, 0.05);
    data.PutSaftdHLinKCal_Mol(0, 5.0);
    SaftModel m(data);
    tav::HeadlessHost host;
    tav::setHost(&host);
    NkVector z(1, 1.0), lnPhi(1, 0.0);
    double Z = 0, HR = 0;
    EXPECT_EQ(m.EvaluatePhase(z, 150.0, 1.0, true, lnPhi, Z, HR), 21);
    ASSERT_EQ(host.boxes().size(), 1u);
    EXPECT_EQ(host.boxes()[0].text,
              "Error: Hbonding species freezes at this temperature.  Check T units.");
    const int st = m.EvaluatePhase(z, 201.0, 1.0, true, lnPhi, Z, HR);
    EXPECT_TRUE(st == 0 || st == 10) << st;
    EXPECT_EQ(host.boxes().size(), 1u);
    EXPECT_GT(Z, 0.0);
    tav::setHost(nullptr);
}

// The enthalpy export with the published n-hexane parameters: doubling z doubles H, and the
// liquid and vapour roots at the reference vapour pressure differ by a heat of vaporisation
// within 4 % of the Clapeyron value T (vV - vL) dP/dT of the reference table (sat_nhexane.tsv
// at 260, 300, 340 K).
TEST(SaftModel, EnthalpyExport)
{
    tav::test::EsdJob j({"110-54-3"}, 37);
    putHexaneSaft(GetPPDataAddress(), 0);
    vq4::HModelDLL model(std::string(TAV_PROGRAM_DIR) + "/libsaftmodel4.so", 0);
    ASSERT_FALSE(model.Failed());
    EXPECT_STREQ(model.GetName(), "SAFTH");
    const double T = 300.0, p = 21837.418 / 6894.757293168; // psia
    NkVector z(1, 1.0);
    double HL = 0, HV = 0, H2 = 0;
    model.Calculate(z, T * 1.8, p, 0, HL);
    model.Calculate(z, T * 1.8, p, 1, HV);
    z[0] = 2.0;
    model.Calculate(z, T * 1.8, p, 0, H2);
    EXPECT_NEAR(H2, 2.0 * HL, 1e-9 * std::fabs(HL));
    const double dlnpdT =
        -(std::log(95521.755) - std::log(2862.7709)) / (1.0 / 340.0 - 1.0 / 260.0) / (T * T);
    const double vV = 1.0 / 8.9002472, vL = 1.0 / 7578.4845; // m3/mol
    const double dHvap = T * (vV - vL) * 21837.418 * dlnpdT; // J/mol
    EXPECT_NEAR((HV - HL) / (dHvap / 2.326), 1.0, 0.04);     // 2.9 % low: d(T) not differentiated
}
