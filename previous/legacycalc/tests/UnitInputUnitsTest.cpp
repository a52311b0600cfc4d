// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's conversion of unit records between internal units and the job profile's
/// units for the unit input form: which parameters each mode converts, against conversions worked
/// by hand, and the round trip of every converted type.
#include "previous/legacycalc/inputs/UnitInputUnits.h"

#include "engine/CompData.h"
#include "engine/records.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/legacycalc/EngUnits4.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>

namespace {

int optionOf(const char* (*label)(int), const std::string& text)
{
    for (int option = 0; option < 20; ++option)
        if (text == label(option))
            return option;
    ADD_FAILURE() << "no option " << text;
    return 0;
}

class UnitInputUnits : public PreviousHome
{
protected:
    UnitInputUnits()
    {
        useJob();
        useSystemFolder();
        vq4::LoadJobEUProfile();
        vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, optionOf(&vq4::GetTemperatureStr, "C"));
        vq4::SetCurEUOpt(vq4::EUI_DELTA_T, optionOf(&vq4::GetDeltaTStr, "C"));
        vq4::SetCurEUOpt(vq4::EUI_PRESSURE, optionOf(&vq4::GetPressureStr, "bar"));
        m_nc = nc;
        nc = 3;
    }
    ~UnitInputUnits() override
    {
        nc = m_nc;
        vq4::DeleteJobEUProfile();
    }

    static EBUFFER record(short type, const std::map<int, float>& params, int outlets = 2)
    {
        EBUFFER r {};
        r.id = 1;
        r.type = type;
        r.streams[0] = 1;
        for (int k = 0; k < outlets; ++k)
            r.streams[1 + k] = short(-(2 + k));
        r.params[0] = 1.0f;
        for (const auto& [k, v] : params)
            r.params[k - 1] = v;
        return r;
    }
    static float P(const EBUFFER& r, int k) { return r.params[k - 1]; }

    short m_nc = 0;
};

} // namespace

// What each mode converts, by hand: 671.67 R is 100 C, 559.67 R is 100 F = 37.7778 C; 145.03774
// psia is 10 bar (NIST SP 811: 1 psi = 6894.757 Pa); a difference of 18 R is 10 C.
TEST_F(UnitInputUnits, EachModeConvertsItsOwnParameters)
{
    // A flash given temperature and duty (mode 3) and pressure and duty (mode 5).
    EBUFFER flash = record(4, {{2, 3}, {3, 671.67f}, {4, 50000.0f}});
    vq4::unload_unit_values(&flash);
    EXPECT_NEAR(P(flash, 3), 100.0f, 1e-3f);
    EXPECT_NEAR(P(flash, 4), vq4::Get_Heat_Rate(50000.0), 1e-3 * std::fabs(P(flash, 4)));
    flash = record(4, {{2, 5}, {3, 145.03774f}, {4, 50000.0f}});
    vq4::unload_unit_values(&flash);
    EXPECT_NEAR(P(flash, 3), 10.0f, 1e-4f);
    EXPECT_NEAR(P(flash, 4), vq4::Get_Heat_Rate(50000.0), 1e-3 * std::fabs(P(flash, 4)));

    // A divider in mode 2 (fractions) keeps its outlet values; in mode 1 they are flows.
    EBUFFER divider = record(1, {{2, 2}, {3, 0.25f}, {4, 0.75f}});
    const EBUFFER before = divider;
    vq4::unload_unit_values(&divider);
    EXPECT_EQ(std::memcmp(divider.params, before.params, sizeof before.params), 0);

    // A component separator's temperature (mode 0) and temperature difference (mode 3).
    EBUFFER csep = record(2, {{3, 0}, {4, 671.67f}, {5, 3}, {6, 18.0f}});
    vq4::unload_unit_values(&csep);
    EXPECT_NEAR(P(csep, 4), 100.0f, 1e-3f);
    EXPECT_NEAR(P(csep, 6), 10.0f, 1e-4f);

    // A PID controller on a temperature (code 2) with band limits relative to its set point of
    // 100 F: 10 R above it shows as 43.3333 - 37.7778 = 5.5556 C, not as a temperature of
    // 10 R (-267.59 C) nor as 10 - 17.7778.
    EBUFFER pid = record(59, {{6, 559.67f},
                              {14, 2},
                              {25, 500},
                              {26, 600},
                              {27, 4},
                              {28, 20},
                              {32, 1},
                              {33, 10.0f},
                              {34, -5.0f}});
    vq4::unload_unit_values(&pid);
    EXPECT_NEAR(P(pid, 6), 37.7778f, 1e-3f);
    EXPECT_NEAR(P(pid, 33), 5.5556f, 1e-3f);
    EXPECT_NEAR(P(pid, 34), -2.7778f, 1e-3f);
    vq4::load_unit_values(&pid);
    EXPECT_NEAR(P(pid, 6), 559.67f, 1e-3f);
    EXPECT_NEAR(P(pid, 33), 10.0f, 1e-3f);
    EXPECT_NEAR(P(pid, 34), -5.0f, 1e-3f);

    // A record of type 0 is left alone.
    EBUFFER none = record(0, {{3, 671.67f}});
    vq4::unload_unit_values(&none);
    EXPECT_EQ(P(none, 3), 671.67f);
}

