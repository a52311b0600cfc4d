// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The program's main window.
#include "app/gui/MainFrame.h"

#include "app/AppSounds.h"
#include "app/BatchRun.h"
#include "app/JobOpening.h"
#include "app/JudgedRunLines.h"
#include "app/gui/AppCommands.h"
#include "app/gui/DataMapEditor.h"
#include "app/gui/ReportView.h"
#include "app/gui/SettingsDialogs.h"
#include "basekit/SysSettings.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/QuantityCodes.h"
#include "engine/ReportWriter.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/WindowMessageNames.h"
#include "engine/jobpaths.h"
#include "engine/launch.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/unitlabels.h"
#include "engine/workset.h"
#include "exchangers/vqtherm5/VqTherm5.h"
#include "flowsheet/FlowsheetCommands.h"
#include "flowsheet/FlowsheetIdCommands.h"
#include "flowsheet/GroupCommands.h"
#include "flowsheet/JobZipper.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/SimulatorCommandTable.h"
#include "flowsheet/SimulatorMenus.h"
#include "flowsheet/gui/DI_Frame.h"
#include "flowsheet/gui/DI_View.h"
#include "flowsheet/gui/JobFolderDlgs.h"
#include "grids/StreamGrid.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/JobChange.h"
#include "platform/JobLock.h"
#include "platform/Strings.h"
#include "platform/WindowMessages.h"
#include "plots/gui/ChartBuilder.h"
#include "plots/gui/ChartWindow.h"
#include "resources/VqxRes.h"
#include "resources/gui/CMetaDlg.h"
#include "resources/sharedres/ResourceChain.h"
#include "resources/sharedres/gui/ResourceWidgets.h"
#include "services/batch/BatchColumnEditor.h"
#include "services/batch/BatchGridEdits.h"
#include "services/checks/CheckParams.h"
#include "services/checks/GibbsElements.h"
#include "services/gui/ColumnEditors.h"
#include "services/gui/CrudeColumnEditor.h"
#include "services/gui/CurveEditors.h"
#include "services/gui/ReactionEditors.h"
#include "services/internals/PackSizing.h"
#include "services/internals/TraySizing.h"
#include "services/jobfiles/JobWriter.h"
#include "services/network/OutletCheck.h"
#include "services/network/RunErrors.h"
#include "services/opc/OpcNamespace.h"
#include "simulation/runcontrol/DynamicRun.h"
#include "simulation/runcontrol/DynamicsMenu.h"
#include "simulation/runcontrol/EditUop.h"
#include "simulation/runcontrol/RunSimulation.h"
#include "simulation/studies/StudyScratch.h"
#include "spreadsheet/gui/UserRatesDlg.h"
#include "spreadsheet/gui/WorkbookUnitDlg.h"
#include "units/gui/UnitkitConverter.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

namespace tav::app {

namespace {

constexpr unsigned RecentJobsMarker = 32867;
/// Run > Dynamics: the dynamics menu.
constexpr unsigned RunDynamicsCommand = 40089;
constexpr unsigned FirstRecentJob = 50001;
constexpr unsigned ClockPane = 9;
/// The order in which the status panes give the message pane room when the bar is short of it:
/// the pointer's position, the zoom scale, the keyboard's indicators, the clock, the models,
/// the time, the mode.
constexpr int PanesGivingWay[] = {1, 2, 8, 7, 6, 9, 5, 4, 3};

/// The words of a status message that say its verdict: up to its first colon or the end of its
/// first sentence ("Run ended with failures" of "Run ended with failures: 1 unit(s) ...").
QString verdictWords(const QString& text)
{
    qsizetype end = text.size();
    for (const QString& mark : {QStringLiteral(":"), QStringLiteral(". ")})
        if (const qsizetype at = text.indexOf(mark); at >= 0)
            end = std::min(end, at);
    if (end == text.size() && text.endsWith(QLatin1Char('.')))
        --end;
    return text.left(end);
}
/// The engine message "Run completed.".
constexpr short RunCompletedMessage = 3436;
/// The engine message that the input data check stopped the run.
constexpr short RunRefusedMessage = 3599;

/// The job folder commands of the File menus.
constexpr unsigned ImportJobCommand = 32989;
constexpr unsigned ExportJobCommand = 32990;
constexpr unsigned CopyJobCommand = 32991;
constexpr unsigned RenameJobCommand = 32992;
constexpr unsigned DeleteJobCommand = 32993;
constexpr unsigned ZipSimulationCommand = 32998;
constexpr unsigned EmailSimulationCommand = 32999;
constexpr unsigned SwitchWorkFolderCommand = 33003;

/// The settings dialogs of the Options menu.
constexpr unsigned MiscSettingsCommand = 32788;
constexpr unsigned ReportViewerSetupCommand = 32870;

/// Help and the maker's web pages.
constexpr unsigned HelpTopicsCommand = 57667;
constexpr unsigned DefaultHelpCommand = 57671;
constexpr unsigned F1HelpCommand = 57670;
constexpr unsigned CoachCommand = 32795;
/// File > Close: the job and its window.
constexpr unsigned CloseJobCommand = 57602;
constexpr unsigned WebSiteCommand = 35002;
constexpr unsigned WebSiteEuropeCommand = 35003;

bool isJobFolderCommand(unsigned id)
{
    return (id >= ImportJobCommand && id <= DeleteJobCommand) || id == ZipSimulationCommand ||
           id == EmailSimulationCommand || id == SwitchWorkFolderCommand;
}

/// The main tool bar's buttons: command, picture and tip.
struct ToolButton
{
    unsigned id;
    QStyle::StandardPixmap icon;
    const char* tip;
};
const ToolButton ToolButtons[] = {
    {57600, QStyle::SP_FileIcon, "New Job"},
    {57601, QStyle::SP_DialogOpenButton, "Open Job"},
    {57603, QStyle::SP_DialogSaveButton, "Save"},
    {57635, QStyle::SP_DialogDiscardButton, "Cut"},
    {57634, QStyle::SP_FileDialogContentsView, "Copy"},
    {57637, QStyle::SP_FileDialogDetailedView, "Paste"},
    {57607, QStyle::SP_DriveFDIcon, "Print"},
    {57664, QStyle::SP_MessageBoxInformation, "About TAVRINO"},
};

/// Commands of the flowsheet view that the view itself carries out.
bool isViewCommand(unsigned id)
{
    return id == 57605 || id == 57606 || id == 57607 || id == 57609 || id == 53299 || id == 40185 ||
           (id >= 40186 && id <= 40190) || id == 40197 || (id >= 22774 && id <= 22777) ||
           (id >= 22783 && id <= 22786) || (id >= 0xDEFF && id <= 0xDFFF) ||
           id == tav::FindUnitOpCommand || id == tav::FindStreamCommand ||
           id == DI_View::DXFOutputCommand || id == DI_View::CopyPictureCommand ||
           id == DI_View::ZoomToFitCommand ||
           (id >= tav::ShowStreamIdsCommand && id <= tav::HideUnitIdsCommand);
}

/// Commands of the job document.
bool isDocumentCommand(unsigned id)
{
    return id == 57603 || id == 57604 || id == 40010 || id == 40011 || id == 40184 ||
           id == TakeSnapshotCommand || id == LoadSnapshotCommand || id == LoadLastSnapshotCommand;
}

/// Calls act for every item of a menu and of its submenus that opens no submenu, with the menu
/// holding it (the menus' lists of items are copied first: act may change them).
void forEachCommandItem(QMenu* menu, const std::function<void(QMenu*, QAction*)>& act)
{
    std::vector<QMenu*> menus {menu};
    while (!menus.empty()) {
        QMenu* m = menus.back();
        menus.pop_back();
        for (QAction* a : m->actions()) {
            if (a->menu())
                menus.push_back(a->menu());
            else
                act(m, a);
        }
    }
}

/// A diagram command of the view with a check mark: whether it is on.
bool diagramCommandChecked(DI_View* view, unsigned id, bool& on)
{
    bool enabled = false, checkable = false;
    if (view && view->IsDataBoxCommandChecked(id, on))
        return true;
    return view && view->IsDiagramCommand(id, enabled, checkable, on) && checkable;
}

std::string jobFolderDefault()
{
    return homeRoot() + "/VQ5DATA";
}

/// Saves the open job's records and settings as one change of its folder, after a run: whole, or
/// put back as they were. What could not be saved ("" when all was).
std::string saveRunRecords()
{
    if (infile[0] == '\0')
        return {};
    const std::string job = Get_Job_File(infile);
    tav::JobChange change(job);
    if (const std::string fault = change.fault(); !fault.empty())
        return "the job's records (" + fault + ")";
    autosave();
    if (const std::string failed = change.failedWrite(); !failed.empty()) {
        (void)change.putBack();
        return "the job's records (" + failed + "; put back as they were before the run)";
    }
    if (const std::string undone = change.commit(); !undone.empty())
        return "the job's records (" + undone + ")";
    return {};
}

} // namespace

namespace {

/// What a report or result chart says once its numbers are no longer the job's.
constexpr const char* EditedSince =
    "Not calculated: the job's data were changed after this was made, so its results are not "
    "those of the data as they stand. Give its command again after the next run.";
constexpr const char* RunSince =
    "Not current: a run of the job ended after this was made. Give its command again for that "
    "run's results.";
constexpr const char* SnapshotSince =
    "Not current: a snapshot of the job was loaded after this was made. Give its command again "
    "for the results the snapshot holds.";

CMainFrame* s_following = nullptr;

/// The frames of the chart windows open now.
std::vector<QWidget*> chartFrames()
{
    std::vector<QWidget*> frames;
    for (CChartAppDoc* chart : tav::plots::gui::openCharts())
        if (chart->view())
            frames.push_back(chart->view()->parentWidget());
    return frames;
}

} // namespace

CMainFrame::CMainFrame()
{
    setWindowTitle(QStringLiteral("TAVRINO 5"));
    ShowMenu(128);
    buildToolBar();
    buildStatusBar();
    installAccelerators(128);
    if (!theAppSounds.IsRegistered())
        theAppSounds.Register();
    m_wndMDIClient.SubclassWindow(GetMDIArea());
    connect(GetMDIArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* active) {
        updateMenuForActiveChild();
        palettesFollowActiveWindow(active);
    });
    setMessageHandler([this](unsigned message, long wParam, long lParam) {
        return OnRegisteredMessage(message, wParam, lParam);
    });
    installJobWindowLink(*this);
    // The open reports and result charts follow an edit that drops the last run's verdict.
    s_following = this;
    tav::FollowEdits::setListener([] {
        if (s_following)
            s_following->FollowResults(EditedSince);
    });
    // The Gibbs reactor's element matrix follows its confirmed form.
    tav::sim::unitEditorHooks().gibbsReactor = [](EBUFFER& e) { edit_gibs(&e); };
    // The kinetic and equilibrium reactors' reactions follow their confirmed forms.
    tav::sim::unitEditorHooks().kineticReactor = [](EBUFFER& e) { edit_krea(&e); };
    tav::sim::unitEditorHooks().equilibriumReactor = [](EBUFFER& e) { edit_erea(&e); };
    // The performance curves of pumps, compressors, expanders and control valves, and the
    // special input of columns.
    tav::sim::unitEditorHooks().compressorCurves = [](EBUFFER& e) { edit_comp_curve(&e); };
    tav::sim::unitEditorHooks().pumpCurves = [](EBUFFER& e) { edit_pump_curve(&e); };
    tav::sim::unitEditorHooks().controlValveCurves = [](EBUFFER& e) { edit_cval_curve(&e); };
    tav::sim::unitEditorHooks().trays = [](EBUFFER& e) { edit_misc_tray(&e); };
    // The crude column edits its own input record section by section.
    tav::sim::unitEditorHooks().crudeColumn = &edit_crude_column;
    // The batch column edits its charge, configuration, steps and run chart from its menu; its
    // charges are edited in the stream grid.
    tav::sim::unitEditorHooks().batchColumn = &edit_batch_column;
    tav::batch::setBatchStreamEditor([](short id, const char*) { (void)Ed_Str(&id, 1); });
    // A heat exchanger in a rigorous mode edits its module's input after its form.
    tav::sim::unitEditorHooks().shellAndTubeModule = [](short id) { EditHTXRSimInput(id); };
    tav::sim::unitEditorHooks().doublePipeModule = [](short id) { EditDPHXSimInput(id); };
    // A workbook unit's settings sheet, then its parameters in the form the settings name.
    tav::sim::unitEditorHooks().spreadsheetUnit = &ExcelUnitOpEditor;
    // The kinetic reactor's user rate expressions in a workbook.
    tav::gui::setUserRateEditor(&UserRxnRatesDlg);
    // The tray and packing sizing commands edit a column's sections with the same editors.
    setTraySectionEditor(&edit_tray_sections);
    setPackingSectionEditor(&edit_packing_sections);
    DI_Frame::SetCommandHooks([this](unsigned id) { return OnCommand(id); },
                              [this](unsigned id) { return IsCommandEnabled(id); });
    connect(&m_clock, &QTimer::timeout, this, [this] { updateClock(); });
    m_clock.start(1000);
    updateClock();
    AfxGetApp()->SetMainWnd(this);
}

