// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The settings and parameter dialogs.
#include "previous/dialogkit4/gui/SettingsDlgs4.h"

#include "basekit/BaseStrings.h"
#include "basekit/SysSettings.h"
#include "basekit/gui/CWindowPlacement.h"
#include "platform/Host.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/dialogkit4/ImportScale4.h"

#include <QAbstractButton>
#include <QPalette>
#include <QProcess>
#include <QSpinBox>

#include <cstdlib>

namespace vq4 {

namespace {

/// How a check box shows a yes/no setting and what it writes.
enum class Shown
{
    NotNo,  ///< checked unless the value is "No"; writes the box's state
    Yes,    ///< checked when the value is "Yes"; writes the box's state
    No,     ///< checked when the value is "No"; writes the opposite of the box's state
    NotYes, ///< checked unless the value is "Yes"; writes the opposite of the box's state
    Excel,  ///< the spreadsheet flag of the current generation's settings
};

struct FlagSetting
{
    int control;
    const char* entry;
    Shown shown;
};

// The position in this table is the index into m_flags, so reading, writing and the check box
// exchange all follow its order. An added row needs a larger FlagCount; with too few rows the rest
// would have a null entry name. The entry name of the Excel row is not used for reading or
// writing.
constexpr FlagSetting Flags[MiscSettingsDlg::FlagCount] = {
    {1763, "WDPane", Shown::NotNo},
    {1758, "JCPane", Shown::NotNo},
    {1753, "CCPane", Shown::NotNo},
    {1760, "MLPane", Shown::Yes},
    {1754, "CLPane", Shown::Yes},
    {1761, "NLPane", Shown::Yes},
    {1762, "SLPane", Shown::Yes},
    {1755, "CTPane", Shown::Yes},
    {1756, "DTPane", Shown::NotNo},
    {1764, "XYPane", Shown::NotNo},
    {1757, "GSPane", Shown::NotNo},
    {1759, "KSPane", Shown::Yes},
    {2075, "Restoremsgwindow4", Shown::Yes},
    {2074, "Flushmsgwindow4", Shown::NotNo},
    {1765, "UseReg", Shown::Yes},
    {2105, "FastQuit", Shown::Yes},
    {2071, "Beep", Shown::No},
    {2072, "Enter", Shown::NotYes},
    {2073, "Esc", Shown::NotNo},
    {2098, "IncFrm", Shown::Yes},
    {2077, "ShowExcel", Shown::Excel},
};

} // namespace

MiscSettingsDlg::MiscSettingsDlg()
    : BaseDlg(IDD, 2)
{}

// Loads the settings into the members. The kinds differ most for a value that is neither "Yes" nor
// "No": NotNo and NotYes then show a checked box, Yes and No an unchecked one.
void MiscSettingsDlg::readSettings()
{
    for (int i = 0; i < FlagCount; ++i) {
        const FlagSetting& f = Flags[i];
        switch (f.shown) {
        case Shown::NotNo:
            m_flags[i] = GetSysNo(f.entry) ? 0 : 1;
            break;
        case Shown::Yes:
            m_flags[i] = GetSysYes(f.entry) ? 1 : 0;
            break;
        case Shown::No:
            m_flags[i] = GetSysNo(f.entry) ? 1 : 0;
            break;
        case Shown::NotYes:
            m_flags[i] = GetSysYes(f.entry) ? 0 : 1;
            break;
        case Shown::Excel:
            m_flags[i] = GetShowExcelFlag() ? 1 : 0;
            break;
        }
    }
    m_streamCount = GetSysInt("DSCount", 0);
    m_scale = tav::format("%u", static_cast<unsigned>(GetImportScaleFactor()));
    GetSysString(m_notePad, "NotePadEXE");
    GetSysString(m_winCalc, "WinCalc");
}

// Mirrors readSettings: kinds whose box shows the opposite of the setting are inverted again on
// the way out. For "Enter", a checked box means the value is not "Yes", so checking it passes
// false to SetSysFlag.
void MiscSettingsDlg::writeSettings() const
{
    for (int i = 0; i < FlagCount; ++i) {
        const FlagSetting& f = Flags[i];
        const bool checked = m_flags[i] != 0;
        switch (f.shown) {
        case Shown::NotNo:
        case Shown::Yes:
            SetSysFlag(f.entry, checked);
            break;
        case Shown::No:
        case Shown::NotYes:
            SetSysFlag(f.entry, !checked);
            break;
        case Shown::Excel:
            SetShowExcelFlag(checked ? 1 : 0);
            break;
        }
    }
    // An empty or unreadable scale is 0, which the setter turns into the default.
    SetImportScaleFactor(std::atoi(m_scale.c_str()));
    SetSysInt("DSCount", m_streamCount);
    for (const auto& [entry, value] :
         {std::pair<const char*, const std::string*> {"NotePadEXE", &m_notePad},
          {"WinCalc", &m_winCalc}}) {
        // An emptied field removes the key instead of storing an empty text.
        if (value->empty())
            RemoveSysKey(entry);
        else
            SetSysString(entry, *value);
    }
}

// The settings are written from the members after the dialog has closed with OK; any other result
// leaves them untouched.
int MiscSettingsDlg::DoModal()
{
    const int result = BaseDlg::DoModal();
    if (result == 1)
        writeSettings();
    return result;
}

bool MiscSettingsDlg::OnInitDialog()
{
    m_scaleEdit.SubclassDlgItem(IdScale, this);
    // Read before the base's initialization so the values are there for the controls. It also
    // means that values a caller puts into the members before DoModal are replaced.
    readSettings();
    auto* spin = new QSpinBox;
    spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    spin->setRange(1, 8);
    // Only the arrows show: the number stands in the edit beside them.
    QPalette palette = spin->palette();
    palette.setColor(QPalette::Text, Qt::transparent);
    spin->setPalette(palette);
    replaceItem(IdStreamSpin, spin);
    m_spin = spin;
    const bool result = BaseDlg::OnInitDialog();
    m_spin->setValue(m_streamCount);
    // The text is taken from the spin box, not from m_streamCount, because setValue clamps to 1 to
    // 8. An unset count of 0 therefore shows as 1, and OK saves that 1.
    setItemText(IdStreamCount, std::to_string(m_spin->value()));
    // Connected after the first setValue, so from here on each change of the spin box is copied
    // into the edit.
    QObject::connect(m_spin, &QSpinBox::valueChanged, this,
                     [this](int value) { setItemText(IdStreamCount, std::to_string(value)); });
    AllowOnUpdateCommands(true);
    OnUpdateExecRegEdit();
    CWindowPlacement().Restore("MiscDlg", this);
    return result;
}

void MiscSettingsDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    for (int i = 0; i < FlagCount; ++i)
        tav::res::DDX_Check(dx, Flags[i].control, m_flags[i]);
    if (dx.saving()) {
        // The spin box holds the count; the edit beside it only mirrors it and is not read back.
        if (m_spin)
            m_streamCount = m_spin->value();
    } else {
        setItemText(IdStreamCount, std::to_string(m_streamCount));
    }
    tav::res::DDX_Text(dx, IdScale, m_scale);
    tav::res::DDX_Text(dx, IdNotePad, m_notePad);
    tav::res::DDX_Text(dx, IdWinCalc, m_winCalc);
}

