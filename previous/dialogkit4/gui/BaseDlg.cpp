// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's dialog base.
#include "previous/dialogkit4/gui/BaseDlg.h"

#include "basekit/MsgBoxes.h"
#include "basekit/SysSettings.h"
#include "editkit/gui/NkEdit.h"
#include "platform/WindowMessages.h"
#include "previous/dialogkit4/Resources4.h"
#include "previous/dialogkit4/gui/Combos4.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dialogkit4/gui/PostedMessage4.h"
#include "previous/unitkit4/EUConvert4.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace vq4 {
namespace {

// The dialog base turns keys, button clicks and posted messages into command numbers and runs them
// in one place, OnCommand. Keys arrive through an event filter on the controls or through
// keyPressEvent, and pass the accelerator table before the F1 help. Commands that end the dialog
// from a key are posted, so the key handler returns first. Construction switches the current
// resources and must switch them back; start-up then installs the filter, applies read-only mode,
// colours the controls and adds the tips. Help requests from keys and from the help-cursor mode
// end as a message to the main window carrying a context number.
constexpr unsigned kYesNoCancel = 3;
constexpr unsigned kQuestion = 0x20;
constexpr unsigned kFirstUnitLabel = 42001;
constexpr int kApplyNow = 12321;

// A COLORREF keeps red in its lowest byte, the reverse of the usual RGB hex order: 0x0000FF gives
// (255, 0, 0), pure red.
QColor fromColorRef(unsigned long c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

/// The direct children of the dialog that carry a control id, in creation order.
std::vector<QWidget*> controls(const QWidget* dialog)
{
    // Collected afresh on each call, so controls added later are found by the next call.
    // Grandchildren are left out.
    std::vector<QWidget*> out;
    for (QObject* o : dialog->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && tav::res::ResourceDialog::controlId(w) != 0)
            out.push_back(w);
    return out;
}

/// The key as the accelerator tables write it: a virtual key and the modifier bits.
bool virtualKey(const QKeyEvent* key, unsigned& vk, unsigned& mods)
{
    mods = 0;
    if (key->modifiers() & Qt::ControlModifier)
        mods |= tav::res::AccCtrl;
    if (key->modifiers() & Qt::ShiftModifier)
        mods |= tav::res::AccShift;
    if (key->modifiers() & Qt::AltModifier)
        mods |= tav::res::AccAlt;
    // Only Return, Escape, Tab and F1 to F12 are translated, F3 becoming 0x70 + 2 = 0x72. A table
    // entry for another key can't be reached from here, because the function returns false for it.
    const int k = key->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter)
        vk = 0x0D;
    else if (k == Qt::Key_Escape)
        vk = 0x1B;
    else if (k == Qt::Key_Tab)
        vk = 0x09;
    else if (k == Qt::Key_Backtab) {
        // Qt reports Shift+Tab as a key of its own. It is turned back into Tab with the Shift bit,
        // which is how the table lists it.
        vk = 0x09;
        mods |= tav::res::AccShift;
    } else if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        vk = 0x70 + unsigned(k - Qt::Key_F1);
    else
        return false;
    return true;
}

} // namespace

QWidget* FocusWindow()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr;
}

// This struct is the first base of BaseDlg, so its constructor runs before ResourceDialog's, which
// needs the right resources current when it gets the template id.
detail::PreviousResources::PreviousResources()
    : m_previous(tav::res::currentResourceHandle())
{
    tav::res::setCurrentResourceHandle(GetVQ4ResourceHandle());
}

detail::PreviousResources::PreviousResources(tav::res::ResourceHandle first)
    : m_previous(tav::res::currentResourceHandle())
{
    tav::res::setCurrentResourceHandle(first ? first : GetVQ4ResourceHandle());
}

void detail::PreviousResources::restoreResources() const
{
    // No destructor does this. The constructor of the dialog that made the switch has to call it
    // once its template has been looked up, or later lookups elsewhere would use the wrong
    // resources.
    tav::res::setCurrentResourceHandle(m_previous);
}

BaseDlg::BaseDlg(unsigned templateId, unsigned accessMode)
    : BaseDlg(templateId,
              accessMode,
              QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr)
{}

BaseDlg::BaseDlg(unsigned templateId, unsigned accessMode, QWidget* parent)
    : BaseDlg(templateId, accessMode, parent, nullptr)
{}

