// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The rate-based simultaneous-correction column: the efficiency loop (component Murphree
/// efficiencies from the rate model, refined around repeated Newton solves), the simultaneous
/// mode (the rate model's outlet vapour in the stage rows of the Newton solve) with the
/// difference derivatives of those rows, and the report command `MT_test`.
#include "columns/RateBased.h"
#include "columns/ScdsWork.h"
#include "columns/crudetwr.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/flash/tpflash.h"
#include "engine/idnames.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/thermo/CompVector.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/KValues.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/reports/ColumnStages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr short ReportHeadPacked = 3281;
constexpr short ReportHeadTray = 3282;
constexpr short NotRateBased = 3284;
constexpr short NotAColumn = 811;
/// "Error: column %d: stage %d runs at %.0f %% of flooding; not calculated."
constexpr short PastFlooding = 5863;
/// "Error: column %d runs past flooding; not calculated."
constexpr short FloodedColumn = 5862;
constexpr short FloodingNotJudgedWarning = 5461;
constexpr int ScdsType = tav::unitCode(tav::UnitType::Scds);

/// Vapour of each feed and its enthalpy [Btu/h], summed by stage into the work's
/// `feed_vapour_flows` and `feed_vapour_enthalpy`: all of a vapour feed (with its own enthalpy),
/// none of a liquid one, the flashed vapour of a two-phase feed at its temperature and pressure.
/// (The vapour a dynamic column's stage holds stays above its liquid: it enters no stage from
/// below.) False, the warning noted, when a two-phase feed's flash did not converge.
bool feed_vapour_parts(tav::scds::SCDS_WK& w)
{
    const int c = w.nc;
    std::vector<double> fv(std::size_t(w.nstage * c), 0.0), hv(std::size_t(w.nstage), 0.0);
    for (const tav::scds::Feed& f : w.feeds) {
        if (f.held)
            continue;
        const std::size_t o = std::size_t((f.stage - 1) * c);
        if (f.vf >= 0.999) {
            for (int i = 0; i < c; ++i)
                fv[o + std::size_t(i)] += f.comp[std::size_t(i)];
            hv[std::size_t(f.stage - 1)] += f.enth;
        } else if (f.vf > 1e-6) {
            std::vector<float> z(200, 0.0f), V(200, 0.0f), L(200, 0.0f), Vt(1), Lt(1), Hv(1), Hl(1),
                Ht(1), vf(1), K(200, 1.0f), dH(1), species(1000, 0.0f);
            for (int i = 0; i < c; ++i)
                z[std::size_t(i)] = float(f.comp[std::size_t(i)]);
            if (!tav::flashConverged(tpflash(z.data(), 0.0, f.temp, f.pres, V.data(), L.data(),
                                             Vt.data(), Lt.data(), Hv.data(), Hl.data(), Ht.data(),
                                             vf.data(), K.data(), dH.data(), species.data()),
                                     "SCDS " + std::to_string(int(w.unitId)) + " feed to stage " +
                                         std::to_string(f.stage) + ", its vapour",
                                     "the rate-based stages are not solved"))
                return false;
            for (int i = 0; i < c; ++i)
                fv[o + std::size_t(i)] += V[std::size_t(i)];
            float h = 0.0f;
            hv[std::size_t(f.stage - 1)] += enthalpy(V.data(), f.temp, f.pres, 1, &h);
        }
    }
    w.feed_vapour_flows = std::move(fv);
    w.feed_vapour_enthalpy = std::move(hv);
    return true;
}

/// The vapour entering stage j (from the stage below and the feeds' vapour on it) and the
/// liquid leaving it, from the stage variables given, as rates [lbmol/h] (the work's flows are
/// amounts per step in a dynamic column).
void stage_inputs(const tav::scds::SCDS_WK& w,
                  int j,
                  const double* vBelow,
                  const double* l,
                  std::vector<float>& vin,
                  std::vector<float>& liq)
{
    vin.assign(200, 0.0f);
    liq.assign(200, 0.0f);
    const double s = w.flowScale > 0.0 ? 1.0 / w.flowScale : 1.0;
    for (int i = 0; i < w.nc; ++i) {
        double v = vBelow ? vBelow[i] : 0.0;
        if (!w.feed_vapour_flows.empty())
            v += w.feed_vapour_flows[std::size_t(j * w.nc + i)];
        vin[std::size_t(i)] = float(s * v);
        liq[std::size_t(i)] = float(s * l[i]);
    }
}

