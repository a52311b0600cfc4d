// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ID, model, equation-of-state, list and line choosers.
#include "previous/dialogkit4/gui/Choosers4.h"

#include "basekit/MsgBoxes.h"
#include "basekit/NkBOOLVector.h"
#include "basekit/NkData.h"
#include "basekit/NkDataArray.h"
#include "basekit/NkFile.h"
#include "basekit/NkObArray.h"
#include "basekit/gui/CWindowPlacement.h"
#include "previous/basekit4/NkResource.h"
#include "previous/basekit4/gui/WindowHelpers4.h"
#include "previous/dialogkit4/SelectionLines4.h"
#include "previous/dialogkit4/gui/Combos4.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dialogkit4/gui/GridKeys4.h"
#include "previous/dialogkit4/gui/SelItemDlg.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cstdlib>

namespace vq4 {

// ---- NkIDDlg ----

NkIDDlg::NkIDDlg(unsigned titleId, unsigned promptId)
    : ResourceDialog(IDD, FocusWindow())
    , m_titleId(titleId)
    , m_promptId(promptId)
    , m_edit(new NkPosIntEdit)
{
    // Ends the switch to the previous generation's resources. The base dialog has been constructed
    // by now, so the template lookup is over.
    restoreResources();
}

void NkIDDlg::SetID(unsigned id)
{
    // Zero means no id: the field keeps the text it had instead of showing a 0.
    if (id != 0)
        m_id = std::to_string(id);
}

int NkIDDlg::GetID() const
{
    // Empty text, or text that doesn't start with a number, gives 0, the same value SetID treats
    // as no id.
    return std::atoi(m_id.c_str());
}

bool NkIDDlg::OnInitDialog()
{
    m_edit->SubclassDlgItem(IdID, this);
    ResourceDialog::OnInitDialog();
    setWindowTitle(QString::fromStdString(tav::res::loadString(m_titleId)));
    setItemText(IdPrompt, tav::res::loadString(m_promptId));
    // The name has to match the one in OnDestroy, or the saved position is never found again.
    CWindowPlacement().Restore("IDDlg", this);
    return true;
}

void NkIDDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    tav::res::DDX_Text(dx, IdID, m_id);
}

void NkIDDlg::OnDestroy()
{
    CWindowPlacement().Save("IDDlg", this);
}

// ---- SelModelDlg ----

namespace {
/// A model of the table as the selection lists it.
class SelModelItem : public NkData
{
public:
    SelModelItem(const std::string& dllPath, const std::string& name)
        : NkData(0)
        , m_dllPath(dllPath)
        , m_name(name)
    {}
    void GetString(std::string& out, const std::string&) const override
    {
        // The tab separates two columns, name first; the constructor of SelModelDlg sets the tab
        // stop that lines up the paths.
        out = m_name + "\t" + m_dllPath;
    }
    std::string m_dllPath;
    std::string m_name;
};
} // namespace

SelModelDlg::SelModelDlg(unsigned titleId, NkModelArray* models, const std::string& currentName)
    : m_items(std::make_unique<NkDataArray>())
{
    int initial = -1;
    // A null array is allowed and gives an empty list. Items are added in the order of the models,
    // so a row number is also the model's index.
    for (int i = 0; models && i < models->GetSize(); ++i) {
        const auto* model = static_cast<const NkModel*>(models->GetAt(i));
        m_items->Add(new SelModelItem(model->GetDLLPath(), model->GetModelName()));
        // Only the first model of that name is taken, should the name occur twice.
        if (initial < 0 && model->GetModelName() == currentName)
            initial = i;
    }
    // Without a match the first row is preselected.
    m_index = std::max(initial, 0);
    m_dialog = std::make_unique<SelItemDlg>(m_items.get(), titleId, 43117, m_index);
    m_dialog->SetTabStops(24);
}

SelModelDlg::~SelModelDlg()
{
    // The dialog was given a bare pointer to the items, so it has to go before they do.
    m_dialog.reset();
    m_items->Empty();
}

