// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/Driver.h"

#include "basekit/JobConfig.h"
#include "basekit/MsgBoxes.h"
#include "engine/UnitType.h"
#include "engine/UpCalls.h"
#include "engine/layouts/ColumnParams.h"
#include "engine/layouts/HeatexParams.h"
#include "engine/props/MixtureMass.h"
#include "engine/recstore.h"
#include "exchangers/common/ExchangerStreams.h"
#include "exchangers/common/HeatCurve.h"
#include "exchangers/common/HeatCurveReport.h"
#include "exchangers/common/MaterialData.h"
#include "exchangers/common/MessageCatalogue.h"
#include "exchangers/common/StreamScaling.h"
#include "exchangers/reports/RunResultFile.h"
#include "exchangers/reports/TextReport.h"
#include "exchangers/vqtherm5/Design.h"
#include "exchangers/vqtherm5/FinTubes.h"
#include "exchangers/vqtherm5/HeatCurves.h"
#include "exchangers/vqtherm5/InputChecks.h"
#include "exchangers/vqtherm5/InputScreens.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/ModuleMessages.h"
#include "exchangers/vqtherm5/Rating.h"
#include "exchangers/vqtherm5/Thermosyphon.h"
#include "exchangers/vqtherm5/UnitDataFile.h"
#include "exchangers/vqtherm5/VqTherm5.h"
#include "forms/DoSSForm.h"
#include "forms/FormEntry.h"
#include "forms/ReportOutput.h"
#include "grids/StreamGrid.h"
#include "platform/Host.h"
#include "resources/sharedres/ResourceChain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

using tav::UnitType;

