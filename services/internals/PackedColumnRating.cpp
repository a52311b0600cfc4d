// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The packed column rating drivers (packing-factor and packing-constant methods), their shared
/// report frame and Mackowiak's packing model.
#include "services/internals/PackedColumnRating.h"

#include "engine/CompData.h"
#include "engine/CsvTable.h"
#include "engine/EngUnits.h"
#include "engine/MessageFile.h"
#include "engine/QuantityCodes.h"
#include "engine/ReportWriter.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/props/Diffusivity.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/TransportProps.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/thermo/TableModels.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/DoSSForm.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "services/internals/PackingCorrelations.h"
#include "services/internals/SectionEditorRecords.h"
#include "services/internals/ShellThickness.h"
#include "services/internals/TrayProfile.h"
#include "services/internals/TraySections.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

using tav::UnitType;

short PackNoPrint = 0;
float* CalcDp = nullptr;
float* CalcFlood = nullptr;
float* CalcMoleHoldup = nullptr;

namespace tav {

namespace {

enum : short
{
    NotAColumn = 575,
    UnitHeading = 722,
    ColumnTitles = 723,
    ColumnUnits = 724,
    FlatChart = 725,
    SectionSummary = 726,
    NoPackingData = 730,
    NoPackingRow = 5133,
    PackingFactorLine = 731,
    PackingConstantsTitle = 2076,
    SectionTitle = 2077,
    AreaLine = 2078,
    VoidLine = 2079,
    C1Line = 2080,
    N1Line = 2081,
    C2Line = 2082,
    N2Line = 2083,
    FloodNotFound = 2084,
    PackingKindBase = 2126, ///< the title of packing kind 0, then 1
    ErrorLine = 4476,
    DiameterNotFound = 2151,
    ZeroC1 = 2162,
    ZeroN1 = 2163,
    ZeroC2 = 2164,
    ZeroN2 = 2165,
    VapourDensityRange = 2166,
    DesignPressureLine = 2801,
    JointLine = 2802,
    StressLine = 2803,
    CorrosionLine = 2804,
    ShellLine = 2805,
    WindLine = 2807,
    PackedHeightLine = 2808,
    StageHeightLine = 2809,
    SectionDropLine = 2810,
    ColumnUnitsCsv = 3992,
    ColumnTitlesCsv = 3993,
    BadStageRange = 4184,
};

constexpr double PsiPerInchWater = 0.036126;

bool printing()
{
    return PackNoPrint == 0;
}

/// What the frame needs of a section, whatever the method.
struct Section
{
    short first = 0, last = 0, mode = 0, volumeFlows = 0;
    double diameter = 0.0, design = 0.0, height = 0.0, stageHeight = 0.0, designPressure = 0.0,
           joint = 0.85, stress = 13700.0, corrosion = 0.03125;
};

/// One stage's result.
struct StageResult
{
    double Z = 0.0, D = 0.0, flood = 0.0;
    bool skip = false; ///< the stage is left out of the report and the section's results
    double htu = 0.0;  ///< overall height of a transfer unit [ft], where the method gives one
};

/// How a section goes on.
enum class Next
{
    Rate,
    Skip,
    Stop
};

/// What every packing record gives the frame: stage range, mode, diameter, heights, shell data
/// and the flow flag.
template <class Record>
void takeRecord(Section& s, const Record& r)
{
    s.first = r.firstStage;
    s.last = r.lastStage;
    s.mode = r.mode;
    s.diameter = r.diameter;
    s.height = r.packedHeight;
    s.stageHeight = r.stageHeight;
    s.designPressure = r.designPressure;
    s.joint = r.jointEfficiency;
    s.stress = r.allowableStress;
    s.corrosion = r.corrosion;
    s.volumeFlows = r.volumeFlows != 0 ? 1 : 0;
}

/// The common checks of a section in their order: the default height per stage, the stage
/// range (its message printed always), a rating without diameter; then the heights.
Next checkRange(Section& s, int N)
{
    if (s.height <= 0.0 && s.stageHeight <= 0.0)
        s.stageHeight = 3.0;
    if (s.first < 1 || s.last > N) {
        prnmsg(BadStageRange, int(s.first), int(s.last), N);
        newline();
        return Next::Stop;
    }
    if (s.mode != 0 && s.diameter <= 0.0)
        return Next::Stop;
    return Next::Rate;
}

/// The condenser and the reboiler are not packed unless a feed enters them (a column without
/// them): a section that takes one in is rated on the stages between, and the report says so.
void keepToPackedStages(short id, int N, Section& s)
{
    const std::vector<int> feeds = packedColumnFeedStages(id);
    auto fed = [&](int j) { return std::find(feeds.begin(), feeds.end(), j) != feeds.end(); };
    const short first = s.first, last = s.last;
    if (s.first == 1 && !fed(1))
        s.first = 2;
    if (s.last == N && !fed(N))
        s.last = short(N - 1);
    if ((s.first != first || s.last != last) && printing()) {
        const std::string text =
            "Note: the packed section of stages " + std::to_string(first) + " to " +
            std::to_string(last) + " takes in " +
            (s.first != first ? "the condenser (stage 1)" : "") +
            (s.first != first && s.last != last ? " and " : "") +
            (s.last != last ? "the reboiler (stage " + std::to_string(N) + ")" : "") +
            ", which hold no packing: stages " + std::to_string(s.first) + " to " +
            std::to_string(s.last) + " are rated.";
        dspmsg("%s", text.c_str());
        newline();
    }
}

void settleHeights(Section& s)
{
    const int n = s.last - s.first + 1;
    if (s.height > 0.0)
        s.stageHeight = s.height / n;
    else
        s.height = n * s.stageHeight;
}

/// The parts of the rating that differ by method.
struct Method
{
    const char* key = nullptr;
    /// The packing method of the section records (packingSectionFaults); -1: judged by none.
    int kind = -1;
    std::size_t length = 0;
    /// The record's length in its file when shorter (the previous engine's records); 0: length.
    std::size_t fileLength = 0;
    /// Set-up after the profile; false ends the calculation.
    std::function<bool()> start;
    /// Heads the report on a new page with this message (0: the subtitle); `excelSubtitle` puts
    /// the subtitle before it in a workbook report.
    short title = 0;
    bool excelSubtitle = false;
    /// Reads record k's checks and heading; the frame then prints the column titles.
    std::function<Next(short k, const unsigned char* record, int N, Section& s)> section;
    /// One stage j, on the conditions of the gross liquid and the entering vapour.
    std::function<StageResult(
        const TrayProfile& p, int j, const TrayConditions& c, const Section& s)>
        stage;
    /// Optional: the column titles and units, one stage's report line, and what the section
    /// summary adds before its heading and after the section's pressure drop.
    std::function<void(const char* vapourUnit, const char* liquidUnit)> titles;
    std::function<void(int j, const StageResult& r, double dPs, double vapour, double liquid)> line;
    std::function<void()> beforeSummary;
    std::function<void(const Section& s, int m)> summary;
};

const char* massFluxUnit(int m)
{
    static const char* units[3] = {"lb/(ft2*sec)", "kg/(m2*sec)", "g/(ft2*min)"};
    return units[m];
}

void writeUnitRecord(short id, short k, double largest, double shell, double wind)
{
    EBUFFER e;
    if (Get_Unit_Rec(&e, id) != 0)
        return;
    auto put = [&](int n, double v) { e.params[n - 1] = float(v); };
    put(67, shell);
    put(68, wind);
    if (k == 1) {
        put(60, 1.0);
        put(64, largest);
        put(83, 1.0);
    } else {
        put(83, 2.0);
        put(84, largest);
    }
    Put_Unit_Rec(&e, id);
}

void rate(const Method& method, short id, short sections, short step)
{
    if (id < 1 || sections < 1)
        return;
    const std::string massUnit = Get_Mass_Str();
    const int m = massUnit == "lb" ? 0 : massUnit == "kg" ? 1 : 2;
    EBUFFER e;
    if (Get_Unit_Rec(&e, id) != 0 || !isTrayColumn(e.type)) {
        if (printing()) {
            prnmsg(NotAColumn, int(id));
            newline();
        }
        return;
    }
    TrayProfile profile;
    if (!profile.open(id, step))
        return;
    const int N = profile.stages;
    auto print = std::make_unique<TOWR_PRINT>();
    std::memset(print.get(), 0, sizeof *print);
    LoadTowrDrawData(id, print.get());
    if (!method.start())
        return;
    const int fd = KVDIRopen(id, method.key, tav::OpenReadOnly, 0);
    if (fd < 0)
        return;
    tav::fileClose(fd);
    // The spreadsheet's table takes a stage a row and a section's summary a row from the
    // rating's values; the report prints them.
    tav::CsvTableBuilder* values = tav::csvValueTable();
    const auto printed = [&] { return printing() && !values; };
    const std::string name = tav::recordLabel(e.label);
    const auto g = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.6g", v);
        return std::string(text);
    };
    const auto record = [&](short section) {
        values->record("PACKING RATING");
        values->set("Equipment No.", std::to_string(id));
        values->set("Name", name);
        values->set("Section", std::to_string(section));
    };
    if (values)
        for (const char* column : {"Equipment No.", "Name", "Section", "Stage"})
            values->declare(column);
    std::snprintf(subtitle, sizeof subtitle, "%s", "PACKED TOWER");
    if (printed() && method.title != 0) {
        if (excel != 0 && method.excelSubtitle) {
            newline();
            dspmsg("%s", subtitle);
            newline();
        }
        newpage();
        prnmsg(method.title);
        newline();
    } else if (printed()) {
        if (excel != 0) {
            newline();
            dspmsg("%s", subtitle);
            newline();
        } else {
            newpage();
            newline();
            newline();
        }
    }
    double shellMax = 0.0, windMax = 0.0;
    std::vector<unsigned char> sectionRecord(method.length);
    for (short k = 1; k <= sections; ++k) {
        std::fill(sectionRecord.begin(), sectionRecord.end(), static_cast<unsigned char>(0));
        const std::size_t stored = method.fileLength > 0 ? method.fileLength : sectionRecord.size();
        if (!readTraySection(id, method.key, k, sectionRecord.data(), stored))
            continue;
        // A section that cannot be rated says why on its own line, and is not rated.
        if (method.kind >= 0) {
            const std::vector<std::string> faults =
                packingSectionFaults(method.kind, sectionRecord.data(), e, false);
            if (!faults.empty()) {
                if (printing()) {
                    std::string text = "packed section " + std::to_string(k) + " of unit " +
                                       std::to_string(id) + ": ";
                    for (std::size_t f = 0; f < faults.size(); ++f)
                        text += (f > 0 ? "; " : "") + faults[f];
                    text += "; not rated.";
                    prnmsg(ErrorLine, text.c_str());
                    newline();
                }
                continue;
            }
        }
        Section s;
        const Next next = method.section(k, sectionRecord.data(), N, s);
        if (next == Next::Stop)
            break;
        if (next == Next::Skip)
            continue;
        if (printed()) {
            const char* vapourUnit =
                s.volumeFlows != 0 ? Get_Act_Vap_Vol_Rate_Str() : massFluxUnit(m);
            const char* liquidUnit =
                s.volumeFlows != 0 ? Get_Act_Liq_Vol_Rate_Str() : massFluxUnit(m);
            if (method.titles) {
                method.titles(vapourUnit, liquidUnit);
            } else {
                CSVprnmsg(excel != 0 ? ColumnTitlesCsv : ColumnTitles);
                CSVprnmsg(excel != 0 ? ColumnUnitsCsv : ColumnUnits, Get_Packing_DP_Str(),
                          Get_Delta_P_Str(), Get_Length_Str(), vapourUnit, liquidUnit);
            }
            newline();
        }
        double total = 0.0, largest = 0.0, Pd = 0.0;
        for (int j = s.first; j <= s.last; ++j) {
            TrayConditions c;
            if (!profile.conditions(j, c))
                continue;
            // The liquid through the packing is the gross liquid, side draws included.
            const double Ln = vadd(c.x.data(), nc);
            float Lg = float(Ln);
            GetGrossLiquid(j, Ln, print.get(), &Lg);
            if (Ln > 0.0 && double(Lg) != Ln) {
                for (int i = 0; i < nc; ++i)
                    c.x[std::size_t(i)] = float(c.x[std::size_t(i)] * (Lg / Ln));
                trayProperties(c);
            }
            if (mweight(c.y.data()) <= 0.0f || mweight(c.x.data()) <= 0.0f)
                continue;
            const StageResult r = method.stage(profile, j, c, s);
            if (r.skip)
                continue;
            const double A = 0.7854 * r.D * r.D;
            const double G = c.Wv / 3600.0 / A, GL = c.Wl / 3600.0 / A;
            const double dPs = r.Z * PsiPerInchWater * s.stageHeight;
            total += dPs;
            double vapour = 0.0, liquid = 0.0;
            if (s.volumeFlows != 0) {
                const double area = 3.141592654 * r.D * r.D / 4.0;
                vapour = Get_Vap_Vol_Rate(G * area * 3600.0 / c.rhoV);
                liquid = Get_Liq_Vol_Rate(GL * area * 3600.0 / c.rhoL);
            } else {
                const double factor = m == 0 ? 1.0 : m == 1 ? 4.88 : 27201.935;
                vapour = G * factor;
                liquid = GL * factor;
            }
            // A packing past flood is beyond what its rating can say: the run's warnings list
            // it.
            notePastFlood(id, "packed stage " + std::to_string(j), "packing", r.flood);
            if (values) {
                const char* vapourUnit =
                    s.volumeFlows != 0 ? Get_Act_Vap_Vol_Rate_Str() : massFluxUnit(m);
                const char* liquidUnit =
                    s.volumeFlows != 0 ? Get_Act_Liq_Vol_Rate_Str() : massFluxUnit(m);
                record(k);
                values->set("Stage", std::to_string(j));
                values->set(std::string("Packing dP ") + Get_Packing_DP_Str(),
                            g(Get_Packing_DP(r.Z)));
                values->set(std::string("Stage dP ") + Get_Delta_P_Str(), g(Get_Delta_P(dPs)));
                values->set(std::string("Diameter ") + Get_Length_Str(), g(Get_Length(r.D)));
                values->set(std::string("Vapour load ") + vapourUnit, g(vapour));
                values->set(std::string("Liquid load ") + liquidUnit, g(liquid));
                values->set("Percent of flood", g(r.flood));
                values->set("Warning", floodNote(r.flood));
            } else if (printed() && method.line) {
                method.line(j, r, dPs, vapour, liquid);
            } else if (printed()) {
                dspmsg(" %3d ", j);
                dspmsg("%10.3f ", double(Get_Packing_DP(r.Z)));
                dspmsg("%10.5f ", double(Get_Delta_P(dPs)));
                dspmsg("%10.3f ", double(Get_Length(r.D)));
                dspmsg("%10.3f ", vapour);
                dspmsg("%10.3f ", liquid);
                dspmsg("%10.3f", r.flood);
                newline();
            }
            if (CalcDp)
                CalcDp[j - 1] = float(dPs);
            if (CalcFlood)
                CalcFlood[j - 1] = float(r.flood);
            Pd = s.designPressure > 0.0 ? s.designPressure : c.P;
            const double t = Column_Thickness(r.D, Pd, s.joint, s.stress, s.corrosion);
            const double tw =
                std::max(t, Wind_Thickness(r.D, Pd, s.joint, s.stress, s.corrosion, s.height, t));
            largest = std::max(largest, r.D);
            shellMax = std::max(shellMax, t);
            windMax = std::max(windMax, tw);
        }
        if (printed()) {
            newline();
            if (method.beforeSummary)
                method.beforeSummary();
            CSVprnmsg(SectionSummary);
            CSVprnmsg(PackedHeightLine, Get_Length_Str(), double(Get_Length(s.height)));
            CSVprnmsg(StageHeightLine, Get_Length_Str(), double(Get_Length(s.stageHeight)));
            CSVprnmsg(SectionDropLine, Get_Delta_P_Str(), double(Get_Delta_P(total)));
            if (method.summary)
                method.summary(s, m);
            CSVprnmsg(DesignPressureLine, double(Get_Pressure(Pd)), Get_Pressure_Str());
            CSVprnmsg(JointLine, s.joint);
            CSVprnmsg(StressLine, double(Get_Delta_P(s.stress)), Get_Delta_P_Str());
            CSVprnmsg(CorrosionLine, double(Get_Diameter(s.corrosion)), Get_Diameter_Str());
            CSVprnmsg(ShellLine, double(Get_Diameter(shellMax)), Get_Diameter_Str());
            CSVprnmsg(WindLine, double(Get_Diameter(windMax)), Get_Diameter_Str());
        }
        if (values) {
            record(k);
            values->set("Item", "Section summary");
            values->set(std::string("Packed height ") + Get_Length_Str(), g(Get_Length(s.height)));
            values->set(std::string("Section pressure drop ") + Get_Delta_P_Str(),
                        g(Get_Delta_P(total)));
            values->set(std::string("Design pressure ") + Get_Pressure_Str(), g(Get_Pressure(Pd)));
            values->set(std::string("Shell thickness ") + Get_Diameter_Str(),
                        g(Get_Diameter(shellMax)));
            values->set(std::string("Shell thickness with wind ") + Get_Diameter_Str(),
                        g(Get_Diameter(windMax)));
        }
        writeUnitRecord(id, k, largest, shellMax, windMax);
    }
    if (printed())
        newline();
}

/// Row `row` (lines counted from 0) of a packing data file found by name: `count` numbers
/// separated by blanks, tabs, commas or "=", then the packing's name and a free description.
struct PackingRow
{
    bool opened = false, found = false;
    std::vector<double> values;
    std::string word, rest;
};

/// Reads the row; a file that cannot be found or opened prints message 730 (when printing).
PackingRow readPackingRow(const char* name, int row, int count)
{
    PackingRow r;
    char path[512] = {};
    std::FILE* f = Find_File(path, name) == 0 ? std::fopen(path, "r") : nullptr;
    if (!f) {
        if (printing()) {
            prnmsg(NoPackingData, name);
            newline();
        }
        return r;
    }
    r.opened = true;
    char line[MaxInputLine + 2] = {};
    for (int n = 0; fgetline(f, line) >= 0; ++n) {
        if (n != row)
            continue;
        for (char* c = line; *c; ++c)
            if (*c == '=' || *c == ',' || *c == '\t')
                *c = ' ';
        const char* at = line;
        std::vector<double> v;
        for (int k = 0; k < count; ++k) {
            char* end = nullptr;
            const double x = std::strtod(at, &end);
            if (end == at)
                break;
            v.push_back(x);
            at = end;
        }
        if (int(v.size()) == count) {
            r.found = true;
            r.values = v;
            char word[64] = {};
            int used = 0;
            if (std::sscanf(at, " %63s %n", word, &used) >= 1) {
                r.word = word;
                r.rest = at + used;
            }
        }
        break;
    }
    std::fclose(f);
    // A row the file does not hold leaves nothing to rate with: the section's own constants are
    // not what the row asked for.
    if (!r.found) {
        if (printing()) {
            prnmsg(NoPackingRow, name, row);
            newline();
        }
        r.opened = false;
    }
    return r;
}

/// The common heading of a section: the unit.
void unitHeading(short id)
{
    if (printing() && !tav::csvValueTable()) {
        prnmsg(UnitHeading, int(id));
    }
}

} // namespace

