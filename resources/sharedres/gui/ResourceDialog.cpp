// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Dialogs built from dialog templates, and data exchange with their controls.
#include "resources/sharedres/gui/ResourceDialog.h"

#include "platform/Error.h"
#include "platform/Host.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace tav::res {

namespace {
// Builds Qt dialogs from templates found through the resource chain and moves values between their
// controls and program variables. The constructor copies the template and sets the frame, font and
// size; createControls makes the widgets later, once, when DoModal, Create, CreatePage or
// replaceItem first needs them. Widget signals pass through wire to OnNotify, clicks go on to
// OnCommand, and ids 1 and 2 end in OnOK and OnCancel. UpdateData runs DoDataExchange with a
// DataExchange whose failed flag turns the DDX and DDV calls after the first bad field into
// no-ops, and OnOK closes the dialog only when that flag stayed clear.
const char* const kIdProperty = "tavControlId";
const char* const kStyleProperty = "tavControlStyle";

// Trims spaces and tabs, then accepts the text only if the number uses up all that is left: " +42
// " gives 42, "42a" sets ok to false, and so do a blank text and a number too large for int.
int parseInt(const std::string& text, bool& ok)
{
    std::size_t b = text.find_first_not_of(" \t");
    std::size_t e = text.find_last_not_of(" \t");
    ok = false;
    if (b == std::string::npos)
        return 0;
    const char* first = text.data() + b;
    const char* last = text.data() + e + 1;
    // std::from_chars takes a minus sign but no plus sign, so a leading plus is stepped over by
    // hand.
    if (*first == '+')
        ++first;
    int value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    ok = ec == std::errc() && ptr == last;
    return value;
}

float parseFloat(const std::string& text, bool& ok)
{
    std::size_t b = text.find_first_not_of(" \t");
    std::size_t e = text.find_last_not_of(" \t");
    ok = false;
    if (b == std::string::npos)
        return 0;
    const char* first = text.data() + b;
    const char* last = text.data() + e + 1;
    if (*first == '+')
        ++first;
    float value = 0;
    // std::from_chars ignores the locale, so the decimal separator is a period on every system.
    auto [ptr, ec] = std::from_chars(first, last, value);
    ok = ec == std::errc() && ptr == last;
    return value;
}

// Six significant digits hide the noise of widening a float to double: 0.1f shows as 0.1. Larger
// numbers lose digits, so 1234567 shows as 1.23457e+06 and is read back in that rounded form.
std::string formatFloat(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", static_cast<double>(value));
    return text;
}
} // namespace

// Drops single ampersands and turns a doubled one into one: "Save && E&xit" becomes "Save & Exit".
QString stripMnemonic(std::string_view text)
{
    QString out;
    const QString in = QString::fromUtf8(text.data(), qsizetype(text.size()));
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == QLatin1Char('&')) {
            if (i + 1 < in.size() && in[i + 1] == QLatin1Char('&'))
                out += QLatin1Char('&'), ++i;
            continue;
        }
        out += in[i];
    }
    return out;
}

DataExchange::DataExchange(ResourceDialog& dialog, bool saveAndValidate)
    : m_dialog(dialog)
    , m_saving(saveAndValidate)
{}

// Callers show their message first and call this afterwards, so the focus lands on the bad field
// once the message box is gone. The flag is set even if the dialog has no such control.
void DataExchange::fail(int controlId)
{
    m_failed = true;
    if (QWidget* w = m_dialog.item(controlId))
        w->setFocus();
}

void DDX_Text(DataExchange& dx, int id, std::string& value)
{
    if (dx.failed())
        return;
    if (dx.saving())
        value = dx.dialog().itemText(id);
    else
        dx.dialog().setItemText(id, value);
}

