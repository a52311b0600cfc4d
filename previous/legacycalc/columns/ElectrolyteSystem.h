// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's electrolyte system of a job: the tables loaded at the start of a run
/// from the job's reaction file ".ELE", its atom file ".ATM", its Pitzer and electrolyte NRTL
/// parameter files and the program folder's databases (the engine's own electrolyte load, run
/// under the previous engine's rules), their release, and a new reaction file made from the
/// reaction bank ERBANK for the job's species.
#pragma once

#include <string>

namespace vq4 {

/// While it lives, the engine's job files (`job_path`, `infile`) are those of the previous job
/// (its folder and case code), so that the engine's electrolyte load and writers read and write
/// the previous job's ".ELE", ".ATM", ".PZ2" and electrolyte NRTL files, and, when none is open,
/// the engine's numbered messages come from the message file of the previous engine's system
/// folder; the settings it found are restored after.
class PreviousJobFiles
{
public:
    PreviousJobFiles();
    ~PreviousJobFiles();
    PreviousJobFiles(const PreviousJobFiles&) = delete;
    PreviousJobFiles& operator=(const PreviousJobFiles&) = delete;

private:
    std::string m_path, m_code;
    bool m_messages = false; ///< the message file was opened here
};

/// Releases and reloads the electrolyte system tables of the job. Without species it only
/// releases them; a job without its ".ELE" has no electrolyte system (`nspecies` 0) and runs; an
/// atom file that cannot be written ends the run through the engine's fatal exit (message 1758),
/// leaving the job's files as they were. The input check runs at the end (message 2806 when it
/// fails).
void db_elec();

/// Frees every electrolyte system table and clears its pointer.
void free_elec();

/// Writes the job's ".ATM" afresh from the element matrix of its components and species and
/// fills the Kopp's-rule heat capacity of each species (`cp_kopp`).
void create_elec_atom_file();

/// The options a new reaction file gives a job with the species ids: the activity method
/// (1 electrolyte NRTL with any of the ids 1007, 1017, 1572, 1574, 1010, 1042, 1033, 1052, 1226
/// or 1298, else 0 Pitzer), the electrolyte enthalpy switch (on) and the enthalpy mode (7); id
/// 744 then gives method 0, the switch off and mode 8, id 1298 the switch off and mode 8.
struct ElectrolyteOptions
{
    short method = 0;
    short eleh = 1;
    short modeh = 7;
};
ElectrolyteOptions electrolyteOptionsFor(const short* ids, short count);

/// Writes the job's new ".ELE" for the species ids: every reaction of the reaction bank whose
/// species are all among them (at most 30), no Henry lines and no precipitating species, one line
/// of five zero constants per reaction (the constants then come from the species' formation
/// data), the method of electrolyteOptionsFor and a form flag 0 per reaction. Unless `fixed`,
/// the job's electrolyte enthalpy switch and enthalpy mode are set as electrolyteOptionsFor gives
/// them. Returns the number of reactions written; -1, with `why` naming the file, when the bank
/// cannot be read or the file cannot be written (the job's file is then unchanged).
int writeNewElectrolyteFile(const short* ids, short count, bool fixed, std::string& why);

} // namespace vq4
