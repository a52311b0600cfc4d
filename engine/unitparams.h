// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Conversion of a unit operation's parameters between internal and user units: the parameters
/// whose quantity depends on a mode parameter of the unit, by unit type, and the whole-array
/// conversions that add the fixed quantities of the unit type's label file.
#pragma once

#include "engine/records.h"

#include <string>

struct SS_LAB;

/// Converts the mode-dependent parameters of the record from user to internal units, in place,
/// and writes the defaults of a freshly created unit. A record of type 0 is left alone.
void load_unit(EBUFFER* record);
/// The same from internal to user units.
void unload_unit(EBUFFER* record);

/// The engineering-unit type code of parameter `parameter` (1-based) of unit `id`: from the
/// mode-dependent table, else from the unit type's label file; 0 when nothing is known or the id
/// or the unit's type is 0 or less.
short GetEqpEngUnit(short id, short parameter);

namespace tav {
/// The engineering-unit type code that the modes of `record` give parameter `parameter`
/// (1-based); 0 when the mode-dependent table gives it none.
short modeEngCode(const EBUFFER& record, short parameter);

/// The label that parameter `parameter` (1-based) prints under where a mode of a unit of type
/// `type` makes it another quantity than its label file's (a component splitter's outlet
/// temperature that modes 3 and 4 give as degrees below the bubble point or above the dew
/// point); "" where the label file's label holds. `params[k - 1]` is parameter k. `sizeOnly` is
/// set when the unit reads only the value's magnitude, which is then the value printed.
std::string modeParameterLabel(int type, const float* params, int parameter, bool& sizeOnly);
} // namespace tav

/// Converts a whole parameter set in user units (src[1..250], src[1] the unit id) into dst in
/// internal units: the mode-dependent parameters, then parameters 2..249 by the label file's code.
/// Returns the last parameter converted through the label file, or 0 (also for a unit id of 0 or
/// less, when dst is left untouched).
short ConvertUspecToInternalUnit(float* src, float* dst);

/// The inverse of ConvertUspecToInternalUnit. label_file names a label file (the file name
/// itself) to use instead of the type's own; empty or unreadable: the type's own. For every
/// parameter converted through the label file, eng_labels[k] receives the unit label and
/// labels[k] the parameter's label (251 caller buffers of at least 30 characters each; either
/// array may be null).
short ConvertUspecToUserUnit(
    float* src, const char* label_file, float* dst, char** eng_labels, char** labels);

/// Numbers of positive (inlet) and negative (outlet) entries among all 14 connections.
short count_inlets(const EBUFFER* record);
short count_outlets(const EBUFFER* record);

/// Reads a label file into labels: by_name non-zero, name is the file name itself; by_name 0, the
/// file is the program folder's "$" name ".LAB". 1 when read, 0 when it cannot be opened.
short read_uspec_labels(const char* name, SS_LAB* labels, short by_name);

namespace tav {

/// Engineering-unit type code of a controller variable type (0 for types without one).
short variableTypeEngCode(int variableType);

} // namespace tav
