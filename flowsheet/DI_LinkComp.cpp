// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Arrow-carrying components, stream links, stream labels and the flowsheet's user data.
#include "flowsheet/DI_LinkComp.h"

#include "flowsheet/DI_Action.h"
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_ConnectAct.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_EditActions.h"
#include "flowsheet/DI_LinkDraw.h"
#include "flowsheet/DI_LinkEnds.h"
#include "flowsheet/DI_PinComp.h"
#include "flowsheet/DI_Rubberband.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/DI_Tool.h"
#include "flowsheet/DI_Transformer.h"
#include "flowsheet/DI_UndoInfo.h"
#include "flowsheet/DI_Utilities.h"
#include "flowsheet/DI_VertexGraphics.h"
#include "flowsheet/DiagramViewLink.h"
#include "platform/Archive.h"
#include "platform/Error.h"
#include "platform/Host.h"

#include <cmath>
#include <cstdlib>

// Carries stream links from the moment a user draws one between two pins, through edits and
// painting, to the archive. A link holds two end pins, an optional label and a composite graphic
// in which the path is always the first child; building, replacing and looking up the path all
// rely on that place. Actions change the ends or the path and then call Update, which pulls the
// path's ends back onto the pin centres and, in orthogonal mode, reroutes the bends. Label changes
// run through an undoable action that keeps whichever label is off the link. Reading an archive
// must follow the writing order step by step, with branches for older record versions.
TAV_IMPLEMENT_SERIAL(DI_ArrowComp, DI_Component, 0)
TAV_IMPLEMENT_SERIAL(DI_VerticesComp, DI_ArrowComp, 0)
TAV_IMPLEMENT_SERIAL(DI_LinkComp, DI_ArrowComp, 0)
TAV_IMPLEMENT_SERIAL(ZK_LinkTextComp, DI_TextComp, 0)
TAV_IMPLEMENT_DYNCREATE(ZK_SetLinkTextAct, DI_Action)
TAV_IMPLEMENT_SERIAL(ZK_UserData, CObject, 0)

namespace {

DI_Catalog& catalogForArchive()
{
    return DI_ArchiveCatalog("DI_LinkComp::Serialize");
}

// A null component, or one without a graphic, gives (0, 0), so callers check for a real end first
// where that matters.
CPoint centreOf(DI_Component* c)
{
    float x = 0, y = 0;
    if (c && c->GetGraphic())
        c->GetGraphic()->GetCenter(x, y);
    return CPoint(DI_RoundFloat(x), DI_RoundFloat(y));
}

// The search starts at the parent, so c itself is never the answer. A symbol that has no parent of
// its own is passed over, and the result is then null.
DI_SymbolComp* symbolAbove(DI_Component* c)
{
    for (DI_Component* p = c ? c->GetParent() : nullptr; p; p = p->GetParent())
        if (auto* symbol = dynamic_cast<DI_SymbolComp*>(p); symbol && symbol->GetParent())
            return symbol;
    return nullptr;
}

template <class T>
bool is(DI_Action* a)
{
    return dynamic_cast<T*>(a) != nullptr;
}

} // namespace

// One factor is widened to double before the product, so a difference of 50000 gives 2.5e9 instead
// of overflowing a 32-bit int. For (0, 0) and (3, 4) the sum is 9 + 16 and the result 5.
float DI_PointDistance(const CPoint& a, const CPoint& b)
{
    const auto dx2 = static_cast<float>(static_cast<double>(a.x - b.x) * (a.x - b.x));
    const auto dy2 = static_cast<float>(static_cast<double>(a.y - b.y) * (a.y - b.y));
    return std::sqrt(dx2 + dy2);
}

// ---- arrow component ----

DI_ArrowComp::DI_ArrowComp(DI_Graphic* graphic, int source, int target)
    : DI_Component(graphic)
    , m_sourceArrow(source)
    , m_targetArrow(target)
{}

void DI_ArrowComp::ApplyAction(DI_Action* action)
{
    if (auto* arrow = dynamic_cast<DI_ArrowAct*>(action)) {
        // The old pair is saved under this component before the fields are overwritten;
        // UnapplyAction looks it up by the same key.
        action->SetUndoInfo(this, new DI_UndoArrows(m_sourceArrow, m_targetArrow));
        m_sourceArrow = arrow->GetSource();
        m_targetArrow = arrow->GetTarget();
        Update();
        return;
    }
    DI_Component::ApplyAction(action);
}

void DI_ArrowComp::UnapplyAction(DI_Action* action)
{
    if (dynamic_cast<DI_ArrowAct*>(action)) {
        // Without a saved pair the arrows stay as they are, and the action is still not passed on
        // to the base class.
        if (auto* saved = dynamic_cast<DI_UndoArrows*>(action->GetUndoInfo(this))) {
            m_sourceArrow = saved->m_source;
            m_targetArrow = saved->m_target;
            Update();
        }
        return;
    }
    DI_Component::UnapplyAction(action);
}

void DI_ArrowComp::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::int32_t {1};
        SerializeHead(ar);
        ar << static_cast<std::int32_t>(m_sourceArrow) << static_cast<std::int32_t>(m_targetArrow);
        return;
    }
    // The values are read as 32-bit integers, the width they were written in. The version is read
    // only to move past it; the layout does not depend on it.
    std::int32_t version = 0, source = 0, target = 0;
    ar >> version;
    SerializeHead(ar);
    ar >> source >> target;
    m_sourceArrow = source;
    m_targetArrow = target;
}

