// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Ternary liquid-liquid binodal diagram.
#include "services/phase/BinodalDiagram.h"

#include "compmgmt/CompLoadState.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/formstate.h"
#include "engine/idnames.h"
#include "engine/jobpaths.h"
#include "engine/thermo/ActivityK.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "forms/DoSSForm.h"
#include "forms/MsgWindow.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"
#include "plots/PlotCalls.h"
#include "services/jobfiles/JobWriter.h"
#include "services/phase/FormValues.h"
#include "services/phase/ResidueCurves.h"
#include "services/thermo/BipEntry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr short MoleBasis = 1964;
constexpr short MassBasis = 1965;
constexpr short NameA = 1905;
constexpr short NameB = 1906;
constexpr short NameC = 1907;
constexpr short PhaseHeads = 1731;
constexpr short ComponentHeads = 1732;
constexpr short NoStart = 1733;
constexpr short Advice1 = 1734;
constexpr short Advice2 = 1735;
constexpr short Advice3 = 1736;
constexpr short Advice4 = 1737;
constexpr short StepExhausted = 1738;
constexpr short OnePhase1 = 1739;
constexpr short OnePhase2 = 1740;
constexpr short PointRow = 1741;
constexpr short NoPlaitPoint = 1743;
constexpr short NotActivityModel = 1746;
constexpr short BadComponents = 3272;
constexpr short FirstBranch = 3214;
constexpr short SecondBranch = 3215;
constexpr short FirstMeasured = 3216;
constexpr short SecondMeasured = 3217;
constexpr short CombinedConditions = 4198;

constexpr int Values = 10;
constexpr int MaxPoints = 500;  ///< per branch
constexpr int MaxMeasured = 50; ///< measured tie lines over the curve
constexpr const char* InputFile = "$BINNOD";
constexpr int CombinedValues = 30;
constexpr const char* CombinedFile = "$BNRS";
constexpr long MapFloats = 10000000; ///< the residue map's value buffer

using Vec4 = std::array<double, 4>;
using Mat3 = std::array<std::array<double, 3>, 3>;

void readInput(float* v)
{
    std::fill(v, v + Values, 0.0f);
    v[3] = 536.67f;
    v[4] = 0.05f;
    tav::phase::readFormValues(InputFile, v, Values);
}

/// The three components' activities a_i = x_i gamma_i of one liquid and their derivatives with
/// respect to the three fractions taken as independent, by differences of the job's model.
class Activities
{
public:
    Activities(int a, int b, int c, double T)
        : m_pos {a, b, c}
        , m_T(T)
    {}

    void lle_activities_numeric(double xA, double xB, std::array<double, 3>& act, Mat3& D) const
    {
        const std::array<double, 3> x {xA, xB, 1.0 - xA - xB};
        act = at(x);
        for (int j = 0; j < 3; ++j) {
            // Forward: raise x_j by 0.001 and renormalise; the step in x_j is 0.001 / total.
            std::array<double, 3> up = x;
            up[std::size_t(j)] += 0.001;
            const double total = up[0] + up[1] + up[2];
            for (double& u : up)
                u /= total;
            const double step = 0.001 / total;
            const std::array<double, 3> aUp = at(up);
            std::array<double, 3> aDown = act;
            double back = 0.0;
            if (x[std::size_t(j)] > step) {
                std::array<double, 3> down = x;
                down[std::size_t(j)] -= step;
                aDown = at(down);
                back = step;
            }
            for (int i = 0; i < 3; ++i)
                D[std::size_t(i)][std::size_t(j)] =
                    (aUp[std::size_t(i)] - aDown[std::size_t(i)]) / (step + back);
        }
    }

private:
    std::array<double, 3> at(const std::array<double, 3>& x) const
    {
        std::vector<float> v(200, 0.0f), g(200, 1.0f);
        for (int i = 0; i < 3; ++i)
            v[std::size_t(m_pos[std::size_t(i)])] = float(std::max(x[std::size_t(i)], 0.0));
        actcal(v.data(), m_T, g.data());
        const double total =
            double(v[std::size_t(m_pos[0])]) + v[std::size_t(m_pos[1])] + v[std::size_t(m_pos[2])];
        std::array<double, 3> a {};
        for (int i = 0; i < 3; ++i) {
            const int p = m_pos[std::size_t(i)];
            a[std::size_t(i)] = (total > 0.0 ? v[std::size_t(p)] / total : 0.0) * g[std::size_t(p)];
        }
        return a;
    }

