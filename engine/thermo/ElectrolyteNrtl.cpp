// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The electrolyte NRTL model (activity coefficients, excess Gibbs energy and enthalpy).
///
/// Rows j of the local-composition matrices run over the solvents (0..S-1), the cations (S+c) and
/// the anions (S+C+a). Gim/Tau_im (j*S + m): species j around solvent m. Gicac/Tau_icac
/// (j*nanc + a*C + c): species j in the cell centred on cation c with anion a around it;
/// Giaca/Tau_iaca (j*nanc + c*A + a): the same for the cell centred on anion a.
#include "engine/thermo/ElectrolyteNrtl.h"

#include "engine/EngUnits.h"
#include "engine/SimState.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ElectrolyteLongRange.h"
#include "engine/thermo/ElectrolyteResults.h"
#include "engine/thermo/ElectrolyteSolution.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double GasConstantCal = 1.98719; // cal/(mol K)
constexpr double IonAlpha = 0.2;           // non-randomness of the ion-ion cell terms

/// Total amount of the last split (the extensive results are the molar ones times it).
double s_total = 0.0;

size_t S()
{
    return size_t(std::max<short>(nsolv, 0));
}
size_t C()
{
    return size_t(std::max<short>(ncation, 0));
}
size_t A()
{
    return size_t(std::max<short>(nanion, 0));
}
size_t NAC()
{
    return A() * C();
}

double chargeOf(short s)
{
    return ion_prop[s] ? double(ion_prop[s]->charge) : 0.0;
}

bool solidSpecies(short s)
{
    return ion_prop[s] && ion_prop[s]->sptype == 1;
}

bool solidComponent(short c)
{
    for (short k = 0; k < nsolid && k < 20; ++k)
        if (isolid[k] == c + 1)
            return true;
    return false;
}

double val(const std::vector<double>& v, size_t i)
{
    return i < v.size() ? v[i] : 0.0;
}

/// The exponential with its argument held in [-70, 70].
double cexp(double x)
{
    return std::exp(std::clamp(x, -70.0, 70.0));
}

/// cexp of the arguments of one table of terms, each kept with its last argument: a solve
/// evaluates the model many times at one temperature, where most terms (the solvent-solvent and
/// ion-ion ones, the salt parameters' exponentials) take the same argument again, and the kept
/// value is the one the exponential gives for it.
class ExpTable
{
public:
    double operator()(size_t k, double x)
    {
        if (k >= arg_.size()) {
            arg_.resize(k + 1, 0.0);
            val_.resize(k + 1, 0.0);
            set_.resize(k + 1, 0);
        }
        if (!set_[k] || arg_[k] != x) {
            arg_[k] = x;
            val_[k] = cexp(x);
            set_[k] = 1;
        }
        return val_[k];
    }

private:
    std::vector<double> arg_, val_;
    std::vector<char> set_;
};

/// The tables of ebip (the salt parameters' exponentials) and of localState (Gim, Gicac, Giaca).
ExpTable s_camExp, s_gimExp, s_gicacExp, s_giacaExp;

/// The temperature function of the salt parameters.
double tempFunction(double tk)
{
    return std::log(tk / 298.15) + (298.15 - tk) / tk;
}

/// Whether solvent m is a dissolved gas (normalised to infinite dilution in water): its species
/// stands for a component with a Henry constant, and it is not water.
bool henrySolute(size_t m)
{
    if (short(m) == is_water || m >= ID_nsc.size())
        return false;
    const short id = ID_nsc[m];
    for (short s = 0; s < nspecies; ++s)
        if (id_species[s] == id) {
            const short c = species_map[s];
            return c >= 0 && c < nc && ehc[c] && ehc[c]->c[0] != 0.0f;
        }
    return false;
}

/// The composition weights, G matrices and their column sums of one evaluation.
struct LocalState
{
    bool newForm = true;
    std::vector<double> x, X;         // plain and charge-weighted fractions, by row
    std::vector<double> W;            // weights of the local sums (X new, x old)
    double Zc = 0.0, Za = 0.0;        // sums of charge-weighted cation and anion fractions
    std::vector<double> SGm, STm;     // column m of (Gim, Tau_im)
    std::vector<double> SGcac, STcac; // column (a, c) of (Gicac, Tau_icac), index a*C + c
    std::vector<double> SGaca, STaca; // column (c, a) of (Giaca, Tau_iaca), index c*A + a
};

