// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The embedded-flowsheet dialog, the steps of an interactive run and the snapshot message.
#include "resources/gui/CMetaDlg.h"

#include "basekit/SysSettings.h"
#include "engine/XmlFile.h"
#include "platform/Files.h"
#include "resources/VqxRes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPushButton>

#include <tinyxml.h>

namespace {

int inletCurrent(int row)
{
    return row == 1 ? 2145 : 2149 + 2 * (row - 2);
}
int inletChild(int row)
{
    return row == 1 ? 2146 : 2150 + 2 * (row - 2);
}
int outletCurrent(int row)
{
    return row == 1 ? 2147 : 2173 + 2 * (row - 2);
}
int outletChild(int row)
{
    return row == 1 ? 2148 : 2174 + 2 * (row - 2);
}

} // namespace

CPosIntEdit::CPosIntEdit() = default;

CPosIntEdit::~CPosIntEdit() = default;

bool CPosIntEdit::CharIsOK(unsigned ch)
{
    return ch >= '0' && ch <= '9';
}

void CPosIntEdit::keyPressEvent(QKeyEvent* event)
{
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!shortcut && !event->text().isEmpty())
        for (const char32_t ch : event->text().toUcs4())
            if (ch >= 32 && !CharIsOK(ch)) {
                event->accept(); // dropped
                return;
            }
    QLineEdit::keyPressEvent(event);
}

CMetaDlg::CMetaDlg(QWidget* parent)
    : ResourceDialog(327, parent)
{}

CMetaDlg::~CMetaDlg() = default;

const std::array<int, CMetaDlg::StreamCount>& CMetaDlg::StreamControlIds()
{
    static const std::array<int, StreamCount> ids = [] {
        std::array<int, StreamCount> a {};
        for (int row = 1; row <= 13; ++row) {
            const std::array<int, 2> in = RowMembers(false, row);
            const std::array<int, 2> out = RowMembers(true, row);
            a[std::size_t(in[0])] = inletCurrent(row);
            a[std::size_t(in[1])] = inletChild(row);
            a[std::size_t(out[0])] = outletChild(row);
            a[std::size_t(out[1])] = outletCurrent(row);
        }
        return a;
    }();
    return ids;
}

std::array<int, 2> CMetaDlg::RowMembers(bool outlet, int row)
{
    // The stored order of the rows: 1, 10 to 13, then 2 to 9; the outlets' current-job numbers
    // hold rows 13 and 12 the other way round.
    static constexpr int position[] = {0, 0, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4};
    static constexpr int outletPosition[] = {0, 0, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 4, 3};
    if (outlet)
        return {39 + position[row], 13 + outletPosition[row]};
    return {position[row], 26 + position[row]};
}

std::string CMetaDlg::SideFilePath(const std::string& jobPath)
{
    const std::string stem = jobPath.size() > 4 ? jobPath.substr(0, jobPath.size() - 4) : "";
    return stem + ".xml";
}

bool CMetaDlg::OnInitDialog()
{
    createControls();
    for (int i = 0; i < StreamCount; ++i)
        replaceItem(StreamControlIds()[std::size_t(i)], &m_edits[std::size_t(i)]);
    if (QWidget* group = item(2198))
        group->setEnabled(m_runGroup != 0);
    return ResourceDialog::OnInitDialog();
}

void CMetaDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    tav::res::DDX_Text(dx, 2143, m_jobPath);
    for (int i = 0; i < StreamCount && !dx.failed(); ++i) {
        const int id = StreamControlIds()[std::size_t(i)];
        int& number = m_streams[std::size_t(i)];
        if (dx.saving() && itemText(id).find_first_not_of(" \t") == std::string::npos) {
            number = 0; // an empty field is no stream
            continue;
        }
        tav::res::DDX_Text(dx, id, number);
    }
    tav::res::DDX_Check(dx, 1066, m_runGroup);
    tav::res::DDX_Text(dx, 2198, m_group);
    if (dx.failed())
        return;
    FindCalculationSequences();
    if (auto* combo = itemAs<QComboBox>(1069)) {
        const int at = combo->findText(QString::fromStdString(itemText(2198)),
                                       Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (at >= 0)
            combo->setCurrentIndex(at);
    }
}

