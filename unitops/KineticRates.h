// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The reaction rates of the kinetic reactor: the reacting phase and its concentrations, the
/// built-in rate law (Arrhenius constant, power-law product, adsorption denominator), the user
/// rate sources, the formation rate of each reacting component and the heat the reactions
/// release. The reaction tables and the calculation state are set up by `krea` for one
/// calculation and shared by the stirred tank and the plug-flow tube.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

/// The reaction table of one kinetic calculation: the reacting components and, per reaction,
/// the rate constants, the heat of reaction and its basis; the temperature profile of the tube.
#pragma pack(push, 1)
struct KREA_DATA
{
    short rcomp[200];       ///< 1-based component numbers of the reacting components (`ncr`)
    float kfreq[300];       ///< pre-exponential factor
    float kact[300];        ///< activation energy [Btu/lbmol]
    float kexp[300];        ///< exponent of the adsorption denominator
    float kaux[300];        ///< the fifth value of the reaction line, kept
    float kdhr[300];        ///< heat of reaction [Btu per lbmol-unit of reaction] x 1e-6
    short liquidBasis[300]; ///< 1: the heat of reaction was entered for the liquid phase
    float tprof_x[20];      ///< temperature profile: positions, normalised to 1
    float tprof_t[20];      ///< temperature profile: temperatures [R]
};
#pragma pack(pop)
static_assert(sizeof(KREA_DATA) == 7160);

/// An owning holder of one heap block of n elements of T: the per-call arrays of the rate
/// evaluation. A null block raises "Could not allocate memory\n".
template <typename T>
class ScratchBuffer
{
public:
    explicit ScratchBuffer(std::size_t n)
        : m_data(static_cast<T*>(std::calloc(n ? n : 1, sizeof(T))))
        , m_n(n)
    {
        if (!m_data)
            throw std::runtime_error("Could not allocate memory\n");
    }
    ~ScratchBuffer() { std::free(m_data); }
    ScratchBuffer(const ScratchBuffer&) = delete;
    ScratchBuffer& operator=(const ScratchBuffer&) = delete;
    T& operator[](std::size_t i) { return m_data[i]; }
    const T& operator[](std::size_t i) const { return m_data[i]; }
    T* data() { return m_data; }
    std::size_t size() const { return m_n; }

private:
    T* m_data;
    std::size_t m_n;
};

