// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The K-value model dispatcher with the free-water, Henry, solid and bound corrections.
#include "engine/thermo/KValues.h"

#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/flash/LiquidSplit.h"
#include "engine/flash/SolidsRemoval.h"
#include "engine/jobpaths.h"
#include "engine/thermo/ActivityK.h"
#include "engine/thermo/AmineSourWater.h"
#include "engine/thermo/AqueousPartialPressure.h"
#include "engine/thermo/Bwrs.h"
#include "engine/thermo/CapeOpenCalls.h"
#include "engine/thermo/CompVector.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/ElectrolyteK.h"
#include "engine/thermo/Esd.h"
#include "engine/thermo/EssoTeg.h"
#include "engine/thermo/GraysonStreed.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/IdealK.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/PolyModels.h"
#include "engine/thermo/Psrk.h"
#include "engine/thermo/Saft.h"
#include "engine/thermo/Spead.h"
#include "engine/thermo/TableModels.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/thermo/WaterSolubility.h"
#include "engine/userexpr.h"
#include "engine/utilities.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

/// Fills K with 1 after a report, so that nothing downstream divides by an unset value while the
/// calculation is being stopped.
void unavailableK(const std::string& what, float* K)
{
    tav::reportModelUnavailable(what);
    for (short i = 0; i < nc; ++i)
        K[i] = 1.0f;
}

bool hasWater()
{
    return posit.p62 >= 0 && posit.p62 < nc;
}

/// The first nc values of v normalised into out, all zero when they sum to zero; total receives
/// their sum. out's places past nc are not set: the scratch vectors of one K evaluation are not
/// cleared beforehand, since every model reads the job's nc components only.
void normalizedInto(const float* v, float* out, float* total)
{
    normalize(v, nc, out, total);
    if (*total == 0.0f)
        std::fill_n(out, nc, 0.0f);
}

/// The normalised liquid of the K evaluation in progress as the dispatcher formed it: its
/// amounts, their sum and its pseudo-critical constants (Tc, Pc, omega). The model switch takes
/// them when its liquid is that same composition (no free water or solids set aside), instead of
/// forming them again.
struct KnownLiquid
{
    float* xn; ///< the dispatcher's own vector, which the model switch takes in place
    float sx;
    float critical[3];
};

/// The liquid of the K evaluation in progress; null outside one.
const KnownLiquid* s_knownLiquid = nullptr;

/// Sets s_knownLiquid for its lifetime.
class LiquidKnown
{
public:
    explicit LiquidKnown(const KnownLiquid* c)
        : m_saved(s_knownLiquid)
    {
        s_knownLiquid = c;
    }
    ~LiquidKnown() { s_knownLiquid = m_saved; }
    LiquidKnown(const LiquidKnown&) = delete;
    LiquidKnown& operator=(const LiquidKnown&) = delete;

private:
    const KnownLiquid* m_saved;
};