CMainFrame::~CMainFrame()
{
    if (s_following == this) {
        tav::FollowEdits::setListener(nullptr);
        s_following = nullptr;
    }
    while (!m_documents.empty())
        CloseJobWindow(m_documents.back());
    setMessageHandler(nullptr);
    setFlowsheetFrameLink({});
    DI_Frame::SetCommandHooks(nullptr, nullptr);
}

// ---- menus and bars ----

namespace {
/// The property that marks the Window menu's items of the open windows.
constexpr const char* WindowListItem = "windowListItem";
/// The label item of the Sensitivity Study popup.
constexpr unsigned StudyLabelItem = 35032;
} // namespace

void CMainFrame::ShowMenu(unsigned menuId)
{
    if (menuId == m_menuId)
        return;
    const res::MenuResource* menu = res::findMenu(menuId);
    if (!menu)
        return;
    m_menuId = menuId;
    QMenuBar* bar = menuBar();
    bar->clear();
    for (const res::MenuItem& item : menu->items) {
        if (!item.isPopup())
            continue;
        QMenu* popup = res::createPopupMenu(item, bar);
        bar->addMenu(popup);
        connect(popup, &QMenu::aboutToShow, this, [this, popup] {
            RefreshRecentJobs(popup);
            RefreshGroupItems(popup);
            RefreshWindowList(popup);
            // Commands that no window of this build carries out are shown disabled.
            forEachCommandItem(popup, [this](QMenu*, QAction* a) {
                if (a->isSeparator())
                    return;
                // The Sensitivity Study popup names the study loaded through the view.
                if (DI_View* view = activeView(); view && a->data().toUInt() == StudyLabelItem)
                    a->setText(QString::fromStdString(view->StudyMenuLabel()));
                a->setEnabled(IsCommandEnabled(a->data().toUInt()));
                // The switches show whether they are on.
                if (bool on = false; SimulatorMenuChecked(a->data().toUInt(), on) ||
                                     SimulatorTableChecked(a->data().toUInt(), on) ||
                                     diagramCommandChecked(activeView(), a->data().toUInt(), on)) {
                    a->setCheckable(true);
                    a->setChecked(on);
                }
            });
        });
        RefreshRecentJobs(popup);
    }
    // Every menu bar has a Window menu listing the open windows.
    bool windowMenu = false;
    for (QAction* a : bar->actions())
        windowMenu = windowMenu || (a->menu() && a->menu()->title() == QStringLiteral("&Window"));
    if (!windowMenu) {
        QMenu* popup = bar->addMenu(QStringLiteral("&Window"));
        connect(popup, &QMenu::aboutToShow, this, [this, popup] { RefreshWindowList(popup); });
    }
    // The bar outlives its menus: one connection, or each change of menu would run a command
    // once more.
    disconnect(bar, &QMenuBar::triggered, this, nullptr);
    connect(bar, &QMenuBar::triggered, this, [this](QAction* action) {
        if (!action->property(WindowListItem).isValid())
            OnCommand(action->data().toUInt());
    });
}

void CMainFrame::RefreshWindowList(QMenu* windowMenu)
{
    if (windowMenu->title() != QStringLiteral("&Window"))
        return;
    for (QAction* a : windowMenu->actions())
        if (a->property(WindowListItem).isValid()) {
            windowMenu->removeAction(a);
            a->deleteLater();
        }
    const QList<QMdiSubWindow*> children = GetMDIArea()->subWindowList();
    if (children.isEmpty())
        return;
    if (!windowMenu->actions().isEmpty())
        windowMenu->addSeparator()->setProperty(WindowListItem, 0);
    int number = 0;
    for (QMdiSubWindow* child : children) {
        // A window closed but not yet gone is no open window.
        if (child->isHidden())
            continue;
        QString title = child->windowTitle();
        if (title.isEmpty() && child->widget())
            title = child->widget()->windowTitle();
        QAction* item = windowMenu->addAction(QStringLiteral("&%1 %2").arg(++number).arg(
            title.isEmpty() ? QStringLiteral("(untitled)") : title));
        item->setProperty(WindowListItem, number);
        item->setCheckable(true);
        item->setChecked(child == GetMDIArea()->activeSubWindow());
        QPointer<QMdiSubWindow> target(child);
        connect(item, &QAction::triggered, this, [this, target] {
            if (target) {
                GetMDIArea()->setActiveSubWindow(target);
                target->raise();
            }
        });
    }
}

void CMainFrame::RefreshRecentJobs(QMenu* fileMenu)
{
    QAction* marker = nullptr;
    for (QAction* a : fileMenu->actions())
        if (a->data().toUInt() == RecentJobsMarker)
            marker = a;
    if (!marker)
        return;
    for (QAction* a : fileMenu->actions()) {
        const unsigned id = a->data().toUInt();
        if (id >= FirstRecentJob && id < FirstRecentJob + 4) {
            fileMenu->removeAction(a);
            a->deleteLater();
        }
    }
    unsigned id = FirstRecentJob;
    for (const std::string& job : RecentJobs()) {
        auto* action = new QAction(QString::fromStdString(job), fileMenu);
        action->setData(id++);
        fileMenu->insertAction(marker, action);
    }
}

