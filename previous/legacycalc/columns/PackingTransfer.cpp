// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Transfer units of the previous engine's packed stages (this engine's Onda / Bravo-Fair and
/// Bravo-Rocha-Fair coefficients and Maxwell-Stefan matrices) and the outlet vapour of a packed
/// segment by the integration of its transfer units over its height.
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/props/MixtureMass.h"
#include "previous/legacycalc/columns/RateStage.h"
#include "previous/legacycalc/columns/RateStageCommon.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vq4::scd {

namespace {

// Turns the film coefficients of a packing correlation into overall transfer units and integrates
// those over the stage height to get the leaving vapour. The two NTU entry points bundle their
// arguments with rs_stage, obtain coefficients for their packing type and share ptOverall for the
// matrices. MT_PlugFlowEfficiency then takes the resulting NOV and steps the vapour through the
// segment. Its derivative routine reads NOV and the order from file-level variables, so these must
// be set before the first step.
constexpr double PtPi = 3.14159;

/// The NOV of the integration's derivative, reduced order n.
const double* ptNov = nullptr;
// Number of components without the reference one; it is also the offset of the equilibrium half in
// the state vector.
int ptOrder = 0;

// The callback signature has no room for a matrix, hence the file-level inputs. The state holds n
// vapour fractions followed by their n equilibrium values, and the height argument is ignored
// because the slope depends on the state alone.
void ptDerivatives(double, const double* s, int, double* d)
{
    const int n = ptOrder;
    for (int a = 0; a < n; ++a) {
        double sum = 0.0;
        // Off-diagonal terms let one component's driving force move another. With a single reduced
        // component, NOV = 2, Y = 0.2 and an equilibrium value of 0.5 give a slope of 2 * 0.3 =
        // 0.6.
        for (int b = 0; b < n; ++b)
            sum += ptNov[a * n + b] * (s[n + b] - s[b]);
        d[a] = sum;
        // A zero slope holds the equilibrium half constant through the Runge-Kutta stages.
        d[n + a] = 0.0;
    }
}

/// K_OV = (B_V + (c_V / c_L) M G^-1 B_L)^-1 and N_OV = K_OV A c_V a h / V of a packed stage.
void ptOverall(
    const RateStage& s, const PackCoefficients& k, double D, double h, double* KOV, double* NOV)
{
    const int n = nc - 1;
    const std::size_t m = std::size_t(n * n);
    // Both results are cleared before the early return, so a stage without computed coefficients
    // yields zero transfer units, and the integration then leaves its vapour unchanged.
    std::fill(KOV, KOV + m, 0.0);
    std::fill(NOV, NOV + m, 0.0);
    if (!k.computed || n < 1)
        return;
    // Molar densities in mol/m3, from kg/m3 over kg/mol; their ratio puts the liquid resistance on
    // the vapour's basis.
    const double cV = s.rhoV / s.MWV, cL = s.rhoL / s.MWL;
    const std::vector<double> R = mt_overall_inverse(s, k.kV.data(), k.kL.data(), cV / cL);
    Inv_M(R.data(), n, KOV);
    const double A = PtPi * (D / 2.0) * (D / 2.0);
    // The stage height h enters here, so NOV is dimensionless and the later integration runs from
    // 0 to 1 instead of over metres.
    for (std::size_t e = 0; e < m; ++e)
        NOV[e] = KOV[e] * (A * cV * k.area * h / s.V);
}

} // namespace

// Copies all inputs into an owning RateStage, so the caller's arrays are not referenced
// afterwards. The composition arrays have 200 entries with zeros beyond nc, and a null K leaves
// every K-value at 1.
RateStage rs_stage(double Vm,
                   double Lm,
                   const float* x,
                   const float* y,
                   double muV,
                   double muL,
                   double rhoV,
                   double rhoL,
                   double sigma,
                   const double* DV,
                   const double* DL,
                   const float* K,
                   const double* M,
                   const double* Gi)
{
    RateStage s;
    s.V = Vm;
    s.L = Lm;
    s.y.assign(200, 0.0f);
    s.x.assign(200, 0.0f);
    s.K.assign(200, 1.0f);
    std::copy(y, y + nc, s.y.begin());
    std::copy(x, x + nc, s.x.begin());
    if (K)
        std::copy(K, K + nc, s.K.begin());
    s.muV = muV;
    s.muL = muL;
    s.rhoV = rhoV;
    s.rhoL = rhoL;
    s.sigma = sigma;
    // Taken from the padded copies, so the compositions must be filled in first; the division by
    // 1000 gives kg/mol.
    s.MWV = mweight(s.y.data()) / 1000.0;
    s.MWL = mweight(s.x.data()) / 1000.0;
    // Only the pairs i < j are read; they are mirrored for the matrices that read both.
    const std::size_t m = std::size_t(nc * nc);
    s.DV.assign(m, 0.0);
    s.DL.assign(m, 0.0);
    for (int i = 0; i < nc; ++i)
        for (int j = i + 1; j < nc; ++j) {
            // The diagonal stays 0, as a component has no diffusivity paired with itself.
            s.DV[std::size_t(i * nc + j)] = s.DV[std::size_t(j * nc + i)] = DV[i * nc + j];
            s.DL[std::size_t(i * nc + j)] = s.DL[std::size_t(j * nc + i)] = DL[i * nc + j];
        }
    // Reduced matrices leave out the reference component, so for nc = 3 four values are copied
    // from each.
    const std::size_t r = std::size_t((nc - 1) * (nc - 1));
    s.M.assign(M, M + r);
    s.Ginv.assign(Gi, Gi + r);
    return s;
}

