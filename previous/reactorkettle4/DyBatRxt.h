// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The working state of one batch reactor unit during one call of the plug-in's calculation: the
/// reactor contents, the operating choices, the vessel, the kinetics, the connected streams by
/// role and the per-step schedules. Nothing of it survives a call; what a dynamic run needs from
/// one step to the next is kept in the unit's data items. Internal units throughout: R, psia, ft,
/// ft2, ft3, lbmol, lb, Btu, Btu/h, hours, cP.
#pragma once

#include "basekit/NkIntVector.h"
#include "basekit/NkObject.h"
#include "basekit/NkVector.h"

#include <memory>
#include <string>
#include <vector>

class NkCompArray;
class NkDataArray;
class NkObArray;
class PPData;

namespace vq4 {

class StreamDataArray;
class UnitOpDataArray;

/// The operating choices of the batch (items 1-11 and the stream roles).
class BatchSpec : public NkObject
{
public:
    BatchSpec(unsigned numFeeds, unsigned numJackets, unsigned numIntCoils, unsigned numProducts);
    ~BatchSpec() override;

    double m_HeatDuty = 0.0;
    double m_IsoTemp = 0.0;
    double m_Pressure = 0.0;
    double m_MaxPressure = 0.0;
    double m_BatchTime = 0.0;
    double m_ReactorVolume = 0.0;
    int m_PlotOn = 0;
    int m_TwoPhase = 0;
    int m_ThermalMode = 0;
    unsigned m_LiqProductID = 0;
    unsigned m_VapProductID = 0;
    std::vector<unsigned> m_FeedIDs;
    std::vector<unsigned> m_JacketInIDs;
    std::vector<unsigned> m_IntCoilInIDs;
    unsigned m_NumFeeds = 0;
    unsigned m_NumProducts = 0;
    unsigned m_NumIntCoils = 0;
    unsigned m_NumSteps = 0;
    unsigned m_NumJackets = 0;
    unsigned m_NumReactions = 0;
    unsigned m_TempProfileSteps = 0;
    unsigned m_DutyProfileSteps = 0;
    int m_NeedDiameter = 0;
};

/// The reactor contents. Writers keep vapour = total - liquid for moles, enthalpy and each
/// component.
class BatchCharge : public NkObject
{
public:
    BatchCharge(unsigned numComps, unsigned numSpecies);
    ~BatchCharge() override;

    unsigned m_ChargeID = 0;
    double m_Temperature = 0.0;
    double m_Pressure = 0.0;
    double m_VapFraction = 0.0;
    double m_Enthalpy = 0.0;
    double m_Moles = 0.0;
    double m_VapMoles = 0.0;
    double m_LiqMoles = 0.0;
    double m_VapEnthalpy = 0.0;
    double m_LiqEnthalpy = 0.0;
    std::vector<float> m_FlashWork;
    std::vector<float> m_Species;
    std::vector<float> m_CompMoles;
    std::vector<float> m_VapCompMoles;
    std::vector<float> m_LiqCompMoles;
};

/// Vessel geometry, wall and agitation data and their current values.
class VesselSpec : public NkObject
{
public:
    ~VesselSpec() override;

    double m_BaseVol = 0.0;
    double m_BaseArea = 0.0;
    double m_Fouling = 0.0;
    double m_LiquidVolume = 0.0;
    double m_HiJacket = 0.0;
    double m_HiCoil = 0.0;
    double m_ImpellerDia = 0.0;
    double m_ImpellerSpeed = 0.0;
    double m_MotorPower = 0.0;
    double m_Diameter = 0.0;
    double m_WallCp = 0.0;
    double m_WallDensity = 0.0;
    double m_WallConductivity = 0.0;
    double m_WallThickness = 0.0;
    double m_WallVolume = 0.0;
    double m_HeatTransArea = 0.0;
    double m_VapourVolume = 0.0;
    double m_WallTemperature = 0.0;
};

/// Heat loss of the reactor to the surroundings.
class HeatLossSpec : public NkObject
{
public:
    ~HeatLossSpec() override;

    double m_LossU = 0.0;
    double m_LossArea = 0.0;
    double m_AmbientT = 0.0;
};

/// A film-coefficient correlation a, b, c, f of the jacket or coil side.
class HTCorrelation : public NkObject
{
public:
    ~HTCorrelation() override;

