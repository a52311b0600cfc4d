// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The base view: handler dispatch, highlight, moving and stretching, drawing, status panes.
#include "previous/viewframe4/gui/NkBaseView.h"

#include "basekit/Authority.h"
#include "basekit/DateVals.h"
#include "basekit/DocHelpers.h"
#include "basekit/FileNames.h"
#include "basekit/JobConfig.h"
#include "basekit/MsgBoxes.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysKeys.h"
#include "basekit/gui/DI_PainterDC.h"
#include "platform/Files.h"
#include "previous/SHAPES/DrawingSettings.h"
#include "previous/SHAPES/NkAssembly.h"
#include "previous/SHAPES/NkHilite.h"
#include "previous/SHAPES/NkMemDC.h"
#include "previous/SHAPES/NkRect.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/SHAPES/NkTransform.h"
#include "previous/basekit4/KbdSens4.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/basekit4/gui/WindowHelpers4.h"
#include "previous/dialogkit4/gui/SmallDialogs4.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/viewframe4/AssemblyDocs.h"
#include "previous/viewframe4/NkGrid.h"
#include "previous/viewframe4/NkZoom.h"
#include "previous/viewframe4/gui/PaintBoxOptsDlg.h"
#include "resources/sharedres/ResourceChain.h"

#include <QColorDialog>
#include <QCursor>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <cmath>
#include <cstdio>

namespace vq4 {

namespace {

unsigned& mainHelpId()
{
    static unsigned id = 0;
    return id;
}

unsigned& previousHelpId()
{
    static unsigned id = 0;
    return id;
}

/// A client device context of a view: its mapping over a scratch picture of the client size,
/// so that hit tests and rubber bands have a device; the window itself repaints from the model.
class BaseViewClientDC : public CProxyDC
{
public:
    explicit BaseViewClientDC(const NkBaseView* view)
    {
        const CRect r = view->GetClientRect();
        m_picture.width = std::max(1, r.Width());
        m_picture.height = std::max(1, r.Height());
        m_picture.pixels.assign(std::size_t(m_picture.width) * std::size_t(m_picture.height),
                                0xFFFFFFFFu);
        m_dc = tav::createImageDC(m_picture);
        SetTarget(m_dc.get());
        view->PrepareDC(this);
    }

private:
    tav::Bitmap m_picture;
    std::unique_ptr<CDC> m_dc;
};

int askNameWithDialog(unsigned captionId, unsigned promptId, std::string& name)
{
    NkNameDlg dialog(captionId, promptId);
    dialog.m_name = name;
    const int result = dialog.DoModal();
    if (result == 1)
        name = dialog.m_name;
    return result == 1 ? 1 : 2;
}

} // namespace

void InstallAssemblyNamer()
{
    setAssemblyNamer(&askNameWithDialog);
}

struct BaseViewHooks
{
    static void install()
    {
        static bool done = false;
        if (done)
            return;
        done = true;
        ViewHooks hooks;
        hooks.invalidateLogRect = [](NkScrollView* v, const CRect& r, bool) {
            if (auto* view = dynamic_cast<NkBaseView*>(v)) {
                CRect d = r;
                BaseViewClientDC dc(view);
                dc.LPtoDP(&d);
                d.NormalizeRect();
                d.InflateRect(2, 2);
                view->viewport()->update(QRect(d.left, d.top, d.Width(), d.Height()));
            }
        };
        hooks.clientDC = [](CView* v) -> std::unique_ptr<CDC> {
            NkBaseView* view = NkBaseView::FromCView(v);
            if (!view)
                return nullptr;
            return std::make_unique<BaseViewClientDC>(view);
        };
        hooks.invalidateDeviceRect = [](CView* v, const CRect& r, bool) {
            if (NkBaseView* view = NkBaseView::FromCView(v))
                view->viewport()->update(QRect(r.left, r.top, r.Width() + 1, r.Height() + 1));
        };
        setViewHooks(std::move(hooks));
    }
};

NkBaseView::NkBaseView(QWidget* parent)
    : NkScrollView(parent)
{
    BaseViewHooks::install();
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    horizontalScrollBar()->setRange(0, 32766);
    verticalScrollBar()->setRange(0, 32766);
    horizontalScrollBar()->setValue(0x3FFF);
    verticalScrollBar()->setValue(0x3FFF);
    auto code = [](int action) -> int {
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            return 0;
        case QAbstractSlider::SliderSingleStepAdd:
            return 1;
        case QAbstractSlider::SliderPageStepSub:
            return 2;
        case QAbstractSlider::SliderPageStepAdd:
            return 3;
        case QAbstractSlider::SliderMove:
            return 5;
        default:
            return -1;
        }
    };
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, [this, code](int a) {
        if (code(a) >= 0)
            OnHScroll(unsigned(code(a)), horizontalScrollBar()->sliderPosition());
    });
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this, code](int a) {
        if (code(a) >= 0)
            OnVScroll(unsigned(code(a)), verticalScrollBar()->sliderPosition());
    });
}