void MT_RandomPackingNTU(double D,
                         double Z,
                         double h,
                         double dp,
                         double at,
                         double Vm,
                         double Lm,
                         const float* x,
                         const float* y,
                         double muV,
                         double muL,
                         double rhoV,
                         double rhoL,
                         const double* DV,
                         const double* DL,
                         double sigma,
                         const float* K,
                         const double* M,
                         const double* Gi,
                         double* KOV,
                         double* NOV)
{
    // Z describes the packed section and goes to the correlation, while h is the part belonging to
    // this stage and scales NOV.
    const RateStage s = rs_stage(Vm, Lm, x, y, muV, muL, rhoV, rhoL, sigma, DV, DL, K, M, Gi);
    RatePacking p;
    p.correlation = 0;
    p.size = dp;
    p.area = at;
    ptOverall(s, pack_coefficients(s, p, D, Z), D, h, KOV, NOV);
}

void MT_StructPackingNTU(double D,
                         double Z,
                         double h,
                         double a,
                         double hc,
                         double B,
                         double S,
                         double eps,
                         double theta,
                         double Vm,
                         double Lm,
                         const float* x,
                         const float* y,
                         double muV,
                         double muL,
                         double rhoV,
                         double rhoL,
                         const double* DV,
                         const double* DL,
                         const float* K,
                         const double* M,
                         const double* Gi,
                         double* KOV,
                         double* NOV)
{
    // The surface tension does not enter this correlation.
    const RateStage s = rs_stage(Vm, Lm, x, y, muV, muL, rhoV, rhoL, 0.0, DV, DL, K, M, Gi);
    // Only the packing description differs from the random-packing entry; both finish in
    // ptOverall, so a change there affects both.
    RatePacking p;
    p.correlation = 1;
    p.area = a;
    p.crimp = hc;
    p.base = B;
    p.side = S;
    p.voids = eps;
    p.angle = theta;
    ptOverall(s, pack_coefficients(s, p, D, Z), D, h, KOV, NOV);
}

void MT_PlugFlowEfficiency(const float* x,
                           const float* y,
                           const float* K,
                           const double* NOV,
                           const double* Lam,
                           double* Emv,
                           double* Yout)
{
    // The reference component must be the one left out when NOV was built, otherwise rows and
    // components no longer match.
    const int n = nc - 1, r = maxy_pos;
    std::vector<double> state(std::size_t(2 * std::max(n, 0)), 0.0), next(state.size(), 0.0);
    int a = 0;
    for (int j = 0; j < nc; ++j) {
        if (j == r)
            continue;
        state[std::size_t(a)] = y[j];
        // With nc = 3 and r = 1, components 0 and 2 take slots 0 and 1 for the vapour, and slots 2
        // and 3 for K x.
        state[std::size_t(n + a)] = double(K[j]) * x[j];
        ++a;
    }
    // Kept for the trace, which prints the inlet values after the state has been overwritten.
    const std::vector<double> entering = state;
    // The liquid's equilibrium vapour stays as it is; the vapour approaches it over ten steps
    // (more where the transfer units would make a step of a tenth unstable).
    ptNov = NOV;
    ptOrder = n;
    bool bound = false;
    const int steps = rs_steps(NOV, n);
    const double dz = 1.0 / steps;
    for (int step = 0; step < steps && n > 0; ++step) {
        rk4_step(step * dz, state.data(), dz, next.data(), 2 * n, &ptDerivatives);
        // Values are bounded before the next step starts from them. A negative value no larger
        // than 1e-8 in size is treated as rounding and left alone.
        for (double& v : next) {
            if (v < -1e-8) {
                v = 0.0;
                bound = true;
            } else if (v > 1.0) {
                v = 1.0;
                bound = true;
            }
        }
        state = next;
    }
    if (mt_trace) {
        rs_print("maxy_pos = %d\n", int(r));
        // The matrices are printed only when a bound was hit; Lam has no other use in this
        // routine.
        if (bound)
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j)
                    rs_print("Lam(%d,%d) = %g Nov = %g\n", i, j, Lam[i * n + j], NOV[i * n + j]);
        rs_print("Y's at L = 0 \n");
        a = 0;
        for (int j = 0; j < nc; ++j)
            if (j != r) {
                rs_print("Y[%d] = %12.4e  Ye = %12.4e \n", j, entering[std::size_t(a)],
                         entering[std::size_t(n + a)]);
                ++a;
            }
        for (int j = 0; j < nc; ++j)
            rs_print("X[%d] = %12.4e  K  = %12.4e \n", j, double(x[j]), double(K[j]));
    }
    // The vapour half sits at the start of the state. Yout has to be filled here before the
    // efficiencies are computed from it.
    rs_place(state.data(), Yout);
    rs_efficiencies(x, y, K, Yout, Emv);
}

} // namespace vq4::scd
