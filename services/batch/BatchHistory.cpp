// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Stop test, history records, stage profiles and stage holdups of the batch column.
#include "services/batch/BatchHistory.h"

#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/casefiles.h"
#include "engine/flash/LiquidSplit.h"
#include "engine/jobpaths.h"
#include "engine/layouts/ColumnParams.h"
#include "engine/props/Distillation.h"
#include "engine/props/LiquidVolume.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "platform/FileHandles.h"
#include "services/batch/BatchRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numeric>

namespace tav::batch {

void ColumnProfile::resize(int stages, int components)
{
    nstage = std::max(stages, 0);
    nc = std::max(components, 0);
    for (auto* v : {&t, &p, &eff, &tfl, &tfv, &hl, &hv})
        v->assign(std::size_t(nstage), 0.0);
    fl.assign(std::size_t(nstage * nc), 0.0);
    fv.assign(std::size_t(nstage * nc), 0.0);
}

namespace {

constexpr int HeadSize = 50;
constexpr short ProfileNotOpened = 812;

/// Stage profile of (unit, step) opened through the job's file list; -1 when it is not listed
/// or cannot be opened. `create` makes it afresh.
short openProfile(short unit, short step, bool create)
{
    char name[200];
    if (create) {
        Check_File_List(unit, step, "$BPRF", name);
        if (name[0] == '\0')
            return -1;
        std::remove(Get_Job_File(name));
        short notEmpty = 0;
        return open_binary(Get_Job_File(name), &notEmpty);
    }
    if (!Check_Exsisting_File_List(unit, step, "$BPRF", name))
        return -1;
    const int fd = tav::fileOpen(Get_Job_File(name), tav::OpenReadWrite);
    return short(fd);
}

/// Standard liquid volume fraction of components c1 to c2 (0-based) of the amounts.
double volumeFraction(const float* amounts, int c1, int c2)
{
    double part = 0, all = 0;
    for (int i = 0; i < nc; ++i) {
        float v = 0;
        getv(519.67, 14.696, short(i), &v);
        const double vi = double(v) * amounts[i];
        all += vi;
        if (i >= c1 && i <= c2)
            part += vi;
    }
    return all > 0 ? part / all : 0.0;
}

/// Split fraction of the liquid-liquid split of stage 1's flows.
double stageOneSplit(const ColumnProfile* profile)
{
    if (!profile || profile->nstage < 1)
        return 0.0;
    std::vector<float> y(200, 0.0f), x(200, 0.0f), K(200, 0.0f), species(400, 0.0f);
    for (int i = 0; i < profile->nc && i < 200; ++i) {
        y[std::size_t(i)] = float(profile->fv[std::size_t(i)]);
        x[std::size_t(i)] = float(profile->fl[std::size_t(i)]);
    }
    llvkv(y.data(), x.data(), profile->t[0], profile->p[0], K.data(), species.data());
    const float* split = threePhaseRecord();
    return split ? double(split[0]) : 0.0;
}

} // namespace

} // namespace tav::batch

