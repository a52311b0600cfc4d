// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input sequence of an exchanger case.
#include "previous/VQTHERM/InputSequence.h"

#include "exchangers/vqtherm5/BundleGeometry.h"
#include "platform/Host.h"
#include "previous/VQTHERM/CalculationStep.h"
#include "previous/VQTHERM/CaseStreams.h"
#include "previous/VQTHERM/CurrentGeometryScope.h"
#include "previous/VQTHERM/Defaults.h"
#include "previous/VQTHERM/FinnedTubes.h"
#include "previous/VQTHERM/HeatCurves.h"
#include "previous/VQTHERM/InputChecks.h"
#include "previous/VQTHERM/MaterialTables.h"
#include "previous/VQTHERM/ModuleEntry.h"
#include "previous/VQTHERM/ModuleTexts.h"
#include "previous/VQTHERM/ReboilerHydraulics.h"
#include "previous/VQTHERM/UserFluidData.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellProps.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>

namespace vq4::hx {

namespace {

using i16 = std::int16_t;

std::map<std::string, std::function<int()>>& dialogs()
{
    static std::map<std::string, std::function<int()>> table;
    return table;
}

/// Runs a dialog while it is confirmed and its check objects, at most 10 times: whether the
/// last showing was confirmed.
template <class Check>
bool confirmedWithCheck(const std::string& name, Check check)
{
    bool confirmed = false;
    for (int attempt = 0; attempt < 10; ++attempt) {
        confirmed = runModuleDialog(name) == 1;
        if (!confirmed || check() == 0)
            break;
    }
    return confirmed;
}

/// A block check whose refusal brings its dialog back only while messages are shown: at message
/// level 0 the baffle and clearance checks refuse every block without telling why, which no
/// confirmation could ever get past.
template <class Check>
auto refusalToldByLevel(Check check)
{
    return [check] {
        const int refused = check();
        return records().General.i16(general::WARN_LEVEL) > 0 ? refused : 0;
    };
}

STREAM_REC slotStream(int slot)
{
    STREAM_REC s;
    std::memset(&s, 0, sizeof s);
    const short id = records().htxrInfo.i16(info::STREAM_ID_0 + 2 * std::size_t(slot));
    if (id != 0)
        Get_Stream_Rec(&s, id);
    return s;
}

} // namespace

void setModuleDialog(const std::string& name, std::function<int()> dialog)
{
    if (dialog)
        dialogs()[name] = std::move(dialog);
    else
        dialogs().erase(name);
}

int runModuleDialog(const std::string& name)
{
    const auto found = dialogs().find(name);
    return found == dialogs().end() ? 0 : found->second();
}

int CheckHeatCurvePointCount()
{
    Record& c = records().HeatCurveSpec;
    const int n = c.i16(curvesettings::NCUT_PTS);
    if (n >= 7 && n <= 31) {
        c.set<i16>(curvesettings::CT_CURRENT_ID, 1);
        return 0;
    }
    if (records().General.i16(general::WARN_LEVEL) > 2)
        ShowModuleMessage(33445, tav::MbOk, tav::MbIconError);
    return -1;
}

int ValidateExchangerInput()
{
    WorkRecords& r = records();
    Record& g = r.General;
    const bool tell = g.i16(general::WARN_LEVEL) > 0;
    auto fail = [&](unsigned id, bool always = false) {
        if (tell || always)
            ShowModuleMessage(id, tav::MbOk, tav::MbIconError);
        return -1;
    };
    const int tubeP = state().tubePType, shellP = state().shellPType;
    const int tubeType = g.i16(general::TUB_PROCESS_TYPE),
              shellType = g.i16(general::SHL_PROCESS_TYPE);
    const int style = g.i16(general::TEMAStyle);
    if (tubeP >= 0 && tubeP <= 3 && tubeType != 0)
        return fail(33446);
    if (tubeP == 4 && (tubeType == 0 || tubeType > 3))
        return fail(33447);
    if ((tubeP == 5 || tubeP == 6) && tubeType < 4)
        return fail(33448);
    if (shellP >= 0 && shellP <= 3 && shellType != 0)
        return fail(33449);
    if (shellP >= 0 && shellP <= 3 && style == 5)
        return fail(33450);
    if (shellP == 4 && (shellType == 0 || shellType > 2))
        return fail(33451);
    if (shellP == 4 && style == 5)
        return fail(33452);
    if ((shellP == 5 || shellP == 6) && shellType <= 2)
        return fail(33453);
    if (!(g.f64(general::TUB_ALLOW_DP) > 1e-12 && g.f64(general::SHL_ALLOW_DP) > 1e-12))
        return fail(33454);
    if (!(g.f64(general::TUB_FOULING_RES) > 0.0 && g.f64(general::SHL_FOULING_RES) > 0.0))
        return fail(33455);
    if (!(g.f64(general::TUB_MAX_VEL) >= 0.0 && g.f64(general::SHL_MAX_VEL) >= 0.0))
        return fail(33456);
    if (!(g.f64(general::TUB_COEFF_USR) >= 0.0 && g.f64(general::SHL_COEFF_USR) >= 0.0))
        return fail(33560, true);
    const int passes = style == 0 ? 1 : style == 1 ? 2 : 0;
    if (passes != 0 && r.ShellGeo.i16(shell::SHL_PASS_SHELL) != passes) {
        r.ShellGeo.set<i16>(shell::SHL_PASS_SHELL, i16(passes));
        ShowModuleMessage(33561, tav::MbOk, tav::MbIconInformation);
    }
    std::memcpy(r.MechDesign.data() + mech::TUB_FLUID_NAME, g.data() + general::TUB_PROCESS_NAME,
                14);
    std::memcpy(r.MechDesign.data() + mech::SHL_FLUID_NAME, g.data() + general::SHL_PROCESS_NAME,
                14);
    // Keeps the orientation and the reboiler kind in step with the process types; a mismatch
    // it tells does not stop the input here.
    (void)CheckProcessTypeConsistency();
    r.HeatCurveSpec.set<i16>(curvesettings::CT_CURRENT_ID, 1);
    return 0;
}

int ClassifySides(int& tubeType, int& shellType)
{
    WorkRecords& r = records();
    const int parallels = std::max<int>(1, r.ShellGeo.i16(shell::SHL_HX_N_PARALLELS));
    auto massFlow = [](Record& s) {
        float* flows = reinterpret_cast<float*>(s.data() + side::TUB_COMP_FLOW);
        double total = 0.0;
        for (std::size_t k = 0; k < side::ComponentCount; ++k)
            total += flows[k];
        return total > 0.0 ? total * MWeight(flows) : 0.0;
    };
    const double tubeMass = massFlow(r.TubeSideData);
    if (!(tubeMass > 1e-12)) {
        ShowModuleMessage(33486, tav::MbOk, tav::MbIconError);
        return -1;
    }
    r.TubeSideData.set(side::TUB_FLOW_RATE, tubeMass / parallels);
    const double shellMass = massFlow(r.ShellSideData);
    if (!(shellMass > 1e-12)) {
        ShowModuleMessage(33480, tav::MbOk, tav::MbIconError);
        return -1;
    }
    r.ShellSideData.set(side::TUB_FLOW_RATE, shellMass / parallels);
    auto classify = [](const Record& s) {
        const double vin = s.f64(side::TUB_MOL_VF_IN), vout = s.f64(side::TUB_MOL_VF_OUT);
        const bool hotter = s.f64(side::TUB_TEMP_IN) > s.f64(side::TUB_TEMP_OUT);
        if (std::fabs(vin) <= 1e-12 && std::fabs(vout) <= 1e-12)
            return hotter ? LIQCOOLING : LIQHEATING;
        if (std::fabs(vin) >= 0.999999999999 && std::fabs(vout) >= 0.999999999999)
            return hotter ? VAPCOOLING : VAPHEATING;
        return vout >= vin ? EVAPORATIN : CONDENSING;
    };
    tubeType = classify(r.TubeSideData);
    shellType = classify(r.ShellSideData);
    auto heats = [](int t) { return t == VAPHEATING || t == LIQHEATING || t == EVAPORATIN; };
    if (heats(tubeType) == heats(shellType)) {
        ShowModuleMessage(33516, tav::MbOk, tav::MbIconError);
        return -1;
    }
    if (tubeType != CONDENSING && tubeType != EVAPORATIN && shellType != CONDENSING &&
        shellType != EVAPORATIN)
        state().sensibleOnTwoSide = 1;
    return 0;
}

int ProcessTypesAndCurve()
{
    ModuleState& s = state();
    // The user's own fluid data have no components: the user-data curves classify the sides
    // and check their flows themselves.
    if (s.userSuppliedPPData != 1 && ClassifySides(s.tubePType, s.shellPType) != 0)
        return -1;
    if (s.newID == NEWCASE)
        DefaultHeatCurveSpec();
    const bool confirmed = confirmedWithCheck("EditHeatCurveParams", CheckHeatCurvePointCount);
    if (confirmed && PrepareHeatCurve() == 0) {
        ZoneAverageProperties();
        return 0;
    }
    return -1;
}

int StreamDataInput()
{
    for (;;) {
        if (state().userSuppliedPPData == 1) {
            // The properties typed in: no flowsheet streams to compare.
            UserPropertyDataStep();
            return ProcessTypesAndCurve() == 0 ? 0 : -1;
        }
        SetUpCaseStreams();
        const bool shellProcess = records().htxrInfo.i16(info::PROCESSIDE_ID) == 1;
        const STREAM_REC pIn = slotStream(shellProcess ? 2 : 0),
                         pOut = slotStream(shellProcess ? 3 : 1),
                         uIn = slotStream(shellProcess ? 0 : 2),
                         uOut = slotStream(shellProcess ? 1 : 3);
        const bool gains = pOut.enthalpy > pIn.enthalpy, loses = pOut.enthalpy < pIn.enthalpy;
        const bool utilityGains = uOut.enthalpy > uIn.enthalpy,
                   utilityLoses = uOut.enthalpy < uIn.enthalpy;
        bool error = false;
        auto fail = [&](unsigned id) {
            ShowModuleMessage(id, tav::MbOk, tav::MbIconError);
            error = true;
        };
        if (gains && uIn.temperature < pOut.temperature)
            fail(33601);
        if (loses && uIn.temperature > pOut.temperature)
            fail(33602);
        if (gains && uOut.temperature < pIn.temperature)
            fail(33599);
        if (loses && uOut.temperature > pIn.temperature)
            fail(33600);
        if ((gains && utilityGains) || (loses && utilityLoses))
            fail(33516);
        if (error) {
            if (ShowModuleMessage(33603, tav::MbYesNo) == tav::IdYes)
                continue;
            return -1;
        }
        return ProcessTypesAndCurve() == 0 ? 0 : -1;
    }
}

int DeriveReboilerType()
{
    WorkRecords& r = records();
    Record& g = r.General;
    const int warn = g.i16(general::WARN_LEVEL);
    const bool shellBoiling = state().shellPType == 5 || state().shellPType == 6 || warn <= 1;
    const bool tubeBoiling = state().tubePType == 5 || state().tubePType == 6 || warn <= 1;
    g.set<i16>(general::HX_EXCH_TYPE, 0);
    if (g.i16(general::SHL_PROCESS_TYPE) == 4 && shellBoiling) {
        g.set<i16>(general::HX_EXCH_TYPE, 2);
        r.htxrInfo.set<i16>(info::REBOILER_TYPE, 1);
        r.TubeGeo.set<i16>(tubes::TUB_PASSES, 2);
        if (g.i16(general::TEMAStyle) != 5) {
            g.set<i16>(general::TEMAStyle, 5);
            ShowModuleMessage(33573);
        }
        if (g.i16(general::TEMA_RHEAD) != 6) {
            g.set<i16>(general::TEMA_RHEAD, 6);
            ShowModuleMessage(33574);
        }
    } else if (g.i16(general::SHL_PROCESS_TYPE) == 5 && shellBoiling) {
        g.set<i16>(general::HX_EXCH_TYPE, 2);
        r.htxrInfo.set<i16>(info::REBOILER_TYPE, 2);
    } else if (g.i16(general::TUB_PROCESS_TYPE) == 6 && tubeBoiling) {
        g.set<i16>(general::HX_EXCH_TYPE, 2);
        r.htxrInfo.set<i16>(info::REBOILER_TYPE, 3);
    }
    return 1;
}

int OptionsScreen(int menuForm)
{
    WorkRecords& r = records();
    if (menuForm == 0)
        DefaultGeneral();
    int result = 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
        r.General.set<i16>(general::WARN_LEVEL, i16(state().warningLevel));
        std::memcpy(r.General.data() + general::TUB_PROCESS_NAME,
                    r.MechDesign.data() + mech::TUB_FLUID_NAME, mech::FluidNameBytes);
        std::memcpy(r.General.data() + general::SHL_PROCESS_NAME,
                    r.MechDesign.data() + mech::SHL_FLUID_NAME, mech::FluidNameBytes);
        if (runModuleDialog("EditGeneralOptions") != 1)
            break;
        result = 1;
        state().warningLevel = r.General.i16(general::WARN_LEVEL);
        if (ValidateExchangerInput() == 0)
            break;
    }
    r.htxrInfo.set<i16>(info::REBOILER_TYPE, 0);
    const ModuleState& s = state();
    if ((s.tubePType >= 5 && r.General.i16(general::TUB_PROCESS_TYPE) == 6) ||
        (s.shellPType >= 5 && (r.General.i16(general::SHL_PROCESS_TYPE) == 4 ||
                               r.General.i16(general::SHL_PROCESS_TYPE) == 5))) {
        DeriveReboilerType();
        // From the main menu the reboiler's own data may be changed at once: the kettle's or
        // the thermosyphon's dialog (a plain question, without the beep).
        const int type = r.htxrInfo.i16(info::REBOILER_TYPE);
        if (menuForm == 1 && type >= 1 && type <= 3) {
            tav::res::ResourceScope scope(moduleResources());
            if (tav::host().messageBox(tav::res::loadString(33515), "", tav::MbYesNo) == tav::IdYes)
                runModuleDialog(type == 1 ? "EditKettleInfo" : "RunThermosyphonDialog");
        }
    }
    return result;
}

