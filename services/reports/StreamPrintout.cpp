// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream table and the electrolyte species table.
#include "services/reports/StreamPrintout.h"

#include "engine/CompData.h"
#include "engine/CsvTable.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/formstate.h"
#include "engine/props/HeatingValue.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/props/StreamProperty.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/unitlabels.h"
#include "engine/workset.h"
#include "forms/CellFormat.h"
#include "forms/ReportOutput.h"
#include "services/jobfiles/ReportSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

short diers_print = 0;
short PFD_Flag = 0;

namespace {

/// Width of the row labels; every value column is 14 characters wide.
constexpr int LabelWidth = 20;

/// Whether the mark column shows marks (for one prnstr_blocks call).
bool showMarks = false;

/// The spreadsheet table that the rows fill from their values when the open file takes one: a
/// row per stream, a column per row label (under its block's title). Null while the rows are
/// printed.
tav::CsvTableBuilder* s_values = nullptr;
/// The title of the table's rows, the streams of the present block, and the present row's
/// label and block title as column names.
std::string s_valuesTitle;
const SBUFFER* s_rowStreams = nullptr;
std::string s_rowName, s_blockName;

/// Starts a row: a new line, then the text of message `number` formatted with the values, as one
/// label field of the label width.
template <class... Args>
void rowLabel(short number, Args... args)
{
    const std::string text = tav::messageText(number, args...);
    if (s_values) {
        s_rowName = tav::csvColumnName(text);
        return;
    }
    newline();
    dspmsg("%-*s", LabelWidth, text.c_str());
}

/// The cell of the present row for stream k of the block: printed by the format, or its value
/// in the stream's row of the table.
void valueCell(short k, const char* format, double v)
{
    if (s_values) {
        char text[64];
        tav::reportCell(text, sizeof text, format, v);
        tav::csvStreamCell(*s_values, s_valuesTitle, s_rowStreams[k].id, s_rowName, text);
        return;
    }
    dspmsg(format, v);
}

/// A flow's cell: as valueCell, in exponent form where the fixed format would print a flow
/// other than 0 as zeros.
void flowCell(short k, const std::string& format, double v)
{
    valueCell(k, tav::readableFormat(format.c_str(), v).c_str(), v);
}

/// A component's or species' row of a block of values: its name printed as the row's label,
/// or the column name under the block's title.
void nameRow(const std::string& name)
{
    if (s_values) {
        s_rowName = s_blockName.empty() ? tav::csvColumnName(name)
                                        : s_blockName + ": " + tav::csvColumnName(name);
        return;
    }
    dspmsg("%-20s", name.c_str());
}

/// The streams of a block fill the table of the open spreadsheet file, while one takes values.
struct BlockValues
{
    explicit BlockValues(const SBUFFER* streams)
    {
        s_values = tav::csvValueTable();
        s_rowStreams = streams;
        s_blockName.clear();
        if (s_values) {
            char text[80] = {};
            Get_Stri(1399, text);
            s_valuesTitle = text;
        }
    }
    ~BlockValues() { s_values = nullptr; }
};

/// A title line: a new line and the formatted message as it stands.
void titleLine(short number, const char* unit)
{
    const std::string text = tav::messageText(number, unit);
    if (s_values) {
        s_blockName = tav::csvColumnName(text);
        return;
    }
    newline();
    dspmsg("%s", text.c_str());
}

std::string label12(const SBUFFER& s)
{
    return std::string(s.label, strnlen(s.label, sizeof s.label));
}

/// The rows of a block's stream ids (when `ids`) and names; in the table, each stream's name in
/// its row, which its id keys.
void idAndNameRows(const SBUFFER* streams, short c, bool ids)
{
    if (s_values) {
        for (short k = 0; k < c; ++k)
            tav::csvStreamCell(*s_values, s_valuesTitle, streams[k].id, tav::messageText(1401),
                               label12(streams[k]));
        return;
    }
    if (ids) {
        rowLabel(1400);
        for (short k = 0; k < c; ++k)
            dspmsg("%14d", int(streams[k].id));
    }
    rowLabel(1401);
    for (short k = 0; k < c; ++k)
        dspmsg(" %12s ", label12(streams[k]).c_str());
}

/// The row of the streams' verdicts (streamVerdict), printed when one of the block's streams is
/// the last pass of a recycle loop that did not converge: its values are printed, marked so. A
/// stream that no unit calculated says so in each of its cells. In the table, each stream's
/// verdict in its column "Status".
void statusRow(const SBUFFER* streams, short c)
{
    std::vector<std::string> verdicts;
    bool unconverged = false;
    for (short k = 0; k < c; ++k) {
        verdicts.push_back(tav::streamVerdict(streams[k]));
        unconverged =
            unconverged || (!verdicts.back().empty() && verdicts.back() != tav::NotCalculatedText);
    }
    if (s_values) {
        for (short k = 0; k < c; ++k)
            if (!verdicts[std::size_t(k)].empty())
                tav::csvStreamCell(*s_values, s_valuesTitle, streams[k].id, tav::messageText(5670),
                                   verdicts[std::size_t(k)]);
        return;
    }
    if (!unconverged)
        return;
    rowLabel(5670);
    for (short k = 0; k < c; ++k)
        dspmsg("%14s", verdicts[std::size_t(k)].c_str());
}

/// Component flows of a record in an aligned array.
std::vector<float> flowsOf(const SBUFFER& s)
{
    std::vector<float> f(200, 0.0f);
    for (int i = 0; i < 200; ++i)
        f[std::size_t(i)] = s.comp_flow[i];
    return f;
}

std::string componentName(short i)
{
    if (cmp[i] == nullptr)
        return "";
    return std::string(cmp[i]->name, strnlen(cmp[i]->name, sizeof cmp[i]->name));
}

bool inFamily(short basis, short family)
{
    return basis >= 1 && basis <= 16 && (basis - 1) % 4 == family - 1;
}

/// The stream totals the component rows divide by.
struct Totals
{
    double mole = 0, mass = 0, stdLiquid = 0, stdVapour = 0;
};

Totals totalsOf(const SBUFFER& s)
{
    Totals t;
    std::vector<float> f = flowsOf(s);
    t.mole = s.total_flow;
    t.mass = fmass(f.data());
    float vol = 0.0f;
    bpsd(f.data(), &vol);
    t.stdLiquid = double(vol) * bpiConv;
    t.stdVapour = Get_StdV(s.total_flow);
    return t;
}

/// The sign of flows and enthalpies of a stream that flows backwards.
double flowSign(const SBUFFER& s)
{
    return s.reverse_flow == 1 ? -1.0 : 1.0;
}

/// Loads a stream and its species record into the given copies; false for an id of 0 or less.
bool loadStream(short id, SBUFFER& s, ELEB& e)
{
    if (id <= 0 || getstm(id) != 0)
        return false;
    std::memcpy(&s, sbuff, sizeof s);
    std::memset(&e, 0, sizeof e);
    e.id = id;
    if (nspecies > 0 && spbuff)
        std::memcpy(&e, spbuff, sizeof e);
    return true;
}

/// The pH and ionic-strength rows of a block: from each stream's component flows when the
/// components are the true species, otherwise from its species amounts alone; "not calculated"
/// for a stream no unit calculated (`unknown`).
void printAcidityRows(const SBUFFER* streams,
                      const ELEB* species,
                      short c,
                      const std::vector<bool>& unknown)
{
    std::vector<float> ph(std::size_t(c), 0.0f), ionic(std::size_t(c), 0.0f);
    for (short k = 0; k < c; ++k) {
        if (unknown[std::size_t(k)])
            continue;
        float liquid[200] = {};
        if (true_species)
            std::memcpy(liquid, streams[k].comp_flow, sizeof liquid);
        float amounts[200];
        std::memcpy(amounts, species[k].species_flow, sizeof amounts);
        ions_ph(liquid, amounts, streams[k].temperature, &ionic[std::size_t(k)],
                &ph[std::size_t(k)]);
    }
    const auto cell = [&](short k, float v) {
        return unknown[std::size_t(k)] ? std::nan("") : double(v);
    };
    rowLabel(1877);
    for (short k = 0; k < c; ++k)
        valueCell(k, " %12.4f ", cell(k, ph[std::size_t(k)]));
    rowLabel(1878);
    for (short k = 0; k < c; ++k)
        valueCell(k, " %12.4f ", cell(k, ionic[std::size_t(k)]));
}

} // namespace

