// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Live chart, history chart, plug-flow profile chart, controller chart and printouts of the
/// batch reactor's history records.
#include "services/batch/BreaHistory.h"

#include "compmgmt/StreamPropTable.h"
#include "engine/CompData.h"
#include "engine/CsvTable.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/dispconv.h"
#include "engine/formstate.h"
#include "engine/idnames.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/layouts/BreaParams.h"
#include "engine/layouts/ControllerParams.h"
#include "engine/layouts/KreaParams.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"
#include "forms/DoSSForm.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "plots/PlotCalls.h"
#include "services/HistoryPlots.h"
#include "services/HistoryPrintouts.h"
#include "services/batch/BatchColumnPlots.h"
#include "services/batch/BreaRecords.h"
#include "services/batch/DvslHistory.h"
#include "services/regression/RegressionTables.h"
#include "services/reports/StreamPrintout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using tav::UnitType;

short plot_regress_data = 0;

namespace {

constexpr short PlugFlowType = tav::unitCode(tav::UnitType::KineticReactor);
constexpr short ControllerType = tav::unitCode(tav::UnitType::Controller);
constexpr short BatchReactorType = tav::unitCode(tav::UnitType::BatchReactor);
constexpr short DynamicVesselType = tav::unitCode(tav::UnitType::DynamicVessel);
constexpr short PlotBlockOffset = 3928; ///< the plot block in BREA_INPUT
constexpr short PrintBlockOffset = 4138;
constexpr short NoHistory = 3517;
constexpr int ExperimentRows = 300;

// Messages of the curve vocabulary.
constexpr short ReactorLegend = 2275;  ///< + flag 6 to 16
constexpr short ReleasedHeat = 2385;   ///< the legend of flag 17
constexpr short ZoneLegend = 2271;     ///< + flag 21 to 34, with the zone number
constexpr short KeyChangeTitle = 2384; ///< basis 9 (the others 2398, 2399)
constexpr short KeyChangeLabel = 2383; ///< basis 9 (the others 2381, 2382)
constexpr short ExperimentReleasedHeat = 2386;
constexpr short StaticHeading = 2387;

float head(const BREA_SAVE& r, int k)
{
    float v = 0.0f;
    std::memcpy(&v, r.head + 4 * k, sizeof v);
    return v;
}

/// False for the record of a step at which the reactor held no answer (its values
/// not-a-number): it shows "not calculated".
bool calculated(const BREA_SAVE& r)
{
    return !std::isnan(head(r, tav::batch::BrhTemperature));
}

/// What a history row of a step without an answer prints after its time.
constexpr const char* NotCalculatedRow = "  not calculated";

void copyText(char* to, const std::string& text, std::size_t size)
{
    std::snprintf(to, size, "%s", text.c_str());
}

std::string timeName(short code)
{
    return tav::messageText(short(2394 + std::clamp<short>(code, 0, 3)));
}

std::string timeLabel(short code)
{
    return tav::messageText(short(2313 + std::clamp<short>(code, 0, 3)));
}

/// The display unit families of the curves, in the order in which the y label of a chart
/// without component curves takes the last one that has a selected curve.
enum Family
{
    Temperature,
    Pressure,
    LiquidVolume,
    Coefficient,
    MassRate,
    VolumeRate,
    HeatRate,
    Viscosity,
    VapourDensity,
    Area,
    Heat,
};

Family family(short flag)
{
    switch (flag) {
    case 6:
    case 12:
    case 21:
        return Temperature;
    case 7:
    case 22:
        return Pressure;
    case 8:
    case 24:
        return LiquidVolume;
    case 13:
    case 14:
    case 25:
    case 26:
        return Coefficient;
    case 27:
    case 28:
    case 29:
        return MassRate;
    case 30:
    case 31:
    case 32:
        return VolumeRate;
    case 9:
    case 15:
    case 23:
        return HeatRate;
    case 10:
    case 11:
        return Viscosity;
    case 33:
        return VapourDensity;
    case 16:
    case 34:
        return Area;
    default:
        return Heat;
    }
}

std::string familyUnit(Family f)
{
    static const char* (*const text[])() = {
        Get_Temperature_Str, Get_Pressure_Str,  Get_Liq_Vol_Str,
        Get_HTC_Str,         Get_Mass_Rate_Str, Get_Act_Liq_Vol_Rate_Str,
        Get_Heat_Rate_Str,   Get_Visc_Str,      Get_Vap_Den_Str,
        Get_Area_Str,        Get_Heat_Str};
    return text[f]();
}

double familyValue(Family f, double x)
{
    static float (*const shown[])(double) = {
        Get_Temperature, Get_Pressure, Get_Liq_Vol, Get_HTC,  Get_Mass_Rate, Get_Liq_Vol_Rate,
        Get_Heat_Rate,   Get_Visc,     Get_Vap_Den, Get_Area, Get_Heat};
    return shown[f](x);
}

/// The head float of a reactor flag (6 to 17) or of a zone flag (21 to 34) for zone z.
int headIndex(short flag, int z)
{
    if (flag >= 6 && flag <= 17)
        return flag - 5;
    static constexpr int zoneBase[] = {16, 23, 30, 37, 44, 51, 58, 65, 72, 79, 86, 93, 100, 107};
    return zoneBase[flag - 21] + z;
}

/// The listed components (from 0) with the factor of their own list entry (0 means 1).
struct ListedComponents
{
    std::vector<int> comps;
    std::vector<double> factors;
};

ListedComponents listed(const std::int16_t* numbers, const float* factors)
{
    ListedComponents out;
    for (int j = 0; j < 20; ++j)
        if (numbers[j] >= 1 && numbers[j] <= nc) {
            out.comps.push_back(numbers[j] - 1);
            const float f = factors ? factors[j] : 0.0f;
            out.factors.push_back(f != 0.0f ? double(f) : 1.0);
        }
    return out;
}

std::vector<short> reactorFlags(const std::int16_t* s)
{
    std::vector<short> out;
    for (short k = 6; k <= 17; ++k)
        if (s[k] != 0)
            out.push_back(k);
    return out;
}

std::vector<short> zoneFlags(const std::int16_t* s)
{
    std::vector<short> out;
    for (short k = 21; k <= 34; ++k)
        if (s[k] != 0)
            out.push_back(k);
    return out;
}

/// The title of a component basis for unit `unit` (basis 0 or above 11: the plain title).
std::string basisTitle(short unit, short basis, short timeUnit)
{
    const int id = unit;
    switch (basis) {
    case 1:
    case 2:
    case 3:
        return tav::messageText(short(2399 + basis), id);
    case 4:
        return tav::messageText(2403, id, Get_Mole_Str());
    case 5:
        return tav::messageText(2403, id, Get_Mass_Str());
    case 6:
        return tav::messageText(2403, id, Get_Liq_Vol_Str());
    case 7:
        return tav::messageText(2404, id, Get_Mole_Str(), Get_Liq_Vol_Str());
    case 8:
        return tav::messageText(2405, id, Get_Mole_Str(), timeName(timeUnit).c_str());
    case 9:
        return tav::messageText(KeyChangeTitle, id);
    case 10:
    case 11:
        return tav::messageText(short(2388 + basis), id);
    default:
        return tav::messageText(2267, id);
    }
}

/// The y label of a chart: the basis's, or without component curves the unit of the last
/// family that has a selected curve.
std::string yLabel(short basis,
                   short timeUnit,
                   const std::vector<short>& reactor,
                   const std::vector<short>& zone)
{
    switch (basis) {
    case 1:
    case 2:
    case 3:
        return tav::messageText(short(1831 + basis));
    case 4:
        return Get_Mole_Str();
    case 5:
        return Get_Mass_Str();
    case 6:
        return Get_Liq_Vol_Str();
    case 7:
        return std::string(Get_Mole_Str()) + "/" + Get_Liq_Vol_Str();
    case 8:
        return std::string(Get_Mole_Str()) + "/" + timeName(timeUnit);
    case 9:
        return tav::messageText(KeyChangeLabel);
    case 10:
    case 11:
        return tav::messageText(short(2371 + basis));
    default:
        break;
    }
    int last = -1;
    for (short k : reactor)
        last = std::max(last, int(family(k)));
    for (short k : zone)
        last = std::max(last, int(family(k)));
    return last < 0 ? std::string() : familyUnit(Family(last));
}

/// The plot record of a history or live chart: titles, labels and legends of the curves.
struct ChartCurves
{
    std::unique_ptr<PLOT_WK> plot;
    ListedComponents comps;
    short basis = 0;
    std::vector<short> reactor, zone;
    int zones = 0;
};

ChartCurves chartCurves(short unit, const std::int16_t* s, const float* factors, short zones)
{
    ChartCurves c;
    c.plot = std::make_unique<PLOT_WK>();
    std::memset(c.plot.get(), 0, sizeof(PLOT_WK));
    c.comps = listed(s + 41, factors);
    c.basis = c.comps.comps.empty() ? short(0) : s[2];
    if (c.basis == 0 || c.basis > 11)
        c.comps = {};
    c.reactor = reactorFlags(s);
    c.zone = zoneFlags(s);
    c.zones = std::clamp<int>(zones, 0, 7);
    copyText(c.plot->title, basisTitle(unit, c.basis, s[1]), sizeof c.plot->title);
    copyText(c.plot->x_label, timeLabel(s[1]), sizeof c.plot->x_label);
    copyText(c.plot->y_label, yLabel(c.basis, s[1], c.reactor, c.zone), sizeof c.plot->y_label);
    int n = 0;
    for (int i : c.comps.comps)
        copyText(c.plot->legend[n++], tav::componentName(i), sizeof c.plot->legend[0]);
    for (short k : c.reactor)
        copyText(c.plot->legend[n++], tav::batch::breaCurveLegend(k, 0), sizeof c.plot->legend[0]);
    for (short k : c.zone)
        for (int z = 0; z < c.zones; ++z)
            copyText(c.plot->legend[n++], tav::batch::breaCurveLegend(k, z),
                     sizeof c.plot->legend[0]);
    c.plot->n_curves = short(n);
    return c;
}

/// The history or profile file of a unit with its record count; closed with the object.
struct HistoryRecords
{
    HistoryRecords(short unit, const char* key)
    {
        short notEmpty = 0;
        fd = open_KVDIR_binary(unit, key, &notEmpty);
        const long length = 664L + 12L * nc;
        if (fd >= 0 && tav::fileLength(fd) >= 0)
            count = int(tav::fileLength(fd) / length);
    }
    ~HistoryRecords()
    {
        if (fd >= 0)
            tav::fileClose(fd);
    }
    HistoryRecords(const HistoryRecords&) = delete;
    HistoryRecords& operator=(const HistoryRecords&) = delete;
    bool read(int k, BREA_SAVE& rec) const { return Read_BREA_hist_rec(short(fd), k, &rec) == 0; }
    int fd = -1;
    int count = 0;
};

bool isUnitType(short unit, short type, EBUFFER& e)
{
    return unit > 0 && Get_Unit_Rec(&e, unit) == 0 && e.type == type;
}

short pickUnit(short type)
{
    short types[1] = {type};
    short ids[1] = {0};
    char prompt[100];
    copyText(prompt, tav::messageText(1804), sizeof prompt);
    if (Sel_Unit_Ids(ids, 1, 1, types, prompt) < 1)
        return 0;
    return ids[0];
}

/// The measured columns of an experiment file: rows of values, `columns` a row.
struct Experiment
{
    int columns = 0;
    int rows = 0;
    std::vector<float> table;
    float at(int r, int c) const { return table[std::size_t(r * columns + c)]; }
};

bool readExperiment(const char* file, Experiment& e)
{
    if (!file || !*file)
        return false;
    std::FILE* f = std::fopen(file, "r");
    if (!f)
        return false;
    short columns = 0;
    if (std::fscanf(f, "%hd", &columns) != 1 || columns < 1 || columns > 250) {
        std::fclose(f);
        return false;
    }
    int c = 0;
    while ((c = std::fgetc(f)) != EOF && c != '\n') {
    }
    e.columns = columns;
    e.table.assign(std::size_t(ExperimentRows) * std::size_t(columns), 0.0f);
    e.rows = load_table(f, e.table.data(), columns);
    std::fclose(f);
    return true;
}

} // namespace