double alphaCam(size_t c, size_t a, size_t m)
{
    const double v = val(Alphacam, c * size_t(nans) + a * S() + m);
    return v == 0.0 ? 0.2 : v;
}

/// Fills L (whose vectors keep their storage from one evaluation to the next).
void localState(LocalState& L, const double* xs, const double* xc, const double* xa, bool newForm)
{
    L.newForm = newForm;
    L.Zc = L.Za = 0.0;
    const size_t s = S(), c = C(), a = A(), n = s + c + a, nac = NAC();
    L.x.assign(n, 0.0);
    L.X.assign(n, 0.0);
    for (size_t m = 0; m < s; ++m)
        L.x[m] = L.X[m] = xs[m];
    for (size_t i = 0; i < c; ++i) {
        L.x[s + i] = xc[i];
        L.X[s + i] = xc[i] * val(zc, i);
        L.Zc += L.X[s + i];
    }
    for (size_t i = 0; i < a; ++i) {
        L.x[s + c + i] = xa[i];
        L.X[s + c + i] = xa[i] * val(za, i);
        L.Za += L.X[s + c + i];
    }
    L.W.assign(L.newForm ? L.X.begin() : L.x.begin(), L.newForm ? L.X.end() : L.x.end());

    // The G matrices.
    Gim.resize(n * s);
    Gicac.resize(n * nac);
    Giaca.resize(n * nac);
    for (size_t j = 0; j < n; ++j)
        for (size_t m = 0; m < s; ++m) {
            double alpha = 0.0;
            if (j < s)
                alpha = val(Alphamm, j * s + m);
            else if (j < s + c)
                alpha = val(Alphacm, (j - s) * s + m);
            else
                alpha = val(Alphaam, (j - s - c) * s + m);
            Gim[j * s + m] = s_gimExp(j * s + m, -alpha * val(Tau_im, j * s + m));
        }
    for (size_t j = 0; j < n; ++j)
        for (size_t ia = 0; ia < a; ++ia)
            for (size_t ic = 0; ic < c; ++ic) {
                const size_t kc = j * nac + ia * c + ic, ka = j * nac + ic * a + ia;
                double alphaC = IonAlpha, alphaA = IonAlpha;
                if (j < s) {
                    if (L.newForm) {
                        alphaC = alphaA = alphaCam(ic, ia, j);
                    } else {
                        alphaC = val(Alphaam, ia * s + j);
                        alphaA = val(Alphacm, ic * s + j);
                    }
                }
                Gicac[kc] = s_gicacExp(kc, -alphaC * val(Tau_icac, kc));
                Giaca[ka] = s_giacaExp(ka, -alphaA * val(Tau_iaca, ka));
            }

    // Column sums over all rows.
    L.SGm.assign(s, 0.0);
    L.STm.assign(s, 0.0);
    L.SGcac.assign(nac, 0.0);
    L.STcac.assign(nac, 0.0);
    L.SGaca.assign(nac, 0.0);
    L.STaca.assign(nac, 0.0);
    for (size_t j = 0; j < n; ++j) {
        const double w = L.W[j];
        if (w == 0.0)
            continue;
        for (size_t m = 0; m < s; ++m) {
            L.SGm[m] += w * Gim[j * s + m];
            L.STm[m] += w * Gim[j * s + m] * Tau_im[j * s + m];
        }
        for (size_t k = 0; k < nac; ++k) {
            L.SGcac[k] += w * Gicac[j * nac + k];
            L.STcac[k] += w * Gicac[j * nac + k] * Tau_icac[j * nac + k];
            L.SGaca[k] += w * Giaca[j * nac + k];
            L.STaca[k] += w * Giaca[j * nac + k] * Tau_iaca[j * nac + k];
        }
    }
}

/// The state of the last evaluation; its storage is kept for the next one.
LocalState s_local;