void print_spec_mark(short mark)
{
    if (excel != 0)
        return;
    dspmsg("%s", showMarks && mark == 1 ? "*" : " ");
}

void prnstr(short n, short* ids, short columns, short basis, short mark, short mass_vf)
{
    if (n <= 0 || ids == nullptr)
        return;
    if (WritingToolTip != 0 && n == 1) {
        SBUFFER s;
        if (ids[0] > 0 && Get_Stream_Rec(&s, ids[0]) == 0 && s.temperature == 0.0f &&
            s.pressure == 0.0f && s.enthalpy == 0.0f && s.total_flow == 0.0f) {
            prnmsg(3709, int(ids[0]), label12(s).c_str());
            return;
        }
    }
    if (excel != 0) {
        const short sheet = rep ? tav::report::get(*rep, tav::report::SheetColumns) : short(0);
        columns = sheet > 0 ? sheet : short(250);
        SetExcelWorkSheetName("COMPOSITION");
    }
    std::vector<short> batch, other;
    for (short i = 0; i < n; ++i) {
        if (ids[i] <= 0)
            continue;
        SBUFFER s;
        const bool isBatch = Get_Stream_Rec(&s, ids[i]) == 0 && s.batch_stream == 1;
        (isBatch ? batch : other).push_back(ids[i]);
    }
    if (!batch.empty()) {
        const short saved = batch_colm;
        batch_colm = 2;
        prnstr_blocks(short(batch.size()), batch.data(), columns, basis, mark, mass_vf);
        batch_colm = saved;
    }
    if (!other.empty())
        prnstr_blocks(short(other.size()), other.data(), columns, basis, mark, mass_vf);
}

