// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's tray sizing command on a column of a previous job, its forms answered
/// by scripted input: the section count file of two numbers and the sieve record of 96 bytes
/// with the previous defaults, and each tray sized in half-foot steps to the smallest diameter
/// within 80 % of flood by Fair's flooding correlation (in the equation form of Lygeros and
/// Magoulas, Hydrocarbon Processing 65(12), 43, 1986; Perry's Handbook, 7th ed., eq. 14-90)
/// worked out here from the printed loads and densities. The column's stage profile is written
/// here: n-butane boiling at 100 psia. Its packed section keeps the previous record of 50 bytes.
#include "basekit/NkRptDoc.h"
#include "engine/EngUnits.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/props/TransportProps.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/FormRunner.h"
#include "previous/legacycalc/RellCommands.h"
#include "previous/legacycalc/ResultViews.h"
#include "previous/legacycalc/gui/SizingSectionEditors.h"
#include "previous/legacycalc/sizing/SizingUnits4.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "services/internals/PackSizing.h"
#include "services/internals/SectionEditorRecords.h"
#include "services/internals/TrayProfile.h"
#include "services/internals/TrayRating.h"
#include "services/internals/TraySections.h"
#include "services/internals/TraySizing.h"
#include "services/tests/ReliefReport.h"
#include "services/tests/TrayTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using tav::test::printedAfter;
using tav::test::reportText;

constexpr short TsColumn = 1;
constexpr int TsStages = 6;
constexpr double TsT = 612.0, TsP = 100.0; // n-butane's boiling point at 100 psia, about 152 F

int tsPickColumn(short* ids, int max, int, short*, char*)
{
    if (max < 1)
        return 0;
    ids[0] = TsColumn;
    return 1;
}

class PreviousTraySizing : public vq4::test::PreviousRunFixture
{
protected:
    PreviousTraySizing()
    {
        tav::headlessFormRunner().clear();
        std::memcpy(m_savedProgramPath, prog_path, sizeof prog_path);
        std::snprintf(prog_path, sizeof prog_path, "%s/", TAV_PROGRAM_DIR);
        writeJob("job JOB1\ncomponents 6\nmodel 3 3\nstream 1 T 612 P 100 flows 100\n"
                 "unit 1 TOWR in 1 out 2 3 set 2=6 16=1 21=1\n");
        start();
        // Drawn as the previous engine's inside-out column (type 20).
        model(TsColumn, "INSIDEOUT COLUMN");
        vq4::InstallSizingSectionEditors();
        pFcnSelUopOnPFD = &tsPickColumn;
        // The stage profile: 400 lbmol/h of vapour and 300 of liquid on every stage.
        vq4::loadEngineRecords();
        // The column's files are the previous job's, found by the previous engine's rules.
        tav::PreviousEngineRules rules;
        vq4::EngineJobFolder folder;
        const int fd = KVDIRopen(TsColumn, "P", O_RDWR | O_CREAT | O_TRUNC, 0644);
        EXPECT_GE(fd, 0);
        const float V[1] = {400.0f}, L[1] = {300.0f};
        for (short s = 1; s <= TsStages; ++s)
            EXPECT_EQ(puttray(short(fd), 1, s, TsT, TsP, 0.0, V, L), 0);
        ::close(fd);
    }
    ~PreviousTraySizing() override
    {
        tav::headlessFormRunner().clear();
        setTraySectionEditor(nullptr);
        setPackingSectionEditor(nullptr);
        pFcnSelUopOnPFD = nullptr;
        while (NkRptDoc* d = FindNkRptDoc(""))
            delete d;
        std::memcpy(prog_path, m_savedProgramPath, sizeof prog_path);
    }
    char m_savedProgramPath[sizeof prog_path] = {};

    static std::vector<std::string> size(std::vector<tav::HeadlessFormRunner::Step> steps)
    {
        for (auto& s : steps)
            tav::headlessFormRunner().queue(s);
        vq4::RellSizeTrays();
        std::vector<std::string> lines;
        if (NkRptDoc* doc = FindNkRptDoc("")) {
            lines = *doc->GetRptArray();
            delete doc;
        }
        return lines;
    }
};