double ratio(double num, double den)
{
    return den != 0.0 ? num / den : 0.0;
}

/// Logarithms of the infinite-dilution coefficients in water (solvents, cations, anions).
struct References
{
    std::vector<double> m, c, a;
};

/// Fills r (whose vectors keep their storage from one evaluation to the next).
void references(const LocalState& L, References& r)
{
    const size_t s = S(), c = C(), a = A(), nac = NAC();
    r.m.assign(s, 0.0);
    r.c.assign(c, 0.0);
    r.a.assign(a, 0.0);
    if (is_water < 0 || size_t(is_water) >= s)
        return;
    const size_t w = size_t(is_water);
    for (size_t m = 0; m < s; ++m)
        r.m[m] = Gim[m * s + w] * Tau_im[m * s + w] + Tau_im[w * s + m];
    for (size_t ic = 0; ic < c; ++ic) {
        double cell = 0.0;
        for (size_t ia = 0; ia < a; ++ia)
            cell += L.X[s + c + ia] * Tau_icac[w * nac + ia * c + ic];
        cell = ratio(cell, L.Za);
        const size_t row = s + ic;
        const double local = Gim[row * s + w] * Tau_im[row * s + w];
        const double z = val(zc, ic);
        r.c[ic] = L.newForm ? z * (local + cell) : z * cell + local;
    }
    for (size_t ia = 0; ia < a; ++ia) {
        double cell = 0.0;
        for (size_t ic = 0; ic < c; ++ic)
            cell += L.X[s + ic] * Tau_iaca[w * nac + ic * a + ia];
        cell = ratio(cell, L.Zc);
        const size_t row = s + c + ia;
        const double local = Gim[row * s + w] * Tau_im[row * s + w];
        const double z = val(za, ia);
        r.a[ia] = L.newForm ? z * (local + cell) : z * cell + local;
    }
}

/// The references of the last evaluation; their storage is kept for the next one.
References s_references;

/// The short-range logarithms of the solvents, cations and anions (before the references).
void shortRange(const LocalState& L, double* lnS, double* lnC, double* lnA)
{
    const size_t s = S(), c = C(), a = A(), nac = NAC();
    // The solvent columns' (tau - S_Gtau/S_G) of row j.
    const auto dm = [&](size_t j, size_t m) {
        return Tau_im[j * s + m] - ratio(L.STm[m], L.SGm[m]);
    };
    for (size_t m = 0; m < s; ++m) {
        double v = ratio(L.STm[m], L.SGm[m]);
        for (size_t k = 0; k < s; ++k)
            v += ratio(L.x[k] * Gim[m * s + k], L.SGm[k]) * dm(m, k);
        for (size_t ic = 0; ic < c; ++ic)
            for (size_t ia = 0; ia < a; ++ia) {
                const size_t kc = ia * c + ic, ka = ic * a + ia;
                const double Xc = L.X[s + ic], Xa = L.X[s + c + ia];
                v += ratio(Xa * Xc * Gicac[m * nac + kc], L.Za * L.SGcac[kc]) *
                     (Tau_icac[m * nac + kc] - ratio(L.STcac[kc], L.SGcac[kc]));
                v += ratio(Xc * Xa * Giaca[m * nac + ka], L.Zc * L.SGaca[ka]) *
                     (Tau_iaca[m * nac + ka] - ratio(L.STaca[ka], L.SGaca[ka]));
            }
        lnS[m] = v;
    }
    for (size_t ic = 0; ic < c; ++ic) {
        const size_t r = s + ic;
        double own = 0.0, rest = 0.0;
        for (size_t ia = 0; ia < a; ++ia) {
            const size_t kc = ia * c + ic;
            own += ratio(L.X[s + c + ia], L.Za) * ratio(L.STcac[kc], L.SGcac[kc]);
        }
        for (size_t m = 0; m < s; ++m)
            rest += ratio(L.x[m] * Gim[r * s + m], L.SGm[m]) * dm(r, m);
        for (size_t ia = 0; ia < a; ++ia)
            for (size_t c2 = 0; c2 < c; ++c2) {
                const size_t ka = c2 * a + ia;
                rest += ratio(ratio(L.X[s + c2], L.Zc) * L.X[s + c + ia] * Giaca[r * nac + ka],
                              L.SGaca[ka]) *
                        (Tau_iaca[r * nac + ka] - ratio(L.STaca[ka], L.SGaca[ka]));
            }
        const double z = val(zc, ic);
        lnC[ic] = L.newForm ? z * (own + rest) : z * own + rest;
    }
    for (size_t ia = 0; ia < a; ++ia) {
        const size_t r = s + c + ia;
        double own = 0.0, rest = 0.0;
        for (size_t ic = 0; ic < c; ++ic) {
            const size_t ka = ic * a + ia;
            own += ratio(L.X[s + ic], L.Zc) * ratio(L.STaca[ka], L.SGaca[ka]);
        }
        for (size_t m = 0; m < s; ++m)
            rest += ratio(L.x[m] * Gim[r * s + m], L.SGm[m]) * dm(r, m);
        for (size_t ic = 0; ic < c; ++ic)
            for (size_t a2 = 0; a2 < a; ++a2) {
                const size_t kc = a2 * c + ic;
                rest += ratio(ratio(L.X[s + c + a2], L.Za) * L.X[s + ic] * Gicac[r * nac + kc],
                              L.SGcac[kc]) *
                        (Tau_icac[r * nac + kc] - ratio(L.STcac[kc], L.SGcac[kc]));
            }
        const double z = val(za, ia);
        lnA[ia] = L.newForm ? z * (own + rest) : z * own + rest;
    }
}

