// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream-databox dialogs.
#include "previous/dialogkit4/gui/StreamDataBoxDlgs4.h"

#include "basekit/NkObArray.h"
#include "basekit/SysSettings.h"
#include "basekit/gui/CWindowPlacement.h"
#include "compdb/NkCompArray.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/basekit4/gui/WindowHelpers4.h"
#include "previous/dialogkit4/StreamDataBox4.h"
#include "previous/dialogkit4/gui/Combos4.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dialogkit4/gui/GridKeys4.h"
#include "previous/unitkit4/EUConvert4.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace vq4 {
namespace {

// Lets the user edit the entries of a stream data box, and choose streams, in modal dialogs.
// NkSDBPropDlg shows the caller's SDBObject array as a scrolling grid and writes changes straight
// into it, without waiting for OK. The cells find their entry through their grid position and
// m_topRow, and pass navigation keys back to the grid. A row's kind button opens SelSDBPropDlg and
// then the property or component dialog; its unit button calls this shared handler, which
// SetUnitOptionsHandler must have set, or the click does nothing.
UnitOptionsFn s_unitOptions = nullptr;

/// A text cell of the grid: saves a changed text when it is left and hands the navigation keys
/// to the grid (Left and Right only while read-only: they move the caret otherwise).
class SDBCellEdit : public NkEdit
{
public:
    explicit SDBCellEdit(NkSDBPropDlg* grid, unsigned help)
        : NkEdit(0, help)
        , m_grid(grid)
    {}
    // m_lastText is the text last shown or saved, and save() compares against it, so a text put
    // here by the grid does not count as the user's change.
    void showText(const std::string& text)
    {
        if (text != m_lastText) {
            setText(QString::fromStdString(text));
            m_lastText = text;
        }
    }
    // A read-only cell is not written back, which keeps fixed texts such as "Component List" out
    // of the entry. m_lastText is updated first, so the focus loss that follows a navigation key
    // finds nothing left to save.
    void save()
    {
        const std::string t = text().toStdString();
        if (isReadOnly() || t == m_lastText)
            return;
        m_lastText = t;
        m_grid->SaveCurrentCell(this, t);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const int k = event->key();
        const bool sideways = k == Qt::Key_Left || k == Qt::Key_Right;
        if (IsGridNavigationKey(k) && (!sideways || isReadOnly())) {
            // Saving must come before the grid moves: the move may scroll, and this cell would
            // then stand for another entry.
            save();
            m_grid->OnKeyDown(k, 1);
            event->accept();
            return;
        }
        NkEdit::keyPressEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        NkEdit::focusOutEvent(event);
        save();
    }

private:
    NkSDBPropDlg* m_grid;
    std::string m_lastText;
};

/// A button cell: hands the navigation keys to the grid and looks like the default button while
/// it has the focus.
class SDBCellButton : public NkButton
{
public:
    SDBCellButton(NkSDBPropDlg* grid, unsigned help)
        : NkButton(help)
        , m_grid(grid)
    {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (IsGridNavigationKey(event->key())) {
            m_grid->OnKeyDown(event->key(), 1);
            event->accept();
            return;
        }
        NkButton::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        setDefault(true);
        NkButton::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        setDefault(false);
        NkButton::focusOutEvent(event);
    }

private:
    NkSDBPropDlg* m_grid;
};

std::string unitName(unsigned kind, int option)
{
    const char* name = GetEUString(int(kind), option);
    return name ? name : "";
}

} // namespace

// The handler receives an entry's unit kind and current option and returns the new option, or a
// negative number to leave the entry alone. Null is allowed and turns the unit buttons' action
// off.
void SetUnitOptionsHandler(UnitOptionsFn handler)
{
    s_unitOptions = handler;
}

// ---- SelSDBPropDlg ----

SelSDBPropDlg::SelSDBPropDlg(int entryType)
    : BaseDlg(IDD, 2)
    , m_entryType(entryType)
{}

bool SelSDBPropDlg::OnInitDialog()
{
    const bool result = BaseDlg::OnInitDialog();
    CWindowPlacement().Restore("SDBPrDlg", this);
    return result;
}

void SelSDBPropDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    tav::res::DDX_Radio(dx, IdFirst, m_entryType);
}