    std::array<int, 3> m_pos;
    double m_T;
};

/// A phase is unstable where the Hessian of its free energy in (x_A, x_B) is not positive.
bool lle_phase_stable(double xA, double xB, const std::array<double, 3>& a, const Mat3& D)
{
    const double xC = 1.0 - xA - xB;
    if (xA < 1e-10 || xB < 1e-10 || xC < 1e-10)
        return true;
    Mat3 L {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            L[std::size_t(i)][std::size_t(j)] =
                a[std::size_t(i)] != 0.0 ? D[std::size_t(i)][std::size_t(j)] / a[std::size_t(i)]
                                         : 0.0;
    // Index 0 is A, 1 is B, 2 is C: H_pq over p, q in {A, B} against C.
    const auto H = [&](int p, int q) { return L[p][q] - L[p][2] - L[2][q] + L[2][2]; };
    const double h11 = H(0, 0), h22 = H(1, 1), h12 = H(0, 1);
    return !(h11 * h22 - h12 * h12 <= 0.0 || h11 <= 0.0 || h22 <= 0.0);
}

/// Gauss elimination with partial pivoting of the 3 x 5 system (two right-hand sides).
void lle_gauss_solve(std::array<std::array<double, 5>, 3>& m)
{
    for (int k = 0; k < 3; ++k) {
        int p = k;
        for (int i = k + 1; i < 3; ++i)
            if (std::fabs(m[std::size_t(i)][std::size_t(k)]) >
                std::fabs(m[std::size_t(p)][std::size_t(k)]))
                p = i;
        std::swap(m[std::size_t(k)], m[std::size_t(p)]);
        if (std::fabs(m[std::size_t(k)][std::size_t(k)]) < 1e-10)
            m[std::size_t(k)][std::size_t(k)] = 1.0;
        for (int i = 0; i < 3; ++i) {
            if (i == k)
                continue;
            const double f = m[std::size_t(i)][std::size_t(k)] / m[std::size_t(k)][std::size_t(k)];
            for (int j = k; j < 5; ++j)
                m[std::size_t(i)][std::size_t(j)] -= f * m[std::size_t(k)][std::size_t(j)];
        }
    }
    for (int k = 0; k < 3; ++k) {
        const double d = m[std::size_t(k)][std::size_t(k)];
        m[std::size_t(k)][3] /= d;
        m[std::size_t(k)][4] /= d;
    }
}

struct Corrected
{
    bool converged = false;
    bool unusable = false;
};

/// Newton's method on the three free unknowns with u[k] fixed; d receives the derivatives of the
/// unknowns with respect to the fixed one, and k may move to the unknown that changes fastest.
Corrected lle_corrector(const Activities& model, Vec4& u, Vec4& d, int& k)
{
    Corrected r;
    double residual = 0.0, correction = 0.0;
    std::array<double, 3> aI {}, aII {};
    Mat3 DI {}, DII {};
    int it = 0;
    for (; it < 10;) {
        ++it;
        for (double& v : u)
            v = std::max(v, 0.0);
        model.lle_activities_numeric(u[0], u[1], aI, DI);
        model.lle_activities_numeric(u[2], u[3], aII, DII);
        // dF_i/du for the four unknowns: x_A and x_B of each phase against x_C of that phase.
        std::array<Vec4, 3> J {};
        std::array<double, 3> F {};
        for (int i = 0; i < 3; ++i) {
            F[std::size_t(i)] = aI[std::size_t(i)] - aII[std::size_t(i)];
            J[std::size_t(i)][0] = DI[std::size_t(i)][0] - DI[std::size_t(i)][2];
            J[std::size_t(i)][1] = DI[std::size_t(i)][1] - DI[std::size_t(i)][2];
            J[std::size_t(i)][2] = -(DII[std::size_t(i)][0] - DII[std::size_t(i)][2]);
            J[std::size_t(i)][3] = -(DII[std::size_t(i)][1] - DII[std::size_t(i)][2]);
        }
        std::array<int, 3> free {};
        for (int s = 0, f = 0; s < 4; ++s)
            if (s != k)
                free[std::size_t(f++)] = s;
        std::array<std::array<double, 5>, 3> m {};
        for (int i = 0; i < 3; ++i) {
            for (int f = 0; f < 3; ++f)
                m[std::size_t(i)][std::size_t(f)] =
                    J[std::size_t(i)][std::size_t(free[std::size_t(f)])];
            m[std::size_t(i)][3] = F[std::size_t(i)];
            m[std::size_t(i)][4] = J[std::size_t(i)][std::size_t(k)];
        }
        lle_gauss_solve(m);
        residual = F[0] * F[0] + F[1] * F[1] + F[2] * F[2];
        correction = 0.0;
        double factor = 1.0;
        Vec4 next = u;
        while (true) {
            bool inside = true;
            for (int f = 0; f < 3; ++f) {
                const int s = free[std::size_t(f)];
                next[std::size_t(s)] = u[std::size_t(s)] - factor * m[std::size_t(f)][3];
                inside = inside && next[std::size_t(s)] >= 0.0 && next[std::size_t(s)] <= 1.0;
            }
            if (inside || factor <= 0.001)
                break;
            factor *= 0.5;
        }
        for (int f = 0; f < 3; ++f) {
            correction += m[std::size_t(f)][3] * m[std::size_t(f)][3];
            d[std::size_t(free[std::size_t(f)])] = -m[std::size_t(f)][4];
        }
        d[std::size_t(k)] = 1.0;
        u = next;
        if (!(residual >= 1e-10 && correction > 1e-10))
            break;
    }
    r.converged = residual < 1e-10 || correction <= 1e-10;
    model.lle_activities_numeric(u[0], u[1], aI, DI);
    model.lle_activities_numeric(u[2], u[3], aII, DII);
    r.unusable = !lle_phase_stable(u[0], u[1], aI, DI) || !lle_phase_stable(u[2], u[3], aII, DII) ||
                 (residual < 1e-10 && correction > 0.01);
    int fastest = k;
    for (int s = 0; s < 4; ++s)
        if (std::fabs(d[std::size_t(s)]) > std::fabs(d[std::size_t(fastest)]))
            fastest = s;
    if (std::fabs(d[std::size_t(fastest)]) > 1.0)
        k = fastest;
    return r;
}

/// The predictor polynomial of unknown s at step h.
/// Step length from u_q to the next value of the fixed unknown along its slope d_q, the value
/// rounded toward zero onto a grid of 1 / grid.
double lle_grid_step(double uq, double dq, double step, double grid)
{
    const double next = std::trunc((uq + step * dq + 1e-8 * dq * dq) * grid) / grid;
    return std::fabs(next - uq);
}

struct Predictor
{
    Vec4 x {}, d {}, c2 {}, c3 {};
    double at(int s, double h) const
    {
        const std::size_t i = std::size_t(s);
        return x[i] + d[i] * h + c2[i] * h * h + c3[i] * h * h * h;
    }
    double slope(int s, double h) const
    {
        const std::size_t i = std::size_t(s);
        return d[i] + 2.0 * c2[i] * h + 3.0 * c3[i] * h * h;
    }
};

} // namespace

