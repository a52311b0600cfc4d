// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the brine tests share: the sodium chloride and carbon dioxide brine job, the sodium
/// chloride brine under the electrolyte NRTL model, the saturation
/// pressure of water and the water activity of a NaCl brine by Pitzer's equations.
#pragma once

#include "testing/job/JobFixture.h"

#include <cmath>

namespace tav::test {

/// Water, carbon dioxide and sodium chloride with the reactions of Edwards, Maurer, Newman and
/// Prausnitz, AIChE J. 24 (1978) 966, NaCl(s) = Na+ + Cl- (ln K = 3.6285 at 25 C from the NBS
/// Gibbs energies of formation) and the NaCl parameters of Pitzer and Mayorga (1973), the Pitzer
/// model; the job is loaded as the program loads it.
inline void writeBrineJob(JobFixture& job)
{
    job.writeJob({62, 49, 1023}, {});
    job.writeJobFile("CASE.SL", "1005\n1002\n1003\n1013\n1014\n1015\n1021\n1022\n1023\n");
    job.writeJobFile("CASE.ELE", "1 4 1\n49 94.4914 -6789.04 -11.4519 -0.010454\n1023\n"
                                 "3\n1005 -1\n1002 1\n1003 1\n"
                                 "4\n1013 -1\n1005 -1\n1014 1\n1002 1\n"
                                 "3\n1014 -1\n1015 1\n1002 1\n"
                                 "3\n1023 -1\n1021 1\n1022 1\n"
                                 "140.932 -13445.9 -22.4773 0 0\n"
                                 "235.482 -12092.1 -36.7816 0 0\n"
                                 "220.067 -12431.7 -35.4819 0 0\n"
                                 "3.6285 0 0 0 0\n0\n");
    job.writeJobFile("CASE.PZ2", "1021 1022 1 0.0765 0 0 0.2664 0 0.00127\n");
}

/// Water and sodium chloride under the electrolyte NRTL model (the bank's NaCl parameters,
/// NaCl(s) = Na+ + Cl- with ln K = 3.6285 at 25 C); the job is loaded as the program loads it.
inline void loadNrtlBrineJob(JobFixture& job)
{
    job.writeJob({62, 1023}, {});
    job.writeJobFile("CASE.SL", "1005\n1002\n1003\n1021\n1022\n1023\n");
    job.writeJobFile("CASE.ELE", "0 2 1\n1023\n3\n1005 -1\n1002 1\n1003 1\n"
                                 "3\n1023 -1\n1021 1\n1022 1\n"
                                 "140.932 -13445.9 -22.4773 0 0\n3.6285 0 0 0 0\n3\n");
    job.load();
}

/// Saturation pressure of water [bar] at T [K], W. Wagner and A. Pruss, J. Phys. Chem. Ref. Data
/// 22 (1993) 783.
inline double waterPsatBar(double T)
{
    const double Tc = 647.096, tau = 1.0 - T / Tc;
    const double a[6] = {-7.85951783, 1.84408259, -11.7866497, 22.6807411, -15.9618719, 1.80122502};
    return 220.64 * std::exp(Tc / T *
                             (a[0] * tau + a[1] * std::pow(tau, 1.5) + a[2] * std::pow(tau, 3) +
                              a[3] * std::pow(tau, 3.5) + a[4] * std::pow(tau, 4) +
                              a[5] * std::pow(tau, 7.5)));
}

/// Osmotic coefficient of NaCl at m mol/kg by Pitzer's equation with Pitzer and Mayorga's beta0
/// 0.0765, beta1 0.2664, Cphi 0.00127 and the Debye-Hueckel constant Aphi:
/// phi = 1 - Aphi s/(1 + 1.2 s) + m (beta0 + beta1 e^(-2 s)) + m^2 Cphi, s = sqrt(m).
inline double naclOsmotic(double m, double Aphi)
{
    const double s = std::sqrt(m);
    return 1.0 - Aphi * s / (1.0 + 1.2 * s) + m * (0.0765 + 0.2664 * std::exp(-2.0 * s)) +
           m * m * 0.00127;
}

/// Water activity of that brine, ln a_w = -2 m phi M_w.
inline double naclWaterActivity(double m, double Aphi)
{
    return std::exp(-2.0 * m * naclOsmotic(m, Aphi) * 0.0180153);
}

/// The Debye-Hueckel constant A_phi of water at T [K], (2 pi N_A rho_w)^(1/2) (e^2 / (4 pi eps0
/// eps k T))^(3/2) / 3, with water's dielectric constant by Malmberg and Maryott, J. Res. NBS 56
/// (1956) 1, and its density 997.05 kg/m3 at 25 C, 952 kg/m3 near 108 C (IAPWS-95); 0.3915 at
/// 25 C.
inline double waterAphi(double T)
{
    const double t = T - 273.15, pi = 3.14159265358979;
    const double eps = 87.740 - 0.40008 * t + 9.398e-4 * t * t - 1.410e-6 * t * t * t;
    const double rho = T < 300.0 ? 997.05 : 952.0;
    const double e = 1.602176634e-19, eps0 = 8.8541878128e-12, k = 1.380649e-23, NA = 6.02214076e23;
    return std::sqrt(2.0 * pi * NA * rho) * std::pow(e * e / (4.0 * pi * eps0 * eps * k * T), 1.5) /
           3.0;
}

/// The temperature [K] between lo and hi at which a brine of water activity aw boils into a
/// vapour whose water mole fraction is yw at P [bar]: aw Psat(T) = yw P, by bisection.
inline double brineBoilingK(double aw, double yw, double Pbar, double lo, double hi)
{
    for (int k = 0; k < 60; ++k)
        ((aw * waterPsatBar(0.5 * (lo + hi)) > yw * Pbar) ? hi : lo) = 0.5 * (lo + hi);
    return 0.5 * (lo + hi);
}

} // namespace tav::test
