// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's property pages and sheets: pages with the dialog base's behaviour
/// that hand Return, Ctrl+Return and Esc to their sheet; a sheet with the dialog base's keys and
/// access mode and its own OK and Cancel (or Close) buttons; and tabs that can be disabled, are
/// skipped by the keys and cannot be chosen.
#pragma once

#include "basekit/DI_Gdi.h"
#include "previous/dialogkit4/gui/BaseDlg.h"
#include "resources/sharedres/gui/ResourceSheet.h"

#include <string>
#include <vector>

class QKeyEvent;
class QPushButton;
class QTabWidget;

namespace vq4 {

class BasePage : public BaseDlg
{
public:
    BasePage(unsigned templateId, unsigned accessMode);
    /// The same with the template looked up in an extension library's own resources first.
    BasePage(unsigned templateId, unsigned accessMode, tav::res::ResourceHandle templates);
    /// Before the page is created: its read-only or editable mode.
    void SetAccessMode(unsigned mode);
    void OnCommand(int id) override;
    /// The dialog base's tool, marked to show its tip even while the page is not active.
    int OnToolHitTest(const QPoint& point, NkToolInfo* ti) const override;
    /// Whether the user changed the page since the last Apply.
    bool IsPageModified() const { return m_pageModified; }
    void SetPageModified(bool modified) { m_pageModified = modified; }

private:
    bool m_pageModified = false;
};

/// The sheet's tabs: each can be disabled, which draws it embossed in grey and keeps it from
/// being chosen. The tabs' labels are drawn by DrawItem.
class BaseTabCtrl
{
public:
    BaseTabCtrl();
    virtual ~BaseTabCtrl();
    BaseTabCtrl(const BaseTabCtrl&) = delete;
    BaseTabCtrl& operator=(const BaseTabCtrl&) = delete;

    /// Attaches to the sheet's tabs; every tab enabled, the labels drawn here. False without
    /// tabs.
    bool SubclassDlgItem(QTabWidget* tabs);
    /// The old state; a change repaints the tab.
    bool EnableTab(int index, bool enable);
    virtual bool IsTabEnabled(int index) const;
    /// Draws the label of a tab: the button face, then the text a pixel right and 4 down.
    virtual void DrawItem(CDC* dc, int index, const CRect& itemRect);
    /// Centred text: enabled in the button-text colour, disabled embossed (highlight, then grey
    /// a pixel up and left).
    virtual void OnDrawText(CDC* dc, CRect rect, const std::string& text, bool disabled);
    /// A click at the tab bar's point: true (the change refused) when it lies on a disabled tab.
    bool OnSelChanging(const QPoint& point);
    bool SetActiveTab(int index);
    /// The next (or previous) enabled tab after from, wrapping when asked; -1 for none.
    int NextEnabledTab(int from, bool wrap) const;
    int PrevEnabledTab(int from, bool wrap) const;
    /// Ctrl+Page Up, Ctrl+Page Down and Ctrl+(Shift+)Tab switch tabs; true when handled.
    bool TranslatePropSheetMsg(const QKeyEvent* key);
    /// Left and Right on the tabs: the previous or next enabled tab without wrapping; always
    /// handled.
    bool PreTranslateMessage(const QKeyEvent* key);

private:
    QTabWidget* m_tabs = nullptr;
    std::vector<bool> m_enabled;
    int m_current = -1;
};

class BaseSheet : public tav::res::ResourceSheet, public NkToolTipOwner
{
public:
    enum : int
    {
        IdApplyNow = 12321,
    };
    BaseSheet(const std::string& caption, unsigned accessMode);
    ~BaseSheet() override;

    /// 1 after OK, 2 after Cancel or Close.
    int DoModal();
    /// Builds the buttons and tabs and shows the sheet without a modal loop.
    void Create();
    bool EnableTab(int index, bool enable) { return m_tabCtrl.EnableTab(index, enable); }
    BaseTabCtrl& tabCtrl() { return m_tabCtrl; }
    unsigned GetAccessMode() const { return m_accessMode; }

    /// The sheet's commands: OK, Cancel, Apply and the keys of the dialog base.
    void OnCommand(int id);
    /// Apply: the active page is no longer modified; nothing else is applied here.
    void OnApplyNow();
    int GotoNextCtrl();
    /// Posts a command: it runs after the current handler has returned.
    void PostCommand(int id);

    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    int modalResult() const { return m_modalResult; }

    /// A control's tip: the string whose id is its control id.
    bool OnToolTipNotify(const NkToolInfo& tool, std::string& text) override;
    /// The tool under a point of the sheet, marked to show its tip even while the sheet is not
    /// active; -1 when none.
    int OnToolHitTest(const QPoint& point, NkToolInfo* ti) const;
    /// The tip of a tool asked by its id (or its control's id for a window tool): the string of
    /// that id, at most 79 characters; empty for id 0. Always answered.
    bool OnToolTipText(const NkToolInfo& tool, std::string& text);
    const NkToolTipCtrl& toolTip() const { return m_toolTip; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnInitDialog();
    BaseDlg* activePage() const;

    unsigned m_accessMode;
    int m_modalResult = 2;
    bool m_initialised = false;
    const tav::res::AcceleratorTable* m_accel = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    NkToolTipCtrl m_toolTip;
    BaseTabCtrl m_tabCtrl;
};

} // namespace vq4
