// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The module driver: selects the unit's type and loads its data, then does what the mode of the
/// entry point asks (a rating in a flowsheet run, the fouling factors, the kept messages), and
/// the steps it uses: the stream set-up, the save under the unit's job key.
#pragma once

#include <string>

namespace vqt {

/// Runs the driver for the kind (0 shell-and-tube, 1 double pipe).
int ExchangerDriver(int kind);

/// Classifies the unit, builds its job key and loads its saved data: 0, or -1 when the unit is
/// no exchanger the module can take.
int TypeSelection();
/// Sets up the streams of both sides, their phase behaviour and the heating curves: 0 or -1.
int StreamSetup();
/// The stream set-up and, with its changes flagged, the start of a new case: 0 or -1.
int NewCaseSetup();
/// The module's main menu until a choice leaves it: 1 when the user chose to start the case
/// anew, else 0.
int ModuleMainMenu();
/// Both heating curves in the curve editor, then their zone codes and averages: 1 when a curve
/// was edited.
int EditHeatCurves();
/// The menu of an existing unit edited as a flowsheet unit ("@CAT0", the double pipe's
/// "@CAT1"): each choice one input step, until it is left with the checks passing.
void FlowsheetEditMenu();
/// Saves the module data under the unit's job key.
int SaveModuleData();
/// The job key of the unit from its binding and the double-pipe flag.
std::string jobKey();

/// Fills the blocks of a new unit with their defaults.
void NewUnitDefaults();
/// The utility and process settings of a new unit's binding.
void InfoDefaults();

} // namespace vqt
