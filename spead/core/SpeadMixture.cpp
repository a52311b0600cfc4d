// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SPEAD mixture object: Z at temperature and packing fraction, density roots, K-values,
/// density by bisection and the pure-component diagnostics.
#include "spead/core/SpeadMixture.h"

#include "spead/core/FreeEnergyPerturbation.h"
#include "spead/core/SpeadMixRule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Converts a volume per molecule into a molar one. volumeSum multiplies by it, and the pressure
// formulas divide it out again, so both sides must use this same constant.
constexpr double Avogadro21 = 602.22;

/// The fitted-mode reference integrals I_k = integral from 0 to eta of t^(k-1)/(1 - t)^3.
double referenceIntegral(int k, double eta)
{
    const double M = 1.0 - eta, L = std::log(M), M2 = 2.0 * M * M;
    const double e2 = eta * eta, e3 = e2 * eta, e4 = e3 * eta, e5 = e4 * eta;
    switch (k) {
    case 1:
        return 1.0 / M2 - 0.5;
    case 2:
        return (2.0 * eta - 1.0) / M2 + 0.5;
    case 3:
        return (4.0 * eta - 3.0) / M2 + 1.5 - L;
    case 4:
        return 2.5 - eta + (6.0 * eta - 5.0) / M2 - 3.0 * L;
    case 5:
        return 3.5 - 3.0 * eta - e2 / 2.0 + (8.0 * eta - 7.0) / M2 - 6.0 * L;
    case 6:
        return 4.5 - 6.0 * eta - 1.5 * e2 - e3 / 3.0 + (10.0 * eta - 9.0) / M2 - 10.0 * L;
    case 7:
        return 5.5 - 10.0 * eta - 3.0 * e2 - e3 - e4 / 4.0 + (12.0 * eta - 11.0) / M2 - 15.0 * L;
    case 8:
        return 6.5 - 15.0 * eta - 5.0 * e2 - 2.0 * e3 - 0.75 * e4 - e5 / 5.0 +
               (14.0 * eta - 13.0) / M2 - 21.0 * L;
    default:
        return 0.0;
    }
}

} // namespace

// A negative capacity gives empty work arrays instead of a huge size from the conversion to
// size_t.
SpeadMixture::SpeadMixture(int capacity)
    : nComp(capacity)
    , assocWork(std::size_t(capacity > 0 ? capacity : 0))
    , mixVolInit(std::size_t(capacity > 0 ? capacity : 0))
    , mixAuxInit(std::size_t(capacity > 0 ? capacity : 0))
    , mixCountInit(std::size_t(capacity > 0 ? capacity : 0))
{
    covar = CovarInfo();
}

// The object owns pointEta, so that pointer must be null or come from new[].
SpeadMixture::~SpeadMixture()
{
    delete[] pointEta;
}

// Takes the smaller of the two counts so that loops over components stay inside models: nComp = 3
// with two models gives 2.
int SpeadMixture::evaluatedCount() const
{
    return nComp < int(models.size()) ? nComp : int(models.size());
}

// Gives 602.22 sum x_i v_i, the t that the mixing rule expects. With x = (0.5, 0.5) and v = (0.1,
// 0.2) the sum is 0.15 and t is 90.333. The caller keeps n within models.
double SpeadMixture::volumeSum(const double* x, int n) const
{
    double s = 0.0;
    for (int i = 0; i < n; ++i)
        s += x[i] * models[std::size_t(i)].v_eff;
    return Avogadro21 * s;
}

// Fits pertCoef for one temperature and keeps it until a different T is asked for, so that the
// many eta trials of a density solve share one fit. The test looks at T alone: new covar data or
// pair tables at an unchanged T do not start a new fit.
void SpeadMixture::refitPerturbation(double T)
{
    if (fitT == T)
        return;
    for (double& c : pertCoef)
        c = 0.0;
    const unsigned nPts = covar.nPoints;
    std::vector<int> N(nPts), m(nPts);
    std::vector<const double*> smp(nPts);
    // The per-point lists may be shorter than nPoints. A missing entry counts as one molecule, no
    // samples and a null sample pointer, which keeps the three arrays at full length.
    for (unsigned i = 0; i < nPts; ++i) {
        N[i] = i < covar.nMolecules.size() ? covar.nMolecules[i] : 1;
        m[i] = i < covar.nSamples.size() ? int(covar.nSamples[i]) : 0;
        smp[i] = i < covar.samples.size() ? covar.samples[i].data() : nullptr;
    }
    // The first entry of steps serves every point; an empty list gives 0.
    const unsigned h = covar.steps.empty() ? 0 : covar.steps[0];
    FitFreeEnergyPerturbation(nPts, pointEta, covar.nSites, N.data(), h, m.data(), smp.data(),
                              pairTabB.rows, pairTabA.rows, 4, covarT0, T, pertCoef);
    // Set after the fit, so a fit that throws is not taken for a finished one at the next call.
    fitT = T;
}