void CMainFrame::RefreshGroupItems(QMenu* menu)
{
    CLoggerDoc* job = activeJob();
    if (!job)
        return;
    forEachCommandItem(menu, [job](QMenu* m, QAction* a) {
        const unsigned marker = a->data().toUInt();
        std::vector<std::pair<unsigned, std::string>> items;
        std::vector<bool> checked;
        if (!GroupMenuItems(*job, marker, items, checked))
            return;
        a->setVisible(false);
        for (QAction* old : m->actions())
            if (const unsigned id = old->data().toUInt();
                !old->menu() && id >= marker + 1 - GroupBlockSize && id < marker) {
                m->removeAction(old);
                old->deleteLater();
            }
        for (std::size_t k = 0; k < items.size(); ++k) {
            auto* item = new QAction(QString::fromStdString(items[k].second), m);
            item->setData(items[k].first);
            if (marker + 1 == LayerToggleBase + GroupBlockSize) {
                item->setCheckable(true);
                item->setChecked(checked[k]);
            }
            m->insertAction(a, item);
        }
    });
}

QAction* CMainFrame::FindMenuCommand(unsigned id) const
{
    QAction* found = nullptr;
    for (QAction* top : menuBar()->actions())
        if (top->menu())
            forEachCommandItem(top->menu(), [&](QMenu*, QAction* a) {
                if (!found && a->data().toUInt() == id)
                    found = a;
            });
    return found;
}

void CMainFrame::buildToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("Standard"));
    m_toolBar->setObjectName(QStringLiteral("mainToolBar"));
    m_toolBar->setIconSize(QSize(16, 16));
    const res::ToolBarResource* bar = res::findToolBar(128);
    if (!bar)
        return;
    for (unsigned id : bar->buttons) {
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        const auto* button = std::find_if(std::begin(ToolButtons), std::end(ToolButtons),
                                          [id](const ToolButton& b) { return b.id == id; });
        if (button == std::end(ToolButtons))
            continue;
        QAction* a =
            m_toolBar->addAction(style()->standardIcon(button->icon), QString(button->tip));
        a->setData(id);
        connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
    }
}

void CMainFrame::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    // The panes are the bar's own children (a progress bar of a study takes a pane's place),
    // set over a row that the bar gives its whole width and that no passing message of the bar
    // hides; fitStatusPanes sizes and places them as the row's width allows.
    m_paneRow = new QWidget(bar);
    m_paneRow->setObjectName(QStringLiteral("statusPanes"));
    m_paneRow->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_paneWidths = {0, 188, 65, 90, 116, 80, 40, 40, 40, 70};
    const char* indicators[StatusPanes] = {"", "", "", "", "", "", "CAP", "NUM", "SCRL", ""};
    for (int i = 0; i < StatusPanes; ++i) {
        auto* pane = new QLabel(QString(indicators[i]), bar);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (i >= 6 && i <= 8)
            pane->setEnabled(false);
        m_panes.push_back(pane);
    }
    m_paneRow->setFixedHeight(m_panes.front()->sizeHint().height());
    bar->addPermanentWidget(m_paneRow, 1);
    m_paneRow->installEventFilter(this);
}

void CMainFrame::fitStatusPanes()
{
    if (!m_paneRow || m_panes.size() != std::size_t(StatusPanes))
        return;
    constexpr int spacing = 6;
    // The width a pane needs to show a text whole: the text, the pane's frame and margins, and
    // the indent a framed label gives its text.
    const auto needs = [](const QLabel* pane, const QString& text) {
        const QFontMetrics metrics = pane->fontMetrics();
        const int indent = pane->indent() >= 0 ? pane->indent()
                           : pane->frameWidth() > 0
                               ? metrics.horizontalAdvance(QLatin1Char('x')) / 2
                               : 0;
        // A frame's width is part of its contents' margins.
        const QMargins around = pane->contentsMargins();
        return around.left() + around.right() + 2 * pane->margin() + indent +
               metrics.horizontalAdvance(text);
    };
    // Each pane is as wide as it is made, or as its text where that is wider; it may give way
    // down to its text's width (an empty pane down to none).
    std::vector<int> width(std::size_t(StatusPanes), 0), least(std::size_t(StatusPanes), 0);
    std::vector<bool> shown(std::size_t(StatusPanes), true);
    for (std::size_t i = 1; i < m_panes.size(); ++i) {
        const QString text = m_panes[i]->text();
        width[i] = std::max(m_paneWidths[i], needs(m_panes[i], text));
        least[i] = text.isEmpty() ? 0 : needs(m_panes[i], text);
    }
    const auto messageRoom = [&] {
        int room = m_paneRow->width();
        for (std::size_t i = 1; i < m_panes.size(); ++i)
            if (shown[i])
                room -= width[i] + spacing;
        return room;
    };
    // The message first: the other panes give way to its whole text down to their own texts,
    // and to the words of its verdict even by leaving the bar.
    const QString message = m_panes[0]->text();
    const int whole = needs(m_panes[0], message);
    for (const int i : PanesGivingWay) {
        const int missing = whole - messageRoom();
        if (missing <= 0)
            break;
        width[std::size_t(i)] = std::max(least[std::size_t(i)], width[std::size_t(i)] - missing);
        shown[std::size_t(i)] = width[std::size_t(i)] > 0;
    }
    const int verdict = needs(m_panes[0], verdictWords(message));
    for (const int i : PanesGivingWay) {
        if (messageRoom() >= verdict)
            break;
        shown[std::size_t(i)] = false;
    }
    // The message pane takes the room the others leave; the panes follow each other along the
    // row.
    width[0] = std::max(0, messageRoom());
    const QRect row = m_paneRow->geometry();
    int x = row.x();
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        m_panes[i]->setVisible(shown[i]);
        if (!shown[i])
            continue;
        m_panes[i]->setGeometry(x, row.y(), width[i], row.height());
        x += width[i] + spacing;
    }
}

void CMainFrame::installAccelerators(unsigned tableId)
{
    for (QObject* s : m_shortcuts)
        delete s;
    m_shortcuts.clear();
    const res::AcceleratorTable* table = res::findAccelerators(tableId);
    if (!table)
        return;
    for (const res::Accelerator& a : table->entries) {
        auto* shortcut = new QShortcut(res::keySequence(a), this);
        const unsigned id = a.command;
        connect(shortcut, &QShortcut::activated, this, [this, id] { OnCommand(id); });
        m_shortcuts.push_back(shortcut);
    }
}

QString CMainFrame::StatusText(int pane) const
{
    return pane >= 0 && pane < int(m_panes.size()) ? m_panes[std::size_t(pane)]->text() : QString();
}

void CMainFrame::SetStatusText(int pane, const QString& text)
{
    if (pane >= 0 && pane < int(m_panes.size())) {
        if (m_panes[std::size_t(pane)]->text() == text)
            return;
        m_panes[std::size_t(pane)]->setText(text);
        // The message pane shares the bar with the fixed panes: its whole text is its tip.
        if (pane == 0)
            m_panes[0]->setToolTip(text);
        fitStatusPanes();
    }
}

void CMainFrame::updateClock()
{
    SetStatusText(ClockPane, QDateTime::currentDateTime().toString(QStringLiteral("hh:mm AP")));
}

void CMainFrame::titleJobWindow(CLoggerDoc* document)
{
    // The window is titled by the job's file whenever it has one (a new job once it is named,
    // a job saved under another name).
    DI_Frame* shown = FrameOf(document);
    if (shown && !document->GetPathName().empty())
        shown->setWindowTitle(
            QFileInfo(QString::fromStdString(document->GetPathName())).fileName());
}

void CMainFrame::updateMenuForActiveChild()
{
    auto* frame = dynamic_cast<DI_Frame*>(MDIGetActive());
    if (!frame && GetMDIArea()->subWindowList().isEmpty()) {
        ShowMenu(128);
        installAccelerators(128);
        setWindowTitle(QStringLiteral("TAVRINO 5"));
        return;
    }
    if (frame) {
        // A process-flow-diagram file's window has its own edit menu.
        auto* doc = dynamic_cast<CLoggerDoc*>(frame->GetActiveView()->GetDiagramDocument());
        if (doc)
            titleJobWindow(doc);
        const unsigned menu = doc && doc->IsPFDFile() == 1 ? 172 : 160;
        ShowMenu(menu);
        installAccelerators(160);
        setWindowTitle(QStringLiteral("TAVRINO 5 - [") + frame->windowTitle() +
                       QStringLiteral("]"));
    }
}

// ---- commands ----