short ckstop(double time,
             double lv,
             float* lastFrac,
             float* lastDev,
             const tav::batch::ColumnProfile* profile)
{
    if (!boper || !accum || boper->stopWhen == 0)
        return 0;
    const B_OPER& op = *boper;
    const int block = op.stopWhen == 1   ? ACCUM::Accumulator
                      : op.stopWhen == 2 ? ACCUM::Distillate
                                         : ACCUM::Pot;
    float amounts[200] = {};
    std::memcpy(amounts, accum->block(block), sizeof amounts);
    double n = 0;
    for (int i = 0; i < nc; ++i)
        n += amounts[i];
    if (!(n > 0))
        return 0;
    // The mass needs the components' molecular weights: only the mass tests take it.
    auto massOf = [&amounts]() { return double(fmass(amounts)); };
    const double target = op.stopValue;
    const int c1 = std::clamp<int>(op.stopComp1, 1, std::max<int>(nc, 1)) - 1;
    const int c2 = op.stopComp2 > op.stopComp1
                       ? std::clamp<int>(op.stopComp2, 1, std::max<int>(nc, 1)) - 1
                       : c1;
    auto rangeOf = [&](bool mass) {
        float part[200] = {};
        for (int i = c1; i <= c2; ++i)
            part[i] = amounts[i];
        return mass ? double(fmass(part)) : double(std::accumulate(part, part + nc, 0.0f));
    };
    const double tol = op.stopTol;
    short stop = 0;
    double d = 0;
    bool overshoot = true;
    auto within = [&]() {
        if (std::fabs(d) < tol)
            stop = 1;
    };
    switch (op.stopKind) {
    case 0:
        d = 1 - target / n;
        within();
        break;
    case 1: {
        const double m = massOf();
        d = m > 0 ? 1 - target / m : 0;
        within();
        break;
    }
    case 2: {
        float v = 0;
        const double B = bpsd(amounts, &v);
        const double V = B / 24.0 * 42.0 / 7.48;
        d = V > 0 ? 1 - target / V : 0;
        within();
        break;
    }
    case 3:
        d = target != 0 ? rangeOf(false) / n / target - 1 : 0;
        within();
        break;
    case 4: {
        const double m = massOf();
        d = target != 0 && m > 0 ? rangeOf(true) / m / target - 1 : 0;
        within();
        break;
    }
    case 5:
        d = target != 0 ? tav::batch::volumeFraction(amounts, c1, c2) / target - 1 : 0;
        within();
        break;
    case 8:
        d = target != 0 ? accum->block(block)[ACCUM::Temperature] / target - 1 : 0;
        within();
        break;
    case 11:
        d = target != 0 ? lv / target - 1 : 0;
        within();
        break;
    case 9: {
        const double f = tav::batch::stageOneSplit(profile);
        if (f > 0 && f < 1)
            stop = 1;
        overshoot = false;
        break;
    }
    case 10: {
        const double f = tav::batch::stageOneSplit(profile);
        if (f < 0.00001 || f > 0.9999)
            stop = 1;
        overshoot = false;
        break;
    }
    default: {
        // Purity extremes: stop once the range's mole fraction has passed its maximum (kind 6)
        // or its minimum (kind 7 and others).
        const double x = rangeOf(false) / n;
        if (op.stopKind == 6 ? x < *lastFrac : x > *lastFrac)
            stop = 1;
        *lastFrac = float(x);
        break;
    }
    }
    if (overshoot) {
        const double L = *lastDev;
        if (std::fabs(d) > 1.001 * std::fabs(L) && std::fabs(L) < 0.5)
            stop = 1;
        if (std::fabs(d) > 1.2 * std::fabs(L))
            stop = 1;
        if (d * L < 0 && std::fabs(L) < 0.5)
            stop = 1;
    }
    *lastDev = float(d);
    if (op.minTime > 0 && time < op.minTime)
        stop = 0;
    return stop;
}

void put_batch_record(short fd,
                      long r,
                      double time,
                      short kind,
                      short number,
                      short phase,
                      const float* ten,
                      const float* values)
{
    if (fd < 0 || r < 0)
        return;
    const int count = std::max<int>(nc, 0);
    std::vector<unsigned char> buf(std::size_t(tav::batch::HeadSize + 4 * count), 0);
    const float t = float(time);
    std::memcpy(buf.data(), &t, 4);
    std::memcpy(buf.data() + 4, &kind, 2);
    std::memcpy(buf.data() + 6, &number, 2);
    std::memcpy(buf.data() + 8, &phase, 2);
    if (ten)
        std::memcpy(buf.data() + 10, ten, 40);
    if (values)
        std::memcpy(buf.data() + tav::batch::HeadSize, values, 4 * std::size_t(count));
    const std::int64_t at = std::int64_t(r) * std::int64_t(buf.size());
    if (tav::fileWriteAt(fd, buf.data(), buf.size(), at) != std::int64_t(buf.size()))
        DLL_dspmsg(" The batch history record %ld could not be written.\n", r);
}

