// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The working set of the unit being calculated, the current-record functions and the column
/// services that read tray profiles and tower data.
#include "engine/workset.h"

#include "engine/EngineMessages.h"
#include "engine/RecordAlloc.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/flash/hspflash.h"
#include "engine/jobreset.h"
#include "engine/jobstate.h"
#include "engine/props/StreamProperty.h"
#include "engine/recstore.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/utilities.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using tav::UnitType;

// Holds the shared state of the unit being calculated and the functions that work on it. The
// current-record functions move stream and unit records between the record store and sbuff, ebuff
// and spbuff, so a later call overwrites what an earlier one loaded. The column functions read
// unit parameters, tray profiles and tower data through local records and leave the current ones
// alone. In a dynamic run BackupSout must come before a unit's calculation and ProcessHoldups
// after it, because the hold-up balance mixes the new outlet state with the one kept before. The
// slot buffers exist only between their allocation and release.
float uspec[251] = {};
short nsin = 0;
short nsout = 0;
SINPUTS* sinp = nullptr;
SOUTPUTS* sout = nullptr;
EINPUTS* einp = nullptr;
EOUTPUTS* eout = nullptr;
SPSDIO* spsd = nullptr;
SDIRECT* sdir = nullptr;
XSPEED* xpre = nullptr;
SBUFFER* sbuff = nullptr;
EBUFFER* ebuff = nullptr;
short nstrip = 0;
short* twr = nullptr;
float ReactorLiquid[200] = {};
float ReactorVapor[200] = {};

namespace tav {

// The slot buffers hold 13 int16 ids before their floats.
template <>
inline constexpr std::size_t recordShift<SINPUTS> = 2;

} // namespace tav

namespace {

// Sets each component flow below 1e-30 to exactly zero, negative flows included. It runs after a
// read and before a write, so neither the buffer nor the store carries such residues. The bound of
// 200 keeps the loop inside comp_flow whatever nc is.
void floorFlows(SBUFFER& s)
{
    for (int i = 0; i < nc && i < 200; ++i)
        if (s.comp_flow[i] < 1e-30f)
            s.comp_flow[i] = 0.0f;
}

// Takes the pointer by reference so that the global itself becomes null; other code tests these
// globals for null to learn whether a buffer exists.
template <class T>
void release(T*& p)
{
    tav::freeRecord(p);
    p = nullptr;
}

// Frees a record that is already there before making a new one, so repeated allocation does not
// leak. For the slot buffers the shift of 2 matters: 13 ids take 26 bytes, and 26 + 2 = 28 puts
// the floats that follow on a 4-byte boundary.
template <class T>
void allocate(T*& p)
{
    release(p);
    p = tav::allocateRecord<T>();
}

// Owner: BackupSout; lives from a unit's backup to its first ProcessHoldups call.
SOUTPUTS outletBackup {};
// Unit whose outlets are in outletBackup; 0 means there is no backup, which cannot clash with a
// real unit because ProcessHoldups rejects ids below 1.
int backupUnit = 0;

// Returns the globals to their start values at job shut-down. twr is only cleared, not freed,
// since the column solver owns the list. spbuff is not touched here, as it is declared with the
// record store.
void resetWorkingSet()
{
    backupUnit = 0;
    tav::freeSlotBuffers();
    release(sbuff);
    release(ebuff);
    std::memset(uspec, 0, sizeof uspec);
    nsin = nsout = 0;
    nstrip = 0;
    twr = nullptr;
    std::memset(ReactorLiquid, 0, sizeof ReactorLiquid);
    std::memset(ReactorVapor, 0, sizeof ReactorVapor);
}

// The comma expression runs the registration during static initialization; the bool exists only to
// give that call a place at namespace scope.
const bool registered = (tav::registerJobReset(&resetWorkingSet), true);

// Copies bytes instead of casting the pointer, because the crude record is read at arbitrary byte
// offsets.
std::int16_t int16At(const CRUDE_IN& c, std::size_t offset)
{
    std::int16_t v;
    std::memcpy(&v, c.bytes + offset, 2);
    return v;
}

// The same bytewise read for floats. Offsets such as 10 and 326 are not multiples of 4, so reading
// through a float pointer would be misaligned.
float floatAt(const CRUDE_IN& c, std::size_t offset)
{
    float v;
    std::memcpy(&v, c.bytes + offset, 4);
    return v;
}

// Clamps a count taken from a record to 0..most, so that it can bound a loop over a fixed array:
// with most = 10, a stored 12 gives 10 and -1 gives 0.
int countIn(std::int16_t value, int most)
{
    return value < 0 ? 0 : value > most ? most : value;
}

bool isColumnType(short type)
{
    return tav::isStagedColumn(type);
}

// Reads into a local record, so the current unit in ebuff stays as it is. Returns 0 when the unit
// id is below 1 or the record cannot be read.
int unitType(short unit)
{
    EBUFFER e;
    if (unit < 1 || Get_Unit_Rec(&e, unit) != 0)
        return 0;
    return e.type;
}

// k counts from 1, so parameter k is params[k - 1]; parameter 1 is the unit id that geteqp and
// puteqp store. An unreadable unit or a k out of range gives 0, which callers cannot tell from a
// stored 0.
float unitParam(short unit, int k)
{
    EBUFFER e;
    if (unit < 1 || Get_Unit_Rec(&e, unit) != 0 || k < 1 || k > NumUnitParams)
        return 0.0f;
    return e.params[k - 1];
}

} // namespace

