// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Heat capacities and the liquid heat of formation of the previous generation against
/// published values: water from the system database against the NIST Chemistry WebBook and
/// NIST-JANAF, and records written in the test for the rules of each form.
#include "basekit/FileNames.h"
#include "basekit/NkDippr.h"
#include "basekit/Nkf.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysSettings.h"
#include "compdb/CompPPData.h"
#include "compdb/Correlations.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/PPDataBase.h"
#include "compdb/tests/CompdbTestEnv.h"
#include "engine/thermo/IdealGas.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/compdb4/HeatCapacity4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr double JPerMolPerBtuPerLbmol = 2.326;    // 1 Btu/lbmol = 2.326 J/mol
constexpr double JPerMolKPerBtuPerLbmolF = 4.1868; // 1 Btu/(lbmol F) = 4.1868 J/(mol K)

/// NIST-JANAF water vapour, the WebBook's Shomate fits: Cp = A + B t + C t^2 + D t^3 + E / t^2
/// J/(mol K), t = T/1000; 500-1700 K and 1700-6000 K.
double shomateWater(double T)
{
    const double t = T / 1000.0;
    const double lo[5] = {30.09200, 6.832514, 6.793435, -2.534480, 0.082139};
    const double hi[5] = {41.96426, 8.622053, -1.499780, 0.098119, -11.15764};
    const double* c = T < 1700.0 ? lo : hi;
    return c[0] + c[1] * t + c[2] * t * t + c[3] * t * t * t + c[4] / (t * t);
}

/// The number of lines of the job's warnings file holding text.
int warningsWith(const char* text)
{
    std::string all;
    tav::readFile(GetJobPathPrefix() + GetWarningsFileName(), all);
    int n = 0;
    for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1))
        ++n;
    return n;
}

} // namespace

class PreviousHeatCapacity : public CompdbTest
{
protected:
    void SetUp() override
    {
        CompdbTest::SetUp();
        // The folders of this test's home, where the warnings file is written.
        tav::resetSettingsCaches();
        FlushSysINIValues();
        tav::createDirectory(GetWorkPathPrefix());
        tav::createDirectory(GetJobPathPrefix());
    }
};

TEST_F(PreviousHeatCapacity, WaterAgainstTheNistWebBookAndJanaf)
{
    LoadCOMPDB();
    std::unique_ptr<NkCOMPDBArray> water(GetCOMPDB()->LoadPPData(62));
    ASSERT_NE(water, nullptr);
    // Liquid water's heat of formation at 298.15 K: -285.83 kJ/mol, by either path.
    for (int path : {0, 1})
        EXPECT_NEAR(vq4::CalcLHOF(water.get(), 62, 536.67, path) * JPerMolPerBtuPerLbmol / 1000.0,
                    -285.83, 0.2)
            << path;
    EXPECT_NEAR(vq4::CalcLHOF(62u, 536.67, 0) * JPerMolPerBtuPerLbmol / 1000.0, -285.83, 0.2);
    // The ideal gas at 500 K: 35.22 J/(mol K); at 1000 K 41.27 (JANAF).
    EXPECT_NEAR(vq4::CalcIGHC(water.get(), 62, 900.0) * JPerMolKPerBtuPerLbmolF / 35.22, 1.0,
                0.005);
    EXPECT_NEAR(vq4::CalcIGHC(62u, 1800.0) * JPerMolKPerBtuPerLbmolF / 41.27, 1.0, 0.005);
    // Past the end of the library equation's range the heat capacity follows water's own rise.
    for (double TK : {1500.0, 2000.0, 3000.0}) {
        const double cp = vq4::CalcIGHC(water.get(), 62, TK * 1.8) * JPerMolKPerBtuPerLbmolF;
        EXPECT_NEAR(cp / shomateWater(TK), 1.0, 0.02) << TK;
    }
    EXPECT_NEAR(shomateWater(1500.0), 47.11, 0.01); // the fit itself against JANAF's table
    EXPECT_NEAR(shomateWater(3000.0), 55.74, 0.01);
}