// Every converted type and its modes: to display units and back gives the values it started
// from, and the display values differ where a temperature or pressure was converted.
TEST_F(UnitInputUnits, EveryTypeGoesToDisplayUnitsAndBack)
{
    const struct
    {
        const char* name;
        short type;
        std::map<int, float> params;
        int shownAs; ///< a parameter the display changes, 0 for none to test
    } rows[] = {
        {"divider flows", 1, {{2, 1}, {3, 40}, {4, 60}}, 0},
        {"separator", 2, {{3, 3}, {4, 18}, {5, 0}, {6, 600}, {7, 1}, {50, 5}, {51, 6}, {52, 7}}, 4},
        {"flash mode 2", 4, {{2, 2}, {3, 600}, {4, 200}}, 3},
        {"flash mode 4", 4, {{2, 4}, {3, 0.5f}, {4, 600}}, 4},
        {"flash mode 8", 4, {{2, 8}, {3, 200}, {4, 0.5f}}, 3},
        {"vessel", 16, {{2, 1}, {3, 0.4f}, {4, 250}, {6, 1}, {8, 30}}, 4},
        {"three-phase flash", 9, {{2, 1}, {3, 600}, {4, 250}}, 3},
        {"phase generator", 10, {{2, 2}, {3, 600}, {4, 650}, {5, 200}, {6, 250}}, 5},
        {"multi-stream exchanger", 18, {{3, 1}, {4, 600}, {6, 4}, {7, 18}}, 4},
        {"tower",
         20,
         {{16, 3},
          {17, 600},
          {21, 2},
          {22, 1e6f},
          {28, 8},
          {32, 650},
          {50, 3},
          {51, 27},
          {52, 100}},
         17},
        {"simultaneous-correction column",
         21,
         {{10, 3}, {11, 600}, {13, 4}, {14, 50}, {106, 2}, {17, 10}, {118, 1}, {120, 640}},
         11},
        {"extractor", 27, {{2, 10}, {3, 1}, {4, 10}, {106, 3}, {11, 12}}, 0},
        {"batch column", 50, {{4, 10}, {5, 20}, {6, 1}}, 0},
        {"dynamic vessel", 56, {{26, 1}, {29, 1000}, {27, 2}, {30, 50}, {32, 2}, {33, 900}}, 0},
        {"controller", 15, {{17, 640}, {23, 2}, {5, 150}, {6, 160}, {49, 4}}, 17},
        {"ramp", 61, {{4, 4}, {31, 100}, {32, 200}, {50, 300}}, 31},
        {"PID absolute",
         59,
         {{6, 600},
          {14, 2},
          {25, 500},
          {26, 700},
          {27, 4},
          {28, 20},
          {32, 2},
          {33, 550},
          {34, 650}},
         33},
        {"control valve", 58, {{3, 12}, {5, 0.9f}, {13, 0.1f}, {14, -0.2f}}, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EBUFFER u = record(r.type, r.params);
        const EBUFFER start = u;
        vq4::unload_unit_values(&u);
        if (r.shownAs != 0) {
            EXPECT_GT(std::fabs(P(u, r.shownAs) - P(start, r.shownAs)), 1e-3f);
        }
        vq4::load_unit_values(&u);
        for (int k = 1; k <= 250; ++k)
            EXPECT_NEAR(P(u, k), P(start, k), 2e-6f * std::fabs(P(start, k)) + 1e-6f) << k;
        EXPECT_EQ(std::memcmp(u.streams, start.streams, sizeof u.streams), 0);
    }
    // Empty parameters of the controllers and the extractor take their defaults both ways.
    EBUFFER valve = record(58, {});
    vq4::load_unit_values(&valve);
    EXPECT_FLOAT_EQ(P(valve, 3), 10.0f);
    EXPECT_FLOAT_EQ(P(valve, 5), 0.98f);
    EXPECT_FLOAT_EQ(P(valve, 13), 0.0625f);
    EXPECT_FLOAT_EQ(P(valve, 14), -0.25f);
    EBUFFER pid = record(59, {});
    vq4::unload_unit_values(&pid);
    EXPECT_FLOAT_EQ(P(pid, 27), 4.0f);
    EXPECT_FLOAT_EQ(P(pid, 28), 20.0f);
    EBUFFER extractor = record(27, {{2, 12}});
    vq4::unload_unit_values(&extractor);
    EXPECT_FLOAT_EQ(P(extractor, 3), 1.0f);
    EXPECT_FLOAT_EQ(P(extractor, 4), 12.0f);
    EXPECT_EQ(vq4::rec_nins(&extractor), 1);
    EXPECT_EQ(vq4::rec_nouts(&extractor), 2);
}
