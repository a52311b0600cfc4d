// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The flowsheet document: its life, the drawing file, the job commands and the engine start.
#include "flowsheet/LoggerDoc.h"

#include "basekit/JobConfig.h"
#include "basekit/ProductDirs.h"
#include "basekit/ResStrings.h"
#include "basekit/SysSettings.h"
#include "compdb/PPDataBase.h"
#include "compmgmt/ComponentLoad.h"
#include "engine/QuantityCodes.h"
#include "engine/RecordFiles.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/WindowMessageNames.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/launch.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/workset.h"
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_LinkComp.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/DiagramViewLink.h"
#include "flowsheet/FlowsheetUpCalls.h"
#include "platform/Archive.h"
#include "platform/CFile.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/JobChange.h"
#include "platform/JobLock.h"
#include "platform/WindowMessages.h"
#include "resources/sharedres/ResourceChain.h"
#include "resources/sharedres/SharedRes.h"
#include "services/jobfiles/JobSettings.h"
#include "services/jobfiles/JobWriter.h"
#include "simulation/runcontrol/JobStartup.h"
#include "simulation/runcontrol/TopoEdit.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

TAV_IMPLEMENT_SERIAL(CLoggerDoc, DI_Document, 1)

short CLoggerDoc::m_nDocCount = 0;

namespace tav {

namespace {
FlowsheetFrameLink& frameLinkStore()
{
    static FlowsheetFrameLink link;
    return link;
}
} // namespace

void setFlowsheetFrameLink(FlowsheetFrameLink link)
{
    frameLinkStore() = std::move(link);
}

const FlowsheetFrameLink& flowsheetFrameLink()
{
    return frameLinkStore();
}

DiagramViewLink* GetActiveFlowsheetView()
{
    const FlowsheetFrameLink& link = flowsheetFrameLink();
    return link.activeFlowsheetView ? link.activeFlowsheetView() : nullptr;
}

} // namespace tav

LoggerFileVersion& loggerFileVersion()
{
    static LoggerFileVersion record;
    return record;
}