int SelModelDlg::DoModal()
{
    const int result = m_dialog->DoModal();
    // The index and name change only on OK. After a cancel they still hold what they held before.
    if (result == 1) {
        m_index = m_dialog->m_selection;
        m_name = static_cast<const SelModelItem*>(m_items->GetAt(m_index))->m_name;
    }
    return result;
}

// ---- SelEOSDlg ----

SelEOSDlg::SelEOSDlg()
    : BaseDlg(IDD, 2)
    , m_combo(new BIPComboBox)
{}

bool SelEOSDlg::OnInitDialog()
{
    // Attached before the base start-up, because that walks the controls to install the key
    // filter, the colours and the tips, and should meet the typed combo box.
    m_combo->SubclassDlgItem(IdCombo, this);
    BaseDlg::OnInitDialog();
    CWindowPlacement().Restore("SelEosDlg", this);
    return true;
}

void SelEOSDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    if (dx.saving())
        m_index = m_combo->currentIndex();
    else
        m_combo->setCurrentIndex(m_index);
}

const std::string& SelEOSDlg::GetBIPName()
{
    // The list starts at number 112: row 0 asks for 112 and row 3 for 115. An index of -1, Qt's
    // value for no selection, gives an empty name.
    m_name = m_index >= 0 ? BIPComboBox::GetBIPName(unsigned(m_index + 112)) : "";
    // The reference is to a member that the next call overwrites, so a caller that needs the name
    // for longer must copy it.
    return m_name;
}

void SelEOSDlg::OnDestroy()
{
    CWindowPlacement().Save("SelEosDlg", this);
}

// ---- SelListDlg ----

SelListDlg::SelListDlg(
    NkObArray* items, TextFn text, unsigned titleId, unsigned emptyMessageId, int caretRow)
    : BaseDlg(IDD, 2)
    , m_items(items)
    , m_text(text)
    , m_titleId(titleId)
    , m_emptyMessageId(emptyMessageId)
    , m_caretRow(caretRow)
{}

int SelListDlg::DoModal()
{
    // A null or empty list never opens the dialog. The caller gets the message and the result 3,
    // so OnInitDialog can count on having items.
    if (!m_items || m_items->IsEmpty()) {
        tav::res::ResourceScope scope(GetVQ4ResourceHandle());
        BeepMsgBox(m_emptyMessageId, 0, 0, 0);
        return 3;
    }
    return BaseDlg::DoModal();
}

bool SelListDlg::OnInitDialog()
{
    const bool result = BaseDlg::OnInitDialog();
    setWindowTitle(QString::fromStdString(tav::res::loadString(m_titleId)));
    if (auto* list = itemAs<QListWidget>(IdList)) {
        for (int i = 0; i < m_items->GetSize(); ++i) {
            std::string text;
            if (m_text)
                m_text(text, m_items->GetAt(i));
            // Passing the list as parent appends the row and makes the list its owner. Row i must
            // stand for item i, because SetDataArray pairs them by position.
            auto* row = new QListWidgetItem(QString::fromStdString("    " + text), list);
            row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
            row->setCheckState(Qt::Unchecked);
        }
        list->setCurrentRow(m_caretRow);
    }
    CWindowPlacement().Restore("ListDlg", this);
    return result;
}

void SelListDlg::SetDataArray()
{
    auto* list = itemAs<QListWidget>(IdList);
    if (!list)
        return;
    // j is the place in the shrinking array, row the place in the unchanged list. With A, B, C and
    // only B checked, row 0 deletes A at 0, row 1 keeps B and moves j to 1, and row 2 deletes C at
    // 1. Rows and items must still match one to one on entry, so this can't run twice on the same
    // list.
    int j = 0;
    for (int row = 0; row < list->count() && j < m_items->GetSize(); ++row) {
        if (list->item(row)->checkState() == Qt::Checked)
            ++j;
        else
            m_items->DeleteAt(j);
    }
}

