// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Shared globals of the thermodynamic models: option switches set with the job's thermodynamic
/// options, per-job work records filled by the component pre-calculation, and the exchange areas
/// and counters of the K-value and enthalpy dispatchers.
#pragma once

#include "engine/QuantityCodes.h"
#include "engine/thermo/CompRecords.h"

// The K-value and enthalpy model codes `modek`, `modeh`, their keyword tables `km`, `hm` and the
// stop flag `Esc_Calc` belong to the run state (engine/SimState.h).

/// Positions of the components that the models treat specially, found by database id; -1 when the
/// component is not in the job. Field pNN holds the position of database id NN.
struct COMP_POSITION
{
    short p62, p49, p50, p63, p429, p250, p428, p1, p2, p4, p46, p47, p48, p22, p3, p744, p1298,
        p104, p431, p23, p430, p117, p176, p135, p174, p113, p51, p438;
};
static_assert(sizeof(COMP_POSITION) == 56);

/// Grayson-Streed work record: sqrt(a), b and the regular-solution liquid volume by position.
struct GS_WK
{
    float sqa[MaxComps]; ///< sqrt(0.4278 Tc^2.5 / Pc)
    float b[MaxComps];   ///< 0.0867 Tc / Pc
    float vl[MaxComps];  ///< liquid molar volume for the regular solution, cm3/mol
};

/// Signature of the user-added K-value function (y, x, T [R], P [psia], K).
using UAM_AddkFunction = void (*)(float* y, float* x, double T, double P, float* K);
/// Signature of the user-added enthalpy function (f, T [R], P [psia], phase, H [Btu]).
using UAM_AddhFunction = void (*)(float* f, double T, double P, short phase, double* H);

// --- Thermodynamic options. Owner: the loading of the job's thermodynamic options (component
// management); the models only read them (or change them for the duration of one call). Reset to
// their load-time values at job shut-down (tav::resetThermoState).
extern short imms;         ///< non-zero: water is immiscible (free water)
extern short i3pf;         ///< 1: three-phase vapour-liquid-liquid K-values
extern short igscs;        ///< 1: amine/sour-water branch runs the hydrocarbon model first
extern short idry;         ///< 1: the free-water step sets the water K only
extern short ignore_elec;  ///< non-zero: electrolyte species are ignored by the models
extern short eleh;         ///< electrolyte liquid enthalpy and entropy through the ionic routines
extern short ihtsl;        ///< 1: add the heat of solution after the enthalpy model
extern short mvass;        ///< vapour-association correction switch
extern short CP_option;    ///< 1: DIPPR ideal-gas heat capacity where a component has it
extern short K_trace;      ///< trace level of the K-value models; above 2 every K is printed
extern short nsolid;       ///< number of solid components
extern short isolid[20];   ///< 1-based component numbers of the solid components
extern short n_Henry;      ///< number of components treated by Henry's law
extern short is_henry[20]; ///< their 1-based component numbers
extern short latecomp[MaxComps]; ///< 1-based components given to the latent-heat model in MIXH
extern short COPPOption[200];    ///< switches that send single properties to a CAPE-OPEN package
extern void* capeTPP;            ///< the job's foreign CAPE-OPEN property package (none: null)
extern void* capeTMO;            ///< its material object
extern short ntw, npw;           ///< size of the user table of the water fugacity coefficient
extern float* tw;                ///< its temperatures, R
extern float* pw;                ///< its pressures, psia
extern float* wtr_phi;           ///< its values, ntw x npw
extern double* cp_kopp;          ///< heat capacity of each species by Kopp's rule, cal/(mol K)
extern double bpiConv; ///< ft3/h per barrel per day of standard liquid volume (0.233940952)
extern float zero;     ///< the float 0

// --- Per-job data of the component pre-calculation. Owner: component management (job start);
// reset at job shut-down.
extern COMP_POSITION posit; ///< positions of the specially treated components
extern GS_WK* gs_ptr;       ///< Grayson-Streed work record (null until filled)

// --- State of the dispatchers. Owner: the K-value and enthalpy dispatchers.
// The call counters nKvalCall and nEnthCall are kept with the run-control counters.
extern float KVL_WatFrac;            ///< liquid water fraction during a K-value call; 0 outside one
extern float kdry[MaxComps];         ///< K-values before the free-water correction of the last call
extern float hidlx;                  ///< last mixture ideal-gas enthalpy computed, Btu/lbmol
extern short user_add;               ///< 1 while a user-added model function runs
extern UAM_AddkFunction pUAM_AddkXX; ///< user-added K function; set by the user-model bridge
extern UAM_AddhFunction pUAM_AddhXX; ///< user-added enthalpy function; set by the bridge

// --- Exchange area of the user K equations; allocated for the duration of one call.
extern float* Kval_X;
extern float* Kval_Y;
extern float* User_K;
extern float Kval_T;
extern float Kval_P;

namespace tav {

/// Job shut-down: sets the globals above back to their load-time values (positions -1, switches 0,
/// counters 0) and frees the Grayson-Streed work record.
void resetThermoState();

} // namespace tav