bool PackingChart::load(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return false;
    char line[MaxInputLine + 2] = {};
    auto row = [&](float* out, int n) {
        if (fgetline(f, line) < 0 || line[0] == '\0')
            return false;
        for (char* c = line; *c; ++c)
            if (*c == '=')
                *c = ' ';
        std::fill(out, out + n, 0.0f);
        frform(line, out, short(n));
        return true;
    };
    bool ok = row(lnZ.data(), 6) && row(lnX.data(), 20);
    for (int k = 0; ok && k < 6; ++k)
        ok = row(table.data() + 20 * k, 20);
    std::fclose(f);
    if (!ok)
        return false;
    // The chart is used in logarithms only (a value of 1 becomes 0, which counts as missing).
    for (auto* v : {&lnZ, &lnX, &table})
        for (float& x : *v)
            x = x > 0.0f ? std::log(x) : 0.0f;
    return true;
}

double PackingChart::capacity(double x, double z) const
{
    float y = 0.0f;
    gtable(x, z, 20, 6, const_cast<float*>(lnX.data()), const_cast<float*>(lnZ.data()),
           const_cast<float*>(table.data()), &y);
    return pexp(y);
}

double packingWaterDensity(double T)
{
    const double tau = 1.0 - T / 1.8 / 647.29;
    const double molar =
        tau > 0.0 ? 4.6137 / std::pow(0.26214, 1.0 + std::pow(tau, 0.23072)) : 17.600138;
    return molar * 0.0623229 * 18.02;
}

