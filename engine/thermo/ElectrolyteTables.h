// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The electrolyte data of a job: reactions with their stoichiometry and equilibrium constants,
/// Henry's-law coefficients, precipitating species, the element balance matrix, the species map,
/// the Pitzer and ion parameters and the electrolyte NRTL parameter arrays. The electrolyte data
/// load of the component management fills them; the electrolyte models read them.
#pragma once

#include "engine/CompData.h"
#include "engine/thermo/CompRecords.h"

#include <vector>

inline constexpr int MaxReactions = 100;      ///< equilibrium reactions of a job
inline constexpr int MaxReactionTerms = 10;   ///< species of one reaction
inline constexpr int MaxPrecipitates = 20;    ///< species that may precipitate
inline constexpr int MaxAtomColumns = 20;     ///< atom balances, splits included
inline constexpr int MaxAtomFileColumns = 24; ///< element columns of the job's atom file
inline constexpr int MaxHfTables = 50;        ///< temperature tables of formation data

/// Stoichiometry of one reaction: species numbers (position + 1, 0 for an empty slot) and their
/// coefficients, negative for the reactants; term k in slot k.
struct ESTOI
{
    short sp[MaxReactionTerms];
    float nu[MaxReactionTerms];
};

/// Equilibrium constant of one reaction: ln K = c0 + c1/T + c2 ln T + c3 T + c4 T^2 (T in K), and
/// the two reaction flags of the job's electrolyte file (flag A 1: mole-fraction activities).
struct EQ_CONST
{
    float c[5];
    short flagA;
    short flagB;
};

/// Sums over a reaction's terms of coefficient x Gibbs energy of formation, x heat of formation
/// (cal/mol) and x heat capacity (cal/(mol K)) of the species.
struct GHCP
{
    float dg, dh, dcp;
};

/// Henry's-law coefficients of a component: H = exp(c0 + c1/T + c2 ln T + c3 T) atm kg/mol with
/// T in K; c0 = 0: the component does not dissolve by Henry's law.
struct E_HENRY
{
    float c[4];
};

/// Element counts of one component or species by atom column.
struct ATOMCOUNT
{
    short n[MaxAtomColumns];
};

/// Temperature table of one species' formation data: m points of two values each.
struct HF_DATA
{
    short id, type, m;
    float a[20], b[20];
};

// Owner: the electrolyte data load of the component management (load_elec fills them, free_elec
// releases them); reset at job shut-down.
extern ESTOI* esto[MaxReactions];
extern EQ_CONST* eqt[MaxReactions];
extern GHCP* dghcp[MaxReactions];
extern E_HENRY* ehc[MaxComps];
extern short no_precip;                      ///< number of precipitating species
extern short solid_species[MaxPrecipitates]; ///< their species numbers (position + 1)
extern short species_map[MaxComps];          ///< component position of each species, -1 none
extern short pos_h2o;                        ///< species position of water, -1 none
extern short n_atom;                         ///< atom columns in use
extern short id_atom[MaxAtomColumns];        ///< file column of each (+1000 for each split)
extern short skip_atom[MaxAtomColumns];      ///< 1: the column's balance depends on earlier ones
extern ATOMCOUNT* atom_comp[MaxComps];
extern ATOMCOUNT* atom_species[MaxComps];
extern std::vector<short> skip_comp_atom; ///< 100 flags: the same over the neutral species
extern std::vector<double> fs_frac, gam_frac;
extern std::vector<double> kopp_store; ///< the values `cp_kopp` points at
extern std::vector<double> S_Ln_ActM, S_Ln_ActC, S_Ln_ActA;
extern std::vector<float> S_Ln_Gam, E_L0, E_L1;

// Pitzer parameters, nspecies x nspecies row-major (p_tip nspecies^3).
extern std::vector<float> b0, b1, b2, c0, b0a, b0b, b0c, p_tip;
extern std::vector<short> eq_form;
extern short has_tbip; ///< 1: at least one ternary parameter was read
extern short i22;      ///< 1: the species hold a +2 and a -2 ion
extern short n_hf_table;
extern std::vector<short> id_hf_table;
extern HF_DATA* hf_table[MaxHfTables];

// Electrolyte NRTL: solvents, cations and anions and their parameter arrays (index formulas in
// compmgmt/ElectrolyteNrtl.h).
extern short nsolv, ncation, nanion, nsc, nanc, nans, is_water;
extern std::vector<short> ID_nsc;
extern std::vector<double> zc, za, rc, ra, Am, Bm, Cm;
extern std::vector<double> TmmA, TmmB, Alphamm;
extern std::vector<double> TcamA, TcamB, TcamC, Alphacam, TmcaA, TmcaB, TmcaC;
extern std::vector<double> TacacA, TacacB, TacacC, TcacaA, TcacaB, TcacaC;
extern std::vector<double> Tau_im, Gim, Tau_icac, Gicac, Tau_iaca, Giaca, Alphacm, Alphaam;

// Owner: the electrolyte system manager of the thermodynamic options.
extern short Isearch;      ///< 1 after a fresh species search, until the first manager pass ends
extern short regress_elec; ///< 1 while the electrolyte data regression drives the manager

namespace tav {

/// Releases every table above and clears the pointers; the counts and flags stay.
void releaseElectrolyteTables();

} // namespace tav
