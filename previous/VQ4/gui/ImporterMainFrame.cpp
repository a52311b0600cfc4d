// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The importer's main window and its script.
#include "previous/VQ4/gui/ImporterMainFrame.h"

#include "basekit/MsgBoxes.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysKeys.h"
#include "basekit/Warnings.h"
#include "basekit/gui/CWindowPlacement.h"
#include "basekit/gui/NkScrollView.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/gui/DI_Frame.h"
#include "flowsheet/gui/DI_View.h"
#include "platform/Host.h"
#include "platform/WindowMessages.h"
#include "plots/gui/ChartBuilder.h"
#include "plots/gui/ChartWindow.h"
#include "previous/Migrator5/ConversionCommands.h"
#include "previous/Migrator5/MigratorWindows.h"
#include "previous/Migrator5/VQ5Documents.h"
#include "previous/Migrator5/gui/MigratorDialogs.h"
#include "previous/RODERE/ModelPlugins.h"
#include "previous/RODERE/gui/ModelBoxes.h"
#include "previous/SHAPES/NkAssembly.h"
#include "previous/VQ4/ImporterApp.h"
#include "previous/VQ4/gui/ImporterChildFrame.h"
#include "previous/VQ4/gui/ImporterDialogSteps.h"
#include "previous/VQ4/gui/ImporterMenus.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/NkResource.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/basekit4/gui/WindowHelpers4.h"
#include "previous/compdb4/SelComp4.h"
#include "previous/compdb4/gui/CompSelect4.h"
#include "previous/complist4/gui/CompListDlgs4.h"
#include "previous/dialogkit4/gui/About4.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dialogkit4/gui/HandyFilesDlg.h"
#include "previous/dialogkit4/gui/SettingsDlgs4.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/memorymeter4/MemoryStatus.h"
#include "previous/reportkit4/gui/NkRptView.h"
#include "previous/unitdialogs4/gui/UnitDialogs4.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/gui/UnitOpDlg.h"
#include "previous/viewframe4/gui/PropertyPlots.h"
#include "previous/viewframe4/gui/RunView.h"
#include "resources/sharedres/gui/ResourceWidgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>

#include <cstdio>
#include <deque>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

ImporterClientWnd::ImporterClientWnd(QWidget* parent)
    : QMdiArea(parent)
{
    setBackground(QColor(255, 251, 240));
}

void ImporterClientWnd::paintEvent(QPaintEvent* event)
{
    QMdiArea::paintEvent(event);
    QPainter p(viewport());
    p.setPen(Qt::black);
    p.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap, "\nTavrino VQ4 job import");
}

void ImporterClientWnd::resizeEvent(QResizeEvent* event)
{
    QMdiArea::resizeEvent(event);
    viewport()->update();
}

void ImporterClientWnd::mousePressEvent(QMouseEvent* event)
{
    auto* frame = dynamic_cast<QMainWindow*>(window());
    if (event->button() == Qt::RightButton && frame && frame->menuBar()) {
        const QList<QAction*> menus = frame->menuBar()->actions();
        if (!menus.isEmpty() && menus.front()->menu()) {
            menus.front()->menu()->popup(event->globalPosition().toPoint());
            return;
        }
    }
    QMdiArea::mousePressEvent(event);
}

CMainFrame::CMainFrame()
    : CMDIFrameWnd(new ImporterClientWnd)
    , m_client(static_cast<ImporterClientWnd*>(GetMDIArea()))
{
    AfxGetApp()->SetMainWnd(this);
    setWindowTitle("VQ4 Import");
    buildMenus();
    buildBars();
    resize(1000, 700);
    CWindowPlacement().Restore("MainWnd", this);
    // The libraries post their commands and messages to the main window; the documents they
    // hand over open in child frames through the run view's seam.
    tav::setMessageSink([this](unsigned message, long wParam, long lParam) {
        OnPostedMessage(message, wParam, lParam);
    });
    setImporterRunViewLink({[this] { return OpenNewDocument(); }});
    // The run view greys the top-level positions of its menu bar, in its own frame.
    vq4::setRunMenuBar({[this]() -> vq4::NkBaseView* {
                            vq4::CChildFrame* child = ActiveChild();
                            return child ? dynamic_cast<vq4::NkBaseView*>(child->View()) : nullptr;
                        },
                        [this](int position, int greyed) {
                            if (vq4::CChildFrame* child = ActiveChild())
                                child->EnableRunMenu(position, greyed == 0);
                        },
                        nullptr});
}

