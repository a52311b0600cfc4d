// SPDX-License-Identifier: GPL-3.0-or-later
#include "plots/gui/ChartWindow.h"

#include "engine/QuantityCodes.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/flash/FlashSettings.h"
#include "engine/formstate.h"
#include "engine/launch.h"
#include "engine/workset.h"
#include "forms/DoSSForm.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "plots/PlotCalls.h"
#include "plots/gui/ChartBuilder.h"
#include "plots/gui/ChartDialog.h"
#include "plots/gui/ChartOptions.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

#include <cfenv>
#include <cstdio>
#include <cstring>
#include <memory>

TAV_IMPLEMENT_DYNAMIC(CChartAppDoc, CDocument)
TAV_IMPLEMENT_DYNAMIC(CChartAppView, CView)

namespace {

constexpr const char* ChartDocStrings =
    "\nChartA\nChartA\nChartA Files (*.gph)\n.GPH\nChartApp.Document\nChartA Document";
CDocTemplate* chartTemplate = nullptr;

void showMessage(const char* text)
{
    tav::host().messageBox(text, "TAVRINO 5", tav::MbOk | tav::MbIconWarning);
}

CMDIFrameWnd* mainFrame()
{
    return dynamic_cast<CMDIFrameWnd*>(AfxGetApp()->GetMainWnd());
}

} // namespace

// ---- document ----------------------------------------------------------------------------------

CChartAppDoc::~CChartAppDoc()
{
    tav::plots::releaseRollChart(this);
}

bool CChartAppDoc::OnNewDocument()
{
    const tav::plots::PlotRequest& request = tav::plots::pendingPlotRequest();
    if (!request.plot)
        return false;
    std::feclearexcept(FE_ALL_EXCEPT);
    m_chart = tav::plots::buildChartModel(request.type, *request.plot, request.values,
                                          tav::plots::ChartHost::Window);
    m_built = true;
    return true;
}

void CChartAppDoc::GetXYRange(double* xMin, double* xMax, double* yMin, double* yMax) const
{
    m_chart.xyRange(*xMin, *xMax, *yMin, *yMax);
}

void CChartAppDoc::showNotCurrent(const std::string& why)
{
    m_chart.curves.clear();
    m_chart.tieLines.clear();
    m_chart.title = why;
    redraw();
}

void CChartAppDoc::redraw()
{
    if (m_view)
        m_view->chartView().showModel(m_chart);
    if (m_view)
        if (auto* frame = dynamic_cast<CChildFrame*>(m_view->parentWidget()))
            frame->updateCommands();
}

void CChartAppDoc::OnLogY()
{
    if (!m_built)
        return;
    tav::plots::setAxisLog(m_chart, true);
    redraw();
}

void CChartAppDoc::OnLogX()
{
    if (!m_built)
        return;
    tav::plots::setAxisLog(m_chart, false);
    redraw();
}

void CChartAppDoc::OnLinearY()
{
    if (!m_built)
        return;
    tav::plots::setAxisLinear(m_chart, true);
    redraw();
}

void CChartAppDoc::OnLinearX()
{
    if (!m_built)
        return;
    tav::plots::setAxisLinear(m_chart, false);
    redraw();
}

bool CChartAppDoc::WriteExport(const std::string& fileName, char separator) const
{
    std::FILE* file = tav::openFileToReplace(fileName.c_str(), "w");
    if (!file) {
        showMessage("Please close previous Excel xyplot file.");
        return false;
    }
    const std::string text = tav::plots::chartDataExport(m_chart, separator);
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return tav::closeWrittenFile(file) == 0 && written;
}

void CChartAppDoc::OnGraphCSV()
{
    if (m_chart.type == tav::plots::RollChart) {
        showMessage("CSV file is not applicable for a dynamic roll plot.");
        return;
    }
    if (!WriteExport("XYPLOT.CSV", ','))
        return;
    if (pExcelForReportAndXYPlot) {
        char workbook[] = "";
        char file[] = "XYPLOT.CSV";
        pExcelForReportAndXYPlot(workbook, file, iDumpMode);
    }
}

void CChartAppDoc::OnGraphSMC()
{
    if (m_chart.type == tav::plots::RollChart) {
        showMessage("This option is not applicable for a dynamic roll plot.");
        return;
    }
    if (!WriteExport("XYPLOT.XCL", ';'))
        return;
    Browse_File("XYPLOT.XCL", "");
}

