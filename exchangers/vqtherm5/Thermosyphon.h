// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Thermosyphon reboilers: the loop of inlet line, nozzles, boiling tubes and two-phase return
/// line, its losses and the static head that drives it; the boiling coefficient and pressure
/// gradient of a tube zone; the zone wall-temperature balance and the zone pass of the vertical
/// kind (boiling in the tubes, the heating medium on the shell; the horizontal kind, boiling on
/// the shell, shares the kettle's); the circulation that balances the driving head against the
/// loop's losses. English engineering units: in, ft, lb/hr,
/// lb/ft3, cP, R, psi, Btu/hr.
#pragma once

#include <memory>

// The vertical thermosyphon's circuit losses (psi).
/// Friction of the liquid inlet line of all shells; the circulation velocity into the circuit
/// block.
double VertThermosyphonInletLineFriction();
/// Friction over the outlet line's length and the two-phase static head over its height.
double VertThermosyphonOutletLinePressureDrop();
/// Expansion from the tube inlet nozzle into the channel; contraction of the two-phase flow
/// from the channel into the tube outlet nozzle.
double VertThermosyphonInletNozzleLoss();
double VertThermosyphonOutletNozzleLoss();
/// Contraction into the inlet line at the column and the two-phase expansion where the outlet
/// line ends in the column.
double VertThermosyphonInletLineEntranceLoss();
double VertThermosyphonOutletLineExitLoss();

/// Frictional gradient (psi/ft) of m lb/hr of liquid alone in the tubes at zone i.
double TubeLiquidFrictionGradient(int i, double m);
/// The tube side of a vertical thermosyphon's zone i at wall temperature tWall (R): the film
/// coefficient, the gradient (psi/ft, 0 when not a number) and the regime. 0, or the
/// single-phase routine's code.
int VertThermosyphonTubeZone(int i, double* h, double* dp, double tWall);

/// The vertical kind's zone balance at the outside wall temperature x: 1 - q_out / q_in; 0
/// after a failed side correlation, -1 when the inside wall lies beyond the tube fluid.
double VertZoneWallBalance(double x);
/// Rates the vertical thermosyphon zone by zone and closes with the loop's pressure balance.
/// 0, or -1 when a zone's films do not balance.
int VertThermosyphonZonePass();
/// The loop's losses and the head it needs, the reboiler's and the heating side's totals. 1.
int VertLoopPressureBalance();
int HorizLoopPressureBalance();

// The horizontal thermosyphon's circuit losses (psi): the same lines, its shell nozzles into
// and out of the bundle (the flow shared by the nozzles).
double HorizThermosyphonInletLineFriction();
double HorizThermosyphonOutletLinePressureDrop();
double HorizThermosyphonInletNozzleLoss();
double HorizThermosyphonOutletNozzleLoss();
double HorizThermosyphonInletLineEntranceLoss();
double HorizThermosyphonOutletLineExitLoss();

/// The thermosyphon defaults when the user chooses one. 0.
int HorizThermosyphonDefaults();
int VertThermosyphonDefaults();

/// The loop's surplus (lb/ft2) at the trial outlet vapour mass fraction x: the static head's
/// pressure less the loop's losses.
double VertCirculationBalance(double x);
double HorizCirculationBalance(double x);
/// The vertical thermosyphon's rating: the circulation solved from the static head, or the
/// head the loop needs at the user's outlet vapour fraction. 0; -1 when the loop cannot
/// circulate or a zone does not balance (rating), -11 when it cannot circulate (design).
int VertThermosyphonRate();
int HorizThermosyphonRate();

namespace vqt {

class LoopCurves;

/// While it lives (one rating of a unit in a flowsheet run), the loop's evaluations keep the
/// heating curves they build, and an evaluation of a loop state met before takes its curve
/// again instead of flashing every point anew.
class KeptLoopCurves
{
public:
    KeptLoopCurves();
    ~KeptLoopCurves();
    KeptLoopCurves(const KeptLoopCurves&) = delete;
    KeptLoopCurves& operator=(const KeptLoopCurves&) = delete;

private:
    std::unique_ptr<LoopCurves> m_curves;
    LoopCurves* m_outer;
};

} // namespace vqt