namespace {

const char* const JobFilter = "Job Files (*.vqx)|*.vqx||";
const char* const DirectorySection = "VQ5Directory";
const char* const RecentSection = "Recent File List";

bool mainWindowExists()
{
    const auto& link = tav::flowsheetFrameLink();
    return link.hasMainWindow && link.hasMainWindow();
}

std::string upper(std::string text)
{
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool iequals(const std::string& a, const std::string& b)
{
    return upper(a) == upper(b);
}

std::string withSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder.push_back('/');
    return folder;
}

/// The path without its job extension ".vqx" (in any case); a path without it is kept whole, so
/// that a name typed without the extension keeps every letter.
std::string withoutExtension(const std::string& path)
{
    if (path.size() > 4 && iequals(path.substr(path.size() - 4), ".vqx"))
        return path.substr(0, path.size() - 4);
    return path;
}

/// The part of a path up to and including its last separator ("" when there is none).
std::string folderOf(const std::string& path)
{
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string fileNameOf(const std::string& path)
{
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

short ask(const std::string& text, unsigned style)
{
    return short(tav::host().messageBox(text, "TAVRINO 5", style));
}

void topologyFromDrawing()
{
    // The topology of the drawing is rebuilt by the run control before the next run when the
    // engine works in single mode; the up-call does it when the run control has filled it.
    if (UseSingleMode && pUpdateTopologyFromFlowsheet)
        pUpdateTopologyFromFlowsheet();
}

} // namespace

CLoggerDoc::CLoggerDoc()
{
    m_nAutoSaveTimer = 0;
    const auto& link = tav::flowsheetFrameLink();
    if (mainWindowExists() && link.startTimer)
        m_nAutoSaveTimer =
            link.startTimer(AutoSaveTimerId, AutoSavePeriod, &CLoggerDoc::AutoSaveTick);
    if (link.framePlacement)
        m_wpFrame = link.framePlacement();
    // The palette table comes with the installation's palettes; without it the document has no
    // palettes to offer, which is no reason to stop every job opening with a message.
    if (tav::fileExists(std::string(Get_Prog_File("$spntbl.sf"))))
        ReadAvailablePaletteTable();
    ++m_nDocCount;
}

CLoggerDoc::~CLoggerDoc()
{
    --m_nDocCount;
    const auto& link = tav::flowsheetFrameLink();
    if (m_nDocCount == 0 && link.showMainToolBar)
        link.showMainToolBar(true);
    if (m_nAutoSaveTimer != 0 && link.killTimer)
        link.killTimer(AutoSaveTimerId);
}

std::string CLoggerDoc::JobBasePath() const
{
    return withoutExtension(GetPathName());
}

// ---- drawing file ----

int CLoggerDoc::PromoteDocVersionToCurrent()
{
    LoggerFileVersion& v = loggerFileVersion();
    if (v.m_bPromote == 1 && v.m_bAsked == 0) {
        const std::string question =
            std::string("This job was created in a version of") +
            "\r\nTAVRINO prior to Feb. 14, 2000." + "\r\nDo you wish to update this job to" +
            "\r\nthe lastest file format?" + "\r\n\r\nSelecting \"Yes\" will make this" +
            "\r\njob incompatible with earlier " + "\r\nversions of TAVRINO 5.0.";
        v.m_bAsked = 1;
        if (ask(question, tav::MbYesNo | tav::MbIconQuestion) != tav::IdYes)
            v.m_bPromote = 0;
    }
    return v.m_bPromote;
}

void CLoggerDoc::Serialize(CArchive& ar)
{
    DI_Document::Serialize(ar);
    if (ar.IsStoring()) {
        WriteXML();
        const float version = PromoteDocVersionToCurrent() ? CurrentVersion : m_fVersion;
        CPoint scroll;
        float zoom = 0.0f;
        const auto& link = tav::flowsheetFrameLink();
        if (tav::DiagramViewLink* view = tav::GetActiveFlowsheetView()) {
            if (link.viewScrollPosition)
                scroll = link.viewScrollPosition(view);
            if (link.viewZoom)
                zoom = link.viewZoom(view);
        }
        ar << version << m_writingPath << m_bScaleXYProportional << m_nMainPaletteColumn
           << m_nSymbolNumber << m_nStreamNumber;
        for (std::int32_t v : m_wpFrame)
            ar << v;
        for (const std::string& s : m_strReserved)
            ar << s;
        ar << m_bPFDMode << std::int32_t(0);
        for (std::int32_t v : m_nReserved1)
            ar << v;
        ar << m_bSimulationMode << m_nTPBoxVisibility << std::int32_t(scroll.x)
           << std::int32_t(scroll.y);
        for (std::int32_t v : m_nReserved2)
            ar << v;
        ar << DI_GetPageSizeFactor() << zoom;
        for (float v : m_fReserved3)
            ar << v;
        for (std::int32_t v : m_Reserved4)
            ar << v;
        return;
    }
    ar >> m_fVersion >> m_strPreviousJobName >> m_bScaleXYProportional >> m_nMainPaletteColumn >>
        m_nSymbolNumber >> m_nStreamNumber;
    for (std::int32_t& v : m_wpFrame)
        ar >> v;
    for (std::string& s : m_strReserved)
        ar >> s;
    std::int32_t discarded = 0;
    ar >> m_bPFDMode >> discarded;
    for (std::int32_t& v : m_nReserved1)
        ar >> v;
    std::int32_t x = 0, y = 0;
    ar >> m_bSimulationMode >> m_nTPBoxVisibility >> x >> y;
    m_ptScroll = CPoint(x, y);
    for (std::int32_t& v : m_nReserved2)
        ar >> v;
    ar >> m_fPageScale;
    if (m_fPageScale > 0.0f) {
        DI_SetPageSizeFactor(m_fPageScale);
        InitPrintData(GetOrientation());
        UpdateAllViews(nullptr);
    }
    ar >> m_fZoom;
    for (float& v : m_fReserved3)
        ar >> v;
    for (std::int32_t& v : m_Reserved4)
        ar >> v;
    LoggerFileVersion& record = loggerFileVersion();
    if (m_fVersion < record.m_fCurrentVersion) {
        record.m_fLoadedVersion = m_fVersion;
        record.m_bAsked = 0;
        record.m_bPromote = 1;
    }
    if (!GetComponent())
        ask("Error reading file, loggerdoc", tav::MbOk);
    // The temperature and pressure boxes of the drawing are laid out by the data-box settings
    // of the boxes themselves; their visibility is that of the document.
}

BOOL CLoggerDoc::OnOpenDocument(const std::string& path)
{
    m_bDrawingUnread = false;
    m_bRebuiltAfterLoss = false;
    m_bRecordsKept = false;
    if (DI_Document::OnOpenDocument(path)) {
        SetPathName(path);
        return true;
    }
    // The drawing is kept as it was found, so that saving the job does not write over it; the
    // job opens with an empty drawing and its records as they are.
    if (tav::fileExists(path) && std::filesystem::file_size(tav::nativePath(path)) > 0)
        tav::keepDamagedCopy(tav::nativePath(path));
    ask("Error reading file, loggerdoc", tav::MbOk);
    OnNewDocument();
    SetPathName(path);
    m_bDrawingUnread = true;
    return false;
}

bool CLoggerDoc::DrawingLost() const
{
    if (!m_bDrawingUnread)
        return false;
    auto* root = dynamic_cast<DI_Composite*>(GetComponent());
    if (!root)
        return true;
    for (POSITION pos = root->GetHeadPosition(); pos;) {
        DI_Component* c = root->GetNext(pos);
        if (dynamic_cast<DI_SymbolComp*>(c) || dynamic_cast<DI_LinkComp*>(c))
            return false;
    }
    return true;
}

BOOL CLoggerDoc::OnSaveDocument(const std::string& path)
{
    // The unread drawing stays as it was found (beside its ".damaged" copy) until the user
    // draws something of the job again.
    if (DrawingLost() && iequals(tav::nativePath(path), tav::nativePath(GetPathName()))) {
        SetModifiedFlag(false);
        return true;
    }
    if (m_bDrawingUnread)
        m_bRebuiltAfterLoss = true;
    m_bDrawingUnread = false;
    m_writingPath = path;
    return DI_Document::OnSaveDocument(path);
}

bool CLoggerDoc::MayRebuildRecords()
{
    if (!RecordsAheadOfDrawing())
        return true;
    if (DrawingLost() || m_bRecordsKept)
        return false;
    const std::string question =
        "The drawing of this job could not be read when the job was opened, and the drawing "
        "made since may not show all of its streams and unit operations.\n\nReplace the job's "
        "streams and unit operations with the ones drawn?\n\nNo keeps them as they are.";
    if (ask(question, tav::MbYesNo | tav::MbIconQuestion | tav::MbDefButton2) == tav::IdYes) {
        m_bDrawingUnread = false;
        m_bRebuiltAfterLoss = false;
        return true;
    }
    m_bRecordsKept = true;
    return false;
}

bool CLoggerDoc::SaveRebuildsRecords() const
{
    return !UseSingleMode && m_bSimulationMode == 0 && m_bPFDMode == 0;
}

void CLoggerDoc::RecordsFromDrawing()
{
    if (!MayRebuildRecords()) {
        // The drawing could not be read, and what is drawn since has not been given the job's
        // records: they stay.
        tav::host().printMessage("The drawing of this job could not be read; its streams and "
                                 "unit operations are kept as they are.");
        return;
    }
    Flush_All_Recs();
    Topo_Edit();
    ColorCutStreams();
}

// ---- job commands ----

void CLoggerDoc::restartAutoSave()
{
    const auto& link = tav::flowsheetFrameLink();
    if (!mainWindowExists())
        return;
    if (m_nAutoSaveTimer != 0) {
        if (link.killTimer)
            link.killTimer(AutoSaveTimerId);
        m_nAutoSaveTimer = 0;
    }
    if (link.startTimer)
        m_nAutoSaveTimer =
            link.startTimer(AutoSaveTimerId, AutoSavePeriod, &CLoggerDoc::AutoSaveTick);
}

void CLoggerDoc::AutoSaveTick()
{
    if (while_run_sim())
        return;
    tav::DiagramViewLink* view = tav::GetActiveFlowsheetView();
    auto* document = view ? dynamic_cast<CLoggerDoc*>(view->GetLinkedDocument()) : nullptr;
    if (!document)
        return;
    if (!document->IsModified() || document->m_bSimulationMode != 0)
        return;
    // After a drawing that could not be read, the question whether the drawing replaces the
    // records waits for the user's own save: the timer saves the drawing alone.
    if (document->RecordsAheadOfDrawing() && document->SaveRebuildsRecords())
        document->OnSaveDocument(document->GetPathName());
    else
        document->OnFileSave();
}

void CLoggerDoc::OnFileSave()
{
    // A read-only job is saved under another name (Save As) or not at all: one word, instead of a
    // box for every file that cannot be written.
    if (m_readOnly) {
        ask("The job " + JobBasePath() +
                " is read-only: nothing was saved. Save As saves it under another name.",
            tav::MbOk | tav::MbIconWarning);
        return;
    }
    // The drawing, the records and the settings are saved as one change of the job's files.
    tav::JobChange change(JobBasePath());
    OnSaveDocument(GetPathName());
    if (SaveRebuildsRecords())
        RecordsFromDrawing();
    else
        topologyFromDrawing();
    autosave();
    restartAutoSave();
}

void CLoggerDoc::OnFileNew()
{
    const std::string folder = tav::getProfileString(DirectorySection, "DataFileDirectory", "");
    const auto& link = tav::flowsheetFrameLink();
    std::string chosen;
    std::string name;
    for (;;) {
        if (!link.saveJobDialog || !link.saveJobDialog(folder, chosen)) {
            // Closing releases the document: nothing of it is used afterwards.
            UpdateModeBar();
            if (link.closeDocument)
                link.closeDocument(this);
            return;
        }
        name = withoutExtension(fileNameOf(chosen));
        // A job's files take its name: without one they would be hidden files of the folder.
        if (name.empty() || name.front() == '.') {
            ask("Please enter a job name.", tav::MbOk | tav::MbIconWarning);
            continue;
        }
        // A name the engine refuses is refused here, before its folder is made.
        if (name.size() >= sizeof(infile)) {
            ask("The job name " + name + " is too long (more than " +
                    std::to_string(sizeof(infile) - 1) + " characters, " +
                    std::to_string(name.size()) +
                    " given); no job was made. Please enter a "
                    "shorter job name.",
                tav::MbOk | tav::MbIconWarning);
            continue;
        }
        break;
    }
    const std::string stem = withoutExtension(chosen);
    std::error_code ec;
    std::filesystem::create_directories(tav::nativePath(stem), ec);
    const std::string basePath = stem + "/" + name;
    const std::string documentPath = basePath + ".vqx";
    RellTalkInitialization(basePath.c_str());
    OnSaveDocument(documentPath);
    SetPathName(documentPath);
    if (tav::DiagramViewLink* view = tav::GetActiveFlowsheetView(); view && link.showMainPalette)
        link.showMainPalette(view, true);
    m_bSimulationMode = 0;
    UpdateModeSwitchMenu();
    UpdateRecentFile(documentPath);
    UpdateModeBar();
}

namespace {

/// True for a folder that no one may write (its write permissions all off).
bool folderCannotBeWritten(const std::string& folder)
{
    tav::FileStatus status;
    return tav::fileStatus(folder.empty() ? "." : folder, status) && status.directory &&
           (status.permissions &
            (tav::PermOwnerWrite | tav::PermGroupWrite | tav::PermOtherWrite)) == 0;
}

} // namespace

void CLoggerDoc::offerWritableFiles(const std::string& basePath)
{
    const std::string folder = folderOf(basePath);
    std::error_code ec;
    std::filesystem::directory_iterator it(tav::nativePath(folder.empty() ? "." : folder), ec);
    if (ec)
        return;
    int answer = 0; // 0 not asked yet, 1 yes, 2 no
    for (const auto& entry : it) {
        if (entry.is_directory(ec) || !tav::isReadOnlyFile(entry.path().string()))
            continue;
        if (answer == 0)
            answer = ask("This job contains files with readonly attribute. \nDo you wish to "
                         "change the file status to writable?",
                         tav::MbYesNo | tav::MbIconQuestion) == tav::IdYes
                         ? 1
                         : 2;
        if (answer == 2)
            break;
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ec);
    }
    // A job that stays read-only opens to be looked at: the user is told once, now, that its
    // changes cannot be saved, instead of learning it file by file at the first save.
    const bool folderReadOnly = folderCannotBeWritten(folder);
    m_readOnly = answer == 2 || folderReadOnly;
    if (m_readOnly)
        ask("The job " + basePath + " is read-only" +
                (folderReadOnly ? " (its folder " + folder + " cannot be written)"
                                : " (its read-only files stay read-only)") +
                ": it opens to be looked at, and its changes cannot be saved.",
            tav::MbOk | tav::MbIconWarning);
}

void CLoggerDoc::OnFileOpen()
{
    if (Views().empty())
        return;
    const std::string basePath = JobBasePath();
    // A job open in another program is refused before anything of it is asked or touched.
    if (std::string why; !tav::openJobLock().take(tav::nativePath(basePath), why)) {
        m_openRefusal = why;
        return;
    }
    offerWritableFiles(basePath);
    RellTalkInitialization(basePath.c_str());
    if (!m_openRefusal.empty())
        return; // the window closes the refused job
    const auto& link = tav::flowsheetFrameLink();
    tav::DiagramViewLink* view = FirstView();
    if (UseSingleMode) {
        if (link.showMainPalette)
            link.showMainPalette(view, true);
        m_bSimulationMode = 0;
    } else {
        if (link.showMainPalette)
            link.showMainPalette(view, false);
        m_bSimulationMode = 1;
    }
    m_bPFDMode = 0;
    m_bPFDFile = 0;
    if (!ReadXML())
        DoConversion(basePath + ".vqx");
    UpdateModeSwitchMenu();
    UpdateRecentFile(GetPathName());
    UpdateModeBar();
}

void CLoggerDoc::RellTalkInitialization(const char* basePath)
{
    // The job is this program's alone while it is open here.
    if (std::string why; !tav::openJobLock().take(tav::nativePath(basePath), why)) {
        m_openRefusal = why;
        return;
    }
    std::snprintf(prog_path, sizeof prog_path, "%s", ReturnExePath().c_str());
    Set_Prog_Path(prog_path);
    const std::string work =
        withSeparator(tav::getProfileString(DirectorySection, "DataFileDirectory", ""));
    if (!work.empty())
        Set_Work_Path(work.c_str());
    const std::string pool =
        withSeparator(tav::getProfileString(DirectorySection, "PoolFileDirectory", ""));
    if (!pool.empty())
        Set_Pool_Path(pool.c_str());
    talk_shutdown();
    talk_infile(basePath);
    std::string sidePath = std::string(basePath) + ".xml";
    tav::sendWindowMessage(UWM_SETSIMULATIONPATH, reinterpret_cast<long>(&sidePath), 0);
    {
        tav::res::ResourceScope shared(GetTVRNResourceHandle());
        LoadResStrings();
        const std::string base(basePath);
        const std::string jobFolder = withSeparator(folderOf(base));
        const std::string caseName = fileNameOf(base);
        DeleteCOMPDB();
        SetWorkAndJobPathPrefix(work, jobFolder);
        SetWorkString("JobCode", caseName);
        SetCaseCode(caseName);
        LoadCOMPDB();
    }
    std::vector<std::string> messages;
    const auto& link = tav::flowsheetFrameLink();
    m_openRefusal.clear();
    if (link.startJob)
        m_openRefusal = link.startJob(fileNameOf(basePath), &messages);
    else
        talk_startup(&messages);
    if (!m_openRefusal.empty()) {
        // Nothing of a refused job is written back: its files stay as they were found.
        tav::setJobRefused(true);
        talk_shutdown();
        DeleteCOMPDB();
        tav::openJobLock().release();
        return;
    }
    dbase(0, -1);
    if (!messages.empty()) {
        if (link.showMessages)
            link.showMessages(messages);
        else
            for (const std::string& line : messages)
                tav::host().printMessage(line);
    }
    topologyFromDrawing();
}

void CLoggerDoc::OnFileSaveAs()
{
    if ((Dynamics == 1 || Dynamics == 3) && Get_Dynamic_Time() > 0) {
        ask("Please reset to initial state before saving to a new case.", tav::MbOk);
        return;
    }
    // The new case is a case of the open job: the dialog starts in the job's own folder, and a
    // name there is taken however the folder is spelt (a link, a trailing separator, "..").
    const std::string jobFolder = folderOf(GetPathName());
    const auto inJobFolder = [&jobFolder](const std::string& path) {
        std::error_code ec;
        return std::filesystem::equivalent(tav::nativePath(folderOf(path)),
                                           tav::nativePath(jobFolder), ec) &&
               !ec;
    };
    const auto& link = tav::flowsheetFrameLink();
    for (;;) {
        std::string path;
        if (!link.saveJobDialog || !link.saveJobDialog(jobFolder, path))
            return;
        // The new case's drawing is named as the job's own (its extension's letters): the
        // copy of the job's files gives it that name, and a second spelling would be a second
        // file in a case-sensitive folder.
        const std::string own = GetPathName();
        const std::string ownExtension =
            own.size() >= 4 && iequals(own.substr(own.size() - 4), ".vqx")
                ? own.substr(own.size() - 4)
                : std::string(".vqx");
        if (path.size() < 4 || !iequals(path.substr(path.size() - 4), ".vqx"))
            path += ownExtension;
        else
            path.replace(path.size() - 4, 4, ownExtension);
        if (!inJobFolder(path)) {
            ask("Please save your new case under current job directory!", tav::MbOk);
            continue;
        }
        const std::string caseName = withoutExtension(fileNameOf(path));
        const std::string newBase = withoutExtension(path);
        const std::string oldBase = std::string(job_path) + infile;
        // A read-only job's new case is its one way to be saved: its folder must take new files.
        if (m_readOnly && folderCannotBeWritten(jobFolder)) {
            ask("The folder " + jobFolder + " of the read-only job " + JobBasePath() +
                    " cannot be written: no new case can be saved in it.",
                tav::MbOk | tav::MbIconWarning);
            return;
        }
        // The old case's files are brought up to date and copied to the new case first, so
        // that the copy cannot write over the drawing saved for the new case. A read-only
        // job's files stay as they are: the new case takes its records after the copy.
        tav::JobChange change(oldBase);
        topologyFromDrawing();
        if (!m_readOnly)
            autosave();
        Copy_Case_Files(caseName.c_str(), oldBase.c_str());
        OnSaveDocument(path);
        SetPathName(path);
        talk_infile(newBase.c_str());
        DeleteCOMPDB();
        SetCaseCode(caseName);
        LoadCOMPDB();
        if (m_readOnly) {
            // The new case's files are the user's to write (copies of read-only files are
            // read-only too).
            std::error_code ec;
            for (const auto& entry :
                 std::filesystem::directory_iterator(tav::nativePath(jobFolder), ec)) {
                const std::string file = entry.path().filename().string();
                if (entry.is_regular_file(ec) && file.size() > caseName.size() &&
                    iequals(file.substr(0, caseName.size() + 1), caseName + "."))
                    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                                 std::filesystem::perm_options::add, ec);
            }
            m_readOnly = false;
            autosave();
        }
        change.commit();
        UpdateRecentFile(path);
        return;
    }
}

