// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Kettle reboilers: the pressure losses of the liquid feed and vapour return lines and of the
/// boiling side's nozzles, the two-phase pressure drop of the liquid rising through the boiling
/// bundle, the pool-boiling coefficients of a zone, the zone wall-temperature balance, the zone
/// pass that rates the kettle over its heating curves and the feed loop's pressure balance, with
/// the kettle's defaults and first bundle estimate. English engineering units: in, ft, lb/hr,
/// lb/ft3, cP, R, psi, Btu/hr.
#pragma once

#include <cstddef>
#include <functional>

/// The reboiler circuits' shared pieces.
namespace reboiler {
/// A curve point's vapour or liquid mass flow (lb/hr) from its flow and molecular weight (the
/// points of user property data hold mass flows already).
double massFlow(double flow, double mw);
double shellsInParallel();
double shellsInSeries();
/// The area on the far side of a line's entrance or exit: five shell cross-sections (ft2).
double lineEndArea();
/// A nozzle's (0.7853975 d^2 / 144) and a pipe's (3.14159 d^2 / 576) flow area (ft2), d in.
double nozzleArea(double d);
double pipeArea(double d);
/// Friction (psi) of a line of inside diameter d (in) and length L (ft) carrying W lb/hr of
/// density rho and viscosity mu, 2 f rho u^2 L / (g D) with the tube side's Fanning factor; the
/// velocity (ft/s) into *v when given.
double lineFriction(double W, double rho, double mu, double d, double L, double* v);
/// Single-phase loss (psi) of W lb/hr of density rho from area a1 into a2 (kind 0 contraction,
/// 1 expansion, 2 an elbow), the velocity that of the area `through` (ft2).
double areaChange(int kind, double W, double rho, double a1, double a2, double through);
/// The inside wall temperature Ti behind the outside wall x passing the flux qo (Btu/hr-ft2)
/// through the fouling and the wall, with the wall's resistance rw (into the results too) at
/// the metal's mean temperature; Ts and Tt the zone's shell and tube temperatures. -1 when Ti
/// comes out beyond the tube fluid, else 0.
int insideWall(double x, double qo, double Ts, double Tt, double* rw, double* Ti);
/// The metal temperature between the outside wall x and the inside wall Ti.
double metalTemperature(double x, double Ti, double rw);
/// Stores a balance's zone record at the outside wall x and inside wall Ti: the raw and
/// effective overall coefficients from their resistance sums, the flux at the zone's MTD, the
/// film coefficients, the tube gradient, the metal temperature and the area the zone's duty
/// needs. The flux.
double storeZone(int z,
                 double raw,
                 double eff,
                 double ho,
                 double hi,
                 double dpt,
                 double x,
                 double Ti,
                 double rw);
/// A reboiler pass's duty-weighted sums over its zones.
struct PassSums
{
    double hs = 0, ht = 0, mtd = 0, area = 0, metalArea = 0;
    bool unbalanced = false;
};
/// Balances every zone in turn (descending from the last when asked) with the wall balance,
/// whose zone slot is *current and whose failure flag is *failed, inside the fluids' bracket
/// widened by margin; the zone's MTD comes from zoneMTD. Each zone's record is that of its root.
PassSums rateZones(double (*balance)(double),
                   int* current,
                   const bool* failed,
                   double margin,
                   bool descending,
                   const std::function<double(int)>& zoneMTD);
/// Multiplies a zone gradient field by each zone's share of the tube length (when scale) and
/// returns the zones' sum.
double scaleZoneShares(std::size_t field, double sumArea, bool scale);
/// A reboiler pass's results from its sums: the duty, areas, mean wall temperature, film
/// coefficients, the duty-weighted arithmetic mean temperature difference, U and clean U.
void passResults(double Q, const PassSums& sums);
} // namespace reboiler

/// Flow area between the bundle's tubes over one shell diameter's rows (ft2).
double BundleEntranceArea();

// The kettle's circuit losses (psi).
/// Friction of the liquid feed line; the circulation velocity into the circuit block.
double KettleInletLineFriction();
/// Friction of the vapour return line of all shells in parallel.
double KettleOutletLineFriction();
/// Expansion from the liquid inlet nozzle into the bundle entrance; rho v^2 into the results.
double KettleInletNozzleLoss();
/// Contraction of the vapour from the kettle's shell into its outlet nozzle.
double KettleOutletNozzleLoss();
/// Contraction into the liquid feed line at its entrance and expansion at the vapour line's exit.
double KettleInletLineEntranceLoss();
double KettleOutletLineExitLoss();

/// Two-phase pressure drop of the liquid rising through a kettle's or horizontal
/// thermosyphon's bundle: friction over the rows crossed, acceleration by the vaporisation and
/// the zones' static heads (their heights from their areas). Each zone gets its share (psi).
double ShellSidePressureDrop();
/// Fraction of a circle's diameter below a chord that cuts off the area fraction a.
double SegmentHeightFraction(double a);

/// Pool-boiling coefficient of kettle zone z at wall temperature x (R); the regime, heat and
/// critical fluxes into the zone. 0, or the flow area's failure code.
int KettleBoilingZoneCoef(int z, double* h, double x);
/// The coefficient of the zone ahead of the boiling zones: crossflow of the liquid, or subcooled
/// boiling once the flux exceeds the onset of nucleate boiling.
int KettleOnsetZoneCoef(int z, double* h, double x, double tw);
/// The kettle's zone balance at the outside wall temperature x: 1 - q_out / q_in; 0 after a
/// reported failure, -1 when the inside wall lies beyond the tube fluid.
double KettleZoneWallBalance(double x);
/// The horizontal thermosyphon's shell side of zone i at wall temperature tWall: flow boiling
/// on the bundle, or the subcooled liquid's coefficient; the regime and fluxes into the zone. 0.
int HorizThermosyphonShellZone(int i, double* h, double tWall);
/// The horizontal thermosyphon's zone balance (boiling on the shell of an X shell, heated in the
/// tubes) and its zone pass, which closes with the loop's pressure balance.
double HorizZoneWallBalance(double x);
int HorizThermosyphonZonePass();
/// Rates the kettle zone by zone and closes with the feed loop's pressure balance. 0, or -1 when
/// a zone's films do not balance at its wall temperature (the zone keeps its last evaluation).
int KettleZonePass();
/// The feed loop's pressure drops and the head it needs, the kettle's and the tube side's
/// totals. 1.
int KettleLoopPressureBalance(int n, double duty);

/// The kettle's defaults when the user chooses one.
void KettleReboilerDefaults();
/// A first bundle: 8 ft tubes for the duty at 400 Btu/hr-ft2-F; the bundle and shell diameters
/// (in). 1.
int KettleBundleEstimate(double* bundle, double* shellDiameter);
/// The kettle shell's diameter for a bundle of diameter D (in) from the vapour load limit.
double KettleShellDiameter(double D);
/// Largest vapour load over the pool (lb/hr-ft2): 2290 rhoV sqrt(sigma / (rhoL - rhoV)).
double KettleVaporLoadLimit(double sigma, double rhoV, double rhoL);
