// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the input checks share: the unit parameters in `uspec` read as the checks read them (pN
/// as a float, int(pN) truncated toward zero to 16 bits, the unit's id from parameter 1), the
/// counted messages of the unit being checked, and the ids of all unit records.
#pragma once

#include "engine/recstore.h"

#include <string>
#include <vector>

namespace tav::checks {

/// A float parameter as a whole number truncated toward zero, held to 16 bits (not a number:
/// the lowest).
short whole(float v);

/// Parameter n (1..250) of the unit being checked.
float p(int n);
/// Parameter n as a whole number.
short ip(int n);
/// The unit being checked.
short unitId();

/// Error n (counted) for the unit being checked.
void error(short n);
/// Warning n (counted, unless breaks are off) for the unit being checked.
void warning(short n);
/// Error n and warning n whose text takes, after the unit's id, the limit the value passed: a
/// value of an internal unit of Get_Eng_Field's code `code`, printed in the job's unit.
void limitError(short n, double limit, int code);
void limitWarning(short n, double limit, int code);

/// The type of the unit being checked (set by the dispatcher before its type's check runs).
void setCheckedType(short type);

/// Refuses parameter n of the unit being checked with numbered message `number`, whose text
/// takes in its %s the unit, the parameter's number and label and its value ("Error: %s: it must
/// not be negative."); counted as an error. Nothing when the parameter tables refuse the value:
/// the data check's refusal of it stands for both.
void parameterError(short number, int n);
/// The same as a counted warning.
void parameterWarning(short number, int n);
/// Whether the parameter tables refuse the value of parameter n of the unit being checked: a
/// type's own message of the same fault is then left out, the tables' refusal naming it.
bool refusedByTables(int n);
/// Whether parameter n of the unit being checked lies outside the domain the tables give it,
/// whether or not this check's refusal names it: a type's check that would walk records by the
/// value (a count) leaves such a value to the tables' refusal.
bool outsideDomain(int n);
/// Whether parameter n of the unit being checked holds a value outside the domain the tables
/// give it (a code outside the code file's list too) that this check's own refusal of the
/// tables does not name: after a unit's form, which leaves the codes to the type's check, the
/// type's message names it; the data check's refusal of the tables names it there. The tables
/// own the range: a type's check asks them rather than repeat it.
bool outsideTablesUnnamed(int n);
/// A counted warning of parameter n past a fixed limit of an internal unit of Get_Eng_Field's
/// code `code`: message `number` takes the parameter named with its value, then the limit, both
/// in the job's unit ("Warning: %s: a pressure drop is above %s.").
void parameterLimitWarning(short number, int n, double limit, int code);

/// True when the unit's tray-sizing or packing-section file of that kind opens; looked up
/// without adding an entry to the job's file list.
bool ratingFileOpens(const char* kind);
/// In a steady-state job, the refusals of a column (`kind` in the message: "tower", "SCDS")
/// whose pressure-profile option 194 (2 tray sizing, above 2 packing sections) names a rating
/// file that does not open, by option, parameter and file (without a kind, the warnings 4118
/// and 4119 of a column whose option is no parameter of the job's); with tray sizing, or
/// with the report's tray rating of a column with tray sizing set (parameter 60), the refusals
/// of the tray sections the rating would not take, in a column of `stages` stages (0: not
/// known), each naming its file and record.
void ratingFileWarnings(int option, short stages = 0, const char* kind = nullptr);
/// An option of a unit that reads a file: the unit's kind in messages ("tower", "SCDS"), the
/// option's name and value, its parameter, what it takes from the file, the file as the message
/// names it ("the unit's file PP"), whether it opens, and what to give instead of the option.
struct OptionFile
{
    const char* unit;
    const char* option;
    int value;
    int parameter;
    const char* takes;
    std::string file;
    bool opens;
    const char* instead;
};
/// Refuses an option whose file the job does not give or that does not open, naming the unit,
/// the option, its parameter and the file: the unit would otherwise solve as if the option had
/// not been chosen. Nothing when the file opens.
void optionFileError(const OptionFile& option);
/// The profile files of a column: its profile option (parameter `reloadParameter`, 2 to 5: the
/// stage estimates of the unit's file E) and, in a steady run, its pressure-profile option 194
/// of 1 (the unit's file PP), each refused when its file does not open.
void profileFileErrors(const char* kind, int reloadParameter);
/// Refuses a column whose efficiency option (`option`, parameter `parameter`: 1 the stage
/// efficiencies of the unit's file OEFF, 2 the component efficiencies of its file EFF) names a
/// file that does not open: the column would otherwise solve with other efficiencies than the
/// ones asked. `kind` names the column in the message ("tower", "SCDS").
void efficiencyFileError(int option, int parameter, const char* kind);
/// The tray sections of unit `id`'s tray sizing file that the rating would not take as they
/// stand, in a column of `stages` stages (0: not known): each as the data check refuses it,
/// "unit 1: FILE, record 2 (tray section 2): ...". Empty when all hold.
std::vector<std::string> traySizingFaults(short id, short stages);
/// The same for every column of the job with a tray sizing file that opens, whatever its rating
/// option: what opening the job in the window tells of them.
std::vector<std::string> jobTraySizingFaults();

/// The ids of all unit records in ascending order (the record store's list).
using ::tav::allUnitIds;
/// The ids of all stream records in ascending order (the record store's list).
using ::tav::allStreamIds;

} // namespace tav::checks
