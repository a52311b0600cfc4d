// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reaction rates of the kinetic reactor.
#include "unitops/KineticRates.h"

#include "engine/ColumnTables.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/casefiles.h"
#include "engine/dispconv.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/props/LiquidVolume.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/LatentHeat.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/useradd/UserAddedBridge.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "services/checks/UserRxnRateList.h"
#include "spreadsheet/UserRates.h"
#include "unitops/reactor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tav::kinetic {

namespace {

/// Gas constants of the volumes [psia ft3/(lbmol R)] and of the Arrhenius terms [Btu/(lbmol R)].
constexpr double Rv = 10.73, Re = 1.987;
constexpr short RateSourceFailed = 4025;

State s_state;
KREA_DATA s_table;

int components()
{
    return std::clamp<int>(nc, 0, 200);
}

double mw(int j)
{
    return cmp[j] ? double(cmp[j]->mw) : 0.0;
}

float at(const float* table, int r, int j)
{
    return table ? table[r * nc + j] : 0.0f;
}

/// Conversion of a rate of component j from kinetic units to lbmol/(ft3 h).
double rateFactor(int j)
{
    const State& s = s_state;
    const double base = double(to_lbmol(1.0, s.massBasis ? s.massUnit : jmu)) /
                        double(toft3(1.0, jvu)) / double(tohr(1.0, jtm));
    if (!s.massBasis)
        return base;
    return mw(j) > 0.0 ? base / mw(j) : 0.0;
}

/// The Arrhenius factor exp(-E/(R T)) with the exponent kept within +-70.
double boundedExp(double E, double T)
{
    return std::exp(std::clamp(-E / (Re * T), -70.0, 70.0));
}

/// Partial pressures of the vapour of the latest split in the unit of the calculation state.
void partialPressures(double P, std::vector<double>& p)
{
    const int n = components();
    double sum = 1e-20;
    for (int i = 0; i < n; ++i)
        sum += ReactorVapor[i];
    p.assign(std::size_t(n), 0.0);
    for (int i = 0; i < n; ++i) {
        const double pi = ReactorVapor[i] / sum * P;
        p[std::size_t(i)] =
            s_state.ppUnit >= 1 ? double(pshow(pi, s_state.ppUnit - 1)) : double(Get_Pressure(pi));
    }
}

} // namespace

State& state()
{
    return s_state;
}

KREA_DATA& table()
{
    return s_table;
}

