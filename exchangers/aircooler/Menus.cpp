// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/aircooler/Menus.h"

#include "compmgmt/chk_therm.h"
#include "engine/ReportWriter.h"
#include "engine/UnitType.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "exchangers/aircooler/AirCooler.h"
#include "exchangers/aircooler/AirCoolerCase.h"
#include "exchangers/aircooler/DataSheet.h"
#include "exchangers/aircooler/Design.h"
#include "exchangers/aircooler/Input.h"
#include "exchangers/aircooler/PendingMessages.h"
#include "exchangers/aircooler/Plots.h"
#include "exchangers/aircooler/Rating.h"
#include "exchangers/aircooler/Reports.h"
#include "exchangers/aircooler/Streams.h"
#include "exchangers/common/HeatCurve.h"
#include "exchangers/common/HeatCurveReport.h"
#include "forms/DoSSForm.h"
#include "forms/FormEntry.h"

#include <cstdint>
#include <cstring>
#include <memory>

using tav::UnitType;

namespace tav::aircool {
namespace {

int menu(const char* name)
{
    return doQuickMenu("", "", name, 6, 50, -1, 0);
}

/// The job file and exchanger mode of the unit: 1 a case is open (loaded or new), 0 the run ends.
int OpenCaseFile(AirCase& c, int* loaded)
{
    *loaded = 0;
    EBUFFER unit {};
    if (Get_Unit_Rec(&unit, c.info.unitID) != 0) {
        AirMessage("The unit selected is not \na heat exchanger.     ", 16);
        return 0;
    }
    if (!tav::hasRatedExchanger(unit.type)) {
        AirMessage("The unit selected is not an heater exchanger unit", 16);
        return 0;
    }
    const int cls = ExchangerClassOf(unit);
    if (unit.type == UnitType::HeatExchanger) {
        c.info.exType = std::int16_t(cls);
    } else {
        for (;;) {
            std::int32_t choice[2] = {c.info.exType, c.info.pumpAroundID};
            if (Do_SS_Form("yptypese", choice, 0, 0, sizeof choice) != 1)
                return 0;
            int mode = ModePumparound;
            if (choice[0] == 0)
                mode = ModeCondenser;
            else if (choice[0] == 1)
                mode = ModeReboiler;
            else if (choice[0] == 2)
                mode = ModeRecirculation;
            if (mode == ModePumparound) {
                if (cls != 3) {
                    AirMessage("There is no pumparound in the selected column. \nPlease select "
                               "again.",
                               16);
                    continue;
                }
                if (choice[1] <= 0) {
                    AirMessage("Please select a pumparound number.", 16);
                    continue;
                }
                c.info.pumpAroundID = std::int16_t(choice[1]);
            }
            c.info.exType = std::int16_t(mode);
            break;
        }
    }
    ReadCaseFile(CaseFileName(c.info.exType), loaded, c);
    return 1;
}

void showCaseMenu(AirCase& c)
{
    if (CheckStreamsUnchanged(c) == 0)
        SetUpStreams(2, c);
    if (c.info.exType == ModeTwoStream)
        CaseMenuTwoStream(c);
    else
        CaseMenu(c);
}

/// The action of a case-menu item; false leaves the menu.
bool caseItem(int choice, AirCase& c)
{
    switch (choice) {
    case 1:
        SetUpStreams(1, c);
        return true;
    case 2:
        CurveSpecItem(c);
        return true;
    case 3:
        EditHeatCurve(1, c.points(), &c.curve);
        EditHeatCurve(0, c.points(), &c.curve);
        PackCase(c);
        return true;
    case 4:
        EditGeneralData(c);
        return true;
    case 5:
        GeometryItem(c);
        return true;
    case 6:
        CalculateItem(c);
        return true;
    case 7:
        OutputMenu(c);
        return true;
    case 8:
        PlotMenu(c);
        return true;
    case 9:
        return true;
    case 10:
        SetUpStreams(2, c);
        return true;
    default:
        return false;
    }
}

} // namespace

int NewAirCoolerCase(AirCase& c)
{
    SetCurveSpecDefaults(c);
    SetAirDefaults(c);
    SetGeneralDefaults(c);
    SetGeometryDefaults(c);
    c.info.utilityMode = 1;
    SetGeneralDefaults(c);
    EditGeneralData(c);
    if (c.rec.general.calcMode != CalcDesign) {
        GeometryItem(c);
    }
    PackCase(c);
    return SetUpStreams(2, c) == 0 ? 0 : -1;
}

int CaseMenu(AirCase& c)
{
    for (;;) {
        const int choice = menu("@YA00");
        if (choice == 0 || !caseItem(choice, c))
            return 0;
    }
}

int CaseMenuTwoStream(AirCase& c)
{
    for (;;) {
        const int choice = menu("@YA03");
        if (choice <= 1 || !caseItem(choice, c))
            return 0;
    }
}

int CurveSpecItem(AirCase& c)
{
    const HTCURVE_SPECIFICATION kept = c.spec;
    unsigned char keptBytes[sizeof c.rec.curveSpec];
    std::memcpy(keptBytes, c.rec.curveSpec, sizeof keptBytes);
    if (EditCurveSpec(c) != 1)
        return 0;
    if (CheckCurvePoints(c) != 0) {
        c.spec = kept;
        std::memcpy(c.rec.curveSpec, keptBytes, sizeof keptBytes);
        return 0;
    }
    BuildHeatCurve(c);
    ClassifySides(c);
    PlotAirCoolerHeatCurve(c.points(), c.info.unitID, c);
    return 0;
}

int GeometryItem(AirCase& c)
{
    EditGeometry(c);
    c.rec.results.fanDiameter = c.rec.fan.diameter;
    return 0;
}

int CalculateItem(AirCase& c)
{
    if (CheckProcessType(c) != 0)
        return 0;
    // A heat curve without the properties of its streams gives no rating: air of no density or
    // heat capacity would carry any duty.
    for (int i = 0; i < c.points(); ++i) {
        const bool tube = PointPropertiesComplete(c.pp(i)), air = PointPropertiesComplete(c.ap(i));
        if (!tube || !air) {
            AirMessage(tube ? "Physical property data on the air side is not complete. Reenter "
                              "stream information or edit the heating curve"
                            : "Physical property data on the tube side is not complete. Reenter "
                              "stream information or edit the heating curve",
                       16);
            return 0;
        }
    }
    // A rating of impossible geometry is refused before anything is calculated: the case keeps
    // its results as they were and no data sheet is written. A design finds its own geometry.
    if (c.rec.general.calcMode != CalcDesign && CheckRatedGeometry(c) != 0)
        return 0;
    ClearPendingMsgs(c.rec);
    CalculateCase(c);
    if (c.rec.pendingMsgs[0] != 0)
        ShowPendingMsgs(c.rec);
    dataSheetFile(c);
    return 0;
}

int OutputMenu(AirCase& c)
{
    for (;;) {
        const int choice = menu("@YA02");
        if (choice < 1 || choice > 6)
            return 0;
        if (choice == 6) {
            BrowseDesignLog();
            continue;
        }
        Open_WordPad_Report(nullptr, nullptr);
        if (choice == 1) {
            SBUFFER streams[4];
            for (int k = 0; k < 4; ++k)
                std::memcpy(&streams[k], c.rec.streams[k], sizeof streams[k]);
            ShowStreamsData(streams, &c.info);
        } else if (choice == 2) {
            ShowHeatCurve(1, c.points(), &c.curve);
        } else if (choice == 3) {
            WriteResultsSummary(c);
        } else if (choice == 4) {
            dataSheetReport(c);
        } else {
            WriteZoneReport(c);
        }
        Close_Report();
    }
}

int PlotMenu(AirCase& c)
{
    const int n = c.points();
    const short unit = c.info.unitID;
    switch (doQuickMenu("HALDEN1.MSG", "BF01", "@BF00", 6, 50, -1, 0)) {
    case 1:
        PlotAirCoolerHeatCurve(n, unit, c);
        break;
    case 2:
        PlotHeatFluxProfile(n, unit, c);
        break;
    case 3:
        PlotLmtdProfile(n, unit, c);
        break;
    case 4:
        PlotTemperatureProfile(n, unit, c);
        break;
    case 5:
        PlotCoefficientProfile(n, unit, c);
        break;
    case 6:
        PlotAreaProfile(n, unit, c);
        break;
    default:
        break;
    }
    return 0;
}

bool AirCoolerSizing(AirCase& c, int* loadedMode)
{
    int loaded = 0;
    if (OpenCaseFile(c, &loaded) == 0)
        return false;
    // Column cases keep all four of their streams as temporary records.
    *loadedMode = c.info.exType;
    for (;;) {
        if (loaded) {
            showCaseMenu(c);
            break;
        }
        if (NewAirCoolerCase(c) == 0) {
            loaded = 1;
            continue;
        }
        if (AirMessage("Close sizing heat exchanger?", 4) == IdYesButton)
            return false;
    }
    if (AirMessage("Save changes?", 4) == IdYesButton)
        SaveCase(c);
    return true;
}

void RunAirCoolerCase(short unitId)
{
    auto c = std::make_unique<AirCase>();
    ClearCase(*c, unitId);
    short k = 0, h = 0, imm = 0, bip = 0, three = 0, changed = 0;
    chk_therm(unitId, &k, &h, &imm, &bip, &three, &changed);
    int loadedMode = -1;
    AirCoolerSizing(*c, &loadedMode);
    restore_therm(changed, k, h, imm, bip, three);
    SBUFFER empty {};
    Put_Stream_Rec(&empty, short(nstream + 1));
    Put_Stream_Rec(&empty, short(nstream + 2));
    if (loadedMode >= ModeCondenser && loadedMode <= ModeRecirculation) {
        Put_Stream_Rec(&empty, short(nstream + 3));
        Put_Stream_Rec(&empty, short(nstream + 4));
    }
}

} // namespace tav::aircool

int DoAirCooler5(short unitId)
{
    tav::aircool::RunAirCoolerCase(unitId);
    return 0;
}