// Makes stream id the current stream. When a record cannot be read, its buffer is zeroed but still
// gets the id, so the caller holds an empty stream with the right number and not the data of the
// previous one.
short getstm(short id)
{
    if (id <= 0) {
        DLL_prnmsg(605, int(id));
        return 2;
    }
    if (!sbuff)
        return 2;
    short status = short(Get_Stream_Rec(sbuff, id));
    if (status != 0)
        std::memset(sbuff, 0, sizeof(SBUFFER));
    sbuff->id = id;
    sbuff->id_again = id;
    if (nspecies > 0 && spbuff) {
        status = short(Get_Species_Rec(spbuff, id));
        if (status != 0) {
            std::memset(spbuff, 0, sizeof(ELEB));
            spbuff->id = id;
        }
    }
    floorFlows(*sbuff);
    return status;
}

short putstm(short id)
{
    if (id < 1) {
        DLL_prnmsg(606, int(id));
        return 2;
    }
    if (!sbuff)
        return 2;
    // Both id fields are rewritten before the write, so a buffer loaded from one stream can be
    // stored under another id.
    sbuff->id = id;
    sbuff->id_again = id;
    floorFlows(*sbuff);
    Put_Stream_Rec(sbuff, id);
    if (nspecies > 0 && spbuff) {
        spbuff->id = id;
        Put_Species_Rec(spbuff, id);
    }
    return 0;
}

// Makes unit id the current unit. After a failed read ebuff is all zero apart from the id fields
// and parameter 1, so no data of the previous unit remains.
short geteqp(short id)
{
    if (!ebuff)
        return 2;
    if (id <= 0) {
        std::memset(ebuff, 0, sizeof(EBUFFER));
        return 2;
    }
    const short status = short(Get_Unit_Rec(ebuff, id));
    if (status != 0)
        std::memset(ebuff, 0, sizeof(EBUFFER));
    ebuff->id = id;
    ebuff->id_again = id;
    ebuff->params[0] = float(id);
    return status;
}

short puteqp(short id)
{
    if (id < 1 || !ebuff)
        return 2;
    ebuff->id = id;
    ebuff->id_again = id;
    ebuff->params[0] = float(id);
    Put_Unit_Rec(ebuff, id);
    return 0;
}

// Counts the inlets, which are the positive entries of the unit's stream list; outlets are
// negative and 0 is an empty place. The list {3, 7, -9, 0} has two inlets and one outlet. The call
// replaces the current unit in ebuff.
short nins(short id)
{
    if (id <= 0 || geteqp(id) != 0)
        return 0;
    short n = 0;
    for (short s : ebuff->streams)
        if (s > 0)
            ++n;
    return n;
}