// Does its work in both directions: loading puts the limit on the line edit, saving checks the
// string itself. When saving it looks at value and not at the control, so the DDX_Text call for
// the same field must come first. A count of zero or less means no limit.
void DDV_MaxChars(DataExchange& dx, int id, const std::string& value, int count)
{
    if (dx.failed() || count <= 0)
        return;
    if (!dx.saving()) {
        if (auto* edit = dx.dialog().itemAs<QLineEdit>(id))
            edit->setMaxLength(count);
        return;
    }
    if (value.size() > std::size_t(count)) {
        host().messageBox("Enter no more than " + std::to_string(count) + " characters.", "Tavrino",
                          MbOk | MbIconWarning);
        dx.fail(id);
    }
}

void DDX_Text(DataExchange& dx, int id, int& value)
{
    if (dx.failed())
        return;
    if (!dx.saving()) {
        dx.dialog().setItemText(id, std::to_string(value));
        return;
    }
    bool ok = false;
    const int v = parseInt(dx.dialog().itemText(id), ok);
    if (!ok) {
        host().messageBox("Please enter an integer.", "Tavrino", MbOk | MbIconWarning);
        dx.fail(id);
        return;
    }
    // Reached only after a good parse, so a rejected entry leaves the caller's variable as it was.
    value = v;
}

// Both limits are allowed values. They are checked only when saving; loading shows the value even
// if it lies outside them.
void DDX_TextRange(DataExchange& dx, int id, int& value, int minValue, int maxValue)
{
    if (dx.failed())
        return;
    if (!dx.saving()) {
        DDX_Text(dx, id, value);
        return;
    }
    // The exchange works on a copy, so a number outside the limits never reaches the caller's
    // variable.
    int v = value;
    DDX_Text(dx, id, v);
    // DDX_Text has already reported text that is no number. Without this return, an old value
    // outside the limits would bring up a second message for the same field.
    if (dx.failed())
        return;
    if (v < minValue || v > maxValue) {
        char text[128];
        std::snprintf(text, sizeof text, "Please enter an integer between %d and %d.", minValue,
                      maxValue);
        host().messageBox(text, "Tavrino", MbOk | MbIconWarning);
        dx.fail(id);
        return;
    }
    value = v;
}

void DDX_Text(DataExchange& dx, int id, float& value)
{
    if (dx.failed())
        return;
    if (!dx.saving()) {
        dx.dialog().setItemText(id, formatFloat(value));
        return;
    }
    bool ok = false;
    const float v = parseFloat(dx.dialog().itemText(id), ok);
    if (!ok) {
        host().messageBox("Please enter a number.", "Tavrino", MbOk | MbIconWarning);
        dx.fail(id);
        return;
    }
    value = v;
}

void DDX_TextRange(DataExchange& dx, int id, float& value, float minValue, float maxValue)
{
    if (dx.failed())
        return;
    if (!dx.saving()) {
        DDX_Text(dx, id, value);
        return;
    }
    float v = value;
    DDX_Text(dx, id, v);
    if (dx.failed())
        return;
    if (v < minValue || v > maxValue) {
        // The limits go through formatFloat so that the message writes them the same way the field
        // does.
        const std::string text = "Please enter a number between " + formatFloat(minValue) +
                                 " and " + formatFloat(maxValue) + ".";
        host().messageBox(text, "Tavrino", MbOk | MbIconWarning);
        dx.fail(id);
        return;
    }
    value = v;
}

// The value is a zero-based position in the group, not a control id: with three buttons and the
// second one checked, it is 1. Saving gives -1 when no button is checked or the id belongs to no
// radio group.
void DDX_Radio(DataExchange& dx, int firstId, int& value)
{
    if (dx.failed())
        return;
    const std::vector<QWidget*> group = dx.dialog().radioGroup(firstId);
    if (dx.saving()) {
        value = -1;
        for (std::size_t i = 0; i < group.size(); ++i)
            if (static_cast<QRadioButton*>(group[i])->isChecked())
                value = static_cast<int>(i);
        return;
    }
    for (std::size_t i = 0; i < group.size(); ++i)
        static_cast<QRadioButton*>(group[i])->setChecked(static_cast<int>(i) == value);
}

