// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ESD equation of state: parameter completion, association solve, density root with its
/// golden-section fall-back, fugacity coefficients, and the K-value and compressibility entries.
#include "engine/thermo/Esd.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/SimState.h"
#include "engine/jobpaths.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/EosParams.h"
#include "engine/thermo/GoldenSection.h"
#include "engine/thermo/JobComponents.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

// Turns a composition, temperature and pressure into compressibility, ln phi and residual enthalpy
// with the ESD equation, and from these into K-values. kesd and zesd convert R and psia to K and
// bar, normalise the amounts and call FugiEsd, which completes the job's parameters, copies them
// into an EsdSystem and hands that to esdPhase. There mixture gathers what does not depend on
// density, a secant iteration seeks the density, and a golden-section search takes over when it
// runs into trouble. FugiEsd leaves its status in esdErrCode, and Esc_Calc keeps kesd from
// repeating its low-temperature message.
unsigned esdErrCode = 0;

namespace {

using Vec = std::vector<double>;

constexpr double zm = 9.5;
constexpr double k1 = 1.7745;
constexpr double k2 = 1.0617;
// The same constant in two units, since 1 J is 10 cm3 bar: Rj goes with energies in J and
// pressures in MPa, Rcc with pressures in bar.
constexpr double Rj = 8.31434;  // J/(mol K)
constexpr double Rcc = 83.1434; // cm3 bar/(mol K)
constexpr double KcalToJ = 4184.0;

/// Mixture quantities of one composition at one temperature.
struct Mixture
{
    // Held by pointer, so the EsdSystem must outlive the Mixture; the temporary in FugiEsd lasts
    // until esdPhase has returned.
    const tav::EsdSystem* sys = nullptr;
    int n = 0;
    double T = 0;
    Vec x, b, N, K, Yii, e, dh;
    Vec cb, qb, qbY, kA, kB; // n x n: (cb)(i,j), (qb)(i,j), (qb)(i,j) Y(i,j), k_ij(T) parts
    double cbMix = 0, qYbMix = 0, bmix = 0, D = 0;
};

/// Association state at one density.
struct Assoc
{
    // These belong to the density last given to SolveAssociation; the next trial density
    // overwrites them.
    Vec X, s, lnPhi;
    double Z = 0;
};

// An empty or short interaction table counts as zero, so a job without k_ij data needs no
// zero-filled table.
double pairValue(const Vec& table, size_t ij)
{
    return ij < table.size() ? table[ij] : 0.0;
}

Mixture mixture(const tav::EsdSystem& sys, const double* x, double T)
{
    Mixture m;
    const int n = int(sys.comps.size());
    m.sys = &sys;
    m.n = n;
    m.T = T;
    m.x.assign(x, x + n);
    m.b.assign(n, 0.0);
    m.N.assign(n, 0.0);
    m.K.assign(n, 0.0);
    m.Yii.assign(n, 0.0);
    m.e.assign(n, 0.0);
    m.dh.assign(n, 0.0);
    m.cb.assign(static_cast<size_t>(n * n), 0.0);
    m.qb.assign(static_cast<size_t>(n * n), 0.0);
    m.qbY.assign(static_cast<size_t>(n * n), 0.0);
    m.kA.assign(static_cast<size_t>(n * n), 0.0);
    m.kB.assign(static_cast<size_t>(n * n), 0.0);
    Vec c(n), q(n);
    for (int i = 0; i < n; ++i) {
        const tav::EsdComponent& r = sys.comps[size_t(i)];
        c[i] = r.c;
        m.e[i] = r.eok;
        m.b[i] = r.b;
        m.N[i] = r.nd;
        m.dh[i] = r.dh;
        // c = 1 gives q = 1 and c = 2 gives q = 2.90476.
        q[i] = 1.0 + 1.90476 * (c[i] - 1.0);
        const double beta = r.dh * KcalToJ / (Rj * T);
        // A bonding energy of 0 makes the bracket 0, so K is 0 and the component does not
        // associate.
        m.K[i] = (std::exp(beta) - 1.0) * r.ka * m.b[i];
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const size_t ij = static_cast<size_t>(i * n + j);
            m.kA[ij] = pairValue(sys.kA, ij);
            m.kB[ij] = pairValue(sys.kB, ij);
            // With kA = 0.02 and kB = 6 at 300 K, kij is 0.04 and eij is 96 % of the geometric
            // mean.
            const double kij = m.kA[ij] + m.kB[ij] / T;
            const double eij = (1.0 - kij) * std::sqrt(m.e[i] * m.e[j]);
            const double Y = std::exp(eij / T) - k2;
            // The diagonal carries the table's own (i,i) entry, so a nonzero one also shifts the
            // pure-component energy in D.
            if (i == j)
                m.Yii[i] = Y;
            m.cb[ij] = (c[j] * m.b[i] + c[i] * m.b[j]) / 2.0;
            m.qb[ij] = (q[j] * m.b[i] + q[i] * m.b[j]) / 2.0;
            m.qbY[ij] = m.qb[ij] * Y;
            m.cbMix += x[i] * x[j] * m.cb[ij];
            m.qYbMix += x[i] * x[j] * m.qbY[ij];
        }
    for (int i = 0; i < n; ++i) {
        m.bmix += x[i] * m.b[i];
        m.D += k1 * x[i] * m.Yii[i] * m.b[i];
    }
    return m;
}

/// F of the association balance F = sum N x s X, X = 1 / (1 + F s), by the secant method.
double Fsolvez(const Mixture& m, Assoc& a, unsigned& status)
{
    double S0 = 0, S1 = 0;
    for (int i = 0; i < m.n; ++i) {
        S0 += m.N[i] * m.x[i];
        S1 += m.N[i] * m.x[i] * a.s[i];
    }
    // Without sites or bonding strength F is 0, and a.X keeps the ones SolveAssociation put there.
    if (std::fabs(S1) <= 1e-12)
        return 0.0;
    // Besides the residual, g writes a.X for the F it is given, so X always matches the last F
    // evaluated.
    auto g = [&](double F) {
        double sum = 0;
        for (int i = 0; i < m.n; ++i) {
            a.X[i] = 1.0 / (1.0 + F * a.s[i]);
            sum += m.N[i] * m.x[i] * a.s[i] * a.X[i];
        }
        return F - sum;
    };
    // At F = 0 every X is 1, so g is -S1 without an evaluation. For one component with N = x = s =
    // 1, g(0) = -1 and g(1) = 0.5 give 0.667 as the next F, on the way to 0.618.
    double Fprev = 0.0, gprev = -S1;
    double F = std::sqrt(S0);
    for (int step = 0; step < 110; ++step) {
        const double gF = g(F);
        if (std::fabs(gF / F) <= 1e-12)
            return F;
        const double next = F - (F - Fprev) * gF / (gF - gprev);
        Fprev = F;
        gprev = gF;
        F = next;
    }
    const unsigned before = status;
    status = 3;
    if (before != 3 && m.sys->unconverged)
        m.sys->unconverged();
    // F has moved since the last evaluation; this brings a.X into line with the value returned.
    g(F);
    return F;
}

/// Free-site fractions, association Z and association ln phi at density rho.
void SolveAssociation(const Mixture& m, double rho, Assoc& a, unsigned& status)
{
    const double eta = m.bmix * rho;
    const double gden = 1.0 - 1.9 * eta;
    a.X.assign(m.n, 1.0);
    a.s.assign(m.n, 0.0);
    a.lnPhi.assign(m.n, 0.0);
    // From eta = 1/1.9, about 0.526, gden is no longer positive and the root has no meaning, so
    // the sites count as unbonded there.
    for (int i = 0; i < m.n; ++i)
        a.s[i] = m.K[i] > 0.0 && gden > 0.0 ? std::sqrt(m.K[i] * rho / gden) : 0.0;
    const double F = Fsolvez(m, a, status);
    a.Z = -F * F / gden;
    for (int i = 0; i < m.n; ++i) {
        if (a.X[i] < 1e-33)
            status = 4;
        a.lnPhi[i] =
            (m.N[i] > 0.0 ? 2.0 * m.N[i] * std::log(a.X[i]) : 0.0) + 1.9 * rho * m.b[i] * a.Z;
    }
}

double zRep(const Mixture& m, double rho)
{
    // Rises without bound as eta nears 0.526. With cbMix equal to bmix and eta = 0.1 it is 0.4 /
    // 0.81 = 0.494.
    return 4.0 * m.cbMix * rho / (1.0 - 1.9 * m.bmix * rho);
}

double zAtt(const Mixture& m, double rho)
{
    return -zm * m.qYbMix * rho / (1.0 + m.D * rho);
}

/// Z at density rho with the association solved afresh.
double zAt(const Mixture& m, double rho, Assoc& a, unsigned& status)
{
    SolveAssociation(m, rho, a, status);
    return 1.0 + zRep(m, rho) + zAtt(m, rho) + a.Z;
}

// Needs only function values inside a bracket, so it yields a density even where the pressure has
// no root in the phase's range: eta 0.15 to 0.5 for a liquid, 0.00001 to 0.15 for a vapour.
void GoldenDensitySearch(const Mixture& m,
                         double rhoIdeal,
                         bool liquid,
                         double& rho,
                         double& Z,
                         Assoc& a,
                         unsigned& status)
{
    const double lo = (liquid ? 0.15 : 0.00001) / m.bmix;
    const double hi = (liquid ? 0.5 : 0.15) / m.bmix;
    auto f = [&](double r) {
        unsigned inner = 0;
        const double v = std::fabs(rhoIdeal - r * zAt(m, r, a, inner));
        if (inner != 0)
            status = 2;
        return v;
    };
    const tav::GoldenSectionResult g = tav::goldenSectionMinimum(f, lo, hi);
    rho = g.mid();
    // Taken from the pressure asked for, not from the equation, so P = Z rho R T holds and Z stays
    // positive for the logarithm in esdPhase even if the minimum is not a root.
    Z = rhoIdeal / rho;
    if (m.sys->trace)
        std::printf(" from goldenZ, err1=%f. eta= %f, Z= %f \n", g.f1, m.bmix * rho, Z);
}

void traceLine(const Mixture& m, const char* text)
{
    if (m.sys->trace)
        std::fputs(text, stdout);
}

/// The association energy sum N x (2 ln X - X + 1).
double associationEnergy(const Mixture& m, const Assoc& a)
{
    double A = 0;
    for (int i = 0; i < m.n; ++i)
        if (m.N[i] > 0.0)
            A += m.N[i] * m.x[i] * (2.0 * std::log(a.X[i]) - a.X[i] + 1.0);
    return A;
}

/// -T d(A^R/RT)/dT at constant density.
double temperatureTerm(const Mixture& m, double rho, const Assoc& a)
{
    const int n = m.n;
    const double T = m.T;
    double G = 0, H = 0;
    for (int i = 0; i < n; ++i) {
        const size_t ii = static_cast<size_t>(i * n + i);
        const double eii = std::sqrt(m.e[i] * m.e[i]) * (1.0 - m.kA[ii] - m.kB[ii] / T);
        // Adding k2 back to Yii restores exp(eii/T).
        H += m.x[i] * m.b[i] * (eii / T) * (m.Yii[i] + k2);
        for (int j = 0; j < n; ++j) {
            const size_t ij = static_cast<size_t>(i * n + j);
            const double kij = m.kA[ij] + m.kB[ij] / T;
            const double Y = std::exp((1.0 - kij) * std::sqrt(m.e[i] * m.e[j]) / T);
            // The factor 2 comes from the temperature dependence of kij: kij/T contains kB/T^2,
            // and -T d/dT of that is 2 kB/T^2.
            G += m.x[i] * m.x[j] * m.qb[ij] * Y * std::sqrt(m.e[i] * m.e[j]) *
                 (1.0 - m.kA[ij] - 2.0 * m.kB[ij] / T) / T;
        }
    }
    const double L = std::log(1.0 + m.D * rho);
    const double att = -zm * (m.qYbMix / m.D) * L * (G / m.qYbMix - k1 * H / m.D) -
                       zm * m.qYbMix * k1 * H * rho / (m.D * (1.0 + m.D * rho));
    // V is the slope of the association balance in F at its solution; W collects how the bonding
    // strengths change with temperature.
    double V = 1.0, W = 0.0;
    Vec g(static_cast<size_t>(n), 0.0);
    for (int i = 0; i < n; ++i) {
        V += m.N[i] * m.x[i] * a.X[i] * a.X[i] * a.s[i] * a.s[i];
        const double u = m.dh[i] * KcalToJ / (Rj * T);
        // This is -T d(ln K)/dT. The quotient tends to 1 as u goes to 0, where it would become
        // 0/0, so exp(u), itself close to 1 there, takes its place.
        g[size_t(i)] = u > 1e-5 ? std::exp(u) * u / (std::exp(u) - 1.0) : std::exp(u);
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            W += m.N[i] * m.x[i] * a.s[i] * a.X[i] * (2.0 - a.X[i]) * m.N[j] * m.x[j] * a.s[j] *
                 a.X[j] * (g[size_t(i)] + g[size_t(j)]) / 2.0;
    return att - W / V;
}

} // namespace

// T is in K, P in bar and x holds mole fractions. The status returned is 0 for a secant root, 10
// for a density from the golden-section search, or 4 when a free-site fraction is below 1e-33; the
// other codes set on the way only trigger the search.
tav::EsdPhase tav::esdPhase(const EsdSystem& sys, const double* x, double T, double P, bool liquid)
{
    EsdPhase out;
    unsigned status = 0;
    const Mixture m = mixture(sys, x, T);
    const int n = m.n;
    Assoc a;
    const double rhoIdeal = P / (Rcc * T);
    // Each phase starts on its own side: the liquid just below the pole at 0.526, the vapour at 15
    // % of the ideal-gas packing.
    const double eta0 = liquid ? 0.52 : 0.15 * m.bmix * rhoIdeal;
    const double rho0 = eta0 / m.bmix;
    double z = zAt(m, rho0, a, status);
    if (status != 0)
        status = 2;
    // F is zero where the equation gives the pressure P; rho0 and 0.95 rho0 are the two points the
    // secant needs.
    double rhoOld = rho0, Fold = rhoIdeal - rho0 * z;
    double rho = 0.95 * rho0;
    bool converged = false, stopped = false;
    for (int step = 0; step < 111 && !converged && !stopped; ++step) {
        z = zAt(m, rho, a, status);
        // The status is not cleared between steps, so one failed association solve sends the run
        // to the search even if the density converges.
        if (status != 0) {
            status = 4;
            traceLine(m, " alpsolxs error !!!! \n");
        }
        const double F = rhoIdeal - rho * z;
        const double delta = (rho - rhoOld) * F / (F - Fold);
        // Tested before rho moves, so on success z and the association state belong to the rho
        // returned.
        if (std::fabs(delta / rho) <= 1e-8) {
            converged = true;
            break;
        }
        if (rho - delta < 0.0) {
            status = 7;
            traceLine(m, " rho < 0 error !!!! \n");
            stopped = true;
            break;
        }
        rhoOld = rho;
        Fold = F;
        rho -= delta;
        // At 0.525 the term 1 - 1.9 eta is still 0.0025; a little further it changes sign and the
        // repulsion turns negative.
        if (m.bmix * rho > 0.525) {
            status = 6;
            traceLine(m, " eta>0.525 error !!!! \n");
            stopped = true;
        }
    }
    if (!converged && !stopped)
        status = 1;
    // ln phi needs the logarithm of z, so a negative root is replaced by the search's result.
    if (z < 0.0) {
        status = 8;
        traceLine(m, " Z < 0 error !!!! \n");
    }
    if (status != 0) {
        status = 0;
        GoldenDensitySearch(m, rhoIdeal, liquid, rho, z, a, status);
        status = 10;
    }
    for (int i = 0; i < n; ++i)
        if (a.X[i] < 1e-33)
            status = 4;
    const double eta = m.bmix * rho;
    const double zr = zRep(m, rho), za = zAtt(m, rho);
    // Arep and Aatt are zRep/rho and zAtt/rho integrated over density from 0; 2.10526 is 4/1.9.
    const double Arep = -2.1052631578947367 * (m.cbMix / m.bmix) * std::log(1.0 - 1.9 * eta);
    const double Aatt = -(zm * m.qYbMix / m.D) * std::log(1.0 + m.D * rho);
    out.lnPhi.assign(size_t(n), 0.0);
    for (int i = 0; i < n; ++i) {
        double S2 = 0, S1 = 0;
        for (int j = 0; j < n; ++j) {
            S2 += m.cb[static_cast<size_t>(i * n + j)] * m.x[j];
            S1 += m.qbY[static_cast<size_t>(i * n + j)] * m.x[j];
        }
        const double bi = m.b[i] / m.bmix;
        const double yi = k1 * m.Yii[i] * m.b[i] / m.D;
        // For a pure component S2 = cbMix, S1 = qYbMix and bi = yi = 1, so this reduces to Arep +
        // zr + Aatt + za plus the association part less ln Z, a handy check after a change.
        out.lnPhi[size_t(i)] = Arep * (2.0 * S2 / m.cbMix - bi) + zr * bi +
                               Aatt * (2.0 * S1 / m.qYbMix - yi) + za * yi + a.lnPhi[i] -
                               std::log(z);
    }
    out.Z = z;
    out.rho = rho;
    // Residual enthalpy over RT: Z - 1 is the pressure-volume part, temperatureTerm the energy
    // part.
    out.HR = z - 1.0 + temperatureTerm(m, rho, a);
    out.status = status;
    return out;
}

// The density is given, so no root is sought. zAt must run before associationEnergy, which reads
// the X it leaves in a; 1.9 b rho must stay below 1 for the logarithm.
tav::EsdState tav::esdState(const EsdSystem& sys, const double* x, double T, double rho)
{
    const Mixture m = mixture(sys, x, T);
    Assoc a;
    unsigned status = 0;
    EsdState out;
    out.Z = zAt(m, rho, a, status);
    out.AR = -(zm * m.qYbMix / m.D) * std::log(1.0 + m.D * rho) -
             2.1052631578947367 * (m.cbMix / m.bmix) * std::log(1.0 - 1.9 * m.bmix * rho) +
             associationEnergy(m, a);
    return out;
}

namespace {

/// One record of "EsdParms.txt" over the component's record when the ids match (last wins).
void readParameterFile(ESD_PPD& r)
{
    std::FILE* f = std::fopen(tav::resolveCase(Get_Prog_File("EsdParms.txt")).c_str(), "r");
    if (!f)
        return;
    int count = 0;
    if (std::fscanf(f, "%d", &count) == 1) {
        for (int k = 0; k < count; ++k) {
            int id = 0, sites = 0;
            double b = 0, c = 0, e = 0, kappa = 0, ehb = 0;
            // Reading ends at the first record without all seven fields; matches already copied
            // stay.
            if (std::fscanf(f, "%d %lf%lf%lf %d %lf%lf", &id, &b, &c, &e, &sites, &kappa, &ehb) !=
                7)
                break;
            if (id != r.id)
                continue;
            r.bvol = b;
            r.cshape = c;
            r.eok = e;
            r.ndlin = sites;
            r.kalin = kappa;
            r.dhlin = ehb;
        }
    }
    std::fclose(f);
}

} // namespace

void CheckEsdParameters()
{
    for (short i = 0; i < nc; ++i) {
        ESD_PPD* r = EsdData[i];
        // An eok of at most 0.00001 marks missing parameters. Once filled in, the record is passed
        // over, so the call made by every FugiEsd costs little and loaded data are kept.
        if (!r || r->eok > 0.00001 || !cmp[i])
            continue;
        const double Tc = cmp[i]->tc / tav::RankinePerKelvin;
        const double Pc = cmp[i]->pc / tav::PsiaPerMPa; // MPa
        const double w = cmp[i]->omega;
        // An acentric factor of 0 gives c = 1; 0.3 gives about 2.108.
        const double c = 1.0 + 3.535 * w + 0.533 * w * w;
        const double rr = 1.0 / std::sqrt(c);
        const double q = 1.0 + 1.90476 * (c - 1.0);
        // The critical compressibility follows from c, not from component data: c = 1 gives 0.973
        // / 3 = 0.324.
        const double Zc =
            (1.0 + 0.115 * rr - 0.186 * rr * rr + 0.217 * rr * rr * rr - 0.173 * std::pow(rr, 4)) /
            3.0;
        const double A1 = 4.0 * c * k1 + 9.5 * q * 1.9 - 1.9 * k1;
        const double B1 = 3.0 * A1 + 1.9 * k1 * Zc;
        // The root of a quadratic for the reduced volume b Pc / (R Tc).
        const double beta =
            (std::sqrt(B1 * B1 + 4.0 * A1 * (4.0 * c - 1.9) * (9.5 * q - k1) / Zc) - B1) * Zc * Zc /
            (2.0 * A1 * (4.0 * c - 1.9));
        const double Yc = Zc * Zc * Zc / (A1 * beta * beta);
        r->cshape = c;
        r->bvol = Rj * Tc * beta / Pc;
        // Inverts Y = exp(e/T) - k2 at the critical temperature.
        r->eok = Tc * std::log(Yc + k2);
        // Comes after the estimates so that a matching file record replaces them; the bonding
        // values are not estimated here.
        readParameterFile(*r);
    }
}

namespace {

/// The engine's association warning: one line on the standard output.
void esdEngineUnconverged()
{
    // WarningText has no text for code 3 and returns without a box, so only the printed line
    // appears.
    WarningText(3);
    std::fputs("Warning: Fsolvez no convrg. \n", stdout);
}

/// The ESD system of the job's components.
tav::EsdSystem jobEsdSystem()
{
    tav::EsdSystem sys;
    sys.comps.resize(size_t(nc));
    for (int i = 0; i < nc; ++i) {
        const ESD_PPD* r = EsdData[i];
        if (!r)
            continue;
        sys.comps[size_t(i)] = {r->bvol, r->cshape, r->eok, double(r->ndlin), r->kalin, r->dhlin};
    }
    const size_t nn = size_t(nc) * size_t(nc);
    // A null table leaves the vector empty, which pairValue reads as zeros.
    if (para)
        sys.kA.assign(para, para + nn);
    if (parb)
        sys.kB.assign(parb, parb + nn);
    sys.unconverged = esdEngineUnconverged;
    sys.trace = true;
    return sys;
}

} // namespace

unsigned FugiEsd(const double* x, double T, double P, double* lnPhi, double* Z, unsigned liquid)
{
    CheckEsdParameters();
    const tav::EsdPhase ph = tav::esdPhase(jobEsdSystem(), x, T, P, liquid == 1);
    for (int i = 0; i < nc; ++i)
        lnPhi[i] = ph.lnPhi[size_t(i)];
    *Z = ph.Z;
    esdErrCode = ph.status;
    return esdErrCode;
}

void WarningText(unsigned code)
{
    const char* text = nullptr;
    switch (code) {
    case 2:
        text = "ESDK: alpsol error initially.";
        break;
    case 4:
        text = "ESDK: alpsol error while iterating on density.";
        break;
    case 6:
        text = "ESDK: eta > 0.53.";
        break;
    default:
        return;
    }
    tav::host().messageBox(text, "ESD", tav::MbOk | tav::MbIconWarning);
}

namespace {

Vec normalised(const float* v)
{
    // A total that is not positive gives all-zero fractions instead of a division by zero.
    Vec out(static_cast<size_t>(nc), 0.0);
    double s = 0;
    for (short i = 0; i < nc; ++i)
        s += v[i];
    for (short i = 0; i < nc; ++i)
        out[static_cast<size_t>(i)] = s > 0.0 ? v[i] / s : 0.0;
    return out;
}

} // namespace

// K is phi liquid over phi vapour. err is 0 normally, 1 for a temperature below 100 K or a failed
// vapour, 3 for a failed liquid, 4 when the vapour density came from the search, and 5 when both
// phases have nearly the same Z.
void kesd(float* y, float* x, double T, double P, float* K, short* err)
{
    const double TK = T / tav::RankinePerKelvin, Pb = P / tav::PsiaPerBar;
    *err = 0;
    const Vec yn = normalised(y), xn = normalised(x);
    // Once Esc_Calc is 1 this branch is skipped, and colder states are calculated like others.
    if (TK < 100.0 && Esc_Calc != 1) {
        char text[96];
        std::snprintf(text, sizeof text,
                      "Error - Temperature of %g Kelvins is not approved for ESD", TK);
        tav::host().messageBox(text, "ESD", tav::MbOk | tav::MbIconError);
        for (short i = 0; i < nc; ++i)
            K[i] = 1e-20f;
        *err = 1;
        Esc_Calc = 1;
        return;
    }
    Vec lnL(static_cast<size_t>(nc)), lnV(static_cast<size_t>(nc));
    double ZL = 0, ZV = 0;
    bool both = false;
    const unsigned rL = FugiEsd(xn.data(), TK, Pb, lnL.data(), &ZL, 1);
    unsigned rV = 0;
    // Status 10 passes here: the density from the search still yields K-values.
    if (rL >= 1 && rL <= 8) {
        WarningText(rL);
        for (short i = 0; i < nc; ++i)
            K[i] = 1e-20f;
        *err = 3;
    } else {
        rV = FugiEsd(yn.data(), TK, Pb, lnV.data(), &ZV, 0);
        both = true;
        if (rV >= 1 && rV <= 8) {
            WarningText(rV);
            for (short i = 0; i < nc; ++i)
                K[i] = 1e-20f;
            *err = 1;
        } else {
            for (short i = 0; i < nc; ++i)
                K[i] = static_cast<float>(
                    std::exp(lnL[static_cast<size_t>(i)] - lnV[static_cast<size_t>(i)]));
        }
    }
    if (rV == 10)
        *err = 4;
    // Z values closer than 0.01 suggest that both phases landed on the same root. This replaces an
    // earlier err, and `both` keeps an unevaluated vapour out of the comparison.
    if (both && std::fabs(ZV - ZL) < 0.01)
        *err = 5;
}

void kesd(float* y, float* x, double T, double P, float* K)
{
    short err = 0;
    kesd(y, x, T, P, K, &err);
}

void zesd(float* x, double T, double P, short phase, float* Z, short* err)
{
    const double TK = T / tav::RankinePerKelvin, Pb = P / tav::PsiaPerBar;
    *err = 0;
    // Returns with *Z untouched, so the caller must look at err first.
    if (TK < 100.0) {
        *err = 5;
        return;
    }
    const Vec xn = normalised(x);
    Vec lnPhi(static_cast<size_t>(nc));
    double z = 0;
    // The flag runs opposite to phase: 1 means vapour in phase but liquid for FugiEsd.
    const unsigned liquid = phase == 1 ? 0u : 1u;
    const unsigned r = FugiEsd(xn.data(), TK, Pb, lnPhi.data(), &z, liquid);
    *Z = static_cast<float>(z);
    switch (r) {
    case 0:
        *err = 0;
        break;
    case 1:
        *err = 1;
        break;
    // A density from the search is told apart by phase, 2 for liquid and 3 for vapour; *Z has been
    // set in either case.
    case 10:
        *err = liquid == 1 ? 2 : 3;
        break;
    default:
        *err = 5;
        break;
    }
}
