// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic vessel's calculation: the model of one calculation call (the unit's parameters,
/// its streams and its contents), the step driver, the time-zero start and the time step, the
/// history record and the numbered run messages. Internal units of the previous engine: psia, R,
/// ft, ft3, lbmol, Btu, hours.
#pragma once

#include "basekit/NkObject.h"
#include "previous/dynvessel4/VesselGeometry.h"

#include <array>
#include <string>
#include <vector>

class NkCompArray;
class NkObArray;
class PPData;

namespace vq4 {

class DiersInputVector;
class StreamDataArray;
class UnitOpDataArray;
struct UnitOpData;
struct VesselPhaseVectors;

/// The parameter table's row of a key (0 to 90).
const UnitOpData& DynVesselParam(unsigned key);
/// A parameter of the unit by the host's accessors in internal units; 0 when absent.
int DynVesselBool(const UnitOpDataArray* data, unsigned key);
int DynVesselInt(const UnitOpDataArray* data, unsigned key);
unsigned DynVesselUInt(const UnitOpDataArray* data, unsigned key);
double DynVesselReal(const UnitOpDataArray* data, unsigned key);

/// Which recorded (or plotted) items are chosen: temperature, pressure, light-liquid volume,
/// heavy-liquid volume, vapour volume, set light level, set heavy level, light level, heavy level,
/// total transferred heat, vessel charge data.
class RecordItemFlags : public NkObject
{
public:
    NkObject* Clone() const override { return new RecordItemFlags(*this); }
    int flags[11] = {};
};

/// The contents of the vessel at the current time. Component amounts are by position in the
/// job's component list; a two-phase charge keeps its only liquid as the heavy liquid.
class VesselCharge : public NkObject
{
public:
    explicit VesselCharge(int components = 0, int electrolytes = 0);
    NkObject* Clone() const override { return new VesselCharge(*this); }

    unsigned m_RecID = 0;
    double m_Temperature = 0.0, m_Pressure = 0.0;
    double m_VapFraction = 0.0;
    double m_Enthalpy = 0.0;
    double m_Moles = 0.0;
    double m_VapMoles = 0.0, m_VapDensity = 0.0, m_VapMW = 0.0;
    double m_LightMoles = 0.0, m_LightDensity = 0.0, m_LightMW = 0.0;
    double m_HeavyMoles = 0.0, m_HeavyDensity = 0.0, m_HeavyMW = 0.0;
    double m_VapEnthalpy = 0.0, m_LightEnthalpy = 0.0, m_HeavyEnthalpy = 0.0;
    std::vector<float> m_FlashWork;
    std::vector<float> m_Electrolytes;
    std::vector<float> m_CompMoles, m_VapCompMoles, m_LightCompMoles, m_HeavyCompMoles;
};

/// One call of the vessel's calculation; nothing is kept from one call to the next.
class DynVesselModel : public NkObject
{
public:
    DynVesselModel(unsigned unitNumber,
                   unsigned plotArgument,
                   UnitOpDataArray* data,
                   NkObArray* inlets,
                   NkObArray* outlets,
                   unsigned pass,
                   double timeStep);
    ~DynVesselModel() override;
    DynVesselModel(const DynVesselModel&) = delete;
    DynVesselModel& operator=(const DynVesselModel&) = delete;
    NkObject* Clone() const override { return nullptr; }

    /// The driver of one call: reads the input, starts the run at time zero or reloads the
    /// contents, takes one step and stores the results; the message number (0 success).
    int RunStep(unsigned plotArgument, UnitOpDataArray* data);
    int ReadInput(UnitOpDataArray* data);
    int StartRun(UnitOpDataArray* data);
    int LoadCharge(UnitOpDataArray* data);
    int MixInlets();
    int StoreResults(UnitOpDataArray* data);
    int StoreChargeAgain(UnitOpDataArray* data);

    int StepFixedTemperature(UnitOpDataArray* data);
    int StepHeatDuty(UnitOpDataArray* data);
    /// Takes the step's outflows out of the charge's phases; the total and per-component
    /// outflow rates.
    void RemoveOutflows(VesselCharge& charge, double& total, std::vector<double>& outflows);
    int FlashTP(VesselCharge& charge, double t, double p, double h, double& extra);
    int FlashHP(VesselCharge& charge, double t, double p, double h);
    int FlashVT(VesselCharge& charge, double t, double p, double h, double volume, double& dh);
    int FlashHV(VesselCharge& charge, double t, double p, double h, double volume);
    void SplitLiquid(const std::vector<float>& x,
                     double t,
                     double p,
                     double hLiquid,
                     std::vector<float>& light,
                     std::vector<float>& heavy,
                     double& hLight,
                     double& hHeavy);
    void PhaseVolumes(VesselCharge& charge);
    void VentForConstantPressure();
    int SetOutletStreams();
    double MolecularWeight(const std::vector<float>& amounts, double divisor) const;

    /// Fire heat and relief around the constant-volume flashes (the relief opens above 1.1
    /// times its set pressure).
    double VesselFireHeat(UnitOpDataArray* data);
    /// After the step's constant-volume flash: nothing without a set pressure, the relief
    /// outlet cleared while closed, the relief step while open. copy is the charge after the
    /// step's first flash, tStart the temperature before it.
    int ReliefTest(UnitOpDataArray* data, const VesselCharge& copy, double tStart);
    void UpdateReliefStream(double setPressure, double pressure);
    /// The step of an open relief device: the contents at the set pressure handed to the
    /// engine's relief calculation, its relief flow taken out of them.
    int ReliefStep(UnitOpDataArray* data, const VesselCharge& copy, double tStart);
    /// The relief calculation's input from the unit's parameters and the model (the zero
    /// coefficients that have defaults written back into the parameters).
    void FillDiersVector(UnitOpDataArray* data,
                         DiersInputVector& v,
                         double vapourFraction,
                         double temperatureRise);
    /// Takes the relief flow of the step out of the contents and flashes them again.
    int ApplyRelief();

