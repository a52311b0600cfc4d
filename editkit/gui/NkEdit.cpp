// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Edit fields that filter the characters typed into them, with their edit commands.
#include "editkit/gui/NkEdit.h"

#include "editkit/EditChars.h"
#include "platform/WindowMessages.h"
#include "resources/sharedres/SharedRes.h"
#include "resources/sharedres/gui/ResourceDialog.h"
#include "resources/sharedres/gui/ResourceWidgets.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <cstdlib>

namespace tav {
CmdUI::~CmdUI() = default;
}

namespace tav::edit {
bool isWideAlnum(unsigned ch)
{
    return ch >= 128 && QChar::isLetterOrNumber(char32_t(ch));
}
} // namespace tav::edit

namespace {
using tav::edit::isWideAlnum;

/// The status-bar message that shows a command's prompt.
constexpr unsigned kSetMessageString = 0x0362;
} // namespace

quintptr NkEdit::s_nextViewer = 0;

NkEdit::NkEdit(int unitSet, unsigned helpContext)
    : m_unitkit(unitSet)
    , m_helpContext(helpContext)
{}

NkEdit::~NkEdit() = default;

bool NkEdit::IgnoreChar(unsigned ch)
{
    return tav::edit::isIgnoredChar(ch);
}

bool NkEdit::CharIsOK(unsigned)
{
    return true;
}

bool NkEdit::Validate(std::string&)
{
    return true;
}

bool NkEdit::Validate()
{
    std::string t = text().toStdString();
    return Validate(t);
}

int NkEdit::GetIntValue() const
{
    return std::atoi(text().toStdString().c_str());
}

bool NkEdit::acceptsText(const QString& typed)
{
    for (const char32_t ch : typed.toUcs4())
        if (!IgnoreChar(ch) && !CharIsOK(ch))
            return false;
    return true;
}

void NkEdit::keyPressEvent(QKeyEvent* event)
{
    // Shortcuts (paste among them) and keys without text pass; typed characters are filtered.
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!shortcut && !event->text().isEmpty() && !acceptsText(event->text())) {
        event->accept(); // dropped without a signal
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NkEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty() && !acceptsText(event->commitString())) {
        QInputMethodEvent empty;
        QLineEdit::inputMethodEvent(&empty);
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void NkEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    selectAll();
    if (isReadOnly()) {
        deselect();
        end(false);
    }
}

void NkEdit::Enable(bool enable)
{
    const bool on = m_state & StEnabled;
    if (enable && !on) {
        setEnabled(true);
        m_state |= StEnabled | StEnabledWanted;
    } else if (!enable && on) {
        setEnabled(false);
        m_state &= ~(StEnabled | StEnabledWanted);
    }
}

bool NkEdit::Visible(QRect& area, bool show)
{
    const bool on = m_state & StVisible;
    if (show == on)
        return false;
    setVisible(show);
    if (show)
        m_state |= StVisible | StVisibleWanted;
    else
        m_state &= ~(StVisible | StVisibleWanted);
    area |= QRect(mapToGlobal(QPoint(0, 0)), size());
    return true;
}

void NkEdit::ReadOnly(bool readOnly)
{
    const bool on = m_state & StReadOnly;
    if (readOnly == on)
        return;
    setReadOnly(readOnly);
    if (readOnly)
        m_state |= StReadOnly | StReadOnlyWanted;
    else
        m_state &= ~(StReadOnly | StReadOnlyWanted);
}

void NkEdit::OnUpdate(tav::CmdUI* ui)
{
    const bool enabled = m_state & StEnabled;
    const bool enabledWanted = m_state & StEnabledWanted;
    if (enabled && !enabledWanted) {
        if (ui)
            ui->Enable(false);
        m_state &= ~StEnabled;
    } else if (!enabled && enabledWanted) {
        if (ui)
            ui->Enable(true);
        m_state |= StEnabled;
    }
    const bool visible = m_state & StVisible;
    const bool visibleWanted = m_state & StVisibleWanted;
    if (visible && !visibleWanted) {
        setVisible(false);
        update();
        m_state &= ~StVisible;
    } else if (!visible && visibleWanted) {
        setVisible(true);
        update();
        m_state |= StVisible;
    }
    const bool readOnly = m_state & StReadOnly;
    const bool readOnlyWanted = m_state & StReadOnlyWanted;
    if (readOnly && !readOnlyWanted) {
        setReadOnly(false);
        m_state &= ~StReadOnly;
    } else if (!readOnly && readOnlyWanted) {
        setReadOnly(true);
        m_state |= StReadOnly;
    }
}

bool NkEdit::SubclassDlgItem(unsigned id, tav::res::ResourceDialog* parent)
{
    return parent && parent->replaceItem(int(id), this);
}

void NkEdit::OnEditUndo()
{
    undo();
}
void NkEdit::OnEditCut()
{
    cut();
}
void NkEdit::OnEditCopy()
{
    copy();
}
void NkEdit::OnEditPaste()
{
    paste();
}
void NkEdit::OnEditClear()
{
    del();
}
void NkEdit::OnEditSelectAll()
{
    selectAll();
}