short nouts(short id)
{
    if (id <= 0 || geteqp(id) != 0)
        return 0;
    short n = 0;
    for (short s : ebuff->streams)
        if (s < 0)
            ++n;
    return n;
}

// The slot buffers live only during a sequential pass, so a non-null sinp is the sign that a pass
// is under way.
short while_run_sim()
{
    return sinp ? 1 : 0;
}

// Reads one stage record of 2 * count + 3 floats: T, P, a third value, then count values for first
// and count for second. With 5 components that is 13 floats or 52 bytes. The outputs are written
// only after the read succeeded.
short gettray(short fd,
              short count,
              short stage,
              float* T,
              float* P,
              float* third,
              float* first,
              float* second)
{
    if (count < 0)
        return 1;
    const int size = (2 * count + 3) * 4;
    std::vector<float> rec(std::size_t(2 * count + 3));
    if (read_rec(fd, stage, size, rec.data()) != 0)
        return 1;
    *T = rec[0];
    *P = rec[1];
    *third = rec[2];
    std::memcpy(first, rec.data() + 3, 4 * std::size_t(count));
    std::memcpy(second, rec.data() + 3 + count, 4 * std::size_t(count));
    return 0;
}

// Writes the record layout that gettray reads; the order of the fields must stay the same in both.
short puttray(short fd,
              short count,
              short stage,
              double T,
              double P,
              double third,
              const float* first,
              const float* second)
{
    if (count < 0)
        return 1;
    std::vector<float> rec(std::size_t(2 * count + 3));
    rec[0] = float(T);
    rec[1] = float(P);
    rec[2] = float(third);
    std::memcpy(rec.data() + 3, first, 4 * std::size_t(count));
    std::memcpy(rec.data() + 3 + count, second, 4 * std::size_t(count));
    return write_rec(fd, stage, (2 * count + 3) * 4, rec.data());
}

short scale_tray(short fd,
                 short count,
                 short stage,
                 float* T,
                 float* P,
                 float* third,
                 float* first,
                 float* second,
                 double divisor)
{
    const short status = gettray(fd, count, stage, T, P, third, first, second);
    // T, P and the third value are never scaled. A divisor of 0 or below leaves the flows as read
    // and the status still reports success.
    if (status == 0 && divisor > 0.0) {
        for (int i = 0; i < count; ++i) {
            first[i] = float(first[i] / divisor);
            second[i] = float(second[i] / divisor);
        }
    }
    return status;
}

short check_prof_size(short fd, short count, short stages)
{
    // The file must hold exactly one record per stage: 5 components and 20 stages give 13 * 20 * 4
    // = 1040 bytes. The product is formed in long long because large counts would overflow int. A
    // profile written for another number of components or stages is thus refused before any stage
    // is read.
    const long long expected = (2LL * count + 3) * stages * 4;
    if (fd >= 0 && tav::fileLength(fd) >= 0 && tav::fileLength(fd) == expected)
        return 0;
    DLL_prnmsg(833);
    return 1;
}

// Fills first with the vapour and second with the liquid component flows of one stage. The file
// size is checked against nc and the stage count in parameter 2 first, and the descriptor is
// closed on both outcomes of that check.
short GetColumnProfile(short unit, short stage, float* first, float* second, float* T, float* P)
{
    if (unit < 1 || !isColumnType(short(unitType(unit))))
        return 1;
    const int fd = KVDIRopen(unit, "P", 0, 0);
    if (fd < 0)
        return 1;
    const short stages = short(unitParam(unit, 2));
    short status = check_prof_size(short(fd), nc, stages);
    if (status == 0) {
        float third = 0.0f;
        status = gettray(short(fd), nc, stage, T, P, &third, first, second);
    }
    tav::fileClose(fd);
    return status == 0 ? 0 : 1;
}

