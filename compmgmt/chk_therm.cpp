// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Unit thermodynamic settings check and restore.
#include "compmgmt/chk_therm.h"

#include "compmgmt/CompLoadState.h"
#include "compmgmt/ComponentLoad.h"
#include "engine/SimState.h"
#include "engine/jobreset.h"
#include "engine/jobstate.h"
#include "engine/recstore.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"

namespace {

// Owner: chk_therm; the electrolyte settings in force at the last chk_therm, for restore_therm.
// One slot for the whole library (the brackets do not nest). Reset at job shut-down.
short savedIgnoreElec = 0;
short savedElecMethod = 0;

[[maybe_unused]] const bool resetRegistered = [] {
    tav::registerJobReset([] { savedIgnoreElec = savedElecMethod = 0; });
    return true;
}();

} // namespace

void chk_therm(short unit,
               short* kModel,
               short* hModel,
               short* immiscible,
               short* bipSet,
               short* threePhase,
               short* changed)
{
    savedIgnoreElec = ignore_elec;
    savedElecMethod = elec_method;
    *kModel = modek;
    *hModel = modeh;
    *immiscible = imms;
    *bipSet = ibip_set;
    *threePhase = i3pf;
    *changed = 0;
    if (unit < 1 || unit > nunit)
        return;

    geteqp(unit);
    const EBUFFER& e = *ebuff;
    const short k = e.local_k_model, h = e.local_h_model, b = e.local_bip_set;
    ignore_elec = e.local_elec;
    if ((k > 0 && k != modek) || (h > 0 && h != modeh) || (b > 0 && b != ibip_set) ||
        ignore_elec > 1) {
        if (k > 0)
            modek = k;
        if (h > 0)
            modeh = h;
        if (b > 0)
            ibip_set = b;
        if (ignore_elec > 1) {
            elec_method = short(ignore_elec - 2);
            ignore_elec = 0;
        }
        *changed = 1;
        dbase(1, elec_method);
        if (k_act != 0)
            imms = 0;
    }
    if (e.local_immiscible > 0)
        imms = short(e.local_immiscible - 1);
    if (e.local_three_phase > 0)
        i3pf = short(e.local_three_phase - 1);
}

void restore_therm(
    short changed, short kModel, short hModel, short immiscible, short bipSet, short threePhase)
{
    imms = immiscible;
    i3pf = threePhase;
    elec_method = savedElecMethod;
    if (changed > 0) {
        modek = kModel;
        modeh = hModel;
        ibip_set = bipSet;
        dbase(1, elec_method);
    }
    ignore_elec = savedIgnoreElec;
}