void CChartAppDoc::OnGraphNowidgets()
{
    if (!IsCommandEnabled(ID_GRAPH_NOWIDGETS))
        return;
    m_chart.pointsHidden = true;
    redraw();
}

void CChartAppDoc::OnGraphShowwidgets()
{
    if (!IsCommandEnabled(ID_GRAPH_SHOWWIDGETS))
        return;
    m_chart.pointsHidden = false;
    redraw();
}

void CChartAppDoc::OnGraphTitles()
{
    // One block of three texts of 200 characters: the title, the horizontal and the vertical
    // axis title.
    char block[600] = {};
    std::snprintf(block, 200, "%s", m_chart.title.c_str());
    std::snprintf(block + 200, 200, "%s", m_chart.horizontal.title.c_str());
    std::snprintf(block + 400, 200, "%s", m_chart.vertical.title.c_str());
    if (Do_SS_Form("GTITLE", block, 0, 0, sizeof block) <= 0)
        return;
    auto text = [&block](int at) { return std::string(block + at, strnlen(block + at, 199)); };
    m_chart.title = text(0);
    m_chart.horizontal.title = text(200);
    m_chart.vertical.title = text(400);
    redraw();
}

void CChartAppDoc::OnGraphOptions()
{
    if (!m_built)
        return;
    if (tav::plots::gui::editChartOptions(m_chart, m_view))
        redraw();
}

bool CChartAppDoc::IsCommandEnabled(unsigned id) const
{
    const short type = m_chart.type;
    const bool markerChart =
        (type == tav::plots::XyChart || type == tav::plots::CategoryChart) && m_built && m_view;
    switch (id) {
    case ID_GRAPH_CSV:
    case ID_GRAPH_SMC:
        return type != tav::plots::RollChart;
    case ID_GRAPH_NOWIDGETS:
        return markerChart && !m_chart.pointsHidden;
    case ID_GRAPH_SHOWWIDGETS:
        return markerChart && m_chart.pointsHidden;
    default:
        return true;
    }
}

bool CChartAppDoc::OnCommand(unsigned id)
{
    if (!IsCommandEnabled(id))
        return false;
    switch (id) {
    case ID_LOG_Y:
        OnLogY();
        return true;
    case ID_LOG_X:
        OnLogX();
        return true;
    case ID_LINEAR_Y:
        OnLinearY();
        return true;
    case ID_LINEAR_X:
        OnLinearX();
        return true;
    case ID_GRAPH_CSV:
        OnGraphCSV();
        return true;
    case ID_GRAPH_SMC:
        OnGraphSMC();
        return true;
    case ID_GRAPH_NOWIDGETS:
        OnGraphNowidgets();
        return true;
    case ID_GRAPH_SHOWWIDGETS:
        OnGraphShowwidgets();
        return true;
    case ID_GRAPH_TITLES:
        OnGraphTitles();
        return true;
    case ID_GRAPH_OPTIONS:
        OnGraphOptions();
        return true;
    default:
        return false;
    }
}

// ---- view --------------------------------------------------------------------------------------

CChartAppView::CChartAppView(QWidget* parent)
    : CView(parent)
    , m_chartView(new tav::plots::gui::ChartView(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chartView);
    setFocusPolicy(Qt::StrongFocus);
    m_chartView->setFocusProxy(this);
    resize(800, 600);
}

CChartAppDoc* CChartAppView::GetDocument() const
{
    return dynamic_cast<CChartAppDoc*>(CView::GetDocument());
}

void CChartAppView::addToolBar(QToolBar* toolBar)
{
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, toolBar);
}

bool CChartAppView::SaveChart(const QString& path)
{
    return m_chartView->savePicture(path);
}

bool CChartAppView::PrintToPdf(const QString& path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageOrientation(QPageLayout::Landscape);
    m_chartView->printChart(printer);
    return QFile::exists(path);
}

void CChartAppView::OnFilePrint()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        m_chartView->printChart(printer);
}

void CChartAppView::OnFileSaveAs()
{
    const QString path = QFileDialog::getSaveFileName(this, "Save Chart", "chart.png",
                                                      "PNG picture (*.png);;SVG drawing (*.svg)");
    if (!path.isEmpty() && !SaveChart(path))
        showMessage(qPrintable("Cannot write " + path));
}

