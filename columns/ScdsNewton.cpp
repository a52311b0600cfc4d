// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The Newton iteration of the simultaneous-correction column: every stage's equations and their
/// derivatives, the block-tridiagonal system eliminated stage by stage from the top and solved
/// back from the bottom, a step length halved until the error does not rise, and bounded
/// corrections; the efficiency ramp around it, and the profile trace table.
#include "columns/ScdsWork.h"
#include "columns/SqpKernels.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/jobstate.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"
#include "platform/FileHandles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tav::scds {

namespace {

constexpr short ProfileTitle = 2203;
constexpr short ProfileHeading = 2204;
constexpr short ProfileUnits = 3117;
constexpr short RefluxRatioLine = 2205;

/// y := y - M x for the square row-major matrix M of size m (only its first `cols` columns).
void subtractProduct(const std::vector<double>& M, int m, int cols, const double* x, double* y)
{
    for (int r = 0; r < m; ++r) {
        double s = 0;
        for (int k = 0; k < cols; ++k)
            s += M[std::size_t(r * m + k)] * x[k];
        y[r] -= s;
    }
}

/// The stage's vapour and liquid must both be there before its equations can be formed. A
/// column solved again from another start when this solve fails keeps the stage that lost its
/// flows (`lostStage`) for the messages of the last solve.
bool stagesHavePhases(SCDS_WK& w)
{
    w.totals();
    for (int j = 0; j < w.nstage; ++j) {
        const double V = w.tfv[std::size_t(j)], L = w.tfl[std::size_t(j)];
        const bool empty = V < 1e-10 && L < 1e-10;
        if (!empty && V >= 1e-20 && L >= 1e-20)
            continue;
        if (!empty && w.phase_state_option) {
            // The vanishing phase keeps a trace of 1e-15 lbmol/h of its composition.
            std::vector<double>& f = V < 1e-20 ? w.fv : w.fl;
            const double total = V < 1e-20 ? V : L;
            for (int i = 0; i < w.nc; ++i) {
                double& x = f[std::size_t(j * w.nc + i)];
                x = 1e-15 * (total > 0.0 ? x / total : 1.0 / w.nc);
            }
            w.totals();
            continue;
        }
        w.lostStage = j + 1;
        w.lostVapour = V < 1e-20;
        w.lostAll = empty;
        if (w.retryFollows) {
            if (w.itrace >= 0)
                DLL_dspmsg("\n Stage %d has no %s; the column is solved again from another "
                           "start.\n",
                           j + 1,
                           empty       ? "flows"
                           : V < 1e-20 ? "vapour"
                                       : "liquid");
        } else {
            scds_report_lost_stage(w);
        }
        return false;
    }
    return true;
}

/// Moves stage j by h times its corrections (in dc, ibrow values a stage), each flow kept within
/// a factor of its present value and its temperature within the largest temperature step; the
/// totals are left to the caller.
void apply_stage_correction(SCDS_WK& w, const std::vector<double>& dc, int j, double h)
{
    const int c = w.nc, m = w.ibrow();
    // An electrolyte liquid's species fall at most by the damping's share of a step.
    const double keep = nspecies > 0 && ignore_elec == 0 ? std::min(1.01 - w.damp, 0.2) : 0.01;
    const double* d = dc.data() + std::size_t(j) * std::size_t(m);
    auto move = [&](double& f, double corr) {
        const double upper = std::max(10.0 * f, 10.0), lower = keep * f;
        double x = std::min(f + h * corr, upper);
        x = std::max(x, lower);
        f = x < 1e-30 ? 1e-30 : x;
    };
    for (int i = 0; i < c; ++i) {
        move(w.v(j, i), d[i]);
        move(w.l(j, i), d[c + 1 + i]);
    }
    w.t[std::size_t(j)] += std::clamp(h * d[c], -w.dtmax, w.dtmax);
    for (int r = 0; r < w.nerx; ++r)
        w.er_rate[std::size_t(j * w.nerx + r)] += h * d[2 * c + 1 + r];
}

/// Moves the whole profile by h times the corrections.
void applyCorrection(SCDS_WK& w, const std::vector<double>& dc, double h)
{
    for (int j = 0; j < w.nstage; ++j)
        apply_stage_correction(w, dc, j, h);
    w.totals();
}

/// The error of all stages at the trial point of step length h; the profile of w stays as it is.
double trial_step_error(const SCDS_WK& w, const std::vector<double>& dc, double h)
{
    SCDS_WK t = w;
    applyCorrection(t, dc, h);
    std::vector<StageProps> tp;
    return scds_total_error(t, tp, false);
}

/// Kind-3 draws (a mass rate) follow the molecular weight of their phase.
void updateDrawRates(SCDS_WK& w)
{
    for (Draw& d : w.draws) {
        if (d.kind != 3)
            continue;
        const int j = d.stage - 1;
        double pv = 1, ql = 1;
        scds_stage_draws(w, j, pv, ql);
        d.rate =
            d.phase == 2 ? (pv - 1.0) * w.tfv[std::size_t(j)] : (ql - 1.0) * w.tfl[std::size_t(j)];
    }
}

/// The blocks the forward elimination leaves for the back substitution, one a stage: Gamma(j),
/// the reduced diagonal block's inverse times the upper block (m x cols), and delta(j), the
/// reduced right-hand sides (m each, `rhs` of them). `ic` stage blocks are kept in memory; with a
/// scratch file each full group of `ic` blocks is written there as one record (record g: stages g
/// ic to (g + 1) ic - 1) and the records are read back in reverse order by the back substitution.
/// The blocks are stored in double precision, so that a paged column solves as one in memory.
class EliminationBlocks
{
public:
    EliminationBlocks(int n, int m, int cols, int ic, int fd, int rhs)
        : m_(m)
        , cols_(cols)
        , ic_(ic > 0 && ic < n && fd > 0 ? ic : n)
        , fd_(ic > 0 && ic < n ? fd : 0)
        , size_(std::size_t(m) * std::size_t(cols + rhs))
        , buffer_(size_ * std::size_t(std::max(ic_, 1)), 0.0)
    {}
    /// Stage j's Gamma (row-major, m x cols), then its deltas.
    double* block(int j) { return buffer_.data() + std::size_t(j % ic_) * size_; }
    double* gamma(int j) { return block(j); }
    double* delta(int j, int k = 0) { return block(j) + std::size_t(m_) * std::size_t(cols_ + k); }
    /// After stage j of the forward elimination: a full group goes to the scratch file.
    bool stored(int j)
    {
        group_ = j / ic_;
        if (fd_ <= 0 || j % ic_ != ic_ - 1)
            return true;
        const std::size_t bytes = buffer_.size() * sizeof(double);
        return tav::fileWriteAt(fd_, buffer_.data(), bytes,
                                std::int64_t(group_) * std::int64_t(bytes)) == std::int64_t(bytes);
    }
    /// Before stage j of the back substitution: its group in memory.
    bool load(int j)
    {
        if (j / ic_ == group_)
            return true;
        group_ = j / ic_;
        const std::size_t bytes = buffer_.size() * sizeof(double);
        return fd_ > 0 &&
               tav::fileReadAt(fd_, buffer_.data(), bytes,
                               std::int64_t(group_) * std::int64_t(bytes)) == std::int64_t(bytes);
    }

private:
    int m_, cols_, ic_, fd_;
    std::size_t size_;
    std::vector<double> buffer_;
    int group_ = -1;
};

/// The forward elimination of stage j (0-based, of n; blocks m x m, the upper block's first
/// `cols` columns coupled): its diagonal block B reduced by the lower block A times Gamma(j - 1)
/// and its right-hand sides rhs (and, with the bordered system, rhsq) by A times delta(j - 1)
/// of the stage above (g, d and e on entry), then inverted. Leaves delta(j) in d (and e) and
/// Gamma(j) = B'^-1 C in g. 0, or -1 when the reduced block is singular.
int eliminate_stage_block(int j,
                          int n,
                          int m,
                          int cols,
                          bool bordered,
                          const std::vector<double>& A,
                          std::vector<double>& B,
                          const std::vector<double>& C,
                          std::vector<double>& rhs,
                          std::vector<double>& rhsq,
                          std::vector<double>& g,
                          std::vector<double>& d,
                          std::vector<double>& e,
                          std::vector<double>& work,
                          std::vector<int>& pivots)
{
    if (j > 0) {
        // B' = B - A Gamma(j - 1), rhs' = rhs - A delta(j - 1).
        for (int row = 0; row < m; ++row)
            for (int col = 0; col < cols; ++col) {
                double s = 0;
                for (int k = 0; k < m; ++k)
                    s += A[std::size_t(row * m + k)] * g[std::size_t(k * cols + col)];
                B[std::size_t(row * m + col)] -= s;
            }
        subtractProduct(A, m, m, d.data(), rhs.data());
        if (bordered)
            subtractProduct(A, m, m, e.data(), rhsq.data());
    }
    // The inverse of B' (column-major for the kernels: the transpose is inverted and
    // read back transposed).
    std::vector<double> inv(std::size_t(m * m));
    for (int row = 0; row < m; ++row)
        for (int col = 0; col < m; ++col)
            inv[std::size_t(col * m + row)] = B[std::size_t(row * m + col)];
    int status = 0;
    mat_invert(inv.data(), m, m, work.data(), pivots.data(), status);
    if (status != 1)
        return -1;
    auto Binv = [&](int row, int col) { return inv[std::size_t(col * m + row)]; };
    for (int row = 0; row < m; ++row) {
        double s = 0, sq = 0;
        for (int k = 0; k < m; ++k) {
            s += Binv(row, k) * rhs[std::size_t(k)];
            sq += Binv(row, k) * rhsq[std::size_t(k)];
        }
        d[std::size_t(row)] = s;
        e[std::size_t(row)] = sq;
    }
    std::fill(g.begin(), g.end(), 0.0);
    if (j < n - 1)
        for (int row = 0; row < m; ++row)
            for (int col = 0; col < cols; ++col) {
                double s = 0;
                for (int k = 0; k < m; ++k)
                    s += Binv(row, k) * C[std::size_t(k * m + col)];
                g[std::size_t(row * cols + col)] = s;
            }
    return 0;
}

constexpr short ScratchNotWritten = 716;

/// A scratch file that does not take or give back its blocks stops the column.
int scratchFailed(SCDS_WK& w)
{
    DLL_prnmsg(ScratchNotWritten);
    uspec[0] = -float(ScratchNotWritten);
    w.status = -ScratchNotWritten;
    Esc_Calc = 1;
    return 0;
}

} // namespace

