// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ESD add-on's pure-component regression as the component-database editor calls it: the
/// system database's n-hexane records, fitted between 250 and 450 K; the fitted constants give
/// back the vapour pressures of the reference equation (Thol, Wang, Lemmon, Span 2019; the
/// project's table testing/reference/saturation/sat_nhexane.tsv) and the liquid density at
/// 298 K of the stored gravity; a range below 100 K is refused.
#include "basekit/NkVector.h"
#include "basekit/Nkbip.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/PPData.h"
#include "compdb/PPDataBase.h"
#include "platform/Host.h"
#include "previous/esdmodel4/EsdAddOn.h"
#include "previous/esdmodel4/EsdModel.h"
#include "previous/esdmodel4/tests/EsdTestJob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

/// A call with the start values of the test.
tav::test::PureFitCall esdFitCall()
{
    tav::test::PureFitCall call;
    call.bIn = 30.0;
    call.cIn = 2.5;
    call.eokIn = 300.0;
    return call;
}

} // namespace

TEST(EsdRegression, HexaneConstantsReproduceItsVapourPressures)
{
    tav::test::EsdJob j({"110-54-3"});
    const unsigned id = unsigned(tav::test::JobFixture::componentId("110-54-3"));
    std::unique_ptr<NkCOMPDBArray> rec(GetCOMPDB()->LoadPPData(id));
    ASSERT_TRUE(rec);
    tav::HeadlessHost host;
    tav::setHost(&host);

    // 99.9 K refused with both messages and the outputs untouched.
    tav::test::PureFitCall narrow = esdFitCall();
    narrow.b = -1.0;
    EXPECT_EQ(narrow.run(DLLPureCompBIPRegression, id, rec.get(), 300.0, 399.9), 0);
    ASSERT_EQ(host.boxes().size(), 2u);
    EXPECT_EQ(host.boxes()[0].text,
              "Temperature range of 300 -> 399.9 is too narrow for good fit.");
    EXPECT_EQ(host.boxes()[1].text,
              "Either broaden your range to 100 K or use the group contribution estimate.");
    EXPECT_EQ(narrow.b, -1.0);
    host.clear();

    tav::test::PureFitCall fit = esdFitCall();
    ASSERT_EQ(fit.run(DLLPureCompBIPRegression, id, rec.get(), 250.0, 450.0), 1);
    ASSERT_GE(host.boxes().size(), 2u);
    EXPECT_EQ(host.boxes()[host.boxes().size() - 2].text,
              "Vapor pressure of " + GetCOMPDB()->GetCompName(id) + " by ESD \n");
    EXPECT_EQ(host.boxes().back().text.rfind("Success! Avg. Error in Vapor Pressure = ", 0), 0u)
        << host.boxes().back().text;
    EXPECT_NE(fit.c, 2.5); // moved from the start

    // The fitted constants in the job's record: ln phiL = ln phiV at the reference vapour
    // pressures (sat_nhexane.tsv T_K, p_sat_Pa, rhoL_mol_m3), to 3 % in pressure.
    PPData& data = GetPPDataAddress();
    data.PutEsdCShape(0, fit.c);
    data.PutEsdBVolCC_Mol(0, fit.b);
    data.PutEsdEokPK(0, fit.eok);
    data.PutEsdNDLin(0, 0);
    EsdModel m(data);
    NkVector z(1, 1.0), lnL(1, 0.0), lnV(1, 0.0);
    double ZL = 0, ZV = 0, HL = 0, HV = 0;
    const struct
    {
        double T, psatPa;
    } points[] = {{260.0, 2862.7709},
                  {300.0, 21837.418},
                  {340.0, 95521.755},
                  {380.0, 292661.7},
                  {420.0, 708042.28}};
    for (const auto& p : points) {
        m.EvaluatePhase(z, p.T, p.psatPa / 1e5, true, lnL, ZL, HL);
        m.EvaluatePhase(z, p.T, p.psatPa / 1e5, false, lnV, ZV, HV);
        // d ln(phiL/phiV) / d ln P = ZL - ZV, close to -1: the difference is the pressure error.
        EXPECT_NEAR(lnL[0] - lnV[0], 0.0, 0.03) << p.T << " K";
    }
    // The liquid density at 298 K and its vapour pressure: the stored gravity over the molar mass.
    m.EvaluatePhase(z, 298.0, 0.2, true, lnL, ZL, HL);
    EXPECT_NEAR(m.density / (data.GetSG(0) / data.GetMW(0)), 1.0, 0.02);
    tav::setHost(nullptr);
}

// kij = 0.05 of propane with n-hexane recovered from bubble points at 300 K that the model itself
// makes with that kij; the record of kind 118 for the partner holds it afterwards.
TEST(EsdRegression, PairParameterRecoveredFromItsOwnBubblePoints)
{
    tav::test::EsdJob j({"74-98-6", "110-54-3"});
    const unsigned id1 = unsigned(tav::test::JobFixture::componentId("74-98-6"));
    const unsigned id2 = unsigned(tav::test::JobFixture::componentId("110-54-3"));
    std::unique_ptr<NkCOMPDBArray> rec1(GetCOMPDB()->LoadPPData(id1));
    std::unique_ptr<NkCOMPDBArray> rec2(GetCOMPDB()->LoadPPData(id2));
    ASSERT_TRUE(rec1 && rec2);
    // The points: the same pair list as the regression builds (component 2 first).
    PPData pair(id1, rec1.get(), id2, rec2.get());
    EsdModel m(pair);
    m.EstimateEsdParameters();
    m.PairA()[1] = m.PairA()[2] = 0.05;
    NkVector T, P, x1, y1;
    tav::test::modelBubblePoints(m, 300.0, {0.1, 0.3, 0.5, 0.7, 0.9}, T, P, x1, y1);
    ASSERT_GT(y1[0], x1[0]); // propane the lighter
    tav::HeadlessHost host;
    tav::setHost(&host);
    EXPECT_EQ(DLLBIPRegression(rec1.get(), rec2.get(), &T, &P, &x1, &y1, id1, id2), 1);
    Nkbip key(118, id2, 0);
    const auto* stored = dynamic_cast<const Nkbip*>(rec1->GetData(&key));
    ASSERT_TRUE(stored);
    float v[6] = {};
    stored->GetFloatData(v, 6);
    EXPECT_NEAR(v[0], 0.05, 1e-3);
    // A point at 99 K is refused with both messages and nothing stored.
    host.clear();
    NkVector cold = T;
    cold[2] = 99.0 * 1.8;
    std::unique_ptr<NkCOMPDBArray> fresh(GetCOMPDB()->LoadPPData(id1));
    EXPECT_EQ(DLLBIPRegression(fresh.get(), rec2.get(), &cold, &P, &x1, &y1, id1, id2), 0);
    ASSERT_EQ(host.boxes().size(), 2u);
    EXPECT_EQ(host.boxes()[0].text, "Min temperature of 99 Kelvin < 100K is not approved.");
    EXPECT_EQ(host.boxes()[1].text, "Please check your units.");
    EXPECT_EQ(fresh->GetData(&key), nullptr);
    tav::setHost(nullptr);
}