void CChartAppView::OnWindowCloseCharts()
{
    for (CChartAppDoc* document : tav::plots::gui::openCharts())
        if (CChartAppView* view = document->view())
            if (auto* frame = dynamic_cast<QMdiSubWindow*>(view->parentWidget()))
                frame->close();
    if (CMDIFrameWnd* frame = mainFrame())
        if (CMDIChildWnd* active = frame->MDIGetActive())
            active->showMaximized();
}

bool CChartAppView::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrlC = key->key() == Qt::Key_C && (key->modifiers() & Qt::ControlModifier);
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_F4 || ctrlC) {
            event->accept();
            return true;
        }
    }
    return CView::event(event);
}

void CChartAppView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Control:
        m_ctrl = true;
        break;
    case Qt::Key_Shift:
        m_shift = true;
        break;
    case Qt::Key_Escape:
        tav::plots::gui::interruptSimulation();
        break;
    case Qt::Key_C:
        if (m_ctrl || (event->modifiers() & Qt::ControlModifier))
            tav::plots::gui::interruptSimulation();
        break;
    case Qt::Key_F4:
        if (CMDIFrameWnd* frame = mainFrame())
            if (CMDIChildWnd* active = frame->MDIGetActive()) {
                if (active->isMaximized())
                    frame->GetMDIArea()->tileSubWindows();
                else
                    active->showMaximized();
            }
        break;
    default:
        break;
    }
    CView::keyPressEvent(event);
}

// ---- frame -------------------------------------------------------------------------------------

namespace {

struct CommandButton
{
    unsigned id;
    const char* text;
    const char* prompt;
};

const CommandButton chartCommands[] = {
    {ID_FILE_SAVE_AS, "Save picture...", "Save the chart as a PNG or SVG picture"},
    {ID_FILE_PRINT, "Print...", "Print the chart"},
    {ID_LOG_Y, "Log Y ", "Log Y axis"},
    {ID_LOG_X, "Log X", "Log X axis"},
    {ID_LINEAR_Y, "Linear Y", "Linear Y axis"},
    {ID_LINEAR_X, "Linear X", "Linear X axis"},
    {ID_GRAPH_CSV, "Data to Excel CSV file", "Send data to Excel"},
    {ID_GRAPH_SMC, "Data to Excel (; delimiter)", "Create ; file"},
    {ID_GRAPH_NOWIDGETS, "Hide data points", "Hide data points. Lines only."},
    {ID_GRAPH_SHOWWIDGETS, "Show data points", "Show data points. Lines with widgets"},
    {ID_GRAPH_TITLES, "Edit titles", "Edit chart titles"},
    {ID_GRAPH_OPTIONS, "Chart options...", "Change the axes, legend and texts of the chart"},
    {ID_WINDOW_CLOSE_CHARTS, "Close All Charts", "Close all chart (XY plot) windows."},
};

} // namespace

CChildFrame::CChildFrame(QWidget* parent)
    : CMDIChildWnd(parent)
    , m_toolBar(new QToolBar)
{
    m_toolBar->setObjectName("chartToolBar");
    for (const CommandButton& button : chartCommands) {
        QAction* action = m_toolBar->addAction(button.text);
        action->setData(button.id);
        action->setStatusTip(button.prompt);
        action->setToolTip(button.prompt);
        QObject::connect(action, &QAction::triggered, this, [this, id = button.id] {
            auto* view = dynamic_cast<CChartAppView*>(GetActiveView());
            if (!view)
                return;
            if (id == ID_FILE_PRINT)
                view->OnFilePrint();
            else if (id == ID_FILE_SAVE_AS)
                view->OnFileSaveAs();
            else if (id == ID_WINDOW_CLOSE_CHARTS)
                view->OnWindowCloseCharts();
            else if (CChartAppDoc* document = view->GetDocument())
                document->OnCommand(id);
        });
    }
}

QAction* CChildFrame::commandAction(unsigned id) const
{
    for (QAction* action : m_toolBar->actions())
        if (action->data().toUInt() == id)
            return action;
    return nullptr;
}

void CChildFrame::updateCommands()
{
    auto* view = dynamic_cast<CChartAppView*>(GetActiveView());
    CChartAppDoc* document = view ? view->GetDocument() : nullptr;
    for (QAction* action : m_toolBar->actions())
        action->setEnabled(document && document->IsCommandEnabled(action->data().toUInt()));
}

// ---- template and plot calls -------------------------------------------------------------------

