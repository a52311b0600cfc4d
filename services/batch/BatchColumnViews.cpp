// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch column's result views and report sections.
#include "services/batch/BatchColumnViews.h"

#include "compmgmt/StreamPropTable.h"
#include "engine/CompData.h"
#include "engine/CsvTable.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/formstate.h"
#include "engine/idnames.h"
#include "engine/layouts/ColumnParams.h"
#include "engine/props/MixtureMass.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/unitlabels.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "services/HistoryPrintouts.h"
#include "services/batch/BatchColumnEditor.h"
#include "services/batch/BatchGridEdits.h"
#include "services/batch/BatchHistory.h"
#include "services/batch/BatchRecords.h"
#include "services/batch/BreaHistory.h"
#include "services/batch/DvslHistory.h"
#include "services/reports/EquipmentPrintout.h"
#include "services/reports/StreamPrintout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using tav::UnitType;

namespace {

constexpr short OtherComponentCount = 1805;
constexpr int StreamsPerBlock = 4;
/// Heading of the side-draw rows of the step table.
constexpr short SideDrawsHeading = 1962;
constexpr short PotHolds = 2190;
constexpr short PotNotDrawn = 2191;

/// The temporary stream records of one table.
class TempStreams
{
public:
    TempStreams()
        : m_next(scratchStreamId())
    {}
    /// Adds a stream of the amounts and the five summary values (total, temperature, pressure,
    /// enthalpy, vapour fraction) under the name.
    void add(const float* amounts,
             float total,
             float t,
             float p,
             float h,
             float vf,
             const std::string& name)
    {
        SBUFFER s {};
        const short id = m_next++;
        (void)Get_Stream_Rec(&s, id);
        for (int i = 0; i < nc && i < MaxRecordComponents; ++i)
            s.comp_flow[i] = amounts[i];
        s.total_flow = total;
        s.temperature = t;
        s.pressure = p;
        s.enthalpy = h;
        s.vapor_fraction = vf;
        std::memset(s.label, 0, sizeof s.label);
        std::memcpy(s.label, name.data(), std::min(name.size(), sizeof s.label));
        Put_Stream_Rec(&s, id);
        m_ids.push_back(id);
    }
    void addBlock(const float* block, const std::string& name)
    {
        add(block, block[ACCUM::Total], block[ACCUM::Temperature], block[ACCUM::Pressure],
            block[ACCUM::Enthalpy], block[ACCUM::VapourFraction], name);
    }
    /// Prints the stream table (and with `properties` the property table) and clears the names.
    void print(short basis, short mark, short massFlag, bool properties)
    {
        if (m_ids.empty())
            return;
        prnstr(short(m_ids.size()), m_ids.data(), StreamsPerBlock, basis, mark, massFlag);
        if (properties)
            proptab(m_ids.data(), short(m_ids.size()), StreamsPerBlock);
        Clear_Temp_Streams(short(m_ids.size()), m_ids.data());
        m_ids.clear();
    }

private:
    short m_next = 0;
    std::vector<short> m_ids;
};

/// The side-draw stages of parameters 19 to 23 that are set, into `acside`.
int listSideDraws(const EBUFFER& e)
{
    int n = 0;
    for (int k = 19; k <= 23; ++k)
        if (int(e.params[k - 1]) > 0 && acside)
            acside->stage[n++] = std::int16_t(e.params[k - 1]);
    return n;
}

/// Variables of the step table: form variable k is row k - 1, as the labels index them.
constexpr int StepRows = 250;
/// Form variables of the side draws (five each) and of the three rows printed by message.
constexpr int SideTankVar = 62, SidePhaseVar = 67, SideKindVar = 72, SideRateVar = 77,
              SideDutyVar = 82, EndPressureVar = 87, FixedStageVar = 88, FixedTempVar = 89;

/// The step record's values into column j of the step table (row k - 1 holds form variable
/// k; 16-bit words as numbers).
void stepColumn(const B_OPER& r, std::vector<float>& table, int n, int j)
{
    auto put = [&](int var, double v) { table[std::size_t((var - 1) * n + j)] = float(v); };
    const auto* b = reinterpret_cast<const std::uint8_t*>(&r);
    auto word = [&](int at) {
        std::int16_t v;
        std::memcpy(&v, b + at, sizeof v);
        return double(v);
    };
    auto real = [&](int at) {
        float v;
        std::memcpy(&v, b + at, sizeof v);
        return double(v);
    };
    struct Field
    {
        int var, offset;
        bool isWord;
    };
    static const Field fields[] = {
        {2, 2, true},     {3, 4, true},     {4, 6, false},    {5, 10, true},    {6, 12, false},
        {7, 16, true},    {8, 18, true},    {9, 20, false},   {10, 24, false},  {11, 28, false},
        {12, 32, true},   {13, 34, true},   {14, 36, false},  {15, 40, true},   {16, 42, true},
        {17, 44, false},  {18, 48, false},  {19, 52, true},   {20, 54, true},   {21, 56, true},
        {22, 58, false},  {23, 62, false},  {24, 66, false},  {25, 70, false},  {26, 74, false},
        {27, 78, true},   {28, 80, false},  {29, 84, false},  {40, 118, false}, {41, 122, false},
        {42, 126, false}, {57, 166, false}, {58, 170, false}, {59, 174, false}, {60, 178, false},
        {61, 182, false}, {87, 186, false}, {88, 190, true},  {89, 192, false}, {90, 228, false},
        {91, 232, false}, {92, 226, true},  {93, 218, false}, {94, 222, false}};
    for (const Field& f : fields)
        put(f.var, f.isWord ? word(f.offset) : real(f.offset));
    // A step whose pot ran dry before its stop test held did not reach its stop value: a step
    // by time shows the time it ran, any other the value as not calculated (the run's warnings
    // say why).
    if (r.endedEarly == 1)
        put(14, r.stopWhen == 0 ? double(r.elapsed) : std::nan(""));
    for (int w = 0; w < 5; ++w) {
        put(SideTankVar + w, r.sideTank[w]);
        put(SidePhaseVar + w, r.sidePhase[w]);
        put(SideKindVar + w, r.sideKind[w]);
        put(SideRateVar + w, r.sideRate[w]);
        put(SideDutyVar + w, r.sideDuty[w]);
    }
}

/// A row label of the step table, padded to the label column.
void stepRowLabel(const std::string& text)
{
    dspmsg("%-22s", text.c_str());
}

/// One row of the table when some column of form variable `var` is nonzero: the label, then
/// each column converted and printed in the format.
template <class Convert>
void stepRow(const std::string& label,
             const std::vector<float>& table,
             int n,
             int columns,
             int var,
             const char* format,
             Convert convert)
{
    const float* row = table.data() + std::size_t((var - 1) * n);
    if (std::all_of(row, row + columns, [](float v) { return v == 0.0f; }))
        return;
    stepRowLabel(label);
    for (int j = 0; j < columns; ++j)
        dspmsg(format, convert(double(row[j])));
    newline();
}

/// Prints the block of `columns` steps held in the table, then clears it.
void printStepBlock(
    SS_LAB* labels, std::vector<float>& table, int n, const std::vector<int>& steps, bool sides)
{
    const int columns = int(steps.size());
    stepRowLabel(tav::messageText(1799));
    for (int step : steps)
        dspmsg(" %12d", step);
    newline();
    // The labelled rows read the table with its own column count.
    std::vector<float> block(std::size_t(StepRows * columns), 0.0f);
    for (int e = 0; e < StepRows; ++e)
        for (int j = 0; j < columns; ++j)
            block[std::size_t(e * columns + j)] = table[std::size_t(e * n + j)];
    report_labelled_values(50, labels, block.data(), short(columns), NumLabels);
    auto asIs = [](double v) { return v; };
    stepRow(tav::messageText(2139, Get_Pressure_Str()), table, n, columns, EndPressureVar,
            " %12.4f", [](double v) { return double(Get_Pressure(v)); });
    stepRow(tav::messageText(2140), table, n, columns, FixedStageVar, " %12.4g", asIs);
    stepRow(tav::messageText(2141, Get_Temperature_Str()), table, n, columns, FixedTempVar,
            " %12.4f", [](double v) { return double(Get_Temperature(v)); });
    if (sides) {
        newline();
        prnmsg(SideDrawsHeading);
        newline();
        for (int w = 0; w < 5; ++w) {
            stepRow(tav::messageText(1952, w + 1), table, n, columns, SideTankVar + w, " %12.4g",
                    asIs);
            stepRow(tav::messageText(1954, w + 1), table, n, columns, SidePhaseVar + w, " %12.4g",
                    asIs);
            stepRow(tav::messageText(1955, w + 1), table, n, columns, SideKindVar + w, " %12.4g",
                    asIs);
            stepRow(tav::messageText(1953, w + 1), table, n, columns, SideRateVar + w, " %12.4g",
                    asIs);
            char unit[16];
            std::snprintf(unit, sizeof unit, "%10s", Get_Heat_Rate_Str());
            stepRow(tav::messageText(1956, w + 1) + unit, table, n, columns, SideDutyVar + w,
                    " %12.4g", [](double v) { return double(Get_Heat_Rate(v)); });
        }
    }
    std::fill(table.begin(), table.end(), 0.0f);
    newline();
}

/// What a row of a batch column's table holds: a holdup or a charge ("Pot", "Accumulator", "Pot
/// charge"), or what flowed in one time step (the distillate, a stage's liquid or vapour), with
/// its total, state, enthalpy and each component's amount.
struct BatchItem
{
    std::string item;
    const float* amounts;
    float total, t, p, h, vf;
    int stage = 0;     ///< above 0: the stage whose liquid or vapour the row holds
    bool flow = false; ///< the amounts flowed in one time step
};

/// A row of a batch column's table: a holdup's amounts, or what flowed in a time step of `dt`
/// hours as its rates (the history keeps the amount of the time step). A record of no absolute
/// temperature or pressure (a product before anything reached it) has no values.
void batchItemRow(tav::CsvTableBuilder& table,
                  const std::string& title,
                  short unit,
                  int step,
                  const BatchItem& b,
                  double dt,
                  const std::string& timeName = {},
                  const std::string& time = {})
{
    table.record(title);
    table.set("Column", std::to_string(unit));
    table.set("Step", std::to_string(step));
    if (!timeName.empty())
        table.set(timeName, time);
    table.set("Item", b.item);
    if (b.stage > 0)
        table.set("Stage", std::to_string(b.stage));
    if (!(b.t > 0.0f && b.p > 0.0f) || (b.flow && !(dt > 0.0))) {
        table.set("Status", "not calculated");
        return;
    }
    const auto column = [](const std::string& name, const char* unitText) {
        return tav::csvColumnName(name + " " + unitText);
    };
    const bool flow = b.flow;
    const auto amount = [&](double x) {
        return tav::csvNumber(flow ? Get_Mole_Rate(x / dt) : Get_Mass(x), 6);
    };
    const char* amountUnit = flow ? Get_Mole_Rate_Str() : Get_Mole_Str();
    table.set(flow ? column("Flow", amountUnit) : column("Amount", amountUnit), amount(b.total));
    table.set(column("Temperature", Get_Temperature_Str()),
              tav::csvNumber(Get_Temperature(b.t), 4));
    table.set(column("Pressure", Get_Pressure_Str()), tav::csvNumber(Get_Pressure(b.p), 4));
    if (flow)
        table.set(column("Enthalpy flow", Get_Heat_Rate_Str()),
                  tav::csvNumber(Get_Heat_Rate(b.h / dt), 4));
    else
        table.set(column("Enthalpy", Get_Heat_Str()), tav::csvNumber(Get_Heat(b.h), 4));
    table.set("Vapor fraction", tav::csvNumber(b.vf, 6));
    for (int i = 0; i < nc && i < MaxRecordComponents; ++i)
        table.set(column(tav::componentName(i) + ":", amountUnit), amount(b.amounts[i]));
}

BatchItem blockItem(const float* block, const std::string& name, bool flow = false)
{
    return {name,
            block,
            block[ACCUM::Total],
            block[ACCUM::Temperature],
            block[ACCUM::Pressure],
            block[ACCUM::Enthalpy],
            block[ACCUM::VapourFraction],
            0,
            flow};
}

/// The step's rows of the spreadsheet's results table: a row per charge, holdup, product and
/// side draw of the step (the step's records in boper, accum and acside).
void stepRows(short unit, short step, int sides, tav::CsvTableBuilder& table)
{
    // The spreadsheet's table: a row per charge, holdup, product and side draw of the step.
    const std::string title = "Batch column results";
    std::vector<BatchItem> items;
    if (boper->chargeTotal > 0)
        items.push_back({tav::messageText(step == 1 ? 1873 : 1874), boper->charge,
                         boper->chargeTotal, boper->chargeTemp, boper->chargePres,
                         boper->chargeEnth, boper->chargeVf});
    items.push_back(blockItem(accum->block(ACCUM::Accumulator), tav::messageText(1808)));
    items.push_back(blockItem(accum->block(ACCUM::Pot), tav::messageText(1809)));
    items.push_back(blockItem(accum->block(ACCUM::Distillate), tav::messageText(1810), true));
    if (bfig && bfig->param(8) > 1)
        items.push_back(blockItem(accum->block(ACCUM::Decanter), tav::messageText(1811)));
    for (int w = 0; w < sides && w < 5; ++w)
        items.push_back({tav::messageText(1817, w + 1), acside->comp[w], acside->total[w],
                         acside->temp[w], acside->pres[w], acside->enth[w], acside->vf[w]});
    for (const BatchItem& b : items)
        batchItemRow(table, title, unit, step, b, boper->lastStep);
}

/// The step's history as rows of the spreadsheet's table: at each recorded time a row of the
/// column's reflux ratio and duties, and a row per holdup, product and stage phase the record
/// holds, each with the time from the start of the first step; `dt` the step's time step [h].
void historyRows(short unit,
                 int step,
                 short fd,
                 double offset,
                 double dt,
                 std::vector<float>& values,
                 tav::CsvTableBuilder& table)
{
    const std::string title = tav::csvColumnName(tav::messageText(1846));
    const std::string timeName = tav::csvColumnName(std::string("Time ") + Get_Time_Str());
    const std::string duty = std::string(" ") + Get_Heat_Rate_Str();
    std::string at;
    bool started = false;
    float time = 0, ten[10] = {};
    short kind = 0, number = 0, phase = 0;
    for (long r = 0;
         get_batch_record(fd, r, &time, &kind, &number, &phase, ten, values.data()) == 0; ++r) {
        if (kind == 0) {
            at = tav::csvNumber(Get_Time(offset + time), 6);
            started = time != 0;
            if (!started)
                continue;
            table.record(title);
            table.set("Column", std::to_string(unit));
            table.set("Step", std::to_string(step));
            table.set(timeName, at);
            table.set("Item", "Column");
            table.set("Reflux ratio", tav::csvNumber(ten[1], 6));
            table.set(tav::csvColumnName("Condenser duty" + duty),
                      tav::csvNumber(Get_Heat_Rate(ten[2]), 4));
            table.set(tav::csvColumnName("Reboiler duty" + duty),
                      tav::csvNumber(Get_Heat_Rate(ten[3]), 4));
            continue;
        }
        // At the start of the step a stage holds its holdup; later records what flowed in the
        // time step, as the distillate's and the second distillate's do.
        const bool flow = (kind == 3 || kind == 5 || kind == 6) && started;
        BatchItem b {kind == 6 ? std::string(phase != 0 ? "Stage vapour" : "Stage liquid")
                               : tav::messageText(short(1807 + kind)),
                     values.data(),
                     ten[0],
                     ten[1],
                     ten[2],
                     ten[3],
                     ten[4],
                     kind == 6 ? number : 0,
                     flow};
        table.declare(timeName);
        batchItemRow(table, title, unit, step, b, dt, timeName, at);
    }
}

} // namespace

