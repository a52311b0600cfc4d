// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The module's dialogs of this window layer, installed under the names its menus and input
/// screens run them by (a name not installed answers Cancel, as in a headless run), and the
/// catalogue menus, the stream picker and the unit picker of its set-up and driver.
#include "basekit/NkObArray.h"
#include "engine/UpCalls.h"
#include "engine/idnames.h"
#include "platform/Files.h"
#include "platform/qt/DocView.h"
#include "previous/VQTHERM/CaseStreams.h"
#include "previous/VQTHERM/ExchangerPlots.h"
#include "previous/VQTHERM/InputReprint.h"
#include "previous/VQTHERM/InputSequence.h"
#include "previous/VQTHERM/ModuleEntry.h"
#include "previous/VQTHERM/ModuleTexts.h"
#include "previous/VQTHERM/UserFluidData.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/VQTHERM/gui/CaseKindDlg.h"
#include "previous/VQTHERM/gui/DesignParamsDlg.h"
#include "previous/VQTHERM/gui/ExchangerOptionsDlg.h"
#include "previous/VQTHERM/gui/ExchangerTemplates.h"
#include "previous/VQTHERM/gui/FinnedTubeSheet.h"
#include "previous/VQTHERM/gui/GeneralInfoSheet.h"
#include "previous/VQTHERM/gui/HeatCurveTableDlg.h"
#include "previous/VQTHERM/gui/InputDialogs.h"
#include "previous/VQTHERM/gui/MaterialsDlg.h"
#include "previous/VQTHERM/gui/ReboilerDialogs.h"
#include "previous/VQTHERM/gui/StreamDataSheet.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/basekit4/gui/WindowHelpers4.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/gui/StreamDlg.h"
#include "resources/sharedres/ResourceChain.h"

#include <QPoint>

#include <string>
#include <vector>

