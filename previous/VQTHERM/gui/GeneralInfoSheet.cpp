// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The general information sheet: its two page templates, the pages' data exchange and handlers,
/// and the run function that copies the General block into the pages and back on OK.
#include "previous/VQTHERM/gui/GeneralInfoSheet.h"

#include "editkit/gui/NkEdit.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/VQTHERM/gui/ExchangerTemplates.h"
#include "previous/unitkit4/EUConvert4.h"
#include "resources/sharedres/ResourceChain.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vq4::hx {

namespace {

using namespace tav::res;
// The common style of the text boxes on both pages. A control that needs more adds flags to it, as
// 12907 does with CsDisabled | CsHidden.
constexpr unsigned GiEdit = CsBorder | CsTabStop | CsAutoHScroll;
// Five significant digits in a field of 13. On OK the reals are converted back from their text, so
// a value passes through this rounding: 1234.567 in display units is shown as 1234.6.
constexpr const char* GiRealFormat = "%13.5g";

/// The offsets of the eight reals of the first page, in control order 12900 to 12907, and their
/// unit codes.
constexpr std::size_t GiRealFields[GeneralSpecPage::RealCount] = {
    general::TUB_ALLOW_DP,    general::SHL_ALLOW_DP, general::TUB_FOULING_RES,
    general::SHL_FOULING_RES, general::TUB_MAX_VEL,  general::SHL_MAX_VEL,
    general::TUB_COEFF_USR,   general::SHL_COEFF_USR};
// Index i means the same value in this table, in GiRealFields, in m_reals and in control 12900 +
// i, so an entry must be moved in all of them together. A missing entry would compile and be
// filled with zero.
constexpr int GiRealUnits[GeneralSpecPage::RealCount] = {
    EUI_DELTA_P,  EUI_DELTA_P,  EUI_FOULING_FACTOR, EUI_FOULING_FACTOR,
    EUI_VELOCITY, EUI_VELOCITY, EUI_NO_UNITS,       EUI_HEAT_TRANSFER_COEFF};

/// The items of each drop-down list, by control.
struct GiList
{
    // The control the items belong to. The table serves both pages, and a page skips the ids it
    // does not have.
    int id;
    // The position of an item is the number stored in the block, so new items may only go at the
    // end: "Kern Method" in list 12910 is stored as 2.
    std::vector<const char*> items;
};
const std::vector<GiList>& generalLists()
{
    // Built on the first call and kept, so the returned reference stays valid. Control number
    // 12920 also occurs in InputDialogs.cpp with other items; that table fills the block dialogs,
    // this one only the two pages here.
    static const std::vector<GiList> lists = {
        {12890, {"Design", "Rating"}},
        {12892,
         {"TEMA R", "TEMA B", "TEMA C", "ASME only", "DIN A.D. Merkblatter", "British Std 5500"}},
        {12893,
         {"A - Channel & Removable Cover", "B - Bonnet", "C - Removable Bundle",
          "D - Special High Pres Closure", "N - Channel with Tubesheet & Rem Cover"}},
        {12894,
         {"E - One Pass", "F - Two Pass", "G - Split Flow", "H - Double Split Flow",
          "J - Divided Flow", "K - Kettle Reboiler", "X - Cross Flow"}},
        {12895,
         {"L - Fixed Tubesheet (A head)", "M - Fixed Tubesheet (B head)",
          "N - Fixed Tubesheet (N head)", "P - Outside Packed Flt Head",
          "S - Flt Head with Backing Dev", "T - Pull Through Flt Head", "U - U-Tube Bundle",
          "W - Ext Sealed Flt Tubesheet"}},
        {12898,
         {"Sensible Flow", "Horiz Condensation", "Vert Condensation", "Knock-Back Condenser",
          "Forced Evaporation", "Falling Film Evaporation", "Vert Thermosyphon"}},
        {12899,
         {"Sensible Flow", "Horiz Condensation", "Vert Condensation", "Forced Evaporation",
          "Pool Boiling", "Horiz Thermosyphon"}},
        {12915, {"Eubank-Proctor Method", "VDI-Mean Nusselt Number Method"}},
        {12916,
         {"Program Select", "Seider-Tate Method", "Colburn Method", "Dittus-Boelter Method",
          "ESDU-Method", "Mean VDI Nusselt"}},
        {12917, {"Blasius Equation", "Chen's Method"}},
        {12918, {"Lockhart Correlation", "Friedel (CISE) Correlation", "Chisholm Correlation"}},
        {12919, {"Premoli et. al. Model", "Homogeneous Model", "Lockhart and Martinelli Model"}},
        {12920, {"Morvelle Method", "VDI Film Method"}},
        {12910, {"Stream-Analysis Method", "Bell-Delaware Method", "Kern Method"}},
        {12911, {"Kern's Method", "Nusselt Method", "Eissenberg Method"}},
        {12912,
         {"Nusselt Method", "McNaught Method", "Taborek Method", "Forced Convective Method"}},
    };
    return lists;
}

// Gives the page's combo boxes their items and leaves them without a selection. It has to run
// before the members are shown, because exchangeListIndex checks an index against the item count
// and would show nothing in an empty list.
void fillGeneralLists(ResourceDialog& page)
{
    for (const GiList& list : generalLists())
        if (auto* combo = page.itemAs<QComboBox>(list.id)) {
            // Inserting the first item into an empty combo box selects it and emits signals; they
            // are held back until the list is complete.
            QSignalBlocker block(combo);
            combo->clear();
            for (const char* item : list.items)
                combo->addItem(QString::fromUtf8(item));
            // Undoes the selection Qt made on the first insertion, so that a field with no valid
            // index does not appear as the first item.
            combo->setCurrentIndex(-1);
        }
}

/// A drop-down list's selected index (-1: none), in and out; an index outside its items shows
/// no selection.
void exchangeListIndex(DataExchange& dx, int id, int& index)
{
    auto* combo = dx.dialog().itemAs<QComboBox>(id);
    // A missing control or an exchange that has already failed leaves the index as it was.
    if (!combo || dx.failed())
        return;
    // Saving takes what the box shows. A stored 7 in a list of three items is displayed blank and
    // is therefore saved as -1, while an index within the list comes back unchanged.
    if (dx.saving())
        index = combo->currentIndex();
    else
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

// Builds the first page's window. The control numbers are written out here and must agree with the
// enum of GeneralSpecPage, through which the handlers and the data exchange find them.
DialogTemplate specPageTemplate()
{
    DialogTemplate d;
    d.id = GeneralSpecPage::IDD;
    d.caption = "Page 1";
    d.cx = 340;
    d.cy = 206;
    d.style = DsChild;
    auto& c = d.controls;
    // One label and combo box on a line. The label sits two units lower than the box so that the
    // texts line up, and has number 65535, by which nothing here is looked up.
    auto row = [&c](int y, const char* label, int id, int cx = 190) {
        appendControl(c, 65535, Ctl::Static, 8, y + 2, 100, 8, CsRight, label);
        appendControl(c, id, Ctl::ComboBox, 112, y, cx, 80, CsTabStop, "");
    };
    row(6, "  Calculation mode:", 12890, 80);
    row(22, "        TEMA class:", 12892);
    row(38, "   TEMA front head:", 12893);
    row(54, "   TEMA shell type:", 12894);
    row(70, "    TEMA head type:", 12895);
    appendControl(c, 65535, Ctl::Static, 112, 88, 100, 8, CsNone, "----TUBE SIDE----");
    appendControl(c, 65535, Ctl::Static, 220, 88, 100, 8, CsNone, "----SHELL SIDE----");
    appendControl(c, 65535, Ctl::Static, 8, 100, 100, 8, CsRight, "Stream name:");
    appendControl(c, 12896, Ctl::Edit, 112, 98, 90, 12, GiEdit, "");
    appendControl(c, 12897, Ctl::Edit, 220, 98, 90, 12, GiEdit, "");
    appendControl(c, 65535, Ctl::Static, 8, 116, 100, 8, CsRight, "Process type:");
    appendControl(c, 12898, Ctl::ComboBox, 112, 114, 100, 80, CsTabStop, "");
    appendControl(c, 12899, Ctl::ComboBox, 220, 114, 100, 80, CsTabStop, "");
    // One quantity for both sides: the tube edit at x 112, the shell edit at x 220, each followed
    // by a label created empty. Both labels share one number, 42001 plus the unit code, so the
    // code here must be the one GiRealUnits has for the two edits.
    auto pair = [&c](int y, const char* label, int tubeId, int shellId, int unitLabel) {
        appendControl(c, 65535, Ctl::Static, 8, y + 2, 100, 8, CsRight, label);
        appendControl(c, tubeId, Ctl::Edit, 112, y, 60, 12, GiEdit, "");
        appendControl(c, unitLabel, Ctl::Static, 174, y + 2, 40, 8, CsNone, "");
        appendControl(c, shellId, Ctl::Edit, 220, y, 60, 12, GiEdit, "");
        appendControl(c, unitLabel, Ctl::Static, 282, y + 2, 40, 8, CsNone, "");
    };
    pair(132, "Allowable pressure drop:", 12900, 12901, 42001 + EUI_DELTA_P);
    pair(148, "     Fouling factor:", 12902, 12903, 42001 + EUI_FOULING_FACTOR);
    pair(164, "Allowable velocity:", 12904, 12905, 42001 + EUI_VELOCITY);
    appendControl(c, 65535, Ctl::Static, 8, 182, 160, 8, CsRight,
                  "Prefer tube length/shell diameter ratio:");
    appendControl(c, 12906, Ctl::Edit, 172, 180, 50, 12, GiEdit, "");
    // Hidden and disabled but still needed: OnInitDialog attaches an edit object to each number
    // from 12900 to 12907 and DoDataExchange carries all eight texts, so the stored coefficient
    // travels through this control.
    appendControl(c, 12907, Ctl::Edit, 230, 180, 50, 12, GiEdit | CsDisabled | CsHidden, "");
    appendControl(c, 42001 + EUI_HEAT_TRANSFER_COEFF, Ctl::Static, 282, 182, 40, 8, CsHidden, "");
    appendControl(c, 13387, Ctl::GroupBox, 8, 194, 320, 10, CsDisabled | CsHidden, "");
    // CsGroup on the first button opens the radio group; 13386 follows without it and so belongs
    // to the same group. DDX_Radio is given only the first number and counts from there.
    appendControl(c, 13385, Ctl::Radio, 12, 196, 150, 8,
                  CsGroup | CsTabStop | CsDisabled | CsHidden, "Design Starts with Current Unit");
    appendControl(c, 13386, Ctl::Radio, 170, 196, 150, 8, CsDisabled | CsHidden,
                  "Design Starts with Default Unit");
    return d;
}

// Builds the second page's window. The shell lists 12910 to 12912 and the tube lists 12915 to
// 12920 must keep consecutive numbers, since DoDataExchange computes them from the first one of
// each run.
DialogTemplate methodsPageTemplate()
{
    DialogTemplate d;
    d.id = GeneralMethodsPage::IDD;
    d.caption = "Page 2";
    d.cx = 340;
    d.cy = 206;
    d.style = DsChild;
    auto& c = d.controls;
    appendControl(c, 13302, Ctl::GroupBox, 8, 4, 160, 24, CsNone, "Exchanger Orientation");
    appendControl(c, 13300, Ctl::Radio, 16, 14, 60, 10, CsGroup | CsTabStop, "Horizontal");
    appendControl(c, 13301, Ctl::Radio, 90, 14, 60, 10, CsNone, "Vertical");
    appendControl(c, 65535, Ctl::Static, 180, 8, 60, 8, CsNone, "Warning Level");
    appendControl(c, 13303, Ctl::Edit, 244, 6, 30, 12, GiEdit, "");
    appendControl(c, 13378, Ctl::GroupBox, 8, 32, 324, 98, CsNone, "Tube-Side Methods");
    // Takes the control number separately from the line position, so the lists can be rearranged
    // on the page without touching the stored fields.
    auto row = [&c](int y, const char* label, int id) {
        appendControl(c, 65535, Ctl::Static, 14, y + 2, 174, 8, CsNone, label);
        appendControl(c, id, Ctl::ComboBox, 190, y, 136, 80, CsTabStop, "");
    };
    row(42, "Tube-Side Laminar Flow Method ", 12915);
    row(56, "Tube-Side Turbulent Flow Method ", 12916);
    row(70, "Single Phase Frictional Pressure Drop Method ", 12917);
    row(84, "Two Phase Frictional Pressure Drop Method", 12918);
    row(98, "Void Fraction Model", 12919);
    row(112, "Vertical Tube Side Condensation Method", 12920);
    appendControl(c, 65535, Ctl::GroupBox, 8, 132, 324, 70, CsNone, "Shell-Side Methods");
    row(142, "Single Phase", 12910);
    row(156, "Laminar Condensation", 12911);
    row(170, "Turblent Condensation", 12912);
    appendControl(c, 12913, Ctl::CheckBox, 14, 186, 120, 10, CsTabStop,
                  "MultiComponents Correlation:");
    appendControl(c, 13384, Ctl::Button, 236, 184, 90, 14, CsTabStop, "Load Default Methods");
    return d;
}

// Holds both page templates. The lambda fills the module once, on first use, and the static keeps
// its address valid for the resource chain and for exchangerDialogResources.
ResourceModule& exchangerDialogModule()
{
    static ResourceModule module = [] {
        ResourceModule m("VQTHERM_gui");
        m.addDialog(specPageTemplate());
        m.addDialog(methodsPageTemplate());
        return m;
    }();
    return module;
}

} // namespace

// Puts the page templates into the shared resource chain. The pages hand BasePage a template
// number and no module, unlike ExchangerBlockDlg, which passes its module along.
void JoinGeneralInfoTemplates()
{
    joinResourceChain(&exchangerDialogModule());
}

namespace {

// Reads a list field without its sign: a stored -1 arrives as 65535, which exchangeListIndex shows
// as no selection. Narrowed to 16 bits on the way back, both 65535 and -1 give the same stored
// bytes.
std::uint16_t u16At(const Record& r, std::size_t offset)
{
    return r.get<std::uint16_t>(offset);
}

// The name field has a fixed width and may be filled to the last byte without a terminator, so the
// search for the end stops at ProcessNameBytes.
std::string nameAt(const Record& r, std::size_t offset)
{
    const char* p = reinterpret_cast<const char*>(r.data() + offset);
    return std::string(p, strnlen(p, general::ProcessNameBytes));
}

// Clears the whole field first, so that a shorter name leaves no rest of the former one behind. A
// name longer than the field is cut; one that fills it has no terminator, which nameAt allows for.
void putName(Record& r, std::size_t offset, const std::string& name)
{
    std::memset(r.data() + offset, 0, general::ProcessNameBytes);
    std::memcpy(r.data() + offset, name.data(), std::min(general::ProcessNameBytes, name.size()));
}

/// Stream names take at most 13 typed characters; a longer stored name can only be shortened.
constexpr int GiNameLimit = 13;
// Undoes a change that makes the text longer while it is over the limit. A stored name of 20
// characters may be cut to 19 but not grown back to 20, and a paste that would take 10 characters
// to 16 is refused as a whole, not shortened.
void limitNameTyping(QLineEdit* edit)
{
    if (!edit)
        return;
    // The last accepted text outlives this function because the handler holds a share of it. It
    // starts from the edit's present text, so the stored name has to be in the control before this
    // is called.
    auto last = std::make_shared<QString>(edit->text());
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, last](const QString& text) {
        if (text.size() > GiNameLimit && text.size() > last->size()) {
            // Keeps the restoring setText from calling this handler again.
            QSignalBlocker block(edit);
            edit->setText(*last);
            return;
        }
        *last = text;
    });
}

} // namespace

