// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The feed plug-in "FEED": a feed point that, when its import flag is set, takes the values of
/// one stream stored with another flowsheet (another job, or another case of a job) into its
/// outlet at the start of a run, and has the previous engine flash it there.
#include "basekit/BaseStrings.h"
#include "basekit/JobConfig.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkObArray.h"
#include "basekit/StringFuncs.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "platform/CFile.h"
#include "platform/DynLib.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/FEED/FeedDlgMembers.h"
#include "previous/reportkit4/BuildReportArray.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamEngine.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "resources/sharedres/ResourceChain.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace vq4 {

namespace {

// Exports the plug-in's C entry points and forwards them to functions that share one parameter
// table, whose row index doubles as the data id in the unit's container. The input step runs a
// dialog from a separate library and turns the typed stream user id into a record id by scanning
// the source case's files. The calculation step later loads that record, drops components the
// current job lacks, stores the result under the outlet's identity, has it flashed and reads it
// back. The report step publishes the unit's data through a static pointer, because the field
// callbacks receive no data argument.
constexpr const char* FeedModelName = "FEED";
constexpr const char* FeedReportTemplate = "FEEDRPT";
constexpr unsigned MsgRecIDNotFound = 32775;
constexpr unsigned MsgUserIDNotFound = 32776;
constexpr unsigned MsgUnknownComponent = 32777;
constexpr unsigned MsgMissingReportFile = 43070;
// Both counts size their tables and have to change with them: an initialiser list that is too
// short compiles and leaves zeroed rows at the end, while one that is too long does not compile.
constexpr int FeedRows = 8;
constexpr int FeedReportRows = 5;

/// The parameter table: the unit, import flag, work folder, job, case, source stream record and
/// user ids, and the flag that suppresses the missing-component warnings.
const UnitOpData FeedTable[FeedRows] = {
    {0, 0, 0, 0, nullptr},     {1, 32768, 0, 0, nullptr}, {2, 32769, 5, 0, nullptr},
    {3, 32770, 5, 0, nullptr}, {4, 32771, 5, 0, nullptr}, {5, 32772, 1, 0, nullptr},
    {6, 32773, 1, 0, "%u"},    {7, 32774, 0, 0, nullptr},
};

/// The plug-in's own strings (numbered from 32768).
const tav::res::ResourceModule& feedResources()
{
    // Built once, on the first call. The string numbers have to agree with the label numbers in
    // FeedTable and with the message constants above, since both are looked up here by number.
    static const tav::res::ResourceModule module = [] {
        tav::res::ResourceModule m("FEED");
        m.addString(32768, "Import flag");
        m.addString(32769, "Work folder");
        m.addString(32770, "Job name");
        m.addString(32771, "Case Name");
        m.addString(32772, "Stream recID");
        m.addString(32773, "Stream userID");
        m.addString(32774, "Skip warnings flag");
        m.addString(MsgRecIDNotFound,
                    "WARNING:\nUnable to locate any stream\ndata for stream record ID %u");
        m.addString(MsgUserIDNotFound,
                    "WARNING:\nUnable to locate any stream\ndata for stream user ID %u");
        // The placeholders take the feed's user id, the component id and the component name, in
        // that order; FeedCalculate passes its arguments to match.
        m.addString(MsgUnknownComponent, "WARNING:\nThe stream being imported by the FEED\npoint "
                                         "%u includes the component:\n< %u >  %s\nwhich is not "
                                         "in your component list");
        m.addString(32778, "Locate the Import FlowSheet");
        return m;
    }();
    return module;
}

/// The unit whose report is being built (meaningful during UOPDLLBuildReport only).
const UnitOpDataArray*& reportData()
{
    // Returned by reference so that FeedBuildReport can set it and the field callbacks can read
    // it. It does not own the data.
    static const UnitOpDataArray* data = nullptr;
    return data;
}

// Takes a row index of FeedTable, not a data id. The two are equal in this table, and other code
// here relies on that by passing literal ids such as 2 or 3 to the container.
std::string text(const UnitOpDataArray& data, unsigned row)
{
    std::string value;
    data.UnloadStringData(value, FeedTable[row].m_DataID);
    return value;
}

/// The unit's number, with " - label" when it has one.
int feedIdentity(std::vector<std::string>&,
                 std::string& out,
                 const std::string& format,
                 const std::string&,
                 int,
                 int)
{
    const UnitOpDataArray* data = reportData();
    const UnitOpID* id = data ? data->GetUnitOpID() : nullptr;
    // Without a unit or an identity the field is left unfilled, yet the callback still returns 1.
    if (!id)
        return 1;
    std::string identity = std::to_string(id->m_userID);
    if (!id->m_label.empty())
        identity += " - " + id->m_label;
    FormatReportField(out, format, identity);
    return 1;
}

// Declared ahead of its definition because feedText reads the table while the table in turn holds
// a pointer to feedText.
extern const BldRptTable FeedReportTable[];

// Serves the three text fields of the report. The row argument counts rows of the report table,
// whose id then selects the row of FeedTable: report row 2 is JOBNAME with id 3, so FeedTable[3],
// the job name, is printed.
int feedText(std::vector<std::string>&,
             std::string& out,
             const std::string& format,
             const std::string&,
             int row,
             int)
{
    const UnitOpDataArray* data = reportData();
    if (!data)
        return 1;
    const std::string value = text(*data, FeedReportTable[row].id);
    if (!value.empty())
        FormatReportField(out, format, value);
    return 1;
}

// Prints the stored user id of the source stream, not the record id that the import itself uses. A
// missing or zero id leaves the field unfilled.
int feedStreamUserID(std::vector<std::string>&,
                     std::string& out,
                     const std::string& format,
                     const std::string&,
                     int,
                     int)
{
    const UnitOpDataArray* data = reportData();
    unsigned user = 0;
    if (data && data->UnloadUIntObj(user, FeedTable[6]) && user != 0)
        FormatReportField(out, format, user);
    return 1;
}

const BldRptTable FeedReportTable[FeedReportRows] = {
    {0, "FEEDID", feedIdentity}, {2, "WORKDIRECTORY", feedText},        {3, "JOBNAME", feedText},
    {4, "CASENAME", feedText},   {6, "STREAMUSERID", feedStreamUserID},
};

/// The base name of the source's stream files: work folder, job folder, then the case (the job's
/// name when no case is given).
std::string sourceStreamBase(const std::string& workFolder,
                             const std::string& jobName,
                             const std::string& caseName)
{
    // With "/w", "JOB1" and "CASE2" the result is "/w/JOB1/CASE2" before nativePath; with an empty
    // folder and case it is "JOB1/JOB1", which is resolved from the current directory. Callers
    // append ".SI" and ".SR".
    std::string base = workFolder;
    if (!base.empty())
        base += '/';
    base += jobName + '/' + (caseName.empty() ? jobName : caseName);
    return tav::nativePath(base);
}

} // namespace