CPoint
DI_ArrowComp::DrawArrowHead(CDC* dc, int x1, int y1, int x2, int y2, DI_Component* clip, BOOL draw)
{
    // An arrow inside a shrunken symbol shrinks with it, down to half size.
    float s = 1.0f;
    // Only the nearest enclosing symbol counts, and the larger of its two scales is taken, so a
    // symbol squeezed in one direction alone does not shrink the head.
    for (DI_Component* p = GetParent(); p; p = p->GetParent())
        if (auto* symbol = dynamic_cast<DI_SymbolComp*>(p)) {
            float sx = 1, sy = 1;
            symbol->GetGraphic()->GetScale(sx, sy);
            s = std::max(sx, sy);
            break;
        }
    if (s > 1.0f)
        s = 1.0f;
    // A scale this close to zero counts as no scale at all. The test must come before the floor of
    // one half: 0.01 becomes 1, while 0.3 passes here and is raised to 0.5 below.
    if (s < 0.05f)
        s = 1.0f;
    if (s < 0.5f)
        s = 0.5f;
    const float px = DI_ScreenPixelsPerInchX(), py = DI_ScreenPixelsPerInchY();
    // The head is laid out with its tip at the origin, pointing along positive x. At 96 pixels per
    // inch both ways and s = 1 the other two corners are (-12, 3) and (-12, -3).
    CPoint head[3] = {
        CPoint(0, 0),
        CPoint(static_cast<int>(px * -0.125f * s), static_cast<int>(px * 0.03125f * s)),
        CPoint(static_cast<int>(py * -0.125f * s), static_cast<int>(py * -0.03125f * s))};
    CPoint tip(x1, y1);
    if (clip && clip->GetGraphic()) {
        CPoint inside(x1, y1), outside(x2, y2);
        CPoint m((x1 + x2) / 2, (y1 + y2) / 2);
        // Bisects the segment to find where it crosses the clip's outline, taking (x1, y1) as
        // inside and (x2, y2) as outside. It stops once the probe is within 3 units of the last
        // inside point. With x from 0 to 100 and the outline at 20, the probes are 50, 25, 12, 18
        // and 21, and 21 becomes the tip.
        while (DI_PointDistance(m, inside) > 3.0f) {
            if (clip->GetGraphic()->Contains(m)) {
                inside = m;
                m = CPoint((m.x + outside.x) / 2, (m.y + outside.y) / 2);
            } else {
                outside = m;
                m = CPoint((m.x + inside.x) / 2, (m.y + inside.y) / 2);
            }
        }
        tip = m;
    }
    if (draw && dc) {
        // The direction runs from the second point to the first, so the head points at the tip.
        // The factor is 180/pi and turns radians into degrees. Turning comes before shifting,
        // while the tip is still at the origin, so the turn leaves the tip in place.
        const double angle = std::atan2(y1 - y2, x1 - x2) * 57.29577951308232;
        DI_Transformer t;
        t.Rotate(static_cast<float>(angle));
        t.Translate(static_cast<float>(tip.x), static_cast<float>(tip.y));
        for (CPoint& p : head)
            t.Transform(p);
        CBrush black;
        black.CreateSolidBrush(RGB(0, 0, 0));
        CBrush* old = dc->SelectObject(&black);
        dc->Polygon(head, 3);
        // The former brush goes back before black is destroyed at the end of the block, because a
        // GDI object must not be deleted while it is selected into a device context.
        dc->SelectObject(old);
    }
    // The tip is returned whether or not anything was drawn, so a caller can pass draw as FALSE to
    // learn only where the head would sit.
    return tip;
}

// ---- vertices component ----

std::vector<CPoint> DI_VerticesComp::GetVertices()
{
    std::vector<CPoint> out;
    auto* g = dynamic_cast<DI_VertexListGraphic*>(m_graphic);
    if (!g)
        return out;
    const CPoint* points = nullptr;
    const int n = g->GetVertices(points);
    DI_Transformer t;
    // The graphic stores its points in its own coordinates; the total transformation includes
    // those of the graphics around it, so the result is in the coordinates of the drawing.
    g->TotalTransformation(t);
    out.assign(points, points + n);
    for (CPoint& p : out)
        t.Transform(p);
    return out;
}

void DI_VerticesComp::CreateHandles(tav::DiagramViewLink* view)
{
    std::vector<CPoint> v = GetVertices();
    if (!view || v.empty())
        return;
    view->ToMagnified(v.data(), static_cast<int>(v.size()));
    // Handles left from an earlier call are freed here. The early return above leaves them
    // untouched when there is no view or no vertex.
    delete m_handles;
    m_handles = new DI_RubberHandles(nullptr, nullptr, v.data(), static_cast<int>(v.size()), 0, 6);
    view->InitRubberband(m_handles);
}

void DI_VerticesComp::ApplyAction(DI_Action* action)
{
    if (auto* grid = dynamic_cast<DI_AlignToGridAct*>(action)) {
        // The component is aligned by its first vertex. With no vertices nothing happens, and the
        // base class does not see the action either way.
        const auto v = GetVertices();
        if (!v.empty())
            grid->AlignComponent(this, static_cast<float>(v[0].x), static_cast<float>(v[0].y));
        return;
    }
    DI_ArrowComp::ApplyAction(action);
}

// ---- stream link ----

DI_LinkComp::DI_LinkComp()
    : DI_ArrowComp(nullptr, 0, 0)
{}

DI_LinkComp::DI_LinkComp(const CPoint* points, int count, DI_Graphic* state)
    : DI_ArrowComp(nullptr, 0, 0)
{
    // Each link makes its own pins, placed on the first and last point, so at least one point must
    // be given. They are not the symbols' pins, which GetSource and GetTarget reach through the
    // pins' link lists.
    auto endPin = [](const CPoint& p) {
        auto* g = new DI_PinGraphic(p.x, p.y);
        g->SetPen(DI_Document::GetDefaultPen());
        return new DI_PinComp(g);
    };
    m_source = endPin(points[0]);
    m_target = endPin(points[count - 1]);
    auto* path = new DI_VerticesGraphic(points, count, state);
    if (state)
        path->SetPen(state->GetPen());
    assemble(path);
}