void CMainFrame::OnPostedMessage(unsigned message, long wParam, long lParam)
{
    (void)lParam;
    switch (message) {
    case 0x0111: {
        const auto id = unsigned(wParam);
        // A handed-over document is opened at once (the library asks for the next one only
        // after this one has its frame); other commands run when the poster is done.
        if (id == 1965)
            OnCommand(id);
        else
            QMetaObject::invokeMethod(
                this, [this, id] { OnCommand(id); }, Qt::QueuedConnection);
        break;
    }
    case 0x722:
        SetBusy(1);
        break;
    case 0x7A5:
        SetBusy(0);
        break;
    case 0x6F9:
        ReloadPhysProps(unsigned(wParam));
        break;
    default:
        break;
    }
}

void CMainFrame::buildMenus()
{
    const tav::res::MenuResource resource = ImporterMenuResource();
    for (const tav::res::MenuItem& top : resource.items)
        menuBar()->addMenu(tav::res::createPopupMenu(top, menuBar()));
    // The run commands of the full program are not offered here.
    const QList<QAction*> tops = menuBar()->actions();
    if (tops.size() > DeletedMenuPosition) {
        QAction* deleted = tops[DeletedMenuPosition];
        menuBar()->removeAction(deleted);
        delete deleted->menu();
    }
    // Every item calls the frame's command of its number; each drop-down brings its items up to
    // date as it opens.
    std::function<void(QMenu*)> connectItems = [&](QMenu* menu) {
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { updateMenu(menu); });
        for (QAction* a : menu->actions()) {
            if (a->menu()) {
                connectItems(a->menu());
                continue;
            }
            if (a->isSeparator() || a->data().toUInt() == 0)
                continue;
            const unsigned command = a->data().toUInt();
            m_menuActions[command] = a;
            connect(a, &QAction::triggered, this, [this, command] { OnCommand(command); });
        }
    };
    for (QAction* top : menuBar()->actions())
        if (top->menu())
            connectItems(top->menu());
    for (const unsigned id : {42954u, 43423u, 43424u}) {
        QAction* toggle = MenuAction(id);
        toggle->setCheckable(true);
        toggle->setChecked(true);
        m_toggles[id] = toggle;
    }
    if (QAction* selected = MenuAction(SelectedComponentItem))
        selected->setEnabled(false);
}

void CMainFrame::updateMenu(QMenu* menu)
{
    for (QAction* a : menu->actions()) {
        const unsigned id = a->data().toUInt();
        if (a->menu() || a->isSeparator() || id == 0)
            continue;
        if (id == SelectedComponentItem) {
            const std::string name = SelectedComponentItemText();
            if (!name.empty())
                a->setText(QString::fromStdString(name));
            a->setEnabled(false);
            continue;
        }
        a->setEnabled(IsCommandEnabled(id) != 0);
    }
}

QAction* CMainFrame::MenuAction(unsigned id) const
{
    const auto at = m_menuActions.find(id);
    return at == m_menuActions.end() ? nullptr : at->second;
}

void CMainFrame::PostComponentMenuKeys()
{
    const auto post = [](QObject* to, int key, Qt::KeyboardModifiers modifiers, char text) {
        QCoreApplication::postEvent(
            to, new QKeyEvent(QEvent::KeyPress, key, modifiers, QString(QChar(text))));
    };
    if (isWindow()) {
        // The bar may still hold the drop-down it showed last, which its mnemonic would then
        // not open: it starts afresh.
        if (menuBar()->activeAction())
            menuBar()->setActiveAction(nullptr);
        post(this, Qt::Key_D, Qt::AltModifier, 'd');
        post(this, Qt::Key_V, Qt::NoModifier, 'v');
        return;
    }
    // A frame inside another window: that window's menu comes first.
    QWidget* active = QApplication::activeWindow();
    QObject* to = active ? static_cast<QObject*>(active) : window();
    post(to, Qt::Key_C, Qt::AltModifier, 'c');
    post(to, Qt::Key_D, Qt::NoModifier, 'd');
    post(to, Qt::Key_V, Qt::NoModifier, 'v');
}

