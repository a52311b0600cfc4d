// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Per-job data tables of the special models that the component pre-calculation loads from data
/// files or derives from the component records: the vapour-association list, the enthalpy table
/// of associating hydrogen fluoride, the heats of solution and the Lennard-Jones parameters.
#pragma once

/// The vapour-association list: up to five associating components of the job.
struct VASS_PAR
{
    short n;         ///< number of associating components, 0 to 5
    short pos[5];    ///< their positions in the job's component list
    short id[5];     ///< their database ids
    short degree[5]; ///< association degree (2 for a dimer)
    float a[5];      ///< first equilibrium-constant parameter
    float b[5];      ///< second equilibrium-constant parameter
};
static_assert(sizeof(VASS_PAR) == 72);

/// Tabulated heats of solution of up to three solutes.
struct H_SOLN
{
    short n;           ///< number of points of every block, at most 20
    short id[3];       ///< database ids of the solutes (0: empty block)
    short mode[3];     ///< mode codes; the first block's 1 rebuilds the liquid enthalpy first
    short basis[3];    ///< 0 moles of the others per mole of solute, 1 mole %, 2 weight %
    float conc[3][20]; ///< concentrations of each block
    float heat[3][20]; ///< heats of solution, Btu per lbmol of solute
};
static_assert(sizeof(H_SOLN) == 500);

// --- Owner: the loading of the job's thermodynamic data (job start); the pointers are cleared at
// job shut-down.
extern VASS_PAR* vassp; ///< vapour-association list (read when mvass is on)
extern short nhfp;      ///< number of pressures of the hydrogen fluoride enthalpy table
extern short nhft;      ///< number of its temperatures
extern float* hfp;      ///< its pressures [psia]
extern float* hft;      ///< its temperatures [F]
extern float* hfh_tab;  ///< nhfp rows of nhft enthalpy corrections [Btu/lb]; 0: no point
extern H_SOLN* xhtsl;   ///< heats of solution (read when ihtsl is 1)
extern float* Ed;       ///< Lennard-Jones energy parameter epsilon/k of each component [K]
extern float* Qd;       ///< Lennard-Jones size parameter sigma of each component [Angstrom]
extern float* Vmol;     ///< liquid molar volume at the normal boiling point [cm3/mol]