// The two ends and the label belong to the link. Each part's graphic is taken out of the composite
// and loses its parent before the part is deleted, so the composite keeps no pointer to it. The
// path is no component and stays in the composite.
DI_LinkComp::~DI_LinkComp()
{
    auto* g = dynamic_cast<DI_CompositeGraphic*>(m_graphic);
    for (DI_Component* part :
         {static_cast<DI_Component*>(m_source), static_cast<DI_Component*>(m_target),
          static_cast<DI_Component*>(m_label)}) {
        if (!part)
            continue;
        if (g && part->GetGraphic())
            g->Remove(part->GetGraphic());
        if (part->GetGraphic())
            part->GetGraphic()->SetParent(nullptr);
        delete part;
    }
}

// Both ends must be set before this call, and so must the label if there is one, since their
// graphics are collected here. The path goes in first because GetPolyline looks only at the first
// child and setVertices replaces index 0.
void DI_LinkComp::assemble(DI_VerticesGraphic* path)
{
    auto* link = new DI_LinkGraphic();
    link->Append(path);
    link->Append(m_source->GetGraphic());
    link->Append(m_target->GetGraphic());
    if (m_label)
        link->Append(m_label->GetGraphic());
    delete m_graphic;
    SetGraphic(link);
}

DI_VerticesGraphic* DI_LinkComp::GetPolyline() const
{
    auto* g = dynamic_cast<DI_CompositeGraphic*>(m_graphic);
    return g && !g->IsEmpty() ? dynamic_cast<DI_VerticesGraphic*>(g->First()) : nullptr;
}

std::vector<CPoint> DI_LinkComp::GetVertices() const
{
    // A link without a path gives an empty list, as after the default constructor, so callers
    // check the size before they use front, back or an index.
    std::vector<CPoint> out;
    DI_VerticesGraphic* path = GetPolyline();
    if (!path)
        return out;
    const CPoint* points = nullptr;
    const int n = path->GetVertices(points);
    DI_Transformer t;
    path->TotalTransformation(t);
    out.assign(points, points + n);
    for (CPoint& p : out)
        t.Transform(p);
    return out;
}

// Replaces the whole path, not single points. Fewer than two points, or a link without a path,
// leaves everything as it was.
void DI_LinkComp::setVertices(const std::vector<CPoint>& points)
{
    auto* g = dynamic_cast<DI_CompositeGraphic*>(m_graphic);
    DI_VerticesGraphic* old = GetPolyline();
    if (!g || !old || points.size() < 2)
        return;
    // The new path takes its look from the old one, so it must be complete before the old one is
    // deleted. SetAt hands back the graphic it displaced, and that is what gets deleted.
    auto* path = new DI_VerticesGraphic(points.data(), static_cast<int>(points.size()), old);
    path->SetPen(old->GetPen());
    delete g->SetAt(0, path);
    g->DropAllCaches();
}

void DI_LinkComp::followEnds()
{
    auto v = GetVertices();
    if (v.size() < 2 || !m_source || !m_target)
        return;
    const CPoint a = centreOf(m_source), b = centreOf(m_target);
    // Ends that already sit on their pins leave the path alone. Without this return every Update
    // would reroute the bends in orthogonal mode, even when nothing had moved.
    if (v.front() == a && v.back() == b)
        return;
    v.front() = a;
    v.back() = b;
    // In the view's orthogonal mode the bends follow the moved ends, unless the stream moves
    // rigidly with both its symbols.
    DI_Document* document = GetDocument();
    tav::DiagramViewLink* view = document ? document->FirstView() : nullptr;
    // Take the path (0, 0), (50, 0), (50, 40) whose target pin moves to (60, 40). The last point
    // is set first, then the routing shifts the bend to (60, 0), so both pieces stay straight.
    // Outside orthogonal mode the last piece would turn oblique.
    if (view && view->linkOrthogonal() && !movesWithItsSymbols(view))
        RouteOrthogonal(v, [view](CPoint p) { return GetSymbolExitDirection(view, p); });
    setVertices(v);
}

// True only if the link itself and the symbols at both ends are all selected. A loose end has no
// symbol, so such a link never counts as moving rigidly.
bool DI_LinkComp::movesWithItsSymbols(tav::DiagramViewLink* view) const
{
    DI_Selection* selection = view->GetSelection();
    if (!selection)
        return false;
    auto selected = [selection](const DI_Component* c) {
        for (POSITION pos = selection->GetHeadPosition(); pos;)
            if (selection->GetNext(pos) == c)
                return true;
        return false;
    };
    const DI_SymbolComp* source = GetSourceSymbol();
    const DI_SymbolComp* target = GetTargetSymbol();
    return selected(this) && source && target && selected(source) && selected(target);
}

// Gives what the link's source pin is joined to, the first entry in that pin's list, and not the
// pin itself. An unconnected end gives null.
DI_Component* DI_LinkComp::GetSource() const
{
    return m_source && !m_source->GetLinks()->IsEmpty()
               ? static_cast<DI_Component*>(m_source->GetLinks()->GetHead())
               : nullptr;
}

DI_Component* DI_LinkComp::GetTarget() const
{
    return m_target && !m_target->GetLinks()->IsEmpty()
               ? static_cast<DI_Component*>(m_target->GetLinks()->GetHead())
               : nullptr;
}

DI_SymbolComp* DI_LinkComp::GetSourceSymbol() const
{
    return symbolAbove(GetSource());
}

DI_SymbolComp* DI_LinkComp::GetTargetSymbol() const
{
    return symbolAbove(GetTarget());
}

