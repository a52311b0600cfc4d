// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The importer's start-up, shut-down and commands.
#include "previous/VQ4/ImporterApp.h"

#include "basekit/BaseStrings.h"
#include "basekit/DocHelpers.h"
#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "basekit/ProductDirs.h"
#include "basekit/ResStrings.h"
#include "basekit/SysSettings.h"
#include "basekit/Warnings.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "compmgmt/NeutralFile.h"
#include "engine/jobpaths.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/JobLock.h"
#include "platform/Profile.h"
#include "previous/Migrator5/ConversionCommands.h"
#include "previous/Migrator5/VQ5Documents.h"
#include "previous/RODERE/ModelPlugins.h"
#include "previous/VQ4/ImporterCommandLine.h"
#include "previous/automation4/MsgWin4.h"
#include "previous/automation4/NkCalc.h"
#include "previous/basekit4/HelpContext4.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/JobHelpers4.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/compdb4/SelComp4.h"
#include "previous/compdbeditor4/ClassesFormulae4.h"
#include "previous/compdbeditor4/ComponentStore.h"
#include "previous/compdbeditor4/ConstantsEditor.h"
#include "previous/compdbeditor4/DataCommands4.h"
#include "previous/compdbeditor4/DatabaseAccess4.h"
#include "previous/compdbeditor4/EosConstants4.h"
#include "previous/compdbeditor4/NewComponent4.h"
#include "previous/compdbeditor4/PairParameters4.h"
#include "previous/compdbeditor4/TpxyRegression4.h"
#include "previous/compdbeditor4/UnifacRecords4.h"
#include "previous/flowshapes4/oldfiles/FlowSheetConverter.h"
#include "previous/graphobjects4/GraphicObjects.h"
#include "previous/jobdirs4/JobCommands.h"
#include "previous/jobdirs4/JobSystem.h"
#include "previous/legacycalc/CaseFileCheck.h"
#include "previous/legacycalc/OptionCommands.h"
#include "previous/legacycalc/OutputSettings.h"
#include "previous/legacycalc/RellCommands.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/RunCommands.h"
#include "previous/legacycalc/thermo/LineSizing.h"
#include "previous/reportkit4/CompDBReports.h"
#include "previous/reportkit4/CompPPReport.h"
#include "previous/timesheets4/JobAcct.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

ImporterRunViewLink& runViewLink()
{
    static ImporterRunViewLink link;
    return link;
}

/// A command of the previous engine from the main menu: the engine is started on the current
/// job first when no run view holds it (none was opened yet, or the last one closed and shut it
/// down), so that its messages, settings and records are there for the command.
template <void (*Command)()>
void onEngine()
{
    if (!vq4::RellIsLoaded() && !GetJobCode().empty())
        vq4::RellStartup();
    Command();
}

/// The output report command, its answer not needed.
void outputReports()
{
    (void)vq4::RellOutputReports();
}

/// The lock of the job this program has open.
tav::JobLock& importerJobLock()
{
    static tav::JobLock lock;
    return lock;
}

/// The job's settings file and the work folder's, as they stood before the command line named
/// the job: naming the job and its case writes both, and a job that does not open whole (a
/// damaged file of its case) must leave the user's settings as they were, or absent as they
/// were. While held, they are put back after every conversion and at the end of the program.
struct HeldSettings
{
    struct File
    {
        std::string path;
        bool existed = false;
        std::string bytes;
    };
    std::vector<File> files;
    bool held = false;
    /// The writes of the files held in memory while a job known to be damaged before it was
    /// named is current: none of them reaches the disk, so that no end of the program (a kill
    /// among them) leaves a settings file rewritten.
    std::unique_ptr<tav::profile::HeldWrites> unwritten;
    /// The damage of the named job's case, while that job is current.
    std::string damage;

