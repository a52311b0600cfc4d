// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The time delay plug-in "TIME DELAY": a dead time in a stream. Every inlet state goes into the
/// job's time-delay history (".TDI"/".TDR") and the outlet takes the inlet's state of one delay
/// earlier; until there is one, the outlet holds no values.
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

#include <memory>
#include <string>
#include <vector>

namespace vq4 {

namespace {

constexpr const char* DelayModelName = "TIME DELAY";
constexpr const char* DelayReportTemplate = "TDLYRPT";
constexpr unsigned DelayMissingReportFile = 43070;
constexpr int DelayRows = 3;
constexpr int DelayReportRows = 2;

/// The unit, the dead time (a dynamic time interval) and the flag that keeps earlier runs'
/// records.
const UnitOpData DelayTable[DelayRows] = {
    {0, 0, 0, 0, nullptr},
    {1, 32776, 3, 54, "%10.2f"},
    {2, 32777, 0, 0, nullptr},
};

const tav::res::ResourceModule& delayResources()
{
    static const tav::res::ResourceModule module = [] {
        tav::res::ResourceModule m("timedelay4");
        m.addString(32776, "Time delay");
        m.addString(32777, "Save records from prior run ?");
        m.addString(32778, "Time delay histories can not\nbe plotted because all histories\n"
                           "have no more than one data point");
        m.addString(32779, "Time Delay History Plot");
        m.addString(43140, "Stream %u");
        return m;
    }();
    return module;
}

const UnitOpDataArray*& delayReportData()
{
    static const UnitOpDataArray* data = nullptr;
    return data;
}

int delayIdentity(std::vector<std::string>&,
                  std::string& out,
                  const std::string& format,
                  const std::string&,
                  int,
                  int)
{
    const std::string identity = RecorderUnitIdentity(delayReportData());
    if (!identity.empty())
        FormatReportField(out, format, identity);
    return 1;
}

int delayTime(std::vector<std::string>&,
              std::string& out,
              const std::string& format,
              const std::string&,
              int,
              int)
{
    double delay = 0.0;
    const UnitOpDataArray* data = delayReportData();
    if (data && data->UnloadFloatObj(delay, DelayTable[1], 1) && delay != 0.0)
        FormatReportField(out, format, delay);
    return 1;
}

const BldRptTable DelayReportTable[DelayReportRows] = {
    {0, "timedelay4ID", delayIdentity},
    {1, "TIMEDELAY", delayTime},
};

StreamDataArray* firstDelayStream(NkObArray* list)
{
    return list && list->GetSize() > 0 ? static_cast<StreamDataArray*>(list->GetAt(0)) : nullptr;
}

} // namespace

NkDataArray* DelayXRefArray()
{
    const tav::res::ResourceScope scope(&delayResources());
    auto* list = new NkDataArray;
    for (const UnitOpData& row : DelayTable)
        list->Add(new UnitOpDataDescriptor(row, tav::res::loadString(row.m_LabelID)));
    return list;
}

int DelayCalculate(
    UnitOpDataArray* data, NkObArray* inlets, NkObArray* outlets, unsigned pass, double timeStep)
{
    {
        const tav::res::ResourceScope scope(&delayResources());
        StreamDataArray* inlet = firstDelayStream(inlets);
        StreamDataArray* outlet = firstDelayStream(outlets);
        if (!inlet || !outlet || !inlet->GetStreamID())
            return 1;
        const unsigned recID = inlet->GetStreamID()->m_recID;
        StreamHistory history(GetTimeDelayIndexExt(), GetTimeDelayRecExt(), 2);
        const RecorderClock clock = ReadRecorderClock(timeStep);
        int keep = 0;
        if (data)
            data->UnloadBoolObj(keep, DelayTable[2]);
        StartRecorderRun(history, recID, pass, clock, keep != 0);

        const double time = clock.dynamic ? timeStep + clock.now : static_cast<double>(pass);
        double delay = 0.0;
        if (data)
            data->UnloadFloatObj(delay, DelayTable[1], 0);
        if (delay == 0.0) {
            *outlet = *inlet;
        } else {
            std::unique_ptr<StreamDataArray> earlier(history.LoadTimeValueRec(recID, time - delay));
            if (earlier) {
                *outlet = *earlier;
            } else {
                // Nothing that old yet: the outlet keeps only its identity.
                const StreamID* id = outlet->GetStreamID();
                const StreamDataArray empty(id ? id->m_recID : 0, id ? id->m_userID : 0,
                                            id ? id->m_label : std::string());
                *outlet = empty;
            }
        }
        history.Add(inlet, time);
    }
    ProcessMessages();
    return 1;
}

int DelayGetUserInput(unsigned userID, const std::string& label, UnitOpDataArray* data)
{
    const tav::res::ResourceScope scope(&delayResources());
    // The dialog lives in the stream recorder's window library, loaded only to run it.
    tav::DynLib window;
    const auto run = window.open(tav::programDirectory() + "/streamrecorder4_gui.DLL")
                         ? reinterpret_cast<DelayInputDialogFn>(window.symbol("DelayInputDialog"))
                         : nullptr;
    if (!run) {
        tav::host().messageBox("The input dialog of the time delay cannot be shown here",
                               DelayModelName, tav::MbOk | tav::MbIconInformation);
        return 2;
    }
    DelayDlgMembers m;
    if (data) {
        data->UnloadFloatObj(m.m_Delay, DelayTable[1], 0);
        data->UnloadBoolObj(m.m_Keep, DelayTable[2]);
        double delay = 0.0;
        if (!data->UnloadFloatObj(delay, DelayTable[1], 0)) {
            // A new delay: one step of the dynamic run.
            data->LoadFloatObj(DelayTable[1], GetDynamicTimeInterval(), 0);
            data->UnloadFloatObj(m.m_Delay, DelayTable[1], 0);
        }
    }
    if (run(userID, label, &m) != 1)
        return 2;
    if (data) {
        data->LoadFloatObj(DelayTable[1], m.m_Delay, 1);
        data->LoadBoolObj(DelayTable[2], m.m_Keep);
    }
    return 1;
}

std::vector<std::string>* DelayBuildReport(UnitOpDataArray* data)
{
    std::string path;
    if (!FindTavrinoFile(path, DelayReportTemplate)) {
        PrintfMsgBox(DelayMissingReportFile, DelayReportTemplate);
        return nullptr;
    }
    delayReportData() = data;
    auto* lines = new std::vector<std::string>;
    BuildReportArray(*lines, path, DelayReportTable, DelayReportRows);
    delayReportData() = nullptr;
    return lines;
}

} // namespace vq4

extern "C" {

const char* UOPDLLGetName()
{
    return vq4::DelayModelName;
}

NkDataArray* UOPDLLLoadXRefArray()
{
    return vq4::DelayXRefArray();
}

int UOPDLLGetUserInput(unsigned,
                       unsigned userID,
                       const std::string& label,
                       vq4::UnitOpDataArray* data,
                       NkObArray*,
                       NkObArray*)
{
    return vq4::DelayGetUserInput(userID, label, data);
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
    return vq4::DelayCalculate(data, inlets, outlets, pass, timeStep);
}

std::vector<std::string>*
UOPDLLBuildReport(unsigned, unsigned, const std::string&, vq4::UnitOpDataArray* data)
{
    return vq4::DelayBuildReport(data);
}

int UOPDLLPlotHistory(unsigned, unsigned, const std::string&, vq4::UnitOpDataArray*)
{
    const tav::res::ResourceScope scope(&vq4::delayResources());
    return vq4::PlotRecorderHistory(GetTimeDelayIndexExt(), GetTimeDelayRecExt(), 32778, 32779);
}
}