NkBaseView::~NkBaseView()
{
    delete hilite;
    delete grid;
    if (zoomArray)
        zoomArray->Empty();
    delete zoomArray;
    delete zoomRect;
    delete mouseCursor;
    delete memDC;
}

CView* NkBaseView::AsCView()
{
    // The drawn objects only hand this handle back to the hooks, which turn it into the view.
    return reinterpret_cast<CView*>(static_cast<NkScrollView*>(this));
}

NkBaseView* NkBaseView::FromCView(CView* view)
{
    return view ? dynamic_cast<NkBaseView*>(reinterpret_cast<NkScrollView*>(view)) : nullptr;
}

void NkBaseView::AttachDocument(NkAssemblyDoc* document)
{
    m_document = document;
    OnCreate();
    OnInitialUpdate();
}

void NkBaseView::OnCreate()
{
    DeactivateMouse();
    CreateZoomVals();
    CreateGrid();
}

void NkBaseView::OnInitialUpdate()
{
    horizontalScrollBar()->setValue(0x3FFF);
    verticalScrollBar()->setValue(0x3FFF);
    SetParentHelpPane();
    initialUpdateDone = 1;
    if (m_document && m_document->GetAssembly())
        curAssembly = m_document->GetAssembly();
}

NkFGroupAssembly* NkBaseView::GetCurFGroupAssembly() const
{
    return static_cast<NkFGroupAssembly*>(curAssembly);
}

NkFSheetAssembly* NkBaseView::GetCurFSheetAssembly() const
{
    return static_cast<NkFSheetAssembly*>(curAssembly);
}

NkPFDAssembly* NkBaseView::GetCurPFDAssembly() const
{
    return reinterpret_cast<NkPFDAssembly*>(curAssembly);
}

NkShapeList* NkBaseView::GetShapeList() const
{
    return curAssembly ? curAssembly->GetShapeList() : nullptr;
}

NkStreamList* NkBaseView::GetStreamList() const
{
    return curAssembly ? GetCurFGroupAssembly()->GetStreamList() : nullptr;
}

NkUnitOpList* NkBaseView::GetUnitOpList() const
{
    return curAssembly ? GetCurFGroupAssembly()->GetUnitOpList() : nullptr;
}

const unsigned* NkBaseView::GetIndicators(unsigned& count)
{
    count = 0;
    showDynTimePane = showXLocPane = showYLocPane = showGridSizePane = showKbdSensPane = 0;
    if (!GetSysNo(GetPaneDynCurTimeKey())) {
        indicators[count++] = 57339;
        showDynTimePane = 1;
    }
    if (!GetSysNo(GetPaneXYLocKey())) {
        indicators[count++] = 57330;
        indicators[count++] = 57331;
        showXLocPane = showYLocPane = 1;
    }
    if (!GetSysNo(GetPaneGridSizeKey())) {
        indicators[count++] = 57334;
        showGridSizePane = 1;
    }
    if (GetSysYes(GetPaneKbdSensKey())) {
        indicators[count++] = 57335;
        showKbdSensPane = 1;
    }
    if (count == 0) {
        indicators[0] = 0; // a separator
        count = 1;
    }
    return indicators;
}

namespace {

template <class... Values>
std::string paneText(unsigned id, const char* fallback, Values... values)
{
    std::string format = tav::res::loadString(id);
    if (format.empty())
        format = fallback;
    char text[128];
    std::snprintf(text, sizeof text, format.c_str(), values...);
    return text;
}

} // namespace

std::string NkBaseView::OnUpdateXLocPane() const
{
    return showXLocPane ? paneText(57330, " X  %-6d   ", cursorLoc.x >> 5) : std::string();
}

