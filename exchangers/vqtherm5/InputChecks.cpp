// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/InputChecks.h"

#include "basekit/MsgBoxes.h"
#include "exchangers/common/ExchangerStreams.h"
#include "exchangers/vqtherm5/Construction.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/ModuleMessages.h"
#include "exchangers/vqtherm5/RodBaffle.h"
#include "exchangers/vqtherm5/SizingEstimates.h"
#include "exchangers/vqtherm5/TubeCount.h"
#include "platform/Host.h"
#include "resources/sharedres/ResourceChain.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace vqt {
namespace {

// Limits tested with this constant treat zero and negative input as not entered: a value below
// 1e-12 counts as missing, and the checks then fill in a default or report it.
constexpr double Zero = 1e-12;
constexpr double Pi = 3.14159;

/// Whether the checks run inside a flowsheet run: there their messages are kept for the unit's
/// printout instead of shown.
bool inRun()
{
    return module().moduleRunFlag == 1;
}

/// The OK box with the warning icon: the message's text formatted with the arguments.
void warnBox(unsigned code, ...)
{
    // In a flowsheet run only the number is posted and the arguments are dropped. Otherwise the
    // arguments go through a C variadic call, so the type of each one passed must match the
    // conversion in the resource text: tube counts go in as int, limits and areas as double.
    if (inRun()) {
        PostErrorMsg(int(code));
        return;
    }
    char text[5000];
    std::va_list args;
    va_start(args, code);
    std::vsnprintf(text, sizeof text, tav::res::loadString(code).c_str(), args);
    va_end(args);
    BeepMsgBox(std::string(text), tav::MbOk, 48, code);
}

/// A box with a text of the module's own (no numbered message).
void warnText(const char* text)
{
    BeepMsgBox(std::string(text), tav::MbOk, 48, 0);
}

/// The information box of a numbered message.
void infoBox(unsigned code)
{
    if (inRun()) {
        PostErrorMsg(int(code));
        return;
    }
    BeepMsgBox(code, tav::MbOk, 0, 0);
}

// Level 0 makes most of the checks return before they test anything, and CheckClearanceInput
// return its failure status except in mode 0. CheckReboilerProcess reads the level from the
// general block instead of through this function.
int level()
{
    return module().warningLevel;
}

int nTubes()
{
    return int(std::uint32_t(blocks().tube.get<std::int32_t>(HX_TUBES::numberOfTubes)));
}

bool isDoublePipe()
{
    return blocks().misc.i16(HX_BUNDLE::doublePipe) == 1;
}

bool kettleOfShell()
{
    const Blocks& b = blocks();
    return b.general.i16(HX_GENERAL::shellProcessType) == 4 &&
           b.general.i16(HX_GENERAL::heatExchangeClass) == 2 &&
           b.info.i16(info::reboilerType) == 1 &&
           (module().shellPType == EVAPORATIN || module().shellPType == BOILING);
}

/// The too-many and too-few questions of the tube count: 0 stop, 1 go on, 2 go on and skip
/// the remaining steps.
int tubeCountQuestion(double maximum, bool skipAfterFew)
{
    // Example with a maximum of 120.7: fit is 120, so 121 tubes raise the too-many question, and
    // 36 tubes fall below 0.3 * 120.7 = 36.21 and raise the too-few warning. Counts of one or two
    // tubes pass both tests.
    const int n = nTubes();
    const int fit = int(std::floor(maximum));
    if (n > maximum && n > 2) {
        // An unattended run cannot ask: it keeps the message and rates the tubes it was given.
        if (inRun()) {
            PostErrorMsg(25520);
            return 1;
        }
        return PrintfMsgBoxStyle(4, 4, 25520, fit, n, fit) == tav::IdYes ? 1 : 0;
    }
    // Too few tubes never stops the run. The warning is given, and skipAfterFew only decides
    // whether the caller goes on with its remaining steps.
    if (n < 0.3 * maximum && n > 2) {
        warnBox(25738, fit);
        return skipAfterFew ? 2 : 1;
    }
    return 1;
}

} // namespace

// Accepts 7 to 31 cut points. Outside that range the result is -1 at any warning level; only the
// message depends on the level being above 2.
int CheckCutPoints()
{
    const int n = blocks().htSpec.i16(curveset::nCutPts);
    if (n > 6 && n < 32)
        return 0;
    if (level() > 2)
        BeepMsgBox(25445, tav::MbOk, 0, 0);
    return -1;
}

// First refuses process types that contradict the exchanger type or the streams, returning -1
// before anything is written. After that it only corrects or warns: shell passes, tube passes,
// stream names and orientation are brought into line, and the result is 0.
int CheckGeneralInput()
{
    HX_MODULE& m = module();
    Blocks& b = blocks();
    Block& g = b.general;
    const int ex = b.info.i16(info::exType);
    const bool shellProcessSide = b.info.i16(info::processSide) == 1;
    const int tp = g.i16(HX_GENERAL::tubeProcessType), sp = g.i16(HX_GENERAL::shellProcessType);
    // While editFlag is 1 the refusals are skipped, so types that do not yet agree can stand; the
    // corrections further down still run.
    if (m.editFlag != 1) {
        if (ex == 3 && sp != 4) {
            infoBox(25790);
            return -1;
        }
        if (ex == 5 && shellProcessSide && sp != 5) {
            infoBox(25791);
            return -1;
        }
        if (ex == 5 && !shellProcessSide && tp != 6) {
            infoBox(25792);
            return -1;
        }
        // The message needs level 1 or higher, but the refusal does not: at level 0 the caller
        // still gets -1, without a box.
        auto fail = [](unsigned code) {
            if (level() >= 1)
                infoBox(code);
            return -1;
        };
        // Tube side pairing: a stream type below 4 takes process type 0 only, a condensing stream
        // takes 1 to 3, an evaporating or boiling one takes 4 and up.
        if (m.tubePType < 4 && tp != 0)
            return fail(25446);
        if (m.tubePType == CONDENSING && (tp == 0 || tp >= 4))
            return fail(25447);
        if ((m.tubePType == EVAPORATIN || m.tubePType == BOILING) && tp < 4)
            return fail(25448);
        const int style = g.i16(HX_GENERAL::TEMAStyle);
        // Shell side pairing: below 4 takes process type 0, condensing takes 1 or 2, and every
        // remaining stream type needs 3 or more. TEMA style 5 is refused for the first two groups,
        // which leaves it to the shells of the last one.
        if (m.shellPType < 4) {
            if (sp != 0)
                return fail(25449);
            if (style == 5)
                return fail(25560);
        } else if (m.shellPType == CONDENSING) {
            if (sp == 0 || sp >= 3)
                return fail(25450);
            if (style == 5)
                return fail(25561);
        } else if (sp <= 2) {
            return fail(25451);
        }
    }
    const int style = g.i16(HX_GENERAL::TEMAStyle);
    const int passes = b.shell.i16(HX_SHELL::shellPasses);
    // Style 0 goes with one shell pass and style 1 with two. A different count is overwritten and
    // reported, not refused; other styles keep the count entered.
    if ((style == 0 && passes != 1) || (style == 1 && passes != 2)) {
        b.shell.set<std::int16_t>(HX_SHELL::shellPasses, style == 0 ? 1 : 2);
        infoBox(25477);
    }
    if (g.i16(HX_GENERAL::TEMARHead) == 6 && b.tube.i16(HX_TUBES::tubePasses) < 2) {
        b.tube.set<std::int16_t>(HX_TUBES::tubePasses, 2);
        PrintfMsgBox(25575, 2);
    }
    // Copies the fixed 14-byte name fields as raw bytes, so the field width in the general block
    // and in the stream name block must stay the same.
    std::memcpy(b.streamNames.data() + names::tube, g.data() + HX_GENERAL::tubeStreamName, 14);
    std::memcpy(b.streamNames.data() + names::shell, g.data() + HX_GENERAL::shellStreamName, 14);
    (void)CheckProcessTypes();
    // The result of CheckProcessTypes is dropped on purpose of flow here: a mismatch it reports
    // does not stop this routine, and the orientation it may have written is settled again by the
    // lines below, which also run at level 0.
    const int t = g.i16(HX_GENERAL::tubeProcessType), s = g.i16(HX_GENERAL::shellProcessType);
    const bool tubeVertical = t == 2 || t == 3 || t == 5 || t == 6;
    const bool shellHorizontal = s == 1 || s == 4 || s == 5;
    if ((t == 1 && s == 2) || (tubeVertical && shellHorizontal))
        warnBox(25702);
    // The horizontal types win over the vertical ones. With tube type 2 and shell type 1 the
    // conflict is warned about and orientation becomes 0. When neither side decides, as with types
    // 0 and 0, the stored orientation is kept.
    if (t == 1 || shellHorizontal)
        g.set<std::int16_t>(HX_GENERAL::orientation, 0);
    else if (tubeVertical || s == 2)
        g.set<std::int16_t>(HX_GENERAL::orientation, 1);
    return 0;
}

