// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's input loading: general, vessel, circulation, rate-unit, plot and history
/// choices from the unit's items, with their defaults written back and the checks a run cannot
/// do without.
#include "basekit/JobConfig.h"
#include "basekit/Nkv.h"
#include "compdb/NkCompArray.h"
#include "platform/Host.h"
#include "previous/reactorkettle4/BatchMessages.h"
#include "previous/reactorkettle4/BatchParams.h"
#include "previous/reactorkettle4/DyBatRxt.h"
#include "previous/streamkit4/IonInput.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace vq4 {

namespace {

// Reads the batch reactor's input items into the specification objects that the run works from.
// LoadBatchInput comes first: it settles the step count and thermal mode, calls LoadVesselSpecs,
// and sizes the per-step arrays. LoadPlotOptions and LoadSaveOptions rely on that step count for
// their default frequency. For most real inputs a zero means "not given"; where a default exists
// it is usually written back to the unit, so the data shows what the run used. Problems are
// reported and left in m_ErrorCode, which is also the return value.
unsigned inputUInt(const UnitOpDataArray* data, unsigned id, unsigned fallback = 0)
{
    unsigned v = fallback;
    if (data)
        data->UnloadUIntObj(v, BatchParam(id));
    return v;
}

int inputInt(const UnitOpDataArray* data, unsigned id, int fallback = 0)
{
    int v = fallback;
    if (data)
        data->UnloadIntObj(v, BatchParam(id));
    return v;
}

int inputFlag(const UnitOpDataArray* data, unsigned id)
{
    int v = 0;
    if (data)
        data->UnloadBoolObj(v, BatchParam(id));
    return v;
}

// The result is 0 for null data as well as for a stored 0, so callers cannot tell a missing value
// from a zero one.
double inputReal(const UnitOpDataArray* data, unsigned id)
{
    double v = 0.0;
    if (data)
        data->UnloadFloatObj(v, BatchParam(id), 0);
    return v;
}

// With null data the write is skipped; the default then lives only in the specification.
void writeReal(UnitOpDataArray* data, unsigned id, double v)
{
    if (data)
        data->LoadFloatObj(BatchParam(id), v, 0);
}

void writeUInt(UnitOpDataArray* data, unsigned id, unsigned v)
{
    if (data)
        data->LoadUIntObj(BatchParam(id), v);
}

/// A zero real item takes its default, which is written back.
double realOrDefault(UnitOpDataArray* data, unsigned id, double fallback)
{
    double v = inputReal(data, id);
    if (v == 0.0) {
        v = fallback;
        writeReal(data, id, v);
    }
    return v;
}

unsigned streamUserID(const StreamDataArray* s)
{
    const StreamID* id = s ? s->GetStreamID() : nullptr;
    return id ? unsigned(id->m_userID) : 0u;
}

/// The stream's species amounts at the positions of the job's species list.
void loadStreamSpecies(const StreamDataArray* s, const NkCompArray* species, NkVector& out)
{
    // The amounts are cleared before any of the early returns, so a stream without an ID or record
    // leaves zeros and no values from an earlier load.
    for (int i = 0; i < out.GetSize(); ++i)
        out[i] = 0.0;
    const StreamID* id = s ? s->GetStreamID() : nullptr;
    if (!id || !species || out.GetSize() == 0)
        return;
    SpeciesInput store;
    const std::unique_ptr<NkDataArray> rec(store.LoadData(id->m_recID));
    if (!rec)
        return;
    for (int k = 0; k < rec->GetSize(); ++k) {
        const auto* item = dynamic_cast<const StreamData*>(rec->GetAt(k));
        if (!item || item->GetDataID() == 0)
            continue;
        // The record need not list the species in the job's order, so each amount is placed by its
        // ID. Species outside the list or the vector are dropped.
        const int pos = species->GetDataPos(item->GetDataID(), 0);
        if (pos >= 0 && pos < out.GetSize())
            out[pos] = double(item->GetValue());
    }
}

/// The default frequency of plot points and history records: every step below 50 steps, else
/// fifty records over the run.
unsigned defaultFrequency(unsigned steps)
{
    // The division drops the remainder, so the record count can exceed fifty: 500 steps give every
    // 10th step, but 120 steps give every 2nd, which is 60 records.
    return steps < 50 ? 1u : steps / 50u;
}

/// Plot and history items of each quantity flag, in the flags' order (0 = none).
struct OutputFlagItems
{
    unsigned plot;
    unsigned save;
};
// The index in this table is the index in BatchOutputOptions::m_Flags for both the plot and the
// save options, so a row may not be moved on its own.
const OutputFlagItems outputFlagItems[BatchOutputOptions::QuantityCount] = {
    {119, 206}, {120, 207}, {122, 209}, {121, 208}, {123, 210}, {124, 211}, {125, 212}, {126, 213},
    {127, 214}, {128, 215}, {129, 216}, {130, 217}, {131, 218}, {132, 219}, {133, 220}, {257, 259},
    {258, 260}, {265, 266}, {274, 0},   {276, 0},   {301, 0},   {302, 0},   {139, 226}, {134, 221},
    {135, 222}, {137, 224}, {136, 223}, {138, 225}, {140, 227}, {141, 228}, {142, 229}, {143, 230},
    {144, 231}, {303, 0},   {150, 237}, {145, 232}, {146, 233}, {148, 235}, {147, 234}, {149, 236},
    {151, 238}, {152, 239}, {153, 240}, {154, 241}, {305, 0},
};

// Modes 0 to 8 pass unchanged and anything else becomes 9. That matters to the callers, because 9,
// like 8, demands a base component.
int compositionMode(int v)
{
    return v >= 0 && v <= 8 ? v : 9;
}

void showBatchBox(const char* text)
{
    tav::host().messageBox(text, BatchModelName, tav::MbOk | tav::MbIconWarning);
}

} // namespace