bool CMainFrame::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text().toUpper();
        // A letter while a drop-down is open chooses its item of that mnemonic.
        if (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            open && !(key->modifiers() & Qt::AltModifier)) {
            QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(open, &copy);
            return true;
        }
        // A hidden frame shows no drop-down.
        if ((key->modifiers() & Qt::AltModifier) && text.size() == 1 && menuBar()->isVisible())
            for (QAction* top : menuBar()->actions()) {
                const QString title = top->text().toUpper();
                const auto at = title.indexOf('&');
                if (top->menu() && at >= 0 && at + 1 < title.size() && title[at + 1] == text[0]) {
                    menuBar()->setActiveAction(top);
                    return true;
                }
            }
    }
    return CMDIFrameWnd::event(event);
}

void CMainFrame::buildBars()
{
    m_toolBar = addToolBar("Import");
    for (const auto& [text, id] : {std::pair {"Convert Current Job", ConvertCurrentJobCommand},
                                   std::pair {"Convert All Cases", ConvertAllCasesCommand}}) {
        const unsigned command = id;
        connect(m_toolBar->addAction(text), &QAction::triggered, this,
                [this, command] { OnCommand(command); });
    }
    // The status bar: the message pane, then the work directory, job and case panes unless
    // their settings say No.
    statusBar()->showMessage("Ready");
    const char* const paneKeys[] = {GetPaneWorkDirKey(), GetPaneJobCodeKey(), GetPaneCaseCodeKey()};
    for (int which = 0; which < 3; ++which) {
        if (vq4::GetSysNo(paneKeys[which]))
            continue;
        auto* pane = new QLabel;
        statusBar()->addPermanentWidget(pane);
        m_panes.push_back(pane);
        m_jobPanes.emplace_back(pane, which);
    }
    RefreshJobPanes();
    // Then the memory load, the three lock keys and the clock when their settings say Yes.
    const std::pair<const char*, unsigned> optional[] = {{GetPaneMemLoadKey(), 57337},
                                                         {GetPaneCapsLockKey(), 59137},
                                                         {GetPaneNumLockKey(), 59138},
                                                         {GetPaneScrollLockKey(), 59139},
                                                         {GetPaneClockKey(), 57336}};
    for (const auto& [key, id] : optional) {
        if (!vq4::GetSysYes(key))
            continue;
        auto* pane = new QLabel;
        pane->setObjectName(QString::number(id));
        statusBar()->addPermanentWidget(pane);
        m_panes.push_back(pane);
        if (id == 57337 || id == 57336)
            m_timedPanes[id] = pane;
    }
    if (!m_timedPanes.empty()) {
        updateTimedPanes();
        auto* clock = new QTimer(this);
        connect(clock, &QTimer::timeout, this, [this] { updateTimedPanes(); });
        clock->start(1000);
    }
    // A bar that its setting says No about starts hidden.
    if (vq4::GetSysNo(GetMainFrameStatusBarKey())) {
        statusBar()->hide();
        m_toggles[43424]->setChecked(false);
    }
    if (vq4::GetSysNo(GetMainFrameToolBarKey())) {
        m_toolBar->hide();
        m_toggles[43423]->setChecked(false);
    }
    if (vq4::GetSysNo(GetMainFrameTitleBarKey())) {
        setWindowFlag(Qt::FramelessWindowHint, true);
        m_toggles[42954]->setChecked(false);
    }
}

void CMainFrame::RefreshJobPanes()
{
    for (const auto& [pane, which] : m_jobPanes) {
        const std::string& value = which == 0   ? GetWorkDirectory()
                                   : which == 1 ? GetJobCode()
                                                : vq4::GetCaseCode();
        pane->setText(QString::fromStdString(value));
    }
}

void CMainFrame::showEvent(QShowEvent* event)
{
    // The program's start-up has set the folder, job and case of its command line by now.
    RefreshJobPanes();
    CMDIFrameWnd::showEvent(event);
}

void CMainFrame::updateTimedPanes()
{
    if (QLabel* memory = m_timedPanes.count(57337) ? m_timedPanes[57337] : nullptr)
        memory->setText(
            QString("Memory load: %1%").arg(vq4::RefreshMemory(vq4::MemInfoPath, 0).used));
    if (QLabel* clock = m_timedPanes.count(57336) ? m_timedPanes[57336] : nullptr)
        clock->setText(QTime::currentTime().toString("hh:mm"));
}