void DDX_Check(DataExchange& dx, int id, int& value)
{
    if (dx.failed())
        return;
    auto* box = dx.dialog().itemAs<QCheckBox>(id);
    if (!box)
        return;
    if (dx.saving())
        value = box->isChecked() ? 1 : 0;
    else
        box->setChecked(value != 0);
}

// The index is the row as displayed, so in a list with CsSorted it follows the sorted order.
// Loading a different row emits currentRowChanged, so OnNotify receives SelChange while
// UpdateData(false) is still running.
void DDX_LBIndex(DataExchange& dx, int id, int& index)
{
    if (dx.failed())
        return;
    auto* list = dx.dialog().itemAs<QListWidget>(id);
    if (!list)
        return;
    // A row can be current without being selected, as in a list with CsNoSelection; that counts as
    // no choice and gives -1.
    if (dx.saving())
        index = list->currentItem() && list->currentItem()->isSelected() ? list->currentRow() : -1;
    else
        list->setCurrentRow(index);
}

ResourceDialog::ResourceDialog(unsigned templateId, QWidget* parent)
    : QDialog(parent)
{
    const DialogTemplate* t = findDialog(templateId);
    if (!t)
        throw Error("ResourceDialog", "dialog template " + std::to_string(templateId) +
                                          " is in no resource library of the chain");
    // The dialog keeps its own copy, so it does not depend on the module's template afterwards.
    m_template = *t;
    // CustomizeWindowHint turns off the default title bar buttons, so the close button appears
    // only for templates with DsSysMenu.
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
    if (m_template.style & DsSysMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (m_template.style & DsContextHelp)
        flags |= Qt::WindowContextHelpButtonHint;
    setWindowFlags(flags);
    setWindowTitle(QString::fromStdString(m_template.caption));
    QFont f(QString::fromStdString(m_template.face));
    f.setPointSize(m_template.pointSize);
    setFont(f);
    const QRect r = mapDialogRect(m_template.x, m_template.y, m_template.cx, m_template.cy);
    resize(r.size());
    move(r.topLeft());
}

ResourceDialog::~ResourceDialog() = default;

QRect ResourceDialog::mapDialogRect(int x, int y, int cx, int cy)
{
    // Dialog base units of an 8-point sans-serif font: 6 by 13 pixels per 4 by 8 dialog units.
    auto hx = [](int v) { return (v * 6 + 2) / 4; };
    // Half the divisor is added before dividing, so sizes round to the nearest pixel: a button of
    // 50 by 14 units becomes 75 by 23 pixels (302 / 4 and 186 / 8). The factors are fixed and do
    // not follow the template's face or point size.
    auto vy = [](int v) { return (v * 13 + 4) / 8; };
    return QRect(hx(x), vy(y), hx(cx), vy(cy));
}

// Gives 0 for null and for widgets that wire has not marked, so 0 cannot serve as a real control
// id here.
int ResourceDialog::controlId(const QWidget* widget)
{
    return widget ? widget->property(kIdProperty).toInt() : 0;
}

unsigned ResourceDialog::controlStyle(const QWidget* widget)
{
    return widget ? widget->property(kStyleProperty).toUInt() : 0u;
}

// Makes the widget as a child of the dialog, which therefore owns it. Signals and ids are not set
// here; createControls adds them through wire.
QWidget* ResourceDialog::makeControl(const DialogControl& c)
{
    QWidget* w = nullptr;
    const QString text = QString::fromStdString(c.text);
    switch (c.kind) {
    case Ctl::Static: {
        auto* label = new QLabel(stripMnemonic(c.text), this);
        // A line of text is 8 units high, so only labels taller than 12 units have room for a
        // second line.
        label->setWordWrap(c.cy > 12);
        Qt::Alignment a = Qt::AlignTop;
        a |= (c.style & CsCenter) ? Qt::AlignHCenter
                                  : ((c.style & CsRight) ? Qt::AlignRight : Qt::AlignLeft);
        label->setAlignment(a);
        w = label;
        break;
    }
    case Ctl::Frame: {
        auto* frame = new QFrame(this);
        frame->setFrameShape(QFrame::Box);
        frame->setFrameShadow(QFrame::Sunken);
        w = frame;
        break;
    }
    case Ctl::Edit:
        if (c.style & CsMultiLine) {
            auto* edit = new QPlainTextEdit(text, this);
            edit->setReadOnly(c.style & CsReadOnly);
            w = edit;
        } else {
            auto* edit = new QLineEdit(text, this);
            edit->setReadOnly(c.style & CsReadOnly);
            if (c.style & CsRight)
                edit->setAlignment(Qt::AlignRight);
            w = edit;
        }
        break;
    case Ctl::Button:
    case Ctl::DefButton: {
        auto* button = new QPushButton(text, this);
        button->setDefault(c.kind == Ctl::DefButton);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // press whichever one has the focus instead of the template's default button.
        button->setAutoDefault(c.kind == Ctl::DefButton);
        w = button;
        break;
    }
    case Ctl::CheckBox:
        w = new QCheckBox(text, this);
        break;
    case Ctl::Radio:
        w = new QRadioButton(text, this);
        break;
    case Ctl::GroupBox:
        w = new QGroupBox(text, this);
        break;
    case Ctl::ListBox: {
        auto* list = new QListWidget(this);
        list->setSortingEnabled(c.style & CsSorted);
        if (c.style & CsNoSelection)
            list->setSelectionMode(QAbstractItemView::NoSelection);
        w = list;
        break;
    }
    case Ctl::ComboBox: {
        auto* combo = new QComboBox(this);
        combo->setEditable(false);
        w = combo;
        break;
    }
    }
    QRect r = mapDialogRect(c.x, c.y, c.cx, c.cy);
    // The template's height is ignored for a combo box; 13 units give 21 pixels (173 / 8).
    if (c.kind == Ctl::ComboBox)
        r.setHeight(mapDialogRect(0, 0, 0, 13).height()); // the closed combo's height
    w->setGeometry(r);
    w->setEnabled(!(c.style & CsDisabled));
    // An explicit hide survives the showing of the dialog, which otherwise shows its children too.
    if (c.style & CsHidden)
        w->hide();
    // Without CsTabStop these controls take the focus by mouse only and Tab passes them by. Edit
    // fields and list boxes are exempt and keep Qt's own focus policy whatever the style says.
    if (!(c.style & CsTabStop) && c.kind != Ctl::Static && c.kind != Ctl::GroupBox &&
        c.kind != Ctl::Frame && c.kind != Ctl::ListBox && c.kind != Ctl::Edit)
        w->setFocusPolicy(Qt::ClickFocus);
    return w;
}

// Marks the widget with its id and routes its signals to OnNotify. Multi-line edits match none of
// the casts, so they send no notifications.
void ResourceDialog::wire(QWidget* w, int id)
{
    w->setProperty(kIdProperty, id);
    w->setObjectName(QStringLiteral("ctl%1").arg(id));
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        connect(button, &QAbstractButton::clicked, this,
                [this, id] { OnNotify(id, Notify::Clicked); });
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, id] { OnNotify(id, Notify::DoubleClicked); });
        connect(list, &QListWidget::currentRowChanged, this,
                [this, id] { OnNotify(id, Notify::SelChange); });
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // activated fires only when the user picks an entry, while currentIndexChanged also fires
        // when code changes the index. A user's change of entry therefore sends both codes.
        connect(combo, &QComboBox::activated, this, [this, id] { OnNotify(id, Notify::SelEndOk); });
        connect(combo, &QComboBox::currentIndexChanged, this,
                [this, id] { OnNotify(id, Notify::SelChange); });
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // textEdited stays silent on setText, so filling the field from UpdateData(false) sends no
        // Change.
        connect(edit, &QLineEdit::textEdited, this, [this, id] { OnNotify(id, Notify::Change); });
        edit->installEventFilter(this);
    }
}