void Clear_Temp_Streams(short count, const short* ids)
{
    for (short k = 0; k < count; ++k) {
        SBUFFER s {};
        if (Get_Stream_Rec(&s, ids[k]) != 0)
            continue;
        std::memset(s.label, 0, sizeof s.label);
        Put_Stream_Rec(&s, ids[k]);
    }
}

void View_Batch_Step(short step, short basis, short mark, short massFlag, int sides)
{
    newline();
    prnmsg(1801, int(step));
    newline();
    TempStreams t;
    if (boper->chargeTotal > 0)
        t.add(boper->charge, boper->chargeTotal, boper->chargeTemp, boper->chargePres,
              boper->chargeEnth, boper->chargeVf, tav::messageText(step == 1 ? 1873 : 1874));
    t.addBlock(accum->block(ACCUM::Accumulator), tav::messageText(1808));
    t.addBlock(accum->block(ACCUM::Pot), tav::messageText(1809));
    t.addBlock(accum->block(ACCUM::Distillate), tav::messageText(1810));
    if (bfig && bfig->param(8) > 1)
        t.addBlock(accum->block(ACCUM::Decanter), tav::messageText(1811));
    for (int w = 0; w < sides && w < 5; ++w)
        t.add(acside->comp[w], acside->total[w], acside->temp[w], acside->pres[w], acside->enth[w],
              acside->vf[w], tav::messageText(1817, w + 1));
    t.print(basis, mark, massFlag, true);
}

