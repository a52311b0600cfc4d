// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Tray dead-time rings of the dynamic columns and the file of their positions.
#include "columns/TrayDeadTime.h"

#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/jobreset.h"
#include "engine/jobstate.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/utilities.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

// Delays the liquid passing from one stage to the next by keeping each stage's leaving flows in a
// ring of slots on disk. The vectors below share one 0-based stage index and hold each ring's
// delay, length and position; allocate_dead_time must size them before a dead time is set or a
// ring used. A read takes the oldest slot and the next write replaces it, so reading before
// writing in a step gives a delay of as many steps as there are slots. colm_liquid_deadtime feeds
// the delayed liquid to the stage below, while colm_deadtime_flows cuts the direct flow to a
// residual. The positions are saved in a file of their own so that a later calculation can go on
// with the same rings.
short dead_time_on = 0;
// Dead time of each stage in minutes.
std::vector<double> stage_dead_time;
// Slots in each stage's ring; 0 marks a ring not filled yet, which makes the next write fill every
// slot.
std::vector<short> dead_time_ring_size;
// 0-based index of the oldest slot; the record calls take it plus one.
std::vector<short> dead_time_ring_pos;

namespace {

/// Slack added to a dead time before it is divided into steps [min].
constexpr double SlotSlack = 1e-4;
/// Kind of the unit's file of ring positions.
constexpr const char* PositionsKind = "DCDT";

// Empties the shared state, so that no ring length or position of one job reaches the next.
void resetDeadTime()
{
    dead_time_on = 0;
    stage_dead_time.clear();
    dead_time_ring_size.clear();
    dead_time_ring_pos.clear();
}

// Registration happens while this constant is initialised; the comma operator only supplies its
// value.
const bool registered = (tav::registerJobReset(&resetDeadTime), true);

bool validStage(short stage)
{
    return stage >= 0 && std::size_t(stage) < stage_dead_time.size();
}

/// Path of the ring file of a stage (0-based) of column id.
std::string ringPath(short id, short stage)
{
    // Stages are 1-based in file names: column 2, stage index 0 gives "Delay/C2T1.DH".
    const std::string name =
        "Delay/C" + std::to_string(id) + "T" + std::to_string(stage + 1) + ".DH";
    return Get_Job_File(name.c_str());
}

// Slot length: three floats (T, hv, hl), then nc vapour and nc liquid flows. With nc = 3 that is 9
// floats, 36 bytes. A ring is readable only with the nc it was written with.
int slotBytes()
{
    return (2 * nc + 3) * int(sizeof(float));
}

/// The unit's file of ring positions opened for reading and writing, created empty when missing.
std::FILE* positionFile(short id)
{
    // "r+" has to be tried first, because "w+" would empty an existing file.
    std::FILE* f = KVDIRfopen(id, PositionsKind, "r+");
    if (!f)
        f = KVDIRfopen(id, PositionsKind, "w+");
    return f;
}

} // namespace

void allocate_dead_time(short n)
{
    const auto size = std::size_t(std::max<short>(n, 0));
    stage_dead_time.assign(size, 0.0);
    dead_time_ring_size.assign(size, 0);
    dead_time_ring_pos.assign(size, 0);
}

void set_tray_dead_time(double tray_dead_time)
{
    dead_time_on = 0;
    // Less than one whole step of delay leaves the feature off: 0.05 min in steps of 0.1 gives
    // 0.501. The negated comparison also turns away a NaN.
    if (system_time_step <= 0.0 || !((tray_dead_time + SlotSlack) / system_time_step >= 1.0))
        return;
    dead_time_on = 1;
    std::fill(stage_dead_time.begin(), stage_dead_time.end(), tray_dead_time);
}