// A vessel error, a zero batch time and a two-phase run at fixed pressure without vapour product
// end the loading at once. Other errors are noted while loading goes on, so several can be
// reported in one pass; the code returned is the last one set.
int DyBatRxt::LoadBatchInput(UnitOpDataArray* data)
{
    BatchSpec& spec = *m_Spec;
    m_ErrorCode = 0;
    writeUInt(data, 245, spec.m_NumJackets);
    writeUInt(data, 246, spec.m_NumIntCoils);

    spec.m_NumReactions = inputUInt(data, 1);
    // Reported at run step 0 only, so the message does not come up again at every later step.
    if (spec.m_NumReactions == 0 && m_RunStep == 0)
        ReportBatchMessage(78, BatchNoValue, 0.0);
    m_ReactionExtents = NkVector(int(spec.m_NumReactions), 0.0);

    spec.m_ReactorVolume = inputReal(data, 2);
    m_Tolerance = realOrDefault(data, 267, 1e-5);

    const bool timeZero = GetDynamicCurrentTime() == 0.0;
    // Within a running simulation the stored step count is kept. At time zero or run step 0 it is
    // computed afresh and written to item 4 for the later calls.
    if (!timeZero && m_RunStep != 0) {
        spec.m_NumSteps = inputUInt(data, 4);
    } else {
        // Adding 0.5 rounds the quotient and adding 1 makes room for the initial state: a total
        // time of 10 with a step of 0.5 gives 21.5, cut to 21. A step that is not positive gives
        // 0.
        spec.m_NumSteps =
            m_TimeStep > 0.0 ? unsigned(GetDynamicTotalTime() / m_TimeStep + 0.5 + 1.0) : 0u;
        writeUInt(data, 4, spec.m_NumSteps);
    }

    spec.m_TwoPhase = inputInt(data, 5) != 0 ? 1 : 0;
    // Item 6 works in reverse: a stored 0, or no item, switches the plot on.
    spec.m_PlotOn = inputInt(data, 6) == 0 ? 1 : 0;
    const int mode = inputInt(data, 7);
    // Values outside 0 to 4 all mean mode 5, the duty profile. The vessel loading gets the raw
    // value, but it only compares it with 4, so the difference does not matter there.
    spec.m_ThermalMode = mode >= 0 && mode <= 4 ? mode : 5;

    // LoadVesselSpecs resets m_ErrorCode, so it must run before the checks below record theirs.
    if (const int rc = LoadVesselSpecs(data, mode)) {
        m_ErrorCode = rc;
        return rc;
    }

    // Each mode reads only its own input. Mode 1 needs none and falls to the default branch.
    switch (spec.m_ThermalMode) {
    case 0:
        spec.m_IsoTemp = inputReal(data, 8);
        break;
    case 2:
        spec.m_HeatDuty = inputReal(data, 9);
        break;
    case 3:
        spec.m_TempProfileSteps = inputUInt(data, 23);
        break;
    case 5:
        spec.m_DutyProfileSteps = inputUInt(data, 25);
        break;
    case 4:
        // The specification objects must exist before LoadJacketSpecs is called to load them; the
        // same goes for the coils. A failed jacket load does not keep the coils from being read.
        for (unsigned j = 0; j < spec.m_NumJackets; ++j)
            m_Jackets.push_back(std::make_unique<JacketSpec>());
        if (LoadJacketSpecs(data) != 0) {
            m_ErrorCode = 9;
            ReportBatchMessage(9, BatchNoValue, 0.0);
        }
        for (unsigned j = 0; j < spec.m_NumIntCoils; ++j)
            m_IntCoils.push_back(std::make_unique<IntCoilSpec>());
        if (LoadIntCoilSpecs(data) != 0) {
            m_ErrorCode = 10;
            ReportBatchMessage(10, BatchNoValue, 0.0);
        }
        break;
    default:
        break;
    }

    spec.m_Pressure = inputReal(data, 10);
    spec.m_MaxPressure = inputReal(data, 11);
    m_LiquidCpChoice = inputInt(data, 256);
    // A single-phase run needs a known pressure. It takes the initial pressure of item 254 if that
    // is given, else 14.7 with a message, and stores the result as the pressure.
    if (spec.m_TwoPhase == 0 && spec.m_Pressure == 0.0) {
        const double initial = inputReal(data, 254);
        if (initial != 0.0) {
            spec.m_Pressure = initial;
        } else {
            ReportBatchMessage(18, BatchNoValue, 0.0);
            spec.m_Pressure = 14.7;
        }
        writeReal(data, 10, spec.m_Pressure);
    }
    if (spec.m_ReactorVolume == 0.0) {
        m_ErrorCode = 11;
        ReportBatchMessage(11, BatchNoValue, 0.0);
    }
    // After the step above a zero pressure remains only for a two-phase run. It means that the
    // pressure is to be calculated, starting from the initial value in item 254.
    if (spec.m_Pressure != 0.0) {
        m_CalcPressure = 0;
    } else {
        m_InitPressure = inputReal(data, 254);
        m_CalcPressure = 1;
    }
    if (spec.m_MaxPressure == 0.0) {
        spec.m_MaxPressure = 49990.0;
        ReportBatchMessage(89, BatchNoValue, 0.0);
        writeReal(data, 11, spec.m_MaxPressure);
    }

    const NkCompArray* species = GetElecArray();
    // Both lengths are tested because the stream list and the ID list are separate containers;
    // streams beyond the shorter one are not read.
    for (std::size_t k = 0; k < m_FeedStreams.size() && k < spec.m_FeedIDs.size(); ++k) {
        spec.m_FeedIDs[k] = streamUserID(m_FeedStreams[k]);
        loadStreamSpecies(m_FeedStreams[k], species, m_FeedSpecies[k]);
    }
    // The product list holds the vapour stream first if there is one. The liquid product is
    // therefore at position 1 beside a vapour product and at position 0 without it.
    std::size_t next = 0;
    if (m_HasVapProduct && next < m_ProductStreams.size()) {
        m_VapProductSpecies = NkVector(int(m_NumSpecies), 0.0);
        spec.m_VapProductID = streamUserID(m_ProductStreams[next]);
        loadStreamSpecies(m_ProductStreams[next], species, m_VapProductSpecies);
        ++next;
    }
    if (m_HasLiqProduct && next < m_ProductStreams.size()) {
        m_LiqProductSpecies = NkVector(int(m_NumSpecies), 0.0);
        spec.m_LiqProductID = streamUserID(m_ProductStreams[next]);
        loadStreamSpecies(m_ProductStreams[next], species, m_LiqProductSpecies);
    }
    for (std::size_t j = 0; j < m_JacketInlets.size() && j < spec.m_JacketInIDs.size(); ++j) {
        spec.m_JacketInIDs[j] = streamUserID(m_JacketInlets[j]);
        loadStreamSpecies(m_JacketInlets[j], species, m_JacketInSpecies[j]);
    }
    for (std::size_t j = 0; j < m_IntCoilInlets.size() && j < spec.m_IntCoilInIDs.size(); ++j) {
        spec.m_IntCoilInIDs[j] = streamUserID(m_IntCoilInlets[j]);
        loadStreamSpecies(m_IntCoilInlets[j], species, m_IntCoilInSpecies[j]);
    }

    // The arrays take their length from the step count and reaction count, so both have to be
    // final by now. Profiles and draw rates are set up only for the modes and products that use
    // them.
    const int steps = int(spec.m_NumSteps);
    m_DHrxnGiven = NkIntVector(int(spec.m_NumReactions), 0);
    m_FeedRates.assign(spec.m_NumFeeds, NkVector(steps, 0.0));
    if (spec.m_ThermalMode == 3)
        m_TempProfile = NkVector(steps, 0.0);
    if (spec.m_ThermalMode == 5)
        m_DutyProfile = NkVector(steps, 0.0);
    if (m_HasLiqProduct)
        m_LiqDrawRate = NkVector(steps, 0.0);
    if (m_HasVapProduct)
        m_VapDrawRate = NkVector(steps, 0.0);

    // At time zero the batch time comes from the simulation's total time and is written to item 3;
    // later calls read it back from there.
    if (timeZero) {
        spec.m_BatchTime = GetDynamicTotalTime();
        writeReal(data, 3, spec.m_BatchTime);
    } else {
        spec.m_BatchTime = inputReal(data, 3);
    }
    if (spec.m_BatchTime == 0.0) {
        m_ErrorCode = 72;
        ReportBatchMessage(72, BatchNoValue, 0.0);
        return 72;
    }
    // With the pressure held fixed in a two-phase run, a vapour outlet is required.
    if (spec.m_TwoPhase && m_CalcPressure == 0 && !m_HasVapProduct) {
        m_ErrorCode = 87;
        ReportBatchMessage(87, BatchNoValue, 0.0);
        return 87;
    }
    return m_ErrorCode;
}

