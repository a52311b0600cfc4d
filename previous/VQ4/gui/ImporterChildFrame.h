// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The importer's child frame of the previous libraries' documents: the document's view with a
/// tool bar and a status bar of its own, the caption and bar toggles stored under the view keys,
/// the frame's toggle flag, a busy flag that keeps the frame open, and the big-view rule that
/// lets a template's only document fill the client area when it is first shown. The frame owns
/// the view and the document.
#pragma once

#include "previous/basekit4/gui/NkTitleBar.h"

#include <QMainWindow>
#include <QTimer>

#include <functional>
#include <map>
#include <string>
#include <vector>

class NkScrollView;
class QAction;
class QMdiSubWindow;

// In the previous generation's namespace: the current chart windows' frame class has the same
// name and shares the program.
namespace vq4 {

class CChildFrame : public QMainWindow, public vq4::CFrameCmdUpdate
{
public:
    /// The frame of a view (taken) over a document that deleteDocument disposes of after the
    /// view has gone; the bars follow the view settings (hidden when they say No).
    CChildFrame(::NkScrollView* view, std::function<void()> deleteDocument);
    ~CChildFrame() override;

    /// The view; null once a library has deleted it (the frame then closes).
    ::NkScrollView* View() const { return m_view; }

    /// The document's title; the frame's title is it with the shown indicators behind it.
    void SetDocTitle(const std::string& title);
    const std::string& DocTitle() const { return m_docTitle; }
    /// The idle update of the title bar's indicator, the report's page (57338), shown while
    /// the toggle flag is set.
    void UpdateTitleIndicators() { m_titleBar.OnIdleUpdate(this, 1); }
    /// The idle update of the status bar's panes from the view (a drawing's dynamic time,
    /// cursor position, grid size and keyboard step, a report's page).
    void UpdatePanes();
    bool OnUpdateCmdUI(vq4::CCmdUI& ui) override;
    void OnUpdateFrameTitle(bool addToTitle) override;

    /// The frame's own commands: the caption (42954), tool bar (43423) and status bar (43424)
    /// toggles and the toggle flag (1522); false for any other number.
    bool OnCommand(unsigned id);
    /// Whether a command of the frame is enabled: 57338 only while the toggle flag is set;
    /// -1 for a number that is not the frame's.
    int IsCommandEnabled(unsigned id) const;
    QAction* ToggleAction(unsigned id) const;
    int GetToggleFlag() const { return m_toggleFlag; }

    /// The busy flag that the hosted libraries set and clear around long operations.
    void SetBusy(int busy) { m_busy = busy; }
    int IsBusy() const { return m_busy; }
    /// What the document says to a close (false keeps the frame open).
    void SetCloseCheck(std::function<bool()> check) { m_closeCheck = std::move(check); }
    /// Marks the frame to take the whole client area when it is first shown.
    void SetFillOnFirstShow(int fill) { m_fillOnFirstShow = fill; }

    /// The texts of the status bar's panes, in order.
    std::vector<std::string> PaneTexts() const;

    /// A run view's menu bar (menu 135): its top-level positions 0 to 14 and the item of a
    /// command (null when the frame has no such item).
    const std::vector<QAction*>& RunMenus() const { return m_runMenus; }
    QAction* RunMenuItem(unsigned id) const;
    /// Greys or enables a top-level position of the run menu, as the run view's menu rule asks.
    void EnableRunMenu(int position, bool enabled);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildRunMenus();
    void updateRunMenu(class QMenu* menu);
    void toggleCaption();
    void toggleBar(QWidget* bar, unsigned id, const char* key);

    ::NkScrollView* m_view;
    std::function<void()> m_deleteDocument;
    std::function<bool()> m_closeCheck;
    class QToolBar* m_toolBar = nullptr;
    std::vector<class QLabel*> m_panes;
    std::map<unsigned, QAction*> m_toggles;
    std::vector<QAction*> m_runMenus;
    std::map<unsigned, QAction*> m_runItems;
    int m_busy = 0;
    int m_fillOnFirstShow = 0;
    int m_toggleFlag = 1;
    std::string m_docTitle;
    vq4::NkTitleBar m_titleBar;
    QTimer m_idle;
};

} // namespace vq4

/// The frame in a sub-window, or null.
vq4::CChildFrame* ChildFrameOf(QMdiSubWindow* sub);