bool CMainFrame::IsCommandEnabled(unsigned id) const
{
    if (id == 57600 || id == 57601 || id == 57665 || id == 59392 || id == 59393 || id == 57664 ||
        (id >= FirstRecentJob && id < FirstRecentJob + 4))
        return true;
    // The job folder commands work on folders alone; the job window's menu has import and
    // export of them.
    if (isJobFolderCommand(id) || id == HelpTopicsCommand || id == F1HelpCommand ||
        id == CoachCommand || id == WebSiteCommand || id == WebSiteEuropeCommand)
        return true;
    // The settings dialogs are not for the users of a terminal server.
    if (id == MiscSettingsCommand || id == ReportViewerSetupCommand)
        return getProfileInt("Authorization", "TermServer", 0) < 1;
    CLoggerDoc* job = activeJob();
    if (!job)
        return false;
    if (id == LoadLastSnapshotCommand)
        return job->OnUpdateFileLoadlastsnapshot();
    if (id == CloseJobCommand || isDocumentCommand(id) || isViewCommand(id))
        return true;
    DI_View* view = activeView();
    if (!view)
        return false;
    const bool picking = view->IsModalessDialogActivated();
    switch (id) {
    case DI_View::EditClearCommand:
    case DI_View::EditCopyCommand:
    case DI_View::EditCutCommand:
    case DI_View::EditPasteCommand:
    case DI_View::EditSelectAllCommand:
    case DI_View::EditUndoCommand:
    case DI_View::EditRedoCommand:
        return view->IsEditCommandEnabled(id);
    case ModeSimulationCommand:
    case ModeFlowsheetCommand:
    case ModeMainPfdCommand:
    case ActivateSimulationCommand:
        return !picking;
    case RunAllCommand:
        return RunAllEnabled(job, picking, true);
    case RunSelectedCommand:
    case RunRecyclesCommand:
    case RunCalcSequenceCommand:
        return UpdateFrameSS(job, picking);
    case StopRunCommand:
        return true;
    case RunDynamicsCommand:
        return !picking && while_run_sim() == 0;
    case DI_View::RerouteStreamCommand:
        return !picking && view->OnUpdateViewReroutes();
    case DI_View::SwapUnitCommand:
        return !picking && view->OnUpdateViewSwapunit();
    case DI_View::InsertUnitCommand:
        return !picking && view->OnUpdateViewInsertunit();
    case EditIdCommand:
    case EditNameCommand:
    case ShowIdCommand:
    case UnitsCalculatorCommand:
        return !picking;
    case SimpleCalculatorCommand:
    case OutputPfdCommand:
        return true;
    default: {
        bool enabled = false;
        if (bool checkable = false, checked = false;
            view->IsDiagramCommand(id, enabled, checkable, checked))
            return !picking && enabled;
        if (view->IsStudyCommand(id, enabled) || view->IsGroupCommand(id, enabled) ||
            IsSimulatorTableCommand(id, job, picking, enabled))
            return enabled;
        return IsSimulatorMenuCommand(id, job, picking, enabled) && enabled;
    }
    }
}

CLoggerDoc* CMainFrame::activeJob() const
{
    if (auto* frame = dynamic_cast<DI_Frame*>(MDIGetActive()))
        return dynamic_cast<CLoggerDoc*>(frame->GetActiveView()->GetDiagramDocument());
    return m_documents.empty() ? nullptr : m_documents.back();
}

void CMainFrame::palettesFollowActiveWindow(QMdiSubWindow* active)
{
    // A window of another application taking the focus leaves the area without an active
    // sub-window: the palettes stay as they are.
    if (!active)
        return;
    auto* frame = dynamic_cast<DI_Frame*>(active);
    DI_View* now = frame ? frame->GetActiveView() : nullptr;
    DI_View* before = m_paletteView.data();
    if (before == now)
        return;
    if (before)
        before->OnActivateView(false, now, before);
    if (now)
        now->OnActivateView(true, now, before);
    m_paletteView = now;
}

DI_View* CMainFrame::activeView() const
{
    if (auto* frame = dynamic_cast<DI_Frame*>(MDIGetActive()))
        return frame->GetActiveView();
    if (CLoggerDoc* job = activeJob())
        if (DI_Frame* frame = FrameOf(job))
            return frame->GetActiveView();
    return nullptr;
}

bool CMainFrame::OnCommand(unsigned id)
{
    // A chart that the command opens is the window the user asked for: it comes to the front
    // when the command ends, over a report that the same command opened after it.
    const std::vector<CChartAppDoc*> before = tav::plots::gui::openCharts();
    const bool done = runCommand(id);
    const std::vector<CChartAppDoc*> after = tav::plots::gui::openCharts();
    for (auto chart = after.rbegin(); chart != after.rend(); ++chart) {
        if (std::find(before.begin(), before.end(), *chart) != before.end() || !(*chart)->view())
            continue;
        for (QMdiSubWindow* child : GetMDIArea()->subWindowList())
            if (child->isAncestorOf(&(*chart)->view()->chartView())) {
                GetMDIArea()->setActiveSubWindow(child);
                child->raise();
            }
        break;
    }
    return done;
}