// Returns 1 when the types agree and 0 on a mismatch or at level 0, unlike the checks here that
// use 0 for success and -1 for failure. It may write orientation, reboiler type and exchanger
// class along the way, even when it ends with 0.
int CheckProcessTypes()
{
    if (level() == 0)
        return 0;
    HX_MODULE& m = module();
    Blocks& b = blocks();
    Block& g = b.general;
    const bool shellSide = b.info.i16(info::processSide) == 1;
    const int t = g.i16(HX_GENERAL::tubeProcessType), s = g.i16(HX_GENERAL::shellProcessType);
    const int tPT = m.tubePType, sPT = m.shellPType;
    // The orientation is written in any case; the user is told only when newID is 1.
    auto orient = [&](int value, unsigned code) {
        g.set<std::int16_t>(HX_GENERAL::orientation, std::int16_t(value));
        if (m.newID == 1)
            warnBox(code);
    };
    // Read once before any correction. The branches below are exclusive, so at most one of them
    // changes the stored value and the stale copy does no harm.
    const int o = g.i16(HX_GENERAL::orientation);
    const bool tubeVertical = t == 2 || t == 3 || t == 5 || t == 6;
    // With TwoSide the orientation follows the process side first, then the types of both sides
    // are tested against their streams. The other unit types test the process side's own type and
    // then its pairing with the opposite side.
    if (m.unitType == TwoSide) {
        if (shellSide) {
            if (s == 2 && o == 0)
                orient(1, 25503);
            else if ((s == 1 || s == 4 || s == 5) && o == 1)
                orient(0, 25502);
        } else if (tubeVertical && o == 0) {
            orient(1, 25503);
        } else if (t == 1 && o == 1) {
            orient(0, 25502);
        } else if (t == 0) {
            // The tube side has no process type of its own to set the orientation, so it follows
            // the shell side, and this change is made without a message.
            if (s == 2 && o == 0)
                g.set<std::int16_t>(HX_GENERAL::orientation, 1);
            else if (s == 1 && o == 1)
                g.set<std::int16_t>(HX_GENERAL::orientation, 0);
        }
        if (m.editFlag != 1) {
            // Same pairing as in CheckGeneralInput: 1 to 3 for condensing, 4 and up for
            // evaporating or boiling, 0 for stream types below 4.
            const bool tubeWrong = (tPT == CONDENSING && (t == 0 || t > 3)) ||
                                   ((tPT == EVAPORATIN || tPT == BOILING) && t < 4) ||
                                   (tPT < 4 && t != 0);
            if (tubeWrong) {
                warnBox(25508);
                return 0;
            }
            const bool shellWrong = (sPT == CONDENSING && (s == 0 || s > 2)) ||
                                    ((sPT == EVAPORATIN || sPT == BOILING) && s < 3) ||
                                    (sPT < 4 && s != 0);
            if (shellWrong) {
                warnBox(25510);
                return 0;
            }
        }
        return 1;
    }
    if (shellSide) {
        const bool wrong = (sPT == CONDENSING && (s == 0 || s >= 3)) ||
                           ((sPT == EVAPORATIN || sPT == BOILING) && s < 3) || (sPT < 4 && s != 0);
        if (wrong) {
            warnBox(25510);
            return 0;
        }
        if (s == 2 && o == 0)
            orient(1, 25503);
        else if ((s == 1 || s > 3) && o == 1)
            orient(0, 25502);
        // Shell types 4 and 5 become reboiler types 1 and 2 with exchanger class 2. This is stored
        // before the pairing test below, so it stays even when that test returns 0.
        if (s == 4 || s == 5) {
            b.info.set<std::int16_t>(info::reboilerType, s == 4 ? 1 : 2);
            g.set<std::int16_t>(HX_GENERAL::heatExchangeClass, 2);
        }
        // Refuses two sides of the same kind: shell 1 or 2 against tube 1 to 3, which are the
        // condensing types, or shell above 2 against tube above 3, the evaporating and boiling
        // ones.
        if (((s == 1 || s == 2) && (t >= 1 && t <= 3)) || (s > 2 && t > 3)) {
            warnBox(25508);
            return 0;
        }
        return 1;
    }
    const bool wrong = (tPT == CONDENSING && (t == 0 || t >= 4)) ||
                       ((tPT == EVAPORATIN || tPT == BOILING) && t < 4) || (tPT < 4 && t != 0);
    if (wrong) {
        warnBox(25508);
        return 0;
    }
    if (tubeVertical && o == 0)
        orient(1, 25503);
    else if (t == 1 && o == 1)
        orient(0, 25502);
    // Besides two condensing or two boiling sides, this branch refuses tube types 2 and 3 against
    // shell types 4 and 5: the first need the vertical orientation, the others the horizontal one.
    const bool fails = ((t >= 1 && t <= 3) && (s == 1 || s == 2)) ||
                       ((t == 2 || t == 3) && (s == 4 || s == 5)) || (t >= 4 && s > 2);
    if (fails) {
        warnBox(25506);
        return 0;
    }
    // Reached only after the pairing passed, so reboiler type 3 is stored only for an accepted
    // combination.
    if (t == 6) {
        b.info.set<std::int16_t>(info::reboilerType, 3);
        g.set<std::int16_t>(HX_GENERAL::heatExchangeClass, 2);
    }
    return 1;
}

