// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The conversion commands of the importer.
#include "previous/Migrator5/ConversionCommands.h"

#include "basekit/BaseStrings.h"
#include "basekit/NkDataArray.h"
#include "basekit/ProductDirs.h"
#include "compdb/Environment.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/JobChange.h"
#include "platform/JobLock.h"
#include "previous/Migrator5/JobFileCopy.h"
#include "previous/Migrator5/MigratorPaths.h"
#include "previous/Migrator5/SymbolCapture.h"
#include "previous/Migrator5/SymbolPlacement.h"
#include "previous/Migrator5/VQ5Documents.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/graphobjects4/GraphicObjects.h"
#include "previous/jobdirs4/JobCommands.h"
#include "previous/jobdirs4/NkDirObj.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/CaseFileCheck.h"
#include "previous/legacycalc/ExitTavrino.h"
#include "previous/legacycalc/JobConversion.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/StreamReflash.h"
#include "services/reports/RunResults.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

namespace {

int& failedConversions()
{
    static int count = 0;
    return count;
}

/// Tells the user which file of the old case is damaged and counts the conversion as failed;
/// true when one is, so that nothing is read from it or written for it.
bool refuseDamagedCase(const std::string& oldJobFolder,
                       const std::string& jobCode,
                       const std::string& caseCode)
{
    const std::string fault = vq4::DamagedCaseFile(oldJobFolder, caseCode);
    if (fault.empty())
        return false;
    ++failedConversions();
    tav::baseMessageBox(tav::format("Failed to convert case %s in job %s to VQ5 format: %s",
                                    caseCode.c_str(), jobCode.c_str(), fault.c_str()),
                        tav::MbOk | tav::MbIconError);
    return true;
}

/// The regular files of a folder by name, with their bytes.
using FolderBytes = std::map<std::string, std::string>;

FolderBytes folderBytes(const std::string& folder)
{
    FolderBytes files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.is_regular_file(ec))
            tav::readFile(e.path().string(), files[e.path().filename().string()]);
    return files;
}

/// Gives a folder back the files it held: a file changed since is written again, one made since
/// is removed.
void putBack(const std::string& folder, const FolderBytes& before)
{
    const FolderBytes now = folderBytes(folder);
    for (const auto& [name, bytes] : now) {
        const std::string path = tav::withSeparator(folder) + name;
        const auto was = before.find(name);
        if (was == before.end())
            tav::deleteFile(path);
        else if (was->second != bytes)
            tav::writeFileAtomic(path, was->second);
    }
    for (const auto& [name, bytes] : before)
        if (now.find(name) == now.end())
            tav::writeFileAtomic(tav::withSeparator(folder) + name, bytes);
}

/// Why the loaded case cannot be converted as it is: its first feed whose stored values (the
/// enthalpy, the vapour fraction a flash gives) its state does not make, as "path: what is
/// wrong"; empty when every feed's agree. The converted job calculates its feeds from their
/// state, and the previous engine's run took the stored values: the two would not agree.
std::string staleFeedFault(const std::string& oldJobFolder, const std::string& caseCode)
{
    // The feeds are flashed with the case's components and models, which the engine holds once
    // it is started on the loaded job. An engine started here only for that is shut down again,
    // and what its start and end wrote into the old job's folder (its reports, the talk file)
    // is put back, as one change of the job's files that a program ended in the middle of
    // leaves as it found them: a conversion writes nothing there.
    std::vector<vq4::StoredFeedFault> faults;
    if (vq4::RellIsLoaded() || GetJobCode().empty()) {
        faults = vq4::storedFeedFaults();
    } else {
        // Without the engine's message file the engine does not start (its fatal exit): the
        // feeds cannot be judged, and a run of the job fails by its own message. An engine
        // whose start was abandoned holds no models to judge them by either.
        if (!tav::fileExists(tav::resolveCase(vq4::GetSystemPathPrefix() + "DOROV.MSG")))
            return {};
        const FolderBytes before = folderBytes(oldJobFolder);
        tav::JobChange change(GetJobPathPrefix() + GetJobCode(), tav::JobChange::Keep::Copies);
        const std::string current = tav::currentDirectory();
        const unsigned abandoned = vq4::abandonedCommands();
        vq4::RellStartup();
        if (vq4::abandonedCommands() == abandoned)
            faults = vq4::storedFeedFaults();
        if (vq4::abandonedCommands() != abandoned)
            faults.clear();
        vq4::RellShutdown();
        putBack(oldJobFolder, before);
        change.commit();
        tav::setCurrentDirectory(current);
    }
    if (faults.empty())
        return {};
    return oldJobFolder + caseCode + ".SR: (stream " + std::to_string(faults.front().stream) +
           ") " + faults.front().fault;
}