bool CMainFrame::runCommand(unsigned id)
{
    bool enabled = false;
    switch (id) {
    case 57600:
        OnFileNew();
        return true;
    case 57601:
        OnFileOpen();
        return true;
    case 57665:
        close();
        return true;
    case 59392:
        m_toolBar->setVisible(!m_toolBar->isVisible());
        return true;
    case 59393:
        statusBar()->setVisible(!statusBar()->isVisible());
        return true;
    case 57664: // About
        OnAppAbout(this);
        return true;
    case MiscSettingsCommand:
        if (!IsCommandEnabled(id))
            return false;
        OnMiscSettings(this);
        return true;
    case ReportViewerSetupCommand:
        if (!IsCommandEnabled(id))
            return false;
        OnReportViewerSetup(this);
        return true;
    case HelpTopicsCommand:
    case DefaultHelpCommand:
        WinHelp(0);
        return true;
    case F1HelpCommand:
        WinHelp(F1HelpContext);
        return true;
    case CoachCommand:
        OnCoach(this);
        return true;
    case WebSiteCommand:
    case WebSiteEuropeCommand:
        OnWebSite(id == WebSiteEuropeCommand);
        return true;
    case ImportJobCommand:
        ImportJob();
        return true;
    case ExportJobCommand:
        CopyJob(0);
        return true;
    case CopyJobCommand:
        CopyJob(1);
        return true;
    case RenameJobCommand:
        RenameJob();
        return true;
    case DeleteJobCommand:
        DeleteCaseOrJob();
        return true;
    case ZipSimulationCommand:
        ZipSimulation();
        return true;
    case EmailSimulationCommand:
        OnEmailSimulation();
        return true;
    case SwitchWorkFolderCommand:
        OnSwitchWorkFolder();
        return true;
    default:
        break;
    }
    if (id >= FirstRecentJob && id < FirstRecentJob + 4) {
        if (QAction* item = FindMenuCommand(id))
            return OpenJobFile(item->text().toStdString());
        return false;
    }
    if (CLoggerDoc* job = activeJob(); job && id == CloseJobCommand) {
        // As the window's close box: a changed drawing is offered for saving (Cancel keeps
        // the job open), then the job's files are written and its window goes.
        if (SaveModifiedJob(job)) {
            job->OnCloseDocument();
            CloseJobWindow(job);
        }
        return true;
    }
    if (CLoggerDoc* job = activeJob(); job && isDocumentCommand(id)) {
        switch (id) {
        case 57603:
            (void)saveJob(job);
            break;
        case 57604:
            job->OnFileSaveAs();
            break;
        case 40010:
            job->OnOptionsPutborder();
            break;
        case 40011:
            job->OnOptionsPopUp();
            break;
        case TakeSnapshotCommand:
            job->OnFileSnapshot();
            break;
        case LoadSnapshotCommand:
        case LoadLastSnapshotCommand:
            // The loaded state is not the one the last run left: the status line drops that
            // run's verdict, and the ID boxes show the verdict the loaded records hold.
            if (id == LoadSnapshotCommand
                    ? job->OnFileLoadsnapshot()
                    : job->OnUpdateFileLoadlastsnapshot() && job->OnFileLoadlastsnapshot()) {
                SetStatusText(0, QString());
                ColorAllIDs(ShowErrorColor);
                FollowResults(SnapshotSince);
            }
            break;
        default:
            job->OnScaleXyProportional();
            break;
        }
        // A job saved under a name (Save As) is shown by that name.
        updateMenuForActiveChild();
        return true;
    }
    // A dynamic run in which units failed says so in the status line, after its message window
    // (which writes the line as it shows).
    // A run from time zero made again to the schedule's end ends at the time it started from:
    // its steps say it ran.
    const float timeBefore = system_time;
    const unsigned long stepsBefore = tav::sim::dynamicStepsTaken();
    const auto judgeDynamicRun = [this, timeBefore, stepsBefore] {
        if (Dynamics == 0 ||
            (system_time == timeBefore && tav::sim::dynamicStepsTaken() == stepsBefore))
            return;
        FollowResults(RunSince);
        int failed = 0;
        for (short unit : tav::allUnitIds()) {
            EBUFFER e;
            if (Get_Unit_Rec(&e, unit) == 0 && tav::endedWithError(e))
                ++failed;
        }
        // At the schedule's end the run is judged as the run without a window judges it: a
        // time delay the run never filled left its outlet not calculated, and the run failed.
        // The summary, report and tables it leaves in the job folder are the ones that run
        // leaves.
        if (!runAtScheduleEnd()) {
            if (failed > 0)
                SetStatusText(
                    0, QString::fromStdString("Dynamic run failed: " + std::to_string(failed) +
                                              " unit(s) ended with errors."));
            return;
        }
        const RunVerdict verdict = judgeRun({});
        std::string folder = tav::currentDirectory();
        if (!folder.empty() && folder.back() != '/')
            folder += '/';
        const RunOutputs outputs = writeRunOutputs(folder, verdict, {});
        // The delays the run never filled and the units after them hold no results.
        for (short unit : tav::allUnitIds())
            if (pColorIdBox && tav::unfilledDelayAbove(unit) != 0)
                pColorIdBox(0, unit, 1);
        std::string said;
        if (failed > 0 && verdict.unreached.empty())
            said = "Dynamic run failed: " + std::to_string(failed) + " unit(s) ended with errors.";
        else if (verdict.failed())
            said = "Run ended with failures: " + verdict.failures() + ".";
        std::string unwritten;
        for (const std::string& name : outputs.unwritten)
            unwritten += (unwritten.empty() ? "" : ", ") + folder + name;
        if (!unwritten.empty())
            said += std::string(said.empty() ? "" : " ") +
                    "The results were not written whole: " + unwritten + ".";
        if (!said.empty())
            SetStatusText(0, QString::fromStdString(said));
    };
    if (id == RunDynamicsCommand && activeJob()) {
        if (!IsCommandEnabled(id))
            return false;
        DynaSet();
        judgeDynamicRun();
        // The time pane shows the time the dialog's runs reached.
        if (CLoggerDoc* job = activeJob())
            job->UpdateModeBar();
        return true;
    }
    if (id == UnitsCalculatorCommand || id == SimpleCalculatorCommand ||
        (activeJob() && (IsSimulatorMenuCommand(id, activeJob(), false, enabled) ||
                         IsSimulatorTableCommand(id, activeJob(), false, enabled)))) {
        if (!IsCommandEnabled(id))
            return false;
        if (id == UnitsCalculatorCommand) {
            UseLocaleNumSettings();
            UnitkitConverter();
            ResetLocaleNumSettings();
        } else if (id == SimpleCalculatorCommand) {
            launchDesktopCalculator();
        } else {
            // An edit that leaves units waiting for a calculation takes the last run's verdict
            // away (a stream's values, the feeds, the job's models).
            const unsigned runsBefore = m_convergeEvents;
            const OpenViews before = openViews();
            {
                const tav::FollowEdits follow;
                if (!RunSimulatorMenuCommand(id))
                    RunSimulatorTableCommand(id);
            }
            // What the command wrote takes no rewriter of a report it did not show.
            (void)tav::takeReportRewriter();
            noteResultViews(id, before);
            if (m_convergeEvents != runsBefore && Dynamics == 0)
                FollowResults(RunSince);
        }
        judgeDynamicRun();
        return true;
    }
    if (DI_View* view = activeView()) {
        // A unit group's run (the Run menu's list of groups) is a run of part of the flowsheet,
        // judged as Run Selected is.
        const bool groupRun = id >= RunUnitGroupBase && id < RunUnitGroupBase + GroupBlockSize;
        if (id != RunAllCommand && id != RunSelectedCommand && id != RunRecyclesCommand &&
            id != RunCalcSequenceCommand && !groupRun) {
            const unsigned runsBefore = m_convergeEvents;
            const OpenViews before = openViews();
            std::optional<tav::FollowEdits> follow;
            if (Dynamics == 0)
                follow.emplace();
            const bool done = view->OnCmdMsg(id);
            follow.reset();
            (void)tav::takeReportRewriter();
            noteResultViews(id, before);
            if (m_convergeEvents != runsBefore && Dynamics == 0)
                FollowResults(RunSince);
            judgeDynamicRun();
            return done;
        }
        // A steady run the user started says in the status line how it ended, as the run
        // without a window judges it: completed only when no unit failed or was left not
        // calculated, the loops converged and the balance closed; else what failed. Real-time
        // and dynamic steps do not come this way.
        const unsigned runsBefore = m_convergeEvents;
        tav::sim::setRunRefused(false);
        // A flowsheet with nothing to run is refused as the run without a window refuses it.
        if (id == RunAllCommand && Dynamics == 0 && OTSTimeScale <= 0.0f) {
            if (const std::string empty = tav::noFlowRefusal(); !empty.empty()) {
                std::string said = empty + "; nothing was run.";
                said[0] = char(std::toupper(static_cast<unsigned char>(said[0])));
                tav::host().messageBox(said, "TAVRINO 5", tav::MbOk | tav::MbIconError);
                SetStatusText(0, QString::fromStdString("Run refused: " + said));
                return true;
            }
        }
        // The run's end-of-run Messages box waits until its report, tables and records are
        // written and its verdict is drawn: a program ended while the box is up keeps the run.
        // The lines its units' calculations print wait for its verdict, which they then follow.
        std::optional<tav::app::JudgedRunLines> judged;
        if (Dynamics == 0)
            judged.emplace();
        std::optional<tav::HoldRunMessages> hold;
        hold.emplace();
        const bool done = view->OnCmdMsg(id);
        hold.reset();
        if (tav::sim::lastRunRefused()) {
            // The input check stopped the run: nothing was calculated, whatever the line said.
            std::string refused = messageText(RunRefusedMessage);
            refused.erase(0, refused.find_first_not_of("* "));
            SetStatusText(0, QString::fromStdString(refused));
        } else if (m_convergeEvents != runsBefore && Dynamics == 0 && OTSTimeScale <= 0.0f) {
            // A run of part of the flowsheet leaves the other units as they were: it is judged
            // by its units' errors and its loops, not by the whole flowsheet's balance.
            RunVerdict verdict;
            if (id == RunAllCommand) {
                verdict = judgeRun({});
            } else {
                // Its own units count, not the errors that units outside it kept from an
                // earlier run; a unit of it that holds no result of it (it read an inlet without
                // one) was not calculated, and the run did not complete.
                for (short unit : tav::lastRunUnits()) {
                    EBUFFER e;
                    if (Get_Unit_Rec(&e, unit) != 0)
                        continue;
                    if (tav::endedWithError(e))
                        ++verdict.errors;
                    else if (tav::unitWithoutResults(e))
                        ++verdict.waiting;
                }
            }
            verdict.converged = verdict.converged && m_lastRunConverged;
            // A run of part of the flowsheet leaves the units after it that it did not run
            // waiting for a calculation: the line names them, as their forms say so.
            if (id != RunAllCommand)
                verdict.left = unitsLeftNotCalculated(tav::lastRunUnits());
            const std::string& left = verdict.left;
            // The run leaves in the job folder what the run without a window leaves there (its
            // summary, report and CSV tables), so that no file of an earlier run outlives it.
            std::string folder = tav::currentDirectory();
            if (!folder.empty() && folder.back() != '/')
                folder += '/';
            const RunOutputs outputs = writeRunOutputs(
                folder, verdict, id == RunAllCommand ? std::vector<short>() : tav::lastRunUnits());
            std::string unwritten;
            for (const std::string& name : outputs.unwritten)
                unwritten += (unwritten.empty() ? "" : ", ") + folder + name;
            // The job's records are saved with the results beside them, as the run without a
            // window saves them: a job reopened after the program ended holds the run its
            // report shows, not the state the run started from (saved before it, with the edits
            // it then calculated still waiting). Only when they could not be saved do the run's
            // files disagree with the job's, and closing without saving says so.
            const std::string recordsUnsaved = saveRunRecords();
            if (!recordsUnsaved.empty())
                unwritten += (unwritten.empty() ? "" : ", ") + recordsUnsaved;
            if (CLoggerDoc* job = activeJob()) {
                if (recordsUnsaved.empty())
                    m_runOutputs.erase(job);
                else
                    m_runOutputs[job] = {std::filesystem::file_time_type::clock::now(),
                                         outputs.files};
            }
            // A run that completed with warnings says so: its Messages box and ErrSum.Txt list
            // them.
            const std::size_t warnings = tav::runWarnings().size();
            std::string said =
                verdict.failed()
                    ? "Run ended with failures: " + verdict.failures() +
                          (outputs.reportErrors.empty() ? "" : "; " + outputs.reportErrors) + "."
                : !outputs.reportErrors.empty()
                    ? "Run ended with failures in its report: " + outputs.reportErrors + "."
                : warnings > 0 ? "Run completed with warnings (" + std::to_string(warnings) +
                                     "): the Messages box lists them."
                               : messageText(RunCompletedMessage);
            // A failed run's line already counts the units it left waiting.
            if (!left.empty() && !verdict.failed() && outputs.reportErrors.empty())
                said += " Left not calculated: " + left + ".";
            if (!unwritten.empty())
                said += " The results were not written whole: " + unwritten + ".";
            SetStatusText(0, QString::fromStdString(said));
        }
        judged.reset();
        // The open reports and result charts follow the run's results.
        if (m_convergeEvents != runsBefore || Dynamics != 0 || OTSTimeScale > 0.0f)
            FollowResults(RunSince);
        // After a steady run every unit's box takes the verdict its form and tip give, the
        // units the run did not reach among them.
        if (m_convergeEvents != runsBefore && Dynamics == 0 && OTSTimeScale <= 0.0f)
            ColorAllIDs(ShowErrorColor);
        tav::showHeldRunMessages();
        return done;
    }
    return false;
}