/// The equation-of-state group of the model switch; known: the pseudo-critical constants of xn
/// when already formed, else null.
void kvaluesByEquationOfState(
    short code, float* yn, float* xn, double T, double P, float* K, const float* known)
{
    float tcx = 0.0f, pcx = 0.0f, wx = 0.0f;
    if (known) {
        tcx = known[0];
        pcx = known[1];
        wx = known[2];
    } else {
        critical(xn, &tcx, &pcx, &wx);
    }
    if (T > tcx + 70.0) {
        noteCubicSubstitution("K-values fixed above the liquid's pseudo-critical temperature");
        for (short i = 0; i < nc; ++i) {
            if (nspecies > 0)
                K[i] = static_cast<float>(vp(i, T) / P);
            else
                K[i] = imms ? 1e15f : 1e6f;
        }
        return;
    }
    // The vapour's pseudo-critical point matters only for a liquid far below its own.
    float tcy = 0.0f, pcy = 0.0f, wy = 0.0f;
    const bool deepLiquid = tcx - 100.0 > T && 6.0 * pcx < P;
    if (deepLiquid)
        critical(yn, &tcy, &pcy, &wy);
    if (deepLiquid && tcy - 100.0 > T && 6.0 * pcy < P) {
        for (short i = 0; i < nc; ++i)
            K[i] = 1e-10f;
        return;
    }
    short e = 0;
    switch (code) {
    case 33:
        if (!bwrsParametersLoaded()) {
            for (short i = 0; i < nc; ++i)
                K[i] = 1.0f;
            return;
        }
        k_BWRS(yn, xn, T, P, K, &e);
        break;
    case 29:
        kpsrk(yn, xn, T, P, K, &e);
        break;
    case 36:
        kesd(yn, xn, T, P, K, &e);
        break;
    case 37:
        ksaft(yn, xn, T, P, K, &e);
        break;
    case 38:
        kspead(yn, xn, T, P, K, &e);
        break;
    // The K-values of a root that is not clean are replaced below.
    case 9:
    case 39:
    default: {
        const float liquid[3] = {tcx, pcx, wx};
        ksrkpr(yn, xn, T, P, code == 9 || code == 39 ? 1 : 0, K, &e, false, liquid);
        break;
    }
    }
    if (e == 5) {
        if (tcx < T) {
            noteCubicSubstitution("K-values fixed where the two roots coincide");
            for (short i = 0; i < nc; ++i)
                K[i] = 1e6f;
        }
    } else if (e > 0) {
        const char* what = code == 36   ? "Grayson-Streed K-values in place of a failed ESD root"
                           : code == 37 ? "Grayson-Streed K-values in place of a failed SAFT root"
                           : code == 29 ? "Grayson-Streed K-values in place of a failed PSRK root"
                                        : "Grayson-Streed K-values in place of a failed root";
        noteCubicSubstitution(what);
        // The association and PSRK models say so: their failures are rare and a user must know
        // that the answer is not the chosen model's.
        if (code == 29 || code == 36 || code == 37)
            tav::reportModelFallback(std::string(what) + " (status " + std::to_string(e) + ").");
        kgscs(yn, xn, T, P, K);
    }
}