// Evaluates one state point. Without fitted mode the mixing rule supplies the perturbation terms
// and ZCalcTpt adds association, filling Z, A, U, ref and cur. In fitted mode the result comes
// from the polynomial of models[0] and the fitted coefficients; Z is then the one output written,
// and A, U, ref and cur keep their earlier values.
int SpeadMixture::ZMixFromTRho(double& Z,
                               double& A,
                               double& U,
                               double eta,
                               double T,
                               const double* x,
                               double t,
                               double* ref,
                               double* work,
                               int nTerms,
                               int n)
{
    if (!fittedMode()) {
        // The rule works on its own copy of the models, made afresh from them at every call.
        if (evaluationMix)
            evaluationMix->models = models;
        else
            evaluationMix = std::make_unique<RegularSolutionMix>(models);
        RegularSolutionMix& mix = *evaluationMix;
        mix.Initialize(unsigned(n), mixAuxInit.data(), mixVolInit.data(), mixCountInit.data());
        // A4 and Z4 start at 0 so that they add nothing if the rule leaves them alone.
        double A1, A2, A3, A4 = 0.0, Z1, Z2, Z3, Z4 = 0.0;
        mix.GetSpeadData(eta, T, x, A1, A2, A3, A4, Z1, Z2, Z3, Z4, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, t, ref,
                         work, nTerms);
        return ZCalcTpt(Z, A, U, eta, T, x, A1, A2, A3, A4, Z1, Z2, Z3, Z4, t, ref, nTerms, n);
    }
    refitPerturbation(T);
    const double* r = models[0].zrep_coef;
    // The power starts at eta, not at 1, so the sum is r[0] eta + r[1] eta^2 + ... and Z tends to
    // 1 as eta goes to 0.
    double series = 0.0, p = eta;
    for (int k = 0; k < 8; ++k) {
        series += r[k] * p;
        p *= eta;
    }
    const double* c = pertCoef;
    // The last part is eta dA/deta of A = c0 eta + c1 eta^2 + c2 eta^3 + c3 eta^4, hence the
    // factors 2, 3 and 4. With eta = 0.1 and c = (-10, 5, 0, 0), A is -0.95 and this part is 0.1
    // (-10 + 1) = -0.9. No division by T appears because the coefficients already belong to this
    // T.
    Z = 1.0 + series / std::pow(1.0 - eta, 3) +
        eta * (c[0] + 2.0 * c[1] * eta + 3.0 * c[2] * eta * eta + 4.0 * c[3] * eta * eta * eta);
    // These are the ten positions that writeExtra reads; the two lists must stay the same.
    for (const int k : {0, 1, 2, 3, 4, 5, 8, 10, 14, 15})
        phaseL[k] = phaseV[k] = 0.0;
    return 0;
}