    void take(const std::vector<std::string>& paths)
    {
        files.clear();
        for (const std::string& path : paths) {
            File f;
            f.path = tav::nativePath(path);
            f.existed = tav::readFile(f.path, f.bytes);
            files.push_back(std::move(f));
        }
    }
    /// Puts every file back as it stood; a file that was not there is removed.
    void putBack() const
    {
        for (const File& f : files) {
            std::string now;
            const bool exists = tav::readFile(f.path, now);
            if (f.existed && (!exists || now != f.bytes)) {
                if (!tav::writeFileAtomic(f.path, f.bytes))
                    std::fprintf(stderr, "VQ4: %s cannot be put back as it was\n", f.path.c_str());
            } else if (!f.existed && exists) {
                std::error_code ec;
                std::filesystem::remove(f.path, ec);
            }
        }
    }
};

HeldSettings& heldSettings()
{
    static HeldSettings settings;
    return settings;
}

/// Another job or work folder is made current: the damaged job's settings are put back as they
/// were, and from here on the settings written are the user's choice of job.
void releaseHeldSettings()
{
    if (!heldSettings().held)
        return;
    heldSettings().putBack();
    heldSettings().held = false;
    heldSettings().unwritten.reset();
    heldSettings().damage.clear();
}

/// A conversion command; the settings are put back after it while the job is one that did not
/// open whole.
template <void (*Command)()>
void convertKeepingSettings()
{
    Command();
    if (heldSettings().held)
        heldSettings().putBack();
}

/// A job-directory command that makes a job or case current reloads its drawing, once this
/// program holds the lock of the job it made current (a job open in another program is not
/// opened here, and the message names that program).
void thenLoadCurJob(int (*command)())
{
    // The damaged job's settings are put back before the command writes those of the job it
    // makes current; a command given up leaves them held.
    if (heldSettings().held)
        heldSettings().putBack();
    // The command's own settings are the user's choice of job: written as it writes them.
    heldSettings().unwritten.reset();
    heldSettings().damage.clear();
    if (!command())
        return;
    heldSettings().held = false;
    std::string why;
    if (!GetJobCode().empty() &&
        !importerJobLock().take(tav::nativePath(GetJobPathPrefix() + GetJobCode()), why)) {
        tav::host().messageBox("Job " + GetJobCode() + " cannot be opened: " + why, "VQ4",
                               tav::MbOk | tav::MbIconError);
        return;
    }
    // The job made current is only looked at until it runs: nothing of its warnings is written.
    tav::holdWarnings();
    vq4::LoadCurJob();
}

void notAvailable(unsigned id)
{
    tav::baseMessageBox(tav::format("Command %u is not available in this installation.", id),
                        tav::MbOk);
}

/// The help file of the program, in the system folder.
std::string importerHelpFile()
{
    return vq4::GetSystemPathPrefix() + "VQ4.HLP";
}

} // namespace

void RouteImporterHelp(unsigned long topic)
{
    static int helpBusy = 0;
    if (helpBusy)
        return;
    helpBusy = 1;
    const int found = vq4::FindHelpContext(importerHelpFile(), topic);
    if (found >= 1 && found <= 4) {
        // No help file to look in: the request says so rather than nothing.
        static const char* const why[] = {"", "is missing", "cannot be read",
                                          "has no topic map (or it is damaged)",
                                          "has an empty topic map"};
        tav::baseMessageBox(tav::format("Help topic %lu cannot be shown: the help file %s.\n\n%s",
                                        topic, why[found], importerHelpFile().c_str()),
                            tav::MbOk);
    } else if (found == 0) {
        // The help file's topics have no viewer on this platform.
        tav::baseMessageBox(
            tav::format("Help topic %lu cannot be shown in this installation.", topic), tav::MbOk);
    } else if (found == 5) {
        if (ResStringsAreLoaded())
            PrintfMsgBox(43643, GetStringFromResourceID(unsigned(topic & 0xFFFF)));
        else
            tav::baseMessageBox("The help finder is not available in this installation.",
                                tav::MbOk);
    }
    helpBusy = 0;
}

void setImporterRunViewLink(ImporterRunViewLink link)
{
    runViewLink() = std::move(link);
}

const ImporterRunViewLink& importerRunViewLink()
{
    return runViewLink();
}