    double m_CoeffA = 0.0;
    double m_CoeffB = 0.0;
    double m_CoeffC = 0.0;
    double m_CoeffF = 0.0;
};

/// Unit codes of the rate equations and their reference temperature.
class RateUnits : public NkObject
{
public:
    ~RateUnits() override;

    int m_TimeUnits = 0;
    int m_ActivationUnits = 0;
    int m_VolUnits = 0;
    int m_FlowUnits = 0;
    double m_RefTemp = 0.0;
};

/// The kinetic constants of one reaction.
class ReactionData : public NkObject
{
public:
    ~ReactionData() override;

    double m_FreqFactor = 0.0;
    double m_ActEnergy = 0.0;
    double m_Beta = 0.0;
    double m_HeatOfReaction = 0.0;
};

/// The kinetic data of one component in one reaction.
class ReactionCompData : public NkObject
{
public:
    ~ReactionCompData() override;

    unsigned m_CompID = 0;
    double m_Stoich = 0.0;
    double m_ExpFactor = 0.0;
    double m_AdsorbFac = 0.0;
    double m_AdsorbE = 0.0;
    double m_AdsorbExp = 0.0;
};

/// One component's scale factor of a plot or of the history records.
struct BatchCompScale
{
    unsigned compID = 0;
    double scale = 0.0;
};

/// Live-plot or history-record choices: the frequency, time unit, composition mode, base
/// component, component scales and range, then one on/off flag per recordable quantity.
class BatchOutputOptions : public NkObject
{
public:
    /// The recordable quantities, in the order of their flags.
    enum Quantity
    {
        ReactorT,
        ReactorP,
        LiquidVolume,
        ReactorVolume,
        LiquidLevel,
        ReactionHeatRate,
        BulkViscosity,
        WallViscosity,
        WallT,
        HiJacket,
        HiCoil,
        HeatTransferred,
        HeatTransArea,
        CumReactionHeat,
        HeatLoss,
        HoldupCp,
        SurfaceTension,
        LiquidMW,
        TotalMass,
        LiquidMass,
        TotalEnthalpy,
        LiquidEnthalpy,
        JacketU,
        JacketT,
        JacketP,
        JacketHeat,
        JacketFlow,
        JacketHo,
        JacketMassRate,
        JacketUtilVolume,
        JacketVapDensity,
        JacketArea,
        JacketHeatLoss,
        JacketHeatRate,
        CoilU,
        CoilT,
        CoilP,
        CoilHeat,
        CoilFlow,
        CoilHo,
        CoilMassRate,
        CoilUtilVolume,
        CoilVapDensity,
        CoilArea,
        CoilDuty,
        QuantityCount
    };

    explicit BatchOutputOptions(unsigned numComps);
    ~BatchOutputOptions() override;

    unsigned m_Frequency = 0;
    int m_TimeUnit = 0;
    int m_CompositionMode = 0;
    unsigned m_BaseCompID = 0;
    std::vector<BatchCompScale> m_CompScales;
    double m_YMin = 0.0;
    double m_YMax = 0.0;
    std::vector<int> m_Flags;
};

/// The vapour or liquid phase of the previous step.
class PhaseProps : public NkObject
{
public:
    explicit PhaseProps(unsigned numComps);
    ~PhaseProps() override;

    double m_Temperature = 0.0;
    double m_Pressure = 0.0;
    double m_MolarEnthalpy = 0.0;
    double m_Density = 0.0;
    double m_MolarMass = 0.0;
    NkVector m_MoleFracs;
};

/// One jacket or external coil (its record of item 66 and its working values).
class JacketSpec : public NkObject
{
public:
    ~JacketSpec() override;

    int m_Kind = 0; ///< 0 jacket, 1 external coil
    int m_InletType = 0;
    double m_Volume = 0.0;
    double m_Height = 0.0;
    double m_MinArea = 0.0;
    double m_MaxArea = 0.0;
    double m_MinVolume = 0.0;
    double m_MaxVolume = 0.0;
    double m_Ho = 0.0;
    double m_Fouling = 0.0;
    double m_MassFlow = 0.0;
    double m_CrossArea = 0.0;
    double m_WettedPerimeter = 0.0;
    double m_Pressure = 0.0;
    double m_InitTemperature = 0.0;
    double m_Annulus = 0.0;
    double m_InletDia = 0.0;
    double m_TubeDia = 0.0;
    double m_LossU = 0.0;
    double m_LossArea = 0.0;
    double m_WallTemperature = 0.0;
    double m_MeanTemperature = 0.0;
    double m_OverallU = 0.0;
    double m_TransferredHeat = 0.0;
    double m_Duty = 0.0;
    int m_CoeffOption = 0;
};

/// One internal coil (its record of item 98 and its working values).
class IntCoilSpec : public NkObject
{
public:
    ~IntCoilSpec() override;