/// The rate model of stage j from the vapour entering and the liquid leaving [lbmol/h] at T, P.
/// A stage whose reference component the work holds keeps it (the model's reduced matrices are
/// taken against it).
void rate_stage(const tav::scds::SCDS_WK& w,
                int j,
                const float* vin,
                const float* liq,
                double T,
                double P,
                double* Emv,
                double* yout)
{
    mt_stage = short(j);
    const short keep = pos_fixed;
    if (std::size_t(j) < w.rateReference.size() && w.rateReference[std::size_t(j)] >= 0) {
        maxy_pos = w.rateReference[std::size_t(j)];
        pos_fixed = 1;
    }
    mt_rate_stage(w.rateData, j, vin, liq, T, P, Emv, yout);
    pos_fixed = keep;
}

/// The rate model gives the vapour leaving of every component but its reference component
/// from that component's own transfer and leaves the reference the rest, which makes the
/// prediction depend on the reference chosen. The reference a of the prediction y takes its own
/// value from the model with the next component as reference, and the prediction is made to sum
/// to 1: it is then the same whichever component is the reference.
void own_prediction(const tav::scds::SCDS_WK& w,
                    int j,
                    const float* vin,
                    const float* liq,
                    double T,
                    double P,
                    std::vector<double>& y)
{
    const int c = w.nc, a = maxy_pos;
    double V = 0, L = 0;
    for (int i = 0; i < c; ++i) {
        V += vin[i];
        L += liq[i];
    }
    if (c < 3 || a < 0 || a >= c || !(V > 0.0) || !(L > 0.0))
        return;
    int b = -1;
    double best = -100;
    for (int i = 0; i < c; ++i) {
        const double x = liq[i] / L;
        if (i != a && x > 0.005 && x + vin[i] / V > best) {
            best = x + vin[i] / V;
            b = i;
        }
    }
    if (b < 0)
        return;
    std::vector<double> E(std::size_t(c), 1.0), yb(y);
    const short keep = pos_fixed;
    pos_fixed = 1;
    maxy_pos = short(b);
    mt_stage = short(j);
    mt_rate_stage(w.rateData, j, vin, liq, T, P, E.data(), yb.data());
    pos_fixed = keep;
    maxy_pos = short(a);
    y[std::size_t(a)] = yb[std::size_t(a)];
    double sum = 0;
    for (int i = 0; i < c; ++i)
        sum += y[std::size_t(i)];
    if (sum > 0.0)
        for (double& v : y)
            v /= sum;
}

/// Whether the codes of the rate model are of their lists; a message names one that is not.
bool codes_known(const tav::scds::SCDS_WK& w)
{
    const RateColumn& c = w.rateData;
    // The codes of the methods: a code outside its list would rate nothing. The flooding
    // method's 3 reads the chart as 2 does (the tray form's third choice stores it).
    const struct
    {
        bool asked;
        int code, parameter, most;
        const char* what;
    } codes[] = {
        {c.mode == RatePacked, c.packing.correlation, 153, 2, "packing correlation"},
        {c.mode == RateTrays, c.trays.correlation, 162, 2, "tray mass-transfer correlation"},
        {c.mode == RateTrays, c.trays.type, 61, 3, "flooding method"},
    };
    for (const auto& k : codes)
        if (k.asked && (k.code < 0 || k.code > k.most)) {
            DLL_dspmsg("\n SCDS %d: the %s %d (parameter %d) is not one of 0 to %d; the "
                       "rate-based stages are not calculated.\n",
                       w.unitId, k.what, k.code, k.parameter, k.most);
            return false;
        }
    // The geometry the stages need (diameters, heights, weirs, the packing's size, area,
    // voids and constants) is the data check's: every value it reads is above 0 here.
    return true;
}

/// The rate model's switches of the column's parameters (its packed liquid's model, 180; the
/// flash of an outlet vapour far from saturation, 196) for the life of a calculation, and the
/// flooding chart of its trays when asked for; all reset at its end.
class RateSwitches
{
public:
    explicit RateSwitches(bool floodChart)
    {
        MT_PackLiqModel = short(uspec[180]);
        iBackCondense = short(uspec[196]);
        if (floodChart)
            read_flood_data();
    }
    ~RateSwitches()
    {
        MT_PackLiqModel = 0;
        iBackCondense = 0;
        pos_fixed = 0;
        free_flood_data();
    }
    RateSwitches(const RateSwitches&) = delete;
    RateSwitches& operator=(const RateSwitches&) = delete;
};

