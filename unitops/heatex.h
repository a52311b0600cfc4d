// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The heat exchanger: a heater or cooler (one stream) or an exchanger between two streams,
/// calculated from one outlet condition, or rated for a given area and overall coefficient;
/// its log-mean temperature difference with the correction factor of multi-pass shells, and the
/// zone analysis of the heating curves along the exchanger. Internal units: R, psia, lbmol/h,
/// Btu/h, area ft2, U Btu/(h ft2 R).
#pragma once

// Owner: the exchanger calculation. The flow arrangement of the exchanger being calculated:
// 0 countercurrent, 1 outlet-difference arrangement, 2 co-current. Valid only during the
// calculation; 0 outside it.
extern short HTXR_type;

/// The heat-exchanger unit calculation on the working set (unit type 7): parameters in `uspec`,
/// inlet stream 1 in slot 1 and stream 2 in slot 2. Status in uspec[0].
void heatex();

/// One pass of the exchanger from the first outlet condition found among the parameters;
/// with area and overall coefficient both given, the rating for that area.
void heatex_calc();

/// Log-mean temperature difference of an exchanger from its terminal temperatures and the
/// correction factor of tube_passes > 1 in n_shells x shell_factor shells in series, by the
/// arrangement `HTXR_type`. When no difference can be formed, uspec[0] = -667, F 1, LMTD 0.001.
void ftcorr(double n_shells,
            double shell_factor,
            double tube_passes,
            double t1_in,
            double t1_out,
            double t2_in,
            double t2_out,
            float* F,
            float* LMTD);

/// Whether tube_passes > 1 in n_shells x shell_factor shells in series can reach the terminal
/// temperatures at all: false where the correction factor has no value (the formula's 0.5 is
/// then no factor of the exchanger, whose area would have to be infinite). A `slack` above 0
/// takes ends whose P lies that share above the reach as reached (a rating at the limit).
bool heatex_correction_reached(double n_shells,
                               double shell_factor,
                               double tube_passes,
                               double t1_in,
                               double t1_out,
                               double t2_in,
                               double t2_out,
                               double slack = 0.0);

/// Log-mean difference of a co-current exchanger; F is 1. Returns 1 (with uspec[0] = -667 and
/// LMTD 0.001) when no difference can be formed, else 0.
short heatex_cocurrent_lmtd(
    double t1_in, double t1_out, double t2_in, double t2_out, float* LMTD, float* F);

/// The zone analysis of a two-stream exchanger: n zones (2..20) of equal enthalpy change of
/// stream 1, their heating curves, log-mean differences and areas, written to the unit's zone
/// file "Z"; sets the zone-weighted mean difference (44), the required area (45) and, on a
/// temperature cross inside the exchanger, status 666 and the cross flag (33).
void heatex_zones(double t1_in,
                  double t2_in,
                  double p1_in,
                  double p2_in,
                  double h1_in,
                  double h2_in,
                  double vf1_in,
                  double vf2_in,
                  double t1_out,
                  double t2_out,
                  double p1_out,
                  double p2_out,
                  double h1_out,
                  double h2_out,
                  double vf1_out,
                  double vf2_out,
                  short n,
                  double U,
                  double n_shells,
                  double shell_factor,
                  double tube_passes);

/// The zone analysis of a dynamic step with hold-ups (as many inlets as outlets, hold-up flag
/// 78 set): the profile of the step becomes a chain of hold-ups of parameters 79 and 80 divided
/// over the points, integrated over the time step from the states kept in "HTXRZ0"/"HTXRZ1";
/// the outlets leave as the last points of the chains. The arguments are those of heatex_zones.
void heatex_dyn_zones(double t1_in,
                      double t2_in,
                      double p1_in,
                      double p2_in,
                      double h1_in,
                      double h2_in,
                      double vf1_in,
                      double vf2_in,
                      double t1_out,
                      double t2_out,
                      double p1_out,
                      double p2_out,
                      double h1_out,
                      double h2_out,
                      double vf1_out,
                      double vf2_out,
                      short n,
                      double U,
                      double n_shells,
                      double shell_factor,
                      double tube_passes);

/// Stores the state of zone point `point` of side 0 (stream 1) or 1 (stream 2) in the unit's
/// zone state file ("HTXRZ0", "HTXRZ1"); nothing for a unit id below 1.
void heatex_put_zone_state(short unit,
                           short side,
                           short point,
                           double T,
                           double P,
                           double VF,
                           double H,
                           double flow,
                           const float* comps);

/// Reads the state of a zone point; 0 when it was read, else non-zero (1 for a unit id below 1).
short heatex_get_zone_state(short unit,
                            short side,
                            short point,
                            double* T,
                            double* P,
                            double* VF,
                            double* H,
                            double* flow,
                            float* comps);

/// The state of both sides of the exchanger being calculated after its last flashes: outlet
/// temperatures, enthalpies, vapour fractions and pressures, and the duty of side 1.
struct HeatexSideState
{
    float T[2] {}, H[2] {}, VF[2] {}, P[2] {};
    float Q = 0.0f;
    /// The duty of the side flashed last.
    float dQ = 0.0f;
};

/// The state of the sides as they stand, without a flash.
HeatexSideState hx_side_state();
/// Side k (1 or 2) of the exchanger being calculated flashed at T and its outlet pressure; the
/// duty is that side's. Valid only inside a rating or outlet-difference solver called by the
/// exchanger's pass.
HeatexSideState hx_side_tp(short k, double T);
/// Side k (1 or 2) flashed at the vapour fraction vf and T, its outlet pressure found (searched
/// from the outlet pressure it has, or from the inlet's); valid where hx_side_tp is.
HeatexSideState hx_side_vt(short k, double T, double vf);
/// Side 1 at T1 and side 2 from the energy balance (T1 = 0: side 2 at T2, side 1 by balance).
HeatexSideState hx_spec_temp(double T1, double T2);
/// Side 1 at the vapour fraction VF1 and side 2 from the energy balance (VF1 = 0: side 2 at VF2).
HeatexSideState hx_spec_vf(double VF1, double VF2);

/// A rating solver that stands in for this engine's rating of a given area and coefficient
/// (set by an engine that calculates the exchanger by its own rules): arguments U, A, shells,
/// shell factor, tube passes; it leaves the sides in their last flashed state and returns true
/// when the rating is infeasible, in which case the exchanger is recalculated from that duty.
using HeatexRatingSolver = bool (*)(double, double, double, double, double);
/// A solver of the outlet temperature difference (side 1 minus side 2) that stands in for this
/// engine's duty iteration.
using HeatexOutletDtSolver = void (*)(double);
/// The solvers the next passes of the exchanger use; null for this engine's own.
void setHeatexSolvers(HeatexRatingSolver rating, HeatexOutletDtSolver outletDt);
