// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The unit table: the 48 quantities shown in engineering units with their unit options, and the
/// current option (the user's unit) of each quantity.
#pragma once

#include <cstdint>
#include <memory>

class VQ_EUTableEntry;

/// Builds the table of 48 quantities and the current-option array (all 0 but FLOW in lb and TIME in
/// sec). Runs when the library is loaded; a second call rebuilds the table from scratch.
void InitEUTable();

/// Deletes every entry with its options and frees the current-option array.
void FreeEUTable();

/// A new entry holding every option of quantity `euID` (none for an `euID` outside 0 to 47).
std::unique_ptr<VQ_EUTableEntry> CreateEUTableEntry(int euID, int nameID, const char* key);

/// The first entry, in table order, whose `euID` matches, or nullptr.
VQ_EUTableEntry* FindEUTableEntry(int euID);

/// The entry at a table position, or nullptr when the position is outside the table.
VQ_EUTableEntry* GetEUTableEntryAt(int position);

/// Number of entries (48 once the table is built).
int GetEUTableCount();

/// Current option index of the first entry with that `euID`, or -1 when no entry has it.
int GetCurrentEUOption(int euID);

/// Stores `option` as the current option of quantity `euID` and returns 1 when the quantity exists
/// and 0 <= option < its option count; otherwise returns 0 and changes nothing.
int SetCurrentEUOption(int euID, int option);

/// Stores element p of `options` as the current option of the entry at position p, for every p
/// below the smaller of `count` and the table count, where the element is a valid option of that
/// entry. Returns 1 when `count` covers the whole table, else 0.
int SetCurrentEUOptions(const int* options, int count);

/// Takes the current options from the engine's engineering-unit settings of the job; returns 1.
int SyncEUOptionsFromEngine();

namespace tav {

/// Number of unit codes in the engine's engineering-unit settings record.
constexpr int EngineUnitCodeCount = 28;

/// Takes the current options from the engine's unit codes, given in the order of the settings
/// record: time, flow, temperature, pressure, liquid volume, liquid volume rate, crude rate, vapour
/// volume, vapour volume rate, liquid density, vapour density, heat, work, heat capacity, specific
/// enthalpy, heat transfer coefficient, thermal conductivity, viscosity, surface tension,
/// thickness, diameter, length, velocity, area, solubility parameter, dipole moment, cake
/// resistance, packed-column pressure drop. A code that does not fit a quantity leaves that
/// quantity's current option as it was.
void applyEngineUnitCodes(const std::int16_t (&codes)[EngineUnitCodeCount]);

} // namespace tav
