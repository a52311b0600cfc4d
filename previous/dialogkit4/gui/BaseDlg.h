// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The base of the previous generation's dialogs: keys through its accelerator table (Return,
/// Ctrl+Return and Esc end the dialog as the settings say, Tab and Shift+Tab move between fields),
/// the read-only access mode, the focus, read-only and label colours, the engineering-unit labels
/// filled with the job's units, help contexts and tool tips, and the question when a modified
/// dialog is cancelled.
#pragma once

#include "basekit/DI_Gdi.h"
#include "previous/dialogkit4/Resources4.h"
#include "previous/dialogkit4/gui/ToolTips4.h"
#include "resources/sharedres/ResourceChain.h"
#include "resources/sharedres/gui/ResourceDialog.h"

#include <QSize>

class QListWidget;

namespace vq4 {

/// The window that has the focus now (the owner of a new dialog), or null.
QWidget* FocusWindow();

/// The help-cursor mode the main window enters on the context-help command (57669): the
/// cursor becomes the help cursor, and the next click into a previous-generation dialog posts the
/// help context of the control clicked (the dialog's own when no control is there) to the main
/// window (message 0x365). Escape or a click elsewhere ends it without help.
void BeginHelpMode();
void EndHelpMode();
bool InHelpMode();

namespace detail {
/// Makes the previous generation's resources current while a dialog's template is looked up.
struct PreviousResources
{
    PreviousResources();
    /// Makes the given resources current instead (null: the previous generation's).
    explicit PreviousResources(tav::res::ResourceHandle first);
    /// Makes the resources current again that were current before.
    void restoreResources() const;
    tav::res::ResourceHandle m_previous;
};
} // namespace detail

class BaseDlg : private detail::PreviousResources,
                public tav::res::ResourceDialog,
                public NkToolTipOwner
{
public:
    /// The dialog's owner is the window that has the focus now.
    /// @param templateId  the template, from the previous generation's resources first
    /// @param accessMode  0 read-only, any other value editable (callers use 2)
    BaseDlg(unsigned templateId, unsigned accessMode);
    /// The same with the owner given (null: none, for modeless dialogs).
    BaseDlg(unsigned templateId, unsigned accessMode, QWidget* parent);
    /// The same with the template looked up in an extension library's own resources first, so
    /// that its numbers do not meet another library's templates of the same number.
    BaseDlg(unsigned templateId,
            unsigned accessMode,
            QWidget* parent,
            tav::res::ResourceHandle templates);
    ~BaseDlg() override;

    unsigned GetAccessMode() const { return m_accessMode; }
    void AllowOnUpdateCommands(bool allow) { m_allowUpdateCmds = allow; }
    void SetModified() { m_modified = true; }
    bool IsModified() const { return m_modified; }

    /// Moves the focus to the next field that is not OK, Cancel or Help; that field's id.
    int GotoNextCtrl();
    /// Scrolls a list so that the row is visible: a row above the top becomes the top row, one
    /// below the last visible row becomes the last (possibly partly visible) row. False for a
    /// row outside the list (nothing scrolls).
    static bool MakeVisible(QListWidget* list, int index);
    /// Gives every control of the dialog the fixed-pitch font (once; a second call reuses it).
    void CreateCtrlFont();

    /// Dialog base units: horizontal in the low word, vertical in the high word.
    static unsigned GetDialogkitUnits();
    static void MapDlgRect(QRect& rect);
    static void MapDlgSize(QSize& size);
    static void MapDlgX(int& x);
    static void MapDlgY(int& y);

    /// The help context of a control: a typed control's help number, the dialog's for Help and
    /// the controls 1075 and 1137, else the control id (plus 0x50000, the dialog's plus 0x20000).
    unsigned GetCtrlHelpContext(const QWidget* control) const;
    /// The dialog's own help context.
    unsigned GetDialogHelpContext() const { return m_helpId + 0x20000u; }

    /// Runs a command as the accelerator table and the buttons give it.
    void OnCommand(int id) override;

    /// Translates a key through the accelerator table; true when it gave a command.
    bool PreTranslateKey(const QKeyEvent* key);

    /// Idle-time update: the typed controls apply their wanted states; false when switched off.
    bool OnKickIdle();
    /// The typed controls apply their pending enable, show and read-only changes.
    void UpdateDialogControls();

    /// A field got or lost the focus: its colours follow (RepaintEditBox).
    void OnEnSetFocus(QWidget* control);
    void OnEnKillFocus(QWidget* control);
    /// Gives the edit of that id the focus colours while it has the focus, the dialog's otherwise,
    /// and repaints it at once; nothing for a control that is no editable field.
    void RepaintEditBox(unsigned id);

    /// F1: the help of the control (the dialog's own for id -1).
    bool OnHelpInfo(int controlId, const QWidget* control);
    /// Issues the help of the pending context, or of the control that has the focus.
    bool OnCommandHelp();
    /// The help context of the control under a point of the dialog (help cursor); 0 for none.
    unsigned OnHelpHitTest(const QPoint& clientPoint);
    /// The tool under a client point: the visible control with an id there (see ToolHitTest).
    virtual int OnToolHitTest(const QPoint& point, NkToolInfo* ti) const;
    /// A control's tip: the string whose id is its help number, or its id when it has none.
    bool OnToolTipNotify(const NkToolInfo& tool, std::string& text) override;
    const NkToolTipCtrl& toolTip() const { return m_toolTip; }

protected:
    bool OnInitDialog() override;

    void OnReturn();
    void OnControlReturn();
    void OnEscape();
    void OnPrevField();
    void OnNextField();
    void OnClickedOK();
    void OnClickedCancel();
    void OnContextHelp();

    /// Posts a command to the dialog: it runs after the current handler has returned.
    void PostCommand(int id);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    /// A command posted to the dialog (PostMessage4 with 0x0111, the command in the low word of
    /// wParam, as a view's double-click posts OK) runs as the command of its control.
    bool event(QEvent* event) override;

    /// A page of a property sheet: read-only mode keeps its buttons and focus, and moving to
    /// the next field also skips the sheet's Apply button.
    bool m_page = false;
    void setAccessModeValue(unsigned mode) { m_accessMode = mode; }

private:
    /// F1 without modifiers asks for the help of the control that has the focus.
    bool helpKey(const QKeyEvent* key);
    /// The colours the labels and read-only edits are drawn in.
    void OnCtlColor();

    unsigned m_accessMode;
    unsigned m_helpId;
    /// The focus background, made once from the settings.
    CBrush m_focusBrush;
    COLORREF m_focusBkColor = 0;
    /// The background read-only edits are painted with, taken from the last dialog coloured.
    static COLORREF m_readOnlyBkColor;
    static CBrush m_readOnlyBkBrush;
    bool m_ctrlFont = false;
    bool m_allowUpdateCmds = false;
    bool m_modified = false;
    const tav::res::AcceleratorTable* m_accel = nullptr;
    NkToolTipCtrl m_toolTip;
    unsigned m_pendingHelpContext = 0;
};

} // namespace vq4