namespace tav::batch {

double breaCurveValue(short flag, int zone, const BREA_SAVE& record)
{
    return familyValue(family(flag), double(head(record, headIndex(flag, zone))));
}

std::string breaCurveLegend(short flag, int zone)
{
    if (flag == 17)
        return tav::messageText(ReleasedHeat);
    if (flag >= 21)
        return tav::messageText(short(ZoneLegend + flag), zone + 1);
    return tav::messageText(short(ReactorLegend + flag));
}

std::string breaCurveUnit(short flag)
{
    return familyUnit(family(flag));
}

double breaComponentValue(short basis, int i, int key, double f, const BREA_SAVE& r, short timeUnit)
{
    const auto k = std::size_t(i);
    const double a = r.first[k];
    switch (basis) {
    case 1:
    case 2:
    case 3:
        return f * tav::historyComponentValue(basis, short(i), r.first);
    case 4:
        return f * Get_Mass(a);
    case 5:
        return f * Get_Mass(a * cmp[i]->mw);
    case 6:
        return f * Get_Liq_Vol(a * bpi(short(i)) * bpiConv);
    case 7: {
        const double v = head(r, tav::batch::BrhLiquidVolume);
        return v > 0.0 ? f * Get_Mass(a) / Get_Liq_Vol(v) : 0.0;
    }
    case 8:
        // A rate per hour as a rate per time unit of the axis.
        return f * Get_Mass(r.third[k]) / show_time(1.0, timeUnit);
    case 9: {
        if (key < 0)
            return 0.0;
        const double b = r.second[std::size_t(key)];
        return b != 0.0 ? f * (a - r.second[k]) / b * 100.0 : 0.0;
    }
    case 10: {
        if (key < 0)
            return 0.0;
        const double d = r.second[std::size_t(key)] - r.first[std::size_t(key)];
        return d != 0.0 ? f * (a - r.second[k]) / d * 100.0 : 0.0;
    }
    case 11: {
        if (key < 0)
            return 0.0;
        const double c = r.third[std::size_t(key)];
        return c != 0.0 ? f * std::fabs(r.third[k] / c) : 0.0;
    }
    default:
        return 0.0;
    }
}

} // namespace tav::batch

