// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/kineticfit4/RateRegression.h"

#include "previous/kineticfit4/RateAnalysis.h"

namespace vq4 {

namespace {

// Keeps the one loaded analysis and the main menu's operation tables. The slot owns its object, so
// setting another analysis or deleting it frees the old one, and pointers fetched earlier become
// invalid. Menu functions take operation numbers from 1 and use op - 1 as the index into both
// tables.
RawRateRegObj*& loadedAnalysisSlot()
{
    static RawRateRegObj* loaded = nullptr;
    return loaded;
}

struct RateMenuEntry
{
    int control;
    const char* label;
};

// The row position is the operation number, while the control ids do not follow it: operation 8 is
// 4894 and operation 9 is 4881. Look controls up here and do not compute them.
const RateMenuEntry kRateMenu[RateMenuOperationCount] = {
    {4875, "Build new analysis"},        {4876, "Load existing analysis"},
    {4877, "Review loaded analysis"},    {4878, "Plot imported rate file data"},
    {4879, "Reaction kinetics"},         {4880, "Regression controls"},
    {4884, "Regression parameters"},     {4894, "Plot initial guess results"},
    {4881, "Perform regression"},        {4882, "Plot regression results"},
    {4883, "Report regression results"},
};

RateMenuHandler s_rateMenuHandlers[RateMenuOperationCount] = {};

} // namespace

RawRateRegObj* GetLoadedAnalysis()
{
    return loadedAnalysisSlot();
}

void DeleteLoadedAnalysis()
{
    delete loadedAnalysisSlot();
    loadedAnalysisSlot() = nullptr;
}

void SetLoadedAnalysis(RawRateRegObj* analysis)
{
    // Without this test, setting the analysis that is already loaded would delete it and then
    // store the dangling pointer.
    if (analysis == loadedAnalysisSlot())
        return;
    delete loadedAnalysisSlot();
    loadedAnalysisSlot() = analysis;
}

int RateMenuOperationControl(int op)
{
    return op >= 1 && op <= RateMenuOperationCount ? kRateMenu[op - 1].control : 0;
}

const char* RateMenuOperationLabel(int op)
{
    return op >= 1 && op <= RateMenuOperationCount ? kRateMenu[op - 1].label : "";
}

bool RateMenuOperationEnabled(int op, bool analysisLoaded, bool buildOrLoadRan)
{
    if (op == 1 || op == 2)
        return true;
    // Must come before the general rule, which would otherwise enable operation 8 for any loaded
    // analysis.
    if (op == 8)
        return analysisLoaded && buildOrLoadRan;
    return op >= 3 && op <= RateMenuOperationCount && analysisLoaded;
}

void SetRateMenuHandler(int op, RateMenuHandler handler)
{
    if (op >= 1 && op <= RateMenuOperationCount)
        s_rateMenuHandlers[op - 1] = handler;
}

RateMenuHandler GetRateMenuHandler(int op)
{
    return op >= 1 && op <= RateMenuOperationCount ? s_rateMenuHandlers[op - 1] : nullptr;
}

} // namespace vq4
