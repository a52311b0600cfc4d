// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SAFT add-on's pure-component regression as the component-database editor calls it: the
/// system database's n-hexane records fitted between 250 and 450 K from a start away from the
/// published parameters; the fitted constants give back the vapour pressures of the reference
/// equation (Thol, Wang, Lemmon, Span 2019; testing/reference/saturation/sat_nhexane.tsv); a
/// range of 50 K is refused without a message.
#include "basekit/NkVector.h"
#include "basekit/Nkbip.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/PPData.h"
#include "compdb/PPDataBase.h"
#include "platform/Host.h"
#include "previous/esdmodel4/tests/EsdTestJob.h"
#include "previous/saftmodel4/SaftAddOn.h"
#include "previous/saftmodel4/SaftModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

/// A call with the start values of the test.
tav::test::PureFitCall saftFitCall()
{
    tav::test::PureFitCall call;
    call.bIn = 12.0;
    call.cIn = 4.0;
    call.eokIn = 210.0;
    return call;
}

} // namespace

TEST(SaftRegression, HexaneConstantsReproduceItsVapourPressures)
{
    tav::test::EsdJob j({"110-54-3"}, 37);
    const unsigned id = unsigned(tav::test::JobFixture::componentId("110-54-3"));
    std::unique_ptr<NkCOMPDBArray> rec(GetCOMPDB()->LoadPPData(id));
    ASSERT_TRUE(rec);
    tav::HeadlessHost host;
    tav::setHost(&host);

    tav::test::PureFitCall narrow = saftFitCall();
    EXPECT_EQ(narrow.run(DLLPureCompBIPRegression, id, rec.get(), 300.0, 350.0), 0);
    EXPECT_TRUE(host.boxes().empty());

    tav::test::PureFitCall fit = saftFitCall();
    ASSERT_EQ(fit.run(DLLPureCompBIPRegression, id, rec.get(), 250.0, 450.0), 1);
    ASSERT_GE(host.boxes().size(), 2u);
    EXPECT_EQ(host.boxes()[host.boxes().size() - 2].text,
              "Vapor pressure of " + GetCOMPDB()->GetCompName(id) + " by SAFT \n");
    EXPECT_EQ(host.boxes().back().text.rfind("Success! Avg. Error in Vapor Pressure = ", 0), 0u)
        << host.boxes().back().text;

    // The fitted constants: ln phiL = ln phiV at the reference vapour pressures (sat_nhexane.tsv
    // T_K, p_sat_Pa) inside the fitted points (263-450 K) to 3 % in pressure (the three
    // constants leave 6 % at 260 K), and the stored liquid density at 298 K to 2 %.
    PPData& data = GetPPDataAddress();
    data.PutSaftCShape(0, fit.c);
    data.PutSaftBVolCC_Mol(0, fit.b);
    data.PutSaftEokPK(0, fit.eok);
    data.PutSaftNDLin(0, 0);
    SaftModel m(data);
    NkVector z(1, 1.0), lnL(1, 0.0), lnV(1, 0.0);
    double ZL = 0, ZV = 0, HL = 0, HV = 0;
    const struct
    {
        double T, psatPa;
    } points[] = {{300.0, 21837.418}, {340.0, 95521.755}, {380.0, 292661.7}, {420.0, 708042.28}};
    for (const auto& p : points) {
        m.EvaluatePhase(z, p.T, p.psatPa / 1e5, true, lnL, ZL, HL);
        m.EvaluatePhase(z, p.T, p.psatPa / 1e5, false, lnV, ZV, HV);
        EXPECT_NEAR(lnL[0] - lnV[0], 0.0, 0.03) << p.T << " K";
    }
    m.EvaluatePhase(z, 298.0, 0.2, true, lnL, ZL, HL);
    EXPECT_NEAR(m.density / (data.GetSG(0) / data.GetMW(0)), 1.0, 0.02);
    tav::setHost(nullptr);
}

// kij = 0.05 of propane with n-hexane recovered from bubble points at 150 K (no 100 K limit in
// SAFT) and 300 K that the model makes with that kij; stored in the record of kind 119.
TEST(SaftRegression, PairParameterRecoveredFromItsOwnBubblePoints)
{
    tav::test::EsdJob j({"74-98-6", "110-54-3"}, 37);
    const unsigned id1 = unsigned(tav::test::JobFixture::componentId("74-98-6"));
    const unsigned id2 = unsigned(tav::test::JobFixture::componentId("110-54-3"));
    std::unique_ptr<NkCOMPDBArray> rec1(GetCOMPDB()->LoadPPData(id1));
    std::unique_ptr<NkCOMPDBArray> rec2(GetCOMPDB()->LoadPPData(id2));
    ASSERT_TRUE(rec1 && rec2);
    PPData pair(id1, rec1.get(), id2, rec2.get());
    SaftModel m(pair);
    ASSERT_EQ(m.CheckParameters(), 0);
    m.PairA()[1] = m.PairA()[2] = 0.05;
    tav::HeadlessHost host;
    tav::setHost(&host);
    for (double TK : {150.0, 300.0}) {
        NkVector T, P, x1, y1;
        tav::test::modelBubblePoints(m, TK, {0.1, 0.3, 0.5, 0.7, 0.9}, T, P, x1, y1);
        ASSERT_GT(y1[0], x1[0]) << TK; // propane the lighter
        EXPECT_EQ(DLLBIPRegression(rec1.get(), rec2.get(), &T, &P, &x1, &y1, id1, id2), 1);
        Nkbip key(119, id2, 0);
        const auto* stored = dynamic_cast<const Nkbip*>(rec1->GetData(&key));
        ASSERT_TRUE(stored);
        float v[6] = {};
        stored->GetFloatData(v, 6);
        EXPECT_NEAR(v[0], 0.05, 1e-3) << TK;
    }
    tav::setHost(nullptr);
}