// Sums the repulsive, perturbation and association parts into Z, A and U, and leaves the separate
// terms in cur for the phase records and the pure-component functions.
int SpeadMixture::ZCalcTpt(double& Z,
                           double& A,
                           double& U,
                           double eta,
                           double T,
                           const double* x,
                           double A1,
                           double A2,
                           double A3,
                           double A4,
                           double Z1,
                           double Z2,
                           double Z3,
                           double Z4,
                           double /*t*/,
                           double* ref,
                           int /*nTerms*/,
                           int n)
{
    const double T2 = T * T, T3 = T2 * T, T4 = T3 * T;
    const double Apert = A1 / T + A2 / T2 + A3 / T3 + A4 / T4;
    const double Zpert = Z1 / T + Z2 / T2 + Z3 / T3 + Z4 / T4;
    // U is -T dA/dT at fixed eta, which multiplies the k-th order term by k. With T = 300, A1 =
    // -600 and A2 = -9000, Apert is -2 - 0.1 = -2.1 and Upert is -2 - 0.2 = -2.2.
    const double Upert = A1 / T + 2.0 * A2 / T2 + 3.0 * A3 / T3 + 4.0 * A4 / T4;
    const unsigned nc = unsigned(n > 0 ? n : 0);
    auto_array_ptr<double> v(nc), na(nc), nb(nc), m(nc), eps(nc), kappa(nc), Xb(nc), Xa(nc);
    for (unsigned i = 0; i < nc; ++i) {
        const SpeadModel& md = models[i];
        v[i] = md.v_eff;
        na[i] = md.hb_count_a;
        nb[i] = md.hb_count_b;
        m[i] = md.hb_multiplicity;
        // The energy-like argument eps comes from hb_value_b and kappa from hb_value_a.
        // ChemPoCalcTpt uses the same pairing, and the two must agree for Z and the fugacities to
        // describe one model.
        eps[i] = md.hb_value_b;
        kappa[i] = md.hb_value_a;
    }
    double F = 0.0, Zassoc = 0.0, Aassoc = 0.0, Uassoc = 0.0;
    Wertheim(na.get(), nb.get(), m.get(), eps.get(), kappa.get(), v.get(), eta, T, x, Xb.get(),
             Xa.get(), F, Zassoc, Aassoc, Uassoc, n);
    // ref[0] holds the repulsive Z - 1, so the ideal-gas 1 is added here once.
    Z = ref[0] + 1.0 + Zpert + Zassoc;
    A = ref[1] + Apert + Aassoc;
    U = Upert + Uassoc;
    // Even positions hold A parts and odd ones Z parts: 0 and 1 repulsive, 2 to 7 the bare
    // coefficients of orders one to three, 8 to 13 the same divided by their power of T, 14 and 15
    // association. Position 1 already includes the ideal 1. The fourth-order term enters Z and A
    // but has no position here. Other functions read these positions by number, so the order is
    // fixed.
    const double values[16] = {ref[1],  ref[0] + 1.0, A1,     Z1,     A2,      Z2,
                               A3,      Z3,           A1 / T, Z1 / T, A2 / T2, Z2 / T2,
                               A3 / T3, Z3 / T3,      Aassoc, Zassoc};
    for (int k = 0; k < 16; ++k)
        cur[k] = values[k];
    return 0;
}

// Fills lnPhi at a given eta without solving for density. Despite its name, bMix is 602.22 sum x_i
// v_i, the value volumeSum returns, not the plain volume sum that FugacityTP calls bMix.
int SpeadMixture::ChemPoCalcTpt(double* lnPhi,
                                double eta,
                                double T,
                                const double* x,
                                double bMix,
                                double* ref,
                                double* q,
                                int n)
{
    const unsigned nc = unsigned(n > 0 ? n : 0);
    auto_array_ptr<double> Xa(nc), Xb(nc), v(nc);
    for (unsigned i = 0; i < nc; ++i) {
        v[i] = models[i].v_eff;
        lnPhi[i] = 0.0;
    }
    if (fittedMode()) {
        refitPerturbation(T);
        const double* r = models[0].zrep_coef;
        const double* c = pertCoef;
        const double Zpert =
            eta * (c[0] + 2.0 * c[1] * eta + 3.0 * c[2] * eta * eta + 4.0 * c[3] * eta * eta * eta);
        double series = 0.0, p = eta, Aref = 0.0;
        for (int k = 0; k < 8; ++k) {
            series += r[k] * p;
            p *= eta;
            // The reference part of A is the integral of (Zref - 1)/eta from 0 to eta. Dividing by
            // eta lowers each power by one, so r[k] goes with the integral of t^k/(1 - t)^3, which
            // is number k + 1.
            Aref += r[k] * referenceIntegral(k + 1, eta);
        }
        const double Zref = 1.0 + series / std::pow(1.0 - eta, 3);
        const double Apert = eta * (c[0] + eta * (c[1] + eta * (c[2] + eta * c[3])));
        lnPhi[0] = Aref + Apert - std::log(std::fabs(Zref + Zpert));
        return 0;
    }
    // A mixing rule local to this call, so evaluationMix keeps the state of the last Z evaluation.
    RegularSolutionMix mix(models);
    mix.Initialize(nc, mixAuxInit.data(), v.get(), mixCountInit.data());
    // Positions 0 to 3 receive A1 to A4 and positions 4 to 7 receive Z1 to Z4. This call has to
    // come before mix.ChemPoCalcTpt, which is handed the same ref and q.
    double o[8] = {};
    mix.GetSpeadData(eta, T, x, o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7], nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, bMix,
                     ref, q, 4);
    const double count = double(n);
    mix.ChemPoCalcTpt(lnPhi, eta, T, x, bMix, ref, q, count);
    const double T2 = T * T, T3 = T2 * T, T4 = T3 * T;
    double Zpert = o[4] / T + o[5] / T2 + o[6] / T3;
    if (useTermFit == 0)
        Zpert += o[7] / T4;
    auto_array_ptr<double> na(nc), nb(nc), m(nc), kappa(nc), eps(nc), muAssoc(nc);
    for (unsigned i = 0; i < nc; ++i) {
        na[i] = models[i].hb_count_a;
        nb[i] = models[i].hb_count_b;
        m[i] = models[i].hb_multiplicity;
        kappa[i] = models[i].hb_value_a;
        eps[i] = models[i].hb_value_b;
    }
    double F = 0.0, Zassoc = 0.0, Aassoc = 0.0, Uassoc = 0.0;
    Wertheim(na.get(), nb.get(), m.get(), eps.get(), kappa.get(), v.get(), eta, T, x, Xb.get(),
             Xa.get(), F, Zassoc, Aassoc, Uassoc, n);
    const double Z = 1.0 + ref[0] + Zpert + Zassoc;
    // Needs the Xa, Xb and F that the Wertheim call above has just computed for the same eta, T
    // and x.
    WertheimFugc(na.get(), nb.get(), m.get(), eps.get(), kappa.get(), T, Xb.get(), Xa.get(), x,
                 v.get(), n, eta, F, muAssoc.get());
    // The sum so far is mu_res/RT at constant T and V; subtracting ln Z turns it into ln phi at
    // constant T and P. A negative Z gives NaN here, which the K-value functions report when they
    // test lnphi[0].
    for (unsigned i = 0; i < nc; ++i)
        lnPhi[i] += muAssoc[i] - std::log(Z);
    return 0;
}

