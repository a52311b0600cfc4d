// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The recycle convergence settings and comparison tolerances of the case's talk file (".TLK"),
/// handed to the job's convergence settings and tolerances.
#pragma once

/// Reads the current case's talk file, when it exists, and applies its maximum recycle
/// iterations (20 for a value not above 0), convergence method (the stored number plus one),
/// Wegstein bounds and dominant-eigenvalue value with their acceleration setting, and the
/// tolerances of temperature, pressure, vapour fraction, heat rate and flow rate. A file that
/// ends early keeps the values applied so far.
void ParseRellsTLKFile();