void CLoggerDoc::ZKOnFileSaveAs()
{
    const auto& link = tav::flowsheetFrameLink();
    std::string path;
    if (link.saveJobDialog && link.saveJobDialog(folderOf(GetPathName()), path)) {
        OnSaveDocument(path);
        SetPathName(path);
    }
}

void CLoggerDoc::closeJobFiles(bool closing)
{
    if (m_bPFDFile)
        return;
    // A job closed with changes still unsaved is one whose user answered No to saving them
    // (every way of closing asks first): its files stay as they were last saved, and the
    // records and settings changed since are dropped with the engine's job.
    // A read-only job writes nothing as it closes either: it was told when it opened.
    const bool discarded = IsModified() || m_readOnly;
    std::optional<tav::JobChange> change;
    if (infile[0] != '\0' && !discarded)
        change.emplace(std::string(job_path) + infile);
    if (!discarded && infile[0] != '\0' && m_bSimulationMode == 0) {
        // The records follow the drawing as it is saved, so that a run without the window
        // computes what the drawing shows.
        if (!UseSingleMode)
            Flush_All_Recs();
        Topo_Edit();
        m_bSimulationMode = 1;
    }
    if (infile[0] != '\0' && !discarded)
        autosave();
    if (closing)
        UpdateModeSwitchMenu();
    if (infile[0] != '\0')
        DeleteCOMPDB();
    ClearJobName();
    // The job's files are written: the engine no longer holds an open job, so that starting the
    // next one does not write these records again over what a run without the window stored.
    infile[0] = '\0';
    if (change)
        change->commit();
    tav::openJobLock().release();
}