    double m_TubeDia = 0.0;
    double m_Fouling = 0.0;
    double m_Length = 0.0;
    double m_MassFlow = 0.0;
    double m_Pitch = 0.0;
    double m_Pressure = 0.0;
    double m_InletTemperature = 0.0;
    unsigned m_Turns = 0;
    double m_Ho = 0.0;
    double m_Height = 0.0;
    double m_MinArea = 0.0;
    double m_MaxArea = 0.0;
    double m_MinVolume = 0.0;
    double m_MaxVolume = 0.0;
    double m_CoilDia = 0.0;
    double m_MeanTemperature = 0.0;
    double m_WallTemperature = 0.0;
    double m_Area = 0.0;
    double m_OverallU = 0.0;
    double m_TransferredHeat = 0.0;
    double m_Duty = 0.0;
};

/// The derivative function of the reaction step: step length, liquid amounts, derivatives it
/// fills, mode (4 limits depletion), reactor.
class DyBatRxt;
using BatchDerivsFn = void (*)(double, NkVector&, NkVector&, int, DyBatRxt*);

/// The whole working state of one batch reactor during one calculation call.
class DyBatRxt : public NkObject
{
public:
    /// Reports messages 66 and 67 (and keeps the number in m_ErrorCode) when the jacket or coil
    /// inlet and outlet counts differ, and messages 74 and 45 for components without a normal
    /// boiling point or liquid heat-capacity data; construction never fails.
    DyBatRxt(unsigned runStep,
             double timeStep,
             unsigned numFeeds,
             unsigned numJackets,
             unsigned numIntCoils,
             unsigned numProducts,
             unsigned numJacketOutlets,
             unsigned numIntCoilOutlets,
             const NkCompArray* comps,
             const NkCompArray* species);
    ~DyBatRxt() override;
    DyBatRxt(const DyBatRxt&) = delete;
    DyBatRxt& operator=(const DyBatRxt&) = delete;

    /// @name Input loading: items into the state, defaults written back
    /// @{
    /// The general and vessel input; 0 or the code of the last check that failed (9, 10, 11,
    /// 46, 72, 87).
    int LoadBatchInput(UnitOpDataArray* data);
    /// Vessel, wall, agitation, correlation and heat-loss input; 0 or 46.
    int LoadVesselSpecs(UnitOpDataArray* data, int thermalMode);
    void LoadCirculationStreams(UnitOpDataArray* data);
    void LoadRateUnits(UnitOpDataArray* data);
    /// 0, 70, 76 or 77.
    int LoadPlotOptions(UnitOpDataArray* data);
    /// 0 or 80.
    int LoadSaveOptions(UnitOpDataArray* data);
    /// @}

    /// @name The state kept in the unit's items between calls
    /// @{
    /// Total, liquid and work amounts of every component from item 170 into the vectors (the
    /// last two may be null); a component without entry reads 0 in the first and keeps the
    /// others. 0, or 47 when item 170 is missing (then nothing changes).
    int GetComponentTriples(const UnitOpDataArray* data,
                            NkVector& total,
                            NkVector* liquid,
                            NkVector* work);
    /// Writes the state after a step (or the initial state); returns 0.
    int StoreReactorData(UnitOpDataArray* data);
    /// Reads the state back; 0, or 47 when the component or species table is missing.
    int LoadReactorData(const UnitOpDataArray* data);
    /// Writes the snapshot of the vapour (kind 299) or liquid (other kinds) under data ID kind.
    int BuildReactorDataArray(UnitOpDataArray* data, unsigned kind);
    /// Reads snapshot kind (299 vapour, else liquid) into the previous-phase record.
    int LoadPhaseSnapshot(const UnitOpDataArray* data, unsigned kind);
    /// @}

    /// @name Vessel contents
    /// @{
    /// Height of the liquid above the base: (liquid volume - base volume) / (pi D^2 / 4), not
    /// clamped; 0 with message 46 when the diameter is 0.
    double CalcLiquidHeight();
    /// Contents-side film coefficient toward the jackets at wall temperature tw,
    /// f Re^a Pr^b (mu/mu_w)^c k/D with the jacket constants; keeps the bulk and wall viscosity.
    double CalcReactorHiJacket(double tw);
    /// The same toward the internal coils with the coil constants.
    double CalcReactorHiCoil(double tw);
    /// @}