void ResourceDialog::createControls()
{
    if (m_created)
        return;
    m_created = true;
    QButtonGroup* radios = nullptr;
    for (const DialogControl& c : m_template.controls) {
        QWidget* w = makeControl(c);
        wire(w, c.id);
        w->setProperty(kStyleProperty, c.style);
        // Ids 65535 and -1 mark controls that are never looked up, such as a plain prompt line,
        // and item gives null for them. When an id repeats, the first control keeps it.
        if (c.id != 65535 && c.id != -1 && !m_items.count(c.id))
            m_items[c.id] = w;
        if (c.kind == Ctl::Radio) {
            // Buttons of one group exclude each other, and only each other.
            if (!radios || (c.style & CsGroup)) {
                // A group runs from a button with CsGroup up to the next such button, and other
                // controls in between do not end it. Buttons A (CsGroup), B, C (CsGroup), D form
                // the groups A, B and C, D.
                radios = new QButtonGroup(this);
                m_radioGroups.emplace_back();
            }
            radios->addButton(static_cast<QRadioButton*>(w));
            m_radioGroups.back().push_back(w);
        }
    }
    // Group frames lie under the controls they hold.
    for (QGroupBox* g : findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
        g->lower();
}

// wire installs this filter on line edits, which have no signal of their own for every loss of
// focus. The event is only observed and still goes on to the base class.
bool ResourceDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut)
        if (auto* w = qobject_cast<QWidget*>(watched))
            if (const int id = controlId(w))
                OnNotify(id, Notify::KillFocus);
    return QDialog::eventFilter(watched, event);
}