void CMainFrame::OnToggleCaption()
{
    const bool shown = windowFlags().testFlag(Qt::FramelessWindowHint);
    setWindowFlag(Qt::FramelessWindowHint, !shown);
    show();
    m_toggles[42954]->setChecked(shown);
    vq4::SetSysFlag(GetMainFrameTitleBarKey(), shown ? 1 : 0);
}

void CMainFrame::OnToggleToolBar()
{
    const bool shown = !m_toolBar->isVisible();
    m_toolBar->setVisible(shown);
    m_toggles[43423]->setChecked(shown);
    vq4::SetSysFlag(GetMainFrameToolBarKey(), shown ? 1 : 0);
}

void CMainFrame::OnToggleStatusBar()
{
    const bool shown = !statusBar()->isVisible();
    statusBar()->setVisible(shown);
    m_toggles[43424]->setChecked(shown);
    vq4::SetSysFlag(GetMainFrameStatusBarKey(), shown ? 1 : 0);
}

QAction* CMainFrame::ToggleAction(unsigned id) const
{
    const auto at = m_toggles.find(id);
    return at == m_toggles.end() ? nullptr : at->second;
}

std::vector<std::string> CMainFrame::PaneTexts() const
{
    std::vector<std::string> texts;
    for (const QLabel* pane : m_panes)
        texts.push_back(pane->text().toStdString());
    return texts;
}

CMainFrame::~CMainFrame()
{
    CWindowPlacement().Save("MainWnd", this);
    // The child frames of the previous libraries' documents go with their views and documents
    // while the frame still knows them (also those closed and not yet deleted).
    const auto frames = m_childFrames;
    m_childFrames.clear();
    for (const auto& [child, entry] : frames) {
        disconnect(child, &QObject::destroyed, this, nullptr);
        if (auto* sub = dynamic_cast<QMdiSubWindow*>(child->parentWidget()))
            delete sub;
        else
            delete child;
    }
    tav::setMessageSink(nullptr);
    setImporterRunViewLink({});
    vq4::setRunMenuBar({});
}

int CMainFrame::IsCommandEnabled(unsigned id) const
{
    // A component of the database is selected (with the access mode 2 for the two constants
    // regressions).
    static const std::set<unsigned> selected = {42974, 42975, 42976, 42977, 42978, 42979,
                                                42985, 42987, 42988, 43676, 43752, 43753};
    if (selected.count(id)) {
        if (vq4::SelCompIsEmpty())
            return 0;
        if (id == 43752 || id == 43753) {
            const PPDataBase* db = GetCOMPDB();
            return db && db->GetAccessMode(vq4::GetSelCompID()) == 2 ? 1 : 0;
        }
        return 1;
    }
    if (id == 43127)
        return AllowWarnings() ? 1 : 0;
    if (id == 43479)
        return 0;
    // The drawing tables: copying takes a master entry, editing and deleting an editable one.
    const auto tableHas = [](vq4::NkAssemblyTable* table, bool master) {
        if (!table)
            return 0;
        const vq4::NkAssemblyArray* a =
            master ? table->GetMasterTable() : table->GetEditableTable();
        return a && a->GetSize() > 0 ? 1 : 0;
    };
    static const std::map<unsigned, std::pair<int, bool>> tables = {
        {42825, {0, true}},  {42824, {0, false}}, {42826, {0, false}}, {42830, {1, true}},
        {42831, {1, false}}, {42832, {1, false}}, {42847, {2, true}},  {42848, {2, false}},
        {42849, {2, false}}, {42868, {3, true}},  {42869, {3, false}}, {42870, {3, false}}};
    if (const auto at = tables.find(id); at != tables.end()) {
        vq4::NkAssemblyTable* const kinds[] = {vq4::GetSymbolTable(), vq4::GetIconTable(),
                                               vq4::GetFGroupTable(), vq4::GetUnitOpTable()};
        return tableHas(kinds[at->second.first], at->second.second);
    }
    // Removing a model takes an editable entry of its table.
    const auto modelsHas = [](vq4::NkModelTable* table) {
        return table && table->GetEditableTable() && table->GetEditableTable()->GetSize() > 0 ? 1
                                                                                              : 0;
    };
    if (id == 43064)
        return modelsHas(vq4::GetKModelTable());
    if (id == 43126)
        return modelsHas(vq4::GetUopModelTable());
    if (id == 43442)
        return modelsHas(vq4::GetHModelTable());
    return -1;
}

std::string CMainFrame::SelectedComponentItemText() const
{
    return vq4::GetSelCompName();
}

