// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The workbook unit's editor and the dialogs beside it.
#include "spreadsheet/gui/WorkbookUnitDlg.h"

#include "basekit/MsgBoxes.h"
#include "engine/launch.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "platform/Files.h"
#include "resources/sharedres/gui/ResourceSheet.h"
#include "spreadsheet/DataMap.h"
#include "spreadsheet/ExcelClient.h"
#include "spreadsheet/JobRelativePaths.h"
#include "spreadsheet/ModuleCode.h"
#include "spreadsheet/WorkbookUnit.h"
#include "spreadsheet/XlsResources.h"
#include "spreadsheet/XlsText.h"
#include "spreadsheet/gui/DataMapSettingDlg.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

namespace {

using tav::res::DataExchange;
using tav::xls::trimmed;

/// A file dialog filter written as "Text |pattern| Text |pattern||" in Qt's form; each pattern
/// also matches its lower-case spelling (the file names of this system are not case-sensitive).
QString qtFilter(const std::string& filter)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t bar; (bar = filter.find('|', start)) != std::string::npos; start = bar + 1)
        parts.push_back(filter.substr(start, bar - start));
    QStringList result;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        const std::string text = trimmed(parts[i]);
        if (text.empty())
            break;
        QStringList patterns;
        for (QString p : QString::fromStdString(parts[i + 1]).split(';', Qt::SkipEmptyParts)) {
            p = p.trimmed();
            patterns << p;
            if (p.toLower() != p)
                patterns << p.toLower();
        }
        QString label = QString::fromStdString(text);
        if (const qsizetype open = label.indexOf('('); open > 0)
            label = label.left(open).trimmed();
        result << QStringLiteral("%1 (%2)").arg(label, patterns.join(' '));
    }
    return result.join(QStringLiteral(";;"));
}

/// The job folder without its trailing separator.
std::string jobFolder()
{
    std::string folder = tav::xls::jobPathPrefix();
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder;
}

bool lineModified(const tav::res::ResourceDialog& page, int id)
{
    if (auto* line = page.itemAs<QLineEdit>(id))
        return line->isModified();
    if (auto* text = page.itemAs<QPlainTextEdit>(id))
        return text->document()->isModified();
    return false;
}

void setMaxLength(const tav::res::ResourceDialog& page, int id, int length)
{
    if (auto* line = page.itemAs<QLineEdit>(id))
        line->setMaxLength(length);
}

} // namespace