int UserPropertyDataStep()
{
    EditUserFluidData();
    return 0;
}

int FinnedTubeInput()
{
    WorkRecords& r = records();
    const int code = r.TubeGeo.i16(tubes::TUB_FIN_CODE);
    if (code == 0)
        return 0;
    int result = runModuleDialog("EditFinMethods") == 1 ? 1 : 0;
    if (code == 1) {
        r.FinnedTube.set<i16>(fins::FIN_TUBE_ID, 1);
        for (int attempt = 0; attempt < 10; ++attempt) {
            if (runModuleDialog("EditFinnedTube") != 1)
                break;
            result = 1;
            FinTubeGeometry();
            if (r.General.i16(general::WARN_LEVEL) <= 0 || CheckFinnedTubeData() == 0)
                break;
        }
    } else {
        LoadCatalogueFinTube(code - 2);
    }
    ApplyFinTubeData();
    return result;
}

void SelectReboilerType(int menuOrigin)
{
    WorkRecords& r = records();
    if (r.General.i16(general::HX_EXCH_TYPE) != 2)
        return;
    const int current = r.htxrInfo.i16(info::REBOILER_TYPE);
    bool choose = menuOrigin == 0;
    if (!choose && current >= 1 && current <= 3)
        choose = ShowModuleMessage(unsigned(33511 + current), tav::MbYesNo) == tav::IdYes;
    if (choose) {
        for (int attempt = 0; attempt < 10; ++attempt) {
            const int k = showCatalogueMenu("HALDEN1.MSG", "AD01", "@AD00");
            if (k < 1 || k > 3)
                break;
            r.htxrInfo.set<i16>(info::REBOILER_TYPE, i16(k));
            if (CheckReboilerType() == 0)
                break;
        }
    }
    if (menuOrigin != 0 && ShowModuleMessage(33515, tav::MbYesNo) != tav::IdYes)
        return;
    switch (r.htxrInfo.i16(info::REBOILER_TYPE)) {
    case 1:
        if (menuOrigin == 0)
            KettleReboilerDefaults();
        runModuleDialog("EditKettleInfo");
        break;
    case 2:
    case 3:
        if (menuOrigin == 0) {
            if (r.htxrInfo.i16(info::REBOILER_TYPE) == 2)
                HorizThermosyphonDefaults();
            else
                VertThermosyphonDefaults();
        }
        runModuleDialog("RunThermosyphonDialog");
        break;
    default:
        break;
    }
}