short dead_time_slots(short stage)
{
    if (!validStage(stage) || system_time_step <= 0.0)
        return 1;
    // Held to the slots a stage keeps before the count is made whole: a dead time of many steps
    // (1e9 min in steps of 1e-3) is past any integer.
    const double n = (stage_dead_time[std::size_t(stage)] + SlotSlack) / system_time_step;
    // The cast drops the fraction, which is why the slack is added: 0.3 / 0.1 can come out just
    // under 3 and would lose a slot. The upper bound stays within a short, and a quotient that is
    // not finite gives one slot.
    return short(std::clamp(std::isfinite(n) ? n : 1.0, 1.0, 32000.0));
}

TraySlot make_tray_slot(const float* fv, const float* fl, double T, double P, double step_hours)
{
    TraySlot s;
    s.T = float(T);
    s.fv.assign(std::size_t(nc), 0.0f);
    s.fl.assign(std::size_t(nc), 0.0f);
    // The flows arrive as amounts per step and are stored per hour: 2 in a step of 0.01 h becomes
    // 200. A step of zero or less stores zero flows.
    const double per = step_hours > 0.0 ? 1.0 / step_hours : 0.0;
    double V = 0.0, L = 0.0;
    for (int i = 0; i < nc; ++i) {
        s.fv[std::size_t(i)] = float(fv[i] * per);
        s.fl[std::size_t(i)] = float(fl[i] * per);
        V += s.fv[std::size_t(i)];
        L += s.fl[std::size_t(i)];
    }
    float h = 0.0f;
    // Dividing by the total flow stores enthalpy per unit of flow, so a reader can weight it by
    // whatever amount it takes. A phase without flow is left out to avoid dividing by zero.
    if (V > 0.0)
        s.hv = float(enthalpy(s.fv.data(), T, P, 1, &h) / V);
    if (L > 0.0)
        s.hl = float(enthalpy(s.fl.data(), T, P, 0, &h) / L);
    return s;
}

short WriteTrayDeadTimeFile(short id, short stage, const TraySlot& leaving)
{
    if (!validStage(stage))
        return 1;
    const short n = dead_time_slots(stage);
    const int fd = open_binary(ringPath(id, stage).c_str(), nullptr);
    if (fd < 0) {
        Disp_Error_String("Error WriteTrayDeadTimeFile()");
        return 1;
    }
    std::vector<float> rec(std::size_t(2 * nc + 3), 0.0f);
    rec[0] = leaving.T;
    rec[1] = leaving.hv;
    rec[2] = leaving.hl;
    for (int i = 0; i < nc; ++i) {
        rec[std::size_t(3 + i)] = i < int(leaving.fv.size()) ? leaving.fv[std::size_t(i)] : 0.0f;
        rec[std::size_t(3 + nc + i)] =
            i < int(leaving.fl.size()) ? leaving.fl[std::size_t(i)] : 0.0f;
    }
    short& size = dead_time_ring_size[std::size_t(stage)];
    short& pos = dead_time_ring_pos[std::size_t(stage)];
    short failed = 0;
    // A filled ring has its oldest slot overwritten and the position moved on, wrapping to 0: with
    // three slots, 0, 1, 2, 0. An unfilled ring gets the same record in every slot, so reads
    // during the first delay find these starting flows.
    if (size > 0) {
        failed = write_rec(short(fd), pos + 1, slotBytes(), rec.data());
        pos = short(pos + 1 >= n ? 0 : pos + 1);
    } else {
        for (short k = 1; k <= n && !failed; ++k)
            failed = write_rec(short(fd), k, slotBytes(), rec.data());
        size = n;
        pos = 0;
    }
    tav::fileClose(fd);
    if (failed) {
        Disp_Error_String("Error WriteTrayDeadTimeFile()");
        return 1;
    }
    return 0;
}

