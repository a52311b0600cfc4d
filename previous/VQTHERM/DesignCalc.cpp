// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The design mode of the previous exchanger module.
#include "previous/VQTHERM/DesignCalc.h"

#include "basekit/ProductDirs.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/VQTHERM/DesignLimitRules.h"
#include "previous/VQTHERM/InputSequence.h"
#include "previous/VQTHERM/ModuleTexts.h"
#include "previous/VQTHERM/SinglePhaseRating.h"
#include "previous/VQTHERM/Sizing.h"
#include "previous/VQTHERM/TubeCounting.h"
#include "previous/VQTHERM/WorkRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace vq4::hx {

namespace {

using i16 = std::int16_t;
using i32 = std::int32_t;

/// The kettle reboiler's fields that a design writes (in, ft).
inline constexpr std::size_t DesignKettleBundleDiam = 64, DesignKettleWeirHeight = 72,
                             DesignKettleBundleLength = 80, DesignKettleShellDiam = 96;
/// General's largest ratio of tube length to shell diameter.
inline constexpr std::size_t DesignLengthToDiameter = 120;

bool designKettleCase()
{
    const WorkRecords& r = records();
    const int sp = state().shellPType;
    return r.General.i16(general::SHL_PROCESS_TYPE) == 4 &&
           r.General.i16(general::HX_EXCH_TYPE) == 2 && r.htxrInfo.i16(info::REBOILER_TYPE) == 1 &&
           (sp == EVAPORATIN || sp == BOILING);
}

/// The upper bound of design variable k when that limit is in force (design mode, variable
/// enabled with its range), else `fallback`.
double designUpperBound(int k, double fallback, double scale)
{
    const Record& d = DesignLimits();
    if (records().General.i16(general::CALCUL_MODE) == 0 && d.get<i32>(limits::enabled(k)) == 1 &&
        d.get<i32>(limits::range(k)) == 1)
        return scale * d.f64(limits::values(k) + 16);
    return fallback;
}

double shellDiameterNow()
{
    return records().ShellGeo.f64(shell::SHL_IN_DIAM);
}

double tubeLengthNow()
{
    return records().TubeGeo.f64(tubes::TUB_LENGTH);
}

void plainDesignMessage(const std::string& text)
{
    tav::host().messageBox(text, "", tav::MbOk);
}

std::string designCountText(const char* format, int n)
{
    char text[160];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

/// The start geometry of a design run: a small shell of 28 tubes.
void setDesignStartGeometry(bool keepLength)
{
    WorkRecords& r = records();
    if (!keepLength)
        r.TubeGeo.set<double>(tubes::TUB_LENGTH,
                              r.General.i16(general::TEMAClass) == 4 ? 1.64042 : 8.0);
    r.ShellGeo.set<double>(shell::SHL_IN_DIAM, 6.0);
    r.Baffles.set<double>(baffles::BAF_CENTER_SPACE, 2.0);
    r.Baffles.set<double>(baffles::BAF_CUT, 15.0);
    r.TubeGeo.set<i16>(tubes::TUB_NUMBER, 28);
}

/// The tubes that fit the shell now, as the tube record holds them.
i16 designTubeCount()
{
    const double n = std::floor(CountTubes());
    return std::isfinite(n) ? i16(std::clamp(n, 0.0, 32767.0)) : i16(0);
}

/// The standard shell size below d (in), or 6 in.
double previousDesignShell(double d)
{
    static const double sizes[] = {6,  8,  10, 12, 13.25, 15.25, 17.25, 19.25, 21.25, 23.25, 25,
                                   27, 29, 31, 33, 35,    37,    39,    42,    45,    48,    54,
                                   60, 66, 72, 78, 84,    90,    96,    108,   120};
    double below = sizes[0];
    for (double s : sizes)
        if (s < d)
            below = s;
    return below;
}

std::string designLogPath()
{
    std::string path = GetJobPathPrefix();
    if (!path.empty() && path.back() == '/')
        path.pop_back();
    return path + "/design.dat";
}

const char* const DesignLogHeading =
    "\nIter,     Sact,     Sreq,     Uall,       aS,       aT,      dPS,      dPT,       Lb,      "
    "Cut,     velS,     velT,    diamS,       Lt,     nT, nTP";

} // namespace

double NextStandardShellDiameter(double diameter)
{
    return NextStandardShellID(diameter);
}

double TemaMaxUnsupportedSpan(double outsideDiameter, double tubeLength)
{
    return MaxUnsupportedTubeSpan(outsideDiameter, tubeLength);
}

double MaxZoneTubeVelocity()
{
    const WorkRecords& r = records();
    double v = r.HtxResults.f64(results::velTubeTotal);
    const int zones = r.HeatCurveSpec.i16(curvesettings::NCUT_PTS) - 1;
    for (int z = 0; z < std::min(zones, int(MaxCurvePoints)); ++z)
        v = std::max(v, r.ZoneRecord.f64(zones::zone(z) + zones::velTube));
    return v;
}

double MaxZoneShellVelocity()
{
    const WorkRecords& r = records();
    double v = r.HtxResults.f64(results::velShellTotal);
    const int zones = r.HeatCurveSpec.i16(curvesettings::NCUT_PTS) - 1;
    for (int z = 0; z < std::min(zones, int(MaxCurvePoints)); ++z)
        v = std::max(v, r.ZoneRecord.f64(zones::zone(z) + zones::velShell));
    return v;
}

// ---------------------------------------------------------------------------------------------
// HxCalcBase

HxCalcBase::HxCalcBase() = default;
HxCalcBase::~HxCalcBase() = default;

double HxCalcBase::MaxTubeLength()
{
    return designUpperBound(limits::TubeLength, 20.0, 1.0);
}

double HxCalcBase::MaxShellDiameter()
{
    return designUpperBound(limits::ShellDiameter, 90.0, 1.0);
}

double HxCalcBase::AllowedTubePressureDrop()
{
    return designUpperBound(limits::TubePressureDrop,
                            0.75 * records().General.f64(general::TUB_ALLOW_DP), 0.75);
}

double HxCalcBase::TubePressureDrop()
{
    return records().HtxResults.f64(results::dPTubeTotal);
}

double HxCalcBase::AllowedShellPressureDrop()
{
    return designUpperBound(limits::ShellPressureDrop, records().General.f64(general::SHL_ALLOW_DP),
                            0.75);
}

double HxCalcBase::ShellPressureDrop()
{
    return records().HtxResults.f64(results::dPShellTotal);
}

double HxCalcBase::AllowedTubeVelocity()
{
    return records().General.f64(general::TUB_MAX_VEL);
}

double HxCalcBase::AllowedShellVelocity()
{
    return records().General.f64(general::SHL_MAX_VEL);
}

double HxCalcBase::MaxLengthToDiameter()
{
    return records().General.f64(DesignLengthToDiameter);
}

int HxCalcBase::GrowShell()
{
    WorkRecords& r = records();
    const double d = NextStandardShellDiameter(shellDiameterNow());
    if (d >= MaxShellDiameter())
        return 2;
    r.ShellGeo.set<double>(shell::SHL_IN_DIAM, d);
    if (designKettleCase()) {
        r.KettleReboiler.set<double>(DesignKettleBundleDiam, d);
        r.KettleReboiler.set<double>(DesignKettleShellDiam, d / 0.6);
    }
    r.TubeGeo.set<i16>(tubes::TUB_NUMBER, designTubeCount());
    return 1;
}

int HxCalcBase::ShrinkShell()
{
    WorkRecords& r = records();
    const double d = previousDesignShell(shellDiameterNow());
    if (!(d < MaxShellDiameter())) {
        ShowModuleMessage(33604, tav::MbOk, tav::MbIconInformation);
        return -1;
    }
    r.ShellGeo.set<double>(shell::SHL_IN_DIAM, d);
    r.TubeGeo.set<i16>(tubes::TUB_NUMBER, designTubeCount());
    return 1;
}

int HxCalcBase::RaiseBaffleSpacing()
{
    Record& b = records().Baffles;
    const double m =
        TemaMaxUnsupportedSpan(records().TubeGeo.f64(tubes::TUB_OUT_DIAM), tubeLengthNow());
    const double spacing = b.f64(baffles::BAF_CENTER_SPACE);
    if (spacing >= m) {
        b.set<double>(baffles::BAF_CENTER_SPACE, m);
        return 2;
    }
    b.set<double>(baffles::BAF_CENTER_SPACE, std::min(spacing + 0.05 * m, m));
    return 1;
}

int HxCalcBase::RaiseBaffleCut()
{
    Record& b = records().Baffles;
    double cut = b.f64(baffles::BAF_CUT);
    if (cut >= 45.0) {
        b.set<double>(baffles::BAF_CUT, 45.0);
        return 2;
    }
    if (cut <= 15.0)
        cut = 15.0;
    b.set<double>(baffles::BAF_CUT, std::min(cut + 2.0, 45.0));
    return 1;
}

int HxCalcBase::LowerBaffleSpacing()
{
    Record& b = records().Baffles;
    const double ds = shellDiameterNow();
    const double lowest = std::max(2.0, 0.2 * ds);
    const double spacing = b.f64(baffles::BAF_CENTER_SPACE);
    if (spacing < lowest) {
        b.set<double>(baffles::BAF_CENTER_SPACE, lowest);
        return 0;
    }
    if (spacing > ds) {
        b.set<double>(baffles::BAF_CENTER_SPACE, ds);
        return 0;
    }
    b.set<double>(baffles::BAF_CENTER_SPACE, std::max(spacing - 0.05 * ds, lowest));
    return 1;
}

int HxCalcBase::LowerBaffleCut()
{
    Record& b = records().Baffles;
    const double cut = b.f64(baffles::BAF_CUT);
    if (cut >= 45.0) {
        b.set<double>(baffles::BAF_CUT, 45.0);
        return 0;
    }
    if (cut <= 15.0)
        return 0;
    b.set<double>(baffles::BAF_CUT, std::max(cut - 2.0, 15.0));
    return 1;
}

int HxCalcBase::ResetBaffles()
{
    Record& b = records().Baffles;
    const double ds = shellDiameterNow();
    b.set<double>(baffles::BAF_INLET_SPACE, ds);
    b.set<double>(baffles::BAF_OUT_SPACE, ds);
    b.set<double>(baffles::BAF_CENTER_SPACE, 0.75 * ds);
    b.set<double>(baffles::BAF_CUT, 35.0);
    return 1;
}

int HxCalcBase::FixTubePressureDrop()
{
    return TubePressureDrop() > AllowedTubePressureDrop() ? GrowShell() : 0;
}

int HxCalcBase::BalanceShellPressureDrop()
{
    const double dp = ShellPressureDrop(), allowed = AllowedShellPressureDrop();
    int changed = 0;
    if (dp <= 0.35 * allowed)
        changed = ShrinkShell() == 1;
    else if (dp >= allowed)
        changed = GrowShell() == 1;
    if (changed)
        ResetBaffles();
    return changed;
}

int HxCalcBase::adjustBaffles(double quantity, double allowance)
{
    const double ds = shellDiameterNow();
    const double lmin = std::max(2.0, 0.2 * ds);
    const double lmax =
        TemaMaxUnsupportedSpan(records().TubeGeo.f64(tubes::TUB_OUT_DIAM), tubeLengthNow());
    const double k = (lmax - lmin) / (0.3 * ds);
    if (quantity < allowance)
        return 0;
    bool spacingAtLimit = false, cutAtLimit = false;
    for (;;) {
        if (spacingAtLimit && cutAtLimit)
            return 2;
        bool raiseSpacing = false;
        if (cutAtLimit)
            raiseSpacing = true;
        else if (!spacingAtLimit) {
            const Record& b = records().Baffles;
            raiseSpacing = (b.f64(baffles::BAF_CENTER_SPACE) - lmin) <
                           (b.f64(baffles::BAF_CUT) / 100.0 - 0.15) * ds * k;
        }
        if (raiseSpacing) {
            const int s = RaiseBaffleSpacing();
            if (s == 1)
                return 1;
            spacingAtLimit = true;
        } else {
            const int c = RaiseBaffleCut();
            if (c == 1)
                return 1;
            cutAtLimit = true;
        }
    }
}

int HxCalcBase::FixShellPressureDropByBaffles()
{
    return adjustBaffles(ShellPressureDrop(), AllowedShellPressureDrop());
}

int HxCalcBase::FixShellPressureDropByShell()
{
    return ShellPressureDrop() >= AllowedShellPressureDrop() ? GrowShell() : 0;
}

int HxCalcBase::FixShellPressureDropByLength()
{
    if (ShellPressureDrop() < AllowedShellPressureDrop())
        return 0;
    return tubeLengthNow() > MaxTubeLength() ? 2 : 4;
}

int HxCalcBase::FixTubeVelocity()
{
    return MaxZoneTubeVelocity() >= AllowedTubeVelocity() ? GrowShell() : 0;
}

int HxCalcBase::FixShellVelocityByBaffles()
{
    return adjustBaffles(MaxZoneShellVelocity(), AllowedShellVelocity());
}

int HxCalcBase::FixShellVelocityByShell()
{
    return MaxZoneShellVelocity() >= AllowedShellVelocity() ? GrowShell() : 0;
}

int HxCalcBase::FixArea()
{
    const Record& res = records().HtxResults;
    if (res.f64(results::areaActual) > res.f64(results::areaRequired))
        return 0;
    const double l = tubeLengthNow(), d = shellDiameterNow();
    const double lmax = MaxTubeLength(), dmax = MaxShellDiameter();
    if (l >= lmax && d >= dmax)
        return 2;
    if (l >= lmax)
        return GrowShell();
    if (d >= dmax)
        return 4;
    if (MaxLengthToDiameter() * d / 12.0 >= l)
        return 4;
    const int grown = GrowShell();
    return grown == 2 ? 4 : grown;
}

int HxCalcBase::EnlargeForArea()
{
    const Record& res = records().HtxResults;
    if (res.f64(results::areaActual) > res.f64(results::areaRequired))
        return 0;
    const bool longest = tubeLengthNow() >= MaxTubeLength();
    const bool widest = shellDiameterNow() >= MaxShellDiameter();
    if (longest && widest) {
        ShowModuleMessage(33607, tav::MbOk, tav::MbIconInformation);
        return 2;
    }
    if (!longest)
        return 4;
    return GrowShell();
}

int HxCalcBase::CheckConvergence()
{
    const Record& res = records().HtxResults;
    const double actual = res.f64(results::areaActual), required = res.f64(results::areaRequired);
    if (!(actual > required))
        return EnlargeForArea();
    double tolerance = DesignLimits().f64(limits::tolerance);
    if (tolerance < 0.01)
        tolerance = 0.05;
    // An exchanger more than the tolerance too big is not settled either: 3.
    return (actual - required) < tolerance * actual ? 0 : 3;
}

int HxCalcBase::AdjustTubePasses()
{
    Record& t = records().TubeGeo;
    const int passes = t.i16(tubes::TUB_PASSES);
    const double dp = records().HtxResults.f64(results::tubeDPRated);
    const double allowed = AllowedTubePressureDrop();
    if (dp < 0.35 * allowed && passes <= 6) {
        t.set<i16>(tubes::TUB_PASSES, i16(passes == 1 ? 2 : passes + 2));
        return 1;
    }
    if (dp > allowed && passes >= 2) {
        t.set<i16>(tubes::TUB_PASSES, i16(passes == 2 ? 1 : passes - 2));
        return 1;
    }
    return 0;
}

int HxCalcBase::CheckDesignLimits()
{
    const Record& res = records().HtxResults;
    const double actual = res.f64(results::areaActual), required = res.f64(results::areaRequired);
    double tolerance = DesignLimits().f64(limits::tolerance);
    if (tolerance < 0.01)
        tolerance = 0.05;
    if (!(actual > required) || (actual - required) >= tolerance * actual)
        return 3;
    if (TubePressureDrop() > AllowedTubePressureDrop() ||
        ShellPressureDrop() >= AllowedShellPressureDrop())
        return 3;
    return 0;
}

void HxCalcBase::LogIteration(DesignLogEntry& e)
{
    const WorkRecords& r = records();
    const Record& res = r.HtxResults;
    e.Sact = res.f64(results::areaActual);
    e.Sreq = res.f64(results::areaRequired);
    e.Uall = res.f64(results::Utotal);
    e.aS = res.f64(results::aShellTotal);
    e.aT = res.f64(results::aTubeTotal);
    e.dPS = res.f64(results::shellDPRated);
    e.dPT = res.f64(results::tubeDPRated);
    e.Lb = r.Baffles.f64(baffles::BAF_CENTER_SPACE);
    e.Cut = r.Baffles.f64(baffles::BAF_CUT);
    e.velS = res.f64(results::velShellTotal);
    e.velT = res.f64(results::velTubeTotal);
    e.diamS = r.ShellGeo.f64(shell::SHL_IN_DIAM);
    e.Lt = r.TubeGeo.f64(tubes::TUB_LENGTH);
    e.nT = r.TubeGeo.i16(tubes::TUB_NUMBER);
    e.nTP = r.TubeGeo.i16(tubes::TUB_PASSES);
}

std::string DesignLogText(int count, const DesignLogEntry* log)
{
    std::string text = DesignLogHeading;
    char line[256];
    for (int n = 0; n < count; ++n) {
        const DesignLogEntry& e = log[n];
        std::snprintf(line, sizeof line,
                      "\n%4d, %8.1f, %8.1f, %8.1f, %8.1f, %8.1f, %8.1f, %8.1f, %8.1f, %8.1f, "
                      "%8.1f, %8.1f, %8.1f, %8.1f, %6d, %2d",
                      n, e.Sact, e.Sreq, e.Uall, e.aS, e.aT, e.dPS, e.dPT, e.Lb, e.Cut, e.velS,
                      e.velT, e.diamS, e.Lt, int(e.nT), int(e.nTP));
        text += line;
    }
    return text + DesignLogHeading;
}

void HxCalcBase::WriteDesignLog(int count, const DesignLogEntry* log)
{
    const std::string path = designLogPath();
    std::FILE* f = tav::openFileToReplace(path, "w+");
    if (!f) {
        tav::host().messageBox("Cannot write the design log " + path + ".", "",
                               tav::MbOk | tav::MbIconError);
        return;
    }
    const std::string text = DesignLogText(count, log);
    std::fputs(text.c_str(), f);
    (void)tav::closeWrittenFile(f);
}

int HxCalcBase::EditDesignSpecs()
{
    return runModuleDialog("EditDesignParams");
}

int HxCalcBase::DesignKettle()
{
    plainDesignMessage("Design for Kettle Reboiler is not ready yet!");
    return -1;
}

int HxCalcBase::DesignHorizThermosyphon()
{
    plainDesignMessage("Design for Horizontal Thermosyphon Reboiler is not ready yet!");
    return -1;
}

int HxCalcBase::DesignVertThermosyphon()
{
    plainDesignMessage("Design for Vertical Thermosymphon Reboiler is not ready yet!");
    return -1;
}

int HxCalcBase::DesignOnePhase()
{
    plainDesignMessage("Design for One (1) Phase Exchanger is not ready yet!");
    return -1;
}

int HxCalcBase::DesignTwoPhase()
{
    plainDesignMessage("Design for Two (2) Phase Exchanger is not ready yet!");
    return -1;
}

// ---------------------------------------------------------------------------------------------
// The design loop

HxDesignCalc::HxDesignCalc() = default;
HxDesignCalc::~HxDesignCalc() = default;

int HxDesignCalc::RunDesignIteration(int (*rate)())
{
    WorkRecords& r = records();
    std::vector<DesignLogEntry> log(MaxDesignPasses);
    int status = 3;
    m_limiting = 0;
    int i = 0;
    r.General.set<i16>(general::DESIGN_CASE, i16(NEWCASE));
    setDesignStartGeometry(false);
    const char* failure = nullptr;
    if (rate() == -1)
        status = -1;
    else {
        const int style = r.General.i16(general::TEMAStyle);
        const bool baffledShell = style == 0 || style == 1;
        for (i = 0; i < MaxDesignPasses; ++i) {
            LogIteration(log[std::size_t(i)]);
            bool rateFailed = false, stepFailed = false;
            // A change of geometry is rated at once; a failing rating ends the run.
            const auto changed = [&](int quantity) {
                m_limiting = quantity;
                if (rate() == -1)
                    rateFailed = true;
            };
            const auto note = [&](int code) {
                if (code == -1)
                    stepFailed = true;
                return code;
            };
            const int t = note(FixTubePressureDrop());
            if (t == 1)
                changed(2);
            else if (t == 2)
                failure = "Shell diameter reaches its maximum. Unable to bring tube side "
                          "pressure drop down below its allowed value!";
            bool settled = false;
            if (t == 0 && !rateFailed) {
                if (baffledShell) {
                    const int b = note(FixShellPressureDropByBaffles());
                    int s = -9;
                    if (b == 1)
                        changed(3);
                    else if (b == 2) {
                        s = note(FixShellPressureDropByShell());
                        if (s == 1)
                            changed(4);
                        else if (s == 2)
                            failure = "Shell diameter, buffle spacing and cut, all reach their "
                                      "maximum. Unable to bring shell side pressure drop down "
                                      "below its allowed value!";
                    }
                    settled = b == 0 || (b == 2 && s == 0);
                } else {
                    const int l = note(FixShellPressureDropByLength());
                    if (l == 4)
                        status = 4;
                    else if (l == 2)
                        failure = "Tube length reaches its maximum. Unable to bring shell side "
                                  "pressure drop down below its allowed value!";
                    settled = l == 0;
                }
            }
            int v = -9;
            if (settled && !rateFailed && !failure) {
                v = note(FixTubeVelocity());
                if (v == 1)
                    changed(5);
                else if (v == 2)
                    failure = "Shell diameter reaches its maximum. Unable to bring tube side "
                              "velocity down below its allowed value!";
            }
            if (settled && v == 0 && !rateFailed && !failure) {
                int w = 2, x = -9;
                if (baffledShell) {
                    w = note(FixShellVelocityByBaffles());
                    if (w == 1)
                        changed(6);
                }
                if (w == 2 && !rateFailed) {
                    x = note(FixShellVelocityByShell());
                    if (x == 1)
                        changed(6);
                    else if (x == 2)
                        failure = "Shell diameter reaches its maximum. Unable to bring shell "
                                  "side velocity down below its allowed value!";
                }
                if ((w == 0 || (w == 2 && x == 0)) && !rateFailed && !failure) {
                    const int a = note(FixArea());
                    if (a == 1)
                        changed(1);
                    else if (a == 4)
                        status = 4;
                    else if (a == 2)
                        failure = "Both shell diameter and tube length reaches its maximum. You "
                                  "might need more than one heat exchanger!";
                    else if (a == 0) {
                        status = 0;
                        break;
                    }
                }
            }
            if (rateFailed || stepFailed) {
                status = -1;
                break;
            }
            if (failure) {
                status = -1;
                plainDesignMessage(failure);
                break;
            }
            if (status == 4) {
                // Longer tubes: the search starts again from the small shell.
                r.TubeGeo.set<double>(tubes::TUB_LENGTH, NextStandardTubeLength(tubeLengthNow()));
                if (designKettleCase())
                    r.KettleReboiler.set<double>(DesignKettleBundleLength, tubeLengthNow());
                m_limiting = 1;
                setDesignStartGeometry(true);
                if (rate() == -1) {
                    status = -1;
                    break;
                }
                status = 1;
            }
        }
        if (i >= MaxDesignPasses - 1)
            status = 2;
    }
    // The log ends with the state the run left (all passes run: in place of the last one).
    const int last = std::min(i, MaxDesignPasses - 1);
    LogIteration(log[std::size_t(last)]);
    if (status == 0)
        plainDesignMessage(designCountText("Design took %d iterations to converge!", i));
    else if (status == 2)
        plainDesignMessage(designCountText("Design reaches the maximum iteration of %d.", i));
    else
        plainDesignMessage(designCountText("Design took %d iterations and failed", i));
    if (status == 0) {
        static const unsigned limitTexts[7] = {0, 33610, 33609, 33608, 33608, 33611, 33612};
        if (m_limiting >= 1 && m_limiting <= 6)
            ShowModuleMessage(limitTexts[m_limiting], tav::MbOk, tav::MbIconInformation);
    }
    WriteDesignLog(last + 1, log.data());
    return status;
}

// ---------------------------------------------------------------------------------------------
// The design classes

KettleDesignCalc::KettleDesignCalc() = default;
KettleDesignCalc::~KettleDesignCalc() = default;

int KettleDesignCalc::RunKettleDesign()
{
    const int status = RunDesignIteration(RateCurrentGeometry);
    WorkRecords& r = records();
    r.KettleReboiler.set<double>(DesignKettleBundleLength, tubeLengthNow());
    r.KettleReboiler.set<double>(DesignKettleWeirHeight,
                                 r.Clearance.f64(clearance::CLR_BUNDLE_BOTTOM_SPACE) +
                                     r.TubeGeo.f64(tubes::TUB_OUT_DIAM) +
                                     r.KettleReboiler.f64(DesignKettleBundleDiam));
    return status;
}

HorizThermosyphonDesignCalc::HorizThermosyphonDesignCalc() = default;
HorizThermosyphonDesignCalc::~HorizThermosyphonDesignCalc() = default;

int HorizThermosyphonDesignCalc::RunHorizThermosyphonDesign()
{
    return RunDesignIteration(RateCurrentGeometry);
}

VertThermosyphonDesignCalc::VertThermosyphonDesignCalc() = default;
VertThermosyphonDesignCalc::~VertThermosyphonDesignCalc() = default;

int VertThermosyphonDesignCalc::RunVertThermosyphonDesign()
{
    return RunDesignIteration(RateCurrentGeometry);
}

PhaseChangeDesignCalc::PhaseChangeDesignCalc() = default;
PhaseChangeDesignCalc::~PhaseChangeDesignCalc() = default;

int PhaseChangeDesignCalc::DesignTwoPhase()
{
    return RunDesignIteration(RateCurrentGeometry);
}

OnePhaseDesignCalc::OnePhaseDesignCalc() = default;
OnePhaseDesignCalc::~OnePhaseDesignCalc() = default;

int OnePhaseDesignCalc::DesignOnePhase()
{
    return RunDesignIteration(RateCurrentGeometry);
}

NozzleLoss::NozzleLoss(double area0, double area1, double v, double rho)
    : m_area0(area0)
    , m_area1(area1)
    , m_v(v)
    , m_rho(rho)
{}

double NozzleLoss::DeltaP() const
{
    const double ratio = m_area1 / m_area0;
    return m_v * (ratio * ratio + 0.3) * m_rho * m_v / 2.0;
}

int RunExchangerDesign()
{
    const int reboiler = records().htxrInfo.i16(info::REBOILER_TYPE);
    if (reboiler == 1) {
        KettleDesignCalc calc;
        return calc.RunKettleDesign();
    }
    if (reboiler == 2) {
        HorizThermosyphonDesignCalc calc;
        return calc.RunHorizThermosyphonDesign();
    }
    if (reboiler == 3) {
        VertThermosyphonDesignCalc calc;
        return calc.RunVertThermosyphonDesign();
    }
    if (state().tubePType > LIQHEATING || state().shellPType > LIQHEATING) {
        PhaseChangeDesignCalc calc;
        return calc.DesignTwoPhase();
    }
    OnePhaseDesignCalc calc;
    return calc.DesignOnePhase();
}

} // namespace vq4::hx
