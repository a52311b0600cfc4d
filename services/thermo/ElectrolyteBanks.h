// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The electrolyte databanks: the species map (EMAP), the reaction bank (ERBANK) and the
/// equilibrium-constant bank (EKCONST), each as the system's ".SF" (program folder, read only),
/// the pool's ".PF" and the user's ".UF" file, and the commands that add reactions to the
/// writable level and remove them.
#pragma once

#include <string>
#include <vector>

/// The working record of one reaction of the electrolyte system manager.
struct ElecReaction
{
    float k[5] = {};   ///< equilibrium-constant coefficients
    short sp[10] = {}; ///< species positions, 1-based in the species list; 0 empty
    float nu[10] = {}; ///< stoichiometric coefficients, negative for the reactants
    short code = 0;    ///< constant code of the constant bank
    short action = 0;  ///< databank action: 1 save, 2 remove, 0 nothing
    short source = 0;  ///< source of the constants: 2 user, 1 pool, 0 system
};

namespace tav::elec {

/// A line of the species map.
struct MapEntry
{
    std::string name;
    short comp1 = 0, comp2 = 0;
    std::vector<short> species; ///< negative: the reactant's component id differs from its own
};

/// A record of the reaction bank (ids negative for reactants) or of the constant bank.
struct BankRecord
{
    std::vector<short> ids;
    std::vector<std::string> names; ///< reaction bank only
    std::vector<float> nu;          ///< reaction bank only
    short code = 0;                 ///< constant bank only
    float k[5] = {};                ///< constant bank only
    short source = 0;               ///< 2 user, 1 pool, 0 system file
};

/// The fields of a databank line: blanks, tabs, commas and "=" separate; a text in double quotes
/// is one field.
std::vector<std::string> bankFields(const std::string& line);

/// The three levels of a databank in the order system, pool, user ("EMAP", "ERBANK", "EKCONST").
std::vector<std::string> bankFiles(const char* stem);
/// The file of the level this user may write (the pool's for a pool manager, else the user's).
std::string writableBankFile(const char* stem);

std::vector<MapEntry> readSpeciesMap(const std::string& path);
std::vector<BankRecord> readReactionBank(const std::string& path, short source = 0);
std::vector<BankRecord> readConstantBank(const std::string& path, short source = 0);
bool writeSpeciesMap(const std::string& path, const std::vector<MapEntry>& entries);
bool writeReactionBank(const std::string& path, const std::vector<BankRecord>& records);
bool writeConstantBank(const std::string& path, const std::vector<BankRecord>& records);

/// The most records a databank file holds.
inline constexpr std::size_t MaxBankRecords = 1000;

} // namespace tav::elec

/// 1 when the reaction is not balanced in charge (or holds no charged species).
short elec_charge_unbalanced(const ElecReaction& r);
/// Saves (action 1) or removes (action 2) the reaction in the writable species map, reaction bank
/// and constant bank; an unbalanced reaction is refused with message 4241. Returns 1 when saved.
short elec_save_reaction(const ElecReaction& r);
/// Menu command: a reaction entered in form "ELER" is added to the writable databanks.
void ADDElecRxns();
/// Menu command: a reaction chosen from the writable reaction bank is removed with its species
/// map entry and its constants; 1 when a reaction was chosen.
short DeleteElecRxn();