// The other two constructors end up here. With null templates the previous generation's resources
// are used.
BaseDlg::BaseDlg(unsigned templateId,
                 unsigned accessMode,
                 QWidget* parent,
                 tav::res::ResourceHandle templates)
    : PreviousResources(templates)
    , ResourceDialog(templateId, parent)
    , m_accessMode(accessMode)
    , m_helpId(templateId)
{
    // Read straight from the VQ4 handle, not from the current resources, so a dialog with an
    // extension library's template still gets the common keys.
    m_accel = GetVQ4ResourceHandle()->accelerators(208);
    m_focusBrush.CreateSolidBrush(COLORREF(GetFocusBkColor()));
    LOGBRUSH brush;
    // The colour is read back from the brush and kept as a plain number for RepaintEditBox. If the
    // brush can't be read it stays 0.
    if (m_focusBrush.GetLogBrush(&brush))
        m_focusBkColor = brush.lbColor;
    restoreResources();
}

BaseDlg::~BaseDlg() = default;

COLORREF BaseDlg::m_readOnlyBkColor = 0;
CBrush BaseDlg::m_readOnlyBkBrush;

bool BaseDlg::OnInitDialog()
{
    // The walks over the children below need the controls in place, so a derived dialog that adds
    // its own must do so before calling this method.
    bool result = ResourceDialog::OnInitDialog();
    // A key press goes to the focused control first. The filter lets the dialog see it before the
    // control uses it up, and also reports the focus changes of the edits.
    for (QWidget* w : controls(this))
        w->installEventFilter(this);
    EnumEngLabels().EnumChildWindows(this, false);
    if (m_accessMode == 0) {
        if (!m_page)
            if (QWidget* ok = item(IdOK4))
                ok->hide();
        EnumReadOnly().EnumChildWindows(this, false);
        if (!m_page)
            if (QWidget* cancel = item(IdCancel4)) {
                // The focus has been set here, so the result becomes false to tell the caller not
                // to choose a first field itself.
                cancel->setFocus();
                result = false;
            }
    }
    OnCtlColor();
    m_toolTip.Create(this, TTS_ALWAYSTIP);
    EnumAddTools(m_toolTip).EnumChildWindows(this, false);
    return result;
}

// Runs once, at start-up. The colours go into the palettes then, so a later change of the settings
// doesn't reach an open dialog through this method.
void BaseDlg::OnCtlColor()
{
    const int size = GetEUTableSize();
    const unsigned long labelColor = GetEULabelColor();
    const unsigned long requiredColor = GetRequiredLabelColor();
    const QColor readOnlyFg = fromColorRef(GetReadOnlyFgColor());
    // The dialog's background is what read-only edits are painted with.
    const QColor window = palette().color(QPalette::Window);
    m_readOnlyBkColor = RGB(window.red(), window.green(), window.blue());
    m_readOnlyBkBrush.CreateSolidBrush(m_readOnlyBkColor);
    for (QWidget* w : controls(this)) {
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            if (m_accessMode == 0) {
                QPalette pal = edit->palette();
                pal.setColor(QPalette::Base, fromColorRef(m_readOnlyBkColor));
                pal.setColor(QPalette::Text, readOnlyFg);
                edit->setPalette(pal);
            }
            continue;
        }
        auto* label = qobject_cast<QLabel*>(w);
        if (!label)
            continue;
        const int id = controlId(w);
        QPalette pal = label->palette();
        // By the label's own template control: unnamed labels all have the id 65535.
        if (controlStyle(w) & tav::res::CsNotify) {
            // A required label.
            pal.setColor(QPalette::WindowText, fromColorRef(requiredColor));
            label->setPalette(pal);
        } else if ((id & 0xFFFF) != 0xFFFF && id >= int(kFirstUnitLabel) &&
                   id < int(kFirstUnitLabel) + size) {
            // With a table of 10 units the ids 42001 to 42010 count as unit labels. A required
            // label in that range has already been taken by the branch above and keeps the
            // required colour.
            pal.setColor(QPalette::WindowText, fromColorRef(labelColor));
            label->setPalette(pal);
        }
    }
}

bool BaseDlg::OnToolTipNotify(const NkToolInfo& tool, std::string& text)
{
    const auto* control = static_cast<const QWidget*>(tool.uId);
    // The low word drops the 0x50000 or 0x20000 that was added for help. Control 1768 has the
    // context 0x506E8, and 0x6E8 is 1768 again, the number of the string.
    const unsigned id = GetCtrlHelpContext(control) & 0xFFFFu;
    text = ToolTipString(id, this);
    return true;
}

bool BaseDlg::OnHelpInfo(int id, const QWidget* control)
{
    // The context is left in m_pendingHelpContext, where OnCommandHelp picks it up instead of
    // asking for the focused control.
    m_pendingHelpContext =
        id == -1 || !control ? GetDialogHelpContext() : GetCtrlHelpContext(control);
    return OnCommandHelp();
}

