// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The up-call slots of the engine and the wrappers that call them only when they are set.
#include "engine/UpCalls.h"

#include "engine/OutsideLinks.h"

int (*pFcnSelStrOnPFD)(short*, int, char*) = nullptr;
int (*pFcnSelUopOnPFD)(short*, int, int, short*, char*) = nullptr;
void (*pFcnGetFlowboardSectn)(short*, short*, short, short*, short*, short) = nullptr;
short (*pFcnGetFlowboardStrID)(short*) = nullptr;
short (*pFcnGetFlowboardUopID)(short*) = nullptr;
void (*pFcnGetFlowboardIOStr)(short, short*, short*) = nullptr;
short (*pFcnSelStr)(short*, short) = nullptr;
short (*pFcnSelUop)(short*, short) = nullptr;
void (*pFcnRefreshDataBoxes)() = nullptr;
void (*pOPCPump)(bool) = nullptr;
void (*pExecDataMap)(int, int, std::FILE*) = nullptr;
int (*pDataMapExist)() = nullptr;
void (*pFcnAutoFlowboard)() = nullptr;
void (*pFcnColorCurStr)() = nullptr;
int (*pExcelForReportAndXYPlot)(char*, char*, int) = nullptr;
int (*pExcelForReportAndXYPlotEx)(char*, char*, double, double, int) = nullptr;
short (*pExcelLab)(short, char*) = nullptr;
short (*pCompEdit)(short) = nullptr;
void (*pKillOTSTimer)() = nullptr;
void (*pDynaRunFrom0)() = nullptr;
void (*pDynaRestore0)() = nullptr;
void (*pHideFlowsheetToolTip)() = nullptr;
void (*pColorIdBox)(short, short, short) = nullptr;
void (*pUncolorIdBox)(short, short) = nullptr;
short (*pFillUpMatrix)(short) = nullptr;
void (*pEditSpeadExpData)(char*) = nullptr;
short (*pCompPlot)(short) = nullptr;
short (*pCompPrint)(short) = nullptr;
void (*pVQXSimRunAll)() = nullptr;
short (*pUpdateTopologyFromFlowsheet)() = nullptr;
short (*ptr_RunTavrinoSimulation)(short*, short, short) = nullptr;

int SelectStreamsOnPFD(short* ids, int max, char* what)
{
    return pFcnSelStrOnPFD ? pFcnSelStrOnPFD(ids, max, what) : 0;
}

int SelectUnitOpsOnPFD(short* ids, int max, int ntypes, short* types, char* what)
{
    return pFcnSelUopOnPFD ? pFcnSelUopOnPFD(ids, max, ntypes, types, what) : 0;
}

short Select_Streams(short* ids, short max)
{
    return pFcnSelStr ? pFcnSelStr(ids, max) : short(0);
}

short Select_Uops(short* ids, short max)
{
    return pFcnSelUop ? pFcnSelUop(ids, max) : short(0);
}

short Get_Flowsheet_Stream_IDs(short* ids)
{
    return pFcnGetFlowboardStrID ? pFcnGetFlowboardStrID(ids) : short(0);
}

short Get_Flowsheet_Unit_IDs(short* ids)
{
    return pFcnGetFlowboardUopID ? pFcnGetFlowboardUopID(ids) : short(0);
}

void Get_Flowsheet_IO_Streams(short unit, short* inlets, short* outlets)
{
    if (pFcnGetFlowboardIOStr)
        pFcnGetFlowboardIOStr(unit, inlets, outlets);
}

void OPCPump(bool passStart)
{
    if (pOPCPump)
        pOPCPump(passStart);
}

void ExecDataMap(int mode, int second, std::FILE* file)
{
    if (pExecDataMap)
        pExecDataMap(mode, second, file);
}

int JobHasDataMaps()
{
    return pDataMapExist ? pDataMapExist() : 0;
}

void RefreshDataBoxes()
{
    if (pFcnRefreshDataBoxes)
        pFcnRefreshDataBoxes();
}

int Sel_Stream_Ids(short* ids, int max, char* what)
{
    // Where only the drawing's picks are there (a previous job's run view lends them), the user
    // picks there, with the prompt.
    if (!pFcnSelStr && pFcnSelStrOnPFD)
        return SelectStreamsOnPFD(ids, max, what);
    return Select_Streams(ids, short(max));
}

void Lock_Menu()
{}

void Unlock_Menu()
{
    // The hosts here hold no mouse capture across a modal message box: the Qt host releases any
    // grab when it opens the box, and the headless host has none, so nothing is left to release.
}