namespace vqt {
namespace {

constexpr double Zero = 1e-12;
constexpr double AllVapour = 0.999999999999;

bool doublePipe()
{
    return blocks().misc.i16(HX_BUNDLE::doublePipe) == 1;
}

std::int16_t exType()
{
    return blocks().info.i16(info::exType);
}

void setExType(std::int16_t t)
{
    blocks().info.set(info::exType, t);
}

/// Refreshes both sides' stream information and the four saved stream copies from the job.
void refreshStreams()
{
    Blocks& b = blocks();
    HTXR_INFO h = unpackInfo(b.info);
    STREAM_INFO tubeSide, shellSide;
    char tubeName[16] = {}, shellName[16] = {};
    loadStreamInformation(&h, &tubeSide, &shellSide, tubeName, shellName);
    packStreamInfo(tubeSide, b.tubeStream);
    packStreamInfo(shellSide, b.shellStream);
    std::memcpy(b.streamNames.data() + names::tube, tubeName, 12);
    std::memcpy(b.streamNames.data() + names::shell, shellName, 12);
    for (int k = 0; k < 4; ++k) {
        const short id = h.streamID[k];
        if (id > 0)
            Get_Stream_Rec(&module().streamCopies[k], id);
    }
}

/// The process vapour fraction at the outlet follows the side that evaporates.
void processOutletFraction()
{
    Blocks& b = blocks();
    const STREAM_INFO t = unpackStreamInfo(b.tubeStream);
    const STREAM_INFO s = unpackStreamInfo(b.shellStream);
    if (s.vfOut > s.vfIn)
        b.info.set(info::processVFout, s.vfOut);
    else if (t.vfOut > t.vfIn)
        b.info.set(info::processVFout, t.vfOut);
}

/// The user's pick of the stream entering the tube side among the unit's four connections: true
/// with the pick, false when the user left the pick.
bool PickTubeInlet(const EBUFFER& unit, short& picked)
{
    PostErrorMsg(25439);
    for (;;) {
        short id = 0;
        char what[] = "tube side inlet";
        if (SelectStreamsOnPFD(&id, 1, what) <= 0)
            return false;
        for (int k = 0; k < 4; ++k)
            if (id != 0 && std::abs(unit.streams[k]) == id) {
                picked = id;
                return true;
            }
        PostErrorMsg(25617);
    }
}

/// Two-sided exchanger: which inlet goes through the tubes, and the four streams of the unit.
int TwoSidedStreams(const EBUFFER& unit)
{
    HX_MODULE& m = module();
    Blocks& b = blocks();
    short picked = unpackStreamInfo(b.tubeStream).streamID;
    if (m.moduleRunFlag != 1 && !PickTubeInlet(unit, picked)) {
        // Leaving the pick keeps the binding; a unit that has none cannot go on.
        if (picked == 0)
            return -1;
        refreshStreams();
        processOutletFraction();
        return 0;
    }
    short id[4];
    for (int k = 0; k < 4; ++k)
        id[k] = short(std::abs(unit.streams[k]));
    if (unit.streams[4] != 0)
        id[2] = m.scratchBase;
    Get_Exch_Streams(m.unitID, 0, 0, 0, id[0], id[1], id[2], id[3], 0.0f, 2, 0.0f, m.moduleRunFlag);
    const bool first = picked == id[0];
    const short tubeSide[2] = {first ? id[0] : id[1], first ? id[2] : id[3]};
    const short shellSide[2] = {first ? id[1] : id[0], first ? id[3] : id[2]};
    b.info.set(info::streamID + 0, tubeSide[0]);
    b.info.set(info::streamID + 2, tubeSide[1]);
    b.info.set(info::streamID + 4, shellSide[0]);
    b.info.set(info::streamID + 6, shellSide[1]);
    refreshStreams();
    processOutletFraction();
    return 0;
}

/// An empty stream record at id, marked as new, named by the catalogue key when one is given.
void newStreamRecord(short id, const char* key)
{
    SBUFFER s {};
    s.id = s.id_again = id;
    s.new_flag = 1;
    if (key) {
        const char* name = Get_Msg(key);
        std::memcpy(s.label, name, std::min(std::strlen(name), sizeof s.label));
    }
    Put_Stream_Rec(&s, id);
}

/// The stream editor on the one utility inlet stream.
void editUtilityInlet(short id)
{
    const short ids[1] = {id};
    Ed_Str(ids, 1);
}

/// The utility outlet built from its inlet: the pressure lowered by the utility's pressure drop,
/// its outlet temperature (temperatureMode) or vapour fraction (fractionMode) when the utility
/// mode fixes one. A new unit's outlet is a new record with the catalogue's name.
void writeUtilityOutlet(short in, short out, int mode, int temperatureMode, int fractionMode)
{
    const Block& h = blocks().info;
    SBUFFER s {};
    Get_Stream_Rec(&s, in);
    s.pressure = float(s.pressure - h.f64(info::utilityDP));
    s.id = s.id_again = out;
    if (module().newID == 0) {
        s.new_flag = 1;
        std::memset(s.label, 0, sizeof s.label);
        const char* name = Get_Msg("ST09");
        std::memcpy(s.label, name, std::min(std::strlen(name), sizeof s.label));
    }
    if (mode == temperatureMode)
        s.temperature = float(h.f64(info::utilityTout));
    else if (mode == fractionMode)
        s.vapor_fraction = float(h.f64(info::utilityVFout));
    Put_Stream_Rec(&s, out);
}

void setStreamIDs(const short (&ids)[4])
{
    for (int k = 0; k < 4; ++k)
        blocks().info.set(info::streamID + 2 * std::size_t(k), ids[k]);
}

/// The record of the one-sided stream screen (36 bytes).
namespace onesided {
inline constexpr std::size_t processSide = 0, utilityDP = 4, utilityMode = 12, utilityTout = 16,
                             utilityVF = 24, utilityIn = 32, utilityOut = 34, size = 36;
}

/// One-sided exchanger: the utility of the other side, on its screen and in the stream editor.
int OneSidedStreams(const EBUFFER& unit)
{
    namespace r1 = onesided;
    HX_MODULE& m = module();
    Blocks& b = blocks();
    Block r(r1::size);
    const short uin = m.scratchBase, uout = short(m.scratchBase + 1);
    if (m.newID == 1) {
        r.set<std::int32_t>(r1::processSide, b.info.i16(info::processSide));
        r.set(r1::utilityDP, b.info.f64(info::utilityDP));
        r.set<std::int32_t>(r1::utilityMode, b.info.i16(info::utilityMode));
        r.set(r1::utilityTout, b.info.f64(info::utilityTout));
        r.set(r1::utilityVF, b.info.f64(info::utilityVFout));
    } else {
        const double stored = b.info.f64(info::utilityDP);
        InfoDefaults();
        r.set<std::int32_t>(r1::processSide, b.info.i16(info::processSide));
        r.set(r1::utilityDP, std::fabs(stored) > Zero ? stored : 5.0);
        r.set<std::int32_t>(r1::utilityMode, 1);
        newStreamRecord(uin, nullptr);
        editUtilityInlet(uin);
    }
    r.set<std::int16_t>(r1::utilityIn, uin);
    r.set<std::int16_t>(r1::utilityOut, uout);
    const short pin = short(std::abs(unit.streams[0])), pout = short(std::abs(unit.streams[1]));
    if (Do_SS_Form(doublePipe() ? "ydstchoi" : "ypstchoi", r.data(), 0, 0, r.size()) == 1) {
        b.info.set(info::processSide, std::int16_t(r.get<std::int32_t>(r1::processSide)));
        b.info.set(info::utilityDP, r.f64(r1::utilityDP));
        const int mode = r.get<std::int32_t>(r1::utilityMode);
        b.info.set(info::utilityMode, std::int16_t(mode));
        b.info.set(info::utilityTout, r.f64(r1::utilityTout));
        b.info.set(info::utilityVFout, r.f64(r1::utilityVF));
        const bool shellProcess = b.info.i16(info::processSide) == 1;
        if (m.newID == 1)
            Put_Stream_Rec(&m.streamCopies[shellProcess ? 0 : 2], uin);
        writeUtilityOutlet(uin, uout, mode, 1, 2);
        if (m.newID == 1 && BeepMsgBox(25586, tav::MbYesNo, 0, 0) == tav::IdYes) {
            editUtilityInlet(uin);
            // The outlet follows the edited inlet.
            writeUtilityOutlet(uin, uout, mode, 1, 2);
        }
        Get_Exch_Streams(m.unitID, 0, 0, mode + 1, pin, uin, pout, uout, 0.0f, 2,
                         float(b.info.f64(info::utilityTout)), m.moduleRunFlag);
    }
    if (b.info.i16(info::processSide) == 1)
        setStreamIDs({uin, uout, pin, pout});
    else
        setStreamIDs({pin, pout, uin, uout});
    refreshStreams();
    processOutletFraction();
    return 0;
}

/// The record of the column stream screens (64 bytes): the settings, a spare 16-bit field and
/// the four stream ids (process in and out, utility in and out).
namespace colrec {
inline constexpr std::size_t processSide = 0, utilityDP = 2, processPin = 10, utilityMode = 18,
                             utilityTout = 20, utilityVF = 28, processMode = 36, processTout = 38,
                             processVF = 46, ids = 56, size = 64;
}

/// The default inlet pressure of a column's process side: the column's pressure, with the
/// pressure drops down to the bottom for a reboiler.
double columnInletPressure(const EBUFFER& column, bool reboiler)
{
    switch (module().unitType) {
    case CRUD:
        return 14.7;
    case TOWR:
        return column.params[tav::towr::TopPressure] +
               (reboiler ? column.params[tav::towr::CondenserPressureDrop] +
                               column.params[tav::towr::ColumnPressureDrop]
                         : 0.0f);
    case SCDS:
        return column.params[tav::scds::TopPressure] +
               (reboiler ? column.params[tav::scds::CondenserPressureDrop] +
                               column.params[tav::scds::ColumnPressureDrop]
                         : 0.0f);
    default:
        return 0.0;
    }
}

/// Column service: the process side drawn from the column and the utility of the other side.
int ColumnStreams(const EBUFFER& column)
{
    namespace rc = colrec;
    HX_MODULE& m = module();
    Blocks& b = blocks();
    const int ex = exType();
    const bool reboiler = ex == REBOILER || ex == REBOILER_RECIRCULATION;
    Block r(rc::size);
    const short s0 = m.scratchBase;
    short ids[4] = {};
    if (m.newID == 1) {
        r.set(rc::processSide, b.info.i16(info::processSide));
        r.set(rc::utilityDP, b.info.f64(info::utilityDP));
        r.set(rc::processPin, b.info.f64(info::processPin));
        r.set(rc::utilityMode, b.info.i16(info::utilityMode));
        r.set(rc::utilityTout, b.info.f64(info::utilityTout));
        r.set(rc::utilityVF, b.info.f64(info::utilityVFout));
        r.set(rc::processMode, b.info.i16(info::reboilerMode));
        r.set(rc::processTout, b.info.f64(info::processTout));
        r.set(rc::processVF, b.info.f64(info::processVFout));
        // Tube in and out, shell in and out at the four fresh ids, the saved streams there.
        const bool shell = b.info.i16(info::processSide) == 1;
        const short order[4] = {shell ? short(s0 + 2) : s0, shell ? short(s0 + 3) : short(s0 + 1),
                                shell ? s0 : short(s0 + 2), shell ? short(s0 + 1) : short(s0 + 3)};
        std::copy(order, order + 4, ids);
        for (int k = 0; k < 4; ++k)
            Put_Stream_Rec(&m.streamCopies[k], short(s0 + k));
    } else {
        InfoDefaults();
        r.set<std::int16_t>(rc::processSide, reboiler ? 1 : 0);
        r.set(rc::processPin, columnInletPressure(column, reboiler));
        r.set(rc::utilityDP, 3.0);
        r.set<std::int16_t>(rc::processMode, 3);
        r.set(rc::processVF, 0.3);
        r.set<std::int16_t>(rc::utilityMode, 2);
        for (int k = 0; k < 4; ++k)
            ids[k] = short(s0 + k);
        newStreamRecord(ids[0], "ST10");
        newStreamRecord(ids[1], "ST11");
        newStreamRecord(ids[2], "ST08");
        PostErrorMsg(25420);
        editUtilityInlet(ids[2]);
    }
    for (int k = 0; k < 4; ++k)
        r.set(rc::ids + 2 * std::size_t(k), ids[k]);
    if (m.newID == 1 && BeepMsgBox(25586, tav::MbYesNo, 0, 0) == tav::IdYes)
        editUtilityInlet(ids[2]);
    bool accepted = false;
    for (;;) {
        if (Do_SS_Form(ex == CONDENSER ? "ypcolupb" : "ypcolupa", r.data(), 0, 0, r.size()) != 1)
            break;
        const double vf = r.f64(rc::utilityVF);
        if (r.i16(rc::utilityMode) == 3 && (vf > 1.0 || vf < 0.0)) {
            if (BeepMsgBox(25598, tav::MbYesNo, 0, 0) == tav::IdYes)
                continue;
            break;
        }
        accepted = true;
        break;
    }
    if (accepted) {
        b.info.set(info::processSide, r.i16(rc::processSide));
        b.info.set(info::utilityDP, r.f64(rc::utilityDP));
        b.info.set(info::processPin, r.f64(rc::processPin));
        const int mode = r.i16(rc::utilityMode);
        b.info.set(info::utilityMode, std::int16_t(mode));
        b.info.set(info::utilityTout, r.f64(rc::utilityTout));
        b.info.set(info::utilityVFout, r.f64(rc::utilityVF));
        const int processMode = r.i16(rc::processMode);
        b.info.set(info::reboilerMode, std::int16_t(processMode));
        b.info.set(info::processTout, r.f64(rc::processTout));
        b.info.set(info::processVFout, r.f64(rc::processVF));
        const double spec = processMode == 3 ? r.f64(rc::processVF) : r.f64(rc::processTout);
        writeUtilityOutlet(ids[2], ids[3], mode, 2, 3);
        const int kind = (ex >= CONDENSER && ex <= REBOILER_RECIRCULATION) ? ex - 1 : 0;
        const int specMode = ex == REBOILER ? 2 : processMode;
        Get_Exch_Streams(m.unitID, kind, b.info.i16(info::paID), mode, ids[0], ids[2], ids[1],
                         ids[3], float(r.f64(rc::processPin)), specMode, float(spec),
                         m.moduleRunFlag);
    }
    if (b.info.i16(info::processSide) == 1)
        setStreamIDs({ids[2], ids[3], ids[0], ids[1]});
    else
        setStreamIDs({ids[0], ids[1], ids[2], ids[3]});
    refreshStreams();
    return 0;
}

/// The stream screen of the unit's class; a double pipe's sides must keep their phase.
int StreamScreen()
{
    EBUFFER unit {};
    Get_Unit_Rec(&unit, short(module().unitID));
    int result = 0;
    switch (module().unitType) {
    case TwoSide:
        result = TwoSidedStreams(unit);
        break;
    case OneSide:
        result = OneSidedStreams(unit);
        break;
    default:
        result = ColumnStreams(unit);
        break;
    }
    if (result != 0 || !doublePipe())
        return result;
    // The double pipe rates sensible flow only: neither side may change phase.
    const Blocks& b = blocks();
    for (const STREAM_INFO& s : {unpackStreamInfo(b.tubeStream), unpackStreamInfo(b.shellStream)}) {
        const bool condenses = (s.vfIn >= 1.0 && s.vfOut < 1.0) || (s.vfOut >= 1.0 && s.vfIn < 1.0);
        const bool boils = (s.vfIn > 0.0 && s.vfOut <= 0.0) || (s.vfOut > 0.0 && s.vfIn <= 0.0);
        if (condenses || boils) {
            PostErrorMsg(25783);
            return -1;
        }
    }
    return 0;
}

/// Phase behaviour of one side from its terminal vapour fractions and temperatures.
std::int16_t classify(const STREAM_INFO& s)
{
    if (std::fabs(s.vfIn) <= Zero && std::fabs(s.vfOut) <= Zero)
        return s.tIn > s.tOut ? LIQCOOLING : LIQHEATING;
    if (s.vfIn >= AllVapour && s.vfOut >= AllVapour)
        return s.tIn > s.tOut ? VAPCOOLING : VAPHEATING;
    return s.vfIn > s.vfOut ? CONDENSING : EVAPORATIN;
}

bool heating(int code)
{
    return code == VAPHEATING || code == LIQHEATING || code == EVAPORATIN;
}

/// Mass flows and phase behaviour of both sides.
void classifySides()
{
    HX_MODULE& m = module();
    Blocks& b = blocks();
    STREAM_INFO t = unpackStreamInfo(b.tubeStream);
    STREAM_INFO s = unpackStreamInfo(b.shellStream);
    auto massFlow = [](STREAM_INFO& side) {
        float total = 0.0f;
        for (float f : side.compFlow)
            total += f;
        return double(total) * double(mweight(side.compFlow));
    };
    const double wt = massFlow(t);
    const double ws = massFlow(s);
    if (wt <= Zero || ws <= Zero) {
        if (wt <= Zero)
            PostErrorMsg(25486);
        if (ws <= Zero)
            PostErrorMsg(25480);
        return;
    }
    m.tubePType = classify(t);
    m.shellPType = classify(s);
    if (heating(m.tubePType) == heating(m.shellPType)) {
        if (m.moduleRunFlag != 1)
            PostErrorMsg(25516);
    } else if (m.tubePType != CONDENSING && m.tubePType != EVAPORATIN &&
               m.shellPType != CONDENSING && m.shellPType != EVAPORATIN) {
        m.sensibleOnTwoSide = 1;
    }
}

/// The process-side consistency of the four streams; the number of findings.
int consistency()
{
    const Blocks& b = blocks();
    SBUFFER s[4] {};
    const bool shellProcess = b.info.i16(info::processSide) == 1;
    const int order[4] = {shellProcess ? 2 : 0, shellProcess ? 3 : 1, shellProcess ? 0 : 2,
                          shellProcess ? 1 : 3};
    for (int k = 0; k < 4; ++k)
        Get_Stream_Rec(&s[k], b.info.i16(info::streamID + 2 * order[k]));
    const SBUFFER &pin = s[0], &pout = s[1], &uin = s[2], &uout = s[3];
    const bool gains = pin.enthalpy < pout.enthalpy;
    const bool loses = pin.enthalpy > pout.enthalpy;
    int findings = 0;
    auto post = [&findings](int code) {
        PostErrorMsg(code);
        ++findings;
    };
    if (gains && uin.temperature < pout.temperature)
        post(25601);
    if (loses && uin.temperature > pout.temperature)
        post(25602);
    if (gains && uout.temperature < pin.temperature)
        post(25599);
    if (loses && uout.temperature > pin.temperature)
        post(25600);
    if ((gains && uin.enthalpy < uout.enthalpy) || (loses && uin.enthalpy > uout.enthalpy))
        post(25516);
    return findings;
}

/// Builds both heating curves from the stream information and the heating-curve settings block
/// and, when they stand, the zone averages.
int BuildHeatCurves()
{
    // A unit whose set-up never came as far as its curve settings has no points to build.
    if (CheckCutPoints() != 0)
        return -1;
    auto work = std::make_unique<CurveWork>();
    loadCurveWork(*work);
    const int status = PrepareHeatCurve(*work);
    storeCurveWork(*work);
    if (status == 0)
        ZoneAverageProperties(*work);
    return status;
}

/// The heating-curve settings screen on the heating-curve settings block; 1 when confirmed.
int HeatCurveSpecScreen()
{
    Blocks& b = blocks();
    return Do_SS_Form(doublePipe() ? "ydhtcv" : "yphtcv", b.htSpec.data(), 0, 0, b.htSpec.size()) >
                   0
               ? 1
               : 0;
}

/// The settings screen, shown again while confirmed with a point count out of range (at most
/// ten times); its last result.
int HeatCurveSpecUntilValid()
{
    int result = 0;
    for (int k = 0; k < 10; ++k) {
        result = HeatCurveSpecScreen();
        if (result != 1 || CheckCutPoints() == 0)
            break;
    }
    return result;
}

void setChangeFlags(std::initializer_list<int> which)
{
    for (int k : which)
        module().changeFlags[k] = 1;
}

/// The service coefficient of the results and the F-factor warning.
int AfterCalculation()
{
    Blocks& b = blocks();
    b.results.set(HX_RESULTS::Uservice, ServiceCoefficient());
    if (b.results.f64(HX_RESULTS::factorF) < 0.501 && module().moduleRunFlag != 1)
        PostErrorMsg(25769);
    return 1;
}

/// The results of a run for the caller.
void FillSimData(HTXRSimData& d)
{
    Blocks& b = blocks();
    const Block& r = b.results;
    EBUFFER unit {};
    Get_Unit_Rec(&unit, short(module().unitID));
    const bool vertical = b.general.i16(HX_GENERAL::orientation) == 1;
    const double tubeHead = vertical ? r.f64(HX_RESULTS::tubeStaticDP) : 0.0;
    const double shellHead = vertical ? r.f64(HX_RESULTS::shellStaticDP) : 0.0;
    // The flowsheet's streams have no elevation: a side's outlet takes its friction, nozzle and
    // momentum losses, not the static head between its nozzles (which the module's own sheet
    // keeps), whose regain in a downward flow would leave the side above its inlet pressure.
    const double tubeDP = r.f64(HX_RESULTS::tubeOverallDP) - r.f64(HX_RESULTS::tubeStaticDP);
    const double shellDP = r.f64(HX_RESULTS::shellOverallDP) - r.f64(HX_RESULTS::shellStaticDP);
    const double tubeBare = r.f64(HX_RESULTS::dPTubeNoNozzle) + tubeHead;
    const double shellBare = r.f64(HX_RESULTS::dPShellNoNozzle) + shellHead;
    const bool shellFirst = std::abs(unit.streams[0]) == b.info.i16(info::streamID + 4);
    d.dP1 = shellFirst ? shellDP : tubeDP;
    d.dP2 = shellFirst ? tubeDP : shellDP;
    d.dPNoNozzle1 = shellFirst ? shellBare : tubeBare;
    d.dPNoNozzle2 = shellFirst ? tubeBare : shellBare;
    const double circulation = r.f64(HX_RESULTS::recirculationRate);
    const double vf = b.thermosyphon.f64(HX_THERMOSYPHON::outletMassVaporFraction);
    d.rebFlow1 = circulation * vf;
    d.rebFlow2 = circulation * std::fabs(1.0 - vf);
    const int last = std::max(0, cutPoints() - 1);
    const bool tubeEnd = b.general.i16(HX_GENERAL::tubeProcessType) == 6;
    d.endTemp = b.htCurve.f64((tubeEnd ? curve::tubePoints : curve::shellPoints) +
                              curve::pointSize * std::size_t(last) + HX_CURVE_POINT::temp);
    d.dPInletLine = b.thermosyphon.f64(HX_THERMOSYPHON::inletNozzle) +
                    b.thermosyphon.f64(HX_THERMOSYPHON::inletLine) +
                    b.circuit.f64(HX_CIRCUIT_LOSSES::entranceDP);
    d.dPReturnLine = b.thermosyphon.f64(HX_THERMOSYPHON::returnLine) +
                     b.thermosyphon.f64(HX_THERMOSYPHON::outletNozzle) +
                     b.circuit.f64(HX_CIRCUIT_LOSSES::exitDP);
    const double u = r.f64(HX_RESULTS::serviceU);
    if (u > Zero)
        d.Utotal = u;
    d.areaActual = r.f64(HX_RESULTS::effectiveArea);
    d.LMTDtotal = r.f64(HX_RESULTS::exchangerMTD);
    d.tubeFouling = b.general.f64(HX_GENERAL::tubeFouling);
    d.shellFouling = b.general.f64(HX_GENERAL::shellFouling);
    d.Fcorr = r.f64(HX_RESULTS::factorF);
    const double n = std::max<int>(1, b.shell.i16(HX_SHELL::shellsInParallel));
    const double required = r.f64(HX_RESULTS::requiredArea);
    d.excessArea =
        std::fabs(required) > Zero ? (d.areaActual - n * required) * 100.0 / (n * required) : 0.0;
}

/// The dynamic zone results of the last completed run.
void BuildDynamicZoneResults()
{
    HX_MODULE& m = module();
    Blocks& b = blocks();
    const int count = std::min(30, std::max(0, cutPoints() - 1));
    double total = 0.0;
    for (int i = 0; i < count; ++i)
        total += b.zones.f64(ZoneSize * i + HX_ZONES::zoneArea);
    const double di = b.tube.f64(HX_TUBES::tubeInDiameter);
    const double dout = b.tube.f64(HX_TUBES::tubeOutDiameter);
    const double len = b.tube.f64(HX_TUBES::tubeLength);
    const double ds = b.shell.f64(HX_SHELL::shellInsideDiameter);
    const double nTubes = double(std::uint32_t(b.tube.get<std::int32_t>(HX_TUBES::numberOfTubes)));
    const bool finned = b.tube.i16(HX_TUBES::tubeCode) != 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t z = ZoneSize * std::size_t(i);
        const double area = b.zones.f64(z + HX_ZONES::zoneArea);
        const double share = std::fabs(total) > Zero ? area / total : 0.0;
        double* d = m.dynamic[i];
        d[0] = b.zones.f64(z + HX_ZONES::uTube);
        d[1] = b.zones.f64(z + HX_ZONES::uShell);
        d[2] = b.zones.f64(z + HX_ZONES::tubeWallT);
        d[3] = b.zones.f64(z + HX_ZONES::shellWallT);
        const double ratio = b.fin.f64(HX_FINTUBE::ARatioOI);
        d[4] = finned ? (std::fabs(ratio) > Zero ? area / ratio : 0.0)
                      : (std::fabs(dout) > Zero ? area * di / dout : 0.0);
        d[5] = area;
        d[6] = b.zones.f64(z + HX_ZONES::dPShellFr);
        d[7] = 120.0;
        const double tubeVolume = nTubes * di * di * 3.14159 * len * share / 4.0 / 144.0;
        d[8] = 7.83 * tubeVolume;
        d[9] = tubeVolume;
        d[10] = (ds * ds - nTubes * dout * dout) * 3.14159 * len * share / 4.0 / 144.0;
    }
    m.dynamicCount = count;
}

namespace {
/// The nozzles of a shell-and-tube unit with their job fields and messages: the tube-side ones
/// enter the channel, of the shell's diameter; the shell-side ones the shell.
struct NozzleField
{
    std::size_t at;
    const char* name;
    const char* field;
    int code;
};
constexpr NozzleField nozzleFields[] = {
    {HX_NOZZLE::tubeID, "tube-side inlet", "nozzle.tubeIn", 25821},
    {HX_NOZZLE::tubeOD, "tube-side outlet", "nozzle.tubeOut", 25821},
    {HX_NOZZLE::shellID, "shell-side inlet", "nozzle.shellIn", 25822},
    {HX_NOZZLE::shellOD, "shell-side outlet", "nozzle.shellOut", 25822}};

/// The first nozzle wider than the shell, or null. A double pipe has no shell of this kind;
/// a reboiler's nozzles are its circuit's lines, which its screens size apart from the shell
/// (a kettle's shell nozzles are on its wider kettle).
const NozzleField* widestMisfit()
{
    const Blocks& b = blocks();
    if (doublePipe() || b.general.i16(HX_GENERAL::heatExchangeClass) == 2)
        return nullptr;
    const double D = b.shell.f64(HX_SHELL::shellInsideDiameter);
    for (const NozzleField& n : nozzleFields) {
        if (D > 0.0 && b.nozzle.f64(n.at) > D * (1.0 + 1e-9))
            return &n;
    }
    return nullptr;
}

/// The message of the first nozzle wider than the shell, 0 when all fit.
int NozzleWiderThanShell()
{
    const NozzleField* n = widestMisfit();
    return n ? n->code : 0;
}

/// That nozzle named with its field, its width and the shell's.
std::string NozzleMisfitText()
{
    const NozzleField* n = widestMisfit();
    if (!n)
        return {};
    const Blocks& b = blocks();
    char text[256];
    std::snprintf(text, sizeof text,
                  "The %s nozzle (%s) of %g in is wider than the shell's inside diameter of %g in; "
                  "the exchanger cannot be built: not rated.",
                  n->name, n->field, b.nozzle.f64(n->at),
                  b.shell.f64(HX_SHELL::shellInsideDiameter));
    return text;
}

/// The tube passes of the heat exchanger unit's parameter 19 where it gives them (0 where it
/// does not, or the unit is not a heat exchanger), which its own calculation of the crossing
/// limits takes.
int UnitTubePasses()
{
    EBUFFER unit {};
    if (Get_Unit_Rec(&unit, short(module().unitID)) != 0 || unit.type != UnitType::HeatExchanger)
        return 0;
    const float passes = unit.params[tav::htxr::TubePassesPerShell];
    return std::isfinite(passes) && passes > 0.0f ? int(passes) : 0;
}

/// The unit's passes against the module's, named.
std::string PassesMisfitText()
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "The module's %d tube passes (tube.passes) differ from the unit's parameter 19 "
                  "of %d tube passes per shell; give one count: not rated.",
                  int(blocks().tube.i16(HX_TUBES::tubePasses)), UnitTubePasses());
    return text;
}
} // namespace