// ---- job folders ----

void CMainFrame::OnSwitchWorkFolder()
{
    const std::string stored = getProfileString("VQ5Directory", "DataFileDirectory", "");
    std::string folder = stored;
    SwitchWorkDir(folder);
    if (!folder.empty() && !iequals(folder, stored))
        writeProfileString("VQ5Directory", "DataFileDirectory", folder.c_str());
}

void CMainFrame::OnEmailSimulation()
{
    const std::string work = getProfileString("VQ5Directory", "DataFileDirectory", "");
    std::vector<std::string> chosen;
    if (!SelectFiles(this, true, "Job Files (*.vqx *.VQX)", std::string(),
                     res::loadString(61328).empty() ? std::string("Select Simulation to EMail")
                                                    : res::loadString(61328),
                     work, chosen, false, "vqx"))
        return;
    const std::string temporary = tempDirectory();
    if (temporary.empty() || temporary.size() >= 260) {
        host().messageBox("TAVRINO could not locate your temporary directory.  Press OK and try "
                          "again.",
                          "TAVRINO 5", MbOk | MbIconWarning);
        return;
    }
    const std::string title =
        QFileInfo(QString::fromStdString(chosen.front())).completeBaseName().toStdString();
    const std::string archive = temporary + "/" + title + ".zip";
    CVQZipper zipper;
    if (!zipper.ZipSimulation(chosen.front(), archive, nullptr)) {
        host().messageBox("TAVRINO could not create a temporary zip file.  Press OK and try "
                          "again.",
                          "TAVRINO 5", MbOk | MbIconWarning);
        return;
    }
    // The mail program takes the archive over after this call returns, so the archive stays in
    // the temporary folder.
    const int code = SendJobMail(archive, "TAVRINO Simulation " + title);
    if (code != 0) {
        char text[40];
        std::snprintf(text, sizeof text, "Error: %X", unsigned(code));
        host().messageBox(text, "TAVRINO 5", MbOk | MbIconWarning);
    }
}

int SendJobMail(const std::string& attachment, const std::string& subject)
{
    if (attachment.empty())
        return 4097;
    if (!AfxGetApp() || !AfxGetApp()->GetMainWnd())
        return 4098;
    return launchProgram({"xdg-email", "--subject", subject, "--attach", attachment}, false) ? 0
                                                                                             : 4099;
}

// ---- jobs ----

DI_Frame* CMainFrame::FrameOf(CLoggerDoc* document) const
{
    const auto it = m_frames.find(document);
    return it == m_frames.end() ? nullptr : it->second;
}

void CMainFrame::ShowTextFile(const std::string& path)
{
    if (m_rewriting) {
        // The report written again replaces the file its view showed.
        ReportView* view = m_rewriting;
        const std::string before = view->path();
        view->setPath(path);
        if (!view->reload()) {
            view->setPath(before);
            return;
        }
        m_rewritten = true;
        if (before != path) {
            std::error_code ignored;
            std::filesystem::remove(before, ignored);
        }
        return;
    }
    ReportView* view = nullptr;
    for (QMdiSubWindow* child : GetMDIArea()->subWindowList())
        if (auto* shown = dynamic_cast<ReportView*>(child); shown && shown->path() == path)
            view = shown;
    const bool made = view == nullptr;
    if (made)
        view = new ReportView(path);
    if (!view->reload()) {
        if (made)
            delete view;
        host().messageBox("The report " + path + " cannot be read.", "Error", MbOk | MbIconError);
        return;
    }
    // What writes the report again goes with its view.
    view->setRewriter(tav::takeReportRewriter());
    if (made) {
        // Sized before it is shown: a job window shown maximised keeps the report maximised too.
        view->resize(760, 520);
        AddChild(view);
    } else {
        GetMDIArea()->setActiveSubWindow(view);
    }
    view->show();
}

void CMainFrame::FollowResults(const std::string& why)
{
    if (m_following)
        return;
    m_following = true;
    for (QMdiSubWindow* child : GetMDIArea()->subWindowList()) {
        auto* view = dynamic_cast<ReportView*>(child);
        if (!view || !view->follows())
            continue;
        // A report is written again only when no other report is being written.
        if (view->rewriter() && Get_Rpt_Handle() == 0) {
            const std::function<void()> rewrite = view->rewriter();
            m_rewriting = view;
            m_rewritten = false;
            rewrite();
            m_rewriting = nullptr;
            if (m_rewritten)
                continue;
        }
        view->clearTo(why);
    }
    // The data boxes on the job's drawing follow an edit too: a stream or a unit waiting for a
    // calculation shows none of the numbers of the run before it. (A run refreshes them itself.)
    if (why == EditedSince && Get_Rpt_Handle() == 0)
        if (CLoggerDoc* job = activeJob()) {
            job->UpdateTPBoxData();
            job->UpdateStreamAndUnitOpData();
            if (DI_Frame* frame = FrameOf(job))
                if (DI_View* shown = frame->GetActiveView())
                    shown->update();
        }
    std::erase_if(m_resultCharts, [](const QPointer<QWidget>& frame) { return frame.isNull(); });
    for (CChartAppDoc* chart : tav::plots::gui::openCharts())
        for (const QPointer<QWidget>& frame : m_resultCharts)
            if (chart->view() && chart->view()->parentWidget() == frame.data())
                chart->showNotCurrent(why);
    m_following = false;
}

CMainFrame::OpenViews CMainFrame::openViews() const
{
    OpenViews open {chartFrames(), {}};
    for (QMdiSubWindow* child : GetMDIArea()->subWindowList())
        if (dynamic_cast<ReportView*>(child))
            open.reports.push_back(child);
    return open;
}

void CMainFrame::noteResultViews(unsigned id, const OpenViews& before)
{
    // The commands whose charts and reports show the databank's components, their pairs and
    // their phase diagrams, not a result of the job's flowsheet.
    static constexpr unsigned componentData[] = {
        tav::PlotComponentsCommand,     tav::PlotJobComponentsCommand,
        tav::ListUserComponentsCommand, tav::ConsistencyReportCommand,
        tav::BinaryDiagramCommand,      tav::ResidueCurvesCommand,
        tav::BinaryLleCommand,          tav::BinodalCommand};
    const bool ofComponents = std::find(std::begin(componentData), std::end(componentData), id) !=
                              std::end(componentData);
    const auto isNew = [](const std::vector<QWidget*>& old, QWidget* w) {
        return w && std::find(old.begin(), old.end(), w) == old.end();
    };
    for (QWidget* frame : chartFrames())
        if (!ofComponents && isNew(before.charts, frame))
            m_resultCharts.emplace_back(frame);
    for (QMdiSubWindow* child : GetMDIArea()->subWindowList())
        if (auto* view = dynamic_cast<ReportView*>(child);
            view && ofComponents && isNew(before.reports, child))
            view->setFollows(false);
}

CLoggerDoc* CMainFrame::openJobWindow(const std::string& path)
{
    m_toolBar->hide();
    // The status line's verdict is that of the last run of the job that was open: a job opened
    // or begun now has had no run here.
    SetStatusText(0, QString());
    auto* document = new CLoggerDoc();
    if (path.empty())
        document->OnNewDocument();
    else
        document->OnOpenDocument(path); // an unreadable drawing leaves an empty one, reported
    auto* view = new DI_View(document);
    auto* frame = new DI_Frame(view);
    frame->setWindowTitle(
        QFileInfo(QString::fromStdString(path.empty() ? std::string("Untitled") : path))
            .fileName());
    frame->setAttribute(Qt::WA_DeleteOnClose, false);
    m_documents.push_back(document);
    m_frames[document] = frame;
    // Closing the window closes the job: the job's files are written, then the window goes
    // (its view first) and the document last.
    frame->installEventFilter(this);
    // Sized before it is shown, so that the window restored from maximised has a size of its own
    // (most of the area) and not the sliver that an unsized window gets beside others.
    const QSize area = GetMDIArea()->size();
    frame->resize(std::max(640, area.width() * 4 / 5), std::max(480, area.height() * 4 / 5));
    AddChild(frame);
    view->OnInitialUpdate();
    frame->showMaximized();
    updateMenuForActiveChild();
    return document;
}

void CMainFrame::CloseJobWindow(CLoggerDoc* document)
{
    const auto it = std::find(m_documents.begin(), m_documents.end(), document);
    if (it == m_documents.end())
        return;
    m_documents.erase(it);
    m_runOutputs.erase(document);
    // The verdict of the job's last run goes with the job.
    SetStatusText(0, QString());
    DI_Frame* frame = FrameOf(document);
    m_frames.erase(document);
    if (frame) {
        frame->removeEventFilter(this);
        GetMDIArea()->removeSubWindow(frame);
        delete frame; // the view leaves the document before the document goes
    }
    delete document;
    // The reports and charts show what a job's run held: once no job is open they go with the
    // last one, and leave the Window menu.
    if (m_documents.empty())
        for (QMdiSubWindow* child : GetMDIArea()->subWindowList()) {
            QPointer<QMdiSubWindow> shown(child);
            child->close();
            if (!shown || !GetMDIArea()->subWindowList().contains(shown.data()))
                continue;
            GetMDIArea()->removeSubWindow(shown);
            if (!shown->testAttribute(Qt::WA_DeleteOnClose))
                shown->deleteLater();
        }
    updateMenuForActiveChild();
}

