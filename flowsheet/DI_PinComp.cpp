// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Inlet and outlet pins and their graphic.
#include "flowsheet/DI_PinComp.h"

#include "flowsheet/DI_Action.h"
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_ConnectAct.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_EditActions.h"
#include "flowsheet/DI_MouseTracker.h"
#include "flowsheet/DI_RubberShapes.h"
#include "flowsheet/DI_Rubberband.h"
#include "flowsheet/DI_Transformer.h"
#include "flowsheet/DiagramViewLink.h"
#include "platform/Archive.h"
#include "platform/Error.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

TAV_IMPLEMENT_SERIAL(DI_PinComp, DI_Connector, 0)
TAV_IMPLEMENT_SERIAL(ZK_PinComp, DI_PinComp, 0)

namespace {

constexpr int MarkerRadius = 4;

template <class T>
bool is(DI_Action* action)
{
    return dynamic_cast<T*>(action) != nullptr;
}

/// The actions that reach a pin that is itself selected.
bool pinTakes(DI_Action* a)
{
    return is<DI_MoveAct>(a) || is<DI_PenAct>(a) || is<DI_AlignAct>(a) || is<DI_MobilityAct>(a) ||
           is<DI_DeleteAct>(a) || is<DI_CutAct>(a) || is<DI_GroupAct>(a) || is<DI_FrontAct>(a) ||
           is<DI_BackAct>(a) || is<DI_ColorAct>(a);
}

DI_Catalog& catalogForArchive()
{
    return DI_ArchiveCatalog("DI_PinComp::Serialize");
}

} // namespace

// ---- graphic ----

DI_PinGraphic::DI_PinGraphic(int x, int y, DI_Graphic* model, COLORREF marker)
    : DI_Graphic(model)
    , m_x(x)
    , m_y(y)
    , m_marker(marker)
{
    if (model)
        SetPen(model->GetPen());
}

void DI_PinGraphic::SetPen(CPen* pen)
{
    if (pen == m_pen)
        return;
    m_pen = pen;
    DropAllCaches();
}

DI_Graphic* DI_PinGraphic::Copy()
{
    return new DI_PinGraphic(m_x, m_y, this, m_marker);
}

void DI_PinGraphic::CombineGraphicState(DI_Graphic* a, DI_Graphic* b, DI_Graphic* dest)
{
    DI_Graphic::CombineGraphicState(a, b, dest);
    dest->SetPen(m_pen);
}

void DI_PinGraphic::GetExtentWith(
    float& x0, float& y0, float& cx, float& cy, float& tol, DI_Graphic* gs)
{
    float px = static_cast<float>(m_x), py = static_cast<float>(m_y);
    float lx = px - MarkerRadius, ly = py;
    if (DI_Transformer* t = gs ? gs->GetTransformer() : nullptr) {
        t->Transform(px, py, px, py);
        t->Transform(lx, ly, lx, ly);
    }
    const float r = std::hypot(px - lx, py - ly);
    x0 = px - r;
    y0 = py - r;
    cx = px;
    cy = py;
    tol = 0;
}

tav::PinNumbering& tav::pinNumbering()
{
    static PinNumbering state;
    return state;
}

namespace {

/// The builder's marker: a circle of radius 3 crossed by a vertical and a horizontal line, and the
/// pin's number in drawing order while a builder view paints.
void drawBuilderMarker(CDC* dc, const CPoint& p, COLORREF marker, COLORREF background)
{
    CBrush brush;
    brush.CreateSolidBrush(marker);
    CBrush* old = dc->SelectObject(&brush);
    dc->Ellipse(p.x - 3, p.y - 3, p.x + 3, p.y + 3);
    dc->MoveTo(p.x, p.y - 3);
    dc->LineTo(p.x, p.y + 3);
    dc->MoveTo(p.x - 3, p.y);
    dc->LineTo(p.x + 3, p.y);
    dc->SelectObject(old);
    tav::PinNumbering& n = tav::pinNumbering();
    if (!n.numbering)
        return;
    const bool outlet = marker == RGB(255, 0, 0);
    const int number = outlet ? ++n.streamPins : ++n.ports;
    const COLORREF oldBackground = dc->SetBkColor(outlet ? RGB(255, 255, 0) : background);
    const int oldMode = dc->SetBkMode(OPAQUE);
    dc->TextOut(p.x + 5, p.y, std::to_string(number));
    dc->SetBkMode(oldMode);
    dc->SetBkColor(oldBackground);
}

} // namespace