// Works in two stages: missing limits get their defaults, then each minimum and maximum pair is
// forced into its permitted range. The defaults must come first, because the pair tests compare
// the two values with each other.
void CheckDesignLimits()
{
    HX_MODULE& m = module();
    Blocks& b = blocks();
    Block& g = b.general;
    for (std::size_t at : {HX_GENERAL::tubeAllowedDP, HX_GENERAL::shellAllowedDP})
        if (g.f64(at) <= Zero)
            g.set(at, 5.0);
    for (std::size_t at : {HX_GENERAL::tubeMaxVelocity, HX_GENERAL::shellMaxVelocity})
        if (g.f64(at) < Zero)
            g.set(at, 250.0);
    if (g.f64(HX_GENERAL::lengthToDiameterRatio) < Zero)
        g.set(HX_GENERAL::lengthToDiameterRatio, 12.0);
    // The ratio is only warned about and never changed: 35 stays 35 after the message, while a
    // missing ratio has already become 12 and passes.
    const double ratio = g.f64(HX_GENERAL::lengthToDiameterRatio);
    if (ratio < 0.8 || ratio > 30.0)
        warnBox(25703);

    // The length, diameter and spacing limits are changed in place in the module. The two baffle
    // cuts live in the baffle block, so they are worked on as local copies and stored at the end.
    DesignLimits& lim = m.limits;
    double minCut = b.baffles.f64(HX_BAFFLES::minBaffleCut),
           maxCut = b.baffles.f64(HX_BAFFLES::maxBaffleCut);
    auto missing = [](double& v, double d) {
        if (v < Zero)
            v = d;
    };
    missing(lim.maxTubeLength, 80.0);
    missing(lim.minTubeLength, 3.0);
    missing(lim.maxShellDiameter, 480.0);
    missing(lim.minShellDiameter, 6.0);
    missing(maxCut, 45.0);
    missing(minCut, 15.0);
    missing(lim.maxBaffleSpacing, 125.0);
    missing(lim.minBaffleSpacing, 2.0);

    // Each pair into its range: the minimum, then the maximum, clamped with the pair's messages
    // (the bounds tested with the margins given); a pair whose maximum lies below its minimum,
    // or equal and vanishing, goes back to its defaults. The cut pair takes equal values.
    struct Pair
    {
        // The references let the loop write through a const table straight into the module limits
        // and the local cuts. The table must therefore not outlive minCut and maxCut.
        double &lo, &hi;
        double bottom, top, lowTest, highTestLo, highTestHi;
        unsigned below, above, invalid;
        bool cut;
    };
    const Pair pairs[] = {
        {lim.minTubeLength, lim.maxTubeLength, 3.0, 80.0, 3.0, 80.0, 80.0, 25643, 25644, 25651,
         false},
        {lim.minShellDiameter, lim.maxShellDiameter, 6.0, 480.0, 6.0, 480.0, 480.000000000001,
         25645, 25646, 25652, false},
        {minCut, maxCut, 15.0, 45.0, 15.0, 45.0, 45.0, 25647, 25648, 25653, true},
        {lim.minBaffleSpacing, lim.maxBaffleSpacing, 2.0, 125.0, 1.999999999999, 125.000000000001,
         125.000000000001, 25649, 25650, 25654, false},
    };
    for (const Pair& p : pairs) {
        const bool range = p.cut ? p.hi >= p.lo : p.hi > p.lo;
        if (range) {
            // Each end is clamped by itself. Tube lengths of 1 and 100 become 3 and 80 with two
            // messages; 1 and 2 both become 3, so a valid pair can come out with equal ends.
            for (double* v : {&p.lo, &p.hi}) {
                const double high = v == &p.hi ? p.highTestHi : p.highTestLo;
                if (*v < p.lowTest) {
                    *v = p.bottom;
                    warnBox(p.below, p.bottom);
                } else if (*v > high) {
                    *v = p.top;
                    warnBox(p.above, p.top);
                }
            }
        } else if (p.hi < p.lo || p.lo < 0.0001 || p.hi < 0.0001) {
            // A reversed pair is not swapped: tube lengths of 50 and 10 go back to 3 and 80, with
            // one message for the pair.
            p.lo = p.bottom;
            p.hi = p.top;
            warnBox(p.invalid);
        }
    }
    // Without this store the defaults and clamped values of the cuts would be lost with the local
    // copies.
    b.baffles.set(HX_BAFFLES::minBaffleCut, minCut);
    b.baffles.set(HX_BAFFLES::maxBaffleCut, maxCut);
}

// A reboiler of type 1 or 2 boils on the shell side and type 3 on the tube side, so the stream
// type there must be at least 5. Returns -1 when it is not, and 0 when it is or when the level is
// 0.
int CheckReboilerType()
{
    if (level() == 0)
        return 0;
    const int kind = blocks().info.i16(info::reboilerType);
    if (module().shellPType < 5 && (kind == 1 || kind == 2)) {
        infoBox(25431);
        return -1;
    }
    if (module().tubePType < 5 && kind == 3) {
        infoBox(25432);
        return -1;
    }
    return 0;
}

// Both branches answer 1 to go on and 0 to stop, not the 0 and -1 of the input checks.
int CheckBeforeRun()
{
    return isDoublePipe() ? CheckDoublePipeRun() : CheckShellTubeRun();
}

int CheckDoublePipeRun()
{
    const Blocks& b = blocks();
    // The count needs a pitch and a layout. Without them the maximum is 0, so three or more tubes
    // raise the too-many question with a fit of 0, while one or two tubes pass.
    const double maximum =
        b.tube.f64(HX_TUBES::tubePitch) > Zero && b.tube.i16(HX_TUBES::tubeLayout) >= 0
            ? CountTubes()
            : 0.0;
    return tubeCountQuestion(maximum, false) == 0 ? 0 : 1;
}