void CMainFrame::OnFileNew()
{
    for (CLoggerDoc* document : std::vector<CLoggerDoc*>(m_documents))
        document->ClosePreviousFile();
    while (!m_documents.empty())
        CloseJobWindow(m_documents.back());
    std::string folder = getProfileString("VQ5Directory", "DataFileDirectory", "");
    if (folder.empty()) {
        folder = jobFolderDefault();
        writeProfileString("VQ5Directory", "DataFileDirectory", folder.c_str());
    }
    std::error_code ec;
    std::filesystem::create_directories(nativePath(folder), ec);
    std::filesystem::current_path(nativePath(folder), ec);
    CLoggerDoc* document = openJobWindow("");
    document->OnFileNew(); // may close the window again (Cancel)
    // The named job's window takes its name.
    if (std::find(m_documents.begin(), m_documents.end(), document) != m_documents.end())
        titleJobWindow(document);
    updateMenuForActiveChild();
}

void CMainFrame::OnFileOpen()
{
    // With a job open the dialog starts in its folder, where its cases and sibling jobs are
    // (as Save As Case does); with none, in the data folder.
    QString folder =
        QString::fromStdString(getProfileString("VQ5Directory", "DataFileDirectory", ""));
    if (const CLoggerDoc* job = activeJob(); job && !job->GetPathName().empty())
        folder = QFileInfo(QString::fromStdString(job->GetPathName())).absolutePath();
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), folder, QStringLiteral("Job Files (*.vqx);;All Files (*)"));
    if (!path.isEmpty())
        OpenJobFile(path.toStdString());
}

bool CMainFrame::OpenJobFile(const std::string& path)
{
    for (CLoggerDoc* document : std::vector<CLoggerDoc*>(m_documents))
        document->ClosePreviousFile();
    while (!m_documents.empty())
        CloseJobWindow(m_documents.back());
    const std::string folder = getProfileString("VQ5Directory", "DataFileDirectory", "");
    std::error_code ec;
    if (!folder.empty())
        std::filesystem::current_path(nativePath(folder), ec);
    return OpenStartupJob(path);
}

bool CMainFrame::OpenStartupJob(std::string path)
{
    // A path relative to the folder current now (a command line's) is made whole: opening the
    // job changes the current folder, and the job's saves would miss its files.
    if (!path.empty()) {
        std::error_code ec;
        const std::filesystem::path whole = std::filesystem::absolute(path, ec);
        if (!ec)
            path = whole.lexically_normal().string();
    }
    // A job folder, or a folder and job name, names the job's file.
    std::string folder, code, why;
    if (!fileExists(path) && locateJob(path, folder, code, why))
        path = folder + code + ".vqx";
    // Nothing of a job is read (its version, its drawing) before its files are known to be
    // files: a named pipe would keep the window waiting for ever.
    if (const std::size_t dot = path.rfind('.'); dot != std::string::npos) {
        const std::string base = path.substr(0, dot);
        if (const std::string fault = JobLock::jobFileFault(nativePath(base)); !fault.empty()) {
            const std::string name =
                QFileInfo(QString::fromStdString(path)).completeBaseName().toStdString();
            host().messageBox("Job " + name + " cannot be opened: " + fault, "TAVRINO 5",
                              MbOk | MbIconError);
            return false;
        }
    }
    if (!fileExists(path)) {
        char text[600];
        std::snprintf(text, sizeof text, "%s",
                      res::loadString(61322).empty() ? "The job   %s\r\ndoes not exist."
                                                     : res::loadString(61322).c_str());
        char message[1200];
        std::snprintf(message, sizeof message, text, path.c_str());
        host().messageBox(message, "TAVRINO 5", MbOk | MbIconWarning);
        return false;
    }
    // The job is this program's before anything of it is read: taking its lock puts right a
    // save or run that a program ended in the middle of, so that the drawing read next belongs to
    // the records read after it; the user is told what was put back.
    const std::string jobName =
        QFileInfo(QString::fromStdString(path)).completeBaseName().toStdString();
    if (const std::size_t dot = path.rfind('.'); dot != std::string::npos) {
        if (!openJobLock().take(nativePath(path.substr(0, dot)), why)) {
            host().messageBox("Job " + jobName + " cannot be opened: " + why, "TAVRINO 5",
                              MbOk | MbIconError);
            return false;
        }
        std::string put = openJobLock().recovered();
        // What a program ended in the middle of left beside the job (the old job's files a
        // rewrite by tavjob gathered, a study's snapshot) is ended as it would have ended it.
        const std::string base = nativePath(path.substr(0, dot));
        const std::size_t slash = base.rfind('/');
        for (const std::string& left : endLeftoversOfCutPrograms(
                 slash == std::string::npos ? "./" : base.substr(0, slash + 1),
                 base.substr(slash == std::string::npos ? 0 : slash + 1)))
            put += (put.empty() ? "" : "\n") + left;
        if (!put.empty())
            host().messageBox(put, "TAVRINO 5", MbOk | MbIconInformation);
    }
    if (!CheckJobVersion(path, [this](const std::string& job, std::string& copy) {
            return SaveJobCopyAs(job, copy);
        })) {
        openJobLock().release();
        return false;
    }
    res::ResourceScope vqx(GetVQ5ResourceHandle());
    CLoggerDoc* document = openJobWindow(path);
    document->OnFileOpen();
    if (const std::string refusal = document->OpenRefusal(); !refusal.empty()) {
        // The job's files were left as they were found; its window goes without writing them.
        CloseJobWindow(document);
        const std::string name =
            QFileInfo(QString::fromStdString(path)).completeBaseName().toStdString();
        host().messageBox("Job " + name + " cannot be opened: " + refusal, "TAVRINO 5",
                          MbOk | MbIconError);
        return false;
    }
    // Tray sections that an edit of the job's files left as the rating would not take them are
    // named by file and record, as the run's data check and the tray section form refuse them;
    // the job opens with its files as they are.
    if (const std::vector<std::string> faults = tav::checks::jobTraySizingFaults();
        !faults.empty()) {
        std::string text;
        for (const std::string& fault : faults)
            text += "\n" + fault;
        const std::string name =
            QFileInfo(QString::fromStdString(path)).completeBaseName().toStdString();
        host().messageBox("Job " + name + ": the tray sections are not taken as they stand:" + text,
                          "TAVRINO 5", MbOk | MbIconWarning);
    }
    if (QMdiSubWindow* child = MDIGetActive())
        child->showMaximized();
    // The units that hold no result of the run the job was saved after (they failed, waited for
    // an inlet or belong to a loop that did not converge) are coloured as right after that run,
    // and so are the units that run warned of, as its written unit table names them; the
    // failures that run named in its summary are named again beside the failed units.
    tav::restoreWrittenUnitWarnings();
    tav::restoreWrittenUnitFailures();
    ColorAllIDs(ShowErrorColor);
    // The OPC clients see the job that is open now.
    OPCSetupNamespace();
    return true;
}

bool CMainFrame::SaveJobCopyAs(const std::string& jobPath, std::string& copyPath)
{
    const QString folder = QFileInfo(QString::fromStdString(jobPath)).absolutePath();
    for (bool first = true;; first = false) {
        if (!first)
            host().messageBox("Please save your new copy under current job directory!", "TAVRINO 5",
                              MbOk | MbIconWarning);
        const QString chosen = QFileDialog::getSaveFileName(this, QString(), folder,
                                                            QStringLiteral("Job Files (*.vqx)"));
        if (chosen.isEmpty())
            return false;
        if (QFileInfo(chosen).absolutePath() != folder)
            continue;
        copyPath = chosen.toStdString();
        return true;
    }
}

std::string CMainFrame::unsavedRunNote(const CLoggerDoc* document) const
{
    const auto run = m_runOutputs.find(document);
    if (run == m_runOutputs.end() || run->second.files.empty())
        return {};
    // A save since the run wrote the drawing (and the records with it) after the run's files.
    std::error_code failed;
    const auto saved = std::filesystem::last_write_time(document->GetPathName(), failed);
    if (!failed && saved >= run->second.at)
        return {};
    std::string files;
    for (const std::string& file : run->second.files)
        files += (files.empty() ? "" : ", ") + std::filesystem::path(file).filename().string();
    return "The last run wrote its report and tables (" + files +
           ") into the job's folder. Without saving, the job's files keep the job as last saved, "
           "and those of the run do not agree with them.";
}

bool CMainFrame::SaveModifiedJob(CLoggerDoc* document)
{
    if (!document || !document->IsModified())
        return true;
    const std::string name =
        QFileInfo(QString::fromStdString(document->GetPathName())).fileName().toStdString();
    std::string question = "Save changes to " + name + "?";
    if (const std::string note = unsavedRunNote(document); !note.empty())
        question += "\n\n" + note;
    const int answer = host().messageBox(question, "TAVRINO 5", MbYesNoCancel | MbIconWarning);
    if (answer == IdCancel)
        return false;
    // A save that was refused keeps the job open, its changes with it (Save As can still
    // write them elsewhere).
    return answer != IdYes || saveJob(document);
}

