// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Vessel volumes and levels against closed forms worked here: spherical caps and ellipsoidal
/// caps of standing vessels, circular segments of lying ones; and the dynamic vessel's history
/// records and table of vessel records.
#include "services/batch/VesselGeometry.h"

#include "services/batch/DvslRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <unistd.h>

namespace {

constexpr double GeometryPi = std::numbers::pi;

// Head volumes of R = 1: (2/3) pi k, (2/3) pi, (1/2) pi k (1 + k^2/3), 0, (1/3) pi k. The
// vessel functions take pi as 3.14159, 8.4e-7 below pi: the closed forms with the full pi hold
// them to 2e-6 relative.
TEST(VesselGeometry, HeadAndTotalVolumes)
{
    struct Case
    {
        short type;
        double k, head;
    };
    const Case cases[] = {{0, 0.5, 2.0 / 3.0 * GeometryPi * 0.5},
                          {1, 0.3, 2.0 / 3.0 * GeometryPi},
                          {2, 0.27, 0.5 * GeometryPi * 0.27 * (1.0 + 0.27 * 0.27 / 3.0)},
                          {3, 0.0, 0.0},
                          {4, 1.0, GeometryPi / 3.0},
                          {9, 1.0, 0.0}};
    for (const Case& c : cases) {
        double total = 0.0, head = 0.0;
        Calc_Vessel_Volume(1.0, 3.0, c.k, c.type, &total, &head);
        EXPECT_NEAR(head, c.head, 2e-6 * c.head) << c.type;
        EXPECT_NEAR(total, 2.0 * c.head + GeometryPi * 3.0, 2e-6 * total) << c.type;
    }
    double total = 0.0, head = 0.0;
    Calc_Vessel_Volume(1.0, 0.0, 1.0, 1, &total, &head);
    EXPECT_NEAR(head, 2.094393, 1e-6); // (2/3) 3.14159
    EXPECT_NEAR(total, 4.188787, 1e-6);
}

/// Closed forms of the liquid below level h: standing, an ellipsoidal cap of depth b filled to y
/// holds pi R^2 y^2 (3 b - y) / (3 b^2); lying, the circular segment R^2 (t - sin t) / 2 with
/// t = 2 acos((R - h) / R) along L, and each head (b / R) pi h^2 (3 R - h) / 6.
double closedForm(double R, double L, double b, bool lying, double h)
{
    if (lying) {
        const double t = 2.0 * std::acos((R - h) / R);
        return R * R * (t - std::sin(t)) / 2.0 * L +
               2.0 * (b / R) * GeometryPi * h * h * (3.0 * R - h) / 6.0;
    }
    auto cap = [&](double y) {
        return b > 0.0 ? GeometryPi * R * R * y * y * (3.0 * b - y) / (3.0 * b * b) : 0.0;
    };
    if (h <= b)
        return cap(h);
    if (h <= b + L)
        return cap(b) + GeometryPi * R * R * (h - b);
    return 2.0 * cap(b) + GeometryPi * R * R * L - cap(2.0 * b + L - h);
}

// Standing and lying vessels with flat, hemispherical and 2:1 ellipsoidal heads, filled at
// levels through the heads and the shell: the volume below each level is the closed form's, and
// the level search returns the level from that volume.
TEST(VesselGeometry, PartialVolumesAndLevelsOfEveryShape)
{
    struct Shape
    {
        const char* name;
        short type;
        double k;
        bool lying;
    };
    const Shape shapes[] = {{"standing flat", 3, 0.0, false},
                            {"standing hemispherical", 1, 1.0, false},
                            {"standing 2:1 ellipsoidal", 0, 0.5, false},
                            {"lying flat", 3, 0.0, true},
                            {"lying hemispherical", 1, 1.0, true},
                            {"lying 2:1 ellipsoidal", 0, 0.5, true}};
    const double R = 1.5, L = 6.0;
    for (const Shape& s : shapes) {
        double total = 0.0, head = 0.0;
        Calc_Vessel_Volume(R, L, s.k, s.type, &total, &head);
        const double top = s.lying ? 2.0 * R : 2.0 * s.k * R + L;
        for (double f : {0.05, 0.2, 0.45, 0.5, 0.7, 0.93, 1.0}) {
            const double h = f * top;
            double upper = 0.0, lower = 0.0;
            EXPECT_EQ(
                Calc_Vessel_Liq_Volume(R, L, s.k, s.lying, total, head, h, 0.0, &upper, &lower), 0);
            EXPECT_EQ(lower, 0.0);
            const double want = closedForm(R, L, s.k * R, s.lying, h);
            EXPECT_NEAR(upper / want, 1.0, 1e-5) << s.name << " at " << h;
            double level = 0.0;
            const short st = Calc_Vessel_Liq_Level(R, L, s.k, s.lying, total, head, want, &level);
            if (f < 1.0) {
                EXPECT_EQ(st, 0) << s.name;
                EXPECT_NEAR(closedForm(R, L, s.k * R, s.lying, level) / want, 1.0, 2e-4)
                    << s.name << " at " << h;
            }
        }
        // Half the height of a lying vessel holds half its volume (to the rounding of pi).
        if (s.lying) {
            double upper = 0.0, lower = 0.0;
            (void)Calc_Vessel_Liq_Volume(R, L, s.k, 1, total, head, R, 0.0, &upper, &lower);
            EXPECT_NEAR(upper, total / 2.0, 2e-6 * total) << s.name;
        }
        // Over the top: the full vessel with status 1; an interface over the top: status 2.
        double upper = 0.0, lower = 0.0;
        EXPECT_EQ(
            Calc_Vessel_Liq_Volume(R, L, s.k, s.lying, total, head, top + 0.1, 0.0, &upper, &lower),
            1);
        EXPECT_EQ(upper, total);
        EXPECT_EQ(
            Calc_Vessel_Liq_Volume(R, L, s.k, s.lying, total, head, top, top + 0.1, &upper, &lower),
            2);
        EXPECT_EQ(lower, total);
        double level = 0.0;
        EXPECT_EQ(Calc_Vessel_Liq_Level(R, L, s.k, s.lying, total, head, 1.01 * total, &level), 1);
        EXPECT_EQ(level, top);
        EXPECT_EQ(Calc_Vessel_Liq_Level(R, L, s.k, s.lying, total, head, 0.0, &level), 0);
        EXPECT_EQ(level, 0.0);
    }
    // Two liquids: the heavy one below the interface, the light one between it and the level.
    double total = 0.0, head = 0.0, upper = 0.0, lower = 0.0;
    Calc_Vessel_Volume(R, L, 0.5, 0, &total, &head);
    EXPECT_EQ(Calc_Vessel_Liq_Volume(R, L, 0.5, 0, total, head, 4.0, 2.0, &upper, &lower), 0);
    EXPECT_NEAR(lower, closedForm(R, L, 0.75, false, 2.0), 1e-4);
    EXPECT_NEAR(upper, closedForm(R, L, 0.75, false, 4.0) - lower, 1e-4);
}

// A history record of three components is 4 + 4 x 20 + 12 x 3 = 120 bytes; ten of them make a
// file of 1200 bytes, and each reads back as written; a record past the end is not read.
TEST(DvslHistory, RecordsOfFixedLength)
{
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    const short fd = short(fileno(f));
    for (int k = 0; k < 10; ++k) {
        float values[20] = {};
        for (int j = 0; j < 20; ++j)
            values[j] = float(100 * k + j);
        const float v[3] = {1.0f + k, 2.0f, 3.0f}, l[3] = {4.0f, 5.0f + k, 6.0f},
                    hv[3] = {7.0f, 8.0f, 9.0f + k};
        put_dvsl_hist(fd, 3, k, 20, 0.1f * float(k), values, v, l, hv);
    }
    EXPECT_EQ(::lseek(fd, 0, SEEK_END), 1200);
    float t = 0.0f, values[20] = {}, v[3] = {}, l[3] = {}, hv[3] = {};
    ASSERT_EQ(get_dvsl_hist(fd, 3, 7, 20, &t, values, v, l, hv), 0);
    EXPECT_FLOAT_EQ(t, 0.7f);
    EXPECT_EQ(values[19], 719.0f);
    EXPECT_EQ(v[0], 8.0f);
    EXPECT_EQ(l[1], 12.0f);
    EXPECT_EQ(hv[2], 16.0f);
    EXPECT_EQ(get_dvsl_hist(fd, 3, 10, 20, &t, values, v, l, hv), 1);
    EXPECT_FLOAT_EQ(t, 0.7f);
    std::fclose(f);
}

// The table of vessel records holds 500 vessels: the 501st is refused; a record read back is the
// one stored; a null record pointer reads nothing.
TEST(DvslHistory, MemoryTableOfVesselRecords)
{
    DVESL_INPUT rec {};
    for (short id = 1; id <= 500; ++id) {
        rec.T = float(id);
        ASSERT_EQ(PutDVSL_Mem(id, &rec), 1) << id;
    }
    EXPECT_EQ(PutDVSL_Mem(501, &rec), 0);
    rec.T = 7.0f;
    EXPECT_EQ(PutDVSL_Mem(250, &rec), 1);
    DVESL_INPUT back {};
    EXPECT_EQ(GetDVSL_Mem(250, &back), 1);
    EXPECT_EQ(back.T, 7.0f);
    EXPECT_EQ(GetDVSL_Mem(250, nullptr), 0);
    EXPECT_EQ(GetDVSL_Mem(501, &back), 0);
    FreeALLDVSL_Mem();
    EXPECT_EQ(GetDVSL_Mem(250, &back), 0);
    EXPECT_EQ(PutDVSL_Mem(501, &rec), 1);
    FreeALLDVSL_Mem();
}

} // namespace
