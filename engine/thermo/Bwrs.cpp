// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Benedict-Webb-Rubin-Starling equation of state.
#include "engine/thermo/Bwrs.h"

#include "engine/EngineMessages.h"
#include "engine/jobreset.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"

#include <algorithm>
#include <cmath>
#include <vector>

CBWRS* c_bwrs[200] = {};
float* kbwrs = nullptr;

namespace {

constexpr float R = 10.731f;

struct Mixture
{
    double B0 = 0, A0 = 0, C0 = 0, D0 = 0, E0 = 0, a = 0, b = 0, c = 0, d = 0, alpha = 0, gamma = 0;
    double c1 = 0, c2 = 0, c3 = 0, c4 = 0, c5 = 0;
};
Mixture s_mix;

void resetBwrs()
{
    for (CBWRS*& c : c_bwrs) {
        delete c;
        c = nullptr;
    }
    delete[] kbwrs;
    kbwrs = nullptr;
    s_mix = Mixture {};
}

const bool registered = (tav::registerJobReset(&resetBwrs), true);

double kij(short i, short j)
{
    return kbwrs ? kbwrs[i * nc + j] : 1.0;
}

const CBWRS& rec(short i)
{
    static const CBWRS none {};
    return c_bwrs[i] ? *c_bwrs[i] : none;
}

} // namespace

void bwrsGeneralized(short i, CBWRS* c)
{
    // Han and Starling (1972): reduced parameters A_j + B_j w (E0 with B_11 w exp(-3.8 w)).
    static constexpr double A[12] = {0,        0.443690,  1.28438,  0.356306,  0.544979,  0.528629,
                                     0.484011, 0.0705233, 0.504087, 0.0307452, 0.0732828, 0.006450};
    static constexpr double B[12] = {0,         0.115449, -0.920731, 1.70871,
                                     -0.270896, 0.349261, 0.754130,  -0.044448,
                                     1.32245,   0.179433, 0.463492,  -0.022143};
    *c = CBWRS {};
    const CP_RECORD& p = *cmp[i];
    double vc = p.vc;
    if (vc <= 0.0 && chc[i])
        vc = chc[i]->vcest;
    if (vc <= 0.0 || p.tc <= 0.0f)
        return;
    const double rc = 1.0 / vc, tc = p.tc, w = p.omega, r = R;
    const auto pos = [](double v) { return std::max(v, 0.0); };
    const double B0 = pos((A[1] + B[1] * w) / rc);
    const double A0 = pos((A[2] + B[2] * w) * r * tc / rc);
    const double C0 = pos((A[3] + B[3] * w) * r * std::pow(tc, 3) / rc);
    const double gamma = pos((A[4] + B[4] * w) / (rc * rc));
    const double b = pos((A[5] + B[5] * w) / (rc * rc));
    const double a = pos((A[6] + B[6] * w) * r * tc / (rc * rc));
    const double alpha = pos((A[7] + B[7] * w) / std::pow(rc, 3));
    const double cc = pos((A[8] + B[8] * w) * r * std::pow(tc, 3) / (rc * rc));
    const double D0 = pos((A[9] + B[9] * w) * r * std::pow(tc, 4) / rc);
    const double d = pos((A[10] + B[10] * w) * r * tc * tc / (rc * rc));
    const double E0 = pos((A[11] + B[11] * w * std::exp(-3.8 * w)) * r * std::pow(tc, 5) / rc);
    c->sqrtA0 = static_cast<float>(std::sqrt(A0));
    c->B0 = static_cast<float>(B0);
    c->sqrtC0 = static_cast<float>(std::sqrt(C0));
    c->sqrtD0 = static_cast<float>(std::sqrt(D0));
    c->sqrtE0 = static_cast<float>(std::sqrt(E0));
    c->cbrtA = static_cast<float>(std::cbrt(a));
    c->cbrtB = static_cast<float>(std::cbrt(b));
    c->cbrtC = static_cast<float>(std::cbrt(cc));
    c->cbrtD = static_cast<float>(std::cbrt(d));
    c->cbrtAlpha = static_cast<float>(std::cbrt(alpha));
    c->sqrtGamma = static_cast<float>(std::sqrt(gamma));
}

bool bwrsParametersLoaded()
{
    for (short i = 0; i < nc; ++i)
        if (!c_bwrs[i]) {
            tav::reportModelUnavailable("BWRS parameters of the job's components");
            return false;
        }
    return true;
}

