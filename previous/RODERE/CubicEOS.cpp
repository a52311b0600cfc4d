// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The thermo library's cubic equations of state and their saturation solvers.
#include "previous/RODERE/CubicEOS.h"

#include "basekit/FileNames.h"
#include "basekit/JobConfig.h"
#include "basekit/Warnings.h"
#include "compdb/CompPPData.h"
#include "previous/RODERE/StreamState.h"

#include <algorithm>
#include <cmath>

namespace vq4 {

namespace {

// The solvers below share one cycle: the cubic gives the fugacities of both phases at the current
// T and P, their ratio corrects the K-values or the unknown phase, and then P or T is moved. They
// read the component constants and kij, which have to be filled first, as LoadFromStream does.
// This absolute tolerance decides when the cycle stops; it is compared with fugacity gaps and
// pressure changes in bar as well as with dimensionless sums, so changing it moves several
// stopping rules at once.
constexpr double Tol = 1e-5;
constexpr double Pi = 3.14159265358979323846;
/// Passes of the vapour-fraction solvers before they give up (their iterations have no limit of
/// their own).
constexpr int VaporFractionPasses = 500;

double sum(const NkVector& v)
{
    double s = 0.0;
    for (int i = 0; i < v.GetSize(); ++i)
        s += v[i];
    return s;
}

/// Whether a phase composition (normalised) is the feed itself: the trivial solution of a
/// saturation problem, where both phases are one.
bool trivial(const NkVector& phase, const NkVector& z)
{
    const double s = sum(phase);
    // Written as a negation so that a NaN sum also counts as trivial and the division below is
    // never reached with it.
    if (!(s > 0.0))
        return true;
    double worst = 0.0;
    // The phase is scaled to a sum of 1 first, because the solvers leave their loops with a
    // composition that may still be unnormalised.
    for (int i = 0; i < z.GetSize(); ++i)
        worst = std::max(worst, std::fabs(phase[i] / s - z[i]));
    return worst < 1e-6;
}

} // namespace

// The model name is read again on every call, so nothing about the equation is stored in a
// mixture; the number returned is the case label used by the functions below.
int CurrentEOS()
{
    const std::string& name = GetKModelName();
    if (name == GetSRKString())
        return 1;
    if (name == GetPengRobinsonString())
        return 2;
    if (name == GetAPISRKString())
        return 3;
    return 0;
}

// With no cubic model selected the outputs keep what the caller put there, so callers set them to
// zero beforehand. The third m value is stored positive and subtracted where the polynomial in W
// is formed.
void GetEOSConstants(double& omegaA, double& omegaB, double m[3])
{
    switch (CurrentEOS()) {
    case 1:
        omegaA = 0.42748, omegaB = 0.08664, m[0] = 0.48, m[1] = 1.574, m[2] = 0.176;
        break;
    case 2:
        omegaA = 0.457235, omegaB = 0.077796, m[0] = 0.37464, m[1] = 1.54226, m[2] = 0.26992;
        break;
    case 3:
        omegaA = 0.42747, omegaB = 0.08664, m[0] = 0.48505, m[1] = 1.55171, m[2] = 0.15613;
        break;
    default:
        break;
    }
}

// Both SRK variants share one cubic and differ only in their constants; Peng-Robinson has its own.
// The order is descending powers of Z, as SolveZCubic unpacks it.
void GetZCubicCoefficients(double A, double B, double c[3])
{
    switch (CurrentEOS()) {
    case 1:
    case 3:
        c[0] = -1.0;
        c[1] = A - B - B * B;
        c[2] = -A * B;
        break;
    case 2:
        c[0] = B - 1.0;
        c[1] = A - 3.0 * B * B - 2.0 * B;
        c[2] = B * B * B + B * B - A * B;
        break;
    default:
        break;
    }
}

double DefaultKijForComponentOne(double TcK)
{
    if (TcK <= 50.0)
        return 0.0;
    const double x = (TcK - 50.0) / (1000.0 - TcK);
    const double x3 = x * x * x;
    switch (CurrentEOS()) {
    case 1:
        return -(0.63375 * x3 / (1.0 + x3) + 0.0067);
    case 2:
        return 0.58984 * x3 / (1.0 + x3) + 0.0736;
    default:
        return 0.0;
    }
}

// The sizes are fixed here: kij is an n by n table of zeros and the components hold zero constants
// until they are loaded.
EOSMixture::EOSMixture(unsigned recID, unsigned n)
    : count(n)
    , streamRecID(recID)
    , kij(n, NkVector(static_cast<int>(n), 0.0))
    , components(n)
{}

EOSMixture::~EOSMixture() = default;

// Fills the constants and the interaction table for the model selected at this moment. The kij
// values are specific to that model, so they have to be loaded again if the job's model changes.
void EOSMixture::LoadFromStream(const StreamState& state)
{
    const int eos = CurrentEOS();
    const unsigned code = eos == 1 ? 22 : eos == 2 ? 14 : eos == 3 ? 23 : 0;
    // If the stream holds fewer components than this mixture, the remaining entries keep their
    // present values; if it holds more, the extra ones are ignored.
    const unsigned n = std::min<unsigned>(count, static_cast<unsigned>(state.GetCount()));
    for (unsigned i = 0; i < n; ++i) {
        const StreamStateComp* c = state.GetComp(static_cast<int>(i));
        EOSComponent& e = components[i];
        e.compID = c->compID;
        // A component without a property record keeps its id but gets no constants.
        if (const CompPPData* r = c->record) {
            e.TcK = r->m_TcK;
            e.PcBar = r->m_PcBar;
            e.VcFt3LbMol = r->m_Vc;
            e.W = r->m_W;
            e.TbK = r->m_TbK;
        }
    }
    // A second loop, because the defaults need the ids and critical temperatures of both partners,
    // and j runs ahead of i.
    for (unsigned i = 0; i < n; ++i)
        for (unsigned j = i; j < n; ++j) {
            const CompPPData* r = state.GetComp(static_cast<int>(i))->record;
            // The stored value is looked up in the record of the lower-indexed component only. A
            // result of 0 is taken as no entry, which lets the hydrogen default step in.
            double k = r ? r->GetBIPValue(code, components[j].compID, 0) : 0.0;
            if (k == 0.0 && components[i].compID == 1 && components[j].TcK != 0.0)
                k = DefaultKijForComponentOne(components[j].TcK);
            // The same default with the roles exchanged, for hydrogen at the higher index.
            // Hydrogen paired with itself stays at 0, since its critical temperature of about 33 K
            // is under the 50 K cut-off.
            if (k == 0.0 && components[j].compID == 1 && components[i].TcK != 0.0)
                k = DefaultKijForComponentOne(components[i].TcK);
            // Written to both halves, as the mixing sums read kij[i][j] over the full square.
            kij[i][static_cast<int>(j)] = k;
            kij[j][static_cast<int>(i)] = k;
        }
}

// Fills one pair per component: first is a at temperature T, second is b, which does not depend on
// T. The result has to be recomputed whenever T changes.
void EOSMixture::CalcPureEOSParameters(double T, std::vector<EOSPair>& ab) const
{
    double oa = 0.0, ob = 0.0, m[3] = {0.0, 0.0, 0.0};
    GetEOSConstants(oa, ob, m);
    const bool api = CurrentEOS() == 3;
    const double R = EOSGasConstant;
    ab.assign(count, EOSPair(0.0, 0.0));
    for (unsigned i = 0; i < count; ++i) {
        const EOSComponent& c = components[i];
        // A component without critical constants has no parameters (the callers refuse it).
        if (!(c.TcK > 0.0 && c.PcBar > 0.0))
            continue;
        const double mi = m[0] + m[1] * c.W - m[2] * c.W * c.W;
        const double ac = oa * R * R * c.TcK * c.TcK / c.PcBar;
        const double b = ob * R * c.TcK / c.PcBar;
        const double Tr = T / c.TcK;
        // sa is the square root of the temperature factor and is squared below. For hydrogen in
        // API SRK the exponential is the factor itself, hence the square root around it.
        const double sa = api && c.compID == 1 ? std::sqrt(1.202 * std::exp(-0.30228 * Tr))
                                               : 1.0 + mi * (1.0 - std::sqrt(Tr));
        ab[i] = EOSPair(sa * sa * ac, b);
    }
}

// Computes a as the double sum of x_i x_j (1 - kij) sqrt(a_i a_j), and b as the sum of x_i b_i.
// Example: x = 0.5 and 0.5, a = 4 and 9, kij = 0.1 between them: the inner sums are 2.35 and 2.4,
// so a = 0.5 * 2 * 2.35 + 0.5 * 3 * 2.4 = 5.95. x is used as given, without normalising.
EOSPair EOSMixture::MixEOSParameters(const NkVector& x, const std::vector<EOSPair>& ab) const
{
    double a = 0.0, b = 0.0;
    for (unsigned i = 0; i < count; ++i) {
        double inner = 0.0;
        for (unsigned j = 0; j < count; ++j)
            inner += x[static_cast<int>(j)] * (1.0 - kij[i][static_cast<int>(j)]) *
                     std::sqrt(ab[j].first);
        a += x[static_cast<int>(i)] * std::sqrt(ab[i].first) * inner;
        b += x[static_cast<int>(i)] * ab[i].second;
    }
    return {a, b};
}

// A and B come out dimensionless only with P in bar and T in K, because the gas constant is in bar
// m3/(mol K).
void EOSMixture::CalcEOSDimensionless(double T, double P, double a, double b, double& A, double& B)
{
    const double R = EOSGasConstant;
    A = a * P / (R * R * T * T);
    B = b * P / (R * T);
}

// Solves the cubic in closed form. Example with roots 1, 2 and 3: c = -6, 11, -6 gives Q = 1/3 and
// R3 = 0, so theta is 90 degrees and the cosine formulas return 1, 3 and 2; the liquid gets 1 and
// the vapour 3.
double EOSMixture::SolveZCubic(
    int vaporRoot, double T, double P, const double c[3], double b, double& complexRealPart)
{
    const double c2 = c[0], c1 = c[1], c0 = c[2];
    const double Q = (c2 * c2 - 3.0 * c1) / 9.0;
    const double R3 = ((2.0 * c2 * c2 - 9.0 * c1) * c2 + 27.0 * c0) / 54.0;
    double liquid = 0.0, vapour = 0.0;
    // One real root, with the other two a complex pair or coinciding reals. The phase whose side
    // has no real root receives the pair's real part, which fugacities recognises by comparing Z
    // with complexRealPart.
    if (R3 * R3 >= Q * Q * Q) {
        double S = std::cbrt(std::fabs(R3) + std::sqrt(std::fabs(R3 * R3 - Q * Q * Q)));
        // S takes the sign opposite to R3, so the two terms under the cube root add up instead of
        // cancelling.
        if (R3 > 0.0)
            S = -S;
        // Near a triple root S approaches zero; the guard avoids dividing by it and leaves the
        // root at about -c2 / 3.
        const double T3 = std::fabs(S) > 1e-5 ? Q / S : 0.0;
        const double real = S + T3 - c2 / 3.0;
        const double pair = -(S + T3) / 2.0 - c2 / 3.0;
        complexRealPart = pair;
        liquid = std::min(real, pair);
        vapour = std::max(real, pair);
    } else {
        const double theta = std::acos(R3 / std::sqrt(Q * Q * Q));
        const double s = -2.0 * std::sqrt(Q);
        const double r[3] = {s * std::cos(theta / 3.0) - c2 / 3.0,
                             s * std::cos((theta + 2.0 * Pi) / 3.0) - c2 / 3.0,
                             s * std::cos((theta - 2.0 * Pi) / 3.0) - c2 / 3.0};
        liquid = std::min({r[0], r[1], r[2]});
        vapour = std::max({r[0], r[1], r[2]});
        // Z R T / P is the molar volume of the root. A volume below the covolume b is not
        // physical, so the liquid then takes the largest root.
        if (liquid * EOSGasConstant * T / P < b)
            liquid = vapour;
    }
    liquid = std::max(liquid, 0.0);
    vapour = std::max(vapour, 0.0);
    return vaporRoot ? vapour : liquid;
}

// Returns the composition derivatives that the fugacity formula needs: first for a, second for b.
// A pure component gives 2 and 1, which makes a quick check. The a and b passed in must be the
// mixture values of this same x and ab.
void EOSMixture::CalcFugacityTerms(const NkVector& x,
                                   const std::vector<EOSPair>& ab,
                                   double a,
                                   double b,
                                   std::vector<EOSPair>& terms) const
{
    terms.assign(count, EOSPair(0.0, 0.0));
    for (unsigned i = 0; i < count; ++i) {
        double inner = 0.0;
        for (unsigned j = 0; j < count; ++j)
            inner += x[static_cast<int>(j)] * (1.0 - kij[i][static_cast<int>(j)]) *
                     std::sqrt(ab[j].first);
        terms[i] = EOSPair(2.0 * std::sqrt(ab[i].first) * inner / a, ab[i].second / b);
    }
}

// Runs the whole chain for one phase: pure parameters, mixing, dimensionless A and B, cubic,
// chosen root, derivative terms, then f_i = x_i phi_i P in bar. Z is returned as used, after the
// adjustment below.
void EOSMixture::CalcFugacities(const NkVector& x,
                                double T,
                                double P,
                                int phase,
                                NkVector& f,
                                double& Z,
                                double& complexRealPart) const
{
    std::vector<EOSPair> ab, terms;
    CalcPureEOSParameters(T, ab);
    const EOSPair mix = MixEOSParameters(x, ab);
    double A = 0.0, B = 0.0, c[3] = {0.0, 0.0, 0.0};
    CalcEOSDimensionless(T, P, mix.first, mix.second, A, B);
    GetZCubicCoefficients(A, B, c);
    Z = SolveZCubic(phase, T, P, c, mix.second, complexRealPart);
    CalcFugacityTerms(x, ab, mix.first, mix.second, terms);
    // The logarithm of Z - B needs a positive argument, so a root below B is lifted just above it.
    if (Z - B < 0.0)
        Z = B + 1e-5;
    const bool pr = CurrentEOS() == 2;
    f = NkVector(static_cast<int>(count), 0.0);
    for (unsigned i = 0; i < count; ++i) {
        const double t1 = terms[i].first, t2 = terms[i].second;
        // The constants in the Peng-Robinson branch are 2 sqrt(2), 1 + sqrt(2) and sqrt(2) - 1,
        // from factoring its attraction term; the other branch is the SRK form.
        const double lnphi =
            pr ? (Z - 1.0) * t2 - std::log(Z - B) -
                     A / (2.828427125 * B) * (t1 - t2) *
                         std::log((Z + 2.414213562 * B) / (Z - 0.414213562 * B))
               : (Z - 1.0) * t2 - std::log(Z - B) - A / B * (t1 - t2) * std::log(1.0 + B / Z);
        f[static_cast<int>(i)] = x[static_cast<int>(i)] * std::exp(lnphi) * P;
    }
}

bool EOSMixture::fugacities(const NkVector& x, double T, double P, int phase, NkVector& f) const
{
    // SolveZCubic leaves complexRealPart alone when there are three real roots. Starting it at
    // zero means such a case passes the test below for any positive Z.
    double Z = 0.0, complexRealPart = 0.0;
    CalcFugacities(x, T, P, phase, f, Z, complexRealPart);
    return Z != complexRealPart && Z > 0.0;
}

// The vapour pressure estimate equals PcBar at T = TcK. With W = 0 and T = 0.7 TcK the exponent is
// 7/3 * (1 - 1/0.7) = -1, so it is a tenth of PcBar. The critical temperature divides here, so the
// constants have to be loaded.
void EOSMixture::EstimateWilsonK(double T, double& P, NkVector& K) const
{
    const int n = static_cast<int>(count);
    NkVector psat(n, 0.0);
    for (int i = 0; i < n; ++i) {
        const EOSComponent& c = components[static_cast<unsigned>(i)];
        const double Tr = T / c.TcK;
        psat[i] = c.PcBar * std::pow(10.0, 7.0 / 3.0 * (1.0 + c.W) * (1.0 - 1.0 / Tr));
    }
    // A pressure of zero asks for an estimate, which is handed back through P and used for the
    // K-values; any other pressure is kept.
    if (P == 0.0)
        P = sum(psat);
    K = NkVector(n, 0.0);
    for (int i = 0; i < n; ++i)
        K[i] = psat[i] / P;
}

double
EOSMixture::SolveRachfordRice(const NkVector& K, const NkVector& z, NkVector& x, NkVector& y) const
{
    const int n = static_cast<int>(count);
    x = NkVector(n, 0.0);
    y = NkVector(n, 0.0);
    double L = 0.95;
    // Newton passes; a split whose derivative vanishes (every K equal to 1) or that has not
    // settled after 200 passes keeps its last iterate.
    for (int pass = 0; pass < 200; ++pass) {
        double F = 0.0, dF = 0.0;
        for (int i = 0; i < n; ++i) {
            const double d = K[i] * (1.0 - L) + L;
            const double g = z[i] * (1.0 - K[i]) / d;
            F += g;
            // Derivative of F with respect to L. Each term is a negated square weighted by z, so F
            // falls as L grows between the poles.
            dF -= g * (1.0 - K[i]) / d;
            x[i] = z[i] / d;
            y[i] = K[i] * x[i];
        }
        if (dF == 0.0 || !std::isfinite(dF))
            break;
        // The step is taken before the test, so the returned L is one Newton step beyond the x and
        // y filled above.
        L -= F / dF;
        if (std::fabs(F) <= Tol)
            break;
    }
    return L;
}

// z is a copy and is normalised locally. The method is not const: a missing critical volume is
// estimated and stored in the component, so a later call finds it and does not warn again.
void EOSMixture::CalcPseudoCritical(NkVector z, EOSComponent& critical)
{
    const double s = sum(z);
    const int n = static_cast<int>(count);
    for (int i = 0; i < n && s > 0.0; ++i)
        z[i] /= s;
    for (EOSComponent& c : components) {
        if (c.TcK == 0.0)
            PutWarning("Critical temperature of %u (compID) is not available", c.compID);
        // The volume estimate divides by the critical pressure, so it is only tried when that
        // pressure is known.
        if (c.PcBar == 0.0)
            PutWarning("Critical pressure of %u (compID) is not available", c.compID);
        else if (c.VcFt3LbMol == 0.0) {
            PutWarning("Critical volume of %u (compID) is not available", c.compID);
            const double d = 5.811 + 4.919 * c.W;
            c.VcFt3LbMol =
                16018.47572 * EOSGasConstant * c.TcK / (c.PcBar * (3.72 + 0.26 * (d - 7.0)));
        }
    }
    double zv = 0.0;
    for (int i = 0; i < n; ++i)
        zv += z[i] * components[static_cast<unsigned>(i)].VcFt3LbMol;
    critical = EOSComponent();
    double Pm = 0.0, Tpc = 0.0;
    for (int i = 0; i < n; ++i) {
        const EOSComponent& c = components[static_cast<unsigned>(i)];
        // Volume fraction of the component. The critical temperature is weighted with it, while
        // Tpc and Pm below use mole fractions.
        const double phi = zv > 0.0 ? z[i] * c.VcFt3LbMol / zv : 0.0;
        critical.TcK += phi * c.TcK;
        critical.W += c.W;
        Pm += z[i] * c.PcBar;
        Tpc += z[i] * c.TcK;
    }
    // Corrects the mole-average pressure for the gap between the two temperature averages; when
    // they are equal the result is just Pm.
    critical.PcBar =
        Tpc > 0.0 ? (1.0 + (5.808 + 4.93 * critical.W) * (critical.TcK - Tpc) / Tpc) * Pm : 0.0;
}

// K must arrive with a usable estimate, such as Wilson's, and P0 as the starting pressure. failed
// is only ever raised here, so the caller has to clear it before the call.
double EOSMixture::saturationPressure(
    double T, double P0, const NkVector& z, NkVector& K, int& failed, bool dew) const
{
    // The feed is the liquid at a bubble point and the vapour at a dew point; the other phase's
    // composition w (y or x) is moved by the ratio of the feed's fugacities to its own, and the
    // pressure by the sum of w (times it at a bubble point, divided by it at a dew point).
    const int n = static_cast<int>(count);
    const int feedPhase = dew ? 1 : 0, otherPhase = dew ? 0 : 1;
    const int innerPasses = dew ? 10 : 6, outerPasses = dew ? 150 : 300;
    NkVector w(n, 0.0), fFeed, fOther;
    for (int i = 0; i < n; ++i)
        w[i] = dew ? z[i] / K[i] : K[i] * z[i];
    double S = sum(w);
    for (int i = 0; i < n; ++i) {
        w[i] /= S;
        K[i] = dew ? z[i] / w[i] : w[i] / z[i];
    }
    // w has just been normalised, so the sum that the first inner pass compares with is 1.
    S = 1.0;
    double P = P0, previous = 0.0, D = 0.0;
    int pass = 0;
    bool feedOK = true, otherOK = true, converged = false;
    for (;;) {
        feedOK = fugacities(z, T, P, feedPhase, fFeed);
        // Fugacities this large mean the pressure has run away; leaving with converged still false
        // reports the failure.
        if (sum(fFeed) > 1e5)
            break;
        int k = 0;
        // Settles the composition w at a fixed pressure before the pressure is moved.
        do {
            const double Sold = S;
            otherOK = fugacities(w, T, P, otherPhase, fOther);
            D = 0.0;
            for (int i = 0; i < n; ++i) {
                D += std::fabs(fFeed[i] - fOther[i]);
                // At equilibrium the ratio is 1 and w stands still. Both fugacities are
                // proportional to the mole fraction, so every feed component needs a fraction
                // above zero; at zero the ratio would be 0/0.
                w[i] *= fFeed[i] / fOther[i];
                if (dew)
                    K[i] = z[i] / w[i];
            }
            S = sum(w);
            // Leaves before w is normalised, so that S still carries the sum that the pressure
            // update needs.
            if (std::fabs(S - Sold) < Tol || k > innerPasses)
                break;
            for (int i = 0; i < n; ++i) {
                w[i] /= S;
                K[i] = dew ? z[i] / w[i] : w[i] / z[i];
            }
            S = 1.0;
            ++k;
        } while (D > Tol);
        // Example at 10 bar with S = 1.05: a bubble point moves up to 10.5 bar, a dew point down
        // to about 9.52 bar. When the inner loop ended on D, S is 1 and the pressure stays.
        P = dew ? P / S : S * P;
        if (std::fabs(P - previous) < Tol) {
            converged = true;
            break;
        }
        previous = P;
        if (pass > outerPasses)
            break;
        ++pass;
        // The pressure may still have moved in this pass, but equal fugacities in both phases are
        // accepted as the answer too.
        if (D <= Tol) {
            converged = true;
            break;
        }
    }
    // Besides a root that is not genuine, an iteration that stopped without converging (the pass
    // limit, fugacities beyond 1e5) or found the feed itself as the other phase has no
    // saturation point to give.
    if (!feedOK || !otherOK || !converged || !std::isfinite(P) || !(P > 0.0) || trivial(w, z))
        failed = 1;
    return P;
}

double EOSMixture::CalcBubblePressure(
    double T, double P0, const NkVector& z, NkVector& K, int& failed) const
{
    return saturationPressure(T, P0, z, K, failed, false);
}

double
EOSMixture::CalcDewPressure(double T, double P0, const NkVector& z, NkVector& K, int& failed) const
{
    return saturationPressure(T, P0, z, K, failed, true);
}

// Finds the temperature at which the logarithm of the sum of w is zero. Every pass evaluates two
// points, T and a slightly shifted T2, and takes the slope from them. Unlike the pressure solver,
// failed is cleared here.
double EOSMixture::saturationTemperature(
    double T0, double P, const NkVector& z, NkVector& K, int& failed, bool dew) const
{
    // The feed is the liquid at a bubble point and the vapour at a dew point; the other phase's
    // composition w (y or x) is moved by the ratio of the feed's fugacities to its own. Newton
    // on 1/T with a one-sided difference of 1e-15 on the other side of the step.
    const int n = static_cast<int>(count);
    const int feedPhase = dew ? 1 : 0, otherPhase = dew ? 0 : 1;
    NkVector w(n, 0.0), fFeed, fFeed2, fOther, fOther2;
    for (int i = 0; i < n; ++i)
        w[i] = dew ? z[i] / K[i] : K[i] * z[i];
    double S = sum(w);
    for (int i = 0; i < n; ++i)
        w[i] /= S;
    // The shifted point carries its own composition, corrected by its own fugacities, so the slope
    // includes the response of w as well.
    NkVector w2 = w;
    double u = 1.0 / T0, delta = 1e-15;
    double u2 = u + delta, T = 1.0 / u, T2 = 1.0 / u2, D = 0.0;
    int pass = 0;
    do {
        // Cleared in each pass, so a root that was not genuine on the way does not count; only the
        // last pass decides.
        failed = 0;
        if (!fugacities(z, T, P, feedPhase, fFeed))
            failed = 1;
        fugacities(z, T2, P, feedPhase, fFeed2);
        if (!fugacities(w, T, P, otherPhase, fOther))
            failed = 1;
        fugacities(w2, T2, P, otherPhase, fOther2);
        D = 0.0;
        for (int i = 0; i < n; ++i) {
            D += std::fabs(fFeed[i] - fOther[i]);
            w[i] *= fFeed[i] / fOther[i];
            w2[i] *= fFeed2[i] / fOther2[i];
        }
        S = sum(w);
        const double S2 = sum(w2);
        const double g = std::log(S);
        // Dividing by u2 - u rather than by delta uses the difference as it was actually rounded,
        // which matters with a shift this small.
        const double slope = (std::log(S2) - std::log(S)) / (u2 - u);
        double step = g / slope;
        delta = step > 0.0 ? -1e-15 : 1e-15;
        // A bubble step beyond a tenth of 1/T is cut to a hundredth, a dew step to a tenth.
        if (std::fabs(step) > 0.1 * u)
            step = std::copysign(dew ? 0.1 * u : 0.01 * u, step);
        u -= step;
        u2 = u + delta;
        T = 1.0 / u;
        T2 = 1.0 / u2;
        if (pass > 50)
            break;
        ++pass;
    } while (D > Tol);
    // Adds to the verdict of the last pass and does not clear it.
    if (pass > 50 || !std::isfinite(T) || !(T > 0.0) || trivial(w, z))
        failed = 1;
    for (int i = 0; i < n; ++i)
        K[i] = dew ? z[i] / w[i] : w[i] / z[i];
    return T;
}

double EOSMixture::CalcBubbleTemperature(
    double T0, double P, const NkVector& z, NkVector& K, int& failed) const
{
    return saturationTemperature(T0, P, z, K, failed, false);
}

double EOSMixture::CalcDewTemperature(
    double T0, double P, const NkVector& z, NkVector& K, int& failed) const
{
    return saturationTemperature(T0, P, z, K, failed, true);
}

// Holds the vapour fraction V and moves P until the y sum is 1 and the fugacities match. K is the
// starting estimate on entry and the result on return. With V = 0, x is the feed and the sum
// becomes that of a bubble point.
double EOSMixture::CalcPressureAtVaporFraction(double T,
                                               double V,
                                               double P0,
                                               const NkVector& z,
                                               NkVector& K,
                                               NkVector& x,
                                               NkVector& y,
                                               int* failed) const
{
    const int n = static_cast<int>(count);
    x = NkVector(n, 0.0);
    y = NkVector(n, 0.0);
    // Material balance z = (1 - V) x + V y with y = K x. It must run again after every change of
    // K, or x and y no longer belong to it.
    auto split = [&] {
        for (int i = 0; i < n; ++i) {
            x[i] = z[i] / (V * (K[i] - 1.0) + 1.0);
            y[i] = K[i] * x[i];
        }
    };
    split();
    double S = sum(y), P = P0, D = 0.0;
    NkVector fL, fV;
    int passes = 0;
    do {
        int k = 0;
        for (;;) {
            const double Sold = S;
            fugacities(y, T, P, 1, fV);
            fugacities(x, T, P, 0, fL);
            D = 0.0;
            for (int i = 0; i < n; ++i) {
                D += std::fabs(fL[i] - fV[i]);
                K[i] *= fL[i] / fV[i];
            }
            split();
            S = sum(y);
            // Another pass at the same pressure needs three things: a sum still moving, fewer than
            // 11 repeats so far and fugacities still apart. Otherwise the pressure is updated.
            if (std::fabs(S - Sold) >= Tol && k < 11) {
                ++k;
                if (D > Tol)
                    continue;
            }
            break;
        }
        S = sum(y);
        P = S * P;
        if (++passes >= VaporFractionPasses || !std::isfinite(P))
            break;
    } while (D > Tol || std::fabs(S - 1.0) > Tol);
    // The pointer may be null when the caller does not want the verdict. Otherwise it is written
    // either way, 0 or 1, and needs no clearing beforehand.
    if (failed)
        *failed = passes >= VaporFractionPasses || !std::isfinite(P) || !(P > 0.0) ? 1 : 0;
    return P;
}

// Same balance and K correction as the pressure version, but the unknown is u = 1/T, found by a
// secant on the logarithm of the y sum, with one correction of K per temperature.
double EOSMixture::CalcTemperatureAtVaporFraction(double T0,
                                                  double V,
                                                  double P,
                                                  const NkVector& z,
                                                  NkVector& K,
                                                  NkVector& x,
                                                  NkVector& y,
                                                  int* failed) const
{
    const int n = static_cast<int>(count);
    x = NkVector(n, 0.0);
    y = NkVector(n, 0.0);
    auto split = [&] {
        for (int i = 0; i < n; ++i) {
            x[i] = z[i] / (V * (K[i] - 1.0) + 1.0);
            y[i] = K[i] * x[i];
        }
    };
    split();
    double S = sum(y);
    for (int i = 0; i < n; ++i)
        y[i] /= S;
    double gPrev = std::log(S);
    // A secant needs two distinct abscissas, so the second starts at nine tenths of 1/T0; for T0 =
    // 300 K that stands for 333 K.
    double uPrev = 1.0 / T0, u = 0.9 * uPrev, T = T0, D = 0.0;
    NkVector fL, fV;
    int passes = 0;
    do {
        fugacities(y, T, P, 1, fV);
        fugacities(x, T, P, 0, fL);
        D = 0.0;
        for (int i = 0; i < n; ++i) {
            D += std::fabs(fL[i] - fV[i]);
            K[i] *= fL[i] / fV[i];
        }
        split();
        S = sum(y);
        const double g = std::log(S);
        // Two equal function values would divide by zero; a zero step keeps T while K goes on
        // being corrected.
        double step = g != gPrev ? (u - uPrev) * g / (g - gPrev) : 0.0;
        // Limits the change to a tenth of 1/T per pass, as a nearly flat secant could otherwise
        // throw u past zero.
        if (std::fabs(step / u) > 0.1)
            step = std::copysign(0.1 * u, step);
        // The old point has to be saved before u moves, and paired with the g of this pass, for
        // the next secant to use.
        uPrev = u;
        u -= step;
        T = 1.0 / u;
        gPrev = g;
        if (++passes >= VaporFractionPasses || !std::isfinite(T))
            break;
    } while (std::fabs(S - 1.0) > Tol || D > Tol);
    if (failed)
        *failed = passes >= VaporFractionPasses || !std::isfinite(T) || !(T > 0.0) ? 1 : 0;
    return T;
}

} // namespace vq4
