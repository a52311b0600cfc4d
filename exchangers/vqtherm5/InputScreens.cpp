// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/InputScreens.h"

#include "basekit/MsgBoxes.h"
#include "engine/EngUnits.h"
#include "engine/thermo/TableModels.h"
#include "exchangers/common/ExchangerStreams.h"
#include "exchangers/common/MaterialData.h"
#include "exchangers/vqtherm5/BundleGeometry.h"
#include "exchangers/vqtherm5/Design.h"
#include "exchangers/vqtherm5/FinCatalogue.h"
#include "exchangers/vqtherm5/FinTubes.h"
#include "exchangers/vqtherm5/InputChecks.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/ModuleMessages.h"
#include "exchangers/vqtherm5/Rating.h"
#include "exchangers/vqtherm5/Reboiler.h"
#include "exchangers/vqtherm5/Thermosyphon.h"
#include "exchangers/vqtherm5/TubeCount.h"
#include "forms/DoSSForm.h"
#include "forms/FormEntry.h"
#include "platform/Host.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

namespace vqt {
namespace {

constexpr double Zero = 1e-12;
constexpr int MaxPasses = 10;

int runForm(const char* name, Block& record)
{
    return Do_SS_Form(name, record.data(), 0, 0, record.size());
}

bool isDoublePipe()
{
    return blocks().misc.i16(HX_BUNDLE::doublePipe) != 0;
}

/// The form of the kind: the double pipe's "yd" form of a shell-and-tube "yp" screen.
const char* formOfKind(const char* yp, const char* yd)
{
    return isDoublePipe() ? yd : yp;
}

/// The mean of the tube-side inlet and outlet temperatures, R.
double meanTubeTemperature()
{
    const STREAM_INFO t = unpackStreamInfo(blocks().tubeStream);
    return (t.tIn + t.tOut) / 2.0;
}

/// The conductivity table of a material code into the tube's table block: false (message
/// 25423) when the material files cannot be read.
bool readTubeConductivity(int code)
{
    MatThermoCond rec {};
    if (ReadThermalConductivityData(code, &rec) != 0) {
        PostErrorMsg(25423);
        return false;
    }
    std::memcpy(blocks().tubeConductivity.data(), &rec, sizeof rec);
    return true;
}

/// A working record that starts as a copy of a block.
Block copyOf(const Block& block, std::size_t size)
{
    Block r(size);
    std::memcpy(r.data(), block.data(), std::min(size, block.size()));
    return r;
}

/// A screen shown while its check asks for it, at most ten times; 1 when it was confirmed.
template <class Screen, class Check>
int untilChecked(Screen screen, Check check, bool checkOnlyAboveLevelZero = false)
{
    int confirmed = 0;
    for (int pass = 0; pass < MaxPasses; ++pass) {
        if (screen() != 1)
            break;
        confirmed = 1;
        if (checkOnlyAboveLevelZero && module().warningLevel <= 0)
            break;
        if (check() == 0)
            break;
    }
    return confirmed;
}

} // namespace

namespace {

/// The double pipe's general screen "ydgene" on a 200-byte record in the General block's
/// layout: its subset of the block, the Miscellaneous setting after the double-pipe flag in the
/// TEMA class's place, the fouling-side setting after the ratio group and the General block's
/// next three settings one place later; written back whatever the form answers.
int doublePipeGeneralScreen()
{
    Blocks& b = blocks();
    Block& g = b.general;
    constexpr std::size_t extraAt = HX_GENERAL::TEMAClass, foulingSideAt = 190, laterAt = 192;
    // Fields copied one to one: mode and design case, the names, process types, allowances and
    // fouling, the methods, the warning level and the four doubles of the ratio group.
    const std::pair<std::size_t, std::size_t> spans[] = {{HX_GENERAL::calcMode, 4},
                                                         {HX_GENERAL::tubeStreamName, 68},
                                                         {HX_GENERAL::tubeLaminarMethod, 6},
                                                         {HX_GENERAL::shellSinglePhaseMethod, 2},
                                                         {HX_GENERAL::warningLevel, 2 + 32}};
    Block r(200);
    for (const auto& [at, size] : spans)
        std::memcpy(r.data() + at, g.data() + at, size);
    r.set<std::int16_t>(extraAt, b.misc.i16(HX_BUNDLE::doublePipe + 2));
    r.set<std::int16_t>(foulingSideAt, b.tube.i16(HX_TUBES::foulingHeldSide));
    std::memcpy(r.data() + laterAt, g.data() + foulingSideAt, 6);
    const int result = runForm("ydgene", r);
    for (const auto& [at, size] : spans)
        std::memcpy(g.data() + at, r.data() + at, size);
    b.misc.set(HX_BUNDLE::doublePipe + 2, r.i16(extraAt));
    b.tube.set(HX_TUBES::foulingHeldSide, r.i16(foulingSideAt));
    std::memcpy(g.data() + foulingSideAt, r.data() + laterAt, 6);
    return result;
}

} // namespace

int GeneralScreen()
{
    Blocks& b = blocks();
    if (b.misc.i16(HX_BUNDLE::doublePipe) == 1)
        return doublePipeGeneralScreen();
    Block r = copyOf(b.general, 214);
    r.set<std::int16_t>(198, b.tube.i16(HX_TUBES::foulingHeldSide));
    r.set<std::int16_t>(200, b.general.i16(GeneralSize - 2));
    r.set<std::int16_t>(202, b.misc.i16(HX_BUNDLE::fallingFilmModel));
    r.set<std::int16_t>(204, b.baffles.i16(HX_BAFFLES::numberOfBaffle));
    const int result = runForm("ypgene", r);
    std::memcpy(b.general.data(), r.data(), GeneralSize);
    b.tube.set(HX_TUBES::foulingHeldSide, r.i16(198));
    b.general.set(GeneralSize - 2, r.i16(200));
    b.misc.set(HX_BUNDLE::fallingFilmModel, r.i16(202));
    b.baffles.set(HX_BAFFLES::numberOfBaffle, r.i16(204));
    return result;
}

int TubeScreen()
{
    Blocks& b = blocks();
    Block r = copyOf(b.tube, TubeGeoSize + 2);
    r.set<std::int16_t>(TubeGeoSize, b.general.i16(HX_GENERAL::calcMode));
    // The block holds the roughness relative to the inside diameter, the screen in ft.
    const double di = b.tube.f64(HX_TUBES::tubeInDiameter);
    r.set<double>(HX_TUBES::pipeRoughness, b.tube.f64(HX_TUBES::pipeRoughness) * di / 12.0);
    const int result = runForm(formOfKind("yptube", "ydtube"), r);
    if (result == 1 && r.f64(HX_TUBES::tubeInDiameter) > Zero) {
        std::memcpy(b.tube.data(), r.data(), TubeGeoSize);
        b.tube.set(HX_TUBES::pipeRoughness,
                   r.f64(HX_TUBES::pipeRoughness) * 12.0 / r.f64(HX_TUBES::tubeInDiameter));
    }
    return result == 1 ? 1 : 0;
}

int ShellScreen()
{
    Blocks& b = blocks();
    const bool pipe = isDoublePipe();
    Block r = copyOf(b.shell, ShellGeoSize + (pipe ? 2 : 4));
    r.set<std::int16_t>(ShellGeoSize, b.general.i16(HX_GENERAL::calcMode));
    if (!pipe)
        r.set<std::int16_t>(ShellGeoSize + 2, b.general.i16(HX_GENERAL::TEMAStyle));
    const int result = runForm(pipe ? "ydshel" : "ypshel", r);
    if (result == 1)
        std::memcpy(b.shell.data(), r.data(), ShellGeoSize);
    return result == 1 ? 1 : 0;
}

int BaffleScreen()
{
    Blocks& b = blocks();
    Block r(94);
    const Block& f = b.baffles;
    r.set<std::int16_t>(0, f.i16(HX_BAFFLES::baffleType));
    for (std::size_t k = 0; k < 5; ++k)
        r.set<double>(2 + 8 * k, f.f64(HX_BAFFLES::inletBaffleSpacing + 8 * k));
    for (std::size_t k = 0; k < 4; ++k)
        r.set<std::int16_t>(42 + 2 * k, f.i16(HX_BAFFLES::cutDirection + 2 * k));
    r.set<double>(50, f.f64(HX_BAFFLES::baffleThickness));
    r.set<double>(58, b.nozzle.f64(HX_NOZZLE::beltDiam));
    r.set<double>(66, b.nozzle.f64(HX_NOZZLE::pholeDiam));
    r.set<double>(74, b.nozzle.f64(HX_NOZZLE::beltWidth));
    r.set<double>(82, f.f64(HX_BAFFLES::tubesheetThickness));
    r.set<std::int16_t>(90, f.i16(HX_BAFFLES::numberOfBaffle));
    r.set<std::int16_t>(92, b.general.i16(HX_GENERAL::calcMode));
    if (runForm("ypbaff", r) != 1)
        return 0;
    Block& w = b.baffles;
    w.set(HX_BAFFLES::baffleType, r.i16(0));
    for (std::size_t k = 0; k < 5; ++k)
        w.set(HX_BAFFLES::inletBaffleSpacing + 8 * k, r.f64(2 + 8 * k));
    for (std::size_t k = 0; k < 4; ++k)
        w.set(HX_BAFFLES::cutDirection + 2 * k, r.i16(42 + 2 * k));
    w.set(HX_BAFFLES::baffleThickness, r.f64(50));
    b.nozzle.set(HX_NOZZLE::beltDiam, r.f64(58));
    b.nozzle.set(HX_NOZZLE::pholeDiam, r.f64(66));
    b.nozzle.set(HX_NOZZLE::beltWidth, r.f64(74));
    w.set(HX_BAFFLES::tubesheetThickness, r.f64(82));
    w.set(HX_BAFFLES::numberOfBaffle, r.i16(90));
    return 1;
}

int NozzleScreen()
{
    Blocks& b = blocks();
    Block r = copyOf(b.nozzle, NozzleSize + 16);
    if (b.general.i16(HX_GENERAL::calcMode) == 0)
        for (std::size_t k = 0; k < 4; ++k) {
            r.set<std::int32_t>(NozzleSize + 4 * k,
                                b.nozzle.i16(HX_NOZZLE::sizingSwitches + 2 * k));
        }
    const int result = runForm(formOfKind("ypnozz", "ydnozz"), r);
    if (result == 1)
        std::memcpy(b.nozzle.data(), r.data(), NozzleSize);
    return result == 1 ? 1 : 0;
}

int ClearanceScreen()
{
    Blocks& b = blocks();
    Block r = copyOf(b.clearance, ClearanceSize);
    const int result = runForm("ypclea", r);
    if (result == 1)
        std::memcpy(b.clearance.data(), r.data(), ClearanceSize);
    return result == 1 ? 1 : 0;
}

int MaterialScreen()
{
    Blocks& b = blocks();
    Block r = copyOf(b.material, MaterialSize + 16);
    r.set(MaterialSize, b.tube.f64(TubeGeoSize - 16));
    r.set(MaterialSize + 8, b.tube.f64(TubeGeoSize - 8));
    if (runForm(formOfKind("ypmate", "ydmate"), r) != 1)
        return 0;
    std::memcpy(b.material.data(), r.data(), MaterialSize);
    b.tube.set(TubeGeoSize - 16, r.f64(MaterialSize));
    b.tube.set(TubeGeoSize - 8, r.f64(MaterialSize + 8));
    return 1;
}

int MiscellaneousScreen()
{
    Blocks& b = blocks();
    Block r = copyOf(b.misc, MiscSize);
    const int result = runForm("ypmisc", r);
    std::memcpy(b.misc.data(), r.data(), MiscSize);
    return result;
}

void DesignRangeScreen()
{
    Blocks& b = blocks();
    DesignLimits& lim = module().limits;
    Block r(132);
    const double values[14] = {lim.minTubeLength,
                               lim.minShellDiameter,
                               b.baffles.f64(HX_BAFFLES::minBaffleCut),
                               lim.minBaffleSpacing,
                               lim.maxTubeLength,
                               lim.maxShellDiameter,
                               b.baffles.f64(HX_BAFFLES::maxBaffleCut),
                               lim.maxBaffleSpacing,
                               b.general.f64(HX_GENERAL::tubeAllowedDP),
                               b.general.f64(HX_GENERAL::shellAllowedDP),
                               b.general.f64(HX_GENERAL::tubeMaxVelocity),
                               b.general.f64(HX_GENERAL::shellMaxVelocity),
                               b.general.f64(HX_GENERAL::lengthToDiameterRatio),
                               100.0 * lim.designExcessArea};
    for (std::size_t k = 0; k < 14; ++k)
        r.set(8 * k, values[k]);
    for (std::size_t k = 0; k < 4; ++k)
        r.set<std::int32_t>(112 + 4 * k, b.nozzle.i16(HX_NOZZLE::sizingSwitches + 2 * k));
    r.set<std::int32_t>(128, b.tube.i16(HX_TUBES::autoTubePasses));
    (void)runForm("ypdvrang", r);
    // Every field goes back, whatever the form answered.
    lim.minTubeLength = r.f64(0);
    lim.minShellDiameter = r.f64(8);
    b.baffles.set(HX_BAFFLES::minBaffleCut, r.f64(16));
    lim.minBaffleSpacing = r.f64(24);
    lim.maxTubeLength = r.f64(32);
    lim.maxShellDiameter = r.f64(40);
    b.baffles.set(HX_BAFFLES::maxBaffleCut, r.f64(48));
    lim.maxBaffleSpacing = r.f64(56);
    b.general.set(HX_GENERAL::tubeAllowedDP, r.f64(64));
    b.general.set(HX_GENERAL::shellAllowedDP, r.f64(72));
    b.general.set(HX_GENERAL::tubeMaxVelocity, r.f64(80));
    b.general.set(HX_GENERAL::shellMaxVelocity, r.f64(88));
    b.general.set(HX_GENERAL::lengthToDiameterRatio, r.f64(96));
    lim.designExcessArea = r.f64(104) / 100.0;
    for (std::size_t k = 0; k < 4; ++k)
        b.nozzle.set<std::int16_t>(HX_NOZZLE::sizingSwitches + 2 * k,
                                   std::int16_t(r.get<std::int32_t>(112 + 4 * k)));
    b.tube.set<std::int16_t>(HX_TUBES::autoTubePasses, std::int16_t(r.get<std::int32_t>(128)));
}

namespace {

// The kettle block's recompute request (int32), set on the kettle screen.
constexpr std::size_t KettleRecomputeAt = 16;

/// Kettle record positions and the kettle block fields they show: the four counts, the three
/// doubles from byte 64, the eight from 96 and the two from 168.
void kettleRecord(Block& r, Block& k, bool toBlock)
{
    auto move = [&](std::size_t at, std::size_t field, std::size_t size) {
        if (toBlock)
            std::memcpy(k.data() + field, r.data() + at, size);
        else
            std::memcpy(r.data() + at, k.data() + field, size);
    };
    move(0, 0, 16);
    move(16, 64, 24);
    move(40, 96, 64);
    move(104, 168, 16);
    move(120, KettleRecomputeAt, 4);
}

} // namespace

int KettleScreen()
{
    Blocks& b = blocks();
    int result = 0;
    for (;;) {
        b.kettle.set<std::int32_t>(KettleRecomputeAt, 0);
        Block r(124);
        kettleRecord(r, b.kettle, false);
        result = runForm("ypkett", r);
        kettleRecord(r, b.kettle, true);
        const double inlet = b.kettle.f64(HX_REBOILER::kettleInletPipeDiameter);
        const double outlet = b.kettle.f64(HX_REBOILER::kettleOutletPipeDiameter);
        if (std::fabs(b.nozzle.f64(HX_NOZZLE::shellID) - inlet) > 0.01 &&
            BeepMsgBox(25584, tav::MbYesNo, 0, 0) == tav::IdYes) {
            b.nozzle.set(HX_NOZZLE::shellID, inlet);
            b.results.set(HX_RESULTS::shellInNozzleDiameter, inlet);
        }
        if (std::fabs(b.nozzle.f64(HX_NOZZLE::shellOD) - outlet) > 0.01 &&
            BeepMsgBox(25579, tav::MbYesNo, 0, 0) == tav::IdYes)
            b.nozzle.set(HX_NOZZLE::shellOD, outlet);
        b.results.set(HX_RESULTS::shellOutNozzleDiameter, outlet);
        if (b.kettle.get<std::int32_t>(KettleRecomputeAt) == 0)
            break;
        // A recompute request shows the screen again with the kettle's defaults.
        KettleReboilerDefaults();
    }
    return result;
}

namespace {

// The thermosyphon block's recompute request (int32, in bytes the block does not otherwise
// use), set on the thermosyphon screen.
constexpr std::size_t SyphonRecomputeAt = 64;
// The working record: the orientation, the circulation switch and the four nozzle and elbow
// counts (int32), the process outlet vapour fraction, the eleven doubles of the pipe group
// from the static head, the recompute request.
constexpr std::size_t SyphonRecordSize = 124, SyphonPipesAt = 32, SyphonRequestAt = 120;

/// Offers to take a thermosyphon line's diameter for a nozzle and its report copy.
void offerLineForNozzle(double line,
                        std::size_t nozzleField,
                        std::size_t resultField,
                        unsigned question)
{
    Blocks& b = blocks();
    if (std::fabs(b.nozzle.f64(nozzleField) - line) > 0.01 &&
        BeepMsgBox(question, tav::MbYesNo, 0, 0) == tav::IdYes) {
        b.nozzle.set(nozzleField, line);
        b.results.set(resultField, line);
    }
}

} // namespace

int ThermosyphonScreen()
{
    Blocks& b = blocks();
    Block& t = b.thermosyphon;
    int result = 0;
    for (;;) {
        t.set(HX_THERMOSYPHON::processOutletVF, b.info.f64(info::processVFout));
        t.set<std::int32_t>(SyphonRecomputeAt, 0);
        t.set<std::int32_t>(HX_THERMOSYPHON::orientation, b.general.i16(HX_GENERAL::orientation));
        Block r(SyphonRecordSize);
        const bool vertical = t.get<std::int32_t>(HX_THERMOSYPHON::orientation) == 1;
        r.set(0, t.get<std::int32_t>(HX_THERMOSYPHON::orientation));
        r.set(4, t.get<std::int32_t>(HX_THERMOSYPHON::second));
        for (std::size_t k = 0; k < 4; ++k)
            r.set(8 + 4 * k, vertical && k < 2
                                 ? std::int32_t(1)
                                 : t.get<std::int32_t>(HX_THERMOSYPHON::inletNozzleCount + 4 * k));
        r.set(24, t.f64(HX_THERMOSYPHON::processOutletVF));
        std::memcpy(r.data() + SyphonPipesAt, t.data() + HX_THERMOSYPHON::inletStaticHead, 11 * 8);
        r.set<std::int32_t>(SyphonRequestAt, 0);
        result = runForm("yptherms", r);
        t.set(HX_THERMOSYPHON::orientation, r.get<std::int32_t>(0));
        t.set<std::int32_t>(HX_THERMOSYPHON::second, r.get<std::int32_t>(4) != 0 ? 1 : 0);
        for (std::size_t k = 0; k < 4; ++k)
            t.set(HX_THERMOSYPHON::inletNozzleCount + 4 * k, r.get<std::int32_t>(8 + 4 * k));
        t.set(HX_THERMOSYPHON::processOutletVF, r.f64(24));
        std::memcpy(t.data() + HX_THERMOSYPHON::inletStaticHead, r.data() + SyphonPipesAt, 11 * 8);
        t.set(SyphonRecomputeAt, r.get<std::int32_t>(SyphonRequestAt));
        const double in = t.f64(HX_THERMOSYPHON::inletPipeDiameter),
                     out = t.f64(HX_THERMOSYPHON::outletPipeDiameter);
        if (b.info.i16(info::reboilerType) == 2) {
            offerLineForNozzle(in, HX_NOZZLE::shellID, HX_RESULTS::shellInNozzleDiameter, 25580);
            offerLineForNozzle(out, HX_NOZZLE::shellOD, HX_RESULTS::shellOutNozzleDiameter, 25581);
        } else {
            offerLineForNozzle(in, HX_NOZZLE::tubeID, HX_RESULTS::tubeInNozzleDiameter, 25582);
            offerLineForNozzle(out, HX_NOZZLE::tubeOD, HX_RESULTS::tubeOutNozzleDiameter, 25583);
        }
        if (t.get<std::int32_t>(SyphonRecomputeAt) == 0)
            break;
        // A recompute request shows the screen again with the defaults of the kind.
        if (b.info.i16(info::reboilerType) == 2)
            HorizThermosyphonDefaults();
        else
            VertThermosyphonDefaults();
    }
    t.set<std::int32_t>(SyphonRecomputeAt, 0);
    b.info.set(info::processVFout, t.f64(HX_THERMOSYPHON::processOutletVF));
    return result;
}

void ReboilerSelection(int existing)
{
    Blocks& b = blocks();
    if (b.general.i16(HX_GENERAL::heatExchangeClass) != 2)
        return;
    if (existing == 0) {
        const int sp = b.general.i16(HX_GENERAL::shellProcessType),
                  tp = b.general.i16(HX_GENERAL::tubeProcessType);
        b.info.set<std::int16_t>(info::reboilerType, sp == 4 ? 1 : sp == 5 ? 2 : tp == 6 ? 3 : 100);
        if (sp == 4)
            KettleReboilerDefaults();
        else if (sp == 5)
            HorizThermosyphonDefaults();
        else if (tp == 6)
            VertThermosyphonDefaults();
    } else {
        // The kind may be changed on the reboiler-type menu, shown again while its check asks.
        const int current = b.info.i16(info::reboilerType);
        if (current >= 1 && current <= 3 &&
            BeepMsgBox(unsigned(25511 + current), tav::MbYesNo, 0, 0) == tav::IdYes) {
            for (int pass = 0; pass < MaxPasses; ++pass) {
                const int choice = doQuickMenu("HALDEN1.MSG", "AD01", "@AD00", 6, 50, -1, 0);
                if (choice <= 0)
                    return;
                b.info.set<std::int16_t>(info::reboilerType, std::int16_t(choice));
                if (CheckReboilerType() == 0)
                    break;
            }
        }
        if (BeepMsgBox(25515, tav::MbYesNo, 0, 0) != tav::IdYes)
            return;
    }
    const int type = b.info.i16(info::reboilerType);
    if (type == 1)
        KettleScreen();
    else if (type == 2 || type == 3)
        ThermosyphonScreen();
}

int GeneralScreens(int existing)
{
    HX_MODULE& m = module();
    Blocks& b = blocks();
    int confirmed = 0;
    for (int pass = 0; pass < MaxPasses; ++pass) {
        b.general.set<std::int16_t>(HX_GENERAL::warningLevel, m.warningLevel);
        std::memcpy(b.general.data() + HX_GENERAL::tubeStreamName,
                    b.streamNames.data() + names::tube, 14);
        std::memcpy(b.general.data() + HX_GENERAL::shellStreamName,
                    b.streamNames.data() + names::shell, 14);
        if (GeneralScreen() != 1)
            break;
        confirmed = 1;
        m.warningLevel = b.general.i16(HX_GENERAL::warningLevel);
        if (CheckGeneralInput() == 0)
            break;
    }
    // A boiling side makes the exchanger a reboiler of its kind.
    if (confirmed) {
        b.info.set<std::int16_t>(info::reboilerType, 0);
        const int tp = b.general.i16(HX_GENERAL::tubeProcessType),
                  sp = b.general.i16(HX_GENERAL::shellProcessType);
        if ((m.tubePType > 4 && tp == 6) || (m.shellPType > 4 && (sp == 4 || sp == 5))) {
            CheckReboilerProcess();
            // An existing reboiler's own screen when the user asks for it.
            const int type = b.info.i16(info::reboilerType);
            if (existing != 0 && type >= 1 && type <= 3 &&
                BeepMsgBox(25515, tav::MbYesNo, 0, 0) == tav::IdYes) {
                if (type == 1)
                    KettleScreen();
                else
                    ThermosyphonScreen();
            }
        } else
            b.general.set<std::int16_t>(HX_GENERAL::heatExchangeClass, 0);
    }
    if (confirmed && b.general.i16(HX_GENERAL::calcMode) == 0) {
        DesignRangeScreen();
        CheckDesignLimits();
        if (existing == 0)
            InitialDesignEstimate();
        else
            b.general.set<std::int16_t>(HX_GENERAL::designCase, 0);
        CheckDesignAllowances();
    }
    return confirmed;
}

namespace {

// The user's five (temperature, conductivity) pairs in the Material block, and the sixteen
// temperatures (R) of a conductivity table.
constexpr std::size_t UserPairsAt = 60;
constexpr int UserMaterialCode = 163;
constexpr double TableTemperatures[16] = {527.67,  559.67,  600.67,  671.67,  761.67,  851.67,
                                          941.67,  986.67,  1031.67, 1211.67, 1391.67, 1571.67,
                                          1751.67, 1931.67, 2111.67, 2291.67};

/// The Finned Tube block from the common library's fin geometry: the name, the five settings and
/// the doubles from the fin count to gamma, one after the other.
void finBlockFrom(const FIN_TUBE_GEO& g, Block& f)
{
    std::memcpy(f.data() + HX_FINTUBE::name, g.fint_name, sizeof g.fint_name);
    const std::int16_t settings[5] = {g.tMethod, g.sMethod, g.finID, g.finType, g.finMaterial};
    for (std::size_t k = 0; k < 5; ++k)
        f.set(HX_FINTUBE::tMethod + 2 * k, settings[k]);
    const double values[] = {g.finsPerInch,  g.Dfo,          g.Dfr,      g.Dti,      g.Dreq,
                             g.sensibleDiam, g.condenseDiam, g.Lft,      g.Lwt,      g.Lfs,
                             g.Lftb,         g.Lfth,         g.Rfin,     g.Rwall,    g.finCond,
                             g.finEff,       g.areaOut,      g.AIntFlow, g.ARatioOI, g.ARatioFB,
                             g.nConst,       g.mConst,       g.rConst,   g.beta,     g.gamma};
    for (std::size_t k = 0; k < std::size(values); ++k)
        f.set(HX_FINTUBE::nFins + 8 * k, values[k]);
}

/// The tube wall's conductivity of bare tubes from the tube material's table.
void bareTubeLambda()
{
    Blocks& b = blocks();
    if (b.tube.i16(HX_TUBES::tubeCode) == 0)
        b.material.set(HX_OPTIONS::tubeLambda, TubeMaterialLambda(meanTubeTemperature()));
}

/// The finned-tube data after a confirmed tube screen of a shell-and-tube exchanger.
void shellTubeFins()
{
    Blocks& b = blocks();
    const int code = b.tube.i16(HX_TUBES::tubeCode);
    if (code == 0)
        return;
    Block r = copyOf(b.fin, FinnedTubeSize);
    if (runForm("ypfinm", r) == 1)
        std::memcpy(b.fin.data(), r.data(), FinnedTubeSize);
    if (code == 1) {
        for (int pass = 0; pass < MaxPasses; ++pass) {
            if (FinScreen() != 1)
                break;
            FinTubeGeometry();
            if (module().warningLevel <= 0 || CheckFinInput() == 0)
                break;
        }
    } else {
        FinnedTubeSetup(code - 2);
    }
    ApplyFinTubeData();
}

/// The double pipe's fins: the fin screen "ydfint" (tube code 1) or the catalogue's first entry
/// and the hairpin catalogue screen "ydbrown" (code 2), the fin material's conductivity table
/// into the fin table block.
void doublePipeFins()
{
    Blocks& b = blocks();
    const int code = b.tube.i16(HX_TUBES::tubeCode);
    if (code != 1 && code != 2)
        return;
    if (code == 1) {
        Block r(138);
        r.set(0, b.fin.i16(HX_FINTUBE::material));
        r.set(2, b.fin.f64(HX_FINTUBE::Lft));
        r.set(10, b.fin.f64(HX_FINTUBE::finHeight));
        r.set(18, b.fin.f64(HX_FINTUBE::nFins));
        std::memcpy(r.data() + 26, b.fin.data() + HX_FINTUBE::name, 32);
        (void)runForm("ydfint", r);
        b.fin.set(HX_FINTUBE::material, r.i16(0));
        b.fin.set(HX_FINTUBE::Lft, r.f64(2));
        b.fin.set(HX_FINTUBE::finHeight, r.f64(10));
        b.fin.set(HX_FINTUBE::nFins, r.f64(18));
        std::memcpy(b.fin.data() + HX_FINTUBE::name, r.data() + 26, 32);
    }
    MatThermoCond rec {};
    if (ReadThermalConductivityData(b.fin.i16(HX_FINTUBE::material), &rec) == 0)
        std::memcpy(b.finConductivity.data(), &rec, sizeof rec);
    if (code == 2) {
        FIN_TUBE_GEO geo;
        if (GetFinnedTubeData(1, &geo) == 0)
            finBlockFrom(geo, b.fin);
        (void)FinCatalogueScreen();
    }
}

void tubeFollowUps()
{
    if (isDoublePipe())
        doublePipeFins();
    else
        shellTubeFins();
    if (blocks().tube.i16(HX_TUBES::tubeType) == 1)
        TurbulatorScreen();
}

} // namespace

int FinScreen()
{
    Blocks& b = blocks();
    Block r = copyOf(b.fin, FinnedTubeSize);
    const double perUnit = Get_Diameter(1.0);
    r.set(HX_FINTUBE::nFins, b.fin.f64(HX_FINTUBE::nFins) / perUnit);
    const int result = runForm("ypfint", r);
    if (result == 1) {
        const double rwall = b.fin.f64(HX_FINTUBE::Rwall);
        std::memcpy(b.fin.data(), r.data(), FinnedTubeSize);
        b.fin.set(HX_FINTUBE::Rwall, rwall);
        b.fin.set(HX_FINTUBE::nFins, r.f64(HX_FINTUBE::nFins) / Put_Diameter(1.0));
        b.fin.set(HX_FINTUBE::nConst, r.i16(HX_FINTUBE::finType) == 1 ? 0.127 : 0.136);
    }
    return result;
}

int FinnedTubeSetup(int code)
{
    Blocks& b = blocks();
    FIN_TUBE_GEO geo;
    const int result = GetFinnedTubeData(code, &geo);
    if (result == 0)
        finBlockFrom(geo, b.fin);
    if (!(b.fin.f64(HX_FINTUBE::finCond) > Zero)) {
        MatThermoCond rec {};
        ReadThermalConductivityData(b.fin.i16(HX_FINTUBE::material), &rec);
        b.fin.set(HX_FINTUBE::finCond, GetTubeLambda(meanTubeTemperature(), &rec));
    }
    b.material.set(HX_OPTIONS::tubeLambda, b.fin.f64(HX_FINTUBE::finCond));
    return result;
}

void TurbulatorScreen()
{
    Blocks& b = blocks();
    const double di =
        b.tube.f64(HX_TUBES::tubeOutDiameter) - 2.0 * b.tube.f64(HX_TUBES::tubeWallThickness);
    const double flowArea = di * di * 3.14159 / 4.0 / 144.0;
    for (int pass = 0; pass < MaxPasses; ++pass) {
        Block r(16);
        r.set(0, b.tube.f64(HX_TUBES::turbulatorArea));
        r.set(8, b.tube.f64(HX_TUBES::turbulatorReIncrement));
        if (runForm("ypturbu", r) != 1)
            return;
        if (r.f64(0) < flowArea) {
            b.tube.set(HX_TUBES::turbulatorArea, r.f64(0));
            b.tube.set(HX_TUBES::turbulatorReIncrement, r.f64(8));
            return;
        }
        PrintfMsgBox(25749, flowArea);
    }
}

int UserMaterialStep()
{
    Blocks& b = blocks();
    Block& m = b.material;
    Block r(80);
    for (std::size_t k = 0; k < 5; ++k) {
        r.set(8 * k, m.f64(UserPairsAt + 16 * k));
        r.set(40 + 8 * k, m.f64(UserPairsAt + 16 * k + 8));
    }
    if (runForm("ypuserma", r) != 1)
        return 0;
    std::vector<std::pair<double, double>> pairs;
    for (std::size_t k = 0; k < 5; ++k) {
        m.set(UserPairsAt + 16 * k, r.f64(8 * k));
        m.set(UserPairsAt + 16 * k + 8, r.f64(40 + 8 * k));
        if (r.f64(8 * k) > 0.0)
            pairs.emplace_back(r.f64(8 * k), r.f64(40 + 8 * k));
    }
    const int n = int(pairs.size());
    if (n < 2) {
        // Too few points for a table: the tube is of material 0.
        m.set<std::int16_t>(HX_OPTIONS::tubeMat, 0);
        readTubeConductivity(0);
        return -1;
    }
    std::sort(pairs.begin(), pairs.end());
    float xs[5] = {}, ys[5] = {};
    for (int k = 0; k < n; ++k) {
        xs[k] = float(pairs[k].first);
        ys[k] = float(pairs[k].second);
    }
    MatThermoCond rec {};
    rec.number = UserMaterialCode;
    std::strncpy(rec.name, "User Material", sizeof rec.name - 1);
    for (std::size_t k = 0; k < 16; ++k) {
        float y = 0.0f;
        slin(TableTemperatures[k], short(n), xs, ys, &y);
        rec.temp[k] = TableTemperatures[k];
        rec.cond[k] = y < Zero ? 1e-6 : y;
    }
    std::memcpy(b.tubeConductivity.data(), &rec, sizeof rec);
    return 1;
}

int TubeStep(bool finsOnce)
{
    int confirmed = 0;
    for (int pass = 0; pass < MaxPasses; ++pass) {
        if (TubeScreen() != 1)
            break;
        confirmed = 1;
        if (!finsOnce)
            tubeFollowUps();
        if (CheckTubeInput() == 0)
            break;
    }
    if (finsOnce && confirmed)
        tubeFollowUps();
    return confirmed;
}

int ShellStep()
{
    Blocks& b = blocks();
    Block& s = b.shell;
    if (!isDoublePipe())
        s.set<std::int16_t>(HX_SHELL::tubeRows, std::int16_t(CrossflowTubeRows()));
    const Block kept = s;
    int confirmed = 0;
    for (int pass = 0; pass < MaxPasses; ++pass) {
        if (ShellScreen() != 1) {
            s = kept;
            s.set<std::int16_t>(HX_SHELL::countRequest, 0);
            s.set<std::int32_t>(HX_SHELL::computedCount, 0);
            break;
        }
        confirmed = 1;
        if (s.i16(HX_SHELL::countRequest) > 0) {
            // A requested tube count is computed and the screen shown again.
            s.set<std::int16_t>(HX_SHELL::countRequest, 0);
            s.set<std::int32_t>(HX_SHELL::computedCount, std::int32_t(std::floor(CountTubes())));
            continue;
        }
        s.set<std::int32_t>(HX_SHELL::computedCount, 0);
        if (module().warningLevel <= 0 || CheckShellInput() == 0)
            break;
    }
    return confirmed;
}

int BaffleStep()
{
    Block& f = blocks().baffles;
    int confirmed = 0;
    for (int pass = 0; pass < MaxPasses; ++pass) {
        const int type = f.i16(HX_BAFFLES::baffleType);
        // An area basis shows the cut as the window's share of the shell section.
        const bool byArea = f.i16(HX_BAFFLES::cutBasis) == 1 && type >= 0 && type <= 4;
        if (byArea)
            f.set(HX_BAFFLES::baffleCut, BaffleWindowFraction(f.f64(HX_BAFFLES::baffleCut), type));
        const int result = BaffleScreen();
        if (byArea)
            f.set(HX_BAFFLES::baffleCut,
                  BaffleCutFromWindow(f.f64(HX_BAFFLES::baffleCut), f.i16(HX_BAFFLES::baffleType)));
        if (result != 1)
            break;
        confirmed = 1;
        if (CheckBaffleInput() == 0)
            break;
    }
    if (!(f.f64(HX_BAFFLES::baffleOverlap) > Zero))
        f.set(HX_BAFFLES::baffleOverlap, 2.0 * blocks().tube.f64(HX_TUBES::tubeOutDiameter));
    return confirmed;
}

int NozzleStep()
{
    return untilChecked(NozzleScreen, CheckNozzleInput);
}

int MaterialStep()
{
    if (MaterialScreen() != 1)
        return 0;
    const int code = blocks().material.i16(HX_OPTIONS::tubeMat);
    if (code == UserMaterialCode)
        UserMaterialStep();
    else
        readTubeConductivity(code);
    bareTubeLambda();
    return 1;
}

int InputDataMenu(int sequential, int existing, int skipGeneral)
{
    if (skipGeneral != 0 && skipGeneral != 1)
        return 0;
    const bool pipe = isDoublePipe();
    int any = 0;
    if (skipGeneral == 0)
        any |= GeneralScreens(existing);
    // A double pipe whose geometry does not fit is walked again, at most ten times.
    for (int walks = 0; walks < MaxPasses || (!pipe && sequential != 1); ++walks) {
        const int choice = sequential == 1 ? 1
                                           : doQuickMenu("HALDEN1.MSG", pipe ? "AE01" : "AB01",
                                                         pipe ? "@AE00" : "@AB00", 6, 50, -1, 0);
        if (choice < 1 || choice > 8)
            break;
        // The walk from the chosen step: one step from the menu, all the rest in sequence.
        const bool all = sequential == 1;
        int step = choice;
        auto next = [&](int after) { return all ? after : 0; };
        while (step != 0) {
            switch (step) {
            case 1:
                any |= TubeStep(false);
                if (existing && !pipe)
                    CheckBaffleInput();
                step = next(2);
                break;
            case 2:
                any |= ShellStep();
                step = next(pipe ? 4 : 3);
                break;
            case 3:
                any |= BaffleStep();
                step = next(4);
                break;
            case 4:
                any |= NozzleStep();
                step = next(pipe ? 6 : 5);
                break;
            case 5:
                any |= untilChecked(ClearanceScreen, CheckClearanceInput, true);
                step = next(6);
                break;
            case 6:
                any |= MaterialStep();
                step = pipe ? 0 : next(7);
                break;
            case 7:
                any |= MiscellaneousScreen() == 1 ? 1 : 0;
                step = next(8);
                break;
            default:
                ReboilerSelection(existing);
                any = 1;
                step = 0;
                break;
            }
        }
        if (pipe && CheckDoublePipeGeometry() == -1)
            continue;
        if (sequential == 1 || pipe)
            break;
    }
    if (pipe && blocks().tube.i16(HX_TUBES::tubeCode) == 1)
        DoublePipeFinGeometry();
    if (any)
        for (std::int32_t& flag : module().changeFlags)
            flag = 1;
    return any;
}

} // namespace vqt
