// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The calls through which the engine reaches the job's CAPE-OPEN property package: the K-value
/// and enthalpy dispatchers (model codes K 40, H 15) and the transport properties that the job's
/// `COPPOption` switches send to the package. The CAPE-OPEN client fills them when its library
/// loads; while they are empty, the package's models are reported as not available. The history
/// of package calls (`COTPP_inforMsg`) is kept here for the client and the run control.
#pragma once

struct CapeOpenCalls
{
    /// K-values of the vapour y over the liquid x at T [R], P [psia], job component order;
    /// 0 done, otherwise the package failed (K left as they were).
    short (*kValues)(float* y, float* x, double T, double P, float* K) = nullptr;
    /// K-values in the form the job's `COPPOption` switches ask for: 0 the package's two-phase
    /// K-values, 1 the ratio of its fugacity coefficients, 2 of the exponentials of their
    /// logarithms; after the package and component checks, with the history codes of the form.
    /// 0 done, otherwise the package gave none (K left as they were).
    short (*kValuesAs)(int form, float* y, float* x, double T, double P, float* K) = nullptr;
    /// Enthalpy [Btu/lbmol] of phase (1 vapour, 0 liquid) of composition f on the system's
    /// enthalpy basis; 0 done, otherwise the package failed.
    short (*enthalpy)(float* f, double T, double P, short phase, double* H) = nullptr;
    /// Entropy [Btu/(h R)] of the flows f in phase (1 vapour, 0 liquid) on the system's entropy
    /// scale; 0 done, otherwise the package gave none (S left as it was).
    short (*entropy)(float* f, double T, double P, short phase, float* S) = nullptr;
    /// Molar heat capacity [Btu/(lbmol R)] of phase (1 vapour, 0 liquid) of the flows f; 0 done.
    short (*heatCapacity)(float* f, double T, double P, short phase, float* cp) = nullptr;
    /// Mass density [lb/ft3] of phase (1 vapour, 0 liquid) of the flows f; 0 done.
    short (*density)(float* f, double T, double P, short phase, float* rho) = nullptr;
    /// Compressibility factor of phase (1 vapour, 0 liquid) of the flows f; 0 done.
    short (*compressibility)(float* f, double T, double P, short phase, float* Z) = nullptr;
    /// Thermal conductivity [Btu/(h ft F)] of phase (0 liquid, 1 vapour) of the flows f; 0 when
    /// the package gives none (the failure is in the history).
    float (*thermalConductivity)(float* f, double T, double P, short phase) = nullptr;
    /// Viscosity [cP] of phase (0 liquid, 1 vapour) of the flows f; 0 when the package gives none.
    float (*viscosity)(float* f, double T, double P, short phase) = nullptr;
    /// Surface tension [dyn/cm] of the flows f as liquid against vapour of the same composition;
    /// 0 when the package gives none.
    float (*surfaceTension)(float* f, double T, double P) = nullptr;
    /// The package's equilibrium of the feed f (component flows, job order): type 0 TP, 1 PVF,
    /// 2 TVF, 3 PH, 4 TH, 5 PS, 6 TS; target the enthalpy [Btu/h] or entropy [Btu/(h R)] of the
    /// feed in the engine's scale (targetKind 1 enthalpy, 2 entropy, 0 none); T [R], P [psia] and
    /// the vapour fraction VF as given (127 when none is specified). Fills the phase flows, totals,
    /// enthalpies [Btu/h], the vapour fraction, the temperature (types 1, 3, 5) or pressure (2, 4,
    /// 6) found, K (only for a two-phase answer) and dH = Ht - target. 0 done; 1 no package or
    /// material object, or no answer; 2 the package lacks a job component (outputs untouched).
    short (*flash)(int type,
                   float* f,
                   double target,
                   int targetKind,
                   double T,
                   double P,
                   double VF,
                   float* V,
                   float* L,
                   float* Vt,
                   float* Lt,
                   float* Hv,
                   float* Hl,
                   float* Ht,
                   float* vf,
                   float* TorP,
                   float* K,
                   float* dH) = nullptr;
};

/// The installed calls (process-wide).
CapeOpenCalls& capeOpenCalls();
/// True when the calls are installed and the job holds a package and a material object.
bool capeOpenPackageReady();

/// History of the calls to the job's CAPE-OPEN package: a start code per call, the negated
/// failure code when one fails; unused slots hold 0. Cleared when a job starts.
extern short COTPP_inforMsg[500];

/// Appends code to `COTPP_inforMsg`: a positive start code when a package call starts, the
/// negated failure code when it fails. The code goes to the first empty slot; when all are used
/// it is dropped.
void addInforMsg(short code);

/// Writes the history `codes` (500 entries) to the run's trace file when it is open: the text of
/// the message record of every start code with the package name, then each distinct failure in
/// the order of its first occurrence to the report (or the message line without one).
void prnInforMsg(const short* codes, const char* name);