// The handle points at the static module above; the caller does not own it.
tav::res::ResourceHandle exchangerDialogResources()
{
    return &exchangerDialogModule();
}

// ---- First page ----

GeneralSpecPage::GeneralSpecPage()
    : BasePage(IDD, 2)
{}

GeneralSpecPage::~GeneralSpecPage() = default;

// The order counts: the edit objects are attached and the lists filled before the base initializes
// the page, and the name limits come after it, because they start from the text found in the
// edits.
bool GeneralSpecPage::OnInitDialog()
{
    for (int i = 0; i < RealCount; ++i) {
        // The page owns the edit objects for as long as it exists. Each is made with the unit code
        // of the real at the same index.
        m_edits[std::size_t(i)] = std::make_unique<NkPosFloatEdit>(GiRealUnits[i]);
        m_edits[std::size_t(i)]->SubclassDlgItem(unsigned(IdFirstReal + i), this);
    }
    fillGeneralLists(*this);
    const bool result = BasePage::OnInitDialog();
    limitNameTyping(itemAs<QLineEdit>(IdTubeName));
    limitNameTyping(itemAs<QLineEdit>(IdShellName));
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // loading the page does not run OnModeChange.
    if (auto* mode = itemAs<QComboBox>(IdMode))
        QObject::connect(mode, &QComboBox::activated, this, [this] { OnModeChange(); });
    return result;
}

