// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's control valve sizing in a previous job started as a user starts it: the
/// water case worked by hand (80 F water, 62.22 lb/ft3, Perry's Chemical Engineers' Handbook,
/// 7th ed., Table 2-305), the liquid examples of ISA-75.01.01 / IEC 60534-2-1 choked and not,
/// a flashing liquid (water at 300 F, 57.31 lb/ft3 from the steam tables), the rated Cv written
/// into the control valve fed, and the records and files that size nothing.
#include "previous/legacycalc/sizing/ControlValveSizing4.h"

#include "basekit/NkRptDoc.h"
#include "basekit/ProductDirs.h"
#include "engine/UpCalls.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/legacycalc/RellCommands.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

short g_cvPicked = 0;
short pickCvStream(short* ids, short max)
{
    if (max < 1 || g_cvPicked <= 0)
        return 0;
    ids[0] = g_cvPicked;
    return 1;
}

// Water, 1000 lbmol/h (18,015 lb/h) at 80 F (539.67 R) and 100 psia into a control valve (unit
// 1, valve coefficient 77 to see whether it changes); water at 300 F (759.67 R, its vapour
// pressure 67 psia) and 100 psia, 3000 lbmol/h, into a mixer.
const char* const ValveJob = "job JOB1\ncomponents 62\nmodel 3 3\n"
                             "stream 1 T 539.67 P 100 flows 1000\n"
                             "stream 3 T 759.67 P 100 flows 3000\n"
                             "unit 1 CVAL in 1 out 2 set 2=77 6=60\n"
                             "unit 2 MIXE in 3 out 4\n";

class PreviousCvSizing : public vq4::test::PreviousRunFixture
{
protected:
    PreviousCvSizing()
    {
        tav::headlessFormRunner().clear();
        // The forms are found in the program folder.
        std::memcpy(m_savedProgramPath, prog_path, sizeof prog_path);
        std::snprintf(prog_path, sizeof prog_path, "%s/", TAV_PROGRAM_DIR);
        writeJob(ValveJob);
        start();
        catalogue(true);
    }
    ~PreviousCvSizing() override
    {
        tav::headlessFormRunner().clear();
        pFcnSelStr = nullptr;
        g_cvPicked = 0;
        while (NkRptDoc* d = FindNkRptDoc(""))
            delete d;
        std::memcpy(prog_path, m_savedProgramPath, sizeof prog_path);
    }
    char m_savedProgramPath[sizeof prog_path] = {};

    /// The valve catalogue of the installation in the engine's system folder, or none.
    static void catalogue(bool present)
    {
        const std::string path = vq4::GetSystemPathPrefix() + "CONTV.DAT";
        if (present)
            EXPECT_TRUE(tav::copyFile(std::string(TAV_PROGRAM_DIR "/CONTV.DAT"), path, true));
        else
            (void)std::remove(path.c_str());
    }
    static std::string recordFile(short id)
    {
        return GetJobPathPrefix() + "$CV" + std::to_string(id);
    }
    static void putRecord(short id, const vq4::CV_REC& rec)
    {
        ASSERT_TRUE(tav::writeFileAtomic(
            recordFile(id), std::string(reinterpret_cast<const char*>(&rec), sizeof rec)));
    }
    static vq4::CV_REC record(float P2, short seat = 1)
    {
        vq4::CV_REC r {};
        r.downstreamPressure = P2;
        r.criticalFlowFactor = 0.98f;
        r.correctionFactor = 1.0f;
        r.seat = seat;
        return r;
    }
    static vq4::UNIT_REC valve()
    {
        vq4::Clear_Unit_Rec_Cache();
        vq4::UNIT_REC r {};
        EXPECT_EQ(vq4::Get_Unit_Rec(&r, 1), 0);
        return r;
    }

