// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The converter of the older product generation's equipment input file (".EQS") of the current
/// case into the case's unit-operation store, for the unit operations of a converted drawing.
#pragma once

#include <functional>

namespace vq4 {

class UnitOpDataArray;

/// @name The conversion of one record's values by equipment type
/// values points at the record's value 0; count is 55 (288-byte records) or 250 (1148-byte
/// records); only the loop uses it.
/// @{
void ConvertLOOPInput(UnitOpDataArray* data, const float* values, int count);
void ConvertSRECInput(UnitOpDataArray* data, const float* values, int count);
void ConvertBREAInput(UnitOpDataArray* data, const float* values, int count);
void ConvertDVSLInput(UnitOpDataArray* data, const float* values, int count);
void ConvertDLAYInput(UnitOpDataArray* data, const float* values, int count);
void ConvertCVALInput(UnitOpDataArray* data, const float* values, int count);
void ConvertPIDCInput(UnitOpDataArray* data, const float* values, int count);
void ConvertRAMPInput(UnitOpDataArray* data, const float* values, int count);
/// @}

/// Converts the case's older equipment file: recIDOf gives the record id of the converted
/// drawing's unit operation with an older user id (0: none, the record is skipped).
void ConvertUnitOpInputRecords(const std::function<unsigned(int userID)>& recIDOf);

} // namespace vq4