std::string NkBaseView::OnUpdateYLocPane() const
{
    return showYLocPane ? paneText(57331, " Y  %-6d   ", cursorLoc.y >> 5) : std::string();
}

std::string NkBaseView::OnUpdateGridSizePane() const
{
    return showGridSizePane ? paneText(57334, " Grid  %-2d", int(GetGridVals().m_fillPattern) >> 5)
                            : std::string();
}

std::string NkBaseView::OnUpdateKbdSensPane() const
{
    return showKbdSensPane ? paneText(57335, " Sens  %-2d", GetKbdSens()) : std::string();
}

std::string NkBaseView::OnUpdateDynCurTimePane() const
{
    if (!showDynTimePane)
        return std::string();
    // A pane only shows the time: it is read from the folder's settings of this generation only
    // where the folder has them (reading through the job's case would write a case entry into a
    // folder that has none, a file a run that changed nothing else would leave in the job).
    const bool stored = tav::fileExists(GetJobPathPrefix() + GetTVRNJobCFGFile());
    const double v = GetDynTimeInterval(stored ? GetDynamicCurrentTime() : 0.0, -1);
    char value[64];
    if (GetDynTimeIntervalIndex() == 2) {
        std::snprintf(value, sizeof value, "%g", v);
    } else {
        const double t = v + 1.0 / 8388608.0;
        const double whole = std::floor(t);
        std::snprintf(value, sizeof value, GetTimeFloatFormat(), whole, (t - whole) * 60.0);
    }
    return paneText(57339, " DynTime %s %s            ", value, GetDynTimeIntervalStr(-1));
}

// ---- Commands ----

bool NkBaseView::OnUpdateMove() const
{
    NkShapeList* shapes = GetShapeList();
    return shapes && !shapes->IsEmpty();
}

bool NkBaseView::OnUpdateSaveObject() const
{
    return m_document && m_document->IsModified();
}

bool NkBaseView::IsCommandEnabled(unsigned id) const
{
    switch (id) {
    case 42783:
        return OnUpdateMove();
    case 42811:
    case 42812:
    case 42813:
        return hilite != nullptr;
    case 42884:
    case 57603:
        return OnUpdateSaveObject();
    default:
        return true;
    }
}

bool NkBaseView::OnCommand(unsigned id)
{
    if (!IsCommandEnabled(id))
        return false;
    switch (id) {
    case 42818:
        OnZoomIn();
        return true;
    case 42819:
        OnZoomOut();
        return true;
    case 42833:
        OnResetZoom();
        return true;
    case 42875:
        OnZoomToFit();
        return true;
    case 42791:
        OnGrid();
        return true;
    case 42782:
        OnPbOptions();
        return true;
    case 42821:
        OnPenColor();
        return true;
    case 42822:
        OnFillColor();
        return true;
    case 42783:
        OnMove();
        return true;
    case 42811:
        OnPopupMoveShape();
        return true;
    case 42812:
        OnPopupBackgroundShape();
        return true;
    case 42813:
        OnPopupDeleteShape();
        return true;
    case 42884:
    case 57603:
        OnSaveObject();
        return true;
    case 43506:
        OnSendDIBToClipboard();
        return true;
    case 43444:
        OnSendMetaFileToClipboard();
        return true;
    case 43454:
        OnDXFOutput();
        return true;
    case 42780:
        OnCancelEditCntr();
        return true;
    case 57607:
    case 57608:
        OnFilePrint();
        return true;
    default:
        return NkScrollView::OnCommand(id);
    }
}

// ---- Drawing ----

void NkBaseView::Draw(CDC*, const CRect*)
{}

void NkBaseView::OnPrepareDC(QTransform&)
{
    // The mapping is the zoom's (PrepareDC), not a scroll offset.
}

CRect NkBaseView::GetClientRect() const
{
    const QRect r = viewport()->rect();
    return CRect(0, 0, r.width(), r.height());
}