void prnstr_blocks(short n, short* ids, short columns, short basis, short mark, short mass_vf)
{
    showMarks = mark != 0;
    if (diers_print == 0) {
        char text[80] = {};
        Get_Stri(1399, text);
        std::snprintf(subtitle, sizeof subtitle, "%s", text);
        if (batch_colm == 0)
            newpage();
        if (excel != 0 && !tav::csvValueTable()) {
            newline();
            dspmsg("%s", subtitle);
            newline();
        }
    } else {
        newline();
    }
    int perBlock = columns;
    if (perBlock <= 0)
        perBlock = std::max(1, (Get_Rpt_Cols() - 20) / 15);
    perBlock = std::min({perBlock, 32000, int(n)});

    std::vector<SBUFFER> streams;
    std::vector<ELEB> species;
    for (short i = 0; i < n; ++i) {
        SBUFFER s;
        ELEB e;
        if (loadStream(ids[i], s, e)) {
            streams.push_back(s);
            species.push_back(e);
        }
        const bool done = i == n - 1;
        if (!streams.empty() && (int(streams.size()) == perBlock || done)) {
            prnstr_block(streams.data(), species.data(), short(streams.size()), basis, mark,
                         mass_vf);
            streams.clear();
            species.clear();
            if (!done && Get_Rpt_Rows() - Get_Rpt_LineNo() < nc + 9)
                newpage();
        }
    }
    if (nspecies > 0 && true_species == 0)
        prnele(n, ids, short(perBlock), basis == 1 || basis == 2 ? basis : short(3));
    showMarks = false;
}

