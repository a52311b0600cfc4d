// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run-control, convergence, dynamic-run and window flags of the job.
#include "engine/RunSettings.h"

#include "engine/jobreset.h"

#include <cstring>

float wegl = -5.0f;
float wegu = 0.0f;
float alpha = 0.7f;
std::int32_t loopmax = 40;
short moded = 3;
short lvis_pcorr = 1;
short lvis_model = 0;
short has_polymer = 0;
short StdLElec = 1;
short count_run = 0;
short ireflash = 0;
short ReflashAll = 0;
int nstr_rec = 0;
int nuop_rec = 0;
short nbipset = 1;
short DataBoxRun = 1;
short DataBoxRecy = 0;
short RerunFlag = 0;
short PSDOrder = 0;
short RecyclePlot = 0;
short HwtrP = 0;
short debug_file = 0;
short IResetInitialState = 0;
short OGOpen = 0;
short CheckFlow = 0;
short EquationBase = 0;
short EquationStepsExplicit = 0;
short MainStages = 0;
float overall_time = 0.0f;
float BatcStartTime = 0.0f;
short OTSTimerON = 0;
short RunningDynaPressInit = 0;
short RunningDynaPress = 0;
short RunDIERSSim = 0;
short Esc_DIERS = 0;
short InitializingFlows = 1;
double ShutOffMassFlow = 1.23e-8;
short DelayPIDC = 0;
short TakeSnapShotBeforeRun = 1;
float LightEndCutPt = 0.0f;
short IPerformMonitor = 0;
short SimMoveScale = 1;
short ShowErrorColor = 1;
short CutStreamsInRed = 1;
char RecipeName[80] = {};

namespace tav {

void resetRunSettings()
{
    wegl = -5.0f;
    wegu = 0.0f;
    alpha = 0.7f;
    loopmax = 40;
    moded = 3;
    lvis_pcorr = 1;
    lvis_model = 0;
    has_polymer = 0;
    StdLElec = 1;
    count_run = ireflash = ReflashAll = 0;
    nstr_rec = nuop_rec = 0;
    nbipset = 1;
    DataBoxRun = 1;
    DataBoxRecy = RerunFlag = PSDOrder = RecyclePlot = HwtrP = debug_file = 0;
    IResetInitialState = OGOpen = CheckFlow = EquationBase = MainStages = 0;
    EquationStepsExplicit = 0;
    overall_time = BatcStartTime = 0.0f;
    OTSTimerON = RunningDynaPressInit = RunningDynaPress = RunDIERSSim = Esc_DIERS = 0;
    InitializingFlows = 1;
    ShutOffMassFlow = 1.23e-8;
    DelayPIDC = 0;
    TakeSnapShotBeforeRun = 1;
    LightEndCutPt = 0.0f;
    IPerformMonitor = 0;
    SimMoveScale = ShowErrorColor = CutStreamsInRed = 1;
    std::memset(RecipeName, 0, sizeof(RecipeName));
}

namespace {

const bool registered = (registerJobReset(resetRunSettings), true);

} // namespace

} // namespace tav