Phase krea_phase_split(const std::vector<float>& W, double* T, double P)
{
    const int n = components();
    const State& s = s_state;
    Phase out;
    s_state.phaseFlashStatus = 0;
    // The phase content that a workbook rate macro can read: only this reactor's latest split.
    std::fill(std::begin(ReactorLiquid), std::end(ReactorLiquid), 0.0f);
    std::fill(std::begin(ReactorVapor), std::end(ReactorVapor), 0.0f);
    std::vector<float> w(W.begin(), W.begin() + n);
    w.resize(200, 0.0f);
    for (int k = 0; k < std::clamp<int>(nsolid, 0, 20); ++k)
        if (isolid[k] >= 1 && isolid[k] <= n)
            w[std::size_t(isolid[k] - 1)] = 0.0f;
    auto normalised = [n](const std::vector<float>& f) {
        std::vector<float> x(200, 0.0f);
        double sum = 0.0;
        for (int i = 0; i < n; ++i)
            sum += f[std::size_t(i)];
        for (int i = 0; i < n && sum > 0.0; ++i)
            x[std::size_t(i)] = float(f[std::size_t(i)] / sum);
        return x;
    };
    double Z = 1.0;
    double Vt = 0.0;
    if (s.krea_phase == 1) {
        std::vector<float> x = normalised(w);
        float z = 1.0f;
        short err = 0;
        zfactor(x.data(), *T, P, 1, &z, &err);
        Z = z;
        out.flows = w;
        std::copy(W.begin(), W.begin() + n, ReactorVapor);
    } else if (s.krea_phase == 0) {
        std::vector<float> x = normalised(w);
        float z = 0.0f;
        densl(x.data(), *T, P, &z);
        Z = z;
        out.flows = w;
        std::copy(W.begin(), W.begin() + n, ReactorLiquid);
    } else {
        std::vector<float> V(200, 0.0f), L(200, 0.0f), K(200, 0.0f), species(200, 0.0f);
        float Vtot = 0.0f, Ltot = 0.0f, Hv = 0.0f, Hl = 0.0f, Ht = 0.0f, vf = 0.0f, dH = 0.0f;
        // The status is kept for the reactor, which judges the split at its outlet (a trial
        // split of the solvers is refined by the next one).
        if (s.krea_vf_mode) {
            float t = float(*T);
            s_state.phaseFlashStatus =
                MDL_vpflash(w.data(), s.krea_vf, P, 0.0, *T, 0, V.data(), L.data(), &Vtot, &Ltot,
                            &t, &Hv, &Hl, &Ht, K.data(), &dH, species.data());
            *T = t;
        } else {
            s_state.phaseFlashStatus =
                MDL_tpflash(w.data(), 0.0, *T, P, V.data(), L.data(), &Vtot, &Ltot, &Hv, &Hl, &Ht,
                            &vf, K.data(), &dH, species.data());
        }
        std::copy(V.begin(), V.begin() + n, ReactorVapor);
        for (int i = 0; i < n; ++i)
            ReactorLiquid[i] = L[std::size_t(i)] + (W[std::size_t(i)] - w[std::size_t(i)]);
        double VL = 0.0, VV = 0.0, ZL = 0.0, ZV = 1.0;
        if (Ltot > 1e-10) {
            std::vector<float> x = normalised(L);
            float z = 0.0f;
            densl(x.data(), *T, P, &z);
            ZL = z;
            VL = Ltot * ZL * Rv * *T / P;
        }
        if (Vtot > 1e-10) {
            std::vector<float> x = normalised(V);
            float z = 1.0f;
            short err = 0;
            zfactor(x.data(), *T, P, 1, &z, &err);
            ZV = z;
            VV = Vtot * ZV * Rv * *T / P;
        }
        Vt = VL + VV + 1e-20;
        if (s.krea_phase == 2) {
            Z = ZL;
            out.phi = VL / Vt;
            out.flows = L;
            if (s.fillsReactor)
                Vt = VL;
        } else {
            Z = ZV;
            out.phi = VV / Vt;
            out.flows = V;
            if (s.fillsReactor)
                Vt = VV;
        }
        if (s.fillsReactor)
            out.phi = 1.0;
    }
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += out.flows[std::size_t(i)];
    out.Q = sum * Z * Rv * *T / P + 1e-20;
    if (s.krea_phase >= 2)
        out.Q = Vt;
    if (nsolid > 0 && (s.krea_phase == 0 || s.krea_phase == 2))
        for (int i = 0; i < n; ++i)
            out.flows[std::size_t(i)] += W[std::size_t(i)] - w[std::size_t(i)];
    return out;
}

void krea_concentrations(
    const std::vector<float>& W, double* T, double P, std::vector<double>& C, double& phi)
{
    const int n = components();
    const State& s = s_state;
    const Phase ph = krea_phase_split(W, T, P);
    phi = ph.phi;
    C.assign(std::size_t(n), 0.0);
    if (s.concBasis == 1) {
        double sum = 0.0;
        for (int i = 0; i < n; ++i)
            sum += ph.flows[std::size_t(i)];
        for (int i = 0; i < n && sum > 0.0; ++i) {
            const double pi = ph.flows[std::size_t(i)] / sum * P;
            C[std::size_t(i)] =
                s.ppUnit >= 1 ? double(pshow(pi, s.ppUnit - 1)) : double(Get_Pressure(pi));
        }
    } else {
        const double Qr = vrshow(ph.Q * phi, jvu);
        for (int i = 0; i < n; ++i) {
            const double f = ph.flows[std::size_t(i)];
            if (!(Qr > 0.0)) {
                C[std::size_t(i)] = W[std::size_t(i)];
            } else if (s.massBasis) {
                C[std::size_t(i)] = double(mole_show(f, jmu)) * mw(i) / Qr;
                if (s.massUnit == 3)
                    C[std::size_t(i)] *= 1000.0;
            } else {
                C[std::size_t(i)] = double(mole_show(f, jmu)) / Qr;
            }
        }
    }
    if (nsolid > 0) {
        std::vector<float> solids(200, 0.0f);
        for (int k = 0; k < std::clamp<int>(nsolid, 0, 20); ++k)
            if (isolid[k] >= 1 && isolid[k] <= n)
                solids[std::size_t(isolid[k] - 1)] = W[std::size_t(isolid[k] - 1)];
        float vs = 0.0f;
        Solid_bpsd(solids.data(), *T, &vs);
        const double Vs = double(vs) * bpiConv;
        if (ph.Q + Vs > 0.0)
            phi = phi * ph.Q / (ph.Q + Vs);
    }
}

