// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Painting, coordinates, grid and printing of the diagram view.
#include "flowsheet/gui/DI_View.h"

#include "basekit/SysSettings.h"
#include "basekit/gui/CWindowPlacement.h"
#include "basekit/gui/DI_PainterDC.h"
#include "engine/EngineMessages.h"
#include "engine/UnitType.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/workset.h"
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_ConnectAct.h"
#include "flowsheet/DI_DXFExport.h"
#include "flowsheet/DI_Damage.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_EditActions.h"
#include "flowsheet/DI_Graphic.h"
#include "flowsheet/DI_Grid.h"
#include "flowsheet/DI_LinkComp.h"
#include "flowsheet/DI_PinComp.h"
#include "flowsheet/DI_Rubberband.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/DI_TextComp.h"
#include "flowsheet/DI_Tool.h"
#include "flowsheet/DI_Transformer.h"
#include "flowsheet/DI_Utilities.h"
#include "flowsheet/FlowsheetCommands.h"
#include "flowsheet/FlowsheetIdCommands.h"
#include "flowsheet/FlowsheetUpCalls.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/SimulatorMenus.h"
#include "flowsheet/ZK_Palette.h"
#include "flowsheet/gui/CIDEntryDlg.h"
#include "flowsheet/gui/CopyFromJobDlgs.h"
#include "flowsheet/gui/DI_Dialogs.h"
#include "flowsheet/gui/DI_Frame.h"
#include "flowsheet/gui/DI_MemDC.h"
#include "flowsheet/gui/DI_PaletteDlgs.h"
#include "flowsheet/gui/DI_PaletteWnd.h"
#include "forms/CompPickers.h"
#include "forms/CopyUnits.h"
#include "forms/DoSSForm.h"
#include "forms/MsgWindow.h"
#include "forms/gui/HyperFrames.h"
#include "platform/Host.h"
#include "platform/Strings.h"
#include "platform/WindowMessages.h"
#include "resources/VqxRes.h"
#include "resources/sharedres/ResourceChain.h"
#include "resources/sharedres/gui/ResourceWidgets.h"
#include "services/jobfiles/StreamCopy.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDrag>
#include <QEventLoop>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QSvgGenerator>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

TAV_IMPLEMENT_DYNAMIC(DI_View, CView)

namespace {

/// v x num / den rounded to the nearest integer, halves away from zero.
int mulDiv(int v, int num, int den)
{
    return DI_RoundDouble(static_cast<double>(v) * num / den);
}

} // namespace

DI_View::DI_View(DI_Document* document, QWidget* parent)
    : CView(parent)
    , m_document(document)
{
    if (m_document)
        m_document->AddView(this);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button pressed drive the hover cursors and the bands of paths.
    setMouseTracking(true);
    OnCreate();
}

void DI_View::OnCreate()
{
    // The view is a drop target of dragged components.
    setAcceptDrops(true);
}

DI_View::~DI_View()
{
    // A picking still waiting ends with nothing picked.
    delete m_streamDlg;
    delete m_unitDlg;
    m_streamDlg = m_unitDlg = nullptr;
    for (QEventLoop* loop : m_pickWaits)
        loop->quit();
    delete m_overview; // it draws through the view
    DeleteSubPalettes();
    delete m_mainPalette; // they send their commands to the view
    delete m_pfdPalette;
    if (m_document)
        m_document->RemoveView(this);
}

DI_Component* DI_View::GetComponent() const
{
    return m_document ? m_document->GetComponent() : nullptr;
}

DI_Damage* DI_View::GetDamage() const
{
    return m_document ? m_document->GetDamage() : nullptr;
}

CSize DI_View::GetDiagSize() const
{
    return m_document ? m_document->GetDiagSize() : CSize {};
}

void DI_View::SetSnapToGrid(bool snap)
{
    m_snap = snap;
    if (snap)
        m_orthogonal = false;
}

int DI_View::thousandths() const
{
    return DI_RoundFloat(m_magnification * 1000.0f);
}

void DI_View::LPtoDP(CPoint* points, int count) const
{
    const int m = thousandths();
    for (int i = 0; i < count; ++i)
        points[i] = CPoint {mulDiv(points[i].x, m, 1000), mulDiv(points[i].y, m, 1000)};
}

void DI_View::DPtoLP(CPoint* points, int count) const
{
    const int m = thousandths();
    for (int i = 0; i < count; ++i)
        points[i] = CPoint {mulDiv(points[i].x, 1000, m), mulDiv(points[i].y, 1000, m)};
}

void DI_View::LPtoDP(CRect* r) const
{
    const int m = thousandths();
    *r = CRect(mulDiv(r->left, m, 1000), mulDiv(r->top, m, 1000), mulDiv(r->right, m, 1000),
               mulDiv(r->bottom, m, 1000));
}

void DI_View::DPtoLP(CRect* r) const
{
    const int m = thousandths();
    *r = CRect(mulDiv(r->left, 1000, m), mulDiv(r->top, 1000, m), mulDiv(r->right, 1000, m),
               mulDiv(r->bottom, 1000, m));
}

void DI_View::LPtoDP(CSize* s) const
{
    const int m = thousandths();
    *s = CSize {mulDiv(s->cx, m, 1000), mulDiv(s->cy, m, 1000)};
}

void DI_View::DPtoLP(CSize* s) const
{
    const int m = thousandths();
    *s = CSize {mulDiv(s->cx, 1000, m), mulDiv(s->cy, 1000, m)};
}

void DI_View::SetMagnification(float m)
{
    if (m == m_magnification)
        return;
    if (m < 0.01f)
        m = 0.01f;
    if (m_grid) {
        const float ratio = m / m_magnification;
        m_grid->GetGraphic()->Scale(ratio, ratio, 0, 0);
    }
    m_magnification = m;
    SetScroll();
}

void DI_View::SetGrid(DI_Grid* grid)
{
    if (grid == m_grid.get())
        return;
    const bool visible = m_grid ? m_grid->IsVisible() : true;
    m_grid.reset(grid);
    if (m_grid) {
        m_grid->SetVisible(visible);
        m_grid->SetView(this);
        m_grid->GetGraphic()->Scale(m_magnification, m_magnification, 0, 0);
    }
    update();
}

void DI_View::SetBackgroundColor(COLORREF colour)
{
    m_background = colour;
    update();
}

void DI_View::SetScroll()
{
    // The window is at least the magnified diagram; where it is larger, the bands around the
    // page show.
    const CSize diagram = GetDiagSize();
    const int w = DI_RoundFloat(m_magnification * static_cast<float>(diagram.cx));
    const int h = DI_RoundFloat(m_magnification * static_cast<float>(diagram.cy));
    setMinimumSize(std::max(1, static_cast<int>(static_cast<float>(w) * m_zoomLevel)),
                   std::max(1, static_cast<int>(static_cast<float>(h) * m_zoomLevel)));
    // A line of scrolling is a quarter inch (the page is the window's own size).
    if (QAbstractScrollArea* area = scrollArea()) {
        area->horizontalScrollBar()->setSingleStep(
            DI_RoundFloat(DI_ScreenPixelsPerInchX() * 0.25f));
        area->verticalScrollBar()->setSingleStep(DI_RoundFloat(DI_ScreenPixelsPerInchY() * 0.25f));
    }
    update();
}

void DI_View::OnInitialUpdate()
{
    BuildTooltipPopupWnd();
    UpdateSAMenuTitle("");
    if (!m_grid && m_document)
        SetGrid(m_document->GetGrid(this));
    SetZoomMinMax(0.02f, 22.0f);
    SetScroll();
    if (m_document)
        m_document->InitDiagram();
    if (m_document) {
        // The zoom level and scroll position the document was last shown at.
        const CRect client = clientInMagnified();
        const CPoint centre((client.left + client.right) / 2, (client.top + client.bottom) / 2);
        SetZoomLevel(m_document->GetZoomLevel());
        applyZoom(centre);
        const CPoint stored = m_document->GetScrollPosition();
        QAbstractScrollArea* area = scrollArea();
        if (area && (stored.x != 0 || stored.y != 0)) {
            area->horizontalScrollBar()->setValue(stored.x);
            area->verticalScrollBar()->setValue(stored.y);
        }
        if (area) {
            for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
                connect(bar, &QScrollBar::valueChanged, this, &DI_View::onScrollMoved,
                        Qt::UniqueConnection);
                connect(bar, &QScrollBar::actionTriggered, this, &DI_View::OnScroll,
                        Qt::UniqueConnection);
            }
            // A resized window shows another part of the diagram: the overview follows.
            area->viewport()->installEventFilter(this);
        }
        onScrollMoved();
    }
    m_initialised = true;
}

void DI_View::onScrollMoved()
{
    if (m_document)
        m_document->SetScrollPosition(GetScrollPosition());
    OnUpdateOverview();
}

void DI_View::OnScroll()
{
    // The scroll position is kept with the document, so scrolling changes it.
    if (m_document)
        m_document->SetModifiedFlag(true);
}

void DI_View::Constrain(CPoint& p) const
{
    if (p.x < 1)
        p.x = 0;
    if (p.y < 1)
        p.y = 0;
    CSize diagram = GetDiagSize();
    LPtoDP(&diagram);
    const CRect client = clientInMagnified();
    const int right = client.IsRectEmpty() ? diagram.cx : std::min<int>(client.right, diagram.cx);
    const int bottom = client.IsRectEmpty() ? diagram.cy : std::min<int>(client.bottom, diagram.cy);
    p.x = std::min(p.x, right);
    p.y = std::min(p.y, bottom);
    if (m_grid && m_gridVisible && m_snap)
        m_grid->Snap(p);
    // While a band is dragged, the point moves back so that the band stays on the diagram.
    DI_Manipulator* manip = GetManipulator();
    if (manip && manip->IsA(30002))
        if (DI_Rubberband* band = static_cast<DI_DragManip*>(manip)->GetRubberband()) {
            CRect r;
            band->GetBounds(r);
            if (r.left < 0)
                p.x -= r.left;
            if (r.top < 0)
                p.y -= r.top;
            if (r.right > diagram.cx)
                p.x += diagram.cx - r.right;
            if (r.bottom > diagram.cy)
                p.y += diagram.cy - r.bottom;
        }
}

void DI_View::GetPageSize(CRect* rect) const
{
    const CSize diagram = GetDiagSize();
    *rect = CRect(0, 0, diagram.cx, diagram.cy);
    LPtoDP(rect);
}

void DI_View::logicalToDevice(CRect& rect) const
{
    LPtoDP(&rect);
}

void DI_View::invalidateDeviceRect(const CRect& rect)
{
    // Magnified units to window pixels, widened to whole pixels.
    const double z = m_zoomLevel;
    const int l = static_cast<int>(std::floor(rect.left * z));
    const int t = static_cast<int>(std::floor(rect.top * z));
    const int r = static_cast<int>(std::ceil(rect.right * z));
    const int b = static_cast<int>(std::ceil(rect.bottom * z));
    update(QRect(l, t, r - l + 1, b - t + 1));
}

void DI_View::invalidateAll()
{
    update();
}

void DI_View::onDocumentUpdate(const CObject* hint)
{
    OnUpdateOverview();
    dropStaleTip();
    if (hint)
        return;
    if (DI_Damage* damage = GetDamage())
        damage->Repaint(this);
    else
        update();
}

void DI_View::onDiagramResized()
{
    SetScroll();
    if (m_document)
        SetGrid(m_document->GetGrid(this));
}

void DI_View::eraseBackground(QPainter& painter, const CRect& client)
{
    CRect page;
    GetPageSize(&page);
    const QColor border = palette().color(QPalette::Inactive, QPalette::Window);
    const QColor shadow = palette().color(QPalette::Dark);
    auto fill = [&](int l, int t, int r, int b, const QColor& c) {
        if (r > l && b > t)
            painter.fillRect(QRect(l, t, r - l, b - t), c);
    };
    fill(client.left, client.top, page.left, client.bottom, border);
    fill(page.right, client.top, client.right, client.bottom, border);
    fill(page.left, client.top, page.right, page.top, border);
    fill(page.left, page.bottom, page.right, client.bottom, border);
    const int dx = page.Width() / 250;
    const int dy = page.Height() / 250;
    fill(page.left + dx, page.bottom, page.right + dx, page.bottom + dy, shadow);
    fill(page.right, page.top + dy, page.right + dx, page.bottom + dy, shadow);
}

void DI_View::OnDraw(CDC* dc)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    DI_Component* root = GetComponent();
    if (dc->IsPrinting()) {
        if (root && root->GetGraphic()) {
            root->GetGraphic()->Scale(m_magnification, m_magnification, 0, 0);
            root->Draw(dc);
            root->GetGraphic()->Scale(1 / m_magnification, 1 / m_magnification, 0, 0);
        }
        return;
    }
    CRect clip;
    dc->GetClipBox(&clip);
    const CSize diagram = GetDiagSize();
    const CRect area(
        std::max(clip.left, 0), std::max(clip.top, 0),
        std::min(clip.right, DI_RoundFloat(m_magnification * static_cast<float>(diagram.cx))),
        std::min(clip.bottom, DI_RoundFloat(m_magnification * static_cast<float>(diagram.cy))));
    if (!area.IsRectEmpty())
        dc->FillSolidRect(area, m_background);
    if (m_grid && m_gridVisible)
        m_grid->Draw(dc);
    if (root && root->GetGraphic()) {
        tav::PinNumbering& pins = tav::pinNumbering();
        if (m_pinNumbering) {
            pins.numbering = true;
            pins.ports = 0;
            pins.streamPins = 0;
        }
        root->GetGraphic()->Scale(m_magnification, m_magnification, 0, 0);
        root->Draw(dc);
        root->GetGraphic()->Scale(1 / m_magnification, 1 / m_magnification, 0, 0);
        if (m_pinNumbering)
            pins.numbering = false;
    }
}

bool DI_View::OnCmdMsg(unsigned id)
{
    constexpr unsigned FilePageSetup = 57605;
    constexpr unsigned FilePrintSetup = 57606;
    constexpr unsigned FilePrint = 57607;
    constexpr unsigned FilePrintPreview = 57609;
    // The flowsheet's name and id commands, modes and runs act on a job's drawing.
    if (auto* flowsheet = dynamic_cast<CLoggerDoc*>(m_document);
        flowsheet &&
        (tav::FlowsheetIdCommand(*flowsheet, *this, id) || GetFlowsheetModes()->OnCommand(id)))
        return true;
    switch (id) {
    case tav::FindUnitOpCommand:
        OnFinduop();
        return true;
    case SymbolBuilderCommand:
        OnSymbolBuilder();
        return true;
    case TestAutomationCommand:
        OnTestAutomation();
        return true;
    case tav::FindStreamCommand:
        OnFindstream();
        return true;
    case InsertUnitCommand:
        OnViewInsertunit();
        return true;
    case RerouteStreamCommand:
        OnViewReroutes();
        return true;
    case CopyStreamFromJobCommand:
        OnMenu03Copystream();
        return true;
    case StopDrawingStreamCommand:
        OnStopDrawingStream();
        return true;
    case CopyUnitFromJobCommand:
        OnCopyuoppar();
        return true;
    case SwapUnitCommand:
        OnViewSwapunit();
        return true;
    case DXFOutputCommand:
        // The file is named where it went: the command shows nothing else of it.
        if (const std::string written = OnDXFOutput(); !written.empty())
            tav::host().messageBox("The drawing was written in DXF to " + written + ".",
                                   "TAVRINO 5", tav::MbOk | tav::MbIconInformation);
        return true;
    case CopyPictureCommand:
        OnSendMetaFileToClipboard();
        return true;
    case FilePageSetup:
        if (m_document)
            DI_OnFilePageSetup(*m_document, this);
        return true;
    case FilePrintSetup:
        if (m_document)
            DI_OnFilePrintSetup(*m_document, this);
        return true;
    case FilePrint:
        OnFilePrint();
        return true;
    case FilePrintPreview:
        OnFilePrintPreview();
        return true;
    default:
        break;
    }
    if (OnDataBoxCommand(id) || OnDiagramCommand(id) || routeZoomCommand(id) ||
        routeEditCommand(id) || OnStudyCommand(id) || OnGroupCommand(id))
        return true;
    if (m_document && m_document->OnCmdMsg(id))
        return true;
    if (id < 0xDEFF || id > 0xDFFF)
        return false;
    OnPalette(id);
    return true;
}