    /// @name Utility-side film coefficients of a liquid utility
    /// @{
    /// Inside internal coil i at wall temperature tw, liquid: the utility's component flows;
    /// -1 without flow or conductivity, 0 with message 54 for a pitch longer than a turn.
    double CalcIntCoilHo(double tw, unsigned i, const NkVector& liquid);
    /// Inside jacket or external coil i; -1 without flow, conductivity, standard density or
    /// inlet diameter (jacket).
    double CalcJacketHo(double tw, unsigned i, const NkVector& liquid);
    /// Latent heat per unit mass of composition z near t at p, from flashes at t and 5 R
    /// beyond its bubble point (messages 14 on a failed flash).
    double CalcLatentHeat(double t, double p, const NkVector& z);
    /// The tube's coefficient: the shear-controlled hShear when jg >= 1.5, else the
    /// stratified film C (k^3 (rho_l - rho_v) lambda rho_l g / ((Ts - Tw) d mu_l))^0.25.
    double CombineCondensingHo(double ts,
                               double tw,
                               double kl,
                               double rhol,
                               double rhov,
                               double lambda,
                               double mul,
                               double d,
                               double c,
                               double hShear,
                               double jg);
    /// Film condensation on the wall of jacket i (Nusselt, over the jacket height) for utility
    /// phase 1 (vapour) or 2 (vapour and liquid); -1 without liquid conductivity.
    double CalcJacketCondensingHo(double tw, unsigned i, const NkVector& z, int phase);
    /// The shear-controlled coefficient of condensation inside the tube of external coil i or
    /// internal coil i (annular flow, Friedel's two-phase multiplier, Premoli's void fraction);
    /// the outputs feed the stratified film of CombineCondensingHo.
    double CalcExtCoilCondensingHo(unsigned i,
                                   const NkVector& z,
                                   double& kl,
                                   float& rhol,
                                   float& rhov,
                                   double& lambda,
                                   double& mul,
                                   double& c,
                                   double& jg);
    double CalcIntCoilCondensingHo(unsigned i,
                                   const NkVector& z,
                                   double& kl,
                                   float& rhol,
                                   float& rhov,
                                   double& lambda,
                                   double& mul,
                                   double& c,
                                   double& jg);
    /// The net heat flux per unit area into the wall at tw, from the utility of jacket or
    /// external coil i (isCoil 0) or internal coil i (1) less what the wall gives the contents;
    /// WallFailure when the utility's coefficient cannot be computed.
    double WallHeatFluxBalance(double tw,
                               unsigned i,
                               NkVector total,
                               NkVector liquid,
                               NkVector vapour,
                               int phase,
                               int isCoil);
    using WallBalanceFn =
        double (DyBatRxt::*)(double, unsigned, NkVector, NkVector, NkVector, int, int);
    /// The wall temperature between t1 and t2 where f is zero (Ridders' method, at most 50
    /// passes); WallFailure when f fails at an end.
    double SolveWallTemperature(WallBalanceFn f,
                                double t1,
                                double t2,
                                unsigned i,
                                NkVector total,
                                NkVector liquid,
                                NkVector vapour,
                                int phase,
                                int isCoil);
    /// U of jacket or external coil i from the film coefficients at the solved wall
    /// temperature, the wall's conduction and both foulings.
    double CalcJacketOverallU(UnitOpDataArray* params,
                              unsigned i,
                              const std::vector<StreamDataArray*>& inlets,
                              const std::vector<StreamDataArray*>& outlets,
                              NkVector total,
                              NkVector liquid,
                              NkVector vapour);
    /// U of internal coil i (no wall term); 0 while either film coefficient is 0.
    double CalcIntCoilOverallU(UnitOpDataArray* params,
                               unsigned i,
                               const std::vector<StreamDataArray*>& inlets,
                               const std::vector<StreamDataArray*>& outlets,
                               NkVector total,
                               NkVector liquid,
                               NkVector vapour);
    /// The failure marker of the wall balance.
    static constexpr double WallFailure = -1.11e30;
    /// Exactly one component of z is present.
    bool isSingleComponent(const NkVector& z) const;
    /// @}

