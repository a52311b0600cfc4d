// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Relief correction factors, standard orifices and line checks.
#include "services/sizing/ReliefFactors.h"

#include "engine/EngUnits.h"
#include "engine/MessageFile.h"
#include "engine/jobpaths.h"
#include "engine/thermo/TableModels.h"
#include "forms/ReportOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace tav::sizing {

double criticalFlowCoefficient(double k)
{
    return 520.0 * std::sqrt(k * std::pow(2.0 / (k + 1.0), (k + 1.0) / (k - 1.0)));
}

double subcriticalFlowFactor(double k, double r)
{
    return std::sqrt(k / (k - 1.0) * std::pow(r, 2.0 / k) * (1.0 - std::pow(r, (k - 1.0) / k)) /
                     (1.0 - r));
}

TwoWayTable readTwoWayTable(const char* name)
{
    TwoWayTable t;
    std::ifstream in(Get_Prog_File(name));
    short rows = 0, cols = 0;
    if (!(in >> rows >> cols) || rows < 1 || cols < 1)
        return t;
    t.rowAxis.assign(std::size_t(rows), 0.0f);
    t.colAxis.assign(std::size_t(cols), 0.0f);
    t.values.assign(std::size_t(rows) * std::size_t(cols), 0.0f);
    for (auto* v : {&t.rowAxis, &t.colAxis, &t.values})
        for (float& x : *v)
            in >> x;
    if (!in)
        return TwoWayTable {};
    t.rows = rows;
    t.cols = cols;
    return t;
}

double TwoWayTable::at(double x, double y)
{
    float v = 0.0f;
    gtable(x, y, cols, rows, colAxis.data(), rowAxis.data(), values.data(), &v);
    return v;
}

} // namespace tav::sizing

namespace {

constexpr double Atmosphere = 14.696;

/// The table's value at x (linear between the bracketing points).
template <std::size_t N>
double table(double x, const float (&xs)[N], const float (&ys)[N])
{
    float y = 0.0f;
    slin(x, short(N), const_cast<float*>(xs), const_cast<float*>(ys), &y);
    return y;
}

/// The back pressure in % of the gauge relieving pressure.
double gaugeBackPressure(double P, double Pb)
{
    return P > Atmosphere ? (Pb - Atmosphere) / (P - Atmosphere) * 100.0 : 100.0;
}

double withinOne(double v)
{
    return v > 0.0 && v <= 1.0 ? v : 1.0;
}

} // namespace

double Kb_Factor(short bellows, double P, double k, double Pb, double overpressure)
{
    if (!(P > 0.0) || Pb / P >= 1.0)
        return 1.0;
    const double r = Pb / P;
    double Kb = 1.0;
    if (bellows != 0) {
        const double b = gaugeBackPressure(P, Pb);
        if (b > 30.0) {
            // The tables end at 50 %: beyond it the last point holds and the user is told.
            if (b > 50.0)
                prnmsg(2912, b);
            static const float xs[] = {30.0f, 35.0f, 50.0f};
            static const float low[] = {1.0f, 0.94f, 0.685f};
            static const float high[] = {1.0f, 0.99f, 0.925f};
            Kb = table(std::min(b, 50.0), xs, overpressure <= 10.0 ? low : high);
        }
    } else if (r >= 0.5) {
        if (r > 0.5)
            prnmsg(2911, r * 100.0);
        Kb = std::sqrt(1.0 - r) * 735.0 * tav::sizing::subcriticalFlowFactor(k, r) /
             tav::sizing::criticalFlowCoefficient(k);
    }
    return withinOne(Kb);
}

double Kw_Factor(short bellows, double P, double Pb)
{
    if (bellows == 0)
        return 1.0;
    const double b = gaugeBackPressure(P, Pb);
    if (!(b > 15.0))
        return 1.0;
    static const float xs[] = {15.0f, 18.0f, 50.0f};
    static const float ys[] = {1.0f, 0.98f, 0.675f};
    return withinOne(table(std::min(b, 50.0), xs, ys));
}