int GeometryInput(int wizard, int menuOrigin, int optionsMode)
{
    if (optionsMode != 0 && optionsMode != 1)
        return 0;
    int result = 0;
    if (optionsMode == 0 && OptionsScreen(menuOrigin) != 0)
        result = 1;
    WorkRecords& r = records();
    auto step = [&](int k) {
        switch (k) {
        case 1:
            if (menuOrigin == 0)
                DefaultTubeGeo();
            if (confirmedWithCheck("EditTubeParams", CheckTubeGeometry))
                result = 1;
            if (FinnedTubeInput() == 1)
                result = 1;
            break;
        case 2:
            if (menuOrigin == 0)
                DefaultShellGeo();
            {
                CurrentGeometryScope scope;
                r.ShellGeo.set<i16>(shell::SHL_N_ROWS_HX, i16(CrossflowTubeRows()));
            }
            if (confirmedWithCheck("EditShellParams", CheckShellGeometry))
                result = 1;
            break;
        case 3:
            if (menuOrigin == 0)
                DefaultBaffles();
            if (confirmedWithCheck("EditBaffles", refusalToldByLevel(CheckBaffleSpacing)))
                result = 1;
            if (std::fabs(r.Baffles.f64(40)) <= 1e-12)
                r.Baffles.set(40, 2.0 * r.TubeGeo.f64(8));
            break;
        case 4:
            if (menuOrigin == 0)
                DefaultNozzles();
            if (confirmedWithCheck("EditNozzles", CheckNozzleDiameters))
                result = 1;
            break;
        case 5:
            if (menuOrigin == 0)
                DefaultClearance();
            if (confirmedWithCheck("EditClearances", refusalToldByLevel(CheckClearances)))
                result = 1;
            break;
        case 6:
            if (menuOrigin == 0)
                DefaultMaterials();
            if (runModuleDialog("EditMaterials") == 1) {
                result = 1;
                LoadTubeMaterial();
            }
            break;
        case 7:
            if (menuOrigin == 0)
                DefaultMiscellaneous();
            if (runModuleDialog("EditExchangerParameters") == 1)
                result = 1;
            break;
        case 8:
            SelectReboilerType(menuOrigin);
            result = 1;
            break;
        default:
            break;
        }
    };
    if (wizard == 1) {
        for (int k = 1; k <= 8; ++k)
            step(k);
    } else {
        for (;;) {
            const int k = showCatalogueMenu("HALDEN1.MSG", "AB01", "@AB00");
            if (k < 1 || k > 8)
                break;
            step(k);
        }
    }
    return result;
}