void MiscSettingsDlg::OnCommand(int id)
{
    if (id == IdEditRegistry) {
        OnClickedExecRegEdit();
        return;
    }
    BaseDlg::OnCommand(id);
    // The box may just have been switched, so the state of the edit button is worked out again
    // once the base has handled the command.
    if (id == IdUseRegistry)
        OnUpdateExecRegEdit();
}

void MiscSettingsDlg::OnClickedExecRegEdit()
{
    std::string program;
    // The whole setting is taken as the program's file name, so arguments written after it would
    // be looked up as part of the name.
    GetSysString(program, "RegEdit");
    if (program.empty())
        program = "REGEDIT.EXE";
    // The program is started from its file with no arguments; nothing passes through a shell.
    qint64 pid = 0;
    // startDetached reports only success or failure, so the message always carries the fixed code
    // FailedToStart.
    if (!QProcess::startDetached(QString::fromStdString(program), {}, QString(), &pid))
        tav::baseMessageBox(tav::format("Unable to start the registry editor\r\n--> %s\r\n\r\n"
                                        "The program could not be found or run (error %d).",
                                        program.c_str(), static_cast<int>(QProcess::FailedToStart)),
                            tav::MbOk | tav::MbIconError);
}

void MiscSettingsDlg::OnUpdateExecRegEdit()
{
    auto* box = itemAs<QAbstractButton>(IdUseRegistry);
    QWidget* button = item(IdEditRegistry);
    if (button)
        button->setEnabled(box && box->isChecked() &&
                           tav::settingsStore() == tav::SettingsStore::Registry);
}