void scds_report_lost_stage(SCDS_WK& w)
{
    if (w.lostStage <= 0)
        return;
    char text[120];
    // A column that will be solved again under relaxed targets keeps its tray messages.
    const bool silent = !w.iextr && uspec[198] > 0.0f;
    if (w.lostAll) {
        std::snprintf(text, sizeof text, "%s %d, tray %d is empty. Simulation terminated.",
                      unit_code(w), w.unitId, w.lostStage);
        if (!silent)
            Disp_Error_String(text);
        uspec[0] = -float(StageEmpty);
        w.status = -StageEmpty;
    } else {
        std::snprintf(text, sizeof text, "%s %d, tray %d has no %s. Simulation terminated.",
                      unit_code(w), w.unitId, w.lostStage, w.lostVapour ? "vapor" : "liquid");
        if (!silent)
            Disp_Error_String(text);
        DLL_prnmsg(w.lostVapour ? NoVapour : NoLiquid, w.lostStage);
    }
    Esc_Calc = 1;
}

void print_column_profile(const SCDS_WK& w)
{
    if (w.itrace < 0)
        return;
    const int n = w.nstage;
    int k = (n - 2) / std::max(1, 10 - w.nfeed()) + 1;
    if (n <= 14 || k <= 0)
        k = 1;
    // With a decanter the condenser's row shows the top product and the reflux it returns.
    double D = w.tfv[0], R = w.tfl[0];
    if (w.ndec) {
        StageProps s0;
        stage_properties(w, 0, false, s0);
        D = R = 0.0;
        for (int i = 0; i < w.nc; ++i) {
            D += top_product_flow(w, s0, i);
            R += reflux_flow(w, s0, i);
        }
    }
    DLL_prnmsg(ProfileTitle, w.unitId);
    DLL_prnmsg(ProfileHeading);
    DLL_prnmsg(ProfileUnits);
    for (int r = 0; r < n; ++r) {
        bool feed = false;
        for (const Feed& f : w.feeds)
            feed = feed || f.stage == r + 1;
        if (!(r <= 1 || r >= n - 2 || feed || r % k == 0))
            continue;
        DLL_dspmsg(" %3d %10.3f %10.3f %10.3f %10.3f %10.3f\n", r + 1, w.t[std::size_t(r)],
                   w.p[std::size_t(r)], w.eff[std::size_t(r)], r == 0 ? D : w.tfv[std::size_t(r)],
                   r == 0 ? R : w.tfl[std::size_t(r)]);
    }
    if (w.cond && D > 0.0)
        DLL_prnmsg(RefluxRatioLine, R / D);
}