    /// The sizing command on the stream picked, the form answered by the step; the report
    /// lines it shows, empty when it shows none.
    static std::vector<std::string> sizePicked(short id, tav::HeadlessFormRunner::Step step)
    {
        g_cvPicked = id;
        pFcnSelStr = &pickCvStream;
        tav::headlessFormRunner().queue(step);
        vq4::RellSizeControlValve();
        NkRptDoc* doc = FindNkRptDoc("BROWSING:  Control Valve Sizing");
        if (doc == nullptr)
            return {};
        std::vector<std::string> lines = *doc->GetRptArray();
        delete doc;
        return lines;
    }
    static std::vector<std::string> sizePicked(short id)
    {
        tav::HeadlessFormRunner::Step step;
        step.answer = 0;
        return sizePicked(id, step);
    }
};

std::string joinedCv(const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines)
        s += l + "\n";
    return s;
}

/// The first number on the report line that holds the label.
double cvValue(const std::vector<std::string>& lines, const std::string& label)
{
    for (const auto& l : lines) {
        const auto at = l.find(label);
        if (at != std::string::npos) {
            std::istringstream in(l.substr(at + label.size()));
            double v = NAN;
            in >> v;
            return v;
        }
    }
    return NAN;
}

TEST_F(PreviousCvSizing, SizesTheWaterCaseAndWritesTheValveFed)
{
    // By hand: Q = 18015 / 62.22 / 60 x 7.48 = 36.10 US gal/min, SG = 62.22 / 62.43 = 0.9966;
    // dP = 100 - 50 = 50 psi, subcritical (FL^2 (P1 - FF Pv) = 0.9604 x 99.5 = 95.6 > 50 with
    // Pv = 0.507 psia at 80 F), so Cv = Q sqrt(SG) / sqrt(50) = 5.097. The single-seat column
    // of the catalogue: 5.6 x 0.8 = 4.48 is too small, the 1 in valve (rated 10) passes it.
    constexpr double HandCv = 5.097;
    putRecord(1, record(50.0f));
    const std::vector<std::string> lines = sizePicked(1);
    const std::string text = joinedCv(lines);
    ASSERT_FALSE(lines.empty()) << "the command shows its report";
    EXPECT_NE(text.find("Control valve sizing for stream 1"), std::string::npos) << text;
    EXPECT_NE(text.find("Subcritical flow"), std::string::npos) << text;
    // The engine's own water density lies within a few per cent of Perry's: Cv goes as its
    // inverse square root.
    EXPECT_NEAR(cvValue(lines, "Required Cv  "), HandCv, 0.015 * HandCv) << text;
    EXPECT_NEAR(cvValue(lines, "Rated Cv of the valve"), 10.0, 1e-9) << text;
    EXPECT_NEAR(cvValue(lines, "Valve size    "), 1.0 / 12.0, 1e-4) << "in the case's feet";
    const vq4::UNIT_REC u = valve();
    EXPECT_EQ(stream(1).to_unit, 1);
    EXPECT_EQ(u.type, 58);
    EXPECT_FLOAT_EQ(u.params[1], 10.0f);
    EXPECT_FLOAT_EQ(u.params[5], 50.0f);
    EXPECT_FLOAT_EQ(u.params[25], 0.0f);
    // The thermodynamic set of the stream's source is given back.
    EXPECT_EQ(vq4::GetModeK(), 3);
}