void View_Batch_Column(short unit, short basis, short mark, short massFlag)
{
    EBUFFER e {};
    if (Get_Unit_Rec(&e, unit) != 0 || e.type != UnitType::BatchColumn)
        return;
    B_OPER first;
    ACCUM a;
    if (!tav::batch::readStepRecord(unit, 1, first) || !tav::batch::readAccumRecord(unit, 1, a))
        return;
    Batch_Alloc();
    std::memcpy(bfig->v, e.params, sizeof bfig->v);
    const int sides = int(e.params[tav::batc::StageOfSideDraw1]) > 0 ? listSideDraws(e) : 0;
    if (!tav::csvValueTable()) {
        prnmsg(1800, int(unit));
        newline();
    }
    for (int i = 1; i <= int(e.params[tav::batc::NumberOfOperatingSteps]); ++i) {
        (void)tav::batch::readStepRecord(unit, i, *boper);
        (void)tav::batch::readAccumRecord(unit, i, *accum);
        if (sides > 0) {
            ACSIDE side;
            (void)tav::batch::readSideRecord(unit, i, side);
            std::copy(std::begin(side.comp[0]), std::end(side.comp[4]), &acside->comp[0][0]);
            std::copy(side.total, side.lastDraw + 5, acside->total);
        }
        if (tav::CsvTableBuilder* table = tav::csvValueTable()) {
            stepRows(unit, short(i), sides, *table);
            continue;
        }
        View_Batch_Step(short(i), basis, mark, massFlag, sides);
        newline();
    }
    Batch_Free();
}

