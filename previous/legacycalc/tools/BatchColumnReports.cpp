// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reports of the previous batch column.
#include "previous/legacycalc/tools/BatchColumnReports.h"

#include "engine/CompData.h"
#include "engine/UnitType.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/props/Distillation.h"
#include "engine/thermo/CompRecords.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/EngUnits4.h"
#include "previous/legacycalc/EngineServices4.h"
#include "previous/legacycalc/JobConversion.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellMessages.h"
#include "previous/legacycalc/ReportLines4.h"
#include "previous/legacycalc/ResultViews.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/legacycalc/StreamTables4.h"
#include "previous/legacycalc/columns/BatchColumnRecords.h"
#include "previous/legacycalc/columns/ScState.h"
#include "services/batch/BatchColumnPlots.h"
#include "services/batch/BatchHistory.h"
#include "services/batch/BreaHistory.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

using tav::UnitType;

namespace vq4::batch {

void batch_holdup_profile(short unit)
{
    Set_Next_Rpt_Title(1845);
    newpage();
    prnmsg(1843, int(unit));
    newline();
    vq4::UNIT_REC rec {};
    if (vq4::Get_Unit_Rec(&rec, unit) != 0)
        return;
    const float* c = rec.params; // index as in the column's parameters: entry k at k
    const int N = std::clamp<int>(int(c[1]), 0, 200), step = int(c[2]);
    if (N < 2)
        return;
    std::vector<float> hold(std::size_t(N), 0.0f);
    const short basis = short(c[5]);
    hold[0] = c[4];
    for (int s = 1; s <= N - 2; ++s)
        hold[std::size_t(s)] = c[3];
    if (c[6] > 0.0f) {
        char name[120];
        std::snprintf(name, sizeof name, "%s.HPF", infile);
        if (std::FILE* f = std::fopen(Get_Job_File(name), "r")) {
            for (int s = 1; s <= N - 2; ++s)
                hold[std::size_t(s)] = 0.0f;
            for (int line = 0; line < 20; ++line) {
                float stage = 0, value = 0;
                if (std::fscanf(f, "%e %e", &stage, &value) != 2)
                    break;
                // Stages 1 to N - 1 only: the pot holds what is left, not a fixed holdup.
                if (int(stage) >= 1 && int(stage) <= N - 1)
                    hold[std::size_t(int(stage) - 1)] = value;
            }
            std::fclose(f);
            linx(hold.data(), short(N - 1));
        }
    }
    char file[64];
    std::snprintf(file, sizeof file, "$BPRF%d.%d", int(unit), step);
    const int fd = tav::fileOpen(Get_Job_File(file), tav::OpenReadOnly);
    if (fd < 0) {
        prnmsg(812, 0);
        newline();
        return;
    }
    if (check_prof_size(short(fd), nc, short(N)) != 0) {
        tav::fileClose(fd);
        return;
    }
    const int n = nc;
    std::vector<float> v(static_cast<std::size_t>(n)), l(static_cast<std::size_t>(n)),
        h(static_cast<std::size_t>(n));
    for (int s = 1; s <= N - 1; ++s) {
        float T = 0, P = 0, e = 0;
        if (gettray(short(fd), short(n), short(s), &T, &P, &e, v.data(), l.data()) != 0)
            break;
        Get_Comp_Holdup(l.data(), T, P, hold[std::size_t(s - 1)], basis, h.data());
        double moles = 0.0, mass = 0.0;
        for (int i = 0; i < n; ++i) {
            moles += h[std::size_t(i)];
            mass += h[std::size_t(i)] * (cmp[i] ? cmp[i]->mw : 0.0f);
        }
        prnmsg(1839, s, Get_Mole_Str(), Get_Mass_Str());
        for (int i = 0; i < n; ++i) {
            char name[40] = {};
            Get_Compi_Name(short(i), name);
            const double m = h[std::size_t(i)] * (cmp[i] ? cmp[i]->mw : 0.0f);
            prnmsg(1840, name, Get_Mole(h[std::size_t(i)]),
                   moles > 0.0 ? h[std::size_t(i)] / moles : 0.0, Get_Mass(m),
                   mass > 0.0 ? m / mass : 0.0);
        }
        prnmsg(1842, Get_Mole(moles), Get_Mass(mass));
        newline();
    }
    tav::fileClose(fd);
}

namespace {

/// The history file "$BHIS<unit>.<step>" of a step of the job, read-only; -1 when there is none.
short previousHistoryFile(short unit, int step)
{
    char name[64];
    std::snprintf(name, sizeof name, "$BHIS%d.%d", int(unit), step);
    return short(tav::fileOpen(Get_Job_File(name), tav::OpenReadOnly));
}

/// A temporary stream of the report: its amounts, conditions and label, as stream `id`.
void batchReportStream(short id,
                       const float* amounts,
                       float total,
                       float T,
                       float P,
                       float H,
                       float vf,
                       const std::string& label)
{
    vq4::STREAM_REC s {};
    s.id = id;
    s.id_again = id;
    std::copy(amounts, amounts + std::min<int>(nc, 200), s.comp_flow);
    s.total_flow = total;
    s.temperature = T;
    s.pressure = P;
    s.enthalpy = H;
    s.vapor_fraction = vf;
    std::snprintf(s.label, sizeof s.label, "%s", label.c_str());
    vq4::Put_Stream_Rec(&s, id);
}

/// A stream label from a message text, without its blanks around it.
std::string batchText(std::string t)
{
    while (!t.empty() && (t.back() == ' ' || t.back() == '\n'))
        t.pop_back();
    const std::size_t at = t.find_first_not_of(' ');
    return at == std::string::npos ? std::string() : t.substr(at);
}

} // namespace

void batch_step_results(short unit, short basis, short marks, short massVf)
{
    vq4::UNIT_REC rec {};
    if (vq4::Get_Unit_Rec(&rec, unit) != 0)
        return;
    Batch_Alloc();
    std::copy(rec.params, rec.params + 39, bfig->v);
    const short keptBatch = scd::batch_colm;
    scd::batch_colm = 1;
    const int B = vq4::KVDIRopen(unit, "B", tav::OpenReadOnly, 0);
    const int D = vq4::KVDIRopen(unit, "D", tav::OpenReadOnly, 0);
    const bool sides = bfig->v[18] > 0.0f;
    const int Q = sides ? vq4::KVDIRopen(unit, "Q", tav::OpenReadOnly, 0) : -1;
    int nside = 0;
    for (int k = 18; k <= 22; ++k)
        if (bfig->v[k] > 0.0f)
            acside->stage[nside++] = short(bfig->v[k]);
    prnmsg(1800, int(unit));
    // The report's streams lie above every stream of the job, so that none is overwritten.
    short first = short(vq4::Get_Max_Stream_ID());
    for (short id : flowsheet_ids(&Get_All_Stream_Ids))
        first = std::max(first, id);
    for (int n = 1; n <= int(bfig->v[2]); ++n) {
        *boper = vq4::batch::B_OPER {};
        *accum = ::ACCUM {};
        if (B >= 0)
            read_rec(short(B), n, int(sizeof *boper), boper);
        if (D >= 0)
            read_rec(short(D), n, int(sizeof *accum), accum);
        if (Q >= 0)
            read_rec(short(Q), n, int(sizeof *acside), acside);
        newline();
        prnmsg(1801, n);
        newline();
        std::vector<short> ids;
        const auto add = [&](const float* amounts, const float* five, float vf,
                             const std::string& label) {
            const short id = short(first + 1 + short(ids.size()));
            batchReportStream(id, amounts, five[0], five[1], five[2], five[3], vf, label);
            ids.push_back(id);
        };
        if (boper->chargeTotal > 0.0f) {
            const float five[4] = {boper->chargeTotal, boper->chargeTemp, boper->chargePres,
                                   boper->chargeEnth};
            add(boper->charge, five, boper->chargeVf, batchText(msg_text(n == 1 ? 1873 : 1874)));
        }
        const float* a = accum->v;
        add(a + 0, a + 200, a[204], batchText(msg_text(1808)));
        add(a + 410, a + 610, a[614], batchText(msg_text(1809)));
        add(a + 205, a + 405, a[409], batchText(msg_text(1810)));
        if (bfig->v[7] > 1.0f)
            add(a + 615, a + 815, a[819], batchText(msg_text(1811)));
        for (int k = 0; k < nside; ++k) {
            const float five[4] = {acside->total[k], acside->temp[k], acside->pres[k],
                                   acside->enth[k]};
            add(acside->comp[k], five, acside->vf[k], batchText(msg_format(1817, k + 1)));
        }
        prn_stream_table(short(ids.size()), ids.data(), 4, basis, marks, massVf);
        newline();
    }
    for (int fd : {B, D, Q})
        if (fd >= 0)
            tav::fileClose(fd);
    scd::batch_colm = keptBatch;
    Batch_Free();
}

void batch_detailed_history(short unit, short basis, short marks, short massVf)
{
    vq4::UNIT_REC rec {};
    if (vq4::Get_Unit_Rec(&rec, unit) != 0)
        return;
    Set_Next_Rpt_Title(1846);
    newpage();
    Batch_Alloc();
    std::copy(rec.params, rec.params + 39, bfig->v);
    const short keptBatch = scd::batch_colm;
    scd::batch_colm = 1;
    Disp_Olh_String(msg_text(1815).c_str());
    const int B = vq4::KVDIRopen(unit, "B", tav::OpenReadOnly, 0);
    short top = short(vq4::Get_Max_Stream_ID());
    for (short id : flowsheet_ids(&Get_All_Stream_Ids))
        top = std::max(top, id);
    double start = 0.0;
    const int n = nc;
    for (int step = 1; step <= int(bfig->v[2]); ++step) {
        *boper = vq4::batch::B_OPER {};
        if (B >= 0)
            read_rec(short(B), step, int(sizeof *boper), boper);
        const int fd = previousHistoryFile(unit, step);
        if (fd < 0)
            break;
        newline();
        prnmsg(1813, step);
        newline();
        std::vector<short> ids;
        const auto print = [&] {
            if (!ids.empty())
                prn_stream_table(short(ids.size()), ids.data(), 4, basis, marks, massVf);
            ids.clear();
        };
        bool stop = false;
        std::vector<float> values(200, 0.0f);
        for (long r = 0;; ++r) {
            float time = 0, head[10] = {};
            short kind = 0, stage = 0, phase = 0;
            if (get_batch_record(short(fd), r, &time, &kind, &stage, &phase, head, values.data()) !=
                0) {
                print();
                break;
            }
            if (r == 0 && int(head[0]) != n) {
                prnmsg(1805, int(unit));
                stop = true;
                break;
            }
            if (kind >= 1 && kind <= 6) {
                char label[16];
                if (kind == 6)
                    std::snprintf(label, sizeof label, "Stg %3d %s", int(stage), phase ? "V" : "L");
                else
                    std::snprintf(label, sizeof label, "%s",
                                  batchText(msg_text(short(1807 + kind))).c_str());
                const short id = short(top + 1 + short(ids.size()));
                batchReportStream(id, values.data(), head[0], head[1], head[2], head[3], head[4],
                                  label);
                ids.push_back(id);
            } else if (kind == 0) {
                print();
                if (time != 0.0f) {
                    prnmsg(1806, start + time, double(head[1]));
                    prnmsg(1807, Get_Heat_Rate(head[2]), Get_Heat_Rate_Str(),
                           Get_Heat_Rate(head[3]), Get_Heat_Rate_Str());
                } else {
                    prnmsg(1814);
                }
            }
        }
        tav::fileClose(fd);
        if (stop)
            break;
        start += boper->elapsed;
    }
    if (B >= 0)
        tav::fileClose(B);
    scd::batch_colm = keptBatch;
    Batch_Free();
}

void plot_previous_batch_history()
{
    tav::batch::HistorySteps steps;
    steps.step = [](short unit, int n, tav::batch::HistoryStep& out) {
        vq4::batch::B_OPER rec {};
        const int fd = vq4::KVDIRopen(unit, "B", tav::OpenReadOnly, 0);
        if (fd < 0)
            return false;
        const bool found = read_rec(short(fd), n, int(sizeof rec), &rec) == 0;
        tav::fileClose(fd);
        if (found) {
            out.elapsed = rec.elapsed;
            out.divisor = rec.dtUsed;
            out.charge = rec.chargeTotal;
        }
        return found;
    };
    steps.open = &previousHistoryFile;
    // A batch column drawn without a feed is no equipment of the flowsheet's list: the batch
    // columns are handed to the engine's store for the pick (else it said that the unit picked
    // was of the wrong type).
    std::vector<short> columns;
    for (short id : previousIdList(&vq4::Get_All_UnitOp_Ids)) {
        vq4::UNIT_REC u {};
        if (vq4::readUnitRecord(id, &u) == 0 && u.type == UnitType::BatchColumn)
            columns.push_back(id);
    }
    loadEngineUnits(columns);
    const tav::batch::HistoryStepsInUse previous(std::move(steps));
    ::plot_batch_history();
}

} // namespace vq4::batch