namespace {

// The right-button menus' own commands in Simulation mode: redraw and select all, for streams and
// for units, and the run of the picked units.
constexpr unsigned StreamRedrawCommand = 32850;
constexpr unsigned StreamSelectAllCommand = 32851;
constexpr unsigned UnitRunCommand = 32853;
constexpr unsigned UnitRedrawCommand = 32859;
constexpr unsigned UnitSelectAllCommand = 32860;

/// What the selection holds: unit operations (symbols carrying a unit id) and streams.
void selectionKinds(DI_Selection* selection, bool& units, bool& streams)
{
    units = streams = false;
    if (!selection)
        return;
    for (POSITION pos = selection->GetHeadPosition(); pos;) {
        DI_Component* c = static_cast<DI_Component*>(selection->GetNext(pos));
        if (dynamic_cast<DI_LinkComp*>(c)) {
            streams = true;
        } else if (auto* symbol = dynamic_cast<DI_SymbolComp*>(c)) {
            const auto* data = dynamic_cast<const ZK_UserData*>(symbol->GetUserData());
            if (data && data->GetId() > 0 && symbol->GetName().find("_id") == std::string::npos &&
                symbol->GetName().find("Label") == std::string::npos)
                units = true;
        }
    }
}

} // namespace

void DI_View::OnContextMenu(QPoint globalPos)
{
    auto* flowsheet = dynamic_cast<CLoggerDoc*>(m_document);
    if (!flowsheet || flowsheet->GetPFDMode() != 0 || IsModalessDialogActivated())
        return;
    std::vector<std::pair<unsigned, const char*>> items;
    const bool drawingStreams = GetState() == DRAW_LINK || GetState() == DRAW_MULTI;
    if (flowsheet->GetSimulationMode() == 0 && drawingStreams) {
        items = {{StopDrawingStreamCommand, "Stop drawing stream"}};
    } else if (flowsheet->GetSimulationMode() == 0) {
        items = {{tav::EditNameCommand, "&Edit Name"},     {tav::EditIdCommand, "&Edit ID"},
                 {tav::ShowIdCommand, "&Show ID"},         {0, nullptr},
                 {RerouteStreamCommand, "Reroute stream"}, {SwapUnitCommand, "Swap unit"},
                 {InsertUnitCommand, "Insert unit"}};
    } else {
        // In Simulation mode the menu of the selected units, else of the selected streams.
        bool units = false, streams = false;
        selectionKinds(GetSelection(), units, streams);
        if (units)
            items = {{tav::EditUnitDataCommand, "&Edit Unit Op Data"},
                     {UnitRunCommand, "&Run This Unit Op"},
                     {tav::EditUnitStreamsCommand, "&Edit Unit Op Streams"},
                     {CopyUnitFromJobCommand, "Copy data from another job"},
                     {tav::ViewUnitCompositionCommand, "&View Stream Composition"},
                     {tav::ViewUnitPropertiesCommand, "View Stream &Properties"},
                     {tav::UnitPlotTowerProfileCommand, "&Plot Tower Profile"},
                     {tav::UnitPlotHeatCurveCommand, "Plot &Heat Curve"},
                     {tav::UnitViewTowerProfileCommand, "View &Tower Profile"},
                     {0, nullptr},
                     {UnitRedrawCommand, "Re&draw"},
                     {UnitSelectAllCommand, "&Select All"}};
        else if (streams)
            items = {{tav::EditStreamCommand, "&Edit Stream"},
                     {tav::ViewCompositionCommand, "&View Composition"},
                     {tav::ViewPropertiesCommand, "View &Properties"},
                     {tav::StreamLineSizingCommand, "&Line Sizing"},
                     {tav::StreamOrificeSizingCommand, "&Orifice Sizing"},
                     {tav::StreamControlValveSizingCommand, "&Control Valve Sizing"},
                     {tav::StreamPlotPropertiesCommand, "Plo&t Properties"},
                     {tav::HumidityCommand, "Specify relative humidity"},
                     {CopyStreamFromJobCommand, "Copy from another job"},
                     {0, nullptr},
                     {StreamRedrawCommand, "&Redraw"},
                     {StreamSelectAllCommand, "&Select All"}};
        else
            return;
    }
    delete m_contextMenu;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("flowsheetContextMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto addItem = [this](QMenu* to, unsigned command, const char* text) {
        QAction* action = to->addAction(QString::fromUtf8(text));
        action->setData(command);
        connect(action, &QAction::triggered, this, [this, id = command] { contextCommand(id); });
        return action;
    };
    for (const auto& [command, text] : items) {
        if (command == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = addItem(menu, command, text);
        if (command == InsertUnitCommand)
            action->setEnabled(OnUpdateViewInsertunit());
        else if (command == RerouteStreamCommand)
            action->setEnabled(OnUpdateViewReroutes());
        else if (command == SwapUnitCommand)
            action->setEnabled(OnUpdateViewSwapunit());
        else if (command == tav::UnitViewTowerProfileCommand)
            action->setEnabled(OnUpdateMenu04Viewprofile());
    }
    if (flowsheet->GetSimulationMode() == 0 && !drawingStreams) {
        // The diagram commands on the selection, and the view's switches.
        using Items = std::vector<std::pair<unsigned, const char*>>;
        const std::pair<const char*, Items> popups[] = {
            {"&Align",
             {{53249, "Align to &Grid"},
              {53258, "&Centers"},
              {53259, "&Horiz Centers"},
              {53260, "&Vert Centers"},
              {53261, "&Tops"},
              {53262, "&Bottoms"},
              {53263, "&Left Sides"},
              {53264, "&Right Sides"},
              {53265, "Abut L&eft"},
              {53266, "Abut R&ight"},
              {53267, "Abut &Up"},
              {53268, "Abut &Down"}}},
            {"&Orientation",
             {{53271, "Flip &Horizontal\tX"},
              {53270, "Flip &Vertical\tY"},
              {53269, "90 Clock&wise"},
              {53272, "90 C&ounterCW"},
              {53250, "Bring to &Front\tCtrl++"},
              {53251, "Send to &Back\tCtrl+-"}}},
            {"&Pen",
             {{53284, "Solid - 1"},
              {53286, "Solid - 2"},
              {53287, "Solid - 3"},
              {53288, "Solid - 4"},
              {53289, "Hollow"},
              {53290, "Dash"},
              {53291, "Dot"},
              {53292, "DashDot"},
              {53293, "DashDotDot"},
              {53294, "None"}}},
            {"Pa&ttern",
             {{53274, "Solid"},
              {53275, "Hollow"},
              {53276, "Horizontal"},
              {53277, "Vertical"},
              {53278, "FDiagonal"},
              {53279, "BDiagonal"},
              {53281, "Cross"},
              {53282, "Diag Cross"},
              {53283, "None"}}},
            {"A&rrows",
             {{53300, "------------"},
              {53302, "<-----------"},
              {53301, "----------->"},
              {53303, "<---------->"}}},
            {"Colo&r",
             {{53295, "Pen / Text"}, {53296, "Fill Foreground"}, {53297, "Fill Background"}}},
            {nullptr,
             {{53280, "Fon&t"},
              {53298, "Import &Bitmap"},
              {40157, "&Change Grid Size"},
              {53253, "&Grid Visible"},
              {53252, "&Snap to Grid"},
              {53254, "Show Page &Bounds"},
              {32986, "Adjust Page Size"},
              {32930, "&Palette Settings"},
              {40198, "&Redraw"}}},
        };
        menu->addSeparator();
        for (const auto& [title, entries] : popups) {
            QMenu* to = menu;
            if (title) {
                to = menu->addMenu(QString::fromUtf8(title));
            }
            for (const auto& [command, text] : entries) {
                QAction* action = addItem(to, command, text);
                bool enabled = false, checkable = false, checked = false;
                IsDiagramCommand(command, enabled, checkable, checked);
                action->setEnabled(enabled);
                action->setCheckable(checkable);
                action->setChecked(checked);
            }
        }
    }
    m_contextMenu = menu;
    menu->popup(globalPos);
}

void DI_View::contextCommand(unsigned id)
{
    switch (id) {
    case StreamRedrawCommand:
        OnMenu03Redraw();
        return;
    case UnitRedrawCommand:
        OnMenu04Redraw();
        return;
    case StreamSelectAllCommand:
        OnMenu03Selectall();
        return;
    case UnitSelectAllCommand:
        OnMenu04Selectall();
        return;
    case UnitRunCommand:
        OnMenu04Runthisunitop();
        return;
    default:
        break;
    }
    bool enabled = false;
    if (tav::IsSimulatorMenuCommand(id, dynamic_cast<CLoggerDoc*>(m_document),
                                    IsModalessDialogActivated(), enabled)) {
        if (enabled)
            tav::RunSimulatorMenuCommand(id);
        return;
    }
    OnCmdMsg(id);
}

bool DI_View::OnUpdateMenu04Viewprofile()
{
    // One tower alone: the profile views of the column types.
    DI_Selection* selection = GetSelection();
    if (!selection || selection->GetCount() != 1)
        return false;
    POSITION pos = selection->GetHeadPosition();
    const auto* symbol = dynamic_cast<const DI_SymbolComp*>(selection->At(pos));
    if (!symbol)
        return false;
    const int type = tav::GetUnitTypeFromSymbolName(symbol->GetName());
    return tav::isStagedOrBatchColumn(type);
}

void DI_View::OnMenu03Redraw()
{
    update();
}

void DI_View::OnMenu04Redraw()
{
    update();
}

void DI_View::OnMenu03Selectall()
{
    OnCmdMsg(EditSelectAllCommand);
}

void DI_View::OnMenu04Selectall()
{
    OnCmdMsg(EditSelectAllCommand);
}

void DI_View::OnMenu04Runthisunitop()
{
    OnCmdMsg(tav::RunSelectedCommand);
}

bool DI_View::IsPlacingSymbol() const
{
    return GetState() == 10 || GetState() == 17;
}

bool DI_View::drawingEditable()
{
    auto* flowsheet = dynamic_cast<CLoggerDoc*>(m_document);
    if (!flowsheet)
        return true;
    // Nothing is changed under a run that is going on.
    return (flowsheet->GetSimulationMode() == 0 || UseSingleMode != 0) &&
           flowsheet->GetPFDMode() == 0 && (while_run_sim() == 0 || UseSingleMode != 0);
}

bool DI_View::layoutEditable(DI_Action* action)
{
    // A move of symbols changes the drawing's layout only, which Simulation mode lets the user
    // change: it is undone and redone there too, though not under a run or in a PFD.
    auto* flowsheet = dynamic_cast<CLoggerDoc*>(m_document);
    return dynamic_cast<DI_MoveAct*>(action) != nullptr && flowsheet &&
           flowsheet->GetPFDMode() == 0 && while_run_sim() == 0;
}

bool DI_View::IsEditCommandEnabled(unsigned id)
{
    if (!m_document)
        return false;
    DI_Selection* selection = GetSelection();
    const bool selected = selection && !selection->IsEmpty();
    DI_Global* global = m_document->GetGlobal();
    DI_Component* root = GetRootComponent();
    switch (id) {
    case EditCopyCommand:
        return selected;
    case EditSelectAllCommand:
        return root != nullptr;
    case EditClearCommand:
    case EditCutCommand:
        // Not while a swap or an insertion waits for its symbol.
        return selected && drawingEditable() && !m_swapFlag && !m_insertFlag;
    case EditPasteCommand:
        return drawingEditable() && tav::DiagramClipboard::IsDataAvailable();
    case EditUndoCommand:
        // After a unit's form changed its values, Undo says that it does not take them back.
        return global && (global->FormEditIsLatest() ||
                          (global->UndoCount(root) > 0 &&
                           (drawingEditable() || layoutEditable(global->PeekUndo(root)))));
    case EditRedoCommand:
        return global && global->RedoCount(root) > 0 &&
               (drawingEditable() || layoutEditable(global->PeekRedo(root)));
    default:
        return false;
    }
}

bool DI_View::routeEditCommand(unsigned id)
{
    if (id != EditClearCommand && id != EditCopyCommand && id != EditCutCommand &&
        id != EditPasteCommand && id != EditSelectAllCommand && id != EditUndoCommand &&
        id != EditRedoCommand)
        return false;
    if (!IsEditCommandEnabled(id))
        return true;
    if (DI_Global* global = m_document->GetGlobal();
        id == EditUndoCommand && global && global->FormEditIsLatest()) {
        global->AcknowledgeFormEdits();
        tav::host().messageBox("Undo takes back changes of the drawing only: the values typed "
                               "into a unit's form are not undone. Open the unit's form again to "
                               "change them back.",
                               "TAVRINO 5", tav::MbOk | tav::MbIconInformation);
        return true;
    }
    if (id == EditSelectAllCommand) {
        auto* root = dynamic_cast<DI_Composite*>(GetRootComponent());
        DI_Selection* selection = GetSelection();
        if (!root || !selection)
            return true;
        selection->Clear();
        for (POSITION pos = root->GetHeadPosition(); pos;)
            selection->AddTail(root->GetNext(pos));
        update();
        return true;
    }
    if (id == EditClearCommand) {
        OnEditClear();
        update();
        return true;
    }
    DI_Action* action = nullptr;
    switch (id) {
    case EditCopyCommand:
    case EditCutCommand:
        // The paste tells a copy from this job from one of another job by the job file.
        if (infile[0])
            tav::writeProfileString("Recent File List", "LastCopyFile", Get_Job_File(infile));
        action = id == EditCopyCommand ? static_cast<DI_Action*>(new DI_CopyAct(this))
                                       : new DI_CutAct(this);
        break;
    case EditPasteCommand:
        action = new DI_PasteAct(this);
        break;
    case EditUndoCommand:
        action = new DI_UndoAct(this);
        break;
    default:
        OnEditRedo();
        update();
        return true;
    }
    action->Prepare();
    m_document->ActionHandler(action);
    // An undone deletion leaves no id to be taken over.
    if (id == EditUndoCommand) {
        SetDelStrID(0);
        SetDelUopID(0);
    }
    if (id == EditCopyCommand)
        m_pasteStep = 10.0f;
    else if (id == EditPasteCommand)
        PostPasteAction();
    update();
    return true;
}

void DI_View::ZKAddConnectingLinkingLines(DI_Selection* selection, DI_Component* component)
{
    auto* symbol = dynamic_cast<DI_SymbolComp*>(component);
    if (!selection || !symbol)
        return;
    const std::unique_ptr<DI_CompList> links(symbol->GetConnectedLinks());
    if (!links)
        return;
    for (POSITION pos = links->GetHeadPosition(); pos;)
        if (auto* link = dynamic_cast<DI_LinkComp*>(links->At(pos));
            link && !selection->Includes(link))
            selection->AddTail(link);
}

void DI_View::OnEditClear()
{
    deleteSelection(true);
}

void DI_View::deleteSelection(bool withConnectedLinks)
{
    DI_Selection* selection = GetSelection();
    if (!selection || !m_document)
        return;
    // A selected label is not deleted: its text is emptied.
    std::vector<DI_SymbolTextComp*> labels;
    for (POSITION pos = selection->GetHeadPosition(); pos;)
        if (auto* label = dynamic_cast<DI_SymbolTextComp*>(selection->At(pos)))
            labels.push_back(label);
    for (DI_SymbolTextComp* label : labels)
        selection->Remove(label);
    if (!selection->IsEmpty()) {
        // A unit goes with the streams connected to it, in the same undoable deletion.
        std::vector<DI_Component*> chosen;
        for (POSITION pos = selection->GetHeadPosition(); pos;)
            chosen.push_back(selection->At(pos));
        if (withConnectedLinks)
            for (DI_Component* component : chosen)
                ZKAddConnectingLinkingLines(selection, component);
        DI_Action* action = new DI_DeleteAct(this);
        action->Prepare();
        m_document->ActionHandler(action);
    }
    for (DI_SymbolTextComp* label : labels)
        if (DI_Component* parent = label->GetParent(); dynamic_cast<DI_SymbolComp*>(parent))
            m_document->ActionHandler(new DI_SetTextAct(parent, ""));
    selection->Clear();
    dropStaleTip();
}

void DI_View::OnEditRedo()
{
    auto* action = new DI_RedoAct(this);
    action->Prepare();
    m_document->ActionHandler(action);
}

void DI_View::PostPasteAction(float dx, float dy)
{
    DI_Selection* selection = GetSelection();
    if (!selection || selection->IsEmpty() || !m_document)
        return;
    auto* move = new DI_MoveAct(this, dx + m_pasteStep, dy + m_pasteStep);
    move->SetCompList(selection->Clone());
    m_document->ActionHandler(move);
    m_pasteStep += 10.0f;
    BringIDsToFront();
}

void DI_View::BringIDsToFront()
{
    if (auto* flowsheet = dynamic_cast<CLoggerDoc*>(m_document))
        tav::BringIDsToFront(*flowsheet, *this);
}

void DI_View::OnPalette(unsigned id)
{
    m_currentPaletteCommand = id;
    UpdatePalette(id);
}

void DI_View::UpdatePalette(unsigned id)
{
    for (DI_PaletteWnd* window : {m_mainPalette.data(), m_pfdPalette.data()})
        if (window && tav::ChoosePaletteTile(*this, *window->palette(), id))
            return;
}

tav::FlowsheetModes* DI_View::GetFlowsheetModes()
{
    auto* flowsheet = dynamic_cast<CLoggerDoc*>(m_document);
    if (!flowsheet)
        return nullptr;
    if (!m_modes) {
        m_modes = std::make_unique<tav::FlowsheetModes>(flowsheet);
        m_modes->showMainPalette = [this](bool show) {
            if (show)
                ZKOpenMainPalette();
            else
                ZKCloseMainPalette();
        };
        m_modes->pfdPalette = [this](bool open) {
            if (open)
                OpenPfdPalette();
            else
                ClosePfdPalette();
        };
        m_modes->picking = [this] { return IsModalessDialogActivated(); };
        m_modes->cancelPicking = [this] { CancelIDEntry(); };
        m_modes->beforeRun = [this] {
            if (m_studyLoaded)
                OnRunSAClose();
        };
        m_modes->selectCombo = [this](int index) {
            auto* box = window()->findChild<QComboBox*>(QStringLiteral("modeSelector"));
            if (!box)
                return index;
            box->setCurrentIndex(index);
            return box->currentIndex();
        };
    }
    return m_modes.get();
}

void DI_View::ZKOpenMainPalette()
{
    if (!m_mainPalette) {
        auto* flowsheet = dynamic_cast<CLoggerDoc*>(m_document);
        const int columns = flowsheet ? flowsheet->GetMainPaletteColumn() : 0;
        ZK_Palette* palette = ZK_CreateMainPalette(nullptr, m_tileSize, std::min(columns, 2));
        if (!palette)
            return;
        m_mainPalette = new DI_PaletteWnd(palette, window());
        m_mainPalette->setView(this);
        m_mainPalette->move(mapToGlobal(QPoint(1, 1)));
        m_mainPalette->onTogglePalette = [this](const std::string& tile) { TogglePalette(tile); };
        // The selection tile asks for the symbol-choice dialog: posted, so that the palette's
        // click has ended when it opens.
        m_mainPalette->onPost = [this](unsigned message, unsigned w, long l) {
            if (message == DI_WM_SYMBOLDIALOG)
                QTimer::singleShot(0, this, [this, w, l] { SymbolDialogDoModal(w, l); });
        };
    }
    m_mainPaletteWanted = true;
    showMainPaletteWindows(true);
}

std::vector<DI_SymbolDlg::Entry> DI_View::symbolTable() const
{
    // The unit operations of the main palette: each symbol tile's name with its sub-palette.
    std::vector<DI_SymbolDlg::Entry> table;
    DI_Palette* palette = m_mainPalette ? m_mainPalette->palette() : nullptr;
    if (!palette)
        return table;
    for (int i = 0; i < palette->GetTileCount(); ++i)
        if (DI_SymbolComp* symbol = palette->GetTileSymbol(i)) {
            const std::string name = palette->GetTileTooltip(palette->GetItemID(i));
            if (!name.empty())
                table.push_back({name, symbol->GetName()});
        }
    return table;
}

void DI_View::SymbolDialogDoModal(unsigned wParam, long)
{
    const int w = static_cast<int>(wParam & 0xFFFF);
    if (!m_mainPalette || w >= 2 || (w <= 0 && (!m_symbolDlg || IsPlacingSymbol())))
        return;
    DeleteSubPalettes();
    if (m_mainPalette->isVisible()) {
        m_mainPalette->hide();
        m_mainPaletteWanted = false;
    }
    if (!m_symbolDlg) {
        releaseMouse();
        m_symbolDlg = std::make_unique<DI_SymbolDlg>(symbolTable(), window());
    }
    if (m_symbolDlg->exec() == QDialog::Accepted) {
        std::string subPalette;
        for (const DI_SymbolDlg::Entry& e : m_symbolDlg->table())
            if (e.unitName == m_symbolDlg->m_chosen) {
                subPalette = e.subPalette;
                break;
            }
        DI_Palette* palette = m_mainPalette->palette();
        int symbolTile = -1, streamTile = -1;
        for (int i = 0; palette && i < palette->GetTileCount(); ++i) {
            DI_SymbolComp* symbol = palette->GetTileSymbol(i);
            if (symbolTile < 0 && symbol && tav::iequals(symbol->GetName(), subPalette))
                symbolTile = i;
            auto* tool = dynamic_cast<DI_CompTool*>(palette->GetTileTool(i));
            if (streamTile < 0 && tool && dynamic_cast<DI_LinkComp*>(tool->GetComponent()))
                streamTile = i;
        }
        const auto press = [&](int tile) {
            if (palette && tile >= 0)
                OnPalette(palette->GetItemID(tile));
        };
        switch (m_symbolDlg->m_button) {
        case 1:
            press(symbolTile);
            break;
        case 2:
            DeleteSubPalettes();
            TogglePalette(subPalette);
            break;
        case 3:
            press(streamTile);
            break;
        default:
            break;
        }
        return;
    }
    // Return to palette: the palette again, the dialog forgotten.
    BackToReady(true);
    m_mainPaletteWanted = true;
    m_mainPalette->show();
    m_symbolDlg.reset();
}

void DI_View::showMainPaletteWindows(bool show)
{
    if (m_mainPalette)
        m_mainPalette->setVisible(show);
    showSubPaletteWindows(show);
}

void DI_View::showSubPaletteWindows(bool show)
{
    for (const SubPalettePair& pair : m_subPalettes)
        for (DI_PaletteWnd* window : {pair.program.data(), pair.data.data()})
            if (window)
                window->setVisible(show);
}

void DI_View::OnActivateView(bool activate, DI_View* activated, DI_View* deactivated)
{
    // The palettes follow the view: a job window brought forward shows its own, the one left
    // hides its main palette; a minimised window shows none.
    QWidget* frame = parentWidget();
    while (frame && !qobject_cast<QMdiSubWindow*>(frame))
        frame = frame->parentWidget();
    const bool minimised = frame && frame->isMinimized();
    bool touched = false;
    if (activate && activated == this) {
        if (m_pfdPalette && m_pfdPaletteShown)
            m_pfdPalette->setVisible(!minimised);
        if (m_mainPalette && m_mainPaletteWanted) {
            if (!minimised)
                m_mainPalette->update();
            showMainPaletteWindows(!minimised);
            touched = true;
        }
    } else if (!activate && deactivated == this && m_mainPalette && m_mainPalette->isVisible()) {
        showMainPaletteWindows(false);
        touched = true;
    }
    if (!touched && m_pfdPalette)
        showSubPaletteWindows(false);
}

void DI_View::ZKRestorePalettes()
{
    // After a placement, once the view has lost the focus since: the palettes come back and
    // the sub-palettes opened for the placement close.
    if (!m_restorePalettes)
        return;
    if (m_pfdPalette && m_pfdPaletteShown) {
        m_pfdPalette->show();
        DeleteSubPalettes();
    }
    if (m_mainPalette && m_mainPaletteWanted) {
        m_mainPalette->show();
        DeleteSubPalettes();
    }
}

void DI_View::TogglePalette(const std::string& tileName)
{
    for (auto it = m_subPalettes.begin(); it != m_subPalettes.end(); ++it)
        if (tav::iequals(it->tile, tileName)) {
            delete it->program;
            delete it->data;
            m_subPalettes.erase(it);
            return;
        }
    if (!m_document)
        return;
    SubPalettePair pair {tileName, {}, {}};
    const QRect area(mapToGlobal(QPoint(0, 0)), size());
    const CRect parent(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
    for (const bool program : {true, false}) {
        ZK_Palette* palette =
            ZK_CreateSubPalette(nullptr, *m_document, tileName, m_tileSize, 2, program);
        if (!palette)
            continue;
        auto* window = new DI_PaletteWnd(palette, this->window());
        window->setView(this);
        // Its tiles' commands would be those of the main palette: it chooses its own tile.
        window->onCommand = [this, window](unsigned id) {
            m_currentPaletteCommand = id;
            tav::ChoosePaletteTile(*this, *window->palette(), id);
        };
        window->adjustSize();
        // The pair goes to the right of the drawing: the program palette at the top, the data
        // palette at the bottom (the main palette keeps the left).
        const CRect own(0, 0, window->width(), window->height());
        CRect placed;
        if (m_document->CalcNewPalRect(placed, own, parent, program ? PalTopRight : PalBottomRight))
            window->move(placed.left, placed.top);
        window->show();
        (program ? pair.program : pair.data) = window;
    }
    if (pair.program || pair.data)
        m_subPalettes.push_back(std::move(pair));
}

void DI_View::DeleteSubPalettes()
{
    for (SubPalettePair& pair : m_subPalettes) {
        delete pair.program;
        delete pair.data;
    }
    m_subPalettes.clear();
}

std::vector<DI_PaletteWnd*> DI_View::GetSubPalettes(const std::string& tileName) const
{
    std::vector<DI_PaletteWnd*> windows;
    for (const SubPalettePair& pair : m_subPalettes)
        if (tav::iequals(pair.tile, tileName))
            for (DI_PaletteWnd* window : {pair.program.data(), pair.data.data()})
                if (window)
                    windows.push_back(window);
    return windows;
}

DI_PaletteWnd* DI_View::GetMainPalette() const
{
    return m_mainPalette.data();
}

void DI_View::OnViewPalette()
{
    auto* flowsheet = dynamic_cast<CLoggerDoc*>(m_document);
    const bool simulation = flowsheet && flowsheet->GetSimulationMode() != 0;
    // A process-flow diagram has its own palette.
    if (flowsheet && flowsheet->GetPFDMode() != 0 && !simulation) {
        OnPfdPalette();
        return;
    }
    if (simulation) {
        if (m_mainPalette)
            ZKCloseMainPalette();
        linkActivateOwner();
        return;
    }
    OnZksymbolViewOtherpaletteMain();
}

void DI_View::OnZksymbolViewOtherpaletteMain()
{
    // A palette shown off the screen is brought onto it rather than hidden.
    if (m_mainPalette && m_mainPalette->isVisible()) {
        if (!CWindowPlacement::MoveOntoScreen(m_mainPalette))
            ZKCloseMainPalette();
    } else {
        ZKOpenMainPalette();
    }
    linkActivateOwner();
}

void DI_View::SetPaletteTileSize(int size)
{
    if (size < 0 || size > 2 || size == m_tileSize)
        return;
    m_tileSize = size;
    DeleteSubPalettes();
    // The main palette is made again with tiles of the new size, shown as it was.
    if (m_mainPalette) {
        const bool shown = m_mainPalette->isVisible();
        const QPoint at = m_mainPalette->pos();
        delete m_mainPalette.data();
        ZKOpenMainPalette();
        if (m_mainPalette) {
            m_mainPalette->move(at);
            m_mainPalette->setVisible(shown);
        }
    }
    linkActivateOwner();
}

void DI_View::OnViewPaletteSettings()
{
    const char* const Section = "VQ5PaletteSettings";
    DI_PaletteSettingsDlg dialog(window());
    dialog.m_tileSize = tav::getProfileInt(Section, "TileSize", 1);
    dialog.m_mainColumns = tav::getProfileInt(Section, "MainPaletteColumns", 9);
    dialog.m_mainPosition = tav::getProfileInt(Section, "MainPalettePosition", 1);
    dialog.m_subColumns = tav::getProfileInt(Section, "SubPaletteColumns", 2);
    dialog.m_subPosition = tav::getProfileInt(Section, "SubPalettePositions", 3);
    const int tileSize = dialog.m_tileSize;
    if (dialog.DoModal() != 1)
        return;
    if (dialog.m_tileSize != tileSize)
        tav::writeProfileInt(Section, "TileSize", dialog.m_tileSize);
    tav::writeProfileInt(Section, "MainPaletteColumns", dialog.m_mainColumns);
    tav::writeProfileInt(Section, "MainPalettePosition", dialog.m_mainPosition);
    tav::writeProfileInt(Section, "SubPaletteColumns", dialog.m_subColumns);
    tav::writeProfileInt(Section, "SubPalettePositions", dialog.m_subPosition);
    if (dialog.m_tileSize != m_tileSize) {
        // New tiles: the main palette made again, the sub-palettes closed until opened again.
        SetPaletteTileSize(dialog.m_tileSize);
        return;
    }
    const QRect area(mapToGlobal(QPoint(0, 0)), size());
    const CRect parent(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
    auto place = [&](DI_PaletteWnd* window, int columns, int position) {
        if (!window || !m_document)
            return;
        if (columns > 0)
            window->palette()->SetColumns(std::min(columns, window->palette()->GetTileCount()));
        window->adjustSize();
        const CRect own(0, 0, window->width(), window->height());
        CRect placed;
        if (m_document->CalcNewPalRect(placed, own, parent, position))
            window->move(placed.left, placed.top);
        CWindowPlacement::MoveOntoScreen(window);
    };
    place(m_mainPalette, dialog.m_mainColumns, dialog.m_mainPosition);
    if (auto* flowsheet = dynamic_cast<CLoggerDoc*>(m_document))
        flowsheet->SetMainPaletteColumn(dialog.m_mainColumns);
    // Where the pair of sub-palettes goes: program palette, data palette.
    static constexpr int Pairs[][2] = {{PalTopRight, PalBottomRight},
                                       {PalBottomLeft, PalBottomRight},
                                       {PalTopLeft, PalTopRight},
                                       {PalTopLeft, PalBottomLeft}};
    const int at =
        dialog.m_subPosition >= 0 && dialog.m_subPosition <= 3 ? dialog.m_subPosition : -1;
    for (const SubPalettePair& pair : m_subPalettes) {
        place(pair.program, dialog.m_subColumns, at < 0 ? PalBottomLeft : Pairs[at][0]);
        place(pair.data, dialog.m_subColumns, at < 0 ? PalBottomRight : Pairs[at][1]);
    }
}

void DI_View::ZKCloseMainPalette()
{
    m_mainPaletteWanted = false;
    showMainPaletteWindows(false);
}

void DI_View::OnModeSelector(int index)
{
    if (tav::FlowsheetModes* modes = GetFlowsheetModes())
        modes->OnSelChangeCombo(index, IsModalessDialogActivated());
}

QWidget* DI_View::GetPaletteWindow() const
{
    return m_paletteWindow.data();
}

void DI_View::SetPaletteWindow(QWidget* palette)
{
    m_paletteWindow = palette;
}

void DI_View::focusInEvent(QFocusEvent* event)
{
    CView::focusInEvent(event);
    OnSetFocus();
}

void DI_View::OnSetFocus()
{
    ShowModeless(8); // the form layer's modeless frames show without taking the focus
}

void DI_View::focusOutEvent(QFocusEvent* event)
{
    CView::focusOutEvent(event);
    // A report or dialog that takes the focus is not to carry the view's tip above it.
    dropTip();
    OnKillFocus();
}

void DI_View::OnKillFocus()
{
    m_restorePalettes = true;
    ShowModeless(5);
}

void DI_View::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Everything below is drawn in magnified units; the zoom level scales it to pixels.
    const double z = m_zoomLevel;
    painter.scale(z, z);
    const QRect r = rect();
    eraseBackground(painter, CRect(0, 0, static_cast<int>(std::ceil((r.right() + 1) / z)),
                                   static_cast<int>(std::ceil((r.bottom() + 1) / z))));
    // Drawing stays inside the page: the bands around it belong to the background.
    CRect page;
    GetPageSize(&page);
    const QRectF dirty(event->rect().left() / z, event->rect().top() / z, event->rect().width() / z,
                       event->rect().height() / z);
    painter.setClipRect(
        dirty.toAlignedRect().intersected(QRect(page.left, page.top, page.Width(), page.Height())));
    {
        // Drawn off screen and put on the window in one step, so that a repaint does not
        // flicker.
        DI_PainterDC dc(&painter, false);
        DI_MemDC memory(&dc, nullptr, m_background);
        OnDraw(&memory);
    }
    painter.setClipping(false);
    paintEditing(painter);
}

void DI_View::paintEditing(QPainter& painter)
{
    if (DI_Selection* selection = GetSelection())
        for (POSITION pos = selection->GetHeadPosition(); pos;) {
            DI_RubberHandles* handles = selection->At(pos)->GetHandles();
            if (handles && handles->IsDrawn())
                PaintRubberband(painter, *handles);
        }
    // The band of the gesture under way, drawn as its own kind of outline.
    auto* drag = dynamic_cast<DI_DragManip*>(GetManipulator());
    DI_Rubberband* band = drag ? drag->GetRubberband() : nullptr;
    if (band && band->IsDrawn())
        PaintRubberband(painter, *band);
    // The outline of components dragged over the view.
    if (DI_Rubberband* dragged = m_dragManip ? m_dragManip->GetRubberband() : nullptr;
        dragged && dragged->IsDrawn())
        PaintRubberband(painter, *dragged);
    if (m_zoomDragging)
        DrawRubberRect(painter, m_zoomRect);
}

void DI_View::DrawRubberRect(QPainter& painter, CRect r)
{
    // The zoom rectangle: a dashed black frame of width 0 over the diagram.
    r.NormalizeRect();
    painter.save();
    painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(r.left, r.top, r.Width(), r.Height()));
    painter.restore();
}

void DI_View::PaintRubberband(QPainter& painter, const DI_Rubberband& band)
{
    const DI_ColorEntry* colour = DI_Document::GetDefaultPenColor();
    CPen dotted(PS_DOT, 1, colour ? *colour : RGB(0, 0, 0));
    CBrush hollow;
    hollow.CreateBrushIndirect(LOGBRUSH {BS_NULL, 0, 0});
    DI_PainterDC dc(&painter, false);
    dc.SelectObject(&dotted);
    dc.SelectObject(&hollow);
    band.Paint(&dc);
}

void DI_View::feedMouse(QMouseEvent* event, int type)
{
    s_event e;
    e.type = type;
    e.x = static_cast<int>(event->position().x() / m_zoomLevel);
    e.y = static_cast<int>(event->position().y() / m_zoomLevel);
    e.shift = (event->modifiers() & Qt::ShiftModifier) ? 1 : 0;
    e.control = (event->modifiers() & Qt::ControlModifier) ? 1 : 0;
    e.time = static_cast<int>(event->timestamp());
    MouseEvent(e);
    update();
}

void DI_View::linkSetGridVisible(bool visible)
{
    SetGridVisible(visible);
    update();
}

void DI_View::linkSetCursor(int cursor)
{
    // The application's cursors by what they show.
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (cursor) {
    case DI_CursorIBeam:
        shape = Qt::IBeamCursor;
        break;
    case DI_CursorStretchDiagonal:
        shape = Qt::SizeFDiagCursor;
        break;
    case DI_CursorStretchAntiDiagonal:
        shape = Qt::SizeBDiagCursor;
        break;
    case DI_CursorStretchHorizontal:
        shape = Qt::SizeHorCursor;
        break;
    case DI_CursorStretchVertical:
        shape = Qt::SizeVerCursor;
        break;
    case DI_CursorRotate:
    case DI_CursorVertex:
    case DI_CursorCtrlOnVertex:
        shape = Qt::PointingHandCursor;
        break;
    case DI_CursorDraw:
    case DI_CursorPlace:
        shape = Qt::CrossCursor;
        break;
    case DI_CursorCtrlOnPath:
        shape = Qt::UpArrowCursor;
        break;
    default:
        break;
    }
    QWidget::setCursor(shape);
}

void DI_View::linkActivateOwner()
{
    if (QWidget* top = window(); top && top->isVisible())
        top->activateWindow();
}

void DI_View::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Control || event->key() == Qt::Key_Shift)
        KeyEvent(event->key() == Qt::Key_Control, true);
    // Escape while streams or units are being picked on the drawing cancels the picking, as the
    // Cancel button of its dialog does.
    if (event->key() == Qt::Key_Escape && IsModalessDialogActivated()) {
        CancelIDEntry();
        event->accept();
        return;
    }
    // Esc and Ctrl+C are the job's stop keys, as the characters 27 and 3 they type.
    if (event->key() == Qt::Key_Escape)
        OnChar(27);
    else if (event->key() == Qt::Key_C && (event->modifiers() & Qt::ControlModifier))
        OnChar(3);
    QWidget::keyPressEvent(event);
}

