// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's unit report: the keyword table that the report template "BREACRPT"
/// names, and its row printers, which turn the unit's items into fields (in the user's units)
/// or whole lines (kinetics, profiles and schedules, the initial and current charge, the
/// contents' components and species).
#include "previous/reactorkettle4/BatchReport.h"

#include "basekit/FileNames.h"
#include "basekit/JobConfig.h"
#include "basekit/MsgBoxes.h"
#include "basekit/Nka.h"
#include "basekit/Nkf.h"
#include "basekit/Nkv.h"
#include "basekit/ProductDirs.h"
#include "basekit/StringFuncs.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "previous/reactorkettle4/BatchParams.h"
#include "previous/reactorkettle4/BatchRecords.h"
#include "previous/reactorkettle4/BatchSchedules.h"
#include "previous/reportkit4/BuildReportArray.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace vq4 {

const tav::res::ResourceModule& BatchResources()
{
    static const tav::res::ResourceModule module = [] {
        tav::res::ResourceModule m("reactorkettle4");
        m.addString(32938, "Batch Reactor <%u> - %s Dynamic Plot");
        m.addString(32937, "Time ");
        m.addString(32930, "DBRT%2u : ERROR   Plot range is not specified");
        m.addString(32838, "ScaleFactor");
        m.addString(32839, "%10.1f");
        m.addString(32840, "Component Plot Scale Factors");
        m.addString(48292, "Batch Reactor <%u> Dynamic History");
        m.addString(48293, "No recorded history data for batch reactor");
        return m;
    }();
    return module;
}