/// The geometry a flowsheet run refuses to rate, as the input screens refuse it (a job's data
/// need not have passed them), each finding kept as a message; counts left at 0 are rated as
/// one, as the rating takes them. 0 when the unit may be rated.
/// The bundle's clearances, spaces, baffles and nozzles of a shell-and-tube unit, each within
/// the range that leaves a real bundle (the screens' ranges of the user class at most); each
/// input out of range posts its message, which names it and its range.
template <class Refuse>
void refuseBundleGeometry(Refuse& refuse)
{
    const Blocks& b = blocks();
    const double D = b.shell.f64(HX_SHELL::shellInsideDiameter);
    const double od = b.tube.f64(HX_TUBES::tubeOutDiameter);
    const double length = 12.0 * b.tube.f64(HX_TUBES::tubeLength);
    const Block& c = b.clearance;
    const Block& f = b.baffles;
    const int type = f.i16(HX_BAFFLES::baffleType);
    const double cut = f.f64(HX_BAFFLES::baffleCut);
    // The window geometry enters the leakage methods (stream analysis, Bell-Delaware) of the
    // shells that take them; Kern's method and the kettle and X shells do without the cut.
    const int style = b.general.i16(HX_GENERAL::TEMAStyle);
    const int method = b.general.i16(HX_GENERAL::shellSinglePhaseMethod);
    const bool segmental =
        type >= 0 && type <= 3 && (method == 0 || method == 1) && style != 5 && style != 6;
    auto outside = [](double v, double lo, double hi) { return !(v >= lo && v < hi); };
    const bool cutInRange = cut > 0.0 && cut < 50.0;
    if (segmental) {
        refuse(!cutInRange, 25807);
        refuse(b.general.i16(HX_GENERAL::TEMAClass) != 6 && cut > 45.0 && cut < 50.0, 25467);
    }
    refuse(outside(c.f64(HX_CLEARANCE::baffleToShellID), 0.0, D), 25800);
    // The bundle reaches into the window of a cut baffle: Ds - Dotl below twice the cut height.
    const double bypassLimit = segmental && cutInRange ? std::min(D, 2.0 * cut / 100.0 * D) : D;
    refuse(outside(c.f64(HX_CLEARANCE::shellIDToOTLClearance), 0.0, bypassLimit), 25801);
    refuse(outside(c.f64(HX_CLEARANCE::tubeToBaffleHole), 0.0, od), 25802);
    // The stream analysis divides the flow by the leakage through the tube holes: it has no
    // answer without that clearance (Bell-Delaware takes none as no leakage, Kern does without).
    refuse(segmental && method == 0 && !(c.f64(HX_CLEARANCE::tubeToBaffleHole) > 0.0), 25818);
    // Double and triple segmental baffles cross the flow over their overlap alone.
    refuse(segmental && (type == 1 || type == 2) && !(f.f64(HX_BAFFLES::baffleOverlap) > 0.0),
           25819);
    // The optional widths: unset at 0 or below, as the screens take them. A pass partition or
    // lane takes at most a quarter of the shell, a space at the top or bottom of the bundle at
    // most its radius.
    for (const auto& [at, most] : {std::pair {HX_CLEARANCE::verticalPassPartitionWidth, D / 4.0},
                                   std::pair {HX_CLEARANCE::passClearance, D / 4.0},
                                   std::pair {HX_CLEARANCE::topNozzleSpaceToBundle, D / 2.0},
                                   std::pair {HX_CLEARANCE::bottomNozzleSpaceToBundle, D / 2.0}}) {
        const double v = c.f64(at);
        refuse(!std::isfinite(v) || v > most, 25803);
    }
    if (type != 5) {
        refuse(outside(f.f64(HX_BAFFLES::baffleThickness), 0.0, length), 25804);
        const double center = f.f64(HX_BAFFLES::centerBaffleSpacing);
        refuse(!(center > 0.0 && center < length), 25805);
        // A baffle as thick as its spacing leaves no room for the flow between baffles.
        refuse(center > 0.0 && f.f64(HX_BAFFLES::baffleThickness) >= center, 25815);
        refuse(outside(f.f64(HX_BAFFLES::inletBaffleSpacing), 0.0, length) ||
                   outside(f.f64(HX_BAFFLES::outletBaffleSpacing), 0.0, length),
               25806);
    }
    // A nozzle of no size is one the rating leaves out; a negative one has no meaning, nor one
    // of a thousand inches. (One as wide as the shell is the screens' warning, not a refusal.)
    for (std::size_t at :
         {HX_NOZZLE::tubeID, HX_NOZZLE::tubeOD, HX_NOZZLE::shellID, HX_NOZZLE::shellOD})
        refuse(outside(b.nozzle.f64(at), 0.0, 1000.0), 25808);
    // A nozzle wider than the shell it enters (or the tube-side channel, of the shell's
    // diameter) cannot be built: the geometry is refused, naming the nozzle.
    refuse(NozzleWiderThanShell() != 0, NozzleWiderThanShell());
}