PackingFactorStage packingFactorStage(
    const PackingChart& chart, double Fp, const PackingLoads& l, bool rating, double value)
{
    PackingFactorStage r;
    r.X = l.L / l.V * std::sqrt(l.rhoV / l.rhoL);
    const double lnX = std::log(r.X);
    const double rhoW = packingWaterDensity(l.T);
    const double W = std::pow(rhoW / l.rhoL, 0.1) * std::pow(l.muL, 0.1) * Fp /
                     (l.rhoV * 32.17 * (l.rhoL - l.rhoV));
    double A = 0.0;
    if (rating) {
        r.D = value;
        A = 0.7854 * r.D * r.D;
        r.G = l.V / 3600.0 / A;
        const double Yt = r.G * r.G * W;
        auto f = [&](double Z) { return chart.capacity(lnX, std::log(Z)) / Yt - 1.0; };
        double Z = 0.5;
        for (int i = 0; i < 200; ++i) {
            const double fz = f(Z);
            if (std::fabs(fz) < 0.001)
                break;
            const double slope = (f(Z + 0.001) - fz) / 0.001;
            if (slope == 0.0) {
                r.flat = true;
                break;
            }
            const double dz = std::clamp(-fz / slope, -0.1, 0.1);
            Z = std::clamp(Z + dz, 0.00001, 100.0);
        }
        r.Z = Z;
    } else {
        r.Z = value;
        const double Y = chart.capacity(lnX, std::log(r.Z));
        r.G = std::sqrt(Y / W);
        A = l.V / 3600.0 / r.G;
        r.D = std::sqrt(A / 0.7854);
    }
    r.GL = l.L / 3600.0 / A;
    const double x = std::log10(r.X);
    const double Yf = std::pow(10.0, -1.6678 - 1.085 * x - 0.29655 * x * x);
    const double Gf =
        std::sqrt(Yf * l.rhoV * l.rhoL * 32.17 / (Fp * (rhoW / l.rhoL) * std::pow(l.muL, 0.2)));
    r.flood = r.G / Gf * 100.0;
    return r;
}

} // namespace tav

