// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The module's heating curves of both sides: the ends from the stream terminals, the dew and
/// bubble points placed on points, each point flashed at its pressure and enthalpy with the
/// properties of both phases (the common library's point flash), the curve built from the
/// user's physical-property data instead, the zone phase codes, the filling of missing point
/// properties, the zone averages, and the preparation entry that runs them in order. The stages
/// work on one working set loaded from the module blocks and stored back into them.
/// Units: R, psia, Btu/hr, lbmol/hr (lb/hr on a curve of user data).
#pragma once

#include "exchangers/common/ExchangerStreams.h"
#include "exchangers/common/HeatCurve.h"

namespace vqt {

/// The heating curves, their settings, both sides' stream information and the duty.
struct CurveWork
{
    HEAT_CURVE curve;
    HTCURVE_SPECIFICATION settings;
    STREAM_INFO tube, shell;
    double heatLoad = 0;
};

/// The working set from the module blocks, and back.
void loadCurveWork(CurveWork& w);
void storeCurveWork(const CurveWork& w);

// Flashed streams.
int SetUpHeatCurve(CurveWork& w);
/// Temperature, pressure and enthalpy of points 0 to n-1 of both sides and the duties by even
/// steps; index 0 of each pair is the side's low-enthalpy end.
void SpreadCurvePoints(CurveWork& w,
                       int n,
                       double tubeT0,
                       double tubeT1,
                       double shellT0,
                       double shellT1,
                       double tubeP0,
                       double tubeP1,
                       double shellP0,
                       double shellP1,
                       double tubeH0,
                       double shellH0,
                       double duty);
/// Redistributes the enthalpies of both sides so that every crossed phase boundary is a point.
int CutCurveAtPhaseBoundaries(CurveWork& w, double tubeH0, double shellH0, double duty);
/// The status line while point k of the curve is flashed.
void ShowCurvePointProgress(int k);
/// Flashes every point of both sides; the checks, zone codes and missing properties follow.
/// 0, or -1 when a point flash failed (after message 25733 or 25734).
int FlashHeatCurvePoints(CurveWork& w);
/// Posts 25422 at the first point where the hot side is not hotter. 0.
int HeatCurvePinchCheck(CurveWork& w);
/// The curve's end-point properties into both stream records.
void HeatCurvePointProperties(CurveWork& w);

// User-supplied property data.
int SetUpUserDataCurve(CurveWork& w);
int BuildUserDataCurve(CurveWork& w);
int TubeProcessType(CurveWork& w);
int ShellProcessType(CurveWork& w);
int SetUpUserDataEnds(CurveWork& w, int tubeCode, int shellCode);
/// One boiling temperature of a side from its heat balance: writes Tb, Hb and Hd.
void SingleBoilingPoint(double Q,
                        double m,
                        double TL,
                        double TH,
                        double latent,
                        double cL,
                        double cV,
                        double* Tb,
                        double* Hb,
                        double* Hd);
/// The bubble point from the duty and the vapour mass of the vapour-rich end (0 and 0 when it
/// falls outside the side).
void BubblePointFromDuty(double Q,
                         double m,
                         double mV,
                         double TL,
                         double TH,
                         double latent,
                         double cL,
                         double* Tb,
                         double* Hb);
/// The dew point from the duty and the liquid mass of the liquid-rich end.
void DewPointFromDuty(double Q,
                      double m,
                      double mL,
                      double TL,
                      double TH,
                      double latent,
                      double cV,
                      double* Td,
                      double* Hd);
/// Even steps from first to last over n points; all 0 when either end is 0.
void InterpolateAlongCurve(int n, double first, double last, double* out);

// Zone codes, missing properties and zone averages.
void ClassifyZonePhases(CurveWork& w);
void FillMissingPointProperties(CurveWork& w);
void ZoneAverageProperties(const CurveWork& w);
/// Vapour mass flow of point k over the side's mass flow; side 1 tube, 0 shell.
double PointVapourMassFraction(const CurveWork& w, int k, int side);

/// Builds both curves (from flashes or from the user's data), copies their end properties into
/// the stream records and, outside a flowsheet run, plots them. 0 or -1.
int PrepareHeatCurve(CurveWork& w);

} // namespace vqt
