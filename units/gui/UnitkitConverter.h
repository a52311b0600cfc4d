// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The unit converter's entry points: the quantity chooser, and the conversion sheet of one
/// quantity that writes a converted value back into the calling field.
#pragma once

class QWidget;
class VQ_EUTableEntry;

/// Opens the quantity chooser modally (only a beep while a chooser is already open).
void UnitkitConverter();

/// Refreshes the current units from the engine's settings, then opens the conversion sheet of
/// quantity `euID` seeded with `text` (a value in the quantity's current unit; "100" when empty),
/// or the chooser when `euID` is 0. When the sheet ends with OK and `target` is given, `target`
/// receives the value in the current unit ("%lg") with its whole text selected. Only a beep while
/// a sheet is already open; nothing for a quantity the unit table does not hold.
void UnitkitConverter(int euID, const char* text, QWidget* target);

/// The conversion sheet of a quantity of any unit table (the previous generation's among them),
/// with the same write-back and the same refusal while a sheet is open; the caller has brought
/// the table's current options up to date.
void UnitkitConverter(const VQ_EUTableEntry* entry, const char* text, QWidget* target);