int RunGeometryChecks()
{
    Blocks& b = blocks();
    const bool pipe = doublePipe();
    const bool user = b.general.i16(HX_GENERAL::TEMAClass) == 6;
    Block& t = b.tube;
    Block& sh = b.shell;
    for (auto [block, at] : {std::pair<Block*, std::size_t> {&sh, HX_SHELL::shellPasses},
                             {&sh, HX_SHELL::shellsInParallel},
                             {&sh, HX_SHELL::shellsInSeries},
                             {&t, HX_TUBES::tubePasses}})
        if (block->i16(at) == 0)
            block->set<std::int16_t>(at, 1);
    const int n = int(t.get<std::int32_t>(HX_TUBES::numberOfTubes));
    const double od = t.f64(HX_TUBES::tubeOutDiameter), id = t.f64(HX_TUBES::tubeInDiameter);
    const double wall = t.f64(HX_TUBES::tubeWallThickness), pitch = t.f64(HX_TUBES::tubePitch);
    const bool finned = t.i16(HX_TUBES::tubeCode) != 0;
    int findings = 0;
    auto refuse = [&findings](bool fault, int code) {
        if (fault) {
            PostErrorMsg(code);
            ++findings;
        }
    };
    refuse(!pipe && n < 3, 25522);
    refuse(t.i16(HX_TUBES::tubePasses) < 1, 25523);
    // The unit's own limits are judged on its parameter 19: a count of tube passes there that
    // is not the module's would rate one exchanger and judge another.
    refuse(!pipe && UnitTubePasses() > 0 && UnitTubePasses() != t.i16(HX_TUBES::tubePasses), 25823);
    refuse(od < (user ? Zero : 0.2499), 25457);
    refuse(!(wall > Zero) && !(id > Zero), 25524);
    refuse(od > 0.0 && (id >= od || 2.0 * wall >= od), 25622);
    refuse(t.f64(HX_TUBES::tubeLength) < 1.0, 25459);
    // No exchanger tube is a thousand feet long.
    refuse(!(t.f64(HX_TUBES::tubeLength) <= 1000.0), 25813);
    // A fouling factor is a resistance added to the clean tube's: never below 0; 10 h ft2 F/Btu
    // is a hundred times the worst service's.
    for (std::size_t at : {HX_GENERAL::tubeFouling, HX_GENERAL::shellFouling}) {
        const double rf = b.general.f64(at);
        refuse(!(rf >= 0.0 && rf <= 10.0), 25812);
    }
    refuse(!finned && !pipe && n > 2 && pitch <= od, 25461);
    refuse(finned && !pipe && n > 2 &&
               b.fin.f64(HX_FINTUBE::Dfr) + 2.0 * b.fin.f64(HX_FINTUBE::finHeight) >= pitch,
           25782);
    refuse(!(t.f64(HX_TUBES::pipeRoughness) >= 0.0), 25462);
    if (!pipe) {
        refuse(sh.f64(HX_SHELL::shellInsideDiameter) < (user ? Zero : 3.0), 25463);
        refuse(sh.i16(HX_SHELL::shellPasses) < 1, 25529);
        refuse(sh.i16(HX_SHELL::shellsInParallel) < 1, 25530);
        refuse(sh.i16(HX_SHELL::shellsInSeries) < 1, 25531);
        refuse(sh.f64(HX_SHELL::wall) < 0.0, 25465);
        // The tubes fit the shell: each takes at least the triangle-pitch area 0.866 p^2, and
        // all of them together no more than the shell's cross-section.
        const double D = sh.f64(HX_SHELL::shellInsideDiameter);
        refuse(!finned && n > 2 && pitch > 0.0 && D > 0.0 &&
                   double(n) * 0.866 * pitch * pitch > 0.7854 * D * D,
               25814);
        if (findings == 0)
            refuseBundleGeometry(refuse);
    }
    // The curves' physical properties, the user's own or flashed: none negative or not a number.
    {
        const Block& c = b.htCurve;
        const int points = std::clamp(cutPoints(), 0, 31);
        bool bad = false;
        for (std::size_t side : {curve::tubePoints, curve::shellPoints})
            for (int i = 0; i < points; ++i)
                for (std::size_t at :
                     {HX_CURVE_POINT::vapDens, HX_CURVE_POINT::liqDens, HX_CURVE_POINT::vapCond,
                      HX_CURVE_POINT::liqCond, HX_CURVE_POINT::vapCp, HX_CURVE_POINT::liqCp,
                      HX_CURVE_POINT::vapVisc, HX_CURVE_POINT::liqVisc}) {
                    const double v = c.f64(side + curve::pointSize * std::size_t(i) + at);
                    bad = bad || !(v >= 0.0 && std::isfinite(v));
                }
        refuse(bad, 25811);
        // Their flows: no plant's stream carries 1e12 lb/h.
        bool badFlow = false;
        for (std::size_t side : {curve::tubePoints, curve::shellPoints})
            for (int i = 0; i < points; ++i)
                for (std::size_t at : {HX_CURVE_POINT::vapFlow, HX_CURVE_POINT::liqFlow}) {
                    const double v = c.f64(side + curve::pointSize * std::size_t(i) + at);
                    badFlow = badFlow || !(v >= 0.0 && v <= 1e12);
                }
        refuse(badFlow, 25816);
        // The streams' own mass flows, which the design and the shell's two phases take.
        const double tubeFlow = streamInfoMassFlow(b.tubeStream),
                     shellFlow = streamInfoMassFlow(b.shellStream);
        refuse(!(tubeFlow >= 0.0 && tubeFlow <= 1e12) || !(shellFlow >= 0.0 && shellFlow <= 1e12),
               25817);
    }
    // A negative conductivity in the unit's material table is an input, not a missing table
    // (which the rating reads from the material data).
    MatThermoCond rec {};
    std::memcpy(&rec, b.tubeConductivity.data(), sizeof rec);
    refuse(std::any_of(std::begin(rec.cond), std::end(rec.cond),
                       [](double k) { return k < 0.0 || !std::isfinite(k); }),
           25809);
    return findings == 0 ? 0 : -1;
}

