// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine's flashes, property routines and stream reflash as the stream classes reach them:
/// installed by the engine's start-up install. The routines the engine does not export yet (the
/// heating values and the pH of an electrolyte stream) stay empty, and the stream classes give 0
/// for them.
#include "previous/legacycalc/RellFlash.h"
#include "previous/legacycalc/RellProps.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/StreamReflash.h"
#include "previous/streamkit4/StreamEngine.h"

namespace vq4 {

void InstallStreamEngineEntries()
{
    StreamEngineEntries e;
    e.Get3PhaseFlag = Get3PhaseFlag;
    e.TPFlash = TPFlash;
    e.LLVTPFlash = LLVTPFlash;
    e.LDense = LDense;
    e.VDense = VDense;
    e.Entropy = Entropy;
    e.Cp = Cp;
    e.Cv = Cv;
    e.ZFactor = ZFactor;
    e.LVisco = LVisco;
    e.GVisco = GVisco;
    e.Lthc = Lthc;
    e.Vthc = Vthc;
    e.SurfaceTension = SurfaceTension;
    e.VP = VP;
    e.RVP = RVP;
    e.FlashPoint = FlashPoint;
    e.PourPoint = PourPoint;
    e.RellReflashStream = RellReflashStream;
    setStreamEngineEntries(e);
}

} // namespace vq4
