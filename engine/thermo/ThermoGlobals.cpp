// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Definitions of the shared globals of the thermodynamic models and their job reset.
#include "engine/thermo/ThermoGlobals.h"

#include "engine/jobreset.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ModelAvailability.h"

#include <cstring>

namespace {

COMP_POSITION noPositions()
{
    COMP_POSITION p;
    short* f = reinterpret_cast<short*>(&p);
    for (size_t k = 0; k < sizeof(p) / sizeof(short); ++k)
        f[k] = -1;
    return p;
}

} // namespace

short imms = 0;
short i3pf = 0;
short igscs = 0;
short idry = 0;
short ignore_elec = 0;
short eleh = 0;
short ihtsl = 0;
short mvass = 0;
short CP_option = 0;
short K_trace = 0;
short nsolid = 0;
short isolid[20] = {};
short n_Henry = 0;
short is_henry[20] = {};
short latecomp[MaxComps] = {};
short COPPOption[200] = {};
void* capeTPP = nullptr;
void* capeTMO = nullptr;
short ntw = 0;
short npw = 0;
float* tw = nullptr;
float* pw = nullptr;
float* wtr_phi = nullptr;
double* cp_kopp = nullptr;
double bpiConv = 0.233940952;
float zero = 0.0f;

COMP_POSITION posit = noPositions();
GS_WK* gs_ptr = nullptr;

float KVL_WatFrac = 0.0f;
float kdry[MaxComps] = {};
float hidlx = 0.0f;
short user_add = 0;
UAM_AddkFunction pUAM_AddkXX = nullptr;
UAM_AddhFunction pUAM_AddhXX = nullptr;

float* Kval_X = nullptr;
float* Kval_Y = nullptr;
float* User_K = nullptr;
float Kval_T = 0.0f;
float Kval_P = 0.0f;

namespace tav {

void resetThermoState()
{
    imms = i3pf = igscs = idry = ignore_elec = eleh = ihtsl = mvass = CP_option = K_trace = 0;
    nsolid = n_Henry = 0;
    std::memset(isolid, 0, sizeof(isolid));
    std::memset(is_henry, 0, sizeof(is_henry));
    std::memset(latecomp, 0, sizeof(latecomp));
    std::memset(COPPOption, 0, sizeof(COPPOption));
    capeTPP = capeTMO = nullptr;
    ntw = npw = 0;
    tw = pw = wtr_phi = nullptr; // owned by the option loading, which frees them first
    cp_kopp = nullptr;
    bpiConv = 0.233940952;
    posit = noPositions();
    delete gs_ptr;
    gs_ptr = nullptr;
    KVL_WatFrac = 0.0f;
    std::memset(kdry, 0, sizeof(kdry));
    hidlx = 0.0f;
    user_add = 0;
    pUAM_AddkXX = nullptr;
    pUAM_AddhXX = nullptr;
    resetModelAvailability();
}

namespace {

void resetAll()
{
    resetThermoState();
    resetJobComponents();
    freeComponentRecords();
}

const bool registered = (registerJobReset(&resetAll), true);

} // namespace

} // namespace tav