// The result reads the other way round from most checks: 1 means a refused combination, already
// reported, and -1 means no objection. Tube process types 3, 5 and 6 are accepted with a single
// tube pass only.
int CheckMultiPassProcess()
{
    const Blocks& b = blocks();
    if (b.tube.i16(HX_TUBES::tubePasses) <= 1)
        return -1;
    switch (b.general.i16(HX_GENERAL::tubeProcessType)) {
    case 3:
        warnBox(25714);
        return 1;
    case 5:
        warnBox(25715);
        return 1;
    case 6:
        warnBox(25716);
        return 1;
    default:
        return -1;
    }
}

// Returns 1 to run and 0 to stop. The order matters because several tests end the routine early
// with 1, and what follows them, such as the widening of the end baffle spacings, then does not
// take place.
int CheckShellTubeRun()
{
    Blocks& b = blocks();
    const Block& g = b.general;
    if (CheckMultiPassProcess() == 1)
        return 0;
    const int sp = g.i16(HX_GENERAL::shellProcessType);
    // Finned tubes with a shell process type from 1 to 5 leave here, before the style, tube count
    // and baffle steps.
    if (b.tube.i16(HX_TUBES::tubeCode) != 0 && sp >= 1 && sp <= 5)
        return 1;
    const int style = g.i16(HX_GENERAL::TEMAStyle);
    const int passes = b.tube.i16(HX_TUBES::tubePasses);
    // These limits apply only while ctCurrentID is 0: style 0 needs a single tube pass, style 1
    // exactly two, and any other style is refused.
    if (b.htSpec.i16(curveset::ctCurrentID) == 0) {
        if (style == 0 && passes > 1) {
            warnBox(25787);
            return 0;
        }
        if (style == 1 && passes != 2) {
            warnBox(25788);
            return 0;
        }
        if (style != 0 && style != 1) {
            warnBox(25789);
            return 0;
        }
    }
    if (g.i16(HX_GENERAL::tubeProcessType) == 3) {
        const int n = cutPoints();
        double sum = 0.0;
        // Sums liquid mass flow, molar flow times molecular weight, over the last two tube points;
        // the lower bound of 0 keeps the index valid on a shorter curve. Practically no liquid at
        // both points brings the warning, but the run goes on.
        for (int i = std::max(0, n - 2); i < n; ++i) {
            const std::size_t p = curve::tubePoints + curve::pointSize * std::size_t(i);
            sum += b.htCurve.f64(p + HX_CURVE_POINT::liqFlow) *
                   b.htCurve.f64(p + HX_CURVE_POINT::liqMW);
        }
        if (sum / 2.0 < 0.0001)
            warnText("Superheated vapor is not allowed for Knock_back condenser model.");
    }
    // In mode 0 the geometry is not tested here, so the tube count question and everything below
    // it are passed over.
    if (g.i16(HX_GENERAL::calcMode) == 0)
        return 1;
    // CheckTubeInput sets the pitch to 0 for fewer than three tubes, so such a bundle skips the
    // count, as does a shell-side kettle.
    if (!(b.tube.f64(HX_TUBES::tubePitch) < 1e-6 || kettleOfShell())) {
        const int answer = tubeCountQuestion(CountTubes(), true);
        if (answer == 0)
            return 0;
        // The too-few answer: the run is allowed, but the baffle, nozzle and turbulator steps are
        // left out.
        if (answer == 2)
            return 1;
    }
    const int baffleType = b.baffles.i16(HX_BAFFLES::baffleType);
    const double c =
        b.baffles.f64(HX_BAFFLES::baffleCut) * 100.0 * b.shell.f64(HX_SHELL::shellInsideDiameter);
    if (2.0 * c <= b.clearance.f64(HX_CLEARANCE::shellIDToOTLClearance) && baffleType != 5)
        PrintfMsgBox(25621, c);
    if (baffleType != 5) {
        // In the nozzle block shellID and shellOD are the inlet and outlet nozzle diameters, not
        // inside and outside diameters of the shell. Each end spacing is raised to at least its
        // nozzle's diameter, without a message.
        const double shellOut = b.nozzle.f64(HX_NOZZLE::shellOD);
        const double shellIn = b.nozzle.f64(HX_NOZZLE::shellID);
        if (b.baffles.f64(HX_BAFFLES::outletBaffleSpacing) < shellOut)
            b.baffles.set(HX_BAFFLES::outletBaffleSpacing, shellOut);
        if (b.baffles.f64(HX_BAFFLES::inletBaffleSpacing) < shellIn)
            b.baffles.set(HX_BAFFLES::inletBaffleSpacing, shellIn);
    } else {
        // Indexed by style - 1, so style 1 gives 25795 and style 4 gives 25798. The range test
        // before the lookup keeps the index inside the table.
        static const unsigned rodMessages[] = {25795, 25796, 25797, 25798};
        if (style >= 1 && style <= 4) {
            warnBox(rodMessages[style - 1]);
            return 0;
        }
        if (style == 0) {
            // The constructor takes no arguments and does the work; only its verdict in fits is
            // used here, and a layout that does not fit stops the run.
            const RodBaffleShellSide rods;
            if (!rods.fits)
                return 0;
        }
    }
    if (b.tube.i16(HX_TUBES::tubeType) == 1) {
        const double di =
            b.tube.f64(HX_TUBES::tubeOutDiameter) - 2.0 * b.tube.f64(HX_TUBES::tubeWallThickness);
        // Inches to square feet: a 0.75 in tube with a 0.065 in wall has a bore of 0.62 in, so the
        // area is 0.3019 in2 / 144 = 0.0021 ft2.
        const double area = Pi * di * di / 4.0 / 144.0;
        // A turbulator as large as the tube's flow area leaves no flow area at all.
        if (area <= b.tube.f64(HX_TUBES::turbulatorArea))
            warnBox(25749, area);
    }
    return 1;
}

// Returns 1 when a side is incomplete and 0 when both are usable. Both sides are tested before
// returning, so the user sees both messages at once.
int CheckHeatCurveProperties()
{
    const Blocks& b = blocks();
    // Looks at the first point of the side only. A property is missing when neither phase has it:
    // liquid density 50 with vapour density 0 passes, which lets a single-phase stream through.
    auto incomplete = [&b](std::size_t points) {
        const std::size_t pairs[4][2] = {{HX_CURVE_POINT::vapDens, HX_CURVE_POINT::liqDens},
                                         {HX_CURVE_POINT::vapVisc, HX_CURVE_POINT::liqVisc},
                                         {HX_CURVE_POINT::vapCond, HX_CURVE_POINT::liqCond},
                                         {HX_CURVE_POINT::vapCp, HX_CURVE_POINT::liqCp}};
        for (const auto& p : pairs)
            if (b.htCurve.f64(points + p[0]) <= Zero && b.htCurve.f64(points + p[1]) <= Zero)
                return true;
        return false;
    };
    const bool shellBad = incomplete(curve::shellPoints);
    const bool tubeBad = incomplete(curve::tubePoints);
    if (shellBad)
        warnText("Physical property data on shell side is not complete. Reenter stream "
                 "information or edit the heating curve");
    if (tubeBad)
        warnText("Physical property data on tube side is not complete.\tReenter stream "
                 "information or edit the heating curve");
    return shellBad || tubeBad ? 1 : 0;
}

