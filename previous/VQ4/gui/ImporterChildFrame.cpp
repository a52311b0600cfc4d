// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The importer's child frame.
#include "previous/VQ4/gui/ImporterChildFrame.h"

#include "basekit/MsgBoxes.h"
#include "basekit/SysKeys.h"
#include "basekit/gui/NkScrollView.h"
#include "platform/WindowMessages.h"
#include "previous/VQ4/gui/ImporterMenus.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/paramstudy4/SensitivityStudy.h"
#include "previous/reportkit4/gui/NkRptView.h"
#include "previous/viewframe4/gui/NkBaseView.h"
#include "previous/viewframe4/gui/RunView.h"
#include "resources/sharedres/gui/ResourceWidgets.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace vq4 {

CChildFrame::CChildFrame(::NkScrollView* view, std::function<void()> deleteDocument)
    : m_view(view)
    , m_deleteDocument(std::move(deleteDocument))
{
    setCentralWidget(view);
    // A library that deletes the view itself (the plots it closes) closes the frame with it.
    connect(view, &QObject::destroyed, this, [this] {
        m_view = nullptr;
        if (QWidget* sub = parentWidget())
            sub->deleteLater();
        else
            deleteLater();
    });
    m_toolBar = addToolBar("View");
    m_toolBar->setObjectName("ChildToolBar");
    // The status bar: the message pane, then one pane per indicator of the view (a separator,
    // 0, makes none).
    statusBar()->showMessage("Ready");
    unsigned count = 0;
    const unsigned* indicators = view->GetIndicators(count);
    for (unsigned i = 0; indicators && i < count; ++i) {
        if (indicators[i] == 0)
            continue;
        auto* pane = new QLabel;
        pane->setObjectName(QString::number(indicators[i]));
        statusBar()->addPermanentWidget(pane);
        m_panes.push_back(pane);
    }
    // A run view brings its own menu bar; the frame's bars are then under "Window".
    const bool run = dynamic_cast<vq4::NkRunView*>(view) != nullptr;
    if (run)
        buildRunMenus();
    QMenu* menu = menuBar()->addMenu(run ? "&Window" : "&View");
    const std::pair<const char*, unsigned> toggles[] = {
        {"&Caption", 42954}, {"&Tool Bar", 43423}, {"&Status Bar", 43424}, {"&Toggle", 1522}};
    for (const auto& [text, id] : toggles) {
        QAction* a = menu->addAction(text);
        a->setCheckable(true);
        a->setChecked(true);
        const unsigned command = id;
        connect(a, &QAction::triggered, this, [this, command] { OnCommand(command); });
        m_toggles[id] = a;
    }
    // The title bar's indicator, updated while the program is idle.
    static const unsigned titleIndicators[] = {57338};
    m_titleBar.SetIndicators(titleIndicators, 1);
    m_idle.setInterval(250);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        UpdateTitleIndicators();
        UpdatePanes();
    });
    m_idle.start();
    // A bar that its view setting says No about starts hidden; the caption is the sub-window's
    // and follows when the frame is first shown.
    if (vq4::GetSysNo(GetViewStatusBarKey())) {
        statusBar()->hide();
        m_toggles[43424]->setChecked(false);
    }
    if (vq4::GetSysNo(GetViewToolBarKey())) {
        m_toolBar->hide();
        m_toggles[43423]->setChecked(false);
    }
    if (vq4::GetSysNo(GetViewTitleBarKey()))
        m_toggles[42954]->setChecked(false);
}

CChildFrame::~CChildFrame()
{
    // The view goes before its document.
    if (m_view)
        disconnect(m_view, &QObject::destroyed, this, nullptr);
    delete takeCentralWidget();
    m_view = nullptr;
    if (m_deleteDocument)
        m_deleteDocument();
}

void CChildFrame::buildRunMenus()
{
    // Each item posts its command to the main window, which gives it to the active view first;
    // each drop-down brings its items up to date from the view as it opens.
    std::function<void(QMenu*)> connectItems = [&](QMenu* menu) {
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { updateRunMenu(menu); });
        for (QAction* a : menu->actions()) {
            if (a->menu()) {
                connectItems(a->menu());
                continue;
            }
            const unsigned command = a->data().toUInt();
            if (a->isSeparator() || command == 0)
                continue;
            m_runItems[command] = a;
            connect(a, &QAction::triggered, this,
                    [command] { tav::postWindowMessage(0x0111, long(command), 0); });
        }
    };
    for (const tav::res::MenuItem& top : RunViewMenuResource().items) {
        if (top.isPopup()) {
            QMenu* menu = tav::res::createPopupMenu(top, menuBar());
            menuBar()->addMenu(menu);
            m_runMenus.push_back(menu->menuAction());
            connectItems(menu);
            continue;
        }
        // A command on the bar itself (Edit FlowSheet).
        QAction* a = menuBar()->addAction(QString::fromStdString(top.text));
        a->setData(top.id);
        const unsigned command = top.id;
        m_runItems[command] = a;
        m_runMenus.push_back(a);
        connect(a, &QAction::triggered, this,
                [command] { tav::postWindowMessage(0x0111, long(command), 0); });
    }
}