void BWRS_mixing(float* x)
{
    if (regress_srkpr && bip_rgs && kbwrs)
        for (short i = 0; i < nc; ++i)
            for (short j = 0; j < nc; ++j)
                kbwrs[i * nc + j] = 1.0f - bip_rgs[i * nc + j];
    Mixture m;
    double sg = 0, sa = 0, sb = 0, sc = 0, sd = 0, sal = 0;
    for (short i = 0; i < nc; ++i) {
        const CBWRS& ci = rec(i);
        const double xi = x[i];
        m.B0 += xi * ci.B0;
        sg += xi * ci.sqrtGamma;
        sa += xi * ci.cbrtA;
        sb += xi * ci.cbrtB;
        sc += xi * ci.cbrtC;
        sd += xi * ci.cbrtD;
        sal += xi * ci.cbrtAlpha;
        for (short j = 0; j < nc; ++j) {
            const CBWRS& cj = rec(j);
            const double xx = xi * x[j], k = kij(i, j);
            m.A0 += xx * ci.sqrtA0 * cj.sqrtA0 * k;
            m.C0 += xx * ci.sqrtC0 * cj.sqrtC0 * k * k * k;
            m.D0 += xx * ci.sqrtD0 * cj.sqrtD0 * std::pow(k, 4);
            m.E0 += xx * ci.sqrtE0 * cj.sqrtE0 * std::pow(k, 5);
        }
    }
    m.gamma = sg * sg;
    m.a = sa * sa * sa;
    m.b = sb * sb * sb;
    m.c = sc * sc * sc;
    m.d = sd * sd * sd;
    m.alpha = sal * sal * sal;
    s_mix = m;
}

void Calc_BWRS_FC(double T)
{
    Mixture& m = s_mix;
    const double r = R;
    m.c1 = 10.73 * T;
    m.c2 = m.B0 * r * T - m.A0 - m.C0 / (T * T) + m.D0 / std::pow(T, 3) - m.E0 / std::pow(T, 4);
    m.c3 = m.b * r * T - m.a - m.d / T;
    m.c4 = m.alpha * (m.a + m.d / T);
    m.c5 = m.c / (T * T);
}

double Calc_BWRS_Func(double P, double rho)
{
    const Mixture& m = s_mix;
    const double r2 = rho * rho, r3 = r2 * rho;
    const double pb = m.c1 * rho + m.c2 * r2 + m.c3 * r3 + m.c4 * r3 * r3 +
                      m.c5 * r3 * (1.0 + m.gamma * r2) * std::exp(-m.gamma * r2);
    return P - pb;
}

double Calc_BWRS_ZFunc(double T, double P, double Z)
{
    return Calc_BWRS_Func(P, P / (R * T * std::max(Z, 1e-15)));
}

void Calc_Z_BWRS(float* x, double T, double P, short phase, float* Z, short* error)
{
    BWRS_mixing(x);
    Calc_BWRS_FC(T);
    *error = 0;
    double z = 1.0, lo = 0.05, hi = 100.0, limit = 0.5, zs = 0.0;
    // The previous engine traces the search from trace level 2 on.
    const bool trace = tav::previousEngineRules() && K_trace >= 2;
    int iterations = 0;
    const auto finish = [&](double value) {
        *Z = static_cast<float>(value);
        if (trace)
            DLL_dspmsg("iter = %d z = %g zsrk = %g\n", iterations, value, zs);
    };
    if (phase == 0) {
        float zl = 0.0f;
        short st = 0;
        zsrkpr(x, T, P, 0, 0, &zl, &st);
        if (trace && st != 0)
            DLL_dspmsg("Error zsrk ierr = %d\n", int(st));
        BWRS_mixing(
            x); // the SRK call leaves the mixture state of this model untouched, but be sure
        Calc_BWRS_FC(T);
        zs = zl;
        z = 0.5 * zs;
        lo = 0.1 * zs;
        hi = 3.0 * zs;
        limit = (hi - lo) / 2.0;
    }
    const auto F = [&](double v) { return Calc_BWRS_ZFunc(T, P, v); };
    for (int it = 0; it < 30; ++it, ++iterations) {
        const double f = F(z);
        if (std::fabs(f) < 1e-6) {
            finish(z);
            return;
        }
        const double dz = std::max(0.001 * z, 1e-10);
        const double d = (F(z + dz) - f) / dz;
        if (d == 0.0)
            break;
        double step = -f / d;
        if (std::fabs(step) < 1e-10) {
            finish(z);
            return;
        }
        step = std::clamp(step, -limit, limit);
        double lambda = 1.0, zt = z;
        while (true) {
            zt = std::clamp(z + lambda * step, lo, hi);
            const double ft = F(zt);
            if (std::fabs(ft) < 1e-6) {
                finish(zt);
                return;
            }
            if (std::fabs(ft) < std::fabs(f))
                break;
            lambda /= 2.0;
            if (lambda < 0.05)
                break;
        }
        z = std::max(zt, 1e-10);
    }
    *error = 1;
    finish(phase == 0 ? zs : z);
}

