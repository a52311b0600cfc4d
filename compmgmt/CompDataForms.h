// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ten forms of the component data editor, one routine per form: each builds the record its
/// form edits from the editor's copies of a component's four records, runs the form and copies the
/// record back. Nothing is written to the database here; the editor writes the records when the
/// user leaves the component. Also the DIPPR correlation blocks of a component, by data id, that
/// the report and the plots read.
#pragma once

#include "engine/thermo/CompRecords.h"

#include <cstdint>

#pragma pack(push, 1)
/// The record of the form "CMIN" (60 bytes).
struct CMIN_RECORD
{
    float mw, tc, pc, omega, sg;
    float ighc[6];
    char name[16];
};
/// One DIPPR correlation block of the correlation forms (38 bytes); temperatures in kelvin.
struct DIPPR_BLOCK
{
    std::int16_t eq;
    float tmin, tmax;
    float vmin, vmax; ///< values at the range ends, shown only
    float c[5];
};
#pragma pack(pop)
static_assert(sizeof(CMIN_RECORD) == 60 && sizeof(DIPPR_BLOCK) == 38);

namespace tav {

/// Where a component's DIPPR correlation lives in its records: equation number and range in the
/// chemistry record (R), coefficients in the record that holds that correlation.
struct DipprRef
{
    std::uint16_t* eq = nullptr;
    float* tmin = nullptr;
    float* tmax = nullptr;
    float* c = nullptr; ///< coefficients A to E
};

/// The correlation of data id 65 to 77 (65 solid density ... 77 surface tension); a reference of
/// null pointers for any other id.
DipprRef dipprRef(int dataId, CP_RECORD* cp, CHEMC_RECORD* chem, COMP_MISC* misc);

/// Value of the correlation at t [K], in the correlation's own (SI) units; 0 for equation 0.
double dipprValue(const DipprRef& ref, double t, double tcK);

/// The view-only flag of the open component (0 editable, 2 view only) and the result of the last
/// form run, shared between the editor and its forms.
short& compEditViewOnly();
short& compEditLastForm();

/// What is done with one component's records once they are read (the report, the plots).
using CompDataAction = int (*)(
    short id, CP_RECORD* cp, CHEMC_RECORD* chem, COMP_MISC* misc, ION_DATA* ion, short* work);

/// Reads database component id (zeroed records when it cannot be read), sets the forms' component
/// name, molecular weight and critical constants for the user's equations, calls action and
/// clears them again; 0 for an id below 1 (nothing done), else 1.
short runOnComponent(short id, CompDataAction action);

} // namespace tav

// One routine per form; each returns the form's result (16 bits).
short Edit_CMIN(
    short id, CP_RECORD* cp, CHEMC_RECORD* chem, COMP_MISC* misc, ION_DATA* ion, short* work);
short Edit_CBASIC(
    short id, CP_RECORD* cp, CHEMC_RECORD* chem, COMP_MISC* misc, ION_DATA* ion, short* work);
short Edit_CDENS(
    short id, CP_RECORD* cp, CHEMC_RECORD* chem, COMP_MISC* misc, ION_DATA* ion, short* work);
short Edit_CVPHOV(
    short id, CP_RECORD* cp, CHEMC_RECORD* chem, COMP_MISC* misc, ION_DATA* ion, short* work);
short Edit_CCP(
    short id, CP_RECORD* cp, CHEMC_RECORD* chem, COMP_MISC* misc, ION_DATA* ion, short* work);
short Edit_CVIS(
    short id, CP_RECORD* cp, CHEMC_RECORD* chem, COMP_MISC* misc, ION_DATA* ion, short* work);
short Edit_CTCST(
    short id, CP_RECORD* cp, CHEMC_RECORD* chem, COMP_MISC* misc, ION_DATA* ion, short* work);
short Edit_CUNIFAC(
    short id, CP_RECORD* cp, CHEMC_RECORD* chem, COMP_MISC* misc, ION_DATA* ion, short* work);
short Edit_COTHER(
    short id, CP_RECORD* cp, CHEMC_RECORD* chem, COMP_MISC* misc, ION_DATA* ion, short* work);
short Edit_CELEC(
    short id, CP_RECORD* cp, CHEMC_RECORD* chem, COMP_MISC* misc, ION_DATA* ion, short* work);