namespace {

using tav::batch::breaComponentValue;
using tav::batch::breaCurveValue;

int keyOf(const std::int16_t* s)
{
    return s[3] >= 1 && s[3] <= nc ? s[3] - 1 : -1;
}

/// The pairs (x, y) of every curve of a record in curve order.
void recordValues(const ChartCurves& c,
                  const std::int16_t* s,
                  const BREA_SAVE& r,
                  double x,
                  std::vector<float>& out)
{
    const int key = keyOf(s);
    for (std::size_t j = 0; j < c.comps.comps.size(); ++j) {
        out.push_back(float(x));
        out.push_back(
            float(breaComponentValue(c.basis, c.comps.comps[j], key, c.comps.factors[j], r, s[1])));
    }
    for (short k : c.reactor) {
        out.push_back(float(x));
        out.push_back(float(breaCurveValue(k, 0, r)));
    }
    for (short k : c.zone)
        for (int z = 0; z < c.zones; ++z) {
            out.push_back(float(x));
            out.push_back(float(breaCurveValue(k, z, r)));
        }
}

} // namespace

short Open_BR_Plot(short unit,
                   const short* comps,
                   short count,
                   double /*endTime*/,
                   const std::int16_t* selection,
                   short zones,
                   double /*range1*/,
                   double /*range2*/)
{
    if (IsPlotDocumentOpen(unit, 0, 0) != 0)
        return 0;
    std::int16_t s[105] = {};
    std::memcpy(s, selection, 61 * sizeof(std::int16_t));
    // The caller's list is stripped already; it stands in the list entries.
    std::fill(s + 41, s + 61, std::int16_t(0));
    for (short j = 0; j < count && j < 20; ++j)
        s[41 + j] = comps[j];
    const ChartCurves c = chartCurves(unit, s, nullptr, zones);
    if (c.plot->n_curves < 1)
        return 1;
    return Open_plotxy(c.plot.get(), unit, 0, 0) == 0 ? 0 : 1;
}