// Keeps a velocity already in the results. Otherwise it takes the mean over the zones, and falls
// back on an estimate from tube count and bore when no zone has a velocity. The result is 1 in all
// cases.
int FillTubeVelocity()
{
    Blocks& b = blocks();
    if (b.results.f64(HX_RESULTS::tubeVelocity) > Zero)
        return 1;
    double sum = 0.0;
    int count = 0;
    // n points bound n - 1 zones, hence the i + 1. Zones without a velocity are left out of the
    // mean: 3, 0 and 5 give 4, not 2.67.
    for (int i = 0; i + 1 < cutPoints(); ++i) {
        const double v = b.zones.f64(ZoneSize * std::size_t(i) + HX_ZONES::tubeVel);
        if (v > Zero) {
            sum += v;
            ++count;
        }
    }
    b.results.set(HX_RESULTS::tubeVelocity,
                  count > 0 ? sum / count
                            : TubeVelocityForCount(nTubes(), b.tube.f64(HX_TUBES::tubeInDiameter)));
    return 1;
}

// Derives the exchanger class afresh: it is cleared first and becomes 2 only when a boiling
// process type matches. The reboiler type is not cleared, so without a match it keeps its earlier
// value. Returns 1 in all cases.
int CheckReboilerProcess()
{
    HX_MODULE& m = module();
    Blocks& b = blocks();
    Block& g = b.general;
    g.set<std::int16_t>(HX_GENERAL::heatExchangeClass, 0);
    // At level 0 or 1 the process type alone decides; above that the side's stream must also be
    // evaporating or boiling.
    const bool lowLevel = g.i16(HX_GENERAL::warningLevel) <= 1;
    const bool shellBoils = m.shellPType == EVAPORATIN || m.shellPType == BOILING || lowLevel;
    const bool tubeBoils = m.tubePType == EVAPORATIN || m.tubePType == BOILING || lowLevel;
    const int sp = g.i16(HX_GENERAL::shellProcessType), tp = g.i16(HX_GENERAL::tubeProcessType);
    if (sp == 4 && shellBoils) {
        g.set<std::int16_t>(HX_GENERAL::heatExchangeClass, 2);
        b.info.set<std::int16_t>(info::reboilerType, 1);
        if (g.i16(HX_GENERAL::TEMAStyle) != 5) {
            g.set<std::int16_t>(HX_GENERAL::TEMAStyle, 5);
            PostErrorMsg(25573);
        }
        // Shell process type 4 needs an even number of tube passes, so an odd count is raised by
        // one: 1 becomes 2 and 3 becomes 4.
        const int passes = b.tube.i16(HX_TUBES::tubePasses);
        if (passes % 2 != 0) {
            b.tube.set<std::int16_t>(HX_TUBES::tubePasses, std::int16_t(passes + 1));
            PrintfMsgBox(25575, passes + 1);
        }
    } else if (sp == 5 && shellBoils) {
        g.set<std::int16_t>(HX_GENERAL::heatExchangeClass, 2);
        b.info.set<std::int16_t>(info::reboilerType, 2);
    } else if (tp == 6 && tubeBoils) {
        g.set<std::int16_t>(HX_GENERAL::heatExchangeClass, 2);
        b.info.set<std::int16_t>(info::reboilerType, 3);
    }
    return 1;
}

// Collects faults so that several messages can appear in one call, and returns -1 if there was
// one. The conditions are written as a negated greater-than, so a result that is not a number also
// counts as a fault.
int CheckDoublePipeGeometry()
{
    const Blocks& b = blocks();
    const double od = b.tube.f64(HX_TUBES::tubeOutDiameter),
                 D = b.shell.f64(HX_SHELL::shellInsideDiameter);
    bool failed = false;
    if (b.tube.i16(HX_TUBES::tubeCode) == 1) {
        const double fins = b.fin.f64(HX_FINTUBE::nFins);
        // The tube diameter shared among the fins must exceed Lft: 1.9 in with 24 fins leaves
        // 0.079 in for each.
        if (!(od / fins > b.fin.f64(HX_FINTUBE::Lft))) {
            infoBox(25678);
            failed = true;
        }
        // The fin must be shorter than the annular gap: a shell of 3.068 in around a 1.9 in tube
        // leaves 0.584 in. Equality fails as well.
        if (!((D - od) / 2.0 > b.fin.f64(HX_FINTUBE::finHeight))) {
            infoBox(25677);
            failed = true;
        }
    }
    if (!(od / 2.0 > b.tube.f64(HX_TUBES::tubeWallThickness))) {
        infoBox(25676);
        failed = true;
    }
    if (od >= D) {
        infoBox(25675);
        return -1;
    }
    return failed ? -1 : 0;
}

