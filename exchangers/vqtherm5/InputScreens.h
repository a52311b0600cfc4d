// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input screens of the shell-and-tube exchanger: each runs its form of the form layer on a
/// working record built from the module blocks and writes the confirmed record back, and the
/// input data menu that walks them with their checks (each screen shown again while its check
/// fails, at most ten times).
#pragma once

namespace vqt {

/// The general screen "ypgene": the form's result (the record is written back whatever it is).
int GeneralScreen();
/// The tube screen "yptube": 1 when confirmed.
int TubeScreen();
/// The shell screen "ypshel": 1 when confirmed.
int ShellScreen();
/// The baffle screen "ypbaff": 1 when confirmed.
int BaffleScreen();
/// The nozzle screen "ypnozz": 1 when confirmed.
int NozzleScreen();
/// The clearance screen "ypclea": 1 when confirmed.
int ClearanceScreen();

/// The material screen "ypmate" (the Material block and the tube metal's density and modulus):
/// 1 when confirmed.
int MaterialScreen();
/// The miscellaneous screen "ypmisc" on its block: the form's result.
int MiscellaneousScreen();
/// The design-limit screen "ypdvrang": the limits, allowances, the design excess area in percent
/// and the design's sizing switches, all stored back.
void DesignRangeScreen();

/// The kettle screen "ypkett", shown again with the kettle's defaults while its recompute
/// request is set; then the offers to take the kettle lines' diameters for the shell nozzles.
int KettleScreen();
/// The thermosyphon screen "yptherms" (the loop's settings, the process outlet vapour fraction
/// and the pipe group), shown again with the defaults of the kind while its recompute request is
/// set; then the offers to take the lines' diameters for the process side's nozzles.
int ThermosyphonScreen();
/// The reboiler of a reboiler-class exchanger: its kind from the process types of a new case,
/// and the kettle's or thermosyphon's screen (for an existing case when the user asks for it).
void ReboilerSelection(int existing);

/// The user material of tube code 163: "ypuserma" with five temperatures (R) and five
/// conductivities (Btu/hr-ft-F), stored back into the Material block's pairs on OK. Two pairs or
/// more with a temperature above 0 give the conductivity table "User Material" interpolated over
/// the sixteen temperatures of the material data; fewer make the tube material 0 (its table
/// read). 1 when the user's table was built, 0 when cancelled, -1 when it fell back to material 0.
int UserMaterialStep();
/// The catalogue finned tube of the code into the Finned Tube block; its fin conductivity from
/// the fin material at the mean tube-side temperature when the catalogue gives none, and that
/// conductivity as the tube wall's. The catalogue call's result.
int FinnedTubeSetup(int code);
/// The fin screen "ypfint" on the Finned Tube block (fins per inch shown per user diameter
/// unit): the form's result, the block written back only when confirmed.
int FinScreen();
/// The turbulator screen "ypturbu": shown again while its cross-sectional area is not below the
/// tube's flow area (message 25749); a cancel keeps the two values.
void TurbulatorScreen();

// The steps of the input menus, each a screen with its check and its follow-ups; 1 when a
// screen was confirmed.
/// Tubes: the tube screen of the kind with the finned-tube data and the turbulator; fins once
/// after the screen loop when `finsOnce`.
int TubeStep(bool finsOnce);
/// Shell: the shell screen of the kind, a requested tube count computed and shown; a cancel
/// restores the block.
int ShellStep();
/// Baffles, with the cut shown as a window share when its basis is the area.
int BaffleStep();
/// Nozzles of the kind, repeated by the nozzle check.
int NozzleStep();
/// Materials of the kind, the user material and the tube material's conductivity table.
int MaterialStep();

/// The general screens with their check and the design follow-ups: 1 when the general screen
/// was confirmed at least once.
int GeneralScreens(int existing);
/// The input screens one after the other (`sequential` 1: general unless skipped, tubes, shell,
/// baffles, nozzles, clearances, materials, miscellaneous, reboiler; a double pipe ends at
/// materials) or one at a time from the input menu ("@AB00", the double pipe's "@AE00"), each
/// repeated by its check: 1 when any screen was confirmed.
int InputDataMenu(int sequential, int existing, int skipGeneral);

} // namespace vqt