void MiscSettingsDlg::OnDestroy()
{
    CWindowPlacement().Save("MiscDlg", this);
}

VQ5ConvPars::VQ5ConvPars()
    : ResourceDialog(IDD, FocusWindow())
{}

void VQ5ConvPars::DoDataExchange(tav::res::DataExchange& dx)
{
    tav::res::DDX_TextRange(dx, IdX, m_x, 0, 1000);
    tav::res::DDX_TextRange(dx, IdY, m_y, 0, 1000);
    // The exchange works on a float copy of the double. It is copied back only when saving
    // succeeded, so loading does not round m_scale and a rejected input leaves the old value.
    // After a successful save the value has float precision.
    float scale = static_cast<float>(m_scale);
    tav::res::DDX_TextRange(dx, IdScale, scale, 0.0f, 10.0f);
    if (dx.saving() && !dx.failed())
        m_scale = scale;
}

PlotRangeDlg::PlotRangeDlg(const std::string& title)
    : BaseDlg(IDD, 2)
    , m_title(title)
{}

// Binds the three special edits to their controls before the base's initialization, then sets the
// caller's title.
bool PlotRangeDlg::OnInitDialog()
{
    m_lowerEdit.SubclassDlgItem(IdLower, this);
    m_upperEdit.SubclassDlgItem(IdUpper, this);
    m_pointsEdit.SubclassDlgItem(IdPoints, this);
    const bool result = BaseDlg::OnInitDialog();
    setWindowTitle(QString::fromStdString(m_title));
    CWindowPlacement().Restore("PlotRDlg", this);
    return result;
}

// The limits and the number of points stay texts here; turning them into numbers is left to the
// caller.
void PlotRangeDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    DDX_NkEditText(dx, IdLower, m_lower);
    DDX_NkEditText(dx, IdUpper, m_upper);
    tav::res::DDX_Check(dx, IdFlag, m_flag);
    tav::res::DDX_Text(dx, IdPoints, m_points);
}

void PlotRangeDlg::OnDestroy()
{
    CWindowPlacement().Save("PlotRDlg", this);
}

double PlotRangeStep(double lower, double upper, unsigned points)
{
    // The guard also protects the unsigned subtraction: 0 points would wrap around and 1 would
    // divide by zero. From 0 to 100 with 11 points the step is 10; from 100 down to 0 with 5
    // points it is -25.
    return points < 2 ? 0.0 : (upper - lower) / (points - 1);
}

SAResultsDlg::SAResultsDlg(const std::string& title, bool priorResults)
    : BaseDlg(IDD, 2)
    , m_title(title)
    , m_priorResults(priorResults)
{}

bool SAResultsDlg::OnInitDialog()
{
    m_fileNameEdit.SubclassDlgItem(IdFileName, this);
    const bool result = BaseDlg::OnInitDialog();
    setWindowTitle(QString::fromStdString(m_title));
    AllowOnUpdateCommands(true);
    if (QWidget* keep = item(IdKeep))
        keep->setEnabled(m_priorResults);
    CWindowPlacement().Restore("SARDlg", this);
    return result;
}

void SAResultsDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    tav::res::DDX_Text(dx, IdFileName, m_fileName);
    tav::res::DDX_Check(dx, IdKeep, m_keep);
}

void SAResultsDlg::OnDestroy()
{
    CWindowPlacement().Save("SARDlg", this);
}

} // namespace vq4
