// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Rate-based (mass-transfer) stages of the previous simultaneous-correction column: each stage
/// gets one Murphree vapour efficiency per component from the multicomponent film model (binary
/// coefficients or transfer units of a packing or tray correlation, Maxwell-Stefan resistance
/// matrices over the components other than the reference component `maxy_pos`, overall vapour
/// transfer units N_OV, and the efficiency of a flow model). The correlations, the matrix
/// routines and the tray hydraulics are this engine's rate-based code; the equilibrium slopes,
/// the efficiency integrations, the stage set-up from the unit's parameters, the stage's
/// vapour-composition equations and the mass-transfer test report are the previous engine's.
///
/// Inside the models everything is SI (mol/s, kg/m3, Pa s, N/m, m, m2/s); temperatures [R] and
/// pressures [psia] go only to the property routines. Reduced matrices are (nc - 1) x (nc - 1)
/// doubles row by row; binary matrices nc x nc doubles.
#pragma once

#include "columns/RateBased.h"

namespace vq4::scd {

/// 1 while the mass-transfer test report runs: the efficiency routines print their detail lines.
extern short mt_trace;
/// 1: the liquid resistances take the thermodynamic factor; 0: its matrix is the identity.
extern short mt_thermo_factor;

// ---- equilibrium slopes and thermodynamic factor ----------------------------------------------

/// K-values and equilibrium vapour y* of the liquid x (K rewritten as y*/x, y* normalised); the
/// result is the bubble-pressure estimate sum(K x) P. A liquid summing below 1e-15 leaves K and y*
/// as they are and gives P.
float MT_EquilVap(
    const float* x, const float* y, float* s, double T, double P, float* K, float* ys);
/// The same with y* in doubles and K as the K-value routine gives it.
float MT_EquilVapD(
    const float* x, const float* y, float* s, double T, double P, float* K, double* ys);
/// The slope matrix M = dy*/dx and the inverse thermodynamic-factor matrix Gi (identity unless
/// `mt_thermo_factor` is 1) of the liquid x; picks `maxy_pos` (largest x + y) unless `pos_fixed`.
void MT_SlopeMatrix(
    const float* x, const float* y, float* s, double T, double P, double* M, double* Gi);

// ---- diffusion ---------------------------------------------------------------------------------

/// Liquid Maxwell-Stefan diffusivities (nc x nc, m2/s) at the composition x: Wilke-Chang
/// infinite-dilution values of every pair, pure viscosities without pressure correction or
/// species, combined by the Vignes rule. The vapour's are this engine's `G_Diff`.
void L_Diff(double T, double P, const float* x, double* D);

// ---- Runge-Kutta step --------------------------------------------------------------------------

/// Derivatives dydx of the n states y at x.
using Rk4Derivatives = void (*)(double x, const double* y, int n, double* dydx);
/// One classical fourth-order Runge-Kutta step of size h from (x, y) into y_out; n < 1 does
/// nothing.
void rk4_step(double x, const double* y, double h, double* y_out, int n, Rk4Derivatives deriv);

// ---- transfer units and efficiencies -----------------------------------------------------------

/// C = A B for n x n matrices (C distinct from A and B).
inline void MT_MatMul(int n, const double* A, const double* B, double* C)
{
    mat_mul(n, A, B, C);
}

/// Random packings: Onda coefficients on the Bravo-Fair area. D diameter, Z packed height of the
/// section, h height of the stage [m], dp nominal size [m], at specific area [m2/m3].
void MT_RandomPackingNTU(double D,
                         double Z,
                         double h,
                         double dp,
                         double at,
                         double Vm,
                         double Lm,
                         const float* x,
                         const float* y,
                         double muV,
                         double muL,
                         double rhoV,
                         double rhoL,
                         const double* DV,
                         const double* DL,
                         double sigma,
                         const float* K,
                         const double* M,
                         const double* Gi,
                         double* KOV,
                         double* NOV);
/// Structured packings: Bravo-Rocha-Fair. a interfacial area [m2/m3], hc crimp height, B base
/// and S side of the corrugation [mm], eps void fraction, theta angle [deg]; Z is not used.
void MT_StructPackingNTU(double D,
                         double Z,
                         double h,
                         double a,
                         double hc,
                         double B,
                         double S,
                         double eps,
                         double theta,
                         double Vm,
                         double Lm,
                         const float* x,
                         const float* y,
                         double muV,
                         double muL,
                         double rhoV,
                         double rhoL,
                         const double* DV,
                         const double* DL,
                         const float* K,
                         const double* M,
                         const double* Gi,
                         double* KOV,
                         double* NOV);
/// Vapour in plug flow through liquid of constant composition: dY/dz = N_OV (K x - Y) over ten
/// steps; Emv and Yout (nc each).
void MT_PlugFlowEfficiency(const float* x,
                           const float* y,
                           const float* K,
                           const double* NOV,
                           const double* Lam,
                           double* Emv,
                           double* Yout);
/// A tray: flow model 0 liquid in plug flow across it, other values liquid mixed (1 with more
/// than two components: the plug-flow vapour).
void MT_TrayEfficiency(short flowModel,
                       const float* x,
                       const float* y,
                       const float* K,
                       const double* NOV,
                       const double* Lam,
                       double* Emv,
                       double* Yout);
/// Tray transfer units (Chan-Fair 0, AIChE 1, other Zuiderweg): Ab bubbling area [m2], hw weir
/// height, W weir length, Z flow path [m], uf flooding velocity [m/s], phi fractional hole area
/// (0.11 when not positive), pitch hole pitch [m] (0.0159 when not positive).
void MT_TrayNTU(double D,
                double Ab,
                double hw,
                double W,
                double uf,
                double Z,
                double phi,
                double pitch,
                short model,
                double Vm,
                double Lm,
                const float* x,
                const float* y,
                double muV,
                double muL,
                double rhoV,
                double rhoL,
                double sigma,
                const double* DV,
                const double* DL,
                const double* M,
                const double* Gi,
                const float* K,
                double* NOV);

// ---- stage models ------------------------------------------------------------------------------

/// The packed segment: pack[0..9] = diameter, section height, stage height [m], size [m], then
/// unit parameters 155 to 160; V entering vapour, L leaving liquid [lbmol/h]; kind 1 structured.
void MT_PackSegment(const double* pack,
                    const float* V,
                    const float* L,
                    double T,
                    double P,
                    short kind,
                    double* Emv,
                    double* Yout);
/// The tray: SI geometry, model the correlation, flowModel that of `MT_TrayEfficiency`.
void MT_TrayModel(double D,
                  double Ab,
                  double hw,
                  double W,
                  double uf,
                  double Z,
                  double phi,
                  double pitch,
                  short model,
                  short flowModel,
                  const float* V,
                  const float* L,
                  double T,
                  double P,
                  double* Emv,
                  double* Yout);
/// Stage j of the column state as a packed segment.
void MT_PackStage(const double* pack, short j, short kind, double* Emv, double* Yout);
/// Stage j of the column state as a tray: D [ft], spacing [in], hw and pitch [in].
void MT_TrayStage(short trayType,
                  short model,
                  short flowModel,
                  double D,
                  double spacing,
                  short option,
                  const float* trayData,
                  double hw,
                  double factor,
                  double phi,
                  double pitch,
                  short j,
                  double* Emv,
                  double* Yout);
/// Stage j (from 0) of the column being solved by the unit's internals parameters.
void MT_Stage(short stage, double* Emv, double* Yout);
/// Flooding rating of a stage's internals (kind 1 trays by the capacity factor, 2 and 3 the
/// flooding chart): flooding velocity [ft/s], bubbling area [ft2], weir length and flow path
/// [in].
void MT_Hydraulics(short kind,
                   const float* V,
                   const float* L,
                   double T,
                   double P,
                   double spacing,
                   short option,
                   double factor,
                   double diameter,
                   const float* trayData,
                   double* r1,
                   double* r2,
                   double* r3,
                   double* r4);

/// The flooding chart "FLOOD.DAT" of the program folder, and its release.
inline void load_flood_table()
{
    read_flood_data();
}
inline void free_flood_table()
{
    free_flood_data();
}

// ---- vapour-composition equations of a rate-based stage --------------------------------------

/// The nc residuals of stage s: the vapour of each component but `maxy_pos` against the stage
/// model's, then the bubble-point sum.
void MT_VapourResiduals(short s, float* r);
/// The same, with the stage model's outlet vapour in yout.
void MT_VapourResidualsBase(short s, float* r, double* yout);
/// The same with the stage model's outlet vapour given.
void MT_VapourResidualsFixed(short s, float* r, const double* yout);
/// Their derivatives: the stage's own columns into `bc`, the vapour from below into block b.
void MT_VapourJacobian(short s, short b);

/// dH/dT of a stage phase by a step of 0.2 R (upwards for the vapour, downwards for the liquid)
/// and the stored component derivatives.
void stage_dHdT(
    short stage, float* flows, double T, double P, short phase, float H, float* dHdT, float* dHdn);

// ---- the mass-transfer test --------------------------------------------------------------------

/// The engine's standard page header of a report.
void std_page_header(int);
/// The rate model over the stored profile of column unit, stage by stage, into the report.
void MT_TestColumn(short unit);
/// The command: a column picked, its test in a report of its own.
void MT_test();

} // namespace vq4::scd