void DI_View::OnSymbolBuilder()
{
    // Not checked: when the program is missing nothing happens (no message).
    (void)QProcess::startDetached(QString::fromStdString(std::string(prog_path) + "SymbolEditor"),
                                  {});
}

void DI_View::OnTestAutomation()
{
    if (dynamic_cast<CLoggerDoc*>(m_document))
        (void)HVW_Edit_Components();
}

void DI_View::OnChar(int ch)
{
    // A run in progress (or an electrolyte regression) stops at its next break check.
    if (GetFlowsheetModes() && (ch == 27 || (ch == 3 && IsControlDown())))
        tav::keyboardInterrupt();
}

void DI_View::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Control || event->key() == Qt::Key_Shift)
        KeyEvent(event->key() == Qt::Key_Control, false);
    QWidget::keyReleaseEvent(event);
}

void DI_View::mousePressEvent(QMouseEvent* event)
{
    // A press with Ctrl held is not a gesture of the view.
    if (event->modifiers() & Qt::ControlModifier)
        return;
    // A press ends the tip shown; the right-button menu also the tip waiting.
    HideCurrentTip();
    if (event->button() == Qt::RightButton) {
        if (m_tipTimer)
            m_tipTimer->stop();
        // The component under the pointer becomes the selection unless it is selected already.
        const CPoint at(static_cast<int>(event->position().x() / m_zoomLevel),
                        static_cast<int>(event->position().y() / m_zoomLevel));
        if (DI_Component* under = IsOnComponent(at)) {
            DI_Selection* selection = GetSelection();
            if (!selection) {
                SetSelection(new DI_Selection(this));
                selection = GetSelection();
            }
            if (!selection->Includes(under)) {
                selection->Clear();
                selection->AddTail(under);
                selection->Update();
                update();
            }
        }
        OnContextMenu(event->globalPosition().toPoint());
        return;
    }
    if (event->button() == Qt::LeftButton && !zoomToolMouse(event, 0)) {
        ZKStopPinSound();
        feedMouse(event, 0);
        if (IsModalessDialogActivated())
            pickClicked(event->modifiers() & Qt::ShiftModifier);
    }
}