void NkBaseView::OnDraw(CDC* dc)
{
    drawing = 1;
    CRect clip;
    dc->GetClipBox(&clip);
    clip.NormalizeRect();
    const CRect* clipPtr = clip.IsRectEmpty() ? nullptr : &clip;
    if (memDC) {
        // While a shape is dragged the drawing is made in the buffer and copied in one piece.
        CRect all;
        GetLogClientRect(all);
        all.InflateRect(64, 64);
        memDC->FillSolidRect(all, RGB(255, 255, 255));
        Draw(memDC, clipPtr);
        const tav::Bitmap& buffer = memDC->GetBitmap();
        const DCMapping mapping = dc->GetMapping();
        dc->SetMapMode(MM_TEXT);
        dc->SetWindowOrg(0, 0);
        dc->SetViewportOrg(0, 0);
        dc->StretchBitmap(buffer, CRect(0, 0, buffer.width, buffer.height));
        dc->SetMapping(mapping);
    } else {
        Draw(dc, clipPtr);
    }
    drawing = 0;
}

void NkBaseView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    DI_PainterDC dc(&painter, false);
    PrepareDC(&dc);
    OnDraw(&dc);
}

void NkBaseView::RenderPicture(tav::Bitmap& picture)
{
    const CRect r = GetClientRect();
    picture.width = r.Width();
    picture.height = r.Height();
    picture.pixels.assign(std::size_t(r.Width()) * std::size_t(r.Height()), 0xFFFFFFFFu);
    std::unique_ptr<CDC> dc = tav::createImageDC(picture);
    if (!dc)
        return;
    PrepareDC(dc.get());
    OnDraw(dc.get());
}

void NkBaseView::resizeEvent(QResizeEvent* event)
{
    NkScrollView::resizeEvent(event);
    if (initialUpdateDone && grid) {
        CRect r;
        GetLogClientRect(r);
        grid->SetExtent(r);
    }
}

std::unique_ptr<CDC> NkBaseView::clientDC()
{
    return std::make_unique<BaseViewClientDC>(this);
}

// ---- Mouse dispatch ----

void NkBaseView::dispatch(MouseFn fn, const QPoint& at)
{
    CPoint device(at.x(), at.y());
    CPoint logical;
    AdjustCursor(device, logical);
    if (fn)
        (this->*fn)(device, logical);
}

void NkBaseView::mousePressEvent(QMouseEvent* event)
{
    dispatch(event->button() == Qt::RightButton ? rButtonDownFn : lButtonDownFn,
             event->position().toPoint());
}

void NkBaseView::mouseReleaseEvent(QMouseEvent* event)
{
    dispatch(event->button() == Qt::RightButton ? rButtonUpFn : lButtonUpFn,
             event->position().toPoint());
}

void NkBaseView::mouseDoubleClickEvent(QMouseEvent* event)
{
    dispatch(event->button() == Qt::RightButton ? rButtonDblClkFn : lButtonDblClkFn,
             event->position().toPoint());
}

void NkBaseView::mouseMoveEvent(QMouseEvent* event)
{
    dispatch(mouseMoveFn, event->position().toPoint());
}

void NkBaseView::SetMouseFns(MouseFn move,
                             MouseFn lDown,
                             MouseFn lDbl,
                             MouseFn lUp,
                             MouseFn rDown,
                             MouseFn rDbl,
                             MouseFn rUp)
{
    mouseMoveFn = move;
    lButtonDownFn = lDown;
    lButtonDblClkFn = lDbl;
    lButtonUpFn = lUp;
    rButtonDownFn = rDown;
    rButtonDblClkFn = rDbl;
    rButtonUpFn = rUp;
}

void NkBaseView::NewMouseCursor(unsigned cursorId)
{
    delete mouseCursor;
    mouseCursor = new MouseCursor(this, cursorId, 1);
}

void NkBaseView::RunStep(StepFn fn)
{
    if (fn)
        (this->*fn)();
}

void NkBaseView::ResetMouse()
{
    const MouseFn none = &NkBaseView::NoMouseResponse;
    SetMouseFns(none, &NkBaseView::LBDownQuickMoveShape, &NkBaseView::LBDownQuickMoveShape, none,
                &NkBaseView::RBDownSetHilite, none, &NkBaseView::RBUpPopupMenu);
}

void NkBaseView::DeactivateMouse()
{
    SetHilite(nullptr);
    ResetMouse();
    delete mouseCursor;
    mouseCursor = nullptr;
    UpdateMainHelpPane(57345);
}

void NkBaseView::RBDownCancel(const CPoint&, const CPoint&)
{
    DeactivateMouse();
}