// One routine for both directions: dx decides whether the members go to the controls or come from
// them. DoGeneralInfoSheet reads the members after the sheet has closed.
void GeneralSpecPage::DoDataExchange(DataExchange& dx)
{
    BasePage::DoDataExchange(dx);
    // The same order as m_lists and as listFields in DoGeneralInfoSheet. The numbers are listed
    // and not computed, because 12891 is not among them.
    const int listIds[5] = {IdMode, IdTemaClass, IdFrontHead, IdShellType, IdRearHead};
    for (int i = 0; i < 5; ++i)
        exchangeListIndex(dx, listIds[i], m_lists[std::size_t(i)]);
    DDX_Text(dx, IdTubeName, m_tubeName);
    DDX_Text(dx, IdShellName, m_shellName);
    exchangeListIndex(dx, IdTubeProcess, m_tubeProcess);
    exchangeListIndex(dx, IdShellProcess, m_shellProcess);
    for (int i = 0; i < RealCount; ++i)
        DDX_NkEditText(dx, IdFirstReal + i, m_reals[std::size_t(i)]);
    // 0 stands for "Design Starts with Current Unit", 1 for the default unit and -1 for neither.
    DDX_Radio(dx, IdStartCurrent, m_designStart);
}

// Reads the page first, because m_lists still holds the mode of the last exchange. This also
// brings the other members up to date with what has been typed.
void GeneralSpecPage::OnModeChange()
{
    UpdateData(true);
    const bool design = m_lists[0] == 0;
    // The pressure drops, velocities, length ratio and start buttons are open in design mode only.
    // The fouling factors 12902 and 12903 are left out of the list, so they stay as they are in
    // both modes.
    for (int id : {int(IdStartCurrent), int(IdStartDefault), 12900, 12901, 12904, 12905, 12906})
        if (QWidget* w = item(id))
            w->setEnabled(design);
}