    /// @name The control-system mode: heat duty, driver and steps
    /// @{
    /// One utility stream's exchange with the contents over a step: the inlet's state, its
    /// component flows z (n present, k the last), the contents' temperature T, U and A, the
    /// exchanger's own pressure and the outlet's start temperature in; the duty, the outlet's
    /// state and working pressure (and for a partly condensing vapour the flow taken) out.
    struct UtilityExchange
    {
        bool coil = false;
        double Tin = 0.0, Pin = 0.0, Hin = 0.0, F = 0.0, vfin = 0.0;
        std::vector<float> z;
        int n = 0, k = 0;
        double T = 0.0, U = 0.0, A = 0.0, Pex = 0.0, Tout0 = 0.0;
        double Q = 0.0, Tout = 0.0, Hout = 0.0, vfo = 0.0, P = 0.0, Fc = 0.0;
        bool partial = false;
    };
    /// Runs the exchange regime of the utility (condensing vapour, dry vapour, liquid, mixture
    /// with vapour) and writes the inlet's corrections; false when the user stopped the run.
    bool ExchangeUtility(UtilityExchange& x, StreamDataArray& inlet);
    /// The heat rate into the contents from the jackets, external and internal coils, the
    /// surroundings and the agitator; the utility outlets and the exchangers' result items are
    /// written on the way. 0 when the user stops the run.
    double CalcHeatDuty(UnitOpDataArray* data);
    /// The driver of the control-system mode (4): one step per call, the state restored before
    /// and stored after it; 0 or a message number.
    int SimulateControlSystem(unsigned unitNumber, UnitOpDataArray* data);
    /// One step of a liquid batch heated or cooled by its equipment; 0 or a message number.
    int ControlSystemLiquidStep(UnitOpDataArray* data, NkVector feedRates, NkVector drawRates);
    /// The same for a vapour-liquid batch (held pressure with venting, or the vessel's volume
    /// with relief above 1.1 times the set pressure).
    int ControlSystemVLEStep(UnitOpDataArray* data, NkVector feedRates, NkVector drawRates);
    /// Molar mass / density times the liquid moles; 0 for a density of 0.
    double CalcLiquidVolume(double density, double molarMass) const;
    /// The wetted area of jacket i and the immersed area of internal coil i at the liquid
    /// volume, interpolated between their minimum and maximum.
    double CalcJacketWettedArea(unsigned i) const;
    double CalcIntCoilImmersedArea(unsigned i) const;
    /// The agitator's power in horsepower from the liquid level, an impeller diameter, the
    /// viscosity in lb/(ft h) and the density; 0 for a level at or below the base.
    double
    CalcAgitatorPower(double level, double impellerDia, double viscosity, double density) const;
    /// @}

    /// @name Live plot
    /// @{
    /// Creates the run's plot at step 0 and adds one point per curve every m_Frequency steps;
    /// nothing while the plot is turned off. Always 0.
    int DynamicPlotStep(unsigned unitNumber, unsigned step, UnitOpDataArray* data);
    /// One point per curve added to the open plot of the title; 0 when none is open.
    int UpdateDynamicPlot(unsigned unitNumber, unsigned step, UnitOpDataArray* data);
    void BuildPlotAxisTitles(std::string& xTitle,
                             std::string& yTitle,
                             const UnitOpDataArray* data) const;
    /// The time x in the plot's unit and one PlotValue per chosen curve (named at step 0).
    void CollectPlotValues(unsigned step, double& x, NkObArray& values, UnitOpDataArray* data);
    void
    CollectCompositionValues(unsigned step, int& count, NkObArray& values, UnitOpDataArray* data);
    /// "Batch Reactor <unit> - <label> Dynamic Plot".
    std::string BatchPlotTitle(unsigned unitNumber, const UnitOpDataArray* data) const;
    /// @}

    /// @name Jacket and coil records (control-system mode)
    /// @{
    /// The records of the jacket and external-coil inlets with their defaults; 0.
    int LoadJacketSpecs(UnitOpDataArray* data);
    /// The records of the internal-coil inlets with their completed helix geometry; 0, or the
    /// last of the messages 15, 16, 17, 93, 94 it reported.
    int LoadIntCoilSpecs(UnitOpDataArray* data);
    /// @}