void packed_column_calc(short id, short sections, short step)
{
    using namespace tav;
    auto chart = std::make_shared<PackingChart>();
    Method method;
    method.key = "$PK";
    method.kind = 0;
    method.length = sizeof(PACK_REC);
    method.fileLength = packingRecordBytes(*packingSectionKind(0));
    method.start = [chart] {
        if (chart->load(std::string(prog_path) + "PACK.DAT"))
            return true;
        if (printing()) {
            prnmsg(NoPackingData, "PACK.DAT");
            newline();
        }
        return false;
    };
    float Fp = 0.0f;
    method.section = [&](short k, const unsigned char* bytes, int N, Section& s) {
        PACK_REC r;
        std::memcpy(&r, bytes, sizeof r);
        takeRecord(s, r);
        Fp = r.packingFactor;
        if (checkRange(s, N) == Next::Stop)
            return Next::Stop;
        keepToPackedStages(id, N, s);
        settleHeights(s);
        double design = r.designDrop;
        if (design <= 0.0)
            design = r.sectionDrop / s.height / PsiPerInchWater;
        if (s.mode == 0 && design <= 0.0)
            return Next::Stop;
        s.design = design;
        unitHeading(id);
        if (tav::CsvTableBuilder* values = tav::csvValueTable()) {
            // The section's packing factor in the spreadsheet's table, a row of the rating.
            char text[32];
            std::snprintf(text, sizeof text, "%.6g", Fp);
            values->record("PACKING RATING");
            values->set("Equipment No.", std::to_string(id));
            values->set("Section", std::to_string(k));
            values->set("Item", "Packing factor");
            values->set("Value", text);
            values->set("Unit", "1/ft");
        } else if (printing()) {
            prnmsg(PackingFactorLine, double(Fp));
            newline();
        }
        return Next::Rate;
    };
    method.stage = [&](const TrayProfile&, int, const TrayConditions& c, const Section& s) {
        PackingLoads l;
        l.V = c.Wv;
        l.L = c.Wl;
        l.rhoV = c.rhoV;
        l.rhoL = c.rhoL;
        l.muL = c.muL;
        l.T = c.T;
        const PackingFactorStage r =
            packingFactorStage(*chart, Fp, l, s.mode != 0, s.mode != 0 ? s.diameter : s.design);
        if (r.flat && printing()) {
            prnmsg(FlatChart);
            newline();
        }
        return StageResult {r.Z, r.D, r.flood};
    };
    rate(method, id, sections, step);
}