bool BaseDlg::OnCommandHelp()
{
    if (m_pendingHelpContext == 0)
        m_pendingHelpContext =
            focusWidget() ? GetCtrlHelpContext(focusWidget()) : GetDialogHelpContext();
    // The main window opens the help of the context.
    const bool result = tav::postWindowMessage(CmdCommandHelp4, 0, long(m_pendingHelpContext));
    // Zero means that nothing is pending. Without the reset the next help command would repeat
    // this context whatever has the focus.
    m_pendingHelpContext = 0;
    return result;
}

int BaseDlg::OnToolHitTest(const QPoint& point, NkToolInfo* ti) const
{
    return ToolHitTest(const_cast<BaseDlg*>(this), point, ti);
}

unsigned BaseDlg::OnHelpHitTest(const QPoint& clientPoint)
{
    EnumHitTest hit(mapToGlobal(clientPoint));
    hit.EnumChildWindows(this, false);
    // Zero stands for no control at the point; the help-cursor filter then falls back to the
    // dialog's own context.
    return hit.GetHitCtrlHWND() ? GetCtrlHelpContext(hit.GetHitCtrlHWND()) : 0;
}

void BaseDlg::OnEnSetFocus(QWidget* control)
{
    RepaintEditBox(unsigned(controlId(control)));
}

void BaseDlg::OnEnKillFocus(QWidget* control)
{
    RepaintEditBox(unsigned(controlId(control)));
}

void BaseDlg::RepaintEditBox(unsigned id)
{
    auto* edit = qobject_cast<QLineEdit*>(item(int(id)));
    // Read-only edits keep the colours OnCtlColor gave them, so the focus must not repaint them.
    if (!edit || edit->isReadOnly() || m_accessMode == 0)
        return;
    QPalette pal = edit->palette();
    // Qt has already moved the focus when it sends either focus event, so this one test serves
    // both gaining and losing it.
    if (edit->hasFocus()) {
        pal.setColor(QPalette::Base, fromColorRef(m_focusBkColor));
        pal.setColor(QPalette::Text, fromColorRef(GetFocusFgColor()));
    } else {
        // The dialog's whole palette replaces the edit's, so other colours set on the edit before
        // are lost as well.
        pal = palette();
    }
    edit->setPalette(pal);
    edit->repaint();
}

unsigned BaseDlg::GetCtrlHelpContext(const QWidget* control) const
{
    // A typed control's own number wins if it isn't zero: 300 gives 0x5012C. With zero, control
    // falls through to the id below.
    if (auto* e = dynamic_cast<const ::NkEdit*>(control)) {
        if (e->GetHelpContext() != 0)
            return e->GetHelpContext() + 0x50000u;
    } else if (auto* c = dynamic_cast<const NkComboBox*>(control)) {
        if (c->GetHelpContext() != 0)
            return c->GetHelpContext() + 0x50000u;
    } else if (auto* b = dynamic_cast<const NkButton*>(control)) {
        if (b->GetHelpContext() != 0)
            return b->GetHelpContext() + 0x50000u;
    }
    const int id = controlId(control);
    if (id == IdHelp4 || id == 1075 || id == 1137)
        return GetDialogHelpContext();
    return unsigned(id) + 0x50000u;
}

void BaseDlg::OnCommand(int id)
{
    switch (id) {
    case CmdReturn:
        OnReturn();
        return;
    case CmdControlReturn:
        OnControlReturn();
        return;
    case CmdEscape:
        OnEscape();
        return;
    case CmdPrevField:
        OnPrevField();
        return;
    case CmdNextField:
        OnNextField();
        return;
    case IdOK4:
        OnClickedOK();
        return;
    case IdCancel4:
        OnClickedCancel();
        return;
    case CmdContextHelp4:
        OnContextHelp();
        return;
    case NkEdit::CmdUnitkitConverter:
    case NkEdit::CmdTavrinoCalculator:
        // The application hands these to the typed edit that has the focus.
        if (auto* edit = dynamic_cast<NkEdit*>(focusWidget()))
            edit->OnCommand(unsigned(id));
        // The command counts as handled even when the focus is not on a typed edit, and then
        // nothing happens.
        return;
    default:
        ResourceDialog::OnCommand(id);
    }
}

void BaseDlg::PostCommand(int id)
{
    // The zero timer fires on a later pass of the event loop. Since the dialog is its context
    // object, Qt drops the call if the dialog is destroyed first.
    QTimer::singleShot(0, this, [this, id] { OnCommand(id); });
}