void SelListDlg::OnCommand(int id)
{
    // Has to happen before the base closes the dialog, while the check marks can still be read.
    // Return and Ctrl+Return arrive here as the same command.
    if (id == IdOK4)
        SetDataArray();
    BaseDlg::OnCommand(id);
}

void SelListDlg::OnDestroy()
{
    CWindowPlacement().Save("ListDlg", this);
}

// ---- SelLinesDlg ----

namespace {
/// A row of the line selection: hands the navigation keys to its dialog.
class ChkBoxButton : public QCheckBox
{
public:
    explicit ChkBoxButton(SelLinesDlg* dialog)
        : QCheckBox(dialog)
        , m_dialog(dialog)
    {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // A check box would use the arrow keys itself to move among its neighbours and could not
        // scroll past the last visible row. Keys that aren't for navigation, such as Space, still
        // reach it.
        if (IsGridNavigationKey(event->key())) {
            m_dialog->OnKeyDown(event->key(), 1);
            event->accept();
            return;
        }
        QCheckBox::keyPressEvent(event);
    }

private:
    SelLinesDlg* m_dialog;
};
} // namespace

SelLinesDlg::SelLinesDlg(NkBOOLVector& selection, unsigned titleId, const std::string& fileName)
    : BaseDlg(IDD, 2)
    , m_selection(selection)
    , m_titleId(titleId)
    , m_fileName(fileName)
{
    NkFile file(fileName);
    // A missing file leaves the lines empty, which DoModal and Create then turn into a refusal to
    // open.
    if (file.Exists())
        file.InitStringArray(&m_lines);
    // From here on the selection is indexed by line number, so it must have an entry for each
    // line.
    PrepareSelectionLines(m_lines, m_selection);
}

SelLinesDlg::~SelLinesDlg() = default;

int SelLinesDlg::DoModal()
{
    // The rows and the scroll range are worked out from the line count, so an empty file is
    // reported and ends with 2 instead of opening.
    if (m_lines.empty()) {
        BeepMsgBox("The ASCII file " + m_fileName + "\r\ncontains zero lines", 0, 0x40, 0);
        return 2;
    }
    return BaseDlg::DoModal();
}

bool SelLinesDlg::Create()
{
    if (m_lines.empty())
        return false;
    return BaseDlg::Create();
}

bool SelLinesDlg::OnInitDialog()
{
    // As many rows as fit on the screen, at most 18.
    const QRect usable = GetScreenRect();
    QRect rowRect(0, 0, 264, 12);
    QRect header(0, 0, 264, 24);
    MapDlgRect(rowRect);
    MapDlgRect(header);
    const int frame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) +
                      style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
    int visible = std::min(int(m_lines.size()), int(MaxRows));
    // With a header of 48 pixels, rows of 24, a frame of 40 and 500 usable, 18 rows need 520 and
    // 17 need 496, so 17 remain. One row is kept however small the screen is.
    while (visible > 1 && header.height() + visible * rowRect.height() + frame >= usable.height())
        --visible;
    const bool scroll = visible < int(m_lines.size());
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    setFixedSize(header.width() + (scroll ? bar : 0) + 4,
                 header.height() + visible * rowRect.height() + 4);
    setWindowTitle(QString::fromStdString(tav::res::loadString(m_titleId)));

    for (int i = 0; i < visible; ++i) {
        auto* box = new ChkBoxButton(this);
        // In dialog units, so row 3 starts at 20 + 36 = 56. MapDlgRect turns the rectangle into
        // pixels before it is used.
        QRect r(2, 20 + 12 * i, 260, 12);
        MapDlgRect(r);
        box->setGeometry(r);
        box->setProperty("row", i);
        // The number i is the place in the window, not the line. OnCommand adds the top line, so
        // the connection stays right after scrolling.
        connect(box, &QCheckBox::clicked, this, [this, i] { OnCommand(IdFirstRow + i); });
        m_rows.push_back(box);
    }
    // The padded lines align in columns; the buttons below keep the dialog's font.
    CreateCtrlFont();
    if (scroll) {
        m_scroll = new QScrollBar(Qt::Vertical, this);
        QRect top(264, 20, 0, 0);
        MapDlgRect(top);
        m_scroll->setGeometry(top.x(), top.y(), bar, height() - top.y());
        m_scroll->setRange(0, int(m_lines.size()) - visible);
        // A page is one row less than the window, so one line stays in sight as a reference.
        m_scroll->setPageStep(std::max(1, visible - 1));
        connect(m_scroll, &QScrollBar::valueChanged, this, [this](int v) { AdjustTopRow(v); });
    }
    auto button = [this](int id, QRect r, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        MapDlgRect(r);
        b->setGeometry(r);
        connect(b, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
    };
    button(IdFlip, QRect(2, 4, 80, 12), "&Flip Selection");
    button(IdOK4, QRect(195, 4, 25, 12), "&OK");
    button(IdCancel4, QRect(222, 4, 40, 12), "&Cancel");
    // Called last because the base start-up works on the children that exist at that moment.
    BaseDlg::OnInitDialog();
    m_topLine = 0;
    SetSpreadSheetContents();
    return true;
}