/// Whether every rating result of the unit (overall coefficient, areas, films, pressure changes,
/// velocities, stream fractions, nozzle losses) is a finite number.
bool RatingResultsFinite()
{
    const Block& r = blocks().results;
    for (std::size_t at = HX_RESULTS::serviceU; at < HX_RESULTS::baffleCount; at += 8)
        if (!std::isfinite(r.f64(at)))
            return false;
    for (std::size_t at = HX_RESULTS::streamFractions; at <= HX_RESULTS::impingementDP; at += 8)
        if (!std::isfinite(r.f64(at)))
            return false;
    return true;
}

/// The calculation of a flowsheet run on the prepared curves. Mode 2 is the maximum-fouling
/// calculation.
int RateInRun(int mode)
{
    // The checks of the main menu's calculation, at the unit's warning level, their messages
    // kept.
    // Input the run refuses leaves no result of an earlier run standing.
    if (RunGeometryChecks() != 0) {
        ClearRatingResults();
        return -1;
    }
    if (module().warningLevel > 0 && CheckBeforeRun() == 0)
        return -1;
    // The double pipe's maximum-fouling search rates its branches at their share itself.
    if (mode == 2 && doublePipe())
        return MaxFoulingCheck();
    return RateAtParallelShare([mode]() {
        if (mode == 2)
            return MaxFoulingCheck();
        return doublePipe() ? RateDoublePipeInRun() : RateExchangerInRun();
    });
}