// ---- Second page ----

GeneralMethodsPage::GeneralMethodsPage()
    : BasePage(IDD, 2)
{}

GeneralMethodsPage::~GeneralMethodsPage() = default;

bool GeneralMethodsPage::OnInitDialog()
{
    AllowOnUpdateCommands(true);
    fillGeneralLists(*this);
    const bool result = BasePage::OnInitDialog();
    applyOrientationState();
    return result;
}

// Switches only whether the two buttons can be used; the selected orientation stays as it is. The
// flags are set by DoGeneralInfoSheet before the page is added.
void GeneralMethodsPage::applyOrientationState()
{
    if (QWidget* w = item(IdHorizontal))
        w->setEnabled(m_horizontalEnabled != 0);
    if (QWidget* w = item(IdVertical))
        w->setEnabled(m_verticalEnabled != 0);
}

void GeneralMethodsPage::DoDataExchange(DataExchange& dx)
{
    BasePage::DoDataExchange(dx);
    for (int i = 0; i < 3; ++i)
        exchangeListIndex(dx, IdShellSingle + i, m_shellMethods[std::size_t(i)]);
    DDX_Check(dx, IdMulticomponent, m_multicomponent);
    // The six tube lists in the order of tubeFields in DoGeneralInfoSheet: laminar, turbulent,
    // single-phase friction, two-phase friction, void fraction, vertical condensation.
    for (int i = 0; i < 6; ++i)
        exchangeListIndex(dx, IdTubeLaminar + i, m_tubeMethods[std::size_t(i)]);
    DDX_Radio(dx, IdHorizontal, m_orientation);
    DDX_Text(dx, IdWarningLevel, m_warningLevel);
}

