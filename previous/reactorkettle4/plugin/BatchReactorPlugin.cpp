// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exports of the batch reactor plug-in, "BATCH REAC", as the unit-operation host calls
/// them: the model name, the parameter table, the input, one calculation step, the report and
/// the history plot.
#include "basekit/NkDataArray.h"
#include "platform/DynLib.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/reactorkettle4/BatchCalculate.h"
#include "previous/reactorkettle4/BatchParams.h"
#include "previous/reactorkettle4/BatchReport.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <string>
#include <vector>

extern "C" {

const char* UOPDLLGetName()
{
    return vq4::BatchModelName;
}

NkDataArray* UOPDLLLoadXRefArray()
{
    return vq4::LoadBatchXRefArray();
}

int UOPDLLGetUserInput(unsigned,
                       unsigned userID,
                       const std::string& label,
                       vq4::UnitOpDataArray* data,
                       NkObArray* inlets,
                       NkObArray* outlets)
{
    // The menu and its dialogs live in the plug-in's window library, loaded only to run them.
    using MenuFn =
        int (*)(unsigned, const std::string&, vq4::UnitOpDataArray*, NkObArray*, NkObArray*);
    tav::DynLib window;
    const auto menu = window.open(tav::programDirectory() + "/reactorkettle4_gui.DLL")
                          ? reinterpret_cast<MenuFn>(window.symbol("BatchInputMenu"))
                          : nullptr;
    if (!menu) {
        tav::host().messageBox("The input menu of the batch reactor cannot be shown here",
                               vq4::BatchModelName, tav::MbOk | tav::MbIconInformation);
        return 2;
    }
    return menu(userID, label, data, inlets, outlets);
}

int UOPDLLCalculate(unsigned recID,
                    unsigned userID,
                    const std::string& label,
                    vq4::UnitOpDataArray* data,
                    NkObArray* inlets,
                    NkObArray* outlets,
                    unsigned runStep,
                    double& timeStep)
{
    return vq4::BatchReactorCalculate(recID, userID, label, data, inlets, outlets, runStep,
                                      timeStep);
}

std::vector<std::string>*
UOPDLLBuildReport(unsigned, unsigned, const std::string&, vq4::UnitOpDataArray* data)
{
    return vq4::BatchBuildReport(data);
}

int UOPDLLPlotHistory(unsigned histUnit,
                      unsigned shownUnit,
                      const std::string&,
                      vq4::UnitOpDataArray* data)
{
    // The settings sheet and the scale-factor grid live in the window library too.
    using PlotFn = int (*)(unsigned, unsigned, vq4::UnitOpDataArray*);
    tav::DynLib window;
    const auto plot = window.open(tav::programDirectory() + "/reactorkettle4_gui.DLL")
                          ? reinterpret_cast<PlotFn>(window.symbol("BatchHistoryPlot"))
                          : nullptr;
    if (!plot) {
        tav::host().messageBox("The history plot of the batch reactor cannot be shown here",
                               vq4::BatchModelName, tav::MbOk | tav::MbIconInformation);
        return 0;
    }
    return plot(histUnit, shownUnit, data);
}
}