// Returns a stream that the caller has to delete, or null when the record id is 0, either file is
// missing or reading throws. Callers treat null as "nothing to import", so no message is shown
// here.
StreamDataArray* LoadSourceStream(const std::string& workFolder,
                                  const std::string& jobName,
                                  const std::string& caseName,
                                  unsigned recID)
{
    const std::string base = sourceStreamBase(workFolder, jobName, caseName);
    // Both files are checked before the store is opened, so an absent case is settled without
    // relying on an exception.
    if (recID == 0 || !tav::fileExists(base + ".SI") || !tav::fileExists(base + ".SR"))
        return nullptr;
    try {
        StreamInput source(base + ".SI", base + ".SR", CFile::modeRead);
        return source.LoadData(recID, 0, std::string());
    } catch (const std::exception&) {
        // A source file that cannot be read holds no stream to import.
        return nullptr;
    }
}

// Turns a user id into a record id by loading the records one after another; 0 means not found.
// The first match wins if several records carry the same user id.
unsigned FindSourceRecID(const std::string& workFolder,
                         const std::string& jobName,
                         const std::string& caseName,
                         unsigned userID)
{
    const std::string base = sourceStreamBase(workFolder, jobName, caseName);
    if (!tav::fileExists(base + ".SI") || !tav::fileExists(base + ".SR"))
        return 0;
    try {
        StreamInput source(base + ".SI", base + ".SR", CFile::modeRead);
        unsigned found = 0;
        const unsigned last = source.GetLastRecID();
        // The test for 0 skips a store whose first record id is 0 and also ends the loop should
        // the counter wrap around. Numbers that yield no stream are passed over, so gaps between
        // records do no harm.
        for (unsigned rec = source.GetFirstRecID(); rec != 0 && rec <= last && found == 0; ++rec) {
            std::unique_ptr<StreamDataArray> data(source.LoadData(rec, 0, std::string()));
            const StreamID* id = data ? data->GetStreamID() : nullptr;
            if (id && id->m_userID == static_cast<int>(userID))
                found = rec;
        }
        return found;
    } catch (const std::exception&) {
        return 0;
    }
}