void lnfugBWRS(float* x, double T, double P, short phase, float* lnphi, short* error)
{
    float Zf = 1.0f;
    Calc_Z_BWRS(x, T, P, phase, &Zf, error);
    const Mixture& m = s_mix;
    const double Z = std::max(static_cast<double>(Zf), 1e-15), r = R, RT = r * T;
    const double rho = P / (Z * RT), r2 = rho * rho, r5 = std::pow(rho, 5);
    const double g = m.gamma * r2, e = std::exp(-g);
    const double a23 = std::cbrt(m.a * m.a), b23 = std::cbrt(m.b * m.b), c23 = std::cbrt(m.c * m.c),
                 d23 = std::cbrt(m.d * m.d), al23 = std::cbrt(m.alpha * m.alpha);
    const double sg = std::sqrt(m.gamma);
    for (short i = 0; i < nc; ++i) {
        const CBWRS& ci = rec(i);
        double s = 0.0;
        for (short j = 0; j < nc; ++j) {
            const CBWRS& cj = rec(j);
            const double k = kij(i, j);
            s += x[j] * (-cj.sqrtA0 * ci.sqrtA0 * k - cj.sqrtC0 * ci.sqrtC0 * k * k * k / (T * T) +
                         cj.sqrtD0 * ci.sqrtD0 * std::pow(k, 4) / std::pow(T, 3) -
                         cj.sqrtE0 * ci.sqrtE0 * std::pow(k, 5) / std::pow(T, 4));
        }
        double v = -RT * std::log(Z) + RT * rho * (m.B0 + ci.B0) + 2.0 * rho * s +
                   (r2 / 2.0) * (3.0 * ci.cbrtB * b23 * RT - 3.0 * ci.cbrtA * a23 -
                                 3.0 * ci.cbrtD * d23 / T) +
                   (m.alpha * r5 / 5.0) * (3.0 * ci.cbrtA * a23 + 3.0 * ci.cbrtD * d23 / T) +
                   (3.0 * r5 / 5.0) * (m.a + m.d / T) * ci.cbrtAlpha * al23;
        if (m.gamma > 0.0) {
            v += (3.0 * ci.cbrtC * c23 * r2 / (T * T)) * ((1.0 - e) / g - e / 2.0);
            v -= (2.0 * m.c / (m.gamma * T * T)) * (ci.sqrtGamma / sg) *
                 (1.0 - (1.0 + g + g * g / 2.0) * e);
        }
        lnphi[i] = static_cast<float>(v / RT);
    }
}

void k_BWRS(float* y, float* x, double T, double P, float* K, short* error)
{
    std::vector<float> lv(static_cast<size_t>(nc)), ll(static_cast<size_t>(nc));
    short ev = 0, el = 0;
    lnfugBWRS(y, T, P, 1, lv.data(), &ev);
    lnfugBWRS(x, T, P, 0, ll.data(), &el);
    for (short i = 0; i < nc; ++i)
        K[i] = pexp(static_cast<double>(ll[static_cast<size_t>(i)]) - lv[static_cast<size_t>(i)]);
    *error = el ? 2 : (ev ? 1 : 0);
}

void h_BWRS(float* x, double T, double P, short phase, double* h)
{
    float Zf = 1.0f;
    short err = 0;
    Calc_Z_BWRS(x, T, P, phase, &Zf, &err);
    const Mixture& m = s_mix;
    const double r = R, rho = P / (std::max(static_cast<double>(Zf), 1e-15) * r * T);
    const double r2 = rho * rho, g = m.gamma * r2, e = std::exp(-g);
    double dH = (m.B0 * r * T - 2.0 * m.A0 - 4.0 * m.C0 / (T * T) + 5.0 * m.D0 / std::pow(T, 3) -
                 6.0 * m.E0 / std::pow(T, 4)) *
                    rho +
                (2.0 * m.b * r * T - 3.0 * m.a - 4.0 * m.d / T) * r2 / 2.0 +
                0.2 * m.alpha * (6.0 * m.a + 7.0 * m.d / T) * std::pow(rho, 5);
    if (m.gamma > 0.0)
        dH += (m.c / (m.gamma * T * T)) * (3.0 - (3.0 + g / 2.0 - g * g) * e);
    float hid = 0.0f;
    hideal(x, T, &hid);
    *h = hid + dH / (r * T) * 1.987 * T;
}

void s_BWRS(float* x, double T, double P, short phase, float* s)
{
    float Zf = 1.0f;
    short err = 0;
    Calc_Z_BWRS(x, T, P, phase, &Zf, &err);
    const Mixture& m = s_mix;
    const double r = R, Z = std::max(static_cast<double>(Zf), 1e-15), rho = P / (Z * r * T);
    const double r2 = rho * rho, g = m.gamma * r2, e = std::exp(-g);
    double bracket = -(m.B0 * r + 2.0 * m.C0 / std::pow(T, 3) - 3.0 * m.D0 / std::pow(T, 4) +
                       4.0 * m.E0 / std::pow(T, 5)) *
                         rho -
                     (m.b * r + m.d / (T * T)) * r2 / 2.0 +
                     m.alpha * m.d * std::pow(rho, 5) / (5.0 * T * T);
    if (m.gamma > 0.0)
        bracket += (2.0 * m.c / (m.gamma * std::pow(T, 3))) * (1.0 - (1.0 + g / 2.0) * e);
    const double ds = std::log(Z) - std::log(P / 14.696) + bracket / r;
    float sid = 0.0f;
    sideal(x, T, &sid);
    *s = static_cast<float>(sid + 1.987 * ds);
}