bool ImporterApp::InitInstance(const std::string& commandLine)
{
    vq4::SetCurINISectionName(SectionName);
    tav::useIniSettings(ProfileName);
    // The job is this program's alone while it runs: a second importer, or a window of the
    // current generation, on the same job is refused by name before anything of it is read or
    // written (the command line's case is written into the job's settings file), and so is a
    // job whose settings files are not settings files, which a rewrite would not keep.
    if (const ImporterCommandLineJob named = ReadImporterCommandLine(commandLine);
        !named.job.empty()) {
        std::string work = named.work.empty() ? GetWorkPathPrefix() : named.work;
        if (!work.empty() && work.back() != '/' && work.back() != '\\')
            work += '/';
        const std::string folder = work + named.job + "/";
        std::string why;
        // A job and a case are named within the work folder: a name holding a folder (or "..")
        // would open and write files outside it.
        const auto plainName = [](const std::string& name) {
            return name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
        };
        if (!plainName(named.job) || (!named.caseCode.empty() && !plainName(named.caseCode)))
            why = "a job (/J:) and a case (/C:) are named without a folder, within the work "
                  "folder (/W:); nothing was opened or written.";
        else if (importerJobLock().take(tav::nativePath(folder + named.job), why)) {
            for (const std::string& file :
                 {folder + vq4::GetVQ4JobCFGFile(), work + GetTVRNWorkCFGFile()})
                if (why = tav::profile::fault(tav::nativePath(file)); !why.empty()) {
                    why += " It is left as it is; repair or remove it first.";
                    importerJobLock().release();
                    break;
                }
        }
        if (!why.empty()) {
            const std::string text = "Job " + named.job + " cannot be opened: " + why;
            // On the terminal too: the program ends here, before a scripted run reports.
            std::fprintf(stderr, "VQ4: %s\n", text.c_str());
            tav::host().messageBox(text, "VQ4", tav::MbOk | tav::MbIconError);
            return false;
        }
    }
    // The settings files as the user left them, before the command line names the job.
    std::string namedFolder;
    heldSettings() = HeldSettings();
    if (const ImporterCommandLineJob named = ReadImporterCommandLine(commandLine);
        !named.job.empty()) {
        std::string work = named.work.empty() ? GetWorkPathPrefix() : named.work;
        if (!work.empty() && work.back() != '/' && work.back() != '\\')
            work += '/';
        namedFolder = work + named.job + "/";
        const std::vector<std::string> files = {namedFolder + vq4::GetVQ4JobCFGFile(),
                                                work + GetTVRNWorkCFGFile()};
        heldSettings().take(files);
        // The case the command line opens: the one it names, else the one the job's settings
        // name, else the job's own code. A damaged case is known before anything is written:
        // naming the job and starting on it then write nothing into the settings files.
        std::string caseCode = named.caseCode;
        if (caseCode.empty())
            caseCode = tav::profile::getString(tav::nativePath(files[0]), "CaseCode", "CaseCode")
                           .value_or(named.job);
        heldSettings().damage = vq4::DamagedCaseFile(tav::nativePath(namedFolder), caseCode);
        if (!heldSettings().damage.empty())
            heldSettings().unwritten = std::make_unique<tav::profile::HeldWrites>(
                std::vector<std::string> {tav::nativePath(files[0]), tav::nativePath(files[1])});
    }
    ApplyImporterCommandLine(commandLine);
    // The current drawing classes find their ID-box symbols in the program folder.
    Set_Prog_Path((tav::programDirectory() + "/").c_str());
    LoadResStrings();
    // The program hosts the component database of the job: its steps of the job system's
    // start-up and shut-down (the drawing tables' steps come with the flowsheet library's
    // converters).
    using Step = vq4::JobSystemStep;
    vq4::SetJobSystemStep(Step::LoadCOMPDB, &LoadCOMPDB);
    vq4::SetJobSystemStep(Step::LoadJobCompArray, &LoadJobCompArray);
    vq4::SetJobSystemStep(Step::DeleteJobCompArray, &DeleteJobCompArray);
    vq4::SetJobSystemStep(Step::DeleteCOMPDB, &DeleteCOMPDB);
    // The thermo library's registries of K-value and enthalpy models (the component
    // commands' regressions load their add-ons through them).
    vq4::SetJobSystemStep(Step::LoadHModelTable, &vq4::LoadHModelTable);
    vq4::SetJobSystemStep(Step::LoadKModelTable, &vq4::LoadKModelTable);
    vq4::SetJobSystemStep(Step::DeleteKModelTable, &vq4::DeleteKModelTable);
    vq4::SetJobSystemStep(Step::DeleteHModelTable, &vq4::DeleteHModelTable);
    // Named here so that the converters' library, which fills the other steps as it loads, is
    // loaded with the program.
    vq4::SetJobSystemStep(Step::ConvertFlowSheet, &vq4::ConvertFlowSheet);
    // Opening, looking at or converting a job writes nothing into it: the warnings of its
    // component data and of the conversion's checks are held until a run writes the job.
    tav::holdWarnings();
    // The boxes the opening shows of the named job's files (the damage its readers meet) are
    // counted: a job whose case check finds it damaged and whose opening showed a box naming a
    // file of its folder did not open. (Boxes of the installation, the settings, say nothing
    // of the job.)
    struct CountedBoxes : tav::ForwardingHost
    {
        CountedBoxes(tav::Host& inner, std::vector<std::string> folders)
            : tav::ForwardingHost(inner)
            , m_folders(std::move(folders))
        {}
        int shown = 0;
        tav::MsgAnswer
        messageBox(std::string_view text, std::string_view caption, unsigned style) override
        {
            for (const std::string& folder : m_folders)
                if (!folder.empty() && text.find(folder) != std::string_view::npos) {
                    ++shown;
                    break;
                }
            return inner().messageBox(text, caption, style);
        }

    private:
        std::vector<std::string> m_folders;
    };
    std::vector<std::string> jobFolders;
    if (!namedFolder.empty()) {
        std::error_code ec;
        const std::filesystem::path given(tav::nativePath(namedFolder));
        const std::filesystem::path absolute = std::filesystem::absolute(given, ec);
        jobFolders = {given.string(), ec ? std::string() : absolute.lexically_normal().string()};
    }
    tav::Host& shownBy = tav::host();
    CountedBoxes counted(shownBy, jobFolders);
    tav::setHost(&counted);
    vq4::SystemStartup(0);
    tav::setHost(&shownBy);
    m_started = 1;
    // A named job whose case is damaged did not open whole: nothing of its opening is kept in
    // the settings files.
    if (!namedFolder.empty()) {
        if (const std::string damage =
                vq4::DamagedCaseFile(tav::nativePath(namedFolder), vq4::GetCaseCode());
            !damage.empty()) {
            heldSettings().held = true;
            heldSettings().putBack();
            if (heldSettings().damage.empty())
                heldSettings().damage = damage;
        } else {
            heldSettings().damage.clear();
            // Opened whole: what its naming wrote is the user's choice of job.
            if (heldSettings().unwritten)
                (void)heldSettings().unwritten->write();
            heldSettings().unwritten.reset();
        }
        if (counted.shown == 0)
            heldSettings().damage.clear(); // nothing of its damage met the opening
        if (!heldSettings().damage.empty())
            heldSettings().damage = "Job " + GetJobCode() + " (case " + vq4::GetCaseCode() +
                                    ") did not open whole: " + heldSettings().damage;
    }
    return true;
}