void CChildFrame::updateRunMenu(QMenu* menu)
{
    const auto* run = dynamic_cast<vq4::NkRunView*>(m_view);
    for (QAction* a : menu->actions()) {
        const unsigned id = a->data().toUInt();
        if (a->menu() || a->isSeparator() || id == 0)
            continue;
        if (id == CurrentStudyItem) {
            // The current study's name, never chosen.
            a->setText(QString::fromStdString(vq4::CurSANameIsEmpty() ? "No study loaded."
                                                                      : vq4::GetCurSAName()));
            a->setEnabled(false);
            continue;
        }
        a->setEnabled(run && run->IsCommandEnabled(id));
    }
}

void CChildFrame::EnableRunMenu(int position, bool enabled)
{
    if (position >= 0 && position < int(m_runMenus.size()))
        m_runMenus[std::size_t(position)]->setEnabled(enabled);
}

QAction* CChildFrame::RunMenuItem(unsigned id) const
{
    const auto at = m_runItems.find(id);
    return at == m_runItems.end() ? nullptr : at->second;
}

void CChildFrame::SetDocTitle(const std::string& title)
{
    m_docTitle = title;
    setWindowTitle(QString::fromStdString(title));
}

void CChildFrame::UpdatePanes()
{
    for (QLabel* pane : m_panes) {
        const unsigned id = pane->objectName().toUInt();
        std::string text;
        if (auto* drawing = dynamic_cast<vq4::NkBaseView*>(m_view)) {
            switch (id) {
            case 57339:
                text = drawing->OnUpdateDynCurTimePane();
                break;
            case 57330:
                text = drawing->OnUpdateXLocPane();
                break;
            case 57331:
                text = drawing->OnUpdateYLocPane();
                break;
            case 57334:
                text = drawing->OnUpdateGridSizePane();
                break;
            case 57335:
                text = drawing->OnUpdateKbdSensPane();
                break;
            default:
                break;
            }
        } else if (auto* report = dynamic_cast<vq4::NkRptView*>(m_view); report && id == 57338) {
            report->OnUpdateTitleBarPageNumber(text);
        }
        pane->setText(QString::fromStdString(text));
    }
}

bool CChildFrame::OnUpdateCmdUI(vq4::CCmdUI& ui)
{
    if (ui.m_nID != 57338)
        return false;
    ui.Enable(m_toggleFlag != 0);
    std::string text;
    if (auto* report = dynamic_cast<vq4::NkRptView*>(m_view))
        report->OnUpdateTitleBarPageNumber(text);
    else
        ui.Enable(false);
    ui.SetText(text);
    return true;
}

void CChildFrame::OnUpdateFrameTitle(bool)
{
    setWindowTitle(QString::fromStdString(m_docTitle));
}

} // namespace vq4

vq4::CChildFrame* ChildFrameOf(QMdiSubWindow* sub)
{
    return sub ? dynamic_cast<vq4::CChildFrame*>(sub->widget()) : nullptr;
}

namespace vq4 {

bool CChildFrame::OnCommand(unsigned id)
{
    switch (id) {
    case 42954:
        toggleCaption();
        return true;
    case 43423:
        toggleBar(m_toolBar, id, GetViewToolBarKey());
        return true;
    case 43424:
        toggleBar(statusBar(), id, GetViewStatusBarKey());
        return true;
    case 1522:
        m_toggleFlag = m_toggleFlag ? 0 : 1;
        m_toggles[1522]->setChecked(m_toggleFlag != 0);
        return true;
    default:
        return false;
    }
}

int CChildFrame::IsCommandEnabled(unsigned id) const
{
    if (id == 57338)
        return m_toggleFlag ? 1 : 0;
    if (m_toggles.count(id))
        return 1;
    return -1;
}

QAction* CChildFrame::ToggleAction(unsigned id) const
{
    const auto at = m_toggles.find(id);
    return at == m_toggles.end() ? nullptr : at->second;
}

std::vector<std::string> CChildFrame::PaneTexts() const
{
    std::vector<std::string> texts;
    for (const QLabel* pane : m_panes)
        texts.push_back(pane->text().toStdString());
    return texts;
}

void CChildFrame::toggleCaption()
{
    QWidget* frame = parentWidget() ? parentWidget() : this;
    const bool shown = frame->windowFlags().testFlag(Qt::FramelessWindowHint);
    frame->setWindowFlag(Qt::FramelessWindowHint, !shown);
    frame->show();
    m_toggles[42954]->setChecked(shown);
    vq4::SetSysFlag(GetViewTitleBarKey(), shown ? 1 : 0);
}

void CChildFrame::toggleBar(QWidget* bar, unsigned id, const char* key)
{
    const bool shown = bar->isHidden();
    bar->setVisible(shown);
    m_toggles[id]->setChecked(shown);
    vq4::SetSysFlag(key, shown ? 1 : 0);
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    // No close while the hosted library works in the frame.
    if (m_busy) {
        NkBeep(48);
        event->ignore();
        return;
    }
    // The document may ask whether to save and keep the frame open (Cancel).
    if (m_closeCheck && !m_closeCheck()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void CChildFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    auto* sub = dynamic_cast<QMdiSubWindow*>(parentWidget());
    if (sub && m_fillOnFirstShow) {
        m_fillOnFirstShow = 0;
        if (QMdiArea* area = sub->mdiArea())
            sub->setGeometry(area->viewport()->rect());
    }
}

} // namespace vq4