double krea_rate_law(int r, int j, const std::vector<double>& C, double T)
{
    const int n = components();
    const KREA_DATA& t = s_table;
    // The previous engine limits the rate constant to 1e10.
    const double kMax = tav::previousEngineRules() ? 1e10 : 1e30;
    const double k = std::min(double(t.kfreq[r]) * std::exp(-double(t.kact[r]) / (Re * T)), kMax);
    double product = 1.0;
    for (int i = 0; i < n; ++i) {
        const double nu = at(xsto, r, i);
        if (nu == 0.0)
            continue;
        double order = at(rexp, r, i);
        if (order == 0.0) {
            if (nu >= 0.0)
                continue;
            order = std::fabs(nu);
        }
        product *= std::pow(std::max(C[std::size_t(i)], 0.0), order);
    }
    double D = 1.0;
    if (t.kexp[r] != 0.0f) {
        double sum = 1.0;
        for (int i = 0; i < n; ++i)
            if (C[std::size_t(i)] > 0.0)
                sum += double(at(ad_fac, r, i)) * std::exp(-double(at(ad_E, r, i)) / (Re * T)) *
                       std::pow(C[std::size_t(i)], double(at(ad_exp, r, i)));
        D = std::pow(sum, double(t.kexp[r]));
    }
    return double(at(xsto, r, j)) * k * product / D;
}

double krea_component_rate(int j, int r, const std::vector<double>& C, double T, double phi)
{
    double R = 0.0;
    const int first = r < 0 ? 0 : r, last = r < 0 ? nrx : r + 1;
    for (int k = first; k < last; ++k)
        if (at(xsto, k, j) != 0.0f)
            R += rateFactor(j) * krea_rate_law(k, j, C, T);
    return phi * R;
}

double krea_heat_rate(int r, const std::vector<double>& C, double T, double phi)
{
    double q = 0.0;
    const int first = r < 0 ? 0 : r, last = r < 0 ? nrx : r + 1;
    for (int k = first; k < last; ++k)
        for (int m = 0; m < ncr; ++m) {
            const int j = s_table.rcomp[m] - 1;
            const double nu = at(xsto, k, j);
            if (nu > 0.0) {
                q += std::fabs(rateFactor(j) * krea_rate_law(k, j, C, T)) / nu *
                     double(s_table.kdhr[k]);
                break;
            }
        }
    return phi * q;
}

KineticTables::~KineticTables()
{
    for (float** t : {&xsto, &rexp, &ad_fac, &ad_E, &ad_exp}) {
        if (*t)
            dfree(*t);
        *t = nullptr;
    }
    State& s = state();
    s.rateType.clear();
    s.userFunction.clear();
    ncr = 0;
}

bool KineticTables::allocate(int reactions)
{
    const unsigned size = unsigned(std::max(1, reactions * nc)) * sizeof(float);
    for (float** t : {&xsto, &rexp, &ad_fac, &ad_E, &ad_exp}) {
        *t = static_cast<float*>(dmalloc(size));
        if (!*t)
            return false;
        std::memset(*t, 0, size);
    }
    std::memset(&table(), 0, sizeof(KREA_DATA));
    state().rateType.assign(std::size_t(reactions), 0);
    state().userFunction.assign(std::size_t(reactions), -1);
    return true;
}

