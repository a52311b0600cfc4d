// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's routines that the stream classes call: the flashes and property routines
/// behind a stream's computed properties and the reflash of a stored stream. The engine library
/// fills them when it loads (it links this library, not the other way round); without it every
/// flash fails, every property is 0 and no stream is reflashed.
#pragma once

namespace vq4 {

/// The engine routines by their exported names; arguments and units as the engine takes them
/// (component vectors by position in the engine's component list, R, psia, lbmol/h, Btu/h).
struct StreamEngineEntries
{
    int (*Get3PhaseFlag)() = nullptr;
    unsigned (*TPFlash)(float* const feed,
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
                        float* const species) = nullptr;
    unsigned (*LLVTPFlash)(float* const feed,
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
                           float* const species) = nullptr;
    void (*LDense)(float* v, double t, double p, float* out) = nullptr;
    void (*VDense)(float* v, double t, double p, float* out) = nullptr;
    void (*Entropy)(float* v, double t, double p, short phase, float* out) = nullptr;
    float (*Cp)(float* v, double t, double p, short phase) = nullptr;
    float (*Cv)(float* v, double t, double p, short phase) = nullptr;
    void (*ZFactor)(float* v, double t, double p, short phase, float* z, short* root) = nullptr;
    float (*LVisco)(float* v, double t, double p) = nullptr;
    float (*GVisco)(float* v, double t, double p) = nullptr;
    float (*Lthc)(float* v, double t, double p) = nullptr;
    float (*Vthc)(float* v, double t, double p) = nullptr;
    float (*SurfaceTension)(float* v, double t, double p) = nullptr;
    /// Gross and net heating values of the flows.
    void (*HeatingValues)(float* v, float* gross, float* net) = nullptr;
    /// Vapour pressure of the component at position i.
    float (*VP)(short i, double t) = nullptr;
    void (*RVP)(float* v, double x, float* out) = nullptr;
    void (*FlashPoint)(float* v, float* out) = nullptr;
    void (*PourPoint)(float* v, float* out) = nullptr;
    /// Ionic strength and pH of the ion flows (by position in the job's electrolyte list).
    void (*IonPH)(float* ions, double t, float* strength, float* pH) = nullptr;
    /// Reflashes the stored stream with that user id at its stored conditions; 1, or 0 when
    /// the reflash failed.
    int (*RellReflashStream)(unsigned userID) = nullptr;
};

void setStreamEngineEntries(const StreamEngineEntries& entries);
const StreamEngineEntries& streamEngineEntries();

} // namespace vq4
