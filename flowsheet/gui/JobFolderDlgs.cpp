// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job folder commands with their dialogs.
#include "flowsheet/gui/JobFolderDlgs.h"

#include "basekit/MsgBoxes.h"
#include "basekit/NkFile.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysSettings.h"
#include "flowsheet/JobFolders.h"
#include "flowsheet/JobZipper.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Strings.h"
#include "resources/VqxRes.h"
#include "resources/sharedres/ResourceChain.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* JobFilter = "VQ5 Job Files (*.VQX *.vqx);;All Files (*)";

unsigned vqxDialog(unsigned id)
{
    static_cast<void>(GetVQ5ResourceHandle());
    return id;
}

QWidget* focusParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

std::string resourceText(unsigned id, const char* fallback)
{
    const std::string text = tav::res::loadString(id);
    return text.empty() ? std::string(fallback) : text;
}

/// The text before the last separator, and after it.
std::string folderPart(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string namePart(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string withoutExtension(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool samePath(const std::string& a, const std::string& b)
{
    return tav::iequals(tav::withTrailingSlash(tav::nativePath(a)),
                        tav::withTrailingSlash(tav::nativePath(b)));
}

int ask(const std::string& text, unsigned style)
{
    return tav::host().messageBox(text, "TAVRINO 5", style);
}

/// Asks for an existing job file until one is chosen that exists; false on Cancel.
bool chooseExistingJob(QWidget* parent,
                       const std::string& title,
                       const std::string& folder,
                       std::string& path)
{
    for (;;) {
        std::vector<std::string> paths;
        if (!SelectFiles(parent, true, JobFilter, "Select", title, folder, paths) || paths.empty())
            return false;
        if (NkFile::Exists(paths.front())) {
            path = paths.front();
            return true;
        }
        PrintfMsgBox(61322, paths.front().c_str());
    }
}

/// Icons and kinds of the entries by what they are (folder or file), without reading the files:
/// a folder of devices or of the kernel's files could block a reader.
class PlainIconProvider : public QAbstractFileIconProvider
{
public:
    QIcon icon(const QFileInfo& info) const override
    {
        return QAbstractFileIconProvider::icon(info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo& info) const override
    {
        return info.isDir() ? QStringLiteral("Folder") : QStringLiteral("File");
    }
};

PlainIconProvider& plainIcons()
{
    static PlainIconProvider provider;
    return provider;
}

/// Keeps the wait cursor up while a copy runs.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

namespace tav {

std::string workFolderSetting()
{
    return withTrailingSlash(getProfileString("VQ5Directory", "DataFileDirectory", ""));
}

} // namespace tav

// ---- folder browser and file selection ----

CFolderBrowser::CFolderBrowser(std::string title, QWidget* owner)
    : m_title(std::move(title))
    , m_owner(owner ? owner : focusParent())
{}

bool CFolderBrowser::Browse()
{
    QFileDialog dialog(m_owner, QString::fromStdString(m_title), QDir::rootPath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setIconProvider(&plainIcons());
    dialog.setFileMode(QFileDialog::Directory);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    m_path = dialog.selectedFiles().front().toStdString();
    return true;
}

bool CFolderBrowser::GetFolder(std::string& folder) const
{
    folder = m_path;
    return !folder.empty();
}

bool SelectFiles(QWidget* parent,
                 bool open,
                 const std::string& filter,
                 const std::string& okCaption,
                 const std::string& title,
                 const std::string& folder,
                 std::vector<std::string>& paths,
                 bool multiple,
                 const std::string& defaultSuffix,
                 const std::string& defaultName)
{
    QFileDialog dialog(parent ? parent : focusParent(), QString::fromStdString(title),
                       QString::fromStdString(folder), QString::fromStdString(filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&plainIcons());
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? (multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile)
                            : QFileDialog::AnyFile);
    if (!okCaption.empty())
        dialog.setLabelText(QFileDialog::Accept, QString::fromStdString(okCaption));
    if (!defaultSuffix.empty())
        dialog.setDefaultSuffix(QString::fromStdString(defaultSuffix));
    if (!defaultName.empty())
        dialog.selectFile(QString::fromStdString(defaultName));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    paths.clear();
    for (const QString& file : dialog.selectedFiles())
        paths.push_back(file.toStdString());
    return !paths.empty();
}

// ---- Copy/Export Job ----

CCopyJobDlg::CCopyJobDlg(int mode, QWidget* parent)
    : ResourceDialog(vqxDialog(174), parent ? parent : focusParent())
    , m_mode(mode)
{}

bool CCopyJobDlg::OnInitDialog()
{
    ResourceDialog::OnInitDialog();
    setWindowTitle(QString::fromStdString(m_mode != 0 ? resourceText(61324, "Copy Job")
                                                      : resourceText(61325, "Export Job")));
    if (QWidget* box = item(1029))
        box->setEnabled(false);
    return true;
}

void CCopyJobDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    tav::res::DDX_Text(dx, 1043, m_jobDir);
    tav::res::DDX_Text(dx, 1044, m_jobPath);
    tav::res::DDX_Text(dx, 1042, m_workDir);
    tav::res::DDX_Text(dx, 1047, m_targetDir);
    tav::res::DDX_Text(dx, 1049, m_newJobName);
    tav::res::DDX_Check(dx, 1029, m_includeAll);
    if (dx.saving()) {
        m_newJobName = tav::trimmed(m_newJobName);
        m_targetPath = tav::withTrailingSlash(tav::withTrailingSlash(m_targetDir) + m_newJobName);
    }
}

void CCopyJobDlg::OnCommand(int id)
{
    if (id == 1045)
        OnFindJob();
    else if (id == 1046)
        OnLocateTarget();
    else
        ResourceDialog::OnCommand(id);
}

void CCopyJobDlg::OnFindJob()
{
    m_caseList.clear();
    std::string path;
    // With a job open, the choice starts in its folder; else in the work folder.
    const std::string start =
        GetJobPathPrefix().empty() ? tav::workFolderSetting() : GetJobPathPrefix();
    if (!chooseExistingJob(this, resourceText(61320, "Select Job for copy or export"), start, path))
        return;
    UpdateData(true);
    m_jobPath = path;
    m_jobFileName = namePart(path);
    m_jobDir = folderPart(path);
    m_jobDirName = namePart(m_jobDir);
    m_workDir = GetWorkPathPrefix().empty() ? tav::workFolderSetting() : GetWorkPathPrefix();
    m_newJobName = withoutExtension(m_jobFileName);
    m_sourceJobName = m_newJobName;
    for (const std::string& file : tav::findFiles(m_jobDir, "*.VQX"))
        if (!tav::iequals(file, m_jobFileName))
            m_caseList.push_back(file);
    auto* box = itemAs<QCheckBox>(1029);
    m_includeAll = m_caseList.empty() ? 0 : 1;
    if (box)
        box->setEnabled(!m_caseList.empty());
    m_jobDir = tav::withTrailingSlash(m_jobDir);
    m_workDir = tav::withTrailingSlash(m_workDir);
    setItemText(1044, m_jobPath);
    setItemText(1043, m_jobDir);
    setItemText(1042, m_workDir);
    if (m_mode != 0) {
        m_targetDir = m_workDir;
        setItemText(1047, m_targetDir);
    } else {
        setItemText(1049, m_newJobName);
    }
    if (box)
        box->setChecked(m_includeAll != 0);
}

void CCopyJobDlg::OnLocateTarget()
{
    CFolderBrowser browser(resourceText(61321, "Select the target work folder"), this);
    std::string folder;
    if (!browser.Browse() || !browser.GetFolder(folder))
        return;
    m_targetDir = tav::withTrailingSlash(folder);
    setItemText(1047, m_targetDir);
}

void CCopyJobDlg::ShowAgain()
{
    UpdateData(false);
    if (QWidget* box = item(1029))
        box->setEnabled(false);
}

int CopyJob(int mode)
{
    CCopyJobDlg dialog(mode);
    for (bool first = true;; first = false) {
        // Shown again, the dialog shows its values as they are now, the box greyed until a
        // job is chosen again.
        if (!first)
            dialog.ShowAgain();
        if (dialog.DoModal() != 1 || dialog.m_jobPath.empty() || dialog.m_targetDir.empty() ||
            dialog.m_newJobName.empty())
            return 0;
        if (samePath(dialog.m_targetPath, dialog.m_jobDir)) {
            if (ask("You entered identical job directories.\r\nChange the target job name?",
                    tav::MbYesNo | tav::MbIconQuestion) != tav::IdYes)
                return 0;
            dialog.m_newJobName.clear();
            continue;
        }
        std::vector<std::string> included;
        std::vector<std::string> excludedCases;
        for (const std::string& file : dialog.m_caseList) {
            const std::string name = withoutExtension(file);
            if (tav::iequals(file, dialog.m_newJobName + ".VQX") || dialog.m_includeAll == 0)
                excludedCases.push_back(name);
            else
                included.push_back(name);
        }
        int failIfExists = 1;
        std::error_code ec;
        const std::string target = tav::withoutTrailingSlash(tav::nativePath(dialog.m_targetPath));
        if (!fs::create_directory(target, ec)) {
            if (fs::is_directory(target)) {
                if (ask(dialog.m_targetPath +
                            " already exists in target directory.\r\nOverwrite this job?",
                        tav::MbYesNo | tav::MbIconQuestion) != tav::IdYes)
                    return 0;
                failIfExists = 0;
            } else {
                ask("Unable to create\r\nthe new job folder:\r\n--> " + dialog.m_targetPath,
                    tav::MbOk | tav::MbIconWarning);
                return 0;
            }
        }
        if (samePath(dialog.m_targetDir, dialog.m_workDir) &&
            tav::iequals(dialog.m_newJobName, dialog.m_jobDirName)) {
            if (ask(resourceText(61323, "The work directory and job name are identical \nfor "
                                        "source and target."),
                    tav::MbOkCancel | tav::MbIconWarning) == tav::IdOk)
                continue;
            return 0;
        }
        WaitCursor wait;
        std::vector<std::string> excluded = CaseFilesOf(dialog.m_jobDir, excludedCases);
        const int result =
            CopyJobFiles(dialog.m_jobDir, dialog.m_targetPath, dialog.m_sourceJobName,
                         dialog.m_newJobName, included, excluded, failIfExists);
        if (mode == 0)
            for (int k = 0; k < UserDatabaseFileCount; ++k) {
                CopyUserDatabaseFileToJob(k, dialog.m_targetDir, dialog.m_workDir,
                                          dialog.m_newJobName, failIfExists);
                CopyUserDatabaseFileToJob(k, dialog.m_targetDir, GetSystemPathPrefix(),
                                          dialog.m_newJobName, failIfExists);
            }
        return result;
    }
}

// ---- Import Job ----

int ImportJob()
{
    std::vector<std::string> paths;
    if (!SelectFiles(nullptr, true, "Job Files (*.vqx *.VQX)", std::string(),
                     "Select Job for Import", QDir::homePath().toStdString(), paths))
        return 0;
    const std::string sourceFolder = tav::withTrailingSlash(folderPart(paths.front()));
    const std::string sourceTitle = withoutExtension(namePart(paths.front()));
    const std::string work = tav::workFolderSetting();
    std::vector<std::string> saved;
    if (!SelectFiles(nullptr, false, "Job Files (*.vqx *.VQX)", std::string(), std::string(), work,
                     saved, false, "vqx", sourceTitle + ".vqx"))
        return 0;
    const std::string newTitle = withoutExtension(namePart(saved.front()));
    const std::string newFolder =
        tav::withTrailingSlash(tav::withTrailingSlash(folderPart(saved.front())) + newTitle);
    if (!CreateFolderPath(newFolder)) {
        ask("Unable to create\r\nthe new job folder:\r\n--> " + newFolder,
            tav::MbOk | tav::MbIconWarning);
        return 0;
    }
    WaitCursor wait;
    ImportJobFiles(sourceFolder, sourceTitle, newFolder, newTitle, work);
    return 0;
}

// ---- Rename Job ----

CRenameJobDlg::CRenameJobDlg(QWidget* parent)
    : ResourceDialog(vqxDialog(180), parent ? parent : focusParent())
{}

void CRenameJobDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    tav::res::DDX_Text(dx, 1077, m_jobDir);
    tav::res::DDX_Text(dx, 1079, m_jobPath);
    tav::res::DDX_Text(dx, 1075, m_parentDir);
    tav::res::DDX_Text(dx, 1081, m_newJobName);
    if (dx.saving())
        m_targetPath = tav::withTrailingSlash(tav::withTrailingSlash(m_parentDir) + m_newJobName);
    tav::res::DDX_Text(dx, 1080, m_targetPath);
}

void CRenameJobDlg::OnCommand(int id)
{
    if (id == 1072)
        OnFindJob();
    else
        ResourceDialog::OnCommand(id);
}

void CRenameJobDlg::OnFindJob()
{
    std::string path;
    if (!chooseExistingJob(this, std::string(), tav::workFolderSetting(), path))
        return;
    m_jobPath = path;
    m_jobDir = folderPart(path);
    m_jobDirName = namePart(m_jobDir);
    m_parentDir = folderPart(m_jobDir);
    m_sourceJobName = withoutExtension(namePart(path));
    m_jobDir = tav::withTrailingSlash(m_jobDir);
    m_parentDir = tav::withTrailingSlash(m_parentDir);
    setItemText(1079, m_jobPath);
    setItemText(1077, m_jobDir);
    setItemText(1075, m_parentDir);
    setItemText(1080, m_parentDir);
}

int RenameJob()
{
    CRenameJobDlg dialog;
    for (;;) {
        if (dialog.DoModal() != 1 || dialog.m_jobPath.empty() || dialog.m_newJobName.empty())
            return 0;
        if (tav::directoryExists(dialog.m_parentDir + dialog.m_newJobName)) {
            if (ask("A job folder " + dialog.m_targetPath +
                        " exists in current work dir.\r\nRe-enter the job name?",
                    tav::MbYesNo | tav::MbIconQuestion) == tav::IdYes)
                continue;
            return 0;
        }
        if (tav::fileExists(dialog.m_jobDir + dialog.m_newJobName + ".VQX")) {
            if (ask("A case with the new job name " + dialog.m_newJobName +
                        " exists in job folder " + dialog.m_jobDir + ".\r\nRe-enter the job name?",
                    tav::MbYesNo | tav::MbIconQuestion) == tav::IdYes)
                continue;
            return 0;
        }
        RenameJobFiles(dialog.m_parentDir, dialog.m_parentDir, dialog.m_sourceJobName,
                       dialog.m_newJobName);
        return 1;
    }
}

// ---- Delete Job/Case and Switch Work Folder ----

int DeleteCaseOrJob()
{
    std::vector<std::string> paths;
    if (!SelectFiles(nullptr, true, "Case Files (*.vqx *.VQX)", "Select", "Select Cases to Delete",
                     tav::workFolderSetting(), paths, true))
        return 0;
    return DeleteCases(paths, tav::workFolderSetting());
}

void SwitchWorkDir(std::string& folder)
{
    for (;;) {
        CFolderBrowser browser("Select New Work Folder");
        if (!browser.Browse())
            return;
        std::string chosen;
        if (!browser.GetFolder(chosen)) {
            ask(resourceText(61319, "Work folder"), tav::MbOk);
            continue;
        }
        if (!IsFolderWritable(chosen)) {
            ask("Error writing to directory " + chosen, tav::MbOk | tav::MbIconWarning);
            continue;
        }
        folder = chosen;
        return;
    }
}

// ---- Zip Simulation ----

CZipSimulationDlg::CZipSimulationDlg(QWidget* parent)
    : ResourceDialog(vqxDialog(179), parent ? parent : focusParent())
{}

bool CZipSimulationDlg::OnInitDialog()
{
    ResourceDialog::OnInitDialog();
    setWindowTitle(QString::fromStdString(resourceText(61327, "Zip Simulation")));
    return true;
}

void CZipSimulationDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    tav::res::DDX_Text(dx, 1042, m_simulationPath);
    tav::res::DDX_Text(dx, 1049, m_zipPath);
    if (dx.saving())
        m_zipPath = tav::trimmed(m_zipPath);
}

void CZipSimulationDlg::OnCommand(int id)
{
    if (id == 1045)
        OnFindSimulation();
    else if (id == 1046)
        OnFindZip();
    else
        ResourceDialog::OnCommand(id);
}

void CZipSimulationDlg::OnFindSimulation()
{
    std::string path;
    if (!chooseExistingJob(this, resourceText(61326, "Select Simulation to Zip"),
                           tav::workFolderSetting(), path))
        return;
    m_simulationPath = path;
    setItemText(1042, m_simulationPath);
}

void CZipSimulationDlg::OnFindZip()
{
    std::vector<std::string> paths;
    if (!SelectFiles(this, false, "Zip Files (*.zip)", std::string(), std::string(),
                     tav::workFolderSetting(), paths, false, "zip"))
        return;
    m_zipPath = paths.front();
    setItemText(1049, m_zipPath);
}

int ZipSimulation()
{
    CZipSimulationDlg dialog;
    if (dialog.DoModal() != 1 || dialog.m_simulationPath.empty() || dialog.m_zipPath.empty())
        return 0;
    return ZipSimulationFiles(dialog.m_simulationPath, dialog.m_zipPath);
}