/// The vapour from below that stage j's efficiency rows measure component i against: the
/// next stage's vapour, under the bottom stage of a column without reboiler its last feed.
double vapour_below(const tav::scds::SCDS_WK& w, int j, int i)
{
    const int n = w.nstage;
    if (j < n - 1 && w.tfv[std::size_t(j + 1)] > 0.0)
        return w.v(j + 1, i) / w.tfv[std::size_t(j + 1)];
    if (j == n - 1 && !w.rb && !w.feeds.empty() && w.feeds.back().flow > 0.0)
        return w.feeds.back().comp[std::size_t(i)] / w.feeds.back().flow;
    return 0.0;
}

/// The Murphree efficiencies of a profile solved by the rate model's rows (each component's
/// vapour against the vapour from below and its equilibrium at the stage's K-values), which its
/// rows held, for any further solve on efficiencies.
void held_efficiencies(tav::scds::SCDS_WK& w)
{
    using namespace tav::scds;
    const int c = w.nc;
    for (int j = w.rateData.first; j <= w.rateData.last; ++j) {
        StageProps s;
        stage_properties(w, j, false, s);
        const double V = w.tfv[std::size_t(j)], L = w.tfl[std::size_t(j)];
        for (int i = 0; i < c; ++i) {
            const double yb = vapour_below(w, j, i);
            const double y = V > 0.0 ? w.v(j, i) / V : 0.0;
            const double x = L > 0.0 ? w.l(j, i) / L : 0.0;
            const double D = s.K[std::size_t(i)] * x - yb;
            w.effc[std::size_t(j * c + i)] = std::fabs(D) > 1e-12 ? (y - yb) / D : 1.0;
        }
    }
}

} // namespace