TEST_F(PreviousHeatCapacity, LibraryEquationInsideItsRangeIsUnchangedAndContinuedPastIt)
{
    // A record of equation 100 fitted from 300 to 1000 K: inside the range the equation itself,
    // bit for bit; beyond it the shared continuation, which meets the equation at 1000 K.
    NkDippr record(71, 0);
    record.Load(100, 300.0, 0.0, 1000.0, 0.0, 33000.0, 2.0, 0.01, 0.0, 0.0);
    for (double TK : {300.0, 650.0, 1000.0})
        EXPECT_EQ(vq4::LibraryIdealGasCp(&record, 62, TK, 647.1), CalcDippr(&record, TK, 647.1));
    const double end = CalcDippr(&record, 1000.0, 0.0);
    EXPECT_NEAR(end, 33000.0 + 2000.0 + 10000.0, 1e-2);
    const double past = vq4::LibraryIdealGasCp(&record, 62, 1000.0 + 1e-6, 647.1);
    EXPECT_NEAR(past, end, 1e-2);
    // A component without a published high-temperature polynomial rises at most to twice its
    // value at the end of the range.
    const double far = vq4::LibraryIdealGasCp(&record, 9999, 1e5, 0.0);
    EXPECT_GT(far, end);
    EXPECT_LE(far, 2.0 * end);
    // The engine's and this continuation are one function.
    EXPECT_EQ(far, tav::idealGasCpPastRange(9999, 1000.0, end, CalcDippr(&record, 999.0, 0.0), 1e5,
                                            8314.462618)
                       .cp);
}

TEST_F(PreviousHeatCapacity, MissingDataAndTheCorrespondingStatesForm)
{
    // Component 8001: Tc 1000 R, omega 0.2, only the polynomial ideal-gas record (kcal/kmol-C).
    NkCOMPDBArray record;
    record.AddData(new Nkf(DidMW, 50.0f));
    record.AddData(new Nkf(DidTc, 1000.0f));
    record.AddData(new Nkf(DidOmega, 0.2f));
    const std::string poly[6] = {"8", "0", "0", "0", "0", "0"};
    record.LoadIghcData(DidIGHC, poly);
    tav::headlessHost().clear();
    // T of 0 or below gives 0 and no warning in every form.
    EXPECT_EQ(vq4::CalcIGHC(&record, 8001, 0.0), 0.0);
    EXPECT_EQ(vq4::CalcLHC(&record, 8001, -5.0), 0.0);
    EXPECT_EQ(vq4::CalcLHOF(&record, 8001, 0.0, 1), 0.0);
    EXPECT_EQ(warningsWith("Component"), 0);
    // 8 kcal/kmol-C is 8 Btu/(lbmol F).
    EXPECT_NEAR(vq4::CalcIGHC(&record, 8001, 600.0), 8.0, 1e-5);
    // The liquid: Cp0 + R (0.5 + 2.2 w)(3.67 + 11.64 x^4 + 0.634/x), x = 1 - T/Tc.
    const double T = 999.0, x = 1.0 - T / 1000.0;
    const double expected =
        8.0 + 1.987216 * (0.5 + 2.2 * 0.2) * (3.67 + 11.64 * std::pow(x, 4) + 0.634 / x);
    EXPECT_NEAR(vq4::CalcLHC(&record, 8001, T), expected, 1e-6 * expected);
    // At Tc the array form warns 55024 and gives 0.
    EXPECT_EQ(vq4::CalcLHC(&record, 8001, 1000.0), 0.0);
    EXPECT_EQ(warningsWith("temperature <1000> > Tcrit <1000>"), 1)
        << ::testing::PrintToString(tav::headlessHost().log());
    // Without Tb the heat of formation warns 55014.
    EXPECT_EQ(vq4::CalcLHOF(&record, 8001, 600.0, 0), 0.0);
    EXPECT_EQ(warningsWith("has no Normal Boiling Point"), 1);
    // Without any ideal-gas record: 55041.
    NkCOMPDBArray bare;
    bare.AddData(new Nkf(DidTc, 1000.0f));
    EXPECT_EQ(vq4::CalcIGHC(&bare, 8002, 600.0), 0.0);
    EXPECT_EQ(warningsWith("has no PPdata to calculate IGHC"), 1);
    NkCOMPDBArray none;
    EXPECT_EQ(vq4::CalcIGHC(&none, 8003, 600.0), 0.0);
    EXPECT_EQ(warningsWith("8003 has no Tc"), 1);
}