/// The lines of the tray's block of the report.
std::vector<std::string> tsTray(const std::vector<std::string>& lines, int stage)
{
    const std::string head = "Unit 1  tray " + std::to_string(stage);
    std::vector<std::string> block;
    bool in = false;
    for (const auto& l : lines) {
        if (l.find("Unit 1  tray ") != std::string::npos)
            in = l.find(head) != std::string::npos && l.size() >= l.find(head) + head.size() &&
                 (l.size() == l.find(head) + head.size() ||
                  !std::isdigit(static_cast<unsigned char>(l[l.find(head) + head.size()])));
        if (in)
            block.push_back(l);
    }
    return block;
}

TEST_F(PreviousTraySizing, SieveTraysAreFairsSmallestHalfFootStepAtEightyPercentOfFlood)
{
    const auto lines = size({{"TRSZ", {{7001, "1"}, {7002, "1"}}, 1}, {"SIEVE", {}, 1}});
    // The count file holds the kind and the count; the record the previous 96 bytes with its
    // defaults: stages 2 to 5 (condenser and reboiler), 24 in, 80 %, downcomer clearance 3 in.
    tav::PreviousEngineRules rules;
    vq4::EngineJobFolder folder;
    std::string trsz;
    {
        std::FILE* f = KVDIRfopen(TsColumn, "$TRSZ", "r");
        ASSERT_NE(f, nullptr);
        char text[64] = {};
        trsz = std::fgets(text, sizeof text, f) ? text : "";
        std::fclose(f);
    }
    int kind = -1, sections = -1, extra = -1;
    EXPECT_EQ(std::sscanf(trsz.c_str(), "%d %d %d", &kind, &sections, &extra), 2) << trsz;
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(sections, 1);
    const int fd = KVDIRopen(TsColumn, "$ST", O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::lseek(fd, 0, SEEK_END), 96);
    SieveTrayRecord rec {};
    EXPECT_EQ(::pread(fd, &rec, 96, 0), 96);
    ::close(fd);
    EXPECT_EQ(rec.firstStage, 2);
    EXPECT_EQ(rec.lastStage, 5);
    EXPECT_FLOAT_EQ(rec.spacing, 24.0f);
    EXPECT_FLOAT_EQ(rec.floodPercent, 80.0f);
    EXPECT_FLOAT_EQ(rec.clearance, 3.0f);
    EXPECT_FLOAT_EQ(rec.downcomerArea, 0.12f);
    EXPECT_FLOAT_EQ(rec.holeArea, 0.1f);

    // n-butane at 152 F: liquid 32.6 lb/ft3 and 7.6 dyn/cm (saturated, NIST webbook); the
    // engine's surface tension is the rating's own input.
    float x[1] = {1.0f};
    const double sigma = surften(x, TsT, TsP);
    EXPECT_NEAR(sigma, 7.6, 1.5);
    double largest = 0.0;
    for (int s = 2; s <= 5; ++s) {
        SCOPED_TRACE(s);
        const auto tray = tsTray(lines, s);
        ASSERT_FALSE(tray.empty()) << reportText(lines);
        // The loads: 400 and 300 lbmol/h of n-butane (58.12).
        double Wv = 0, Wl = 0, rhoV = 0, rhoL = 0;
        for (std::size_t k = 0; k + 1 < tray.size(); ++k)
            if (tray[k].find("Loads") != std::string::npos) {
                char u1[16], u2[16];
                ASSERT_EQ(std::sscanf(tray[k + 1].c_str(), "%lf %15s %lf %15s", &Wv, u1, &Wl, u2),
                          4);
            }
        rhoV = printedAfter(tray, "Density");
        {
            const auto at = std::find_if(tray.begin(), tray.end(), [](const std::string& l) {
                return l.find("Density") != std::string::npos;
            });
            ASSERT_NE(at, tray.end());
            char u1[16];
            double v = 0;
            ASSERT_EQ(
                std::sscanf(at->c_str() + at->find("Density") + 7, "%lf %15s %lf", &v, u1, &rhoL),
                3);
        }
        Wv = Put_Mass_Rate(Wv);
        Wl = Put_Mass_Rate(Wl);
        rhoV = Put_Vap_Den(rhoV);
        rhoL = Put_Liq_Den(rhoL);
        EXPECT_NEAR(Wv, 400.0 * 58.12, 30.0);
        EXPECT_NEAR(Wl, 300.0 * 58.12, 30.0);
        EXPECT_NEAR(rhoL, 32.6, 2.0);
        const double D = Put_Length(printedAfter(tray, "Tray diameter"));
        const double AT = Put_Area(printedAfter(tray, "Tower area"));
        EXPECT_NEAR(AT, 3.14159265 * D * D / 4.0, 1e-3 * AT);
        EXPECT_NEAR(std::fmod(D, 0.5), 0.0, 1e-6) << "half-foot steps";
        // Fair: C_sb at 24 in and F_lv, times (sigma / 20)^0.2; U_f = C_sb sqrt((rhoL - rhoV) /
        // rhoV) on the net area (the tower area less one side downcomer, 12 % of it).
        const double Flv = Wl / Wv * std::sqrt(rhoV / rhoL);
        const double Csb = tav::test::fairCapacity(24.0, Flv) * std::pow(sigma / 20.0, 0.2);
        const double Uf = Csb * std::sqrt((rhoL - rhoV) / rhoV);
        const double Qv = Wv / 3600.0 / rhoV;
        const double percent = Qv / (AT * 0.88) / Uf * 100.0;
        EXPECT_LE(percent, 80.0 * 1.03) << reportText(tray);
        const double smaller = 3.14159265 * (D - 0.5) * (D - 0.5) / 4.0;
        EXPECT_GT(Qv / (smaller * 0.88) / Uf * 100.0, 80.0 * 0.97) << reportText(tray);
        double printed = printedAfter(tray, "Percent of flood");
        if (std::isnan(printed))
            printed = 80.0;
        EXPECT_NEAR(printed, percent, 0.04 * percent) << reportText(tray);
        largest = std::max(largest, D);
    }
    // The largest tray diameter is stored in the previous job's column record (parameter 64).
    EXPECT_NEAR(unit(TsColumn).params[63], largest, 1e-3 * largest);
}

