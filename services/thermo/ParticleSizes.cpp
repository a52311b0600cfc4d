// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Particle-size distributions: size classes, stream distributions, input sheet and report.
#include "services/thermo/ParticleSizes.h"

#include "engine/CompData.h"
#include "engine/CsvTable.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/RunSettings.h"
#include "engine/UpCalls.h"
#include "engine/formstate.h"
#include "engine/psdrecs.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/unitlabels.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "forms/ScrWindow.h"
#include "services/network/PassFlags.h"
#include "services/thermo/QuickSheet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr short NoSolids = 1729;
constexpr short SizesNotAscending = 1968;
constexpr short PickStreamPrompt = 1591;
constexpr short PickReportStreamsPrompt = 1637;
constexpr short ReportSubtitle = 1422;
constexpr short ReportHeader = 1423;
constexpr short SolidHeading = 1325;
constexpr short UnitLine = 873;
constexpr short UnitLineSheet = 3990;

/// Most streams of the report command and of one printed block.
constexpr int MostReportStreams = 30;
constexpr int MostPerBlock = 6;
constexpr int SheetBlock = 250;

int solids()
{
    return std::clamp<int>(nsolid, 0, MaxPsdSolids);
}

int cuts()
{
    return std::clamp<int>(npcut, 0, MaxPsdCuts);
}

/// Index of the solid with component id `id` in `solid_ID`, or -1.
int solidIndex(short id)
{
    for (int j = 0; j < solids(); ++j)
        if (solid_ID[j] == id)
            return j;
    return -1;
}

/// The 16-character name of solid j.
std::string solidName(int j)
{
    char name[40] = {};
    const short pos = short(isolid[j] - 1);
    if (pos >= 0 && pos < nc)
        Get_Compi_Name(pos, name);
    name[16] = '\0';
    return name;
}

/// The checks shared by the get and put functions.
bool validRequest(short stream, short solidId)
{
    return stream > 0 && solidId > 0 && solids() > 0 && solidIndex(solidId) >= 0;
}

double streamFlow(short id)
{
    SBUFFER s;
    if (!tav::findStreamRec(id, s))
        return 0.0;
    return s.total_flow;
}

} // namespace

void SortPSD(float* sizes, float* fractions, short count, short order)
{
    if (sizes == nullptr || fractions == nullptr)
        return;
    // Neighbours out of order are swapped and the scan starts again; equal sizes stay as they
    // are, so the sort is stable.
    const auto outOfOrder = [order](float first, float second) {
        return order == 0 ? !(second >= first) : second > first;
    };
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int i = 0; i + 1 < count; ++i)
            if (outOfOrder(sizes[i], sizes[i + 1])) {
                std::swap(sizes[i], sizes[i + 1]);
                std::swap(fractions[i], fractions[i + 1]);
                swapped = true;
                break;
            }
    }
}

short GetStreamPSD(short stream, short solidId, short* count, float* sizes, float* fractions)
{
    if (!validRequest(stream, solidId) || cuts() <= 0 || !count || !sizes || !fractions)
        return 0;
    const int j = solidIndex(solidId);
    getpsd(stream);
    const int n = cuts();
    for (int k = 0; k < n; ++k) {
        sizes[k] = psize[k];
        fractions[k] = psdi[j][k];
    }
    SortPSD(sizes, fractions, short(n), PSDOrder);
    *count = short(n);
    return 1;
}

short PutStreamPSD(short stream, short solidId, short count, float* sizes, float* fractions)
{
    if (!validRequest(stream, solidId) || count < 1 || count > MaxPsdCuts || !sizes || !fractions)
        return 0;
    float total = 0.0f;
    normalize(fractions, count, fractions, &total);
    if (!(total > 0.0f))
        return 0;
    const int j = solidIndex(solidId);
    getpsd(stream);
    npcut = count;
    SortPSD(sizes, fractions, count, 0);
    for (int k = 0; k < MaxPsdCuts; ++k) {
        psize[k] = k < count ? sizes[k] : 0.0f;
        psdi[j][k] = k < count ? fractions[k] : 0.0f;
    }
    putpsd(stream);
    if (while_run_sim() != 0)
        SkipCopyPSD = 1;
    return 1;
}

short GetSolidCompIDs(short* ids)
{
    if (ids == nullptr)
        return 0;
    for (int j = 0; j < MaxPsdSolids; ++j)
        ids[j] = solid_ID[j];
    return short(solids());
}