void concat(const double* xs, const double* xc, const double* xa, double* mfrac)
{
    std::copy(xs, xs + S(), mfrac);
    std::copy(xc, xc + C(), mfrac + S());
    std::copy(xa, xa + A(), mfrac + S() + C());
}

} // namespace

void Setup_mfracs(double* species, double* comp, double* xs, double* xc, double* xa)
{
    const size_t s = S();
    size_t k = 0;
    const auto put = [&](double v) {
        if (k < s)
            xs[k] = v;
        ++k;
    };
    for (short c = 0; c < nc; ++c) {
        const short sp = comp_map[c];
        if (sp < 0)
            put(solidComponent(c) ? 0.0 : comp[c]);
        else if (chargeOf(sp) == 0.0)
            put(solidSpecies(sp) ? 0.0 : species[sp]);
    }
    for (short sp = 0; sp < nspecies; ++sp)
        if (chargeOf(sp) == 0.0 && species_map[sp] < 0)
            put(solidSpecies(sp) ? 0.0 : species[sp]);
    for (; k < s; ++k)
        xs[k] = 0.0;
    size_t ic = 0, ia = 0;
    for (short sp = 0; sp < nspecies; ++sp) {
        if (chargeOf(sp) > 0.0 && ic < C())
            xc[ic++] = species[sp];
        else if (chargeOf(sp) < 0.0 && ia < A())
            xa[ia++] = species[sp];
    }
    double total = 0.0;
    for (size_t i = 0; i < s; ++i)
        total += xs[i];
    for (size_t i = 0; i < C(); ++i)
        total += xc[i];
    for (size_t i = 0; i < A(); ++i)
        total += xa[i];
    s_total = total;
    if (total > 0.0) {
        for (size_t i = 0; i < s; ++i)
            xs[i] /= total;
        for (size_t i = 0; i < C(); ++i)
            xc[i] /= total;
        for (size_t i = 0; i < A(); ++i)
            xa[i] /= total;
    }
}

