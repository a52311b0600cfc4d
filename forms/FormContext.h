// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Values that callers put into the form variables before they open a form: the unit-conversion
/// values, a unit's inlet and outlet streams, the current component's name and id text, and the
/// system component-name list "$CNAME.DAT".
#pragma once

#include <string>

/// Clears the values of the unit-conversion forms (double variables 6001 to 6030 and 6101).
void Init_Uconv();

/// Puts the inlet streams of a unit (in connection order) into long variables 7501 to 7514 and its
/// outlet streams, as positive numbers, into 7521 to 7534; unused slots 0. A unit below 1 changes
/// nothing.
void SetSS_IO_Streams(short unit, const short* connections);

/// Puts one stream into slot 1 to 14: an inlet (positive id) into 7500 + slot, an outlet (negative
/// id) as a positive number into 7520 + slot. Other slots or a stream of 0 change nothing.
void Load_SS_IOS(short stream, short slot);

/// Sets the current component name (string variable 8558).
void Load_Cname(const char* name);

/// Sets the current component's id as displayed (string variable 8562).
void Load_CIDStr(short id);

/// Appends the non-empty lines of the program folder's "$CNAME.DAT", each followed by CR LF, to
/// list; a missing file adds nothing.
void Load_Cname_List(std::string& list);