void DI_View::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || zoomToolMouse(event, 1))
        return;
    feedMouse(event, 1);
    if (GetState() == READY || GetState() == FINISH_LINK)
        ZKRestorePalettes();
    // After a placement started from the symbol-choice dialog it is shown again.
    SymbolDialogDoModal(0, 0);
    // A pending swap or insertion ends with the release that placed the symbol (or is
    // abandoned).
    if (m_swapFlag)
        ReConnectStreams();
    if (m_insertFlag)
        EndInsertUnit();
}

void DI_View::mouseMoveEvent(QMouseEvent* event)
{
    // Where the pointer is, in diagram and window units, on the status line.
    CPoint logical(static_cast<int>(event->position().x() / m_zoomLevel),
                   static_cast<int>(event->position().y() / m_zoomLevel));
    ToDiagram(&logical, 1);
    char text[64];
    std::snprintf(text, sizeof text, "Logic(%d,%d), Dev(%d,%d)", logical.x, logical.y,
                  static_cast<int>(event->position().x()), static_cast<int>(event->position().y()));
    VQXChangePane(1, text);
    m_lastPointer = event->globalPosition().toPoint();
    if (!zoomToolMouse(event, 2))
        feedMouse(event, 2);
    // Browsing: the item under a pointer moved without a button shows its tip.
    if (event->buttons() == Qt::NoButton && m_zoomTool == 0)
        ProcessTooltip(CPoint(static_cast<int>(event->position().x() / m_zoomLevel),
                              static_cast<int>(event->position().y() / m_zoomLevel)),
                       m_lastPointer);
}

void DI_View::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        feedMouse(event, 3);
}

bool DI_View::OnPreparePrinting(QPrinter& printer)
{
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return true;
}

void DI_View::OnFilePrint()
{
    QPrinter& printer = tav::applicationPrinter();
    if (OnPreparePrinting(printer))
        PrintTo(printer);
}

void DI_View::ConnectPreview(QPrintPreviewDialog* preview)
{
    // One page is previewed: the page PrintTo lays out for the preview's printer.
    connect(preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { PrintTo(*printer); });
}

void DI_View::OnFilePrintPreview()
{
    QPrintPreviewDialog preview(&tav::applicationPrinter(), this);
    ConnectPreview(&preview);
    preview.exec();
}

bool DI_View::PrintTo(QPrinter& printer)
{
    if (!m_document)
        return false;
    // Preparing: the page follows the printer's orientation.
    const int orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    m_document->InitPrintData(orientation);
    m_document->InitPage();
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    PrintPage(painter, printer);
    painter.end();
    return true;
}

void DI_View::PrintPage(QPainter& painter, const QPaintDevice& page)
{
    // Beginning: the job prints at magnification 1.
    m_savedMagnification = m_magnification;
    m_magnification = 1.0f;

    const float ppiX = DI_ScreenPixelsPerInchX();
    const float ppiY = DI_ScreenPixelsPerInchY();
    const float lm = m_document->GetLeftMargin(), rm = m_document->GetRightMargin();
    const float tm = m_document->GetTopMargin(), bm = m_document->GetBottomMargin();
    const float W = m_document->GetPageWidth(), H = m_document->GetPageHeight();
    const int horzRes = page.width();
    const int vertRes = page.height();
    // The margins are held in inches whichever units the page setup shows them in.
    const int x1 = static_cast<int>((W - rm) / W * static_cast<float>(horzRes));
    const int y1 = static_cast<int>((H - bm) / H * static_cast<float>(vertRes));

    painter.save();
    if (m_document->IsWysiwyg()) {
        // The window's client area, widened by the margins, maps isotropically onto the page.
        const CRect window = GetPrintWindow();
        const int x0 = static_cast<int>(ppiX * lm);
        const int y0 = static_cast<int>(ppiY * tm);
        const double scale = std::min(static_cast<double>(horzRes) / std::max(1, window.Width()),
                                      static_cast<double>(vertRes) / std::max(1, window.Height()));
        painter.setClipRect(QRect(x0, y0, x1 - x0, y1 - y0));
        painter.translate(x0, y0);
        painter.scale(scale, scale);
        painter.translate(-window.left, -window.top);
    } else {
        // The diagram from its origin at screen scale (one screen inch is one inch of paper),
        // moved in by the left and top margins.
        const double scale = page.logicalDpiX() / static_cast<double>(ppiX);
        painter.setClipRect(QRect(0, 0, x1, y1));
        painter.scale(scale, scale);
        painter.translate(static_cast<int>(ppiX * lm), static_cast<int>(ppiY * tm));
    }
    DI_PainterDC dc(&painter, true);
    OnDraw(&dc);
    painter.restore();

    // Ending: the view's own magnification again.
    m_magnification = m_savedMagnification;
    update();
}

CRect DI_View::GetPrintWindow() const
{
    const QRect c =
        visibleRegion().boundingRect().isEmpty() ? rect() : visibleRegion().boundingRect();
    const float lm = m_document->GetLeftMargin(), rm = m_document->GetRightMargin();
    const float tm = m_document->GetTopMargin(), bm = m_document->GetBottomMargin();
    const float f = m_document->IsInchUnits() != 0 ? 50.8f : 10.0f;
    // Window pixels are zoom level x magnified units (the scroll offset is already in c).
    const double z = m_zoomLevel;
    const auto unzoom = [z](float v) {
        return static_cast<int>(std::lround(static_cast<int>(v) / z));
    };
    CRect window(unzoom(static_cast<float>(c.left()) - f * lm),
                 unzoom(static_cast<float>(c.top()) - f * tm),
                 unzoom(static_cast<float>(c.right() + 1) + f * (lm + rm)),
                 unzoom(static_cast<float>(c.bottom() + 1) + f * (tm + bm)));
    DPtoLP(&window);
    return window;
}

// ---- zoom ----