// ---- Help panes ----

void NkBaseView::UpdateMainHelpPane(unsigned stringId)
{
    previousHelpId() = mainHelpId();
    mainHelpId() = stringId;
    SetPane0Text(stringId);
}

void NkBaseView::RestoreMainHelpPane()
{
    SetPane0Text(mainHelpId());
}

void NkBaseView::RestorePreviousHelpPane()
{
    SetPane0Text(previousHelpId());
}

void NkBaseView::SetParentHelpPane()
{
    const int level = GetUserAuthority();
    if (level != 3) {
        char text[64];
        std::snprintf(text, sizeof text, "Authority: %u", unsigned(level));
        SetParentHelpPane(std::string(text));
    }
}

void NkBaseView::SetParentHelpPane(const std::string& text)
{
    SetPane0Text(text);
}

void NkBaseView::SetParentHelpPane(unsigned stringId)
{
    SetPane0Text(stringId);
}

// ---- Shapes ----

NkShape* NkBaseView::HitTest(const CPoint& devicePoint)
{
    BaseViewClientDC dc(this);
    const int radius = grid ? grid->GetHitRadius() : 4;
    if (hilite && hilite->HitTest(&dc, devicePoint, radius))
        return hilite;
    NkShapeList* shapes = GetShapeList();
    return shapes ? shapes->HitTest(&dc, devicePoint, radius) : nullptr;
}

void NkBaseView::DocumentChanged(NkShape* shape)
{
    if (m_document)
        m_document->SetModifiedFlag(1);
    if (shape)
        shape->Invalidate(this);
    else
        viewport()->update();
}

NkShape* NkBaseView::AddNewShape(NkShape* shape)
{
    NkShapeList* shapes = GetShapeList();
    if (!shape || !shapes)
        return shape;
    shapes->AddShape(shape);
    shape->Invalidate(this);
    DocumentChanged(shape);
    return shape;
}

NkShape* NkBaseView::GetHilitedShape() const
{
    return hilite ? hilite->GetShape() : nullptr;
}

NkHilite* NkBaseView::SetHilite(NkShape* shape)
{
    if (shape && shape == hilite)
        return hilite;
    if (hilite && shape == hilite->GetShape()) {
        dragMode = 1;
        return hilite;
    }
    if (hilite) {
        hilite->Invalidate(AsCView());
        delete hilite;
        hilite = nullptr;
        dragMode = 0;
    }
    if (shape) {
        hilite = new NkHilite(shape, 4);
        hilite->Invalidate(AsCView());
    }
    viewport()->update();
    return hilite;
}

void NkBaseView::DeleteShape(NkShape* shape)
{
    delete shape;
}

void NkBaseView::DeleteFromShapeList(NkShape* shape)
{
    NkShapeList* shapes = GetShapeList();
    if (!shape || !shapes)
        return;
    shapes->RemoveShape(shape);
    shape->Invalidate(this);
    DocumentChanged(nullptr);
    DeleteShape(shape);
    if (shapes->IsEmpty()) {
        if (m_document)
            m_document->SetModifiedFlag(0);
        DeactivateMouse();
    }
}

void NkBaseView::DeleteHilitedShape()
{
    NkShape* shape = GetHilitedShape();
    if (!shape)
        return;
    SetHilite(nullptr);
    DeleteFromShapeList(shape);
}

void NkBaseView::OnPopupDeleteShape()
{
    DeleteHilitedShape();
}

void NkBaseView::MoveHilitedShapeToBackground()
{
    NkShape* shape = GetHilitedShape();
    NkShapeList* shapes = GetShapeList();
    if (!shape || !shapes)
        return;
    shapes->MakeShapeFirst(shape);
    SetHilite(nullptr);
    DocumentChanged(shape);
}

void NkBaseView::OnPopupBackgroundShape()
{
    MoveHilitedShapeToBackground();
}

void NkBaseView::BuildPopupMenu(NkPopupMenu& menu, NkShape* shape) const
{
    if (shape)
        shape->BuildGraphicsEditPopupMenu(menu);
}

// ---- Moving and stretching ----