// Loads the vessel, wall and heat-transfer data. Wall and impeller defaults are applied only in
// thermal mode 4; in other modes these values may stay 0. A missing diameter is an error in every
// mode, but the rest is still read.
int DyBatRxt::LoadVesselSpecs(UnitOpDataArray* data, int thermalMode)
{
    VesselSpec& v = *m_Vessel;
    m_ErrorCode = 0;
    v.m_Diameter = inputReal(data, 28);
    m_Spec->m_NeedDiameter = 1;
    if (v.m_Diameter == 0.0) {
        m_ErrorCode = 46;
        ReportBatchMessage(46, BatchNoValue, 0.0);
    }
    v.m_BaseVol = inputReal(data, 27);
    v.m_BaseArea = inputReal(data, 29);
    v.m_WallCp = inputReal(data, 34);
    v.m_WallDensity = inputReal(data, 33);
    v.m_WallConductivity = inputReal(data, 35);
    v.m_WallThickness = inputReal(data, 30);
    v.m_WallVolume = inputReal(data, 31);
    const bool control = thermalMode == 4;
    if (control) {
        if (v.m_WallConductivity == 0.0) {
            v.m_WallConductivity = 34.9;
            ReportBatchMessage(86, BatchNoValue, 0.0);
            writeReal(data, 35, v.m_WallConductivity);
        }
        if (v.m_WallCp == 0.0) {
            v.m_WallCp = 0.107347;
            showBatchBox("Wall heat capacity is not given.  Default is assigned");
            writeReal(data, 34, v.m_WallCp);
        }
        if (v.m_WallDensity == 0.0) {
            v.m_WallDensity = 487.0;
            showBatchBox("Wall density is not given. Default is assigned");
            writeReal(data, 33, v.m_WallDensity);
        }
        // One of the two is enough to describe the wall, so the default thickness is set only when
        // both are missing.
        if (v.m_WallThickness == 0.0 && v.m_WallVolume == 0.0) {
            v.m_WallThickness = 0.2;
            showBatchBox(
                "Both wall volume and thickness are not given. Default of thickness is assigned");
            writeReal(data, 30, v.m_WallThickness);
        }
    }
    if (m_Spec->m_NumFeeds != 0)
        v.m_LiquidVolume = inputReal(data, 32);
    v.m_Fouling = inputReal(data, 38);
    v.m_HiJacket = inputReal(data, 36);
    v.m_HiCoil = inputReal(data, 37);
    // The impeller data is read as soon as one of the two coefficients is missing; with both given
    // it is not needed and keeps its previous values.
    if (v.m_HiJacket == 0.0 || v.m_HiCoil == 0.0) {
        v.m_ImpellerDia = inputReal(data, 39);
        if (control && v.m_ImpellerDia == 0.0) {
            // The default impeller is 0.7 of the vessel diameter, so a diameter of 6 gives 4.2.
            // Without a diameter there is nothing to derive it from, and error 46 is reported
            // again.
            if (v.m_Diameter != 0.0) {
                v.m_ImpellerDia = 0.7 * v.m_Diameter;
                ReportBatchMessage(56, BatchNoValue, 0.0);
                writeReal(data, 39, v.m_ImpellerDia);
            } else {
                m_ErrorCode = 46;
                ReportBatchMessage(46, BatchNoValue, 0.0);
            }
        }
        v.m_ImpellerSpeed = inputReal(data, 40);
        if (control && v.m_ImpellerSpeed == 0.0) {
            v.m_ImpellerSpeed = 120.0;
            ReportBatchMessage(57, BatchNoValue, 0.0);
            writeReal(data, 40, v.m_ImpellerSpeed);
        }
        v.m_MotorPower = inputReal(data, 41);
    }
    // The correlation constants matter only where no coefficient was entered. Jacket and coil are
    // decided separately, and their defaults differ only in m_CoeffF, 0.36 against 0.87.
    if (v.m_HiJacket == 0.0) {
        m_JacketCoeffs->m_CoeffA = realOrDefault(data, 42, 0.67);
        m_JacketCoeffs->m_CoeffB = realOrDefault(data, 43, 0.33);
        m_JacketCoeffs->m_CoeffC = realOrDefault(data, 44, 0.14);
        m_JacketCoeffs->m_CoeffF = realOrDefault(data, 45, 0.36);
    }
    if (v.m_HiCoil == 0.0) {
        m_CoilCoeffs->m_CoeffA = realOrDefault(data, 46, 0.67);
        m_CoilCoeffs->m_CoeffB = realOrDefault(data, 47, 0.33);
        m_CoilCoeffs->m_CoeffC = realOrDefault(data, 48, 0.14);
        m_CoilCoeffs->m_CoeffF = realOrDefault(data, 49, 0.87);
    }
    m_HeatLoss->m_LossU = inputReal(data, 50);
    m_HeatLoss->m_LossArea = inputReal(data, 51);
    m_HeatLoss->m_AmbientT = realOrDefault(data, 52, 536.67);
    return m_ErrorCode;
}

