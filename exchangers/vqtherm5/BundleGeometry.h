// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Geometry of a segmentally baffled tube bundle for the shell-side and rating calculations:
/// crossflow, leakage, bypass and window areas, tube rows, cut angles and the bundle's heat
/// transfer areas. Lengths in inches, tube length in ft, areas in ft2, pi taken as 3.14159.
#pragma once

// Routines that read the module blocks.

/// Crossflow area at the shell centreline (ft2) and effective transverse pitch (in) for the
/// shell style; -1 (outputs untouched) when the tube pitch is not above 1e-12.
int ShellSideFlowArea(int style, double* sm, double* pitch);
/// The same over finned tubes (the fins' equivalent diameter), the pitch parallel to the flow.
int FinnedShellSideFlowArea(int style, double* sm, double* pitch);
/// Tube rows crossed between the baffle tips (at least 2) and across the bundle (0 when the
/// bundle or the row pitch vanishes or the count reaches 1000).
int CrossflowTubeRows();
int TubeRowsPerShell();
/// Pass-partition lanes parallel to the crossflow: 0 for 1 or 2 passes, 2 for 10, 16 or 32.
int PassLaneFactor(int passes);
/// Outside heat-transfer area of all shells, net of baffles and tubesheets, and gross (ft2).
double EffectiveOutsideArea();
double GrossOutsideArea();
/// Tube-wall resistance referred to the outside surface (hr-ft2-F/Btu); diameters in inches,
/// conductivity Btu/hr-ft-F.
double TubeWallResistance(double od, double id, double k);
/// Window share of the shell section (percent) for the cut (percent) and baffle type, and the
/// cut that gives a window share.
double BaffleWindowFraction(double cut, int baffleType);
double BaffleCutFromWindow(double window, int baffleType);

/// Gap between tubes, the pitch that sets the crossflow area and window rows and the row pitch
/// in the flow direction, from the tube layout of the module blocks. Returns 0.
int TubeLayoutPitches(double* smt, double* xltrp, double* xltrf);
/// Mean width of the bundle circle that the crossflow passes, less one tube (reads the blocks).
double CrossflowChordWidth(
    int style, int baffleType, double d, double ds, double bc, double overlap, double dt);

// Plain formulas.

/// Flow-division factor of the shell style: 2 for F, G and H shells, else 1.
int FlowDivision(int style);
double ShellCrossflowArea(int style,
                          int baffleType,
                          double ds,
                          double dotl,
                          double bc,
                          double overlap,
                          double lb,
                          double dt,
                          double lpl,
                          int ndiv,
                          int ntpc,
                          double smt,
                          double xltrp);
double BundleBypassArea(
    double rowsPerStrip, double dotl, double lb, double ds, double topSpace, double bottomSpace);
double
ShellBaffleLeakageArea(int baffleType, double overlap, int ndiv, double ds, double db, double bc);
double TubeBaffleLeakageArea(int style,
                             int baffleType,
                             double bc,
                             double ds,
                             double dotl,
                             double dhole,
                             double dt,
                             double nt);
double CrossflowRowsByBaffleType(int style,
                                 int baffleType,
                                 double ds,
                                 double dotl,
                                 double overlap,
                                 double topSpace,
                                 double bottomSpace,
                                 int ntpc,
                                 double bc,
                                 double dt,
                                 double lpl,
                                 double xltrf);
/// Half the angle that the cut line of a cut bc (percent of Ds) subtends at the shell centre:
/// cos = 1 - 2 bc/100; and the same line seen from a concentric circle of diameter d.
double ShellCutAngle(double bc);
double BundleCutAngle(double bc, double ds, double d);
/// The tubes of a uniformly filled circle of diameter d (the tube-centre circle Dotl - Dt) beyond
/// the cut line, and between two cut lines at bc + 100 overlap/ds on either side.
double TubesInWindow(double nt, double bc, double ds, double d);
double TubesBetweenCuts(double nt, double bc, double overlap, double ds, double d);
double BaffleEdgeCrossflowArea(int style,
                               int baffleType,
                               double lb,
                               int ndiv,
                               int ntpc,
                               double lpl,
                               double smt,
                               double xltrp,
                               double d,
                               double ds,
                               double bc,
                               double overlap,
                               double dt);
/// Net flow area of a baffle window (ft2) over nsp parallel paths.
double TotalNetWindowFlowArea(int bType,
                              double nsp,
                              double bc,
                              double overlap,
                              double ds,
                              double dotl,
                              double nTubes,
                              double dt3);
