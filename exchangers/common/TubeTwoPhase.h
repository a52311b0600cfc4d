// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Gas-liquid flow in a round tube: the Fanning friction factor, the void fraction (homogeneous,
/// Lockhart-Martinelli, Premoli), the frictional gradient with a two-phase multiplier (Friedel,
/// Chisholm's B, Lockhart-Martinelli with Chisholm's C), and one tube section's frictional,
/// gravity and acceleration gradients. The free functions work in SI: kg/(s m2), m, kg/m3,
/// Pa s, N/m, Pa/m.
#pragma once

/// Fanning friction factor: 16/Re below 2300, 0.079 Re^-0.25 below 20000, then 0.046 Re^-0.2,
/// or with method 1 Chen's explicit rough-tube equation.
double PipeFriction(int method, double reynolds, double relRoughness);

/// Void fraction 0..1: voidMethod 1 homogeneous, 2 Lockhart-Martinelli, other Premoli.
double VoidFraction(int frictionMethod,
                    int voidMethod,
                    double massFlux,
                    double diameter,
                    double quality,
                    double liqDensity,
                    double vapDensity,
                    double liqVisc,
                    double vapVisc,
                    double roughness,
                    double surfTension);

/// Two-phase multipliers, SI. Lockhart-Martinelli with Chisholm's C by the liquid-alone and
/// gas-alone Reynolds numbers (laminar below 2300): phiL^2 = 1 + C/X + 1/X^2.
double LockhartMartinelliPhi2(double ReL, double ReG, double X);
/// Friedel's liquid-only multiplier phiLO^2 from the liquid-only and gas-only Fanning factors.
double FriedelPhi2(double x,
                   double rhoL,
                   double rhoG,
                   double fGO,
                   double fLO,
                   double muG,
                   double muL,
                   double G,
                   double D,
                   double sigma);
/// Chisholm's B-coefficient liquid-only multiplier phiLO^2 (Y^2 = gas-only over liquid-only
/// gradient; the exponent n by ReLO: 1 laminar, 0.25 below 20000, else 0.2).
double ChisholmBPhi2(double ReLO, double x, double Y, double G);

/// Frictional pressure gradient [Pa/m]: method 1 Friedel, 2 Chisholm's B, other
/// Lockhart-Martinelli with Chisholm's C. Writes the two-phase Reynolds number and the
/// multiplier applied.
double hxcTubeFrictionPressureGradients(int spare,
                                        int method,
                                        double massFlux,
                                        double quality,
                                        double diameter,
                                        double roughness,
                                        double liqVisc,
                                        double vapVisc,
                                        double liqDensity,
                                        double vapDensity,
                                        double surfTension,
                                        double* twoPhaseReynolds,
                                        double* multiplier);

/// One tube section between an inlet and an outlet state, computed on construction. Inputs in
/// English units: in, ft, lb/h, lb/ft3, cP, dyn/cm.
class DPDZTUBE2PHASE
{
public:
    DPDZTUBE2PHASE(int frictionMethod,
                   int voidMethod,
                   int spareMode,
                   int downflow,
                   double horizontal,
                   double diameter,
                   double spareLength,
                   double length,
                   double massFlow,
                   double roughness,
                   double qualityIn,
                   double qualityOut,
                   double liqDensityIn,
                   double liqDensityOut,
                   double vapDensityIn,
                   double vapDensityOut,
                   double liqViscIn,
                   double vapViscIn,
                   double liqViscOut,
                   double vapViscOut,
                   double surfTension);
    double get_dpf() const { return m_dpf; }           ///< frictional gradient, Pa/m
    double get_dpg() const { return m_dpg; }           ///< gravity gradient, Pa/m
    double get_dpa() const { return m_dpa; }           ///< acceleration gradient, Pa/m
    double get_tXtt() const { return m_phi2; }         ///< two-phase multiplier of the friction
    double get_tRho2Pse() const { return m_rho; }      ///< mean two-phase density, lb/ft3
    double get_voidFraction() const { return m_void; } ///< the mean void fraction

private:
    int m_frictionMethod, m_voidMethod, m_spareMode, m_downflow;
    double m_horizontal, m_diameter, m_spareLength, m_length, m_massFlow, m_roughness;
    double m_qualityIn, m_qualityOut, m_liqDensityIn, m_liqDensityOut, m_vapDensityIn,
        m_vapDensityOut;
    double m_liqViscIn, m_vapViscIn, m_liqViscOut, m_vapViscOut, m_surfTension;
    double m_dpf = 0, m_dpg = 0, m_dpa = 0, m_phi2 = 0, m_rho = 0, m_void = 0;
};