namespace tav::kinetic {

/// The calculation state of the kinetic reactor in work (one at a time).
struct State
{
    short unit = 0;
    short massBasis = 0;    ///< parameter 13 is 2: mass concentrations
    short concBasis = 0;    ///< parameter 13: 1 partial pressures, 2 mass, otherwise molar
    short massUnit = 0;     ///< parameter 38
    short ppUnit = 0;       ///< parameter 42
    short fillsReactor = 0; ///< parameter 45
    short rateSource = 0;   ///< parameter 29: 0 built in, 1 spreadsheet, 2 user-added functions
    short krea_phase = 0; ///< parameter 3: 0 liquid, 1 vapour, 2/3 two phases, liquid/vapour reacts
    double krea_T = 0.0;  ///< reactor temperature [R]
    double krea_P = 0.0;  ///< reactor pressure [psia]
    double krea_Pin = 0.0;        ///< inlet pressure of the reactor [psia]
    double krea_Tref = 536.67;    ///< reference temperature of the heats of reaction [R]
    double krea_feed_total = 0.0; ///< total feed flow [lbmol/h]
    double krea_hin = 0.0;        ///< feed enthalpy [Btu/h]
    double feedHig = 0.0;         ///< ideal-gas enthalpy of the feed at Tref [Btu/h]
    bool krea_vf_mode = false;    ///< the stirred tank's outlet is flashed at a vapour fraction
    double krea_vf = 0.0;         ///< that vapour fraction
    bool holdup = false;          ///< dynamic hold-up of the reactor content
    double rateVolume = 0.0;   ///< reactor volume in the kinetic volume unit (spreadsheet source)
    std::vector<int> rateType; ///< per reaction: 0 built in, 2 user-added function
    std::vector<int> userFunction; ///< per reaction: index in the bridge's rate functions, or -1
    int rateFailures = 0;          ///< evaluations in which a user rate could not be evaluated
    /// A reaction takes a heat of reaction of its own, not its components' heats of formation.
    bool givenHeats = false;
    /// The status of the flash of the last two-phase split (0: converged, or no flash).
    short phaseFlashStatus = 0;
};

State& state();
KREA_DATA& table();

/// The reacting phase of the outlet composition W at (T, P): its flows, its volumetric flow Q
/// [ft3/h] and the fraction phi of the reactor it fills. In the vapour-fraction retry the
/// two-phase options flash at `vf` instead, which sets *T.
struct Phase
{
    std::vector<float> flows;
    double Q = 0.0;
    double phi = 1.0;
};
Phase krea_phase_split(const std::vector<float>& W, double* T, double P);

/// The concentrations (kinetic units) of the reacting phase of W and the volume fraction phi
/// (with the solids correction).
void krea_concentrations(
    const std::vector<float>& W, double* T, double P, std::vector<double>& C, double& phi);

/// One reaction's rate for component j (kinetic units) by the built-in law.
double krea_rate_law(int r, int j, const std::vector<double>& C, double T);

/// Formation rate [lbmol/(ft3 h)] of component j (from 0) over reaction r (or -1 for all),
/// weighted by phi.
double krea_component_rate(int j, int r, const std::vector<double>& C, double T, double phi);

/// Heat-release rate [Btu/(ft3 h) x 1e-6] over reaction r (or -1 for all), weighted by phi.
double krea_heat_rate(int r, const std::vector<double>& C, double T, double phi);

/// The rates at the outlet composition W from the unit's rate source: R_j of every component
/// [lbmol/(ft3 h)] and q. T may be moved by the vapour-fraction retry. False when the rate source
/// failed for this evaluation (its rates stay 0).
bool krea_rates(
    const std::vector<float>& W, double* T, double P, std::vector<double>& R, double& q);

/// The rates from the unit's rate source at the concentrations C (kinetic units) of a reacting
/// phase that fills the fraction phi of the reactor, at T and P: R_j of every component
/// [lbmol/(ft3 h)] and q. False when the rate source failed for this evaluation.
bool ratesAt(const std::vector<double>& C,
             double T,
             double P,
             double phi,
             std::vector<double>& R,
             double& q);

/// Binds the reactions of rate type 2 (with rate source 2) to the rate functions of the
/// user-added library that the unit's user reaction-rate file "USRADDRXN" names. Returns 0, or
/// the number (from 1) of the first reaction without a function.
int bindUserFunctions(short unit);

/// The engine's kinetic tables (`xsto`, `rexp`, `ad_fac`, `ad_E`, `ad_exp`), the reaction table
/// and the per-reaction rate types and user functions of one calculation, released on every
/// path.
struct KineticTables
{
    KineticTables() = default;
    KineticTables(const KineticTables&) = delete;
    KineticTables& operator=(const KineticTables&) = delete;
    ~KineticTables();
    /// Zeroed tables for `reactions` reactions of `nc` components; false when memory runs out.
    bool allocate(int reactions);
};

/// Activation energies and heats of reaction of the table into internal units, the heats on the
/// 1e-6 scale. A heat of reaction of 0 is the one of formation: of the ideal gases, or with
/// `liquidFormation` of the liquids (the latent heats at 536.67 R taken off, none for a
/// component in the solid state); a given one is converted by `energyFactor` (the Btu/lbmol of
/// one kinetic energy unit per amount unit).
void heatsOfReaction(double energyFactor, bool liquidFormation);

/// The list of reacting components (`ncr`, `table().comp`): each component with a coefficient
/// in any reaction, in component order.
void buildReactingList();

} // namespace tav::kinetic