void Write_BR_XY_Plot(const short* comps,
                      short count,
                      const std::int16_t* selection,
                      const BREA_SAVE* record,
                      const float* factors,
                      short zones)
{
    if (DynaNoRecord != 0 || !record)
        return;
    std::int16_t s[105] = {};
    std::memcpy(s, selection, 61 * sizeof(std::int16_t));
    // The factor of a listed component is the one beside its entry of the selection.
    float f[20] = {};
    int c = 0;
    for (int j = 0; j < 20; ++j) {
        const std::int16_t n = selection[41 + j];
        if (n >= 1 && n <= nc && c < count && c < 20)
            f[c++] = factors ? factors[j] : 0.0f;
    }
    std::fill(s + 41, s + 61, std::int16_t(0));
    for (short j = 0; j < count && j < 20; ++j)
        s[41 + j] = comps[j];
    const short unit = short(uspec[1]);
    const ChartCurves curves = chartCurves(unit, s, f, zones);
    std::vector<float> values;
    recordValues(curves, s, *record, show_time(head(*record, 0), s[1]), values);
    if (!values.empty())
        Write_XY_Plot(values.data(), unit, 0, 0);
}

void Close_BR_Plot(short /*unit*/)
{
    Close_XY_Plot(0);
}

void plot_batch_history()
{
    // The batch column (50) and the outside library's polymer reactor (62) besides.
    short types[4] = {50, BatchReactorType, DynamicVesselType, 62};
    short ids[1] = {0};
    char prompt[100];
    copyText(prompt, tav::messageText(1804), sizeof prompt);
    if (Sel_Unit_Ids(ids, 1, 4, types, prompt) < 1 || ids[0] <= 0)
        return;
    EBUFFER e {};
    if (Get_Unit_Rec(&e, ids[0]) != 0)
        return;
    if (e.type == UnitType::BatchColumn)
        plot_batch_column_history(ids[0]);
    else if (e.type == UnitType::Plmr)
        Disp_Error_String("The polymer reactor's history is not available in this version.");
    else if (e.type == BatchReactorType)
        plot_brea_history(ids[0]);
    else if (e.type == DynamicVesselType)
        Plot_DVSL_History(ids[0]);
}

void plot_brea_history(short unit)
{
    BREA_INPUT rec;
    (void)tav::batch::readBreaRecord(unit, rec);
    auto* s = reinterpret_cast<std::int16_t*>(rec.plotSel);
    s[0] = std::max<std::int16_t>(s[0], 1);
    const bool confirmed = Do_SS_Form("BRPHIST", reinterpret_cast<char*>(&rec) + PlotBlockOffset,
                                      unit, 0, sizeof rec - PlotBlockOffset) > 0;
    s[0] = std::max<std::int16_t>(s[0], 1);
    const bool running = (RunOneStep != 0 || AllowDynaEdit != 0) && system_time > 0.0f;
    if (!running && !tav::batch::writeBreaRecord(unit, rec))
        Disp_Error_String(
            ("Batch reactor " + std::to_string(unit) + ": its record BR_C cannot be written")
                .c_str());
    EBUFFER e {};
    const short zones =
        Get_Unit_Rec(&e, unit) == 0
            ? short(e.params[tav::brea::JacketZones] + e.params[tav::brea::CoilZones])
            : 0;
    rec.experimentFile[sizeof rec.experimentFile - 1] = '\0';
    float factors[20];
    std::memcpy(factors, rec.plotSel + 122, sizeof factors);
    if (confirmed)
        pl_breah(unit, s, factors, zones, rec.experimentFile);
}