// Handles the one button of its own and passes the other commands on to the base.
void GeneralMethodsPage::OnCommand(int id)
{
    if (id == IdLoadDefaults) {
        OnLoadDefaultMethods();
        return;
    }
    BasePage::OnCommand(id);
}

void GeneralMethodsPage::OnLoadDefaultMethods()
{
    // The members are not read from the controls first: the page returns to the values of its
    // last exchange but for the methods.
    m_shellMethods = {0, 1, 1};
    // Zero is the first item of each tube list, from "Eubank-Proctor Method" to "Morvelle Method".
    // The shell values above select "Stream-Analysis Method", "Nusselt Method" and "McNaught
    // Method".
    m_tubeMethods.fill(0);
    UpdateData(false);
    applyOrientationState();
}

// ---- The sheet ----

GeneralInfoSheet::GeneralInfoSheet(unsigned unitId, unsigned accessMode)
    : UnitOpSheet(" General Information ", unitId, "", accessMode)
{
    m_spec.SetAccessMode(accessMode);
    m_methods.SetAccessMode(accessMode);
}

void GeneralInfoSheet::AddPages()
{
    AddPage(&m_spec, "Page 1");
    AddPage(&m_methods, "Page 2");
}

GeneralInfoSheet::~GeneralInfoSheet() = default;