short get_batch_record(short fd,
                       long r,
                       float* time,
                       short* kind,
                       short* number,
                       short* phase,
                       float* ten,
                       float* values)
{
    const int count = std::max<int>(nc, 0);
    std::vector<unsigned char> buf(std::size_t(tav::batch::HeadSize + 4 * count), 0);
    if (fd < 0 || r < 0)
        return 1;
    const std::int64_t got =
        tav::fileReadAt(fd, buf.data(), buf.size(), std::int64_t(r) * std::int64_t(buf.size()));
    if (got < std::int64_t(buf.size()))
        return 1;
    std::memcpy(time, buf.data(), 4);
    std::memcpy(kind, buf.data() + 4, 2);
    std::memcpy(number, buf.data() + 6, 2);
    std::memcpy(phase, buf.data() + 8, 2);
    std::memcpy(ten, buf.data() + 10, 40);
    std::memcpy(values, buf.data() + tav::batch::HeadSize, 4 * std::size_t(count));
    return 0;
}

std::vector<tav::batch::HistoryRecord> tav::batch::historyRecords(double lv,
                                                                  double qc,
                                                                  double qr,
                                                                  double d5,
                                                                  double d6,
                                                                  const ColumnProfile& profile,
                                                                  bool secondProduct)
{
    std::vector<HistoryRecord> out;
    if (!accum)
        return out;
    HistoryRecord head;
    head.values.assign(200, 0.0f);
    head.ten[0] = float(nc);
    head.ten[1] = float(lv);
    head.ten[2] = float(qc);
    head.ten[3] = float(qr);
    head.ten[4] = accum->block(ACCUM::Pot)[ACCUM::Total];
    head.ten[5] = float(d5);
    head.ten[6] = float(d6);
    out.push_back(head);
    struct BlockRecord
    {
        short kind;
        int block;
        short number;
    };
    const BlockRecord blocks[] = {
        {1, ACCUM::Accumulator, 1},  {2, ACCUM::Pot, short(profile.nstage)},
        {3, ACCUM::Distillate, 1},   {4, ACCUM::Decanter, 1},
        {5, ACCUM::DecanterLast, 1},
    };
    for (const BlockRecord& b : blocks) {
        if (b.kind >= 4 && !secondProduct)
            continue;
        const float* blk = accum->block(b.block);
        HistoryRecord r;
        r.kind = b.kind;
        r.number = b.number;
        std::copy(blk + ACCUM::Total, blk + ACCUM::Total + 5, r.ten);
        r.values.assign(blk, blk + 200);
        out.push_back(r);
    }
    if (!boper)
        return out;
    for (int k = 0; k < 5; ++k) {
        const int stage = boper->histStage[k];
        if (stage < 1 || stage > profile.nstage)
            continue;
        const int s = stage - 1;
        const bool vap = boper->histPhase[k] == 1;
        HistoryRecord r;
        r.kind = 6;
        r.number = short(stage);
        r.phase = short(vap ? 1 : 0);
        r.values.assign(200, 0.0f);
        for (int i = 0; i < profile.nc && i < 200; ++i)
            r.values[std::size_t(i)] = float(vap ? profile.fv[std::size_t(s * profile.nc + i)]
                                                 : profile.fl[std::size_t(s * profile.nc + i)]);
        const double total = vap ? profile.tfv[std::size_t(s)] : profile.tfl[std::size_t(s)];
        const double h = vap ? profile.hv[std::size_t(s)] : profile.hl[std::size_t(s)];
        const float vals[5] = {float(total), float(profile.t[std::size_t(s)]),
                               float(profile.p[std::size_t(s)]), float(h * total),
                               vap ? 1.0f : 0.0f};
        std::copy(vals, vals + 5, r.ten);
        out.push_back(r);
    }
    return out;
}