bool DI_View::routeZoomCommand(unsigned id)
{
    switch (id) {
    case 22777:
        OnZoomp10();
        return true;
    case 22774:
        OnZoomp50();
        return true;
    case 22783:
        OnZoomp75();
        return true;
    case 22775:
        OnZoomp100();
        return true;
    case 22776:
        OnZoomp150();
        return true;
    case 22784:
        OnZoomp200();
        return true;
    case 22785:
        OnZoomp400();
        return true;
    case 22786:
        OnZoomp800();
        return true;
    case 40185:
        OnZoomPercent();
        return true;
    case 53299:
        OnViewZoom();
        return true;
    case 40197:
        OnPanOverviewWindow();
        return true;
    case ZoomToFitCommand:
        OnZoomZoomtofit();
        return true;
    case 40186:
        OnZoomIn();
        return true;
    case 40187:
        OnZoomOut();
        return true;
    case 40188:
        OnZoomPointin();
        return true;
    case 40189:
        OnZoomPointout();
        return true;
    case 40190:
        OnZoomRectin();
        return true;
    default:
        return false;
    }
}

void DI_View::OnZoomIn()
{
    ZKZoomIn(nullptr, 1.25f);
}

void DI_View::OnZoomOut()
{
    ZKZoomOut(nullptr, 1.25f);
}

void DI_View::OnZoomPointin()
{
    m_zoomTool = 1;
}

void DI_View::OnZoomPointout()
{
    m_zoomTool = 2;
}

void DI_View::OnZoomRectin()
{
    m_zoomTool = 3;
}

void DI_View::OnZoomp10()
{
    ZoomPercent(10);
}

void DI_View::OnZoomp50()
{
    ZoomPercent(50);
}

void DI_View::OnZoomp75()
{
    ZoomPercent(75);
}

void DI_View::OnZoomp100()
{
    ZoomPercent(100);
}

void DI_View::OnZoomp150()
{
    ZoomPercent(150);
}

void DI_View::OnZoomp200()
{
    ZoomPercent(200);
}

void DI_View::OnZoomp400()
{
    ZoomPercent(400);
}

void DI_View::OnZoomp800()
{
    ZoomPercent(800);
}

bool DI_View::SetZoomLevel(float level)
{
    const bool below = m_zoomMin > 0 && level < m_zoomMin;
    const bool above = m_zoomMax > 0 && level > m_zoomMax;
    if (below || above || level <= 0) {
        ZoomOutOfRange(level);
        return false;
    }
    m_zoomLevel = level;
    return true;
}

void DI_View::SetZoomMinMax(float minimum, float maximum)
{
    m_zoomMin = minimum;
    m_zoomMax = maximum;
}

QAbstractScrollArea* DI_View::scrollArea() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
            return area;
    return nullptr;
}

CPoint DI_View::GetScrollPosition() const
{
    QAbstractScrollArea* area = scrollArea();
    if (!area)
        return CPoint();
    return CPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
}

CRect DI_View::clientInMagnified() const
{
    QRect c = visibleRegion().boundingRect();
    if (QAbstractScrollArea* area = scrollArea()) {
        const CPoint scroll = GetScrollPosition();
        c = QRect(scroll.x, scroll.y, area->viewport()->width(), area->viewport()->height());
    }
    if (c.isEmpty())
        return CRect();
    const double z = m_zoomLevel;
    return CRect(static_cast<int>(c.left() / z), static_cast<int>(c.top() / z),
                 static_cast<int>((c.right() + 1) / z), static_cast<int>((c.bottom() + 1) / z));
}

void DI_View::applyZoom(CPoint p)
{
    SetScroll();
    CenterOnPoint(p);
    ZoomLevelChanged();
}

void DI_View::CenterOnPoint(CPoint p)
{
    QAbstractScrollArea* area = scrollArea();
    if (!area)
        return;
    // The window takes its size first, so that the scroll bars know their range.
    resize(std::max(width(), minimumWidth()), std::max(height(), minimumHeight()));
    QScrollBar* hbar = area->horizontalScrollBar();
    QScrollBar* vbar = area->verticalScrollBar();
    const int x =
        static_cast<int>(static_cast<float>(p.x) * m_zoomLevel) - area->viewport()->width() / 2;
    const int y =
        static_cast<int>(static_cast<float>(p.y) * m_zoomLevel) - area->viewport()->height() / 2;
    hbar->setValue(std::clamp(x, 0, std::max(0, hbar->maximum())));
    vbar->setValue(std::clamp(y, 0, std::max(0, vbar->maximum())));
}

void DI_View::OnZoomPercent()
{
    static_cast<void>(GetVQ5ResourceHandle()); // the resource library joins the chain
    const tav::res::MenuResource* menu = tav::res::findMenu(119);
    if (!menu || menu->items.empty())
        return;
    // Owned by the top-level window, so it closes with it.
    std::unique_ptr<QMenu> popup(tav::res::createPopupMenu(menu->items.front(), window()));
    connect(popup.get(), &QMenu::triggered, this,
            [this](QAction* action) { OnCmdMsg(action->data().toUInt()); });
    popup->exec(QCursor::pos());
}

void DI_View::OnViewZoom()
{
    CZoomDlg dialog(DI_RoundFloat(m_magnification * 100.0f), this);
    if (dialog.DoModal() == 1)
        SetMagnification(static_cast<float>(dialog.m_percent) / 100.0f);
}

// ---- drag and drop ----

namespace {
DI_View::DragRunner& dragRunner()
{
    static DI_View::DragRunner runner;
    return runner;
}
} // namespace

QMimeData* DI_View::MakeDragData(const CPoint& grab)
{
    DI_Selection* selection = GetSelection();
    if (!selection || selection->IsEmpty() || !m_document)
        return nullptr;
    CRect bounds;
    selection->GetBoundingRect(bounds);
    CPoint p = grab;
    DPtoLP(&p, 1);
    m_dragList.reset(selection->Clone());
    DI_CompItem item(m_document, selection->Clone()); // the item owns its list
    const std::vector<std::uint8_t> bytes = item.ToBytes();
    auto* mime = new QMimeData();
    mime->setData(DiagramMimeType, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size())));
    char descriptor[80];
    std::snprintf(descriptor, sizeof descriptor, "%d %d %d %d", bounds.Width(), bounds.Height(),
                  p.x - bounds.left, p.y - bounds.top);
    mime->setData(DescriptorMimeType, QByteArray(descriptor));
    // A paste into another job takes the units' data from this job's file.
    if (infile[0])
        tav::writeProfileString("Recent File List", "LastCopyFile", Get_Job_File(infile));
    m_dragStartedHere = true;
    return mime;
}

void DI_View::HandleDragDrop(const CPoint& point)
{
    QMimeData* mime = MakeDragData(point);
    if (!mime)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    const DragRunner& runner = dragRunner();
    EndDragOut(runner ? runner(*drag)
                      : drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction));
    drag->deleteLater();
}

void DI_View::SetDragRunner(DragRunner runner)
{
    dragRunner() = std::move(runner);
}

void DI_View::EndDragOut(Qt::DropAction result)
{
    const std::unique_ptr<DI_CompList> dragged = std::move(m_dragList);
    if (m_dragStartedHere) {
        m_dragStartedHere = false;
        // Moved to another window: the components leave this drawing, undoably.
        if (result == Qt::MoveAction && dragged && !dragged->IsEmpty())
            m_document->ActionHandler(new DI_DeleteAct(this, dragged->Clone()));
    }
    BackToReady();
    update();
}

Qt::DropAction DI_View::DropEffect(Qt::KeyboardModifiers keys)
{
    if (!drawingEditable())
        return Qt::IgnoreAction;
    const bool control = keys & Qt::ControlModifier;
    const bool shift = keys & Qt::ShiftModifier;
    if (control && shift)
        return Qt::IgnoreAction;
    if (control)
        return Qt::CopyAction;
    if (keys & Qt::AltModifier)
        return Qt::MoveAction;
    return m_dragStartedHere ? Qt::MoveAction : Qt::CopyAction;
}

namespace {

/// Tells the drag the effect the view takes (refusing it for none).
void answerDrag(QDropEvent* event, Qt::DropAction effect)
{
    if (effect == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(effect);
    event->accept();
}

} // namespace

void DI_View::dragEnterEvent(QDragEnterEvent* event)
{
    answerDrag(event,
               OnDragEnter(event->mimeData(), event->modifiers(), event->position().toPoint()));
}

void DI_View::dragMoveEvent(QDragMoveEvent* event)
{
    const Qt::DropAction effect = OnDragOver(event->mimeData(), event->modifiers());
    if (m_dragManip) {
        // The outline of the dragged components follows the pointer.
        s_event move;
        move.type = MouseMove;
        move.x = static_cast<int>(event->position().x() / m_zoomLevel);
        move.y = static_cast<int>(event->position().y() / m_zoomLevel);
        m_dragManip->Manipulating(&move);
        update();
    }
    answerDrag(event, effect);
}

void DI_View::dragLeaveEvent(QDragLeaveEvent* event)
{
    OnDragLeave();
    event->accept();
}

bool DI_View::GetCompInfo(const QMimeData* mime, CSize& extent, CSize* offset)
{
    int extentX = 0, extentY = 0, grabX = 0, grabY = 0;
    const bool given = mime && mime->hasFormat(DescriptorMimeType) &&
                       std::sscanf(mime->data(DescriptorMimeType).constData(), "%d %d %d %d",
                                   &extentX, &extentY, &grabX, &grabY) == 4;
    if (!given)
        extentX = extentY = grabX = grabY = 0;
    extent = CSize(extentX, extentY);
    if (offset)
        *offset = CSize(grabX, grabY);
    return given;
}

Qt::DropAction DI_View::OnDragEnter(const QMimeData* mime, Qt::KeyboardModifiers keys, QPoint at)
{
    if (!mime || !mime->hasFormat(DiagramMimeType)) {
        m_lastEffect = Qt::IgnoreAction;
        return m_lastEffect;
    }
    // The dragged components' extent and grab point, from diagram to window units.
    GetCompInfo(mime, m_dragExtent, &m_dragOffset);
    SetupDragManip(
        CPoint(static_cast<int>(at.x() / m_zoomLevel), static_cast<int>(at.y() / m_zoomLevel)));
    return OnDragOver(mime, keys);
}

void DI_View::SetupDragManip(const CPoint& point)
{
    endDragManip();
    s_event down;
    down.type = MouseDown;
    down.x = point.x;
    down.y = point.y;
    CPoint p = point;
    Constrain(p);
    const CPoint topLeft(p.x - m_dragOffset.cx, p.y - m_dragOffset.cy);
    auto* band =
        new DI_RubberMovingRect(nullptr, this, topLeft.x, topLeft.y, topLeft.x + m_dragExtent.cx,
                                topLeft.y + m_dragExtent.cy, p.x, p.y);
    InitRubberband(band);
    m_dragManip = std::make_unique<DI_DragManip>(this, band, ComputeRelative(), nullptr, 24, false);
    m_dragManip->Grasp(&down);
    update();
}

void DI_View::endDragManip()
{
    if (!m_dragManip)
        return;
    s_event up;
    up.type = MouseUp;
    m_dragManip->Effect(&up);
    m_dragManip.reset();
    update();
}

void DI_View::OnDragLeave()
{
    endDragManip();
    m_lastEffect = Qt::IgnoreAction;
}

void DI_View::dropEvent(QDropEvent* event)
{
    endDragManip();
    answerDrag(event, OnDrop(event->mimeData(), event->modifiers(), event->position().toPoint()));
}

Qt::DropAction DI_View::OnDragOver(const QMimeData* mime, Qt::KeyboardModifiers keys)
{
    m_lastEffect = mime && mime->hasFormat(DiagramMimeType) ? DropEffect(keys) : Qt::IgnoreAction;
    return m_lastEffect;
}

Qt::DropAction DI_View::OnDrop(const QMimeData* mime, Qt::KeyboardModifiers keys, QPoint at)
{
    const Qt::DropAction effect = OnDragOver(mime, keys);
    m_lastEffect = Qt::IgnoreAction;
    if (effect == Qt::IgnoreAction)
        return effect;
    // Where the dragged components' top-left corner lands, in diagram units: the drop point
    // less the grab offset (none when the data does not give it).
    CSize extent, grab;
    GetCompInfo(mime, extent, &grab);
    CPoint drop(static_cast<int>(at.x() / m_zoomLevel), static_cast<int>(at.y() / m_zoomLevel));
    Constrain(drop);
    DPtoLP(&drop, 1);
    drop.x -= grab.cx;
    drop.y -= grab.cy;
    DI_Selection* selection = GetSelection();
    if (effect == Qt::MoveAction && m_dragStartedHere && selection && !selection->IsEmpty()) {
        // Within the view: one move of the selection.
        m_dragStartedHere = false;
        CRect bounds;
        selection->GetBoundingRect(bounds);
        m_document->ActionHandler(new DI_MoveAct(this, static_cast<float>(drop.x - bounds.left),
                                                 static_cast<float>(drop.y - bounds.top)));
        update();
        return effect;
    }
    const QByteArray payload = mime->data(DiagramMimeType);
    DI_CompList* list = m_document->ReadCompList(
        std::vector<std::uint8_t>(payload.begin(), payload.end()), "the dropped data");
    if (!list || list->IsEmpty()) {
        delete list;
        return Qt::IgnoreAction;
    }
    // The first component's corner goes to the drop position, the others keep their places
    // relative to it: the pasted components are moved there by the paste's own move, which
    // carries the streams with the symbols they join.
    POSITION first = list->GetHeadPosition();
    const CRect reference = list->At(first)->GetBoundingRect();
    const float dx = static_cast<float>(drop.x - reference.left);
    const float dy = static_cast<float>(drop.y - reference.top);
    m_document->ActionHandler(new DI_PasteAct(this, list));
    PostPasteAction(dx, dy);
    update();
    return effect;
}

// ---- find ----

void DI_View::OnFinduop()
{
    CFindUnitOpDlg dialog(this);
    if (dialog.DoModal() == 1)
        findById(dialog.m_nID, false);
}

void DI_View::OnFindstream()
{
    CFindStreamDlg dialog(this);
    if (dialog.DoModal() == 1)
        findById(dialog.m_nID, true);
}

void DI_View::findById(int id, bool stream)
{
    auto* flowsheet = dynamic_cast<CLoggerDoc*>(m_document);
    if (id <= 0 || !flowsheet)
        return;
    if (DI_Component* found = tav::FlowsheetFindComponent(*flowsheet, id, stream)) {
        ZoomToComponent(found);
        return;
    }
    char text[64];
    std::snprintf(text, sizeof text, stream ? "Stream %d not found." : "Unit Op %d not found.", id);
    tav::host().messageBox(text, "", tav::MbOk);
}

void DI_View::ZoomToComponent(DI_Component* component)
{
    CRect r = component->GetBoundingRect();
    if (r.IsRectEmpty())
        return;
    ToMagnified(&r);
    const CPoint centre((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    const float zoom = m_zoomLevel > 0 ? m_zoomLevel : 1.0f;
    ZKZoomIn(&centre, 1.5f / zoom);
    if (DI_Selection* old = GetSelection())
        old->Clear();
    auto* selection = new DI_Selection(this);
    selection->AddTail(component);
    SetSelection(selection);
    selection->Show();
    update();
}

/// The overview window: the whole diagram scaled into the window, the part the view shows
/// outlined; a press or drag brings the place under the pointer into the middle of the view.
class DI_OverviewWnd : public QWidget
{
public:
    explicit DI_OverviewWnd(DI_View* view)
        : QWidget(view->window(), Qt::Tool)
        , m_view(view)
    {
        setWindowTitle(QStringLiteral("VQ5 Overview Window"));
        setAttribute(Qt::WA_DeleteOnClose);
    }

    /// Window pixels per magnified unit: the diagram fits the window.
    double scale() const
    {
        const CSize d = m_view->GetDiagSize();
        const double m = m_view->GetMagnification();
        const double w = std::max(1.0, d.cx * m), h = std::max(1.0, d.cy * m);
        return std::min(width() / w, height() / h);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        const double s = scale();
        painter.scale(s, s);
        DI_PainterDC dc(&painter, false);
        m_view->OnDraw(&dc);
        const CRect v = m_view->GetVisibleRect();
        // The visible part in a dotted black frame.
        painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(v.left, v.top, v.Width(), v.Height()));
    }
    /// The frame is grasped where it is pressed; elsewhere a press does nothing.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        const CPoint p = toDiagram(event);
        const CRect frame = m_view->GetVisibleRect();
        if (p.x < frame.left || p.x >= frame.right || p.y < frame.top || p.y >= frame.bottom)
            return;
        m_dragging = true;
        m_panStart = p;
        setCursor(Qt::ClosedHandCursor);
    }
    /// The dragged frame scrolls the view as far as it goes (its scroll bars' limits).
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (m_dragging)
            follow(toDiagram(event));
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!m_dragging)
            return;
        follow(toDiagram(event));
        m_dragging = false;
        unsetCursor();
        m_view->update();
    }