// Reports the first fault found and returns -1 for it, yet still goes on to derive the inside
// diameter and tidy pitch and passes, because later steps read these values. Returns 0 when
// nothing failed or at level 0.
int CheckTubeInput()
{
    if (level() == 0)
        return 0;
    Blocks& b = blocks();
    Block& t = b.tube;
    const int mode = b.general.i16(HX_GENERAL::calcMode);
    const bool user = b.general.i16(HX_GENERAL::TEMAClass) == 6;
    // TEMA class 6 accepts any positive diameter. For the others the limit sits just under 0.25
    // in, so a 0.25 in tube with a small rounding error still passes.
    const double smallest = user ? Zero : 0.2499;
    const int n = nTubes();
    const double od = t.f64(HX_TUBES::tubeOutDiameter), wall = t.f64(HX_TUBES::tubeWallThickness);
    const double pitch = t.f64(HX_TUBES::tubePitch);
    const bool finned = t.i16(HX_TUBES::tubeCode) != 0;
    const bool pipe = isDoublePipe();
    // The chain keeps one message number, so its order sets which fault the user sees first.
    // Count, passes and length are tested in mode 1 only, and pitch only for more than two tubes.
    unsigned failed = 0;
    if (n < 3 && mode == 1 && !pipe)
        failed = 25522;
    else if (t.i16(HX_TUBES::tubePasses) < 1 && mode == 1)
        failed = 25523;
    else if (od < smallest)
        failed = 25457;
    else if (wall <= Zero)
        failed = 25524;
    else if (od / 2.0 <= wall)
        failed = 25622;
    else if (t.f64(HX_TUBES::tubeLength) < 1.0 && mode == 1)
        failed = 25459;
    else if (finned &&
             b.fin.f64(HX_FINTUBE::Dfr) + 2.0 * b.fin.f64(HX_FINTUBE::finHeight) >= pitch && n > 2)
        failed = 25782;
    else if (!finned && pitch <= od && n > 2)
        failed = 25461;
    else if (t.f64(HX_TUBES::pipeRoughness) < 0.0)
        failed = 25462;
    int status = 0;
    if (failed != 0) {
        infoBox(failed);
        status = -1;
    } else if (t.i16(HX_TUBES::tubePasses) < 1) {
        t.set<std::int16_t>(HX_TUBES::tubePasses, 1);
    }
    // Stored even after a fault. Plain tubes get diameter less two walls, 0.75 - 2 * 0.065 = 0.62;
    // finned tubes outside a double pipe take the fin data's Dti instead.
    t.set(HX_TUBES::tubeInDiameter, !pipe && finned ? b.fin.f64(HX_FINTUBE::Dti) : od - 2.0 * wall);
    // A tight pitch is reported without changing the status. At the usual ratio of 1.25 a 0.75 in
    // tube needs 0.9375 in; class 6 only needs the pitch to reach the tube diameter.
    if (n > 3 && pitch < (user ? 1.0 : 1.25) * od)
        infoBox(25461);
    // Fewer than three tubes have no pattern. Layout -1 and pitch 0 are the marks by which the run
    // checks know not to count tubes.
    if (n < 3) {
        t.set<std::int16_t>(HX_TUBES::tubeLayout, -1);
        t.set(HX_TUBES::tubePitch, 0.0);
    }
    // Must follow the default above: a missing pass count has just become 1, which this head type
    // cannot take.
    if (b.general.i16(HX_GENERAL::TEMARHead) == 6 && t.i16(HX_TUBES::tubePasses) < 2) {
        t.set<std::int16_t>(HX_TUBES::tubePasses, 2);
        PrintfMsgBox(25575, 2);
    }
    return status;
}

// Reports only the first bad value in table order. The result is 0 even then, so a caller learns
// of a bad fin only through the message.
int CheckFinInput()
{
    if (level() == 0)
        return 0;
    const Block& f = blocks().fin;
    const struct
    {
        std::size_t at;
        unsigned code;
        // Tells whether zero is refused too. Only finCond accepts 0; the other entries must be
        // positive.
        bool orEqual;
    } tests[] = {{HX_FINTUBE::Dfo, 25469, true},      {HX_FINTUBE::Dfr, 25470, true},
                 {HX_FINTUBE::Dti, 25471, true},      {HX_FINTUBE::nFins, 25472, true},
                 {HX_FINTUBE::Lft, 25473, true},      {HX_FINTUBE::finCond, 25474, false},
                 {HX_FINTUBE::ARatioOI, 25475, true}, {HX_FINTUBE::ARatioFB, 25475, true}};
    for (const auto& c : tests) {
        const double v = f.f64(c.at);
        if (c.orEqual ? v <= Zero : v < Zero) {
            infoBox(c.code);
            break;
        }
    }
    return 0;
}

// Mode 1 treats missing data as an error and returns -1, while mode 0 fills in starting values.
// Double pipes and level 0 return 0 untested.
int CheckShellInput()
{
    if (level() == 0 || isDoublePipe())
        return 0;
    Blocks& b = blocks();
    Block& s = b.shell;
    const int mode = b.general.i16(HX_GENERAL::calcMode);
    const double smallest = b.general.i16(HX_GENERAL::TEMAClass) == 6 ? Zero : 3.0;
    const double d = s.f64(HX_SHELL::shellInsideDiameter);
    if (d < smallest && mode == 1) {
        infoBox(25463);
        return -1;
    }
    // Any diameter under 4 in, a missing one included, starts from 6 in in mode 0.
    if (d < 4.0 && mode == 0)
        s.set(HX_SHELL::shellInsideDiameter, 6.0);
    const struct
    {
        std::size_t at;
        unsigned code;
    } counts[] = {{HX_SHELL::shellPasses, 25529},
                  {HX_SHELL::shellsInParallel, 25530},
                  {HX_SHELL::shellsInSeries, 25531}};
    for (const auto& c : counts) {
        if (s.i16(c.at) >= 1)
            continue;
        if (mode == 1) {
            infoBox(c.code);
            return -1;
        }
        if (mode == 0)
            s.set<std::int16_t>(c.at, 1);
    }
    // A wall of 0 is accepted; only a negative one is refused.
    if (s.f64(HX_SHELL::wall) < 0.0) {
        infoBox(25465);
        return -1;
    }
    return 0;
}

