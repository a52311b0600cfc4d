// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SAFT add-on bound by the previous thermo library as a user's K-value model is: loaded
/// from its library file, asked its name, and asked for the K value of pure n-hexane at the
/// saturation pressures of the reference Helmholtz equation (Thol, Wang, Lemmon, Span, Fluid
/// Phase Equilib. 2019, through the project's saturation table sat_nhexane.tsv). At a pure
/// component's own vapour pressure K = phiL / phiV is 1; the model's vapour pressure within 5 %
/// (SAFT with the Huang and Radosz 1990 parameters of the system database) keeps |ln K| below 0.05.
#include "basekit/NkVector.h"
#include "compdb/PPData.h"
#include "engine/SimState.h"
#include "previous/RODERE/ModelPlugins.h"
#include "previous/esdmodel4/tests/EsdTestJob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct SaftSaturationPoint
{
    double TK, psatPa;
};
// sat_nhexane.tsv: T_K, p_sat_Pa.
const SaftSaturationPoint kSaftHexane[] = {
    {300.0, 21837.418}, {340.0, 95521.755}, {380.0, 292661.7}};

std::string saftLibrary()
{
    return std::string(TAV_PROGRAM_DIR) + "/libsaftmodel4.so";
}

} // namespace

TEST(SaftAddOn, PureHexaneAtItsVapourPressure)
{
    ASSERT_NE(tav::test::JobFixture::componentId("110-54-3"), 0);
    tav::test::EsdJob job({"110-54-3"}, 37);
    ASSERT_EQ(modek, 37);
    // The system database's SAFT parameters reach the add-on through the component record.
    ASSERT_EQ(GetPPDataAddress().GetSize(), 1);
    ASSERT_GT(GetPPDataAddress().GetSaftCShape(0), 1.0);
    vq4::KModelDLL model(saftLibrary(), 0);
    ASSERT_FALSE(model.Failed()) << saftLibrary();
    ASSERT_EQ(model.CheckAllFunctions(), 1);
    EXPECT_STREQ(model.GetName(), "SAFTK");
    EXPECT_EQ(model.GetName(), model.GetName()); // the same static text
    for (const SaftSaturationPoint& p : kSaftHexane) {
        const double T = p.TK * 1.8, P = p.psatPa / 6894.757293168;
        NkVector y(1, 0.0), x(1, 0.0), K(1, 0.0);
        y[0] = 2.0; // any scale
        x[0] = 0.5;
        K[0] = -1.0;
        EXPECT_EQ(model.Calculate(y, x, T, P, K), 1);
        EXPECT_NEAR(std::log(K[0]), 0.0, 0.05) << p.TK << " K";
        EXPECT_NE(K[0], 1.0) << p.TK << " K"; // computed, not the failure value
        EXPECT_DOUBLE_EQ(y[0], 2.0);          // the caller's composition unchanged
    }
}