int PostCalculation()
{
    WorkRecords& r = records();
    Record& res = r.HtxResults;
    const double q = res.f64(224), area = res.f64(192), lmtd = res.f64(136);
    if (area * lmtd != 0.0)
        res.set(120, q / (area * lmtd));
    // Both sides changing phase in a multipass or multishell exchanger: the correction factor
    // from the end temperatures' logarithmic mean, the hot side taken as the one that loses
    // enthalpy.
    const ModuleState& s = state();
    const bool multiple =
        r.TubeGeo.i16(tubes::TUB_PASSES) > 1 || r.ShellGeo.i16(shell::SHL_PASS_SHELL) > 1 ||
        r.ShellGeo.i16(shell::SHL_HX_N_PARALLELS) > 1 || r.ShellGeo.i16(shell::SHL_HX_N_SERIES) > 1;
    if (s.tubePType > 3 && s.shellPType > 3 && multiple) {
        const Record& t = r.TubeSideData;
        const Record& sh = r.ShellSideData;
        double dT1 = t.f64(side::TUB_TEMP_IN) - sh.f64(side::TUB_TEMP_OUT);
        double dT2 = t.f64(side::TUB_TEMP_OUT) - sh.f64(side::TUB_TEMP_IN);
        if (t.f64(side::TUB_ENTH_IN) < t.f64(side::TUB_ENTH_OUT)) {
            dT1 = sh.f64(side::TUB_TEMP_IN) - t.f64(side::TUB_TEMP_OUT);
            dT2 = sh.f64(side::TUB_TEMP_OUT) - t.f64(side::TUB_TEMP_IN);
        }
        if (dT1 > 1e-12 && dT2 > 1e-12) {
            const double mean =
                std::fabs(dT1 - dT2) > 1e-12 ? (dT1 - dT2) / std::log(dT1 / dT2) : dT1;
            if (mean > 1e-12 && lmtd > 1e-12)
                res.set(144, mean / lmtd);
        }
    }
    return 1;
}

} // namespace vq4::hx