void CLoggerDoc::ClosePreviousFile()
{
    if (infile[0] == '\0')
        return;
    OnSaveDocument(GetPathName());
    closeJobFiles(false);
    const auto& link = tav::flowsheetFrameLink();
    if (link.closeDocument)
        link.closeDocument(this);
}

void CLoggerDoc::OnCloseDocument()
{
    const auto& link = tav::flowsheetFrameLink();
    if (tav::DiagramViewLink* view = FirstView(); view && link.sendViewCommand)
        link.sendViewCommand(view, CloseAnalysisCommand);
    // A document that is not the open job (a superseded one) leaves the job alone.
    if (infile[0] == '\0' ||
        iequals(tav::nativePath(JobBasePath()), std::string(job_path) + infile))
        closeJobFiles(true);
    ClearSymbolCache();
}

void CLoggerDoc::UpdateRecentFile(const std::string& path)
{
    std::array<std::string, 4> files;
    for (int i = 0; i < 4; ++i) {
        const std::string key = "File" + std::to_string(i + 1);
        files[std::size_t(i)] = tav::getProfileString(RecentSection, key.c_str(), "");
    }
    std::array<std::string, 4> next = files;
    next[0] = path;
    if (iequals(path, files[0])) {
    } else if (iequals(path, files[1])) {
        next[1] = files[0];
    } else if (iequals(path, files[2])) {
        next[1] = files[0];
        next[2] = files[1];
    } else {
        next[1] = files[0];
        next[2] = files[1];
        next[3] = files[2];
    }
    for (int i = 0; i < 4; ++i) {
        const std::string key = "File" + std::to_string(i + 1);
        tav::writeProfileString(RecentSection, key.c_str(), next[std::size_t(i)].c_str());
    }
}