void CMetaDlg::FindCalculationSequences()
{
    auto* combo = itemAs<QComboBox>(1069);
    if (!combo)
        return;
    combo->clear();
    combo->hide();
    const std::string side = SideFilePath(itemText(2143));
    if (!tav::fileExists(side)) {
        setItemText(2198, "");
        return;
    }
    TiXmlDocument document;
    if (!tav::loadXmlFile(document, tav::resolveCase(side)))
        return;
    const TiXmlElement* root = document.FirstChildElement();
    if (!root)
        return; // a badly formed side file: no groups
    const TiXmlElement* doc = root->FirstChildElement("Document");
    const TiXmlElement* groups = doc ? doc->FirstChildElement("UnitopGroups") : nullptr;
    const TiXmlElement* group = groups ? groups->FirstChildElement("UnitopGroup") : nullptr;
    QStringList names;
    for (; group; group = group->NextSiblingElement())
        if (const char* name = group->Attribute("Name"))
            names << QString::fromUtf8(name);
    names.sort();
    if (names.isEmpty())
        return;
    combo->addItems(names);
    combo->setCurrentIndex(-1);
    combo->show();
}

void CMetaDlg::OnCommand(int id)
{
    switch (id) {
    case 2144:
        OnBrowse();
        break;
    case 1066:
        OnRunseq();
        break;
    case 998:
    case 1:
        OnClickedOk();
        break;
    default:
        ResourceDialog::OnCommand(id);
    }
}

void CMetaDlg::OnNotify(int id, tav::res::Notify code)
{
    if (id == 2143 && code == tav::res::Notify::KillFocus)
        OnKillfocusJobsource();
    else if (id == 1069 && code == tav::res::Notify::SelEndOk)
        OnSelendokGroupCombo();
    else
        ResourceDialog::OnNotify(id, code);
}

void CMetaDlg::OnOK()
{
    OnClickedOk();
}

void CMetaDlg::OnClickedOk()
{
    // Only the OK button itself ends the dialog; Enter in a field moves on to the next one.
    QWidget* focus = focusWidget();
    if (focus && focus == item(998)) {
        if (UpdateData(true))
            EndDialog(1);
        return;
    }
    focusNextChild();
}

void CMetaDlg::OnBrowse()
{
    std::string folder;
    GetSysString(folder, "VQ5Directory", "DataFileDirectory");
    const QString path =
        QFileDialog::getOpenFileName(this, QString(), QString::fromStdString(folder),
                                     QStringLiteral("Job Files (*.vqx);;All Files (*.*)"));
    if (path.isEmpty())
        return;
    m_jobPath = path.toStdString();
    setItemText(2143, m_jobPath);
    FindCalculationSequences();
}

void CMetaDlg::OnRunseq()
{
    auto* box = itemAs<QCheckBox>(1066);
    if (QWidget* group = item(2198))
        group->setEnabled(box && box->isChecked());
}

void CMetaDlg::OnKillfocusJobsource()
{
    FindCalculationSequences();
}

void CMetaDlg::OnSelendokGroupCombo()
{
    if (auto* combo = itemAs<QComboBox>(1069))
        setItemText(2198, combo->currentText().toStdString());
}

RStepsDlg::RStepsDlg(QWidget* parent)
    : ResourceDialog(140, parent)
{}

void RStepsDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    tav::res::DDX_TextRange(dx, 1011, m_steps, 1, 10000);
}

short RSteps(short* count)
{
    RStepsDlg dialog(QApplication::activeWindow());
    if (count)
        dialog.m_steps = *count;
    if (dialog.DoModal() != 1)
        return 0;
    if (count)
        *count = short(dialog.m_steps);
    return 1;
}

SnapShotMsgDlg::SnapShotMsgDlg(QWidget* parent)
    : ResourceDialog(148, parent)
{
    if (const std::string* text = GetVQ5ResourceHandle()->string(57608))
        m_message = *text;
}

void SnapShotMsgDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    tav::res::DDX_Check(dx, 1022, m_dontShowAgain);
    tav::res::DDX_Text(dx, 1023, m_message);
}
