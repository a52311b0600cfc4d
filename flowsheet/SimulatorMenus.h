// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The thin commands of a flowsheet job's menus (Thermodynamics, Streams, Specifications,
/// Output): each checks its enabling rule and calls the one entry point that opens its forms or
/// writes its report. Commands whose windows this build does not have are not in the table and
/// stay greyed.
#pragma once

class CLoggerDoc;

namespace tav {

inline constexpr unsigned KValuesCommand = 40076;
inline constexpr unsigned EnthalpyCommand = 40077;
inline constexpr unsigned EditBipsCommand = 40079;
inline constexpr unsigned ImportCapeOpenCommand = 35023;
inline constexpr unsigned CopyStreamCommand = 32813;
inline constexpr unsigned AllUnitOpsCommand = 40081;
inline constexpr unsigned SelectUnitOpsCommand = 40080;
inline constexpr unsigned CopyUnitOpsCommand = 32879;
inline constexpr unsigned ConvergenceCommand = 40057;
inline constexpr unsigned EngineeringUnitsCommand = 40056;
inline constexpr unsigned ReportCommand = 40116;
inline constexpr unsigned JobNoteCommand = 32988;
/// The Tools menu's converter of engineering units and the desktop calculator (the main window
/// carries them out).
inline constexpr unsigned UnitsCalculatorCommand = 40126;
inline constexpr unsigned SimpleCalculatorCommand = 33020;

/// Whether id is one of these commands; enabled then says whether it may run now (the job's
/// document, and an ID-entry dialog open or not).
bool IsSimulatorMenuCommand(unsigned id, const CLoggerDoc* doc, bool idDialogOpen, bool& enabled);
/// Carries out one of these commands; false when id is none of them.
bool RunSimulatorMenuCommand(unsigned id);

} // namespace tav