void pl_breah(
    short unit, const std::int16_t* selection, const float* factors, short zones, const char* file)
{
    EBUFFER e {};
    if (Get_Unit_Rec(&e, unit) != 0)
        return;
    const bool profile = e.type == PlugFlowType;
    const HistoryRecords history(unit, profile ? "KRH" : "$BRH");
    if (history.count < 1) {
        Disp_Error_Message(NoHistory);
        return;
    }
    const std::int16_t* s = selection;
    ChartCurves c = chartCurves(unit, s, factors, profile ? short(0) : zones);
    PLOT_WK& plot = *c.plot;
    if (profile && c.basis >= 4 && c.basis <= 6)
        copyText(plot.y_label,
                 c.basis == 4   ? Get_Mole_Rate_Str()
                 : c.basis == 5 ? Get_Mass_Rate_Str()
                                : Get_Act_Liq_Vol_Rate_Str(),
                 sizeof plot.y_label);
    const std::string name = file ? std::string(file) : std::string();
    if (!name.empty()) {
        const std::string titled = std::string(plot.title) + ", File: " + name;
        if (titled.size() <= 80)
            copyText(plot.title, titled, sizeof plot.title);
    }
    if (profile) {
        copyText(plot.title, tav::messageText(3514, int(unit)), sizeof plot.title);
        copyText(plot.x_label, tav::messageText(3515, Get_Liq_Vol_Str()), sizeof plot.x_label);
    }
    int n = plot.n_curves;
    if (n < 1)
        return;

    std::vector<float> values(std::size_t(HistoryPlotValues), 0.0f);
    std::size_t used = 0;
    const std::vector<int> records = tav::visitedRecords(history.count, s[0]);
    auto xOf = [&](const BREA_SAVE& r) {
        return profile ? double(Get_Liq_Vol(head(r, 0))) : double(show_time(head(r, 0), s[1]));
    };
    int curve = 0;
    auto drawCurve = [&](auto valueOf) {
        int points = 0;
        for (int k : records) {
            BREA_SAVE r {};
            if (!history.read(k, r))
                continue;
            if (used >= std::size_t(HistoryPlotValues - 2))
                break;
            values[used++] = float(xOf(r));
            values[used++] = float(valueOf(r));
            ++points;
        }
        plot.n_points[curve++] = points;
    };
    const int key = keyOf(s);
    for (std::size_t j = 0; j < c.comps.comps.size(); ++j)
        drawCurve([&](const BREA_SAVE& r) {
            return breaComponentValue(c.basis, c.comps.comps[j], key, c.comps.factors[j], r, s[1]);
        });
    for (short k : c.reactor)
        drawCurve([&](const BREA_SAVE& r) { return breaCurveValue(k, 0, r); });
    for (short k : c.zone)
        for (int z = 0; z < c.zones; ++z)
            drawCurve([&](const BREA_SAVE& r) { return breaCurveValue(k, z, r); });

    Experiment exp;
    if (plot_regress_data != 0 && !profile && readExperiment(file, exp)) {
        // Measured points: time in column 1, the temperature in 2, component i in i + 2, then
        // the heat-of-reaction rate, the liquid volume and the heat released.
        auto addMeasured = [&](const std::string& legend, int column, bool heat, auto shown) {
            if (n >= tav::plots::MaxCurves || column >= exp.columns)
                return;
            int points = 0;
            for (int r = 0; r < exp.rows; ++r) {
                const float t = exp.at(r, 0), v = exp.at(r, column);
                if (!(t > 0.0f) || (heat ? v == 0.0f : !(v > 0.0f)))
                    continue;
                if (used >= std::size_t(HistoryPlotValues - 2))
                    break;
                values[used++] = show_time(t, s[1]);
                values[used++] = float(shown(double(v)));
                ++points;
            }
            copyText(plot.legend[n], "Exp. " + legend, sizeof plot.legend[0]);
            plot.curve_style[n] = 1;
            plot.n_points[n++] = points;
        };
        const bool mass = c.basis == 4 || c.basis == 5;
        for (int i : c.comps.comps)
            addMeasured(tav::componentName(i), i + 2, false,
                        [mass](double v) { return mass ? double(Get_Mass(v)) : v; });
        // The measured values in the display units of the calculated curves beside them.
        auto shownAs = [](short flag) {
            return [flag](double v) { return familyValue(family(flag), v); };
        };
        if (s[6] != 0)
            addMeasured(tav::messageText(2281), 1, false, shownAs(6));
        if (s[9] != 0)
            addMeasured(tav::messageText(2284), nc + 2, true, shownAs(9));
        if (s[8] != 0)
            addMeasured(tav::messageText(2283), nc + 3, false, shownAs(8));
        if (s[17] != 0)
            addMeasured(tav::messageText(ExperimentReleasedHeat), nc + 4, true, shownAs(17));
        plot.n_curves = short(n);
    }
    if (plot_regress_data != 0)
        (void)plot_chart(tav::plots::XyChart, &plot, values.data());
    else
        (void)plotxy(&plot, values.data());
}