bool CMainFrame::OnCommand(unsigned id)
{
    const std::vector<CChartAppDoc*> before = tav::plots::gui::openCharts();
    const bool done = RunCommand(id);
    // A chart that the command opened is the window the user asked for: it comes to the front,
    // over the run view the command started from.
    const std::vector<CChartAppDoc*> after = tav::plots::gui::openCharts();
    for (auto chart = after.rbegin(); chart != after.rend(); ++chart) {
        if (std::find(before.begin(), before.end(), *chart) != before.end() || !(*chart)->view())
            continue;
        for (QMdiSubWindow* sub : m_client->subWindowList())
            if (sub->isAncestorOf(&(*chart)->view()->chartView())) {
                m_client->setActiveSubWindow(sub);
                sub->raise();
            }
        break;
    }
    // A job, case or work-folder command may have made another one current.
    RefreshJobPanes();
    // The component menu opens again after a component command, for the next editor on the
    // same component.
    if (done && ComponentMenuCommands().count(id))
        PostComponentMenuKeys();
    return done;
}

bool CMainFrame::RunCommand(unsigned id)
{
    // The active child frame's view and then the frame itself take their commands first.
    if (vq4::CChildFrame* child = ActiveChild()) {
        if (NkScrollView* view = child->View(); view && view->OnCommand(id))
            return true;
        if (child->OnCommand(id))
            return true;
    }
    // A command its update handler disables does not run.
    if (IsCommandEnabled(id) == 0)
        return false;
    // The unit-operation plug-ins are registered and removed through the plug-in host's
    // windows.
    if (id == 43125) {
        vq4::NewUnitOpDLL();
        return true;
    }
    if (id == 43126) {
        vq4::RemoveUnitOpDLL();
        return true;
    }
    // The commands of the windowed libraries.
    static const std::map<unsigned, std::function<void(CMainFrame*)>> windowCommands = {
        {42925, [](CMainFrame* f) { vq4::PopupCompList(f); }},
        {43044, [](CMainFrame*) { vq4::PopupElecList(); }},
        {42942, [](CMainFrame*) { vq4::CopyEUP(); }},
        {42943, [](CMainFrame*) { vq4::DeleteEUP(); }},
        {42944, [](CMainFrame* f) { vq4::EditCurrentEU(f); }},
        {43212, [](CMainFrame* f) { vq4::EditCurrentEU(f); }},
        {42932, [](CMainFrame*) { vq4::EditEUP(); }},
        {42933, [](CMainFrame*) { vq4::EditStreamEU(); }},
        {42946, [](CMainFrame*) { vq4::NewJobEUP(); }},
        {42945, [](CMainFrame* f) { vq4::ResetEUP(f); }},
        {42935, [](CMainFrame*) { vq4::UnitkitConverter(); }},
        {43441, [](CMainFrame*) { vq4::NewHModelDLL(); }},
        {43063, [](CMainFrame*) { vq4::NewKModelDLL(); }},
        {43442, [](CMainFrame*) { vq4::RemoveHModelDLL(); }},
        {43064, [](CMainFrame*) { vq4::RemoveKModelDLL(); }},
        {43199, [](CMainFrame*) { vq4::PlotProperties(); }},
        {42973, [](CMainFrame*) { vq4::PopupSelComp(42972); }},
        {1963, [](CMainFrame*) { vq4::PopupHandyFiles(); }},
        {43780, [](CMainFrame*) { vq4::MiscSettingsDlg().DoModal(); }},
        {57664, [](CMainFrame*) { vq4::CAboutDlg().DoModal(); }},
        {43137, [](CMainFrame*) { vq4::GraphicsPageSetup(true); }},
        {43138, [](CMainFrame*) { vq4::ReportPageSetup(true); }},
    };
    // The calculators and the converter work for the edit field that has the focus.
    if (id == 42940 || id == 42935 || id == 1960)
        if (auto* edit = dynamic_cast<vq4::NkEdit*>(QApplication::focusWidget())) {
            if (id == 42940)
                edit->OnTavrinoCalculator();
            else if (id == 42935)
                edit->OnUnitkitConverter();
            else
                edit->OnWindowsCalculator();
            return true;
        }
    if (const auto at = windowCommands.find(id); at != windowCommands.end()) {
        at->second(this);
        return true;
    }
    if (id >= 57300 && id <= 57319) {
        vq4::SetPopupMenuSelection(int(id - 57300));
        return true;
    }
    switch (id) {
    case 42954:
        OnToggleCaption();
        return true;
    case 43423:
        OnToggleToolBar();
        return true;
    case 43424:
        OnToggleStatusBar();
        return true;
    default:
        break;
    }
    return OnImporterCommand(id);
}