// Works on a copy of the block, so that closing the sheet without OK leaves the caller's data
// untouched. The pointer must lead to at least GeneralBytes bytes; a null pointer gives 0 without
// opening anything.
int DoGeneralInfoSheet(void* general, unsigned unitId, unsigned accessMode)
{
    if (!general)
        return 0;
    // The caller's General block, at its size in the work records.
    Record block(GeneralBytes);
    std::memcpy(block.data(), general, GeneralBytes);

    GeneralInfoSheet sheet(unitId, accessMode);
    GeneralSpecPage& p1 = sheet.m_spec;
    GeneralMethodsPage& p2 = sheet.m_methods;
    // Used for loading and for storing, so the two directions cannot drift apart. The order is
    // that of m_lists.
    const std::size_t listFields[5] = {general::CALCUL_MODE, general::TEMAClass, general::TEMAFHead,
                                       general::TEMAStyle, general::TEMARHead};
    for (int i = 0; i < 5; ++i)
        p1.m_lists[std::size_t(i)] = u16At(block, listFields[i]);
    // The button order is the reverse of the stored flag: 1 selects the first button (index 0),
    // any other value the second. The store below turns it back, so 1 and 0 survive a round trip.
    p1.m_designStart = block.i16(general::DESIGN_CASE) == 1 ? 0 : 1;
    p1.m_tubeName = nameAt(block, general::ESNAMETube);
    p1.m_shellName = nameAt(block, general::SNAMEShell);
    p1.m_tubeProcess = u16At(block, general::TUB_PROCESS_TYPE);
    p1.m_shellProcess = u16At(block, general::SHL_PROCESS_TYPE);
    for (int i = 0; i < GeneralSpecPage::RealCount; ++i)
        BuildUserString(p1.m_reals[std::size_t(i)], block.f64(GiRealFields[i]), GiRealUnits[i],
                        GiRealFormat);

    const std::size_t shellFields[3] = {general::SHL_METHOD, general::SHL_COND_LAM_METHOD,
                                        general::SHL_COND_TURB_METHOD};
    const std::size_t tubeFields[6] = {general::TUB_LAM_METHOD,   general::TUB_TURB_METHOD,
                                       general::TUB_FRICT_METHOD, general::grad2PseID,
                                       general::voidFractID,      general::VERT_TUB_COND_METHOD};
    for (int i = 0; i < 3; ++i)
        p2.m_shellMethods[std::size_t(i)] = u16At(block, shellFields[i]);
    for (int i = 0; i < 6; ++i)
        p2.m_tubeMethods[std::size_t(i)] = u16At(block, tubeFields[i]);
    p2.m_multicomponent = block.i16(general::MSBGFlag) != 0 ? 1 : 0;
    p2.m_orientation = u16At(block, general::orientation);
    p2.m_warningLevel = block.i16(general::WARN_LEVEL);

    // The orientation is free only for sides that do not condense or boil in a way that fixes it.
    const int tubeType = block.i16(general::TUB_PROCESS_TYPE);
    const int shellType = block.i16(general::SHL_PROCESS_TYPE);
    // The numbers are positions in lists 12898 and 12899. On the tube side 1, 2, 3 and 5 are the
    // two condensations, the knock-back condenser and the falling film; on the shell side 1, 2, 4
    // and 5 are the two condensations, pool boiling and the horizontal thermosyphon. One such side
    // is enough: tube 0 with shell 4 locks the buttons, tube 4 with shell 3 leaves them free.
    const bool fixed = tubeType == 1 || tubeType == 2 || tubeType == 3 || tubeType == 5 ||
                       shellType == 1 || shellType == 2 || shellType == 4 || shellType == 5;
    p2.m_horizontalEnabled = p2.m_verticalEnabled = fixed ? 0 : 1;

    sheet.AddPages();
    if (sheet.DoModal() != 1)
        return 0;

    for (int i = 0; i < 5; ++i)
        block.set<std::int16_t>(listFields[i], std::int16_t(p1.m_lists[std::size_t(i)]));
    // The reverse of the mapping at loading: index 1 becomes 0, and index 0 or no selection
    // becomes 1.
    block.set<std::int16_t>(general::DESIGN_CASE, p1.m_designStart == 1 ? 0 : 1);
    putName(block, general::ESNAMETube, p1.m_tubeName);
    putName(block, general::SNAMEShell, p1.m_shellName);
    block.set<std::int16_t>(general::TUB_PROCESS_TYPE, std::int16_t(p1.m_tubeProcess));
    block.set<std::int16_t>(general::SHL_PROCESS_TYPE, std::int16_t(p1.m_shellProcess));
    // Converts the text from display units back to the units of the record, with the same unit
    // code that was used to show it.
    for (int i = 0; i < GeneralSpecPage::RealCount; ++i)
        block.set(GiRealFields[i], GetBaseValue(p1.m_reals[std::size_t(i)], GiRealUnits[i]));
    for (int i = 0; i < 3; ++i)
        block.set<std::int16_t>(shellFields[i], std::int16_t(p2.m_shellMethods[std::size_t(i)]));
    for (int i = 0; i < 6; ++i)
        block.set<std::int16_t>(tubeFields[i], std::int16_t(p2.m_tubeMethods[std::size_t(i)]));
    block.set<std::int16_t>(general::MSBGFlag, p2.m_multicomponent ? 1 : 0);
    block.set<std::int16_t>(general::orientation, std::int16_t(p2.m_orientation));
    block.set<std::int16_t>(general::WARN_LEVEL, std::int16_t(p2.m_warningLevel));
    // The only write to the caller's block, made once every field has been converted. Bytes the
    // sheet does not show go back as they were read.
    std::memcpy(general, block.data(), GeneralBytes);
    return 1;
}

} // namespace vq4::hx