void kvalues_by_model(float* y, float* x, double T, double P, float* K)
{
    // The dispatcher's liquid is this x only: not that of the nested evaluations of other
    // compositions a model may make.
    const KnownLiquid* const dispatched = s_knownLiquid;
    const LiquidKnown none(nullptr);
    const short savedImms = imms;
    if (modek == 25 || (waterInModelLiquid(modek) && !tav::previousEngineRules()))
        imms = 0;
    // Free water forms beside a liquid water does not dissolve in, not beside one it mixes with
    // in all proportions (a brine, a glycol): there the water is the model's, in its liquid.
    if (imms && !tav::previousEngineRules() && liquidHoldsItsWater(x))
        imms = 0;
    float w = 0.0f;
    if (imms)
        rmvwtr(x, &w);
    tav::CompVector solids;
    if (nsolid > 0) {
        solids.fill(0.0f);
        rmvsol(x, solids.data());
    }

    // x as the dispatcher normalised it, where nothing was set aside: its vector is taken in
    // place (the dispatcher reads it no more once the switch has been called).
    const KnownLiquid* const known = imms == 0 && nsolid <= 0 ? dispatched : nullptr;
    tav::CompVector yn, xnOwn;
    float sy = 0.0f, sx = 0.0f;
    normalizedInto(y, yn.data(), &sy);
    float* const xn = known ? known->xn : xnOwn.data();
    if (known)
        sx = known->sx;
    else
        normalizedInto(x, xn, &sx);

    if (sx < 1e-30f) {
        kideal(T, P, K);
    } else {
        if (sy < 1e-15f) {
            kideal(T, P, K);
            for (short i = 0; i < nc; ++i)
                yn[i] = xn[i] * K[i];
            float s = 0.0f;
            normalize(yn.data(), nc, yn.data(), &s);
        }
        // The previous engine knows the codes up to 35 (and the ideal 100): the others take the
        // Grayson-Streed K-values of the fallback.
        const short code =
            tav::previousEngineRules() && modek > 35 && modek != 100 ? short(0) : modek;
        switch (code) {
        case 2:
            kgscs(yn.data(), xn, T, P, K);
            break;
        case 8:
            kidsoln(T, P, K);
            break;
        case 100:
            kideal(T, P, K);
            break;
        case 40:
            if (!capeOpenPackageReady() || capeOpenCalls().kValues(yn.data(), xn, T, P, K) != 0)
                unavailableK("CAPE-OPEN property package K-values", K);
            break;
        case 18:
            if (pUAM_AddkXX) {
                const short savedUser = user_add;
                user_add = 1;
                pUAM_AddkXX(yn.data(), xn, T, P, K);
                user_add = savedUser;
            } else {
                unavailableK("user-added K-value model (no user-added model library loaded)", K);
            }
            break;
        case 5:
        case 21:
        case 32:
            kunifac(yn.data(), xn, T, P, K);
            break;
        case 7:
        case 27:
            kwilson(yn.data(), xn, T, P, K);
            break;
        case 10:
            knrtl(yn.data(), xn, T, P, K);
            break;
        case 14:
        case 31:
            kuniquac(yn.data(), xn, T, P, K);
            break;
        case 15:
            kmarg(yn.data(), xn, T, P, K);
            break;
        case 16:
            kreg(yn.data(), xn, T, P, K);
            break;
        case 17:
            kvanlar(yn.data(), xn, T, P, K);
            break;
        case 20:
            flory(yn.data(), xn, T, P, K);
            break;
        case 26:
            kactx(yn.data(), xn, T, P, K);
            break;
        case 28:
            khrnm(yn.data(), xn, T, P, K);
            break;
        case 30:
            kgmac(yn.data(), xn, T, P, K);
            break;
        case 34:
            k_munifac(yn.data(), xn, T, P, K);
            break;
        case 1:
            kpoly(T, P, K);
            break;
        case 11:
            kesso(yn.data(), xn, T, P, K);
            break;
        case 25:
            kteg(yn.data(), xn, T, P, K);
            break;
        default:
            if (isEquationOfStateCode(code))
                kvaluesByEquationOfState(code, yn.data(), xn, T, P, K,
                                         known ? known->critical : nullptr);
            else
                kgscs(yn.data(), xn, T, P, K); // 0, 40 and unknown codes
            break;
        }
    }

    if (imms) {
        kwet(T, P, sx, w, x, y, sy, K);
        if (w > 0.0f)
            x[posit.p62] = w;
    }
    if (nsolid > 0) {
        backsol(x, solids.data());
        const float sumx = vadd(x, nc);
        if (sumx > 0.0f && sx > 0.0f) {
            float f = sumx / (sx + w);
            rangeck(&f, 1.0, 500.0);
            for (short i = 0; i < nc; ++i)
                K[i] *= f;
        }
    }
    imms = savedImms;

    if (nspecies > 0 && hasWater() && ignore_elec == 0 && xn[posit.p62] > 0.1f) {
        for (short i = 0; i < nc; ++i)
            if (cmp[i]->henry[3] != 0.0f)
                K[i] = static_cast<float>(henc(i, T) / P);
    }
}

void closingSteps(float* K)
{
    for (short s = 0; s < nsolid && s < 20; ++s) {
        const short i = static_cast<short>(isolid[s] - 1);
        if (i >= 0 && i < nc)
            K[i] = 1e-10f;
    }
    for (short i = 0; i < nc; ++i) {
        if (K[i] < 1e-20f)
            K[i] = 1e-20f;
        if (K[i] > 1e10f)
            K[i] = 1e10f;
    }
    if (K_trace > 2)
        for (short i = 0; i < nc; ++i)
            DLL_dspmsg(" Kv[%d] = %13.4e\n", i, static_cast<double>(K[i]));
    KVL_WatFrac = 0.0f;
}

} // namespace

double& tav::refusedModelTemperature()
{
    static double T = 0.0;
    return T;
}

void tpchk(double* T, double* P)
{
    // The previous engine refuses a temperature outside 10 to 10000 R as fatal input.
    if ((*T < 10.0 || *T > 10000.0) && tav::previousEngineRules()) {
        tav::refusedModelTemperature() = *T;
        tav::fatalUnderPreviousRules(616);
    }
    if (*T < 1.0)
        *T = 1.0;
    if (*P < 1e-15)
        *P = 1e-15;
}

