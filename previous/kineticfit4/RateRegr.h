// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The regression object of one rate-fit run: the kinetic model (reactions, per-component terms,
/// rate-equation units), the regression parameters and the reactor conditions, with the model
/// operations the objective and the reactor simulation call: loading the kinetics, writing the
/// parameters into them, the rate equations, the heat of reaction and the mixture molecular
/// weight.
#pragma once

#include "basekit/NkIntVector.h"
#include "basekit/NkObject.h"
#include "basekit/NkVector.h"
#include "previous/kineticfit4/RateParameter.h"

#include <vector>

class NkDataArray;
class NkObArray;
class PPData;

namespace vq4 {

class ExperimentObj;
class FeedSchedule;
class LevMarSolver;
class RateRegObj;
class RawRateRegObj;

struct RateEquationUnits
{
    int timeUnit = 0;
    int activationUnit = 0;
    int volumeUnit = 0;
    int moleUnit = 0;
    double referenceTemperature = 536.67;
};

class ReactionKinetics : public NkObject
{
public:
    ~ReactionKinetics() override;
    double rateConstant = 0.0;
    double activationEnergy = 0.0;
    double beta = 0.0;
    double heatOfReaction = 0.0;
    double xExponent = 0.0;
    double yExponent = 0.0;
};

class ComponentKinetics : public NkObject
{
public:
    ~ComponentKinetics() override;
    unsigned component = 0;
    double stoich = 0.0;
    double exponent = 0.0;
    double adsorbFactor = 0.0;
    double adsorbEnergy = 0.0;
    double adsorbExponent = 0.0;
};

class RateEquationSet : public NkObject
{
public:
    RateEquationSet(int reactions, int components);
    ~RateEquationSet() override;
    RateEquationSet(const RateEquationSet&) = delete;
    RateEquationSet& operator=(const RateEquationSet&) = delete;

    /// Fills the kinetics from the settings' key 7 (energies into internal units); 0.
    int LoadReactionKinetics(const NkDataArray& settings);
    /// Writes the parameter vector into the kinetics by parameter name; the Arrhenius pairs only
    /// when temperature and reference are both non-zero.
    void ApplyParameters(const NkVector& x, double temperature, double reference);
    /// Reaction and component rates (internal concentration per hour) at a state of internal
    /// concentrations; 0.
    int ComputeRates(double xValue,
                     double yValue,
                     double temperature,
                     const NkVector& state,
                     NkVector& reactionRates,
                     NkVector& componentRates);
    /// The heat of reaction of one reaction from component data (per internal mole).
    double ComputeHeatOfReaction(int components,
                                 double temperature,
                                 const PPData* data,
                                 ComponentKinetics* const* kinetics,
                                 unsigned& noBoilingPoint,
                                 unsigned& noLiquidCp) const;
    /// Sum of (amount / total) x molecular weight; 0 for a total of 0.
    double MixtureMolecularWeight(NkVector amounts, double total) const;

    ReactionKinetics* reaction(int i) const { return m_reactionKinetics[std::size_t(i)]; }
    ComponentKinetics* component(int i, int j) const
    {
        return m_componentKinetics[std::size_t(i)][std::size_t(j)];
    }

    int m_reactionCount;
    int m_componentCount;
    int m_parameterCount = 0;
    const PPData* m_componentData;
    NkVector m_parameters;
    INITPARA* m_enteredParameters = nullptr;
    std::vector<std::vector<ComponentKinetics*>> m_componentKinetics;
    std::vector<ReactionKinetics*> m_reactionKinetics;
    RateEquationUnits m_units;
    int m_xValueFlag = 0;
    int m_yValueFlag = 0;
    INITPARA* m_fitParameters = nullptr;
    int m_mode = 0;
};

class RATE_REGR : public RateEquationSet
{
public:
    RATE_REGR(int reactions, RawRateRegObj* analysis, RateRegObj* prepared);
    ~RATE_REGR() override;
    RATE_REGR(const RATE_REGR&) = delete;
    RATE_REGR& operator=(const RATE_REGR&) = delete;