// The previous label is detached but not deleted; it is returned and the caller becomes
// responsible for it. A null label removes the current one. ZK_SetLinkTextAct relies on both for
// undo.
ZK_LinkTextComp* DI_LinkComp::SetLabel(ZK_LinkTextComp* label)
{
    auto* g = dynamic_cast<DI_CompositeGraphic*>(m_graphic);
    ZK_LinkTextComp* old = m_label;
    if (old && g && old->GetGraphic()) {
        old->Update();
        g->Remove(old->GetGraphic());
        old->GetGraphic()->SetParent(nullptr);
    }
    m_label = label;
    if (label && g && label->GetGraphic())
        g->Append(label->GetGraphic());
    Update();
    return old;
}

// The copy gets new end pins at the same places through the constructor. Connections and
// remembered components are not carried over; arrows and label are. A link without a usable path
// gives null.
DI_Component* DI_LinkComp::Clone()
{
    auto v = GetVertices();
    DI_VerticesGraphic* path = GetPolyline();
    if (v.size() < 2 || !path)
        return nullptr;
    auto* copy = new DI_LinkComp(v.data(), static_cast<int>(v.size()), path);
    copy->SetSourceArrow(GetSourceArrow());
    copy->SetTargetArrow(GetTargetArrow());
    if (m_label)
        copy->SetLabel(static_cast<ZK_LinkTextComp*>(m_label->Clone()));
    return copy;
}

// The flag depends on the connectors alone: remembered components without a connector leave it at
// 0. The pointers are only kept; the link's destructor does not delete them.
void DI_LinkComp::SetRemembered(DI_Component* sourceConnector,
                                DI_Component* targetConnector,
                                DI_Component* sourceComponent,
                                DI_Component* targetComponent)
{
    m_rememberedSourceConnector = sourceConnector;
    m_rememberedTargetConnector = targetConnector;
    m_rememberedSourceComponent = sourceComponent;
    m_rememberedTargetComponent = targetComponent;
    m_rememberedFlag = (sourceConnector || targetConnector) ? 1 : 0;
}

void DI_LinkComp::GetRemembered(DI_Component*& sourceConnector,
                                DI_Component*& targetConnector,
                                DI_Component*& sourceComponent,
                                DI_Component*& targetComponent) const
{
    sourceConnector = m_rememberedSourceConnector;
    targetConnector = m_rememberedTargetConnector;
    sourceComponent = m_rememberedSourceComponent;
    targetComponent = m_rememberedTargetComponent;
}

// The ends are settled first so that the base class updates with the final path.
void DI_LinkComp::Update()
{
    followEnds();
    DI_Component::Update();
}

void DI_LinkComp::ApplyAction(DI_Action* action)
{
    if (is<DI_DeleteAct>(action) || is<DI_CutAct>(action)) {
        m_source->ApplyAction(action);
        m_target->ApplyAction(action);
    } else if (auto* move = dynamic_cast<DI_MoveAct*>(action)) {
        // The delta is cut to whole units once for path, pins and label alike, so they stay
        // together: a dx of 2.7 moves all of them by 2.
        float dx = 0, dy = 0;
        move->GetDelta(dx, dy);
        auto v = GetVertices();
        for (CPoint& p : v)
            p = CPoint(p.x + static_cast<int>(dx), p.y + static_cast<int>(dy));
        m_source->GetGraphic()->Translate(static_cast<int>(dx), static_cast<int>(dy));
        m_target->GetGraphic()->Translate(static_cast<int>(dx), static_cast<int>(dy));
        if (m_label)
            m_label->GetGraphic()->Translate(static_cast<int>(dx), static_cast<int>(dy));
        // The shifted path must be in place before Update. followEnds then finds its ends on the
        // moved pins and keeps the bends; the other way round it would see moved ends and might
        // reroute.
        setVertices(v);
        Update();
    } else if (!is<DI_ScaleAct>(action) && !is<DI_RotateAct>(action)) {
        // Scale and rotate actions get no further than this test, and UnapplyAction drops the same
        // two, so nothing is undone that was not done.
        DI_ArrowComp::ApplyAction(action);
    }
}

void DI_LinkComp::UnapplyAction(DI_Action* action)
{
    if (is<DI_DeleteAct>(action) || is<DI_CutAct>(action)) {
        // The ends are restored in the reverse of the order in which ApplyAction handled them.
        m_target->UnapplyAction(action);
        m_source->UnapplyAction(action);
    } else if (auto* move = dynamic_cast<DI_MoveAct*>(action)) {
        float dx = 0, dy = 0;
        move->GetDelta(dx, dy);
        auto v = GetVertices();
        for (CPoint& p : v)
            p = CPoint(p.x - static_cast<int>(dx), p.y - static_cast<int>(dy));
        // The delta is cut to an int before the sign changes, so undoing 2.7 takes back exactly
        // the 2 units that were applied.
        m_source->GetGraphic()->Translate(-static_cast<int>(dx), -static_cast<int>(dy));
        m_target->GetGraphic()->Translate(-static_cast<int>(dx), -static_cast<int>(dy));
        if (m_label)
            m_label->GetGraphic()->Translate(-static_cast<int>(dx), -static_cast<int>(dy));
        setVertices(v);
        Update();
    } else if (!is<DI_ScaleAct>(action) && !is<DI_RotateAct>(action)) {
        DI_ArrowComp::UnapplyAction(action);
    }
}

void DI_LinkComp::SetMobility(int mobility)
{
    m_source->SetMobility(mobility);
    m_target->SetMobility(mobility);
}

// The target end is asked first, so it wins when both ends lie within the rectangle.
DI_Connector* DI_LinkComp::FindConnector(CRect* r)
{
    if (DI_Connector* c = m_target ? m_target->FindConnector(r) : nullptr)
        return c;
    return m_source ? m_source->FindConnector(r) : nullptr;
}