TEST_F(PreviousTraySizing, NothingRatedWithoutAColumnOrASection)
{
    // The count form cancelled, or no section: no rating printed.
    auto lines = size({{"TRSZ", {{7001, "1"}, {7002, "1"}}, 0}});
    EXPECT_EQ(reportText(lines).find("tray 2"), std::string::npos) << reportText(lines);
    lines = size({{"TRSZ", {{7001, "1"}, {7002, "0"}}, 1}});
    EXPECT_EQ(reportText(lines).find("tray 2"), std::string::npos) << reportText(lines);
    // A valve section of the previous 92 bytes.
    lines = size({{"TRSZ", {{7001, "0"}, {7002, "1"}}, 1}, {"VTRAY", {}, 1}});
    tav::PreviousEngineRules rules;
    vq4::EngineJobFolder folder;
    const int fd = KVDIRopen(TsColumn, "$VT", O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::lseek(fd, 0, SEEK_END), 92);
    ::close(fd);
    EXPECT_NE(reportText(lines).find("Unit 1  tray 2"), std::string::npos) << reportText(lines);
}

} // namespace

namespace {

TEST_F(PreviousTraySizing, PackedSectionOfThePreviousRecord)
{
    // A Sherwood-Eckert section of the previous 50 bytes: stages 2 to 5, Fp 26 1/ft, sized for
    // 0.5 in of water per ft.
    {
        tav::PreviousEngineRules rules;
        vq4::EngineJobFolder folder;
        tav::PACK_REC r {};
        r.firstStage = 2;
        r.lastStage = 5;
        r.packingFactor = 26.0f;
        r.designDrop = 0.5f;
        r.jointEfficiency = 0.85f;
        r.allowableStress = 13700.0f;
        r.corrosion = 0.03125f;
        ASSERT_TRUE(tav::writeTraySection(TsColumn, "$PK", 1, &r, 50));
    }
    // A program folder without the Sherwood-Eckert chart: the rating says so and rates
    // nothing; the record keeps its previous length and its values, the count file its two
    // numbers.
    const std::string nochart = m_home.makeDir("nochart");
    if (DIR* d = opendir(TAV_PROGRAM_DIR)) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != ".." && name != "PACK.DAT") {
                EXPECT_EQ(
                    ::symlink((TAV_PROGRAM_DIR "/" + name).c_str(), (nochart + "/" + name).c_str()),
                    0);
            }
        }
        closedir(d);
    }
    std::snprintf(prog_path, sizeof prog_path, "%s/", nochart.c_str());
    tav::headlessFormRunner().queue({"PKSEC", {}, 1});
    tav::headlessFormRunner().queue({"PACK", {}, 1});
    vq4::RellSizePacking();
    std::vector<std::string> lines;
    if (NkRptDoc* doc = FindNkRptDoc("")) {
        lines = *doc->GetRptArray();
        delete doc;
    }
    EXPECT_NE(reportText(lines).find("PACK.DAT cannot be read"), std::string::npos)
        << reportText(lines);
    EXPECT_EQ(reportText(lines).find("   2 "), std::string::npos) << "no stage rated";
    tav::PreviousEngineRules rules;
    vq4::EngineJobFolder folder;
    const int fd = KVDIRopen(TsColumn, "$PK", O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::lseek(fd, 0, SEEK_END), 50);
    tav::PACK_REC r {};
    EXPECT_EQ(::pread(fd, &r, 50, 0), 50);
    ::close(fd);
    EXPECT_EQ(r.lastStage, 5);
    EXPECT_FLOAT_EQ(r.packingFactor, 26.0f);
    EXPECT_FLOAT_EQ(r.designDrop, 0.5f);
    std::FILE* f = KVDIRfopen(TsColumn, "$PKSEC", "r");
    ASSERT_NE(f, nullptr);
    int sections = 0, correlation = -1, extra = 0;
    EXPECT_EQ(std::fscanf(f, "%d %d %d", &sections, &correlation, &extra), 2);
    std::fclose(f);
    EXPECT_EQ(sections, 1);
    EXPECT_EQ(correlation, 0);
}

} // namespace