short tav::phase::lle_binodal(const float* v, std::vector<BinodalPoint>& points)
{
    points.clear();
    const int A = int(v[0]) - 1, B = int(v[1]) - 1, C = int(v[2]) - 1;
    if (A < 0 || A >= nc || B < 0 || B >= nc || C < 0 || C >= nc)
        return 0;
    const double T = v[3] > 0.0f ? double(v[3]) : 536.67;
    const double step = v[4] < 1e-10f ? 0.05 : double(v[4]);
    const Activities model(A, B, C, T);
    const bool mass = v[8] == 1.0f;
    const double M[3] = {cmp[A] ? double(cmp[A]->mw) : 1.0, cmp[B] ? double(cmp[B]->mw) : 1.0,
                         cmp[C] ? double(cmp[C]->mw) : 1.0};

    Vec4 u {1.0 - v[6] / 100.0, 0.0, v[5] / 100.0, 0.0}, d {};
    int k = 1;
    Predictor now, before;
    int previousK = k;
    int n = 0, retries = 0, endCode = 0;
    double h = 0.0;
    bool plait = false;
    const auto accept = [&]() -> short {
        ++n;
        retries = 0;
        BinodalPoint p;
        p.I[0] = u[0];
        p.I[1] = u[1];
        p.I[2] = 1.0 - u[0] - u[1];
        p.II[0] = u[2];
        p.II[1] = u[3];
        p.II[2] = 1.0 - u[2] - u[3];
        points.push_back(p);
        double shown[2][3];
        for (int ph = 0; ph < 2; ++ph) {
            const double* x = ph == 0 ? p.I : p.II;
            double total = 0.0;
            for (int i = 0; i < 3; ++i)
                total += mass ? x[i] * M[i] : x[i];
            for (int i = 0; i < 3; ++i)
                shown[ph][i] = total > 0.0 ? 100.0 * (mass ? x[i] * M[i] : x[i]) / total : 0.0;
        }
        prnmsg(PointRow, shown[0][0], shown[0][1], shown[0][2], shown[1][0], shown[1][1],
               shown[1][2]);
        const short broke = iesc();
        return broke > 0 ? broke : short(0);
    };

    while (int(points.size()) < MaxPoints) {
        const Corrected c = lle_corrector(model, u, d, k);
        const bool differ = std::fabs(u[0] - u[2]) + std::fabs(u[1] - u[3]) > 0.00001;
        bool accepted = false;
        if (c.converged) {
            if (c.unusable)
                break;
            if (differ) {
                accepted = true;
            } else if (n == 0) {
                for (short m : {OnePhase1, OnePhase2, Advice1, Advice2, Advice3, Advice4})
                    prnmsg(m);
                break;
            }
        } else if (n == 0) {
            for (short m : {NoStart, Advice1, Advice2, Advice3, Advice4})
                prnmsg(m);
            break;
        }
        if (!accepted) {
            if (retries > 4) {
                prnmsg(StepExhausted);
                break;
            }
            ++retries;
            h *= 0.5;
            bool inside = true;
            for (int s = 0; s < 4; ++s) {
                u[std::size_t(s)] = now.at(s, h);
                inside = inside && u[std::size_t(s)] > 0.0 && u[std::size_t(s)] < 1.0;
            }
            if (!inside)
                break;
            continue;
        }
        if (const short broke = accept(); broke > 0)
            return broke;
        if (plait || endCode == 1 || (endCode == 2 && u[0] < 1e-10))
            break;
        // Derivatives along the curve, the fixed unknown's scaled to +-1.
        const double dq = std::fabs(d[std::size_t(k)]);
        for (double& x : d)
            x /= dq > 0.0 ? dq : 1.0;
        now.x = u;
        now.d = d;
        now.c2 = now.c3 = Vec4 {};
        if (n >= 2) {
            const double delta = std::fabs(u[std::size_t(k)] - before.x[std::size_t(k)]);
            if (d[std::size_t(k)] * before.d[std::size_t(k)] <= 0.0)
                for (double& x : now.d)
                    x = -x;
            if (k != previousK && before.d[std::size_t(k)] != 0.0) {
                const double ratio = now.d[std::size_t(k)] / before.d[std::size_t(k)];
                for (double& x : before.d)
                    x *= ratio;
            }
            if (delta > 0.0)
                for (int s = 0; s < 4; ++s) {
                    const std::size_t i = std::size_t(s);
                    const double J = (before.x[i] - now.x[i]) / delta;
                    now.c2[i] = (3.0 * J + 2.0 * now.d[i] + before.d[i]) / delta;
                    now.c3[i] = (2.0 * J + now.d[i] + before.d[i]) / (delta * delta);
                }
        }
        // The next value of the fixed unknown on a grid of 0.005.
        h = lle_grid_step(u[std::size_t(k)], now.d[std::size_t(k)], step, 200.0);
        if (h < 1e-9)
            h = step;
        before = now;
        previousK = k;
        for (int s = 0; s < 4; ++s)
            u[std::size_t(s)] = now.at(s, h);
        // The B-C edge, the limits of the triangle and the plait point.
        endCode = 0;
        if (u[0] < 1e-10 || u[2] < 1e-10) {
            endCode = 2;
            const double dA = now.x[0], eA = u[0];
            const double scale = dA - eA != 0.0 ? dA / (dA - eA) : 1.0;
            for (int s = 0; s < 4; ++s)
                u[std::size_t(s)] =
                    now.x[std::size_t(s)] + (u[std::size_t(s)] - now.x[std::size_t(s)]) * scale;
            u[0] = 0.0;
            k = 0;
        } else if (u[0] + u[1] > 1.0 || u[2] + u[3] > 1.0) {
            break;
        } else if (u[2] + u[3] > u[0] + u[1] - 0.01 && u[2] > u[0] - 0.01) {
            // The phases nearly meet: the step where the fixed fraction is equal in both.
            const int other = k >= 2 ? k - 2 : k + 2;
            double t = 0.0;
            bool found = false;
            for (int it = 0; it < 10; ++it) {
                const double g = now.at(k, t) - now.at(other, t);
                const double dg = now.slope(k, t) - now.slope(other, t);
                if (dg == 0.0)
                    break;
                const double dt = g / dg;
                t -= dt;
                if (std::fabs(dt) <= 1e-6) {
                    found = true;
                    break;
                }
            }
            if (!found) {
                prnmsg(NoPlaitPoint);
                break;
            }
            for (int s = 0; s < 4; ++s)
                u[std::size_t(s)] = now.at(s, t);
            plait = true;
            if (const short broke = accept(); broke > 0)
                return broke;
            break;
        }
    }
    return 0;
}