void DI_LinkComp::Draw(CDC* dc)
{
    auto v = GetVertices();
    if (v.empty() || !m_graphic)
        return;
    // An end on a symbol of the drawing starts at its pin; a loose end (a copy whose far unit
    // stayed behind keeps a pin of no symbol, which has no place of its own) at the path's end.
    const CPoint start = GetSourceSymbol() ? centreOf(GetSource()) : v.front();
    const CPoint end = GetTargetSymbol() ? centreOf(GetTarget()) : v.back();
    // The neighbouring vertex gives each head its direction. A path of a single vertex falls back
    // to the end itself.
    const CPoint afterStart = v.size() > 1 ? v[1] : start;
    const CPoint beforeEnd = v.size() > 1 ? v[v.size() - 2] : end;
    m_graphic->Draw(dc);
    // The heads are drawn with the path's pen, their tips on the symbols' outlines.
    CPen* pen = GetPolyline() ? GetPolyline()->GetPen() : nullptr;
    CPen* old = pen ? dc->SelectObject(pen) : nullptr;
    // The symbol serves as the clip, so the tip stops at its outline. For a loose end it is null
    // and the tip stays at the path's end. An arrow value of 0 draws nothing.
    DrawArrowHead(dc, start.x, start.y, afterStart.x, afterStart.y, GetSourceSymbol(),
                  GetSourceArrow());
    DrawArrowHead(dc, end.x, end.y, beforeEnd.x, beforeEnd.y, GetTargetSymbol(), GetTargetArrow());
    if (pen)
        dc->SelectObject(old);
}

void DI_LinkComp::Serialize(CArchive& ar)
{
    DI_Catalog& catalog = catalogForArchive();
    if (ar.IsStoring()) {
        ar << std::int32_t {3};
        DI_ArrowComp::Serialize(ar);
        // These four empty places are what the reader skips for records of versions 2 and 3, so
        // the count here and there must stay equal.
        for (int i = 0; i < 4; ++i)
            ar.WriteObject(nullptr);
        ar << m_reserved;
        DI_VerticesGraphic* path = GetPolyline();
        const CPoint* points = nullptr;
        const int n = path ? path->GetVertices(points) : 0;
        WritePoints(points, n, ar);
        catalog.WriteColor(path ? path->GetPenColor() : nullptr, ar);
        catalog.WriteColor(path ? path->GetFgColor() : nullptr, ar);
        catalog.WriteColor(path ? path->GetBgColor() : nullptr, ar);
        catalog.WritePen(path ? path->GetPen() : nullptr, ar);
        catalog.WriteTransformer(path ? path->GetTransformer() : nullptr, ar);
        ar.WriteObject(m_source);
        ar.WriteObject(m_target);
        catalog.WriteColor(m_graphic ? m_graphic->GetPenColor() : nullptr, ar);
        catalog.WriteColor(m_graphic ? m_graphic->GetFgColor() : nullptr, ar);
        catalog.WriteColor(m_graphic ? m_graphic->GetBgColor() : nullptr, ar);
        // The brush place is always written empty; the reader still has to read it, and drops the
        // result, to stay in step.
        catalog.WriteBrush(nullptr, ar);
        catalog.WriteTransformer(m_graphic ? m_graphic->GetTransformer() : nullptr, ar);
        ar.WriteObject(m_label);
        return;
    }
    std::int32_t version = 3;
    ar >> version;
    // Version 3 is what gets written, while 1 to 4 can be read. Anything else is refused before
    // more of the record is interpreted.
    if (version < 1 || version > 4)
        ar.fail(CArchiveException::badSchema,
                "a stream link record of version " + std::to_string(version));
    if (version == 4) {
        std::int32_t s = 0, t = 0;
        ar >> s >> t;
        SetSourceArrow(s);
        SetTargetArrow(t);
    }
    DI_ArrowComp::Serialize(ar);
    // The arrow values in a version 2 record are read by the base class and then discarded, so
    // these links load without heads.
    if (version == 2) {
        SetSourceArrow(0);
        SetTargetArrow(0);
    }
    // Only these two versions carry the four object places and the reserved value; for versions 1
    // and 4 the points follow the arrow record directly.
    if (version == 2 || version == 3) {
        for (int i = 0; i < 4; ++i)
            ar.SkipObject();
        ar >> m_reserved;
    }
    CPoint* points = nullptr;
    int n = 0;
    ReadPoints(ar, points, n);
    // The array from ReadPoints is owned here from now on, so it is freed on every way out,
    // including a failure further down.
    std::unique_ptr<CPoint[]> held(points);
    if (n < 2)
        ar.fail(CArchiveException::genericException, "a stream link with fewer than two points");
    // The path has an owner until assemble puts it into the composite, so a failure while the ends
    // or the label are read does not leak it.
    auto pathHeld = std::make_unique<DI_VerticesGraphic>(points, n);
    DI_VerticesGraphic* path = pathHeld.get();
    path->SetPenColor(catalog.ReadColor(ar));
    path->SetFgColor(catalog.ReadColor(ar));
    path->SetBgColor(catalog.ReadColor(ar));
    path->SetPen(catalog.ReadPen(ar));
    path->Transform(catalog.ReadTransformer(ar));
    // The ends may have been read already as the partners of the pins they are connected to. An
    // end read here first is kept by the read until it has its owner, and the link takes its
    // ends only once both are read and neither belongs to another object: a damaged file can
    // give as an end an object of another kind, a pin that another drawing object already holds,
    // or one pin as both ends, and a read that stops between the two ends must leave the first
    // to its owner.
    const auto readEnd = [&ar]() {
        CObject* read = ar.ReadSharedObject(TAV_RUNTIME_CLASS(DI_Component));
        auto* component = static_cast<DI_Component*>(read);
        tav::UnclaimedLinkEnds::Met(component);
        // An object of another kind turns into null here and is refused by the test for missing
        // ends.
        return dynamic_cast<DI_PinComp*>(component);
    };
    DI_PinComp* source = readEnd();
    DI_PinComp* target = readEnd();
    // One pin given as both ends is treated as a missing target, so the record is refused below
    // and the pin never ends up deleted twice by the destructor.
    if (source && source == target)
        target = nullptr;
    if (tav::UnclaimedLinkEnds::Owned(source) || tav::UnclaimedLinkEnds::Owned(target))
        ar.fail(CArchiveException::badIndex, "a stream link whose ends another object holds");
    if (!source || !target || !source->GetGraphic() || !target->GetGraphic())
        ar.fail(CArchiveException::genericException, "a stream link without its two ends");
    // Both ends have passed every test by now, so neither is marked as owned when a record is
    // refused. Once they are in the members, the destructor deletes them.
    tav::UnclaimedLinkEnds::Own(source);
    tav::UnclaimedLinkEnds::Own(target);
    tav::UnclaimedLinkEnds::Claimed(source);
    tav::UnclaimedLinkEnds::Claimed(target);
    m_source = source;
    m_target = target;
    // These colours and the transformer below belong to the composite, which does not exist until
    // assemble has run. They are read here to keep the record's order and applied afterwards.
    DI_ColorEntry* pc = catalog.ReadColor(ar);
    DI_ColorEntry* fc = catalog.ReadColor(ar);
    DI_ColorEntry* bc = catalog.ReadColor(ar);
    catalog.ReadBrush(ar);
    std::unique_ptr<DI_Transformer> t(catalog.ReadTransformer(ar));
    std::unique_ptr<ZK_LinkTextComp> label(
        dynamic_cast<ZK_LinkTextComp*>(ar.ReadObject(TAV_RUNTIME_CLASS(ZK_LinkTextComp))));
    if (!tav::UnclaimedLinkEnds::Own(label.get()))
        ar.fail(CArchiveException::badIndex, "a stream label that another object holds");
    // The label must be in its member before assemble runs, or its graphic would be left out of
    // the composite.
    m_label = label.release();
    assemble(pathHeld.release());
    m_graphic->SetPenColor(pc);
    m_graphic->SetFgColor(fc);
    m_graphic->SetBgColor(bc);
    m_graphic->Transform(t.release());
    // The snapshot is taken last, so it includes the colours and the transformer just applied.
    delete m_snapshot;
    m_snapshot = m_graphic->Copy();
}