void AddOCViewDocTemplate()
{
    if (chartTemplate)
        return;
    chartTemplate = AfxGetApp()->AddDocTemplate(std::make_unique<CDocTemplate>(
        ChartDocStrings, TAV_RUNTIME_CLASS(CChartAppDoc), TAV_RUNTIME_CLASS(CChartAppView)));
}

namespace {

/// The chart template while the application still holds it (a new main window drops the
/// application's templates), else null.
CDocTemplate* heldChartTemplate()
{
    bool held = false;
    for (const auto& docTemplate : AfxGetApp()->GetDocTemplates())
        held = held || docTemplate.get() == chartTemplate;
    if (!held)
        chartTemplate = nullptr;
    return chartTemplate;
}

} // namespace

CDocTemplate* GetOCViewDocTemplate()
{
    heldChartTemplate();
    AddOCViewDocTemplate();
    return chartTemplate;
}

void DelOCViewDocTemplate()
{
    chartTemplate = nullptr;
}

namespace tav::plots::gui {

namespace {

/// The chart's frame owns its document; the document goes with the window.
class ChartFrame : public CChildFrame
{
public:
    explicit ChartFrame(std::unique_ptr<CChartAppDoc> document)
        : m_document(std::move(document))
    {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The chart leaves the open documents, and a roll chart its key, as its window closes.
        m_document->OnCloseDocument();
        tav::plots::releaseRollChart(m_document.get());
        CChildFrame::closeEvent(event);
    }

private:
    std::unique_ptr<CChartAppDoc> m_document;
};

CChartAppDoc* openChartDocument()
{
    CMDIFrameWnd* frame = mainFrame();
    if (!frame)
        return nullptr;
    CDocTemplate* docTemplate = GetOCViewDocTemplate();
    auto document = std::make_unique<CChartAppDoc>();
    if (!document->OnNewDocument())
        return nullptr;
    CChartAppDoc* doc = document.get();
    docTemplate->AddDocument(doc);
    auto* child = new ChartFrame(std::move(document));
    auto* view = new CChartAppView;
    doc->AddView(view);
    doc->setView(view);
    doc->SetTitle(doc->chart().title.empty() ? "Chart" : doc->chart().title);
    child->SetActiveView(view);
    view->addToolBar(child->toolBar());
    child->setWindowTitle(QString::fromStdString(doc->GetTitle()));
    // Sized before it is shown: over a maximised window the chart opens maximised too, and a size
    // given after that would be lost, the chart coming back from maximised as a sliver.
    child->resize(820, 640);
    frame->AddChild(child);
    view->chartView().showModel(doc->chart());
    child->updateCommands();
    return doc;
}

bool openChartWindow()
{
    return openChartDocument() != nullptr;
}

tav::plots::RollChartDocument* openRollChartWindow()
{
    CChartAppDoc* document = openChartDocument();
    // The new window is painted while the run goes on (not while the flashes are traced).
    if (document && debug_key == 0)
        QApplication::processEvents();
    return document;
}

void tileChartWindows()
{
    if (CMDIFrameWnd* frame = mainFrame())
        frame->GetMDIArea()->tileSubWindows();
}

} // namespace

void installChartWindows()
{
    setChartWindowOpener(&openChartWindow);
    setChartDialogRunner(&runChartDialog);
    setRollChartOpener(&openRollChartWindow);
    setChartWindowTiler(&tileChartWindows);
}

void interruptSimulation()
{
    EscAutoRun = 1;
    if (while_run_sim() != 0) {
        Esc_Calc = 1;
        Esc_Sens = 1;
        if (pKillOTSTimer)
            pKillOTSTimer();
        host().messageBox(OTSTimeScale > 0 ? "OTS simulation interrupted." : "Program interrupted.",
                          "TAVRINO 5", MbOk | MbIconWarning);
        if (AllowDynaEdit != 0 && Dynamics != 0) {
            EscDynaSim = 1;
            Esc_Calc = 0;
        }
        return;
    }
    if (pKillOTSTimer)
        pKillOTSTimer();
    if (OTSTimeScale > 0)
        host().messageBox("OTS simulation interrupted.", "TAVRINO 5", MbOk | MbIconWarning);
}

std::vector<CChartAppDoc*> openCharts()
{
    std::vector<CChartAppDoc*> charts;
    if (!heldChartTemplate())
        return charts;
    for (CDocument* document : chartTemplate->GetDocuments())
        if (auto* chart = dynamic_cast<CChartAppDoc*>(document))
            charts.push_back(chart);
    return charts;
}

} // namespace tav::plots::gui