// Finds the eta at which eta Z equals etaIdeal, that is, at which the model pressure equals P (in
// bar), by a damped Newton iteration on F = 1 - eta Z/etaIdeal. It then stores the phase record
// and computes lnphi. Without convergence it returns 1, but Z, lnphi and the record are still
// written for the last eta.
int SpeadMixture::FugacityTP(
    const double* x, double T, double eta0, double P, double* lnphi, double& Z, int phase)
{
    // A zero or negative pressure is solved as 1e-15, because F divides by etaIdeal, which is
    // proportional to P.
    if (P < 1e-15)
        P = 1e-15;
    const int n = evaluatedCount();
    const double t = volumeSum(x, n);
    const double bMix = t / Avogadro21;
    auto_array_ptr<double> ref(4), work(unsigned(n > 0 ? n : 0));
    // The packing fraction of an ideal gas at T and P, with P/10 in MPa. For P = 10, T = 300 and t
    // = 60.222 it is 1/2494.302 * 60.222, about 0.0241.
    const double etaIdeal = (P / 10.0) / (8.31434 * T) * t;
    // An eta0 of 0 asks for the default start: 0.55, a dense guess, for phase 1, and the ideal-gas
    // value otherwise. The start chooses which density root the iteration is likely to reach.
    double eta = eta0 != 0.0 ? eta0 : (phase == 1 ? 0.55 : etaIdeal);
    if (eta > 0.9)
        eta = 0.9;
    double tol = 1e-10;
    bool converged = false;
    double A = 0.0, U = 0.0, F = 0.0;
    // The line argument is only a label for the message; 0 silences it.
    auto zAt = [&](double e, unsigned line) {
        double z = 0.0;
        ZMixFromTRho(z, A, U, e, T, x, t, ref.get(), work.get(), 4, n);
        if (line != 0 && std::isnan(z))
            std::fprintf(stderr, "nan detected line %u\n", line);
        return z;
    };
    for (int j = 0; j < 30; ++j) {
        // Later passes take F from the accepted trial of the line search, so only the first pass
        // evaluates it here.
        if (j == 0) {
            Z = zAt(eta, 790);
            F = 1.0 - eta * Z / etaIdeal;
        }
        // Once loosened, the tolerance stays at 1e-9 for the remaining passes, even if eta leaves
        // this range.
        if (eta > 0.01 && eta < 0.3)
            tol = 1e-9;
        if (std::fabs(F) < tol) {
            converged = true;
            break;
        }
        // The offset scales with eta, so the forward difference works for a thin gas as well as
        // for a dense liquid.
        const double h = 1e-4 * eta;
        const double F2 = 1.0 - (eta + h) * zAt(eta + h, 0) / etaIdeal;
        // The report of this place tests the Z of the current point.
        if (std::isnan(Z))
            std::fprintf(stderr, "nan detected line %u\n", 817u);
        const double slope = (F2 - F) / h;
        double step = -F / slope;
        // A negligible step also counts as converged. It is not applied, and eta stays at the
        // point already evaluated.
        if (std::fabs(step / eta) < tol) {
            converged = true;
            break;
        }
        // At most 0.1 per pass, so that a nearly flat F cannot throw eta from one phase's range
        // into the other's in one jump.
        step = std::clamp(step, -0.1, 0.1);
        double lambda = 1.0;
        const double lambdaMin = (eta > 0.1 && eta < 0.3) ? 0.001 : 0.01;
        double etaNew, Fnew;
        // Halves the step until |F| does not grow. The first trial with lambda at or below
        // lambdaMin is accepted whatever its F, which bounds the loop: a limit of 0.01 ends at
        // 0.0078125 after 8 trials, and 0.001 ends at 0.0009765625 after 11. A NaN in Fnew fails
        // the comparison and leads to further halving.
        for (;;) {
            etaNew = std::clamp(eta + lambda * step, 1e-10, 0.9);
            Fnew = 1.0 - etaNew * zAt(etaNew, 843) / etaIdeal;
            if (std::fabs(Fnew) <= std::fabs(F) || lambda <= lambdaMin)
                break;
            lambda *= 0.5;
        }
        eta = etaNew;
        F = Fnew;
    }
    // The last evaluation may have been at a trial or offset eta. Repeating it at the final eta
    // makes Z, ref and, outside fitted mode, cur belong to the point that is recorded below.
    Z = 0.0;
    ZMixFromTRho(Z, A, U, eta, T, x, t, ref.get(), work.get(), 4, n);
    if (Z < 0.0)
        std::fprintf(stderr, "Negative Z factor detected%u\n", 947u);
    if (std::isnan(Z))
        std::fprintf(stderr, "nan detected line %u\n", 949u);
    lastT = T;
    // eta/(602.22 bMix) is the molar density, so this is Z rho R T in MPa.
    const double press = eta * Z / Avogadro21 / bMix * 8.3143 * T;
    if (phase == 1) {
        pressL = press;
        etaL = eta;
        for (int k = 0; k < 16; ++k)
            phaseL[k] = cur[k];
    } else {
        pressV = press;
        etaV = eta;
        for (int k = 0; k < 16; ++k)
            phaseV[k] = cur[k];
    }
    const int status = ChemPoCalcTpt(lnphi, eta, T, x, t, ref.get(), work.get(), n);
    return converged ? status : 1;
}