// Choosing one of the three kinds also confirms the dialog. The button is checked before OK is
// handled, so an exchange that reads the radio group finds the same choice as m_entryType: IdFirst
// + 1 gives 1.
void SelSDBPropDlg::OnCommand(int id)
{
    if (id >= IdFirst && id <= IdFirst + 2) {
        if (auto* b = itemAs<QAbstractButton>(id))
            b->setChecked(true);
        m_entryType = id - IdFirst;
        BaseDlg::OnCommand(IdOK4);
        return;
    }
    BaseDlg::OnCommand(id);
}

void SelSDBPropDlg::OnDestroy()
{
    CWindowPlacement().Save("SDBPrDlg", this);
}

// ---- SDBSelPropDlg ----

SDBSelPropDlg::SDBSelPropDlg(int propIndex)
    : BaseDlg(IDD, 2)
    , m_propIndex(propIndex)
{}

void SDBSelPropDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    tav::res::DDX_Radio(dx, IdFirst, m_propIndex);
}

void SDBSelPropDlg::OnCommand(int id)
{
    // As in SelSDBPropDlg a choice is also the OK, but m_propIndex is not set here: it comes from
    // the checked button through DDX_Radio, so the check has to precede the OK.
    if (id >= IdFirst && id < IdFirst + int(SDBPropertyCount)) {
        if (auto* b = itemAs<QAbstractButton>(id))
            b->setChecked(true);
        BaseDlg::OnCommand(IdOK4);
        return;
    }
    BaseDlg::OnCommand(id);
}

// ---- SDBSelCompDlg ----

SDBSelCompDlg::SDBSelCompDlg(unsigned titleId, CUIntArray* componentIDs, NkCompArray* components)
    : BaseDlg(IDD, 2)
    , m_titleId(titleId)
    , m_ids(componentIDs)
    , m_components(components ? components : GetCompArray())
{}

bool SDBSelCompDlg::OnInitDialog()
{
    const bool result = BaseDlg::OnInitDialog();
    // Row i stands for component i, and OnCommand relies on that when it turns ticks back into
    // ids; sorting the list would break it. Without a component array the list stays empty.
    if (auto* list = itemAs<QListWidget>(IdList))
        for (int i = 0; m_components && i < m_components->GetSize(); ++i) {
            auto* row = new QListWidgetItem(
                QString::fromStdString("    " + m_components->GetCompName(i)), list);
            row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
            bool listed = false;
            for (int j = 0; m_ids && j < m_ids->GetSize(); ++j)
                listed = listed || m_ids->GetAt(j) == m_components->GetCompID(i);
            row->setCheckState(listed ? Qt::Checked : Qt::Unchecked);
        }
    setWindowTitle(QString::fromStdString(tav::res::loadString(m_titleId)));
    CWindowPlacement().Restore("SDBSCDlg", this);
    return result;
}