namespace {

constexpr double Gravity = 9.807;

/// Relative hold-up at flooding for velocity ratio lambda.
double floodHoldupRatio(double lambda, double ReL)
{
    if (ReL >= 2.0)
        return (std::sqrt(1.44 * lambda * lambda + 0.8 * lambda * (1.0 - lambda)) - 1.2 * lambda) /
               (0.4 * (1.0 - lambda));
    return (std::sqrt(1.254 * lambda * lambda + 0.48 * lambda * (1.0 - lambda)) - 1.12 * lambda) /
           (0.24 * (1.0 - lambda));
}

struct MpkModel
{
    double uL, rhoV, muV, a, eps, C1, n1, C2, n2, drho, dh, lc, ReL;

    double resistance(double Re) const
    {
        return Re < 2100.0 ? C1 * std::pow(Re, n1) : C2 * std::pow(Re, n2);
    }

    double mpk_flood_residual(double u) const
    {
        const double Re = 6.0 * u * rhoV / (a * muV);
        const double U = 0.565 * std::pow(eps, 1.2) * std::pow(resistance(Re), -1.0 / 6.0) *
                         std::sqrt(lc * drho * Gravity / rhoV) * std::pow(dh / lc, 0.25) *
                         std::pow(1.0 - floodHoldupRatio(uL / u, ReL), 3.5);
        return 1.0 - U / u;
    }
};

} // namespace

/// Newton search of the flooding velocity from the vapour velocity, damped.
static double mpk_flood_velocity(const MpkModel& model, double uV)
{
    double u = uV;
    for (int i = 0; i < 100; ++i) {
        const double R = model.mpk_flood_residual(u);
        if (std::fabs(R) < 0.001)
            return u;
        const double d = 0.005 * u;
        const double slope = (model.mpk_flood_residual(u + d) - R) / d;
        const double step = std::clamp(-R / slope, -uV, uV);
        double next = u;
        for (double t = 1.0; t >= 0.005; t /= 2.0) {
            next = std::max(u + t * step, 0.0001);
            if (std::fabs(model.mpk_flood_residual(next)) < std::fabs(R))
                break;
        }
        u = next;
    }
    if (PackNoPrint == 0) {
        prnmsg(2084);
        newline();
    }
    return u;
}

void mpk_hydraulics_si(double QL,
                       double QV,
                       double rhoL,
                       double rhoV,
                       double muL,
                       double muV,
                       double sigma,
                       double a,
                       double eps,
                       double C1,
                       double n1,
                       double C2,
                       double n2,
                       double D,
                       short kind,
                       float* dpdz,
                       float* uVout,
                       float* uFlout)
{
    MpkModel m {};
    m.uL = 4.0 * QL / (3.14159 * D * D);
    const double uV = 4.0 * QV / (3.14159 * D * D);
    m.rhoV = rhoV;
    m.muV = muV;
    m.a = a;
    m.eps = eps;
    m.C1 = C1;
    m.n1 = n1;
    m.C2 = C2;
    m.n2 = n2;
    m.drho = rhoL - rhoV;
    m.dh = 4.0 * eps / a;
    m.lc = std::sqrt(sigma / (m.drho * Gravity));
    const double dp = 6.0 * (1.0 - eps) / a;
    m.ReL = m.uL * rhoL / (a * muL);
    const double nuL = muL / rhoL;
    const double uFl = mpk_flood_velocity(m, uV);
    const double lambdaFl = m.uL / uFl;
    const double K = kind == 0 ? 1.0 / (1.0 + 4.0 / (a * D)) : 1.0;
    const double ReV = 6.0 * uV * rhoV * K / (a * muV);
    const double psi = m.resistance(ReV);
    const double FV = uV * std::sqrt(rhoV), FFl = uFl * std::sqrt(rhoV);
    const double r = FV / FFl;
    double h = 0.0;
    if (m.ReL >= 2.0) {
        double phi0 = 0.4;
        if (r >= 1.0)
            phi0 = 0.407 * std::pow(lambdaFl, -0.16);
        else if (r > 0.65)
            phi0 = 0.4 + (0.325 * std::pow(lambdaFl, -0.13) - 0.4) *
                             std::sqrt(1.0 - std::pow((1.0 - r) / 0.35, 2.0));
        h = phi0 * std::cbrt(a) * std::pow(m.uL, 2.0 / 3.0);
    } else {
        h = std::cbrt(3.0 / Gravity) * std::pow(a, 2.0 / 3.0) * std::cbrt(nuL * m.uL);
    }
    *dpdz = float(psi * (1.0 - eps) * FV * FV * std::pow(1.0 - h / eps, -5.0) /
                  (eps * eps * eps * dp * K));
    *uVout = float(uV);
    *uFlout = float(uFl);
}

void mpk_hydraulics(double QL,
                    double QV,
                    double rhoL,
                    double rhoV,
                    double muL,
                    double muV,
                    double sigma,
                    double a,
                    double eps,
                    double C1,
                    double n1,
                    double C2,
                    double n2,
                    double D,
                    short kind,
                    float* dpdz,
                    float* uV,
                    float* uFl)
{
    constexpr double Flow = 7.865791666666667e-6, Density = 16.0185;
    mpk_hydraulics_si(QL * Flow, QV * Flow, rhoL * Density, rhoV * Density, muL * 0.001,
                      muV * 0.001, sigma * 0.001, a, eps, C1, n1, C2, n2, D * 0.3048, kind, dpdz,
                      uV, uFl);
    *dpdz = float(*dpdz * 4.420748954536034e-5);
    *uV = float(*uV * 3.28084);
    *uFl = float(*uFl * 3.28084);
}

