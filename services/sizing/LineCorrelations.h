// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Pressure drop of process lines: the Darcy friction factor, the single-phase and Baker
/// two-phase method, Beggs and Brill, the isothermal gas line with its sonic limit, Hazen-Williams,
/// Fritzsche, slurries, the static head and the design diameters; the schedule table of pipe
/// inside diameters and the fittings' equivalent length. Internal units throughout: lb/h,
/// lb/ft3, cP, dyn/cm, psia, psi, inches for diameters, ft for lengths and roughness, ft/s,
/// US gal/min.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tav::line {

// ---- friction factor and the result set of the last line calculation ----

/// Darcy friction factor and Reynolds number of W lb/h in d inches: laminar below 2000,
/// turbulent by the Churchill (form 0) or Jain (form 1) equation from 2500, blended between.
void pipe_friction_factor(
    int form, double W, double d, double mu, double eps, double& f, double& Re);

/// Detailed results of the last line calculation, kept until the next one.
struct LineResults
{
    double frictionDrop = 0, elevationDrop = 0, accelerationDrop = 0; ///< psi
    double velocity = 0, mixtureDensity = 0, minimumVelocity = 0;
    double vapourRe = 0, vapourF = 0, liquidRe = 0, liquidF = 0;
    short pattern = 0; ///< Baker 1..7, Beggs and Brill 1..4, 0 one phase
    double vapourGradient = 0, liquidGradient = 0; ///< of each phase alone [psi/100 ft]
    bool outOfMap = false;
    /// The correlation the last calculation used, by method code (1 isothermal gas, 2
    /// single-phase Darcy, 3 Baker, 4 Hazen and Williams, 5 Fritzsche, 6 Beggs and Brill,
    /// 7 slurry); 0 none.
    short correlation = 0;
};
LineResults& lineResults();

/// The name of the pressure-drop correlation of a method code, as the report prints it; empty
/// for a code that names none.
const char* pipe_method_name(int code);

/// Working values shared by a pipe calculation and the methods for the length of one call.
struct LineState
{
    int frictionForm = 0;       ///< 0 Churchill, 1 Jain
    double targetOutlet = 0;    ///< gas line: the outlet pressure whose flow is wanted
    double gasFlow = 0;         ///< gas line: the mass flow found for the target
    double maxFlow = 0;         ///< gas line: sonic-limited mass flow of a choked line
    double dropAtRequested = 0; ///< gas line: pressure drop at the requested flow when choked
    double kappa = 0, molecularWeight = 0, temperature = 0; ///< sonic-check data of the inlet
};
LineState& lineState();

/// Sets the calculation status (element 0 of the unit parameter array); later codes win.
void setLineStatus(int code);

// ---- methods ----

/// Beggs and Brill gradients: friction and acceleration per 100 ft of line, elevation per 100 ft
/// of rise; the flow pattern 1 segregated, 2 transition, 3 intermittent, 4 distributed.
struct BeggsBrill
{
    double friction = 0, elevation = 0, acceleration = 0;
    short pattern = 0;
    double holdup = 0;
};
BeggsBrill beggs_brill_dp(double Wv,
                          double Wl,
                          double rhog,
                          double rhol,
                          double mug,
                          double mul,
                          double sigma,
                          double d,
                          double L,
                          double dz,
                          double P);

/// Slurry line: 12 results (gradient, regime, density, volume fraction, settling Reynolds
/// number, drag coefficient, critical velocity, mixture velocity, liquid Reynolds number,
/// particle Reynolds number of the critical velocity, liquid and slurry Darcy friction factors);
/// returns 0 or the failure code 1 to 6.
int slurry_line_dp(double D,
                   double Wl,
                   double Ws,
                   double rhol,
                   double rhos,
                   double eps,
                   double mu,
                   double dp,
                   std::array<double, 12>& out);

/// Baker's flow pattern (1 dispersed, 2 annular, 3 bubble, 4 stratified, 5 wave, 6 slug,
/// 7 plug) from the chart's coordinates; outOfMap when they lie outside the chart.
short baker_flow_pattern(double Bx, double By, bool& outOfMap);
/// The chart's coordinates of a flow.
void bakerCoordinates(double Wv,
                      double Wl,
                      double rhov,
                      double rhol,
                      double mul,
                      double sigma,
                      double d,
                      double& Bx,
                      double& By);
/// Baker's two-phase multiplier Phi^2 of a pattern: X the Lockhart-Martinelli parameter, G the
/// liquid mass velocity [lb/(h ft2)], dPv the vapour-alone gradient (wave flow).
double baker_multiplier(short pattern,
                        double X,
                        double G,
                        double d,
                        double Wv,
                        double Wl,
                        double rhov,
                        double muv,
                        double mul,
                        double dPv);
/// Two-phase gradient by the Baker patterns [psi/100 ft]; fills the result set. A fixed pattern
/// (1..7) is taken instead of the chart's.
double two_phase_baker_dp(double Wv,
                          double Wl,
                          double rhov,
                          double rhol,
                          double muv,
                          double mul,
                          double sigma,
                          double d,
                          double eps,
                          short fixedPattern = 0);

double hazen_williams_dp(double gpm, double d, double C);
double fritzsche_dp(double Wv, double rhov, double d);
/// Static head of an elevation change [psi], with the Flanigan factor for two phases.
double static_head_dp(double dz, double d, double Wv, double Wl, double rhov, double rhol);
/// Design diameter [in] of one phase for an allowed drop [psi/100 ft].
double phase_sizing_diameter(double allowance, double W, double rho, double mu);
/// Design diameter [in] of an option (1 typical, 2 allowance, 3 two-phase vertical).
double sizing_diameter(int option,
                       double Wv,
                       double Wl,
                       double rhov,
                       double rhol,
                       double muv,
                       double mul,
                       double allowance);