short CreateColumnPressureProfile(short unit,
                                  short count,
                                  const short* stages,
                                  const float* pressures)
{
    if (unit < 1 || !isColumnType(short(unitType(unit))))
        return 1;
    const int total = int(unitParam(unit, 2));
    std::FILE* f = KVDIRfopen(unit, "PP", "w");
    if (!f)
        return 1;
    int lines = 0;
    for (int i = 0; i < count; ++i) {
        // Writing the test as !(p > 0) also drops a NaN pressure, which p <= 0 would let through.
        if (stages[i] < 1 || stages[i] > total || !(pressures[i] > 0.0f))
            continue;
        char number[32];
        // to_chars ignores the locale, so the decimal sign is always a point: 14.7 becomes
        // 1.470000e+01. It writes no terminator, which is why one is added at r.ptr before
        // printing.
        const auto r = std::to_chars(number, number + sizeof number, double(pressures[i]),
                                     std::chars_format::scientific, 6);
        *r.ptr = '\0';
        std::fprintf(f, "%d %s\n", int(stages[i]), number);
        ++lines;
    }
    const bool ok = tav::closeWrittenFile(f) == 0;
    // Too few lines are known only after writing, so a return of 1 can leave a file with no line
    // or one line behind.
    return ok && lines >= 2 ? 0 : 1;
}

// Collects draw, feed, stripper and pump-around data from the unit record, the crude record, the
// stream records and the file "M". The caller must pass a zeroed struct: feeds and side_draws are
// counted up from their present values, extra_count is only read, and an early return leaves the
// fields as they were.
void LoadTowrDrawData(short unit, TOWR_PRINT* print)
{
    if (unit <= 0 || !print)
        return;
    EBUFFER e;
    if (Get_Unit_Rec(&e, unit) != 0)
        return;
    int inlets = 0;
    for (short s : e.streams)
        if (s > 0)
            ++inlets;
    const short type = e.type;
    auto param = [&](int k) { return e.params[k - 1]; };

    if (type == UnitType::TowerPlus) {
        CRUDE_IN crude {};
        if (get_towr(unit, &crude) == 0) {
            print->stages = short(floatAt(crude, 10));
            print->strippers = short(countIn(int16At(crude, 0), 10));
            for (int s = 0; s < print->strippers; ++s) {
                // Stripper blocks are 100 bytes long from byte 326, so the second stripper starts
                // at 426 and its stage count lies at 430. Ten blocks end at 1326, where the
                // 64-byte pump-around blocks begin.
                const std::size_t block = 326 + 100 * std::size_t(s);
                print->stripper_stages[s] = short(floatAt(crude, block + 4));
                print->stripper_draw_stages[s] = short(floatAt(crude, block + 8));
                print->stripper_return_stages[s] = short(floatAt(crude, block + 12));
            }
            print->pumparounds = short(countIn(int16At(crude, 2), 10));
            print->side_draws = short(countIn(int16At(crude, 6), 10));
            for (int i = 0; i < inlets && i < 21; ++i)
                print->feed_stages[i] = short(floatAt(crude, 34 + 4 * std::size_t(i)));
            for (int p = 0; p < print->pumparounds; ++p) {
                const std::size_t block = 1326 + 64 * std::size_t(p);
                print->pa_draw_stages[p] = short(floatAt(crude, block + 4));
                print->pa_return_stages[p] = short(floatAt(crude, block + 8));
            }
            for (int d = 0; d < print->side_draws; ++d)
                print->side_draw_stages[d] = short(floatAt(crude, 2166 + 88 * std::size_t(d) + 4));
        }
    } else {
        if (type == UnitType::Tower)
            for (int d = 0; d < 4; ++d)
                print->side_draw_stages[d] = short(param(8 + d));
        if (type == UnitType::Scds)
            for (int d = 0; d < 4; ++d)
                print->side_draw_stages[d] = short(param(16 + 2 * d));
        if (type != UnitType::BatchColumn) {
            int outlet = 0;
            for (short s : e.streams) {
                if (s >= 0)
                    continue;
                // The first two outlets are not side draws; with outlets -4, -5 and -6 only stream
                // 6 is recorded. The limit of 10 protects side_draw_flows.
                if (++outlet <= 2 || print->side_draws >= 10)
                    continue;
                SBUFFER sd;
                if (Get_Stream_Rec(&sd, short(-s)) == 0)
                    print->side_draw_flows[print->side_draws++] = sd.total_flow;
            }
        }
    }

    for (int i = 0; i < inlets && i < NumUnitStreams; ++i) {
        const short sid = e.streams[i];
        if (sid <= 0 || print->feeds >= 10)
            continue;
        SBUFFER feed;
        if (Get_Stream_Rec(&feed, sid) != 0 || !(feed.total_flow > 0.0f))
            continue;
        print->feed_ids[print->feeds] = sid;
        if (type != UnitType::BatchColumn && type != UnitType::TowerPlus) {
            // Parameter number of the stage of feed i, counted from 0. Feeds 0 to 4 use parameters
            // 3 to 7; from the sixth feed on, Scds continues at 239, while other types go on with
            // 3 + i.
            const int k = (type == UnitType::Scds && i > 4) ? 234 + i : 3 + i;
            if (k >= 1 && k <= NumUnitParams)
                print->feed_stages[print->feeds] = short(param(k));
        }
        ++print->feeds;
    }

    if (type != UnitType::TowerPlus && type != UnitType::Tower)
        return;
    std::FILE* f = KVDIRfopen(unit, "M", "r");
    if (!f)
        return;
    char line[MaxInputLine + 2];
    char token[MaxInputLine + 2];
    // The file is read strictly by position. The first line is skipped by being overwritten, the
    // next two give the key and the value, and then come the side-draw, stripper and pump-around
    // numbers, so the order of these reads must not change.
    fgetline(f, line);
    fgetline(f, line);
    if (popkey(line, token))
        print->result_key = short(tav::parseInteger(token));
    fgetline(f, line);
    if (popkey(line, token))
        print->result_value = float(tav::parseNumber(token));
    ffreadx(f, print->side_draw_flows, short(countIn(print->side_draws, 10)), 6);
    ffreadx(f, print->stripper_flows, short(countIn(print->strippers, 10)), 6);
    const int npa = countIn(print->pumparounds, 10);
    float values[30] = {};
    ffreadx(f, values, short(3 * npa), 6);
    // The numbers are grouped by quantity and not by pump-around. With two pump-arounds, values 0
    // and 1 are the flows, 2 and 3 the second quantity, 4 and 5 the third.
    for (int p = 0; p < npa; ++p) {
        print->pa_flows[p] = values[p];
        print->pa_second[p] = values[npa + p];
        print->pa_third[p] = values[2 * npa + p];
        print->pa_flows_again[p] = values[p];
    }
    if (print->extra_count > 0)
        ffreadx(f, print->extra, short(countIn(print->extra_count, 20)), 6);
    tav::closeWrittenFile(f);
}