TEST_F(PreviousCvSizing, LiquidEquationsAgainstThePublishedExamples)
{
    // ISA-75.01.01 / IEC 60534-2-1, example 1 (water, not choked): Q = 360 m3/h (1585.03 US
    // gal/min), rho1 / rho0 = 0.965, P1 = 680 kPa (98.625 psia), P2 = 220 kPa (31.908 psia),
    // Pv = 70.1 kPa (10.167 psia), Pc = 22120 kPa (3208.2 psia), FL = 0.9: FF = 0.944 and
    // Kv = 165 m3/h, Cv = 1.156 Kv = 190.7.
    const double rho = 0.965 * 62.43;
    const double W = 1585.03 * 60.0 / 7.48 * rho;
    bool choked = true;
    const double Cv = vq4::cvalve_required(W, rho, rho, 98.625, 31.908, 10.167, 3208.2, 0.9, 1.0, 0,
                                           1.0, &choked);
    EXPECT_FALSE(choked);
    EXPECT_NEAR(Cv, 1.156 * 165.0, 0.005 * 190.7);
    // The same liquid to 20 psia chokes: FL^2 (P1 - FF Pv) = 0.81 x 89.03 = 72.1 psi < 78.6 psi,
    // Q = FL Cv sqrt((P1 - FF Pv) / SG): Cv = 1585.03 / 0.9 x sqrt(0.965 / 89.025) = 183.4.
    const double chokedCv =
        vq4::cvalve_required(W, rho, rho, 98.625, 20.0, 10.167, 3208.2, 0.9, 1.0, 0, 1.0, &choked);
    EXPECT_TRUE(choked);
    EXPECT_NEAR(chokedCv, 183.4, 0.005 * 183.4);
    // Exactly at the limit (FL 0.5, Pv 0: FL^2 P1 = 25 = dP) the choked branch is taken:
    // Cv = Q / FL sqrt(SG / P1).
    const double Q = W / rho / 60.0 * 7.48;
    EXPECT_NEAR(
        vq4::cvalve_required(W, rho, rho, 100.0, 75.0, 0.0, 3208.2, 0.5, 1.0, 0, 1.0, &choked),
        Q / 0.5 * std::sqrt(0.965 / 100.0), 1e-6 * Q);
    EXPECT_TRUE(choked);
    // The universal gas sizing form, 10,000 lb/h of gas of gravity factor 1 from 100 psia, FL
    // 0.9: to 80 psia subcritical, W / (3.22 sqrt((P1 + P2) dP Gg)) = 10000 / (3.22 x 60) =
    // 51.76; to 40 psia critical (60 psi > FL^2 P1 / 2 = 40.5), W / (FL P1 2.8) = 39.68.
    EXPECT_NEAR(vq4::cvalve_required(1e4, 0.3, 0.3, 100, 80, 0, 0, 0.9, 1.0, 1, 1.0, &choked),
                51.76, 0.01);
    EXPECT_FALSE(choked);
    EXPECT_NEAR(vq4::cvalve_required(1e4, 0.3, 0.3, 100, 40, 0, 0, 0.9, 1.0, 1, 1.0, &choked),
                39.68, 0.01);
    EXPECT_TRUE(choked);
    // The drop not above 0 sizes nothing.
    EXPECT_EQ(vq4::cvalve_required(1e4, 60, 60, 50, 50, 0, 3200, 0.9, 1.0, 0, 1.0, &choked), 0.0);
}

TEST_F(PreviousCvSizing, AFlashingLiquidTakesTheFlashingEquationAndMargin)
{
    // Water at 300 F and 100 psia expanded to 30 psia partly flashes (it boils at 67 psia):
    // dPe = min(70, FL^2 P1 / 2 = 48.02) psi and Cv = W / (63.3 sqrt(rho1 dPe)) with W = 54,045
    // lb/h and rho1 = 57.31 lb/ft3: Cv = 54045 / (63.3 x 52.46) = 16.28. The margin 0.6 passes
    // over the 1.5 in valve (22.5 x 0.6 = 13.5; it would pass at 0.8) to the 2 in (40).
    putRecord(3, record(30.0f));
    const std::vector<std::string> lines = sizePicked(3);
    const std::string text = joinedCv(lines);
    EXPECT_NE(text.find("Flashing or two-phase flow"), std::string::npos) << text;
    EXPECT_NEAR(cvValue(lines, "Required Cv  "), 16.28, 0.02 * 16.28) << text;
    EXPECT_NEAR(cvValue(lines, "Rated Cv of the valve"), 40.0, 1e-9) << text;
    EXPECT_FLOAT_EQ(valve().params[1], 77.0f) << "the stream enters a mixer: no valve is changed";
}