void mpk_packed_column_calc(short id, short sections, short step)
{
    using namespace tav;
    Method method;
    method.key = "$MPK";
    method.kind = 1;
    method.length = sizeof(MPACK_REC);
    method.fileLength = packingRecordBytes(*packingSectionKind(1));
    method.start = [] { return true; };
    method.title = PackingConstantsTitle;
    MPACK_REC r {};
    double diameter = 0.0, design = 80.0;
    method.section = [&](short, const unsigned char* bytes, int N, Section& s) {
        std::memcpy(&r, bytes, sizeof r);
        PackingRow row;
        if (r.row > 0) {
            row = readPackingRow("MPFAC", r.row, 6);
            if (!row.opened)
                return Next::Stop;
            if (row.found) {
                r.area = float(row.values[0]);
                r.voidFraction = float(row.values[1]);
                r.c1 = float(row.values[2]);
                r.n1 = float(row.values[3]);
                r.c2 = float(row.values[4]);
                r.n2 = float(row.values[5]);
            }
        }
        // A kind outside the list would rate with another kind's wall factor under no name.
        if (const std::string fault = packingKindFault(r.packingKind); !fault.empty()) {
            if (printing()) {
                const std::string text =
                    "packed section of stages " + std::to_string(r.firstStage) + " to " +
                    std::to_string(r.lastStage) + ": " + fault + "; no further section is rated.";
                prnmsg(ErrorLine, text.c_str());
                newline();
            }
            return Next::Stop;
        }
        if (printing()) {
            prnmsg(SectionTitle);
            prnmsg(short(PackingKindBase + r.packingKind));
            if (r.row > 0) {
                newline();
                dspmsg("%s ", row.word.c_str());
                dspmsg("%s", row.rest.c_str());
                newline();
            }
            CSVprnmsg(AreaLine, double(r.area));
            CSVprnmsg(VoidLine, double(r.voidFraction));
            CSVprnmsg(C1Line, double(r.c1));
            CSVprnmsg(N1Line, double(r.n1));
            CSVprnmsg(C2Line, double(r.c2));
            CSVprnmsg(N2Line, double(r.n2));
            newline();
        }
        takeRecord(s, r);
        if (checkRange(s, N) == Next::Stop)
            return Next::Stop;
        keepToPackedStages(id, N, s);
        const std::pair<float, short> constants[4] = {
            {r.c1, ZeroC1}, {r.n1, ZeroN1}, {r.c2, ZeroC2}, {r.n2, ZeroN2}};
        for (const auto& [value, message] : constants)
            if (std::fabs(value) < 1e-20f) {
                if (printing()) {
                    prnmsg(message);
                    newline();
                }
                return Next::Stop;
            }
        settleHeights(s);
        diameter = r.diameter > 0.0f ? double(r.diameter) : 5.0;
        design = r.designFlood > 0.0f ? double(r.designFlood) : 80.0;
        unitHeading(id);
        newline();
        return Next::Rate;
    };
    method.stage = [&](const TrayProfile&, int, const TrayConditions& c, const Section& s) {
        if ((c.rhoV < 0.00187 || c.rhoV > 0.2247) && printing()) {
            prnmsg(VapourDensityRange, double(Get_Vap_Den(c.rhoV)), double(Get_Vap_Den(0.00187)),
                   double(Get_Vap_Den(0.2247)), Get_Vap_Den_Str());
            newline();
        }
        std::vector<float> y = c.y;
        const double muV = gvisco(y.data(), c.Tv, c.Pv);
        const double QV = c.Wv / c.rhoV, QL = c.Wl / c.rhoL;
        float dpdz = 0.0f, uV = 0.0f, uFl = 0.0f;
        auto evaluate = [&](double D) {
            mpk_hydraulics(QL, QV, c.rhoL, c.rhoV, c.muL, muV, c.sigma, r.area, r.voidFraction,
                           r.c1, r.n1, r.c2, r.n2, D, r.packingKind, &dpdz, &uV, &uFl);
            return 1.0 - (100.0 * uV / uFl) / design;
        };
        double D = s.diameter;
        if (s.mode != 0) {
            (void)evaluate(D);
        } else {
            D = diameter;
            bool found = false;
            for (int i = 0; i < 30 && !found; ++i) {
                const double F = evaluate(D);
                if (std::fabs(F) < 0.001) {
                    found = true;
                    break;
                }
                const double d = 0.005 * D;
                const double slope = (evaluate(D + d) - F) / d;
                D = std::clamp(D - F / slope, 0.7 * D, 1.3 * D);
            }
            if (!found) {
                if (printing()) {
                    prnmsg(DiameterNotFound);
                    newline();
                }
                (void)evaluate(D);
            }
            diameter = D;
        }
        return StageResult {dpdz / PsiPerInchWater, D, 100.0 * uV / uFl};
    };
    rate(method, id, sections, step);
}

namespace {

enum : short
{
    NominalSizeLine = 3289,
    BilletTitle = 3297,
    BilletTitles = 3298,
    BilletUnits = 3299,
    LoadingVapour = 3300,
    LoadingLiquid = 3301,
    LoadingDiameter = 3302,
    FloodingVapour = 3303,
    FloodingLiquid = 3304,
    FloodingDiameter = 3305,
    FirstBeyondColumn = 3306,
    LastBeyondColumn = 3307,
    LastAboveFirst = 3308,
    ZeroCS = 3309,
    ZeroCFl = 3310,
    ZeroCP = 3311,
    ZeroCL = 3313,
    ZeroCV = 3314,
    ZeroArea = 3316,
    BeyondFlooding = 3317,
    NoKey = 3322,
    BilletUnitsCsv = 3994,
};

constexpr double FtPerM = 3.28084;

/// Mole fraction of component `key` (from 1) in the flows z.
double fraction(const std::vector<float>& z, short key)
{
    const double total = vadd(const_cast<float*>(z.data()), nc);
    return total > 0.0 ? z[std::size_t(key - 1)] / total : 0.0;
}

/// The key's diffusivity in a mixture of flows z from the binary values D (nc x nc, D[k nc + i]
/// the key in component i): (1 - z_k) / sum over i != k of z_i / D_ki.
double keyDiffusivity(const std::vector<float>& z, short key, const std::vector<double>& D)
{
    const double total = vadd(const_cast<float*>(z.data()), nc);
    const int k = key - 1;
    double sum = 0.0;
    for (int i = 0; i < nc; ++i)
        if (i != k && D[std::size_t(k * nc + i)] > 0.0)
            sum += z[std::size_t(i)] / total / D[std::size_t(k * nc + i)];
    return sum > 0.0 ? (1.0 - z[std::size_t(k)] / total) / sum : 0.0;
}

} // namespace