// ---- stream label ----

DI_Component* ZK_LinkTextComp::Clone()
{
    // A label without a graphic gives null, which DI_LinkComp::Clone passes on to SetLabel as no
    // label.
    return m_graphic ? new ZK_LinkTextComp(m_graphic->Copy()) : nullptr;
}

// Inside a link the update goes to the link, which also checks its ends. Only a label without a
// parent updates by itself.
void ZK_LinkTextComp::Update()
{
    if (DI_Component* parent = GetParent())
        parent->Update();
    else
        DI_TextComp::Update();
}

// ApplyAction and UnapplyAction share this one list. An action ignored in one but not in the other
// would leave the label changed after an undo.
static bool labelIgnores(DI_Action* a)
{
    return is<DI_GroupAct>(a) || is<DI_UngroupAct>(a) || is<DI_FrontAct>(a) || is<DI_BackAct>(a) ||
           is<DI_CutAct>(a) || is<DI_DeleteAct>(a) || is<DI_DupAct>(a) || is<DI_CopyAct>(a) ||
           is<DI_ScaleAct>(a);
}

void ZK_LinkTextComp::ApplyAction(DI_Action* action)
{
    if (labelIgnores(action))
        return;
    if (auto* move = dynamic_cast<DI_MoveAct*>(action)) {
        float dx = 0, dy = 0;
        move->GetDelta(dx, dy);
        // A label moved by itself takes the fractional delta as it is, unlike a move of its link,
        // which cuts the delta to whole units first.
        m_graphic->Translate(dx, dy);
        Update();
        return;
    }
    DI_TextComp::ApplyAction(action);
}

void ZK_LinkTextComp::UnapplyAction(DI_Action* action)
{
    if (labelIgnores(action))
        return;
    if (auto* move = dynamic_cast<DI_MoveAct*>(action)) {
        float dx = 0, dy = 0;
        move->GetDelta(dx, dy);
        m_graphic->Translate(-dx, -dy);
        Update();
        return;
    }
    DI_TextComp::UnapplyAction(action);
}

void ZK_LinkTextComp::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::int32_t {3};
        DI_TextComp::Serialize(ar);
        ar << m_reserved << static_cast<std::int32_t>(m_point.x)
           << static_cast<std::int32_t>(m_point.y);
        return;
    }
    // Records in an old file have no version number, so they are read as version 3 and nothing is
    // taken from the archive for it.
    std::int32_t version = 3;
    if (!DI_Document::IsOldFile())
        ar >> version;
    DI_TextComp::Serialize(ar);
    if (version <= 1)
        return;
    ar >> m_reserved;
    // Here the point is stored as two unsigned 16-bit numbers, 4 bytes in place of 8. Choosing the
    // wrong width would shift everything read after it.
    if (version == 2 || (DI_Document::DocType() & 2)) {
        std::uint16_t x = 0, y = 0;
        ar >> x >> y;
        m_point = CPoint(x, y);
    } else {
        std::int32_t x = 0, y = 0;
        ar >> x >> y;
        m_point = CPoint(x, y);
    }
}

// ---- set-link-text action ----

ZK_SetLinkTextAct::ZK_SetLinkTextAct(tav::DiagramViewLink* view,
                                     ZK_LinkTextComp* label,
                                     DI_LinkComp* link)
    : DI_Action(view)
    , m_new(label)
    , m_link(link)
{}