namespace {

/// What the Newton iterations end with: not converged, converged after steps, or the starting
/// profile within the tolerance (reported without the closing line).
constexpr int StartConverged = 2;

/// The Newton iterations from the present profile: 1 converged (the error below the tolerance
/// after steps), `StartConverged`, or 0 not.
int newton_iterations(SCDS_WK& w)
{
    const int n = w.nstage, m = w.ibrow(), cols = w.nc + 1;
    // A target that leaves a total condenser's split between reflux and distillate free: the
    // condenser's row of the system eliminated is the reflux ratio's (R - r D, the ratio r the
    // profile's), r one more unknown and the target one more row. The system's solution is
    // delta = p + s q with J p = -F (the reflux ratio's residual 0) and J q = e (its row), the
    // target's linearisation fixing s: the Newton step of the column's own equations, taken
    // with blocks that can be eliminated stage by stage.
    const bool bordered = split_free_target(w) && !w.plainBlocks;
    std::vector<StageProps> props;
    std::vector<double> dc(std::size_t(n * m), 0.0), dq(bordered ? dc.size() : 0, 0.0);
    EliminationBlocks upper_blocks(n, m, cols, w.blocksInMemory, w.scratch, bordered ? 2 : 1);
    // Gamma and delta of the stage above, as the elimination of the next stage needs them.
    std::vector<double> g(std::size_t(m * cols), 0.0), d(std::size_t(m), 0.0);
    // The target's row: its derivatives by the condenser's variables, then by stage 2's.
    std::vector<double> e(std::size_t(m), 0.0), target(std::size_t(2 * m), 0.0);
    double targetResidual = 0;
    std::vector<double> A, B, C, funx, work(static_cast<std::size_t>(m));
    std::vector<int> pivots(static_cast<std::size_t>(m));
    double S = 0;
    for (int r = 1; r <= w.itemax; ++r) {
        w.iterations = r;
        if (!stagesHavePhases(w))
            return 0;
        updateDrawRates(w);
        print_column_profile(w);
        props.assign(std::size_t(n), StageProps {});
        for (int j = 0; j < n; ++j) {
            stage_properties(w, j, true, props[std::size_t(j)]);
            classify_stage_phase(w, j, props[std::size_t(j)]);
        }

        // Build and eliminate stage by stage from the top.
        S = 0;
        for (int j = 0; j < n; ++j) {
            if (Esc_Calc != 0)
                return 0;
            S += scds_stage_residuals(w, j, props, funx);
            std::vector<double> rhs(std::size_t(m), 0.0), rhsq(std::size_t(m), 0.0);
            for (int k = 0; k < m; ++k)
                rhs[std::size_t(k)] = -funx[std::size_t(k)];
            if (bordered && j == 0) {
                scds_stage_jacobian(w, j, props, A, B, C);
                targetResidual = funx[0];
                std::copy(B.begin(), B.begin() + m, target.begin());
                std::copy(C.begin(), C.begin() + m, target.begin() + m);
                rhs[0] = 0.0;
                rhsq[0] = 1.0;
            }
            w.refluxRow = bordered;
            scds_stage_jacobian(w, j, props, A, B, C);
            w.refluxRow = false;
            if (eliminate_stage_block(j, n, m, cols, bordered, A, B, C, rhs, rhsq, g, d, e, work,
                                      pivots) != 0) {
                if (!w.retryFollows) {
                    DLL_prnmsg(SingularStageBlock, j + 1);
                    Esc_Calc = 1;
                }
                w.error = S;
                return 0;
            }
            std::copy(g.begin(), g.end(), upper_blocks.gamma(j));
            std::copy(d.begin(), d.end(), upper_blocks.delta(j));
            if (bordered)
                std::copy(e.begin(), e.end(), upper_blocks.delta(j, 1));
            if (!upper_blocks.stored(j))
                return scratchFailed(w);
        }
        w.error = S;
        const double limit = r == 1 ? w.tolout / n : w.tolout;
        if (S < limit && iauto != 2) {
            if (w.itrace >= 0)
                DLL_dspmsg(" Iteration %3d, Error = %13.5e\n\n", r, S);
            return StartConverged;
        }

        // Back substitution.
        for (int j = n - 1; j >= 0; --j) {
            if (!upper_blocks.load(j))
                return scratchFailed(w);
            const double* gj = upper_blocks.gamma(j);
            for (int k = 0; k < (bordered ? 2 : 1); ++k) {
                const double* dj = upper_blocks.delta(j, k);
                std::vector<double>& x = k == 0 ? dc : dq;
                for (int row = 0; row < m; ++row) {
                    double s = dj[row];
                    if (j < n - 1)
                        for (int col = 0; col < cols; ++col)
                            s -= gj[std::size_t(row * cols + col)] *
                                 x[std::size_t((j + 1) * m + col)];
                    x[std::size_t(j * m + row)] = s;
                }
            }
        }
        if (bordered) {
            // The target's row: its residual plus its derivatives along p + s q is 0.
            double tp = 0, tq = 0;
            for (int k = 0; k < 2 * m && k < n * m; ++k) {
                tp += target[std::size_t(k)] * dc[std::size_t(k)];
                tq += target[std::size_t(k)] * dq[std::size_t(k)];
            }
            if (!(std::fabs(tq) > 0.0)) {
                DLL_prnmsg(SingularStageBlock, 1);
                Esc_Calc = 1;
                w.error = S;
                return 0;
            }
            const double shift = -(targetResidual + tp) / tq;
            for (std::size_t k = 0; k < dc.size(); ++k)
                dc[k] += shift * dq[k];
        }
        if (w.itrace >= 0)
            DLL_dspmsg("\n Iteration %3d  Starting error = %13.5e\n\n", r, S);

        // Step length: halved while the error rises, down to the smallest step.
        const double S0 = S;
        double h = 1.0, trial = 0;
        // (A trial solve of the target adjustment takes whole steps.)
        const double hmin = w.tray_spec_flag > 0 ? 0.9 : w.irelod != 0 ? 0.03 : 0.01;
        for (;;) {
            trial = trial_step_error(w, dc, h);
            if (w.itrace >= 0)
                DLL_dspmsg(" NR step size = %8.3f, Error = %13.5e\n", h, trial);
            if (!(trial <= 1e30)) {
                // (A solve that another start follows ends alone, here and for a singular
                // block.)
                if (!w.retryFollows)
                    Esc_Calc = 1;
                w.error = trial;
                return 0;
            }
            if (trial <= S0)
                break;
            if (h / 2.0 <= hmin)
                break;
            h /= 2.0;
        }
        applyCorrection(w, dc, h);
        S = trial;
        w.error = S;
        if (S < w.tolout) {
            print_column_profile(w);
            return 1;
        }
    }
    if (!w.refining)
        DLL_dspmsg("\n %s did not converge in %d iterations, final error = %13.5e\n", unit_code(w),
                   w.itemax, S);
    return 0;
}

} // namespace