void Print_Batch_History(short unit, short basis, short mark, short massFlag)
{
    EBUFFER e {};
    if (Get_Unit_Rec(&e, unit) != 0 || e.type != UnitType::BatchColumn)
        return;
    tav::CsvTableBuilder* const table = tav::csvValueTable();
    const std::string title = tav::csvColumnName(tav::messageText(1846));
    if (!table) {
        std::snprintf(subtitle, sizeof subtitle, "%s", tav::messageText(1846).c_str());
        newpage();
    }
    B_OPER rec;
    if (!tav::batch::readStepRecord(unit, 1, rec))
        return;
    Display_One_Line_Message(tav::messageText(ReadingHistory).c_str());
    double offset = 0;
    std::vector<float> values(std::size_t(std::max<int>(nc, 1)));
    for (int s = 1; s <= int(e.params[tav::batc::NumberOfOperatingSteps]); ++s) {
        if (s > 1) {
            (void)tav::batch::readStepRecord(unit, s - 1, rec);
            offset += rec.elapsed;
        }
        const short fd = read_batch_history(unit, short(s));
        if (fd < 0)
            return;
        if (!table) {
            newline();
            prnmsg(1813, s);
            newline();
        }
        float time = 0, ten[10] = {};
        short kind = 0, number = 0, phase = 0;
        if (get_batch_record(fd, 0, &time, &kind, &number, &phase, ten, values.data()) != 0 ||
            int(ten[0]) != nc) {
            if (table) {
                table->record(title);
                table->set("Column", std::to_string(unit));
                table->set("Step", std::to_string(s));
                table->set("Status", "not calculated");
                table->set("Message",
                           tav::csvColumnName(tav::messageText(OtherComponentCount, int(unit))));
            } else {
                prnmsg(OtherComponentCount, int(unit));
                newline();
            }
            tav::fileClose(fd);
            return;
        }
        if (table) {
            B_OPER own;
            historyRows(unit, s, fd, offset,
                        tav::batch::readStepRecord(unit, short(s), own) ? double(own.lastStep)
                                                                        : 0.0,
                        values, *table);
            tav::fileClose(fd);
            continue;
        }
        TempStreams t;
        for (long r = 0;; ++r) {
            const bool end =
                get_batch_record(fd, r, &time, &kind, &number, &phase, ten, values.data()) != 0;
            if (end || kind == 0)
                t.print(basis, mark, massFlag, false);
            if (end)
                break;
            if (kind == 0) {
                if (time != 0) {
                    prnmsg(1806, Get_Time(offset + time), double(ten[1]));
                    newline();
                    prnmsg(1807, Get_Heat_Rate(ten[2]), Get_Heat_Rate_Str(), Get_Heat_Rate(ten[3]),
                           Get_Heat_Rate_Str());
                } else {
                    prnmsg(1814);
                }
                newline();
                continue;
            }
            char name[16];
            if (kind == 6)
                std::snprintf(name, sizeof name, phase != 0 ? "Stg %3d V" : "Stg %3d L",
                              int(number));
            else
                std::snprintf(name, sizeof name, "%s",
                              tav::messageText(short(1807 + kind)).c_str());
            t.add(values.data(), ten[0], ten[1], ten[2], ten[3], ten[4], name);
        }
        tav::fileClose(fd);
    }
}