short PutSolidCompIDs(short count, bool add, const short* ids)
{
    if (ids == nullptr || count <= 0)
        return 0;
    short changed = 0;
    if (add) {
        for (int i = 0; i < count; ++i) {
            const short id = ids[i];
            if (id <= 0 || solidIndex(id) >= 0 || nsolid >= MaxPsdSolids)
                continue;
            const short pos = CompPosition(id, idcom, nc);
            if (pos < 0)
                continue;
            for (int j = 0; j < MaxPsdSolids; ++j)
                if (isolid[j] == 0) {
                    isolid[j] = short(pos + 1);
                    solid_ID[j] = id;
                    ++nsolid;
                    ++changed;
                    break;
                }
        }
        return changed;
    }
    std::vector<std::pair<short, short>> kept;
    for (int j = 0; j < MaxPsdSolids; ++j) {
        bool named = false;
        for (int i = 0; i < count; ++i)
            named = named || (ids[i] > 0 && ids[i] == solid_ID[j] && isolid[j] != 0);
        if (named)
            ++changed;
        else if (isolid[j] != 0)
            kept.emplace_back(solid_ID[j], isolid[j]);
    }
    if (changed == 0)
        return 0;
    std::fill(std::begin(solid_ID), std::end(solid_ID), short {0});
    std::fill(std::begin(isolid), std::end(isolid), short {0});
    for (std::size_t j = 0; j < kept.size(); ++j) {
        solid_ID[j] = kept[j].first;
        isolid[j] = kept[j].second;
    }
    nsolid = short(kept.size());
    return changed;
}

int tav::psd::takeSheetRows(const float* rows, int solid)
{
    float sizes[SheetRows], fractions[SheetRows];
    int filled = 0;
    for (int r = 0; r < SheetRows; ++r) {
        sizes[r] = rows[r * SheetCols];
        fractions[r] = rows[r * SheetCols + 1];
        if (sizes[r] > 0.0f)
            ++filled;
    }
    // Only the top rows are sorted: rows below an empty row keep their place, and the size check
    // after the input tells of them.
    SortPSD(sizes, fractions, short(filled), 0);
    int n = 0;
    float kept[MaxPsdCuts] = {};
    float share[MaxPsdCuts] = {};
    for (int r = 0; r < SheetRows && n < MaxPsdCuts; ++r)
        if (sizes[r] > 0.0f) {
            kept[n] = sizes[r];
            share[n] = std::max(0.0f, fractions[r]);
            ++n;
        }
    float total = 0.0f;
    for (int k = 0; k < n; ++k)
        total += share[k];
    if (total > 0.0f)
        for (int k = 0; k < n; ++k)
            share[k] /= total;
    npcut = short(n);
    for (int k = 0; k < MaxPsdCuts; ++k) {
        psize[k] = kept[k];
        if (solid >= 0 && solid < MaxPsdSolids)
            psdi[solid][k] = share[k];
    }
    return n;
}

int tav::psd::reportUnorderedSizes()
{
    int shown = 0;
    for (int k = 1; k < cuts(); ++k)
        if (psize[k] < psize[k - 1]) {
            Disp_Error_Message(SizesNotAscending);
            ++shown;
        }
    return shown;
}

void psd_in()
{
    if (solids() <= 0) {
        Disp_Error_Message(NoSolids);
        return;
    }
    char prompt[120] = {};
    Get_Stri(PickStreamPrompt, prompt);
    for (;;) {
        short picked[2] = {};
        if (SelectStreamsOnPFD(picked, 1, prompt) <= 0 || picked[0] <= 0)
            break;
        const short id = picked[0];
        for (int j = 0; j < solids(); ++j) {
            const std::string help = "Solid " + solidName(j);
            Disp_Olh_String(help.c_str());
            getpsd(id);
            float rows[tav::psd::SheetRows * tav::psd::SheetCols] = {};
            float sizes[MaxPsdCuts] = {}, fractions[MaxPsdCuts] = {};
            for (int k = 0; k < cuts(); ++k) {
                sizes[k] = psize[k];
                fractions[k] = std::max(0.0f, psdi[j][k]);
            }
            SortPSD(sizes, fractions, short(cuts()), PSDOrder);
            for (int k = 0; k < cuts(); ++k) {
                rows[k * tav::psd::SheetCols] = sizes[k];
                rows[k * tav::psd::SheetCols + 1] = fractions[k];
            }
            (void)doQuickSheet("PSD", rows, tav::psd::SheetRows, tav::psd::SheetCols,
                               short(isolid[j]));
            tav::psd::takeSheetRows(rows, j);
            putpsd(id);
            Repaint_Wndo();
        }
    }
    tav::psd::reportUnorderedSizes();
}

