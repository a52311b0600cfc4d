// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's engineering-unit dialogs and commands.
#include "previous/unitdialogs4/gui/UnitDialogs4.h"

#include "basekit/MsgBoxes.h"
#include "basekit/gui/CWindowPlacement.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/dialogkit4/Resources4.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dialogkit4/gui/PostedMessage4.h"
#include "previous/dialogkit4/gui/StreamDataBoxDlgs4.h"
#include "previous/unitdialogs4/ProfileLists4.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"
#include "units/VQ_EUTableEntry.h"
#include "units/VQ_EUUnit.h"
#include "units/gui/UnitkitConverter.h"

#include <QListWidget>

#include <map>
#include <memory>

namespace vq4 {
namespace {

// These are Win32 message box style bits. Buttons, default button and icon use separate bits, so
// DeleteEUP can join the first two with a bitwise or.
constexpr unsigned kYesNo = 4;
constexpr unsigned kDefaultSecond = 0x100;
constexpr unsigned kQuestion = 0x20;
constexpr unsigned kExclamation = 0x30;

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

/// The display name of a quantity of the previous table (its string in the previous resources).
std::string quantityName(int quantity)
{
    const EUTable* row = GetEUTableEntry(quantity);
    if (!row)
        return std::string();
    // The name id belongs to the previous resources, so the scope is opened here and the lookup
    // does not depend on the caller having one.
    const tav::res::ResourceScope scope(GetVQ4ResourceHandle());
    return tav::res::loadString(row->nameId);
}

// A quantity without a row or without a label function gives an empty label, never a null pointer
// from this fallback.
std::string optionLabel(int quantity, int option)
{
    const EUTable* row = GetEUTableEntry(quantity);
    return row && row->labelOf ? row->labelOf(option) : "";
}

/// One line of the profile editor: the quantity's name, a tab and the profile's unit of it.
QString quantityLine(const NkEUProfile& profile, int quantity)
{
    return text(quantityName(quantity) + "\t" + optionLabel(quantity, profile.GetCurOpt(quantity)));
}

/// The previous texts and templates for the life of a command.
class PreviousScope : public tav::res::ResourceScope
{
public:
    // Commands declare this before their tables and dialogs. C++ destroys locals in reverse order,
    // so the previous resources stay selected until those are gone.
    PreviousScope()
        : ResourceScope(GetVQ4ResourceHandle())
    {}
};

// ---- The converter over the previous table ----

/// A unit option of the previous table as the converter sheet shows it. The quantities whose
/// conversion needs a molecular weight take the sheet's value of it.
class PreviousUnit : public VQ_EUUnit
{
public:
    // The row is kept as a bare pointer and read again at each conversion, so it must outlive the
    // unit.
    PreviousUnit(const EUTable* row, int option)
        : m_row(row)
        , m_option(option)
    {
        name = row->labelOf ? row->labelOf(option) : "";
    }
    const char* GetDisplayString() const override { return name.c_str(); }
    double ToBase(double value) const override
    {
        // Without a conversion function in the row the value passes through unchanged; ToUser does
        // the same.
        return withMW([&] { return m_row->toBase ? m_row->toBase(value, m_option) : value; });
    }
    double ToUser(double value) const override
    {
        return withMW([&] { return m_row->fromBase ? m_row->fromBase(value, m_option) : value; });
    }
    int NeedsMolWeight() const override
    {
        // For these four quantities withMW swaps the molecular weight around the conversion.
        const int q = m_row->id;
        return q == EUI_FLOW || q == EUI_FLOW_RATE || q == EUI_SPECIFIC_ENTHALPY ||
               q == EUI_SPECIFIC_HEAT;
    }

private:
    template <class F>
    double withMW(F convert) const
    {
        // The previous library converts with its own current molecular weight, while the sheet
        // keeps its value in GetEUMolWeight. The sheet's value is put in for the one call and the
        // old one set back, so with 18 current and 29 on the sheet the conversion runs with 29 and
        // 18 is current again afterwards.
        if (!NeedsMolWeight())
            return convert();
        const double saved = SetCurMW(GetEUMolWeight());
        const double result = convert();
        SetCurMW(saved);
        return result;
    }
    const EUTable* m_row;
    int m_option;
};

/// A quantity of the previous table whose current option is the job profile's.
class PreviousEntry : public VQ_EUTableEntry
{
public:
    explicit PreviousEntry(const EUTable* row)
        : m_quantity(row->id)
    {
        euID = row->id;
        nameID = int(row->nameId);
        key = row->keyword ? row->keyword : "";
        // Units are added in option order from 0, so the position in options equals the option
        // number that CurrentOption returns.
        for (int option = 0; option < row->optionCount; ++option)
            options.push_back(std::make_unique<PreviousUnit>(row, option));
    }
    // The option is asked for at the call and not stored, so a cached entry follows later changes
    // of the job's units.
    int CurrentOption() const override { return GetCurEUOpt(m_quantity); }

private:
    int m_quantity;
};

// Entries are built on first request and kept in a static map, so a returned pointer stays valid
// after the call and the same quantity gives the same entry again.
const VQ_EUTableEntry* previousEntry(int quantity)
{
    static std::map<int, std::unique_ptr<PreviousEntry>> entries;
    auto& slot = entries[quantity];
    // An unknown quantity or one without options leaves the slot null. The caller then gets null,
    // and the next request tries the table again.
    if (!slot)
        if (const EUTable* row = GetEUTableEntry(quantity); row && row->optionCount > 0)
            slot = std::make_unique<PreviousEntry>(row);
    return slot.get();
}

// Nonzero while the converter menu runs; it stops a second menu from being opened over the first.
int s_menuOpen = 0;

void converterForEdit(int quantity, const std::string& value, QWidget* target)
{
    UnitkitConverter(quantity, value, target);
}

// Returns the chosen option, or -1 when the dialog does not end with OK. An incoming option of -1
// makes the dialog start on the job's current one.
int unitOptionsForGrid(unsigned kind, int option)
{
    NkEUOpts options {kind};
    options.m_option = option;
    return options.DoModal() == 1 ? options.m_option : -1;
}

} // namespace

// Registers the two adapters above, through which the converter and the unit list are opened by
// code that does not call this file directly.
void InstallUnitDialogHandlers()
{
    SetUnitkitConverterHandler(&converterForEdit);
    SetUnitOptionsHandler(&unitOptionsForGrid);
}

// ---- NkEUOpts ----

NkEUOpts::NkEUOpts(unsigned quantity)
    : BaseDlg(IDD, 2)
    , m_quantity(quantity)
{}

// The rows are added and m_option is settled before the base initialisation, so that a data
// exchange there finds the row it has to select.
bool NkEUOpts::OnInitDialog()
{
    const int q = int(m_quantity);
    setWindowTitle(text(quantityName(q)));
    if (auto* list = itemAs<QListWidget>(IdList)) {
        const EUTable* row = GetEUTableEntry(q);
        for (int option = 0; row && option < row->optionCount; ++option)
            list->addItem(text(optionLabel(q, option)));
    }
    // -1 means that the caller preset no option, so the job's current one is taken. Callers
    // editing a profile copy preset the copy's option instead.
    if (m_option == -1)
        m_option = GetCurEUOpt(q);
    const bool result = BaseDlg::OnInitDialog();
    // The key does not contain the quantity, so the option lists of all quantities share one
    // stored placement. OnDestroy must save under the same key.
    CWindowPlacement().Restore("EUDlg", this);
    return result;
}

void NkEUOpts::DoDataExchange(tav::res::DataExchange& dx)
{
    // Rows were added in option order from 0, so the list index can be used directly as the option
    // number.
    tav::res::DDX_LBIndex(dx, IdList, m_option);
}

void NkEUOpts::OnNotify(int id, tav::res::Notify code)
{
    if (id == IdList && code == tav::res::Notify::DoubleClicked)
        OnCommand(IdOK4);
    else
        BaseDlg::OnNotify(id, code);
}

void NkEUOpts::OnDestroy()
{
    CWindowPlacement().Save("EUDlg", this);
}

// ---- ProfileSelectDialog ----

ProfileSelectDialog::ProfileSelectDialog(NkEUPArray* profiles, unsigned titleId)
    : BaseDlg(IDD, 2)
    , m_profiles(profiles)
    , m_titleId(titleId)
{}

// The title is loaded from whichever resources are current, so the command that runs this dialog
// must hold its PreviousScope.
bool ProfileSelectDialog::OnInitDialog()
{
    setWindowTitle(text(tav::res::loadString(m_titleId)));
    auto* list = itemAs<QListWidget>(IdList);
    if (list) {
        // Rows follow the array order, which lets selectProfile use the selected row as the array
        // index. A null array shows an empty list.
        for (int i = 0; m_profiles && i < m_profiles->GetSize(); ++i)
            list->addItem(text(ProfileListLine(*m_profiles->GetEUProfile(i))));
    }
    const bool result = BaseDlg::OnInitDialog();
    // The preselected row is set by hand once the list is filled, since the selection is tracked
    // in OnNotify and not by a data exchange.
    if (list)
        list->setCurrentRow(m_selected);
    CWindowPlacement().Restore("SEUPDlg", this);
    return result;
}

// m_selected is updated at each selection change, so it already holds the row when OK or a double
// click ends the dialog.
void ProfileSelectDialog::OnNotify(int id, tav::res::Notify code)
{
    if (id == IdList && code == tav::res::Notify::SelChange) {
        m_selected = itemAs<QListWidget>(IdList)->currentRow();
        return;
    }
    if (id == IdList && code == tav::res::Notify::DoubleClicked) {
        OnCommand(IdOK4);
        return;
    }
    BaseDlg::OnNotify(id, code);
}

void ProfileSelectDialog::OnDestroy()
{
    CWindowPlacement().Save("SEUPDlg", this);
}

// ---- ProfileEditDialog ----

ProfileEditDialog::ProfileEditDialog(unsigned titleId, NkEUProfile* profile)
    : BaseDlg(IDD, 2)
    , m_titleId(titleId)
    , m_profile(profile)
{}

// The dialog works directly on m_profile. Cancel undoes nothing in it, which is why editProfile's
// callers pass a copy.
bool ProfileEditDialog::OnInitDialog()
{
    setWindowTitle(text(tav::res::loadString(m_titleId)));
    if (auto* list = itemAs<QListWidget>(IdList))
        for (int q : ProfileEditQuantities())
            list->addItem(quantityLine(*m_profile, q));
    const bool result = BaseDlg::OnInitDialog();
    CWindowPlacement().Restore("CurEUDlg", this);
    return result;
}

void ProfileEditDialog::DoDataExchange(tav::res::DataExchange& dx)
{
    tav::res::DDX_Text(dx, IdName, m_name);
    tav::res::DDX_LBIndex(dx, IdList, m_selection);
}

// Opens the unit list for the selected quantity and writes the choice into m_profile at once.
void ProfileEditDialog::EditSelected()
{
    // Fetches the selected row from the list into m_selection; the typed name is read into m_name
    // by the same exchange.
    UpdateData(true);
    const auto& quantities = ProfileEditQuantities();
    // Without a selected row the index is -1, which must not reach the quantity list.
    if (m_selection < 0 || m_selection >= int(quantities.size()))
        return;
    const int q = quantities[size_t(m_selection)];
    NkEUOpts options {unsigned(q)};
    options.m_option = m_profile->GetCurOpt(q);
    if (options.DoModal() != 1)
        return;
    m_profile->SetCurOpt(q, options.m_option);
    // A changed unit affects just its own line here, so that row is rewritten in place and the
    // list is not rebuilt.
    if (auto* list = itemAs<QListWidget>(IdList)) {
        list->item(m_selection)->setText(quantityLine(*m_profile, q));
        list->setCurrentRow(m_selection);
    }
}

void ProfileEditDialog::OnNotify(int id, tav::res::Notify code)
{
    if (id == IdList && code == tav::res::Notify::DoubleClicked)
        EditSelected();
    else
        BaseDlg::OnNotify(id, code);
}

// Return pressed while the list has the focus and a row is selected edits that row; in any other
// case the command goes on to the base class.
void ProfileEditDialog::OnCommand(int id)
{
    auto* list = itemAs<QListWidget>(IdList);
    if (id == CmdReturn && list && focusWidget() == list && list->currentRow() >= 0) {
        EditSelected();
        return;
    }
    BaseDlg::OnCommand(id);
}

void ProfileEditDialog::OnDestroy()
{
    CWindowPlacement().Save("CurEUDlg", this);
}

// ---- StreamUnitsDialog ----

StreamUnitsDialog::StreamUnitsDialog(NkEUProfile* profile)
    : BaseDlg(IDD, 2)
    , m_profile(profile)
    , m_savedStreamTime(GetCurEUOpt(EUI_STREAM_TIME))
{}

// Refresh changes the job's current stream time while the dialog is open. Any result but OK puts
// back the option noted in the constructor; after OK the caller copies the edited profile into the
// job.
int StreamUnitsDialog::DoModal()
{
    const int result = BaseDlg::DoModal();
    if (result != 1)
        SetCurEUOpt(EUI_STREAM_TIME, m_savedStreamTime);
    return result;
}

void StreamUnitsDialog::Refresh()
{
    // The composed flow labels carry the job's stream time: make it the edited one first.
    SetCurEUOpt(EUI_STREAM_TIME, m_profile->GetCurOpt(EUI_STREAM_TIME));
    auto* list = itemAs<QListWidget>(IdList);
    if (!list)
        return;
    // Clearing the list loses the current row, so it is noted first and set again at the end. On
    // the first fill it is -1 and nothing gets selected.
    const int selected = list->currentRow();
    list->clear();
    const int compOption = m_profile->GetCurOpt(EUI_COMPONENT_FLOW);
    // The order is fixed: EditSelected computes the quantity as row + 1, so these rows must stand
    // for quantities 1, 2 and 3.
    for (int q : {int(EUI_STREAM_TIME), int(EUI_COMPONENT_FLOW), int(EUI_TOTAL_FLOW)}) {
        // While the component flow option is below 6 the total flow follows it. With component
        // option 2 the total is shown in option 2 whatever the profile stores for it; from 6 on
        // its own option is shown.
        const int option =
            q == EUI_TOTAL_FLOW && compOption < 6 ? compOption : m_profile->GetCurOpt(q);
        list->addItem(text(quantityName(q) + "\t" + optionLabel(q, option)));
    }
    list->setCurrentRow(selected);
}

// The list is filled after the base initialisation, because Refresh handles the selection itself
// and needs no exchange.
bool StreamUnitsDialog::OnInitDialog()
{
    const bool result = BaseDlg::OnInitDialog();
    Refresh();
    CWindowPlacement().Restore("SEUDlg", this);
    return result;
}

void StreamUnitsDialog::EditSelected()
{
    auto* list = itemAs<QListWidget>(IdList);
    if (!list || list->currentRow() < 0)
        return;
    // Rows count from 0 and the three quantities from 1, in the order in which Refresh adds them.
    const int q = list->currentRow() + 1;
    // A total flow that follows the component flow has no unit of its own to choose, so a message
    // is shown instead of the option list.
    if (q == EUI_TOTAL_FLOW && m_profile->GetCurOpt(EUI_COMPONENT_FLOW) < 6) {
        PreviousScope scope;
        BeepMsgBox(42934, 0, 0, 0);
        return;
    }
    NkEUOpts options {unsigned(q)};
    options.m_option = m_profile->GetCurOpt(q);
    if (options.DoModal() != 1)
        return;
    m_profile->SetCurOpt(q, options.m_option);
    // The whole list is rebuilt because one change can alter other lines: the stream time is part
    // of the flow labels, and the component option can decide the total's.
    Refresh();
}

void StreamUnitsDialog::OnNotify(int id, tav::res::Notify code)
{
    if (id == IdList && code == tav::res::Notify::DoubleClicked)
        EditSelected();
    else
        BaseDlg::OnNotify(id, code);
}

void StreamUnitsDialog::OnCommand(int id)
{
    auto* list = itemAs<QListWidget>(IdList);
    if (id == CmdReturn && list && focusWidget() == list && list->currentRow() >= 0) {
        EditSelected();
        return;
    }
    BaseDlg::OnCommand(id);
}

void StreamUnitsDialog::OnDestroy()
{
    CWindowPlacement().Save("SEUDlg", this);
}

// ---- ConverterMenuDialog ----

ConverterMenuDialog::ConverterMenuDialog()
    : BaseDlg(IDD, 2)
{}

bool ConverterMenuDialog::OnInitDialog()
{
    if (auto* list = itemAs<QListWidget>(IdList))
        for (int q : ConverterMenuQuantities())
            list->addItem(text(quantityName(q)));
    const bool result = BaseDlg::OnInitDialog();
    CWindowPlacement().Restore("EUCMDlg", this);
    return result;
}

// Opens the converter for the selected row without ending the menu, so several quantities can be
// converted one after another.
void ConverterMenuDialog::OpenSelected()
{
    auto* list = itemAs<QListWidget>(IdList);
    const auto& quantities = ConverterMenuQuantities();
    m_selected = list ? list->currentRow() : -1;
    // Covers both a missing list and no selection, each of which gives -1.
    if (m_selected < 0 || m_selected >= int(quantities.size()))
        return;
    UnitkitConverter(quantities[size_t(m_selected)], std::string(), nullptr);
}

void ConverterMenuDialog::OnNotify(int id, tav::res::Notify code)
{
    if (id == IdList && code == tav::res::Notify::DoubleClicked)
        OpenSelected();
    else
        BaseDlg::OnNotify(id, code);
}

// Return on a selected row opens the converter, just as a double click does, and does not reach
// the base class.
void ConverterMenuDialog::OnCommand(int id)
{
    auto* list = itemAs<QListWidget>(IdList);
    if (id == CmdReturn && list && focusWidget() == list && list->currentRow() >= 0) {
        OpenSelected();
        return;
    }
    BaseDlg::OnCommand(id);
}

void ConverterMenuDialog::OnDestroy()
{
    CWindowPlacement().Save("EUCMDlg", this);
}

// ---- EUProfileComboBox ----

EUProfileComboBox::EUProfileComboBox(std::string& name)
    : NkComboBox(2026)
    , m_name(name)
{}

void EUProfileComboBox::InitContents()
{
    // Emptying the box first keeps a repeated call from listing the names twice.
    clear();
    NkEUPTable table;
    NkEUPArray* master = table.GetMasterTable();
    for (int i = 0; master && i < master->GetSize(); ++i)
        addItem(text(master->GetEUProfile(i)->GetProfileName()));
}

// Reading the selection has a side effect: m_name takes the selected text, or becomes empty when
// nothing is selected.
int EUProfileComboBox::GetCurSel()
{
    const int index = currentIndex();
    m_name = index < 0 ? std::string() : currentText().toStdString();
    return index;
}

// The index argument is ignored and the row is found by m_name, with exact case. A name not in the
// list gives -1, which clears the selection.
void EUProfileComboBox::SetCurSel(int)
{
    setCurrentIndex(findText(text(m_name), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// ---- Commands ----

namespace {

/// Runs the selection over the array; the chosen profile, or null after Cancel.
NkEUProfile* selectProfile(NkEUPArray* profiles, unsigned titleId, int preselected = 0)
{
    ProfileSelectDialog select(profiles, titleId);
    select.m_selected = preselected;
    // OK without a selected row counts as Cancel. The result points into the array, so the
    // caller's table must stay alive while it is used.
    if (select.DoModal() != 1 || select.m_selected < 0 || select.m_selected >= profiles->GetSize())
        return nullptr;
    return profiles->GetEUProfile(select.m_selected);
}

/// Edits a copy under the title; the typed name on OK, or false after Cancel.
bool editProfile(NkEUProfile& copy, unsigned titleId, const std::string& name)
{
    // Unit choices go into the copy while the dialog runs, but the name only after OK. After false
    // the copy may therefore be partly changed and has to be dropped.
    ProfileEditDialog edit(titleId, &copy);
    edit.m_name = name;
    if (edit.DoModal() != 1)
        return false;
    copy.SetProfileName(edit.m_name);
    return true;
}

// Tells the user when there is nothing to edit, so callers simply return on true.
bool editableTableEmpty(const NkEUPTable& table)
{
    const NkEUPArray* editable = table.GetEditableTable();
    if (editable && editable->GetSize() > 0)
        return false;
    BeepMsgBox(42953, 0, 0, 0);
    return true;
}

} // namespace

void EditEUP()
{
    PreviousScope scope;
    NkEUPTable table;
    if (editableTableEmpty(table))
        return;
    NkEUProfile* selected = selectProfile(table.GetEditableTable(), 42950);
    if (!selected)
        return;
    // The edit runs on a copy, so the stored profile stays untouched until OK. Then release hands
    // the copy to the table; after Cancel the unique_ptr frees it.
    auto copy = std::make_unique<NkEUProfile>(*selected);
    if (editProfile(*copy, 42950, selected->GetProfileName()))
        table.ChangeEUProfile(copy.release(), selected);
}

void CopyEUP()
{
    PreviousScope scope;
    NkEUPTable table;
    // The source is picked from the master table, whereas EditEUP and DeleteEUP pick from the
    // editable one.
    NkEUProfile* selected = selectProfile(table.GetMasterTable(), 42948);
    if (!selected)
        return;
    auto copy = std::make_unique<NkEUProfile>(*selected);
    if (editProfile(*copy, 42947, selected->GetProfileName()))
        table.AddEUProfile(copy.release());
}

void DeleteEUP()
{
    PreviousScope scope;
    NkEUPTable table;
    if (editableTableEmpty(table))
        return;
    NkEUProfile* selected = selectProfile(table.GetEditableTable(), 42949);
    if (!selected)
        return;
    const std::string kind = tav::res::loadString(43326);
    // 6 is the Win32 answer Yes. The second button is the default, so pressing Return at once does
    // not delete.
    if (PrintfMsgBoxStyle(kYesNo | kDefaultSecond, kQuestion, 43325, kind.c_str(),
                          selected->GetProfileName().c_str()) == 6)
        table.DeleteEUProfile(selected);
}

void NewJobEUP()
{
    PreviousScope scope;
    NkEUPTable table;
    NkEUPArray* master = table.GetMasterTable();
    int index = 0;
    // Preselects the present default profile, or the first row if its name is no longer in the
    // table.
    if (!master->FindEUProfile(index, GetDefEUPName()))
        index = 0;
    if (NkEUProfile* selected = selectProfile(master, 42952, index))
        SetDefEUPName(selected->GetProfileName());
}

// Posts one message per changed quantity. It compares the two profiles as they are now, so it must
// run before the new one is assigned over the previous one.
void EUChangedMessages(QObject* window, NkEUProfile* changed, NkEUProfile* previous)
{
    if (!window || !changed || !previous)
        return;
    for (unsigned message : ChangedQuantityMessages(*changed, *previous))
        PostMessage4(window, message, 0, 0);
}

void ResetEUP(QObject* window)
{
    PreviousScope scope;
    NkEUProfile* job = GetEUProfile();
    if (!job)
        return;
    NkEUPTable table;
    NkEUPArray* master = table.GetMasterTable();
    int index = 0;
    if (!master->FindEUProfile(index, job->GetProfileName()))
        index = 0;
    NkEUProfile* selected = selectProfile(master, 42951, index);
    if (!selected)
        return;
    // The messages come before the assignment: afterwards job would equal selected and no
    // difference would be found. The assignment copies the content because selected belongs to the
    // local table.
    EUChangedMessages(window, selected, job);
    *job = *selected;
    job->Store();
}

void EditCurrentEU(QObject* window)
{
    PreviousScope scope;
    NkEUProfile* job = GetEUProfile();
    if (!job)
        return;
    // Cancel simply drops this copy, leaving the job's profile as it was.
    NkEUProfile copy(*job);
    if (!editProfile(copy, 42931, job->GetProfileName()))
        return;
    EUChangedMessages(window, &copy, job);
    *job = copy;
    job->Store();
}

void EditStreamEU()
{
    PreviousScope scope;
    NkEUProfile* job = GetEUProfile();
    if (!job)
        return;
    NkEUProfile copy(*job);
    // The constructor notes the job's stream time, so the dialog must be created before anything
    // changes that option.
    StreamUnitsDialog dialog(&copy);
    if (dialog.DoModal() != 1)
        return;
    *job = copy;
    job->Store();
}

void EditViewFlowUnits()
{
    PreviousScope scope;
    NkEUProfile* job = GetEUProfile();
    if (!job)
        return;
    NkEUOpts options(EUI_REPORT_FLOW);
    options.m_option = job->GetCurOpt(EUI_REPORT_FLOW);
    if (options.DoModal() != 1)
        return;
    // A single option is edited, so it is written straight into the job's profile after OK,
    // without a working copy.
    job->SetCurOpt(EUI_REPORT_FLOW, options.m_option);
    job->Store();
}

void UnitkitConverter()
{
    // A second request while the menu is open just beeps. The check is not in the overload below,
    // so the menu can still open converters.
    if (s_menuOpen) {
        NkBeep(kExclamation);
        return;
    }
    s_menuOpen = 1;
    {
        // The inner block destroys the menu and restores the resources before the flag is cleared.
        PreviousScope scope;
        ConverterMenuDialog menu;
        menu.DoModal();
    }
    s_menuOpen = 0;
}

void UnitkitConverter(int quantity, const std::string& value, QWidget* target)
{
    const VQ_EUTableEntry* entry = previousEntry(quantity);
    // A quantity without a usable row opens nothing.
    if (!entry)
        return;
    PreviousScope scope;
    // The sheet shows the previous library's molecular weight and leaves the current one as it
    // found it.
    const double savedMW = GetEUMolWeight();
    // A weight of zero or less is not handed over; the sheet then starts with the value it already
    // had.
    if (GetCurMW() > 0.0)
        SetEUMolWeight(GetCurMW());
    ::UnitkitConverter(entry, value.c_str(), target);
    SetEUMolWeight(savedMW);
}

} // namespace vq4
