// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// K-values of water and one dissolved solute from the user's partial pressures over aqueous
/// solutions of the solute (K model 23, PPAQ).
#pragma once

/// The user's data description: units, concentration basis, solute, table sizes and form.
struct PPA_INT
{
    short punit;  ///< pressure unit code of the partial pressures
    short tunit;  ///< temperature unit code of the temperatures
    short basis;  ///< 0 weight percent of the solute, other mole percent
    short solute; ///< database id of the solute
    short nconc;  ///< number of concentrations Nc
    short ntemp;  ///< number of temperatures Nt
    short form;   ///< 1 Antoine form per concentration, other table
};
static_assert(sizeof(PPA_INT) == 14);

// --- Owner: the loading of the job's thermodynamic data (job start); freed at job shut-down.
extern PPA_INT* ppa_ptr;
extern float* ppa_wsol; ///< Nc concentrations [percent], ascending
extern float* ppa_ttab; ///< Nt temperatures in the data's unit
extern float* ppsol;    ///< solute partial pressures, Nc rows of Nt values
extern float* pph2o;    ///< water partial pressures, Nc rows of Nt values
extern float* asol;     ///< Antoine A of the solute per concentration (log10 p = A - B/t)
extern float* bsol;
extern float* ah2o; ///< Antoine A and B of water per concentration
extern float* bh2o;

/// Whether the partial-pressure model's own data give the component at position i its K-value:
/// water, the solute of the job's data and a listed gas of Henry's-law data. Another keeps the
/// base K-value (Soave-Redlich-Kwong's, or its vapour pressure's with electrolytes).
bool ppaq_describes(short i);

/// K-values of code 23: SRK base values, the water and solute from the partial-pressure data,
/// Henry's law for the listed gases.
void kppaq(float* y, float* x, double T, double P, float* K);