void PlotPFRProfile()
{
    const short unit = pickUnit(PlugFlowType);
    EBUFFER e {};
    if (!isUnitType(unit, PlugFlowType, e))
        return;
    if (e.params[tav::krea::ReactorType] != 2.0f) {
        Disp_Error_Message(3516);
        return;
    }
    plot_pfr_profile(unit);
}

void plot_pfr_profile(short unit)
{
    unsigned char rec[560] = {};
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(unit, "PFRP", &notEmpty);
    if (fd >= 0) {
        (void)tav::fileReadAt(fd, rec, sizeof rec, 0);
    }
    auto* s = reinterpret_cast<std::int16_t*>(rec);
    s[0] = std::max<std::int16_t>(s[0], 1);
    const bool confirmed =
        Do_SS_Form("PFRPRF", reinterpret_cast<char*>(rec), unit, 0, sizeof rec) > 0;
    s[0] = std::max<std::int16_t>(s[0], 1);
    if (fd >= 0) {
        if (tav::fileWriteAt(fd, rec, sizeof rec, 0) != std::int64_t(sizeof rec))
            Disp_Error_String(("Plug-flow reactor " + std::to_string(unit) +
                               ": its profile options PFRP cannot be written")
                                  .c_str());
        tav::fileClose(fd);
    }
    float factors[20];
    std::memcpy(factors, rec + 122, sizeof factors);
    if (confirmed)
        pl_breah(unit, s, factors, 0, "");
}

void PlotCONT()
{
    const short unit = pickUnit(ControllerType);
    EBUFFER e {};
    if (!isUnitType(unit, ControllerType, e))
        return;
    if (e.params[tav::cont::ControllerMode] != 2.0f) {
        Disp_Error_Message(3542);
        return;
    }
    plot_cont_file(unit);
}

void plot_cont_file(short unit)
{
    char name[40];
    std::snprintf(name, sizeof name, "CONT%d.XY", int(unit));
    // The controller writes its data file into the job's folder.
    const std::string path = Get_Job_File(name);
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) {
        Disp_Error_Message(3543);
        return;
    }
    std::fclose(f);
    PlotXYFile(path.c_str());
}

// Printouts.

void brea_contents_table(short unit, tav::CsvTableBuilder& table)
{
    BREA_INPUT rec;
    (void)tav::batch::readBreaRecord(unit, rec);
    const std::string title = "Contents of batch reactor";
    const std::string time = Dynamics == 1 ? tav::csvNumber(system_time) : std::string();
    if (rec.chargeTotal > 0.0f)
        vesselContentsRows(table, {title, "Reactor", unit, time,
                                   tav::csvColumnName(tav::messageText(2276)), rec.chargeAmounts,
                                   rec.chargeT, rec.chargeP, tav::csvNumber(rec.chargeVf, 6)});
    // Before the run has moved on, the contents are the charge.
    if (system_time > 0.0f || Dynamics != 1)
        vesselContentsRows(
            table, {title, "Reactor", unit, time, tav::csvColumnName(tav::messageText(2277)),
                    rec.contents, rec.contentsT, rec.contentsP, tav::csvNumber(rec.contentsVf, 6)});
    else
        vesselContentsRows(table, {title, "Reactor", unit, time,
                                   tav::csvColumnName(tav::messageText(2277)), rec.chargeAmounts,
                                   rec.chargeT, rec.chargeP, tav::csvNumber(rec.chargeVf, 6)});
}