// Ten streams and their phase options lie in two consecutive item ranges, 279 to 288 and 289 to
// 298. Entry k of one belongs to entry k of the other.
void DyBatRxt::LoadCirculationStreams(UnitOpDataArray* data)
{
    for (int k = 0; k < 10; ++k) {
        m_CircStreams[k] = int(inputUInt(data, 279u + unsigned(k)));
        m_CircPhaseOpts[k] = int(inputUInt(data, 289u + unsigned(k)));
    }
}

void DyBatRxt::LoadRateUnits(UnitOpDataArray* data)
{
    m_RateUnits->m_TimeUnits = inputInt(data, 13);
    m_RateUnits->m_ActivationUnits = inputInt(data, 15);
    m_RateUnits->m_VolUnits = inputInt(data, 14);
    m_RateUnits->m_FlowUnits = inputInt(data, 16);
    m_RateUnits->m_RefTemp = realOrDefault(data, 17, 536.67);
}

// Must follow LoadBatchInput, whose step count gives the default frequency. The errors 76, 77 and
// 70 return at once and leave the options after that point unread.
int DyBatRxt::LoadPlotOptions(UnitOpDataArray* data)
{
    BatchOutputOptions& o = *m_PlotOptions;
    m_ErrorCode = 0;
    o.m_Frequency = inputUInt(data, 113);
    if (o.m_Frequency == 0) {
        ReportBatchMessage(75, BatchNoValue, 0.0);
        o.m_Frequency = defaultFrequency(m_Spec->m_NumSteps);
        writeUInt(data, 113, o.m_Frequency);
    }
    const int unit = inputInt(data, 114);
    o.m_TimeUnit = unit == 0 || unit == 1 ? unit : 2;
    o.m_CompositionMode = compositionMode(inputInt(data, 117));
    o.m_YMin = inputReal(data, 115);
    o.m_YMax = inputReal(data, 116);
    // The maximum is replaced before the comparison, so limits of 0 and 0 become 0 to 1 and pass,
    // while a minimum of 1 with no maximum gives 1 and 1 and is rejected.
    if (o.m_YMax == 0.0)
        o.m_YMax = 1.0;
    if (o.m_YMin == o.m_YMax) {
        m_ErrorCode = 76;
        ReportBatchMessage(76, BatchNoValue, 0.0);
        return 76;
    }
    const int base = inputInt(data, 118);
    // Modes 8 and 9 relate each component to a base component, so they cannot go on without an ID.
    if ((o.m_CompositionMode == 8 || o.m_CompositionMode == 9) && base <= 0) {
        m_ErrorCode = 77;
        ReportBatchMessage(77, BatchNoValue, 0.0);
        return 77;
    }
    o.m_BaseCompID = unsigned(base);
    for (int q = 0; q < BatchOutputOptions::QuantityCount; ++q)
        o.m_Flags[std::size_t(q)] = inputFlag(data, outputFlagItems[q].plot);
    if (o.m_CompositionMode != 0) {
        // Without the factors in item 155 no component would be selected for the composition
        // curves, so a missing item is an error unless the mode is 0.
        const auto* scales = data ? dynamic_cast<const Nkv*>(data->GetData(155, 1)) : nullptr;
        if (!scales) {
            m_ErrorCode = 70;
            ReportBatchMessage(70, BatchNoValue, 0.0);
            return 70;
        }
        const std::uint8_t* b = scales->GetBuffer();
        // Each entry takes 16 bytes: the component ID in the first two, low byte first, and the
        // factor as a double at offset 8. An incomplete entry at the end is ignored, so 40 bytes
        // give two entries.
        for (int at = 0; b && at + 16 <= scales->GetLength(); at += 16) {
            const unsigned id = unsigned(b[at]) | (unsigned(b[at + 1]) << 8);
            double factor = 0.0;
            std::memcpy(&factor, b + at + 8, sizeof factor);
            const int pos = comps() ? comps()->GetArrayPos(id) : -1;
            // The factor is filed under the component's position in the job's list. Entries for
            // components no longer in that list are passed over.
            if (pos >= 0 && std::size_t(pos) < o.m_CompScales.size())
                o.m_CompScales[std::size_t(pos)] = {id, factor};
        }
    }
    return m_ErrorCode;
}