void prnstr_block(SBUFFER* streams, ELEB* species, short c, short basis, short mark, short mass_vf)
{
    if (c <= 0)
        return;
    const bool batchMode = batch_colm != 0;
    const double f = basis >= 9 && basis <= 12 ? 100.0 : basis >= 13 && basis <= 16 ? 1e6 : 1.0;
    std::vector<Totals> totals;
    for (short k = 0; k < c; ++k)
        totals.push_back(totalsOf(streams[k]));

    // A stream that no unit calculated shows "not calculated" in each of its cells (the cells of
    // a value that is not finite), never the zeros or left-overs of its record.
    std::vector<bool> unknown;
    for (short k = 0; k < c; ++k)
        unknown.push_back(tav::streamVerdict(streams[k]) == tav::NotCalculatedText);
    auto cell = [&](short k, double x) { return unknown[std::size_t(k)] ? std::nan("") : x; };
    auto moleValue = [&](double x) { return batchMode ? Get_Mass(x) : Get_Mole_Rate(x); };
    auto massValue = [&](double x) { return batchMode ? Get_Mass(x) : Get_Mass_Rate(x); };
    auto liquidValue = [&](double x) { return batchMode ? Get_Liq_Vol(x) : Get_Liq_Vol_Rate(x); };
    auto heatValue = [&](double x) { return batchMode ? Get_Heat(x) : Get_Heat_Rate(x); };
    const BlockValues blockValues(streams);

    if (PFD_Flag == 0) {
        if (!s_values)
            newline();
        bool reverse = false;
        for (short k = 0; k < c; ++k)
            reverse = reverse || streams[k].reverse_flow == 1;
        if (Get_Rpt_Handle() == 0 && reverse) {
            prnmsg(4232);
            newline();
        }
        idAndNameRows(streams, c, batch_colm != 1);
        statusRow(streams, c);
        if (Get_Rpt_Handle() == 0) {
            int marks = 0;
            for (short k = 0; k < c; ++k)
                marks += streams[k].controller_mark;
            if (marks > 0) {
                rowLabel(4123);
                for (short k = 0; k < c; ++k) {
                    if (streams[k].controller_mark < 1)
                        dspmsg("%14s", "");
                    else
                        dspmsg("%14d", int(streams[k].controller_mark));
                }
            }
        }
        rowLabel(1402, Get_Temperature_Str());
        for (short k = 0; k < c; ++k) {
            valueCell(k, " %12.4f", cell(k, double(Get_Temperature(streams[k].temperature))));
            print_spec_mark(streams[k].temp_given);
        }
        rowLabel(1403, Get_Pressure_Str());
        for (short k = 0; k < c; ++k) {
            valueCell(k, " %12.4f", cell(k, double(Get_Pressure(streams[k].pressure))));
            print_spec_mark(streams[k].pres_given);
        }
        rowLabel(1404, batchMode ? Get_Heat_Str() : Get_Heat_Rate_Str());
        for (short k = 0; k < c; ++k)
            valueCell(k, " %#12.5G ",
                      cell(k, double(heatValue(flowSign(streams[k]) * streams[k].enthalpy))));
        if (mass_vf == 1) {
            rowLabel(1406);
            for (short k = 0; k < c; ++k) {
                float v = streams[k].aux_852;
                if (streams[k].vapor_fraction > 0.99999f)
                    v = 1.0f;
                valueCell(k, " %#12.5G", cell(k, double(v)));
                print_spec_mark(streams[k].vf_given);
            }
        } else {
            rowLabel(1405);
            for (short k = 0; k < c; ++k) {
                valueCell(k, " %#12.5G", cell(k, double(streams[k].vapor_fraction)));
                print_spec_mark(streams[k].vf_given);
            }
        }
        if (nspecies > 0 && true_species != 0)
            printAcidityRows(streams, species, c, unknown);
        const std::string flowFormat = flowmat;
        if (mark == 1 || inFamily(basis, 1)) {
            rowLabel(1407, batchMode ? Get_Mole_Str() : Get_Mole_Rate_Str());
            for (short k = 0; k < c; ++k)
                flowCell(k, flowFormat,
                         cell(k, double(moleValue(flowSign(streams[k]) * totals[k].mole))));
        }
        if (mark == 1 || inFamily(basis, 2)) {
            rowLabel(1408, batchMode ? Get_Mass_Str() : Get_Mass_Rate_Str());
            for (short k = 0; k < c; ++k)
                flowCell(k, flowFormat,
                         cell(k, double(massValue(flowSign(streams[k]) * totals[k].mass))));
        }
        if (mark == 1 || inFamily(basis, 3)) {
            rowLabel(1409, batchMode ? Get_Liq_Vol_Str() : Get_Std_Liq_Vol_Rate_Str());
            for (short k = 0; k < c; ++k)
                flowCell(k, flowFormat,
                         cell(k, double(liquidValue(flowSign(streams[k]) * totals[k].stdLiquid))));
        }
        if (inFamily(basis, 4) || (mark == 1 && !batchMode)) {
            rowLabel(1410, Get_Std_Vap_Vol_Rate_Str());
            for (short k = 0; k < c; ++k)
                flowCell(
                    k, " %12.2f ",
                    cell(k, double(Get_Vap_Vol_Rate(flowSign(streams[k]) * totals[k].stdVapour))));
        }
    }
    if (basis <= 0 || basis > LastCompositionBasis)
        return;

    std::vector<double> actualVolume(std::size_t(c), 0.0);
    if (basis == 17) {
        for (short k = 0; k < c; ++k) {
            std::vector<float> fl = flowsOf(streams[k]);
            actualVolume[std::size_t(k)] =
                Get_Stream_Property(fl.data(), streams[k].temperature, streams[k].pressure,
                                    streams[k].vapor_fraction, streams[k].enthalpy, 9);
        }
    }
    static const short titles[LastCompositionBasis + 1] = {0,    1411, 1412, 1413, 1414, 1415,
                                                           1416, 1417, 1418, 1419, 1420, 2018,
                                                           2019, 3223, 3224, 3225, 3226, 4174};
    const char* unit = "";
    switch (basis) {
    case 1:
        unit = batchMode ? Get_Mole_Str() : Get_Mole_Rate_Str();
        break;
    case 2:
        unit = batchMode ? Get_Mass_Str() : Get_Mass_Rate_Str();
        break;
    case 3:
        unit = batchMode ? Get_Liq_Vol_Str() : Get_Std_Liq_Vol_Rate_Str();
        break;
    case 4:
        unit = Get_Std_Vap_Vol_Rate_Str();
        break;
    case 17:
        unit = Get_Liq_Den_Str();
        break;
    default:
        break;
    }
    titleLine(titles[basis], unit);

    const std::string flowFormat = flowmat;
    const std::string fracFormat = fracmat;
    for (short i = 0; i < nc; ++i) {
        if (PrintCOK(idcom[i]) == 0)
            continue;
        if (!s_values)
            newline();
        nameRow(componentName(i));
        const double mw = cmp[i] ? cmp[i]->mw : 0.0;
        const double b = bpi(i);
        for (short k = 0; k < c; ++k) {
            const SBUFFER& s = streams[k];
            const Totals& t = totals[std::size_t(k)];
            if (unknown[std::size_t(k)]) {
                valueCell(k, basis <= 4 || basis == 17 ? flowFormat.c_str() : fracFormat.c_str(),
                          std::nan(""));
                continue;
            }
            const double flow = s.comp_flow[i];
            const double sign = flowSign(s);
            std::vector<float> fl = flowsOf(s);
            switch (basis) {
            case 1:
                flowCell(k, flowFormat, double(moleValue(sign * flow)));
                break;
            case 2:
                flowCell(k, flowFormat, double(massValue(sign * flow * mw)));
                break;
            case 3: {
                const double sum = BpiSum(fl.data());
                flowCell(k, flowFormat,
                         double(liquidValue(sign * b * flow / (sum + 1e-20) * t.stdLiquid)));
                break;
            }
            case 4:
                flowCell(k, flowFormat, double(Get_Vap_Vol_Rate(sign * Get_StdV(flow))));
                break;
            case 5:
            case 8:
            case 9:
            case 12:
            case 13:
            case 16:
                valueCell(k, fracFormat.c_str(), t.mole > 0.0 ? flow / t.mole * f : 0.0);
                break;
            case 6:
            case 10:
            case 14:
                valueCell(k, fracFormat.c_str(), t.mass > 0.0 ? flow * mw / t.mass * f : 0.0);
                break;
            case 7:
            case 11:
            case 15: {
                const double sum = BpiSum(fl.data());
                valueCell(k, fracFormat.c_str(), sum > 0.0 ? b * flow / sum * f : 0.0);
                break;
            }
            case 17: {
                const double v = actualVolume[std::size_t(k)];
                valueCell(k, flowFormat.c_str(),
                          v > 0.0 ? double(Get_Liq_Den(flow * mw / v)) : 0.0);
                break;
            }
            default:
                break;
            }
        }
    }
    if (!s_values)
        newline();
}