// The reverse of FindSourceRecID, used to show a stored record id as the user id in the dialog. It
// returns 0 when the stream cannot be loaded.
unsigned FindSourceUserID(const std::string& workFolder,
                          const std::string& jobName,
                          const std::string& caseName,
                          unsigned recID)
{
    std::unique_ptr<StreamDataArray> data(LoadSourceStream(workFolder, jobName, caseName, recID));
    const StreamID* id = data ? data->GetStreamID() : nullptr;
    return id ? static_cast<unsigned>(id->m_userID) : 0;
}

// Every path returns 1: a feed with nothing to import leaves its outlet untouched and does not
// count as a failed calculation.
int FeedCalculate(
    unsigned userID, UnitOpDataArray* data, NkObArray* outlets, unsigned pass, double timeStep)
{
    // Has to be in place before the component warning below, whose text is looked up by number in
    // this module.
    const tav::res::ResourceScope scope(&feedResources());
    // The first pass of a steady-state run, and the start of a dynamic run only.
    if (pass != 0)
        return 1;
    // With a step of 0.1 the import happens at time 0.0 but not at 0.5, so later steps do not
    // overwrite the outlet with the source again. A step of 0 means steady state, and the time is
    // not consulted.
    if (timeStep > 0.0 && GetDynamicCurrentTime() > 0.0)
        return 1;
    // Only the first outlet is served.
    auto* outlet = outlets && outlets->GetSize() > 0
                       ? static_cast<StreamDataArray*>(outlets->GetAt(0))
                       : nullptr;
    if (!data || !outlet)
        return 1;
    int import = 0;
    unsigned recID = 0;
    data->UnloadBoolObj(import, FeedTable[1]);
    data->UnloadUIntObj(recID, FeedTable[5]);
    const std::string work = text(*data, 2), job = text(*data, 3), caseName = text(*data, 4);
    // The work folder and case name may be empty, as sourceStreamBase handles both; the job name
    // and record id may not.
    if (!import || recID == 0 || job.empty())
        return 1;
    std::unique_ptr<StreamDataArray> source(LoadSourceStream(work, job, caseName, recID));
    if (!source)
        return 1;

    // Components the current list does not hold are dropped, with a warning unless suppressed.
    int skipWarnings = 0;
    data->UnloadBoolObj(skipWarnings, FeedTable[7]);
    const NkCompArray* comps = GetCompArray();
    bool removed = false;
    // The index advances only past entries that stay. After a deletion the next entry has moved
    // into the same position, so advancing there would skip it.
    for (int i = 0; i < source->GetSize();) {
        const unsigned id = source->GetAt(i)->GetDataID();
        // Tested before anything else so that the identity entry is neither taken for a component
        // nor allowed to end the scan.
        if (id == StreamIDDataID) {
            ++i;
            continue;
        }
        // Ends the scan at the first id beyond the component range, which relies on component
        // entries standing ahead of the other stream values.
        if (id > MaxCompDataID)
            break;
        // If there is no component list at all, every component counts as missing and is removed.
        if (comps && comps->IsInArray(id)) {
            ++i;
            continue;
        }
        if (!skipWarnings) {
            const PPDataBase* db = GetCOMPDB();
            const std::string name = db ? db->GetCompName(id) : std::string();
            PrintfMsgBox(MsgUnknownComponent, userID, id, name.c_str());
        }
        source->DeleteData(id);
        removed = true;
    }
    // Vapor fraction and heat rate belong to the original composition, so they no longer hold once
    // a component is gone.
    if (removed) {
        source->DeleteData(StreamVaporFracID);
        source->DeleteData(StreamHeatRateID);
    }

    // The values that fix the flash are marked as given.
    const auto mark = [&source](unsigned id) {
        double value = 0.0;
        if (source->GetStreamData(value, id))
            source->PutStreamData(id, value, 1);
    };
    double t = 0.0, p = 0.0;
    // Temperature and pressure together already fix the flash, so vapor fraction is marked only
    // when one of them is absent. The numbers in t and p are not used further.
    const bool both = source->GetTemperature(t) && source->GetPressure(p);
    mark(StreamTotalFlowID);
    mark(StreamTemperatureID);
    mark(StreamPressureID);
    if (!both)
        mark(StreamVaporFracID);

    // The outlet keeps its own identity; the job's store gets the values and the previous
    // engine flashes them there.
    *outlet = *source;
    source.reset();
    // Copied by value, because the outlet is assigned again below while this identity is still
    // needed for the lookup.
    const StreamID outletID = *outlet->GetStreamID();
    {
        // The inner block closes the writable store before the engine is called, so the engine and
        // the later read do not meet a store still open for writing.
        StreamInput store(CFile::modeReadWrite);
        store.StoreData(outlet, 3, FindStreamByRecID(outletID.m_recID));
    }
    // If the engine offers no such entry, the step is skipped and the read below returns the
    // values as stored.
    if (const auto reflash = streamEngineEntries().RellReflashStream)
        reflash(static_cast<unsigned>(outletID.m_userID));
    StreamInput store(CFile::modeRead);
    // Fetches the stored stream back into the caller's outlet; if nothing is loaded, the outlet
    // keeps the imported values.
    std::unique_ptr<StreamDataArray> flashed(store.LoadData(&outletID));
    if (flashed)
        *outlet = *flashed;
    return 1;
}