namespace vq4::hx {

namespace {

/// The one-side utility dialog on the set-up's values: 1 on OK (the values written back).
int runOneSideUtility()
{
    UtilityValues& v = utilityValues();
    UtilityOptions o;
    o.processSide = short(v.processSide);
    o.utilityPressureDrop = v.utilityPressureDrop;
    o.utilityMode = short(v.utilityMode);
    o.utilityOutletTemperature = v.utilityOutletTemperature;
    o.utilityOutletVapourFraction = v.utilityOutletVapourFraction;
    if (DoUtilityOptionsDlg(&o, 0, 2) != 1)
        return 0;
    v.processSide = o.processSide;
    v.utilityPressureDrop = o.utilityPressureDrop;
    v.utilityMode = o.utilityMode;
    v.utilityOutletTemperature = o.utilityOutletTemperature;
    v.utilityOutletVapourFraction = o.utilityOutletVapourFraction;
    return 1;
}

/// The column utility dialog (the exchanger options of a column case) on the set-up's values:
/// 1 on OK (the values written back).
int runColumnUtility()
{
    UtilityValues& v = utilityValues();
    ExchangerOptions o;
    o.processSide = short(v.processSide);
    o.utilityPressureDrop = v.utilityPressureDrop;
    o.processInletPressure = v.processInletPressure;
    o.utilityMode = short(v.utilityMode);
    o.utilityOutletTemperature = v.utilityOutletTemperature;
    o.utilityOutletVapourFraction = v.utilityOutletVapourFraction;
    o.reboilerMode = short(v.processMode);
    o.processOutletTemperature = v.processOutletTemperature;
    o.processOutletVapourFraction = v.processOutletVapourFraction;
    if (DoExchangerOptionsDlg(&o, 0, 2, records().htxrInfo.i16(info::exType)) != 1)
        return 0;
    v.processSide = o.processSide;
    v.utilityPressureDrop = o.utilityPressureDrop;
    v.processInletPressure = o.processInletPressure;
    v.utilityMode = o.utilityMode;
    v.utilityOutletTemperature = o.utilityOutletTemperature;
    v.utilityOutletVapourFraction = o.utilityOutletVapourFraction;
    v.processMode = o.reboilerMode;
    v.processOutletTemperature = o.processOutletTemperature;
    v.processOutletVapourFraction = o.processOutletVapourFraction;
    return 1;
}

/// The stream dialog over the streams of the ids; a stream the drawing has no object for is
/// shown by its record id without a name.
void editStreams(int count, const short* ids)
{
    NkObArray streams;
    for (int k = 0; k < count; ++k) {
        const unsigned id = unsigned(ids[k]);
        if (const NkStream* stream = FindStreamByRecID(id))
            streams.Add(new StreamID(stream));
        else
            streams.Add(new StreamID(id, int(id), std::string()));
    }
    StreamDlg dialog(streams, nullptr, 0, 0);
    dialog.DoModal();
}

/// The items of a catalogue menu of the keyed message file's text: the heading (the line of the
/// key's two letters and "00") first, at position 0, which goes back to the caller, then the
/// '|'-separated items of the line of "01" at positions 1 on. Empty without the "01" line.
std::vector<std::string> exchangerMenuItems(const std::string& text, const char* key)
{
    std::string k = key ? key : "";
    if (!k.empty() && k[0] == '@')
        k.erase(0, 1);
    std::vector<std::string> items;
    if (k.size() < 2)
        return items;
    const std::string letters = k.substr(0, 2);
    // The text after a key at the start of a line, to the line's end ("" when not there).
    const auto lineOf = [&text](const std::string& lineKey, bool& found) {
        found = false;
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = text.find_first_of("\r\n", at);
            if (end == std::string::npos)
                end = text.size();
            if (text.compare(at, lineKey.size(), lineKey) == 0) {
                found = true;
                return text.substr(at + lineKey.size(), end - at - lineKey.size());
            }
            at = text.find_first_not_of("\r\n", end);
            if (at == std::string::npos)
                break;
        }
        return std::string();
    };
    bool hasHeading = false, hasItems = false;
    const std::string heading = lineOf(letters + "00", hasHeading);
    const std::string list = lineOf(letters + "01", hasItems);
    if (!hasItems)
        return items;
    items.push_back(heading);
    for (std::size_t from = 0;;) {
        const std::size_t bar = list.find('|', from);
        items.push_back(
            list.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos)
            break;
        from = bar + 1;
    }
    return items;
}

/// The catalogue menu as a pop-up menu at the centre of the main window: the position chosen.
/// Without an application to show it in the menu answers 0 (go back), as a headless run does;
/// a dismissed menu goes back to its caller too, so that no menu loop can spin. A file or key
/// without items answers -1.
int showExchangerMenu(const char* file, const char* key, const char*)
{
    if (AfxGetApp() == nullptr)
        return 0;
    std::string text;
    (void)tav::readFile(GetSystemPathPrefix() + (file ? file : ""), text);
    std::vector<std::string> labels = exchangerMenuItems(text, key);
    if (labels.empty())
        return -1;
    std::vector<unsigned> ids;
    for (std::size_t k = 0; k < labels.size(); ++k)
        ids.push_back(unsigned(k + 1));
    QPoint centre(0, 0);
    const int chosen = DoPopupMenu(labels, ids, centre, -1);
    return chosen < 0 ? 0 : chosen;
}

/// The first id picked in the run view's selection window (typed or clicked on the drawing)
/// with the module's prompt, 0 when cancelled. The window, not the single click, so that the
/// pick can be typed.
int pickExchangerStream()
{
    tav::res::ResourceScope scope(moduleResources());
    std::string prompt = tav::res::loadString(33439);
    short ids[2] = {0, 0};
    return Sel_Stream_Ids(ids, 2, prompt.data()) >= 1 ? ids[0] : 0;
}

int pickExchangerUnit()
{
    tav::res::ResourceScope scope(moduleResources());
    std::string prompt = tav::res::loadString(33421);
    short types[4] = {7, 12, 20, 21};
    short ids[2] = {0, 0};
    return Sel_Unit_Ids(ids, 2, 4, types, prompt.data()) >= 1 ? ids[0] : 0;
}

const char* const InstalledDialogNames[] = {"EditHeatCurveTableTube",
                                            "EditHeatCurveTableShell",
                                            "EditGeneralOptions",
                                            "EditHeatCurveParams",
                                            "EditShellParams",
                                            "EditTubeParams",
                                            "EditBaffles",
                                            "EditNozzles",
                                            "EditClearances",
                                            "EditHeatCurveMode",
                                            "EditUserStreamData",
                                            "EditExchangerParameters",
                                            "EditKettleInfo",
                                            "RunThermosyphonDialog",
                                            "EditReportSelection",
                                            "EditMaterials",
                                            "EditFinMethods",
                                            "EditFinnedTube",
                                            "EditOneSideUtility",
                                            "EditColumnUtility",
                                            "EditDesignParams",
                                            "ReportOptionsForm"};
} // namespace