TEST_F(PreviousCvSizing, RecordsAndFilesThatSizeNothingLoseNothing)
{
    // Outlet at the inlet pressure: message 1646, the valve unchanged.
    putRecord(1, record(100.0f));
    std::string text = joinedCv(sizePicked(1));
    EXPECT_NE(text.find("is not above the valve outlet pressure"), std::string::npos) << text;
    EXPECT_EQ(text.find("Required Cv"), std::string::npos) << text;
    EXPECT_FLOAT_EQ(valve().params[1], 77.0f);
    // A negative static head bringing the inlet to the outlet: 1646 with the corrected inlet,
    // 100 - 62.2 x 25 / 144 = 89.2 psia.
    vq4::CV_REC headed = record(90.0f);
    headed.staticHead = -25.0f;
    putRecord(1, headed);
    text = joinedCv(sizePicked(1));
    EXPECT_NE(text.find("is not above the valve outlet pressure"), std::string::npos) << text;
    EXPECT_EQ(text.find("Required Cv"), std::string::npos) << text;

    // Without the catalogue: no sizing at all and the valve unchanged.
    putRecord(1, record(50.0f));
    catalogue(false);
    EXPECT_EQ(joinedCv(sizePicked(1)).find("Required Cv"), std::string::npos);
    EXPECT_FLOAT_EQ(valve().params[1], 77.0f);
    catalogue(true);

    // A short record sizes nothing; an id below 1 neither.
    ASSERT_TRUE(tav::writeFileAtomic(recordFile(1), std::string(10, '\0')));
    vq4::cvalve_size_stream(1);
    vq4::cvalve_size_stream(0);
    EXPECT_EQ(vq4::cvalve_results().ratedCv, 0.0);
    EXPECT_FLOAT_EQ(valve().params[1], 77.0f);
}

TEST_F(PreviousCvSizing, ANewRecordGetsItsDefaultsAndTheFormFillsIt)
{
    // Cancelled: the defaults are stored all the same, and nothing is sized (no outlet pressure).
    EXPECT_EQ(joinedCv(sizePicked(1)).find("Required Cv"), std::string::npos);
    std::string bytes;
    ASSERT_TRUE(tav::readFile(recordFile(1), bytes));
    ASSERT_EQ(bytes.size(), sizeof(vq4::CV_REC));
    vq4::CV_REC rec {};
    std::memcpy(&rec, bytes.data(), sizeof rec);
    EXPECT_FLOAT_EQ(rec.downstreamPressure, 0.0f);
    EXPECT_FLOAT_EQ(rec.criticalFlowFactor, 0.98f);
    EXPECT_FLOAT_EQ(rec.correctionFactor, 1.0f);
    EXPECT_EQ(rec.seat, 1);

    // The outlet pressure typed into the form (psia in this case's units): sized and written.
    tav::HeadlessFormRunner::Step typed;
    typed.form = "CONTV";
    typed.values = {{6001, "50"}};
    typed.answer = 1;
    const std::string text = joinedCv(sizePicked(1, typed));
    ASSERT_TRUE(tav::readFile(recordFile(1), bytes));
    std::memcpy(&rec, bytes.data(), sizeof rec);
    EXPECT_FLOAT_EQ(rec.downstreamPressure, 50.0f);
    EXPECT_NE(text.find("Required Cv"), std::string::npos) << text;
    EXPECT_FLOAT_EQ(valve().params[1], 10.0f);

    // A cancelled pick does nothing.
    g_cvPicked = 0;
    pFcnSelStr = &pickCvStream;
    vq4::cvalve_sizing();
    EXPECT_FALSE(tav::readFile(recordFile(3), bytes));
}

} // namespace
