// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The per-job special-model data tables.
#include "engine/thermo/ModelDataTables.h"

#include "engine/jobreset.h"

VASS_PAR* vassp = nullptr;
short nhfp = 0;
short nhft = 0;
float* hfp = nullptr;
float* hft = nullptr;
float* hfh_tab = nullptr;
H_SOLN* xhtsl = nullptr;
float* Ed = nullptr;
float* Qd = nullptr;
float* Vmol = nullptr;

namespace {

const bool s_resetRegistered = [] {
    tav::registerJobReset([] {
        vassp = nullptr;
        nhfp = nhft = 0;
        hfp = hft = hfh_tab = nullptr;
        xhtsl = nullptr;
        Ed = Qd = Vmol = nullptr;
    });
    return true;
}();

} // namespace