void NkBaseView::LBDownQuickMoveShape(const CPoint& d, const CPoint& l)
{
    NkShape* hit = HitTest(d);
    if (!hit)
        return;
    SetHilite(hit == hilite ? hilite->GetShape() : hit);
    NewMouseCursor(201);
    UpdateMainHelpPane(42783);
    finalizeFn = &NkBaseView::FinalizeMoveShapeFns;
    endFn = &NkBaseView::DeactivateMouse;
    MoveHilitedShape(hit, l);
}

void NkBaseView::OnMove()
{
    NewMouseCursor(201);
    UpdateMainHelpPane(42783);
    MoveShapeFns();
}

void NkBaseView::MoveShapeFns()
{
    SetHilite(nullptr);
    SetMoveShapeFns();
}

void NkBaseView::SetMoveShapeFns()
{
    const MouseFn none = &NkBaseView::NoMouseResponse;
    SetMouseFns(none, &NkBaseView::LBDownMoveShape, &NkBaseView::LBDownMoveShape, none,
                &NkBaseView::RBDownCancel, &NkBaseView::RBDownCancel, none);
    finalizeFn = &NkBaseView::FinalizeMoveShapeFns;
    endFn = &NkBaseView::SetMoveShapeFns;
}

void NkBaseView::SetPopupMoveShapeFns()
{
    const MouseFn none = &NkBaseView::NoMouseResponse;
    SetMouseFns(none, &NkBaseView::LBDownPopupMoveShape, &NkBaseView::LBDownPopupMoveShape, none,
                none, none, none);
    finalizeFn = &NkBaseView::FinalizeMoveShapeFns;
    endFn = &NkBaseView::DeactivateMouse;
}

void NkBaseView::OnPopupMoveShape()
{
    if (!hilite)
        return;
    NewMouseCursor(201);
    UpdateMainHelpPane(42783);
    SetPopupMoveShapeFns();
}

void NkBaseView::FinalizeMoveShapeFns()
{
    mouseMoveFn = &NkBaseView::MouseMoveMoveShape;
    lButtonUpFn = &NkBaseView::LBUpMoveShape;
}

void NkBaseView::LBDownMoveShape(const CPoint& d, const CPoint& l)
{
    NkShape* hit = HitTest(d);
    if (!hit)
        return;
    SetHilite(hit == hilite ? hilite->GetShape() : hit);
    MoveHilitedShape(hit, l);
}

void NkBaseView::LBDownPopupMoveShape(const CPoint& d, const CPoint& l)
{
    NkShape* hit = HitTest(d);
    if (hit && (hit == hilite || hit == GetHilitedShape())) {
        MoveHilitedShape(hit, l);
        return;
    }
    DeactivateMouse();
    SetHilite(hit);
}

void NkBaseView::MoveHilitedShape(NkShape* hit, const CPoint& l)
{
    NkShape* shape = GetHilitedShape();
    if (!shape)
        return;
    if (hit == hilite) {
        dragMode = 2;
        hilite->GetAnchor(stretchAnchor, l);
    }
    shape->GetLogBounds(moveOldBounds);
    lastMovePoint = l;
    delete memDC;
    const CRect r = GetClientRect();
    memDC = new NkMemDC(CSize(r.Width(), r.Height()), AsCView());
    PrepareDC(memDC);
    RunStep(finalizeFn);
}

void NkBaseView::MouseMoveMoveShape(const CPoint&, const CPoint& l)
{
    NkShape* shape = GetHilitedShape();
    if (!shape || l == lastMovePoint)
        return;
    if (dragMode == 2) {
        CRect r(stretchAnchor.x, stretchAnchor.y, l.x, l.y);
        shape->Stretch(this, r);
    } else {
        CRect r;
        shape->GetExtent(r);
        r.OffsetRect(l.x - lastMovePoint.x, l.y - lastMovePoint.y);
        shape->Move(this, r);
    }
    // The highlight follows the shape it marks.
    delete hilite;
    hilite = new NkHilite(shape, 4);
    lastMovePoint = l;
    viewport()->update();
}

void NkBaseView::LBUpMoveShape(const CPoint&, const CPoint&)
{
    delete memDC;
    memDC = nullptr;
    DocumentChanged(GetHilitedShape());
    RunStep(endFn);
}

// ---- Right button ----

void NkBaseView::RBDownSetHilite(const CPoint& d, const CPoint&)
{
    NkShape* hit = HitTest(d);
    SetHilite(hit == hilite && hilite ? hilite->GetShape() : hit);
}