/// refuseDamagedCase for a loaded case whose feeds' stored values their state does not make.
bool refuseStaleFeeds(const std::string& oldJobFolder,
                      const std::string& jobCode,
                      const std::string& caseCode)
{
    const std::string fault = staleFeedFault(oldJobFolder, caseCode);
    if (fault.empty())
        return false;
    ++failedConversions();
    tav::baseMessageBox(tav::format("Failed to convert case %s in job %s to VQ5 format: %s",
                                    caseCode.c_str(), jobCode.c_str(), fault.c_str()),
                        tav::MbOk | tav::MbIconError);
    return true;
}

std::string setting(const char* key)
{
    std::string value;
    vq4::GetSysString(value, key);
    return value;
}

/// The work directory of the previous generation whose job folder is converted: the one the
/// loaded job was read from (the command line's /W:, or the work directory the program started
/// with). The importer's setting VQ4WORK may be missing or name another folder; the files
/// converted must be those of the job that is loaded, whose flowsheet the conversion draws.
std::string oldWorkDirectory()
{
    return tav::compdb::workPrefix();
}

/// The job folder whose conversions the stored target directory serves: the loaded job's
/// folder in the old work directory.
std::string loadedJobFolder()
{
    return tav::withSeparator(oldWorkDirectory()) + GetJobCode() + "/";
}

/// Stores `chosen` as the target directory of the loaded job. The folder it was chosen for is
/// stored with it: a target chosen for one job holds that job's converted folder, and another
/// job of the same code converted there would replace it.
void storeTargetDirectory(const std::string& chosen)
{
    // The job first: a program that reads the two between the writes finds another job's and
    // asks for its own target.
    vq4::SetSysString("vq5WorkDirectoryJob", loadedJobFolder());
    vq4::SetSysString("vq5WorkDirectory", chosen);
}

/// The stored target directory when it was chosen for the loaded job (or stored without a job,
/// as settings written by hand are), else the one the user chooses now (stored then); empty on
/// Cancel.
std::string targetDirectory()
{
    const std::string target = setting("vq5WorkDirectory");
    const std::string forJob = setting("vq5WorkDirectoryJob");
    if (!target.empty() && (forJob.empty() || forJob == loadedJobFolder()))
        return target;
    const auto& choose = tav::migratorWindowLink().chooseDirectory;
    std::string chosen;
    if (!choose || !choose(target.empty() ? GetWorkDirectory() : target, chosen) || chosen.empty())
        return {};
    storeTargetDirectory(chosen);
    return chosen;
}

/// The target directory made current with the current documents' template added; empty (and
/// nothing done) on Cancel.
std::string enterTargetDirectory()
{
    std::string target = targetDirectory();
    if (target.empty())
        return target;
    tav::setCurrentDirectory(target);
    AddVQ5DocTemplate();
    return target;
}

/// Restores the current directory when the command ends, on every path.
struct CurrentDirectoryGuard
{
    std::string remembered = tav::currentDirectory();
    ~CurrentDirectoryGuard()
    {
        if (!remembered.empty())
            tav::setCurrentDirectory(remembered);
    }
};

/// The regular files of a folder by name, with their times of last writing.
using FileTimes = std::map<std::string, std::filesystem::file_time_type>;

FileTimes fileTimes(const std::string& folder)
{
    FileTimes times;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.is_regular_file(ec))
            times[e.path().filename().string()] = e.last_write_time(ec);
    return times;
}

/// Removes the files of `before` that runs of case `caseCode` leave in the folder and that
/// were not written since (their time is the same): what a run of the replaced case left
/// there (its report, tables, snapshots) is no result of the converted one.
void removeLeftByRuns(const std::string& folder,
                      const std::string& caseCode,
                      const FileTimes& before)
{
    const FileTimes now = fileTimes(folder);
    const bool onlyJob = tav::report::isOnlyJobOf(folder, caseCode);
    for (const auto& [name, time] : before) {
        const auto still = now.find(name);
        if (still != now.end() && still->second == time &&
            tav::report::isLeftByRuns(name, caseCode, onlyJob))
            tav::deleteFile(tav::withSeparator(folder) + name);
    }
}