/// The main menu's calculation: the run checks, then by the calculation mode the
/// maximum-fouling calculation, the rating or the design. 1 when it was calculated, 0 when a
/// check stopped it.
int Calculate()
{
    Blocks& b = blocks();
    // Shells in parallel are calculated as one at its share; a double pipe's branches are
    // shared out by its own rating.
    auto calculate = [&b]() {
        if ((module().warningLevel > 0 && CheckBeforeRun() == 0) || CheckHeatCurveProperties() != 0)
            return 1;
        for (std::int32_t& flag : module().changeFlags)
            flag = 0;
        switch (b.general.i16(HX_GENERAL::calcMode)) {
        case 2:
            MaxFoulingCheck();
            break;
        case 1:
            if (doublePipe())
                RateDoublePipe();
            else
                RateExchanger();
            break;
        default:
            if (doublePipe()) {
                DesignDoublePipe(RateDoublePipe);
            } else {
                // Limits never entered (a unit set up in rating mode) take their defaults.
                CheckDesignLimits();
                InitialDesignEstimate();
                CheckDesignAllowances();
                RunExchangerDesign();
                // The design keeps the nozzles it was given where it does not size them: a
                // final shell narrower than one of them is no exchanger, and no rating of it
                // stands.
                if (NozzleWiderThanShell() != 0) {
                    BeepMsgBox(NozzleMisfitText(), tav::MbOk, 48, 0);
                    ClearRatingResults();
                }
            }
            break;
        }
        return 0;
    };
    const int status = doublePipe() ? calculate() : RateAtParallelShare(calculate);
    if (status != 0)
        return 0;
    AfterCalculation();
    return 1;
}

/// The geometry a design starts from where the unit's data leave it out (a unit written with only
/// its streams and design limits holds zeros): the tubes, baffles, clearances and nozzles of a
/// new unit, each only where it is zero; the tubes' wall and pitch follow a given diameter.
void fillDesignDefaults()
{
    Blocks& b = blocks();
    const Blocks given = b;
    const std::int16_t mode = b.general.i16(HX_GENERAL::calcMode);
    NewUnitDefaults();
    Blocks defaults = b;
    b = given;
    b.general.set<std::int16_t>(HX_GENERAL::calcMode, mode);
    auto fill = [](Block& to, const Block& from, std::size_t at) {
        if (!(to.f64(at) > 0.0))
            to.set(at, from.f64(at));
    };
    Block& t = b.tube;
    const double od = t.f64(HX_TUBES::tubeOutDiameter);
    if (od > 0.0) {
        if (!(t.f64(HX_TUBES::tubeWallThickness) > 0.0) && !(t.f64(HX_TUBES::tubeInDiameter) > 0.0))
            t.set(HX_TUBES::tubeWallThickness, std::min(0.065, 0.1 * od));
        if (!(t.f64(HX_TUBES::tubeInDiameter) > 0.0))
            t.set(HX_TUBES::tubeInDiameter, od - 2.0 * t.f64(HX_TUBES::tubeWallThickness));
        if (!(t.f64(HX_TUBES::tubeWallThickness) > 0.0))
            t.set(HX_TUBES::tubeWallThickness, 0.5 * (od - t.f64(HX_TUBES::tubeInDiameter)));
        if (!(t.f64(HX_TUBES::tubePitch) > 0.0))
            t.set(HX_TUBES::tubePitch, 1.25 * od);
    } else {
        for (std::size_t at : {HX_TUBES::tubeOutDiameter, HX_TUBES::tubeWallThickness,
                               HX_TUBES::tubeInDiameter, HX_TUBES::tubePitch})
            t.set(at, defaults.tube.f64(at));
    }
    fill(t, defaults.tube, HX_TUBES::pipeRoughness);
    if (t.i16(HX_TUBES::tubeLayout) == 0)
        t.set(HX_TUBES::tubeLayout, defaults.tube.i16(HX_TUBES::tubeLayout));
    if (t.i16(HX_TUBES::tubePasses) == 0)
        t.set(HX_TUBES::tubePasses, defaults.tube.i16(HX_TUBES::tubePasses));
    for (std::size_t at : {HX_BAFFLES::baffleCut, HX_BAFFLES::baffleThickness})
        fill(b.baffles, defaults.baffles, at);
    for (std::size_t at : {HX_CLEARANCE::tubeToBaffleHole, HX_CLEARANCE::shellIDToOTLClearance,
                           HX_CLEARANCE::baffleToShellID, HX_CLEARANCE::passClearance})
        fill(b.clearance, defaults.clearance, at);
    for (std::size_t at :
         {HX_NOZZLE::tubeID, HX_NOZZLE::tubeOD, HX_NOZZLE::shellID, HX_NOZZLE::shellOD})
        fill(b.nozzle, defaults.nozzle, at);
}