namespace {

/// The molecular weights of the three components (1 where a record is missing).
std::array<double, 3> weightsOf(int A, int B, int C)
{
    const auto mw = [](int i) { return cmp[i] ? double(cmp[i]->mw) : 1.0; };
    return {mw(A), mw(B), mw(C)};
}

/// The percentages of A, B and C of one liquid on the mass or the mole basis.
std::array<double, 3> percentsOf(const double* x, const std::array<double, 3>& M, bool mass)
{
    double total = 0.0;
    for (int i = 0; i < 3; ++i)
        total += mass ? x[i] * M[std::size_t(i)] : x[i];
    std::array<double, 3> p {};
    for (int i = 0; i < 3; ++i)
        p[std::size_t(i)] =
            total > 0.0 ? 100.0 * (mass ? x[i] * M[std::size_t(i)] : x[i]) / total : 0.0;
    return p;
}

/// Appends the (x_C, x_B) percentages of one liquid of each tie line: phase I or phase II.
void appendBranch(const std::vector<tav::phase::BinodalPoint>& points,
                  bool second,
                  const std::array<double, 3>& M,
                  bool mass,
                  std::vector<float>& values)
{
    for (const tav::phase::BinodalPoint& p : points) {
        const auto pct = percentsOf(second ? p.II : p.I, M, mass);
        values.push_back(float(pct[2]));
        values.push_back(float(pct[1]));
    }
}

/// The measured tie lines of the regression data set of the three components at the diagram's
/// temperature (within 0.1 R): the set's number comes from the data-set index "$BIPTBL" (tie
/// lines, three components, their database ids in order); its file "$BRGS<n>" holds a header,
/// the parameter lines it counts, then rows of weight, T, x_A(I), x_B(I), x_A(II), x_B(II).
std::vector<tav::phase::BinodalPoint> measuredTieLines(int A, int B, int C, double T)
{
    std::vector<tav::phase::BinodalPoint> measured;
    const short ids[3] = {idcom[A], idcom[B], idcom[C]};
    const short set = find_bip_table_entry(ids, 3, 4);
    if (set <= 0)
        return measured;
    char name[32];
    std::snprintf(name, sizeof name, "$BRGS%d", int(set));
    std::FILE* f = std::fopen(tav::resolveCase(name).c_str(), "r");
    if (!f)
        return measured;
    char line[512];
    short model = 0, skip = 0, iterations = 0, basis = 0;
    float rtol = 0.0f, atol = 0.0f;
    if (std::fgets(line, sizeof line, f) &&
        std::sscanf(line, "%hd %hd %hd %e %e %hd", &model, &skip, &iterations, &rtol, &atol,
                    &basis) >= 2) {
        bool readable = true;
        for (short k = 0; k < skip && readable; ++k)
            readable = std::fgets(line, sizeof line, f) != nullptr;
        while (readable && int(measured.size()) < MaxMeasured && std::fgets(line, sizeof line, f)) {
            float r[6];
            if (std::sscanf(line, "%e %e %e %e %e %e", r, r + 1, r + 2, r + 3, r + 4, r + 5) != 6)
                break;
            if (!(r[1] > 0.0f) || std::fabs(double(r[1]) - T) > 0.1)
                continue;
            tav::phase::BinodalPoint p;
            p.I[0] = r[2];
            p.I[1] = r[3];
            p.I[2] = 1.0 - double(r[2]) - double(r[3]);
            p.II[0] = r[4];
            p.II[1] = r[5];
            p.II[2] = 1.0 - double(r[4]) - double(r[5]);
            measured.push_back(p);
        }
    }
    std::fclose(f);
    return measured;
}

/// Prints the heading of the binodal and traces it (each point a report line): the break-check
/// result, 0 when the tracing ended by itself.
short printBinodal(const float* v, std::vector<tav::phase::BinodalPoint>& points)
{
    const int A = int(v[0]) - 1, B = int(v[1]) - 1, C = int(v[2]) - 1;
    prnmsg(v[8] == 1.0f ? MassBasis : MoleBasis);
    newline();
    prnmsg(NameA, tav::componentName(A).c_str());
    prnmsg(NameB, tav::componentName(B).c_str());
    prnmsg(NameC, tav::componentName(C).c_str());
    newline();
    CSVprnmsg(PhaseHeads);
    CSVprnmsg(ComponentHeads);
    const short broke = tav::phase::lle_binodal(v, points);
    newline();
    return broke;
}

/// The triangular diagram of the traced binodal: both branches in percent of the chosen basis,
/// and with value 8 set the measured tie lines of the components' regression data set as two
/// marker curves.
void binodalChart(const float* v,
                  const std::vector<tav::phase::BinodalPoint>& points,
                  PLOT_WK* plot,
                  std::vector<float>& values)
{
    const int A = int(v[0]) - 1, B = int(v[1]) - 1, C = int(v[2]) - 1;
    const bool mass = v[8] == 1.0f;
    const double T = v[3] > 0.0f ? double(v[3]) : 536.67;
    const auto M = weightsOf(A, B, C);
    const std::string a = tav::componentName(A), b = tav::componentName(B),
                      c = tav::componentName(C);
    std::memset(plot, 0, sizeof(PLOT_WK));
    char title[300];
    std::snprintf(title, sizeof title, "%s/%s/%s at %8.2f %s By %s", a.c_str(), b.c_str(),
                  c.c_str(), double(Get_Temperature(T)), Get_Temperature_Str(),
                  km[std::clamp<int>(modek, 0, 41)]);
    std::snprintf(plot->title, sizeof plot->title, "%.80s", title);
    const char* basis = mass ? "Mass" : "Mole";
    std::snprintf(plot->x_label, sizeof plot->x_label, "%s %% (%.60s)", basis, c.c_str());
    std::snprintf(plot->y_label, sizeof plot->y_label, "%s %% (%.60s)", basis, b.c_str());
    const short names[4] = {FirstBranch, SecondBranch, FirstMeasured, SecondMeasured};
    for (int k = 0; k < 4; ++k)
        std::snprintf(plot->legend[k], sizeof plot->legend[k], "%s",
                      tav::messageText(names[k]).c_str());
    values.clear();
    appendBranch(points, false, M, mass, values);
    appendBranch(points, true, M, mass, values);
    plot->n_curves = 2;
    plot->n_points[0] = plot->n_points[1] = std::int32_t(points.size());
    if (v[7] != 0.0f) {
        const auto measured = measuredTieLines(A, B, C, T);
        appendBranch(measured, false, M, mass, values);
        appendBranch(measured, true, M, mass, values);
        plot->n_curves = 4;
        plot->n_points[2] = plot->n_points[3] = std::int32_t(measured.size());
        plot->curve_style[2] = plot->curve_style[3] = 1;
    }
}

/// Loads, edits and saves the thirty values of the combined chart (form "BNRS", kept in
/// "$BNRS"): 0 when the chart is to be made.
short bnrs_input(float* v)
{
    autosave();
    if (nc < 3) {
        Disp_Error_String("Residue curve map needs three components.");
        return 1;
    }
    if (k_act == 0) {
        Disp_Error_String(tav::messageText(NotActivityModel).c_str());
        return 1;
    }
    std::fill(v, v + CombinedValues, 0.0f);
    v[5] = 14.696f;
    v[7] = 5.0f;
    v[8] = 0.02f;
    v[23] = 536.67f;
    v[24] = 0.05f;
    tav::phase::readFormValues(CombinedFile, v, CombinedValues);
    if (Do_SS_Form("BNRS", v, 0, 0, sizeof(float) * CombinedValues) <= 0)
        return 1;
    while_rgs_elec = 1;
    tav::phase::writeFormValues(CombinedFile, v, CombinedValues);
    const int a = int(v[1]), b = int(v[2]), c = int(v[3]);
    if (a < 1 || b < 1 || c < 1 || a > nc || b > nc || c > nc || a == b || a == c || b == c) {
        Disp_Error_Message(BadComponents);
        return 1;
    }
    return 0;
}

} // namespace