// Checks the spacings entered, derives those missing from the free tube length and the baffle
// count, and stores spacings, thickness and count. Only a bad baffle cut gives -1; spacings out of
// range are reported and kept.
int CheckBaffleInput()
{
    Blocks& b = blocks();
    Block& f = b.baffles;
    const Block& t = b.tube;
    const int temaClass = b.general.i16(HX_GENERAL::TEMAClass);
    const double D = b.shell.f64(HX_SHELL::shellInsideDiameter);
    const double od = t.f64(HX_TUBES::tubeOutDiameter);
    // One fifth of the shell diameter but at least 2 in: 24 in gives 4.8, 8 in gives 2.
    double smin = std::max(0.2 * D, 2.0);
    const double sheet = f.f64(HX_BAFFLES::tubesheetThickness) >= Zero
                             ? f.f64(HX_BAFFLES::tubesheetThickness)
                             : TemaMinTubesheetThickness(temaClass, od);
    double thickness = f.f64(HX_BAFFLES::baffleThickness);
    // Length in inches left for the baffles, less both tubesheets and one baffle thickness: 16 ft
    // with 1 in sheets and a 0.25 in baffle gives 192 - 2 - 0.25 = 189.75.
    const double L = 12.0 * (t.f64(HX_TUBES::tubeLength) - 2.0 * sheet / 12.0 - thickness / 12.0);
    double smax = TemaMaxBaffleSpacing(od, thickness, f.i16(HX_BAFFLES::baffleType),
                                       b.material.i16(HX_OPTIONS::tubeMat));
    if (temaClass == 6) {
        smin = 0.1;
        smax = L;
    }
    // Baffle type 5 leaves before anything is stored, so its entered spacings and thickness stay
    // untouched.
    if (f.i16(HX_BAFFLES::baffleType) == 5)
        return 0;
    int status = 0;
    double inlet = f.f64(HX_BAFFLES::inletBaffleSpacing),
           center = f.f64(HX_BAFFLES::centerBaffleSpacing),
           outlet = f.f64(HX_BAFFLES::outletBaffleSpacing);
    if (b.general.i16(HX_GENERAL::calcMode) == 1 && level() > 0) {
        if (L <= inlet + center + outlet - 1e-5) {
            PrintfMsgBox(25659, inlet + center + outlet, L);
            // The spacings exceed the length. The count stays 0, because the layout step further
            // down runs only when their sum is below L.
            b.results.set<std::int32_t>(HX_RESULTS::baffleCount, 0);
        } else {
            if (center >= Zero) {
                if ((center < smin && center > 0.0) || center > smax)
                    PrintfMsgBox(25466, smin, smax);
            } else {
                // No centre spacing was entered, so it comes from the count: n baffles make n + 1
                // spaces, less one for each end spacing given. L = 189.75 with nine baffles and no
                // ends gives 18.975, less the thickness 0.25 = 18.725. One baffle with both ends
                // given has no centre space, and s stays 0.
                const int n = b.results.get<std::int32_t>(HX_RESULTS::baffleCount);
                double s = 0.0;
                const bool in = inlet > Zero, out = outlet > Zero;
                if (n < 1) {
                    center = MaxBaffleSpacing(temaClass, t.f64(HX_TUBES::tubeInDiameter), D);
                } else {
                    if (!in && !out)
                        s = L / (n + 1);
                    else if (in && !out)
                        s = (L - inlet) / n;
                    else if (!in && out)
                        s = (L - outlet) / n;
                    else if (n != 1)
                        s = (L - outlet - inlet) / (n - 1);
                    center = s - thickness;
                }
            }
            // An end spacing of 0 means not entered and brings no message; it is filled in below.
            if ((inlet < smin && inlet > 0.0) || inlet > smax)
                PrintfMsgBox(25784, smin, smax);
            if ((outlet < smin && outlet > 0.0) || outlet > smax)
                PrintfMsgBox(25785, smin, smax);
            const double cut = f.f64(HX_BAFFLES::baffleCut);
            if (temaClass != 6 && f.i16(HX_BAFFLES::baffleType) != 4 &&
                (cut <= Zero || cut > 45.0)) {
                infoBox(25467);
                status = -1;
            }
        }
    }
    if (temaClass != 6 && (thickness < 0.0625 || thickness > 0.5)) {
        thickness = D > 60.0 ? 0.374 : 0.126;
        warnBox(25521);
    }
    if (inlet + center + outlet < L) {
        // p is the pitch from baffle to baffle, clear spacing plus one thickness. The branches
        // find how many pitches fit and give the rest to the ends not entered.
        double p = center + thickness;
        double n = 1.0;
        const bool in = inlet > Zero, out = outlet > Zero;
        if (!in && !out) {
            // With L = 189.75 and p = 19 nine whole pitches fit, so k = 8: eight baffles span 7 *
            // 19 = 133, and each end gets 56.75 / 2 = 28.375. Taking one off leaves each end at
            // least half a pitch.
            const double k = std::floor(L / p) - 1.0;
            if (k > 1) {
                n = k;
                inlet = outlet = (L - (k - 1) * p) / 2.0;
            } else {
                n = k == 1 ? 2.0 : k + 2.0;
                inlet = outlet = (L - p) / 2.0;
            }
        } else if (in != out) {
            // References, so the result lands directly in inlet or outlet. With L = 189.75, 25
            // given and p = 19, eight baffles fit and the other end gets 164.75 - 133 = 31.75.
            double& given = out ? outlet : inlet;
            double& other = out ? inlet : outlet;
            const double k = std::floor((L - given) / p);
            if (k > 1) {
                n = k;
                other = L - given - (k - 1) * p;
            } else if (k == 1) {
                n = 2.0;
                other = L - given - p;
            } else {
                n = k;
            }
        } else if (center > Zero) {
            // Both ends are fixed, so the pitch gives way. Ends of 25 leave 139.75, which holds
            // seven pitches of 19, hence eight baffles, and p stretches to 139.75 / 7 = 19.96. The
            // small addend keeps an exact multiple from being rounded down a whole pitch.
            n = std::floor((L - inlet - outlet) / p + 1e-12) + 1.0;
            p = (L - inlet - outlet) / (n - 1.0);
        }
        center = p - thickness;
        b.results.set<std::int32_t>(HX_RESULTS::baffleCount, std::int32_t(n));
    }
    const int type = f.i16(HX_BAFFLES::baffleType);
    if (type == 1 || type == 2) {
        const double cut = f.f64(HX_BAFFLES::baffleCut);
        // Overlap applies to baffle types 1 and 2 and must be at least one tube diameter; a
        // smaller one becomes two diameters.
        if (f.f64(HX_BAFFLES::baffleOverlap) < od) {
            f.set(HX_BAFFLES::baffleOverlap, 2.0 * od);
            warnBox(25624);
        }
        // The upper bound is half the uncut height: a 24 in shell with a 20 percent cut allows 0.6
        // * 12 = 7.2 in. It also tests the value just set above, so both messages can appear in
        // one call.
        if (f.f64(HX_BAFFLES::baffleOverlap) > (1.0 - 2.0 * cut / 100.0) * D / 2.0) {
            f.set(HX_BAFFLES::baffleOverlap, 2.0 * od);
            warnBox(25623);
        }
    }
    f.set(HX_BAFFLES::inletBaffleSpacing, inlet);
    f.set(HX_BAFFLES::centerBaffleSpacing, center);
    f.set(HX_BAFFLES::outletBaffleSpacing, outlet);
    f.set(HX_BAFFLES::baffleThickness, thickness);
    // The numberOfBaffle mark of 1 survives only when the geometry bears it out: a centre spacing
    // larger than the shell, or spacings that do not fit the length. Otherwise it is reset to 0.
    const bool unbaffled = center > D || L < inlet + center + outlet - 1e-5;
    if (!(f.i16(HX_BAFFLES::numberOfBaffle) == 1 && unbaffled))
        f.set<std::int16_t>(HX_BAFFLES::numberOfBaffle, 0);
    return status;
}