// Adds to the liquid leaving a stage all that is drawn from it by side draws, pump-arounds and
// strippers: 100 with a side draw of 20 and a pump-around of 30 gives 150. Without print data the
// result is the liquid itself.
void GetGrossLiquid(int stage, double liquid, const TOWR_PRINT* print, float* out)
{
    double total = liquid;
    if (print) {
        for (int d = 0; d < countIn(print->side_draws, 10); ++d)
            if (print->side_draw_stages[d] == stage)
                total += print->side_draw_flows[d];
        for (int p = 0; p < countIn(print->pumparounds, 10); ++p)
            if (print->pa_draw_stages[p] == stage)
                total += print->pa_flows[p];
        for (int s = 0; s < countIn(print->strippers, 10); ++s)
            if (print->stripper_draw_stages[s] == stage)
                total += print->stripper_flows[s];
    }
    *out = float(total);
}

short IsColmBottom(short unit, short stage)
{
    if (unit < 1 || stage < 1)
        return 0;
    const int type = unitType(unit);
    if (type == UnitType::TowerPlus) {
        CRUDE_IN crude {};
        if (get_towr(unit, &crude) != 0)
            return 0;
        int last = int(floatAt(crude, 10));
        if (stage == last)
            return 1;
        const int strippers = countIn(int16At(crude, 0), 10);
        // Stripper stages are numbered on from the main column, so the bottoms are running sums: a
        // column of 20 stages with strippers of 4 and 3 has its bottoms at 20, 24 and 27.
        for (int s = 0; s < strippers; ++s) {
            last += int(floatAt(crude, 326 + 100 * std::size_t(s) + 4));
            if (stage == last)
                return 1;
        }
        return 0;
    }
    return stage == short(unitParam(unit, 2)) ? 1 : 0;
}