namespace tav::scds {

bool mt_rated_stage(const SCDS_WK& w, int j)
{
    return !(j == 0 && w.cond) && !(j == w.nstg1() && w.rb);
}

void mt_stage_rate(const SCDS_WK& w, int j, double* Emv, double* yout)
{
    for (int i = 0; i < w.nc; ++i)
        Emv[i] = 1.0;
    if (!mt_rated_stage(w, j))
        return;
    std::vector<float> vin, liq;
    const bool below = j + 1 < w.nstage;
    stage_inputs(w, j, below ? w.fv.data() + std::size_t((j + 1) * w.nc) : nullptr,
                 w.fl.data() + std::size_t(j * w.nc), vin, liq);
    rate_stage(w, j, vin.data(), liq.data(), w.t[std::size_t(j)], w.p[std::size_t(j)], Emv, yout);
}

std::vector<double> mt_rows(const SCDS_WK& w,
                            int j,
                            const double* v,
                            const double* vBelow,
                            double T,
                            const double* l,
                            const std::vector<double>* fixedPrediction,
                            std::vector<double>* prediction)
{
    const int c = w.nc;
    const double P = w.p[std::size_t(j)];
    double V = 0, L = 0;
    for (int i = 0; i < c; ++i) {
        V += v[i];
        L += l[i];
    }
    std::vector<double> ystar(std::size_t(c), 0.0);
    // The model's own prediction and the tray hydraulics take the same liquid again.
    const RateRepeats repeats;
    if (fixedPrediction) {
        ystar = *fixedPrediction;
    } else {
        std::vector<float> vin, liq;
        stage_inputs(w, j, vBelow, l, vin, liq);
        std::vector<double> Emv(std::size_t(c), 1.0);
        for (int i = 0; i < c; ++i)
            ystar[std::size_t(i)] = V > 0.0 ? v[i] / V : 0.0;
        rate_stage(w, j, vin.data(), liq.data(), T, P, Emv.data(), ystar.data());
        own_prediction(w, j, vin.data(), liq.data(), T, P, ystar);
    }
    if (prediction)
        *prediction = ystar;
    tav::CompVector y = tav::compVector(), x = tav::compVector(), K = tav::compVectorFilled(1.0f);
    tav::AuxVector aux {};
    for (int i = 0; i < c; ++i) {
        y[std::size_t(i)] = V > 0.0 ? float(v[i] / V) : 0.0f;
        x[std::size_t(i)] = L > 0.0 ? float(l[i] / L) : 0.0f;
    }
    MDL_KVL(y.data(), x.data(), T, P, K.data(), aux.data());
    // The bubble point is that of the liquid with its own equilibrium vapour (the vapour leaving
    // a rated stage is not in equilibrium with its liquid).
    double sumKx = 0.0;
    {
        tav::CompVector Ke = tav::compVectorFilled(1.0f), ye = tav::compVector();
        mt_equilibrium(x.data(), y.data(), T, P, Ke.data(), ye.data(), &sumKx);
    }
    // For every component but the rate model's reference component the vapour leaving has the
    // composition the model predicts; the last row puts the liquid at its bubble point. (In a
    // dynamic column's step every row is an amount per step, the bubble point's too.)
    const double f0 = w.fconst / w.flowScale;
    std::vector<double> rows(std::size_t(c), 0.0);
    int k = 0;
    double bubble = -1.0;
    for (int i = 0; i < c; ++i) {
        const double Ki = std::min(double(K[std::size_t(i)]), 1e5), xi = x[std::size_t(i)];
        const double ys = ystar[std::size_t(i)];
        if (i == maxy_pos || k >= c - 1)
            continue;
        double G = w.fconst * (ys - y[std::size_t(i)]);
        if (Ki >= 100.0 && Ki * xi * 10000.0 < ys)
            G *= f0 * (xi - ys / 10000.0 / Ki / 1000.0);
        rows[std::size_t(k++)] = -G;
    }
    bubble += sumKx;
    rows[std::size_t(c - 1)] = w.flowScale * bubble;
    return rows;
}

namespace {

/// The rate model's equations on rated stage j of the work's profile: the vapour leaving that
/// the model predicts (as the rows take it, whatever the reference component), the liquid's
/// bubble-point sum of K x, and the largest of |y - y*| and |sum K x - 1|.
struct RateResidual
{
    std::vector<double> ystar;
    double bubble = 1.0, worst = 0.0;
};

RateResidual rate_residual(const SCDS_WK& w, int j)
{
    const int c = w.nc;
    const std::size_t o = std::size_t(j * c);
    const double* below = j + 1 < w.nstage ? w.fv.data() + o + std::size_t(c) : nullptr;
    RateResidual r;
    const std::vector<double> rows = mt_rows(w, j, w.fv.data() + o, below, w.t[std::size_t(j)],
                                             w.fl.data() + o, nullptr, &r.ystar);
    r.bubble = rows[std::size_t(c - 1)] / w.flowScale + 1.0;
    r.worst = std::fabs(r.bubble - 1.0);
    const double V = w.tfv[std::size_t(j)];
    for (int i = 0; i < c && V > 0.0; ++i)
        r.worst = std::max(r.worst, std::fabs(w.v(j, i) / V - r.ystar[std::size_t(i)]));
    return r;
}

} // namespace

void mt_row_derivatives(
    const SCDS_WK& w, int j, std::vector<double>& A, std::vector<double>& B, std::vector<double>& C)
{
    const int c = w.nc, m = w.ibrow();
    const bool below = j + 1 < w.nstage;
    std::vector<double> v(w.fv.begin() + std::ptrdiff_t(j * c),
                          w.fv.begin() + std::ptrdiff_t((j + 1) * c));
    std::vector<double> l(w.fl.begin() + std::ptrdiff_t(j * c),
                          w.fl.begin() + std::ptrdiff_t((j + 1) * c));
    std::vector<double> vb(std::size_t(c), 0.0);
    if (below)
        vb.assign(w.fv.begin() + std::ptrdiff_t((j + 1) * c),
                  w.fv.begin() + std::ptrdiff_t((j + 2) * c));
    double T = w.t[std::size_t(j)];
    // The steps below evaluate the rate model on the same liquid again and again.
    const RateRepeats repeats;
    pos_fixed = 0;
    std::vector<double> ystar;
    const std::vector<double> base =
        mt_rows(w, j, v.data(), below ? vb.data() : nullptr, T, l.data(), nullptr, &ystar);
    pos_fixed = 1;
    for (int k = 0; k < c; ++k) {
        const int r = c + 1 + k;
        for (int col = 0; col < m; ++col) {
            A[std::size_t(r * m + col)] = 0.0;
            B[std::size_t(r * m + col)] = 0.0;
            C[std::size_t(r * m + col)] = 0.0;
        }
    }
    auto store = [&](std::vector<double>& M, int col, const std::vector<double>& rows, double d) {
        for (int k = 0; k < c; ++k)
            M[std::size_t((c + 1 + k) * m + col)] =
                (rows[std::size_t(k)] - base[std::size_t(k)]) / d;
    };
    const double V = w.tfv[std::size_t(j)];
    for (int i = 0; i < c; ++i) {
        const double d = std::max(0.005 * v[std::size_t(i)], 1e-5 * V);
        v[std::size_t(i)] += d;
        store(B, i, mt_rows(w, j, v.data(), below ? vb.data() : nullptr, T, l.data(), &ystar), d);
        v[std::size_t(i)] -= d;
    }
    for (int i = 0; i < c; ++i) {
        double d = std::max(0.005 * l[std::size_t(i)], 1e-12);
        if (l[std::size_t(i)] > 1e-10)
            d = -d;
        l[std::size_t(i)] += d;
        store(B, c + 1 + i, mt_rows(w, j, v.data(), below ? vb.data() : nullptr, T, l.data()), d);
        l[std::size_t(i)] -= d;
    }
    T += 0.2;
    store(B, c, mt_rows(w, j, v.data(), below ? vb.data() : nullptr, T, l.data()), 0.2);
    T -= 0.2;
    if (below) {
        const double Vb = w.tfv[std::size_t(j + 1)];
        for (int i = 0; i < c; ++i) {
            const double d = std::max(0.005 * vb[std::size_t(i)], 1e-5 * Vb);
            vb[std::size_t(i)] += d;
            store(C, i, mt_rows(w, j, v.data(), vb.data(), T, l.data()), d);
            vb[std::size_t(i)] -= d;
        }
    }
    pos_fixed = 0;
}

std::vector<std::vector<double>> mt_profile_prediction(const SCDS_WK& w)
{
    std::vector<std::vector<double>> out(std::size_t(w.nstage));
    if (!w.rateSolved)
        return out;
    const RateSwitches switches(w.rateData.mode == RateTrays && w.rateData.trays.type > 1);
    for (int j = w.rateData.first; j <= w.rateData.last; ++j)
        if (mt_rated_stage(w, j))
            out[std::size_t(j)] = rate_residual(w, j).ystar;
    return out;
}

void mt_write_residuals(const SCDS_WK& w)
{
    if (w.rateData.mode == RateNone || w.iextr)
        return;
    std::vector<std::array<double, 4>> rows;
    if (w.rateSolved) {
        const RateSwitches switches(w.rateData.mode == RateTrays && w.rateData.trays.type > 1);
        for (int j = w.rateData.first; j <= w.rateData.last; ++j) {
            if (!mt_rated_stage(w, j))
                continue;
            const RateResidual r = rate_residual(w, j);
            int worst = 0;
            double largest = -1.0;
            const double V = w.tfv[std::size_t(j)];
            for (int i = 0; i < w.nc && V > 0.0; ++i) {
                const double d = std::fabs(w.v(j, i) / V - r.ystar[std::size_t(i)]);
                if (d > largest) {
                    largest = d;
                    worst = i;
                }
            }
            rows.push_back({double(j + 1), double(worst), std::max(largest, 0.0), r.bubble - 1.0});
        }
    }
    std::FILE* f = KVDIRfopen(short(w.unitId), "RR", "w");
    if (!f)
        return;
    std::fprintf(f, "rate residuals %d %.3e %.3e\n", int(rows.size()), tower::RateTolerance,
                 tower::EquilibriumTolerance);
    for (const auto& r : rows)
        std::fprintf(f, "%d %d %.6e %.6e\n", int(r[0]), int(r[1]), r[2], r[3]);
    tav::closeWrittenFile(f);
}

int mt_rows_solve(SCDS_WK& w)
{
    const RateSwitches switches(w.rateData.mode == RateTrays && w.rateData.trays.type > 1);
    w.MT_Model = true;
    w.eff_opt = 0;
    const int converged = scds_newton(w);
    w.MT_Model = false;
    w.eff_opt = 2;
    held_efficiencies(w);
    return converged;
}

namespace {

/// Judges a solved rate-based column's hydraulics. A rated stage past its flooding limit lies
/// outside the range of every tray and packing correlation the rate model uses (the liquid is
/// carried up the column, no stage operates there): the column fails, its status and the run's
/// messages naming the column, its most loaded stage and its fraction of flooding, and false is
/// returned. A rated stage whose flooding cannot be judged (its packing without a void fraction
/// or area, trays without a flooding velocity) is a warning, naming the first such stage: the run
/// has not shown that the column is below flooding.
bool judgeFlooding(const SCDS_WK& w)
{
    double worst = 0.0;
    int at = -1, unjudged = -1;
    std::vector<float> vin, liq;
    for (int j = w.rateData.first; j <= w.rateData.last; ++j) {
        if (!mt_rated_stage(w, j))
            continue;
        const bool below = j + 1 < w.nstage;
        stage_inputs(w, j, below ? w.fv.data() + std::size_t((j + 1) * w.nc) : nullptr,
                     w.fl.data() + std::size_t(j * w.nc), vin, liq);
        const double f = mt_stage_flooding(w.rateData, j, vin.data(), liq.data(),
                                           w.t[std::size_t(j)], w.p[std::size_t(j)]);
        if (f == FloodingNotJudged && unjudged < 0)
            unjudged = j;
        if (f > worst) {
            worst = f;
            at = j;
        }
    }
    if (unjudged >= 0) {
        const char* why = w.rateData.mode == RateTrays
                              ? "its trays have no flooding velocity"
                              : "its packing has no void fraction, area or flooding constants";
        const std::string text =
            tav::messageText(FloodingNotJudgedWarning, int(w.unitId), unjudged + 1, why);
        tav::host().printMessage(text);
        tav::noteRunWarning(text);
    }
    if (at < 0 || !(worst > 1.0))
        return true;
    const std::string text = tav::messageText(PastFlooding, int(w.unitId), at + 1, 100.0 * worst);
    tav::host().printMessage(text);
    tav::noteRunWarning(text);
    DLL_prnmsg(FloodedColumn, int(w.unitId));
    uspec[0] = -float(FloodedColumn);
    return false;
}

} // namespace

int mt_column_solve(SCDS_WK& w)
{
    const int n = w.nstage, c = w.nc;
    w.rateData = rate_column_data(uspec, n, w.cond, w.rb);
    w.rateRows = false;
    w.rateSolved = false;
    const bool trays = w.rateData.mode == RateTrays;
    const char* loop = trays ? "MT_Tray_Sim" : "MT_Pack_Sim";
    const RateSwitches switches(false);
    // The Newton iterations evaluate the rate model again on the stages they left as they were
    // (a line search's trial point is the next iteration's base): its properties and equilibria
    // are kept for the whole solve.
    const RateRepeats repeats;
    if (nspecies > 0 && true_species != 0) {
        DLL_dspmsg("\n SCDS %d: rate-based stages with true species are not available in this "
                   "build.\n",
                   w.unitId);
        return 0;
    }
    if (!codes_known(w))
        return 0;
    if (trays) {
        read_flood_data();
        if (w.rateData.trays.type > 1 && !flood_data_loaded()) {
            DLL_dspmsg("\n SCDS %d: the trays are rated on the flooding chart FLOOD.DAT, which "
                       "could not be read.\n",
                       w.unitId);
            return 0;
        }
    }
    if (!feed_vapour_parts(w))
        return 0;
    const int first = w.rateData.first, last = w.rateData.last;
    const bool simultaneous = w.damp >= 1.0 || w.irelod == 1 || true_species != 0;
    w.eff_opt = 2;
    w.effc.assign(std::size_t(n * c), 1.0);
    double E0 = 0.7;
    if (!trays) {
        const double dz = (w.rateData.section[0].segment + w.rateData.section[1].segment) / 2.0;
        E0 = std::clamp(dz / 0.6096, 0.01, 1.0);
    }
    std::vector<double> Emv(std::size_t(c), 0), yout(std::size_t(c), 0);
    auto evaluate = [&](int j) {
        for (int i = 0; i < c; ++i)
            yout[std::size_t(i)] = w.v(j, i) / std::max(w.tfv[std::size_t(j)], 1e-30);
        mt_stage_rate(w, j, Emv.data(), yout.data());
    };
    // The Newton solve with the rate model in the stage rows. Each rated stage keeps its
    // reference component through a Newton solve, so that its rows stay smooth where two
    // components' shares cross; a solution whose stages would choose other references at their
    // own state is solved again with those (the solution is then the model's own, its
    // references those of its state).
    auto rows_solve = [&] {
        w.MT_Model = true;
        w.eff_opt = 0;
        auto references = [&] {
            w.rateReference.clear();
            std::vector<short> chosen(std::size_t(n), -1);
            for (int j = first; j <= last; ++j) {
                evaluate(j);
                chosen[std::size_t(j)] = maxy_pos;
            }
            return chosen;
        };
        w.rateReference = references();
        int converged = Esc_Calc == 0 ? scds_newton(w) : 0;
        for (int pass = 0; pass < 3 && converged == 1 && Esc_Calc == 0; ++pass) {
            const std::vector<short> held = w.rateReference, chosen = references();
            w.rateReference = chosen;
            if (chosen == held)
                break;
            converged = scds_newton(w);
        }
        // The bubble-point row weighs little in the solve's error beside the composition rows:
        // one more solve at a hundredth of the tolerance puts the liquid at its bubble point
        // as closely as the vapour is at the model's (a step or two from the solution).
        if (converged == 1 && Esc_Calc == 0) {
            const SCDS_WK kept = w;
            w.tolout *= 0.01;
            w.itemax = std::min(w.itemax, 5);
            w.retryFollows = true;
            w.refining = true;
            if (scds_newton(w) != 1 || Esc_Calc != 0) {
                w = kept;
            } else {
                w.tolout = kept.tolout;
                w.itemax = kept.itemax;
                w.retryFollows = kept.retryFollows;
                w.refining = false;
            }
        }
        w.MT_Model = false;
        w.rateRows = true;
        w.rateSolved = converged == 1;
        w.eff_opt = 2;
        held_efficiencies(w);
        return converged;
    };
    if (simultaneous) {
        if (w.irelod != 1) {
            for (int j = first; j <= last; ++j)
                for (int i = 0; i < c; ++i)
                    w.effc[std::size_t(j * c + i)] = E0;
            w.MT_Model = false;
            (void)scds_newton(w);
            // One pass of the rate model's efficiencies brings the start near the rate-based
            // profile before the rate model enters the stage rows.
            for (int j = first; j <= last && Esc_Calc == 0; ++j) {
                evaluate(j);
                for (int i = 0; i < c; ++i)
                    w.effc[std::size_t(j * c + i)] = Emv[std::size_t(i)];
            }
            if (Esc_Calc == 0)
                (void)scds_newton(w);
        }
        const int converged = rows_solve();
        if (converged == 1 && !judgeFlooding(w)) {
            w.rateSolved = false;
            return 0;
        }
        return converged;
    }
    // The efficiency loop.
    if (w.irelod == 0) {
        for (int j = first; j <= last; ++j)
            for (int i = 0; i < c; ++i)
                w.effc[std::size_t(j * c + i)] = E0;
    } else {
        for (int j = first; j <= last; ++j) {
            evaluate(j);
            for (int i = 0; i < c; ++i)
                w.effc[std::size_t(j * c + i)] =
                    !trays && w.l(j, i) < 1e-15 ? 1.0 : Emv[std::size_t(i)];
        }
    }
    // Each pass solves the column on the efficiencies and takes the rate model's efficiencies
    // of the solved profile, damped, until they change by less than 0.1 %. A profile solved on
    // efficiencies still misses the model by what they last changed, and the efficiency of a
    // component whose vapour stands near its equilibrium is the ratio of two small differences:
    // the loop's profile is then the start of the Newton solve of the model's own rows, whose
    // answer is the simultaneous mode's.
    const int L0 = w.itemax;
    int converged = 0;
    bool done = false;
    for (int k = 0; k < L0 && !done; ++k) {
        w.itemax = k == 0 ? L0 : std::max(L0 / 5, 3);
        converged = scds_newton(w);
        double sum = 0, worst = 0;
        for (int j = first; j <= last; ++j) {
            if (mt_rated_stage(w, j))
                worst = std::max(worst, rate_residual(w, j).worst);
            evaluate(j);
            for (int i = 0; i < c; ++i) {
                double& e = w.effc[std::size_t(j * c + i)];
                const double E = Emv[std::size_t(i)];
                double d = 0;
                if (!trays) {
                    if (w.l(j, i) >= 1e-15) {
                        d = std::fabs(E) > 1.0 ? std::fabs(1.0 - e / E) : std::fabs(e - E);
                        e = w.damp * E + (1.0 - w.damp) * e;
                    } else {
                        e = 1.0;
                    }
                } else {
                    if (w.l(j, i) > 1e-5)
                        d = std::fabs(E) <= 0.01 ? std::fabs(e - E) : std::fabs(1.0 - e / E);
                    e = w.damp * E + (1.0 - w.damp) * e;
                }
                sum += d;
            }
        }
        const double error = sum / (c * n);
        DLL_dspmsg("Loop = %d error = %g rate residual = %g\n", k, error, worst);
        if (error < 0.001 && converged == 1) {
            done = true;
        } else if (Esc_Calc != 0) {
            break;
        }
    }
    w.itemax = L0;
    if (done && Esc_Calc == 0) {
        done = rows_solve() == 1 && Esc_Calc == 0;
        double worst = 0;
        for (int j = first; j <= last && done; ++j)
            if (mt_rated_stage(w, j))
                worst = std::max(worst, rate_residual(w, j).worst);
        if (done)
            DLL_dspmsg("Rate model's rows solved from the loop's profile: rate residual = %g\n",
                       worst);
    }
    if (!done) {
        w.rateSolved = false;
        DLL_dspmsg("%s did not converge\n", loop);
        // The loop's failure is the column's: a failed flash of one of its passes, which the
        // next pass may have recovered from, is not what the unit reports.
        if (uspec[0] < 0.0f)
            uspec[0] = 0.0f;
        return 0;
    }
    if (!judgeFlooding(w)) {
        w.rateSolved = false;
        return 0;
    }
    return 1;
}

} // namespace tav::scds

