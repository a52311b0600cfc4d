// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's time tables per step: piecewise-linear between the rows, then averaged
/// over each step for the rate tables.
#include "previous/reactorkettle4/BatchSchedules.h"

#include "basekit/Nkv.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace vq4 {

namespace {

unsigned scheduleWord(const std::uint8_t* at)
{
    return unsigned(at[0]) | (unsigned(at[1]) << 8);
}

double scheduleDouble(const std::uint8_t* at)
{
    double v = 0.0;
    std::memcpy(&v, at, sizeof v);
    return v;
}

} // namespace

bool ReadScheduleRecord(const Nkv* block, ScheduleRecord& out)
{
    const std::uint8_t* b = block ? block->GetBuffer() : nullptr;
    if (!b || block->GetLength() < 16)
        return false;
    out.units = scheduleWord(b);
    const unsigned n = scheduleWord(b + 2);
    out.rows.clear();
    for (unsigned r = 0; r < n; ++r) {
        const int at = 16 + 16 * int(r);
        if (at + 16 > block->GetLength())
            break;
        out.rows.push_back({scheduleDouble(b + at), scheduleDouble(b + at + 8)});
    }
    return true;
}

NkVector BuildScheduleSteps(ScheduleKind kind,
                            const ScheduleRecord& record,
                            double dt,
                            unsigned steps,
                            double mw,
                            double rho,
                            double start)
{
    NkVector e(int(steps), 0.0);
    if (steps == 0 || dt <= 0.0)
        return e;
    const bool feed = kind == ScheduleKind::Feed;
    const unsigned units = feed ? (record.units > 4 ? 5u : record.units) : 0u;
    const bool cumulative = feed && units >= 3;
    const double factor = units % 3 == 1   ? (mw != 0.0 ? 1.0 / mw : 0.0)
                          : units % 3 == 2 ? rho
                                           : 1.0;
    const std::vector<ScheduleRow>& rows = record.rows;
    const int last = int(steps) - 1;

    double tp = 0.0, qp = kind == ScheduleKind::TempProfile ? start : 0.0, a = 0.0, b = 0.0;
    double cp = rows.empty() ? 0.0 : rows[0].value;
    int jp = 0;
    std::vector<double> rowRates(rows.size(), 0.0);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const double t = rows[r].time;
        double q = 0.0;
        if (cumulative)
            q = t != tp ? (rows[r].value - cp) / (t - tp) * factor : 0.0;
        else
            q = rows[r].value * factor;
        rowRates[r] = q;
        int j = int(std::trunc(t / dt)) + (feed ? 1 : 0);
        if (j > last)
            j = last;
        const double shift = kind == ScheduleKind::TempProfile ? 1.0 : 0.0;
        if (t == 0.0) {
            if (kind != ScheduleKind::DutyProfile)
                e[j] = q;
        } else {
            a = cumulative ? 0.0 : (q - qp) / (t - tp);
        }
        b = q - t * a;
        for (int i = jp; i < j; ++i)
            e[i] = a * ((i + shift) * dt) + b;
        jp = j;
        tp = t;
        qp = q;
        if (r + 1 < rows.size())
            cp = rows[r].value;
    }
    if (cumulative) {
        double lastRate = 0.0;
        if (rows.size() >= 2) {
            const ScheduleRow& x = rows[rows.size() - 2];
            const ScheduleRow& y = rows.back();
            lastRate = y.time != x.time ? (y.value - x.value) / (y.time - x.time) * factor : 0.0;
        }
        e[jp] = lastRate;
        for (int i = jp + 1; i <= last; ++i)
            e[i] = 0.0;
        return e;
    }
    for (int i = jp; i <= last; ++i)
        e[i] = qp;
    if (kind == ScheduleKind::TempProfile || kind == ScheduleKind::DutyProfile)
        return e;

    // Each entry from 1 on becomes the mean rate over the step before it: the trapezoid through
    // the row points inside a step, else the mean of the two ends.
    const NkVector points = e;
    std::vector<bool> replaced(std::size_t(steps), false);
    for (int i = 0; i + 1 <= last; ++i) {
        const double lo = i * dt, hi = (i + 1) * dt;
        double x0 = lo, y0 = points[i], integral = 0.0;
        bool inside = false;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const double t = rows[r].time;
            if (t <= lo || t > hi)
                continue;
            inside = true;
            integral += (t - x0) * (y0 + rowRates[r]) / 2.0;
            x0 = t;
            y0 = rowRates[r];
        }
        if (!inside)
            continue;
        integral += (hi - x0) * (y0 + points[i + 1]) / 2.0;
        if (integral != 0.0) {
            e[i + 1] = integral / dt;
            replaced[std::size_t(i + 1)] = true;
        }
    }
    for (int i = 1; i <= last; ++i)
        if (!replaced[std::size_t(i)])
            e[i] = (points[i - 1] + points[i]) / 2.0;
    return e;
}

} // namespace vq4