short RunTimeBottomStage(short stage, short bottom)
{
    if (nstrip <= 0)
        return stage == bottom ? 1 : 0;
    if (!twr)
        return 0;
    // The list holds the main column's bottom as well as one per stripper, nstrip + 1 entries in
    // all, hence the <= in the loop.
    for (int i = 0; i <= nstrip; ++i)
        if (twr[i] == stage)
            return 1;
    return 0;
}

namespace {

// Number of components limited to 0..200, the size of the local arrays that the functions below
// index with it.
int components()
{
    return nc < 0 ? 0 : nc > 200 ? 200 : nc;
}

/// The flashed contents of a hold-up: amounts m [lbmol] and enthalpy Hm [Btu] at P, starting from
/// T; false when no flash is available.
bool flashContents(float* m, double P, double Hm, float& T, float& vf)
{
    float V[200] = {}, L[200] = {}, K[200] = {}, species[200] = {};
    float Vt = 0, Lt = 0, Tout = T, Hv = 0, Hl = 0, Ht = 0, vfOut = 0;
    // A missing model is noticed by a change of this counter across the flash call. T and vf are
    // left untouched in that case.
    const int reportsBefore = tav::unavailableModelCount();
    // The hold-up takes the state the flash reached; only a model that is missing stops it.
    static_cast<void>(
        MDL_hspflash(m, P, Hm, 0, T, V, L, &Vt, &Lt, &Tout, &Hv, &Hl, &Ht, K, &vfOut, species));
    if (tav::unavailableModelCount() != reportsBefore)
        return false;
    T = Tout;
    vf = vfOut;
    return true;
}

/// One hold-up step of a stream (steps 2 to 7 of the hold-up balance): the outlet state in flow,
/// T, vf, H, comp (and species when given) is replaced by what leaves the vessel; prev* is the
/// state kept from before the calculation. False when nothing was changed.
struct HoldupState
{
    // The pointers lead straight into the caller's stream, so results are written in place. P is
    // held by value because the hold-up never changes the pressure.
    float* flow;
    float* T;
    float P;
    float* vf;
    float* H;
    float* comp;
    float* species; // may be null
};

bool holdup(double volume,
            float& fraction,
            const HoldupState& s,
            float prevFlow,
            float* prevComp,
            double prevT,
            double prevP,
            double prevVf,
            double prevH)
{
    const int n = components();
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    // An empty vessel whose flow changed by less than 1 % is taken as already full: a flow of
    // 100.5 after 100 differs by 0.5 %, so the fraction becomes 1. This happens before the early
    // returns, so fraction can change even when the result is false.
    if (fraction < 1e-20f && *s.flow > 1e-8f && std::abs(*s.flow - prevFlow) / *s.flow < 0.01f)
        fraction = 1.0f;
    const double dt = system_time_step;
    if (!(dt > 0.0))
        return false;
    const float prevVolume =
        Get_Stream_Property(prevComp, prevT, prevP, prevVf, prevH, PropActualVolume);
    // Hours of previous flow that the vessel contains. A volume of 100 filled to 0.5, with a
    // previous stream of 200 per hour, holds 0.25.
    const double held = prevVolume > 1e-20f ? volume * fraction / prevVolume : 0.0;
    float m[200] = {};
    double total = 0.0;
    for (int i = 0; i < n; ++i) {
        // Flows are per hour and dt is in minutes, hence the 60. With dt = 6, a flow of 10, held =
        // 0.25 and a previous flow of 8, the contents are 1 + 2 = 3.
        m[i] = float(dt * s.comp[i] / 60.0 + held * prevComp[i]);
        total += m[i];
    }
    if (!(total > 0.0))
        return false;
    float speciesAmounts[200] = {};
    if (s.species)
        for (int i = 0; i < nspecies && i < 200; ++i)
            speciesAmounts[i] = float(total * s.species[i] / *s.flow);
    const double Hm = dt * *s.H / 60.0 + held * prevH;
    float T = *s.T, vf = 0.0f;
    if (!flashContents(m, s.P, Hm, T, vf))
        return false;
    const float Vm = Get_Stream_Property(m, T, s.P, vf, Hm, PropActualVolume);
    double r;
    if (Vm > volume) {
        // Only the excess leaves an overfull vessel: contents of 120 in a volume of 100 release 20
        // / 120, one sixth of each component.
        r = (Vm - volume) / Vm;
        fraction = 1.0f;
    } else {
        // While the vessel is still filling, only a trace of 1e-15 in total leaves, which keeps
        // the outlet's composition defined instead of making every flow zero.
        r = 1e-15 / total;
        fraction = float(Vm / volume);
    }
    // Turns the share released during dt back into an hourly rate: one sixth in 6 minutes gives
    // 1.667 per hour, so contents of 3 leave at 5 per hour.
    const double rate = r / (dt / 60.0);
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) {
        s.comp[i] = float(rate * m[i]);
        sum += s.comp[i];
    }
    if (s.species)
        for (int i = 0; i < nspecies && i < 200; ++i)
            s.species[i] = float(rate * speciesAmounts[i]);
    *s.flow = sum;
    *s.H = float(rate * Hm);
    *s.T = T;
    *s.vf = vf;
    return true;
}

} // namespace