void ebip(double* xs, double* xc, double* xa, double T)
{
    (void)xs;
    const size_t s = S(), c = C(), a = A(), n = s + c + a, nac = NAC();
    const size_t ns = size_t(std::max<short>(nans, 0));
    const double tk = T / tav::RankinePerKelvin, f = tempFunction(tk);
    static std::vector<double> Xc, Xa;
    Xc.assign(c, 0.0);
    Xa.assign(a, 0.0);
    double Zc = 0.0, Za = 0.0;
    for (size_t i = 0; i < c; ++i)
        Zc += Xc[i] = xc[i] * val(zc, i);
    for (size_t i = 0; i < a; ++i)
        Za += Xa[i] = xa[i] * val(za, i);
    for (double& v : Alphacam)
        if (v == 0.0)
            v = 0.2;
    const auto tauCam = [&](size_t ic, size_t ia, size_t m) {
        const size_t k = ic * ns + ia * s + m;
        return val(TcamA, k) + val(TcamB, k) / tk + val(TcamC, k) * f;
    };
    // Each salt term's tau, alpha and exp(-alpha tau) once, by (ic a + ia) s + m.
    static std::vector<double> tcam, acam, ecam;
    tcam.resize(c * a * s);
    acam.resize(c * a * s);
    ecam.resize(c * a * s);
    for (size_t ic = 0; ic < c; ++ic)
        for (size_t ia = 0; ia < a; ++ia)
            for (size_t m = 0; m < s; ++m) {
                const size_t q = (ic * a + ia) * s + m;
                tcam[q] = tauCam(ic, ia, m);
                acam[q] = alphaCam(ic, ia, m);
                ecam[q] = s_camExp(ic * ns + ia * s + m, -acam[q] * tcam[q]);
            }
    const auto cam = [&](size_t ic, size_t ia, size_t m) { return (ic * a + ia) * s + m; };
    const auto tauMca = [&](size_t m, size_t ic, size_t ia) {
        const size_t k = m * nac + ic * a + ia;
        return val(TmcaA, k) + val(TmcaB, k) / tk + val(TmcaC, k) * f;
    };
    Alphacm.assign(c * s, 0.0);
    Alphaam.assign(a * s, 0.0);
    Tau_im.assign(n * s, 0.0);
    Tau_icac.assign(n * nac, 0.0);
    Tau_iaca.assign(n * nac, 0.0);
    for (size_t m = 0; m < s; ++m) {
        for (size_t ic = 0; ic < c; ++ic) {
            double sum = 0.0;
            for (size_t ia = 0; ia < a; ++ia)
                sum += Xa[ia] * acam[cam(ic, ia, m)];
            Alphacm[ic * s + m] = ratio(sum, Za);
        }
        for (size_t ia = 0; ia < a; ++ia) {
            double sum = 0.0;
            for (size_t ic = 0; ic < c; ++ic)
                sum += Xc[ic] * acam[cam(ic, ia, m)];
            Alphaam[ia * s + m] = ratio(sum, Zc);
        }
        for (size_t m2 = 0; m2 < s; ++m2)
            Tau_im[m2 * s + m] = val(TmmA, m2 * s + m) + val(TmmB, m2 * s + m) / tk;
        for (size_t ic = 0; ic < c; ++ic) {
            double sum = 0.0;
            for (size_t ia = 0; ia < a; ++ia)
                sum += Xa[ia] * ecam[cam(ic, ia, m)];
            const double al = Alphacm[ic * s + m];
            Tau_im[(s + ic) * s + m] =
                Za > 0.0 && al != 0.0 && sum > 0.0 ? -std::log(sum / Za) / al : 0.0;
        }
        for (size_t ia = 0; ia < a; ++ia) {
            double sum = 0.0;
            for (size_t ic = 0; ic < c; ++ic)
                sum += Xc[ic] * ecam[cam(ic, ia, m)];
            const double al = Alphaam[ia * s + m];
            Tau_im[(s + c + ia) * s + m] =
                Zc > 0.0 && al != 0.0 && sum > 0.0 ? -std::log(sum / Zc) / al : 0.0;
        }
    }
    for (size_t ic = 0; ic < c; ++ic)
        for (size_t ia = 0; ia < a; ++ia) {
            const size_t kc = ia * c + ic, ka = ic * a + ia;
            for (size_t m = 0; m < s; ++m) {
                const double cross = -tcam[cam(ic, ia, m)] + tauMca(m, ic, ia);
                Tau_icac[m * nac + kc] = Tau_im[(s + ic) * s + m] + cross;
                Tau_iaca[m * nac + ka] = Tau_im[(s + c + ia) * s + m] + cross;
            }
            for (size_t c2 = 0; c2 < c; ++c2) {
                Tau_icac[(s + c2) * nac + kc] = 300.0;
                const size_t k = c2 * nac + ic * a + ia;
                Tau_iaca[(s + c2) * nac + ka] =
                    val(TcacaA, k) + val(TcacaB, k) / tk + val(TcacaC, k) * f;
            }
            for (size_t a2 = 0; a2 < a; ++a2) {
                const size_t k = a2 * nac + ia * c + ic;
                Tau_icac[(s + c + a2) * nac + kc] =
                    val(TacacA, k) + val(TacacB, k) / tk + val(TacacC, k) * f;
                Tau_iaca[(s + c + a2) * nac + ka] = 300.0;
            }
        }
}