void rmvwtr(float* x, float* w)
{
    *w = 0.0f;
    if (hasWater()) {
        *w = x[posit.p62];
        x[posit.p62] = 0.0f;
    }
}

void wtrphi(double T, double P, double yw, float* phi)
{
    double f = 1.0;
    if (yw > 0.8) {
        *phi = 1.0f;
        return;
    }
    if (ntw > 0) {
        // The user's water fugacity table needs the two-dimensional table interpolation.
        tav::reportModelUnavailable("user water fugacity table (table interpolation)");
        *phi = 1.0f;
        return;
    }
    // The published water contents of a natural gas over liquid water (Bukacek's correlation,
    // W = 47484 pw / P + B lb/MMscf, log10 B = 6.69449 - 3083.87 / (T - 0.07), T in R; 47484
    // lb/MMscf is one lbmol of water in 2635 of gas) give the gas's water fraction pw / P + B /
    // 47484 and so the coefficient pw / (y P). The previous engine's polynomials below part from
    // them by up to 20 % at 100 F and 1000 to 3000 psia and 90 % at 300 F and 3000 psia (a water
    // dew point 5 to 20 F low); they stand where the job has no water component.
    const double pw = hasWater() ? vp(posit.p62, T) : 0.0;
    if (pw > 0.0 && P > 0.0 && T > 100.0) {
        const double B = std::pow(10.0, 6.69449 - 3083.87 / (T - 0.07));
        f = pw / (pw + B * P / 47484.0);
    } else if (T > 499.67) {
        const double p = P / 1000.0, t = T / 1000.0;
        f = 0.27241 - 0.63282 * p + 0.27572 * p * p - 0.055139 * p * p * p +
            0.0033055 * p * p * p * p + 2.30644 * t - 1.2535 * t * t - 0.66084 * t * t * t;
    } else if (T > 459.69) {
        const double lp = std::log10(P), lt = std::log10(T - 459.69);
        f = 0.59139 - 0.030334 * lp + 0.048717 * lp * lp - 0.02204 * lp * lp * lp + 0.050751 * lt +
            0.14779 * lt * lt - 0.035547 * lt * lt * lt;
    } else {
        // Below 0 F the correlation has no value (logarithm of a non-positive number); the
        // lower bound stands for the vanishing water fugacity of a cold vapour.
        f = 0.001;
    }
    f = std::clamp(f, 0.001, 1.0);
    *phi = static_cast<float>(f);
}

double freeWaterVapourCoefficient(double T, double P, double yw)
{
    // The ideal model's vapour is an ideal gas: its water over free water holds y P = Psat, as
    // its own K-values do. The natural-gas correlation describes a real gas's water.
    if (modek == 8 && !tav::previousEngineRules())
        return 1.0;
    float phi = 1.0f;
    wtrphi(T, P, yw, &phi);
    return double(phi);
}

double freeWaterGasWater(double T, double P)
{
    if (!hasWater() || !(P > 0.0))
        return 0.0;
    const double pw = vp(posit.p62, T);
    if (!(pw > 0.0))
        return 0.0;
    const double phi = freeWaterVapourCoefficient(T, P, 0.0);
    const double y = pw / (double(phi) * P);
    return y > 0.8 ? pw / P : y;
}

double hydrocarbonLiquidShare(double f, double xs)
{
    // Its dry part is 1 - f of the liquid, and it holds the water it dissolves besides, xs of
    // itself. As it vanishes its components' K-values over the whole liquid grow as 1 / h
    // (their fractions in it stay those of the hydrocarbon liquid); the floor keeps them within
    // 500 times those of the dry liquid. (1 - f + xs, which took the dissolved water as xs of the
    // whole liquid, kept a vanishing hydrocarbon liquid at xs of it, holding its components back
    // by some 1 / xs of their K-values.)
    return std::clamp((1.0 - f) / (1.0 - xs), 0.002, 1.0);
}