double Kp_Factor(double overpressure)
{
    static const float xs[] = {10.0f, 15.0f, 20.0f, 25.0f, 50.0f};
    static const float ys[] = {0.6f, 0.79f, 0.91f, 1.0f, 1.08f};
    return table(std::clamp(overpressure, 10.0, 50.0), xs, ys);
}

double Standard_Orifice(double A)
{
    char text[100] = {};
    Get_Stri(2715, text);
    short first = 0, last = -1;
    if (std::sscanf(text, "%hd %hd", &first, &last) != 2)
        return A;
    newline();
    for (short n = first; n <= last; ++n) {
        float area = 0.0f;
        char letter[20] = {};
        Get_Stri(n, text);
        if (std::sscanf(text, "%e %19s", &area, letter) != 2)
            continue;
        if (area / 144.0 > A) {
            prnmsg(2716, letter);
            newline();
            prnmsg(2717, double(area));
            newline();
            return area / 144.0;
        }
    }
    return A;
}

double Omega_One_Point(
    double alpha, double rho_l, double cp, double lambda, double vfg, double T, double P)
{
    const double lambdaJ = lambda * 2326.01;
    if (!(lambdaJ > 0.0))
        return 1.0;
    const double w = vfg * 0.0624278 / lambdaJ;
    return alpha + w * (1.0 - alpha) * (rho_l * 16.0185) * (cp * 4186.82) * (T / 1.8) *
                       (P * tav::PaPerPsia) * w;
}

double Inlet_Line_DeltaP(double W, double v, double f, double L, double D)
{
    const double Dm = D * 0.3048;
    const double G = (W / 2.20462 / 3600.0) / (0.7853975 * Dm * Dm);
    return G * G * 0.5 * (v * 2.20462 / 35.3147) * (4.0 * f * L * 0.3048 / Dm) / tav::PaPerPsia;
}

double Outlet_Max_Length(double W,
                         double rho0,
                         double f,
                         double D,
                         double P,
                         double omega,
                         double Pa,
                         double Pb,
                         double* PeOut)
{
    const double Dm = D * 0.3048;
    const double G = (W / 2.20462 / 3600.0) / (0.7853975 * Dm * Dm);
    const double rho = rho0 * 16.0185;
    const double p = P * tav::PaPerPsia, pa = Pa * tav::PaPerPsia, pb = Pb * tav::PaPerPsia;
    if (omega == 1.0)
        omega = 0.99999;
    double Pe = G * std::sqrt(omega * p / rho);
    Pe = std::max(Pe, pb);
    *PeOut = Pe / tav::PaPerPsia;
    const double eta1 = pa / p, eta2 = Pe / p;
    if (eta1 <= eta2)
        return 0.0;
    const double c = ((1.0 - omega) * eta1 + omega) / ((1.0 - omega) * eta2 + omega);
    if (c <= 0.0)
        return 0.0;
    const double L = Dm / (4.0 * f) *
                     (2.0 * p * rho / (G * G) *
                          ((eta1 - eta2) / (1.0 - omega) -
                           omega / ((1.0 - omega) * (1.0 - omega)) * std::log(c)) +
                      2.0 * std::log(c * eta2 / eta1));
    return std::max(L, 0.0) / 0.3048;
}

void Reaction_Force(double D,
                    double W,
                    double Pb,
                    double x,
                    double alpha,
                    double rho_g,
                    double rho_l,
                    double* separated,
                    double* homogeneous)
{
    const double a = 3.14159 * D * D / 4.0;
    const double m = W / 3600.0 / a;
    const double p = (Pb - Atmosphere) * a * 144.0;
    const double t = a * m * m / 32.2;
    const double u = alpha > 0.99999 ? 1.0 / rho_g
                     : alpha >= 1e-10
                         ? x * x / (alpha * rho_g) + (1.0 - x) * (1.0 - x) / ((1.0 - alpha) * rho_l)
                         : 1.0 / rho_l;
    *separated = t * u + p;
    *homogeneous = t * (x / rho_g + (1.0 - x) / rho_l) + p;
}
