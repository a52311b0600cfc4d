// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The modal and modeless form frames: top-level windows that show a form document, their
/// process-wide stacks, the runners that open a form and wait for its end, and the keyboard
/// services of every running form (F6 unit conversion, F7 calculator, F1 help).
#pragma once

#include <QWidget>

#include <string>
#include <vector>

class CMyRunView;

/// Set when a modal frame closes; a form run waits for its own frame to close.
extern short HvwModalDone;

/// Common part of the two frame kinds.
class CHyperFormFrame : public QWidget
{
public:
    CMyRunView* view() const { return m_view; }

protected:
    CHyperFormFrame();
    /// Lays out the form: caption, the view, fixed size, centred on the main window and moved
    /// right and down by offset pixels.
    void layoutForm(CMyRunView* view, const std::string& caption, int offset);
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// The keyboard services for a key that went to the focus window.
    void keyService(int key, QWidget* focus);

    CMyRunView* m_view = nullptr;
};

class CHyperModalFrame : public CHyperFormFrame
{
public:
    ~CHyperModalFrame() override;

    /// Opens the form document at path in a new modal frame; with runLoop non-zero returns when the
    /// form has closed. False when the document could not be opened (reported).
    static bool GotoModal(const std::string& path, int runLoop);
    /// Raises and focuses the open modal frames, the topmost last.
    static void SetFocusIfModal();

    /// The open modal frames, first opened first.
    static std::vector<CHyperModalFrame*> m_stackOfModals;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CHyperModalFrame();
    bool m_closing = false;
    /// The form's own OK or Cancel closed the frame; any other close (the title bar's, Alt+F4)
    /// cancels the form.
    bool m_closedByForm = false;
};

class CHyperModelessFrame : public CHyperFormFrame
{
public:
    ~CHyperModelessFrame() override;

    /// Opens the form document in a modeless frame; refused while one is open. With runLoop
    /// non-zero returns when it has closed.
    static bool GotoModeless(const std::string& path, int runLoop);
    static void SetFocusIfModeless();
    static void ShowModeless(int nCmdShow);
    /// Closes the frame as its close box does.
    void Close();

    static std::vector<CHyperModelessFrame*> m_stackOfModeless;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CHyperModelessFrame();
};

/// Raises and focuses the open modal frames (the main window calls it when it gets the focus).
void HvwSetFocusIfModal();
/// Shows the topmost modeless frame: 5 shows it, 8 shows it without activating it, 0 hides it.
void ShowModeless(int nCmdShow);
/// Enables or disables the topmost modeless frame.
void EnableModeless(int bEnable);
/// Asks the first open modeless frame to close.
void DeleteModeless();

/// The application's main window, which form frames disable while they are open (not owned).
void SetFormMainWindow(QWidget* mainWindow);
QWidget* GetFormMainWindow();

/// Starts the form dialog layer in a program with windows: forms run in the frames above.
void InitVQXDlgDLL();

namespace tav {
/// The help id that F1 asks for in a view: that of the enabled focused object, else the first
/// non-zero one of the form, else 2001.
int formHelpId(const CMyRunView& view, const QWidget* focus);
} // namespace tav