/// Removes a folder the conversion made, with what it wrote there.
void removeFolder(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

/// Capture, placement and streams of the loaded flowsheet into the newest document.
bool drawConvertedCase(std::string& oldJobFolder,
                       std::string& targetDir,
                       const std::string& systemDir)
{
    CObList streams(10), unitOps(10);
    CRect extent;
    const tav::ConversionParameters& c = ConversionParameters();
    bool ok = GetUnitOpBoxesAndStreamPoints(extent, streams, unitOps, oldJobFolder, targetDir) &&
              AddVQ5UnitOpSymbols(extent, unitOps, systemDir, c.m_yOrigin, c.m_xOrigin, c.m_scale);
    if (ok)
        ok = AddVQ5StreamSymbols(streams, unitOps) != 0;
    CleanStreamAndUnitOpLists(streams, unitOps);
    streams.RemoveAll();
    unitOps.RemoveAll();
    return ok;
}

} // namespace

int FailedConversionCount()
{
    return failedConversions();
}

tav::ConversionParameters& ConversionParameters()
{
    static tav::ConversionParameters values;
    return values;
}

void OnChooseTargetDirectory()
{
    const std::string stored = setting("vq5WorkDirectory");
    const auto& choose = tav::migratorWindowLink().chooseDirectory;
    std::string chosen;
    if (!choose || !choose(stored.empty() ? GetWorkDirectory() : stored, chosen) || chosen.empty())
        return;
    storeTargetDirectory(chosen);
}

void OnConversionParameters()
{
    tav::ConversionParameters values = ConversionParameters();
    const auto& edit = tav::migratorWindowLink().editConversionParameters;
    if (!edit || !edit(values))
        return;
    values.m_scale = float(values.m_scale);
    ConversionParameters() = values;
}

std::string WriteCompanionFiles(const std::string& targetDir)
{
    const std::string dir = tav::withSeparator(targetDir);
    const std::string job = dir + GetJobCode() + "/" + vq4::GetCaseCode();
    std::string fault;
    const auto step = [&fault](bool whole, const std::string& file, const char* what) {
        if (!whole && fault.empty())
            fault = file + ": " + what;
    };
    step(vq4::In4SaveVQ5StrFile(dir), job + ".STR", "the streams are not written whole");
    step(vq4::In4SaveVQ5EqsFile(dir), job + ".EQS", "the units are not written whole");
    step(vq4::In4ConvertEnguProfile(dir), job + ".EGU",
         "the engineering units are not written whole");
    vq4::ConvertFileNamesCDIR(dir.c_str());
    step(vq4::In4WriteVQ5TalkFile(dir), job + ".TLK",
         "the converted job does not open in VQ5 (its message above says why)");
    return fault;
}

