// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's input checks of its unit operations: the dispatch by unit type, the check
/// of every unit before a run, the check of one unit in a message window after its form, and the
/// checks of each type. Every finding is a numbered error or warning of the engine's message file,
/// printed with the unit id and counted; a check never stops the program.
#pragma once

#include <string>
#include <vector>

struct EBUFFER;

namespace vq4 {

/// Copies the record's parameters into `uspec` (1 to 250), its inlet and outlet counts into
/// `nsin` and `nsout`, and runs the check of its type (type 0 and the types without a check do
/// nothing). A crude tower's parameter 2 comes back as its total number of stages.
void check_unit_input(EBUFFER* record);
/// Checks every unit of the job whose id is in the selection (at most 500 ids; an empty
/// selection, first id 0 or less, checks every unit).
void check_all_units(const short* selection, int count);
/// Checks the unit in a message window that asks "Ignore errors and warnings ? [Y][N]" when
/// something was printed: 0 to accept the input, 1 to return to the unit's form. A Gibbs reactor
/// is accepted unchecked.
short check_unit_in_window(EBUFFER* record);

/// Errors and warnings counted by the checks since the counts were last taken, and what each
/// error and each warning said (added to errorLines and warningLines when given); taking them
/// clears them.
void takeUnitCheckCounts(short& errors,
                         short& warnings,
                         std::vector<std::string>* errorLines = nullptr,
                         std::vector<std::string>* warningLines = nullptr);

/// @name Checks of the single unit types, over `uspec`, `nsin` and `nsout`
/// @{
void check_divi();
void check_csep();
void check_mixe();
void check_flas();
void check_vesl();
void check_valv();
void check_pump();
void check_comp();
void check_htxr();
void check_llvf();
void check_pgen();
void check_fire();
void check_sref();
void check_shor();
void check_cont();
void check_lngh();
void check_pipe();
void check_reac();
void check_krea();
void check_gibs();
void check_erea();
void check_fltr();
void check_cfug();
void check_wash();
void check_cycl();
void check_hcyc();
void check_vscr();
void check_espt();
void check_scre();
void check_bagh();
void check_drye();
void check_crys();
void check_csed();
void check_crsh();
/// @}

/// @name Checks of the column types
/// @{
void check_extr();
void check_towr();
void check_scds();
/// The crude tower, from its column record "C"; leaves its total stages in `uspec[2]`.
void check_tpls();
/// @}

} // namespace vq4