// Missing clearances fail only in mode 1, and mode 0 always ends with 0. At level 0 nothing is
// tested and the other modes get -1, but the bundle diameter is still updated.
int CheckClearanceInput()
{
    Blocks& b = blocks();
    Block& c = b.clearance;
    const int mode = b.general.i16(HX_GENERAL::calcMode);
    const bool user = b.general.i16(HX_GENERAL::TEMAClass) == 6;
    const double D = b.shell.f64(HX_SHELL::shellInsideDiameter);
    const double cut = b.baffles.f64(HX_BAFFLES::baffleCut);
    const double od = b.tube.f64(HX_TUBES::tubeOutDiameter);
    int status = 0;
    if (level() == 0) {
        status = -1;
    } else if (mode == 1 && (c.f64(HX_CLEARANCE::baffleToShellID) <= Zero ||
                             c.f64(HX_CLEARANCE::shellIDToOTLClearance) <= Zero ||
                             c.f64(HX_CLEARANCE::tubeToBaffleHole) <= Zero)) {
        infoBox(25468);
        status = -1;
    } else {
        // Just under twice the baffle cut height. A 24 in shell cut 20 percent gives 9.6, so the
        // usual limit of 3 holds; a 6 in shell gives 2.4, which then becomes the limit.
        const double bypassTop = 1.9999 * cut / 100.0 * D;
        const struct
        {
            std::size_t at;
            double lo, hi, userHi;
            unsigned code;
            // Marks entries that may be left out: zero or less skips the range test instead of
            // failing it.
            bool onlySet;
        } ranges[] = {
            {HX_CLEARANCE::baffleToShellID, 0.1, 0.438, D, 25629, false},
            {HX_CLEARANCE::shellIDToOTLClearance, 0.3, std::min(3.0, bypassTop), bypassTop, 25630,
             false},
            {HX_CLEARANCE::tubeToBaffleHole, 0.0078125, 0.0625, od, 25631, false},
            {HX_CLEARANCE::verticalPassPartitionWidth, 0.05, 10.0, D / 4.0, 25632, true},
            {HX_CLEARANCE::topNozzleSpaceToBundle, 0.1, 10.0, D / 4.0, 25633, true},
            {HX_CLEARANCE::bottomNozzleSpaceToBundle, 0.1, 10.0, D / 4.0, 25634, true},
            {HX_CLEARANCE::passClearance, 0.0625, 2.0, D / 4.0, 25635, true},
        };
        for (const auto& r : ranges) {
            const double v = c.f64(r.at);
            if (r.onlySet && v <= Zero)
                continue;
            // Class 6 swaps the usual limits for purely geometric ones, from just above zero up to
            // a bound taken from the shell, the cut or the tube diameter.
            const double lo = user ? Zero : r.lo, hi = user ? r.userHi : r.hi;
            if (v < lo || v > hi) {
                PrintfMsgBox(r.code, lo, hi);
                // Only the first value out of range is reported. It is neither changed nor counted
                // as a failure.
                break;
            }
        }
    }
    if (mode == 0)
        status = 0;
    const bool kettle =
        b.general.i16(HX_GENERAL::heatExchangeClass) == 2 && b.info.i16(info::reboilerType) == 1;
    // The bundle fills the shell up to this clearance. In a kettle the shell is wider than the
    // bundle, so its bundle diameter is left as it stands.
    if (!kettle)
        b.tube.set(HX_TUBES::bundleDiameter, D - c.f64(HX_CLEARANCE::shellIDToOTLClearance));
    return status;
}

// Returns -1 as soon as one nozzle had to be corrected, with the results not yet updated; the next
// nozzle is tested only on a further call. Reboilers skip the size limits and compare nozzles with
// their pipes instead.
int CheckNozzleInput()
{
    if (level() == 0)
        return 0;
    Blocks& b = blocks();
    Block& z = b.nozzle;
    const double D = b.shell.f64(HX_SHELL::shellInsideDiameter);
    if (isDoublePipe()) {
        // Missing double pipe nozzles are sized from the shell: a 6 in shell gives 4 in on the
        // shell side and 3.33 in on the tube side.
        for (std::size_t at : {HX_NOZZLE::shellID, HX_NOZZLE::shellOD})
            if (z.f64(at) < Zero)
                z.set(at, 2.0 / 3.0 * D);
        for (std::size_t at : {HX_NOZZLE::tubeID, HX_NOZZLE::tubeOD})
            if (z.f64(at) < Zero)
                z.set(at, 0.5556 * D);
        return 0;
    }
    const int mode = b.general.i16(HX_GENERAL::calcMode);
    const bool reboiler = b.general.i16(HX_GENERAL::heatExchangeClass) == 2;
    const double smallest = b.general.i16(HX_GENERAL::TEMAClass) == 6 ? Zero : 1.049;
    // The position in this list is added to the first message number of both size tests, so the
    // order must match the numbering of the messages.
    const std::size_t order[4] = {HX_NOZZLE::tubeID, HX_NOZZLE::tubeOD, HX_NOZZLE::shellID,
                                  HX_NOZZLE::shellOD};
    if (!reboiler) {
        for (int k = 0; k < 4; ++k)
            if (z.f64(order[k]) < smallest - Zero) {
                // For class 6 the limit works out at 0, so a nozzle of 0 passes and only a
                // negative one is replaced.
                z.set(order[k], smallest);
                warnBox(unsigned(25704 + k));
                return -1;
            }
        if (mode == 1)
            for (int k = 0; k < 4; ++k)
                if (z.f64(order[k]) >= D) {
                    // A nozzle as wide as the shell or wider is cut back to 0.8 of the shell
                    // diameter, in mode 1 only.
                    z.set(order[k], 0.8 * D);
                    warnBox(unsigned(25708 + k));
                    return -1;
                }
    }
    b.results.set(HX_RESULTS::shellInNozzleDiameter, z.f64(HX_NOZZLE::shellID));
    b.results.set(HX_RESULTS::tubeInNozzleDiameter, z.f64(HX_NOZZLE::tubeID));
    if (reboiler && module().newID != 0 && mode == 1) {
        const int kind = b.info.i16(info::reboilerType);
        // Reboiler type 1 keeps its pipe sizes in the kettle block, the other types in the
        // thermosyphon block; the two offsets below must come from the same choice.
        Block& pipes = kind == 1 ? b.kettle : b.thermosyphon;
        const std::size_t inPipe =
            kind == 1 ? HX_REBOILER::kettleInletPipeDiameter : HX_THERMOSYPHON::inletPipeDiameter;
        const std::size_t outPipe =
            kind == 1 ? HX_REBOILER::kettleOutletPipeDiameter : HX_THERMOSYPHON::outletPipeDiameter;
        // Types 1 and 2 boil on the shell side, so their pipes are compared with the shell
        // nozzles, and type 3 with the tube nozzles.
        const bool shellSide = kind == 1 || kind == 2;
        const double in = z.f64(shellSide ? HX_NOZZLE::shellID : HX_NOZZLE::tubeID);
        const double out = z.f64(shellSide ? HX_NOZZLE::shellOD : HX_NOZZLE::tubeOD);
        const unsigned first = kind == 1 ? 25636 : kind == 2 ? 25638 : 25640;
        // The question appears only when pipe and nozzle differ by more than 0.01, and the pipe
        // takes the nozzle's size only on a yes. The inlet uses the first message number, the
        // outlet the one after it.
        if (std::fabs(pipes.f64(inPipe) - in) > 0.01 &&
            PrintfMsgBoxStyle(4, 32, first) == tav::IdYes)
            pipes.set(inPipe, in);
        if (std::fabs(pipes.f64(outPipe) - out) > 0.01 &&
            PrintfMsgBoxStyle(4, 32, first + 1) == tav::IdYes)
            pipes.set(outPipe, out);
    }
    return 0;
}

} // namespace vqt