/// The unattended rating of a flowsheet run.
void RunRating()
{
    // The thermosyphon loop's searches evaluate loop states again: their curves are kept.
    const KeptLoopCurves keptCurves;
    HX_MODULE& m = module();
    Blocks& b = blocks();
    HTXRSimData scratch {};
    HTXRSimData& d = m.simData ? *m.simData : scratch;
    clearKeptMessages();
    // A double pipe has no two-phase model: a side that enters or leaves as two phases is not
    // rated, and the run says so rather than pass the unrated unit off as rated.
    auto twoPhasePipe = [&b, &d]() {
        if (!doublePipe())
            return false;
        const STREAM_INFO sides[2] = {unpackStreamInfo(b.tubeStream),
                                      unpackStreamInfo(b.shellStream)};
        for (const STREAM_INFO& s : sides)
            for (double vf : {s.vfIn, s.vfOut})
                if (vf > Zero && vf < AllVapour) {
                    PostErrorMsg(25770);
                    d.excessArea = 0.0;
                    d.calcStatus = -1;
                    return true;
                }
        return false;
    };
    if (twoPhasePipe())
        return;
    // The mode is remembered after the set-up, so that a new unit keeps its default mode.
    const int setUp = StreamSetup();
    // A new unit's streams are known only now.
    if (setUp == 0 && twoPhasePipe())
        return;
    const std::int16_t mode = b.general.i16(HX_GENERAL::calcMode);
    if (d.maxFoulingRun == 1) {
        if (mode != 2)
            b.tube.set<std::int16_t>(HX_TUBES::foulingHeldSide, 2);
        b.general.set<std::int16_t>(HX_GENERAL::calcMode, 2);
    } else {
        b.general.set<std::int16_t>(HX_GENERAL::calcMode, 1);
    }
    int status = -1;
    // The design mode sizes the exchanger to the duty the run asks of it, from the design
    // limits' defaults where none were given, before the run rates the geometry it found: a
    // design starts from no geometry of its own. The single run (its outlets given) designs at
    // each call, for the duty of those outlets; the rating iteration, which finds the outlets of
    // one geometry over its trials, designs the exchanger it does not yet have and then rates
    // the geometry kept.
    const bool noGeometry =
        !doublePipe() && (b.tube.get<std::int32_t>(HX_TUBES::numberOfTubes) < 3 ||
                          !(b.tube.f64(HX_TUBES::tubeLength) > 0.0) ||
                          !(b.shell.f64(HX_SHELL::shellInsideDiameter) > 0.0));
    if (setUp == 0 && mode == 0 && (d.maxFoulingRun == 1 || noGeometry)) {
        if (doublePipe()) {
            DesignDoublePipe(RateDoublePipe);
        } else {
            fillDesignDefaults();
            CheckDesignLimits();
            InitialDesignEstimate();
            CheckDesignAllowances();
            RunExchangerDesign();
        }
    }
    if (setUp == 0) {
        status = RateInRun(b.general.i16(HX_GENERAL::calcMode));
        // A result that is not a number fails the unit, which keeps none of them.
        if (status == 0 && !RatingResultsFinite()) {
            PostErrorMsg(25810);
            status = -1;
            ClearRatingResults();
        }
    }
    AfterCalculation();
    // Only a rating that gave its results leaves its TEMA sheet and result file.
    if (setUp == 0 && status == 0)
        WriteRunFiles();
    else if (setUp == 0)
        RemoveRunFiles();
    d.calcStatus = status;
    FillSimData(d);
    b.general.set(HX_GENERAL::calcMode, mode);
    SaveModuleData();
    if (d.maxFoulingRun == 0)
        BuildDynamicZoneResults();
}

void PrintKeptMessages()
{
    if (module().newID != 1 || keptMessage(0) == 0)
        return;
    newline();
    dspmsg("*** Equip. %3d ***", module().unitID);
    newline();
    for (int slot = 0; slot < 5; ++slot) {
        const int code = keptMessage(slot);
        if (code == 0)
            continue;
        // A kept warning says so itself; the others are errors, unless the run they come from
        // stood (a nozzle it could not rate counts nothing in the drop), when they are warnings.
        // A nozzle that does not fit is named with its width and the shell's.
        const std::string misfit = code == 25821 || code == 25822 ? NozzleMisfitText()
                                   : code == 25823                ? PassesMisfitText()
                                                                  : std::string();
        const std::string text = misfit.empty() ? tav::res::loadString(unsigned(code)) : misfit;
        if (module().keptTexts)
            module().keptTexts->push_back(text);
        dspmsg(text.rfind("Warning:", 0) == 0 ? "%s"
               : module().keptAsWarnings      ? "Warning: %s"
                                              : "Error: %s",
               text.c_str());
        newline();
    }
    newline();
}

/// The service of a column on its screen: condenser, reboiler, recirculating reboiler or a
/// pumparound of a crude column with its number. 0, or -1 when the screen was cancelled.
int SelectColumnService()
{
    HX_MODULE& m = module();
    Blocks& b = blocks();
    auto choiceOf = [](int ex) {
        return ex == REBOILER ? 1 : ex == REBOILER_RECIRCULATION ? 2 : ex == PUMPAROUND ? 3 : 0;
    };
    for (;;) {
        std::int32_t record[2] = {choiceOf(exType()), b.info.i16(info::paID)};
        if (Do_SS_Form("yptypese", record, 0, 0, sizeof record) != 1)
            return -1;
        std::int16_t exchangeClass = 0, ex = 0;
        switch (record[0]) {
        case 0:
            exchangeClass = 1;
            ex = CONDENSER;
            break;
        case 1:
            exchangeClass = 2;
            ex = REBOILER;
            break;
        case 2:
            exchangeClass = 2;
            ex = REBOILER_RECIRCULATION;
            break;
        case 3:
            // Only a crude column has numbered pumparounds.
            if (m.unitType != CRUD) {
                PostErrorMsg(25500);
                continue;
            }
            if (record[1] < 1) {
                PostErrorMsg(25501);
                continue;
            }
            ex = PUMPAROUND;
            b.info.set(info::paID, std::int16_t(record[1]));
            break;
        default:
            continue;
        }
        b.general.set(HX_GENERAL::heatExchangeClass, exchangeClass);
        setExType(ex);
        return 0;
    }
}

} // namespace

std::string jobKey()
{
    const char* const shellAndTube[] = {"HX", "HX", "HXCD", "HXRB", "HXPA", "HXRBC"};
    const char* const pipe[] = {"DPHX", "DPHX", "DPHXCD", "DPHXRB", "DPHXPA", "DPHXRBC"};
    const int t = exType();
    const int k = (t >= 2 && t <= 5) ? t : 0;
    return doublePipe() ? pipe[k] : shellAndTube[k];
}

int SaveModuleData()
{
    return SaveUnitData(jobKey().c_str());
}

int TypeSelection()
{
    HX_MODULE& m = module();
    Blocks& b = blocks();
    EBUFFER unit {};
    Get_Unit_Rec(&unit, short(m.unitID));
    switch (unit.type) {
    case unitCode(UnitType::HeatExchanger):
        m.unitType = unit.streams[2] != 0 ? TwoSide : OneSide;
        break;
    case unitCode(UnitType::Tower):
        m.unitType = TOWR;
        break;
    case unitCode(UnitType::TowerPlus):
        m.unitType = CRUD;
        break;
    case unitCode(UnitType::Scds):
        m.unitType = SCDS;
        break;
    default:
        m.unitType = NOTVALID;
        Disp_Error_Msg(25720);
        return -1;
    }
    if (unit.type == UnitType::HeatExchanger) {
        setExType(std::int16_t(m.unitType));
        b.general.set<std::int16_t>(HX_GENERAL::heatExchangeClass, 0);
    } else if (SelectColumnService() != 0) {
        return -1;
    }
    // A new unit's binding names its unit too (a saved one's is set by the load).
    b.info.set(info::unitID, std::int16_t(m.unitID));
    const std::string key = jobKey();
    (void)GetJobInt(key.c_str(), 0, "");
    int exists = 0;
    LoadUnitData(key.c_str(), &exists);
    m.userPPDataID = exists ? UserPropertyDataFlag() : 0;
    m.curvesInMass = m.userPPDataID == 1;
    // User property data stand in for the flowsheet's streams.
    if (m.moduleRunFlag == 1 && m.userPPDataID != 1)
        refreshStreams();
    m.newID = exists ? 1 : 0;
    return 0;
}

int StreamSetup()
{
    HX_MODULE& m = module();
    for (;;) {
        if (m.userPPDataID != 1 && StreamScreen() != 0)
            return -1;
        if (m.editFlag) {
            if (m.newID == 0) {
                NewUnitDefaults();
                HeatCurveSpecScreen();
            }
            return 0;
        }
        const int findings = consistency();
        if (findings == 0 || m.moduleRunFlag == 1)
            break;
        if (BeepMsgBox(25603, 4, 0, 0) != 6)
            return -1;
    }
    if (m.userPPDataID == 1)
        // The user's property data give both curves; the streams' flashes are not used.
        return BuildHeatCurves() != 0 ? -1 : 0;
    classifySides();
    if (m.newID == 0)
        NewUnitDefaults();
    if (m.moduleRunFlag != 1 && HeatCurveSpecUntilValid() != 1)
        return -1;
    if (BuildHeatCurves() != 0)
        return -1;
    return 0;
}