private:
    CPoint toDiagram(QMouseEvent* event) const
    {
        const double s = scale();
        return CPoint(static_cast<int>(event->position().x() / s),
                      static_cast<int>(event->position().y() / s));
    }
    void follow(CPoint p)
    {
        const float z = m_view->GetZoomLevel();
        m_view->ScrollByDevice(static_cast<int>(std::lround((p.x - m_panStart.x) * z)),
                               static_cast<int>(std::lround((p.y - m_panStart.y) * z)));
        m_panStart = p;
        update();
    }

    DI_View* m_view;
    bool m_dragging = false;
    CPoint m_panStart;
};

bool DI_View::ScrollByDevice(int dx, int dy)
{
    QAbstractScrollArea* area = scrollArea();
    if (!area)
        return false;
    QScrollBar* hbar = area->horizontalScrollBar();
    QScrollBar* vbar = area->verticalScrollBar();
    // A direction without a scroll range does not move.
    if (hbar->maximum() <= hbar->minimum())
        dx = 0;
    if (vbar->maximum() <= vbar->minimum())
        dy = 0;
    const int x = std::clamp(hbar->value() + dx, hbar->minimum(), hbar->maximum());
    const int y = std::clamp(vbar->value() + dy, vbar->minimum(), vbar->maximum());
    if (x == hbar->value() && y == vbar->value())
        return false;
    hbar->setValue(x);
    vbar->setValue(y);
    OnUpdateOverview();
    return true;
}

CRect DI_View::GetOverviewRect() const
{
    const CRect c = clientInMagnified();
    CRect p;
    GetPageSize(&p);
    // A third of the window's width takes the page; a window narrower than three units takes
    // it whole instead of dividing by zero.
    const int third = c.Width() / 3;
    const int k = third > 0 ? std::max(1, p.Width() / third) : 1;
    p.right /= k;
    p.bottom /= k;
    return CRect(c.right - p.Width() + 44, 0, c.right, p.Height() - 6);
}

void DI_View::OnPanOverviewWindow()
{
    if (m_overview) {
        m_overview->close();
        m_overview = nullptr;
        return;
    }
    const CRect r = GetOverviewRect();
    auto* overview = new DI_OverviewWnd(this);
    const QPoint corner = mapToGlobal(
        QPoint(static_cast<int>(r.left * m_zoomLevel), static_cast<int>(r.top * m_zoomLevel)));
    overview->setGeometry(corner.x(), corner.y(), std::max(1, r.Width()), std::max(1, r.Height()));
    m_overview = overview;
    overview->show();
}

QWidget* DI_View::GetOverviewWindow() const
{
    return m_overview;
}

bool DI_View::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        QAbstractScrollArea* area = scrollArea();
        if (area && watched == area->viewport())
            OnSize();
    }
    return CView::eventFilter(watched, event);
}

void DI_View::OnSize()
{
    OnUpdateOverview();
}

void DI_View::OnUpdateOverview()
{
    if (m_overview)
        m_overview->update();
}

void DI_View::ZKZoomIn(const CPoint* point, float factor)
{
    if (m_zoomMode != 2)
        return;
    const CRect client = clientInMagnified();
    const CPoint centre((client.left + client.right) / 2, (client.top + client.bottom) / 2);
    SetZoomLevel(m_zoomLevel * factor);
    applyZoom(point ? *point : centre);
}

void DI_View::ZKZoomOut(const CPoint* point, float factor)
{
    if (m_zoomMode != 2)
        return;
    const CRect client = clientInMagnified();
    const CPoint centre((client.left + client.right) / 2, (client.top + client.bottom) / 2);
    SetZoomLevel(m_zoomLevel / factor);
    applyZoom(point ? *point : centre);
}

void DI_View::ZKZoomIn(CRect r)
{
    if (m_zoomMode != 2)
        return;
    r.NormalizeRect();
    if (r.Width() == 0 || r.Height() == 0)
        return;
    QSize client = size();
    if (QAbstractScrollArea* area = scrollArea())
        client = area->viewport()->size();
    const float level = std::min(static_cast<float>(client.width()) / r.Width(),
                                 static_cast<float>(client.height()) / r.Height());
    SetZoomLevel(level);
    applyZoom(CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
}

void DI_View::ZoomPercent(int percent)
{
    if (m_zoomMode != 2)
        return;
    const CRect client = clientInMagnified();
    const CPoint centre((client.left + client.right) / 2, (client.top + client.bottom) / 2);
    m_zoomLevel = static_cast<float>(percent) / 100.0f;
    applyZoom(centre);
}

void DI_View::ZoomLevelChanged()
{
    if (m_document)
        m_document->SetZoomLevel(m_zoomLevel);
    if (m_initialised && m_document)
        m_document->SetModifiedFlag(true);
    char text[40];
    std::snprintf(text, sizeof text, "Scale: %.3f", static_cast<double>(m_zoomLevel));
    ZKChangeStatusBar(2, text);
    OnUpdateOverview();
}

void DI_View::ZKChangeStatusBar(int pane, const char* text)
{
    VQXChangePane(pane, text);
}

bool DI_View::zoomToolMouse(QMouseEvent* event, int type)
{
    if (m_zoomTool == 0)
        return false;
    const CPoint p(static_cast<int>(event->position().x() / m_zoomLevel),
                   static_cast<int>(event->position().y() / m_zoomLevel));
    if (m_zoomTool == 1 || m_zoomTool == 2) {
        // A point tool acts on the release.
        if (type == 1) {
            const int tool = m_zoomTool;
            m_zoomTool = 0;
            if (tool == 1)
                ZKZoomIn(&p, 1.25f);
            else
                ZKZoomOut(&p, 1.25f);
        }
        return true;
    }
    switch (type) {
    case 0:
        m_zoomDragging = true;
        m_zoomRect = CRect(p.x, p.y, p.x, p.y);
        break;
    case 2:
        if (m_zoomDragging) {
            m_zoomRect.right = p.x;
            m_zoomRect.bottom = p.y;
            update();
        }
        break;
    case 1:
        if (m_zoomDragging) {
            m_zoomDragging = false;
            m_zoomTool = 0;
            m_zoomRect.right = p.x;
            m_zoomRect.bottom = p.y;
            m_zoomRect.NormalizeRect();
            update();
            ZKZoomIn(m_zoomRect);
        }
        break;
    default:
        break;
    }
    return true;
}

// ---- tooltips ----

void DI_View::BuildTooltipPopupWnd()
{
    if (!m_tooltipWindow)
        m_tooltipWindow = new QLabel(this, Qt::ToolTip);
    m_tooltipWindow->hide();
    m_tooltipWindow->setFrameShape(QFrame::Box);
    m_tooltipWindow->setMargin(3);
    QPalette palette = m_tooltipWindow->palette();
    palette.setColor(QPalette::Window,
                     QColor(GetRValue(m_tooltipBackground), GetGValue(m_tooltipBackground),
                            GetBValue(m_tooltipBackground)));
    palette.setColor(QPalette::WindowText, Qt::black);
    m_tooltipWindow->setPalette(palette);
    m_tooltipWindow->setAutoFillBackground(true);
    m_tooltips = true;
}

void DI_View::SetYOffSet(int offset)
{
    if (m_tooltipWindow)
        m_tipYOffset = offset;
}

int DI_View::GetYOffSet() const
{
    return m_tooltipWindow ? m_tipYOffset : 0;
}

void DI_View::SetClearance(int clearance)
{
    if (m_tooltipWindow)
        m_tooltipWindow->setMargin(clearance);
}

int DI_View::GetClearance() const
{
    return m_tooltipWindow ? m_tooltipWindow->margin() : 0;
}

int DI_View::MousePointProcessID(CPoint point)
{
    return tav::GetFlowsheetCompID(IsOnComponent(point));
}

bool DI_View::IsTooltipTimerActive() const
{
    return m_tipTimer && m_tipTimer->isActive();
}

void DI_View::ProcessTooltip(const CPoint& point, const QPoint& screen)
{
    if (m_tooltipItem != -1 && !m_tooltips)
        HideCurrentTip();
    if (!m_flyBy)
        HideCurrentFlyBy();
    if (!m_tooltips && !m_flyBy)
        return;
    const int item = tav::FlowsheetTooltipItem(MousePointProcessID(point));
    if (item < 0) {
        if (m_flyBy)
            HideCurrentFlyBy();
        if (m_tooltips)
            HideCurrentTip();
        m_tooltipItem = -1;
        return;
    }
    m_currentFlyBy = item;
    if (item != m_tooltipItem)
        HideCurrentTip();
    if (!m_tooltips)
        return;
    m_tipPointer = screen;
    m_tooltipItem = item;
    m_currentTip = item;
    if (!m_tipTimer) {
        m_tipTimer = new QTimer(this);
        m_tipTimer->setSingleShot(true);
        connect(m_tipTimer, &QTimer::timeout, this, [this] { OnTimer(); });
    }
    m_tipTimer->start(static_cast<int>(m_tooltipWait));
}

namespace {

/// Shows `tip` at `offset` from `pointer`, within the screen the pointer is on: a tip wider than
/// the screen wraps its lines at the screen's width; one that would run past the right (bottom)
/// edge opens left of (above) the pointer instead, and never starts off the screen.
void showTipOnScreen(QLabel& tip, const QPoint& pointer, const QPoint& offset)
{
    const QScreen* screen = QGuiApplication::screenAt(pointer);
    if (!screen)
        screen = tip.screen() ? tip.screen() : QGuiApplication::primaryScreen();
    tip.setWordWrap(false);
    tip.setMinimumWidth(0);
    tip.setMaximumWidth(QWIDGETSIZE_MAX);
    tip.adjustSize();
    if (!screen) {
        tip.move(pointer + offset);
        tip.show();
        return;
    }
    const QRect area = screen->availableGeometry();
    if (tip.width() > area.width()) {
        tip.setWordWrap(true);
        tip.setFixedWidth(area.width());
        tip.adjustSize();
        tip.resize(area.width(), tip.heightForWidth(area.width()));
    }
    QPoint at = pointer + offset;
    if (at.x() + tip.width() > area.right() + 1)
        at.setX(pointer.x() - offset.x() - tip.width());
    if (at.y() + tip.height() > area.bottom() + 1)
        at.setY(pointer.y() - std::abs(offset.y()) - tip.height());
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - tip.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - tip.height())));
    tip.move(at);
    tip.show();
}

} // namespace

void DI_View::OnTimer()
{
    if (m_tipTimer)
        m_tipTimer->stop();
    const auto hideAll = [this] {
        HideCurrentFlyBy();
        HideCurrentTip();
    };
    if (BrowseFlowsheetInfo == 0) {
        hideAll();
        return;
    }
    if (m_tooltipItem <= 0 || m_lastPointer != m_tipPointer)
        return;
    const std::string text = tav::FlowsheetTooltipText(m_tooltipItem);
    if (text.empty()) {
        hideAll();
        return;
    }
    if ((GetState() != READY && GetState() != VERTBORDER) || !m_tooltipWindow)
        return;
    // Trailing line ends of the printout leave no empty rows in the tip.
    QString shown = QString::fromStdString(text);
    while (shown.endsWith(QLatin1Char('\n')))
        shown.chop(1);
    m_tooltipWindow->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_tooltipWindow->setText(shown);
    showTipOnScreen(*m_tooltipWindow, m_tipPointer, QPoint(12, 12 + m_tipYOffset));
}

void DI_View::SetBkColor(COLORREF colour)
{
    m_tooltipBackground = colour;
    BuildTooltipPopupWnd();
}

void DI_View::dropStaleTip()
{
    if (m_tooltipItem == -1)
        return;
    // The item under the pointer where the tip was asked for, now.
    const QPointF local = mapFromGlobal(QPointF(m_tipPointer));
    const int item = tav::FlowsheetTooltipItem(MousePointProcessID(CPoint(
        static_cast<int>(local.x() / m_zoomLevel), static_cast<int>(local.y() / m_zoomLevel))));
    if (item == m_tooltipItem)
        return;
    if (m_tipTimer)
        m_tipTimer->stop();
    HideCurrentTip();
    HideCurrentFlyBy();
    m_tooltipItem = -1;
}

void DI_View::dropTip()
{
    if (m_tipTimer)
        m_tipTimer->stop();
    HideCurrentTip();
    HideCurrentFlyBy();
    m_tooltipItem = -1;
}

void DI_View::HideCurrentTip()
{
    m_currentTip = -1;
    if (m_tooltipWindow)
        m_tooltipWindow->hide();
}