short GetLiquidEnteringStage(
    int unit, short stage, float* comp, float* T, float* P, double* H, float* flow)
{
    const int n = components();
    std::fill(comp, comp + n, 0.0f);
    *T = *P = *flow = 0.0f;
    *H = 0.0;
    const int type = unit >= 1 ? unitType(short(unit)) : 0;
    if (!tav::isColumn(type))
        return 0;
    const int stages = int(unitParam(short(unit), 2));
    float vapour[200] = {};
    // Stage 1 has no stage above it, so its liquid can come only from a feed and from pump-around
    // returns.
    if (stage >= 2 && stage <= stages) {
        if (GetColumnProfile(short(unit), short(stage - 1), vapour, comp, T, P) != 0) {
            std::fill(comp, comp + n, 0.0f);
            *T = *P = 0.0f;
            return 0;
        }
        *H = enthalpy(comp, *T, *P, 0, nullptr);
        *flow = vadd(comp, n);
    }
    TOWR_PRINT print {};
    LoadTowrDrawData(short(unit), &print);
    bool added = false;
    for (int k = 0; k < print.feeds && k < 10; ++k) {
        if (print.feed_stages[k] != stage || print.feed_ids[k] <= 0)
            continue;
        SBUFFER feed;
        // A feed that is all vapour, or has no flow, brings no liquid and is passed over. A partly
        // vaporized feed is added whole; the flash at the end separates its vapour.
        if (Get_Stream_Rec(&feed, short(print.feed_ids[k])) != 0 || !(feed.total_flow > 0.0f) ||
            !(feed.vapor_fraction < 1.0f))
            continue;
        for (int i = 0; i < n; ++i)
            comp[i] += feed.comp_flow[i];
        // T and P are still 0 only when no profile stage was read, as for stage 1; the feed then
        // supplies the flash conditions.
        if (*T == 0.0f)
            *T = feed.temperature;
        if (*P == 0.0f)
            *P = feed.pressure;
        *flow += feed.total_flow;
        *H += feed.enthalpy;
        added = true;
        break;
    }
    for (int p = 0; p < print.pumparounds && p < 10; ++p) {
        if (print.pa_return_stages[p] != stage)
            continue;
        float liquid[200] = {}, Td = 0, Pd = 0;
        if (GetColumnProfile(short(unit), print.pa_draw_stages[p], vapour, liquid, &Td, &Pd) != 0)
            continue;
        const float sum = vadd(liquid, n);
        if (!(sum > 0.0f))
            continue;
        // The return has the composition of the draw stage's liquid, scaled to the pump-around
        // flow: a flow of 50 from a liquid of 200 gives a factor of 0.25.
        const double factor = print.pa_flows[p] / sum;
        for (int i = 0; i < n; ++i) {
            liquid[i] = float(liquid[i] * factor);
            comp[i] += liquid[i];
        }
        *flow = vadd(comp, n);
        *H += enthalpy(liquid, Td, Pd, 0, nullptr) + print.pa_second[p];
        added = true;
    }
    // Without a feed or return the profile's liquid is already the answer and no flash is run.
    // After a flash only the liquid part and its enthalpy are kept.
    if (added) {
        float V[200] = {}, L[200] = {}, K[200] = {}, species[200] = {};
        float Vt = 0, Lt = 0, Tout = *T, Hv = 0, Hl = 0, Ht = 0, vf = 0;
        const int reportsBefore = tav::unavailableModelCount();
        static_cast<void>(MDL_hspflash(comp, *P, *H, 0, *T, V, L, &Vt, &Lt, &Tout, &Hv, &Hl, &Ht, K,
                                       &vf, species));
        if (tav::unavailableModelCount() != reportsBefore)
            return 0;
        *T = Tout;
        *H = Hl;
        std::copy(L, L + n, comp);
        *flow = vadd(comp, n);
    }
    return 1;
}