int NewCaseSetup()
{
    if (StreamSetup() != 0)
        return -1;
    for (std::int32_t& flag : module().changeFlags)
        flag = 1;
    // A new case walks through every input screen once.
    InputDataMenu(1, 0, 0);
    return 0;
}

int EditHeatCurves()
{
    Blocks& b = blocks();
    auto work = std::make_unique<CurveWork>();
    loadCurveWork(*work);
    const HEAT_CURVE before = work->curve;
    const int n = work->settings.nCutPts;
    EditHeatCurve(1, n, &work->curve);
    EditHeatCurve(0, n, &work->curve);
    // A hand-edited curve keeps its points: only the zone codes follow, by the fractions.
    const std::int16_t method = work->settings.cutMethod;
    work->settings.cutMethod = 1;
    ClassifyZonePhases(*work);
    work->settings.cutMethod = method;
    packCurves(work->curve, b.htCurve);
    ZoneAverageProperties(*work);
    const bool edited = std::memcmp(static_cast<const void*>(&before),
                                    static_cast<const void*>(&work->curve), sizeof before) != 0;
    if (edited)
        setChangeFlags({2, 3, 5, 6, 7, 8});
    return edited ? 1 : 0;
}

int ModuleMainMenu()
{
    HX_MODULE& m = module();
    Blocks& b = blocks();
    const bool thermosyphon = b.general.i16(HX_GENERAL::tubeProcessType) == 6 ||
                              b.general.i16(HX_GENERAL::shellProcessType) == 5;
    if (!thermosyphon) {
        const STREAM_INFO t = unpackStreamInfo(b.tubeStream), s = unpackStreamInfo(b.shellStream);
        const HTXR_INFO h = unpackInfo(b.info);
        if (CheckChangeInSI(&t, &s, &h, m.unitType) == 0) {
            m.userPPDataID = 0;
            StreamSetup();
        }
    }
    auto clearSyphon = [&b]() {
        if (b.general.i16(HX_GENERAL::tubeProcessType) == 6 ||
            b.general.i16(HX_GENERAL::shellProcessType) == 5)
            b.thermosyphon.set<std::int32_t>(HX_THERMOSYPHON::second, 0);
    };
    for (;;) {
        const int choice =
            doQuickMenu("HALDEN1.MSG", "AA00", doublePipe() ? "@AAT1" : "@AAT0", 6, 50, -1, 0);
        if (ExchangerReportMenuItem(choice))
            continue;
        switch (choice) {
        case -1: // the menu closed without a choice
        case 0:
            return 0;
        case 1:
            if (HeatCurveSpecUntilValid() == 1) {
                setChangeFlags({1, 3, 5, 6, 7, 8});
                refreshStreams();
                BuildHeatCurves();
            }
            break;
        case 2:
            EditHeatCurves();
            break;
        case 5:
            Calculate();
            break;
        case 9:
            SaveModuleData();
            break;
        case 10:
            m.userPPDataID = 0;
            clearSyphon();
            StreamSetup();
            break;
        case 11:
            if (BeepMsgBox(25778, tav::MbYesNo, 0, 0) == tav::IdYes)
                return 1;
            break;
        case 32:
            clearSyphon();
            if (InputDataMenu(1, 1, 0))
                setChangeFlags({3, 4, 5, 6, 7, 8});
            break;
        case 34:
            if (b.general.i16(HX_GENERAL::calcMode) != 0)
                PostErrorMsg(25548);
            break;
        case 44:
            PrintfMsgBox(25549, 1);
            break;
        case 3:
            if (GeneralScreens(1))
                setChangeFlags({3, 5, 6, 7, 8});
            break;
        case 4:
            if (InputDataMenu(0, 1, 1))
                setChangeFlags({4, 5, 6, 7, 8});
            break;
        default:
            break;
        }
    }
}

void FlowsheetEditMenu()
{
    HX_MODULE& m = module();
    const bool pipe = doublePipe();
    int refusedLeaves = 0;
    for (;;) {
        const int choice =
            doQuickMenu("HALDEN1.MSG", "CA00", pipe ? "@CAT1" : "@CAT0", 6, 50, -1, 0);
        bool leave = false;
        switch (choice) {
        case 1:
            HeatCurveSpecUntilValid();
            break;
        case 2:
            GeneralScreens(1);
            break;
        case 3:
            TubeStep(!pipe);
            break;
        case 4:
            ShellStep();
            break;
        case 5:
            if (!pipe) {
                BaffleScreen();
                CheckBaffleInput();
            }
            break;
        case 6:
            NozzleStep();
            break;
        case 7:
            if (!pipe)
                ClearanceScreen();
            break;
        case 8:
            MaterialStep();
            break;
        case 9:
            if (!pipe)
                MiscellaneousScreen();
            break;
        case 10:
            StreamSetup();
            break;
        case 11:
            ReportOptionsForm();
            break;
        default:
            // Leaving: at a warning level above 0 a failing check keeps the menu.
            if (pipe) {
                leave = CheckDoublePipeGeometry() == 0 &&
                        !(m.warningLevel > 0 && CheckNozzleInput() != 0);
            } else {
                leave =
                    m.warningLevel <= 0 || (CheckNozzleInput() == 0 && CheckClearanceInput() == 0 &&
                                            CheckShellTubeRun() != 0);
            }
            // A menu closed without a choice cannot be kept open, nor one left ten times over.
            leave = leave || choice < 0 || ++refusedLeaves >= 10;
            break;
        }
        if (leave)
            break;
    }
    if (pipe && blocks().tube.i16(HX_TUBES::tubeCode) == 1)
        DoublePipeFinGeometry();
    for (std::int32_t& flag : m.changeFlags)
        flag = 1;
}

int ExchangerDriver(int kind)
{
    HX_MODULE& m = module();
    Blocks& b = blocks();
    b.misc.set<std::int16_t>(HX_BUNDLE::doublePipe, kind == 1 ? 1 : 0);
    if (TypeSelection() != 0)
        return -1;
    if (m.editFlag) {
        // The input of a flowsheet unit: a new one is set up and walked through its screens,
        // an existing one walked through its screens again.
        if (m.newID == 0) {
            NewCaseSetup();
            ReportOptionsForm();
        } else {
            FlowsheetEditMenu();
        }
        b.general.set(HX_GENERAL::tubeProcessTypeValue,
                      double(b.general.i16(HX_GENERAL::tubeProcessType)));
        b.general.set(HX_GENERAL::shellProcessTypeValue,
                      double(b.general.i16(HX_GENERAL::shellProcessType)));
        if (BeepMsgBox(25517, tav::MbYesNo, 0, 0) == tav::IdYes)
            SaveUnitData(doublePipe() ? "DPHX" : "HX");
        return 0;
    }
    if (m.moduleRunFlag == 3) {
        if (m.newID == 1) {
            b.general.set(HX_GENERAL::tubeFouling, m.foulingToWrite[0]);
            b.general.set(HX_GENERAL::shellFouling, m.foulingToWrite[1]);
            SaveUnitData("HX");
        }
        return 0;
    }
    if (m.moduleRunFlag == 4) {
        PrintKeptMessages();
        return 0;
    }
    if (m.moduleRunFlag == 1) {
        RunRating();
        return 0;
    }
    if (m.printFlag) {
        PrintAllSections(doublePipe());
        return 0;
    }
    // Interactive use: the main menu of a saved case, a new case set up first.
    int result = 1;
    while (result == 1) {
        if (m.newID == 0) {
            m.userPPDataID = 0;
            if (NewCaseSetup() == -1) {
                if (BeepMsgBox(25552, tav::MbYesNo, 0, 0) == tav::IdYes)
                    return 0;
                continue;
            }
        }
        result = ModuleMainMenu();
        m.newID = result == 0 ? 1 : 0;
    }
    if (BeepMsgBox(25517, tav::MbYesNo, 0, 0) == tav::IdYes)
        SaveModuleData();
    return 0;
}

} // namespace vqt