void print_brea_streams(short unit, short section, short first, short second)
{
    copyText(subtitle, tav::messageText(2633), sizeof subtitle);
    newpage();
    batch_colm = 1;
    if (Dynamics == 1)
        prnmsg(2275, int(unit), double(system_time));
    else
        prnmsg(StaticHeading, int(unit));
    newline();
    BREA_INPUT rec;
    (void)tav::batch::readBreaRecord(unit, rec);
    short ids[2] = {};
    short count = 0;
    short next = short(nstream + 100);
    auto store = [&](const float* amounts, float total, float T, float P, float H, float vf,
                     short label) {
        SBUFFER s {};
        s.id = s.id_again = next;
        for (int i = 0; i < nc && i < 200; ++i)
            s.comp_flow[i] = amounts[i];
        s.total_flow = total;
        s.temperature = T;
        s.pressure = P;
        s.enthalpy = H;
        s.vapor_fraction = vf;
        s.comp_flow_basis = s.total_flow_basis = -1;
        copyText(s.label, tav::messageText(label), sizeof s.label);
        Put_Stream_Rec(&s, next);
        ids[count++] = next++;
    };
    if (rec.chargeTotal > 0.0f)
        store(rec.chargeAmounts, rec.chargeTotal, rec.chargeT, rec.chargeP, rec.chargeH,
              rec.chargeVf, 2276);
    if (system_time > 0.0f || Dynamics != 1)
        store(rec.contents, rec.contentsTotal, rec.contentsT, rec.contentsP, rec.contentsH,
              rec.contentsVf, 2277);
    else
        store(rec.chargeAmounts, rec.chargeTotal, rec.chargeT, rec.chargeP, rec.chargeH,
              rec.chargeVf, 2277);
    prnstr(count, ids, 4, section, first, second);
    proptab(ids, count, 4);
    // The streams stand only for the report: they leave the job's records again.
    for (short k = 0; k < count; ++k)
        Delete_Stream_Rec(ids[k]);
    batch_colm = 0;
}

void edit_brea_print_options(short unit)
{
    BREA_INPUT rec;
    (void)tav::batch::readBreaRecord(unit, rec);
    rec.printSel[0] = std::max<std::int16_t>(rec.printSel[0], 1);
    (void)Do_SS_Form("BR_HIST", reinterpret_cast<char*>(&rec) + PrintBlockOffset, unit, 0,
                     sizeof rec - PrintBlockOffset);
    rec.printSel[0] = std::max<std::int16_t>(rec.printSel[0], 1);
    if (!tav::batch::writeBreaRecord(unit, rec))
        Disp_Error_String(
            ("Batch reactor " + std::to_string(unit) + ": its record BR_C cannot be written")
                .c_str());
}

void print_brea_history(short unit, short showForm)
{
    if (showForm != 0)
        edit_brea_print_options(unit);
    BREA_INPUT rec;
    (void)tav::batch::readBreaRecord(unit, rec);
    EBUFFER e {};
    const short zones =
        Get_Unit_Rec(&e, unit) == 0
            ? short(e.params[tav::brea::JacketZones] + e.params[tav::brea::CoilZones])
            : 0;
    print_brea_hist_table(unit, rec.printSel, rec.printFactors, zones);
}

void print_brea_hist_table(short unit,
                           const std::int16_t* selection,
                           const float* factors,
                           short zones)
{
    tav::batch::printBreaHistoryTables(unit, selection, factors, zones, Get_Rpt_Cols());
}

namespace {

/// The history as rows of the spreadsheet's table: a row per history record the selection
/// visits, with its time, the chosen reactor and zone quantities and the chosen components'
/// values on each chosen basis, a column each.
void breaHistoryRows(short unit,
                     const HistoryRecords& history,
                     const std::int16_t* s,
                     const float* factors,
                     short zones,
                     tav::CsvTableBuilder& table)
{
    const std::string time = tav::csvColumnName(timeLabel(s[1]));
    const std::vector<short> reactor = reactorFlags(s), zone = zoneFlags(s);
    const ListedComponents comps = listed(s + 55, factors);
    const int key = keyOf(s);
    const std::string title = tav::csvColumnName(tav::messageText(2634));
    for (int k : tav::visitedRecords(history.count, s[0])) {
        BREA_SAVE r {};
        if (!history.read(k, r))
            continue;
        table.record(title);
        table.set("Reactor", std::to_string(unit));
        table.set(time, tav::csvNumber(double(show_time(head(r, 0), s[1])), 6));
        if (!calculated(r)) {
            table.set("Status", "not calculated");
            continue;
        }
        const auto quantity = [&](short flag, int z) {
            table.set(tav::csvColumnName(tav::batch::breaCurveLegend(flag, z) + " " +
                                         tav::batch::breaCurveUnit(flag)),
                      tav::csvNumber(breaCurveValue(flag, z, r), 6));
        };
        for (short flag : reactor)
            quantity(flag, 0);
        for (int z = 0; z < std::clamp<int>(zones, 0, 7); ++z)
            for (short flag : zone)
                quantity(flag, z);
        for (short basis = 1; basis <= 11; ++basis) {
            if (s[40 + basis] == 0)
                continue;
            // The label of the basis, as the history chart names its axis.
            const std::string label = yLabel(basis, s[1], {}, {});
            for (std::size_t c = 0; c < comps.comps.size(); ++c) {
                // The factors scale only the changes per key component, as the printout's.
                const double g = basis == 9 || basis == 10 ? comps.factors[c] : 1.0;
                table.set(
                    tav::csvColumnName(tav::componentName(comps.comps[c]) + ": " + label),
                    tav::csvNumber(breaComponentValue(basis, comps.comps[c], key, g, r, s[1]), 6));
            }
        }
    }
}

} // namespace