// The eta0 of 0 selects the default starting density for the phase.
int SpeadMixture::ZFactor(const double* x, double T, double P, double* lnphi, double& Z, int phase)
{
    return FugacityTP(x, T, 0.0, P, lnphi, Z, phase);
}

namespace {

// Writes 22 values: the two packing fractions, then ten liquid and vapor pairs. For k = 6 the
// position is 8, so A1/T of the liquid goes to extra[14] and that of the vapor to extra[15].
void writeExtra(const SpeadMixture& s, double* extra)
{
    extra[0] = s.etaL;
    extra[1] = s.etaV;
    const int pos[10] = {0, 1, 2, 3, 4, 5, 8, 10, 14, 15};
    for (int k = 0; k < 10; ++k) {
        extra[2 + 2 * k] = s.phaseL[pos[k]];
        extra[3 + 2 * k] = s.phaseV[pos[k]];
    }
}

// On entry K holds ln phi of the liquid; on return it holds phiL/phiV. Values of -2 and -0.1 give
// exp(-1.9), about 0.150. The added 1e-20 keeps an underflowed ratio above zero, and an infinite
// one becomes 1e20.
void finishK(double* K, const double* lnphiV, int n)
{
    for (int i = 0; i < n; ++i) {
        K[i] = std::exp(K[i] - lnphiV[i]) + 1e-20;
        if (K[i] == std::numeric_limits<double>::infinity())
            K[i] = 1e20;
    }
}

} // namespace