void CMainFrame::OpenDocumentFrame(CLoggerDoc* doc)
{
    auto* view = new DI_View(doc);
    auto* frame = new DI_Frame(view);
    QMdiSubWindow* sub = m_client->addSubWindow(frame);
    sub->resize(800, 500);
    // Big view: the first document of its template takes the whole client area, unless the
    // setting says No; later ones open at their own size.
    std::size_t documents = 0;
    for (const auto& t : VQ5DocTemplates())
        for (const auto& d : t->Documents())
            if (d.get() == doc)
                documents = t->Documents().size();
    if (!vq4::GetSysNo(GetBigViewKey()) && documents <= 1)
        sub->setGeometry(m_client->viewport()->rect());
    sub->show();
    view->OnInitialUpdate();
    m_frames[doc] = sub;
    m_views[doc] = view;
}

void CMainFrame::CloseDocumentFrame(CLoggerDoc* doc)
{
    if (const auto at = m_frames.find(doc); at != m_frames.end()) {
        m_client->removeSubWindow(at->second);
        delete at->second;
        m_frames.erase(at);
        m_views.erase(doc);
    }
}

DI_View* CMainFrame::ViewOf(CLoggerDoc* doc) const
{
    const auto at = m_views.find(doc);
    return at == m_views.end() ? nullptr : at->second;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // No close while a long operation runs or a child window is open.
    if (m_busy || !m_client->subWindowList().isEmpty()) {
        NkBeep(48);
        event->ignore();
        return;
    }
    if (!QuitTavrino()) {
        event->ignore();
        return;
    }
    event->accept();
}