    /// @name Time zero and the charge streams
    /// @{
    /// Turns the initial-charge record (item 12) into the contents by the flash of the pressure,
    /// phase and thermal-mode options, writes the charge streams and snapshots and stores the
    /// unit's data; 0, or the message it reported (13, 21, 99, 100).
    int SetupInitialCharge(UnitOpDataArray* data);
    /// Writes the contents into the charge stream records (both while the time-zero state is
    /// built, else the current charge); 0.
    int UpdateChargeStreams(UnitOpDataArray* data);
    /// Relief of a two-phase batch above its set pressure: the relief contents flashed at the set
    /// pressure (mode 0 at their temperature, 1 at their enthalpy), the engine's DIERS relief run
    /// and the vent flow taken out of the contents; 0 or a message number.
    int CalcReliefVent(int mode, BatchCharge& relief, BatchCharge& contents, UnitOpDataArray* data);
    /// The contents become the relief contents less the vent stream's flow over one step.
    int SubtractVentFlow(BatchCharge& relief, BatchCharge& contents, UnitOpDataArray* data);
    /// Empties the vent stream while the vessel does not relieve.
    void ClearVentStream(UnitOpDataArray* data);
    /// Copies the contents' identity, state and every component and species amount.
    void CopyCharge(const BatchCharge& source, BatchCharge& destination) const;
    /// @}

    /// @name Feeds, draws and profiles per step
    /// @{
    /// Circulation feeds refreshed from the previous step's phases, feed densities and the feed
    /// rate schedules of item 110.
    void PrepareFeeds(UnitOpDataArray* data);
    void LoadLiqDrawSchedule(UnitOpDataArray* data);
    /// A held pressure sets the vapour flow: the record becomes a header with units 3.
    void LoadVapDrawSchedule(UnitOpDataArray* data);
    void LoadTempProfile(UnitOpDataArray* data);
    void LoadDutyProfile(UnitOpDataArray* data);
    /// Stores a changed connected stream and has the engine reflash it; 0.
    int WriteBackStream(StreamDataArray* stream);
    /// @}

    /// @name History records
    /// @{
    /// Adds a record of the saved quantities to the unit's history files (index and records in
    /// the job folder); at time zero the unit's earlier records are deleted first.
    void WriteHistoryRecord(UnitOpDataArray* data);
    void AddReactorHistoryItems(UnitOpDataArray& record, const UnitOpDataArray& data);
    void AddJacketHistoryItems(UnitOpDataArray& record, const UnitOpDataArray& data);
    void AddIntCoilHistoryItems(UnitOpDataArray& record, const UnitOpDataArray& data);
    /// @}

    /// @name Drivers and steps
    /// @{
    /// The driver of the temperature-known modes (0 isothermal, 3 temperature profile): the
    /// previous state restored, the reaction heats and feeds prepared, one step run, the charge
    /// stream updated; 0 or a message number.
    int SimulateSchedTemp(unsigned unitNumber, UnitOpDataArray* data);
    /// The driver of the energy-balance modes (1 adiabatic, 2 given duty, 5 duty profile).
    int SimulateSchedHeatDuty(unsigned unitNumber, UnitOpDataArray* data);
    /// One step of a liquid batch whose temperature follows from its energy balance.
    int SchedHeatDutyLiquidStep(unsigned unitNumber,
                                UnitOpDataArray* data,
                                const std::vector<double>& feedEnthalpies,
                                const std::vector<NkVector>& feedCompositions);
    /// Flashes every active feed at the reactor temperature and pressure as a check; the one
    /// value each flash gives after its work array goes to flashResults. 0, or 14 when a flash
    /// failed or the user stopped the run.
    int FuncForSchedTemp(unsigned index,
                         const std::vector<NkVector>& feedCompositions,
                         const std::vector<double>& feedEnthalpies,
                         std::vector<double>& flashResults);
    /// One step of a liquid batch at known temperature: feeds, reaction, draw, heat duty,
    /// properties and the stored state; 0 or a message number.
    int SchedTempLiquidStep(unsigned unitNumber,
                            UnitOpDataArray* data,
                            const std::vector<double>& feedEnthalpies,
                            const std::vector<NkVector>& feedCompositions);
    /// One step of a vapour-liquid batch whose temperature follows from its energy balance, at
    /// the held pressure (excess vapour vented) or at the vessel's volume (relief above 1.1 times
    /// the set pressure); 0 or a message number.
    int SchedHeatDutyVLEStep(unsigned unitNumber,
                             UnitOpDataArray* data,
                             const std::vector<double>& feedEnthalpies,
                             const std::vector<NkVector>& feedCompositions);
    /// One step of a vapour-liquid batch at known temperature: the contents flashed at the held
    /// pressure (vapour beyond the vessel vented through the vapour product) or at the vessel's
    /// volume (relief above 1.1 times the set pressure); formationHeats: the heat of each
    /// reaction from the heats of formation at the temperature. 0 or a message number.
    int SchedTempVLEStep(unsigned unitNumber,
                         UnitOpDataArray* data,
                         const std::vector<double>& feedEnthalpies,
                         const std::vector<NkVector>& feedCompositions,
                         const std::vector<double>& formationHeats);
    /// @}