namespace {

/// Robbins' generalized pressure drop, in of water per ft (Chem. Eng. Prog. 87(5), 87, 1991;
/// Perry's Handbook, 7th ed., eqs. 14-143 to 14-145), of the air-water system the shipped chart
/// is drawn for: G and L in lb/(ft2 h), 0.075 lb/ft3 of air, 62.4 lb/ft3 and 1 cP of water and
/// a dry packing factor of 20 1/ft, so that Gf = G and Lf = L.
double tsRobbins(double G, double L)
{
    const double dry = 7.4e-8 * G * G * std::pow(10.0, 2.7e-5 * L);
    return dry + 0.4 * std::pow(L / 20000.0, 0.1) * std::pow(dry, 4);
}

/// The drop of that system at the Sherwood-Eckert coordinates: flow parameter X and capacity
/// parameter Y = G^2 Fp psi^0.1 mu^0.1 / (rhoV g (rhoL - rhoV)), G in lb/(ft2 s).
double tsChartDrop(double X, double Y)
{
    const double W = 20.0 / (0.075 * 32.17 * (62.4 - 0.075));
    const double G = 3600.0 * std::sqrt(Y / W);
    return tsRobbins(G, X * G * std::sqrt(62.4 / 0.075));
}

/// Water density [lb/ft3] at T [R] of the rating, written out: DIPPR's A / B^(1 + tau^D) in
/// kmol/m3 with A = 4.6137, B = 0.26214, C = 647.29 K, D = 0.23072.
double tsWater(double T)
{
    const double tau = 1.0 - T / 1.8 / 647.29;
    return (tau > 0 ? 4.6137 / std::pow(0.26214, 1.0 + std::pow(tau, 0.23072)) : 17.600138) *
           0.0623229 * 18.02;
}

/// The stage lines of a packing report: stage, drop per height, stage drop, diameter, the two
/// fluxes and the percentage of flood.
struct TsPackLine
{
    int stage = 0;
    double Z = 0, dP = 0, D = 0, G = 0, GL = 0, flood = 0;
};

std::vector<TsPackLine> tsPackLines(const std::vector<std::string>& lines)
{
    std::vector<TsPackLine> out;
    for (const std::string& l : lines) {
        TsPackLine p;
        if (std::sscanf(l.c_str(), " %d %lf %lf %lf %lf %lf %lf", &p.stage, &p.Z, &p.dP, &p.D, &p.G,
                        &p.GL, &p.flood) == 7)
            out.push_back(p);
    }
    return out;
}

// The shipped chart "PACK.DAT" (Robbins' correlation on the Sherwood-Eckert coordinates):
// n-butane boiling at 1 atm over 1-in metal Pall rings (Eckert's packing factor 56 1/ft), sized
// for 0.5 in of water per ft and then rated at 5 ft, then sized again over 1-in ceramic Raschig
// rings (179 1/ft). The diameters, the rated drop and the
// percentage of flood by hand: the loads of 400 and 300 lbmol/h of n-butane (58.12), Robbins'
// equation solved for the capacity parameter, and the flooding line of the rating.
TEST_F(PreviousTraySizing, PackedSectionOnTheShippedChartMeetsRobbinsCorrelation)
{
    constexpr double T = 490.8, P = 14.696, Fp = 56.0; // n-butane boils at 272.66 K
    {
        tav::PreviousEngineRules rules;
        vq4::EngineJobFolder folder;
        const int fd = KVDIRopen(TsColumn, "P", O_RDWR | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        const float V[1] = {400.0f}, L[1] = {300.0f};
        for (short s = 1; s <= TsStages; ++s)
            EXPECT_EQ(puttray(short(fd), 1, s, T, P, 0.0, V, L), 0);
        ::close(fd);
    }
    double packing = Fp;
    const auto sizeSection = [&](short mode, float value) {
        {
            tav::PreviousEngineRules rules;
            vq4::EngineJobFolder folder;
            tav::PACK_REC r {};
            r.firstStage = 2;
            r.lastStage = 5;
            r.packingFactor = float(packing);
            r.mode = mode;
            (mode == 0 ? r.designDrop : r.diameter) = value;
            r.jointEfficiency = 0.85f;
            r.allowableStress = 13700.0f;
            r.corrosion = 0.03125f;
            EXPECT_TRUE(tav::writeTraySection(TsColumn, "$PK", 1, &r, 50));
        }
        tav::headlessFormRunner().queue({"PKSEC", {}, 1});
        tav::headlessFormRunner().queue({"PACK", {}, 1});
        vq4::RellSizePacking();
        std::vector<std::string> lines;
        if (NkRptDoc* doc = FindNkRptDoc("")) {
            lines = *doc->GetRptArray();
            delete doc;
        }
        return lines;
    };

    // The properties the rating takes from the engine, against the saturated n-butane of the
    // NIST webbook at 272.66 K: vapour 2.71 kg/m3 (0.169 lb/ft3), liquid 601.4 kg/m3 (37.54
    // lb/ft3), liquid viscosity 0.21 cP.
    tav::TrayConditions c;
    {
        tav::PreviousEngineRules rules;
        vq4::EngineJobFolder folder;
        tav::TrayProfile profile;
        ASSERT_TRUE(profile.open(TsColumn, 1));
        ASSERT_TRUE(profile.conditions(3, c));
    }
    EXPECT_NEAR(c.rhoV, 0.169, 0.01);
    EXPECT_NEAR(c.rhoL, 37.54, 1.5);
    EXPECT_NEAR(c.muL, 0.21, 0.08);
    const double Wv = 400.0 * 58.12, Wl = 300.0 * 58.12;
    EXPECT_NEAR(c.Wv, Wv, 5.0);
    EXPECT_NEAR(c.Wl, Wl, 5.0);
    const double X = Wl / Wv * std::sqrt(c.rhoV / c.rhoL);
    const double psi = tsWater(T) / c.rhoL;
    const double W =
        std::pow(psi, 0.1) * std::pow(c.muL, 0.1) * Fp / (c.rhoV * 32.17 * (c.rhoL - c.rhoV));
    // The flooding line of the rating: Yf = 10^(-1.6678 - 1.085 x - 0.29655 x^2), x = log10 X.
    const double x = std::log10(X);
    const double Yf = std::pow(10.0, -1.6678 - 1.085 * x - 0.29655 * x * x);
    const double Gf = std::sqrt(Yf * c.rhoV * c.rhoL * 32.17 / (Fp * psi * std::pow(c.muL, 0.2)));

    // Sizing: the capacity parameter at which Robbins gives 0.5 in of water per ft (bisection in
    // its logarithm), the flux G = sqrt(Y / W) and the diameter of the vapour load.
    double lo = std::log(1e-5), hi = std::log(1.0);
    for (int i = 0; i < 100; ++i) {
        const double mid = 0.5 * (lo + hi);
        (tsChartDrop(X, std::exp(mid)) < 0.5 ? lo : hi) = mid;
    }
    const double G = std::sqrt(std::exp(lo) / W);
    const double D = std::sqrt(Wv / 3600.0 / G / 0.7854);
    auto lines = sizeSection(0, 0.5f);
    auto rows = tsPackLines(lines);
    ASSERT_EQ(rows.size(), 4u) << reportText(lines);
    for (const TsPackLine& r : rows) {
        SCOPED_TRACE(r.stage);
        EXPECT_NEAR(Put_Packing_DP(r.Z), 0.5, 5e-4);
        // 3 ft a stage (no heights given): 0.5 x 3 x 0.036126 psi.
        EXPECT_NEAR(Put_Delta_P(r.dP), 0.5 * 3.0 * 0.036126, 1e-4);
        EXPECT_NEAR(Put_Length(r.D), D, 0.01 * D) << reportText(lines);
        EXPECT_NEAR(r.flood, G / Gf * 100.0, 0.03 * G / Gf * 100.0);
    }
    // The column's record of the previous job keeps the section's diameter (parameter 64), one
    // section (83) and the shell thicknesses (67, 68, with wind at least the shell's).
    const vq4::UNIT_REC column = unit(TsColumn);
    EXPECT_NEAR(column.params[63], D, 0.01 * D);
    EXPECT_EQ(column.params[82], 1.0f);
    EXPECT_GT(column.params[66], 0.0f);
    EXPECT_GE(column.params[67], column.params[66]);
    EXPECT_EQ(column.params[1], float(TsStages)) << "the rest of the record as it was";

    // Rating at 5 ft: the drop of Robbins' equation at the flux of that area.
    const double G2 = Wv / 3600.0 / (0.7854 * 25.0);
    const double Z2 = tsChartDrop(X, G2 * G2 * W);
    lines = sizeSection(1, 5.0f);
    rows = tsPackLines(lines);
    ASSERT_EQ(rows.size(), 4u) << reportText(lines);
    for (const TsPackLine& r : rows) {
        SCOPED_TRACE(r.stage);
        EXPECT_NEAR(Put_Packing_DP(r.Z), Z2, 0.03 * Z2) << reportText(lines);
        EXPECT_NEAR(Put_Length(r.D), 5.0, 1e-3);
        EXPECT_NEAR(r.flood, G2 / Gf * 100.0, 0.01 * G2 / Gf * 100.0);
    }

    // The same section of 1-in ceramic Raschig rings (179 1/ft in the same table): at the same
    // flow parameter and drop the capacity parameter is the same, so the flux falls as Fp^-1/2
    // and the diameter grows as Fp^1/4.
    packing = 179.0;
    const double D179 =
        std::sqrt(Wv / 3600.0 / std::sqrt(std::exp(lo) / (W * 179.0 / Fp)) / 0.7854);
    EXPECT_NEAR(D179, D * std::pow(179.0 / 56.0, 0.25), 1e-9 * D);
    lines = sizeSection(0, 0.5f);
    rows = tsPackLines(lines);
    ASSERT_EQ(rows.size(), 4u) << reportText(lines);
    for (const TsPackLine& r : rows)
        EXPECT_NEAR(Put_Length(r.D), D179, 0.01 * D179) << r.stage;
}

} // namespace