// Solves the liquid at x and then the vapor at y, both from default densities. If the liquid solve
// fails it returns 1 with K[0] = 0, the other K at 1 and both packing fractions in extra at 0,
// without trying the vapor.
int SpeadMixture::KValuesExtraInfo(
    const double* y, const double* x, double T, double P, double* K, double* extra)
{
    nComp = int(models.size());
    const int n = nComp;
    double ZL = 0.0, ZV = 0.0;
    try {
        auto_array_ptr<double> lnphi(static_cast<unsigned>(n));
        for (int i = 0; i < n; ++i)
            K[i] = 1.0;
        fugStatus = 0;
        if (ZFactor(x, T, P, lnphi.get(), ZL, 1) != 0) {
            extra[0] = extra[1] = 0.0;
            if (n > 0)
                K[0] = 0.0;
            return 1;
        }
        if (n > 0 && std::isnan(lnphi[0]))
            std::fprintf(stderr, "nan detected line %u\n", 354u);
        // Saves the liquid values in K, since the vapor solve overwrites lnphi and finishK expects
        // them there.
        for (int i = 0; i < n; ++i)
            K[i] = lnphi[i];
        fugStatus = 0;
        ZFactor(y, T, P, lnphi.get(), ZV, 0);
        if (n > 0 && std::isnan(lnphi[0]))
            std::fprintf(stderr, "nan detected line %u\n", 371u);
        finishK(K, lnphi.get(), n);
        // Catches the string exceptions, such as the allocation error of the mixing rule. ZL and
        // ZV start at 0, so a throw before either is computed returns 5.
        writeExtra(*this, extra);
    } catch (const char*) {
        for (int i = 0; i < n; ++i)
            K[i] = 1.0;
        return std::fabs(ZV - ZL) < 0.01 ? 5 : 1;
    }
    // Nearly equal packing fractions mean that both solves ended on the same density root, so the
    // two phases are not distinct; K and extra are filled all the same.
    return std::fabs(etaL - etaV) < 1e-5 ? 1 : 0;
}

// Takes extra[0] and extra[1] as starting packing fractions for liquid and vapor, 0 meaning the
// default start, and replaces them with the solved ones on success. If either solve fails, the
// local throw leads to the handler below, which sets every K to 1 and leaves extra as it was
// passed in.
int SpeadMixture::KValuesFromEta(
    const double* y, const double* x, double T, double P, double* K, double* extra)
{
    nComp = int(models.size());
    const int n = nComp;
    double ZL = 0.0, ZV = 0.0;
    try {
        auto_array_ptr<double> lnphi(static_cast<unsigned>(n));
        for (int i = 0; i < n; ++i)
            K[i] = 1.0;
        fugStatus = 0;
        const int r = FugacityTP(x, T, extra[0], P, lnphi.get(), ZL, 1);
        if (n > 0 && std::isnan(lnphi[0]))
            std::fprintf(stderr, "nan detected line %u\n", 451u);
        if (r != 0) {
            fugStatus = 1;
            throw "Out of range after fugiL. Ki=1 all i\n";
        }
        for (int i = 0; i < n; ++i)
            K[i] = lnphi[i];
        fugStatus = 0;
        const int rv = FugacityTP(y, T, extra[1], P, lnphi.get(), ZV, 0);
        if (n > 0 && std::isnan(lnphi[0]))
            std::fprintf(stderr, "nan detected line %u\n", 466u);
        if (rv != 0) {
            fugStatus = 1;
            throw "Out of range after fugiV. Ki=1 all i\n";
        }
        finishK(K, lnphi.get(), n);
        writeExtra(*this, extra);
    } catch (const char*) {
        for (int i = 0; i < n; ++i)
            K[i] = 1.0;
        return std::fabs(ZV - ZL) < 0.01 ? 5 : 1;
    }
    return std::fabs(etaL - etaV) < 1e-5 ? 1 : 0;
}

