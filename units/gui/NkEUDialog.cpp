// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The quantity conversion sheet: one labelled number field per unit option of a quantity, laid out
/// at run time; a value applied in any field is shown in every other unit of the quantity.
#include "units/gui/NkEUDialog.h"

#include "basekit/FileNames.h"
#include "basekit/gui/CWindowPlacement.h"
#include "resources/sharedres/SharedRes.h"
#include "units/EUTable.h"
#include "units/VQ_EUTableEntry.h"
#include "units/VQ_EUUnit.h"
#include "units/gui/NkEUEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <charconv>
#include <cstring>

namespace {

/// Settings key of the sheet's window position.
constexpr const char* PlacementKey = "PEUDlg";

// Layout in dialog units.
constexpr int LabelX = 5;
constexpr int FieldX = 63;
constexpr int TopY = 4;
constexpr int RowHeight = 9;
// The second column repeats the first 112 units to the right: labels run from 117 to 161 and
// fields from 175 to 225, which fits the 240 units that OnInitDialog gives a two-column sheet.
constexpr int ColumnShift = 112;
constexpr int LabelWidth = 44;
constexpr int FieldWidth = 50;
constexpr int ControlHeight = 8;
constexpr int ButtonWidth = 50;
constexpr int ButtonHeight = 10;

/// The platform's window-class name of a control: what the sheet compares with the edit class.
const char* windowClassName(const QWidget* widget)
{
    // qobject_cast returns null for a null widget, so a missing focus widget falls through to the
    // empty name at the end.
    if (qobject_cast<const QLineEdit*>(widget))
        return "Edit";
    if (qobject_cast<const QAbstractButton*>(widget))
        return "Button";
    if (qobject_cast<const QLabel*>(widget))
        return "Static";
    if (qobject_cast<const QListWidget*>(widget))
        return "ListBox";
    return "";
}

/// The number at the start of a text, with a point as the decimal separator whatever the user's
/// locale; 0 when the text does not start with one.
double leadingNumber(const std::string& text)
{
    const char* first = text.c_str();
    const char* last = first + text.size();
    // std::from_chars skips no blanks and accepts no plus sign, so both are removed first: "
    // +12.5 x" gives 12.5, the rest of the text being ignored.
    while (first < last && (*first == ' ' || *first == '\t'))
        ++first;
    // The plus sign stays in front of a minus, so "+-5" fails to parse and gives 0 instead of -5.
    if (first < last && *first == '+' && first + 1 < last && first[1] != '-')
        ++first;
    double value = 0.0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    return result.ec == std::errc() ? value : 0.0;
}

/// "%lg" of a value, independent of the user's locale.
std::string formatLg(double value)
{
    char buffer[64];
    // Six significant digits are kept, so 1234567 becomes 1.23457e+06. std::to_chars writes no
    // terminating null, which is why the string is built up to result.ptr.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

} // namespace

// The window that holds the focus becomes the parent. The molecular weight in force is remembered
// because the sheet changes the process-wide value while it is open. A null entry is accepted and
// gives a sheet without unit fields.
NkEUDialog::NkEUDialog(const VQ_EUTableEntry* entry, const std::string& text, int allowWriteBack)
    : tav::res::ResourceDialog(
          IDD, QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr)
    , m_euEntry(entry)
    , m_initialText(text.empty() ? "100" : text)
    , m_allowWriteBack(allowWriteBack)
    , m_needsMW(entry ? entry->NeedsMolWeight() : 0)
    , m_savedMW(GetEUMolWeight())
{
    // Without the resource module m_accel stays null, and PreTranslateMessage then consumes no
    // key.
    if (const tav::res::ResourceHandle module = GetTVRNResourceHandle())
        m_accel = module->accelerators(IDD);
    // Height -13 (13 pixels), normal weight, modern family, default pitch.
    m_euFont = QFont(QStringLiteral("MS Sans Serif"));
    m_euFont.setPixelSize(13);
    m_euFont.setWeight(QFont::Normal);
    m_euFont.setItalic(false);
    m_euFont.setUnderline(false);
    m_euFont.setStrikeOut(false);
    m_euFont.setStyleHint(QFont::SansSerif);
}

// Fields and labels are children of the sheet; deleting them here detaches them from it, so Qt
// does not delete them again. The buttons and the molecular-weight controls are left to Qt's
// parent ownership.
NkEUDialog::~NkEUDialog()
{
    for (NkEUEdit* field : m_unitEdits)
        delete field;
    m_unitEdits.clear();
    for (QLabel* label : m_unitLabels)
        delete label;
    m_unitLabels.clear();
    // A weight tried in the sheet must not outlive it, since the other conversions of the process
    // share it. The saved value is accepted because the stored weight is above zero from the start
    // and only such values replace it.
    SetEUMolWeight(m_savedMW);
}

int NkEUDialog::optionCount() const
{
    return m_euEntry ? m_euEntry->GetOptionCount() : 0;
}

void NkEUDialog::MapDlgRect(QRect& rect) const
{
    rect = mapDialogRect(rect.x(), rect.y(), rect.width(), rect.height());
}

void NkEUDialog::SetEUFont(QWidget* control)
{
    if (control)
        control->setFont(m_euFont);
}

bool NkEUDialog::OnInitDialog()
{
    const int n = optionCount();
    const bool twoColumns = m_needsMW || n > 9;
    // Rounding up puts the odd option in the left column: 11 options give 6 rows, 6 on the left
    // and 5 on the right. Without a molecular-weight row the height is then 9 * 6 + 40 = 94 units.
    const int rows = twoColumns ? (n + 1) / 2 : n;
    const int height = RowHeight * rows + (m_needsMW ? 57 : 40);
    const int width = twoColumns ? 240 : 128;
    QRect frame(8, 16, width, height);
    MapDlgRect(frame);
    setGeometry(frame);
    setFixedSize(frame.size());

    if (m_euEntry)
        setWindowTitle(QString::fromStdString(tav::res::loadString(m_euEntry->nameID)));

    int labelX = LabelX;
    int fieldX = FieldX;
    int y = TopY;
    // Takes dialog units and turns them into pixels. The event filter set here is what lets the
    // sheet see Return and the loss of focus in its controls.
    auto place = [this](QWidget* w, int x, int top, int cx, int cy) {
        QRect r(x, top, cx, cy);
        MapDlgRect(r);
        w->setGeometry(r);
        SetEUFont(w);
        w->installEventFilter(this);
    };
    auto makeLabel = [this](const QString& text) {
        auto* label = new QLabel(text, this);
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        return label;
    };

    if (m_needsMW) {
        m_mwLabel = makeLabel(QString::fromStdString(tav::res::loadString(42000)));
        place(m_mwLabel, labelX, y, LabelWidth, ControlHeight);
        m_mwEdit = new NkEUEdit(0);
        m_mwEdit->setParent(this);
        m_mwLabel->setBuddy(m_mwEdit);
        place(m_mwEdit, fieldX, y, FieldWidth, ControlHeight);
        // SetCellText also sets the text that UpdateEditBoxContents compares with, so leaving this
        // field unedited applies nothing.
        if (m_savedMW != 0.0)
            m_mwEdit->SetCellText(formatLg(m_savedMW));
        y += 13;
    }
    const int firstRowY = y;

    // The slot number is the option index in both vectors, and GetDlgItem and fieldId rely on it
    // to turn a field into an identifier and back.
    m_unitLabels.assign(static_cast<std::size_t>(n), nullptr);
    m_unitEdits.assign(static_cast<std::size_t>(n), nullptr);
    for (int i = 0; i < n; ++i) {
        // Moves to the second column, level with the first option and so below any
        // molecular-weight row. With a single column rows equals n and this never happens.
        if (i == rows) {
            labelX += ColumnShift;
            fieldX += ColumnShift;
            y = firstRowY;
        }
        const auto slot = static_cast<std::size_t>(i);
        QLabel* label = makeLabel(QString::fromUtf8(m_euEntry->options[slot]->GetDisplayString()));
        label->setTextFormat(Qt::PlainText);
        place(label, labelX, y, LabelWidth, ControlHeight);
        m_unitLabels[slot] = label;

        auto* field = new NkEUEdit(m_euEntry->euID);
        field->setParent(this);
        field->SetHelpContext(HelpContextOption);
        place(field, fieldX, y, FieldWidth, ControlHeight);
        m_unitEdits[slot] = field;
        y += RowHeight;
    }

    // The buttons use labelX and fieldX as the loop left them, so they stand below the second
    // column once the loop has moved there.
    const int buttonY = height - 32;
    if (m_allowWriteBack) {
        m_okButton = new QPushButton(QString::fromStdString(tav::res::loadString(57320)), this);
        place(m_okButton, labelX, buttonY, ButtonWidth, ButtonHeight);
        // Return has to apply the focused field; an auto-default button in a QDialog would be
        // pressed by it instead.
        m_okButton->setAutoDefault(false);
        connect(m_okButton, &QPushButton::clicked, this, &NkEUDialog::OnClickedOK);
    }
    const unsigned cancelText = m_allowWriteBack ? 57321 : 57322;
    m_cancelButton =
        new QPushButton(QString::fromStdString(tav::res::loadString(cancelText)), this);
    place(m_cancelButton, fieldX, buttonY, ButtonWidth, ButtonHeight);
    m_cancelButton->setAutoDefault(false);
    connect(m_cancelButton, &QPushButton::clicked, this, &NkEUDialog::OnClickedCancel);

    tav::res::ResourceDialog::OnInitDialog();

    // Seed the field of the current unit with the caller's value and apply it.
    const int current = m_euEntry ? m_euEntry->CurrentOption() : -1;
    // setText leaves the remembered cell text alone, so the seed counts as a change and
    // UpdateEditBoxContents fills the other fields. With SetCellText it would return early.
    // Without an entry the identifier is 1141, whose field does not exist then, and nothing is
    // seeded.
    if (auto* seed = dynamic_cast<NkEUEdit*>(GetDlgItem(IdFirstOption + current))) {
        seed->setText(QString::fromStdString(m_initialText));
        UpdateEditBoxContents(seed);
        seed->setFocus(Qt::OtherFocusReason);
        seed->selectAll();
    }

    CWindowPlacement().Restore(PlacementKey, this);
    return false;
}

QWidget* NkEUDialog::GetDlgItem(int id) const
{
    if (id == IdMolWeight)
        return m_mwEdit;
    if (id == IdOK)
        return m_okButton;
    if (id == IdCancel)
        return m_cancelButton;
    // Identifier 1145 is option 3. Before OnInitDialog has sized the vector, no index is in range
    // and the result is null.
    const int index = id - IdFirstOption;
    if (index >= 0 && index < static_cast<int>(m_unitEdits.size()))
        return m_unitEdits[static_cast<std::size_t>(index)];
    return nullptr;
}

int NkEUDialog::fieldId(const QWidget* widget) const
{
    // This test must come first: m_mwEdit and m_okButton can be null themselves, and a null widget
    // would match them.
    if (!widget)
        return 0;
    if (widget == m_mwEdit)
        return IdMolWeight;
    for (std::size_t i = 0; i < m_unitEdits.size(); ++i) {
        if (m_unitEdits[i] == widget)
            return IdFirstOption + static_cast<int>(i);
    }
    if (widget == m_okButton)
        return IdOK;
    if (widget == m_cancelButton)
        return IdCancel;
    return IdStatic;
}

// The typed number goes to the base unit once and from there to each option. With plain factors of
// 2 and 4, typing 10 in the first gives base 5 and shows 20 in the second.
void NkEUDialog::UpdateEditBoxContents(NkEUEdit* field)
{
    if (!field || !m_euEntry)
        return;
    const std::string text = field->text().toStdString();
    // Fields show rounded text, so applying an untouched one would shift the others: a value of
    // 1234567 shown as 1.23457e+06 would come back as 1234570.
    if (text == field->GetCellText())
        return;
    field->SetCellText(text);
    const double v = leadingNumber(text);

    const int current = m_euEntry->CurrentOption();
    int skip = -1;
    double base = 0.0;
    // A new weight keeps the amount in the current unit's field and recomputes the rest from it.
    // The weight must be stored before OptionToBase runs: 36 in a multiplying option of factor 1
    // gives base 2 at weight 18, but 36 at weight 1.
    if (fieldId(field) == IdMolWeight) {
        SetEUMolWeight(v); // only a positive value is taken
        const auto* anchorField = dynamic_cast<NkEUEdit*>(GetDlgItem(IdFirstOption + current));
        const double anchor = anchorField ? leadingNumber(anchorField->text().toStdString()) : 0.0;
        base = m_euEntry->OptionToBase(anchor, current);
    } else {
        skip = fieldId(field) - IdFirstOption;
        base = m_euEntry->OptionToBase(v, skip);
    }

    const int n = optionCount();
    for (int i = 0; i < n; ++i) {
        const double vi = m_euEntry->OptionToUser(base, i);
        // Keeps the unrounded number for GetCurrentValue, also when the current unit's field is
        // the one being applied and its text is left as typed.
        if (i == current)
            m_currentValue = vi;
        if (i != skip)
            m_unitEdits[static_cast<std::size_t>(i)]->SetCellText(formatLg(vi));
    }
    field->selectAll();
}

// The field is applied before the focus moves. For a key other than Up or Down the target stays
// the same field, which is focused and selected again.
void NkEUDialog::OnKeyDown(unsigned nChar, unsigned nRepCnt)
{
    auto* focused = dynamic_cast<NkEUEdit*>(focusWidget());
    UpdateEditBoxContents(focused);
    const int c = fieldId(focused);
    const int n = optionCount();
    const int repeat = static_cast<int>(nRepCnt);
    int target = c;
    if (nChar == tav::VkDown) {
        if (c == IdMolWeight) {
            target = IdFirstOption;
        } else {
            // With 5 options the fields are 1142 to 1146, so Down from 1146 reaches 1147 and wraps
            // to the molecular-weight field, or to option 0 if there is none. A repeat count that
            // overshoots stops at that wrap target.
            target = c + repeat;
            if (target >= IdFirstOption + n)
                target = m_needsMW ? IdMolWeight : IdFirstOption;
        }
    } else if (nChar == tav::VkUp) {
        // IdMolWeight + n is the last option's identifier, because option 0 directly follows
        // IdMolWeight: 1141 + 5 = 1146.
        if (c == IdMolWeight) {
            target = IdMolWeight + n;
        } else {
            target = c - repeat;
            if (target < IdFirstOption)
                target = m_needsMW ? IdMolWeight : IdMolWeight + n;
        }
    }
    if (auto* next = dynamic_cast<QLineEdit*>(GetDlgItem(target))) {
        next->setFocus(Qt::TabFocusReason);
        next->selectAll();
    }
}

void NkEUDialog::OnClickedOK()
{
    EndDialog(1);
}

void NkEUDialog::OnClickedCancel()
{
    EndDialog(2);
}

void NkEUDialog::OnReturn()
{
    QWidget* focused = focusWidget();
    // With the focus on a button the class name is "Button", so Return applies no field.
    if (std::strcmp(windowClassName(focused), GetCEditClassName()) == 0)
        UpdateEditBoxContents(dynamic_cast<NkEUEdit*>(focused));
}

void NkEUDialog::OnControlReturn()
{
    OnReturn();
}

void NkEUDialog::OnKillfocusMWEdit()
{
    if (m_mwEdit && std::strcmp(windowClassName(m_mwEdit), GetCEditClassName()) == 0)
        UpdateEditBoxContents(m_mwEdit);
}

void NkEUDialog::OnDestroy()
{
    CWindowPlacement().Save(PlacementKey, this);
}

void NkEUDialog::DoDataExchange(tav::res::DataExchange& dx)
{
    tav::res::ResourceDialog::DoDataExchange(dx);
}

void NkEUDialog::OnCommand(int id)
{
    switch (id) {
    case IdOK:
        OnClickedOK();
        break;
    case IdCancel:
        OnClickedCancel();
        break;
    case CmdReturn:
        OnReturn();
        break;
    case CmdControlReturn:
        OnControlReturn();
        break;
    default:
        tav::res::ResourceDialog::OnCommand(id);
        break;
    }
}

bool NkEUDialog::PreTranslateMessage(QEvent* msg)
{
    if (msg->type() != QEvent::KeyPress || !m_accel)
        return false;
    const auto* key = static_cast<QKeyEvent*>(msg);
    // Return and the keypad's Enter are both looked up as VkReturn; other keys go on to the
    // focused control.
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    unsigned modifiers = tav::res::AccNone;
    if (key->modifiers() & Qt::ControlModifier)
        modifiers |= tav::res::AccCtrl;
    if (key->modifiers() & Qt::ShiftModifier)
        modifiers |= tav::res::AccShift;
    if (key->modifiers() & Qt::AltModifier)
        modifiers |= tav::res::AccAlt;
    const unsigned command = m_accel->command(tav::res::VkReturn, modifiers);
    // Zero means that the table has no command for this combination of modifiers, and the key is
    // then handled normally.
    if (!command)
        return false;
    OnCommand(static_cast<int>(command));
    return true;
}

bool NkEUDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps a consumed Return away from the control. The loss of focus below is
    // only observed and still passes on, so the weight field finishes its own handling.
    if (event->type() == QEvent::KeyPress && PreTranslateMessage(event))
        return true;
    if (event->type() == QEvent::FocusOut && m_mwEdit && watched == m_mwEdit)
        OnKillfocusMWEdit();
    return tav::res::ResourceDialog::eventFilter(watched, event);
}