void CLoggerDoc::UpdateModeBar()
{
    if (infile[0] == '\0')
        return;
    const char* mode = (m_bPFDMode || m_bPFDFile) ? "Mode: PFD"
                       : m_bSimulationMode        ? "Mode: Simulation"
                                                  : "Mode: Flowsheet";
    char time[64] = {};
    switch (Dynamics) {
    case 1:
        if (OTSTimeScale > 0)
            TimeFormat(Get_Dynamic_Time(), time);
        else
            std::snprintf(time, sizeof time, "DTime: %7.2f min", double(Get_Dynamic_Time()));
        break;
    case 3:
        std::snprintf(time, sizeof time, "SchTime: %7.1f min.", double(Get_Dynamic_Time()));
        break;
    case 2:
        std::snprintf(time, sizeof time, "Scheduling");
        break;
    default:
        std::snprintf(time, sizeof time, "Steady State");
        break;
    }
    tav::host().setStatusText(3, mode);
    tav::host().setStatusText(4, time);
}

int CLoggerDoc::UpdateModeSwitchMenu()
{
    const auto& link = tav::flowsheetFrameLink();
    if (!link.setMenuItemText)
        return 0;
    tav::res::ResourceScope shared(GetTVRNResourceHandle());
    const std::string text = tav::res::loadString(m_bSimulationMode == 1 ? 33027 : 33028);
    return link.setMenuItemText(ModeMenuCommand, text) ? 1 : 0;
}