namespace {

/// The activity coefficients of the newer (newForm) or older formulation.
void enrtlOfForm(bool newForm,
                 double* xs,
                 double* xc,
                 double* xa,
                 double T,
                 double P,
                 double* mfrac,
                 double* gs,
                 double* gc,
                 double* ga)
{
    const size_t s = S(), c = C(), a = A();
    static std::vector<double> lrC, lrA, lnS, lnC, lnA;
    lrC.assign(c, 0.0);
    lrA.assign(a, 0.0);
    double lrS = 0.0;
    enrtl_long_range(xs, xc, xa, T, P, &lrS, lrC.data(), lrA.data());
    concat(xs, xc, xa, mfrac);
    LocalState& L = s_local;
    localState(L, xs, xc, xa, newForm);
    lnS.assign(s, 0.0);
    lnC.assign(c, 0.0);
    lnA.assign(a, 0.0);
    shortRange(L, lnS.data(), lnC.data(), lnA.data());
    References& ref = s_references;
    references(L, ref);
    for (size_t m = 0; m < s; ++m) {
        const double v = lrS + lnS[m] - (henrySolute(m) ? ref.m[m] : 0.0);
        gs[m] = std::clamp(cexp(v), 1e-5, 1e5);
    }
    for (size_t i = 0; i < c; ++i)
        gc[i] = std::clamp(cexp(lrC[i] + lnC[i] - ref.c[i]), 1e-5, 1000.0);
    for (size_t i = 0; i < a; ++i)
        ga[i] = std::clamp(cexp(lrA[i] + lnA[i] - ref.a[i]), 1e-5, 1000.0);
}

} // namespace

void New_enrtl(double* xs,
               double* xc,
               double* xa,
               double T,
               double P,
               double* mfrac,
               double* gs,
               double* gc,
               double* ga)
{
    enrtlOfForm(true, xs, xc, xa, T, P, mfrac, gs, gc, ga);
}

void Old_enrtl(double* xs,
               double* xc,
               double* xa,
               double T,
               double P,
               double* mfrac,
               double* gs,
               double* gc,
               double* ga)
{
    enrtlOfForm(false, xs, xc, xa, T, P, mfrac, gs, gc, ga);
}

void enrtl(double* xs,
           double* xc,
           double* xa,
           double T,
           double P,
           double* mfrac,
           double* gs,
           double* gc,
           double* ga)
{
    if (elec_method == 3)
        New_enrtl(xs, xc, xa, T, P, mfrac, gs, gc, ga);
    else
        Old_enrtl(xs, xc, xa, T, P, mfrac, gs, gc, ga);
}