    int WriteHistoryRecord(UnitOpDataArray* data);
    void ReportMessage(int number, unsigned argument = 0);
    int PlotRunStep(unsigned plotArgument, int step, UnitOpDataArray* data);
    /// The run plot's points of the current time (the time in the user's unit).
    double CollectRunPoints(int step, const UnitOpDataArray& data, NkObArray& points);
    /// Adds the points of a plotted step to the run plot found by its title; 0 when the user
    /// closed it.
    int AddRunPoints(unsigned plotArgument, int step, const UnitOpDataArray& data);
    /// The component curves' factors (messages 57 and 58) and the charge's holdups by phase.
    void CollectRunComponentPoints(const UnitOpDataArray& data,
                                   VesselPhaseVectors& factors,
                                   VesselPhaseVectors& holdups);

    // The state of the call, in the order the calculation describes it.
    unsigned m_UnitNumber = 0;
    unsigned m_PlotArgument = 0;
    unsigned m_ReliefStreamID = 0;
    int m_Result = 0;
    int m_StepCount = 0;
    int m_NumComps = 0;
    int m_NumElectrolytes = 0;
    RecordItemFlags m_SaveFlags, m_PlotFlags;
    double m_TimeStep = 0.0;
    double m_Time = 0.0;
    double m_Diameter = 0.0, m_Length = 0.0, m_HeadRatio = 0.0, m_ConeDiameter = 0.0;
    int m_Orientation = 0;
    int m_HeadType = 0;
    int m_HeatDutyMode = 0;
    int m_PressureHeld = 1;
    double m_InitialPressure = 0.0, m_SetPressure = 0.0, m_SetTemperature = 0.0;
    double m_SetHeatDuty = 0.0;
    double m_CalcHeatDuty = 0.0;
    int m_RecorderOn = 0;
    int m_ThreePhase = 0;
    int m_MaintainLevel = 0;
    double m_SetLightLevel = 0.0, m_SetHeavyLevel = 0.0;
    double m_SetLightVolume = 0.0, m_SetHeavyVolume = 0.0;
    int m_VolumeFlashFlag = 1;
    int m_OutletKind[3] = {};
    double m_OutletRate[3] = {};
    double m_Outflow[3] = {};
    double m_OutflowHeat[3] = {};
    double m_CurTemperature = 0.0, m_CurPressure = 0.0;
    double m_LightLevel = 0.0, m_HeavyLevel = 0.0;
    double m_VesselVolume = 0.0, m_HeadVolume = 0.0;
    double m_LightVolume = 0.0, m_HeavyVolume = 0.0, m_VapVolume = 0.0;
    double m_OverallHeat = 0.0;
    std::vector<StreamDataArray*> m_Inlets, m_Outlets;
    StreamDataArray* m_MixedInlet = nullptr;
    const PPData* m_CompData = nullptr;
    int m_PlotOn = 0;
    unsigned m_PlotFrequency = 1;
    double m_PlotYMin = 0.0, m_PlotYMax = 0.0;
    double m_Tolerance = 1e-6;
    int m_Global3Phase = 0, m_GlobalImmiscible = 0;
    VesselCharge* m_Charge = nullptr;
    /// The relief flow of the step: per component [lbmol/h], its heat rate [Btu/h] and vapour
    /// mole fraction; all 0 while the relief is closed.
    std::vector<double> m_ReliefComp;
    double m_ReliefHeat = 0.0, m_ReliefVapFraction = 0.0;

private:
    VesselGeometry geometry() const;
    /// The liquid levels of the charge's phase volumes; 31 when the liquids overfill the vessel.
    int levels();
    /// The liquid split and phase volumes after a flash of the whole charge.
    void afterFlash(VesselCharge& charge, const std::vector<float>& liquid, double liquidMoles);
    void liquidEnthalpies();
    unsigned chargeRecID(UnitOpDataArray* data, unsigned key);
    StreamDataArray* outlet(int slot) const;
    std::vector<float> m_OutComp;      ///< per-component outflow of the last RemoveOutflows
    std::vector<double> m_PhaseOut[3]; ///< and of each phase (vapour, light, heavy)
};

/// The charge record of key 33 or 34, a new one (free in the stream file and on the drawing,
/// reserved at once) stored under the key while it is 0.
unsigned DynVesselChargeRecID(UnitOpDataArray* data, unsigned key);

/// The component plot scale factors of the unit by list position (components no longer in the
/// list dropped), and back: one 40-byte record per component with a factor that is not 0; the
/// item is left out when there is none.
void DynVesselScalesToRows(const UnitOpDataArray& data,
                           const NkCompArray& comps,
                           std::vector<std::array<double, 4>>& rows);
void DynVesselRowsToScales(UnitOpDataArray& data,
                           const NkCompArray& comps,
                           const std::vector<std::array<double, 4>>& rows);
/// The input export: the sheet on the unit's data (1 after OK, 2 after Cancel), then the scale
/// factors.
int DynVesselGetUserInput(unsigned userID, const std::string& label, UnitOpDataArray* data);

/// The name of the unit's history index (".DVI") or record (".DVR") file.
std::string DynVesselHistoryName(unsigned unit, const char* extension);

/// The numbered run message's text for the unit (the second line for the two-line messages in
/// second); empty for the messages that write nothing.
std::string DynVesselMessageText(int number, unsigned unit, unsigned argument, std::string* second);

} // namespace vq4