void OnConvertCurrentJob()
{
    CurrentDirectoryGuard guard;
    if (guard.remembered.empty())
        return;
    const std::string systemDir = setting("VQ4SYSTEM");
    std::string jobCode = GetJobCode();
    std::string caseCode = vq4::GetCaseCode();
    const std::string oldWorkDir = tav::withSeparator(oldWorkDirectory());
    std::string oldJobFolder = oldWorkDir + jobCode + "/";
    if (refuseDamagedCase(oldJobFolder, jobCode, caseCode))
        return;
    std::string targetDir = enterTargetDirectory();
    if (targetDir.empty())
        return;
    std::string jobFolderName = jobCode.substr(0, jobCode.find('.'));
    bool ok = true;
    bool declined = false;
    const std::string casePath =
        tav::withSeparator(targetDir) + jobFolderName + "/" + caseCode + ".vqx";
    // Overwriting is asked, never assumed: the box's default (Enter, or a script that gives no
    // answer) is No, which keeps the case already there as it was.
    if (tav::fileExists(casePath) &&
        tav::baseMessageBox(tav::format("A job folder with case %s exists in VQ5 work dir.\r\n"
                                        "Overwrite the case?",
                                        caseCode.c_str()),
                            tav::MbYesNo | tav::MbIconQuestion | tav::MbDefButton2) != tav::IdYes) {
        ok = false;
        declined = true;
    }
    std::string docFolder = targetDir;
    std::string title = caseCode;
    bool created = false;
    // What a failed conversion gives back: the case file it replaced, or none, and the job
    // folder it made.
    std::string previousDrawing;
    const bool hadDrawing = tav::readFile(casePath, previousDrawing);
    const std::string jobFolderPath = tav::withSeparator(targetDir) + jobFolderName;
    const bool hadJobFolder = tav::directoryExists(jobFolderPath);
    // What the folder held before: what runs of the case left there and the conversion does not
    // write again goes once it has succeeded, so that no result of the old case is taken for
    // one of the new.
    const FileTimes before = fileTimes(jobFolderPath);
    // The converted job is written as every program writes a job: under its lock (refused while
    // a window has it open) and as one change of its files, so that a program ended in the
    // middle of the conversion leaves the folder as the conversion found it.
    std::string fault;
    tav::JobLock targetLock;
    std::optional<tav::JobChange> change;
    if (ok) {
        if (!hadJobFolder)
            tav::createDirectory(jobFolderPath);
        if (std::string why; !targetLock.take(jobFolderPath + "/" + caseCode, why)) {
            fault = "job " + caseCode + " in " + jobFolderPath + " cannot be written: " + why;
            ok = false;
        } else {
            change.emplace(jobFolderPath + "/" + caseCode);
        }
    }
    if (ok) {
        created = CreateVQ5Document(docFolder, jobFolderName, title) != 0;
        ok = created;
    }
    ok = ok && CheckVQ5SymbolFiles(systemDir, 1);
    // The feeds' stored values are judged once the program's own files are found, before
    // anything of the case is read: a refusal removes what was made for it, as every failure.
    bool refused = false;
    if (ok && refuseStaleFeeds(oldJobFolder, jobCode, caseCode)) {
        ok = false;
        refused = true;
    }
    ok = ok && drawConvertedCase(oldJobFolder, targetDir, systemDir);
    if (ok) {
        ok = CopyVQ4JobFilesToVQ5Dir(oldJobFolder, docFolder, jobCode, jobFolderName, caseCode,
                                     caseCode) != 0;
        if (!ok)
            fault = "the old job's files cannot be copied to " + docFolder;
    }
    if (ok) {
        ExportVQ4UserFiles(oldWorkDir, docFolder);
        // The drawing made so far lies in the file as the empty drawing of its creation: a
        // drawing not written whole leaves the case without its flowsheet.
        ok = SaveVQ5Document();
        if (!ok)
            fault = casePath + ": the drawing is not written whole";
    }
    if (ok) {
        // The companion files go under the target directory's job folder: the document's
        // folder without the job folder's part. They are written while the document is open,
        // so that a conversion whose files are not written whole closes it as any failure does.
        std::string folder = tav::upperText(docFolder);
        const std::string name = tav::upperText(jobFolderName);
        std::string target = docFolder;
        if (const std::size_t at = folder.find(name); at != std::string::npos)
            target = docFolder.substr(0, at);
        fault = WriteCompanionFiles(tav::withSeparator(target));
        ok = fault.empty();
        if (ok)
            DeleteUserUnitOpSymbolSpecifications();
    }
    if (!ok)
        CloseVQ5Document();
    if (!ok) {
        // A failed conversion puts back what it replaced itself, below.
        if (change)
            change->commit();
        targetLock.release();
    }
    if (!ok && created) {
        if (!hadJobFolder) {
            removeFolder(jobFolderPath);
        } else if (hadDrawing) {
            tav::writeFileAtomic(casePath, previousDrawing);
        } else {
            tav::deleteFile(casePath);
        }
    }
    if (!ok && !hadJobFolder && tav::directoryExists(jobFolderPath) &&
        tav::findFiles(jobFolderPath, "*", true).empty())
        tav::removeDirectory(jobFolderPath);
    DelVQ5DocTemplate();
    tav::setCurrentDirectory(guard.remembered);
    if (!ok) {
        // A declined overwrite converted nothing either: the user is told, and the importer's
        // run does not end as if the job had been converted.
        ++failedConversions();
        if (declined && fault.empty())
            fault = "the case " + casePath + " already there is kept as it was";
        if (!fault.empty() && !refused)
            tav::baseMessageBox("The current VQ4 job is not converted to VQ5 format: " + fault,
                                tav::MbOk | tav::MbIconError);
        return;
    }
    removeLeftByRuns(jobFolderPath, caseCode, before);
    tav::baseMessageBox("The current VQ4 job is converted to VQ5 format.", tav::MbOk);
}

int ConvertOneCase(const std::string& caseName,
                   const std::string& jobCode,
                   const std::string& oldWorkDir,
                   const std::string& systemDir,
                   const std::string& targetDir)
{
    std::string oldJobFolder = tav::withSeparator(oldWorkDir) + jobCode + "/";
    std::string docFolder = targetDir;
    std::string jobFolder = jobCode;
    std::string title = caseName;
    std::string target = targetDir;
    if (!CreateVQ5Document(docFolder, jobFolder, title) || !CheckVQ5SymbolFiles(systemDir, 0) ||
        !drawConvertedCase(oldJobFolder, target, systemDir))
        return 0;
    return SaveVQ5Document() ? 1 : 0;
}