void Print_Batch_Holdups(short unit)
{
    EBUFFER e {};
    if (Get_Unit_Rec(&e, unit) != 0 || e.type != UnitType::BatchColumn)
        return;
    std::snprintf(subtitle, sizeof subtitle, "%s", tav::messageText(1845).c_str());
    newpage();
    const bool values = tav::csvValueTable() != nullptr;
    if (!values) {
        prnmsg(1843, int(unit));
        newline();
    }
    const int n = int(e.params[tav::batc::NumberOfStages]);
    tav::batch::ColumnProfile prof;
    prof.resize(n, nc);
    std::vector<float> holdup(std::size_t(std::max(n, 1)), 0.0f);
    std::vector<float> h(std::size_t(std::max<int>(nc, 1)));
    std::vector<float> x(std::size_t(MaxRecordComponents), 0.0f);
    for (int q = 1; q <= int(e.params[tav::batc::NumberOfOperatingSteps]); ++q) {
        if (Load_Batch_Profile(unit, short(q), prof) != 0)
            return;
        // The molar holdup of each stage as the step left it.
        GetStageHoldups(unit, short(q), holdup.data());
        if (!values) {
            prnmsg(3455, int(unit), q);
            newline();
        }
        for (int r = 1; r <= n - 1; ++r) {
            for (int i = 0; i < nc; ++i)
                x[std::size_t(i)] = float(prof.fl[std::size_t((r - 1) * nc + i)]);
            // The stage's molar holdup shared out by its liquid's composition.
            Get_Comp_Holdup(x.data(), prof.t[std::size_t(r - 1)], prof.p[std::size_t(r - 1)],
                            holdup[std::size_t(r - 1)], 1, h.data());
            double M = 0, W = 0;
            for (int i = 0; i < nc; ++i) {
                M += h[std::size_t(i)];
                W += double(h[std::size_t(i)]) * cmp[i]->mw;
            }
            // The spreadsheet's table: a row per component of the stage, and its total.
            if (tav::CsvTableBuilder* table = tav::csvValueTable()) {
                const std::string title = tav::csvColumnName(tav::messageText(1845));
                const std::string moles = std::string("Amount ") + Get_Mole_Str(),
                                  mass = std::string("Mass ") + Get_Mass_Str();
                const auto row = [&](const std::string& name, double amount, double fraction,
                                     double m, double massFraction) {
                    table->record(title);
                    table->set("Unit", std::to_string(unit));
                    table->set("Operation step", std::to_string(q));
                    table->set("Stage", std::to_string(r));
                    table->set("Component", name);
                    table->set(moles, tav::csvNumber(Get_Mass(amount), 6));
                    table->set("Mole fraction", tav::csvNumber(fraction, 6));
                    table->set(mass, tav::csvNumber(Get_Mass(m), 6));
                    table->set("Mass fraction", tav::csvNumber(massFraction, 6));
                };
                for (int i = 0; i < nc; ++i) {
                    const double m = double(h[std::size_t(i)]) * cmp[i]->mw;
                    row(tav::csvColumnName(tav::componentName(i)), h[std::size_t(i)],
                        M > 0 ? h[std::size_t(i)] / M : 0.0, m, W > 0 ? m / W : 0.0);
                }
                row("Total", M, M > 0 ? 1.0 : 0.0, W, W > 0 ? 1.0 : 0.0);
                continue;
            }
            prnmsg(1839, r, Get_Mole_Str(), Get_Mass_Str());
            newline();
            for (int i = 0; i < nc; ++i) {
                const double m = double(h[std::size_t(i)]) * cmp[i]->mw;
                prnmsg(1840, tav::componentName(i).c_str(), Get_Mass(h[std::size_t(i)]),
                       M > 0 ? h[std::size_t(i)] / M : 0.0, Get_Mass(m), W > 0 ? m / W : 0.0);
                newline();
            }
            prnmsg(1842, Get_Mass(M), Get_Mass(W));
            newline();
            newline();
        }
        if (!values)
            newline();
    }
}