std::vector<int> packedColumnFeedStages(short id)
{
    std::vector<int> feeds;
    EBUFFER e;
    if (Get_Unit_Rec(&e, id) != 0)
        return feeds;
    CRUDE_IN crude {};
    if (e.type == UnitType::TowerPlus && get_towr(id, &crude) == 0) {
        for (int j = 0; j < 10; ++j) {
            float v = 0.0f;
            std::memcpy(&v, reinterpret_cast<const unsigned char*>(&crude) + 34 + 4 * j, sizeof v);
            feeds.push_back(int(v));
        }
    } else {
        for (int n = 3; n <= 7; ++n)
            feeds.push_back(int(e.params[n - 1]));
    }
    return feeds;
}

void compBPack(short id, short sections, short step)
{
    using namespace tav;
    Method method;
    method.key = "$BPK";
    method.kind = 2;
    method.length = sizeof(BPACK_REC);
    method.start = [] { return true; };
    method.title = BilletTitle;
    method.excelSubtitle = true;
    BPACK_REC r {};
    double d = 0.0, slope = 0.0;
    bool marked = false;
    // The section's sums of the loading and flooding fluxes [kg/(m2 s)] and diameters [ft], and
    // the last rated stage's diameter [ft] and densities [lb/ft3] for the volume rates.
    double sums[6] = {};
    double lastD = 0.0, lastRhoV = 0.0, lastRhoL = 0.0;
    std::vector<float> species(std::size_t(std::max(1000, 5 * nc)), 0.0f);
    std::vector<double> gasD(std::size_t(nc * nc), 0.0), liquidD(std::size_t(nc * nc), 0.0);
    method.section = [&](short, const unsigned char* bytes, int N, Section& s) {
        std::memcpy(&r, bytes, sizeof r);
        if (r.mode != 0)
            r.designFlood = 0.0;
        else
            r.diameter = 0.0;
        d = r.nominalSize / 1000.0;
        PackingRow row;
        if (r.row > 0) {
            row = readPackingRow("BPFAC", r.row, 10);
            if (!row.opened)
                return Next::Stop;
            if (row.found) {
                const std::vector<double>& v = row.values;
                d = v[0];
                r.area = v[1];
                r.voidFraction = v[2];
                r.cs = v[3];
                r.cfl = v[4];
                r.ch = v[5];
                r.cp = v[6];
                r.further = v[7];
                r.cl = v[8];
                r.cv = v[9];
            }
        }
        if (printing()) {
            prnmsg(SectionTitle);
            if (r.row > 0) {
                newline();
                dspmsg("%s ", row.word.c_str());
                dspmsg("%s", row.rest.c_str());
                newline();
            }
            CSVprnmsg(NominalSizeLine, d * 1000.0);
            CSVprnmsg(AreaLine, r.area);
            CSVprnmsg(VoidLine, r.voidFraction);
            newline();
        }
        auto stop = [](short message, auto... args) {
            if (printing() && message != 0) {
                prnmsg(message, args...);
                newline();
            }
            return Next::Stop;
        };
        if (r.key <= 0 || r.key > nc)
            return stop(NoKey);
        if (r.lastStage < 1)
            return Next::Stop;
        if (r.firstStage > N)
            return stop(FirstBeyondColumn, int(r.firstStage), N);
        if (r.lastStage > N)
            return stop(LastBeyondColumn, int(r.lastStage), N);
        if (r.lastStage < r.firstStage)
            return stop(LastAboveFirst, int(r.lastStage), int(r.firstStage));
        if ((r.mode != 0 && r.diameter <= 0.0) || (r.mode == 0 && r.designFlood <= 0.0))
            return Next::Stop;
        if (std::fabs(r.area) < 1e-20)
            return stop(ZeroArea);
        if (std::fabs(r.cs) < 1e-20)
            return stop(ZeroCS);
        if (std::fabs(r.cfl) < 1e-20)
            return stop(ZeroCFl);
        for (const auto& [value, message] :
             {std::pair<double, short> {r.cp, ZeroCP}, {r.cl, ZeroCL}, {r.cv, ZeroCV}})
            if (std::fabs(value) < 1e-20 && printing()) {
                prnmsg(message);
                newline();
            }
        unitHeading(id);
        if (printing())
            newline();
        takeRecord(s, r);
        s.design = r.designFlood;
        keepToPackedStages(id, N, s);
        if (s.last >= s.first)
            settleHeights(s);
        marked = false;
        std::fill(std::begin(sums), std::end(sums), 0.0);
        return Next::Rate;
    };
    method.stage = [&](const TrayProfile& p, int j, const TrayConditions& c, const Section& s) {
        StageResult out;
        float T = 0.0f, P = 0.0f;
        std::vector<float> V, L;
        if (!p.stage(j, T, P, V, L)) {
            out.skip = true;
            return out;
        }
        const short key = r.key;
        std::vector<float> gross = c.x, entering = c.y;
        float y1 = 0.0f, y2 = 0.0f, local = 0.0f;
        const double xTop = fraction(gross, key);
        equilibrium_y(gross.data(), V.data(), species.data(), T, P, key, &y1);
        const double yIn = fraction(entering, key);
        const double x = fraction(L, key), yOut = fraction(V, key);
        equilibrium_y(L.data(), V.data(), species.data(), T, P, key, &y2);
        equilibrium_slope(L.data(), V.data(), T, P, key, &local);
        const double muV = gvisco(entering.data(), c.T, c.P);
        const double MWV = mweight(entering.data()), MWL = mweight(gross.data());
        if (r.slope >= 1e-20)
            slope = r.slope;
        else if (j != p.stages)
            slope = local;
        double NTU = 0.0;
        if (r.slope < 1e-20) {
            const double d1 = y1 - yOut, d2 = y2 - yIn;
            NTU = std::fabs(std::log(std::fabs(d1 / d2)) * (yOut - yIn) / (d1 - d2));
        } else {
            auto R = [](double z) { return z / (1.0 - z); };
            const double X1 = R(xTop), X2 = R(x), Yin = R(yIn), Yout = R(yOut);
            if (Yin < Yout) {
                const double A1 = Yin - slope * X2, A2 = Yout - slope * X1;
                NTU = std::fabs(std::log(std::fabs(A1 / A2)) * (Yin - Yout) / (A1 - A2));
            } else {
                const double A2 = slope * X2 - Yout, A1 = slope * X1 - Yin;
                NTU = std::fabs(std::log(std::fabs(A2 / A1)) * (Yout - Yin) / (A2 - A1));
            }
        }
        double Dv = r.vapourDiff, DL = r.liquidDiff;
        if (Dv < 1e-20) {
            G_Diff(T, P, gasD.data());
            Dv = keyDiffusivity(V, key, gasD);
        }
        if (DL < 1e-20) {
            L_Diff(T, P, L.data(), liquidD.data());
            DL = keyDiffusivity(L, key, liquidD);
        }
        BPACK_RESULT b {};
        bpack_stage_calc(c.Wl, c.Wv, c.rhoL, c.rhoV, MWL, MWV, c.muL, muV, c.sigma, d, r.area,
                         r.voidFraction, r.cs, r.cfl, r.cp, r.cl, r.cv, s.diameter, s.design, Dv,
                         DL, NTU, slope, &b);
        out.Z = b.dpdz * 0.000145038 / FtPerM / PsiPerInchWater;
        out.D = b.diameter * FtPerM;
        out.flood = b.flood;
        out.htu = b.htuOV * FtPerM;
        if (b.floodingDiameter > b.diameter || b.vapourFlux > b.floodingVapourFlux ||
            b.liquidFlux > b.floodingLiquidFlux)
            marked = true;
        const double add[6] = {b.loadingVapourFlux,        b.loadingLiquidFlux,
                               b.floodingVapourFlux,       b.floodingLiquidFlux,
                               b.loadingDiameter * FtPerM, b.floodingDiameter * FtPerM};
        for (int k = 0; k < 6; ++k)
            sums[k] += add[k];
        lastD = out.D;
        lastRhoV = c.rhoV;
        lastRhoL = c.rhoL;
        return out;
    };
    method.titles = [](const char* vapourUnit, const char* liquidUnit) {
        CSVprnmsg(BilletTitles);
        CSVprnmsg(excel != 0 ? BilletUnitsCsv : BilletUnits, Get_Delta_P_Str(), vapourUnit,
                  liquidUnit, Get_Length_Str(), Get_Length_Str());
    };
    method.line = [](int j, const StageResult& s, double dPs, double vapour, double liquid) {
        dspmsg(" %3d ", j);
        dspmsg("%10.3f ", double(Get_Delta_P(dPs)));
        dspmsg("%10.5f ", s.flood);
        dspmsg("%10.3f ", vapour);
        dspmsg("%10.3f ", liquid);
        dspmsg("%10.3f ", double(Get_Length(s.D)));
        dspmsg("%10.3f", double(Get_Length(s.htu)));
        newline();
    };
    method.beforeSummary = [&] {
        if (marked) {
            prnmsg(BeyondFlooding);
            newline();
        }
    };
    method.summary = [&](const Section& s, int m) {
        const int n = std::max(1, s.last - s.first + 1);
        const double area = 3.141592654 * lastD * lastD / 4.0;
        const double f = m == 0 ? 4.88 : m == 1 ? 1.0 : 0.000179399;
        auto flow = [&](double flux, bool vapour) {
            const double G = flux / n;
            if (s.volumeFlows == 0)
                return G / f;
            const double rho = vapour ? lastRhoV : lastRhoL;
            const double q = rho > 0.0 ? G * area * 3600.0 / 4.88 / rho : 0.0;
            return double(vapour ? Get_Vap_Vol_Rate(q) : Get_Liq_Vol_Rate(q));
        };
        const char* vapourUnit = s.volumeFlows != 0 ? Get_Act_Vap_Vol_Rate_Str() : massFluxUnit(m);
        const char* liquidUnit = s.volumeFlows != 0 ? Get_Act_Liq_Vol_Rate_Str() : massFluxUnit(m);
        CSVprnmsg(LoadingVapour, vapourUnit, flow(sums[0], true));
        CSVprnmsg(FloodingVapour, vapourUnit, flow(sums[2], true));
        CSVprnmsg(LoadingLiquid, liquidUnit, flow(sums[1], false));
        CSVprnmsg(FloodingLiquid, liquidUnit, flow(sums[3], false));
        CSVprnmsg(LoadingDiameter, Get_Length_Str(), double(Get_Length(sums[4] / n)));
        CSVprnmsg(FloodingDiameter, Get_Length_Str(), double(Get_Length(sums[5] / n)));
    };
    rate(method, id, sections, step);
}

void sizeBPack(short id, short sections, short step)
{
    constexpr int BilletKind = 2, MaxSections = 20;
    if (!ebuff)
        return;
    const short count = short(std::min<int>(sections, MaxSections));
    if (count <= 0)
        return;
    const EBUFFER e = *ebuff;
    int result = 0;
    for (short k = 1; k <= count; ++k) {
        tav::BPACK_REC r {};
        auto* bytes = reinterpret_cast<unsigned char*>(&r);
        if (!tav::readTraySection(id, "$BPK", k, &r, sizeof r)) {
            std::memset(&r, 0, sizeof r);
            tav::setPackingSectionDefaults(BilletKind, bytes, k);
            if (k == 1)
                tav::packingDefaultStages(e, count, r.firstStage, r.lastStage);
        }
        result = Do_SS_Form("BPACK", &r, k, SS_Prot(), sizeof r);
        tav::settlePackingShellData(BilletKind, bytes);
        (void)tav::writeTraySection(id, "$BPK", k, &r, sizeof r);
    }
    if (result > 0)
        compBPack(id, count, step);
}