// The id of any button in the group finds it, not just the first. An unknown id looks for a null
// pointer, matches nothing and gives an empty list.
std::vector<QWidget*> ResourceDialog::radioGroup(int id) const
{
    QWidget* button = item(id);
    for (const std::vector<QWidget*>& group : m_radioGroups)
        if (std::find(group.begin(), group.end(), button) != group.end())
            return group;
    return {};
}

QWidget* ResourceDialog::item(int id) const
{
    auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : it->second;
}

// An unknown id gives an empty text, since every cast of a null pointer fails. A label gives its
// text with the mnemonic marks already removed, and a list box gives its current row.
std::string ResourceDialog::itemText(int id) const
{
    QWidget* w = item(id);
    QString text;
    if (auto* e = qobject_cast<QLineEdit*>(w))
        text = e->text();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        text = p->toPlainText();
    else if (auto* l = qobject_cast<QLabel*>(w))
        text = l->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        text = b->text();
    else if (auto* c = qobject_cast<QComboBox*>(w))
        text = c->currentText();
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        text = g->title();
    else if (auto* lw = qobject_cast<QListWidget*>(w))
        text = lw->currentItem() ? lw->currentItem()->text() : QString();
    else if (w)
        text = w->windowTitle();
    return text.toStdString();
}

// A combo box here is not editable, so setCurrentText only selects a matching entry and otherwise
// changes nothing. List boxes and unknown ids are ignored.
void ResourceDialog::setItemText(int id, std::string_view text)
{
    QWidget* w = item(id);
    const QString t = QString::fromUtf8(text.data(), qsizetype(text.size()));
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(t);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(QString(t).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(QString(t).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(t);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(t);
    else if (auto* c = qobject_cast<QComboBox*>(w))
        c->setCurrentText(t);
}

// Puts the caller's widget in the place of a template control. On false the widget is untouched
// and still belongs to the caller; on true the dialog owns it, and pointers to the old control are
// no longer valid.
bool ResourceDialog::replaceItem(int id, QWidget* widget)
{
    createControls();
    QWidget* old = item(id);
    if (!old || !widget)
        return false;
    widget->setParent(this);
    widget->setGeometry(old->geometry());
    widget->setEnabled(old->isEnabled());
    widget->setFont(old->font());
    if (auto* from = qobject_cast<QLineEdit*>(old))
        if (auto* to = qobject_cast<QLineEdit*>(widget)) {
            to->setText(from->text());
            to->setReadOnly(from->isReadOnly());
            to->setAlignment(from->alignment());
        }
    // Tab order and stacking are taken relative to the old widget, so both must be set while it
    // still exists.
    QWidget::setTabOrder(old, widget);
    widget->stackUnder(old);
    // isHidden reports only an explicit hide. isVisible would be false for every control until the
    // dialog is shown, and the replacement would then stay hidden.
    widget->setVisible(!old->isHidden());
    wire(widget, id);
    m_items[id] = widget;
    delete old;
    return true;
}

bool ResourceDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void ResourceDialog::DoDataExchange(DataExchange&)
{}

void ResourceDialog::OnCommand(int id)
{
    if (id == 1)
        OnOK();
    else if (id == 2)
        OnCancel();
}

void ResourceDialog::OnNotify(int id, Notify code)
{
    if (code == Notify::Clicked)
        OnCommand(id);
}

// When a field is rejected the dialog stays open with the focus on that field.
void ResourceDialog::OnOK()
{
    if (UpdateData(true))
        EndDialog(1);
}

// The result is 2 and not QDialog::Rejected, which is 0, so callers of DoModal must compare with
// 2.
void ResourceDialog::OnCancel()
{
    EndDialog(2);
}

// Sends Qt's accept through the OK command, so the fields are validated before the dialog closes.
void ResourceDialog::accept()
{
    // Enter and Escape on a page close its sheet, never the page alone.
    if (m_page) {
        // window() returns the page itself when it sits in no other window; the comparison with
        // this keeps accept from calling itself without end.
        if (auto* sheet = qobject_cast<QDialog*>(window()); sheet && sheet != this)
            sheet->accept();
        return;
    }
    OnCommand(1);
}

// QDialog turns Escape and the title bar's close button into reject, so both reach OnCancel like
// the Cancel button.
void ResourceDialog::reject()
{
    if (m_page) {
        if (auto* sheet = qobject_cast<QDialog*>(window()); sheet && sheet != this)
            sheet->reject();
        return;
    }
    OnCancel();
}

void ResourceDialog::done(int result)
{
    // OnDestroy runs before the base class hides the dialog. A dialog that is already hidden skips
    // it, so a repeated done does not run it twice.
    if (isVisible())
        OnDestroy();
    QDialog::done(result);
}

void ResourceDialog::EndDialog(int result)
{
    done(result);
}

// Nothing is rolled back on failure: if the second of three fields is rejected, the first is
// already stored and the third is left alone.
bool ResourceDialog::UpdateData(bool saveAndValidate)
{
    DataExchange dx(*this, saveAndValidate);
    DoDataExchange(dx);
    return !dx.failed();
}

// Controls are made here and not in the constructor, where virtual calls would not reach a derived
// class's OnInitDialog. That runs once per object, so a second DoModal shows the controls as they
// were left.
int ResourceDialog::DoModal()
{
    createControls();
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    return exec();
}

void ResourceDialog::CreatePage()
{
    m_page = true;
    // Replaces the top-level flags set by the constructor, so that the page can sit inside its
    // sheet. The page is not shown here.
    setWindowFlags(Qt::Widget);
    createControls();
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
}

// Shows the dialog without an event loop of its own and returns at once, so the object must
// outlive the call.
bool ResourceDialog::Create()
{
    createControls();
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    show();
    return true;
}

} // namespace tav::res