// Returns null when the feed does not import or the template is not found; otherwise the caller
// owns the returned lines.
std::vector<std::string>* FeedBuildReport(UnitOpDataArray* data)
{
    int import = 0;
    if (!data || !data->UnloadBoolObj(import, FeedTable[1]) || !import)
        return nullptr;
    std::string path;
    if (!FindTavrinoFile(path, FeedReportTemplate)) {
        PrintfMsgBox(MsgMissingReportFile, FeedReportTemplate);
        return nullptr;
    }
    // Has to be set before BuildReportArray, which calls the field callbacks that read it.
    reportData() = data;
    auto* lines = new std::vector<std::string>;
    BuildReportArray(*lines, path, FeedReportTable, FeedReportRows);
    return lines;
}

// Returns 1 after OK and 2 after Cancel or when the dialog cannot be loaded. The unit's data is
// changed only after OK.
int FeedGetUserInput(unsigned userID, const std::string& label, UnitOpDataArray* data)
{
    const tav::res::ResourceScope scope(&feedResources());
    // The dialog lives in the plug-in's window library, loaded only to run it.
    tav::DynLib window;
    const auto run = window.open(tav::programDirectory() + "/FEED_gui.DLL")
                         ? reinterpret_cast<FeedInputDialogFn>(window.symbol("FeedInputDialog"))
                         : nullptr;
    if (!run) {
        tav::host().messageBox("The input dialog of the feed point cannot be shown here",
                               FeedModelName, tav::MbOk | tav::MbIconInformation);
        return 2;
    }
    FeedDlgMembers m;
    if (data) {
        data->UnloadBoolObj(m.m_ImportFlag, FeedTable[1]);
        m.m_WorkFolder = text(*data, 2);
        m.m_JobName = text(*data, 3);
        m.m_CaseName = text(*data, 4);
        data->UnloadBoolObj(m.m_SkipWarnings, FeedTable[7]);
        unsigned recID = 0;
        if (data->UnloadUIntObj(recID, FeedTable[5]) && recID != 0) {
            // The container keeps the record id, but the user types a user id, so it is looked up
            // again in the source files. If that fails, a message is shown and the field starts
            // empty.
            const unsigned user =
                FindSourceUserID(m.m_WorkFolder, m.m_JobName, m.m_CaseName, recID);
            if (user != 0)
                m.m_StreamID = tav::format(FeedTable[6].m_Format, user);
            else
                PrintfMsgBox(MsgRecIDNotFound, recID);
        }
    }
    if (run(userID, label, &m) != 1)
        return 2;
    if (!data)
        return 1;
    // One separator at the end of the work folder is dropped.
    if (!m.m_WorkFolder.empty() && (m.m_WorkFolder.back() == '\\' || m.m_WorkFolder.back() == '/'))
        m.m_WorkFolder.pop_back();
    data->LoadBoolObj(FeedTable[1], m.m_ImportFlag);
    // The old texts are removed first so that a field the user has cleared does not keep its
    // earlier value.
    data->DeleteData(2);
    data->DeleteData(3);
    data->DeleteData(4);
    if (!m.m_WorkFolder.empty())
        data->LoadStringData(2, m.m_WorkFolder);
    if (!m.m_JobName.empty())
        data->LoadStringData(3, m.m_JobName);
    if (!m.m_CaseName.empty())
        data->LoadStringData(4, m.m_CaseName);
    data->LoadBoolObj(FeedTable[7], m.m_SkipWarnings);
    if (!m.m_StreamID.empty()) {
        unsigned user = 0;
        const char* const begin = m.m_StreamID.data();
        // Parsing stops at the first character that is not a digit, and text without leading
        // digits leaves the id at 0.
        std::from_chars(begin, begin + m.m_StreamID.size(), user);
        const unsigned rec = FindSourceRecID(m.m_WorkFolder, m.m_JobName, m.m_CaseName, user);
        // Both ids are stored or removed together, so the report's user id and the record used by
        // the import stay in step.
        if (rec != 0) {
            data->LoadUIntObj(FeedTable[5], rec);
            data->LoadUIntObj(FeedTable[6], user);
        } else {
            PrintfMsgBox(MsgUserIDNotFound, user);
            data->DeleteData(5);
            data->DeleteData(6);
        }
    }
    return 1;
}

