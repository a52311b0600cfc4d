// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic vessel's step driver: the input of the unit, the start of a run at time zero, the
/// contents carried from one step to the next in the current-charge stream record, the mixing of
/// the inlets and the results written back into the unit.
#include "previous/dynvessel4/DynVesselModel.h"

#include "basekit/JobConfig.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkObArray.h"
#include "basekit/RunFlags.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPData.h"
#include "previous/dynvessel4/DynVesselKeys.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <algorithm>
#include <memory>

namespace vq4 {

namespace {

// Carries a dynamic vessel through one time step per call. RunStep reads and checks the input,
// then either builds the starting contents at time zero or reloads the charge and mixes the
// inlets, advances the time, lets a heat-duty or a fixed-temperature step do the balance, and
// stores the results. State passes between steps through the unit's data and the current-charge
// stream record, so what ReadInput and LoadCharge read must match what StartRun and StoreResults
// wrote.
constexpr int DvArraySize = 200; // the engine's largest component list
// Replaces a pressure of zero, which counts as not given, before a charge is flashed in StartRun.
constexpr double DvDefaultPressure = 14.7;

// Like the other readers below, gives zero for null data. Much of ReadInput takes zero to mean
// that a value was not entered.
int dvBool(const UnitOpDataArray* data, unsigned key)
{
    int v = 0;
    if (data)
        data->UnloadBoolObj(v, DynVesselParam(key));
    return v;
}

int dvInt(const UnitOpDataArray* data, unsigned key)
{
    int v = 0;
    if (data)
        data->UnloadIntObj(v, DynVesselParam(key));
    return v;
}

unsigned dvUInt(const UnitOpDataArray* data, unsigned key)
{
    unsigned v = 0;
    if (data)
        data->UnloadUIntObj(v, DynVesselParam(key));
    return v;
}

double dvReal(const UnitOpDataArray* data, unsigned key)
{
    double v = 0.0;
    if (data)
        data->UnloadFloatObj(v, DynVesselParam(key), 0);
    return v;
}

void dvPutReal(UnitOpDataArray* data, unsigned key, double v)
{
    if (data)
        data->LoadFloatObj(DynVesselParam(key), v, 0);
}

/// The unit-table quantity of an outlet rate of kind 0 to 4: molar, mass or actual volume rate.
int dvRateQuantity(int kind, bool vapour)
{
    // Kinds 0, 3 and 4 share the default, 16. Only kind 2 depends on the phase: 26 for vapour, 23
    // for a liquid.
    switch (kind) {
    case 1:
        return 17;
    case 2:
        return vapour ? 26 : 23;
    default:
        return 16;
    }
}

} // namespace

// Both counts are ignored: each array gets DvArraySize entries. The loops over m_NumComps index
// these arrays without a check, so the component list must not exceed 200.
VesselCharge::VesselCharge(int, int)
    : m_FlashWork(DvArraySize, 0.0f)
    , m_Electrolytes(DvArraySize, 0.0f)
    , m_CompMoles(DvArraySize, 0.0f)
    , m_VapCompMoles(DvArraySize, 0.0f)
    , m_LightCompMoles(DvArraySize, 0.0f)
    , m_HeavyCompMoles(DvArraySize, 0.0f)
{}

// Takes its time from the global dynamic clock and its step count from the pass, so a model built
// for a later step goes on where the run stands. The inlet and outlet streams are borrowed and
// must outlive the model.
DynVesselModel::DynVesselModel(unsigned unitNumber,
                               unsigned plotArgument,
                               UnitOpDataArray* data,
                               NkObArray* inlets,
                               NkObArray* outlets,
                               unsigned pass,
                               double timeStep)
    : m_UnitNumber(unitNumber)
    , m_PlotArgument(plotArgument)
    , m_StepCount(int(pass))
    , m_TimeStep(timeStep)
    , m_Time(GetDynamicCurrentTime())
    , m_OutComp(DvArraySize, 0.0f)
{
    m_CompData = &GetPPDataAddress();
    const NkCompArray* comps = GetCompArray();
    m_NumComps = comps ? comps->GetSize() : 0;
    const NkCompArray* elec = GetElecArray();
    m_NumElectrolytes = elec ? elec->GetSize() : 0;
    m_Charge = new VesselCharge(m_NumComps, m_NumElectrolytes);
    // Null entries are kept, because the position in the outlet list decides which phase an outlet
    // carries. Users of both lists test for null.
    for (int i = 0; inlets && i < inlets->GetSize(); ++i)
        m_Inlets.push_back(static_cast<StreamDataArray*>(inlets->GetAt(i)));
    for (int i = 0; outlets && i < outlets->GetSize(); ++i)
        m_Outlets.push_back(static_cast<StreamDataArray*>(outlets->GetAt(i)));
    // The last outlet in the list is taken as the relief stream. If it has no stream ID, a nonzero
    // DV_DIERS_SET_PRESSURE gives message 59, which is also left in m_Result.
    if (!m_Outlets.empty()) {
        const StreamDataArray* last = m_Outlets.back();
        if (last && last->GetStreamID()) {
            m_ReliefStreamID = unsigned(last->GetStreamID()->m_userID);
        } else if (dvReal(data, DV_DIERS_SET_PRESSURE) != 0.0) {
            ReportMessage(59);
            m_Result = 59;
        }
    }
    m_MixedInlet = new StreamDataArray;
    // The global flags as found before ReadInput changes them; RunStep needs them to put back what
    // this unit switched on.
    m_Global3Phase = Get3PhaseFlag();
    m_GlobalImmiscible = GetWaterImmiscibleFlag();
}

// Frees just the two objects made in the constructor; the streams in m_Inlets and m_Outlets belong
// to the caller.
DynVesselModel::~DynVesselModel()
{
    delete m_MixedInlet;
    delete m_Charge;
}

// Slot 0 is vapour, 1 light liquid, 2 heavy liquid. Null means no such outlet, either because the
// list is shorter or because its entry is null.
StreamDataArray* DynVesselModel::outlet(int slot) const
{
    return slot >= 0 && slot < int(m_Outlets.size()) ? m_Outlets[std::size_t(slot)] : nullptr;
}

// Copies the input fields into a fresh object on each call. The head volume is not among them, so
// callers run VesselVolume() before they use results that depend on it.
VesselGeometry DynVesselModel::geometry() const
{
    VesselGeometry g;
    g.diameter = m_Diameter;
    g.length = m_Length;
    g.headRatio = m_HeadRatio;
    g.coneEndDiameter = m_ConeDiameter;
    g.horizontal = m_Orientation;
    g.headType = m_HeadType;
    g.tolerance = m_Tolerance;
    return g;
}

// Turns the liquid volumes into levels and returns the solver's code, or 31 if the liquid does not
// fit. m_VesselVolume must be set first, by StartRun or ReadInput.
int DynVesselModel::levels()
{
    VesselGeometry g = geometry();
    // Called for what it sets up in g; the returned volume is not needed here.
    g.VesselVolume();
    const int solved =
        g.LevelsFromVolumes(m_LightVolume, m_HeavyVolume, m_LightLevel, m_HeavyLevel);
    // The solver's codes for negative levels are message numbers as well, so they can be passed
    // straight on.
    if (solved == LevelNegativeVertical || solved == LevelNegativeLightHorizontal ||
        solved == LevelNegativeHeavyHorizontal)
        ReportMessage(solved);
    // Overrules the solver's code. With a vessel volume of 10, light 6 and heavy 4 just fit, while
    // heavy 4.5 returns 31.
    if (m_LightVolume + m_HeavyVolume > m_VesselVolume) {
        ReportMessage(31);
        return 31;
    }
    return solved;
}

// Returns the charge's record ID and makes one on first use, storing it under the key so that
// later calls find the same record. Null data gives 0, which callers treat as having no record.
unsigned DynVesselModel::chargeRecID(UnitOpDataArray* data, unsigned key)
{
    unsigned rec = dvUInt(data, key);
    if (rec != 0 || !data)
        return rec;
    // A new record, free in the stream file and on the drawing, reserved at once.
    StreamInput store(2);
    // At least 1, because 0 stands for no record.
    rec = std::max(1u, store.GetNextRecID());
    // The other charge's ID is excluded explicitly, or the initial and current charge could end up
    // in one record.
    const unsigned other =
        dvUInt(data, key == DV_INITIAL_CHARGE_ID ? DV_CURRENT_CHARGE_ID : DV_INITIAL_CHARGE_ID);
    // Steps upwards until no test objects. If 12 is on the drawing, 13 is the other charge and 14
    // has length zero in the file, the result is 14.
    while (FindStreamByRecID(rec) || rec == other || store.GetRecLength(int(rec)) != 0)
        ++rec;
    store.ReserveStreamRecID(rec);
    data->LoadUIntObj(DynVesselParam(key), rec);
    return rec;
}

// Returns 0 after a completed or aborted step, otherwise the number of the error that stopped it.
// data must not be null here, although the small readers accept that.
int DynVesselModel::RunStep(unsigned plotArgument, UnitOpDataArray* data)
{
    int result = 0;
    ProcessMessages();
    // No global flag has been changed yet, so this return need not go through finish.
    if (AbortRun())
        return 0;
    // The flag is written at time zero and read back at later times, so one run keeps the same
    // choice throughout.
    if (m_Time == 0.0)
        data->LoadIntObj(DynVesselParam(DV_VOLUME_FLASH_FLAG), m_VolumeFlashFlag);
    else
        m_VolumeFlashFlag = dvInt(data, DV_VOLUME_FLASH_FLAG);

    // Undoes the global flags that ReadInput may have switched on for a three-phase vessel. Each
    // return after ReadInput has to pass through here, or the setting would leak into other units'
    // calculations.
    const auto finish = [&](int r) {
        if (m_ThreePhase) {
            if (!m_Global3Phase)
                Set3PhaseFlag(0);
            if (!m_GlobalImmiscible)
                SetWaterImmiscibleFlag(0);
        }
        return r;
    };
    // ReadInput has already reported the particular errors; 15 is added as the summary.
    if (ReadInput(data) != 0) {
        ReportMessage(15);
        return finish(15);
    }
    // StartRun mixes the inlets itself, since an empty vessel needs the feed as its charge. At
    // later times the charge is loaded first and the inlets are mixed here.
    if (m_Time == 0.0) {
        if (StartRun(data) != 0) {
            ReportMessage(20);
            return finish(20);
        }
    } else {
        if (LoadCharge(data) != 0) {
            ReportMessage(23);
            return finish(23);
        }
        if (MixInlets() != 0) {
            ReportMessage(16);
            return finish(16);
        }
    }
    // Before the first step, the starting state goes to the history and the plot, so that both
    // begin with it and not with the end of step one.
    if (m_StepCount == 0) {
        if (m_Time == 0.0 && StoreResults(data) != 0)
            ReportMessage(43);
        if (m_RecorderOn)
            WriteHistoryRecord(data);
        if (m_PlotOn)
            PlotRunStep(plotArgument, m_StepCount, data);
    }
    // Advanced before the balance, so results carry the time at the end of the step: from 0 with a
    // step of 0.5, the starting state is stamped 0 and the first result 0.5.
    ++m_StepCount;
    m_Time += m_TimeStep;
    // An abort here leaves the stored charge as it was before this step.
    if (AbortRun())
        return finish(result);
    result = m_HeatDutyMode ? StepHeatDuty(data) : StepFixedTemperature(data);
    if (result != 0)
        return finish(result);
    // A failure to update the outlets or to store results is reported, but the step still ends
    // with 0.
    if (SetOutletStreams() != 0)
        ReportMessage(42);
    if (StoreResults(data) != 0)
        ReportMessage(43);
    if (m_RecorderOn)
        WriteHistoryRecord(data);
    if (m_PlotOn)
        PlotRunStep(plotArgument, m_StepCount, data);
    StoreChargeAgain(data);
    return finish(0);
}

// Checks the whole input in one pass and returns 0 or the last error found. Warnings go through
// ReportMessage directly and do not stop the run.
int DynVesselModel::ReadInput(UnitOpDataArray* data)
{
    int result = 0;
    // Goes on after an error so that the user sees them together: without a diameter and a needed
    // head ratio, 1 and 3 are both reported and 3 is returned.
    const auto error = [&](int number) {
        ReportMessage(number);
        result = number;
    };
    // The eleven save keys are addressed by offset from DV_SAVE_TEMPERATURE, so they must stay
    // consecutive and in the order of the flags. The plot keys below follow the same rule.
    m_RecorderOn = dvBool(data, DV_RECORDER_ON);
    if (m_RecorderOn)
        for (int i = 0; i < 11; ++i)
            m_SaveFlags.flags[i] = dvBool(data, DV_SAVE_TEMPERATURE + unsigned(i));
    m_PlotOn = dvBool(data, DV_PLOT_ON);
    if (m_PlotOn) {
        m_PlotFrequency = dvUInt(data, DV_PLOT_FREQUENCY);
        // Zero would mean no frequency at all, so 1 is used and written back for the user to see.
        if (m_PlotFrequency == 0) {
            m_PlotFrequency = 1;
            data->LoadUIntObj(DynVesselParam(DV_PLOT_FREQUENCY), 1);
        }
        m_PlotYMin = dvReal(data, DV_PLOT_YMIN);
        m_PlotYMax = dvReal(data, DV_PLOT_YMAX);
        if (m_PlotYMax == 0.0) {
            m_PlotYMax = 1.0;
            dvPutReal(data, DV_PLOT_YMAX, 1.0);
        }
        // Tested after the default is applied: a minimum of 1 with a maximum of 0 becomes 1 to 1
        // and gives error 56.
        if (m_PlotYMin == m_PlotYMax)
            error(56);
        for (int i = 0; i < 11; ++i)
            m_PlotFlags.flags[i] = dvBool(data, DV_PLOT_TEMPERATURE + unsigned(i));
    }
    m_ThreePhase = dvBool(data, DV_THREE_PHASE);
    if (m_ThreePhase) {
        // Raised only if they were off, as finish clears only those that were off at the start.
        if (!m_Global3Phase && GetIchem() != 0.0f)
            Set3PhaseFlag(1);
        if (!m_GlobalImmiscible)
            SetWaterImmiscibleFlag(1);
    }
    m_Diameter = dvReal(data, DV_VESSEL_DIAMETER);
    if (m_Diameter == 0.0)
        error(1);
    m_Length = dvReal(data, DV_CYLINDER_LENGTH);
    // A zero length is permitted, so the warning comes at time zero and is not repeated in each
    // step. StartRun rejects the vessel if its total volume is zero.
    if (m_Length == 0.0 && m_Time == 0.0)
        ReportMessage(2);
    m_HeadRatio = dvReal(data, DV_HEAD_RATIO);
    m_ConeDiameter = dvReal(data, DV_CONE_END_DIAMETER);
    m_Orientation = dvInt(data, DV_VESSEL_TYPE) == 0 ? 0 : 1;
    // Keeps a stored value outside the list within the known types, so 7 becomes 4. Type 4 is the
    // one that needs no head ratio.
    m_HeadType = std::clamp(dvInt(data, DV_HEAD_TYPE), 0, 4);
    if (m_HeadType < 4 && m_HeadRatio == 0.0)
        error(3);

    // Option 1 lets the pressure float; other values leave m_PressureHeld as it was. Holding the
    // pressure needs a vapour outlet, hence error 11.
    if (dvInt(data, DV_PRESSURE_OPTION) == 1)
        m_PressureHeld = 0;
    if (m_PressureHeld && !outlet(0))
        error(11);
    m_SetPressure = dvReal(data, DV_SET_PRESSURE);
    m_InitialPressure = dvReal(data, DV_INITIAL_PRESSURE);
    if (dvInt(data, DV_CALC_MODE) == 0) {
        m_HeatDutyMode = 0;
        m_SetTemperature = dvReal(data, DV_SET_TEMPERATURE);
        if (m_SetTemperature == 0.0)
            error(9);
    } else {
        m_HeatDutyMode = 1;
        m_SetHeatDuty = dvReal(data, DV_SET_HEAT_DUTY);
    }
    m_Tolerance = dvReal(data, DV_ITER_TOLERANCE);
    if (m_Tolerance == 0.0) {
        m_Tolerance = 1e-6;
        dvPutReal(data, DV_ITER_TOLERANCE, 1e-6);
    }
    m_MaintainLevel = dvBool(data, DV_MAINTAIN_LEVEL);
    if (m_MaintainLevel) {
        m_SetLightLevel = dvReal(data, DV_SET_LIGHT_LEVEL);
        m_SetHeavyLevel = dvReal(data, DV_SET_HEAVY_LEVEL);
        if (m_ThreePhase && m_SetLightLevel == 0.0)
            ReportMessage(6);
        if (m_SetHeavyLevel == 0.0)
            error(7);
    }

    // Outlet kinds and rates; the rates into internal units.
    m_OutletKind[0] = dvInt(data, DV_VAPOR_FLOW_UNIT);
    double rate = dvReal(data, DV_VAPOR_FLOW_RATE);
    // Kind 3 leaves the rate to be found from the held pressure, so it makes no sense when the
    // pressure floats.
    if (m_OutletKind[0] == 3 && !m_PressureHeld)
        error(8);
    if (outlet(0)) {
        // With the pressure held, the vapour rate cannot be prescribed too. The kind is forced to
        // 3 and written back before the rate is converted, because the conversion depends on it.
        if (m_PressureHeld && m_OutletKind[0] != 3) {
            m_OutletKind[0] = 3;
            data->LoadIntObj(DynVesselParam(DV_VAPOR_FLOW_UNIT), 3);
        }
        m_OutletRate[0] = GetBaseValue(rate, dvRateQuantity(m_OutletKind[0], true), -1);
    } else if (rate != 0.0) {
        error(5);
    }
    const unsigned kindKeys[2] = {DV_LIGHT_FLOW_UNIT, DV_HEAVY_FLOW_UNIT};
    const unsigned rateKeys[2] = {DV_LIGHT_FLOW_RATE, DV_HEAVY_FLOW_RATE};
    const int kindErrors[2] = {12, 14}, rateErrors[2] = {4, 50};
    // Light liquid first, then heavy: k picks the keys and messages, and the outlet slot is k + 1.
    // For these, kind 3 requires a maintained level.
    for (int k = 0; k < 2; ++k) {
        const int slot = k + 1;
        m_OutletKind[slot] = dvInt(data, kindKeys[k]);
        rate = dvReal(data, rateKeys[k]);
        if (m_OutletKind[slot] == 3 && !m_MaintainLevel)
            error(kindErrors[k]);
        // A rate of zero without a stream is accepted; any other rate would have nowhere to go.
        if (outlet(slot))
            m_OutletRate[slot] = GetBaseValue(rate, dvRateQuantity(m_OutletKind[slot], false), -1);
        else if (rate != 0.0)
            error(rateErrors[k]);
    }

    // Restores what earlier steps left in the unit's data. At time zero these values do not exist
    // yet and StartRun provides them. A result added to StoreResults that the next step needs must
    // be read here too.
    if (m_Time > 0.0) {
        m_CurTemperature = dvReal(data, DV_CUR_TEMPERATURE);
        m_CurPressure = dvReal(data, DV_CUR_PRESSURE);
        m_LightLevel = dvReal(data, DV_CALC_LIGHT_LEVEL);
        m_HeavyLevel = dvReal(data, DV_CALC_HEAVY_LEVEL);
        m_VesselVolume = dvReal(data, DV_CALC_VESSEL_VOLUME);
        m_LightVolume = dvReal(data, DV_CALC_LIGHT_VOLUME);
        m_HeavyVolume = dvReal(data, DV_CALC_HEAVY_VOLUME);
        m_VapVolume = dvReal(data, DV_CALC_VAPOR_VOLUME);
        m_CalcHeatDuty = dvReal(data, DV_CALC_HEAT_DUTY);
        m_OverallHeat = dvReal(data, DV_CALC_OVERALL_HEAT);
        m_HeadVolume = dvReal(data, DV_CALC_HEAD_VOLUME);
        m_SetLightVolume = dvReal(data, DV_SET_LIGHT_VOLUME);
        m_SetHeavyVolume = dvReal(data, DV_SET_HEAVY_VOLUME);
    }
    return result;
}

// Prepares the vessel at time zero: volumes, the initial charge or the first feed in its place,
// levels and outlet streams. Returns 0 or the number of the error.
int DynVesselModel::StartRun(UnitOpDataArray* data)
{
    VesselGeometry g = geometry();
    m_VesselVolume = g.VesselVolume();
    m_HeadVolume = g.headVolume;
    if (m_VesselVolume == 0.0) {
        ReportMessage(19);
        return 19;
    }
    // Turns the levels to be maintained into volumes, heavy before light in the arguments. They
    // are stored below because later steps read the volumes and do not work them out again.
    if (m_MaintainLevel)
        g.SetVolumes(m_SetHeavyLevel, m_SetLightLevel, m_SetHeavyVolume, m_SetLightVolume);
    dvPutReal(data, DV_CALC_VESSEL_VOLUME, m_VesselVolume);
    dvPutReal(data, DV_CALC_HEAD_VOLUME, m_HeadVolume);
    dvPutReal(data, DV_SET_LIGHT_VOLUME, m_SetLightVolume);
    dvPutReal(data, DV_SET_HEAVY_VOLUME, m_SetHeavyVolume);

    VesselCharge& c = *m_Charge;
    const NkCompArray* comps = GetCompArray();
    // Captures by reference, so it uses the charge as it stands at the time of each call. A held
    // pressure gives a TP flash; otherwise the contents must fill the vessel volume at the given
    // temperature.
    const auto flashCharge = [&]() {
        double dh = 0.0;
        return m_PressureHeld
                   ? FlashTP(c, c.m_Temperature, c.m_Pressure, c.m_Enthalpy, dh)
                   : FlashVT(c, c.m_Temperature, c.m_Pressure, c.m_Enthalpy, m_VesselVolume, dh);
    };
    int result = 0;
    c.m_RecID = chargeRecID(data, DV_INITIAL_CHARGE_ID);
    {
        StreamInput store(2);
        std::unique_ptr<StreamDataArray> initial(
            c.m_RecID ? store.LoadData(c.m_RecID, 0, std::string()) : nullptr);
        if (initial) {
            c.m_Moles = initial->GetTotalFlow();
            // An existing but empty record is no error: the moles stay zero and the feed takes
            // over further down.
            if (c.m_Moles == 0.0) {
                ReportMessage(52);
            } else {
                for (int i = 0; i < m_NumComps && comps; ++i)
                    c.m_CompMoles[std::size_t(i)] =
                        float(initial->GetCompFlowRate(comps->GetCompID(i)));
                c.m_Temperature = initial->GetTemperature();
                c.m_Pressure = initial->GetPressure();
                c.m_Enthalpy = initial->GetHeatRate();
                // Zero counts as not given. Unlike the pressure, the temperature has no default,
                // so the start fails with 30.
                if (c.m_Temperature == 0.0) {
                    ReportMessage(30);
                    result = 30;
                } else {
                    if (c.m_Pressure == 0.0)
                        c.m_Pressure = DvDefaultPressure;
                    result = flashCharge();
                }
            }
        }
    }
    if (result == 0 && MixInlets() != 0) {
        ReportMessage(16);
        result = 16;
    }
    if (result == 0) {
        if (m_PressureHeld)
            c.m_Pressure = m_SetPressure;
        if (!m_HeatDutyMode)
            c.m_Temperature = m_SetTemperature;
        if (c.m_Moles == 0.0) {
            // An empty vessel: the first step's feed becomes the charge.
            const StreamDataArray& in = *m_MixedInlet;
            c.m_Temperature = in.GetTemperature();
            c.m_Pressure = in.GetPressure();
            // A feed without a pressure takes the set pressure if that is held, otherwise the
            // default: held at 50 it gives 50, floating it gives 14.7.
            if (c.m_Pressure == 0.0 && m_PressureHeld)
                c.m_Pressure = m_SetPressure;
            if (c.m_Pressure == 0.0)
                c.m_Pressure = DvDefaultPressure;
            if (!m_HeatDutyMode)
                c.m_Temperature = m_SetTemperature;
            // Rates times the step give amounts: a feed of 20 over a step of 0.5 puts 10 into the
            // vessel.
            c.m_Enthalpy = m_TimeStep * in.GetHeatRate();
            c.m_Moles = m_TimeStep * in.GetTotalFlow();
            for (int i = 0; i < m_NumComps && comps; ++i)
                c.m_CompMoles[std::size_t(i)] =
                    float(m_TimeStep * in.GetCompFlowRate(comps->GetCompID(i)));
            // Without feed there is nothing to flash; the vessel stays empty and the start goes
            // on.
            if (c.m_Moles > 0.0)
                result = flashCharge();
        }
    }
    if (result == 0) {
        m_CurTemperature = c.m_Temperature;
        m_CurPressure = c.m_Pressure;
        // The levels of the state at time zero, so that its results and record show them.
        const int level = levels();
        // Only an overfull vessel stops the start; a negative level has been reported by levels()
        // and is passed over.
        if (level == 31)
            result = 31;
    }
    // Added to the particular message. A missing initial temperature thus shows 30, then 24, and
    // RunStep adds 20.
    if (result != 0) {
        ReportMessage(24);
        return result;
    }
    if (AbortRun())
        return 0;

    double total = 0.0;
    std::vector<double> out;
    RemoveOutflows(c, total, out);
    if (SetOutletStreams() != 0) {
        ReportMessage(42);
        return 42;
    }
    StreamInput store(2);
    // Loaded again to learn whether the vessel began empty. The charge itself no longer tells, as
    // it may have been filled from the feed.
    std::unique_ptr<StreamDataArray> initial(c.m_RecID ? store.LoadData(c.m_RecID, 0, std::string())
                                                       : nullptr);
    if (!initial || initial->GetTotalFlow() == 0.0) {
        // The vessel started empty: one step of outflow leaves the first feed.
        const double dt = m_TimeStep;
        // The three tables follow the outlet slots, vapour, light, heavy, so one k picks the
        // stream and the phase it drains.
        double* phaseMoles[3] = {&c.m_VapMoles, &c.m_LightMoles, &c.m_HeavyMoles};
        double* phaseH[3] = {&c.m_VapEnthalpy, &c.m_LightEnthalpy, &c.m_HeavyEnthalpy};
        std::vector<float>* phaseComp[3] = {&c.m_VapCompMoles, &c.m_LightCompMoles,
                                            &c.m_HeavyCompMoles};
        for (int k = 0; k < 3; ++k) {
            const StreamDataArray* s = outlet(k);
            // With the pressure held, the vapour outlet takes no part in this deduction.
            if (!s || (k == 0 && m_PressureHeld))
                continue;
            *phaseMoles[k] = std::max(0.0, *phaseMoles[k] - dt * s->GetTotalFlow());
            *phaseH[k] -= dt * s->GetHeatRate();
            c.m_Enthalpy -= dt * s->GetHeatRate();
            for (int i = 0; i < m_NumComps && comps; ++i) {
                const double f = dt * s->GetCompFlowRate(comps->GetCompID(i));
                // The phase and the total lose the same amount, which keeps them in step. Both
                // stop at zero: 0.3 held less 0.5 drawn leaves 0, not -0.2.
                float& x = (*phaseComp[k])[std::size_t(i)];
                float& z = c.m_CompMoles[std::size_t(i)];
                x = float(std::max(0.0, double(x) - f));
                z = float(std::max(0.0, double(z) - f));
            }
        }
    }
    return 0;
}

// Reads the contents left by the previous step. It takes the ID as stored and does not create one,
// so a missing record is an error here and not an empty vessel.
int DynVesselModel::LoadCharge(UnitOpDataArray* data)
{
    VesselCharge& c = *m_Charge;
    c.m_RecID = dvUInt(data, DV_CURRENT_CHARGE_ID);
    StreamInput store(0);
    std::unique_ptr<StreamDataArray> rec(c.m_RecID ? store.LoadData(c.m_RecID, 0, std::string())
                                                   : nullptr);
    if (!rec) {
        ReportMessage(25);
        return 25;
    }
    const NkCompArray* comps = GetCompArray();
    // The record's flows are amounts held, and its heat rate is the enthalpy of the contents; no
    // time step is applied.
    c.m_Moles = rec->GetTotalFlow();
    for (int i = 0; i < m_NumComps && comps; ++i)
        c.m_CompMoles[std::size_t(i)] = float(rec->GetCompFlowRate(comps->GetCompID(i)));
    c.m_Temperature = rec->GetTemperature();
    c.m_Pressure = rec->GetPressure();
    c.m_Enthalpy = rec->GetHeatRate();
    c.m_VapFraction = rec->GetMoleVaporFrac();
    return 0;
}

// Adds the inlets into m_MixedInlet, which holds rates, not amounts. Null entries are skipped, and
// with no inlets the mixture is all zero.
int DynVesselModel::MixInlets()
{
    const NkCompArray* comps = GetCompArray();
    double heat = 0.0, flow = 0.0, pf = 0.0, tf = 0.0;
    std::vector<double> f(std::size_t(std::max(m_NumComps, 0)), 0.0);
    for (const StreamDataArray* s : m_Inlets) {
        if (!s)
            continue;
        // The margin of 1e-5 keeps rounding from raising the warning. The inlet is mixed in all
        // the same.
        if (s->GetPressure() < m_CurPressure - 1e-5)
            ReportMessage(17, s->GetStreamID() ? unsigned(s->GetStreamID()->m_userID) : 0u);
        const double total = s->GetTotalFlow();
        heat += s->GetHeatRate();
        flow += total;
        for (int i = 0; i < m_NumComps && comps; ++i)
            f[std::size_t(i)] += s->GetCompFlowRate(comps->GetCompID(i));
        // Weights for the mean by total flow: 10 at pressure 100 and 30 at 200 give 7000 / 40 =
        // 175. The temperature is averaged alike and is not derived from the summed heat.
        pf += s->GetPressure() * total;
        tf += s->GetTemperature() * total;
    }
    StreamDataArray& mixed = *m_MixedInlet;
    mixed.PutHeatRate(heat);
    mixed.PutTotalFlow(flow);
    for (int i = 0; i < m_NumComps && comps; ++i)
        mixed.PutCompFlowRate(comps->GetCompID(i), f[std::size_t(i)]);
    // Without flow there is no mean, and dividing would give NaN; zero is what StartRun reads as a
    // pressure not given.
    mixed.PutTemperature(flow != 0.0 ? tf / flow : 0.0);
    mixed.PutPressure(flow != 0.0 ? pf / flow : 0.0);
    return 0;
}

// Writes the results to the unit's data and the contents to the current-charge record, from which
// the next step starts. Returns 43 if there is no record to write to.
int DynVesselModel::StoreResults(UnitOpDataArray* data)
{
    VesselCharge& c = *m_Charge;
    // No step has run yet, so the current state comes from the charge, with held values put over
    // it in both places.
    if (m_Time == 0.0) {
        m_CurTemperature = c.m_Temperature;
        m_CurPressure = c.m_Pressure;
        if (m_PressureHeld)
            c.m_Pressure = m_CurPressure = m_SetPressure;
        if (!m_HeatDutyMode)
            c.m_Temperature = m_CurTemperature = m_SetTemperature;
    }
    if (m_PressureHeld && m_CurPressure == 0.0)
        c.m_Pressure = m_CurPressure = m_SetPressure;
    if (!m_HeatDutyMode && m_CurTemperature == 0.0)
        c.m_Temperature = m_CurTemperature = m_SetTemperature;
    dvPutReal(data, DV_HISTORY_TIME_STAMP, m_Time);
    dvPutReal(data, DV_CUR_TEMPERATURE, m_CurTemperature);
    dvPutReal(data, DV_CUR_PRESSURE, m_CurPressure);
    dvPutReal(data, DV_CALC_LIGHT_LEVEL, m_LightLevel);
    dvPutReal(data, DV_CALC_HEAVY_LEVEL, m_HeavyLevel);
    dvPutReal(data, DV_CALC_VESSEL_VOLUME, m_VesselVolume);
    dvPutReal(data, DV_CALC_LIGHT_VOLUME, m_LightVolume);
    dvPutReal(data, DV_CALC_HEAVY_VOLUME, m_HeavyVolume);
    dvPutReal(data, DV_CALC_VAPOR_VOLUME, m_VapVolume);
    dvPutReal(data, DV_CALC_HEAT_DUTY, m_CalcHeatDuty);
    dvPutReal(data, DV_CALC_OVERALL_HEAT, m_OverallHeat);

    // The current charge: a stream record whose component "flows" are the amounts held.
    const unsigned id = chargeRecID(data, DV_CURRENT_CHARGE_ID);
    // Comes about with null data, for which chargeRecID cannot keep an ID.
    if (id == 0)
        return 43;
    const NkCompArray* comps = GetCompArray();
    StreamInput store(2);
    std::unique_ptr<StreamDataArray> rec(store.LoadData(id, -int(id), std::string()));
    if (!rec)
        return 43;
    if (StreamID* sid = rec->GetStreamID())
        sid->m_recID = id;
    // The total is summed again from the components, so that the stored total and its parts agree.
    double moles = 0.0;
    for (int i = 0; i < m_NumComps && comps; ++i) {
        rec->PutCompFlowRate(comps->GetCompID(i), double(c.m_CompMoles[std::size_t(i)]));
        moles += c.m_CompMoles[std::size_t(i)];
    }
    c.m_Moles = moles;
    rec->PutHeatRate(c.m_Enthalpy);
    rec->PutPressure(c.m_Pressure);
    rec->PutTemperature(c.m_Temperature);
    rec->PutTotalFlow(c.m_Moles);
    rec->PutMoleVaporFrac(c.m_VapFraction);
    store.StoreData(rec.get(), 2, nullptr);
    return 0;
}

// Writes the charge once more at the end of a step. It relies on StoreResults having created the
// record, and takes m_Moles as it stands instead of summing it. RunStep does not look at the
// result.
int DynVesselModel::StoreChargeAgain(UnitOpDataArray* data)
{
    const VesselCharge& c = *m_Charge;
    const unsigned id = dvUInt(data, DV_CURRENT_CHARGE_ID);
    if (id == 0)
        return 43;
    const NkCompArray* comps = GetCompArray();
    StreamInput store(2);
    std::unique_ptr<StreamDataArray> rec(store.LoadData(id, -int(id), std::string()));
    if (!rec)
        return 43;
    rec->PutPressure(c.m_Pressure);
    rec->PutTemperature(c.m_Temperature);
    rec->PutHeatRate(c.m_Enthalpy);
    rec->PutTotalFlow(c.m_Moles);
    rec->PutMoleVaporFrac(c.m_VapFraction);
    for (int i = 0; i < m_NumComps && comps; ++i)
        rec->PutCompFlowRate(comps->GetCompID(i), double(c.m_CompMoles[std::size_t(i)]));
    store.StoreData(rec.get(), 0, nullptr);
    return 0;
}

} // namespace vq4