bool CMainFrame::saveJob(CLoggerDoc* document)
{
    // The job is written only in the folder it was opened in: one moved away while it was open,
    // another folder (another job's) put at its path, is refused by name in one word before a
    // file of the job is written, instead of a refusal for each of its files.
    const std::string base = document->JobBasePath();
    if (const std::string replaced = JobLock::folderReplaced(base); !replaced.empty()) {
        host().messageBox("The job " + base + " was not saved: " + replaced + ".", "TAVRINO 5",
                          MbOk | MbIconError);
        return false;
    }
    document->OnFileSave();
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The exit question first (unless its remembered answer lets the exit go on).
    if (!ConfirmExit(this)) {
        event->ignore();
        return;
    }
    // A changed drawing is offered for saving first; Cancel keeps the program open.
    for (CLoggerDoc* document : std::vector<CLoggerDoc*>(m_documents))
        if (!SaveModifiedJob(document)) {
            event->ignore();
            return;
        }
    for (CLoggerDoc* document : std::vector<CLoggerDoc*>(m_documents)) {
        document->OnCloseDocument();
        CloseJobWindow(document);
    }
    event->accept();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_paneRow && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        fitStatusPanes();
    if (event->type() == QEvent::Close) {
        for (const auto& [document, frame] : m_frames)
            if (frame == watched) {
                // The window goes after its close event has been handled.
                event->ignore();
                if (!SaveModifiedJob(document))
                    return true;
                CLoggerDoc* closing = document;
                QTimer::singleShot(0, this, [this, closing] {
                    if (std::find(m_documents.begin(), m_documents.end(), closing) ==
                        m_documents.end())
                        return;
                    closing->OnCloseDocument();
                    CloseJobWindow(closing);
                });
                return true;
            }
    }
    return CMDIFrameWnd::eventFilter(watched, event);
}

// ---- registered messages ----

long CMainFrame::OnRegisteredMessage(unsigned message, long wParam, long lParam)
{
    if (message == UWM_SETSIMULATIONPATH) {
        if (const auto* text = reinterpret_cast<const std::string*>(wParam))
            m_simulationPath = *text;
    } else if (message == UWM_GETSIMULATIONPATH) {
        if (auto* text = reinterpret_cast<std::string*>(wParam))
            *text = m_simulationPath;
    } else if (message == UWM_SETFLOWSHEETDOC_DIRTY) {
        for (CLoggerDoc* document : m_documents)
            document->SetModifiedFlag(true);
    } else if (message == UWM_CONVERGE_EVENT) {
        // A tip written before the run tells what the run has since changed.
        for (CLoggerDoc* document : m_documents)
            if (DI_Frame* shown = FrameOf(document); shown && shown->GetActiveView())
                shown->GetActiveView()->dropTip();
        ++m_convergeEvents;
        m_lastRunConverged = lParam != 0;
        theAppSounds.Play(lParam != 0 ? 1 : 2, Host::SoundAsync);
    } else if (message == UWM_VQSND_INLET || message == UWM_VQSND_OUTLET) {
        const int state = message == UWM_VQSND_INLET ? 2 : 1;
        if (wParam == 0) {
            theAppSounds.Play(0);
            m_pinSound = 0;
        } else if (m_pinSound != state) {
            theAppSounds.Play(state == 2 ? 3 : 4, Host::SoundAsync | Host::SoundLoop);
            m_pinSound = state;
        }
    } else if (message == UWM_HASUSERCUTSTREAMS || message == UWM_REFRESHUSERCUTSTREAMS ||
               message == UWM_GETUSERCUTSTREAMS) {
        // Answered by the flowsheet view of the active window.
        if (DI_View* view = activeView()) {
            if (message == UWM_HASUSERCUTSTREAMS)
                view->OnGetHasUserCutStreams(reinterpret_cast<unsigned char*>(lParam));
            else if (message == UWM_REFRESHUSERCUTSTREAMS && lParam)
                view->OnRefreshUserCutStreams(reinterpret_cast<const std::uint16_t*>(wParam),
                                              *reinterpret_cast<const std::uint16_t*>(lParam));
            else if (message == UWM_GETUSERCUTSTREAMS)
                view->OnGetUserCutStreams(reinterpret_cast<std::uint16_t*>(wParam),
                                          reinterpret_cast<std::uint16_t*>(lParam));
        }
    }
    return 0;
}

// ---- the flowsheet document's link to the windows ----

void installJobWindowLink(CMainFrame& frame)
{
    FlowsheetFrameLink link;
    CMainFrame* f = &frame;
    link.hasMainWindow = [] { return true; };
    link.startTimer = [f](unsigned id, unsigned ms, std::function<void()> tick) -> unsigned {
        auto timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, f, [tick] { tick(); });
        timer->start(int(ms));
        f->m_timers[id] = std::move(timer);
        return id;
    };
    link.killTimer = [f](unsigned id) { f->m_timers.erase(id); };
    link.framePlacement = [f] {
        const QRect normal = f->normalGeometry();
        std::array<std::int32_t, 11> placement {};
        placement[0] = 44;
        placement[2] = f->isMaximized() ? 3 : (f->isMinimized() ? 2 : 1);
        placement[3] = placement[4] = placement[5] = placement[6] = -1;
        placement[7] = normal.left();
        placement[8] = normal.top();
        placement[9] = normal.right() + 1;
        placement[10] = normal.bottom() + 1;
        return placement;
    };
    link.showMainToolBar = [f](bool show) { f->MainToolBar()->setVisible(show); };
    link.setMenuItemText = [f](unsigned id, const std::string& text) {
        if (!dynamic_cast<DI_Frame*>(f->MDIGetActive()))
            return false;
        QAction* item = f->FindMenuCommand(id);
        if (!item)
            return false;
        const QString next = QString::fromStdString(text);
        if (item->text() == next)
            return false;
        item->setText(next);
        return true;
    };
    link.openMenuOf = [f](unsigned id) {
        // The popup holding the item, opened below its parent's item (the menu bar's for the
        // first level); the input is queued, so it shows after the command returns.
        QAction* item = f->FindMenuCommand(id);
        if (!item)
            return;
        for (QObject* o : item->associatedObjects())
            if (auto* popup = qobject_cast<QMenu*>(o)) {
                popup->popup(QCursor::pos());
                return;
            }
    };
    link.activeFlowsheetView = [f]() -> DiagramViewLink* {
        if (auto* child = dynamic_cast<DI_Frame*>(f->MDIGetActive()))
            return child->GetActiveView();
        // Else the last view of the job documents.
        DiagramViewLink* last = nullptr;
        for (CLoggerDoc* document : f->JobDocuments())
            for (DiagramViewLink* view : document->Views())
                last = view;
        return last;
    };
    link.viewScrollPosition = [](DiagramViewLink* view) {
        auto* v = dynamic_cast<DI_View*>(view);
        return v ? v->GetScrollPosition() : CPoint();
    };
    link.viewZoom = [](DiagramViewLink* view) {
        auto* v = dynamic_cast<DI_View*>(view);
        return v ? v->GetZoomLevel() : 0.0f;
    };
    auto fileDialog = [f](bool save, const std::string& folder, const std::string& filter,
                          const std::string& suffix, std::string& path) {
        QFileDialog dialog(f, QString(), QString::fromStdString(folder),
                           QString::fromStdString(filter));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setDefaultSuffix(QString::fromStdString(suffix));
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        path = dialog.selectedFiles().front().toStdString();
        return true;
    };
    // A job name typed without its extension gets ".vqx".
    link.saveJobDialog = [fileDialog](const std::string& folder, std::string& path) {
        return fileDialog(true, folder, "Job Files (*.vqx)", "vqx", path);
    };
    link.snapshotExplanation = [f] {
        SnapShotMsgDlg dialog(f);
        dialog.DoModal();
        return dialog.m_dontShowAgain != 0;
    };
    link.fileDialog = fileDialog;
    link.showMainPalette = [](DiagramViewLink* view, bool show) {
        if (auto* v = dynamic_cast<DI_View*>(view)) {
            if (show)
                v->ZKOpenMainPalette();
            else
                v->ZKCloseMainPalette();
        }
    };
    link.closeDocument = [f](CLoggerDoc* document) { f->CloseJobWindow(document); };
    link.editDataMap = [f](bool create) { EditDataMap(create, f); };
    link.sendViewCommand = [](DiagramViewLink* view, unsigned command) {
        if (auto* v = dynamic_cast<DI_View*>(view))
            v->OnCmdMsg(command);
    };
    // The job's files are read and checked as a run without the window reads them; the error
    // boxes of the reading are held for the refusal that repeats them.
    link.startJob = [](const std::string& jobCode, std::vector<std::string>* messages) {
        return StartJobRecords(jobCode, messages, true);
    };
    link.showMessages = [](const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            host().printMessage(line);
    };
    setFlowsheetFrameLink(std::move(link));
}

} // namespace tav::app