void DI_PinGraphic::DrawWith(CDC* dc, DI_Graphic* gs)
{
    if (tav::pinNumbering().builderMarkers) {
        CPen* pen = gs->GetPen();
        LOGPEN style {};
        if (pen == nullptr || !pen->GetLogPen(&style) || style.lopnStyle == PS_NULL)
            return;
        PrepareDC(dc, gs);
        CPoint p;
        TransformXY(m_x, m_y, p, gs);
        const DI_ColorEntry* background = gs->GetBgColor();
        drawBuilderMarker(dc, p, m_marker, background ? *background : RGB(255, 255, 255));
        UnprepareDC(dc);
        return;
    }
    // A pin shows only while its symbol highlights its pins, and never without a pen.
    if (!m_highlight || !gs->GetPen())
        return;
    PrepareDC(dc, gs);
    CPoint p;
    TransformXY(m_x, m_y, p, gs);
    CBrush marker;
    marker.CreateSolidBrush(m_marker);
    CBrush* old = dc->SelectObject(&marker);
    dc->Ellipse(p.x - MarkerRadius, p.y - MarkerRadius, p.x + MarkerRadius, p.y + MarkerRadius);
    dc->SelectObject(old);
    UnprepareDC(dc);
}

// ---- component ----

DI_PinComp::DI_PinComp(DI_Graphic* graphic)
    : DI_Connector(graphic)
{}

DI_Component* DI_PinComp::Clone()
{
    if (!m_graphic)
        return nullptr;
    DI_PinComp* copy = MakeSame(m_graphic->Copy());
    copy->m_mobility = m_mobility;
    copy->SetName(GetName());
    return copy;
}

void DI_PinComp::AddLink(DI_Component* other)
{
    if (dynamic_cast<DI_PinComp*>(other))
        DI_Connector::AddLink(other);
}

DI_Connector* DI_PinComp::FindConnector(CRect* r)
{
    return (r && m_graphic && m_graphic->Intersects(*r)) ? this : nullptr;
}

void DI_PinComp::ApplyAction(DI_Action* action)
{
    if (auto* grid = dynamic_cast<DI_AlignToGridAct*>(action)) {
        float x = 0, y = 0;
        GetCenter(x, y);
        grid->AlignComponent(this, x, y);
    } else if (pinTakes(action)) {
        DI_Connector::ApplyAction(action);
    }
}

void DI_PinComp::UnapplyAction(DI_Action* action)
{
    if (pinTakes(action))
        DI_Connector::UnapplyAction(action);
}

DI_Manipulator* DI_PinComp::CreateManipulator(tav::DiagramViewLink* view,
                                              s_event* event,
                                              DI_Transformer* transformer,
                                              DI_Tool* tool)
{
    if (!view || !event)
        return nullptr;
    const bool placing = dynamic_cast<DI_CompTool*>(tool) != nullptr;
    const bool connecting = dynamic_cast<DI_ConnectTool*>(tool) != nullptr;
    if (!placing && !connecting)
        return nullptr;
    if (DI_Selection* selection = view->GetSelection())
        selection->Clear();
    CPoint p(event->x, event->y);
    if (placing)
        view->linkConstrain(p);
    if (placing) {
        auto* target = new DI_RubberTarget(nullptr, nullptr, p.x, p.y, 4, p.x, p.y);
        return new DI_DragManip(view, target, transformer, tool, 0x10, true);
    }
    // Connecting: a circle of 4 units on the view follows the mouse, a line from the pin to it.
    int a = 4;
    if (transformer) {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        transformer->Transform(0.0f, 0.0f, x0, y0);
        transformer->Transform(4.0f, 0.0f, x1, y1);
        a = DI_RoundDouble(std::fabs(static_cast<double>(x1) - x0));
    }
    auto* group = new DI_RubberGroup();
    group->Add(new DI_RubberTarget(nullptr, nullptr, p.x, p.y, a, p.x, p.y),
               new DI_RubberSegment(nullptr, nullptr, p.x, p.y, p.x, p.y));
    return new DI_SnapDragManip(view, group, transformer, tool);
}