namespace {

/// Loads, edits and saves the ten values of the diagram (form "PLLE", kept in the input file):
/// 0 when the diagram is to be traced.
short lle_input(float* v)
{
    if (k_act == 0) {
        Disp_Error_String(tav::messageText(NotActivityModel).c_str());
        return 1;
    }
    readInput(v);
    if (Do_SS_Form("PLLE", v, 0, 0, sizeof(float) * Values) <= 0)
        return 1;
    tav::phase::writeFormValues(InputFile, v, Values);
    if (v[0] <= 0.0f)
        return 1;
    return 0;
}

/// Shows the combined chart in the chart window.
void bnrs_show_chart(PLOT_WK* chart, float* values)
{
    View_plot_chart(tav::plots::NotesChart, chart, values);
}

} // namespace

short plot_lle_run()
{
    float v[Values];
    if (lle_input(v) != 0)
        return 1;
    const int A = int(v[0]) - 1, B = int(v[1]) - 1, C = int(v[2]) - 1;
    if (nc < 3 || A < 0 || A >= nc || B < 0 || B >= nc || C < 0 || C >= nc || A == B || B == C ||
        A == C) {
        prnmsg(BadComponents);
        return 0;
    }
    std::vector<tav::phase::BinodalPoint> points;
    if (printBinodal(v, points) != 0)
        return 1;
    if (points.empty())
        return 0;
    auto plot = std::make_unique<PLOT_WK>();
    std::vector<float> values;
    binodalChart(v, points, plot.get(), values);
    if (values.size() > 2)
        (void)plot_binodal(plot.get(), values.data());
    return 0;
}