void kwet(double T, double P, double sx, double w, float* x, float* y, double sy, float* K)
{
    const short iw = posit.p62;
    if (iw < 0 || iw >= nc)
        return;
    const double pWater = vp(iw, T);
    float xs = 0.0f;
    solwtr(x, T, &xs);
    const double yw = sy > 0.0 ? y[iw] / sy : 1.0;
    const double phi = freeWaterVapourCoefficient(T, P, yw);
    K[iw] = static_cast<float>(pWater / (phi * P * xs));
    vcopy(K, kdry, nc);
    const double f = (w + sx) > 0.0 ? w / (w + sx) : 0.0;
    if (f <= xs || idry == 1)
        return;
    const double h = hydrocarbonLiquidShare(f, xs);
    for (short i = 0; i < nc; ++i) {
        bool henryListed = false;
        for (short k = 0; k < n_Henry && k < 20; ++k)
            henryListed = henryListed || is_henry[k] - 1 == i;
        if (henryListed && cmp[i]->henry[3] != 0.0f)
            K[i] = static_cast<float>(henc(i, T) / P);
        else if (i != iw)
            K[i] = static_cast<float>(K[i] / h);
    }
    K[iw] = static_cast<float>(xs * K[iw] / f);
}

void Kuser(float* y, float* x, double T, double P, float* K)
{
    Kval_X = static_cast<float*>(dmalloc(static_cast<unsigned>(nc) * sizeof(float)));
    Kval_Y = static_cast<float*>(dmalloc(static_cast<unsigned>(nc) * sizeof(float)));
    User_K = static_cast<float*>(dmalloc(static_cast<unsigned>(nc) * sizeof(float)));
    if (Kval_X && Kval_Y && User_K) {
        float s = 0.0f;
        normalize(y, nc, Kval_Y, &s);
        normalize(x, nc, Kval_X, &s);
        Kval_T = static_cast<float>(T);
        Kval_P = static_cast<float>(P);
        if (std::FILE* f = std::fopen("USRK.TXT", "r")) {
            std::fclose(f);
            const std::string results = std::string(infile) + ".TM2";
            const std::string debug = std::string(infile) + ".TMP";
            if (tav::runUserExpressionParser("USRK.TXT", "USRK.OUT", results.c_str(),
                                             debug.c_str()))
                vcopy(User_K, K, nc);
            else
                unavailableK("user K equations (expression parser)", K);
        } else {
            for (short i = 0; i < nc; ++i)
                K[i] = static_cast<float>(vp(i, T) / P);
        }
    }
    dfree(Kval_X);
    dfree(Kval_Y);
    dfree(User_K);
    Kval_X = Kval_Y = User_K = nullptr;
}

void MDL_KVLX(float* y, float* x, double T, double P, float* K)
{
    if (COPPOption[10] || COPPOption[14] || COPPOption[15]) {
        // The job's switches take the K-values from its CAPE-OPEN package: its two-phase
        // K-values, or its fugacity coefficients (through their logarithms with switch 15).
        const int form = COPPOption[10] ? 0 : (COPPOption[15] ? 2 : 1);
        const auto fromPackage = capeOpenCalls().kValuesAs;
        if (!fromPackage || !capeTPP || !capeTMO || fromPackage(form, y, x, T, P, K) != 0)
            unavailableK("CAPE-OPEN property package K-values", K);
        return;
    }
    kvalues_by_model(y, x, T, P, K);
}

void kvl_model(float* y, float* x, double T, double P, float* K)
{
    MDL_KVLX(y, x, T, P, K);
}