void SelLinesDlg::SetSpreadSheetContents()
{
    // Relies on the top line leaving enough lines to fill the rows; AdjustTopRow's limits see to
    // that.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const int line = m_topLine + int(i);
        m_rows[i]->setText(QString::fromStdString(m_lines[size_t(line)]));
        // setChecked doesn't emit clicked, so showing the state doesn't come back through
        // OnCommand and flip it.
        m_rows[i]->setChecked(m_selection[line] != 0);
    }
}

bool SelLinesDlg::AdjustTopRow(int top)
{
    // With 50 lines and 18 rows a request for 40 becomes 32, the last top line that still fills
    // the window.
    top = std::clamp(top, 0, std::max(0, int(m_lines.size()) - GetVisibleRows()));
    if (top == m_topLine)
        return false;
    // Stored before the scroll bar is moved: its valueChanged signal calls this method again, and
    // that inner call must find the same top line and stop.
    m_topLine = top;
    if (m_scroll)
        m_scroll->setValue(top);
    SetSpreadSheetContents();
    return true;
}

int SelLinesDlg::focusedRow() const
{
    const QWidget* w = focusWidget();
    // The property exists only on the row boxes. With the focus on a button, movement starts from
    // the first visible row.
    return w && w->property("row").isValid() ? w->property("row").toInt() : 0;
}

void SelLinesDlg::OnKeyDown(int key, int repeat)
{
    // One column: Left and Right move as Up and Down.
    if (key == Qt::Key_Left)
        key = Qt::Key_Up;
    else if (key == Qt::Key_Right)
        key = Qt::Key_Down;
    const int visible = GetVisibleRows();
    int r = GridTargetRow(key, repeat, focusedRow(), visible, int(m_lines.size()), m_topLine);
    const int top = GridScrollTo(r, visible, m_topLine);
    if (top != m_topLine)
        AdjustTopRow(top);
    // r counts rows of the window, not lines, and is checked here because it indexes m_rows.
    if (r >= 0 && r < visible)
        m_rows[size_t(r)]->setFocus();
}

void SelLinesDlg::OnCommand(int id)
{
    if (id >= IdFirstRow && id < IdFirstRow + GetVisibleRows()) {
        const int line = m_topLine + (id - IdFirstRow);
        m_selection[line] ^= 1;
        SetModified();
        // A clicked box has already changed itself. Setting it from the selection keeps the two in
        // step when the command comes from anywhere else.
        m_rows[size_t(id - IdFirstRow)]->setChecked(m_selection[line] != 0);
        return;
    }
    if (id == IdFlip) {
        // Works on the selection and not on the boxes, so lines scrolled out of view are included;
        // the visible boxes are then refreshed from it.
        m_selection.FlipState();
        SetModified();
        SetSpreadSheetContents();
        return;
    }
    BaseDlg::OnCommand(id);
}

} // namespace vq4