void plot_lle()
{
    autosave();
    const int saved = Get_Rpt_Dest();
    Set_Rpt_Dest('S');
    Open_Report(reinterpret_cast<RptHeaderFn>(&newpage_header), nullptr);
    if (plot_lle_run() != 0)
        Set_Rpt_Dest('N');
    Close_Report();
    Set_Rpt_Dest(saved);
}

short bnrs_run()
{
    float v[CombinedValues];
    if (bnrs_input(v) != 0)
        return 1;

    // The residue map's values with A and C swapped, so that both diagrams have the binodal's C
    // on the x axis and B on the y axis; a user's starting point keeps its composition.
    float map[20];
    std::copy(v, v + 20, map);
    std::swap(map[1], map[3]);
    for (int k = 0; k < 5; ++k)
        if (map[10 + k] > 0.0f)
            map[10 + k] = 1.0f - map[10 + k] - map[15 + k];
    // The binodal's values: the same three components and basis.
    float lle[Values];
    std::copy(v + 20, v + 30, lle);
    lle[0] = v[1];
    lle[1] = v[2];
    lle[2] = v[3];
    lle[8] = v[9];

    std::vector<tav::phase::BinodalPoint> points;
    const short broke = printBinodal(lle, points);
    auto binodal = std::make_unique<PLOT_WK>();
    std::vector<float> binodalValues;
    binodalChart(lle, points, binodal.get(), binodalValues);
    for (float& x : binodalValues)
        x /= 100.0f;
    auto residue = std::make_unique<PLOT_WK>();
    std::memset(residue.get(), 0, sizeof(PLOT_WK));
    std::vector<float> residueValues(std::size_t(MapFloats), 0.0f);
    long stored = 0;
    (void)rd_curve_map(map, residue.get(), residueValues.data(), MapFloats, &stored);

    // One chart: the binodal's curves, each tie line joining its two points, then the map's
    // curves. The chart holds at most 300 curves: the map's come first, then as many tie lines
    // as fit, evenly spread along the curve.
    auto combined = std::make_unique<PLOT_WK>();
    std::memset(combined.get(), 0, sizeof(PLOT_WK));
    std::vector<float> values;
    int curves = 0;
    const auto addCurve = [&](const float* xy, std::int32_t count, std::int16_t style) {
        combined->n_points[curves] = count;
        combined->curve_style[curves] = style;
        values.insert(values.end(), xy, xy + 2 * count);
        ++curves;
    };
    const int mapCurves = std::min<int>(residue->n_curves, tav::plots::MaxCurves);
    if (binodalValues.size() > 2) {
        const int own = std::min<int>(binodal->n_curves, tav::plots::MaxCurves - mapCurves);
        std::size_t at = 0;
        for (int k = 0; k < binodal->n_curves; ++k) {
            if (k < own)
                addCurve(binodalValues.data() + at, binodal->n_points[k], binodal->curve_style[k]);
            at += 2 * std::size_t(binodal->n_points[k]);
        }
        const int n = int(points.size());
        const int room = tav::plots::MaxCurves - curves - mapCurves;
        if (binodal->n_curves == 2 && room > 0 && n > 0) {
            const int every = (n + room - 1) / room;
            for (int k = 0; k < n; k += every) {
                const float tie[4] = {binodalValues[std::size_t(2 * k)],
                                      binodalValues[std::size_t(2 * k + 1)],
                                      binodalValues[std::size_t(2 * (n + k))],
                                      binodalValues[std::size_t(2 * (n + k) + 1)]};
                addCurve(tie, 2, -2);
            }
        }
    }
    std::size_t at = 0;
    for (int k = 0; k < mapCurves; ++k) {
        addCurve(residueValues.data() + at, residue->n_points[k], residue->curve_style[k]);
        at += 2 * std::size_t(residue->n_points[k]);
    }
    combined->n_curves = std::int16_t(curves);

    const int A = int(lle[0]) - 1, B = int(lle[1]) - 1, C = int(lle[2]) - 1;
    char title[300];
    std::snprintf(title, sizeof title, "%s/%s/%s By %s", tav::componentName(A).c_str(),
                  tav::componentName(B).c_str(), tav::componentName(C).c_str(),
                  km[std::clamp<int>(modek, 0, 41)]);
    std::snprintf(combined->title, sizeof combined->title, "%.80s", title);
    std::memcpy(combined->x_label, residue->x_label, sizeof combined->x_label);
    std::memcpy(combined->y_label, residue->y_label, sizeof combined->y_label);
    const double T = v[23] > 0.0f ? double(v[23]) : 536.67;
    std::snprintf(combined->legend[0], sizeof combined->legend[0], "%s",
                  tav::messageText(CombinedConditions, double(Get_Pressure(v[5])),
                                   Get_Pressure_Str(), double(Get_Temperature(T)),
                                   Get_Temperature_Str())
                      .c_str());
    for (int k = 1; k < tav::plots::MaxCurves; ++k)
        std::memcpy(combined->legend[k], residue->legend[k], sizeof combined->legend[k]);
    combined->x_min = residue->x_min;
    combined->x_max = residue->x_max;
    combined->y_min = residue->y_min;
    combined->y_max = residue->y_max;
    combined->log_x = residue->log_x;
    combined->log_y = residue->log_y;
    combined->swap_xy = residue->swap_xy;
    bnrs_show_chart(combined.get(), values.data());
    newline();
    return broke != 0 ? short(1) : short(0);
}

void BNRS_CalcAndPlot()
{
    const int saved = Get_Rpt_Dest();
    Set_Rpt_Dest('S');
    Open_Report(reinterpret_cast<RptHeaderFn>(&newpage_header), nullptr);
    if (bnrs_run() != 0)
        Set_Rpt_Dest('N');
    Close_Report();
    Set_Rpt_Dest(saved);
}