extern "C" void InstallExchangerDialogs()
{
    vq4::hx::InstallExchangerTemplates();
    setModuleDialog("EditHeatCurveTableTube", [] { return EditHeatCurveTable(1); });
    setModuleDialog("EditHeatCurveTableShell", [] { return EditHeatCurveTable(0); });
    setModuleDialog("EditGeneralOptions",
                    [] { return DoGeneralInfoSheet(records().General.data(), 0, 2); });
    setModuleDialog("EditHeatCurveParams",
                    [] { return EditHeatCurveParams(records().HeatCurveSpec.data(), 0, 2); });
    setModuleDialog("EditShellParams",
                    [] { return EditShellParams(records().ShellGeo.data(), 0, 2); });
    setModuleDialog("EditTubeParams",
                    [] { return EditTubeParams(records().TubeGeo.data(), 0, 2); });
    setModuleDialog("EditBaffles",
                    [] { return DoBaffleParamsDlg(records().Baffles.data(), 0, 2); });
    setReprintSectionDialog([](std::array<unsigned char, 14>& marks) {
        return DoReprintSelectionDlg(marks.data(), 0, 2);
    });
    setModuleDialog("EditNozzles", [] { return DoNozzleParamsDlg(records().Nozzle.data(), 0, 2); });
    setModuleDialog("EditClearances",
                    [] { return DoClearanceParamsDlg(records().Clearance.data(), 0, 2); });
    // The user's own fluid data: the heat-duty choice and load lead the record.
    setModuleDialog("EditHeatCurveMode", [] { return DoHeatCurveModeDlg(&userFluidData(), 0, 2); });
    setModuleDialog("EditExchangerParameters",
                    [] { return EditExchangerParameters(records().Miscellaneous.data(), 0, 2); });
    setModuleDialog("EditUserStreamData", [] { return EditUserStreamData(userFluidData(), 0, 2); });
    // The reboilers' data, for the input steps of a kettle or a thermosyphon.
    setModuleDialog("EditKettleInfo", [] { return EditKettleInfo(); });
    setModuleDialog("RunThermosyphonDialog", [] { return RunThermosyphonDialog(); });
    setModuleDialog("EditReportSelection", [] { return EditReportSelection(); });
    // The plot menu pops up at the centre of the main window.
    setPlotMenuPicker([](const std::vector<std::string>& items) {
        std::vector<std::string> labels = items;
        QPoint centre(0, 0);
        std::vector<unsigned> ids;
        for (std::size_t k = 0; k < items.size(); ++k)
            ids.push_back(unsigned(k + 1));
        return DoPopupMenu(labels, ids, centre, -1);
    });
    setModuleDialog("EditMaterials", [] { return EditMaterials(records().Material.data(), 0, 2); });
    setModuleDialog("EditFinMethods",
                    [] { return EditFinMethods(records().FinnedTube.data(), 0, 2); });
    setModuleDialog("EditFinnedTube",
                    [] { return EditFinnedTube(records().FinnedTube.data(), 0, 2); });
    setModuleDialog("EditOneSideUtility", runOneSideUtility);
    setModuleDialog("EditColumnUtility", runColumnUtility);
    setStreamEditor(editStreams);
    setCaseKindDialog(DoCaseKindDlg);
    // The driver's, the results' and the report's menus, and the picks of the set-up.
    setCatalogueMenu(showExchangerMenu);
    setStreamPicker(pickExchangerStream);
    setUnitPicker(pickExchangerUnit);
    // The design limits, edited from the design command.
    setModuleDialog("EditDesignParams", [] { return EditDesignParameters(); });
    // The report menu's options: the report labels of MechDesign in their dialog, copied back
    // on OK.
    setModuleDialog("ReportOptionsForm", [] {
        ReportLabelRecord labels = ReportLabelsFromRecords();
        if (EditReportLabels(labels, 2) != 1)
            return 0;
        StoreReportLabels(labels);
        return 1;
    });
}

extern "C" void RemoveExchangerDialogs()
{
    for (const char* name : InstalledDialogNames)
        setModuleDialog(name, {});
    setReprintSectionDialog({});
    setPlotMenuPicker({});
    setStreamEditor({});
    setCaseKindDialog({});
    setCatalogueMenu({});
    setStreamPicker({});
    setUnitPicker({});
}

} // namespace vq4::hx