void view_psd()
{
    char prompt[120] = {};
    Get_Stri(PickReportStreamsPrompt, prompt);
    short ids[MostReportStreams + 1] = {};
    const int n = Sel_Stream_Ids(ids, MostReportStreams, prompt);
    if (n > 0)
        prn_psd(short(std::min(n, MostReportStreams)), ids, 4);
}

void prn_psd(short count, const short* ids, short perBlock)
{
    if (ids == nullptr || count <= 0 || cuts() <= 0 || solids() <= 0)
        return;
    int block = perBlock;
    if (excel != 0)
        block = SheetBlock;
    else
        block = std::clamp(block, 1, MostPerBlock);
    Get_Stri(ReportSubtitle, subtitle);
    newpage();
    std::vector<short> streams;
    bool first = true;
    const auto flush = [&] {
        if (streams.empty())
            return;
        if (!first && Get_Rpt_Rows() - Get_Rpt_LineNo() < cuts() + 4)
            newpage();
        prn_psd_block(streams.data(), short(streams.size()));
        streams.clear();
        first = false;
    };
    for (int i = 0; i < count; ++i) {
        if (ids[i] <= 0 || !(streamFlow(ids[i]) > 0.0))
            continue;
        streams.push_back(ids[i]);
        if (int(streams.size()) == block)
            flush();
    }
    flush();
}

void prn_psd_block(const short* ids, short count)
{
    if (ids == nullptr || count <= 0)
        return;
    const int n = cuts();
    const auto cutsShown = static_cast<std::size_t>(n);
    std::vector<std::vector<float>> fractions(static_cast<std::size_t>(count),
                                              std::vector<float>(cutsShown, 0.0f));
    std::vector<float> sizes(cutsShown, 0.0f);
    for (int j = 0; j < solids(); ++j) {
        for (int s = 0; s < count; ++s) {
            getpsd(ids[s]);
            std::vector<float> order(psize, psize + n);
            std::copy(psdi[j], psdi[j] + n, fractions[std::size_t(s)].begin());
            SortPSD(order.data(), fractions[std::size_t(s)].data(), short(n), PSDOrder);
            sizes = order;
        }
        // The spreadsheet's table: a row per stream and size of each solid.
        if (tav::CsvTableBuilder* table = tav::csvValueTable()) {
            char title[120] = {};
            Get_Stri(ReportSubtitle, title);
            for (int s = 0; s < count; ++s)
                for (int k = 0; k < n; ++k) {
                    table->record(tav::csvColumnName(title));
                    table->set("Solid", tav::csvColumnName(solidName(j)));
                    table->set("Stream", std::to_string(ids[s]));
                    table->set("Size microns", tav::csvNumber(sizes[std::size_t(k)], 4));
                    table->set("Mass fraction",
                               tav::csvNumber(fractions[std::size_t(s)][std::size_t(k)], 6));
                    // A stream of a loop's last pass that did not converge says so.
                    if (SBUFFER rec {}; Get_Stream_Rec(&rec, ids[s]) == 0)
                        table->set("Status", tav::streamVerdict(rec));
                }
            continue;
        }
        prnmsg(SolidHeading, solidName(j).c_str());
        newline();
        newline();
        std::string head;
        char text[120] = {};
        Get_Stri(ReportHeader, text);
        head = text;
        for (int s = 0; s < count; ++s) {
            char id[20];
            std::snprintf(id, sizeof id, "%13d", int(ids[s]));
            head += id;
        }
        dspmsg("%s", head.c_str());
        // The numbered message starts its own line.
        prnmsg(excel != 0 ? UnitLineSheet : UnitLine);
        newline();
        for (int k = 0; k < n; ++k) {
            std::string line;
            char cell[40];
            std::snprintf(cell, sizeof cell, "   %9.2f ", double(sizes[std::size_t(k)]));
            line = cell;
            for (int s = 0; s < count; ++s) {
                std::snprintf(cell, sizeof cell, " %12.5f",
                              double(fractions[std::size_t(s)][std::size_t(k)]));
                line += cell;
            }
            dspmsg("%s", line.c_str());
            newline();
        }
        newline();
    }
}