void tav::batch::printBreaHistoryTables(
    short unit, const std::int16_t* s, const float* factors, short zones, int columns)
{
    const HistoryRecords history(unit, "$BRH");
    if (history.count < 1)
        return;
    if (tav::CsvTableBuilder* table = tav::csvValueTable()) {
        breaHistoryRows(unit, history, s, factors, zones, *table);
        return;
    }
    copyText(subtitle, tav::messageText(2634), sizeof subtitle);
    newpage();
    prnmsg(2279, int(unit));
    newline();
    const std::vector<int> records = tav::visitedRecords(history.count, s[0]);
    const std::string tl = timeLabel(s[1]);
    auto read = [&](int k, BREA_SAVE& r) { return history.read(k, r); };
    auto timeText = [&](const BREA_SAVE& r) {
        return tav::historyTimeText(double(show_time(head(r, 0), s[1])));
    };

    // The reactor and zone quantities, a block of columns at a time.
    const int perValues = tav::historyPropertiesPerBlock(columns);
    auto valueTables = [&](const std::vector<short>& flags, int zone) {
        for (std::size_t first = 0; first < flags.size(); first += std::size_t(perValues)) {
            const std::size_t last = std::min(flags.size(), first + std::size_t(perValues));
            std::vector<std::pair<std::string, std::string>> heads;
            for (std::size_t p = first; p < last; ++p)
                heads.emplace_back(breaCurveLegend(flags[p], zone), breaCurveUnit(flags[p]));
            tav::printHistoryHeadings(tl, heads, 14);
            for (int k : records) {
                BREA_SAVE r {};
                if (!read(k, r))
                    continue;
                std::string row = timeText(r);
                if (!calculated(r)) {
                    tav::printHistoryLine(row + NotCalculatedRow);
                    continue;
                }
                for (std::size_t p = first; p < last; ++p)
                    row += tav::historyValueText(breaCurveValue(flags[p], zone, r));
                tav::printHistoryLine(row);
            }
            newline();
        }
    };
    valueTables(reactorFlags(s), 0);
    const std::vector<short> zf = zoneFlags(s);
    for (int z = 0; z < std::clamp<int>(zones, 0, 7); ++z)
        valueTables(zf, z);

    // The component tables, one per set basis flag.
    std::vector<int> comps;
    std::vector<double> f;
    for (int j = 0; j < 20; ++j) {
        const std::int16_t n = s[55 + j];
        if (n >= 1 && n <= nc) {
            comps.push_back(n - 1);
            const float g = factors ? factors[j] : 0.0f;
            f.push_back(g != 0.0f ? double(g) : 1.0);
        }
    }
    if (comps.empty())
        return;
    const int key = keyOf(s);
    const std::string keyName = key >= 0 ? tav::componentName(key) : std::string();
    const std::string tn = timeName(s[1]);
    const int perBlock = tav::historyComponentsPerBlock(columns);
    for (short basis = 1; basis <= 11; ++basis) {
        if (s[40 + basis] == 0)
            continue;
        std::string label;
        switch (basis) {
        case 1:
        case 2:
        case 3:
            prnmsg(short(2305 + basis), int(unit));
            label = tav::messageText(short(2309 + basis));
            break;
        case 4:
        case 5:
        case 6:
            label = basis == 4 ? Get_Mole_Str() : basis == 5 ? Get_Mass_Str() : Get_Liq_Vol_Str();
            prnmsg(2309, int(unit), label.c_str());
            break;
        case 7:
            prnmsg(2389, int(unit), Get_Mole_Str(), Get_Liq_Vol_Str());
            label = std::string(Get_Mole_Str()) + "/" + Get_Liq_Vol_Str();
            break;
        case 8:
            prnmsg(2390, int(unit), Get_Mole_Str(), tn.c_str());
            label = std::string(Get_Mole_Str()) + "/" + tn;
            break;
        default:
            prnmsg(short(2382 + basis), int(unit), keyName.c_str());
            label = " ";
            break;
        }
        newline();
        for (std::size_t first = 0; first < comps.size(); first += std::size_t(perBlock)) {
            const std::size_t last = std::min(comps.size(), first + std::size_t(perBlock));
            std::vector<std::pair<std::string, std::string>> heads;
            for (std::size_t c = first; c < last; ++c)
                heads.emplace_back(tav::componentName(comps[c]), label);
            tav::printHistoryHeadings(tl, heads, 20);
            for (int k : records) {
                BREA_SAVE r {};
                if (!read(k, r))
                    continue;
                std::string row = timeText(r);
                if (!calculated(r)) {
                    tav::printHistoryLine(row + NotCalculatedRow);
                    continue;
                }
                for (std::size_t c = first; c < last; ++c) {
                    // The printout scales only the changes per key component.
                    const double g = basis == 9 || basis == 10 ? f[c] : 1.0;
                    row += tav::historyAmountText(
                        breaComponentValue(basis, comps[c], key, g, r, s[1]));
                }
                tav::printHistoryLine(row);
            }
            newline();
        }
    }
}