void NkBaseView::RBUpPopupMenu(const CPoint&, const CPoint&)
{
    if (!hilite)
        return;
    dragMode = 0;
    NkPopupMenu menu;
    BuildPopupMenu(menu, hilite->GetShape());
    std::vector<std::string> labels;
    std::vector<unsigned> ids;
    for (const NkPopupMenu::Item& item : menu.GetItems()) {
        labels.push_back(item.text);
        ids.push_back(item.command);
    }
    if (ids.empty())
        return;
    BaseViewClientDC dc(this);
    CRect bounds;
    hilite->GetShape()->GetDevBounds(bounds, &dc);
    // The shape's device bounds, 5 pixels wider on each side, on the screen.
    const QRect shape(viewport()->mapToGlobal(QPoint(bounds.left - 5, bounds.top - 5)),
                      viewport()->mapToGlobal(QPoint(bounds.right + 5, bounds.bottom + 5)));
    QPoint at;
    const int alignment = PopupMenuPlacement(shape, GetScreenRect(), at);
    const int chosen = DoPopupMenuAt(labels, ids, at, alignment);
    if (chosen >= 0 && chosen < int(ids.size()))
        OnCommand(ids[std::size_t(chosen)]);
}

// ---- Tool tips ----

int NkBaseView::OnToolHitTest(const CPoint& devicePoint)
{
    if (drawing)
        return -1;
    drawing = 1;
    toolTipShape = nullptr;
    if (NkShapeList* shapes = GetShapeList()) {
        BaseViewClientDC dc(this);
        toolTipShape = shapes->HitTest(&dc, devicePoint, grid ? grid->GetHitRadius() : 4);
    }
    drawing = 0;
    if (!toolTipShape)
        return -1;
    return int(((unsigned(devicePoint.y) << 16) | (unsigned(devicePoint.x) & 0xFFFF)) + 1);
}

bool NkBaseView::OnToolTipNotify(std::string& text) const
{
    text.clear();
    if (!toolTipShape)
        return false;
    char tip[80] = {};
    toolTipShape->GetToolTipText(tip);
    tip[79] = '\0';
    text = tip;
    return true;
}

bool NkBaseView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        std::string text;
        if (OnToolHitTest(CPoint(help->pos().x(), help->pos().y())) >= 0 && OnToolTipNotify(text) &&
            !text.empty())
            QToolTip::showText(help->globalPos(), QString::fromStdString(text), viewport());
        else
            QToolTip::hideText();
        return true;
    }
    return NkScrollView::viewportEvent(event);
}

// ---- Colours of new objects and saving ----

namespace {

COLORREF fromQColor(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

QColor toQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

void NkBaseView::OnPenColor()
{
    NkPaintBox box = GetShapeVals();
    const COLORREF window = RGB(255, 255, 255);
    const QColor chosen =
        QColorDialog::getColor(toQColor(box.m_lineColor == NoColor ? window : box.m_lineColor),
                               this, QString::fromStdString(tav::res::loadString(42803)));
    if (chosen.isValid()) {
        const COLORREF c = fromQColor(chosen);
        box.m_lineColor = c == window ? NoColor : c;
        SetShapeVals(box);
    }
    RestoreMainHelpPane();
}

void NkBaseView::OnFillColor()
{
    NkPaintBox box = GetShapeVals();
    const COLORREF window = RGB(255, 255, 255);
    const QColor chosen =
        QColorDialog::getColor(toQColor(box.m_fillColor == NoColor ? window : box.m_fillColor),
                               this, QString::fromStdString(tav::res::loadString(42804)));
    if (chosen.isValid()) {
        const COLORREF c = fromQColor(chosen);
        box.m_fillColor = c == window ? NoColor : c;
        SetShapeVals(box);
    }
    RestoreMainHelpPane();
}

void NkBaseView::OnPbOptions()
{
    PaintBoxOptsDlg dialog(43377);
    dialog.LoadPaintBox(GetShapeVals());
    if (dialog.DoModal() == 1) {
        NkPaintBox box(0, 1, 0, NoColor, 0xFFFF);
        dialog.StorePaintBox(box);
        SetShapeVals(box);
    }
    RestoreMainHelpPane();
}

void NkBaseView::OnSaveObject()
{
    if (m_document)
        m_document->SaveModified();
    viewport()->update();
}

} // namespace vq4