std::string CrLfText(const tav::res::ResourceDialog& page, int id)
{
    std::string out;
    for (char c : page.itemText(id)) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::string CopyProgramTemplate(const std::string& templateName, const std::string& copyName)
{
    std::string folder = ReturnExePath();
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    const std::string from = tav::resolveCase(folder + templateName);
    if (!tav::fileExists(from))
        return {};
    namespace fs = std::filesystem;
    const std::string to = tav::xls::jobPathPrefix() + copyName;
    std::error_code ec;
    if (!fs::exists(to, ec))
        (void)tav::copyFile(from, to, true);
    fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    return copyName;
}

bool BrowseExistingFile(QWidget* parent,
                        const std::string& title,
                        const std::string& filter,
                        std::string& path)
{
    for (;;) {
        const QString chosen =
            QFileDialog::getOpenFileName(parent, QString::fromStdString(title),
                                         QString::fromStdString(jobFolder()), qtFilter(filter));
        if (chosen.isEmpty())
            return false;
        // Linux paths keep their letter case: upper-casing them would name another file.
        const std::string name = chosen.toStdString();
        if (tav::fileExists(name)) {
            path = name;
            return true;
        }
        tav::xls::xlsMessage(17, name.c_str());
    }
}

// ---------------------------------------------------------------------------------------------
// File paths

CExcelFilePaths::CExcelFilePaths()
    : ResourceDialog(129)
{
    SetMode(0);
}

void CExcelFilePaths::SetMode(int mode)
{
    m_mode = mode;
    if (mode == 1) {
        m_label = "Visual Basic File For Rate Expressions";
        m_filter = " Viaual Basic Files  (*.BAS) |*.BAS| All Files  *.* |*.*||";
    } else {
        m_label = "Parameter Form File (no extension)";
        m_filter = " Dialog Files  (*.MY; *.MAP; *.LAB) |*.MY; *.MAP; *.LAB| All Files  *.* |*.*||";
    }
}

bool CExcelFilePaths::OnInitDialog()
{
    setMaxLength(*this, 12440, 200);
    setMaxLength(*this, 1042, 100);
    setItemText(1051, m_label);
    if (m_mode == 1)
        setItemText(1061, "User Rate Expression Notes: ");
    UpdateData(false);
    return true;
}

void CExcelFilePaths::DoDataExchange(DataExchange& dx)
{
    if (dx.saving() && m_modified == 0)
        for (int id : {12440, 1042, 1004})
            if (lineModified(*this, id)) {
                m_modified = 1;
                break;
            }
    if (dx.saving())
        m_notes = CrLfText(*this, 1004).substr(0, 500);
    else
        setItemText(1004, m_notes);
    tav::res::DDX_Text(dx, 12440, m_workbook);
    tav::res::DDX_Text(dx, 1042, m_form);
}

void CExcelFilePaths::OnCommand(int id)
{
    std::string path;
    if (id == 1044) {
        if (BrowseExistingFile(this, tav::xls::xlsString(18),
                               " Calc Files  (*.ODS; *.XLSX; *.XLS) |*.ODS; *.XLSX; *.XLS| All "
                               "Files  *.* |*.*||",
                               path))
            setItemText(12440, path);
        return;
    }
    if (id == 1045) {
        if (BrowseExistingFile(this, tav::xls::xlsString(21), m_filter, path)) {
            if (m_mode == 0) {
                // The form's base name: the file name without its extension (a folder's dot
                // is no extension).
                const std::size_t slash = path.find_last_of("/\\");
                const std::size_t dot = path.find('.', slash == std::string::npos ? 0 : slash + 1);
                if (dot != std::string::npos)
                    path.resize(dot);
            }
            setItemText(1042, path);
        }
        return;
    }
    ResourceDialog::OnCommand(id);
}

// ---------------------------------------------------------------------------------------------
// Data maps

CDataMapSetting::CDataMapSetting()
    : ResourceDialog(142)
{}

bool CDataMapSetting::OnInitDialog()
{
    for (int row = 1; row <= 10; ++row)
        for (int id : {CDataMapSettingDlg::BeforeListId(row), CDataMapSettingDlg::AfterListId(row)})
            if (auto* list = itemAs<QComboBox>(id)) {
                list->clear();
                for (int rule = 0; rule < 3; ++rule)
                    list->addItem(tav::xls::DataMapRuleNames[rule]);
            }
    UpdateData(false);
    return true;
}

void CDataMapSetting::DoDataExchange(DataExchange& dx)
{
    ExchangeDataMapRows(dx, m_names, m_before, m_after);
}

void CDataMapSetting::OnCommand(int id)
{
    if (id >= 1081 && id <= 1090) {
        std::string name;
        if (ChooseDataMap(this, true, name))
            setItemText(id - 10, name);
        return;
    }
    ResourceDialog::OnCommand(id);
}

CSelectDataMapDlg::CSelectDataMapDlg(std::vector<std::string> names, QWidget* parent)
    : ResourceDialog(139, parent)
    , m_names(std::move(names))
{}

bool CSelectDataMapDlg::OnInitDialog()
{
    if (auto* list = itemAs<QListWidget>(1142)) {
        for (const std::string& name : m_names)
            list->addItem(QString::fromStdString(name));
        // The list is sorted; the name that came first in the side file is the one selected.
        if (!m_names.empty()) {
            const auto found =
                list->findItems(QString::fromStdString(m_names.front()), Qt::MatchExactly);
            if (!found.isEmpty())
                list->setCurrentItem(found.front());
        }
    }
    return true;
}

void CSelectDataMapDlg::DoDataExchange(DataExchange& dx)
{
    if (!dx.saving())
        return;
    auto* list = itemAs<QListWidget>(1142);
    m_selected = list && list->currentItem() ? list->currentItem()->text().toStdString() : "";
}

void CSelectDataMapDlg::OnNotify(int id, tav::res::Notify code)
{
    if (id == 1142 && code == tav::res::Notify::DoubleClicked) {
        OnOK();
        return;
    }
    ResourceDialog::OnNotify(id, code);
}

bool ChooseDataMap(QWidget* parent, bool pickListFirst, std::string& name)
{
    if (pickListFirst) {
        const std::vector<std::string> names = ReadXmlDataMapNames(tav::xls::jobSideFile());
        if (!names.empty()) {
            CSelectDataMapDlg pick(names, parent);
            if (pick.DoModal() != 1 || pick.m_selected.empty())
                return false;
            name = pick.m_selected;
            return true;
        }
    }
    return BrowseExistingFile(parent, tav::xls::xlsString(23),
                              " Data Map Files  *.DMF |*.DMF| All Files  *.* |*.*||", name);
}

// ---------------------------------------------------------------------------------------------
// Macros

const std::array<int, 10> CExcelMacros::CheckIds = {1000, 1001, 1002, 1011, 1012,
                                                    1013, 1019, 1020, 1021, 1022};
const std::array<int, 10> CExcelMacros::NameIds = {1005, 1006, 1007, 1008, 1009,
                                                   1010, 1014, 1015, 1016, 1017};

CExcelMacros::CExcelMacros()
    : ResourceDialog(131)
{}

void CExcelMacros::DoDataExchange(DataExchange& dx)
{
    for (std::size_t slot = 0; slot < 10; ++slot) {
        if (!dx.saving())
            setMaxLength(*this, NameIds[slot], 40);
        tav::res::DDX_Check(dx, CheckIds[slot], m_disabled[slot]);
        tav::res::DDX_Text(dx, NameIds[slot], m_names[slot]);
    }
}

// ---------------------------------------------------------------------------------------------
// Basic code

CEUopCodeDlg::CEUopCodeDlg()
    : ResourceDialog(141)
{}

bool CEUopCodeDlg::OnInitDialog()
{
    UpdateData(false);
    LoadModuleFile();
    return true;
}

void CEUopCodeDlg::LoadModuleFile()
{
    const std::string name = trimmed(m_fileName);
    if (name.empty())
        return;
    std::string code;
    (void)tav::xls::LoadModuleFile(name, code); // an unreadable file is reported; no lines
    m_code = code;
    setItemText(1067, code);
    auto* edit = itemAs<QPlainTextEdit>(1067);
    if (!edit)
        return;
    edit->document()->setModified(false);
    // The first line that holds the marker becomes the top line of the edit.
    int line = 0;
    for (QTextBlock block = edit->document()->begin(); block.isValid();
         block = block.next(), ++line)
        if (block.text().toLower().contains(QLatin1String("begin user calculations"))) {
            edit->verticalScrollBar()->setValue(line);
            return;
        }
}

void CEUopCodeDlg::SaveModuleFile()
{
    if (m_modified == 0)
        return;
    const std::string name = trimmed(m_fileName);
    if (name.empty())
        return;
    (void)tav::xls::SaveModuleFile(name, m_code); // a file that cannot be written is reported
    m_code.clear();
}

void CEUopCodeDlg::WriteModuleToWorkBook(const std::string& workbook)
{
    (void)tav::xls::WriteModuleToWorkBook(trimmed(workbook), trimmed(m_fileName));
}

void CEUopCodeDlg::DoDataExchange(DataExchange& dx)
{
    tav::res::DDX_Text(dx, 1066, m_fileName);
    tav::res::DDX_Check(dx, 1065, m_write);
    if (!dx.saving()) {
        setItemText(1067, m_code);
        return;
    }
    if (m_modified == 0 && lineModified(*this, 1067))
        m_modified = 1;
    m_code = CrLfText(*this, 1067);
    tav::xls::FindProcedureNames(m_code, m_subs, m_functions);
}

void CEUopCodeDlg::OnCommand(int id)
{
    if (id == 1046) {
        std::string path;
        if (!BrowseExistingFile(this, tav::xls::xlsString(18),
                                " Viaual Basic Files  (*.BAS) |*.BAS| All Files  *.* |*.*||", path))
            return;
        setItemText(1066, path);
        // The code typed so far goes into the file chosen, which is then shown.
        UpdateData(true);
        SaveModuleFile();
        LoadModuleFile();
        return;
    }
    ResourceDialog::OnCommand(id);
}

// ---------------------------------------------------------------------------------------------
// The editor

namespace {

/// The sheet's title: "Unit: %u - %s", or with the label "Unit: %u <%s> - %s".
std::string unitSheetTitle(unsigned id, const std::string& label, const char* kind)
{
    const bool named = !label.empty();
    const std::string format = tav::xls::xlsString(named ? 16 : 15);
    char text[400];
    if (named)
        std::snprintf(text, sizeof text, format.c_str(), id, label.c_str(), kind);
    else
        std::snprintf(text, sizeof text, format.c_str(), id, kind);
    return text;
}

std::string unitLabelText(const EBUFFER& unit)
{
    return std::string(unit.label, strnlen(unit.label, sizeof unit.label));
}

} // namespace

short ExcelUnitOpDlg(EBUFFER* unit, char* formName)
{
    if (!unit)
        return 0;
    tav::res::ResourceScope scope(tav::xls::xlsResources());
    using tav::xls::setSettingText;
    using tav::xls::settingText;
    const short id = unit->id;
    tav::res::ResourceSheet sheet(
        unitSheetTitle(unsigned(id), unitLabelText(*unit), "Excel WorkBook Unit"));
    CExcelFilePaths paths;
    CDataMapSetting maps;
    CExcelMacros macros;
    CEUopCodeDlg code;

    EXCELSETTING record;
    bool held = false;
    tav::xls::ReadExcelSetting(id, record, &held);
    if (held) {
        paths.m_notes = settingText(record.notes, sizeof record.notes);
        paths.m_workbook = settingText(record.workbook, sizeof record.workbook);
        paths.m_form = settingText(record.formName, sizeof record.formName);
        for (std::size_t slot = 0; slot < 10; ++slot) {
            maps.m_names[slot + 1] =
                settingText(record.dataMaps[slot], sizeof record.dataMaps[slot]);
            maps.m_before[slot + 1] = record.beforeRule[slot];
            maps.m_after[slot + 1] = record.afterRule[slot];
            macros.m_names[slot] = settingText(record.macros[slot], sizeof record.macros[slot]);
            macros.m_disabled[slot] = record.macroDisabled[slot] != 0 ? 1 : 0;
        }
        code.m_fileName = settingText(record.moduleFile, sizeof record.moduleFile);
    } else {
        // A new unit starts from the templates of the program folder, copied into the job.
        const std::string base = tav::xls::jobCaseCode() + std::to_string(id);
        for (const char* extension : {".lab", ".map", ".my", ".ods", ".bas"}) {
            const std::string copy =
                CopyProgramTemplate(std::string("excluop") + extension, base + extension);
            if (copy.empty())
                continue;
            if (std::strcmp(extension, ".my") == 0) {
                paths.m_form = copy.substr(0, copy.find('.'));
            } else if (std::strcmp(extension, ".ods") == 0) {
                paths.m_workbook = copy;
                macros.m_names[0] = "OnEntry";
                macros.m_names[1] = "ExcelUop";
                macros.m_names[2] = "OnExit";
            } else if (std::strcmp(extension, ".bas") == 0) {
                code.m_fileName = copy;
            }
        }
    }
    sheet.AddPage(&paths);
    sheet.AddPage(&maps);
    sheet.AddPage(&macros);
    sheet.AddPage(&code);
    if (sheet.DoModal() != 1)
        return 0;

    std::string workbook = trimmed(paths.m_workbook);
    std::string form = trimmed(paths.m_form);
    std::string module = trimmed(code.m_fileName);
    tav::xls::ShortenJobPath(workbook);
    tav::xls::ShortenJobPath(form);
    tav::xls::ShortenJobPath(module);
    setSettingText(record.notes, sizeof record.notes, paths.m_notes);
    setSettingText(record.formName, sizeof record.formName, form);
    setSettingText(record.workbook, sizeof record.workbook, workbook);
    if (formName)
        std::snprintf(formName, sizeof record.formName + 1, "%s",
                      settingText(record.formName, sizeof record.formName).c_str());
    for (std::size_t slot = 0; slot < 10; ++slot) {
        std::string map = trimmed(maps.m_names[slot + 1]);
        tav::xls::ShortenJobPath(map);
        setSettingText(record.dataMaps[slot], sizeof record.dataMaps[slot], map);
        record.beforeRule[slot] = std::uint16_t(std::max(0, maps.m_before[slot + 1]));
        record.afterRule[slot] = std::uint16_t(std::max(0, maps.m_after[slot + 1]));
        const std::string name = trimmed(macros.m_names[slot]);
        setSettingText(record.macros[slot], sizeof record.macros[slot], name);
        record.macroDisabled[slot] = name.empty() ? 0 : macros.m_disabled[slot];
    }
    setSettingText(record.moduleFile, sizeof record.moduleFile, module);
    code.m_fileName = module;
    code.SaveModuleFile();
    if (code.m_write != 0 && AttachExcel() != 0) {
        code.WriteModuleToWorkBook(workbook);
        DetachExcel();
    }
    if (!tav::xls::WriteExcelSetting(id, record)) {
        tav::xls::xlsMessage(24, std::to_string(id).c_str());
        return 0;
    }
    return 1;
}

int ExcelUnitOpEditor(short unit, std::string& form)
{
    EBUFFER record {};
    Get_Unit_Rec(&record, unit);
    if (record.id <= 0)
        record.id = unit;
    char name[201] = {};
    if (ExcelUnitOpDlg(&record, name) != 1)
        return 0;
    form = name;
    return 1;
}