DI_Action* DI_PinComp::InterpretManipulator(DI_Manipulator* manipulator)
{
    auto* drag = dynamic_cast<DI_DragManip*>(manipulator);
    if (!drag)
        return nullptr;
    // The circle that followed the mouse (alone, or the first band of the connecting group).
    DI_Rubberband* band = drag->GetRubberband();
    if (auto* group = dynamic_cast<DI_RubberGroup*>(band))
        band = group->GetMember(0);
    auto* circle = dynamic_cast<DI_RubberTarget*>(band);
    if (!circle)
        return nullptr;
    CPoint centre, radii;
    circle->GetCurrent(centre, radii);
    tav::DiagramViewLink* view = drag->GetView();
    if (dynamic_cast<DI_ConnectTool*>(drag->GetTool())) {
        // Connect to the connector the band snapped to, else to the one under the release
        // point, if any.
        auto* snap = dynamic_cast<DI_SnapDragManip*>(drag);
        DI_Connector* target = snap ? snap->GetConnector() : nullptr;
        if (!target) {
            CRect r(centre.x - 3, centre.y - 3, centre.x + 3, centre.y + 3);
            DI_Component* root = view ? view->GetRootComponent() : nullptr;
            target = root ? root->FindConnector(&r) : nullptr;
        }
        if (!target || target == this)
            return nullptr;
        return new DI_ConnectAct(view, this, target);
    }
    if (!dynamic_cast<DI_CompTool*>(drag->GetTool()))
        return nullptr;
    // Placing a pin: it lands at the diagram point under the release position.
    DI_Transformer* placed = nullptr;
    if (DI_Transformer* t = drag->GetTransformer()) {
        float fx = 0, fy = 0;
        t->InvTransform(static_cast<float>(centre.x), static_cast<float>(centre.y), fx, fy);
        placed = new DI_Transformer();
        placed->Translate(fx - centre.x, fy - centre.y);
    }
    auto* graphic = new DI_PinGraphic(centre.x, centre.y, m_graphic, MarkerColour());
    if (DI_Document* document = view ? view->GetLinkedDocument() : nullptr)
        if (document->GetCurPen())
            graphic->SetPen(document->GetCurPen());
    if (placed)
        graphic->Transform(placed);
    return new DI_PasteAct(view, new DI_CompList(MakeSame(graphic)));
}

void DI_PinComp::Serialize(CArchive& ar)
{
    DI_Catalog& catalog = catalogForArchive();
    auto* pin = GetPinGraphic();
    if (ar.IsStoring()) {
        ar << std::int32_t {2};
        DI_Connector::Serialize(ar);
        CPoint p;
        if (pin)
            pin->GetPosition(p);
        ar << static_cast<std::int32_t>(p.x) << static_cast<std::int32_t>(p.y)
           << static_cast<std::int32_t>(m_mobility);
        catalog.WriteColor(m_graphic ? m_graphic->GetPenColor() : nullptr, ar);
        catalog.WriteColor(m_graphic ? m_graphic->GetFgColor() : nullptr, ar);
        catalog.WriteColor(m_graphic ? m_graphic->GetBgColor() : nullptr, ar);
        catalog.WritePen(pin ? pin->GetPen() : nullptr, ar);
        catalog.WriteTransformer(m_graphic ? m_graphic->GetTransformer() : nullptr, ar);
        return;
    }
    const bool recordFirst = (DI_Document::DocType() & 1) == 0;
    if (recordFirst)
        DI_Connector::Serialize(ar);
    if (!DI_Document::IsOldFile()) {
        std::int32_t version = 0;
        ar >> version;
    }
    if (!recordFirst)
        DI_Connector::Serialize(ar);
    int x = 0, y = 0;
    if (DI_Document::DocType() & 2) {
        std::uint16_t wx = 0, wy = 0;
        ar >> wx >> wy;
        x = wx;
        y = wy;
    } else {
        std::int32_t lx = 0, ly = 0;
        ar >> lx >> ly;
        x = lx;
        y = ly;
    }
    if (DI_Document::IsOldFile()) {
        std::int16_t m = 0;
        ar >> m;
        m_mobility = m;
    } else {
        std::int32_t m = 0;
        ar >> m;
        m_mobility = m;
    }
    // The graphic is the pin's once its record is read whole: a record that ends early leaves
    // nothing behind.
    auto owned = std::make_unique<DI_PinGraphic>(x, y, nullptr, MarkerColour());
    owned->SetPenColor(catalog.ReadColor(ar));
    owned->SetFgColor(catalog.ReadColor(ar));
    owned->SetBgColor(catalog.ReadColor(ar));
    owned->SetPen(catalog.ReadPen(ar));
    owned->Transform(catalog.ReadTransformer(ar));
    DI_PinGraphic* graphic = owned.release();
    delete m_graphic;
    SetGraphic(graphic);
    delete m_snapshot;
    m_snapshot = graphic->Copy();
}
