// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// How close each stream of the job is to freezing out solid carbon dioxide: the fugacity of CO2
/// in the stream's vapour (or liquid), the temperature at which solid CO2 forms at that fugacity,
/// and a mark on the streams not more than 1.5 R above it, one report line a stream.
#pragma once

#include "engine/records.h"

/// The menu command; writes into the report that its caller opened. A job without CO2 gets
/// message 733 and no report lines.
void co2s();

namespace tav::phase {

/// Temperature [R] at which solid CO2 forms at the CO2 fugacity f [psia] (above 0.001 psia).
double co2SolidTemperature(double f);
/// The report line of the stream (its id, temperature, pressure, CO2 fugacity, frost
/// temperature and the mark), when its CO2 fugacity is above 0.001 psia; co2 is the position of
/// carbon dioxide in the component list.
void co2StreamLine(short id, const SBUFFER& stream, short co2);

} // namespace tav::phase