void heatsOfReaction(double energyFactor, bool liquidFormation)
{
    const int n = components();
    KREA_DATA& t = table();
    State& s = state();
    s.givenHeats = false;
    for (int r = 0; r < nrx; ++r) {
        t.kact[r] = float(t.kact[r] * energyFactor);
        double dH = t.kdhr[r];
        s.givenHeats = s.givenHeats || dH != 0.0;
        if (dH == 0.0) {
            for (int j = 0; j < n; ++j) {
                const double nu = xsto[r * nc + j];
                if (nu == 0.0 || !cmp[j])
                    continue;
                const double mw = cmp[j]->mw;
                // At the reference temperature of the balance (the heat of formation at 77 F).
                double hf =
                    liquidFormation ? double(cmp[j]->hf) : formationEnthalpyAt(j, s.krea_Tref);
                if (liquidFormation && CompIsSolidState(short(j)) != 1)
                    hf -= double(xlatent(short(j), 536.67));
                dH += s.massBasis ? (mw > 0.0 ? nu * hf / mw : 0.0) : nu * hf;
            }
        } else {
            dH *= energyFactor;
            if (s.massBasis && s.massUnit == 3)
                dH *= 1000.0;
            if (!liquidFormation && t.liquidBasis[r] == 1)
                dH = ConvertHRxnFromLiqToGas(&xsto[r * nc], dH, s.krea_Tref, s.massBasis,
                                             s.krea_P > 0.0 ? s.krea_P : 14.696);
        }
        t.kdhr[r] = float(dH * 1e-6);
    }
}

void buildReactingList()
{
    const int n = components();
    KREA_DATA& t = table();
    ncr = 0;
    for (int j = 0; j < n; ++j)
        for (int r = 0; r < nrx; ++r)
            if (xsto[r * nc + j] != 0.0f) {
                t.rcomp[ncr++] = short(j + 1);
                break;
            }
}

bool krea_rates(const std::vector<float>& W, double* T, double P, std::vector<double>& R, double& q)
{
    std::vector<double> C;
    double phi = 1.0;
    krea_concentrations(W, T, P, C, phi);
    return ratesAt(C, *T, P, phi, R, q);
}

