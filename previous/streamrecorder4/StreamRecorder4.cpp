// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream recorder plug-in "STREAM RECORDER": it copies its first inlet to its first outlet
/// and writes the inlet's values into the job's stream-recorder history (".SRI"/".SRR"): every
/// step of a dynamic run, or every n-th pass of a steady-state run, each set standing for a
/// given time.
#include "basekit/FileNames.h"
#include "basekit/JobConfig.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkDataArray.h"
#include "basekit/NkObArray.h"
#include "basekit/StringFuncs.h"
#include "platform/DynLib.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/reportkit4/BuildReportArray.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamHistory.h"
#include "previous/streamrecorder4/RecorderDlgMembers.h"
#include "previous/streamrecorder4/RecorderHistory.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "resources/sharedres/ResourceChain.h"

#include <string>
#include <vector>

namespace vq4 {

namespace {

constexpr const char* RecorderModelName = "STREAM RECORDER";
constexpr const char* RecorderReportTemplate = "SRECRPT";
constexpr unsigned RecorderMissingReportFile = 43070;
constexpr int RecorderRows = 4;
constexpr int RecorderReportRows = 3;

/// The unit, the frequency counter of steady-state passes, the time one recorded set stands for
/// (a dynamic time interval) and the flag that keeps earlier runs' records.
const UnitOpData RecorderTable[RecorderRows] = {
    {0, 0, 0, 0, nullptr},
    {1, 32776, 1, 0, "%u"},
    {2, 32777, 3, 54, "%10.2f"},
    {3, 32778, 0, 0, nullptr},
};

const tav::res::ResourceModule& recorderResources()
{
    static const tav::res::ResourceModule module = [] {
        tav::res::ResourceModule m("streamrecorder4");
        m.addString(32776, "Frequency counter");
        m.addString(32777, "Time step");
        m.addString(32778, "Save records from prior run ?");
        m.addString(32779, "Stream recorder histories can not\nbe plotted because all histories\n"
                           "have no more than one data point");
        m.addString(32780, "Stream Recorder History Plot");
        m.addString(43140, "Stream %u");
        return m;
    }();
    return module;
}

const UnitOpDataArray*& recorderReportData()
{
    static const UnitOpDataArray* data = nullptr;
    return data;
}

int recorderIdentity(std::vector<std::string>&,
                     std::string& out,
                     const std::string& format,
                     const std::string&,
                     int,
                     int)
{
    const std::string identity = RecorderUnitIdentity(recorderReportData());
    if (!identity.empty())
        FormatReportField(out, format, identity);
    return 1;
}

int recorderFrequency(std::vector<std::string>&,
                      std::string& out,
                      const std::string& format,
                      const std::string&,
                      int,
                      int)
{
    unsigned n = 0;
    const UnitOpDataArray* data = recorderReportData();
    if (data && data->UnloadUIntObj(n, RecorderTable[1]) && n != 0)
        FormatReportField(out, format, n);
    return 1;
}

int recorderTimeStep(std::vector<std::string>&,
                     std::string& out,
                     const std::string& format,
                     const std::string&,
                     int,
                     int)
{
    double step = 0.0;
    const UnitOpDataArray* data = recorderReportData();
    if (data && data->UnloadFloatObj(step, RecorderTable[2], 1) && step != 0.0)
        FormatReportField(out, format, step);
    return 1;
}

const BldRptTable RecorderReportTable[RecorderReportRows] = {
    {0, "streamrecorder4ID", recorderIdentity},
    {1, "FREQCOUNTER", recorderFrequency},
    {2, "TIMESTEP", recorderTimeStep},
};

StreamDataArray* firstStream(NkObArray* list)
{
    return list && list->GetSize() > 0 ? static_cast<StreamDataArray*>(list->GetAt(0)) : nullptr;
}

} // namespace

NkDataArray* RecorderXRefArray()
{
    const tav::res::ResourceScope scope(&recorderResources());
    auto* list = new NkDataArray;
    for (const UnitOpData& row : RecorderTable)
        list->Add(new UnitOpDataDescriptor(row, tav::res::loadString(row.m_LabelID)));
    return list;
}

int RecorderCalculate(
    UnitOpDataArray* data, NkObArray* inlets, NkObArray* outlets, unsigned pass, double timeStep)
{
    const tav::res::ResourceScope scope(&recorderResources());
    StreamDataArray* inlet = firstStream(inlets);
    StreamDataArray* outlet = firstStream(outlets);
    if (!inlet || !outlet || !inlet->GetStreamID())
        return 1;
    const unsigned recID = inlet->GetStreamID()->m_recID;
    StreamHistory history(GetStrRecorderIndexExt(), GetStrRecorderRecExt(), 2);
    const RecorderClock clock = ReadRecorderClock(timeStep);
    int keep = 0;
    if (data)
        data->UnloadBoolObj(keep, RecorderTable[3]);
    StartRecorderRun(history, recID, pass, clock, keep != 0);

    bool record = false;
    double time = 0.0;
    if (clock.dynamic) {
        record = true;
        time = timeStep + clock.now;
    } else {
        unsigned every = 0;
        if (data)
            data->UnloadUIntObj(every, RecorderTable[1]);
        if (every != 0 && pass % every == 0) {
            double interval = 0.0;
            if (data)
                data->UnloadFloatObj(interval, RecorderTable[2], 0);
            if (interval == 0.0)
                interval = 1.0;
            record = true;
            time = static_cast<double>(pass / every) * interval;
        }
    }
    if (record)
        history.Add(inlet, time);
    *outlet = *inlet;
    return 1;
}

int RecorderGetUserInput(unsigned userID, const std::string& label, UnitOpDataArray* data)
{
    const tav::res::ResourceScope scope(&recorderResources());
    // The dialog lives in the window library, loaded only to run it.
    tav::DynLib window;
    const auto run =
        window.open(tav::programDirectory() + "/streamrecorder4_gui.DLL")
            ? reinterpret_cast<RecorderInputDialogFn>(window.symbol("RecorderInputDialog"))
            : nullptr;
    if (!run) {
        tav::host().messageBox("The input dialog of the stream recorder cannot be shown here",
                               RecorderModelName, tav::MbOk | tav::MbIconInformation);
        return 2;
    }
    RecorderDlgMembers m;
    if (data) {
        data->UnloadUIntObj(m.m_Frequency, RecorderTable[1]);
        data->UnloadFloatObj(m.m_TimeStep, RecorderTable[2], 0);
        data->UnloadBoolObj(m.m_Keep, RecorderTable[3]);
        double step = 0.0;
        if (!data->UnloadFloatObj(step, RecorderTable[2], 0)) {
            // A new recorder: each set stands for one step of the dynamic run.
            data->LoadFloatObj(RecorderTable[2], GetDynamicTimeInterval(), 0);
            data->UnloadFloatObj(m.m_TimeStep, RecorderTable[2], 0);
        }
    }
    const int result = run(userID, label, &m);
    if (result == 1 && data) {
        data->LoadUIntObj(RecorderTable[1], m.m_Frequency);
        data->LoadFloatObj(RecorderTable[2], m.m_TimeStep, 0);
        data->LoadBoolObj(RecorderTable[3], m.m_Keep);
    }
    return result;
}

std::vector<std::string>* RecorderBuildReport(UnitOpDataArray* data)
{
    const tav::res::ResourceScope scope(&recorderResources());
    std::string path;
    if (!FindTavrinoFile(path, RecorderReportTemplate)) {
        PrintfMsgBox(RecorderMissingReportFile, RecorderReportTemplate);
        return nullptr;
    }
    recorderReportData() = data;
    auto* lines = new std::vector<std::string>;
    BuildReportArray(*lines, path, RecorderReportTable, RecorderReportRows);
    recorderReportData() = nullptr;
    return lines;
}

} // namespace vq4