void mt_test_column(short id)
{
    MT_PackLiqModel = 0;
    iBackCondense = 0;
    if (id < 1)
        return;
    EBUFFER e {};
    if (Get_Unit_Rec(&e, id) != 0 || e.type != ScdsType) {
        prnmsg(NotAColumn, int(e.type));
        newline();
        return;
    }
    tav::columns::StageProfile profile;
    if (!profile.open(id, 0))
        return;
    const int N = profile.stages;
    std::vector<float> par(251, 0.0f);
    for (int k = 1; k <= 250; ++k)
        par[std::size_t(k)] = e.params[k - 1];
    const int mode = int(par[56]);
    if (mode == RateNone) {
        prnmsg(NotRateBased, int(id));
        newline();
        return;
    }
    const RateColumn c = rate_column_data(par.data(), N, par[38]<0.0f, par[39]> 0.0f);
    if (mode == RateTrays) {
        read_flood_data();
        if (c.trays.type > 1 && !flood_data_loaded()) {
            free_flood_data();
            return;
        }
    }
    mt_print = 1;
    MT_PackLiqModel = short(par[180]);
    iBackCondense = short(par[196]);
    // The last inlet stream: the vapour under a bottom stage without reboiler.
    std::vector<float> lastInlet(200, 0.0f);
    short inlet = 0;
    for (short s : e.streams)
        if (s > 0)
            inlet = s;
        else
            break;
    if (inlet > 0) {
        SBUFFER st {};
        if (Get_Stream_Rec(&st, inlet) == 0)
            std::copy(st.comp_flow, st.comp_flow + 200, lastInlet.begin());
    }
    std::vector<double> Emv(std::size_t(nc), 0), yout(std::size_t(nc), 0);
    for (int j = c.first; j <= c.last; ++j) {
        mt_stage = short(j);
        prnmsg(mode == RatePacked ? ReportHeadPacked : ReportHeadTray, j + 1);
        newline();
        const tav::columns::Stage here = profile.read(j + 1);
        std::vector<float> vin = j + 1 < N ? profile.read(j + 2).V : lastInlet;
        double Vs = 0;
        for (int i = 0; i < nc; ++i)
            Vs += here.V[std::size_t(i)];
        for (int i = 0; i < nc; ++i)
            yout[std::size_t(i)] = Vs > 0.0 ? here.V[std::size_t(i)] / Vs : 0.0;
        if (mode == RatePacked || mode == RateTrays)
            mt_rate_stage(c, j, vin.data(), here.L.data(), here.T, here.P, Emv.data(), yout.data());
    }
    free_flood_data();
    mt_print = 0;
    MT_PackLiqModel = 0;
    iBackCondense = 0;
}

void MT_test()
{
    short types[1] = {ScdsType};
    short ids[50] = {};
    char title[] = "Select mass transfer column";
    if (Sel_Unit_Ids(ids, 1, 1, types, title) < 1 || ids[0] <= 0)
        return;
    const int saved = Get_Rpt_Dest();
    Set_Rpt_Dest(83);
    Open_Report(reinterpret_cast<RptHeaderFn>(&newpage_header), nullptr);
    mt_test_column(ids[0]);
    newline();
    Close_Report();
    Set_Rpt_Dest(saved);
}