// Fixes the liquid packing fraction at extra[0] and computes P from it, so the incoming P is not
// used. T is also an output: it is raised when the liquid has a negative Z at that density. The
// vapor is then solved at the resulting T and P.
int SpeadMixture::KValuesAtLiquidEta(
    const double* y, const double* x, double& T, double& P, double* K, double* extra)
{
    nComp = int(models.size());
    const int n = nComp;
    double ZL = 0.0, ZV = 0.0;
    try {
        auto_array_ptr<double> lnphi(static_cast<unsigned>(n)), ref(4),
            work(static_cast<unsigned>(n));
        for (int i = 0; i < n; ++i)
            K[i] = 1.0;
        fugStatus = 0;
        const double eL = extra[0];
        const double t = volumeSum(x, n), bMix = t / Avogadro21;
        double A = 0.0, U = 0.0;
        ZMixFromTRho(ZL, A, U, eL, T, x, t, ref.get(), work.get(), 4, n);
        if (ZL < 0.0) {
            // Raise T (Newton in 1/T) until the liquid has a positive pressure.
            double invT = 1.0 / T;
            for (int k = 0; k < 20; ++k) {
                // The derivative of Z1/T + Z2/T^2 with respect to 1/T, with Z1 and Z2 read from
                // cur as the latest evaluation left them. Higher orders and association are left
                // out, so the slope is approximate.
                const double slope = cur[3] + 2.0 * cur[5] / T;
                if (std::fabs(1.0 - ZL / 1e-12) <= 1e-4 || slope == 0.0)
                    break;
                // Aims at Z = 1e-12, just above zero. With T = 300, ZL = -0.5 and a slope of
                // -1200, 1/T falls from 0.0033333 to 0.0029167 and T becomes about 342.9.
                invT -= (ZL - 1e-12) / slope;
                T = 1.0 / invT;
                ZMixFromTRho(ZL, A, U, eL, T, x, t, ref.get(), work.get(), 4, n);
            }
            // A bounded number of small steps: ten thousand of 1e-6 T raise T by about 1 %.
            for (int k = 0; ZL < 0.0 && k < 100000; ++k) {
                // The absolute value makes each step go upward whatever the sign of T. The limit
                // of 100000 steps allows a rise of about 10.5 %.
                T += std::fabs(T) * 1e-6;
                ZMixFromTRho(ZL, A, U, eL, T, x, t, ref.get(), work.get(), 4, n);
            }
        }
        ChemPoCalcTpt(lnphi.get(), eL, T, x, t, ref.get(), work.get(), n);
        const double pMPa = eL * ZL / Avogadro21 / bMix * 8.3143 * T;
        // Back to bar, the unit FugacityTP expects for the vapor solve.
        P = 10.0 * pMPa;
        lastT = T;
        pressL = pMPa;
        etaL = eL;
        for (int k = 0; k < 16; ++k)
            phaseL[k] = cur[k];
        for (int i = 0; i < n; ++i)
            K[i] = lnphi[i];
        fugStatus = 0;
        extra[1] = 0.0;
        const int r = FugacityTP(y, T, 0.0, P, lnphi.get(), ZV, 0);
        if (n > 0 && std::isnan(lnphi[0]))
            std::fprintf(stderr, "nan detected line %u\n", 633u);
        if (r != 0) {
            fugStatus = 1;
            // A failed vapor solve leaves both packing fractions equal, so the caller sees no
            // separate vapor density.
            extra[1] = extra[0];
            throw "Out of range after fugiV. Ki=1 all i\n";
        }
        finishK(K, lnphi.get(), n);
        writeExtra(*this, extra);
    } catch (const char*) {
        for (int i = 0; i < n; ++i)
            K[i] = 1.0;
        return std::fabs(ZV - ZL) < 0.01 ? 5 : 1;
    }
    return std::fabs(etaL - etaV) < 1e-5 ? 1 : 0;
}