void OnConvertAllCases()
{
    CurrentDirectoryGuard guard;
    if (guard.remembered.empty())
        return;
    const std::string systemDir = setting("VQ4SYSTEM");
    std::string workSetting = oldWorkDirectory();
    std::string jobCode = GetJobCode();
    std::vector<std::string> cases {vq4::GetCaseCode()};
    std::unique_ptr<NkDataArray> found(vq4::GetCaseArray(1));
    for (int i = 0; found && i < found->GetSize(); ++i) {
        const auto* item = dynamic_cast<const vq4::NkDirObj*>(found->GetAt(i));
        const std::string name = item ? item->GetName() : std::string();
        if (!name.empty() && !tav::equalsNoCase(name, cases.front()))
            cases.push_back(name);
    }
    // Every case is read before anything is written: one damaged case converts none.
    const std::string oldJobFolder = tav::withSeparator(workSetting) + jobCode + "/";
    for (const std::string& name : cases)
        if (refuseDamagedCase(oldJobFolder, jobCode, name))
            return;
    // The loaded case's feeds are judged now; each other case's when it is loaded below.
    if (refuseStaleFeeds(oldJobFolder, jobCode, cases.front()))
        return;
    std::string targetDir = enterTargetDirectory();
    if (targetDir.empty())
        return;

    std::vector<int> results(cases.size(), 1);
    std::vector<std::string> faults(cases.size());
    bool finished = false;
    bool convert = true;
    const std::string folder = tav::withSeparator(targetDir) + jobCode;
    if (tav::directoryExists(folder) &&
        tav::baseMessageBox(tav::format("A job folder %s exists in VQ5 work dir.\r\nOverwrite the "
                                        "content?",
                                        folder.c_str()),
                            tav::MbYesNo | tav::MbIconQuestion) != tav::IdYes)
        convert = false;
    const FileTimes before = fileTimes(folder);
    std::unique_ptr<tav::MigratorProgress> progress;
    if (convert) {
        unsigned position = 0;
        if (const auto& open = tav::migratorWindowLink().openImportProgress)
            progress = open("Start converting VQ4 job ... ", unsigned(cases.size() + 2));
        if (progress)
            progress->UpdateProgress(position);
        const auto step = [&] {
            ++position;
            if (progress)
                progress->UpdateProgress(position);
        };
        if (CopyVQ4AllCaseFilesToVQ5Dir(workSetting, targetDir, jobCode, cases)) {
            tav::setCurrentDirectory(guard.remembered);
            step();
            for (std::size_t i = 0; i < cases.size(); ++i) {
                if (progress)
                    progress->SetMessage(tav::format("Converting case %s ...", cases[i].c_str()));
                if (vq4::LoadCase(cases[i]))
                    vq4::LoadCurJob();
                faults[i] = staleFeedFault(oldJobFolder, cases[i]);
                if (!faults[i].empty()) {
                    results[i] = 0;
                    step();
                    continue;
                }
                results[i] = ConvertOneCase(cases[i], jobCode, workSetting, systemDir, targetDir);
                faults[i] = WriteCompanionFiles(targetDir);
                if (!faults[i].empty())
                    results[i] = 0;
                step();
            }
            const std::string destination = tav::withSeparator(targetDir) + jobCode + "/";
            if (progress)
                progress->SetMessage("Copying user files ...");
            // The user files lie in the work directory itself: its name gets its separator.
            ExportVQ4UserFiles(tav::withSeparator(workSetting), destination);
            step();
            finished = true;
        }
    }
    progress.reset();
    DeleteUserUnitOpSymbolSpecifications();
    DelVQ5DocTemplate();
    tav::setCurrentDirectory(guard.remembered);
    bool allConverted = finished;
    if (!finished)
        ++failedConversions();
    if (!convert)
        tav::baseMessageBox("The current VQ4 job is not converted to VQ5 format: the job folder " +
                                folder + " already there is kept as it was.",
                            tav::MbOk | tav::MbIconError);
    for (std::size_t i = 0; i < cases.size(); ++i)
        if (!results[i]) {
            ++failedConversions();
            std::string text = tav::format("Failed to convert case %s in job %s to VQ5 format.",
                                           cases[i].c_str(), jobCode.c_str());
            if (!faults[i].empty())
                text.back() = ':', text += " " + faults[i];
            tav::baseMessageBox(text, tav::MbOk);
            allConverted = false;
        }
    if (allConverted) {
        for (const std::string& name : cases)
            removeLeftByRuns(folder, name, before);
        tav::baseMessageBox("The current VQ4 job is converted to VQ5 format.", tav::MbOk);
    }
}
