// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream dialog.
#include "previous/streamkit4/gui/StreamDlg.h"

#include "basekit/MsgBoxes.h"
#include "basekit/NkObArray.h"
#include "basekit/SysSettings.h"
#include "compdb/NkCompArray.h"
#include "previous/basekit4/gui/WindowHelpers4.h"
#include "previous/complist4/gui/CompListDlgs4.h"
#include "previous/dialogkit4/gui/GridKeys4.h"
#include "previous/dialogkit4/gui/NkColDlg.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamEngine.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"
#include "resources/sharedres/ResourceChain.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vq4 {

namespace {

// Edits streams in a grid, one column per stream, with fixed rows for name, conditions, units and
// total flow above scrolling component rows. Cells pass changed text to SaveCurrentCell, which
// updates the column's array, kept in user units, and marks the column modified. Marked columns
// are converted to base units and stored before a sideways scroll, a flash, or after OK. Flashing
// closes the store around each engine call, and a reload then shows the results. Each cell's
// stored text or selection is the baseline that tells an edit from a repaint.
constexpr int NameRow = 0, TemperatureRow = 1, PressureRow = 2, VaporFracRow = 3, EnthalpyRow = 4,
              TotalUnitsRow = 5, TotalFlowRow = 6, CompUnitsRow = 7;
/// Component-flow options from here on are fractions, for which the total flow is entered.
constexpr int FirstFractionOption = 6;
constexpr int NameLength = 12;

/// The y of a grid row's cell in dialog units: 13 per row and 4 more after each units row.
int cellY(int row)
{
    // Rows 4 to 7 lie at 72, 89, 102 and 119. The wider steps are above the two units rows, so
    // each units row stays close to the flows it governs.
    return 20 + 13 * row + (row >= TotalUnitsRow ? 4 : 0) + (row >= CompUnitsRow ? 4 : 0);
}

/// The position of a row among the edit cells (the two units rows have none).
int editRow(int row)
{
    // Rows 0 to 4 keep their number, row 6 becomes 5 and row 8 becomes 6. GetCtrlObject handles
    // the units rows before it calls this.
    return row < TotalUnitsRow ? row : row == TotalFlowRow ? 5 : row - 2;
}

std::string format5g(double value)
{
    // Five significant digits are kept, so 1234.567 shows as 1234.6. Cells therefore compare
    // texts, not numbers: an untouched cell does not write its rounded value back over the exact
    // one.
    char text[64];
    std::snprintf(text, sizeof text, "%.5g", value);
    return text;
}

double textValue(const std::string& text)
{
    // Text without a leading number counts as 0, so an emptied flow cell takes part in the sums as
    // 0.
    return std::strtod(text.c_str(), nullptr);
}

/// Whether a key moves between the cells: Tab, Page Up, Page Down, Up, Down, and Left and Right
/// where arrows is set.
bool navigates(int key, bool arrows)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        return arrows;
    default:
        return false;
    }
}

/// The grid's key for a navigation key: Tab moves right, Shift+Tab left.
int gridKey(const QKeyEvent* event)
{
    const int key = event->key();
    // Shift+Tab may arrive as Backtab or as Tab with the Shift modifier; both mean left.
    if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && (event->modifiers() & Qt::ShiftModifier)))
        return Qt::Key_Left;
    return key == Qt::Key_Tab ? Qt::Key_Right : key;
}