bool ratesAt(
    const std::vector<double>& C, double T, double P, double phi, std::vector<double>& R, double& q)
{
    const int n = components();
    State& s = s_state;
    R.assign(std::size_t(n), 0.0);
    q = 0.0;
    if (s.rateSource == 1) {
        // Rates from the unit's workbook: the macro gives one rate per reaction in the kinetic
        // units; the coefficients and heats handed over carry the same factors as the built-in
        // rates, so that the net rates and the heat come back as the built-in ones would.
        std::vector<double> pp;
        partialPressures(P, pp);
        const std::size_t reactions = std::size_t(std::max<int>(nrx, 0));
        std::vector<float> A(reactions), arrhenius(reactions), heats(reactions, 0.0f);
        std::vector<float> nu(reactions * std::size_t(n), 0.0f);
        for (std::size_t r = 0; r < reactions; ++r) {
            A[r] = s_table.kfreq[r];
            arrhenius[r] = float(boundedExp(s_table.kact[r], T));
            bool heatSet = false;
            for (int i = 0; i < n; ++i) {
                const double v = at(xsto, int(r), i);
                nu[r * std::size_t(n) + std::size_t(i)] = float(v * rateFactor(i));
                if (!heatSet && v > 0.0) {
                    heats[r] = float(double(s_table.kdhr[r]) * rateFactor(i));
                    heatSet = true;
                }
            }
        }
        const float volume[2] = {float(s.rateVolume), float(phi)};
        std::vector<double> result(std::size_t(n) + 1, 0.0);
        if (!UserFun(s.unit, unsigned(reactions), C.data(), pp.data(), double(Get_Temperature(T)),
                     double(Get_Pressure(P)), 1.0, A.data(), arrhenius.data(), volume, nu.data(),
                     heats.data(), result.data())) {
            errmsg(RateSourceFailed, s.unit);
            ++s.rateFailures;
            return false;
        }
        for (int i = 0; i < n; ++i)
            R[std::size_t(i)] = phi * result[std::size_t(i)];
        q = phi * result[std::size_t(n)];
        return true;
    }
    if (s.rateSource != 2) {
        for (int m = 0; m < ncr; ++m) {
            const int j = s_table.rcomp[m] - 1;
            R[std::size_t(j)] = krea_component_rate(j, -1, C, T, phi);
        }
        q = krea_heat_rate(-1, C, T, phi);
        return true;
    }
    bool ok = true;
    std::vector<double> pp;
    partialPressures(P, pp);
    for (int r = 0; r < nrx; ++r) {
        const int type = r < int(s.rateType.size()) ? s.rateType[std::size_t(r)] : -1;
        if (type == 0) {
            for (int m = 0; m < ncr; ++m) {
                const int j = s_table.rcomp[m] - 1;
                R[std::size_t(j)] += krea_component_rate(j, r, C, T, phi);
            }
            q += krea_heat_rate(r, C, T, phi);
            continue;
        }
        const int k = r < int(s.userFunction.size()) ? s.userFunction[std::size_t(r)] : -1;
        if (type != 2 || k < 0 || k >= int(Cuam_bridge.m_pfnRxnRate.size()) ||
            !Cuam_bridge.m_pfnRxnRate[std::size_t(k)])
            continue;
        ScratchBuffer<double> nu(static_cast<std::size_t>(n)), order(static_cast<std::size_t>(n)),
            fac(static_cast<std::size_t>(n)), Ea(static_cast<std::size_t>(n)),
            aexp(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            nu[std::size_t(i)] = at(xsto, r, i);
            order[std::size_t(i)] = at(rexp, r, i);
            fac[std::size_t(i)] = at(ad_fac, r, i);
            Ea[std::size_t(i)] = at(ad_E, r, i);
            aexp[std::size_t(i)] = at(ad_exp, r, i);
        }
        double rho = 0.0;
        const int rc = Cuam_bridge.m_pfnRxnRate[std::size_t(k)](
            s.unit, r + 1, n, double(Get_Temperature(T)), double(Get_Pressure(P)), 1.0,
            double(s_table.kexp[r]), double(s_table.kfreq[r]), boundedExp(s_table.kact[r], T),
            C.data(), pp.data(), nu.data(), order.data(), fac.data(), Ea.data(), aexp.data(), &rho);
        if (rc != 0) {
            errmsg(RateSourceFailed, s.unit);
            ++s.rateFailures;
            ok = false;
            continue;
        }
        bool heatDone = false;
        for (int m = 0; m < ncr; ++m) {
            const int j = s_table.rcomp[m] - 1;
            const double v = nu[std::size_t(j)];
            if (v == 0.0)
                continue;
            const double Rj = phi * rateFactor(j) * rho * v;
            R[std::size_t(j)] += Rj;
            if (!heatDone && v < 0.0) {
                q += Rj / v * double(s_table.kdhr[r]);
                heatDone = true;
            }
        }
    }
    return ok;
}

int bindUserFunctions(short unit)
{
    State& s = s_state;
    UserRxnRateList list;
    if (std::FILE* f = KVDIRfopen(unit, "USRADDRXN", "rb")) {
        (void)list.load(f);
        std::fclose(f);
    }
    s.userFunction.assign(std::size_t(std::max<int>(nrx, 0)), -1);
    for (int r = 0; r < nrx; ++r) {
        if (s.rateSource != 2 || r >= int(s.rateType.size()) || s.rateType[std::size_t(r)] != 2)
            continue;
        const char* name = nullptr;
        for (int e = 0; e < list.count(); ++e)
            if (list.reaction(e) == r + 1) {
                name = list.function(e);
                break;
            }
        const auto& names = Cuam_bridge.m_ppszRxnRateName;
        const auto k =
            name ? std::find(names.begin(), names.end(), std::string(name)) : names.end();
        if (k == names.end())
            return r + 1;
        s.userFunction[std::size_t(r)] = int(k - names.begin());
    }
    return 0;
}

} // namespace tav::kinetic