bool NkEdit::OnUpdateEditUndo() const
{
    return !isReadOnly() && isUndoAvailable();
}
bool NkEdit::OnUpdateEditCut() const
{
    return !isReadOnly() && hasSelectedText();
}
bool NkEdit::OnUpdateEditCopy() const
{
    return hasSelectedText();
}
bool NkEdit::OnUpdateEditPaste() const
{
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    return !isReadOnly() && mime && mime->hasText();
}
bool NkEdit::OnUpdateEditClear() const
{
    return OnUpdateEditCut();
}
bool NkEdit::OnUpdateEditSelectAll() const
{
    return !text().isEmpty();
}

bool NkEdit::OnCommand(unsigned id)
{
    switch (id) {
    case NkCmdEditUndo:
        OnEditUndo();
        return true;
    case NkCmdEditCut:
        OnEditCut();
        return true;
    case NkCmdEditCopy:
        OnEditCopy();
        return true;
    case NkCmdEditPaste:
        OnEditPaste();
        return true;
    case NkCmdEditClear:
        OnEditClear();
        return true;
    case NkCmdEditSelectAll:
        OnEditSelectAll();
        return true;
    default:
        return false;
    }
}

bool NkEdit::IsCommandEnabled(unsigned id) const
{
    switch (id) {
    case NkCmdEditUndo:
        return OnUpdateEditUndo();
    case NkCmdEditCut:
        return OnUpdateEditCut();
    case NkCmdEditCopy:
        return OnUpdateEditCopy();
    case NkCmdEditPaste:
        return OnUpdateEditPaste();
    case NkCmdEditClear:
        return OnUpdateEditClear();
    case NkCmdEditSelectAll:
        return OnUpdateEditSelectAll();
    default:
        return false; // items without a handler here are shown disabled
    }
}

QMenu* NkEdit::CreateContextMenu(QWidget* parent)
{
    const tav::res::MenuResource* menu = nullptr;
    {
        // The edit menu lives in the shared resource library; any module of the chain may hold it.
        menu = tav::res::findMenu(139);
        if (!menu)
            menu = GetTVRNResourceHandle()->menu(139);
    }
    if (!menu || menu->items.empty())
        return nullptr;
    QMenu* popup = tav::res::createPopupMenu(menu->items.front(), parent);
    for (QAction* a : popup->actions()) {
        if (a->isSeparator())
            continue;
        const unsigned id = a->data().toUInt();
        a->setEnabled(IsCommandEnabled(id));
        QObject::connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
        QObject::connect(a, &QAction::hovered, this,
                         [id] { tav::postWindowMessage(kSetMessageString, long(id), 0); });
    }
    return popup;
}

void NkEdit::contextMenuEvent(QContextMenuEvent* event)
{
    if (QWidget* frame = window())
        frame->activateWindow();
    setFocus();
    QMenu* popup = CreateContextMenu(this);
    if (popup) {
        popup->exec(mapToGlobal(rect().topRight())); // at the field's upper right corner
        delete popup;
    }
    event->accept();
}

void NkEdit::OnChangeCbChain(quintptr removed, quintptr next)
{
    if (removed == s_nextViewer)
        s_nextViewer = next;
    else if (s_nextViewer)
        tav::postWindowMessage(0x030D /* the chain-change notice */, long(removed), long(next));
}

NkPosIntEdit::NkPosIntEdit()
    : NkEdit(0, 0)
{}

bool NkPosIntEdit::CharIsOK(unsigned ch)
{
    return tav::edit::isPosIntChar(ch);
}

NkFloatEdit::NkFloatEdit(int unitSet)
    : NkEdit(unitSet, 0)
{}

bool NkFloatEdit::CharIsOK(unsigned ch)
{
    return tav::edit::isFloatChar(ch);
}

NkFileNameEdit::NkFileNameEdit()
    : NkEdit(0, 0)
{}

bool NkFileNameEdit::CharIsOK(unsigned ch)
{
    return isWideAlnum(ch) || tav::edit::isFileNameChar(ch);
}

bool NkFileNameEdit::SubclassDlgItem(unsigned id, tav::res::ResourceDialog* parent)
{
    if (!NkEdit::SubclassDlgItem(id, parent))
        return false;
    setMaxLength(32);
    return true;
}

NkFileSpecEdit::NkFileSpecEdit()
    : NkEdit(0, 0)
{}

bool NkFileSpecEdit::CharIsOK(unsigned ch)
{
    return isWideAlnum(ch) || tav::edit::isFileSpecChar(ch);
}

bool NkFileSpecEdit::SubclassDlgItem(unsigned id, tav::res::ResourceDialog* parent)
{
    if (!NkEdit::SubclassDlgItem(id, parent))
        return false;
    setMaxLength(12);
    return true;
}

NkPathSpecEdit::NkPathSpecEdit()
    : NkEdit(0, 0)
{}

bool NkPathSpecEdit::CharIsOK(unsigned ch)
{
    return isWideAlnum(ch) || tav::edit::isPathSpecChar(ch);
}

void DDX_NkEditText(tav::res::DataExchange& dx, int id, std::string& value)
{
    if (dx.failed())
        return;
    tav::res::DDX_Text(dx, id, value);
    if (!dx.saving())
        return;
    if (auto* edit = dx.dialog().itemAs<NkEdit>(id))
        if (!edit->Validate(value)) {
            value.clear();
            dx.fail(id);
        }
}