// Halves the bracket between etaLo and etaHi until it is 1e-8 wide, then computes lnPhi at the
// midpoint. The return value is 1 if the pressure there misses the target by more than 1e-5
// relative, as happens when the bracket does not enclose P. Only etaOut may be null.
int SpeadMixture::FugacityByBisection(const double* x,
                                      double T,
                                      double P,
                                      double etaLo,
                                      double etaHi,
                                      double* etaOut,
                                      double* lnPhi,
                                      double* zOut,
                                      int /*unused*/)
{
    double Pp = 0.1 * P;
    if (Pp < 1e-15)
        Pp = 1e-15;
    const int n = evaluatedCount();
    auto_array_ptr<double> v(static_cast<unsigned>(n)), ref(4), work(static_cast<unsigned>(n));
    double b = 0.0;
    for (int i = 0; i < n; ++i) {
        v[std::size_t(i)] = models[std::size_t(i)].v_eff;
        b += x[i] * v[std::size_t(i)];
    }
    b *= Avogadro21;
    const double V = b / Avogadro21;
    double A = 0.0, U = 0.0;
    auto zAt = [&](double e) {
        double z = 0.0;
        ZMixFromTRho(z, A, U, e, T, x, b, ref.get(), work.get(), 4, n);
        return z;
    };
    auto pressure = [&](double e, double z) { return e * z * 8.3143 * T / (Avogadro21 * V); };
    double lo = etaLo, hi = etaHi;
    double pLo = pressure(lo, zAt(lo)), pHi = pressure(hi, zAt(hi));
    // Orders the ends by pressure, not by eta, so that the rule "pressure too low, move lo" holds.
    // After a swap lo may be the larger eta, hence the absolute width in the loop test.
    if (pHi < pLo) {
        lo = etaHi;
        hi = etaLo;
        pLo = pressure(lo, zAt(lo));
        pHi = pressure(hi, zAt(hi));
    }
    // A bracket already narrower than the tolerance: its midpoint is the result.
    double mid = 0.5 * (lo + hi);
    double zMid = zAt(mid), pMid = pressure(mid, zMid);
    // The number of passes depends on the width alone: a bracket of 0.1 takes 24 halvings to reach
    // about 6e-9.
    while (std::fabs(hi - lo) > 1e-8) {
        mid = (lo + hi) * 0.5;
        zMid = zAt(mid);
        pMid = pressure(mid, zMid);
        if (Pp > pMid)
            lo = mid;
        else
            hi = mid;
    }
    if (etaOut)
        *etaOut = mid;
    *zOut = zMid;
    ChemPoCalcTpt(lnPhi, mid, T, x, b, ref.get(), work.get(), n);
    return std::fabs(1.0 - pMid / Pp) > 1e-5 ? 1 : 0;
}

// ----- Pure-component diagnostics ------------------------------------------------------------

double SpeadMixture::pureZEvaluation(double eta, double T)
{
    const double x[1] = {1.0};
    auto_array_ptr<double> ref(4), work(1);
    double Z = 0.0, A = 0.0, U = 0.0;
    ZMixFromTRho(Z, A, U, eta, T, x, Avogadro21 * models[0].v_eff, ref.get(), work.get(), 4, 1);
    return Z;
}

// Adds the terms of cur up to second order in 1/T plus association, so it differs from the total
// of pureZEvaluation by the third- and fourth-order terms.
double SpeadMixture::ZPure(double eta, double T)
{
    pureZEvaluation(eta, T);
    return cur[1] + cur[3] / T + cur[5] / (T * T) + cur[15];
}

// The same second-order sum for A; like cur[0], it has no ideal-gas part.
double SpeadMixture::APure(double eta, double T)
{
    pureZEvaluation(eta, T);
    return cur[0] + cur[2] / T + cur[4] / (T * T) + cur[14];
}

// Differentiates the pressure in MPa at constant T, using the total Z instead of the second-order
// sum of ZPure.
double SpeadMixture::dPdEta(double eta, double T)
{
    const double v0 = models[0].v_eff;
    return forwardSlope(
        eta, [&](double e) { return pureZEvaluation(e, T) * e * 8.3143 * T / (Avogadro21 * v0); });
}

double SpeadMixture::dZdEta(double eta, double T)
{
    const double e2 = eta + 1e-6;
    const double z1 = ZPure(eta, T), z2 = ZPure(e2, T);
    // Divides by the difference actually stored, since rounding in eta + 1e-6 makes it slightly
    // different from 1e-6.
    return (z2 - z1) / (e2 - eta);
}

double SpeadMixture::dAdEta(double eta, double T)
{
    return forwardSlope(eta, [&](double e) { return APure(e, T); });
}

// ZPure must be positive at the points used, otherwise the logarithm gives no finite value.
double SpeadMixture::dlnZdEta(double eta, double T)
{
    return forwardSlope(eta, [&](double e) { return std::log(ZPure(e, T)); });
}

// Returns ln phi of models[0] at the given eta, with the -ln Z part included, or 0 when useTermFit
// is set.
double SpeadMixture::MuPure(double eta, double T)
{
    if (useTermFit)
        return 0.0;
    const double x[1] = {1.0};
    auto_array_ptr<double> ref(4), work(1), lnPhi(1);
    ChemPoCalcTpt(lnPhi.get(), eta, T, x, Avogadro21 * models[0].v_eff, ref.get(), work.get(), 1);
    return lnPhi[0];
}

double SpeadMixture::dMudEta(double eta, double T)
{
    return forwardSlope(eta, [&](double e) { return MuPure(e, T); });
}