// Builds one descriptor per table row, in table order. The scope has to precede the loop because
// the labels are loaded by number from this module. The list is allocated here and handed to the
// caller.
NkDataArray* FeedXRefArray()
{
    const tav::res::ResourceScope scope(&feedResources());
    auto* list = new NkDataArray;
    for (const UnitOpData& row : FeedTable)
        list->Add(new UnitOpDataDescriptor(row, tav::res::loadString(row.m_LabelID)));
    return list;
}

} // namespace vq4

extern "C" {

// The exported functions have C linkage so that a host can find them by their plain names after
// loading the library.
const char* UOPDLLGetName()
{
    return vq4::FeedModelName;
}

NkDataArray* UOPDLLLoadXRefArray()
{
    return vq4::FeedXRefArray();
}

int UOPDLLGetUserInput(unsigned,
                       unsigned userID,
                       const std::string& label,
                       vq4::UnitOpDataArray* data,
                       NkObArray*,
                       NkObArray*)
{
    return vq4::FeedGetUserInput(userID, label, data);
}

// The time step arrives by reference but is passed on by value, so this unit does not change it
// for the caller.
int UOPDLLCalculate(unsigned,
                    unsigned userID,
                    const std::string&,
                    vq4::UnitOpDataArray* data,
                    NkObArray*,
                    NkObArray* outlets,
                    unsigned pass,
                    double& timeStep)
{
    return vq4::FeedCalculate(userID, data, outlets, pass, timeStep);
}

std::vector<std::string>*
UOPDLLBuildReport(unsigned, unsigned, const std::string&, vq4::UnitOpDataArray* data)
{
    return vq4::FeedBuildReport(data);
}
}