/// Tab and Shift+Tab reach the cell's own key handling instead of the dialog's focus chain.
bool isTab(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

QColor colour(unsigned long ref)
{
    // The red part is in the low byte: 0xFF8000 gives red 0, green 128 and blue 255.
    return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

void setControlId(QWidget* w, int id)
{
    w->setProperty("tavControlId", id);
    w->setObjectName(QStringLiteral("ctl%1").arg(id));
}

} // namespace

// ---- The cells ----

SpreadSheetEdit::SpreadSheetEdit(
    StreamDlg* dialog, double low, double high, int unitKind, unsigned help)
    : NkFRangeEdit(low, high, unitKind)
    , m_dialog(dialog)
{
    SetHelpContext(help);
}

bool SpreadSheetEdit::event(QEvent* e)
{
    // Qt's own event handling would use Tab to move the focus, so the key is passed on directly
    // and reported as handled.
    if (isTab(e)) {
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    return NkFRangeEdit::event(e);
}

void SpreadSheetEdit::keyPressEvent(QKeyEvent* event)
{
    // In an editable cell Left and Right move the caret; in a read-only one they change cells.
    if (navigates(event->key(), isReadOnly())) {
        const std::string t = text().toStdString();
        if (t != storedText) {
            // Invalid text keeps the focus in the cell. Once saved, the text equals storedText, so
            // the focus-out caused by the move below does not save it a second time.
            if (!Validate())
                return;
            m_dialog->SaveCurrentCell(this, t);
        }
        m_dialog->OnKeyDown(gridKey(event), 1);
        event->accept();
        return;
    }
    NkFRangeEdit::keyPressEvent(event);
}

void SpreadSheetEdit::focusInEvent(QFocusEvent* event)
{
    m_dialog->SetSpreadSheetEdit(this);
    NkFRangeEdit::focusInEvent(event);
    // The colours are set after the base class has handled the focus, because they depend on
    // whether the cell has it.
    m_dialog->OnCtlColor(this);
}

void SpreadSheetEdit::focusOutEvent(QFocusEvent* event)
{
    NkFRangeEdit::focusOutEvent(event);
    // LeaveCell refuses invalid text, and the cell then takes the focus back.
    if (!m_dialog->LeaveCell(this))
        setFocus();
    m_dialog->OnCtlColor(this);
}

SpreadSheetTextEdit::SpreadSheetTextEdit(StreamDlg* dialog)
    : NkEdit(0, 1463)
    , m_dialog(dialog)
{}

bool SpreadSheetTextEdit::event(QEvent* e)
{
    if (isTab(e)) {
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    return NkEdit::event(e);
}

void SpreadSheetTextEdit::keyPressEvent(QKeyEvent* event)
{
    // Left and Right leave a name cell at once, unlike in an editable number cell.
    if (navigates(event->key(), true)) {
        const std::string t = text().toStdString();
        if (t != storedText)
            m_dialog->SaveCurrentCell(this, t);
        m_dialog->OnKeyDown(gridKey(event), 1);
        event->accept();
        return;
    }
    NkEdit::keyPressEvent(event);
}

void SpreadSheetTextEdit::focusOutEvent(QFocusEvent* event)
{
    NkEdit::focusOutEvent(event);
    const std::string t = text().toStdString();
    // While a cancel or close is under way the check flag is set, and the changed name is dropped.
    if (t != storedText && !m_dialog->IsChecking())
        m_dialog->SaveCurrentCell(this, t);
}

FlowUnitsComboBox::FlowUnitsComboBox(StreamDlg* dialog, unsigned help)
    : NkComboBox(help)
    , m_dialog(dialog)
{}

bool FlowUnitsComboBox::event(QEvent* e)
{
    if (isTab(e)) {
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    return NkComboBox::event(e);
}

void FlowUnitsComboBox::keyPressEvent(QKeyEvent* event)
{
    // With the list dropped down, the arrow keys belong to the list and must not move through the
    // grid.
    const bool dropped = view() && view()->isVisible();
    if (!dropped && navigates(event->key(), true)) {
        if (currentIndex() != storedSelection)
            m_dialog->SaveCurrentCell(this, currentIndex());
        m_dialog->OnKeyDown(gridKey(event), 1);
        event->accept();
        return;
    }
    NkComboBox::keyPressEvent(event);
}

void FlowUnitsComboBox::focusInEvent(QFocusEvent* event)
{
    // OnSelchangeComboBox works on the combo remembered here.
    m_dialog->SetFlowUnitsComboBox(this);
    NkComboBox::focusInEvent(event);
}

// ---- The dialog ----

StreamDlg::StreamDlg(const NkObArray& s, QWidget* parent, int b, int)
    : BaseDlg(IDD, 2, parent)
    , streams(s)
    , streamCount(s.GetSize())
    , batch(b)
    , savedEUOpt(GetCurEUOpt(1))
    , streamInput(2)
    , savedMW(GetCurMW())
{
    // savedEUOpt already holds the former option, as the initialisers run before this line.
    if (batch)
        SetCurEUOpt(1, GetBatchTimeIndex());
    compArray = GetCompArray();
    compCount = compArray ? compArray->GetSize() : 0;
    // Without components there are no component rows to show, so the user may first fill the list.
    // If it is still empty, compCount stays 0 and DoModal declines to open.
    if (compCount == 0) {
        BeepMsgBox(43152, 0, 0, 0);
        PopupCompList(parent);
        compArray = GetCompArray();
        compCount = compArray ? compArray->GetSize() : 0;
    }
}

// The molecular weight and the unit option are shared settings that the dialog changes while it
// lives, so they are put back here.
StreamDlg::~StreamDlg()
{
    // The labels, cells, combos and bars are the window's children.
    SetCurMW(savedMW);
    SetCurEUOpt(1, savedEUOpt);
}

void StreamDlg::SetDlgTitle(const std::string& t)
{
    title = t;
}

StreamID* StreamDlg::streamAt(int index) const
{
    // The index counts over all streams, not the visible columns. An entry of another type gives
    // null, which callers have to test.
    return dynamic_cast<StreamID*>(streams.GetAt(index));
}

StreamDataArray* StreamDlg::GetColumn(int column) const
{
    // The pointer remains owned by columns and becomes invalid when LoadSpreadSheetData replaces
    // the array.
    return column >= 0 && column < int(columns.size()) ? columns[std::size_t(column)].get()
                                                       : nullptr;
}

int StreamDlg::DoModal()
{
    // A distinct result shows the caller that the dialog did not open for want of components.
    if (compCount == 0)
        return 3;
    // The scope lasts until the function returns, so it also covers the texts loaded in
    // OnInitDialog.
    const tav::res::ResourceScope previous(GetVQ4ResourceHandle());
    const int result = BaseDlg::DoModal();
    // The values are stored first, so that the engine works on what the user entered. Only the
    // edited columns in view can still be unsaved; others were stored when they were scrolled
    // away.
    if (result == 1) {
        StoreSpreadSheetData();
        FlashStreams();
    }
    return result;
}

bool StreamDlg::OnInitDialog()
{
    const QRect usable = GetScreenRect();
    const ColGridMetrics m = GridScreenMetrics(this);
    // At least the fixed rows and one component row, and one column, on any screen.
    m_fit = FitGrid(compCount + FixedRows, streamCount, m,
                    GridShape {MaxRows, MaxColumns, 98, FixedRows + 1});
    // These counts size the grid and enter the control ids and vector positions, so they must be
    // set before InitSpreadSheetObjects and must not change afterwards.
    rows = m_fit.visibleRows;
    count = m_fit.visibleColumns;
    setFixedSize(m_fit.width, m_fit.height);
    move(usable.x() + (usable.width() - m_fit.width) / 2,
         usable.y() + (usable.height() - m_fit.height) / 2);
    setWindowTitle(QString::fromStdString(title.empty() ? tav::res::loadString(43139) : title));
    headerFormat = tav::res::loadString(43140);

    InitSpreadSheetObjects();

    QRect grid(0, 0, 98 + 53 * count, 32 + 13 * rows);
    MapDlgRect(grid);
    const int bar = m.vScrollWidth;
    if (m_fit.vScroll) {
        vScroll = new QScrollBar(Qt::Vertical, this);
        setControlId(vScroll, IdVScroll);
        QRect top(0, cellY(FixedRows), 0, 0);
        MapDlgRect(top);
        vScroll->setGeometry(grid.right(), top.y(), bar, grid.bottom() - top.y());
        // The range ends where the last component reaches the bottom row. With 10 components, 8
        // fixed rows and 14 visible rows it is 0 to 4, and at 4 the six component rows show
        // positions 4 to 9.
        vScroll->setRange(0, compCount + FixedRows - rows);
        // A page is one less than the visible component rows, so one row stays in view: 14 rows
        // give a step of 5.
        vScroll->setPageStep(std::max(1, rows - 9));
        connect(vScroll, &QScrollBar::valueChanged, this,
                [this](int v) { OnVScroll(SB_THUMBPOSITION, v); });
    }
    if (m_fit.hScroll) {
        hScroll = new QScrollBar(Qt::Horizontal, this);
        setControlId(hScroll, IdHScroll);
        QRect left(96, 0, 0, 0);
        MapDlgRect(left);
        hScroll->setGeometry(left.x(), grid.bottom(), grid.right() - left.x(), bar);
        // With 8 streams and 5 visible columns the left column runs from 0 to 3.
        hScroll->setRange(0, streamCount - count);
        hScroll->setPageStep(std::max(1, count - 1));
        connect(hScroll, &QScrollBar::valueChanged, this,
                [this](int v) { OnHScroll(SB_THUMBPOSITION, v); });
    }
    auto button = [this](int id, QRect r, unsigned textId) {
        auto* b = new QPushButton(QString::fromStdString(tav::res::loadString(textId)), this);
        setControlId(b, id);
        MapDlgRect(r);
        b->setGeometry(r);
        connect(b, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
        return b;
    };
    okButton = button(IdOK4, QRect(2, 4, 20, 12), 57320);
    cancelButton = button(IdCancel4, QRect(24, 4, 35, 12), 57321);
    flashButton = button(IdFlash, QRect(61, 4, 30, 12), 43148);

    BaseDlg::OnInitDialog();
    leftColumn = topRow = 0;
    columns.clear();
    // columns and modified run in parallel, one entry per visible column, and need this size
    // before LoadSpreadSheetData writes into them.
    columns.resize(std::size_t(count));
    modified.assign(std::size_t(count), 0);
    LoadSpreadSheetData();
    SetSpreadSheetContents(1, 1);
    if (QWidget* t = GetCtrlObject(TemperatureRow, 0))
        t->setFocus();
    // By the MFC convention, false says that the handler has set the focus itself.
    return false;
}

void StreamDlg::InitSpreadSheetObjects()
{
    auto label = [this](QRect r, Qt::Alignment align, const std::string& text) {
        auto* l = new QLabel(QString::fromStdString(text), this);
        MapDlgRect(r);
        l->setGeometry(r);
        l->setAlignment(align);
        labels.push_back(l);
    };
    // The headers are created before the row labels, so a header is at index c and the label of
    // row r at count + r. Other methods rely on this order.
    for (int c = 0; c < count; ++c)
        label(QRect(96 + 53 * c, 4, 53, 8), Qt::AlignCenter, "");
    // The texts must stand in the order of the row constants, since they are picked by row number.
    const std::string fixed[FixedRows] = {
        tav::res::loadString(43408),
        tav::res::loadString(43141) + GetBracketedTemperatureStr(-1),
        tav::res::loadString(43142) + GetBracketedPressureStr(-1),
        tav::res::loadString(43143),
        tav::res::loadString(43144) + GetBracketedStreamHeatRateStr(-1, -1),
        tav::res::loadString(43146),
        tav::res::loadString(43145),
        tav::res::loadString(43147),
    };
    for (int r = 0; r < rows; ++r)
        label(QRect(2, cellY(r) + 4, 90, 8), Qt::AlignRight | Qt::AlignVCenter,
              r < FixedRows ? fixed[r] : std::string());

    // The limits go through the unit functions so that they are in the units in which the user
    // types.
    const double tMax = GetTemperature(10000.0, -1), pMax = GetPressure(50000.0, -1);
    const double tMin = GetTemperature(0.0, -1), pMin = GetPressure(0.0, -1);
    // The cells are added row by row, which GetCtrlObject depends on. With 3 columns, the
    // total-flow cell of column 1 is at 5 * 3 + 1 = 16, as the units rows add nothing to
    // editCells.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < count; ++c) {
            QWidget* w = nullptr;
            if (r == TotalUnitsRow || r == CompUnitsRow)
                continue;
            if (r == NameRow) {
                auto* name = new SpreadSheetTextEdit(this);
                name->setMaxLength(NameLength);
                if (batch)
                    name->setReadOnly(true);
                editCells.push_back(name);
                w = name;
            } else {
                SpreadSheetEdit* cell = nullptr;
                switch (r) {
                case TemperatureRow:
                    cell = new SpreadSheetEdit(this, tMin, tMax, EUI_TEMPERATURE, 1464);
                    break;
                case PressureRow:
                    cell = new SpreadSheetEdit(this, pMin, pMax, EUI_PRESSURE, 1465);
                    break;
                case VaporFracRow:
                    cell = new SpreadSheetEdit(this, 0.0, 1.0, 0, 1466);
                    break;
                case EnthalpyRow:
                    // The enthalpy may be negative, whereas the flow cells below start at 0.
                    cell = new SpreadSheetEdit(this, -1e20, 1e20, EUI_HEAT_RATE, 1467);
                    break;
                case TotalFlowRow:
                    cell = new SpreadSheetEdit(this, 0.0, 1e20, 0, 1469);
                    break;
                default:
                    cell = new SpreadSheetEdit(this, 0.0, 1e20, 0, 1471);
                    break;
                }
                editCells.push_back(cell);
                w = cell;
            }
            w->setParent(this);
            // The id carries the position, and GetCtrlCoords takes it apart again. Unlike the
            // editCells index, it counts the units rows too: with 3 columns, row 6 and column 1
            // give an offset of 19.
            setControlId(w, IdFirstCell + r * count + c);
            QRect g(96 + 53 * c, cellY(r), 52, 12);
            MapDlgRect(g);
            w->setGeometry(g);
        }
    // The units combos: first the total-flow combo of every column, then the component-flow one.
    const EUTable* totalRow = GetEUTableEntry(batch ? EUI_BATCH_VOL : EUI_TOTAL_FLOW);
    const EUTable* compRow = GetEUTableEntry(EUI_COMPONENT_FLOW);
    // The total-flow combos take the first count places of unitCombos and the component-flow
    // combos the next count places.
    for (int pass = 0; pass < 2; ++pass)
        for (int c = 0; c < count; ++c) {
            const int r = pass == 0 ? TotalUnitsRow : CompUnitsRow;
            auto* combo = new FlowUnitsComboBox(this, pass == 0 ? 1468 : 1470);
            combo->setParent(this);
            const EUTable* row = pass == 0 ? totalRow : compRow;
            // Item i is unit option i, so the combo's index can be used directly as the option
            // number. A missing table row leaves the combo empty.
            for (int i = 0; row && i < row->optionCount; ++i)
                combo->addItem(QString::fromStdString(pass == 0 ? std::string(row->labelOf(i))
                                                                : GetCompFlowRateStr(i, -1)));
            setControlId(combo, IdFirstCell + r * count + c);
            QRect g(96 + 53 * c, cellY(r), 52, 12);
            MapDlgRect(g);
            combo->setGeometry(g);
            // Qt emits this signal for a user's choice and not for setCurrentIndex, so filling the
            // grid does not count as an edit.
            connect(combo, &QComboBox::activated, this, [this, combo] {
                focusedUnitsCombo = combo;
                OnSelchangeComboBox();
            });
            unitCombos.push_back(combo);
        }
}

// Replaces the arrays of all visible columns without looking at modified. Edits have to be stored
// first, or they are lost.
void StreamDlg::LoadSpreadSheetData()
{
    for (int c = 0; c < count; ++c) {
        const StreamID* s = streamAt(leftColumn + c);
        std::unique_ptr<StreamDataArray> data;
        if (s)
            data.reset(streamInput.LoadData(s->m_recID, s->m_userID, s->m_label));
        // LoadData gives null for a damaged record, for example. A blank array keeps the column
        // usable, and StoreData still refuses to overwrite the damaged record.
        if (!data && s)
            data = std::make_unique<StreamDataArray>(s->m_recID, s->m_userID, s->m_label);
        // Columns are held in user units between loading and storing; code that needs base units
        // converts and then converts back.
        if (data)
            data->ToUser();
        columns[std::size_t(c)] = std::move(data);
    }
}

void StreamDlg::StoreSpreadSheetData()
{
    for (int c = 0; c < count; ++c) {
        StreamDataArray* data = GetColumn(c);
        // Unedited columns are skipped, so merely viewing a stream does not rewrite its record.
        if (!modified[std::size_t(c)] || !data)
            continue;
        data->ToBase();
        const StreamID* id = data->GetStreamID();
        // A dummy stream stands on no flowsheet: it is stored without a drawn stream.
        NkStream* drawn = id ? FindStreamByRecID(id->m_recID) : nullptr;
        streamInput.StoreData(data, 3, drawn);
        // The column stays on show after storing, so it goes back to user units.
        data->ToUser();
        modified[std::size_t(c)] = 0;
    }
}

void StreamDlg::FlashStreams()
{
    const StreamEngineEntries& engine = streamEngineEntries();
    // The loop covers the whole stream list, including streams outside the visible columns.
    for (int i = 0; i < streamCount; ++i) {
        const StreamID* s = streamAt(i);
        if (!s)
            continue;
        // The store is closed during the engine call and opened again for reading and writing
        // afterwards. The arrays in columns still hold the old values until they are loaded again.
        streamInput.Close();
        if (engine.RellReflashStream)
            engine.RellReflashStream(unsigned(s->m_userID));
        streamInput.Open(2);
    }
}

void StreamDlg::setCell(SpreadSheetEdit* cell, const std::string& text, int user)
{
    if (!cell)
        return;
    if (text != cell->storedText)
        cell->setText(QString::fromStdString(text));
    // The new text becomes the baseline, so a value set by the program does not look like an edit
    // when the focus leaves.
    cell->storedText = text;
    cell->userValue = user;
    OnCtlColor(cell);
}

SpreadSheetEdit* StreamDlg::numericCell(int row, int column) const
{
    // The cast gives null for a name cell, a units combo or a position outside the grid, so
    // callers can ask for any position and test the result.
    return dynamic_cast<SpreadSheetEdit*>(GetCtrlObject(row, column));
}

FlowUnitsComboBox* StreamDlg::unitsCombo(int row, int column) const
{
    return dynamic_cast<FlowUnitsComboBox*>(GetCtrlObject(row, column));
}

void StreamDlg::flowUnits(int column, int& total, int& comp) const
{
    // A column without data reports option 0 for both units.
    total = comp = 0;
    if (const StreamDataArray* data = GetColumn(column)) {
        if (batch)
            data->GetBatchStreamFlowUnits(total, comp);
        else
            data->GetFlowUnits(total, comp);
    }
}

void StreamDlg::applyFlowUnitStates(int column)
{
    int total = 0, comp = 0;
    flowUnits(column, total, comp);
    // With fractions the user enters the total flow and its unit. Otherwise the total follows from
    // the component flows, so its cell is read-only and its units combo disabled: option 5 locks
    // them, option 6 frees them.
    const bool fractions = comp >= FirstFractionOption;
    if (FlowUnitsComboBox* t = unitsCombo(TotalUnitsRow, column)) {
        t->setCurrentIndex(total);
        t->storedSelection = total;
        t->setEnabled(fractions);
    }
    if (SpreadSheetEdit* cell = numericCell(TotalFlowRow, column)) {
        cell->setReadOnly(!fractions);
        OnCtlColor(cell);
    }
}

void StreamDlg::SetSpreadSheetContents(int rowsChanged, int columnsChanged)
{
    if (columnsChanged)
        for (int c = 0; c < count; ++c) {
            StreamDataArray* data = GetColumn(c);
            const StreamID* s = streamAt(leftColumn + c);
            if (!data || !s)
                continue;
            // In batch use the headers stay blank, as they were created.
            if (!batch) {
                char header[64];
                std::snprintf(header, sizeof header, headerFormat.c_str(), unsigned(s->m_userID));
                labels[std::size_t(c)]->setText(header);
            }
            if (auto* name = dynamic_cast<SpreadSheetTextEdit*>(GetCtrlObject(NameRow, c))) {
                name->setText(QString::fromStdString(s->m_label));
                name->storedText = s->m_label;
            }
            const std::pair<int, unsigned> values[] = {{TemperatureRow, StreamTemperatureID},
                                                       {PressureRow, StreamPressureID},
                                                       {VaporFracRow, StreamVaporFracID},
                                                       {EnthalpyRow, StreamHeatRateID}};
            for (const auto& [row, id] : values) {
                const auto* item = dynamic_cast<const StreamData*>(data->GetData(id, 1));
                // This only receives the result of GetTotalFlow, whose return value is what
                // counts: a stream that has a total flow but no vapour fraction shows 0 there
                // instead of a blank.
                double total = 0.0;
                if (item)
                    setCell(numericCell(row, c), format5g(item->GetValue()),
                            item->IsSpecified() == 1 ? 1 : 0);
                else if (row == VaporFracRow && data->GetTotalFlow(total))
                    setCell(numericCell(row, c), "0", 0);
                else
                    setCell(numericCell(row, c), "", 0);
            }
            int totalOption = 0, compOption = 0;
            flowUnits(c, totalOption, compOption);
            // This also sets the total-units combo and its baseline; the component-units combo is
            // set further down.
            applyFlowUnitStates(c);
            setCell(numericCell(TotalFlowRow, c), format5g(data->GetTotalFlow()), 0);
            if (FlowUnitsComboBox* comp = unitsCombo(CompUnitsRow, c)) {
                comp->setCurrentIndex(compOption);
                comp->storedSelection = compOption;
            }
        }
    if (rowsChanged)
        for (int r = FixedRows; r < rows; ++r) {
            // With 8 fixed rows and topRow 4, grid row 9 shows component position 5.
            const int pos = topRow + r - FixedRows;
            labels[std::size_t(count + r)]->setText(
                pos < compCount ? QString::fromStdString(compArray->GetCompName(pos)) : QString());
        }
    // The component flows depend on both the top row and the left column, so they are refreshed
    // whichever of the two changed.
    for (int c = 0; c < count; ++c)
        SetCompFlowRates(c);
}

void StreamDlg::SetTotalFlowRate(int column)
{
    if (const StreamDataArray* data = GetColumn(column))
        setCell(numericCell(TotalFlowRow, column), format5g(data->GetTotalFlow()), 0);
}

void StreamDlg::SetCompFlowRates(int column)
{
    const StreamDataArray* data = GetColumn(column);
    if (!data)
        return;
    for (int r = FixedRows; r < rows; ++r) {
        const int pos = topRow + r - FixedRows;
        double flow = 0.0;
        // The position is tested first, so that GetCompID is not asked beyond the last component.
        // A component without a flow shows a blank rather than 0.
        const bool has = pos < compCount && data->GetCompFlowRate(flow, compArray->GetCompID(pos));
        setCell(numericCell(r, column), has ? format5g(flow) : std::string(), 0);
    }
}

void StreamDlg::ChangeTotalFlowRate(const double& delta, int column)
{
    // Only the shown total changes here, not the array. If the cell holds 100 and a component goes
    // from 20 to 25, the delta of 5 makes it 105.
    if (SpreadSheetEdit* cell = numericCell(TotalFlowRow, column))
        setCell(cell, format5g(textValue(cell->storedText) + delta), 0);
}

void StreamDlg::SaveCurrentCell(QWidget* cell, const std::string& text)
{
    int row = 0, column = 0;
    if (!GetCtrlCoords(row, column, cell))
        return;
    StreamDataArray* data = GetColumn(column);
    if (!data)
        return;
    if (row >= FixedRows) {
        int total = 0, comp = 0;
        flowUnits(column, total, comp);
        const auto* numeric = static_cast<SpreadSheetEdit*>(cell);
        // The old flow is still in storedText at this point, which is why the difference is taken
        // before the baseline is updated below. Fractions do not add up to the total flow, so they
        // leave it alone.
        if (comp < FirstFractionOption)
            ChangeTotalFlowRate(textValue(text) - textValue(numeric->storedText), column);
        data->PutCompFlowRate(compArray->GetCompID(topRow + row - FixedRows), text);
    } else if (row == NameRow) {
        // The name goes into the array and also into the list entry. LoadSpreadSheetData passes
        // the entry's label to LoadData, where it replaces the stored one, so an entry left
        // unchanged would bring the old name back.
        if (StreamID* id = data->GetStreamID())
            id->m_label = text;
        if (StreamID* entry = streamAt(leftColumn + column))
            entry->m_label = text;
    } else if (row == TemperatureRow)
        data->PutTemperature(text);
    else if (row == PressureRow)
        data->PutPressure(text);
    else if (row == VaporFracRow)
        data->PutMoleVaporFrac(text);
    else if (row == EnthalpyRow)
        data->PutHeatRate(text);
    else if (row == TotalFlowRow)
        data->PutTotalFlow(text);
    modified[std::size_t(column)] = 1;
    // The cell gets the focus again after a flash.
    lastEditedCell = cell;
    if (auto* numeric = dynamic_cast<SpreadSheetEdit*>(cell)) {
        numeric->storedText = text;
        // Typed values count as user values from now on and take the user colours once the cell
        // has lost the focus.
        numeric->userValue = 1;
        OnCtlColor(numeric);
    } else if (auto* name = dynamic_cast<SpreadSheetTextEdit*>(cell))
        name->storedText = text;
}

void StreamDlg::SaveCurrentCell(FlowUnitsComboBox* combo, int selection)
{
    int row = 0, column = 0;
    if (!GetCtrlCoords(row, column, combo))
        return;
    StreamDataArray* data = GetColumn(column);
    if (!data)
        return;
    // The conversion to base units must run under the old flow units and the one back under the
    // new ones. The flows are then converted; changing the units alone would leave the old numbers
    // under a new unit.
    data->ToBase();
    if (row == TotalUnitsRow) {
        if (batch)
            data->PutBatchStreamTotalFlowUnits(selection);
        else
            data->PutTotalFlowUnits(selection);
    } else
        data->PutCompFlowUnits(selection);
    data->ToUser();
    modified[std::size_t(column)] = 1;
    // Only the component units decide between flows and fractions, so the total units leave the
    // cell states as they are.
    if (row == CompUnitsRow)
        applyFlowUnitStates(column);
    SetTotalFlowRate(column);
    SetCompFlowRates(column);
    // Without this new baseline, the same choice would be saved again at the next key press.
    combo->storedSelection = selection;
}

void StreamDlg::SetSpreadSheetEdit(SpreadSheetEdit* cell)
{
    int row = 0, column = 0;
    // Only the enthalpy row needs the stream's molecular weight to be current.
    if (!GetCtrlCoords(row, column, cell) || row != EnthalpyRow)
        return;
    StreamDataArray* data = GetColumn(column);
    if (!data)
        return;
    if (modified[std::size_t(column)]) {
        data->ToBase();
        data->ToUser();
    }
    // This changes a shared setting; the destructor restores the earlier value.
    SetCurMW(data->GetMW());
}

void StreamDlg::SetFlowUnitsComboBox(FlowUnitsComboBox* combo)
{
    focusedUnitsCombo = combo;
}

bool StreamDlg::LeaveCell(SpreadSheetEdit* cell)
{
    // One cell is checked at a time, and none while the dialog is cancelled. A flag does it:
    // disabling the window would move the focus out of the grid.
    if (checking)
        return true;
    // If Validate moves the focus, for instance by showing a message, the nested focus-out comes
    // back here, finds the flag set and returns at once.
    checking = true;
    const bool valid = cell->Validate();
    checking = false;
    // The callers react to false by keeping the user in the cell or by dropping the command.
    if (!valid)
        return false;
    const std::string t = cell->text().toStdString();
    if (t != cell->storedText)
        SaveCurrentCell(cell, t);
    return true;
}

void StreamDlg::OnCtlColor(SpreadSheetEdit* cell)
{
    // Starting from the dialog's palette removes any earlier highlight, so a cell that no longer
    // qualifies returns to normal colours.
    QPalette pal = palette();
    if (cell->userValue && !cell->hasFocus() && !cell->isReadOnly() && GetAccessMode() != 0) {
        pal.setColor(QPalette::Text, colour(GetUserFgColor()));
        pal.setColor(QPalette::Base, colour(GetUserBkColor()));
    }
    cell->setPalette(pal);
}

void StreamDlg::OnSelchangeComboBox()
{
    // Choosing the current unit again is no edit and does not mark the column modified.
    if (focusedUnitsCombo &&
        focusedUnitsCombo->currentIndex() != focusedUnitsCombo->storedSelection)
        SaveCurrentCell(focusedUnitsCombo, focusedUnitsCombo->currentIndex());
}

QWidget* StreamDlg::GetCtrlObject(int row, int column) const
{
    // Null marks the edge of the grid; the search for an enabled cell in OnKeyDown ends on it.
    if (row < 0 || column < 0 || row >= rows || column >= count)
        return nullptr;
    if (row == TotalUnitsRow)
        return unitCombos[std::size_t(column)];
    if (row == CompUnitsRow)
        return unitCombos[std::size_t(count + column)];
    return editCells[std::size_t(editRow(row) * count + column)];
}

bool StreamDlg::GetCtrlCoords(int& row, int& column, const QWidget* cell) const
{
    const int id = cell ? tav::res::ResourceDialog::controlId(cell) : 0;
    // The test of count protects the division below. Controls outside the cell range, and null,
    // give false and leave row and column untouched.
    if (count == 0 || id < IdFirstCell || id >= IdFirstCell + rows * count)
        return false;
    // With 3 columns, an offset of 19 gives row 6 and column 1.
    row = (id - IdFirstCell) / count;
    column = (id - IdFirstCell) % count;
    return true;
}

bool StreamDlg::GetFocusCoords(int& row, int& column) const
{
    return GetCtrlCoords(row, column, focusWidget());
}

std::string StreamDlg::GetRowLabel(int row) const
{
    return row >= 0 && row < rows ? labels[std::size_t(count + row)]->text().toStdString()
                                  : std::string();
}

std::string StreamDlg::GetColumnHeader(int column) const
{
    return column >= 0 && column < count ? labels[std::size_t(column)]->text().toStdString()
                                         : std::string();
}

void StreamDlg::OnKeyDown(int key, int repeat)
{
    int startRow = 0, startColumn = 0;
    // When no cell has the focus, the move starts from the top left cell.
    if (!GetFocusCoords(startRow, startColumn))
        startRow = startColumn = 0;
    int ri = startRow, ci = startColumn;
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        ci += key == Qt::Key_Left ? -repeat : repeat;
        if (ci < 0) {
            AdjustLeftColumn(leftColumn + ci);
            ci = 0;
        } else if (ci > count - 1) {
            // Stepping past the edge scrolls by the excess and stays in the edge column. With 3
            // columns, Right in column 2 gives ci 3, so the left column moves by 3 - 2 = 1.
            // AdjustLeftColumn clamps the move at the last stream.
            AdjustLeftColumn(leftColumn + ci - (count - 1));
            ci = count - 1;
        }
    } else if (ri < FixedRows) {
        // The fixed rows do not scroll. Page Up goes to the name, Page Down first to the
        // component-units row and from there to the first component row, and Down goes no further
        // than that row.
        if (key == Qt::Key_PageUp)
            ri = 0;
        else if (key == Qt::Key_PageDown)
            ri = ri == CompUnitsRow ? FixedRows : CompUnitsRow;
        else if (key == Qt::Key_Up)
            ri = std::max(ri - repeat, 0);
        else if (key == Qt::Key_Down)
            ri = std::min(ri + repeat, int(FixedRows));
    } else {
        // This is the same page as the scroll bar's: the visible component rows less one.
        const int page = rows - 9;
        if (key == Qt::Key_PageUp)
            ri -= page;
        else if (key == Qt::Key_PageDown)
            ri += page;
        else if (key == Qt::Key_Up)
            ri -= repeat;
        else if (key == Qt::Key_Down)
            ri += repeat;
        if (ri < FixedRows) {
            // Moving up past the first component row scrolls while components are hidden above,
            // and enters the fixed rows only from topRow 0. With 8 fixed rows and topRow 3, Up
            // from row 8 gives ri 7, so topRow becomes 2 and the focus stays in row 8.
            if (topRow == 0)
                ri = CompUnitsRow;
            else {
                AdjustTopRow(topRow - (FixedRows - ri));
                ri = FixedRows;
            }
        } else if (ri > rows - 1) {
            // With 14 rows, Down from row 13 gives ri 14 and raises topRow by 1, while the focus
            // stays in the last row.
            AdjustTopRow(ri - (rows - 1) + topRow);
            ri = rows - 1;
        }
    }
    // A disabled target (a total-units combo) is stepped over in the direction of travel.
    const bool back = ri < startRow || (ri == startRow && ci < startColumn);
    QWidget* target = GetCtrlObject(ri, ci);
    // The column goes back to the starting one, so Right from an enabled total-units combo to a
    // disabled neighbour lands on the total flow of the same column. The loop ends at an enabled
    // cell or, with null, at the edge of the grid, where the focus stays put.
    while (target && !target->isEnabled()) {
        ri += back ? -1 : 1;
        ci = startColumn;
        target = GetCtrlObject(ri, ci);
    }
    if (target)
        target->setFocus();
}

bool StreamDlg::AdjustTopRow(int row)
{
    // The upper limit equals the scroll bar's range, and the inner max keeps it from going
    // negative when everything fits.
    row = std::clamp(row, 0, std::max(0, compCount + FixedRows - rows));
    if (row == topRow)
        return false;
    topRow = row;
    if (vScroll) {
        // Setting the bar would otherwise emit valueChanged and lead back into this method through
        // OnVScroll.
        const QSignalBlocker quiet(vScroll);
        vScroll->setValue(row);
    }
    // Nothing has to be stored for a vertical move, because each column's array holds the flows of
    // hidden components too.
    SetSpreadSheetContents(1, 0);
    return true;
}

bool StreamDlg::AdjustLeftColumn(int column)
{
    column = std::clamp(column, 0, std::max(0, streamCount - count));
    if (column == leftColumn)
        return false;
    // Edits must be stored before the reload below replaces the arrays of the visible columns.
    StoreSpreadSheetData();
    leftColumn = column;
    if (hScroll) {
        const QSignalBlocker quiet(hScroll);
        hScroll->setValue(column);
    }
    LoadSpreadSheetData();
    SetSpreadSheetContents(0, 1);
    return true;
}

void StreamDlg::OnVScroll(unsigned code, int position)
{
    int target = 0;
    // Without a scroll target the grid stays where it is.
    if (GridScrollTarget(code, position, topRow, rows - 9, target))
        AdjustTopRow(target);
}

void StreamDlg::OnHScroll(unsigned code, int position)
{
    int target = 0;
    if (GridScrollTarget(code, position, leftColumn, count - 1, target))
        AdjustLeftColumn(target);
}

bool StreamDlg::OnSysCommand(unsigned command)
{
    if (command != SC_CLOSE)
        return true;
    // Closing is refused while the focused number cell holds invalid text.
    if (QWidget* f = focusWidget())
        if (auto* cell = dynamic_cast<SpreadSheetEdit*>(f); cell && !LeaveCell(cell))
            return false;
    // Moving the focus off the grid now lets the cell's focus-out run while the dialog is still
    // whole.
    if (cancelButton)
        cancelButton->setFocus();
    return true;
}

void StreamDlg::closeEvent(QCloseEvent* event)
{
    if (!OnSysCommand(SC_CLOSE)) {
        event->ignore();
        return;
    }
    // With the flag set, focus changes during closing neither check nor save a cell.
    checking = true;
    BaseDlg::closeEvent(event);
    checking = false;
}

void StreamDlg::OnClickedOK()
{
    // The focused cell checks and stores itself first, as it does when the focus leaves it.
    if (auto* cell = dynamic_cast<SpreadSheetEdit*>(focusWidget()); cell && !LeaveCell(cell))
        return;
    if (auto* name = dynamic_cast<SpreadSheetTextEdit*>(focusWidget()))
        if (name->text().toStdString() != name->storedText)
            SaveCurrentCell(name, name->text().toStdString());
    // The cell has been saved by now, so the focus-out caused by this line finds no change to
    // save.
    okButton->setFocus();
    BaseDlg::OnCommand(IdOK4);
}

// Cancel drops only the edits still held in the visible columns. Columns stored earlier by a
// sideways scroll or a flash keep their new values.
void StreamDlg::OnClickedCancel()
{
    checking = true; // the cell being left is neither checked nor stored
    BaseDlg::OnCommand(IdCancel4);
    checking = false;
}

void StreamDlg::OnClickedFlashStreams()
{
    if (auto* cell = dynamic_cast<SpreadSheetEdit*>(focusWidget()); cell && !LeaveCell(cell))
        return;
    // The order matters: the engine needs the edits in the files, and the reload must follow the
    // flash to show its results. Unlike OK, this leaves the dialog open.
    StoreSpreadSheetData();
    FlashStreams();
    LoadSpreadSheetData();
    SetSpreadSheetContents(1, 1);
    if (lastEditedCell)
        lastEditedCell->setFocus();
}

void StreamDlg::OnPrevField()
{
    // With more streams than columns, Shift+Tab moves left and scrolls; else between fields.
    if (streamCount > count)
        OnKeyDown(Qt::Key_Left, 1);
    else
        BaseDlg::OnCommand(CmdPrevField);
}

void StreamDlg::OnNextField()
{
    if (streamCount > count)
        OnKeyDown(Qt::Key_Right, 1);
    else
        BaseDlg::OnCommand(CmdNextField);
}

void StreamDlg::OnCommand(int id)
{
    switch (id) {
    case IdOK4:
        OnClickedOK();
        return;
    case IdCancel4:
        OnClickedCancel();
        return;
    case IdFlash:
        OnClickedFlashStreams();
        return;
    case CmdPrevField:
        OnPrevField();
        return;
    case CmdNextField:
        OnNextField();
        return;
    default:
        BaseDlg::OnCommand(id);
    }
}

void StreamDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    if (!dx.saving())
        return;
    // This checks the number and name cells in view. The first invalid one gets the focus with its
    // text selected, and the exchange is marked as failed.
    for (NkEdit* cell : editCells)
        if (!cell->Validate()) {
            cell->setFocus();
            cell->selectAll();
            dx.fail(0);
            return;
        }
}

} // namespace vq4
