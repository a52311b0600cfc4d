// SPDX-License-Identifier: GPL-3.0-or-later
#include "compmgmt/chk_therm.h"
#include "engine/UnitType.h"
#include "engine/layouts/HeatexParams.h"
#include "engine/recstore.h"
#include "exchangers/common/MessageCatalogue.h"
#include "exchangers/vqtherm5/Driver.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/VqTherm5.h"

#include <cstring>

using tav::UnitType;

namespace {

using vqt::module;

/// The first stream id above the job's highest one whose record holds neither flow nor enthalpy.
short firstFreeStream()
{
    for (int id = nstream + 1; id < MaxRecords; ++id) {
        SBUFFER s {};
        if (Get_Stream_Rec(&s, short(id)) != 0 || (s.total_flow == 0.0f && s.enthalpy == 0.0f))
            return short(id);
    }
    return short(nstream + 1);
}

void clearStream(int id)
{
    if (id <= 0 || id >= MaxRecords)
        return;
    SBUFFER empty {};
    Put_Stream_Rec(&empty, short(id));
}

/// Resets the mode settings of an entry point.
void resetModes()
{
    vqt::HX_MODULE& m = module();
    m.editFlag = 0;
    m.moduleRunFlag = 0;
    m.printFlag = 0;
    m.simData = nullptr;
}

/// A dynamic run: rates into a module-owned record and hands out the zones' shell coefficients.
void dynamicRun(short unit, int kind, HTXRDynSimData** zones, int* count)
{
    HTXRSimData own {};
    module().moduleRunFlag = 1;
    module().simData = &own;
    ExchangerDispatch(unit, kind);
    resetModes();
    const int n = module().dynamicCount;
    if (count)
        *count = n;
    for (int i = 0; i < n && zones; ++i)
        if (zones[i])
            zones[i]->uShell = module().dynamic[i][1];
}

} // namespace

void ExchangerDispatch(short unit, int kind)
{
    vqt::HX_MODULE& m = module();
    m.unitID = unit;
    m.workbookCounter = 0;
    m.scratchBase = firstFreeStream();
    VQT_Open_Msg("halden0.msg");
    vqt::AllocateBlocks();

    short k = 0, h = 0, imm = 0, bip = 0, three = 0, changed = 0;
    chk_therm(unit, &k, &h, &imm, &bip, &three, &changed);
    vqt::ExchangerDriver(kind);
    restore_therm(changed, k, h, imm, bip, three);

    // The pass counts go back into the unit only from module data that exist: a unit whose
    // editing did not happen must not have its passes set to zero.
    if (m.editFlag && m.newID == 1) {
        EBUFFER rec {};
        Get_Unit_Rec(&rec, unit);
        if (rec.type == UnitType::HeatExchanger) {
            const vqt::Blocks& b = vqt::blocks();
            rec.params[tav::htxr::ShellFactor] = float(b.shell.i16(vqt::HX_SHELL::shellPasses));
            rec.params[tav::htxr::TubePassesPerShell] =
                float(b.tube.i16(vqt::HX_TUBES::tubePasses));
        }
        Put_Unit_Rec(&rec, unit);
    }
    for (int id = nstream + 1; id <= nstream + 4; ++id)
        clearStream(id);
    vqt::FreeBlocks();
    for (int id = m.scratchBase; id < m.scratchBase + 10; ++id)
        clearStream(id);
    VQT_Close_Msg();
}

int DoVQTherm5(short unit)
{
    ExchangerDispatch(unit, 0);
    resetModes();
    return 0;
}

int DoDoublePipe5(short unit)
{
    ExchangerDispatch(unit, 1);
    resetModes();
    return 0;
}

void EditHTXRSimInput(short unit)
{
    module().editFlag = 1;
    ExchangerDispatch(unit, 0);
    resetModes();
}

void EditDPHXSimInput(short unit)
{
    module().editFlag = 1;
    ExchangerDispatch(unit, 1);
    resetModes();
}

void RunHTXRSimulation(short unit, HTXRSimData* data)
{
    module().moduleRunFlag = 1;
    module().simData = data;
    ExchangerDispatch(unit, 0);
    resetModes();
}

void RunDPHXSimulation(short unit, HTXRSimData* data)
{
    module().moduleRunFlag = 1;
    module().simData = data;
    ExchangerDispatch(unit, 1);
    resetModes();
}

void RunHTXRDynSimulation(short unit, HTXRDynSimData** zones, int* count)
{
    dynamicRun(unit, 0, zones, count);
}

void RunDPHXDynSimulation(short unit, HTXRDynSimData** zones, int* count)
{
    dynamicRun(unit, 1, zones, count);
}

void printHTXRSim(short unit)
{
    module().printFlag = 1;
    ExchangerDispatch(unit, 0);
    resetModes();
}

void printDPHXSim(short unit)
{
    module().printFlag = 1;
    ExchangerDispatch(unit, 1);
    resetModes();
}

void PrintHTXRSimErrMsg(short unit, bool asWarnings)
{
    module().moduleRunFlag = 4;
    module().keptAsWarnings = asWarnings;
    ExchangerDispatch(unit, 0);
    module().keptAsWarnings = false;
    resetModes();
}

void PrintDPHXSimErrMsg(short unit, bool asWarnings)
{
    module().moduleRunFlag = 4;
    module().keptAsWarnings = asWarnings;
    ExchangerDispatch(unit, 1);
    module().keptAsWarnings = false;
    resetModes();
}

std::vector<std::string> KeptRunMessages(short unit, bool doublePipe, bool asWarnings)
{
    std::vector<std::string> texts;
    module().keptTexts = &texts;
    if (doublePipe)
        PrintDPHXSimErrMsg(unit, asWarnings);
    else
        PrintHTXRSimErrMsg(unit, asWarnings);
    module().keptTexts = nullptr;
    return texts;
}

void WriteFoulingFactors(short unit, double tubeFouling, double shellFouling)
{
    module().moduleRunFlag = 3;
    module().foulingToWrite[0] = tubeFouling;
    module().foulingToWrite[1] = shellFouling;
    ExchangerDispatch(unit, 0);
    resetModes();
}