namespace {

/// Whether the view stands in a diagram frame (the flowsheet window), whose main window plays
/// the pin sounds.
bool inDiagramFrame(const QWidget* view)
{
    for (const QWidget* w = view->parentWidget(); w; w = w->parentWidget())
        if (dynamic_cast<const DI_Frame*>(w))
            return true;
    return false;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

void DI_View::ZKStopPinSound()
{
    if (inDiagramFrame(this))
        tav::sendWindowMessage(UWM_VQSND_INLET, 0, 0);
}

void DI_View::linkPinSound(int kind)
{
    ControlSound(kind != 0 ? 1 : 0, kind == 2 ? 1 : 0);
}

void DI_View::ControlSound(int on, int outlet)
{
    if (on == 0) {
        ZKStopPinSound();
        return;
    }
    if (inDiagramFrame(this))
        tav::sendWindowMessage(outlet != 0 ? UWM_VQSND_OUTLET : UWM_VQSND_INLET, 1, 0);
}

void DI_View::ZKProcessTooltip(const CPoint& where, bool flag, const std::string& text)
{
    // The pin texts come with their sound, asked of the main window each time.
    if (flag && inDiagramFrame(this)) {
        if (equalsIgnoringCase(text, "IN-LET"))
            tav::sendWindowMessage(UWM_VQSND_INLET, 1, 0);
        else if (equalsIgnoringCase(text, "OUT-LET"))
            tav::sendWindowMessage(UWM_VQSND_OUTLET, 1, 0);
    }
    if (flag) {
        if (m_tooltipVisible || !m_tooltipWindow)
            return;
        m_tooltipWindow->setText(QString::fromStdString(text));
        showTipOnScreen(*m_tooltipWindow,
                        mapToGlobal(QPoint(static_cast<int>(where.x * m_zoomLevel),
                                           static_cast<int>(where.y * m_zoomLevel))),
                        QPoint(0, 0));
        m_tooltipVisible = true;
        return;
    }
    if (m_tooltipVisible) {
        HideCurrentTip();
        m_tooltipVisible = false;
    }
}

// ---- in-place text editing ----

void DI_View::OpenTextEdit(const CRect& rect, CFont* font, const std::string& text)
{
    if (!m_textEdit) {
        m_textEdit = new QPlainTextEdit(this);
        m_textEdit->setObjectName(QStringLiteral("200"));
        m_textEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    LOGFONT lf;
    if (font && font->GetLogFont(&lf) && lf.lfHeight != 0) {
        QFont f = m_textEdit->font();
        f.setPixelSize(std::abs(static_cast<int>(lf.lfHeight)));
        m_textEdit->setFont(f);
    }
    const double z = m_zoomLevel;
    m_textEdit->setGeometry(static_cast<int>(rect.left * z), static_cast<int>(rect.top * z),
                            static_cast<int>(rect.Width() * z) + 1,
                            static_cast<int>(rect.Height() * z) + 1);
    m_textEdit->setPlainText(QString::fromStdString(text));
    m_textEdit->setEnabled(true);
    m_textEdit->show();
    m_textEdit->setFocus();
}

std::string DI_View::CloseTextEdit()
{
    if (!m_textEdit)
        return std::string();
    const std::string text = m_textEdit->toPlainText().toStdString();
    setFocus();
    m_textEdit->setEnabled(false);
    m_textEdit->hide();
    return text;
}

// ---- picking ids on the drawing ----

namespace {

constexpr const char* StreamTitle = "Select streams";
constexpr const char* StreamPrompt = "Type stream IDs or select stream with the left mouse button";
constexpr const char* UnitTitle = "Select unitops";
constexpr const char* UnitPrompt =
    "Type an unitop ID or select an unitop with the left mouse button";

} // namespace

bool DI_View::IsModalessDialogActivated() const
{
    return m_streamDlg || m_unitDlg;
}

void DI_View::CancelIDEntry()
{
    if (m_streamDlg)
        m_streamDlg->OnCancel();
    if (m_unitDlg)
        m_unitDlg->OnCancel();
}

void DI_View::openIDEntry(CIDEntryDlg*& dialog,
                          const char* title,
                          const char* prompt,
                          unsigned message)
{
    if (dialog)
        return;
    dialog = new CIDEntryDlg(title, prompt, message, this);
    dialog->Create();
}

bool DI_View::waitForIDEntry(CIDEntryDlg*& dialog, NkUIntArray& picked)
{
    QPointer<DI_View> self(this);
    while (self && dialog) {
        QEventLoop loop;
        m_pickWaits.push_back(&loop);
        loop.exec();
        if (!self)
            return false;
        m_pickWaits.erase(std::find(m_pickWaits.begin(), m_pickWaits.end(), &loop));
        if (dialog) {
            // Only the end of the dialog quits the loop from here: the program is quitting.
            // The quit goes on to the outer loop; the picking ends with nothing.
            endIDEntry(dialog, picked, 2);
            return false;
        }
    }
    return self != nullptr;
}

void DI_View::endIDEntry(CIDEntryDlg*& dialog, NkUIntArray& picked, int code)
{
    if (!dialog)
        return;
    m_idEntryEnd = code;
    picked.Empty();
    if (code == 1) {
        const NkUIntArray& ids = dialog->GetIDs();
        for (int i = 0; i < ids.GetSize(); ++i)
            if (!picked.Contains(ids.GetAt(i)))
                picked.Add(ids.GetAt(i));
    }
    dialog->GetIDs().Empty();
    dialog->hide();
    dialog->deleteLater();
    dialog = nullptr;
    for (QEventLoop* loop : m_pickWaits)
        loop->quit();
}

void DI_View::OnEndSelPFDStreams(int code)
{
    endIDEntry(m_streamDlg, m_pickedStreams, code);
}

void DI_View::OnEndSelPFDUnitOps(int code)
{
    endIDEntry(m_unitDlg, m_pickedUnits, code);
}

void DI_View::OnIDEntryMessage(unsigned message, int code)
{
    if (message == EndSelPFDStreams)
        OnEndSelPFDStreams(code);
    else if (message == EndSelPFDUnitOps)
        OnEndSelPFDUnitOps(code);
}

int DI_View::copyPicked(const NkUIntArray& picked, short* ids, int max)
{
    const int count = picked.GetSize();
    for (int i = 0; i < std::min(std::abs(max), count); ++i)
        ids[i] = static_cast<short>(picked.GetAt(i));
    return count;
}

int DI_View::BuildStreamIDArray(short* ids, int max)
{
    return pickStreams() ? copyPicked(m_pickedStreams, ids, max) : 0;
}

bool DI_View::pickStreams()
{
    openIDEntry(m_streamDlg, StreamTitle, StreamPrompt, EndSelPFDStreams);
    // The selected streams (their links or id boxes) are listed at once.
    if (DI_Selection* selection = GetSelection()) {
        NkUIntArray& listed = m_streamDlg->GetIDs();
        for (POSITION pos = selection->GetHeadPosition(); pos;) {
            DI_Component* c = selection->At(pos);
            int id = 0;
            if (tav::IdKindOf(c, id) == tav::StreamIdKind && id > 0 &&
                !listed.Contains(static_cast<unsigned>(id)))
                listed.Add(static_cast<unsigned>(id));
        }
        if (!listed.IsEmpty())
            m_streamDlg->ShowIDs();
    }
    return waitForIDEntry(m_streamDlg, m_pickedStreams);
}

int DI_View::BuildUnitOpIDArray(short* ids, int max)
{
    openIDEntry(m_unitDlg, UnitTitle, UnitPrompt, EndSelPFDUnitOps);
    // The form layer's windows stay in view while the user picks.
    ShowModeless(8);
    if (!waitForIDEntry(m_unitDlg, m_pickedUnits))
        return 0;
    return copyPicked(m_pickedUnits, ids, max);
}

int DI_View::BuildCutStreamIDArray(short* ids, int max)
{
    auto* flowsheet = dynamic_cast<CLoggerDoc*>(m_document);
    if (!flowsheet)
        return BuildStreamIDArray(ids, max);
    // The question record: word 0 the answer (0 keeps the cut streams), word 2 their number,
    // words 3 to 102 the streams.
    std::uint16_t question[103] = {};
    std::uint16_t current = 0;
    flowsheet->GetCutStream(question + 3, &current);
    question[2] = std::min<std::uint16_t>(current, 100);
    if (question[2] > 0 && Do_SS_Form("CUTSTREAM", question, 0, 0, sizeof question) <= 0)
        return -1;
    if (question[2] == 0 || question[0] != 0) {
        // The cut streams stay as they are when the program quits during the picking.
        if (!pickStreams())
            return 0;
    } else {
        m_pickedStreams.Empty();
        for (int i = 0; i < question[2]; ++i)
            if (question[3 + i] != 0 && !m_pickedStreams.Contains(question[3 + i]))
                m_pickedStreams.Add(question[3 + i]);
    }
    flowsheet->ResetCutStream();
    const int count = copyPicked(m_pickedStreams, ids, max);
    for (int i = 0; i < std::min(std::abs(max), count); ++i)
        flowsheet->AddToCutStream(static_cast<std::uint16_t>(ids[i]));
    return count;
}

int DI_View::linkPickStreams(short* ids, int max, bool cuts)
{
    return cuts ? BuildCutStreamIDArray(ids, max) : BuildStreamIDArray(ids, max);
}

int DI_View::linkPickUnits(short* ids, int max)
{
    return BuildUnitOpIDArray(ids, max);
}

void DI_View::pickClicked(bool shift)
{
    DI_Selection* selection = GetSelection();
    for (auto [dialog, kind] : {std::pair(m_streamDlg, int(tav::StreamIdKind)),
                                std::pair(m_unitDlg, int(tav::UnitIdKind))}) {
        if (!dialog)
            continue;
        dialog->ParseEditText();
        NkUIntArray& listed = dialog->GetIDs();
        if (selection && !selection->IsEmpty()) {
            if (shift) {
                // Every selected symbol of the dialog's kind not listed yet.
                for (POSITION pos = selection->GetHeadPosition(); pos;) {
                    int id = 0;
                    if (tav::IdKindOf(selection->At(pos), id) == kind && id > 0 &&
                        !listed.Contains(unsigned(id)))
                        listed.Add(unsigned(id));
                }
            } else {
                // The symbol selected last is listed, or taken off the list.
                int id = 0;
                auto* last = static_cast<DI_Component*>(selection->GetTail());
                if (tav::IdKindOf(last, id) == kind && id > 0 && !listed.Remove(unsigned(id)))
                    listed.Add(unsigned(id));
            }
        }
        dialog->ShowIDs();
    }
}

// ---- inserting a unit into a stream ----

namespace {

/// The one component the view's selection holds, null for none or several.
DI_Component* soleSelected(DI_Selection* selection)
{
    if (!selection || selection->GetCount() != 1)
        return nullptr;
    return static_cast<DI_Component*>(selection->GetHead());
}

/// Whether a dynamic run has advanced: the topology may not change then.
bool topologyFrozen()
{
    return UseSingleMode != 0 && Get_Dynamic_Time() > 0.0f;
}

/// Whether a component remembered by a pending command is still a top-level part of the
/// drawing (an Undo in between may have taken it away).
bool onDrawing(DI_Component* root, const DI_Component* component)
{
    auto* composite = dynamic_cast<DI_Composite*>(root);
    if (!composite || !component)
        return false;
    for (POSITION pos = composite->GetHeadPosition(); pos;)
        if (composite->GetNext(pos) == component)
            return true;
    return false;
}

CPoint pinPoint(DI_PinComp* pin)
{
    float x = 0, y = 0;
    pin->GetCenter(x, y);
    return CPoint(int(std::lround(x)), int(std::lround(y)));
}

} // namespace

bool DI_View::OnUpdateViewInsertunit()
{
    auto* flowsheet = dynamic_cast<CLoggerDoc*>(m_document);
    return flowsheet && !m_insertFlag && flowsheet->IsPFDFile() == 0 && drawingEditable() &&
           dynamic_cast<DI_LinkComp*>(soleSelected(GetSelection())) != nullptr;
}

void DI_View::OnViewInsertunit()
{
    m_streamToSplit = nullptr;
    if (topologyFrozen() || !GetSelection() || !drawingEditable())
        return;
    auto* link = dynamic_cast<DI_LinkComp*>(soleSelected(GetSelection()));
    if (!link)
        return;
    m_streamToSplit = link;
    // Only a unit placed after this command ends the insertion.
    SetLastPlacedSymbol(nullptr);
    auto* flowsheet = dynamic_cast<CLoggerDoc*>(m_document);
    if (m_mainPalette && !m_mainPalette->isVisible() && flowsheet &&
        flowsheet->GetSimulationMode() == 0)
        ZKOpenMainPalette();
    m_insertFlag = true;
    tav::host().messageBox("Please select a new symbol from palette.", "", tav::MbOk);
}

void DI_View::EndInsertUnit()
{
    auto* flowsheet = dynamic_cast<CLoggerDoc*>(m_document);
    DI_LinkComp* link = m_streamToSplit;
    DI_SymbolComp* unit = GetLastPlacedSymbol();
    const auto finish = [this] {
        m_streamToSplit = nullptr;
        SetLastPlacedSymbol(nullptr);
        m_insertFlag = false;
    };
    if (!flowsheet || GetState() != READY || !onDrawing(GetRootComponent(), link) ||
        !onDrawing(GetRootComponent(), unit)) {
        finish();
        return;
    }
    std::vector<DI_PinComp*> inlets, outlets;
    tav::CollectSymbolPins(unit, inlets, outlets);
    if (inlets.empty() && outlets.empty()) {
        finish();
        return;
    }
    const std::vector<CPoint> vertices = link->GetVertices();
    const auto* userData = dynamic_cast<const ZK_UserData*>(link->GetUserData());
    const int streamId = userData ? userData->GetId() : 0;
    auto* source = dynamic_cast<DI_Connector*>(link->GetSource());
    auto* target = dynamic_cast<DI_Connector*>(link->GetTarget());
    const std::string label = flowsheet->LabelText(link);

    deleteWithDecorations(link);
    if (!inlets.empty())
        drawStreamPiece({vertices.front(), pinPoint(inlets.front())}, true, source, inlets.front(),
                        streamId, label);
    if (!outlets.empty())
        drawStreamPiece({pinPoint(outlets.front()), vertices.back()}, true, outlets.front(), target,
                        0, "");
    tav::ClearReservedStreamIDs();
    finish();
    BackToReady();
    update();
}

void DI_View::deleteWithDecorations(DI_Component* component)
{
    auto* flowsheet = dynamic_cast<CLoggerDoc*>(m_document);
    if (!flowsheet || !component)
        return;
    auto* gone = new DI_CompList(component);
    for (DI_Component* c : {static_cast<DI_Component*>(flowsheet->FindIDComp(component)),
                            static_cast<DI_Component*>(flowsheet->FindLabelComp(component))})
        if (c)
            gone->AddTail(c);
    auto* remove = new DI_DeleteAct(this, gone);
    if (!flowsheet->ExecuteAct(remove))
        delete remove;
}

DI_LinkComp* DI_View::drawStreamPiece(std::vector<CPoint> route,
                                      bool routed,
                                      DI_Connector* start,
                                      DI_Connector* end,
                                      int id,
                                      const std::string& label)
{
    auto* flowsheet = dynamic_cast<CLoggerDoc*>(m_document);
    if (!flowsheet || route.size() < 2)
        return nullptr;
    if (routed)
        RouteOrthogonal(route, [this](CPoint p) { return GetSymbolExitDirection(this, p); });
    auto* made = new DI_LinkComp(route.data(), int(route.size()), DI_Document::GetStdGraphic());
    made->SetSourceArrow(flowsheet->ArrowAtSource());
    made->SetTargetArrow(flowsheet->ArrowAtTarget());
    DI_PinComp* ownStart = nullptr;
    DI_PinComp* ownEnd = nullptr;
    made->GetConnectors(ownStart, ownEnd);
    auto* connect = new DI_ConnectLinkAct(this);
    connect->AddTail(new DI_PasteAct(new DI_CompList(made)));
    if (start)
        connect->AddTail(new DI_ConnectAct(nullptr, ownStart, start));
    if (end)
        connect->AddTail(new DI_ConnectAct(nullptr, ownEnd, end));
    connect->SetView(this);
    if (!flowsheet->ExecuteAct(connect)) {
        delete connect;
        return nullptr;
    }
    int newId = 0;
    flowsheet->PasteStreamBox(made, id, 1, newId);
    if (!label.empty())
        flowsheet->PasteStreamLabel(made, label);
    return made;
}

bool DI_View::OnUpdateViewReroutes()
{
    auto* flowsheet = dynamic_cast<CLoggerDoc*>(m_document);
    return flowsheet && flowsheet->IsPFDFile() == 0 && drawingEditable() &&
           dynamic_cast<DI_LinkComp*>(soleSelected(GetSelection())) != nullptr;
}

void DI_View::OnViewReroutes()
{
    if (topologyFrozen() || !OnUpdateViewReroutes())
        return;
    auto* link = dynamic_cast<DI_LinkComp*>(soleSelected(GetSelection()));
    if (!link)
        return;
    const std::vector<CPoint> vertices = link->GetVertices();
    if (vertices.empty())
        return;
    const CPoint start = vertices.front();
    const auto* linkData = dynamic_cast<const ZK_UserData*>(link->GetUserData());
    const int id = linkData ? linkData->GetId() : 0;
    // The label stays: it belongs to the id, which the stream drawn again takes over.
    auto* flowsheet = dynamic_cast<CLoggerDoc*>(m_document);
    auto* gone = new DI_CompList(link);
    if (flowsheet)
        if (DI_Component* box = flowsheet->FindIDComp(link))
            gone->AddTail(box);
    auto* remove = new DI_DeleteAct(this, gone);
    if (!m_document->ExecuteAct(remove))
        delete remove;
    GetSelection()->Clear();
    if (id > 0)
        SetDelStrID(id);
    DI_PaletteWnd* palette = GetMainPalette();
    if (!palette || !palette->palette()) {
        update();
        return;
    }
    // The stream tile of the main palette.
    DI_Palette& tiles = *palette->palette();
    DI_Tool* streamTool = nullptr;
    for (int i = 0; i < tiles.GetTileCount() && !streamTool; ++i)
        if (auto* tool = dynamic_cast<DI_CompTool*>(tiles.GetTileTool(i));
            tool && dynamic_cast<DI_LinkComp*>(tool->GetComponent()))
            streamTool = tool;
    if (!streamTool) {
        update();
        return;
    }
    HandlePalEvent(streamTool);
    SetRerouting(true);
    tav::SetIdReuse(m_swapFlag, true);
    // The stream tool starts at the old start point as if the user had pressed there.
    CPoint device = start;
    LPtoDP(&device, 1);
    const QPointF at(device.x * m_zoomLevel, device.y * m_zoomLevel);
    const QPointF global = mapToGlobal(at);
    QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    feedMouse(&move, 2);
    feedMouse(&press, 0);
    feedMouse(&release, 1);
    QCursor::setPos(global.toPoint());
    update();
}

void DI_View::linkReroutingEnded()
{
    tav::SetIdReuse(m_swapFlag, false);
}

bool DI_View::OnUpdateViewSwapunit()
{
    auto* flowsheet = dynamic_cast<CLoggerDoc*>(m_document);
    auto* symbol = dynamic_cast<DI_SymbolComp*>(soleSelected(GetSelection()));
    if (!flowsheet || m_swapFlag || flowsheet->IsPFDFile() != 0 || !drawingEditable() || !symbol)
        return false;
    const std::string& name = symbol->GetName();
    return tav::GetUnitTypeFromSymbolName(name) > 0 || name.find("feed") != std::string::npos ||
           name.find("product") != std::string::npos;
}

void DI_View::OnViewSwapunit()
{
    m_unitToSwap = nullptr;
    if (topologyFrozen())
        return;
    auto* symbol = dynamic_cast<DI_SymbolComp*>(soleSelected(GetSelection()));
    if (!symbol || !OnUpdateViewSwapunit())
        return;
    m_unitToSwap = symbol;
    // Only a symbol placed after this command ends the swap.
    SetLastPlacedSymbol(nullptr);
    auto* flowsheet = dynamic_cast<CLoggerDoc*>(m_document);
    if (m_mainPalette && !m_mainPalette->isVisible() && flowsheet &&
        flowsheet->GetSimulationMode() == 0)
        ZKOpenMainPalette();
    m_swapFlag = true;
    tav::SetIdReuse(true, IsRerouting());
    tav::host().messageBox("Please select a new symbol from palette.", "", tav::MbOk);
    const auto* unitData = dynamic_cast<const ZK_UserData*>(symbol->GetUserData());
    if (unitData && unitData->GetId() > 0)
        SetDelUopID(unitData->GetId());
}

void DI_View::ReConnectStreams()
{
    auto* flowsheet = dynamic_cast<CLoggerDoc*>(m_document);
    DI_SymbolComp* old = m_unitToSwap;
    DI_SymbolComp* made = GetLastPlacedSymbol();
    const auto finish = [this] {
        m_unitToSwap = nullptr;
        SetLastPlacedSymbol(nullptr);
        m_swapFlag = false;
        tav::SetIdReuse(false, IsRerouting());
    };
    if (!flowsheet || GetState() != READY || old == made || !onDrawing(GetRootComponent(), old) ||
        !onDrawing(GetRootComponent(), made)) {
        finish();
        return;
    }
    const auto* unitData = dynamic_cast<const ZK_UserData*>(old->GetUserData());
    const int unitId = unitData ? unitData->GetId() : 0;
    if (unitId > 0 && tav::GetUnitTypeFromSymbolName(old->GetName()) !=
                          tav::GetUnitTypeFromSymbolName(made->GetName()))
        CleanUpEqs(unitId);
    std::vector<DI_PinComp*> oldIn, oldOut, newIn, newOut;
    tav::CollectSymbolPins(old, oldIn, oldOut);
    tav::CollectSymbolPins(made, newIn, newOut);
    auto* root = dynamic_cast<DI_Composite*>(GetRootComponent());
    // The first top-level stream with its end (inlets: last vertex, outlets: first) within 2
    // units of a point.
    const auto streamAt = [root](CPoint p, bool inlet) -> DI_LinkComp* {
        if (!root)
            return nullptr;
        for (POSITION pos = root->GetHeadPosition(); pos;) {
            auto* link = dynamic_cast<DI_LinkComp*>(root->GetNext(pos));
            if (!link)
                continue;
            const std::vector<CPoint> v = link->GetVertices();
            if (v.empty())
                continue;
            const CPoint end = inlet ? v.back() : v.front();
            if (std::abs(end.x - p.x) <= 2 && std::abs(end.y - p.y) <= 2)
                return link;
        }
        return nullptr;
    };
    const auto side = [&](const std::vector<DI_PinComp*>& from, const std::vector<DI_PinComp*>& to,
                          bool inlet) {
        std::size_t k = 0;
        for (DI_PinComp* pin : from) {
            float x = 0, y = 0;
            pin->GetCenter(x, y);
            DI_LinkComp* link = streamAt(CPoint(int(x), int(y)), inlet);
            if (!link)
                continue;
            const auto* streamData = dynamic_cast<const ZK_UserData*>(link->GetUserData());
            const int id = streamData ? streamData->GetId() : 0;
            std::vector<CPoint> vertices = link->GetVertices();
            auto* far = dynamic_cast<DI_Connector*>(inlet ? link->GetSource() : link->GetTarget());
            const std::string label = flowsheet->LabelText(link);
            deleteWithDecorations(link);
            if (k >= to.size()) {
                ++k;
                continue; // no pin for it on the new symbol: the stream stays deleted
            }
            DI_PinComp* target = to[k++];
            (inlet ? vertices.back() : vertices.front()) = pinPoint(target);
            if (inlet)
                drawStreamPiece(vertices, vertices.size() > 2, far, target, id, label);
            else
                drawStreamPiece(vertices, vertices.size() > 2, target, far, id, label);
        }
    };
    side(oldIn, newIn, true);
    side(oldOut, newOut, false);
    deleteWithDecorations(old);
    tav::ClearReservedStreamIDs();
    finish();
    update();
}

bool DI_View::LinklineIncludedInSelection(DI_Component* component)
{
    DI_Selection* selection = GetSelection();
    if (!selection || !component || !selection->Includes(component))
        return false;
    auto* link = dynamic_cast<DI_LinkComp*>(component);
    if (!link)
        return true;
    for (DI_SymbolComp* end : {link->GetSourceSymbol(), link->GetTargetSymbol()})
        if (end && !selection->Includes(end))
            return false;
    return true;
}

bool DI_View::linkDragOut(const CPoint& point)
{
    const CRect client = clientInMagnified();
    const bool inside = point.x + 12 < client.right && client.left < point.x - 12 &&
                        point.y + 12 < client.bottom && client.top < point.y - 12;
    if (inside)
        return false;
    s_event event {};
    event.x = point.x;
    event.y = point.y;
    CancelLiveMove(event);
    BackToReady();
    HandleDragDrop(point);
    return true;
}

// ---- small commands of the drawing ----

void DI_View::OnZoomZoomtofit()
{
    DI_Component* root = GetRootComponent();
    if (!root)
        return;
    CRect box = root->GetBoundingRect();
    if (box.IsRectEmpty())
        return;
    box.InflateRect(6, 6);
    LPtoDP(&box);
    ZKZoomIn(box);
}

void DI_View::OnStopDrawingStream()
{
    if (GetManipulator()) {
        s_event event {};
        event.type = MouseUp;
        CancelLiveMove(event);
        update();
    }
    BackToReady();
    ZKStopPinSound();
}

void DI_View::OnUpdateStreamLabel(int id, const std::string& text)
{
    auto* flowsheet = dynamic_cast<CLoggerDoc*>(m_document);
    auto* root = dynamic_cast<DI_Composite*>(GetRootComponent());
    if (!flowsheet || !root)
        return;
    DI_LinkComp* stream = nullptr;
    for (POSITION pos = root->GetHeadPosition(); pos;)
        if (auto* link = dynamic_cast<DI_LinkComp*>(root->GetNext(pos)))
            if (const auto* own = dynamic_cast<const ZK_UserData*>(link->GetUserData());
                own && own->GetId() == id)
                stream = link;
    if (!stream)
        return;
    // The label's text is replaced in place; a stream without a label gets one.
    if (DI_SymbolComp* label = flowsheet->FindLabelComp(stream)) {
        const std::unique_ptr<DI_Selection> parts(label->GetChildren());
        for (POSITION pos = parts->GetHeadPosition(); pos;)
            if (auto* textComp = dynamic_cast<DI_TextComp*>(parts->At(pos))) {
                textComp->SetText(text.c_str());
                label->AddDamage(label->GetBoundingRect());
                m_document->DoUpdate();
                update();
                return;
            }
    }
    flowsheet->PasteStreamLabel(stream, text);
    update();
}

void DI_View::ChangeStreamColors(const std::int16_t* ids,
                                 std::int16_t count,
                                 const COLORREF* colour)
{
    auto* root = dynamic_cast<DI_Composite*>(GetRootComponent());
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    if (!colour || !root || !catalog || !m_document)
        return;
    const int red = int(*colour & 0xFF), green = int((*colour >> 8) & 0xFF),
              blue = int((*colour >> 16) & 0xFF);
    DI_ColorEntry* wanted = catalog->GetColor(red, green, blue);
    auto* paint = new DI_CompList();
    auto* reset = new DI_CompList();
    for (POSITION pos = root->GetHeadPosition(); pos;) {
        auto* link = dynamic_cast<DI_LinkComp*>(root->GetNext(pos));
        const auto* own = link ? dynamic_cast<const ZK_UserData*>(link->GetUserData()) : nullptr;
        if (!own || own->GetId() <= 0)
            continue;
        const bool listed =
            ids && std::find(ids, ids + std::max<std::int16_t>(count, 0),
                             std::int16_t(own->GetId())) != ids + std::max<std::int16_t>(count, 0);
        if (listed)
            paint->AddTail(link);
        else if (link->GetGraphic() && link->GetGraphic()->GetPenColor() == wanted)
            reset->AddTail(link);
    }
    const auto colourWith = [this](DI_CompList* list, DI_ColorEntry* entry) {
        if (list->IsEmpty()) {
            delete list;
            return;
        }
        auto* act = new DI_ColorAct(this, entry, 2);
        act->SetCompList(list);
        if (!m_document->ExecuteAct(act))
            delete act;
    };
    colourWith(reset, catalog->GetColor(0, 0, 0));
    colourWith(paint, wanted);
    update();
}

// ---- copying from another job ----

void DI_View::OnMenu03Copystream()
{
    short ids[1000] = {};
    if (Select_Streams(ids, 1000) <= 0 || ids[0] <= 0)
        return;
    const short target = ids[0];
    CCopyStreamDlg dialog;
    char job[MaxCopyStreamJob] = {};
    short source = 0, autoCopy = 0, ignore = 0;
    if (FindCopyStreamInfo(infile, target, job, &source, &autoCopy, &ignore) == 1) {
        dialog.m_jobPath = job;
        dialog.m_id = static_cast<unsigned>(std::max<short>(source, 0));
        dialog.m_autoCopy = autoCopy;
        dialog.m_ignoreDifferences = ignore;
    }
    if (dialog.DoModal() != 1)
        return;
    std::string messages;
    CopyStreamFromJob(dialog.m_jobPath.c_str(), short(dialog.m_id), target,
                      short(dialog.m_ignoreDifferences), messages);
    if (!messages.empty()) {
        SetMsgCString(messages);
        showMSGWIN();
    }
    SaveCopyStreamInfo(target, dialog.m_jobPath.c_str(), short(dialog.m_id),
                       short(dialog.m_autoCopy), short(dialog.m_ignoreDifferences));
}

void DI_View::OnCopyuoppar()
{
    short ids[1000] = {};
    if (Select_Uops(ids, 1000) <= 0 || ids[0] <= 0)
        return;
    CCopyUnitParDlg dialog(this);
    if (dialog.DoModal() != 1)
        return;
    CopyUnitOpFromJob(dialog.m_jobPath.c_str(), short(dialog.m_id), ids[0], 1);
}

// ---- the drawing for other programs ----

std::string DI_View::OnDXFOutput()
{
    DI_Component* root = GetComponent();
    if (!root || !m_document)
        return {};
    const std::string output = DI_DXFOutputPath(m_document->GetPathName(), infile);
    CRect client(0, 0, width(), height());
    DPtoLP(&client);
    std::string error;
    if (!DI_WriteDXF(*root, Get_Prog_File("dxfskel.sf"), output, client, error)) {
        tav::host().messageBox(error, "TAVRINO 5", tav::MbOk | tav::MbIconWarning);
        return {};
    }
    return output;
}

namespace {

/// The drawing's picture box: the root's bounding rectangle at 90 %, 10 units in.
QRect pictureBox(const CRect& bounds)
{
    return QRect(0, 0, static_cast<int>(0.9 * bounds.right) + 20,
                 static_cast<int>(0.9 * bounds.bottom) + 10);
}

void drawPicture(QPainter& painter, DI_Component& root)
{
    painter.translate(10, 0);
    painter.scale(0.9, 0.9);
    DI_PainterDC dc(&painter, true);
    root.Draw(&dc);
}

} // namespace

QByteArray DI_View::DrawingSvg()
{
    DI_Component* root = GetComponent();
    if (!root)
        return {};
    const QRect box = pictureBox(root->GetBoundingRect());
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(box.size());
    svg.setViewBox(box);
    svg.setTitle(QStringLiteral("TAVRINO 5 flowsheet"));
    QPainter painter(&svg);
    painter.fillRect(box, Qt::white);
    drawPicture(painter, *root);
    painter.end();
    return buffer.data();
}

QImage DI_View::DrawingImage()
{
    DI_Component* root = GetComponent();
    if (!root)
        return {};
    const QRect box = pictureBox(root->GetBoundingRect());
    QImage image(box.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawPicture(painter, *root);
    painter.end();
    return image;
}

void DI_View::OnSendMetaFileToClipboard()
{
    if (!GetComponent())
        return;
    auto* picture = new QMimeData();
    picture->setData(QStringLiteral("image/svg+xml"), DrawingSvg());
    picture->setImageData(DrawingImage());
    QGuiApplication::clipboard()->setMimeData(picture);
}