// Works like LoadPlotOptions for the history records, but without axis limits or scale factors.
// The base component is again required for modes 8 and 9.
int DyBatRxt::LoadSaveOptions(UnitOpDataArray* data)
{
    BatchOutputOptions& o = *m_SaveOptions;
    m_ErrorCode = 0;
    o.m_Frequency = inputUInt(data, 202);
    if (o.m_Frequency == 0) {
        ReportBatchMessage(79, BatchNoValue, 0.0);
        o.m_Frequency = defaultFrequency(m_Spec->m_NumSteps);
        writeUInt(data, 202, o.m_Frequency);
    }
    o.m_CompositionMode = compositionMode(inputInt(data, 204));
    const int base = inputInt(data, 205);
    if ((o.m_CompositionMode == 8 || o.m_CompositionMode == 9) && base <= 0) {
        m_ErrorCode = 80;
        ReportBatchMessage(80, BatchNoValue, 0.0);
        return 80;
    }
    o.m_BaseCompID = unsigned(base);
    for (int q = 0; q < BatchOutputOptions::QuantityCount; ++q)
        if (outputFlagItems[q].save != 0)
            o.m_Flags[std::size_t(q)] = inputFlag(data, outputFlagItems[q].save);
    return m_ErrorCode;
}

} // namespace vq4