void MDL_KVL(float* y, float* x, double T, double P, float* K, float* aux)
{
    tpchk(&T, &P);
    KVL_WatFrac = 0.0f;
    ++nKvalCall;

    if (modek == 35) {
        Kuser(y, x, T, P, K);
        closingSteps(K);
        return;
    }
    tav::CompVector xn;
    float sx = 0.0f;
    normalizedInto(x, xn.data(), &sx);
    float tc = 0.0f, pc = 0.0f, w = 0.0f;
    critical(xn.data(), &tc, &pc, &w);
    const KnownLiquid liquid {xn.data(), sx, {tc, pc, w}};
    if (hasWater())
        KVL_WatFrac = xn[posit.p62];

    // A liquid 300 R above its pseudo-critical temperature is none: every K-value is the
    // largest. The amounts of that liquid at a vapour fraction of 1 are the feed over those
    // K-values, clamped to 1e10 below, and sum to 1e-10 within rounding: the least amount the
    // rule takes lies clear below that, or the next evaluation, on the same composition, would
    // take the model's own K-values and the one after the largest again, for ever (a trace of
    // methane in argon at 700 F by Grayson-Streed). The previous engine's rules keep its 1e-10.
    const float leastLiquid = tav::previousEngineRules() ? 1e-10f : 1e-12f;
    if (T > tc + 300.0 && sx > leastLiquid) {
        for (short i = 0; i < nc; ++i)
            K[i] = 1e15f;
        closingSteps(K);
        return;
    }

    const short code = modek;
    if (code == 6) {
        ktable(y, x, T, P, K);
    } else if (code == 23) {
        kppaq(y, x, T, P, K);
    } else if (i3pf == 1) {
        llvkv(y, x, T, P, K, aux);
    } else if (nspecies > 0 && ignore_elec == 0) {
        K_elec(y, x, T, P, K, aux);
        for (short i = 0; i < nc; ++i)
            K[i] = std::max(K[i], 1e-10f);
    } else if (code == 12 || code == 13 || code == 19) {
        // The aqueous solvent is one liquid: its water is the model's, not free water set aside
        // by the hydrocarbon model below.
        struct KeepsWater
        {
            short saved = imms;
            KeepsWater()
            {
                if (!tav::previousEngineRules())
                    imms = 0;
            }
            ~KeepsWater() { imms = saved; }
        } keepsWater;
        modek = 3;
        double s = 0.0;
        for (short p : {posit.p250, posit.p428, posit.p62})
            if (p >= 0 && p < nc)
                s += xn[p];
        if (s < 0.05) {
            const LiquidKnown same(&liquid);
            MDL_KVLX(y, x, T, P, K);
            modek = code;
            return; // no closing steps: the hydrocarbon result stands as it is
        }
        // Components the amine and sour-water K-values do not reach keep the hydrocarbon
        // model's K (a light gas without Henry's-law data among them).
        if (igscs == 1 || amsour_leaves_components())
            MDL_KVLX(y, x, T, P, K);
        modek = code;
        if (KVL_WatFrac > 0.999999f) {
            for (short i = 0; i < nc; ++i)
                K[i] = static_cast<float>(vp(i, T) / P);
        } else if (sx > 1e-15f) {
            tav::CompVector yn = tav::compVector();
            float sy = 0.0f;
            normalize(y, nc, yn.data(), &sy);
            if (code == 13) {
                ksour(yn.data(), xn.data(), T, P, K);
            } else {
                modek = 12;
                kamine(yn.data(), xn.data(), T, P, K);
                modek = code;
            }
        } else {
            kideal(T, P, K);
        }
    } else if (code == 18) {
        if (pUAM_AddkXX) {
            const short savedUser = user_add;
            user_add = 1;
            pUAM_AddkXX(y, x, T, P, K);
            user_add = savedUser;
        } else {
            unavailableK("user-added K-value model (no user-added model library loaded)", K);
        }
    } else {
        const LiquidKnown same(&liquid);
        MDL_KVLX(y, x, T, P, K);
    }
    closingSteps(K);
}

bool waterInModelLiquid(short code)
{
    return code == 12 || code == 13 || code == 19 || code == 23 || code == 25;
}

void keq(float* y, float* x, double T, double P, float* K, float* aux)
{
    MDL_KVL(y, x, T, P, K, aux);
}

void kxeq(float* y, float* x, double T, double P, float* K)
{
    MDL_KVLX(y, x, T, P, K);
}

bool isEquationOfStateCode(short code)
{
    switch (code) {
    case 3:
    case 4:
    case 9:
    case 22:
    case 24:
    case 29:
    case 33:
    case 36:
    case 37:
    case 38:
    case 39:
        return true;
    default:
        return false;
    }
}