void G_NRTL(double* species,
            double* comp,
            double T,
            double P,
            double* mfrac,
            double* gs,
            double* gc,
            double* ga)
{
    const size_t s = S(), c = C(), a = A(), ns = size_t(std::max<short>(nspecies, 0));
    const bool hasWater = pos_h2o >= 0 && pos_h2o < nspecies;
    const double savedWater = hasWater ? species[pos_h2o] : 0.0;
    if (hasWater && species[pos_h2o] < 1e-5)
        species[pos_h2o] = 1e-5;
    static std::vector<double> xs, xc, xa;
    xs.assign(s + 1, 0.0);
    xc.assign(c + 1, 0.0);
    xa.assign(a + 1, 0.0);
    Setup_mfracs(species, comp, xs.data(), xc.data(), xa.data());
    if (elec_simple == 0) {
        ebip(xs.data(), xc.data(), xa.data(), T);
        enrtl(xs.data(), xc.data(), xa.data(), T, P, mfrac, gs, gc, ga);
    } else {
        for (size_t i = 0; i < s; ++i)
            gs[i] = cexp(val(S_Ln_ActM, i));
        for (size_t i = 0; i < c; ++i)
            gc[i] = cexp(val(S_Ln_ActC, i));
        for (size_t i = 0; i < a; ++i)
            ga[i] = cexp(val(S_Ln_ActA, i));
        concat(xs.data(), xc.data(), xa.data(), mfrac);
    }
    if (hasWater)
        species[pos_h2o] = savedWater;

    if (gam_frac.size() < ns)
        gam_frac.resize(ns, 1.0);
    if (fs_frac.size() < ns)
        fs_frac.resize(ns, 0.0);
    const double xw = is_water >= 0 && size_t(is_water) < s ? mfrac[is_water] : 1.0;
    const auto post = [&](short sp, double g, double x) {
        gam[sp] = float(xw * g);
        fs_frac[size_t(sp)] = x;
        gam_frac[size_t(sp)] = g;
    };
    size_t k = 0;
    for (short comp_ = 0; comp_ < nc && k < s; ++comp_) {
        const short sp = comp_map[comp_];
        if (sp < 0) {
            ++k;
        } else if (chargeOf(sp) == 0.0) {
            post(sp, gs[k], mfrac[k]);
            ++k;
        }
    }
    for (short sp = 0; sp < nspecies && k < s; ++sp)
        if (chargeOf(sp) == 0.0 && species_map[sp] < 0) {
            post(sp, gs[k], mfrac[k]);
            ++k;
        }
    size_t ic = 0, ia = 0;
    for (short sp = 0; sp < nspecies; ++sp) {
        if (chargeOf(sp) > 0.0 && ic < c) {
            post(sp, gc[ic], mfrac[s + ic]);
            ++ic;
        } else if (chargeOf(sp) < 0.0 && ia < a) {
            post(sp, ga[ia], mfrac[s + c + ia]);
            ++ia;
        }
    }
}

void egex_long_range(double*, double* xc, double* xa, double T, double, double* lr)
{
    double Ix = 0.0;
    for (size_t i = 0; i < C(); ++i)
        Ix += xc[i] * val(zc, i) * val(zc, i);
    for (size_t i = 0; i < A(); ++i)
        Ix += xa[i] * val(za, i) * val(za, i);
    Ix *= 0.5;
    const double Aphi = dhcx(T, 2);
    *lr =
        -4.0 * std::sqrt(55.50621669627) * Aphi * Ix / 14.9 * std::log(1.0 + 14.9 * std::sqrt(Ix));
}

namespace {

/// The molar excess Gibbs energy of the newer (newForm) or older formulation.
void egexOfForm(
    bool newForm, double* xs, double* xc, double* xa, double T, double P, double* mfrac, double* g)
{
    const size_t s = S(), c = C(), a = A();
    concat(xs, xc, xa, mfrac);
    *g = 0.0;
    if (is_water < 0 || size_t(is_water) >= s || xs[is_water] < 1e-5)
        return;
    double lr = 0.0;
    egex_long_range(xs, xc, xa, T, P, &lr);
    LocalState& L = s_local;
    localState(L, xs, xc, xa, newForm);
    double sr = 0.0;
    for (size_t m = 0; m < s; ++m)
        sr += xs[m] * ratio(L.STm[m], L.SGm[m]);
    for (size_t ic = 0; ic < c; ++ic)
        for (size_t ia = 0; ia < a; ++ia) {
            const size_t kc = ia * c + ic, ka = ic * a + ia;
            sr += L.X[s + ic] * ratio(L.X[s + c + ia], L.Za) * ratio(L.STcac[kc], L.SGcac[kc]);
            sr += L.X[s + c + ia] * ratio(L.X[s + ic], L.Zc) * ratio(L.STaca[ka], L.SGaca[ka]);
        }
    References& ref = s_references;
    references(L, ref);
    double reference = 0.0;
    for (size_t m = 0; m < s; ++m)
        if (L.newForm ? henrySolute(m) : true)
            reference += xs[m] * ref.m[m];
    for (size_t i = 0; i < c; ++i)
        reference += xc[i] * ref.c[i];
    for (size_t i = 0; i < a; ++i)
        reference += xa[i] * ref.a[i];
    *g = GasConstantCal * (T / tav::RankinePerKelvin) * (lr + sr - reference);
}

} // namespace