short ReadTrayDeadTimeFile(short id, short stage, float* fl, float* hl, float* fv, float* hv)
{
    // Outputs are cleared first, so an unknown stage or a ring without a file yields zero flow and
    // returns 0; a record that cannot be read returns 1.
    std::fill(fl, fl + nc, 0.0f);
    std::fill(fv, fv + nc, 0.0f);
    *hl = *hv = 0.0f;
    if (!validStage(stage))
        return 0;
    const std::string path = ringPath(id, stage);
    if (!std::filesystem::exists(path))
        return 0;
    const int fd = open_binary(path.c_str(), nullptr);
    if (fd < 0)
        return 0;
    std::vector<float> rec(std::size_t(2 * nc + 3), 0.0f);
    const short failed =
        read_rec(short(fd), dead_time_ring_pos[std::size_t(stage)] + 1, slotBytes(), rec.data());
    tav::fileClose(fd);
    if (failed) {
        Disp_Error_String("Error ReadTrayDeadTimeFile()");
        return 1;
    }
    *hv = rec[1];
    *hl = rec[2];
    for (int i = 0; i < nc; ++i) {
        fv[i] = rec[std::size_t(3 + i)];
        fl[i] = rec[std::size_t(3 + nc + i)];
    }
    return 0;
}

void InitTrayDeadTimeFiles(short id, const std::vector<TraySlot>& leaving)
{
    if (!dead_time_on)
        return;
    // The folder must exist before the first ring is written into it.
    MakeDelayFolder();
    const std::size_t n = std::min(leaving.size(), dead_time_ring_size.size());
    // Only unfilled rings are written, so those restored by read_dead_time_positions keep their
    // delayed flows.
    for (std::size_t j = 0; j < n; ++j)
        if (dead_time_ring_size[j] == 0)
            (void)WriteTrayDeadTimeFile(id, short(j), leaving[j]);
}

void MakeDelayFolder()
{
    if (!dead_time_on)
        return;
    std::error_code ec;
    std::filesystem::create_directories(Get_Job_File("Delay"), ec);
}

// Flows are laid out stage by stage, stage j starting at j * nc. The nc passed here sets that
// stride while make_tray_slot copies the global nc values, so the two must agree.
void dcol_deadtime_start(short id,
                         int nc,
                         const std::vector<double>& fl,
                         const std::vector<double>& fv,
                         const std::vector<double>& t,
                         const std::vector<double>& p,
                         double dt)
{
    std::vector<float> l(fl.begin(), fl.end()), v(fv.begin(), fv.end());
    std::vector<TraySlot> leaving;
    for (std::size_t j = 0; j < t.size(); ++j)
        leaving.push_back(make_tray_slot(v.data() + j * std::size_t(nc),
                                         l.data() + j * std::size_t(nc), t[j], p[j], dt));
    InitTrayDeadTimeFiles(id, leaving);
}

void read_dead_time_positions(short id)
{
    const std::size_t n = dead_time_ring_size.size();
    // A fresh start at time zero ignores saved positions and marks every ring unfilled, to be
    // filled from the current flows.
    if (system_time <= 1e-10 && !IResetInitialState) {
        std::fill(dead_time_ring_size.begin(), dead_time_ring_size.end(), short(0));
        std::fill(dead_time_ring_pos.begin(), dead_time_ring_pos.end(), short(0));
        return;
    }
    std::FILE* f = positionFile(id);
    if (!f)
        return;
    std::rewind(f);
    for (std::size_t k = 0; k < n; ++k) {
        int stage = 0, size = 0, pos = 0;
        // Reading stops at the first incomplete line, so a newly created, empty file leaves the
        // positions as they are.
        if (std::fscanf(f, "%d %d %d", &stage, &size, &pos) != 3)
            break;
        if (stage >= 1 && std::size_t(stage) <= n) {
            dead_time_ring_size[std::size_t(stage - 1)] = short(size);
            dead_time_ring_pos[std::size_t(stage - 1)] = short(pos);
        }
    }
    tav::closeWrittenFile(f);
    // A ring whose file is gone is filled again with the current flows rather than read as
    // empty, which would lose the liquid it held.
    for (std::size_t j = 0; j < n; ++j)
        if (dead_time_ring_size[j] > 0 && !std::filesystem::exists(ringPath(id, short(j)))) {
            dead_time_ring_size[j] = 0;
            dead_time_ring_pos[j] = 0;
        }
}