    /// Loads the kinetics records of item 18; 0, or 101 when the user declines the adjustment
    /// for given reaction heats on the first call, or an earlier loader's code.
    int LoadKinetics(UnitOpDataArray* data);
    /// One reaction step of the liquid amounts into m_StateVector and m_CompRates.
    void IntegrateReactions();
    /// Mean molar mass of component amounts with that total; 0 for a total of 0.
    double CalcMeanMolarMass(NkVector amounts, double total) const;

    const NkCompArray* comps() const { return m_comps; }

    unsigned m_RunStep = 0;
    std::unique_ptr<BatchCharge> m_Charge;
    PPData* m_PPData = nullptr;
    std::vector<unsigned> m_FeedUnits;
    int m_LiqDrawUnits = 0;
    int m_VapDrawUnits = 0;
    std::unique_ptr<BatchOutputOptions> m_PlotOptions;
    std::unique_ptr<BatchOutputOptions> m_SaveOptions;
    std::unique_ptr<HeatLossSpec> m_HeatLoss;
    std::unique_ptr<HTCorrelation> m_JacketCoeffs;
    std::unique_ptr<HTCorrelation> m_CoilCoeffs;
    std::vector<std::unique_ptr<JacketSpec>> m_Jackets;
    std::vector<std::unique_ptr<IntCoilSpec>> m_IntCoils;
    std::vector<std::unique_ptr<ReactionData>> m_Reactions;
    int m_CalcPressure = 0;
    std::vector<std::vector<std::unique_ptr<ReactionCompData>>> m_ReactionComps;
    std::unique_ptr<RateUnits> m_RateUnits;
    std::unique_ptr<VesselSpec> m_Vessel;
    int m_ErrorCode = 0;
    unsigned m_NumSpecies = 0;
    unsigned m_NumComps = 0;
    double m_Pressure = 0.0;
    double m_Temperature = 0.0;
    double m_Time = 0.0;
    double m_TimeStep = 0.0;
    double m_BulkViscosity = 0.0;
    double m_WallViscosity = 0.0;
    NkVector m_CompRates;
    NkVector m_LiqConcentrations;
    std::vector<NkVector> m_FeedSpecies;
    std::vector<NkVector> m_JacketInSpecies;
    std::vector<NkVector> m_IntCoilInSpecies;
    NkVector m_LiqDrawRate;
    NkVector m_LiqProductSpecies;
    NkVector m_VapDrawRate;
    NkVector m_VapProductSpecies;
    NkVector m_TempProfile;
    NkVector m_DutyProfile;
    double m_ReactionHeatRate = 0.0;
    double m_CumReactionHeat = 0.0;
    double m_CumHeatTransferred = 0.0;
    double m_DrawHeatRate = 0.0;
    NkVector m_ChargeCompFlows;
    double m_HoldupCp = 0.0;
    double m_SurfaceTension = 0.0;
    double m_LiquidLevel = 0.0;
    NkIntVector m_FeedScheduled;
    int m_LiqDrawScheduled = 0;
    int m_VapDrawScheduled = 0;
    NkVector m_StateVector;
    NkVector m_ReactionExtents;
    int m_FirstStep = 0;
    double m_LiquidDensity = 0.0;
    double m_InitPressure = 0.0;
    int m_LiquidCpChoice = 0;
    double m_LiquidMW = 0.0;
    NkIntVector m_DHrxnGiven;
    double m_Tolerance = 0.0;
    std::unique_ptr<PhaseProps> m_PrevVapour;
    std::unique_ptr<PhaseProps> m_PrevLiquid;
    double m_ReliefEnthalpy = 0.0;
    NkIntVector m_CircStreams;
    NkIntVector m_CircPhaseOpts;
    NkIntVector m_FeedSlot;
    NkIntVector m_JacketSlot;
    NkIntVector m_IntCoilSlot;
    int m_HasVapProduct = 0;
    int m_HasLiqProduct = 0;
    std::unique_ptr<BatchSpec> m_Spec;
    /// The connected streams by role (not owned), in slot order.
    std::vector<StreamDataArray*> m_FeedStreams;
    std::vector<StreamDataArray*> m_ProductStreams;
    std::vector<StreamDataArray*> m_JacketInlets;
    /// Record j of item 66 for jacket j, null when the unit has none (not owned).
    std::vector<NkDataArray*> m_JacketData;
    std::vector<StreamDataArray*> m_JacketOutlets;
    std::vector<StreamDataArray*> m_IntCoilInlets;
    std::vector<NkDataArray*> m_IntCoilData;
    std::vector<StreamDataArray*> m_IntCoilOutlets;
    std::vector<NkVector> m_FeedRates;

private:
    /// The step index of m_Time: m_Time / m_TimeStep rounded, at most the last step.
    unsigned stepIndex() const;
    /// The vapour space of a held-pressure two-phase charge: what does not fit is vented
    /// through the vapour product during the first step, else the product carries a token flow.
    void ventTimeZeroVapour();
    /// Liquid and vapour volumes, the liquid density and molar mass of the contents at the
    /// reactor temperature and pressure; the vapour's density and molar mass into the arguments.
    void vleVolumes(double& vapourDensity, double& vapourMW);
    /// The contents' enthalpy at time zero from its phases at the charge's state.
    void vleTimeZeroEnthalpy();
    /// Vapour that no longer fits the vessel beside the liquid leaves through the vapour product
    /// within the step (kept when the product circulates); else the product shows no flow.
    void vleVentToVessel(double vapourDensity, double vapourMW, bool vapourCirculates);
    /// The condensing coefficient inside internal coil i: shear or stratified film.
    double intCoilCondensingFilm(double tw, unsigned i, const NkVector& total);
    /// What the tube routine gives the stratified film besides its coefficient.
    struct CondensingFilm
    {
        double kl = 0.0, rhol = 0.0, rhov = 0.0, lambda = 0.0, mul = 0.0, c = 0.0, jg = 0.0;
    };
    /// The one tube routine behind both coil kinds: pressure, record temperature, tube
    /// diameter and inlet stream of the coil.
    double tubeCondensingHo(double p,
                            double t0,
                            double d,
                            const StreamDataArray* inlet,
                            const NkVector& z,
                            CondensingFilm& out);
    double contentsFilmCoefficient(const HTCorrelation& k, double tw, bool keepViscosity);