void BaseDlg::OnReturn()
{
    // When the settings don't let Return close the dialog, it moves on to the next field, passing
    // over the buttons.
    if (AllowEnter())
        PostCommand(IdOK4);
    else
        GotoNextCtrl();
}

void BaseDlg::OnControlReturn()
{
    // OK is hidden in a read-only dialog, so there Ctrl+Return closes it through Cancel.
    PostCommand(m_accessMode == 0 ? IdCancel4 : IdOK4);
}

void BaseDlg::OnEscape()
{
    if (AllowEsc())
        PostCommand(IdCancel4);
}

void BaseDlg::OnPrevField()
{
    focusNextPrevChild(false);
}

void BaseDlg::OnNextField()
{
    focusNextPrevChild(true);
}

void BaseDlg::OnClickedOK()
{
    ResourceDialog::OnOK();
}

void BaseDlg::OnClickedCancel()
{
    // The flag is set only by SetModified, so a dialog that wants the question must call it on
    // each change that matters.
    if (!m_modified) {
        ResourceDialog::OnCancel();
        return;
    }
    int answer = 0;
    {
        // The message number belongs to the VQ4 resources. The scope ends before OnOK or OnCancel
        // runs, so those see the resources that were current before.
        tav::res::ResourceScope scope(GetVQ4ResourceHandle());
        answer = BeepMsgBox(42798, kYesNoCancel, kQuestion, 0);
    }
    // Any answer other than 6 or 7 leaves the dialog open with its changes.
    if (answer == 6) // Yes: saved as OK
        ResourceDialog::OnOK();
    else if (answer == 7) // No
        ResourceDialog::OnCancel();
}

void BaseDlg::OnContextHelp()
{
    // The main window puts the application into help-cursor mode.
    tav::postWindowMessage(CmdHelpMode, 0, 0);
}

int BaseDlg::GotoNextCtrl()
{
    // One full round at most, so that a dialog with only buttons cannot loop.
    const size_t limit = controls(this).size() + 1;
    int id = 0;
    for (size_t i = 0; i < limit; ++i) {
        focusNextPrevChild(true);
        id = controlId(focusWidget());
        if (id != IdOK4 && id != IdCancel4 && id != IdHelp4 && !(m_page && id == kApplyNow))
            break;
    }
    // If the round ends without finding a field, this is the id of whatever control the focus
    // reached last, which can be a button.
    return id;
}

bool BaseDlg::MakeVisible(QListWidget* list, int index)
{
    if (!list || index < 0 || index >= list->count())
        return false;
    // In this mode the scroll bar counts rows. The comparisons with index below would be
    // meaningless if it counted pixels.
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    QScrollBar* bar = list->verticalScrollBar();
    const int top = bar->value();
    if (top > index) {
        bar->setValue(index);
        return true;
    }
    // The rows that fit, a partly visible one included.
    const int itemHeight = std::max(1, list->sizeHintForRow(0));
    // Rounds up: a viewport of 100 pixels with rows of 16 gives 115 / 16 = 7 rows. From top row 0,
    // index 10 then lies below row 6, and the bar moves to 10 - 6 = 4, which shows rows 4 to 10.
    const int rows = (list->viewport()->height() + itemHeight - 1) / itemHeight;
    if (top + rows - 1 < index)
        bar->setValue(index - (rows - 1));
    return true;
}

void BaseDlg::CreateCtrlFont()
{
    if (m_ctrlFont)
        return;
    m_ctrlFont = true;
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    // Reaches nested children too, but only those that exist now. Controls created afterwards keep
    // the dialog's font, and the flag above stops a second call from changing them.
    for (QWidget* w : findChildren<QWidget*>())
        w->setFont(fixed);
}

unsigned BaseDlg::GetDialogkitUnits()
{
    return 6u | (13u << 16);
}

void BaseDlg::MapDlgRect(QRect& rect)
{
    rect = mapDialogRect(rect.x(), rect.y(), rect.width(), rect.height());
}

void BaseDlg::MapDlgSize(QSize& size)
{
    const QRect r = mapDialogRect(0, 0, size.width(), size.height());
    size = r.size();
}

void BaseDlg::MapDlgX(int& x)
{
    x = mapDialogRect(x, 0, 0, 0).x();
}

void BaseDlg::MapDlgY(int& y)
{
    y = mapDialogRect(0, y, 0, 0).y();
}

bool BaseDlg::OnKickIdle()
{
    // Off by default; a dialog has to call AllowOnUpdateCommands(true) to get idle updates.
    if (!m_allowUpdateCmds)
        return false;
    UpdateDialogControls();
    return true;
}