void write_dead_time_positions(short id)
{
    std::FILE* f = positionFile(id);
    if (!f)
        return;
    std::rewind(f);
    for (std::size_t j = 0; j < dead_time_ring_size.size(); ++j)
        std::fprintf(f, "%d %d %d\n", int(j + 1), int(dead_time_ring_size[j]),
                     int(dead_time_ring_pos[j]));
    // A column that had longer lines before leaves nothing behind its last line.
    std::fflush(f);
    // The flush comes before this because the cut works on the file handle, beneath the stream's
    // buffer.
    if (tav::fileTruncate(tav::streamHandle(f), ::ftell(f)) != 0)
        Disp_Error_String("Error write_dead_time_positions()");
    tav::closeWrittenFile(f);
}

void colm_liquid_deadtime(short id, short j, DeadTimeStages& s)
{
    // Stage j takes the liquid of stage j - 1. With a condenser at index 0 the first stage served
    // is 2, so condenser liquid is not delayed.
    if (!dead_time_on || j < (s.cond ? 2 : 1) || j > s.nstage - 1)
        return;
    const short source = short(j - 1);
    std::vector<float> L(std::size_t(nc), 0.0f), V(std::size_t(nc), 0.0f);
    float hL = 0.0f, hV = 0.0f;
    if (ReadTrayDeadTimeFile(id, source, L.data(), &hL, V.data(), &hV) != 0)
        return;
    double A = 0.0;
    for (float l : L)
        A += double(l) * s.dtime;
    const double M = s.mole_holdup[source];
    // Takes off the residual f that still flows directly, where f = (A - f + M) / divisor, the
    // rule of colm_deadtime_flows. With A = 10, M = 90 and a divisor of 99, f is 1, q is 0.9 and r
    // is 9. An empty slot skips the division.
    const double q = A > 0.0 ? 1.0 - ((A + M) / (ResidualFlowDivisor + 1.0)) / A : 1.0;
    const double r = A * q;
    for (int i = 0; i < nc; ++i)
        s.bfc[std::size_t(j) * std::size_t(nc) + std::size_t(i)] +=
            float(L[std::size_t(i)] * s.dtime * q);
    // Flow-weighted mean with the feed already there, so it must run before bff grows: 1 at 100
    // mixed with 9 at 200 gives 190.
    if (r + s.bff[j] > 0.0)
        s.bfh[j] = float((double(s.bff[j]) * s.bfh[j] + r * hL) / (r + s.bff[j]));
    s.bff[j] = float(s.bff[j] + r);
}

void colm_deadtime_flows(DeadTimeStages& s)
{
    if (!dead_time_on)
        return;
    for (short j = 0; j < s.nstage; ++j) {
        // The condenser and the last main stage keep their full liquid flow; a stage without flow
        // is passed over because the ratio divides by it.
        if ((j == 0 && s.cond) || j == s.main_stages - 1 || s.tfl[j] <= 0.0f)
            continue;
        const double M = s.mole_holdup[j] > 0.0f ? double(s.mole_holdup[j]) : 0.0;
        // Leaves (flow + holdup) / divisor as the direct flow: 10 with a holdup of 90 and a
        // divisor of 100 becomes 1, a ratio of 0.1. Scaling each component by the same ratio keeps
        // the composition.
        const double ratio = ((s.tfl[j] + M) / ResidualFlowDivisor) / s.tfl[j];
        for (int i = 0; i < nc; ++i)
            s.fl[std::size_t(j) * std::size_t(nc) + std::size_t(i)] *= float(ratio);
        s.tfl[j] = float(s.tfl[j] * ratio);
    }
}