std::string ImporterApp::NamedJobDamage()
{
    return heldSettings().held ? heldSettings().damage : std::string();
}

void ImporterApp::ExitInstance()
{
    if (m_started)
        vq4::SystemShutdown();
    tav::releaseVQ5DocTemplates();
    UnloadResStrings();
    // The command line's work folder was this run's.
    UseWorkDirectory(std::string());
    FlushSysINIValues();
    vq4::MsgWinClose();
    if (heldSettings().held)
        heldSettings().putBack();
    heldSettings().unwritten.reset();
    m_started = 0;
    importerJobLock().release();
}

bool OnImporterCommand(unsigned id)
{
    static const std::map<unsigned, void (*)()> commands = {
        {ChooseTargetDirectoryCommand, &OnChooseTargetDirectory},
        {ConversionParametersCommand, &OnConversionParameters},
        {ConvertCurrentJobCommand, &convertKeepingSettings<&OnConvertCurrentJob>},
        {ConvertAllCasesCommand, &convertKeepingSettings<&OnConvertAllCases>},
        {43289, &vq4::LoadCurJob},
        {43290, [] { thenLoadCurJob(&vq4::LoadJob); }},
        {43291, [] { thenLoadCurJob(&vq4::NewJob); }},
        {43292, [] { thenLoadCurJob(&vq4::CopyJob); }},
        {43293, [] { vq4::RenameJob(); }},
        {43294, [] { vq4::DeleteJob(); }},
        {43295, [] { thenLoadCurJob(static_cast<int (*)()>(&vq4::LoadCase)); }},
        {43296, [] { thenLoadCurJob(&vq4::CopyCase); }},
        {43297, [] { vq4::RenameCase(); }},
        {43298, [] { vq4::DeleteCase(); }},
        {43299, [] { vq4::ExportJob(); }},
        {43300, [] { vq4::ImportJob(); }},
        {43301,
         [] {
             releaseHeldSettings();
             vq4::SwitchWorkDir();
         }},
        {43340,
         [] {
             releaseHeldSettings();
             vq4::NewWorkDir();
         }},
        {42823, &vq4::NewSymbol},
        {42824, &vq4::EditSymbol},
        {42825, &vq4::CopySymbol},
        {42826, &vq4::DeleteSymbol},
        {42829, &vq4::NewIcon},
        {42830, &vq4::CopyIcon},
        {42831, &vq4::EditIcon},
        {42832, &vq4::DeleteIcon},
        {42846, &vq4::NewFGroup},
        {42847, &vq4::CopyFGroup},
        {42848, &vq4::EditFGroup},
        {42849, &vq4::DeleteFGroup},
        {42867, &vq4::NewUnitOp},
        {42868, &vq4::CopyUnitOp},
        {42869, &vq4::EditUnitOp},
        {42870, &vq4::DeleteUnitOp},
        // The previous engine's commands.
        {43222, &onEngine<&outputReports>},
        {43004, &vq4::EditCOMPDBAccess},
        {43920, [] { RouteImporterHelp(67665); }},
        {42940, [] { (void)vq4::CreateTavrinoCalculator(); }},
        {1960,
         [] {
             if (!vq4::LoadWindowsCalculator())
                 tav::baseMessageBox("No calculator program is installed.", tav::MbOk);
         }},
        {43359, &onEngine<&vq4::RellCalcEquipCost>},
        {43175, &onEngine<&vq4::RellAssayCharacterization>},
        {43182, &onEngine<&vq4::RellBIPMatrices>},
        {43176, &onEngine<&vq4::RellDefineSolids>},
        {43177, &onEngine<&vq4::RellEditPSD>},
        {43180, &onEngine<&vq4::RellHOption>},
        {43178, &onEngine<&vq4::RellKHExpert>},
        {43179, &onEngine<&vq4::RellKOption>},
        {43181, &onEngine<&vq4::RellMiscTPOption>},
        {43215, &onEngine<&vq4::RellPlotBinodal>},
        {43218, &onEngine<&vq4::RellPlotCompositHC>},
        {43220, &onEngine<&vq4::RellPlotDistCurves>},
        {43216, &onEngine<&vq4::RellPlotEnvelopes>},
        {43217, &onEngine<&vq4::RellPlotHeatCurves>},
        {43219, &onEngine<&vq4::RellPlotStreamProps>},
        {43232, &onEngine<&vq4::RellSizeReliefDevice>},
        {43224, &onEngine<&vq4::RellSizeTrays>},
        {43229, &onEngine<&vq4::RellSizeVessel>},
        {43174, &onEngine<&vq4::RellSetConvergence>},
        {43231, &onEngine<&vq4::RellSizeControlValve>},
        {43230, &onEngine<&vq4::RellSizeOrifice>},
        {43225, &onEngine<&vq4::RellSizePacking>},
        {43226, &onEngine<&vq4::RellSizePipe>},
        {43211, &onEngine<&vq4::RellViewConvergence>},
        {43208, &onEngine<&vq4::RellViewDistCurves>},
        {43210, &onEngine<&vq4::RellViewPSD>},
        {43203, &onEngine<&vq4::RellViewThermo>},
        {42861, &onEngine<&vq4::RellViewTopology>},
        // The reports and time sheets.
        {43127, [] { BrowseWarnings(1); }},
        {42988, &vq4::PrintProperties},
        {43573, [] { vq4::ReportByProperty(9); }},
        {43563, &vq4::ReportByCompID},
        {43881, &vq4::ReportByCASNo},
        {43566, &vq4::ReportByFormula},
        {43623, [] { vq4::ReportByProperty(19); }},
        {43575, [] { vq4::ReportByProperty(1); }},
        {43577, [] { vq4::ReportByProperty(41); }},
        {43625, [] { vq4::ReportByProperty(18); }},
        {43569, &vq4::ReportBySynonym},
        {42860, &vq4::AcctInfo},
        {43305, &vq4::CleanupTimeSheetData},
        {43303, &vq4::AcctMonthReport},
        {43302, &vq4::AcctWeekReport},
        {43304, &vq4::AcctYTDReport},
        {43777, [] { vq4::LoadNotePad(); }},
        // The component database editor, on the selected component where it takes one.
        {42976, [] { vq4::EditPPClassesData(vq4::GetSelCompID()); }},
        {43017, &vq4::CopyComp},
        {43019, &vq4::DeleteComp},
        {43026, &vq4::DeleteUnifacMG},
        {43024, &vq4::DeleteUnifacSG},
        {43005, &vq4::EditPPClassAccess},
        {42994, &vq4::EditPPCompBIPData},
        {43676, [] { vq4::EditPPComponentUNIFACGroups(vq4::GetSelCompID()); }},
        {42978, [] { vq4::EditPPConstants(vq4::GetSelCompID()); }},
        {42979, [] { vq4::EditPPDipprData(vq4::GetSelCompID()); }},
        {42985, [] { vq4::EditPPElecData(vq4::GetSelCompID()); }},
        {42975, [] { vq4::EditPPFormulae(vq4::GetSelCompID()); }},
        {42977, [] { vq4::EditPPMinimumData(vq4::GetSelCompID()); }},
        {42987, [] { vq4::EditPPOtherTDepData(vq4::GetSelCompID()); }},
        {42974, [] { vq4::EditPPSynonyms(vq4::GetSelCompID()); }},
        {42998, &vq4::EditUnifacMainGroupData},
        {42997, &vq4::EditUnifacSubGroupData},
        {43008,
         [] {
             if (const unsigned made = vq4::CreateNewComponent())
                 vq4::SetSelCompID(made);
         }},
        {43025, [] { vq4::CreateNewUnifacMainGroup(); }},
        {43023, [] { vq4::CreateNewUnifacSubGroup(); }},
        {43670, [] { vq4::RegressBIPs(118); }},
        {43671, [] { vq4::RegressBIPs(119); }},
        {43752, &vq4::RegressESDConstants},
        {43753, &vq4::RegressSAFTConstants},
        {43037, [] { ImportNeutralFile(); }},
    };
    // Accepted and ignored.
    static const std::set<unsigned> ignored = {1964,  1966,  2085,  43073, 43088, 43089,
                                               43090, 43091, 43092, 43093, 43151, 43154,
                                               43269, 43288, 43376, 43773};
    if (const auto at = commands.find(id); at != commands.end()) {
        at->second();
        return true;
    }
    if (ignored.count(id))
        return true;
    // A document a library has just made (the run document of a case) gets its window through
    // the run view's seam.
    if (id == 1965) {
        if (!runViewLink().openRunView || !runViewLink().openRunView())
            notAvailable(id);
        return true;
    }
    // The forwarded commands of windows only the main window has (the settings dialog).
    static const std::set<unsigned> elsewhere = {43780};
    if (elsewhere.count(id)) {
        notAvailable(id);
        return true;
    }
    return false;
}