namespace {

/// The pot's outlet carries no flow (no stream draws the pot off while the batch runs; its
/// contents go to the tank of parameter 39 at the end): the report says so beside the amount the
/// pot holds at the end of the last operation step.
void printPotDump(const EBUFFER& e)
{
    const int steps = int(e.params[tav::batc::NumberOfOperatingSteps]);
    B_OPER last;
    if (steps < 1 || !tav::batch::readStepRecord(e.id, steps, last))
        return;
    short outlets[2] = {0, 0};
    int found = 0;
    for (short s : e.streams)
        if (s < 0 && found < 2)
            outlets[found++] = short(-s);
    if (found < 2 || !(last.potMoles > 0.0f))
        return;
    newline();
    CSVprnmsg(PotHolds, int(outlets[1]), double(Get_Eng_Field(last.potMoles, 31)), Get_Eng_Str(31));
    CSVprnmsg(PotNotDrawn);
    newline();
}

} // namespace

void Print_Batch_Operation(short unit)
{
    EBUFFER e {};
    if (unit <= 0 || Get_Unit_Rec(&e, unit) != 0 || e.type != UnitType::BatchColumn)
        return;
    Batch_Alloc();
    std::memcpy(bfig->v, e.params, sizeof bfig->v);
    prnmsg(1798, int(unit), std::string(e.label, strnlen(e.label, sizeof e.label)).c_str());
    newline();
    Print_Batch_Steps(unit, short(excel ? 50 : 4));
    printPotDump(e);
    Batch_Free();
}