// Clears the mark first, so in a steady-state run or without outlet buffers no backup from an
// earlier unit can be taken for this one.
void BackupSout(int unit)
{
    backupUnit = 0;
    if (Dynamics != 0 && sout) {
        outletBackup = *sout;
        backupUnit = unit;
    }
}

void ProcessHoldups(int unit, const float* volume, float* fraction)
{
    if (Dynamics == 0 || !sout || unit < 1)
        return;
    // A backup of another unit would mix two vessels' contents, so the outlets are left unchanged
    // and the mismatch is shown.
    if (unit != backupUnit) {
        tav::host().messageBox("ProcessHoldups UopID = " + std::to_string(unit) +
                                   " BackupID = " + std::to_string(backupUnit),
                               "Error", tav::MbOk);
        return;
    }
    const SOUTPUTS& b = outletBackup;
    for (int i = 0; i < nsout && i < NumSlots; ++i) {
        if (!(volume[i] > 0.0f) || !(sout->flow[i] > 0.0f))
            continue;
        const HoldupState state {&sout->flow[i],
                                 &sout->temp[i],
                                 sout->pres[i],
                                 &sout->vfrac[i],
                                 &sout->enth[i],
                                 sout->comp[i],
                                 eout && nspecies > 0 ? eout->flow[i] : nullptr};
        float prevComp[200];
        // The backup is a packed record: its flows are copied bytewise, not through a float*.
        std::memcpy(prevComp, &b.comp[i], sizeof prevComp);
        holdup(volume[i], fraction[i], state, b.flow[i], prevComp, b.temp[i], b.pres[i], b.vfrac[i],
               b.enth[i]);
        // Marks the backup as used once a slot was processed, so a second call for this unit needs
        // a new BackupSout. The remaining slots still work, since b keeps its data.
        backupUnit = 0;
    }
}

void ProcessHoldupX(double volume,
                    float* fraction,
                    float* flow,
                    float* T,
                    float* P,
                    float* VF,
                    float* H,
                    float* comp,
                    double,
                    double T0,
                    double P0,
                    double VF0,
                    double H0,
                    float* comp0)
{
    // Needs no backup, as the caller passes the previous state. The previous flow is the sum of
    // comp0, and species are not treated.
    if (Dynamics == 0 || !(volume > 0.0) || !(*flow > 0.0f))
        return;
    const HoldupState state {flow, T, *P, VF, H, comp, nullptr};
    holdup(volume, *fraction, state, vadd(comp0, components()), comp0, T0, P0, VF0, H0);
}

namespace tav {

// Any buffers left from an earlier pass are replaced. Once sinp is set, while_run_sim returns 1.
void allocateSlotBuffers()
{
    allocate(sinp);
    allocate(sout);
    allocate(einp);
    allocate(eout);
    allocate(spsd);
    allocate(sdir);
    allocate(xpre);
}

void freeSlotBuffers()
{
    release(sinp);
    release(sout);
    release(einp);
    release(eout);
    release(spsd);
    release(sdir);
    release(xpre);
}

void allocateCurrentRecords()
{
    allocate(sbuff);
    allocate(ebuff);
    allocate(spbuff);
}

} // namespace tav