void New_egex(double* xs, double* xc, double* xa, double T, double P, double* mfrac, double* g)
{
    egexOfForm(true, xs, xc, xa, T, P, mfrac, g);
}

void Old_egex(double* xs, double* xc, double* xa, double T, double P, double* mfrac, double* g)
{
    egexOfForm(false, xs, xc, xa, T, P, mfrac, g);
}

void egex(double* xs, double* xc, double* xa, double T, double P, double* mfrac, double* g)
{
    if (elec_method == 3)
        New_egex(xs, xc, xa, T, P, mfrac, g);
    else
        Old_egex(xs, xc, xa, T, P, mfrac, g);
}

void Excess_G(
    double* species, double* comp, double T, double P, double* mfrac, double* G, double* gid)
{
    std::vector<double> xs(S() + 1), xc(C() + 1), xa(A() + 1);
    Setup_mfracs(species, comp, xs.data(), xc.data(), xa.data());
    ebip(xs.data(), xc.data(), xa.data(), T);
    double g = 0.0;
    egex(xs.data(), xc.data(), xa.data(), T, P, mfrac, &g);
    *G = g * 1.8 * s_total;
    double sum = 0.0;
    for (size_t i = 0; i < S() + C() + A(); ++i)
        if (mfrac[i] > 0.0)
            sum += mfrac[i] * std::log(mfrac[i]);
    *gid = s_total * sum;
}

void Excess_H(double* species, double* comp, double T, double P, double* mfrac, double* H)
{
    std::vector<double> xs(S() + 1), xc(C() + 1), xa(A() + 1);
    Setup_mfracs(species, comp, xs.data(), xc.data(), xa.data());
    ebip(xs.data(), xc.data(), xa.data(), T);
    double g1 = 0.0, g2 = 0.0;
    egex(xs.data(), xc.data(), xa.data(), T, P, mfrac, &g1);
    const double dT = T * 1e-4;
    ebip(xs.data(), xc.data(), xa.data(), T + dT);
    egex(xs.data(), xc.data(), xa.data(), T + dT, P, mfrac, &g2);
    const double h = g1 - (g2 - g1) * (T / tav::RankinePerKelvin) / (dT / tav::RankinePerKelvin);
    *H = h * 1.8 * s_total;
}

void nrtlOfLiquid(const double* species,
                  const float* comp,
                  double T,
                  double P,
                  double* lnS,
                  double* lnC,
                  double* lnA)
{
    const size_t s = S(), c = C(), a = A();
    static std::vector<double> sp, cm, mfrac, gs, gc, ga;
    sp.assign(species, species + std::max<short>(nspecies, 0));
    cm.assign(size_t(std::max<short>(nc, 0)), 0.0);
    for (short i = 0; i < nc; ++i) {
        const short k = comp_map[i];
        cm[size_t(i)] = k >= 0 ? sp[size_t(k)] : comp ? double(comp[i]) : 0.0;
    }
    mfrac.assign(s + c + a + 1, 0.0);
    gs.assign(s + 1, 0.0);
    gc.assign(c + 1, 0.0);
    ga.assign(a + 1, 0.0);
    G_NRTL(sp.data(), cm.data(), T, P, mfrac.data(), gs.data(), gc.data(), ga.data());
    for (size_t i = 0; lnS && i < s; ++i)
        lnS[i] = std::log(gs[i]);
    for (size_t i = 0; lnC && i < c; ++i)
        lnC[i] = std::log(gc[i]);
    for (size_t i = 0; lnA && i < a; ++i)
        lnA[i] = std::log(ga[i]);
}