void BaseDlg::UpdateDialogControls()
{
    for (QWidget* w : controls(this)) {
        if (auto* e = dynamic_cast<::NkEdit*>(w))
            e->OnUpdate(nullptr);
        else if (auto* c = dynamic_cast<NkComboBox*>(w))
            c->OnUpdate(nullptr);
    }
}

bool BaseDlg::PreTranslateKey(const QKeyEvent* key)
{
    unsigned vk = 0, mods = 0;
    // False hands the key on to normal handling, so a missing table only switches the shortcuts
    // off.
    if (!m_accel || !virtualKey(key, vk, mods))
        return false;
    const unsigned command = m_accel->command(vk, mods);
    if (command == 0)
        return false;
    OnCommand(int(command));
    return true;
}

bool BaseDlg::helpKey(const QKeyEvent* key)
{
    // Both callers try the accelerator table first, so an entry for plain F1 there would take
    // precedence over this help.
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return false;
    const QWidget* focus = focusWidget();
    OnHelpInfo(focus ? controlId(focus) : -1, focus);
    return true;
}

bool BaseDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the key from the control. That is why Return or Tab doesn't act a
    // second time in the field.
    if (event->type() == QEvent::KeyPress && (PreTranslateKey(static_cast<QKeyEvent*>(event)) ||
                                              helpKey(static_cast<QKeyEvent*>(event))))
        return true;
    // The focus events are only observed. They go on to the base and the edit, which needs them
    // for its cursor and selection.
    if (auto* w = qobject_cast<QLineEdit*>(watched)) {
        if (event->type() == QEvent::FocusIn)
            OnEnSetFocus(w);
        else if (event->type() == QEvent::FocusOut)
            OnEnKillFocus(w);
    }
    return ResourceDialog::eventFilter(watched, event);
}

bool BaseDlg::event(QEvent* event)
{
    if (event->type() == PostedMessage::eventType()) {
        const auto* posted = static_cast<const PostedMessage*>(event);
        if (posted->m_message == 0x0111) {
            // Only the low word is the command: a wParam of 0x20001 runs command 1.
            OnCommand(int(posted->m_wParam & 0xFFFF));
            return true;
        }
    }
    return ResourceDialog::event(event);
}

void BaseDlg::keyPressEvent(QKeyEvent* event)
{
    // Covers keys that reach the dialog itself, which the filter on its controls doesn't see.
    if (PreTranslateKey(event) || helpKey(event))
        return;
    ResourceDialog::keyPressEvent(event);
}

// ---- help-cursor mode ----

namespace {

/// Watches the application while the help cursor is up.
class HelpModeFilter : public QObject
{
public:
    // Installed on the application object, it is offered the events of all windows, so whatever
    // doesn't concern the mode must be passed on with false.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        if (t == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            EndHelpMode();
            return true;
        }
        if (t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick)
            return true; // the click that ends the mode does nothing else
        // Qt delivers a mouse press to the native window object before the widget. Ending the mode
        // on that first delivery would lose the widget that was clicked.
        if (t != QEvent::MouseButtonPress || !watched->isWidgetType())
            return false;
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint global = e->globalPosition().toPoint();
        BaseDlg* dialog = nullptr;
        // Climbs from the clicked widget to the nearest dialog of this generation. If there is
        // none, the mode ends without help.
        for (auto* w = static_cast<QWidget*>(watched); w && !dialog; w = w->parentWidget())
            dialog = dynamic_cast<BaseDlg*>(w);
        EndHelpMode();
        if (dialog) {
            unsigned context = dialog->OnHelpHitTest(dialog->mapFromGlobal(global));
            if (context == 0)
                context = dialog->GetDialogHelpContext();
            tav::postWindowMessage(CmdCommandHelp4, 0, long(context));
        }
        return true;
    }
};

// Doubles as the mode flag: it is non-null exactly while the filter is installed and the cursor is
// overridden.
HelpModeFilter* s_helpMode = nullptr;

} // namespace

void BeginHelpMode()
{
    // Override cursors stack up in Qt, so entering twice would leave the help cursor behind after
    // a single EndHelpMode.
    if (s_helpMode || !qApp)
        return;
    s_helpMode = new HelpModeFilter;
    qApp->installEventFilter(s_helpMode);
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
}

void EndHelpMode()
{
    if (!s_helpMode)
        return;
    qApp->removeEventFilter(s_helpMode);
    // This is called from within the filter's own eventFilter, so deleting it at once would
    // destroy an object that is still running.
    s_helpMode->deleteLater();
    s_helpMode = nullptr;
    QApplication::restoreOverrideCursor();
}

bool InHelpMode()
{
    return s_helpMode != nullptr;
}

} // namespace vq4