    const NkCompArray* m_comps = nullptr;
    const NkCompArray* m_species = nullptr;
};

/// The heat of one reaction from the liquid heats of formation of its components at t: the sum
/// of each component's heat of formation times its stoichiometric coefficient (p is not used).
double TotalLHOF(unsigned numComps,
                 int liquidCpChoice,
                 double t,
                 double p,
                 const PPData& data,
                 const std::vector<std::unique_ptr<ReactionCompData>>& reaction);
/// Nusselt number of turbulent developing tube flow (0 where the formula turns negative).
double TubeNusseltTurbulent(double re, double pr, double d, double l, double mu, double muw);
/// Nusselt number of laminar developing tube flow.
double TubeNusseltLaminar(double re, double pr, double d, double l, double mu, double muw);
/// The factor turning a rate in the units of code (0 molar, 1 mass, 2 volume, 3 none) into a
/// molar rate for a mixture of molar mass mw and density rho.
double DrawRateFactor(int code, double mw, double rho);

/// The history index and record files of the unit with that number.
std::string BatchHistoryIndexName(unsigned unitNumber);
std::string BatchHistoryRecordName(unsigned unitNumber);

/// The record number of the initial-charge (item 12) or current-charge (item 250) stream; a new
/// free record number is stored in the item while it is 0.
unsigned InitChargeStreamID(UnitOpDataArray* data);
unsigned CurrentChargeStreamID(UnitOpDataArray* data);

/// The reaction rates and the derivatives of the liquid amounts y (lbmol) into dydx (lbmol/h)
/// and the reactor's m_ReactionExtents; mode 4 limits the rates so that no amount goes below 0
/// within the step h.
void FuncDerivs(double h, NkVector& y, NkVector& dydx, int mode, DyBatRxt* reactor);
/// One explicit step of length h: derivs at y (mode 4), then yout = y + dydx h with negative
/// results set to 0. x is not used.
void RK4(NkVector& y,
         NkVector& dydx,
         int n,
         double x,
         double h,
         NkVector& yout,
         BatchDerivsFn derivs,
         DyBatRxt* reactor);

} // namespace vq4
