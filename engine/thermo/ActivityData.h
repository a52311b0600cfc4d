// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Job data of the activity-coefficient K-value models: binary parameter matrices, the Wilson,
/// HRNM, GMAC, ACTX and UNIFAC work records, and the switches that select model variants.
#pragma once

#include "engine/thermo/CompRecords.h"

/// Most UNIFAC groups that one job can hold.
inline constexpr int MaxUnifacGroups = 300;

/// Wilson work record: ideal-component flags, the energy switch and the salt factors.
struct WILS_WK
{
    short ideal[MaxComps]; ///< 1: the component is treated as ideal (ln gamma = 0)
    short energies;        ///< non-zero: `para` holds interaction energies [cal/mol]
    float c[MaxComps];     ///< salt factor per component (0: from the boiling-point elevation)
};

/// Coefficients of the ACTX model: ln gamma = A + B/t + C/t^4, t in the record's unit.
struct ACT_USR
{
    short tunit; ///< temperature unit code of the display conversion `tshow`
    float A[MaxComps];
    float B[MaxComps];
    float C[MaxComps];
};

/// UNIFAC data of the job.
struct UFC
{
    short ncomp;               ///< components with group data; below 1 means no data
    short ngroup;              ///< number of groups G
    float Q[MaxUnifacGroups];  ///< group area
    float r[MaxComps];         ///< component volume (UNIQUAC r)
    float q[MaxComps];         ///< component area (UNIQUAC q)
    float l[MaxComps];         ///< bulk factor 5 (r - q) - (r - 1)
    float Mg[MaxUnifacGroups]; ///< group molecular weight
};

// --- Owner: the loading of the job's thermodynamic data (component management, job start); the
// models only read them, except GMAC, which writes pair entries for the length of one call. All
// are freed or set back to their load-time values at job shut-down (tav::resetActivityData).
extern float* para; ///< binary parameters of the K-value model, nc x nc, (i, j) at i nc + j
extern float* parb;
extern float* parc;
extern float* pard;
extern float* pare;
extern float* parf;
extern WILS_WK* wils_ptr;         ///< Wilson work record (null: no flags, `para` holds Lambda)
extern float* HRNM_Cx;            ///< HRNM coefficient c per component
extern short UCUNIQ;              ///< 1: UNIQUAC tau from a + b T energies
extern short isalt;               ///< 1-based position of the salt of the Wilson model, 0 = none
extern short ncor;                ///< 1: ideal vapour, no fugacity coefficient, no Poynting factor
extern float act_coeff[MaxComps]; ///< activity coefficients of the last kact call
extern ACT_USR* act_ptr;          ///< ACTX coefficients
extern UFC* ufc_ptr;              ///< UNIFAC data (null: none loaded)
extern short* nvki_ptr;           ///< group counts nu(k, i) at k nc + i
extern float* ufbip;              ///< group interaction a(m, n) at m G + n [K]
extern float* ufbip_b;            ///< b(m, n)
extern float* ufbip_c;            ///< c(m, n) [1/K]
extern float polym;               ///< 1-based position of the polymer component, 0 = none
extern float bx;                  ///< free-volume constant b of the polymer UNIFAC
extern float cx;                  ///< free-volume constant c of the polymer UNIFAC
extern float* A_gmac;             ///< GMAC matrices, nc x nc; V_gmac 0 marks a pair without data
extern float* R_gmac;
extern float* S_gmac;
extern float* V_gmac;

namespace tav {

/// Allocates the nc x nc parameter matrices `para` ... `parf` and the GMAC matrices, zeroed
/// (replacing those of an earlier job).
void allocActivityMatrices(short n);

/// Job shut-down: frees every record above and sets the switches to 0.
void resetActivityData();

} // namespace tav
