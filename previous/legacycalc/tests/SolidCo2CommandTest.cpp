// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's solid carbon dioxide check over a previous job started as a user starts
/// it: the frost temperature of pure carbon dioxide at one atmosphere against its sublimation
/// point, 194.7 K (CRC Handbook of Chemistry and Physics), the mark of the streams near it, and
/// a job without carbon dioxide.
#include "basekit/NkRptDoc.h"
#include "platform/Host.h"
#include "previous/legacycalc/RellCommands.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

class PreviousSolidCo2 : public vq4::test::PreviousRunFixture
{
protected:
    ~PreviousSolidCo2() override
    {
        while (NkRptDoc* d = FindNkRptDoc(""))
            delete d;
    }
    static std::vector<std::string> reportOf()
    {
        vq4::RellSolidCO2();
        NkRptDoc* doc = FindNkRptDoc("BROWSING:  Solid CO2 Report");
        if (doc == nullptr)
            return {};
        std::vector<std::string> lines = *doc->GetRptArray();
        delete doc;
        return lines;
    }
};

/// The table line of a stream: id, T, P, fugacity, frost temperature (user units) and the mark.
bool streamLine(const std::vector<std::string>& lines,
                int id,
                std::vector<double>& values,
                std::string& rest)
{
    for (const auto& l : lines) {
        std::istringstream in(l);
        int n = 0;
        double T = 0, P = 0, f = 0, Tf = 0;
        if ((in >> n >> T >> P >> f >> Tf) && n == id) {
            values = {T, P, f, Tf};
            std::getline(in, rest);
            return true;
        }
    }
    return false;
}

TEST_F(PreviousSolidCo2, FrostLineOfCarbonDioxideAtOneAtmosphere)
{
    // Pure carbon dioxide gas at 1 atm: at 360 R (200 K), 5 K above the frost line, and at
    // 352 R (195.6 K), within 1.5 R of the correlation's 353.9 R (196.6 K).
    writeJob("job JOB1\ncomponents 49\nmodel 3 3\n"
             "stream 1 T 360 P 14.696 flows 100\n"
             "stream 3 T 352 P 14.696 flows 100\n"
             "unit 1 MIXE in 1 out 2\nunit 2 MIXE in 3 out 4\n");
    start();
    const std::vector<std::string> lines = reportOf();
    std::string text;
    for (const auto& l : lines)
        text += l + "\n";
    std::vector<double> v;
    std::string mark;
    ASSERT_TRUE(streamLine(lines, 1, v, mark)) << text;
    // The case shows F and psia. At 200 K and 1 atm the gas's fugacity coefficient is about
    // exp(B P / R T) = exp(-290e-6 x 101325 / (8.314 x 200)) = 0.982 with CO2's second virial
    // coefficient of about -290 cm3/mol: 14.43 psia.
    EXPECT_NEAR(v[2], 0.982 * 14.696, 0.1) << text;
    const double frostK = (v[3] + 459.67) / 1.8;
    EXPECT_NEAR(frostK, 194.7, 3.0) << text;
    EXPECT_EQ(mark.find("Check CO2 Solid"), std::string::npos) << text;
    ASSERT_TRUE(streamLine(lines, 3, v, mark)) << text;
    EXPECT_NE(mark.find("Check CO2 Solid"), std::string::npos) << text;
}

TEST_F(PreviousSolidCo2, AJobWithoutCarbonDioxide)
{
    writeJob("job JOB1\ncomponents 46\nmodel 3 3\nstream 1 T 360 P 14.696 flows 100\n"
             "unit 1 MIXE in 1 out 2\n");
    start();
    const std::vector<std::string> lines = reportOf();
    std::string shown;
    for (const auto& b : host().boxes())
        shown += b.text + "\n";
    for (const auto& l : host().log())
        shown += l + "\n";
    EXPECT_NE(shown.find("no carbon dioxide"), std::string::npos) << shown;
    for (const auto& l : lines)
        EXPECT_EQ(l.find("SOLID CO2 CHECK"), std::string::npos) << l;
}

} // namespace