namespace {

struct ScriptAnswers
{
    std::deque<std::string> directories, symbols, modules;
};

/// Queues a `directory`, `symbol` or `module` line as the next answer of its dialog; false for
/// any other line.
bool queueDialogAnswer(ScriptAnswers& answers, const ScriptStep& step)
{
    if (step.verb == "directory")
        answers.directories.push_back(step.rest);
    else if (step.verb == "symbol")
        answers.symbols.push_back(step.rest);
    else if (step.verb == "module")
        answers.modules.push_back(step.rest);
    else
        return false;
    return true;
}

tav::MsgAnswer answerOf(const std::string& word)
{
    if (word == "Yes")
        return tav::IdYes;
    if (word == "No")
        return tav::IdNo;
    if (word == "Cancel")
        return tav::IdCancel;
    return tav::IdOk;
}

/// A menu item's text as the user reads it: without its mnemonic mark and its shortcut.
QString plainItemText(const QAction* a)
{
    QString text = a->text();
    text.remove('&');
    return text.left(text.indexOf('\t')).trimmed();
}

/// A press and release of the left button at the centre of a rectangle of a widget.
void clickCentre(QWidget* widget, const QRect& r)
{
    const QPointF at(r.center()), global(widget->mapToGlobal(r.center()));
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

/// Lets the events run until the menu is shown (a second at most).
bool waitShown(const QMenu* menu)
{
    for (int i = 0; i < 200 && !menu->isVisible(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return menu->isVisible();
}

/// The user's choice of a menu item by the mouse: the title clicked on the menu bar of the
/// active child frame (its own menus) or of the main window, each submenu on the way clicked
/// open, the item clicked, which runs its command. The path names the items by their texts as
/// shown ('>' between them). False, with the reason printed, when an item is not there or is
/// disabled.
bool chooseFromMenus(CMainFrame& frame, const std::string& path)
{
    QStringList names = QString::fromStdString(path).split('>');
    for (QString& n : names)
        n = n.trimmed();
    const auto fail = [&path](const char* why) {
        std::fprintf(stderr, "VQ4: choose %s: %s\n", path.c_str(), why);
        return false;
    };
    QMenuBar* bar = nullptr;
    QAction* title = nullptr;
    vq4::CChildFrame* child = frame.ActiveChild();
    for (QMenuBar* b : {child ? child->menuBar() : nullptr, frame.menuBar()})
        for (QAction* a : b ? b->actions() : QList<QAction*>())
            if (!title && a->isVisible() && plainItemText(a) == names.front()) {
                bar = b;
                title = a;
            }
    if (!title || !title->menu())
        return fail("no such menu on the menu bar");
    clickCentre(bar, bar->actionGeometry(title));
    QMenu* menu = title->menu();
    if (!waitShown(menu))
        return fail("the menu did not open");
    for (qsizetype k = 1; k < names.size(); ++k) {
        QAction* item = nullptr;
        for (QAction* a : menu->actions())
            if (!item && !a->isSeparator() && a->isVisible() && plainItemText(a) == names[k])
                item = a;
        if (!item || !item->isEnabled()) {
            menu->hide();
            return fail(item ? "the item is disabled" : "no such item");
        }
        const bool last = k + 1 == names.size();
        if (last != !item->menu()) {
            menu->hide();
            return fail(last ? "the item opens a menu" : "the item opens no menu");
        }
        clickCentre(menu, menu->actionGeometry(item));
        if (last)
            break;
        // A submenu opens as the pointer rests on its item, or by the right arrow key once
        // its item is the current one (the click made it so).
        QMenu* parent = menu;
        menu = item->menu();
        if (!waitShown(menu)) {
            QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
            QApplication::sendEvent(parent, &right);
        }
        if (!waitShown(menu))
            return fail("the submenu did not open");
    }
    return true;
}

} // namespace

void QueueLeadingAnswers(const std::string& scriptPath)
{
    std::ifstream in(scriptPath);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string verb, rest;
        words >> verb;
        std::getline(words >> std::ws, rest);
        if (verb.empty() || verb[0] == '#')
            continue;
        if (verb != "answer")
            return;
        importerScriptHost().queueAnswer(answerOf(rest));
    }
}

int RunImporterScript(CMainFrame& frame, const std::string& scriptPath)
{
    std::ifstream in(scriptPath);
    if (!in) {
        std::fprintf(stderr, "VQ4: the script %s cannot be read\n", scriptPath.c_str());
        return 2;
    }
    auto answers = std::make_shared<ScriptAnswers>();
    std::string progressPicture;
    // The scripted dialogs: each takes the next answer of its kind; none left is Cancel.
    tav::MigratorWindowLink& link = tav::migratorWindowLink();
    link.chooseDirectory = [answers](const std::string&, std::string& chosen) {
        if (answers->directories.empty())
            return false;
        chosen = answers->directories.front();
        answers->directories.pop_front();
        return chosen != "cancel";
    };
    link.specifySymbolFile = [answers](unsigned, const std::string&, const std::string&,
                                       const std::string&, tav::SymbolFileAnswer& a) {
        if (answers->symbols.empty())
            return false;
        a.path = answers->symbols.front();
        answers->symbols.pop_front();
        std::ifstream probe(a.path);
        a.exists = bool(probe);
        return a.path != "cancel";
    };
    link.selectUserAddedModule = [answers](const std::vector<std::string>&, unsigned,
                                           const std::string&, const std::string&,
                                           std::string& choice) {
        if (answers->modules.empty())
            return false;
        choice = answers->modules.front();
        answers->modules.pop_front();
        return choice != "cancel";
    };
    const auto openImport = link.openImportProgress;
    link.openImportProgress = [openImport, &progressPicture, &frame](const std::string& message,
                                                                     unsigned total) {
        // The window is pictured as it stands when the run is done.
        struct Pictured : tav::MigratorProgress
        {
            std::unique_ptr<tav::MigratorProgress> inner;
            std::string path;
            ~Pictured() override
            {
                if (path.empty())
                    return;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible() && w->windowTitle() == "VQ5 Import Progress Report")
                        w->grab().save(QString::fromStdString(path));
            }
            void UpdateProgress(unsigned p) override { inner->UpdateProgress(p); }
            void SetMessage(const std::string& t) override { inner->SetMessage(t); }
        };
        (void)frame;
        auto p = std::make_unique<Pictured>();
        p->inner = openImport(message, total);
        p->path = progressPicture;
        return std::unique_ptr<tav::MigratorProgress>(std::move(p));
    };
    int result = 0;
    std::size_t shown = 0;
    const auto printBoxes = [&shown] {
        const auto& boxes = importerScriptHost().boxes();
        for (; shown < boxes.size(); ++shown) {
            std::string text = boxes[shown].text;
            for (char& c : text)
                if (c == '\r' || c == '\n')
                    c = ' ';
            std::printf("box: %s\n", text.c_str());
        }
    };
    std::vector<ScriptStep> lines;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        ScriptStep step;
        words >> step.verb;
        std::getline(words >> std::ws, step.rest);
        step.line = line;
        if (!step.verb.empty() && step.verb[0] != '#')
            lines.push_back(step);
    }
    bool leading = true;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const std::string& verb = lines[at].verb;
        const std::string& rest = lines[at].rest;
        const std::string& line = lines[at].line;
        // The leading answers were queued before the start-up.
        if (leading && verb == "answer")
            continue;
        leading = false;
        if (verb == "command" || verb == "choose") {
            // The dialog lines after the command act on its windows while it runs; the
            // answers of the conversion's dialogs among them are there before it runs, as the
            // answers of its boxes are.
            std::deque<ScriptStep> steps;
            while (at + 1 < lines.size()) {
                const ScriptStep& next = lines[at + 1];
                if (IsDialogStep(next.verb))
                    steps.push_back(next);
                else if (!queueDialogAnswer(*answers, next))
                    break;
                ++at;
            }
            // The answers right after the command answer the boxes it shows before any window
            // of it: they are there before it runs (a box shown at once takes its answer then).
            while (!steps.empty() && steps.front().verb == "answer") {
                importerScriptHost().queueAnswer(answerOf(steps.front().rest));
                steps.pop_front();
            }
            DialogStepDriver driver(std::move(steps));
            if (verb == "command" ? !frame.OnCommand(unsigned(std::stoul(rest)))
                                  : !chooseFromMenus(frame, rest))
                result = 1;
            QApplication::processEvents();
            // A window the command leaves open without a modal loop (the run view's
            // selection of units and streams) takes the lines after it: they run until done,
            // each failing after its wait.
            while (driver.Pending())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            // The last window line's queued click is delivered on the first turn, and what it
            // posts on the second (a selection window's end, which runs the command on the
            // picked objects), as the program's event loop does.
            for (int turn = 0; turn < 2; ++turn)
                QApplication::processEvents();
            for (const ScriptStep& left : driver.Finish()) {
                // Answers not asked for yet wait for the next commands; a window line that
                // was not reached is an error.
                if (left.verb == "answer") {
                    importerScriptHost().queueAnswer(answerOf(left.rest));
                } else {
                    std::fprintf(stderr, "VQ4: %s: not reached\n", left.line.c_str());
                    result = 1;
                }
            }
            if (driver.Failures())
                result = 1;
        } else if (verb == "window-png") {
            // The active child frame of the previous libraries' documents.
            vq4::CChildFrame* child = frame.ActiveChild();
            if (!child || !child->grab().save(QString::fromStdString(rest)))
                result = 1;
        } else if (IsDialogStep(verb) && verb != "answer") {
            std::fprintf(stderr, "VQ4: %s: no command runs\n", line.c_str());
            result = 1;
        } else if (verb == "answer") {
            importerScriptHost().queueAnswer(answerOf(rest));
        } else if (queueDialogAnswer(*answers, lines[at])) {
        } else if (verb == "progress-png") {
            progressPicture = rest;
        } else if (verb == "flowsheet-png") {
            CLoggerDoc* doc = nullptr;
            for (const auto& t : VQ5DocTemplates())
                if (!t->Documents().empty())
                    doc = t->Documents().back().get();
            DI_View* view = doc ? frame.ViewOf(doc) : nullptr;
            if (view) {
                // The whole drawing in the window, as Zoom to Fit shows it.
                view->OnZoomZoomtofit();
                QApplication::processEvents();
            }
            if (!view || !view->window()->grab().save(QString::fromStdString(rest)))
                result = 1;
        } else {
            std::fprintf(stderr, "VQ4: unknown script line: %s\n", line.c_str());
            result = 1;
        }
        printBoxes();
    }
    printBoxes();
    // An answer no dialog took is a choice the user made that nothing used (the command it was
    // meant for took the folder stored for the job, or ended before): it is said, so that the
    // script's writer does not look for the files there.
    for (const auto* left : {&answers->directories, &answers->symbols, &answers->modules})
        for (const std::string& answer : *left)
            std::fprintf(stderr, "VQ4: %s: no dialog asked for it\n", answer.c_str());
    std::fflush(stdout);
    return result;
}