void prnele(short n, short* ids, short columns, short basis)
{
    if (n <= 0 || ids == nullptr || nspecies <= 0)
        return;
    char text[80] = {};
    Get_Stri(1777, text);
    std::snprintf(subtitle, sizeof subtitle, "%s", text);
    newpage();
    const int perBlock = std::max(1, std::min({int(columns), 30, int(n)}));
    std::vector<SBUFFER> streams;
    std::vector<ELEB> species;
    for (short i = 0; i < n; ++i) {
        SBUFFER s;
        ELEB e;
        if (loadStream(ids[i], s, e) &&
            (s.from_unit > 0 || s.to_unit > 0 || s.total_flow > 0.0f || s.enthalpy != 0.0f)) {
            streams.push_back(s);
            species.push_back(e);
        }
        if (!streams.empty() && (int(streams.size()) == perBlock || i == n - 1)) {
            prnele_block(streams.data(), species.data(), short(streams.size()), basis);
            streams.clear();
            species.clear();
        }
    }
}

void prnele_block(SBUFFER* streams, ELEB* species, short c, short basis)
{
    const BlockValues blockValues(streams);
    if (!s_values)
        newline();
    // A stream that no unit calculated shows "not calculated" in each of its cells, as in the
    // stream table.
    std::vector<bool> unknown;
    for (short k = 0; k < c; ++k)
        unknown.push_back(tav::streamVerdict(streams[k]) == tav::NotCalculatedText);
    auto cell = [&](short k, double x) { return unknown[std::size_t(k)] ? std::nan("") : x; };
    idAndNameRows(streams, c, true);
    statusRow(streams, c);
    rowLabel(1402, Get_Temperature_Str());
    for (short k = 0; k < c; ++k) {
        valueCell(k, " %12.4f", cell(k, double(Get_Temperature(streams[k].temperature))));
        print_spec_mark(streams[k].temp_given);
    }
    rowLabel(1403, Get_Pressure_Str());
    for (short k = 0; k < c; ++k) {
        valueCell(k, " %12.4f", cell(k, double(Get_Pressure(streams[k].pressure))));
        print_spec_mark(streams[k].pres_given);
    }
    printAcidityRows(streams, species, c, unknown);
    if (!s_values)
        newline();
    titleLine(short(1769 + basis), basis == 1   ? Get_Mole_Rate_Str()
                                   : basis == 2 ? Get_Mass_Rate_Str()
                                                : "");
    if (!s_values)
        newline();
    int water = -1;
    for (short q = 0; q < nspecies; ++q)
        if (ion_prop[q] && ion_prop[q]->id == 62)
            water = q;
    const std::string flowFormat = flowmat;
    const std::string fracFormat = fracmat;
    for (short q = 0; q < nspecies; ++q) {
        const ION_DATA* ion = ion_prop[q];
        const std::string name = ion ? std::string(ion->name, strnlen(ion->name, 19)) : "";
        nameRow(name);
        const double mw = ion ? ion->mw : 0.0;
        for (short k = 0; k < c; ++k) {
            if (unknown[std::size_t(k)]) {
                valueCell(k, basis <= 2 ? flowFormat.c_str() : fracFormat.c_str(), std::nan(""));
                continue;
            }
            const double flow = species[k].species_flow[q];
            switch (basis) {
            case 1:
                flowCell(k, flowFormat, double(Get_Mole_Rate(flow)));
                break;
            case 2:
                flowCell(k, flowFormat, double(Get_Mass_Rate(flow * mw)));
                break;
            case 3:
                if (water >= 0) {
                    const double w = species[k].species_flow[water];
                    valueCell(k, fracFormat.c_str(), w < 1e-10 ? 0.0 : flow / (w / 55.50837));
                }
                break;
            case 4:
                valueCell(k, fracFormat.c_str(),
                          streams[k].total_flow > 0.0f ? flow / streams[k].total_flow : 0.0);
                break;
            case 5: {
                // The species' own mass total: the fractions of the species then add up to one.
                double mass = 0.0;
                for (short p = 0; p < nspecies; ++p)
                    if (ion_prop[p])
                        mass += double(species[k].species_flow[p]) * ion_prop[p]->mw;
                valueCell(k, fracFormat.c_str(), mass > 0.0 ? flow * mw / mass : 0.0);
                break;
            }
            default:
                break;
            }
        }
        if (!s_values)
            newline();
    }
}