// The action owns the label that is not on the link: the old one after Execute, the new one before
// it or after Unexecute. The flag must therefore change together with each SetLabel.
ZK_SetLinkTextAct::~ZK_SetLinkTextAct()
{
    delete (m_executed ? m_old : m_new);
}

void ZK_SetLinkTextAct::Execute()
{
    if (!m_link)
        return;
    // Only a label without a transformer is placed. One that already has a position keeps it, also
    // when the action is executed again after an undo.
    if (m_new && m_new->GetGraphic() && !m_new->GetGraphic()->GetTransformer()) {
        // A new label sits just above and right of the middle of the link's middle segment.
        const auto v = m_link->GetVertices();
        // Two vertices give segment 0, four give segment 1, the middle one. With an even number of
        // segments the later of the two middle ones is taken: three vertices give segment 1. The
        // link must have at least two vertices.
        const std::size_t i = (v.size() - 1) / 2;
        const CPoint mid((v[i].x + v[i + 1].x) / 2, (v[i].y + v[i + 1].y) / 2);
        // The box's left edge lands 4 units right of the middle and its bottom edge 4 units above.
        // With the middle at (50, 20) and a box with left 0 and bottom 10, the shift is (54, 6).
        const CRect box = m_new->GetBoundingRect();
        m_new->GetGraphic()->Translate(static_cast<float>(mid.x + 4 - box.left),
                                       static_cast<float>(mid.y - 4 - box.bottom));
    }
    m_old = m_link->SetLabel(m_new);
    m_executed = 1;
    if (DI_Document* document = GetViewDocument())
        document->DoUpdate();
}

void ZK_SetLinkTextAct::Unexecute()
{
    if (!m_link)
        return;
    // The label handed back is the one m_new still points to, so the result can be ignored.
    m_link->SetLabel(m_old);
    m_executed = 0;
    if (DI_Document* document = GetViewDocument())
        document->DoUpdate();
}

// ---- user data ----

void ZK_UserData::Serialize(CArchive& ar)
{
    // Neither a count nor a version is stored. The number and order of the texts are the format
    // itself, so changing either breaks the reading of existing archives.
    for (std::string& text : m_texts) {
        if (ar.IsStoring())
            ar << text;
        else
            ar >> text;
    }
}

int ZK_UserData::GetId() const
{
    // Parsing stops at the first character that is not a digit: "12ab" gives 12, while "abc" and
    // "-5" give 0, which stands for no id. The upper limit keeps the cast to int from losing bits
    // where long is wider.
    const long id = std::strtol(m_texts[0].c_str(), nullptr, 10);
    return id > 0 && id <= 0x7FFFFFFF ? static_cast<int>(id) : 0;
}

// ---- orthogonal routing ----

int GetSymbolExitDirection(tav::DiagramViewLink* view, CPoint point)
{
    // The codes must match those in RouteOrthogonal, which compares the results with its own
    // constants. A point on no symbol, or a missing view, counts as horizontal.
    constexpr int Vertical = 1;
    constexpr int Horizontal = 2;
    DI_SymbolComp* symbol = view ? view->PntIsOnSymComponent(point) : nullptr;
    if (!symbol)
        return Horizontal;
    const CRect box = symbol->GetBoundingRect();
    const double h = std::abs(box.bottom - box.top), w = std::abs(box.right - box.left);
    const int x = point.x, y = point.y;
    int direction = Horizontal;
    // Each later rule wins: near the top or bottom edge the stream leaves vertically, near a
    // side horizontally, and a point within 3 units of an edge goes by that edge.
    if (y < box.top + 0.12 * h || y > box.bottom - 0.12 * h)
        direction = Vertical;
    // In a box from (0, 0) to (100, 100), the point (50, 5) leaves vertically and (2, 50)
    // horizontally. At (4, 1) this rule says horizontal, but the 3-unit rule for the top edge
    // turns it back to vertical. At (1, 1) all four rules apply and the last makes it horizontal.
    if (x < box.left + 0.05 * w || x > box.right - 0.05 * w)
        direction = Horizontal;
    if (y <= box.top + 3 || y >= box.bottom - 3)
        direction = Vertical;
    if (x <= box.left + 3 || x >= box.right - 3)
        direction = Horizontal;
    return direction;
}