void SDBSelCompDlg::OnCommand(int id)
{
    auto* list = itemAs<QListWidget>(IdList);
    if (list && (id == IdAll || id == IdNone || id == IdFlip)) {
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem* row = list->item(i);
            // All gives true, Flip gives true for a row that was not ticked, and None falls
            // through to false.
            const bool on = id == IdAll || (id == IdFlip && row->checkState() != Qt::Checked);
            row->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
        return;
    }
    if (id == IdOK4 && list && m_ids) {
        // The ids are rebuilt from the ticks, so they end up in component order, without
        // duplicates and without ids the component array lacks. With components 3, 4 and 5, a list
        // of 5, 3 that is confirmed unchanged becomes 3, 5.
        m_ids->RemoveAll();
        for (int i = 0; i < list->count() && m_components && i < m_components->GetSize(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                m_ids->Add(m_components->GetCompID(i));
    }
    BaseDlg::OnCommand(id);
}

void SDBSelCompDlg::OnDestroy()
{
    CWindowPlacement().Save("SDBSCDlg", this);
}

// ---- SelSDBStreamsDlg ----

SelSDBStreamsDlg::SelSDBStreamsDlg(int streamCount, int feedCount, int productCount)
    : BaseDlg(IDD, 2)
    , m_streams(streamCount)
    , m_feeds(feedCount)
    , m_products(productCount)
{}

bool SelSDBStreamsDlg::OnInitDialog()
{
    struct Setting
    {
        const char* key;
        const char* fallback;
        std::string* text;
    };
    // The four texts come from the system settings; one that is still empty after the read takes
    // its fallback. They are filled before the base class initialises the dialog.
    for (const Setting& s : {Setting {"SDBPTitle", "Streams", &m_propTitle},
                             Setting {"SDBPLabel", "%20s - %s", &m_propLabel},
                             Setting {"CFRTitle", "FlowRates - %s", &m_flowTitle},
                             Setting {"CFRLabel", "%20s - %5u", &m_flowLabel}}) {
        GetSysString(*s.text, s.key);
        if (s.text->empty())
            *s.text = s.fallback;
    }
    const bool result = BaseDlg::OnInitDialog();
    AllowOnUpdateCommands(true);
    // Called directly so that the choices have their right state before the first idle pass.
    OnKickIdle();
    CWindowPlacement().Restore("SDBSDlg", this);
    return result;
}

bool SelSDBStreamsDlg::OnKickIdle()
{
    // A choice is offered for at most 10 streams. With 6 feeds and 5 products each of those two is
    // enabled, but both together make 11 and the fourth choice is disabled. The last two do not
    // depend on the counts.
    const bool enabled[] = {
        m_streams <= 10, m_feeds <= 10, m_products <= 10, m_feeds + m_products <= 10, true, true};
    for (int i = 0; i < 6; ++i)
        if (QWidget* w = item(IdFirstChoice + i))
            w->setEnabled(enabled[i]);
    return BaseDlg::OnKickIdle();
}

void SelSDBStreamsDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    tav::res::DDX_Radio(dx, IdFirstChoice, streamSelection);
    tav::res::DDX_Text(dx, IdFirstText, m_propTitle);
    tav::res::DDX_Text(dx, IdFirstText + 1, m_propLabel);
    tav::res::DDX_Text(dx, IdFirstText + 2, m_flowTitle);
    tav::res::DDX_Text(dx, IdFirstText + 3, m_flowLabel);
}

void SelSDBStreamsDlg::OnDestroy()
{
    CWindowPlacement().Save("SDBSDlg", this);
}

// ---- NkSDBPropDlg ----

NkSDBPropDlg::NkSDBPropDlg(NkObArray* entries, unsigned titleId)
    : BaseDlg(IDD, 2)
    , m_entries(entries)
    , m_titleId(titleId)
    , m_rows(entries ? entries->GetSize() : 0)
{}

NkSDBPropDlg::~NkSDBPropDlg() = default; // the cells are the window's children

// Translates a row of the window into an entry: with m_topRow 5, visible row 2 is entry 7. The
// cast is unchecked, so the array must hold SDBObjects, and the row must be one that is shown.
SDBObject* NkSDBPropDlg::entry(int visibleRow) const
{
    return static_cast<SDBObject*>(m_entries->GetAt(m_topRow + visibleRow));
}

// The cells lie row by row in fours, so row 2, column 3 is cell 11. A position outside the visible
// grid gives null.
QWidget* NkSDBPropDlg::cell(int row, int column) const
{
    if (row < 0 || row >= m_visible || column < 0 || column > 3)
        return nullptr;
    return m_cells[size_t(4 * row + column)];
}

// Fixes the number of rows first, because the window size, the cells and the scroll range depend
// on it. The contents are filled last, when labels and cells exist.
bool NkSDBPropDlg::OnInitDialog()
{
    // As many rows as fit on the screen, at most 18.
    const QRect work = GetScreenRect();
    const int caption = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_visible = std::min(m_rows, int(MaxRows));
    bool scroll = m_rows > m_visible;
    QRect rowHeight(0, 0, 0, 13);
    MapDlgRect(rowHeight);
    int clientHeight = 0;
    int windowHeight = 0;
    for (;;) {
        QRect client(0, 0, 290, m_visible * 13 + 28);
        MapDlgRect(client);
        clientHeight = client.height();
        windowHeight = clientHeight + caption + 2 * frame + 4;
        if (windowHeight < work.height() || m_visible <= 1)
            break;
        // Removes as many rows as the excess height holds, but at least one, so the loop ends.
        // With rows 20 pixels high and 50 too many, 18 rows become 16; the remaining 10 pixels
        // then cost one more row, leaving 15.
        m_visible -= std::max(1, (windowHeight - work.height()) / std::max(1, rowHeight.height()));
        m_visible = std::max(m_visible, 1);
        scroll = true;
    }
    QRect width(0, 0, 290, 0);
    MapDlgRect(width);
    const int windowWidth = width.width() + 2 * frame + 4 + (scroll ? bar : 0);
    setFixedSize(windowWidth, clientHeight);
    move(work.x() + ((work.width() - windowWidth) >> 1),
         work.y() + ((work.height() - windowHeight) >> 1));
    setWindowTitle(QString::fromStdString(tav::res::loadString(m_titleId)));

    auto place = [this](QWidget* w, QRect r) {
        MapDlgRect(r);
        w->setGeometry(r);
    };
    const int columnX[] = {34, 120, 170, 244};
    const int columnW[] = {86, 50, 72, 46};
    // Creates the header labels in pairs, upper then lower, column by column, so they take indices
    // 0 to 7 in the order of the texts in SetSpreadSheetContents. The row labels follow from index
    // 8.
    for (int c = 0; c < 4; ++c)
        for (int y : {4, 12}) {
            auto* l = new QLabel(this);
            l->setAlignment(Qt::AlignCenter);
            place(l, QRect(columnX[c], y, columnW[c], 8));
            m_labels.push_back(l);
        }
    for (int j = 0; j < m_visible; ++j) {
        auto* l = new QLabel(this);
        place(l, QRect(2, 28 + 13 * j, 30, 8));
        m_labels.push_back(l);
        const int y = 24 + 13 * j;
        auto* description = new SDBCellEdit(this, 2017);
        description->setParent(this);
        description->setMaxLength(36);
        description->setProperty("cell", 4 * j);
        place(description, QRect(34, y, 84, 12));
        auto* kind = new SDBCellButton(this, 2027);
        kind->setParent(this);
        kind->setProperty("cell", 4 * j + 1);
        place(kind, QRect(120, y, 48, 12));
        // The row's two buttons get consecutive command ids: row 3 uses IdFirstButton + 6 for the
        // kind and + 7 for the unit. OnCommand undoes this.
        connect(kind, &QPushButton::clicked, this, [this, j] { OnCommand(IdFirstButton + 2 * j); });
        auto* unit = new SDBCellButton(this, 2028);
        unit->setParent(this);
        unit->setProperty("cell", 4 * j + 2);
        place(unit, QRect(170, y, 72, 12));
        connect(unit, &QPushButton::clicked, this,
                [this, j] { OnCommand(IdFirstButton + 2 * j + 1); });
        auto* format = new SDBCellEdit(this, 2018);
        format->setParent(this);
        format->setProperty("cell", 4 * j + 3);
        place(format, QRect(244, y, 44, 12));
        // The order must agree with the "cell" numbers set above and with the casts in
        // UpdateControls, which pick a cell's class by its column.
        m_cells.insert(m_cells.end(), {description, kind, unit, format});
    }
    if (scroll) {
        m_scroll = new QScrollBar(Qt::Vertical, this);
        QRect top(290, 24, 0, 0);
        MapDlgRect(top);
        m_scroll->setGeometry(top.x(), top.y(), bar, clientHeight - 5 - top.y());
        // The scroll value is the first entry shown: 30 entries with 18 visible rows give 0 to 12.
        // A page step of one row less than the window keeps one row in view.
        m_scroll->setRange(0, m_rows - m_visible);
        m_scroll->setPageStep(std::max(1, m_visible - 1));
        connect(m_scroll, &QScrollBar::valueChanged, this, [this](int v) { AdjustTopRow(v); });
    }
    auto button = [this, &place](int id, QRect r, unsigned textId) {
        auto* b = new QPushButton(QString::fromStdString(tav::res::loadString(textId)), this);
        place(b, r);
        connect(b, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
    };
    button(IdOK4, QRect(2, 4, 18, 12), 57320);
    button(IdCancel4, QRect(22, 4, 32, 12), 57321);
    BaseDlg::OnInitDialog();
    m_topRow = 0;
    SetSpreadSheetContents(true);
    if (QWidget* first = cell(0, 0))
        first->setFocus();
    // False follows the Windows convention for a dialog that has set the focus itself.
    return false;
}

void NkSDBPropDlg::SetSpreadSheetContents(bool headers)
{
    if (headers) {
        const char* const texts[] = {"Current",         "Property",        "Click to Change",
                                     "Property",        "Click to Change", "Unitkit",
                                     "Click to Change", "Display Format"};
        for (int i = 0; i < 8; ++i)
            m_labels[size_t(i)]->setText(QString::fromUtf8(texts[i]));
    }
    for (int j = 0; j < m_visible; ++j) {
        // Entries are numbered from 1, so with m_topRow 4 the first row reads "Entry 5". Scrolling
        // calls this without the headers, which do not change.
        m_labels[size_t(8 + j)]->setText(QStringLiteral("Entry %1").arg(m_topRow + j + 1));
        UpdateControls(j);
    }
}

// The entry type decides which edit is open: the format for a property or component list, the
// description for a user text. Both edit the same field, e->text, and the other edit shows a fixed
// or looked-up text and is read-only. A property without a unit kind has its unit button disabled.
void NkSDBPropDlg::UpdateControls(int j)
{
    const SDBObject* e = entry(j);
    auto* description = static_cast<SDBCellEdit*>(cell(j, 0));
    auto* kind = static_cast<QPushButton*>(cell(j, 1));
    auto* unit = static_cast<QPushButton*>(cell(j, 2));
    auto* format = static_cast<SDBCellEdit*>(cell(j, 3));
    switch (e->entryType) {
    case SDBObject::StreamProperty: {
        const SDB_PROPERTY_TABLE* row = GetSDBPropTableEntry(unsigned(e->propIndex));
        description->showText(row ? row->name : "");
        description->setReadOnly(true);
        kind->setText(QStringLiteral("Strm Prop"));
        if (e->euKind != 0) {
            unit->setText(QString::fromStdString(unitName(e->euKind, e->euOption)));
            unit->setEnabled(true);
        } else {
            unit->setText(QStringLiteral("Eng Units"));
            unit->setEnabled(false);
        }
        format->showText(e->text);
        format->setReadOnly(false);
        break;
    }
    case SDBObject::ComponentList: {
        description->showText("Component List");
        description->setReadOnly(true);
        kind->setText(QStringLiteral("Comp List"));
        std::string name;
        // Options 6 and 7 take their unit name from the liquid and vapour volume rate kinds
        // instead of the entry's own; the entry itself is not changed.
        if (e->euOption == 6)
            name = unitName(EUI_LIQ_VOL_RATE, -1);
        else if (e->euOption == 7)
            name = unitName(EUI_VAP_VOL_RATE, -1);
        else
            name = unitName(e->euKind, e->euOption);
        unit->setText(QString::fromStdString(name));
        unit->setEnabled(true);
        format->showText(e->text);
        format->setReadOnly(false);
        break;
    }
    default:
        description->showText(e->text);
        description->setReadOnly(false);
        kind->setText(QStringLiteral("User Spec"));
        unit->setText(QStringLiteral("Eng Units"));
        unit->setEnabled(false);
        format->showText("Display Fmt");
        format->setReadOnly(true);
        break;
    }
}

// Undoes 4 * row + column: 11 is row 2, column 3. It returns false for null and for widgets that
// are not cells, such as the OK button.
bool NkSDBPropDlg::cellPosition(const QWidget* w, int& row, int& column) const
{
    if (!w || !w->property("cell").isValid())
        return false;
    const int index = w->property("cell").toInt();
    row = index / 4;
    column = index % 4;
    return true;
}

void NkSDBPropDlg::SaveCurrentCell(const QWidget* c, const std::string& text)
{
    int row = 0, column = 0;
    if (!cellPosition(c, row, column))
        return;
    // The same field serves both columns, since a row has one editable text at a time: the format
    // or the user's own description.
    entry(row)->text = text;
    SetModified();
}

// Cancelling either dialog leaves the entry's type as it was. Choosing the property or type it
// already has keeps its format and unit; a different one resets the text to that type's default
// and the unit option to -1.
void NkSDBPropDlg::OnClickedSelProp(int j)
{
    SDBObject* e = entry(j);
    SelSDBPropDlg kind(e->entryType);
    if (kind.DoModal() != 1)
        return;
    const int t = kind.m_entryType;
    bool changed = false;
    if (t == SDBObject::StreamProperty) {
        SDBSelPropDlg props(e->propIndex);
        if (props.DoModal() == 1 &&
            (e->entryType != SDBObject::StreamProperty || props.m_propIndex != e->propIndex)) {
            const SDB_PROPERTY_TABLE* row = GetSDBPropTableEntry(unsigned(props.m_propIndex));
            e->propIndex = props.m_propIndex;
            e->text = GetSDBPropValFormat();
            e->euKind = row ? row->euKind : 0;
            e->euOption = -1;
            changed = true;
        }
    } else if (t == SDBObject::ComponentList) {
        SDBSelCompDlg comps(43371, &e->compIDs, nullptr);
        if (comps.DoModal() == 1 && e->entryType != SDBObject::ComponentList) {
            e->text = GetSDBCFRValFormat();
            e->euKind = EUI_REPORT_FLOW;
            e->euOption = -1;
            changed = true;
        }
    } else {
        if (e->entryType != SDBObject::SectionTitle) {
            e->text.clear();
            e->euKind = 0;
            e->euOption = -1;
            changed = true;
        }
        cell(j, 0)->setFocus();
    }
    if (changed) {
        // The type is stored last because the tests above compare with the old one, and before
        // UpdateControls, which lays the row out by it.
        e->entryType = t;
        SetModified();
        UpdateControls(j);
    }
}

void NkSDBPropDlg::OnClickedSelUnitkit(int j)
{
    SDBObject* e = entry(j);
    if (!s_unitOptions)
        return;
    const int option = s_unitOptions(e->euKind, e->euOption);
    if (option < 0)
        return;
    e->euOption = option;
    SetModified();
    UpdateControls(j);
}

void NkSDBPropDlg::OnCommand(int id)
{
    const int button = id - IdFirstButton;
    // An id of IdFirstButton + 7 is odd, so it is the unit button of row 7 / 2 = 3. Ids outside
    // the visible rows' buttons go to the base class.
    if (button >= 0 && button < 2 * m_visible) {
        if (button % 2 == 0)
            OnClickedSelProp(button / 2);
        else
            OnClickedSelUnitkit(button / 2);
        return;
    }
    BaseDlg::OnCommand(id);
}

// The top row is held within the scroll range: with 30 entries and 18 visible, a request for 20
// gives 12.
bool NkSDBPropDlg::AdjustTopRow(int top)
{
    top = std::clamp(top, 0, std::max(0, m_rows - m_visible));
    if (top == m_topRow)
        return false;
    // Must be set before setValue, whose valueChanged signal calls this method again; that call
    // then finds the row unchanged and stops.
    m_topRow = top;
    if (m_scroll)
        m_scroll->setValue(top);
    SetSpreadSheetContents(false);
    return true;
}

void NkSDBPropDlg::OnKeyDown(int key, int repeat)
{
    int row = 0, column = 0;
    if (!cellPosition(focusWidget(), row, column))
        return;
    const int start = column;
    row = GridTargetRow(key, repeat, row, m_visible, m_rows, m_topRow);
    if (key == Qt::Key_Left)
        column -= repeat;
    else if (key == Qt::Key_Right)
        column += repeat;
    const int top = GridScrollTo(row, m_visible, m_topRow);
    if (top != m_topRow)
        AdjustTopRow(top);
    // The edits always take the focus, the buttons only while enabled.
    const int step = column > start ? 1 : -1;
    for (int tries = 0; tries < 4; ++tries) {
        // Wraps within the row: 4 becomes 0 and -1 becomes 3. Four tries cover the four columns.
        column = (column % 4 + 4) % 4;
        QWidget* c = cell(row, column);
        if (c && (column == 0 || column == 3 || c->isEnabled())) {
            c->setFocus();
            return;
        }
        column += step;
    }
}

} // namespace vq4