    /// @name The batch reactor of the fit
    /// Internal units: degrees Rankine, hours, lbmol, ft3, lbmol/ft3, Btu per lbmol.
    /// @{
    /// Fills the reactor fields from the prepared analysis' controls and parameter entries,
    /// builds both parameter tables and the parameter vector, then loads the kinetics; a run
    /// status (0 success; 21, 22 the RC1 dose or charge missing, 105 a parameter without a name).
    int SetUpReactor();
    /// The measured state of one data point of a selected experiment: temperature, X and Y,
    /// the reaction volume when it is not known yet, and the concentrations (RC1: carried from
    /// the previous ones). 0, or 14 when the user declines to compute the missing volume.
    int GetPointState(int experiment,
                      int point,
                      double& temperature,
                      double& xValue,
                      double& yValue,
                      NkVector& concentrations,
                      NkVector& previous);
    /// Reads the experiment's feed stream and feed schedule (empty when it has none); 0.
    int LoadFeedSchedule(const ExperimentObj& experiment, FeedSchedule& schedule);
    /// Adds the feed of the step dt at time t to the reactor, with an energy balance when the flag
    /// is 1; 0, or 25 when no positive volume results (the concentrations are kept).
    int AddFeed(double time,
                int energyBalance,
                double step,
                double& temperature,
                double pressure,
                const FeedSchedule& schedule,
                NkVector& concentrations,
                double& volume,
                double& enthalpy);
    /// @}

    /// @name The fit and its results
    /// @{
    /// The pre-run check of the entered parameters: 0, or 23 (a reaction number missing) and 24
    /// (a component missing) after their message.
    int CheckParameterEntries();
    /// fit 0: evaluates and stores the initial guess; fit 1: the multi-start fit from randomly
    /// perturbed starts, keeping the best. The last solver status, or FailedFitCode for a best
    /// fit that reached no minimum (its results are stored and shown all the same, the box
    /// saying that it failed).
    int FitWithRestarts(int fit);
    /// Writes deviations, axes, curves and the parameters in user terms into the analysis and
    /// saves it; 0.
    int
    StoreResults(NkVector& parameters, double deviation, NkVector& residuals, double norm, int fit);
    /// Writes the lines of a run code to the message window (opened on the first call).
    void ReportRunCode(int code, unsigned component);
    /// The curve the rate equations predict for one experiment and dependent column, integrated
    /// from the first measured state with the plot's time step, appended to the curves; nothing
    /// without a time column.
    void CurveIsothermal(const NkVector& parameters,
                         int experiment,
                         int column,
                         const ExperimentObj& prepared,
                         NkObArray& curves,
                         bool hasTime,
                         int timeColumn);
    void CurveAdiabatic(const NkVector& parameters,
                        int experiment,
                        int column,
                        const ExperimentObj& prepared,
                        NkObArray& curves,
                        bool hasTime,
                        int timeColumn);
    void CurveProfile(const NkVector& parameters,
                      int experiment,
                      int column,
                      const ExperimentObj& prepared,
                      NkObArray& curves,
                      bool hasTime,
                      int timeColumn,
                      int temperatureColumn);
    /// @}

    int m_nonLinear = 0;
    int m_levMar = 0;
    int m_rc1 = 0;
    int m_status = 0;
    /// Set while the results of a failed fit are stored: their box says so.
    bool m_fitFailed = false;
    int m_evaluations = 0;
    unsigned m_samplings = 0;
    double m_firstTime = 0.0;
    double m_lastTime = 0.0;
    LevMarSolver* m_solver = nullptr;
    double m_ftol = 1e-7;
    double m_gtol = 1e-7;
    double m_xtol = 1e-7;
    double m_experimentTemperature = 0.0;
    double m_pressure = 0.0;
    double m_volume = 0.0;
    NkIntVector m_dependentColumns;
    NkIntVector m_independentColumns;
    double m_timeStep = 0.0;
    double m_bestNorm = 0.0;
    NkVector m_reactionChange;
    int m_residualCount = 0;
    double m_initialTemperature = 0.0;
    double m_currentTemperature = 0.0;
    unsigned m_doseComponent = 0;
    NkVector m_initialCharge;
    int m_runCounter = 0;
    RawRateRegObj* m_analysis;
    RateRegObj* m_prepared;
    /// Set once the user agreed to compute a missing reaction volume from component data, so
    /// that the question is asked once per run.
    int m_volumeAgreed = 0;
};

/// Square root of the mean of the squared residuals.
double RootMeanSquare(const NkVector& residuals);

/// The run code of a fit that reached no minimum of its sum of squares: the root mean square of
/// its residuals (relative to the measured values from 0.1 on) above FailedFitDeviation, so that
/// it leaves more than a tenth of the data unexplained, or a parameter in user terms outside the
/// bounds entered for it.
inline constexpr int FailedFitCode = 30;
inline constexpr double FailedFitDeviation = 0.1;
/// Seeds the fit's random restarts with this value instead of the clock (for repeatable runs).
void SetRateFitSeed(unsigned seed);

/// The 14 parameter names (strings 32851-32856 and 32859-32866), isothermal ones first.
const char* RateParameterName(int position);

} // namespace vq4