namespace {

constexpr const char* BatchReportTemplate = "BREACRPT";
constexpr unsigned BatchMissingReportFile = 43070;

/// The unit being reported, while the template is expanded.
const UnitOpDataArray*& reportUnit()
{
    static const UnitOpDataArray* data = nullptr;
    return data;
}

std::string rptFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string rptFormat(const char* format, ...)
{
    char buf[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return buf;
}

/// A whole line of the printer, passed through the field format when there is one.
void rptAppend(std::vector<std::string>& lines, const std::string& spec, const std::string& line)
{
    std::string text;
    if (!spec.empty() && FormatReportField(text, spec, line))
        lines.push_back(text);
    else
        lines.push_back(line);
}

/// A template line's own text with every field left empty: each conversion of the form the
/// report library accepts becomes blanks of its width, "%%" a percent sign, anything else is
/// dropped (the line is the data file's text, never a format of its own).
std::string rptEmptyFields(const std::string& quoted)
{
    std::string out;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        if (quoted[i] != '%') {
            out += quoted[i];
            continue;
        }
        if (i + 1 < quoted.size() && quoted[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < quoted.size() &&
               std::string("-+ #0123456789.hlL").find(quoted[j]) != std::string::npos)
            ++j;
        if (j >= quoted.size())
            break;
        std::string field;
        const std::string spec = quoted.substr(i, j - i + 1);
        if (IsReportFieldSpec(spec))
            FormatReportField(field, spec, std::string());
        out += field;
        i = j;
    }
    return out;
}

unsigned rptId(int row);
std::string rptKeyword(int row);

std::string compName(unsigned id)
{
    const PPDataBase* db = GetCOMPDB();
    return db ? db->GetCompName(id) : std::string();
}

/// The record list of a record-set item (66, 98, 110), or null.
const NkObArray* rptList(unsigned id)
{
    const UnitOpDataArray* d = reportUnit();
    const auto* set = d ? dynamic_cast<const Nka*>(d->GetData(id, 1)) : nullptr;
    return set ? set->GetArray() : nullptr;
}

/// The n-th non-empty entry of a list (from 0), or null.
const UnitOpDataArray* nthEntry(const NkObArray* list, int n)
{
    for (int i = 0, seen = 0; list && i < list->GetSize(); ++i) {
        const auto* e = dynamic_cast<const UnitOpDataArray*>(list->GetAt(i));
        if (!e)
            continue;
        if (seen++ == n)
            return e;
    }
    return nullptr;
}

int nthEntryPosition(const NkObArray* list, int n)
{
    for (int i = 0, seen = 0; list && i < list->GetSize(); ++i) {
        if (!list->GetAt(i))
            continue;
        if (seen++ == n)
            return i;
    }
    return -1;
}

/// A real of a record in the user's units, printed only when not 0.
void rptReal(const UnitOpDataArray* r, unsigned id, std::string& field, const std::string& spec)
{
    double v = 0.0;
    if (r && r->UnloadFloatObj(v, BatchParam(id), 1) && v != 0.0)
        FormatReportField(field, spec, v);
}

int RptJobTitle(std::vector<std::string>&,
                std::string& field,
                const std::string& spec,
                const std::string&,
                int,
                int)
{
    const std::time_t now = std::time(nullptr);
    std::tm tm {};
    localtime_r(&now, &tm);
    char clock[16], date[16];
    std::strftime(clock, sizeof clock, "%H:%M:%S", &tm);
    std::strftime(date, sizeof date, "%m/%d/%y", &tm);
    FormatReportField(field, spec,
                      rptFormat("%s   %s   %s", std::string(GetJobCode()).c_str(), clock, date));
    return 1;
}

int RptUnitId(std::vector<std::string>&,
              std::string& field,
              const std::string& spec,
              const std::string&,
              int,
              int)
{
    const UnitOpID* id = reportUnit() ? reportUnit()->GetUnitOpID() : nullptr;
    if (!id)
        return 1;
    const std::string text =
        id->m_label.empty() ? rptFormat("%u", unsigned(id->m_userID))
                            : rptFormat("%u - %s", unsigned(id->m_userID), id->m_label.c_str());
    FormatReportField(field, spec, text);
    return 1;
}

int RptIntItem(std::vector<std::string>&,
               std::string& field,
               const std::string& spec,
               const std::string&,
               int row,
               int)
{
    int v = 0;
    if (!reportUnit() || !reportUnit()->UnloadIntObj(v, BatchParam(rptId(row))))
        return 1;
    const std::string key = rptKeyword(row);
    std::string text;
    if (key == "PLOT_OPTION") {
        text = v == 0 ? "Yes" : "No";
    } else if (key == "REACTION_PHASE") {
        text = v == 0 ? "Liquid phase" : "Vapor-liquid 2 phase";
    } else if (key == "THERMAL_MODE") {
        static const char* const modes[] = {"Isothermal mode", "Adiabatic mode",
                                            "Specified heat duty", "Scheduled temperature profile",
                                            "Control system mode"};
        text = v >= 0 && v <= 4 ? modes[v] : "Scheduled heat duty profile";
    } else if (key == "RATEQN_TIME_UNITS") {
        text = GetDynTimeIntervalStr(v);
    } else if (key == "RATEQN_VOL_UNITS") {
        text = GetLiqVolStr(v);
    } else if (key == "ACTIVATION_UNITS") {
        text = GetHeatStr(v);
    } else if (key == "FLOW_UNITS") {
        text = GetMoleStr(v);
    } else if (key == "SAVE_GEN_BASECOMP") {
        text = v >= 1 ? compName(unsigned(v)) : std::string();
    } else {
        FormatReportField(field, spec, double(v));
        return 1;
    }
    FormatReportField(field, spec, text);
    return 1;
}

int RptFloatItem(std::vector<std::string>&,
                 std::string& field,
                 const std::string& spec,
                 const std::string&,
                 int row,
                 int)
{
    const UnitOpDataArray* d = reportUnit();
    if (!d)
        return 1;
    double v = 0.0;
    if (rptKeyword(row) == "HOLDUP_CP") {
        double cp = 0.0, mw = 0.0;
        if (!d->UnloadFloatObj(cp, BatchParam(261), 0))
            return 1;
        d->UnloadFloatObj(mw, BatchParam(264), 0);
        v = GetSpecificHeat(cp, mw, -1);
    } else if (!d->UnloadFloatObj(v, BatchParam(rptId(row)), 1)) {
        return 1;
    }
    if (v != 0.0)
        FormatReportField(field, spec, v);
    return 1;
}

int RptKinetics(std::vector<std::string>& lines,
                std::string& field,
                const std::string& spec,
                const std::string&,
                int row,
                int repetition)
{
    const UnitOpDataArray* d = reportUnit();
    unsigned n = 0;
    if (d)
        d->UnloadUIntObj(n, BatchParam(1));
    if (repetition >= int(n))
        return 0;
    const std::string key = rptKeyword(row);
    if (key == "REACTION_KINETICS") {
        FormatReportField(field, spec, unsigned(repetition + 1));
        return 1;
    }
    BatchKineticsRecord rec;
    if (!ReadBatchKinetics(*d, unsigned(repetition + 1), rec))
        return key == "RATE_EQ_PARA" ? 0 : 1;
    auto print = [&](double v) {
        if (v != 0.0)
            FormatReportField(field, spec, v);
        return 1;
    };
    if (key == "FREQ_FACTOR")
        return print(rec.freqFactor);
    if (key == "ACTIV_ENERGY")
        return print(rec.actEnergy);
    if (key == "BETA")
        return print(rec.beta);
    if (key == "HEAT_OF_REACTION")
        return print(rec.heatOfReaction);
    const NkCompArray* comps = GetCompArray();
    for (const BatchKineticsEntry& e : rec.entries) {
        if (!comps || comps->GetArrayPos(e.compID) < 0)
            continue;
        rptAppend(lines, spec,
                  rptFormat("   %-15s %11.4f %11.4f %11.4f %11.4f %11.4f",
                            compName(e.compID).c_str(), e.stoich, e.expFactor, e.adsorbFac,
                            e.adsorbE, e.adsorbExp));
    }
    return 0;
}

/// The schedule record of an item, or of entry id of a list item.
bool rptSchedule(unsigned id, ScheduleRecord& out)
{
    const UnitOpDataArray* d = reportUnit();
    return d && ReadScheduleRecord(dynamic_cast<const Nkv*>(d->GetData(id, 1)), out);
}

int RptProfile(std::vector<std::string>& lines,
               std::string&,
               const std::string& spec,
               const std::string&,
               int row,
               int)
{
    ScheduleRecord rec;
    const unsigned id = rptId(row);
    if (!rptSchedule(id, rec))
        return 0;
    for (const ScheduleRow& r : rec.rows) {
        const double value = id == 24 ? GetTemperature(r.value, -1) : GetHeatRate(r.value, -1, -1);
        rptAppend(lines, spec,
                  rptFormat("        %12.6g    %12.6g", GetDynTimeInterval(r.time, -1), value));
    }
    return 0;
}

int RptInitCharge(std::vector<std::string>& lines,
                  std::string&,
                  const std::string& spec,
                  const std::string& quoted,
                  int,
                  int)
{
    const UnitOpDataArray* d = reportUnit();
    unsigned initial = 0, current = 0;
    if (d) {
        d->UnloadUIntObj(initial, BatchParam(12));
        d->UnloadUIntObj(current, BatchParam(250));
    }
    if (initial == 0)
        return 0;
    lines.push_back(rptEmptyFields(quoted));
    lines.push_back(rptFormat("        %-14s %-8s %12s          %12s", "", "", "Initial Charge",
                              "Current Charge"));
    StreamInput store(0);
    const unsigned right = GetDynamicCurrentTime() == 0.0 ? initial : current;
    std::unique_ptr<StreamDataArray> left(store.LoadData(initial, -int(initial), ""));
    std::unique_ptr<StreamDataArray> now(store.LoadData(right, -int(right), ""));
    if (!left || !now) {
        store.Close();
        return 0;
    }
    // The component flows of both, read before the conversion to the user's units.
    const NkCompArray* comps = GetCompArray();
    std::vector<std::pair<double, double>> parts;
    for (int i = 0; comps && i < comps->GetSize(); ++i) {
        const unsigned id = unsigned(comps->GetCompID(i));
        parts.emplace_back(left->GetCompFlowRate(id), now->GetCompFlowRate(id));
    }
    const double massL = left->GetTotalMassRate(), massR = now->GetTotalMassRate();
    int flowUnit = 0, compUnit = 0;
    now->GetBatchStreamFlowUnits(flowUnit, compUnit);
    auto row = [&](const char* name, const char* unit, double a, double b) {
        rptAppend(lines, spec,
                  rptFormat("        %-14s %-8s %12.6g          %12.6g", name, unit, a, b));
    };
    row("Temperature", GetTemperatureStr(-1), GetTemperature(left->GetTemperature(), -1),
        GetTemperature(now->GetTemperature(), -1));
    row("Pressure", GetPressureStr(-1), GetPressure(left->GetPressure(), -1),
        GetPressure(now->GetPressure(), -1));
    row("Enthalpy", GetHeatStr(-1), GetHeat(left->GetHeatRate(), -1),
        GetHeat(now->GetHeatRate(), -1));
    rptAppend(lines, spec,
              rptFormat("        %-14s     %12.6g          %12.6g", "Mole vapor fraction",
                        left->GetMoleVaporFrac(), now->GetMoleVaporFrac()));
    row("Total charge", GetMoleStr(-1), GetMole(left->GetTotalFlow(), -1),
        GetMole(now->GetTotalFlow(), -1));
    row("Total mass", "lb", massL, massR);
    lines.push_back(rptFormat("        %-14s %-8s  %12s          %12s", "Component", "",
                              GetMoleStr(-1), GetMoleStr(-1)));
    for (int i = 0; comps && i < comps->GetSize(); ++i)
        lines.push_back(rptFormat("        %-20s    %12.6g          %12.6g",
                                  compName(unsigned(comps->GetCompID(i))).c_str(),
                                  GetMole(parts[std::size_t(i)].first, -1),
                                  GetMole(parts[std::size_t(i)].second, -1)));
    store.Close();
    return 0;
}

/// The common conditions of the exchanger rows: the control-system mode, at
/// most three exchangers, a count and a list longer than the repetition.
const UnitOpDataArray* rptExchanger(unsigned countItem, unsigned listItem, int repetition)
{
    const UnitOpDataArray* d = reportUnit();
    int mode = 0;
    unsigned count = 0;
    if (!d || !d->UnloadIntObj(mode, BatchParam(7)) || mode != 4 || repetition > 2)
        return nullptr;
    d->UnloadUIntObj(count, BatchParam(countItem));
    const NkObArray* list = rptList(listItem);
    if (count == 0 || !list || list->GetSize() <= repetition)
        return nullptr;
    return nthEntry(list, repetition);
}

int RptExtHtxrSpec(std::vector<std::string>&,
                   std::string& field,
                   const std::string& spec,
                   const std::string&,
                   int row,
                   int repetition)
{
    const UnitOpDataArray* e = rptExchanger(245, 66, repetition);
    if (!e)
        return 0;
    const std::string key = rptKeyword(row);
    if (key == "EXT_HTXR_SPECS") {
        FormatReportField(field, spec, unsigned(nthEntryPosition(rptList(66), repetition) + 1));
    } else if (key == "JACKET_INLET_TYPE" || key == "IS_EXTCOIL") {
        int v = 0;
        if (e->UnloadIntObj(v, BatchParam(rptId(row))))
            FormatReportField(field, spec,
                              key == "IS_EXTCOIL" ? std::string(v == 1 ? "Yes" : "No")
                                                  : std::string(v == 0 ? "Radial" : "Tangential"));
    } else {
        rptReal(e, rptId(row), field, spec);
    }
    return 1;
}

int RptIntCoilSpec(std::vector<std::string>&,
                   std::string& field,
                   const std::string& spec,
                   const std::string&,
                   int row,
                   int repetition)
{
    const UnitOpDataArray* e = rptExchanger(246, 98, repetition);
    if (!e)
        return 0;
    const std::string key = rptKeyword(row);
    if (key == "INT_COIL_SPECS") {
        FormatReportField(field, spec, unsigned(repetition + 1));
    } else if (key == "INTCOIL_TURNS") {
        unsigned turns = 0;
        if (e->UnloadUIntObj(turns, BatchParam(101)))
            FormatReportField(field, spec, turns);
    } else {
        rptReal(e, rptId(row), field, spec);
    }
    return 1;
}

/// The time and value of a schedule point in the user's units of unit choice u.
double rptScheduleValue(bool feed, unsigned u, double v)
{
    if (!feed)
        return u == 0   ? GetMoleRate(v, -1, -1)
               : u == 1 ? GetMassRate(v, -1, -1)
                        : GetLiqVolRate(v, -1);
    switch (u) {
    case 0:
        return GetMoleRate(v, -1, -1);
    case 1:
        return GetMassRate(v, -1, -1);
    case 2:
        return GetLiqVolRate(v, -1);
    case 3:
        return GetMole(v, -1);
    case 4:
        return GetMass(v, -1);
    default:
        return GetLiqVol(v, -1);
    }
}

std::string rptScheduleUnit(bool feed, unsigned u)
{
    if (u == 0)
        return GetMoleRateStr(-1, -1);
    if (u == 1)
        return GetMassRateStr(-1, -1);
    if (u == 2)
        return GetActLiqVolRateStr(-1);
    if (!feed)
        return "Keep P Const";
    if (u == 3)
        return GetMoleStr(-1);
    if (u == 4)
        return GetMassStr(-1);
    return GetLiqVolStr(-1);
}

int RptFeedSchedules(std::vector<std::string>& lines,
                     std::string&,
                     const std::string& spec,
                     const std::string&,
                     int,
                     int repetition)
{
    const NkObArray* list = rptList(110);
    if (!list || repetition >= list->GetSize())
        return 0;
    ScheduleRecord rec;
    // An empty entry of the list prints its heading without points.
    ReadScheduleRecord(dynamic_cast<const Nkv*>(list->GetAt(repetition)), rec);
    rptAppend(lines, spec,
              rptFormat("   Feed %-3d        %s         %s", repetition + 1,
                        GetDynTimeIntervalStr(-1), rptScheduleUnit(true, rec.units).c_str()));
    for (const ScheduleRow& r : rec.rows)
        rptAppend(lines, spec,
                  rptFormat("        %12.6g    %12.6g", GetDynTimeInterval(r.time, -1),
                            rptScheduleValue(true, rec.units, r.value)));
    return 0;
}

int RptDrawSchedule(std::vector<std::string>& lines,
                    std::string&,
                    const std::string& spec,
                    const std::string&,
                    int row,
                    int)
{
    ScheduleRecord rec;
    if (!rptSchedule(rptId(row), rec))
        return 0;
    rptAppend(lines, spec,
              rptFormat("     %15s  %15s", GetDynTimeIntervalStr(-1),
                        rptScheduleUnit(false, rec.units > 3 ? 3u : rec.units).c_str()));
    for (const ScheduleRow& r : rec.rows)
        rptAppend(lines, spec,
                  rptFormat("        %12.6g    %12.6g", GetDynTimeInterval(r.time, -1),
                            rptScheduleValue(false, rec.units, r.value)));
    return 0;
}

int RptSaveFlag(std::vector<std::string>&,
                std::string& field,
                const std::string& spec,
                const std::string&,
                int row,
                int)
{
    int v = 0;
    if (reportUnit())
        reportUnit()->UnloadBoolObj(v, BatchParam(rptId(row)));
    FormatReportField(field, spec, std::string(v == 1 ? "Yes" : "No"));
    return 1;
}

int RptCompData(std::vector<std::string>& lines,
                std::string&,
                const std::string& spec,
                const std::string&,
                int,
                int)
{
    const char* unit = GetMoleStr(-1);
    rptAppend(lines, spec,
              rptFormat("    Comp name            %10s   %10s   %10s", unit, unit, unit));
    const auto* set =
        reportUnit() ? dynamic_cast<const Nka*>(reportUnit()->GetData(170, 1)) : nullptr;
    const auto* table = set ? dynamic_cast<const NkDataArray*>(set->GetArray()) : nullptr;
    const NkCompArray* comps = GetCompArray();
    for (int i = 0; comps && i < comps->GetSize(); ++i) {
        const unsigned id = unsigned(comps->GetCompID(i));
        float triple[3] = {0.0f, 0.0f, 0.0f};
        if (const auto* e = table ? dynamic_cast<const Nkv*>(table->GetData(id, 0)) : nullptr)
            e->GetFloatData(triple, 3);
        double vapour = double(triple[0]) - double(triple[1]);
        if (vapour < 0.0)
            vapour = 0.0;
        rptAppend(lines, spec,
                  rptFormat("    %-20s  %10.5g   %10.5g   %10.5g", compName(id).c_str(),
                            GetMole(triple[0], -1), GetMole(triple[1], -1), GetMole(vapour, -1)));
    }
    return 0;
}

int RptSpeciesData(std::vector<std::string>& lines,
                   std::string&,
                   const std::string& spec,
                   const std::string&,
                   int,
                   int)
{
    rptAppend(lines, spec, rptFormat("      Species name     %10s", GetMoleStr(-1)));
    const auto* set =
        reportUnit() ? dynamic_cast<const Nka*>(reportUnit()->GetData(171, 1)) : nullptr;
    const auto* table = set ? dynamic_cast<const NkDataArray*>(set->GetArray()) : nullptr;
    for (int i = 0; table && i < table->GetSize(); ++i)
        if (const auto* e = dynamic_cast<const Nkf*>(table->GetAt(i)))
            rptAppend(lines, spec,
                      rptFormat("   %u    %12.4f", unsigned(i + 1), GetMole(e->GetValue(), -1)));
    return 0;
}

int RptExtHtxrResult(std::vector<std::string>&,
                     std::string& field,
                     const std::string& spec,
                     const std::string&,
                     int row,
                     int repetition)
{
    const NkObArray* list = rptList(66);
    if (!list || repetition >= list->GetSize())
        return 0;
    const UnitOpDataArray* e = nthEntry(list, repetition);
    if (!e)
        return 0;
    rptReal(e, rptId(row), field, spec);
    return 1;
}

int RptIntCoilResult(std::vector<std::string>&,
                     std::string& field,
                     const std::string& spec,
                     const std::string&,
                     int row,
                     int repetition)
{
    const NkObArray* list = rptList(98);
    if (!list || repetition >= list->GetSize())
        return 0;
    rptReal(dynamic_cast<const UnitOpDataArray*>(list->GetAt(repetition)), rptId(row), field, spec);
    return 1;
}

} // namespace

const BldRptTable ReactorReportTable[ReactorReportRows] = {
    {0, "JOB_TITLE", RptJobTitle},
    {0, "REACTORKETTLE4ID", RptUnitId},
    {1, "REACTIONS", RptIntItem},
    {4, "INTEGRATION_STEPS", RptIntItem},
    {5, "REACTION_PHASE", RptIntItem},
    {6, "PLOT_OPTION", RptIntItem},
    {7, "THERMAL_MODE", RptIntItem},
    {13, "RATEQN_TIME_UNITS", RptIntItem},
    {14, "RATEQN_VOL_UNITS", RptIntItem},
    {15, "ACTIVATION_UNITS", RptIntItem},
    {16, "FLOW_UNITS", RptIntItem},
    {23, "TPROFILE_STEPS", RptIntItem},
    {25, "QPROFILE_STEPS", RptIntItem},
    {245, "N_JACK_EXT", RptIntItem},
    {246, "N_INT_COIL", RptIntItem},
    {202, "SAVE_GEN_SAVEFREQ", RptIntItem},
    {204, "SAVE_GEN_COMPMODE", RptIntItem},
    {205, "SAVE_GEN_BASECOMP", RptIntItem},
    {2, "REACTOR_VOL", RptFloatItem},
    {3, "BATCH_TIME", RptFloatItem},
    {8, "T_OUT", RptFloatItem},
    {9, "HEAT_DUTY", RptFloatItem},
    {10, "REAC_PRESSURE", RptFloatItem},
    {11, "MAX_PRESSURE", RptFloatItem},
    {17, "RATE_REF_T", RptFloatItem},
    {27, "BASE_VOL", RptFloatItem},
    {28, "REACTOR_DIA", RptFloatItem},
    {29, "BASE_AREA", RptFloatItem},
    {30, "WALL_THICKNESS", RptFloatItem},
    {31, "WALL_VOLUME", RptFloatItem},
    {32, "LIQ_HOLDUP", RptFloatItem},
    {33, "WALL_DENSITY", RptFloatItem},
    {34, "WALL_CP", RptFloatItem},
    {35, "WALL_TC", RptFloatItem},
    {36, "JACKET_HTC", RptFloatItem},
    {37, "COIL_HTC", RptFloatItem},
    {38, "REAC_FOULFACTOR", RptFloatItem},
    {39, "IMPELLER_DIA", RptFloatItem},
    {40, "IMPELLER_SPEED", RptFloatItem},
    {41, "MOTOR_POWER", RptFloatItem},
    {42, "JACKET_COEFF_A", RptFloatItem},
    {43, "JACKET_COEFF_B", RptFloatItem},
    {44, "JACKET_COEFF_C", RptFloatItem},
    {45, "JACKET_COEFF_F", RptFloatItem},
    {46, "COIL_COEFF_A", RptFloatItem},
    {47, "COIL_COEFF_B", RptFloatItem},
    {48, "COIL_COEFF_C", RptFloatItem},
    {49, "COIL_COEFF_F", RptFloatItem},
    {50, "REAC_HTC_LOSS", RptFloatItem},
    {51, "REAC_AREA_LOSS", RptFloatItem},
    {52, "AMBIENT_T", RptFloatItem},
    {156, "PLOT_TIMESTAMP", RptFloatItem},
    {2, "C_RXTR_VOL", RptFloatItem},
    {158, "C_REAC_TEMP", RptFloatItem},
    {159, "C_REAC_PRES", RptFloatItem},
    {160, "C_REAC_WALL_TEMP", RptFloatItem},
    {161, "C_REAC_HEAT_DUTY", RptFloatItem},
    {162, "C_REAC_HOR", RptFloatItem},
    {163, "C_REAC_LIQVOL", RptFloatItem},
    {164, "C_REAC_LEVEL", RptFloatItem},
    {165, "C_REAC_VFRAC", RptFloatItem},
    {166, "C_REAC_ENTH", RptFloatItem},
    {167, "C_REAC_TOTAL", RptFloatItem},
    {168, "C_REAC_LIQUID", RptFloatItem},
    {169, "C_REAC_LIQ_ENTH", RptFloatItem},
    {173, "C_TOT_TRANS_HEAT", RptFloatItem},
    {174, "C_REAC_BULKVISC", RptFloatItem},
    {175, "C_REAC_WALLVISC", RptFloatItem},
    {176, "C_REAC_HTA", RptFloatItem},
    {177, "C_REAC_CUMHRXN", RptFloatItem},
    {178, "C_REAC_HLOSS", RptFloatItem},
    {179, "C_JACKET_HTC", RptFloatItem},
    {180, "C_COIL_HTC", RptFloatItem},
    {251, "C_REAC_LIQ_DENS", RptFloatItem},
    {264, "HOLDUP_MW", RptFloatItem},
    {261, "HOLDUP_CP", RptFloatItem},
    {262, "SURFACE_TENSN", RptFloatItem},
    {18, "REACTION_KINETICS", RptKinetics},
    {19, "FREQ_FACTOR", RptKinetics},
    {20, "ACTIV_ENERGY", RptKinetics},
    {21, "BETA", RptKinetics},
    {22, "HEAT_OF_REACTION", RptKinetics},
    {244, "RATE_EQ_PARA", RptKinetics},
    {24, "TPROFILE_DATA", RptProfile},
    {26, "QPROFILE_DATA", RptProfile},
    {12, "INIT_CHARGE_ID", RptInitCharge},
    {66, "EXT_HTXR_SPECS", RptExtHtxrSpec},
    {67, "IS_EXTCOIL", RptExtHtxrSpec},
    {68, "JACKET_VOL", RptExtHtxrSpec},
    {69, "JACKET_HEIGHT", RptExtHtxrSpec},
    {70, "JACKET_ANNULUS", RptExtHtxrSpec},
    {71, "JACKET_INLET_TYPE", RptExtHtxrSpec},
    {72, "JACKET_INLET_DIA", RptExtHtxrSpec},
    {73, "JACKET_INIT_P", RptExtHtxrSpec},
    {74, "JACKET_INIT_T", RptExtHtxrSpec},
    {75, "JACKET_HTC_LOSS", RptExtHtxrSpec},
    {76, "JACKET_AREA_LOSS", RptExtHtxrSpec},
    {77, "JACKET_MIN_AREA", RptExtHtxrSpec},
    {78, "JACKET_MAX_AREA", RptExtHtxrSpec},
    {79, "JACKET_MIN_VOL", RptExtHtxrSpec},
    {80, "JACKET_MAX_VOL", RptExtHtxrSpec},
    {81, "JACKET_WET_PERIM", RptExtHtxrSpec},
    {82, "JACKET_XSECAREA", RptExtHtxrSpec},
    {83, "JACKET_SIDE_HTC", RptExtHtxrSpec},
    {84, "JACKET_FOULFACTOR", RptExtHtxrSpec},
    {85, "EXTCOIL_HEIGHT", RptExtHtxrSpec},
    {86, "EXTCOIL_TUBE_DIA", RptExtHtxrSpec},
    {87, "EXTCOIL_INIT_P", RptExtHtxrSpec},
    {88, "EXTCOIL_INIT_T", RptExtHtxrSpec},
    {89, "EXTCOIL_HTC_LOSS", RptExtHtxrSpec},
    {90, "EXTCOIL_AREA_LOSS", RptExtHtxrSpec},
    {91, "EXTCOIL_MIN_AREA", RptExtHtxrSpec},
    {92, "EXTCOIL_MAX_AREA", RptExtHtxrSpec},
    {93, "EXTCOIL_MIN_VOL", RptExtHtxrSpec},
    {94, "EXTCOIL_MAX_VOL", RptExtHtxrSpec},
    {95, "EXTCOIL_WET_PERIM", RptExtHtxrSpec},
    {96, "EXTCOIL_SIDE_HTC", RptExtHtxrSpec},
    {97, "EXTCOIL_FOULFACTOR", RptExtHtxrSpec},
    {98, "INT_COIL_SPECS", RptIntCoilSpec},
    {99, "INTCOIL_LENGTH", RptIntCoilSpec},
    {100, "INTCOIL_DIA", RptIntCoilSpec},
    {101, "INTCOIL_TURNS", RptIntCoilSpec},
    {102, "INTCOIL_HEIGHT", RptIntCoilSpec},
    {103, "INTCOIL_PITCH", RptIntCoilSpec},
    {104, "INTCOIL_TUBE_DIA", RptIntCoilSpec},
    {105, "INTCOIL_SIDE_HTC", RptIntCoilSpec},
    {106, "INTCOIL_FOULFACTOR", RptIntCoilSpec},
    {107, "INTCOIL_IMMHEIGHT", RptIntCoilSpec},
    {108, "INTCOIL_INIT_P", RptIntCoilSpec},
    {109, "INTCOIL_INIT_T", RptIntCoilSpec},
    {270, "MIN_INTCOIL_AREA", RptIntCoilSpec},
    {271, "MAX_INTCOIL_AREA", RptIntCoilSpec},
    {272, "MIN_INTCOIL_VOL", RptIntCoilSpec},
    {273, "MAX_INTCOIL_VOL", RptIntCoilSpec},
    {110, "FEED_SCHEDULES", RptFeedSchedules},
    {111, "LIQDRAW_SCHEDULE", RptDrawSchedule},
    {112, "VAPDRAW_SCHEDULE", RptDrawSchedule},
    {206, "SV_R_T", RptSaveFlag},
    {207, "SV_R_P", RptSaveFlag},
    {208, "SV_R_V", RptSaveFlag},
    {209, "SV_R_LIQVOL", RptSaveFlag},
    {210, "SV_R_LEVEL", RptSaveFlag},
    {211, "SV_R_HRXNRATE", RptSaveFlag},
    {212, "SV_R_BULKVISC", RptSaveFlag},
    {213, "SV_R_WALLVISC", RptSaveFlag},
    {214, "SV_R_WALLT", RptSaveFlag},
    {215, "SV_R_JACKETHI", RptSaveFlag},
    {216, "SV_R_COILHI", RptSaveFlag},
    {217, "SV_R_HEAT", RptSaveFlag},
    {218, "SV_R_HTA", RptSaveFlag},
    {219, "SV_R_CUMHRXN", RptSaveFlag},
    {220, "SV_R_HLOSS", RptSaveFlag},
    {221, "SV_EXTHTXR_T", RptSaveFlag},
    {222, "SV_EXTHTXR_P", RptSaveFlag},
    {223, "SV_EXTHTXR_FLRATE", RptSaveFlag},
    {224, "SV_EXTHTXR_HEAT", RptSaveFlag},
    {225, "SV_EXTHTXR_HO", RptSaveFlag},
    {226, "SV_EXTHTXR_U", RptSaveFlag},
    {227, "SV_EXTHTXR_MASS", RptSaveFlag},
    {228, "SV_EXTHTXR_VOL", RptSaveFlag},
    {229, "SV_EXTHTXR_VDEN", RptSaveFlag},
    {230, "SV_EXTHTXR_HTA", RptSaveFlag},
    {231, "SV_EXTHTXR_HLOSS", RptSaveFlag},
    {232, "SV_INTCOIL_T", RptSaveFlag},
    {233, "SV_INTCOIL_P", RptSaveFlag},
    {234, "SV_INTCOIL_FLRATE", RptSaveFlag},
    {235, "SV_INTCOIL_HEAT", RptSaveFlag},
    {236, "SV_INTCOIL_HO", RptSaveFlag},
    {237, "SV_INTCOIL_U", RptSaveFlag},
    {238, "SV_INTCOIL_MASS", RptSaveFlag},
    {239, "SV_INTCOIL_VOL", RptSaveFlag},
    {240, "SV_INTCOIL_VDEN", RptSaveFlag},
    {241, "SV_INTCOIL_HTA", RptSaveFlag},
    {252, "SV_R_LIQ_DENS", RptSaveFlag},
    {266, "SV_HOLDUP_MW", RptSaveFlag},
    {259, "SV_HOLDUP_CP", RptSaveFlag},
    {260, "SV_R_SURF_TENS", RptSaveFlag},
    {170, "C_REAC_COMP_DATA", RptCompData},
    {171, "C_REAC_SPEC_DATA", RptSpeciesData},
    {181, "C_EXTHTXR_T", RptExtHtxrResult},
    {182, "C_EXTHTXR_P", RptExtHtxrResult},
    {183, "C_EXTHTXR_FLOWRATE", RptExtHtxrResult},
    {184, "C_EXTHTXR_HEAT", RptExtHtxrResult},
    {185, "C_EXTHTXR_HO", RptExtHtxrResult},
    {186, "C_EXTHTXR_U", RptExtHtxrResult},
    {187, "C_EXTHTXR_MASS", RptExtHtxrResult},
    {188, "C_EXTHTXR_VOL", RptExtHtxrResult},
    {189, "C_EXTHTXR_VDEN", RptExtHtxrResult},
    {190, "C_EXTHTXR_HTA", RptExtHtxrResult},
    {191, "C_EXTHTXR_HLOSS", RptExtHtxrResult},
    {192, "C_INTCOIL_T", RptIntCoilResult},
    {193, "C_INTCOIL_P", RptIntCoilResult},
    {194, "C_INTCOIL_FLRATE", RptIntCoilResult},
    {195, "C_INTCOIL_HEAT", RptIntCoilResult},
    {196, "C_INTCOIL_HO", RptIntCoilResult},
    {197, "C_INTCOIL_U", RptIntCoilResult},
    {198, "C_INTCOIL_MASS", RptIntCoilResult},
    {199, "C_INTCOIL_VOL", RptIntCoilResult},
    {200, "C_INTCOIL_VDEN", RptIntCoilResult},
    {201, "C_INTCOIL_HTA", RptIntCoilResult},

};

namespace {

unsigned rptId(int row)
{
    return row >= 0 && row < ReactorReportRows ? ReactorReportTable[row].id : 0u;
}

std::string rptKeyword(int row)
{
    return row >= 0 && row < ReactorReportRows ? ReactorReportTable[row].keyword : "";
}

} // namespace

std::vector<std::string>* BatchBuildReport(UnitOpDataArray* data)
{
    const tav::res::ResourceScope scope(&BatchResources());
    std::string path;
    if (!FindTavrinoFile(path, BatchReportTemplate)) {
        PrintfMsgBox(BatchMissingReportFile, BatchReportTemplate);
        return nullptr;
    }
    reportUnit() = data;
    auto* lines = new std::vector<std::string>;
    BuildReportArray(*lines, path, ReactorReportTable, ReactorReportRows);
    reportUnit() = nullptr;
    return lines;
}

} // namespace vq4