// Works in place and never moves the first or last vertex. Fewer than two vertices are left alone.
// The exit directions are asked for only when there are exactly two; an empty function counts as
// horizontal.
void RouteOrthogonal(std::vector<CPoint>& v, const std::function<int(CPoint)>& exitDirection)
{
    constexpr int Vertical = 1;
    constexpr int Horizontal = 2;
    const std::size_t n = v.size();
    if (n == 2) {
        const CPoint p0 = v[0], p1 = v[1];
        int end = exitDirection ? exitDirection(p1) : Horizontal;
        int start = exitDirection ? exitDirection(p0) : Horizontal;
        // Ends less than 2 units apart in one direction override the exit directions, which avoids
        // a tiny jog. If both differences are that small, the second test wins and the route is
        // horizontal.
        if (std::abs(p0.x - p1.x) < 2)
            start = end = Vertical;
        if (std::abs(p0.y - p1.y) < 2)
            start = end = Horizontal;
        const int midX = (p0.x + p1.x) / 2, midY = (p0.y + p1.y) / 2;
        if (start == end) {
            // With both ends horizontal, (0, 0) to (100, 40) gets the bends (50, 0) and (50, 40),
            // crossing over halfway.
            const CPoint a = start == Horizontal ? CPoint(midX, p0.y) : CPoint(p0.x, midY);
            const CPoint b = end == Horizontal ? CPoint(midX, p1.y) : CPoint(p1.x, midY);
            v = {p0, a, b, p1};
        } else {
            // With a vertical start and a horizontal end, the same points get the single bend (0,
            // 40).
            const CPoint a = end == Horizontal ? CPoint(p0.x, p1.y) : CPoint(p1.x, p0.y);
            v = {p0, a, p1};
        }
        // The vector now has three or four vertices, so this call goes to one of the branches
        // below and returns without recursing further.
        RouteOrthogonal(v, exitDirection);
        return;
    }
    if (n == 3) {
        // The bend keeps the direction in which the first piece mainly ran. An exact diagonal
        // counts as horizontal first.
        v[1] = std::abs(v[0].x - v[1].x) < std::abs(v[0].y - v[1].y) ? CPoint(v[0].x, v[2].y)
                                                                     : CPoint(v[2].x, v[0].y);
        return;
    }
    if (n == 4) {
        // The middle piece decides the shape. If it is equally long both ways, or has no length,
        // it is taken as the opposite of the first piece's main direction.
        const int dx = std::abs(v[2].x - v[1].x), dy = std::abs(v[2].y - v[1].y);
        const bool vertical =
            dx != dy ? dx < dy : std::abs(v[0].x - v[1].x) > std::abs(v[0].y - v[1].y);
        if (vertical) {
            // The middle piece keeps its x from v[2] and only stretches. For (0, 0), (50, 0), (50,
            // 40), (100, 40) with the end moved to (100, 60), v[2] becomes (50, 60).
            v[1] = CPoint(v[2].x, v[0].y);
            v[2] = CPoint(v[2].x, v[3].y);
        } else {
            v[1] = CPoint(v[0].x, v[2].y);
            v[2] = CPoint(v[3].x, v[2].y);
        }
        return;
    }
    if (n >= 5) {
        // Only the vertex after the first and the one before the last move.
        auto vertical = [](CPoint a, CPoint b, CPoint end, CPoint next) {
            const int dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
            return dx != dy ? dx < dy : std::abs(end.x - next.x) < std::abs(end.y - next.y);
        };
        // The second piece is set across the third, and the first across the second. With (0, 0),
        // (0, 20), (50, 20), (50, 60), (90, 60) and the start moved to (10, 0), the third piece is
        // vertical, so v[1] becomes (10, 20). With five vertices the next statement already reads
        // this new v[1].
        v[1] = vertical(v[2], v[3], v[0], v[1]) ? CPoint(v[0].x, v[2].y) : CPoint(v[2].x, v[0].y);
        v[n - 2] = vertical(v[n - 3], v[n - 4], v[n - 2], v[n - 1])
                       ? CPoint(v[n - 1].x, v[n - 3].y)
                       : CPoint(v[n - 3].x, v[n - 1].y);
    }
}

// ---- drawing a stream ----

DI_Manipulator* DI_LinkComp::CreateManipulator(tav::DiagramViewLink* view,
                                               s_event* event,
                                               DI_Transformer* transformer,
                                               DI_Tool* tool)
{
    // Only the component tool draws a new stream; any other tool gets the base class's
    // manipulator.
    if (!view || !event || !dynamic_cast<DI_CompTool*>(tool))
        return DI_ArrowComp::CreateManipulator(view, event, transformer, tool);
    // The rubber path starts with the single point where the mouse went down.
    const CPoint p(event->x, event->y);
    return new DI_LinkDrawManip(view, new DI_RubberLinkPath(nullptr, nullptr, &p, 1), transformer,
                                tool);
}

DI_Action* DI_LinkComp::InterpretManipulator(DI_Manipulator* manipulator)
{
    auto* draw = dynamic_cast<DI_LinkDrawManip*>(manipulator);
    if (!draw)
        return DI_ArrowComp::InterpretManipulator(manipulator);
    auto* first = dynamic_cast<DI_Connector*>(draw->GetStartPin());
    auto* second = dynamic_cast<DI_Connector*>(draw->GetPin());
    auto* band = dynamic_cast<DI_RubberLinkPath*>(draw->GetRubberband());
    tav::DiagramViewLink* view = draw->GetView();
    // A path of fewer than two points, such as a plain click, ends without a message. Null means
    // there is no action to carry out.
    if (!band || !view || band->GetVertices().size() < 2)
        return nullptr;
    if (!first || !second || first == second) {
        // A stream drawn and then dropped says why: it joins an outlet to an inlet.
        tav::host().messageBox(
            "The stream was not drawn: it runs from an outlet to an inlet, and its " +
                std::string(first ? "end" : "start") +
                " is not on such a pin. Start and end the stream on the pins themselves.",
            "TAVRINO 5", tav::MbOk | tav::MbIconInformation);
        return nullptr;
    }
    std::vector<CPoint> points = band->GetVertices();
    // The band's points are in view coordinates. They must be converted before routing, because
    // the exit directions compare them with the symbols' boxes.
    view->ToDiagram(points.data(), static_cast<int>(points.size()));
    // In the view's orthogonal mode the stream keeps to horizontal and vertical pieces between
    // its pins.
    if (view->linkOrthogonal())
        RouteOrthogonal(points, [view](CPoint p) { return GetSymbolExitDirection(view, p); });
    // This link serves as the pattern: the new one takes the look of its path, or the standard
    // graphic when it has none.
    DI_Graphic* look =
        GetPolyline() ? static_cast<DI_Graphic*>(GetPolyline()) : DI_Document::GetStdGraphic();
    auto* link = new DI_LinkComp(points.data(), static_cast<int>(points.size()), look);
    // The stream runs from the outlet where the drawing started to the inlet: its arrowhead
    // shows the flow at the inlet end, as on the streams of a job's drawing.
    link->SetTargetArrow(1);
    // The new link is handed to the action together with both pins, and the action is returned
    // without being executed here.
    auto* act = new DI_ConnectLinkAct(first, second, link);
    act->SetView(view);
    return act;
}