void Print_Batch_Steps(short unit, short perBlock)
{
    EBUFFER e {};
    if (Get_Unit_Rec(&e, unit) != 0)
        return;
    const int steps = int(e.params[tav::batc::NumberOfOperatingSteps]);
    if (steps < 1)
        return;
    const int n = std::clamp<int>(perBlock, 1, 100);
    newline();
    prnmsg(1797);
    newline();
    auto labels = std::make_unique<SS_LAB>();
    std::memset(labels.get(), 0, sizeof(SS_LAB));
    read_ssdf(50, "BOPER", labels.get());
    std::vector<float> table(std::size_t(StepRows * n), 0.0f);
    const bool sides = int(e.params[tav::batc::StageOfSideDraw1]) > 0 ||
                       e.params[tav::batc::StageOfSideHeater1] != 0;
    std::vector<int> block;
    for (int s = 1; s <= steps; ++s) {
        B_OPER rec;
        // A step that cannot be read shows the values of a new step.
        (void)tav::batch::readStepRecord(unit, s, rec);
        rec.step = std::int16_t(s);
        // Rates by mass follow the molecular weight of the column's charge.
        const short editing = iEditBatchUOP;
        iEditBatchUOP = unit;
        Show_Batch_Step_Units(rec);
        iEditBatchUOP = editing;
        stepColumn(rec, table, n, int(block.size()));
        block.push_back(s);
        if (int(block.size()) == n || s == steps) {
            printStepBlock(labels.get(), table, n, block, sides);
            block.clear();
        }
    }
}
