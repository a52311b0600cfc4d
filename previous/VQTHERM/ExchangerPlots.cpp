// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous exchanger module's plots: each builds its curves from the work records in the
/// user's units, hands an XY plot document to the main window and waits until the user has
/// closed it (without a main window nobody can look at it and it is released at once); and the
/// design log opened in the system's viewer.
#include "previous/VQTHERM/ExchangerPlots.h"

#include "basekit/DocHelpers.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkObArray.h"
#include "basekit/ProductDirs.h"
#include "platform/Host.h"
#include "platform/Process.h"
#include "previous/VQTHERM/ModuleTexts.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/viewframe4/NkXYDoc.h"
#include "resources/sharedres/ResourceChain.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace vq4::hx {

namespace {

PlotMenuPicker& plotMenuPicker()
{
    static PlotMenuPicker picker;
    return picker;
}

std::string moduleText(unsigned id)
{
    tav::res::ResourceScope scope(moduleResources());
    return tav::res::loadString(id);
}

int pointCount()
{
    // Within the records' 31 points, whatever the case file holds.
    return std::clamp(int(records().HeatCurveSpec.i16(curvesettings::NCUT_PTS)), 0,
                      int(MaxCurvePoints));
}

double zoneValue(int z, std::size_t field)
{
    return records().ZoneRecord.f64(zones::zone(z) + field);
}

/// Opens the document in a new window and waits while it is open.
void showPlot(PlotVals* values, const std::string& windowTitle)
{
    auto* document = new NkXYDoc(values);
    document->SetTitle(windowTitle);
    if (!LaunchNewDocument(document)) {
        delete document;
        return;
    }
    while (IsLiveNkXYDoc(document))
        ProcessMessages();
}

/// The x caption of the zone plots: "Zone Sector (1 - " and the last zone.
std::string zoneCaption(int zones)
{
    char tail[32];
    std::snprintf(tail, sizeof tail, "%d )", zones);
    return moduleText(33371) + tail;
}

int spawnViewer(const std::string& viewer, const std::string& file)
{
    // The viewer and the path go as two arguments: no character of either reaches a shell.
    return tav::startProgram({viewer, file}, false) == 0 ? 1 : 0;
}

FileViewerLauncher& viewerLauncher()
{
    static FileViewerLauncher launcher;
    return launcher;
}

} // namespace

void setPlotMenuPicker(PlotMenuPicker picker)
{
    plotMenuPicker() = std::move(picker);
}

void ShowPlotMenu()
{
    using Routine = void (*)();
    static const std::pair<unsigned, Routine> items[] = {{33375, nullptr},
                                                         {33373, PlotHeatCurves},
                                                         {33376, PlotZoneHeatFlux},
                                                         {33374, PlotZoneLMTD}};
    std::vector<std::string> texts;
    for (const auto& item : items)
        texts.push_back(moduleText(item.first));
    for (;;) {
        const int choice = plotMenuPicker() ? plotMenuPicker()(texts) : -1;
        if (choice <= 0 || choice > 3)
            return;
        items[choice].second();
    }
}

void PlotHeatCurves()
{
    const WorkRecords& r = records();
    const int n = pointCount() > 0 ? pointCount() : 0;
    auto* tube = new PlotSet(unsigned(n));
    auto* shellSide = new PlotSet(unsigned(n));
    for (int i = 0; i < n; ++i) {
        const double dh = GetHeatRate(r.htCrvProp.f64(curves::duty(i)), -1, -1);
        tube->x[i] = dh;
        shellSide->x[i] = dh;
        tube->y[i] =
            GetTemperature(r.htCrvProp.f64(curves::point(0, i) + curves::pointTemperature), -1);
        shellSide->y[i] =
            GetTemperature(r.htCrvProp.f64(curves::point(1, i) + curves::pointTemperature), -1);
    }
    tube->name = moduleText(33558);
    shellSide->name = moduleText(33557);
    auto* sets = new NkObArray;
    sets->Add(tube);
    sets->Add(shellSide);
    auto* values = new PlotVals(sets);
    char title[64];
    std::snprintf(title, sizeof title, "Heat Curve for Unit %d", state().selectedUnit);
    values->title = title;
    values->xLabel = std::string("Delta H (") + GetHeatStr(-1) + ")";
    values->yLabel = std::string("Temp (") + GetTemperatureStr(-1) + ")";
    showPlot(values, moduleText(33559));
}

void PlotZoneLMTD()
{
    const int zones = pointCount() > 1 ? pointCount() - 1 : 0;
    auto* set = new PlotSet(unsigned(zones));
    for (int i = 0; i < zones; ++i) {
        set->x[i] = i + 1;
        set->y[i] = GetDeltaT(zoneValue(i, 224), -1);
    }
    set->name = moduleText(33370);
    auto* sets = new NkObArray;
    sets->Add(set);
    auto* values = new PlotVals(sets);
    values->title = moduleText(33369);
    values->xLabel = zoneCaption(zones);
    values->yLabel = moduleText(33372) + GetDeltaTStr(-1);
    showPlot(values, moduleText(33369));
}

void PlotZoneHeatFlux()
{
    const int zones = pointCount() - 1 > 0 ? pointCount() - 1 : 0;
    auto* set = new PlotSet(unsigned(zones));
    for (int i = 0; i < zones; ++i) {
        set->x[i] = i + 1;
        set->y[i] = GetHeatFlux(zoneValue(i, 48) * zoneValue(i, 224), -1);
    }
    set->name = moduleText(33376);
    auto* sets = new NkObArray;
    sets->Add(set);
    auto* values = new PlotVals(sets);
    values->title = moduleText(33377);
    values->xLabel = zoneCaption(pointCount() - 1);
    values->yLabel = moduleText(33377) + GetHeatFluxStr(-1);
    showPlot(values, moduleText(33377));
}

std::string DesignLogPath()
{
    std::string path = GetJobPathPrefix();
    if (!path.empty() && path.back() == '/')
        path.pop_back();
    return path + "/design.dat";
}

void setFileViewerLauncher(FileViewerLauncher launcher)
{
    viewerLauncher() = std::move(launcher);
}

void ShowDesignLog()
{
    const std::string path = DesignLogPath();
    if (viewerLauncher()) {
        viewerLauncher()("xdg-open", path);
        return;
    }
    // Without a display there is no viewer to show the log: the command is logged.
    if (&tav::host() == &tav::headlessHost()) {
        tav::host().printMessage("xdg-open " + path);
        return;
    }
    spawnViewer("xdg-open", path);
}

} // namespace vq4::hx
