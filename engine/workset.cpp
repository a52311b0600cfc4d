// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The working set of the unit being calculated, the current-record functions and the column
/// services that read tray profiles and tower data.
#include "engine/workset.h"

#include "engine/EngineMessages.h"
#include "engine/casefiles.h"
#include "engine/jobreset.h"
#include "engine/jobstate.h"
#include "engine/recstore.h"
#include "engine/utilities.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

namespace {

void floorFlows(SBUFFER& s)
{
    for (int i = 0; i < nc && i < 200; ++i)
        if (s.comp_flow[i] < 1e-30f)
            s.comp_flow[i] = 0.0f;
}

template <class T>
void release(T*& p)
{
    dfree(p);
    p = nullptr;
}

template <class T>
void allocate(T*& p)
{
    release(p);
    p = static_cast<T*>(dmalloc(sizeof(T)));
}

void resetWorkingSet()
{
    tav::freeSlotBuffers();
    release(sbuff);
    release(ebuff);
    std::memset(uspec, 0, sizeof uspec);
    nsin = nsout = 0;
    nstrip = 0;
    twr = nullptr;
}

const bool registered = (tav::registerJobReset(&resetWorkingSet), true);

std::int16_t int16At(const CRUDE_IN& c, std::size_t offset)
{
    std::int16_t v;
    std::memcpy(&v, c.bytes + offset, 2);
    return v;
}

float floatAt(const CRUDE_IN& c, std::size_t offset)
{
    float v;
    std::memcpy(&v, c.bytes + offset, 4);
    return v;
}

int countIn(std::int16_t value, int most)
{
    return value < 0 ? 0 : value > most ? most : value;
}

bool isColumnType(short type)
{
    return type == 12 || type == 20 || type == 21 || type == 27;
}

int unitType(short unit)
{
    EBUFFER e;
    if (unit < 1 || Get_Unit_Rec(&e, unit) != 0)
        return 0;
    return e.type;
}

float unitParam(short unit, int k)
{
    EBUFFER e;
    if (unit < 1 || Get_Unit_Rec(&e, unit) != 0 || k < 1 || k > NumUnitParams)
        return 0.0f;
    return e.params[k - 1];
}

} // namespace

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

short while_run_sim()
{
    return sinp ? 1 : 0;
}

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
    struct stat st
    {
    };
    const long long expected = (2LL * count + 3) * stages * 4;
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size == expected)
        return 0;
    DLL_prnmsg(833);
    return 1;
}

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
    ::close(fd);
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
        if (stages[i] < 1 || stages[i] > total || !(pressures[i] > 0.0f))
            continue;
        char number[32];
        const auto r = std::to_chars(number, number + sizeof number, double(pressures[i]),
                                     std::chars_format::scientific, 6);
        *r.ptr = '\0';
        std::fprintf(f, "%d %s\n", int(stages[i]), number);
        ++lines;
    }
    const bool ok = std::fclose(f) == 0;
    return ok && lines >= 2 ? 0 : 1;
}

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

    if (type == 12) {
        CRUDE_IN crude {};
        if (get_towr(unit, &crude) == 0) {
            print->stages = short(floatAt(crude, 10));
            print->strippers = short(countIn(int16At(crude, 0), 10));
            for (int s = 0; s < print->strippers; ++s) {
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
        if (type == 20)
            for (int d = 0; d < 4; ++d)
                print->side_draw_stages[d] = short(param(8 + d));
        if (type == 21)
            for (int d = 0; d < 4; ++d)
                print->side_draw_stages[d] = short(param(16 + 2 * d));
        if (type != 50) {
            int outlet = 0;
            for (short s : e.streams) {
                if (s >= 0)
                    continue;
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
        if (type != 50 && type != 12) {
            const int k = (type == 21 && i > 4) ? 234 + i : 3 + i;
            if (k >= 1 && k <= NumUnitParams)
                print->feed_stages[print->feeds] = short(param(k));
        }
        ++print->feeds;
    }

    if (type != 12 && type != 20)
        return;
    std::FILE* f = KVDIRfopen(unit, "M", "r");
    if (!f)
        return;
    char line[MaxInputLine + 2];
    char token[MaxInputLine + 2];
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
    for (int p = 0; p < npa; ++p) {
        print->pa_flows[p] = values[p];
        print->pa_second[p] = values[npa + p];
        print->pa_third[p] = values[2 * npa + p];
        print->pa_flows_again[p] = values[p];
    }
    if (print->extra_count > 0)
        ffreadx(f, print->extra, short(countIn(print->extra_count, 20)), 6);
    std::fclose(f);
}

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
    if (type == 12) {
        CRUDE_IN crude {};
        if (get_towr(unit, &crude) != 0)
            return 0;
        int last = int(floatAt(crude, 10));
        if (stage == last)
            return 1;
        const int strippers = countIn(int16At(crude, 0), 10);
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
    for (int i = 0; i <= nstrip; ++i)
        if (twr[i] == stage)
            return 1;
    return 0;
}

namespace tav {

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