void record(short fd,
            long* next,
            double time,
            double lv,
            double qc,
            double qr,
            double d5,
            double d6,
            const tav::batch::ColumnProfile& profile,
            bool secondProduct)
{
    if (!next)
        return;
    for (const tav::batch::HistoryRecord& r :
         tav::batch::historyRecords(lv, qc, qr, d5, d6, profile, secondProduct))
        put_batch_record(fd, (*next)++, time, r.kind, r.number, r.phase, r.ten, r.values.data());
}

short open_batch_history(short unit, short step)
{
    char name[200];
    Check_File_List(unit, step, "$BHIS", name);
    if (name[0] == '\0')
        return -1;
    std::remove(Get_Job_File(name));
    short notEmpty = 0;
    return open_binary(Get_Job_File(name), &notEmpty);
}

short read_batch_history(short unit, short step)
{
    char name[200];
    if (!Check_Exsisting_File_List(unit, step, "$BHIS", name))
        return -1;
    return short(tav::fileOpen(Get_Job_File(name), tav::OpenReadOnly));
}

short Load_Batch_Profile(short unit, short step, tav::batch::ColumnProfile& profile)
{
    const short fd = tav::batch::openProfile(unit, step, false);
    if (fd < 0) {
        DLL_prnmsg(tav::batch::ProfileNotOpened, int(unit));
        return 1;
    }
    if (check_prof_size(fd, short(profile.nc), short(profile.nstage)) != 0) {
        tav::fileClose(fd);
        return 1;
    }
    std::vector<float> v(static_cast<std::size_t>(profile.nc)),
        l(static_cast<std::size_t>(profile.nc));
    for (int s = 0; s < profile.nstage; ++s) {
        float T = 0, P = 0, E = 0;
        gettray(fd, short(profile.nc), short(s + 1), &T, &P, &E, v.data(), l.data());
        profile.t[std::size_t(s)] = T;
        profile.p[std::size_t(s)] = P;
        profile.eff[std::size_t(s)] = E;
        double tv = 0, tl = 0;
        float liquid[200] = {};
        for (int i = 0; i < profile.nc; ++i) {
            profile.fv[std::size_t(s * profile.nc + i)] = v[std::size_t(i)];
            profile.fl[std::size_t(s * profile.nc + i)] = l[std::size_t(i)];
            tv += v[std::size_t(i)];
            tl += l[std::size_t(i)];
            if (i < 200)
                liquid[i] = l[std::size_t(i)];
        }
        profile.tfv[std::size_t(s)] = tv;
        profile.tfl[std::size_t(s)] = tl;
        float aux[4] = {};
        profile.hl[std::size_t(s)] = tl > 0 ? enthalpy(liquid, T, P, 0, aux) / tl : 0.0;
    }
    tav::fileClose(fd);
    return 0;
}

void Save_Batch_Profile(short unit, short step, const tav::batch::ColumnProfile& profile)
{
    const short fd = tav::batch::openProfile(unit, step, true);
    if (fd < 0)
        return;
    std::vector<float> v(static_cast<std::size_t>(profile.nc)),
        l(static_cast<std::size_t>(profile.nc));
    for (int s = 0; s < profile.nstage; ++s) {
        for (int i = 0; i < profile.nc; ++i) {
            v[std::size_t(i)] = float(profile.fv[std::size_t(s * profile.nc + i)]);
            l[std::size_t(i)] = float(profile.fl[std::size_t(s * profile.nc + i)]);
        }
        puttray(fd, short(profile.nc), short(s + 1), profile.t[std::size_t(s)],
                profile.p[std::size_t(s)], profile.eff[std::size_t(s)], v.data(), l.data());
    }
    tav::fileClose(fd);
}