int recheck_one_phase_stages(SCDS_WK& w)
{
    int failed = 0;
    for (int j = 0; j < w.nstage; ++j) {
        if (j == 0 && w.totc)
            continue;
        const double V = w.tfv[std::size_t(j)], L = w.tfl[std::size_t(j)];
        const double phiV = V / (V + L);
        if (phiV >= 0.01 && phiV <= 0.99)
            continue;
        StageProps s;
        stage_properties(w, j, false, s);
        std::vector<double> z(static_cast<std::size_t>(w.nc));
        for (int i = 0; i < w.nc; ++i)
            z[std::size_t(i)] = (w.v(j, i) + w.l(j, i)) / (V + L);
        s.K.resize(std::size_t(w.nc));
        const double beta = rr_vapor_fraction(z, s.K);
        if (std::fabs(beta - phiV) > 0.001 && std::size_t(j) < w.stage_phase_state.size()) {
            w.stage_phase_state[std::size_t(j)] = 4;
            ++failed;
            if (w.itrace >= 0)
                DLL_dspmsg(" Stage %d: vapour fraction %g, its flash %g\n", j + 1, phiV, beta);
        }
    }
    return failed;
}

int scds_newton(SCDS_WK& w)
{
    for (;;) {
        const int converged = newton_iterations(w);
        if (converged == 0)
            return 0;
        // A one-phase answer that its own flash does not confirm: the column is solved again
        // from it without the option, the stage a plain equilibrium stage.
        if (w.phase_state_option && Dynamics == 0 && recheck_one_phase_stages(w) > 0) {
            w.phase_state_option = false;
            continue;
        }
        if (w.itrace >= 0 && converged == 1)
            DLL_dspmsg("\n %s converged in %d iterations, final error = %13.5e\n", unit_code(w),
                       w.iterations, w.error);
        return 1;
    }
}

int Scds_Solve_Once(SCDS_WK& w)
{
    const bool MT_SCDS = uspec[56] >= 0.5f; // the rate-based (mass-transfer) model
    if (!w.iextr && MT_SCDS)
        return mt_column_solve(w);
    int passes = int(1.001 / w.damp);
    if (w.irelod == 1 || Dynamics != 0 || w.reactions)
        passes = 1;
    passes = std::max(passes, 1);
    const std::vector<double> kept = w.eff;
    int converged = 0;
    for (int k = 1; k <= passes && Esc_Calc == 0; ++k) {
        for (std::size_t j = 0; j < kept.size(); ++j)
            w.eff[j] = kept[j] * k / passes;
        converged = scds_newton(w);
    }
    w.eff = kept;
    return converged;
}

} // namespace tav::scds