extern "C" {

const char* UOPDLLGetName()
{
    return vq4::RecorderModelName;
}

NkDataArray* UOPDLLLoadXRefArray()
{
    return vq4::RecorderXRefArray();
}

int UOPDLLGetUserInput(unsigned,
                       unsigned userID,
                       const std::string& label,
                       vq4::UnitOpDataArray* data,
                       NkObArray*,
                       NkObArray*)
{
    return vq4::RecorderGetUserInput(userID, label, data);
}

int UOPDLLCalculate(unsigned,
                    unsigned,
                    const std::string&,
                    vq4::UnitOpDataArray* data,
                    NkObArray* inlets,
                    NkObArray* outlets,
                    unsigned pass,
                    double& timeStep)
{
    return vq4::RecorderCalculate(data, inlets, outlets, pass, timeStep);
}

std::vector<std::string>*
UOPDLLBuildReport(unsigned, unsigned, const std::string&, vq4::UnitOpDataArray* data)
{
    return vq4::RecorderBuildReport(data);
}

int UOPDLLPlotHistory(unsigned, unsigned, const std::string&, vq4::UnitOpDataArray*)
{
    const tav::res::ResourceScope scope(&vq4::recorderResources());
    return vq4::PlotRecorderHistory(GetStrRecorderIndexExt(), GetStrRecorderRecExt(), 32779, 32780);
}
}