// ---- isothermal gas line ----

double isothermal_gas_flow(double P1, double P2, double f, double L, double D, double rho);
double isothermal_gas_length(double W, double P1, double P2, double f, double D, double rho);
double
isothermal_gas_residual(double P1, double P2, double W, double f, double L, double D, double rho);
/// Speed of sound [ft/s] of a gas at P [psia] of density rho [lb/ft3] and heat-capacity ratio k,
/// sqrt(k g P / rho) with P in lbf/ft2; 0 without a density.
double line_sonic_velocity(double k, double P, double rho);
/// Sonic (choked) outlet pressure of W lb/h of gas in D inches.
double sonic_pressure(double MW, double W, double D, double T, double k, bool isothermal);
/// Rates a gas line: with flowKnown, P2 for W (choked lines give their maximum flow and the
/// sonic P2); otherwise W for P2. Returns 1 when the sonic pressure exceeds P1.
int gas_line_rating(double P1,
                    double& P2,
                    double D,
                    double L,
                    double eps,
                    double rho,
                    double& W,
                    double mu,
                    bool flowKnown);

// ---- schedule table and fittings ----

/// Loads the schedule table from the program folder when it is not loaded.
void LoadSchTable();
/// Loads a schedule table from a file (replacing one loaded).
void LoadSchTable(const std::string& path);
/// Releases the schedule table.
void FreeSchTable();
struct ScheduleTable
{
    std::vector<float> sch;                   ///< schedule numbers
    std::vector<float> pnsize;                ///< nominal sizes [in], ascending
    std::vector<std::vector<float>> pipe_tbl; ///< [size][schedule], 0 where it does not exist
    bool loaded = false;
    std::size_t nsch() const { return sch.size(); }
    std::size_t npnsize() const { return pnsize.size(); }
};
const ScheduleTable& scheduleTable();
/// Inside diameter of a nominal size in a schedule (the size itself without table or schedule).
double sch_inside_diameter(double schedule, double size);
/// The outside diameter [in] of a nominal pipe size of the schedule table (as the welded and
/// seamless steel pipe standard gives it: NPS 2 is 2.375 in; from NPS 14 on the size itself); 0
/// for a size the table does not hold.
double nominal_outside_diameter(double size);
/// A schedule that the table does not list for a nominal size it holds, whose inside diameter
/// sch_inside_diameter interpolates between the size's listed neighbours (or holds at the
/// nearest one past the last listed).
struct ScheduleInterpolation
{
    double below = 0.0, above = 0.0; ///< the listed schedules either side (0: none that side)
    double inside = 0.0;             ///< the inside diameter used [in]
    double outside = 0.0;            ///< the size's outside diameter [in] (0: not known)
};
/// True when the table holds nominal size `size` but not `schedule` for it, the schedule lying
/// within the table's schedules (one outside them has its own status): `used` then says what
/// the inside diameter rests on.
bool schedule_interpolated(double schedule, double size, ScheduleInterpolation& used);
/// What a line of nominal size `size` in `schedule` rests on where the table does not list that
/// schedule for it ("nominal size 2 in does not list schedule 100: its inside diameter, 1.876 in,
/// is interpolated between its schedules 80 and 160, a wall of 0.2495 in on its outside
/// diameter of 2.375 in."), in the job's units; empty where the table lists it (or holds no
/// such size, or the schedule lies outside its schedules).
std::string schedule_interpolated_text(double schedule, double size);
/// The status of a line whose schedule its nominal size does not list (its wall interpolated).
inline constexpr short ScheduleInterpolatedStatus = 6278;
/// The smallest standard size whose inside diameter is at least d; d + 0.25 for both when none.
bool next_sch_size_flag(double schedule, double d, double& inside, double& nominal);
/// next_sch_size_flag without the found flag.
void next_sch_size(double schedule, double d, double& inside, double& nominal);
/// Equivalent length [ft] of the fittings: counts of the 54 standard fittings, five user groups
/// of five values (number, type, value, Ki, Kd).
double fittings_length(double d,
                       double f,
                       const float* counts,
                       const float* userGroups,
                       double beta,
                       double Dn,
                       double Re);

// ---- the line routine ----

struct LineInput
{
    double P1 = 0, Wv = 0, Wl = 0, rhov = 0, rhol = 0, muv = 0, mul = 0, sigma = 0, gpm = 0;
    double Ws = 0, rhos = 0, particle = 0;
    /// Water's share of the vapour's and the liquid's mass; below 0 where it is not known (a
    /// line of the user's properties), which the water and steam formulas take on trust.
    double vapourWater = -1, liquidWater = -1;
    int method = 3, option = 0;
    double schedule = 0, L = 100, eps = 0.00015, dz = 0, C = 100;
    double diameter = 0, allowance = 0, maxVelocity = 0;
};
struct LineOutput
{
    double insideDiameter = 0, nominalSize = 0, gradient = 0;
    bool found = false;
};
/// Pressure drop of a line by the method; designs the diameter in the design options.
/// The found flag of the output tells whether the standard-size search found a size.
LineOutput pipe_dp_calc(const LineInput& in);
/// Judges the line's fluid against the one its method is written for (pipe_dp_calc does at every
/// call): Hazen and Williams' (4) takes a liquid of at least 0.9 water by mass and fails on any
/// other, Fritzsche's (5) a gas, and warns of one less than 0.9 steam by mass. A share below 0 is
/// not known and not judged.
void judgeLineFluid(const LineInput& in, int method, double W);
/// pipe_dp_calc for callers that need the line only: inside diameter, nominal size, gradient.
void pipe_dp(const LineInput& in, double& insideDiameter, double& nominalSize, double& gradient);

} // namespace tav::line