void CLoggerDoc::ClearIDSymbolVerdict(int kind, int id)
{
    auto* root = dynamic_cast<DI_Composite*>(GetComponent());
    if (id < 1 || !root)
        return;
    const char* key = kind == 1 ? "strm_id" : "unit_id";
    for (POSITION pos = root->GetHeadPosition(); pos;) {
        auto* symbol = dynamic_cast<DI_SymbolComp*>(root->GetNext(pos));
        if (!symbol || symbol->GetName().find(key) == std::string::npos ||
            std::atoi(symbol->GetIDString().c_str()) != id)
            continue;
        const DI_Graphic* graphic = symbol->GetGraphic();
        const DI_ColorEntry* shown = graphic ? graphic->GetFgColor() : nullptr;
        // A unit's box drawn without a colour of its own shows its symbol's yellow, which reads
        // as a warning: it is made white, as a run makes the box of a unit without a verdict.
        if (!shown || *shown == VerdictRed || *shown == VerdictYellow) {
            const std::uint32_t white = 0xFFFFFFu;
            ColorIDSymbol(kind, id, &white);
        }
        return;
    }
}

void CLoggerDoc::ColorIDSymbol(int kind, int id, const std::uint32_t* colour)
{
    if (id < 1 || (kind != 0 && kind != 1))
        return;
    auto* root = dynamic_cast<DI_Composite*>(GetComponent());
    if (!root)
        return;
    std::uint32_t rgb = 255;
    if (colour)
        rgb = *colour;
    else if (DI_ColorEntry* entry = GetDefaultFGColor())
        rgb = *entry;
    const char* key = kind == 1 ? "strm_id" : "unit_id";
    for (POSITION pos = root->GetHeadPosition(); pos;) {
        auto* symbol = dynamic_cast<DI_SymbolComp*>(root->GetNext(pos));
        if (!symbol || symbol->GetName().find(key) == std::string::npos)
            continue;
        if (std::atoi(symbol->GetIDString().c_str()) != id)
            continue;
        DI_Catalog* catalog = GetGlobalCatalog();
        DI_ColorEntry* fill =
            catalog->GetColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
        DI_Graphic* graphic = symbol->GetGraphic();
        if (graphic && graphic->GetFgColor() != fill) {
            graphic->SetFgColor(fill);
            symbol->Update();
            symbol->AddDamage(symbol->GetBoundingRect());
        }
        DoUpdate();
        return;
    }
}

namespace tav {

std::string drawingReadFault(const std::string& path)
{
    CLoggerDoc document;
    if (!document.OnNewDocument())
        return "The flowsheet drawing " + path + " cannot be read into a document.";
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return "The flowsheet drawing " + path + " cannot be read.";
    try {
        CArchive ar(&file, CArchive::load);
        document.Serialize(ar);
    } catch (const std::exception& e) {
        // The archive's message names the file and the byte at which its data went wrong.
        return "The flowsheet drawing " + path + " is damaged: " + e.what() + ".";
    }
    if (!document.GetComponent())
        return "The flowsheet drawing " + path + " is damaged: it holds no diagram.";
    return {};
}

} // namespace tav