void Get_Comp_Holdup(const float* x, double T, double P, double holdup, short basis, float* out)
{
    float comp[200] = {};
    double s = 0;
    for (int i = 0; i < nc && i < 200; ++i) {
        comp[i] = x[i];
        s += x[i];
    }
    double M = 0;
    if (holdup > 0 && s > 0) {
        if (basis == 0) {
            float rho = 0;
            ldense(comp, T, P, &rho);
            const double mw = mweight(comp);
            M = mw > 0 ? holdup * rho / mw : 0.0;
        } else if (basis == 1) {
            M = holdup;
        } else {
            const double mw = mweight(comp);
            M = mw > 0 ? holdup / mw : 0.0;
        }
    }
    for (int i = 0; i < nc; ++i)
        out[i] = s > 0 ? float(M * x[i] / s) : 0.0f;
}

void GetStageHoldups(short unit, short step, float* out)
{
    if (unit <= 0 || step <= 0)
        return;
    EBUFFER rec {};
    Get_Unit_Rec(&rec, unit);
    const int N = std::clamp<int>(int(rec.params[tav::batc::NumberOfStages]), 0, MaxBatchStages);
    std::fill(out, out + N, 0.0f);
    if (N < 2)
        return;
    std::vector<float> table(std::size_t(N), 0.0f);
    short basis = short(rec.params[tav::batc::HoldupBasis]);
    table[0] = rec.params[tav::batc::CondenserHoldup];
    for (int s = 1; s <= N - 2; ++s)
        table[std::size_t(s)] = rec.params[tav::batc::StageHoldup];
    if (int(rec.params[tav::batc::HoldupProfileFile]) > 0) {
        char name[300];
        std::snprintf(name, sizeof name, "%s.HPF", infile);
        if (std::FILE* f = std::fopen(Get_Job_File(name), "r")) {
            for (int s = 1; s <= N - 2; ++s)
                table[std::size_t(s)] = 0.0f;
            for (int line = 0; line < 20; ++line) {
                float stage = 0, value = 0;
                if (std::fscanf(f, "%e %e", &stage, &value) != 2)
                    break;
                if (int(stage) > 0 && int(stage) < N)
                    table[std::size_t(int(stage) - 1)] = value;
            }
            std::fclose(f);
            if (N - 1 >= 2)
                linx(table.data(), short(N - 1));
        }
    }
    B_OPER op {};
    if (tav::batch::readStepRecord(unit, step, op) && (op.stageHoldup > 0 || op.condHoldup > 0)) {
        basis = op.holdupUnit;
        table[0] = op.condHoldup;
        for (int s = 1; s <= N - 2; ++s)
            table[std::size_t(s)] = op.stageHoldup;
    }
    const short fd = tav::batch::openProfile(unit, step, false);
    if (fd < 0)
        return;
    if (check_prof_size(fd, nc, short(N)) == 0) {
        std::vector<float> v(static_cast<std::size_t>(nc)), l(static_cast<std::size_t>(nc)),
            h(static_cast<std::size_t>(nc));
        for (int s = 1; s <= N - 1; ++s) {
            float T = 0, P = 0, E = 0;
            if (gettray(fd, nc, short(s), &T, &P, &E, v.data(), l.data()) != 0)
                break;
            Get_Comp_Holdup(l.data(), T, P, table[std::size_t(s - 1)], basis, h.data());
            out[s - 1] = std::accumulate(h.begin(), h.end(), 0.0f);
        }
    }
    tav::fileClose(fd);
}

short Get_IUHold(short i, const tav::batch::HoldupFlags& flags)
{
    const short b = bhold ? bhold->unit : short(0);
    if (i == 0 && flags.cond)
        return b;
    if (i == flags.mainStages - 1 && flags.rb)
        return b;
    return flags.Var_Holdup ? short(1) : b;
}
