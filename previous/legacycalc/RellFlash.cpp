// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's flashes over the engine's flash routines.
#include "previous/legacycalc/RellFlash.h"

#include "compmgmt/ComponentLoad.h"
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/jobstate.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/RunControl.h"

#include <algorithm>
#include <cstdint>

namespace vq4 {

void passEngineOptions()
{
    modek = short(GetModeK());
    modeh = short(GetModeH());
    imms = short(GetWaterImmiscibleFlag());
    i3pf = short(Get3PhaseFlag());
    ibip_set = short(GetBIPSet());
}

void copyLiquids(float* liq, float* liq2)
{
    const int n = std::clamp(GetNC(), 0, 200);
    if (p3f == nullptr) {
        std::fill(liq2, liq2 + n, 0.0f);
        return;
    }
    std::copy_n(p3f + 1, n, liq);
    std::copy_n(p3f + 201, n, liq2);
}

void loadComponentData()
{
    nc = short(GetNC());
    std::copy_n(GetIDCom(), std::clamp(GetNC(), 0, 200), idcom);
    passEngineOptions();
    tav::PreviousEngineRules rules;
    dbase(0, -1);
}

unsigned TPFlash(float* const feed,
                 double hin,
                 double t,
                 double p,
                 float* const vap,
                 float* const liq,
                 float* vflow,
                 float* lflow,
                 float* hv,
                 float* hl,
                 float* htot,
                 float* vfrac,
                 float* const k,
                 float* dh,
                 float* const species)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return std::uint16_t(
        tpflash(feed, hin, t, p, vap, liq, vflow, lflow, hv, hl, htot, vfrac, k, dh, species));
}

unsigned MDL_TPFlash(float* const feed,
                     double hin,
                     double t,
                     double p,
                     float* const vap,
                     float* const liq,
                     float* vflow,
                     float* lflow,
                     float* hv,
                     float* hl,
                     float* htot,
                     float* vfrac,
                     float* const k,
                     float* dh,
                     float* const species)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return std::uint16_t(old_MDL_tpflash(feed, hin, t, p, vap, liq, vflow, lflow, hv, hl, htot,
                                         vfrac, k, dh, species));
}

unsigned LLVTPFlash(float* const feed,
                    double hin,
                    double t,
                    double p,
                    float* const vap,
                    float* const liq,
                    float* const liq2,
                    float* vflow,
                    float* lflow,
                    float* hv,
                    float* hl,
                    float* htot,
                    float* vfrac,
                    float* const k,
                    float* dh,
                    float* const species)
{
    SelectLLVFlash();
    const unsigned status =
        TPFlash(feed, hin, t, p, vap, liq, vflow, lflow, hv, hl, htot, vfrac, k, dh, species);
    copyLiquids(liq, liq2);
    RestoreFlash();
    return status;
}

unsigned HSPFlash(float* const feed,
                  double p,
                  double spec,
                  short mode,
                  double tstart,
                  float* const vap,
                  float* const liq,
                  float* vflow,
                  float* lflow,
                  float* t,
                  float* hv,
                  float* hl,
                  float* htot,
                  float* const k,
                  float* vfrac,
                  float* const species)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return std::uint16_t(hspflash(feed, p, spec, mode, tstart, vap, liq, vflow, lflow, t, hv, hl,
                                  htot, k, vfrac, species));
}

unsigned MDL_HSPFlash(float* const feed,
                      double p,
                      double spec,
                      short mode,
                      double tstart,
                      float* const vap,
                      float* const liq,
                      float* vflow,
                      float* lflow,
                      float* t,
                      float* hv,
                      float* hl,
                      float* htot,
                      float* const k,
                      float* vfrac,
                      float* const species)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return std::uint16_t(old_MDL_hspflash(feed, p, spec, mode, tstart, vap, liq, vflow, lflow, t,
                                          hv, hl, htot, k, vfrac, species));
}

unsigned VPFlash(float* const feed,
                 double vf,
                 double p,
                 double hin,
                 double tguess,
                 short warm,
                 float* const vap,
                 float* const liq,
                 float* vflow,
                 float* lflow,
                 float* t,
                 float* hv,
                 float* hl,
                 float* htot,
                 float* const k,
                 float* dh,
                 float* const species)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return std::uint16_t(vpflash(feed, vf, p, hin, tguess, warm, vap, liq, vflow, lflow, t, hv, hl,
                                 htot, k, dh, species));
}

unsigned MDL_VPFlash(float* const feed,
                     double vf,
                     double p,
                     double hin,
                     double tguess,
                     short warm,
                     float* const vap,
                     float* const liq,
                     float* vflow,
                     float* lflow,
                     float* t,
                     float* hv,
                     float* hl,
                     float* htot,
                     float* const k,
                     float* dh,
                     float* const species)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return std::uint16_t(old_MDL_vpflash(feed, vf, p, hin, tguess, warm, vap, liq, vflow, lflow, t,
                                         hv, hl, htot, k, dh, species));
}

unsigned VTFlash(float* const feed,
                 double vf,
                 double t,
                 double hin,
                 double pguess,
                 short warm,
                 float* const vap,
                 float* const liq,
                 float* vflow,
                 float* lflow,
                 float* p,
                 float* hv,
                 float* hl,
                 float* htot,
                 float* const k,
                 float* dh,
                 float* const species)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return std::uint16_t(old_vtflash(feed, vf, t, hin, pguess, warm, vap, liq, vflow, lflow, p, hv,
                                     hl, htot, k, dh, species));
}

} // namespace vq4
