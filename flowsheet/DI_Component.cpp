// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Components that own graphics, the composite tree with its structural edits, the component
/// records of the archives, and the archive form of the graphics.
#include "flowsheet/DI_Component.h"

#include "flowsheet/DI_BitmapDC.h"
#include "flowsheet/DI_BitmapGraphic.h"
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_ConnectAct.h"
#include "flowsheet/DI_Connector.h"
#include "flowsheet/DI_Damage.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_EditActions.h"
#include "flowsheet/DI_Geometry.h"
#include "flowsheet/DI_LinkComp.h"
#include "flowsheet/DI_LinkEnds.h"
#include "flowsheet/DI_PinComp.h"
#include "flowsheet/DI_RubberShapes.h"
#include "flowsheet/DI_Rubberband.h"
#include "flowsheet/DI_ShapeGraphics.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/DI_Tool.h"
#include "flowsheet/DI_Transformer.h"
#include "flowsheet/DI_UndoInfo.h"
#include "flowsheet/DI_VertexGraphics.h"
#include "flowsheet/DiagramViewLink.h"
#include "platform/Archive.h"
#include "platform/Error.h"
#include "platform/Host.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

// Builds and edits the tree of drawing components and turns it into archive records and back. A
// component finds its parent through the tags on the graphics, so a composite has to keep its
// child list and its graphic's list in step. Mouse drags become actions in CreateManipulator and
// InterpretManipulator; ApplyAction carries an action out and UnapplyAction reverses it with the
// undo information kept in the action. Changes to the order or nesting are made by the root
// composite of the action's view, and Update then reports the old and new areas for repainting.
TAV_IMPLEMENT_SERIAL(DI_Component, CObject, 0)
TAV_IMPLEMENT_SERIAL(DI_Composite, DI_Component, 0)

namespace {

// The lowest record version read since the last reset. SerializeHead uses it as the version to
// write for a document that is not promoted to the current one. There is one value for the
// process, so without ResetLowestCompVersion an earlier read still counts in the next.
std::int32_t s_lowestCompVersion = 7;

DI_Catalog& globalCatalog()
{
    return DI_ArchiveCatalog("DI_Component::Serialize");
}

DI_CompositeGraphic* compositeGraphic(DI_Graphic* g)
{
    return dynamic_cast<DI_CompositeGraphic*>(g);
}

template <class T>
T* as(DI_Action* action)
{
    return dynamic_cast<T*>(action);
}

// Undo information keeps a pointer as a plain number and does not own what it points to; asPointer
// turns it back.
std::intptr_t asValue(const void* p)
{
    return reinterpret_cast<std::intptr_t>(p);
}

// T must be the type whose pointer was stored, since nothing checks it. Null is returned both when
// there is no undo information and when the stored pointer was null, so a caller that needs to
// tell these apart tests info first.
template <class T>
T* asPointer(DI_UndoInfo* info)
{
    auto* value = dynamic_cast<DI_UndoValue*>(info);
    return value ? reinterpret_cast<T*>(value->m_value) : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// DI_Component

DI_Component::DI_Component(DI_Graphic* graphic)
{
    SetGraphic(graphic);
}

DI_Component::~DI_Component()
{
    // No list of a drawing read under way keeps it.
    tav::UnclaimedLinkEnds::Destroyed(this);
    // The catalogue knows components by address; leaving it here keeps FindComponent from
    // returning a destroyed one.
    if (DI_Catalog* catalog = DI_Document::GetGlobalCatalog())
        catalog->UnregisterComponent(this);
    // A component destroyed while in a diagram takes the diagram's history with it.
    if (DI_Document* document = GetDocument())
        if (DI_Global* global = document->GetGlobal())
            global->Clear(this);
    // The parent and the document are found through m_graphic, so these steps come before the
    // graphic is deleted. In the other order the composite would keep pointers to a dead child and
    // a dead graphic.
    if (DI_Component* parent = GetParent())
        if (auto* composite = dynamic_cast<DI_Composite*>(parent))
            composite->Remove(this);
    delete m_graphic;
    delete m_handles;
    delete m_snapshot;
    delete m_userData;
}

// Picks a number at the first call and returns the same one afterwards. The first try comes from
// the low 16 bits of the address, read as a signed number and made positive: 0xFFF0 is -16 and
// gives 16. Zero means "no ID yet", so a 0 becomes 1. With a catalogue the next free number is
// taken and registered; without one nothing checks that the number is unique.
int DI_Component::GetID()
{
    if (m_id != 0)
        return m_id;
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    const auto low = static_cast<std::int16_t>(reinterpret_cast<std::uintptr_t>(this) & 0xFFFF);
    std::int32_t candidate = std::abs(static_cast<int>(low));
    if (candidate == 0)
        candidate = 1;
    if (catalog) {
        candidate = catalog->FirstFreeID(candidate);
        catalog->RegisterComponent(this, candidate);
    }
    m_id = candidate;
    return m_id;
}

DI_Component* DI_Component::Clone()
{
    // A plain component (not one of the component kinds) copies its graphic; the kinds with
    // data of their own make their own copies.
    if (GetRuntimeClass() != TAV_RUNTIME_CLASS(DI_Component) || !m_graphic)
        return nullptr;
    // Just the graphic is carried over: the copy has its own default flags, no user data and no ID
    // until GetID is called.
    return new DI_Component(m_graphic->Copy());
}

// Takes over the graphic and tags it with this component; GetGraphicOwner and GetParent read that
// tag. The graphic held before is not deleted here, so a caller that replaces one deletes it
// first, as Serialize does.
void DI_Component::SetGraphic(DI_Graphic* graphic)
{
    m_graphic = graphic;
    if (m_graphic)
        m_graphic->SetTag(this);
}

DI_Component* DI_Component::GetGraphicOwner(DI_Graphic* graphic)
{
    return graphic ? graphic->GetTag() : nullptr;
}

// No parent pointer is stored: the parent is the component tagged on the parent of this one's
// graphic. A component without a graphic therefore has no parent, even when it stands in a
// composite's child list.
DI_Component* DI_Component::GetParent() const
{
    if (!m_graphic || !m_graphic->GetParent() || !m_graphic->GetParent()->GetTag())
        return nullptr;
    return const_cast<DI_Component*>(this)->GetGraphicOwner(m_graphic->GetParent());
}

DI_Component* DI_Component::GetRoot()
{
    DI_Component* c = this;
    while (DI_Component* p = c->GetParent())
        c = p;
    return c;
}

DI_Document* DI_Component::GetDocument()
{
    // Inside a tree the root's m_document counts, and a component's own is ignored until it has no
    // parent. That is why code that takes a component out of the tree may have to call SetDocument
    // on it.
    return GetParent() ? GetRoot()->m_document : m_document;
}

void DI_Component::Adopt(DI_Component* child, DI_Component* parent)
{
    if (!child || !child->m_graphic)
        return;
    // Links the graphics and nothing else; the caller changes the two child lists. A null parent
    // cuts the link.
    child->m_graphic->SetParent(parent ? parent->m_graphic : nullptr);
}

CRect DI_Component::GetBoundingRect() const
{
    CRect r;
    if (m_graphic)
        m_graphic->GetBoundingRect(r);
    return r;
}

// Both the document's switch and the component's own flag must be set, and a component in no
// document answers false. IsMoveable, IsLabelSelectable and IsSelectable follow the same pattern.
bool DI_Component::IsStretchable()
{
    DI_Document* d = GetDocument();
    return d && d->IsStretchEnabled() && m_stretchable;
}

bool DI_Component::IsMoveable()
{
    DI_Document* d = GetDocument();
    return d && d->AreSymbolsMoveable() && m_moveable;
}

bool DI_Component::IsLabelSelectable()
{
    DI_Document* d = GetDocument();
    return d && d->AreLabelsSelectable() && m_labelSelectable;
}

bool DI_Component::IsSelectable()
{
    DI_Document* d = GetDocument();
    return d && d->AreSymbolsSelectable() && m_selectable;
}

// Tests the visible flag where IsSelectable tests the selectable one, so a visible component that
// may not be selected can still be picked.
bool DI_Component::IsPickable()
{
    DI_Document* d = GetDocument();
    return d && d->AreSymbolsSelectable() && m_visible;
}

bool DI_Component::AreInternalPinsAllowed()
{
    DI_Document* d = GetDocument();
    return d && d->AreInternalPinsAllowed();
}

void DI_Component::SetUserData(CObject* data)
{
    // The component owns its user data. Without the comparison, setting the same object again
    // would delete it and keep the dead pointer.
    if (data != m_userData)
        delete m_userData;
    m_userData = data;
}

CPen* DI_Component::GetPen() const
{
    return m_graphic ? m_graphic->GetPen() : nullptr;
}
CBrush* DI_Component::GetBrush() const
{
    return m_graphic ? m_graphic->GetBrush() : nullptr;
}
CFont* DI_Component::GetFont() const
{
    return m_graphic ? m_graphic->GetFont() : nullptr;
}
DI_ColorEntry* DI_Component::GetPenColor() const
{
    return m_graphic ? m_graphic->GetPenColor() : nullptr;
}
DI_ColorEntry* DI_Component::GetFgColor() const
{
    return m_graphic ? m_graphic->GetFgColor() : nullptr;
}
DI_ColorEntry* DI_Component::GetBgColor() const
{
    return m_graphic ? m_graphic->GetBgColor() : nullptr;
}

void DI_Component::AddDamage(DI_Graphic* graphic)
{
    DI_Document* d = GetDocument();
    if (d && d->GetDamage() && graphic)
        d->GetDamage()->AddArea(graphic);
}

void DI_Component::AddDamage(const CRect& r)
{
    DI_Document* d = GetDocument();
    if (d && d->GetDamage())
        d->GetDamage()->AddArea(r);
}

bool DI_Component::IsRotated() const
{
    if (!m_graphic)
        return false;
    DI_Transformer t;
    m_graphic->TotalTransformation(t);
    return t.Rotated(1e-6f);
}

// The point is where the top left corner of the bounding box should come: a box at (10, 20) moved
// to (15, 18) is moved by (5, -2).
void DI_Component::MoveTo(int x, int y)
{
    const CRect box = GetBoundingRect();
    MoveBy(x - box.left, y - box.top);
}

void DI_Component::MoveBy(int dx, int dy)
{
    // The move is made as an action of the document, so a component that belongs to none stays
    // where it is.
    DI_Document* d = GetDocument();
    if (!d)
        return;
    auto* action =
        new DI_MoveAct(new DI_CompList(this), static_cast<float>(dx), static_cast<float>(dy));
    // An action the document did not execute still belongs to this method; one it did execute must
    // not be touched again.
    if (!d->ExecuteAct(action))
        delete action;
}

// Reports what has to be repainted after a change. m_snapshot is a copy of the graphic from the
// last Update, so it covers the place where the old picture still stands; the graphic itself
// covers the new place. The call belongs after the change and before the component leaves the
// tree, because the document is found through the parent.
void DI_Component::Update()
{
    DI_Document* document = GetDocument();
    DI_Damage* damage = document ? document->GetDamage() : nullptr;
    if (m_snapshot) {
        if (damage) {
            // The snapshot stands where the component stood: under the same parent graphic.
            DI_CompositeGraphic* parent =
                m_graphic ? compositeGraphic(m_graphic->GetParent()) : nullptr;
            if (parent) {
                // The snapshot joins the parent graphic just while its area is measured, so that
                // it is measured in the same surroundings as the component. It has to leave again
                // before it is deleted below, or the parent would keep a dead pointer.
                parent->Append(m_snapshot);
                m_snapshot->SetParent(parent);
                damage->AddArea(m_snapshot);
                parent->Remove(m_snapshot);
                m_snapshot->SetParent(nullptr);
            } else {
                damage->AddArea(m_snapshot);
            }
        }
        delete m_snapshot;
        m_snapshot = nullptr;
    }
    if (!m_graphic)
        return;
    // Renewed even when there is no document, so that the next Update starts from the present
    // geometry.
    m_snapshot = m_graphic->Copy();
    if (damage) {
        damage->AddArea(m_graphic);
        document->DoUpdate();
    }
}

void DI_Component::Draw(CDC* dc)
{
    if (m_visible && m_graphic)
        m_graphic->Draw(dc);
}

void DI_Component::CreateHandles(tav::DiagramViewLink* view)
{
    if (!view || !m_graphic)
        return;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    m_graphic->GetIntBox(x0, y0, x1, y1);
    CPoint corners[4] = {CPoint(x0, y0), CPoint(x1, y0), CPoint(x1, y1), CPoint(x0, y1)};
    // The box is in the drawing's units and the handles are in the view's, so the corners are
    // converted before the handles are made from them.
    view->ToMagnified(corners, 4);
    delete m_handles;
    m_handles = new DI_RubberHandles(nullptr, nullptr, corners, 4, 0, 6);
    view->InitRubberband(m_handles);
}

void DI_Component::DrawHandles(tav::DiagramViewLink* view)
{
    // Handles are made once and then reused at the place they were made for; after a change of
    // place or size ResetHandles has to build new ones.
    if (!m_handles)
        CreateHandles(view);
    if (m_handles)
        m_handles->Draw();
}

void DI_Component::RedrawHandles(tav::DiagramViewLink* view)
{
    if (!m_handles)
        CreateHandles(view);
    if (m_handles)
        m_handles->Redraw();
}

void DI_Component::ResetHandles(tav::DiagramViewLink* view)
{
    delete m_handles;
    m_handles = nullptr;
    CreateHandles(view);
}

void DI_Component::EraseHandles()
{
    if (!m_handles)
        return;
    m_handles->Erase();
    delete m_handles;
    m_handles = nullptr;
}

CBitmap* DI_Component::CreateBitmap(int width, int height, COLORREF background)
{
    if (width < 1 || height < 1 || !m_graphic)
        return nullptr;
    auto picture = std::make_unique<tav::Bitmap>();
    picture->width = width;
    picture->height = height;
    picture->pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    DI_BitmapDC dc(*picture);
    dc.FillSolidRect(CRect(0, 0, width, height), background);
    // A copy is moved and scaled, so the component's own graphic stays as it is. Its corner goes
    // to (0, 0) first, which is the point the scaling below leaves in place.
    std::unique_ptr<DI_Graphic> copy(m_graphic->Copy());
    int left = 0, top = 0, right = 0, bottom = 0;
    copy->GetIntBox(left, top, right, bottom);
    copy->Translate(static_cast<float>(-left), static_cast<float>(-top));
    const int boxWidth = right - left, boxHeight = bottom - top;
    // A picture that fits is not enlarged: the factor is 1. A larger one is shrunk with a tenth to
    // spare: a box 200 wide in a bitmap of 100 gives 100 / 220, about 0.45. The smaller of the two
    // factors serves both directions, so the proportions are kept.
    const float sx = width < boxWidth ? static_cast<float>(width) / (boxWidth * 1.1f) : 1.0f;
    const float sy = height < boxHeight ? static_cast<float>(height) / (boxHeight * 1.1f) : 1.0f;
    const float s = std::min(sx, sy);
    copy->Scale(s, s, 0.0f, 0.0f);
    copy->Draw(&dc);
    return new CBitmap(std::move(picture));
}

int DI_Component::NearestPoint(const CPoint* points, int count, CPoint p)
{
    // An empty or null list also gives 0, so the caller must know that there is a point before
    // using the index. When two points are equally near, the earlier one wins.
    if (count <= 1 || !points)
        return 0;
    int best = 0;
    double bestDistance = DI_Distance(points[0], p);
    for (int i = 1; i < count; ++i) {
        const double d = DI_Distance(points[i], p);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// Carries an action out on this component's own graphic. Actions that cannot be reversed from
// their own values save the old state under this component first; a move and a rotation save
// nothing, since UnapplyAction runs them backwards. For grouping and for front and back the
// component just joins the action's list, which the root composite works on later. An unknown
// action changes nothing and skips Update.
void DI_Component::ApplyAction(DI_Action* action)
{
    if (!m_graphic || !action)
        return;
    if (auto* grid = as<DI_AlignToGridAct>(action)) {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        m_graphic->GetBox(x0, y0, x1, y1);
        grid->AlignComponent(this, x0, y0);
    } else if (auto* brush = as<DI_BrushAct>(action)) {
        // Saved before the new brush is set, after which the old one could no longer be asked for.
        // It is a bare pointer, so the brush must exist for as long as the action can be undone.
        action->SetUndoInfo(this, new DI_UndoValue(asValue(m_graphic->GetBrush())));
        m_graphic->SetBrush(brush->GetBrush());
    } else if (auto* font = as<DI_FontAct>(action)) {
        action->SetUndoInfo(this, new DI_UndoValue(asValue(m_graphic->GetFont())));
        m_graphic->SetFont(font->GetFont());
    } else if (auto* pen = as<DI_PenAct>(action)) {
        action->SetUndoInfo(this, new DI_UndoValue(asValue(m_graphic->GetPen())));
        m_graphic->SetPen(pen->GetPen());
    } else if (auto* mobility = as<DI_MobilityAct>(action)) {
        action->SetUndoInfo(this, new DI_UndoIndexedGraphic(GetMobility(), m_graphic));
        SetMobility(mobility->GetMobility());
    } else if (auto* colour = as<DI_ColorAct>(action)) {
        // The number is saved with the old colour, so that undo puts it back in the same place: 0
        // foreground, 1 background, 2 pen.
        switch (colour->GetWhich()) {
        case 0:
            action->SetUndoInfo(this, new DI_UndoColor(m_graphic->GetFgColor(), 0));
            m_graphic->SetFgColor(colour->GetColor());
            break;
        case 1:
            action->SetUndoInfo(this, new DI_UndoColor(m_graphic->GetBgColor(), 1));
            m_graphic->SetBgColor(colour->GetColor());
            break;
        case 2:
            action->SetUndoInfo(this, new DI_UndoColor(m_graphic->GetPenColor(), 2));
            m_graphic->SetPenColor(colour->GetColor());
            break;
        default:
            break;
        }
    } else if (auto* move = as<DI_MoveAct>(action)) {
        float dx = 0, dy = 0;
        move->GetDelta(dx, dy);
        m_graphic->Translate(dx, dy);
    } else if (auto* scale = as<DI_ScaleAct>(action)) {
        // The whole state is saved instead of being computed back, so a factor of 0, which has no
        // inverse, can be undone too.
        action->SetUndoInfo(this, new DI_UndoGraphic(m_graphic));
        float px = 0, py = 0, sx = 1, sy = 1;
        // The centre is the starting value, and it stays the fixed point if DI_GetHandlePoint sets
        // no other for the reference.
        m_graphic->GetCenter(px, py);
        DI_GetHandlePoint(m_graphic, scale->GetReference(), px, py);
        scale->GetScale(sx, sy);
        m_graphic->Scale(sx, sy, px, py);
    } else if (auto* rotate = as<DI_RotateAct>(action)) {
        float cx = 0, cy = 0;
        m_graphic->GetCenter(cx, cy);
        m_graphic->Rotate(rotate->GetAngle(), cx, cy);
    } else if (auto* align = as<DI_AlignAct>(action)) {
        DI_Component* reference = align->GetReference(this);
        if (reference && reference != this && reference->m_graphic) {
            DI_Alignment mine = AlignTopLeft, its = AlignTopLeft;
            align->GetAlignments(mine, its);
            float bx = 0, by = 0, ax = 0, ay = 0;
            // How far the alignment moves the graphic is known only afterwards, so the centre is
            // measured on both sides of the call. From (10, 10) to (25, 10) the offset (15, 0) is
            // saved, and undo moves by (-15, 0).
            m_graphic->GetCenter(bx, by);
            reference->m_graphic->Align(mine, m_graphic, its);
            m_graphic->GetCenter(ax, ay);
            action->SetUndoInfo(this, new DI_UndoOffset(ax - bx, ay - by));
        }
    } else if (as<DI_GroupAct>(action) || as<DI_FrontAct>(action) || as<DI_BackAct>(action)) {
        if (action->GetCompList())
            action->GetCompList()->AddTail(this);
        return;
    } else {
        return;
    }
    Update();
}

// The counterpart of ApplyAction, tested by the same kinds. A move and a rotation are reversed
// from the action's own values, and the grid alignment is left to the action; the other kinds need
// what was saved under this component and leave the graphic unchanged when nothing was.
void DI_Component::UnapplyAction(DI_Action* action)
{
    if (!m_graphic || !action)
        return;
    DI_UndoInfo* info = action->GetUndoInfo(this);
    if (auto* grid = as<DI_AlignToGridAct>(action)) {
        grid->UnalignComponent(this);
    } else if (as<DI_BrushAct>(action)) {
        if (info)
            m_graphic->SetBrush(asPointer<CBrush>(info));
    } else if (as<DI_FontAct>(action)) {
        if (info)
            m_graphic->SetFont(asPointer<CFont>(info));
    } else if (as<DI_PenAct>(action)) {
        if (info)
            m_graphic->SetPen(asPointer<CPen>(info));
    } else if (as<DI_MobilityAct>(action)) {
        if (auto* saved = dynamic_cast<DI_UndoIndexedGraphic*>(info)) {
            SetMobility(saved->m_index);
            m_graphic->SetGraphicState(saved->m_graphic.get());
        }
    } else if (as<DI_ColorAct>(action)) {
        if (auto* saved = dynamic_cast<DI_UndoColor*>(info)) {
            if (saved->m_which == 0)
                m_graphic->SetFgColor(saved->m_colour);
            else if (saved->m_which == 1)
                m_graphic->SetBgColor(saved->m_colour);
            else if (saved->m_which == 2)
                m_graphic->SetPenColor(saved->m_colour);
        }
    } else if (auto* move = as<DI_MoveAct>(action)) {
        float dx = 0, dy = 0;
        move->GetDelta(dx, dy);
        m_graphic->Translate(-dx, -dy);
    } else if (as<DI_ScaleAct>(action)) {
        if (auto* saved = dynamic_cast<DI_UndoGraphic*>(info))
            m_graphic->SetGraphicState(saved->m_graphic.get());
    } else if (auto* rotate = as<DI_RotateAct>(action)) {
        float cx = 0, cy = 0;
        m_graphic->GetCenter(cx, cy);
        m_graphic->Rotate(-rotate->GetAngle(), cx, cy);
    } else if (as<DI_AlignAct>(action)) {
        if (auto* offset = dynamic_cast<DI_UndoOffset*>(info))
            m_graphic->Translate(-offset->m_x, -offset->m_y);
    } else {
        return;
    }
    Update();
}

// Picks the rubberband by the type of the tool and hands it to a new DI_DragManip, which belongs
// to the caller. The bounding box is converted to magnified coordinates first, since the point of
// the event is used beside it. A tool of another type gives null.
DI_Manipulator* DI_Component::CreateManipulator(tav::DiagramViewLink* view,
                                                s_event* event,
                                                DI_Transformer* transformer,
                                                DI_Tool* tool)
{
    if (!view || !event || !tool)
        return nullptr;
    CPoint p(event->x, event->y);
    CRect box = GetBoundingRect();
    view->ToMagnified(&box);
    const int cx = DI_RoundFloat((box.left + box.right) / 2.0f);
    const int cy = DI_RoundFloat((box.top + box.bottom) / 2.0f);
    if (dynamic_cast<DI_CompTool*>(tool)) {
        // Placing a copy: a rectangle of the component's size follows the mouse from the press.
        if (DI_Selection* selection = view->GetSelection())
            selection->Clear();
        view->linkConstrain(p);
        auto* band = new DI_RubberMovingRect(nullptr, nullptr, p.x, p.y, p.x + box.Width(),
                                             p.y + box.Height(), p.x, p.y);
        return new DI_DragManip(view, band, transformer, tool, 16, true);
    }
    if (dynamic_cast<DI_MoveTool*>(tool)) {
        view->linkConstrain(p);
        CRect all;
        // A move takes the whole selection along, so the band spans all of it; this component's
        // box serves when nothing is selected.
        if (DI_Selection* selection = view->GetSelection(); selection && !selection->IsEmpty())
            selection->GetBoundingRect(all);
        else
            all = GetBoundingRect();
        view->ToMagnified(&all);
        auto* band = new DI_RubberMovingRect(nullptr, nullptr, all.left, all.top, all.right,
                                             all.bottom, p.x, p.y);
        return new DI_DragManip(view, band, transformer, tool, 24, true);
    }
    if (dynamic_cast<DI_ScaleTool*>(tool)) {
        view->linkConstrain(p);
        auto* band = new DI_RubberScalingRect(nullptr, nullptr, box.left, box.top, box.right,
                                              box.bottom, cx, cy);
        return new DI_DragManip(view, band, transformer, tool, 16, true);
    }
    if (dynamic_cast<DI_StretchTool*>(tool)) {
        view->linkConstrain(p);
        const int l = box.left, t = box.top, r = box.right, b = box.bottom;
        // The box is cut in thirds. For one from 0 to 90 both ways, a press at (45, 5) lies in the
        // middle column but not in the middle row, so the direction is 1. The nearer half decides
        // the grabbed corner: here (90, 0), with (0, 90) fixed. A press in a corner third or in
        // the very middle gives direction 8.
        const bool middleColumn = (r + 2 * l) / 3 < p.x && p.x < (l + 2 * r) / 3;
        const bool middleRow = (b + 2 * t) / 3 < p.y && p.y < (t + 2 * b) / 3;
        const int fixedX = p.x < (l + r) / 2 ? r : l;
        const int fixedY = p.y < (t + b) / 2 ? b : t;
        const int grabbedX = fixedX == r ? l : r;
        const int grabbedY = fixedY == b ? t : b;
        const int direction = middleColumn && !middleRow ? 1 : (middleRow && !middleColumn ? 2 : 8);
        auto* band = new DI_RubberRect(nullptr, nullptr, fixedX, fixedY, grabbedX, grabbedY);
        return new DI_DragManip(view, band, transformer, tool, 16 + direction, grabbedX, grabbedY,
                                true);
    }
    if (dynamic_cast<DI_RotateTool*>(tool)) {
        view->linkConstrain(p);
        auto* band = new DI_RubberRotatingRect(nullptr, nullptr, box.left, box.top, box.right,
                                               box.bottom, p.x, p.y, cx, cy);
        return new DI_DragManip(view, band, transformer, tool, 16, true);
    }
    return nullptr;
}

// Turns a finished drag into a new action for the caller to execute or delete. A band's definition
// is where the drag began and its current points are where it stands now. The result is null for a
// manipulator that is no drag, and for a band that does not fit the tool.
DI_Action* DI_Component::InterpretManipulator(DI_Manipulator* manipulator)
{
    auto* drag = dynamic_cast<DI_DragManip*>(manipulator);
    DI_Tool* tool = drag ? drag->GetTool() : nullptr;
    tav::DiagramViewLink* view = drag ? drag->GetView() : nullptr;
    if (!tool)
        return nullptr;
    DI_Transformer* t = drag->GetTransformer();
    if (dynamic_cast<DI_CompTool*>(tool)) {
        auto* band = dynamic_cast<DI_RubberRect*>(drag->GetRubberband());
        DI_Component* copy = Clone();
        if (!band || !copy || !copy->m_graphic) {
            delete copy;
            return nullptr;
        }
        CPoint a, b;
        band->GetCurrent(a, b);
        // The copy is placed by its centre. A band from (100, 100) to (140, 120) has its centre at
        // (120, 110); with no transformer, a copy centred on (20, 10) is moved by (100, 100).
        float x = (a.x + b.x) / 2.0f;
        float y = (a.y + b.y) / 2.0f;
        if (t)
            t->InvTransform(x, y, x, y);
        float cx = 0, cy = 0;
        copy->m_graphic->GetCenter(cx, cy);
        copy->m_graphic->Translate(x - cx, y - cy);
        return new DI_PasteAct(view, new DI_CompList(copy));
    }
    if (dynamic_cast<DI_MoveTool*>(tool)) {
        auto* band = dynamic_cast<DI_RubberTwoPoint*>(drag->GetRubberband());
        if (!band)
            return nullptr;
        CPoint d0, d1, c0, c1;
        band->GetDefinition(d0, d1);
        band->GetCurrent(c0, c1);
        float x0 = static_cast<float>(d0.x), y0 = static_cast<float>(d0.y);
        float x1 = static_cast<float>(c0.x), y1 = static_cast<float>(c0.y);
        // Both points are taken back into the drawing before they are subtracted: under a
        // transformer that doubles, a drag of 100 becomes a move of 50.
        if (t) {
            t->InvTransform(x0, y0, x0, y0);
            t->InvTransform(x1, y1, x1, y1);
        }
        return new DI_MoveAct(view, x1 - x0, y1 - y0);
    }
    if (dynamic_cast<DI_ScaleTool*>(tool)) {
        auto* band = dynamic_cast<DI_RubberScalingRect*>(drag->GetRubberband());
        if (!band)
            return nullptr;
        const auto f = static_cast<float>(band->GetScaling());
        return new DI_ScaleAct(view, f, f, AlignCenter);
    }
    if (dynamic_cast<DI_StretchTool*>(tool)) {
        auto* band = dynamic_cast<DI_RubberRect*>(drag->GetRubberband());
        if (!band)
            return nullptr;
        CPoint fixed, grabbed, a, b;
        band->GetDefinition(fixed, grabbed);
        band->GetCurrent(a, b);
        // The reference is the corner that stays in place, the one opposite the grabbed corner.
        // With y growing downwards, fixed (0, 90) and grabbed (90, 0) leave both tests false and
        // give the bottom left.
        int reference = AlignBottomLeft;
        if (grabbed.x < fixed.x)
            reference = fixed.y < grabbed.y ? AlignTopRight : AlignBottomRight;
        else if (fixed.y < grabbed.y)
            reference = AlignTopLeft;
        const int w0 = grabbed.x - fixed.x, h0 = grabbed.y - fixed.y;
        // The factor is the present size over the first one: 90 dragged out to 120 gives 1.33.
        // Both differences carry a sign, so grabbing on the left also gives a positive factor
        // until the band is pulled across the fixed corner. A width of 0 has no ratio and keeps
        // the factor 1.
        const float sx = w0 ? static_cast<float>(b.x - a.x) / static_cast<float>(w0) : 1.0f;
        const float sy = h0 ? static_cast<float>(b.y - a.y) / static_cast<float>(h0) : 1.0f;
        return new DI_ScaleAct(view, sx, sy, reference);
    }
    if (dynamic_cast<DI_RotateTool*>(tool)) {
        auto* band = dynamic_cast<DI_RubberRotatingRect*>(drag->GetRubberband());
        if (!band)
            return nullptr;
        return new DI_RotateAct(view, static_cast<float>(band->GetCurrentAngle()));
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Component records

std::int32_t DI_Component::LowestCompVersion()
{
    return s_lowestCompVersion;
}

void DI_Component::ResetLowestCompVersion()
{
    s_lowestCompVersion = 7;
}

// Settles the stored ID with the catalogue. If a component with ID 40 is read while another one
// with 40 is registered, the one being read gets a new number; otherwise its own number is
// registered.
void DI_Component::ReconcileID()
{
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    if (!catalog)
        return;
    DI_Component* registered = catalog->FindComponent(m_id);
    if (registered && registered != this) {
        // The stored ID is taken by a component of this process: take a fresh one.
        m_id = 0;
        // Finds a new number only because m_id has just been set to 0; GetID returns any other
        // value unchanged.
        GetID();
    } else {
        catalog->RegisterComponent(this, m_id);
    }
}

// Handles the part of a record that the component kinds share: version, user data, ID and flags.
// The archive has no field names, so a field added or moved in the storing branch needs a new
// version and a matching case in the reading branch.
void DI_Component::SerializeHead(CArchive& ar)
{
    if (ar.IsStoring()) {
        DI_Component* parent = GetParent();
        DI_Document* document = parent ? parent->GetDocument() : GetDocument();
        // A promoted document is written as version 7. Otherwise the lowest version read is kept
        // but raised to at least 6: after reading a record of version 3, records go out as version
        // 6, which has no visible flag.
        std::int32_t version =
            (document && document->PromoteDocVersionToCurrent()) ? 7 : s_lowestCompVersion;
        if (version <= 6)
            version = 6;
        ar << version;
        CObject* data = m_userData;
        if (data && !data->GetRuntimeClass()->m_pfnCreateObject)
            data = nullptr; // an object that cannot be read back is not written
        ar.WriteObject(data);
        ar << m_id;
        ar << static_cast<std::uint16_t>(m_stretchable) << static_cast<std::uint16_t>(m_moveable)
           << static_cast<std::uint16_t>(m_labelSelectable)
           << static_cast<std::uint16_t>(m_selectable);
        if (version >= 7)
            ar << static_cast<std::uint16_t>(m_visible);
        ReconcileID();
        return;
    }
    // Nothing is taken from the archive here: an old file's record has no head, so reading even a
    // version would eat into the data that follows.
    if (DI_Document::IsOldFile()) {
        SetUserData(nullptr);
        m_id = 0;
        ReconcileID();
        return;
    }
    std::int32_t version = 0;
    ar >> version;
    s_lowestCompVersion = std::min(s_lowestCompVersion, version);
    DI_Document::SetCompVersion(version);
    int type = DI_Document::DocType();
    // While bit 8 is set in the document type, the first component record settles the type.
    // Version 2 asks the user, and yes adds bit 2, no adds bit 4; other versions add bit 2. A type
    // of 9 thus becomes 3 or 5. Bit 8 is cleared, so later records do not ask again. ReadPoints
    // uses bit 2 to choose 16-bit coordinates.
    if (type & 8) {
        type &= ~8;
        if (version == 2) {
            const tav::MsgAnswer answer =
                tav::host().messageBox("Was this file or toolbox created in Windows 3.1 (16-bit)?",
                                       "", tav::MbYesNo | tav::MbIconQuestion);
            type |= answer == tav::IdYes ? 2 : 4;
        } else {
            type |= 2;
        }
        DI_Document::SetDocType(type);
    }
    std::unique_ptr<CObject> data(ar.ReadObject(nullptr));
    // A drawing object kept as user data is this component's: a link list of a damaged file that
    // names it later must not make it an orphan of the read.
    if (!tav::UnclaimedLinkEnds::Own(dynamic_cast<const DI_Component*>(data.get())))
        ar.fail(CArchiveException::badIndex, "a drawing object named twice in its file");
    SetUserData(data.release());
    auto word = [&ar]() {
        std::uint16_t w = 0;
        ar >> w;
        return static_cast<int>(w);
    };
    // Up to version 1 there is no ID and no flag, and version 2 adds the ID. Versions 3 to 5 mix
    // the flags with words that have no use here but must still be read, or all that follows would
    // be shifted: after the ID, version 5 has seven words and version 6 has four. The visible flag
    // comes with version 7 and the hidden flag with version 8.
    if (version <= 1) {
        m_id = 0;
        m_stretchable = m_moveable = m_labelSelectable = m_selectable = 1;
    } else if (version == 2) {
        ar >> m_id;
        m_stretchable = m_moveable = m_labelSelectable = m_selectable = 1;
    } else if (version <= 5) {
        ar >> m_id;
        word();
        m_stretchable = word();
        m_moveable = word();
        m_labelSelectable = word();
        word();
        m_selectable = word();
        if (version == 5)
            word();
    } else if (version <= 8) {
        ar >> m_id;
        m_stretchable = word();
        m_moveable = word();
        m_labelSelectable = word();
        m_selectable = word();
        if (version >= 7)
            m_visible = word();
        if (version >= 8)
            m_hidden = word();
    }
    ReconcileID();
}

void DI_Component::Serialize(CArchive& ar)
{
    SerializeHead(ar);
    // A plain component carries its graphic in its record; the component kinds with records of
    // their own write their geometry themselves.
    if (GetRuntimeClass() != TAV_RUNTIME_CLASS(DI_Component))
        return;
    DI_Catalog& catalog = globalCatalog();
    if (ar.IsStoring()) {
        tav::writeGraphic(ar, catalog, m_graphic);
        return;
    }
    DI_Graphic* graphic = tav::readGraphic(ar, catalog);
    // The new graphic is complete before the old one goes, so a read that fails leaves the
    // component with the graphic it had.
    delete m_graphic;
    SetGraphic(graphic);
}

// Count and coordinates are written in 32 bits. ReadPoints expects this form when the file is not
// an old one and bit 2 of the document type is clear.
void DI_Component::WritePoints(const CPoint* points, int count, CArchive& ar)
{
    ar << static_cast<std::int32_t>(count);
    for (int i = 0; i < count; ++i)
        ar << static_cast<std::int32_t>(points[i].x) << static_cast<std::int32_t>(points[i].y);
}

// The size of the count depends on whether the file is old, and the size of the coordinates on bit
// 2 of the document type; the two are decided apart. The new array belongs to the caller, who
// frees it with delete[].
void DI_Component::ReadPoints(CArchive& ar, CPoint*& points, int& count)
{
    if (DI_Document::IsOldFile()) {
        std::uint16_t n = 0;
        ar >> n;
        count = n;
    } else {
        std::int32_t n = 0;
        ar >> n;
        // Keeps a damaged count from asking for a huge array: 1000000 points pass, 1000001 do not.
        if (n < 0 || n > 1000000)
            ar.fail(CArchiveException::genericException,
                    "a point list of " + std::to_string(n) + " points");
        count = n;
    }
    // At least one element is allocated, so points is not null even for a count of 0. The holder
    // frees the array if a read fails half way, and points is set only after the last one has been
    // read.
    std::unique_ptr<CPoint[]> read(new CPoint[std::max(count, 1)]);
    const bool words = (DI_Document::DocType() & 2) != 0;
    for (int i = 0; i < count; ++i) {
        if (words) {
            std::uint16_t x = 0, y = 0;
            ar >> x >> y;
            read[i] = CPoint(x, y);
        } else {
            std::int32_t x = 0, y = 0;
            ar >> x >> y;
            read[i] = CPoint(x, y);
        }
    }
    points = read.release();
}

// ---------------------------------------------------------------------------------------------
// DI_Composite: the child list

DI_Composite::DI_Composite(DI_Graphic* model)
    : DI_Component(nullptr)
    , m_children(new DI_CompList())
{
    // A composite gets its graphic here, whatever model is; the other methods use
    // compositeGraphic(m_graphic) without a null test and rely on that. model just lends its
    // drawing state.
    auto* graphic = new DI_CompositeGraphic();
    if (model)
        graphic->SetGraphicState(model);
    SetGraphic(graphic);
}

DI_Composite::~DI_Composite()
{
    DI_Document* document = GetDocument();
    // Each child is taken out before it is deleted, since its destructor would otherwise look up
    // this parent and remove itself from the list. Outside the tree it no longer finds the
    // document through the root, so it is given the document directly; its destructor needs it to
    // clear the history.
    while (DI_Component* child = RemoveFirst()) {
        child->SetDocument(document);
        delete child;
    }
    delete m_children;
    m_children = nullptr;
}

// Counts from the head; a null position, or one from another list, gives -1.
int DI_Composite::indexOf(POSITION pos) const
{
    int index = 0;
    for (POSITION p = m_children->GetHeadPosition(); p; ++index) {
        if (p == pos)
            return index;
        m_children->GetNext(p);
    }
    return -1;
}

DI_Component* DI_Composite::First() const
{
    return m_children->IsEmpty() ? nullptr : static_cast<DI_Component*>(m_children->GetHead());
}

DI_Component* DI_Composite::Last() const
{
    return m_children->IsEmpty() ? nullptr : static_cast<DI_Component*>(m_children->GetTail());
}

// The child is handed over, not deleted: from here on it belongs to the caller, and the same goes
// for RemoveLast.
DI_Component* DI_Composite::RemoveFirst()
{
    if (m_children->IsEmpty())
        return nullptr;
    POSITION pos = m_children->GetHeadPosition();
    DI_Component* child = GetAt(pos);
    RemoveAt(pos);
    return child;
}

DI_Component* DI_Composite::RemoveLast()
{
    if (m_children->IsEmpty())
        return nullptr;
    POSITION pos = m_children->GetTailPosition();
    DI_Component* child = GetAt(pos);
    RemoveAt(pos);
    return child;
}

void DI_Composite::PrependList(CObList* list)
{
    if (!list)
        return;
    // Starts at the tail so that the list keeps its order at the front: A, B put before X, Y gives
    // A, B, X, Y.
    for (POSITION pos = list->GetTailPosition(); pos;)
        Prepend(static_cast<DI_Component*>(list->GetPrev(pos)));
}

POSITION DI_Composite::Prepend(DI_Component* child)
{
    if (!child)
        return nullptr;
    // The graphic goes to the same end of the graphic list as the child does in m_children.
    // Drawing walks m_children while PickTop searches the graphics, so the two orders have to
    // agree. A child without a graphic stands in m_children alone.
    if (child->GetGraphic())
        compositeGraphic(m_graphic)->Prepend(child->GetGraphic());
    Adopt(child, this);
    return m_children->AddHead(child);
}

void DI_Composite::AppendList(CObList* list)
{
    if (!list)
        return;
    for (POSITION pos = list->GetHeadPosition(); pos;)
        Append(static_cast<DI_Component*>(list->GetNext(pos)));
}

POSITION DI_Composite::Append(DI_Component* child)
{
    if (!child)
        return nullptr;
    if (child->GetGraphic())
        compositeGraphic(m_graphic)->Append(child->GetGraphic());
    Adopt(child, this);
    return m_children->AddTail(child);
}

// The children are released, not deleted, so whoever calls this must hold them some other way.
void DI_Composite::RemoveAll()
{
    while (!IsEmpty())
        RemoveLast();
}

POSITION DI_Composite::GetHeadPosition() const
{
    return m_children->GetHeadPosition();
}

POSITION DI_Composite::GetTailPosition() const
{
    return m_children->GetTailPosition();
}

DI_Component* DI_Composite::GetNext(POSITION& pos) const
{
    // Clearing the position ends a caller's loop that still holds one after the last child has
    // gone.
    if (m_children->IsEmpty()) {
        pos = nullptr;
        return nullptr;
    }
    return static_cast<DI_Component*>(m_children->GetNext(pos));
}

DI_Component* DI_Composite::GetPrev(POSITION& pos) const
{
    if (m_children->IsEmpty()) {
        pos = nullptr;
        return nullptr;
    }
    return static_cast<DI_Component*>(m_children->GetPrev(pos));
}

DI_Component* DI_Composite::GetAt(POSITION pos) const
{
    return m_children->IsEmpty() ? nullptr : static_cast<DI_Component*>(m_children->GetAt(pos));
}

void DI_Composite::SetAt(POSITION pos, DI_Component* child)
{
    if (!child)
        return;
    // The new child takes the old one's place in both lists, and the old one's handles are erased
    // while it is still here. If the new child has no graphic, the old graphic is simply taken
    // out. The old child is detached but not deleted.
    DI_Component* old = GetAt(pos);
    if (old) {
        old->EraseHandles();
        const int index = compositeGraphic(m_graphic)->Find(old->GetGraphic());
        Adopt(old, nullptr);
        if (index >= 0 && child->GetGraphic())
            compositeGraphic(m_graphic)->SetAt(index, child->GetGraphic());
        else if (index >= 0)
            compositeGraphic(m_graphic)->RemoveAt(index);
        if (old->GetGraphic())
            old->GetGraphic()->SetParent(nullptr);
    }
    Adopt(child, this);
    m_children->SetAt(pos, child);
}

void DI_Composite::RemoveAt(POSITION pos)
{
    // Read before the node is removed, because the position is of no use afterwards. The child
    // stays alive without a parent.
    DI_Component* child = GetAt(pos);
    if (!child)
        return;
    m_children->RemoveAt(pos);
    if (child->GetGraphic())
        compositeGraphic(m_graphic)->Remove(child->GetGraphic());
    Adopt(child, nullptr);
}

void DI_Composite::Remove(DI_Component* child)
{
    if (POSITION pos = Find(child))
        RemoveAt(pos);
}

POSITION DI_Composite::InsertBefore(POSITION pos, DI_Component* child)
{
    if (!child)
        return nullptr;
    // A null position means the front here; in InsertAfter it means the back.
    if (!pos)
        return Prepend(child);
    // The graphic list is addressed by index and the child list by position. Looking up the
    // sibling's graphic turns one into the other, so the new graphic lands beside the same
    // neighbour as the child.
    const int index = compositeGraphic(m_graphic)->Find(GetAt(pos)->GetGraphic());
    if (child->GetGraphic())
        compositeGraphic(m_graphic)->InsertBefore(index, child->GetGraphic());
    Adopt(child, this);
    return m_children->InsertBefore(pos, child);
}

POSITION DI_Composite::InsertAfter(POSITION pos, DI_Component* child)
{
    if (!child)
        return nullptr;
    if (!pos)
        return Append(child);
    const int index = compositeGraphic(m_graphic)->Find(GetAt(pos)->GetGraphic());
    if (child->GetGraphic())
        compositeGraphic(m_graphic)->InsertAfter(index, child->GetGraphic());
    Adopt(child, this);
    return m_children->InsertAfter(pos, child);
}

POSITION DI_Composite::Find(DI_Component* child, POSITION after) const
{
    if (!child || m_children->IsEmpty())
        return nullptr;
    return m_children->Find(child, after);
}

POSITION DI_Composite::FindIndex(int index) const
{
    return m_children->IsEmpty() ? nullptr : m_children->FindIndex(index);
}

int DI_Composite::GetCount() const
{
    return m_children->GetCount();
}

bool DI_Composite::IsEmpty() const
{
    return m_children->IsEmpty();
}

void DI_Composite::PushDownState()
{
    compositeGraphic(m_graphic)->PushDownState();
}

DI_Component* DI_Composite::Clone()
{
    auto* copy = new DI_Composite(m_graphic);
    // Append ignores null, so a child that cannot be cloned is left out of the copy.
    for (POSITION pos = GetHeadPosition(); pos;)
        copy->Append(GetNext(pos)->Clone());
    return copy;
}

void DI_Composite::Draw(CDC* dc)
{
    // Drawn from head to tail, so a later child covers an earlier one and the tail is on top.
    for (POSITION pos = GetHeadPosition(); pos;) {
        DI_Component* child = GetNext(pos);
        if (!child->GetHiddenFlag())
            child->Draw(dc);
    }
}

void DI_Composite::SetMobility(int mobility)
{
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNext(pos)->SetMobility(mobility);
}

// ---- picking ----

DI_Selection* DI_Composite::GetChildren()
{
    // The selection is new and belongs to the caller, as with the pick methods below. It has no
    // view, so deleting it does not erase handles on the screen.
    auto* result = new DI_Selection();
    result->SetTo(m_children);
    return result;
}

DI_Selection* DI_Composite::PickTop(const CPoint& p)
{
    auto* result = new DI_Selection();
    // The search runs over the graphics, and the tag leads from the one that was hit back to its
    // component. A miss gives an empty selection, not null.
    if (DI_Component* owner = GetGraphicOwner(m_graphic->FindLastAt(p)))
        result->AddTail(owner);
    return result;
}

DI_Selection* DI_Composite::PickAll(const CPoint& p)
{
    auto* result = new DI_Selection();
    // The hits come in drawing order, so the topmost one is the last in the result.
    for (POSITION pos = GetHeadPosition(); pos;) {
        DI_Component* child = GetNext(pos);
        if (child->GetGraphic() && child->GetGraphic()->Contains(p))
            result->AddTail(child);
    }
    return result;
}

DI_Selection* DI_Composite::PickTopTouching(CRect* r)
{
    auto* result = new DI_Selection();
    if (DI_Component* owner = GetGraphicOwner(m_graphic->FindLastTouching(*r)))
        result->AddTail(owner);
    return result;
}

DI_Selection* DI_Composite::PickBottomTouching(CRect* r)
{
    auto* result = new DI_Selection();
    if (DI_Component* owner = GetGraphicOwner(m_graphic->FindFirstTouching(*r)))
        result->AddTail(owner);
    return result;
}

DI_Selection* DI_Composite::PickAllTouching(CRect* r)
{
    auto* result = new DI_Selection();
    for (POSITION pos = GetHeadPosition(); pos;) {
        DI_Component* child = GetNext(pos);
        if (child->GetGraphic() && child->GetGraphic()->Intersects(*r))
            result->AddTail(child);
    }
    return result;
}

DI_Selection* DI_Composite::PickAllInside(CRect* r)
{
    auto* result = new DI_Selection();
    for (POSITION pos = GetHeadPosition(); pos;) {
        DI_Component* child = GetNext(pos);
        if (child->GetGraphic() && DI_RectInRect(child->GetBoundingRect(), *r))
            result->AddTail(child);
    }
    return result;
}

DI_Connector* DI_Composite::FindConnector(CRect* r)
{
    // Searched from the tail, so where connectors overlap, the one drawn on top is found.
    for (POSITION pos = GetTailPosition(); pos;)
        if (DI_Connector* found = GetPrev(pos)->FindConnector(r))
            return found;
    return nullptr;
}

DI_Connector* DI_Composite::FindPin(int x, int y, int, tav::DiagramViewLink* view)
{
    // Tried in two stages. A connector touched by the square of 6 units to each side decides the
    // matter: a free one is returned and one with links gives null. If the square touches none,
    // the nearest one found among the children is returned, however far away it is.
    const int tolerance = 6;
    CRect r(x - tolerance, y - tolerance, x + tolerance, y + tolerance);
    DI_Connector* found = FindConnector(&r);
    if (found && !found->GetLinks()->IsEmpty())
        return nullptr; // a taken pin is not offered
    if (DI_Document* document = GetDocument())
        document->AllowInternalPins(0);
    if (found)
        return found;
    DI_Connector* best = nullptr;
    // Negative as long as there is no candidate, so the first is taken at any distance; after that
    // a candidate must be strictly nearer to replace it.
    double bestDistance = -1.0;
    auto consider = [&](DI_Connector* candidate) {
        if (!candidate || !candidate->GetGraphic())
            return;
        float cx = 0, cy = 0;
        candidate->GetGraphic()->GetCenter(cx, cy);
        const double d =
            DI_Distance(CPoint(x, y), CPoint(static_cast<int>(cx), static_cast<int>(cy)));
        if (bestDistance < 0 || d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    };
    for (POSITION pos = GetHeadPosition(); pos;) {
        DI_Component* c = GetNext(pos);
        if (auto* connector = dynamic_cast<DI_Connector*>(c))
            consider(connector);
        else if (auto* composite = dynamic_cast<DI_Composite*>(c))
            consider(composite->FindPin(x, y, 0, view));
    }
    return best;
}

// ---- helpers of the structural edits ----

DI_Component* DI_PrevSibling(DI_Component* component)
{
    auto* parent = component ? dynamic_cast<DI_Composite*>(component->GetParent()) : nullptr;
    if (!parent || parent->IsEmpty())
        return nullptr;
    POSITION pos = parent->Find(component);
    if (!pos)
        return nullptr;
    // Steps one back and leaves null in front of the first child. The first child therefore gives
    // null, the same answer as a component outside a composite.
    parent->GetPrev(pos);
    return pos ? parent->GetAt(pos) : nullptr;
}

CRect DI_UnionRect(const CRect& a, const CRect& b)
{
    // An empty rectangle gets no special treatment: (0, 0, 0, 0) joined with (10, 10, 20, 20)
    // gives (0, 0, 20, 20). Callers have to leave empty ones out themselves.
    return CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom));
}

void DI_Composite::SelectOnly(DI_Component* component, tav::DiagramViewLink* view)
{
    DI_Selection* selection = view ? view->GetSelection() : nullptr;
    if (!selection)
        return;
    selection->Clear();
    if (component)
        selection->AddTail(component);
}

void DI_Composite::SelectList(CObList* list, tav::DiagramViewLink* view)
{
    DI_Selection* selection = view ? view->GetSelection() : nullptr;
    if (!selection)
        return;
    selection->Clear();
    if (list)
        for (POSITION pos = list->GetHeadPosition(); pos;)
            selection->AddTail(list->GetNext(pos));
}

// Remembers a place as the sibling just before it, null for the first child. It has to be called
// while the component is still in its parent. With A, B, C and B, C taken out in turn, B records
// A, and then C also records A, because B has gone by then.
void DI_Composite::RecordPosition(DI_Component* component, DI_Action* action)
{
    action->SetUndoInfo(component, new DI_UndoValue(asValue(DI_PrevSibling(component))));
}

// Takes the component out of whatever composite holds it now and puts it behind the recorded
// sibling, or at the front if there is none or it is not a child here. Because the record
// describes the list at one moment, several components must be restored in the reverse of the
// order in which they were recorded.
void DI_Composite::RestorePosition(DI_Component* component, DI_Action* action)
{
    DI_Component* sibling = asPointer<DI_Component>(action->GetUndoInfo(component));
    if (auto* parent = dynamic_cast<DI_Composite*>(component->GetParent()))
        parent->Remove(component);
    POSITION pos = sibling ? Find(sibling) : nullptr;
    if (pos)
        InsertAfter(pos, component);
    else
        Prepend(component);
}

void DI_Composite::GroupInto(CObList* list, DI_Composite* group, DI_Action* action)
{
    if (!list || list->IsEmpty())
        return;
    // The group goes right behind the last element of the list, so it takes that element's height
    // in the drawing.
    auto* tail = static_cast<DI_Component*>(list->GetTail());
    if (POSITION pos = Find(tail))
        InsertAfter(pos, group);
    else
        Append(group);
    std::vector<DI_Component*> labels;
    // Going from the tail and prepending keeps the members' order inside the group. Of A, B, C the
    // last records B, the middle one A and the first null, so undo has to start from the head.
    for (POSITION pos = list->GetTailPosition(); pos;) {
        auto* c = static_cast<DI_Component*>(list->GetPrev(pos));
        if (dynamic_cast<DI_SymbolTextComp*>(c)) {
            labels.push_back(c);
            continue;
        }
        RecordPosition(c, action);
        Remove(c);
        group->Prepend(c);
    }
    // Labels are not grouped by themselves. They are struck from the list once the walk is over,
    // so that undo does not try to restore components that have no record.
    for (DI_Component* label : labels)
        list->RemoveAt(list->Find(label));
}

void DI_Composite::Dissolve(DI_Composite* group, CObList* released, DI_Action* action)
{
    if (!group || group->IsEmpty())
        return;
    POSITION where = Find(group);
    // The members' states, and then the group's, are saved before PushDownState runs; saved later
    // they would already contain its changes, and undo would bring those back.
    for (POSITION pos = group->GetHeadPosition(); pos;) {
        DI_Component* c = group->GetNext(pos);
        action->SetUndoInfo(c, new DI_UndoGroupMember(group, c->GetGraphic()));
    }
    action->SetUndoInfo(group, new DI_UndoGraphic(group->GetGraphic()));
    group->PushDownState();
    // Inserted one by one in front of the group, the members keep their order and its height: X,
    // G(A, B), Y becomes X, A, B, Y. The group is then taken out but not deleted, since undo fills
    // it again.
    while (DI_Component* c = group->RemoveFirst()) {
        InsertBefore(where, c);
        c->Update();
        released->AddTail(c);
    }
    RemoveAt(where);
}

void DI_Composite::rejoinCutLinks(DI_CompList* list, tav::DiagramViewLink* view)
{
    // A cut link and the cut unit it was attached to go to the clipboard connected.
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        auto* link = dynamic_cast<DI_LinkComp*>(list->At(pos));
        if (!link)
            continue;
        DI_PinComp* sourceEnd = nullptr;
        DI_PinComp* targetEnd = nullptr;
        link->GetConnectors(sourceEnd, targetEnd);
        DI_Component *sourcePin = nullptr, *targetPin = nullptr;
        DI_Component *sourceUnit = nullptr, *targetUnit = nullptr;
        link->GetRemembered(sourcePin, targetPin, sourceUnit, targetUnit);
        // An end is joined again only when it remembers a pin and the unit of that pin was cut
        // along with it. An end whose unit stays in the diagram is left open.
        if (sourceEnd && sourcePin && list->Includes(sourceUnit)) {
            DI_ConnectAct connect(view, sourceEnd, sourcePin);
            connect.Execute();
        }
        if (targetEnd && targetPin && list->Includes(targetUnit)) {
            DI_ConnectAct connect(view, targetEnd, targetPin);
            connect.Execute();
        }
        // Cleared once used, so that the link does not hold on to pins and units that may be
        // deleted later.
        link->SetRemembered(nullptr, nullptr, nullptr, nullptr);
    }
}

void DI_Composite::scaleFixedPoint(DI_ScaleAct* scale, float& px, float& py)
{
    if (!m_graphic)
        return;
    // Sets the point before it is refined, so the centre is used when the reference gives no
    // other.
    m_graphic->GetCenter(px, py);
    DI_GetHandlePoint(m_graphic, scale->GetReference(), px, py);
}

bool DI_Composite::isRootFor(DI_Action* action)
{
    // Tells whether this composite is the top of the action's view, where the structural edits
    // take place. An action without a view has no root, so such edits are not made for it.
    tav::DiagramViewLink* view = action->GetView();
    return view && view->GetRootComponent() == this;
}

// ---- structural edits ----

void DI_Composite::ApplyAction(DI_Action* action)
{
    if (!action)
        return;
    tav::DiagramViewLink* view = action->GetView();
    DI_Document* document = GetDocument();
    const bool root = isRootFor(action);
    auto doUpdate = [document] {
        if (document)
            document->DoUpdate();
    };
    if (as<DI_AlignToGridAct>(action)) {
        DI_Component::ApplyAction(action);
    } else if ((as<DI_DeleteAct>(action) || as<DI_CutAct>(action)) && !root) {
        // Below the root a delete or cut is passed down, so that children can react to it; taking
        // components out of the tree is left to the root's branch further on. This test must
        // therefore stand before that one.
        for (POSITION pos = GetHeadPosition(); pos;)
            GetNext(pos)->ApplyAction(action);
    } else if (auto* move = as<DI_MoveAct>(action)) {
        DI_Component::ApplyAction(action);
        float dx = 0, dy = 0;
        move->GetDelta(dx, dy);
        DI_MoveConnectorLinks(this, dx, dy, action->GetCompList());
    } else if (auto* scale = as<DI_ScaleAct>(action)) {
        float px = 0, py = 0, sx = 1, sy = 1;
        // The fixed point is read before the graphic is scaled, since scaling can move the centre
        // and the handles. The links are scaled about this same point, so their ends stay with the
        // pins.
        scaleFixedPoint(scale, px, py);
        scale->GetScale(sx, sy);
        DI_ScaleConnectorLinks(this, px, py, sx, sy, scale->GetReference(), action->GetCompList());
        DI_Component::ApplyAction(action);
    } else if (auto* rotate = as<DI_RotateAct>(action)) {
        float cx = 0, cy = 0;
        if (m_graphic)
            m_graphic->GetCenter(cx, cy);
        DI_RotateConnectorLinks(this, rotate->GetAngle(), cx, cy, action->GetCompList());
        DI_Component::ApplyAction(action);
    } else if (as<DI_DeleteAct>(action) || as<DI_CutAct>(action)) {
        // The first run has no list yet: a cut builds one in Prepare and a delete copies the
        // selection. A copy is needed because the selection is cleared below. On a redo the list
        // is still there and is used again.
        if (!action->GetCompList()) {
            if (as<DI_CutAct>(action))
                action->Prepare();
            else if (view && view->GetSelection() && !view->GetSelection()->IsEmpty()) {
                auto* list = new DI_CompList();
                list->SetTo(view->GetSelection());
                action->SetCompList(list);
            }
        }
        DI_CompList* list = action->GetCompList();
        if (!list)
            return;
        if (view && view->GetSelection())
            view->GetSelection()->Clear();
        std::vector<DI_Component*> labels;
        for (POSITION pos = list->GetHeadPosition(); pos;) {
            DI_Component* c = list->At(pos);
            if (dynamic_cast<DI_SymbolTextComp*>(c)) {
                // A symbol's label goes only with its symbol.
                labels.push_back(c);
                continue;
            }
            // The order matters. The component reacts and records its place while it is still in
            // the tree, and Update needs the tree to find the document; once Remove has run, the
            // previous sibling and the way to the document are both lost.
            c->ApplyAction(action);
            RecordPosition(c, action);
            c->Update();
            Remove(c);
            if (as<DI_CutAct>(action))
                c->SetDocument(document);
        }
        // Struck out after the walk, so undo does not look for components that were not removed.
        for (DI_Component* label : labels)
            list->RemoveAt(list->Find(label));
        if (as<DI_CutAct>(action))
            rejoinCutLinks(list, view);
        if (auto* cut = as<DI_CutAct>(action)) {
            // The clipboard gets the cut components followed by the labels cut alone.
            DI_CompList* detached = cut->GetDetachedLabels();
            // When nothing was cut, the clipboard keeps what it had.
            if (!list->IsEmpty() || (detached && !detached->IsEmpty())) {
                // The item deletes its list when it goes out of scope, so it gets a copy; the
                // action needs its own list for undo.
                DI_CompList* copied = list->Clone();
                if (detached)
                    for (POSITION pos = detached->GetHeadPosition(); pos;)
                        copied->AddTail(detached->GetNext(pos));
                DI_CompItem item(document, copied);
                item.CopyToClipboard();
            }
        }
        doUpdate();
    } else if (as<DI_PasteAct>(action)) {
        DI_CompList* list = action->GetCompList();
        if (list && list->IsEmpty()) {
            action->SetCompList(nullptr);
            delete list;
            list = nullptr;
        }
        // A first paste has no components yet and gets them from Prepare; a redo finds the list of
        // the first run and pastes the same components again.
        if (!list) {
            action->Prepare();
            list = action->GetCompList();
            if (!list || list->IsEmpty())
                return;
        }
        if (view && view->GetSelection())
            view->GetSelection()->Clear();
        auto* paste = static_cast<DI_PasteAct*>(action);
        paste->ApplyLabelReplacements(true); // a redo puts the pasted labels back
        // A label pasted without its symbol becomes free text at the label's place; a label of
        // a symbol in this composite becomes that symbol's label, the replaced one kept for undo.
        for (POSITION pos = list->GetHeadPosition(); pos;) {
            // At moves pos on to the next node, so the node at hand is kept here to be removed or
            // replaced.
            POSITION at = pos;
            auto* label = dynamic_cast<DI_SymbolTextComp*>(list->At(pos));
            if (!label)
                continue;
            auto* symbol = dynamic_cast<DI_SymbolComp*>(label->GetParent());
            if (symbol && Find(symbol)) {
                list->RemoveAt(at);
                if (symbol->GetTextComponent(0) != label) {
                    label->GetGraphic()->SetParent(nullptr);
                    auto* replace = new DI_SetTextAct(view, label);
                    replace->SetCompList(new DI_CompList(symbol));
                    replace->Execute();
                    paste->AddLabelReplacement(replace);
                }
                continue;
            }
            // The text made from the label takes over its node, so the list keeps its order and no
            // pointer to the label remains when it is deleted.
            list->SetAt(at, DI_FreeTextFromLabel(label));
            delete label;
        }
        // Appended in list order, so what is pasted lies on top of the drawing.
        for (POSITION pos = list->GetHeadPosition(); pos;) {
            DI_Component* c = list->At(pos);
            Append(c);
            c->Update();
        }
        SelectList(list, view);
        doUpdate();
    } else if (as<DI_DupAct>(action)) {
        DI_CompList* list = action->GetCompList();
        if (!list) {
            if (!view || !view->GetSelection() || view->GetSelection()->IsEmpty())
                return;
            action->Prepare();
            list = action->GetCompList();
            if (!list)
                return;
        }
        DI_Component* last = list->IsEmpty() ? nullptr
                                             : asPointer<DI_Component>(action->GetUndoInfo(
                                                   static_cast<DI_Component*>(list->GetHead())));
        // The undo information of the first copy holds the component behind which the copies go.
        // Each is inserted right behind that one place, so the walk starts from the tail: C, B, A
        // put behind L gives L, A, B, C.
        POSITION where = last ? Find(last) : nullptr;
        for (POSITION pos = list->GetTailPosition(); pos;) {
            auto* c = static_cast<DI_Component*>(list->GetPrev(pos));
            if (where)
                InsertAfter(where, c);
            else
                Append(c);
            c->Update();
        }
        SelectList(list, view);
        doUpdate();
    } else if (auto* group = as<DI_GroupAct>(action)) {
        DI_Composite* g = group->GetGroup();
        // The action may reach the group itself before it has a place in the tree; the group
        // passes it on to the view's root, which does the work.
        if (this == g) {
            if (view && view->GetRootComponent())
                view->GetRootComponent()->ApplyAction(action);
        } else if (root) {
            // The group starts from a default drawing state, so a redo does not carry over what it
            // held after an earlier run.
            DI_GraphicState fresh;
            g->GetGraphic()->SetGraphicState(&fresh);
            GroupInto(action->GetCompList(), g, action);
            g->Update();
            SelectOnly(g, view);
            doUpdate();
        } else {
            // A composite that is not the root just joins the action's list, so the list has to be
            // complete before the root gets the action.
            DI_Component::ApplyAction(action);
        }
    } else if (auto* ungroup = as<DI_UngroupAct>(action)) {
        if (root) {
            // The freed members get a list of their own, kept by the action: they are what is
            // selected now and what undo gathers up again. UnapplyAction deletes this list.
            auto* released = new DI_CompList();
            ungroup->SetReleased(released);
            if (DI_CompList* list = action->GetCompList()) {
                std::vector<DI_Component*> symbols;
                for (POSITION pos = list->GetHeadPosition(); pos;) {
                    DI_Component* c = list->At(pos);
                    if (dynamic_cast<DI_SymbolComp*>(c)) {
                        // Symbols are never dissolved.
                        symbols.push_back(c);
                        continue;
                    }
                    auto* g = dynamic_cast<DI_Composite*>(c);
                    if (!g)
                        continue;
                    // Called while the group is still whole, so the area it covers is reported
                    // once before its members go their own ways.
                    g->Update();
                    Dissolve(g, released, action);
                }
                for (DI_Component* symbol : symbols)
                    list->RemoveAt(list->Find(symbol));
            }
            SelectList(released, view);
            doUpdate();
        } else if (action->GetCompList()) {
            action->GetCompList()->AddTail(this);
        }
    } else if (as<DI_FrontAct>(action) || as<DI_BackAct>(action)) {
        DI_CompList* list = action->GetCompList();
        if (!root || !list) {
            DI_Component::ApplyAction(action);
            return;
        }
        if (as<DI_FrontAct>(action)) {
            // From head to tail, so the moved components keep their order on top. With A, B, C, D
            // and the list A, C, first A records null and the order is B, C, D, A; then C records
            // B and the result is B, D, A, C.
            for (POSITION pos = list->GetHeadPosition(); pos;) {
                DI_Component* c = list->At(pos);
                RecordPosition(c, action);
                Remove(c);
                Append(c);
                c->Update();
            }
        } else {
            // From the tail, since each one goes to the very front. With A, B, C, D and the list
            // B, D, first D records C and moves, then B records A, and the result is B, D, A, C.
            for (POSITION pos = list->GetTailPosition(); pos;) {
                auto* c = static_cast<DI_Component*>(list->GetPrev(pos));
                RecordPosition(c, action);
                Remove(c);
                Prepend(c);
                c->Update();
            }
        }
        doUpdate();
    } else {
        DI_Component::ApplyAction(action);
    }
}

void DI_Composite::UnapplyAction(DI_Action* action)
{
    if (!action)
        return;
    tav::DiagramViewLink* view = action->GetView();
    DI_Document* document = GetDocument();
    const bool root = isRootFor(action);
    auto doUpdate = [document] {
        if (document)
            document->DoUpdate();
    };
    DI_CompList* list = action->GetCompList();
    if ((as<DI_DeleteAct>(action) || as<DI_CutAct>(action)) && !root) {
        // The children are walked in the opposite direction to ApplyAction, so the last to react
        // is the first to be restored.
        for (POSITION pos = GetTailPosition(); pos;)
            GetPrev(pos)->UnapplyAction(action);
    } else if (as<DI_DeleteAct>(action) || as<DI_CutAct>(action)) {
        if (!list)
            return;
        // Runs against the order of removal. After B and C were deleted from A, B, C, both have A
        // on record: putting C back behind A and then B behind A gives A, B, C, while starting
        // with B would give A, C, B.
        for (POSITION pos = list->GetTailPosition(); pos;) {
            auto* c = static_cast<DI_Component*>(list->GetPrev(pos));
            // The component goes back into the tree first, because the two calls after it find the
            // document through the parent.
            RestorePosition(c, action);
            c->UnapplyAction(action);
            c->Update();
        }
        SelectList(list, view);
        doUpdate();
    } else if (auto* move = as<DI_MoveAct>(action)) {
        DI_Component::UnapplyAction(action);
        float dx = 0, dy = 0;
        move->GetDelta(dx, dy);
        DI_MoveConnectorLinks(this, -dx, -dy, list);
    } else if (auto* scale = as<DI_ScaleAct>(action)) {
        float px = 0, py = 0, sx = 1, sy = 1;
        scaleFixedPoint(scale, px, py);
        scale->GetScale(sx, sy);
        // The links go back by the reciprocal, so 2 becomes 0.5. A factor of 0 has none, and the
        // links are then left alone; the component's own graphic comes back from its saved state.
        if (sx != 0 && sy != 0)
            DI_ScaleConnectorLinks(this, px, py, 1 / sx, 1 / sy, scale->GetReference(), list);
        DI_Component::UnapplyAction(action);
    } else if (auto* rotate = as<DI_RotateAct>(action)) {
        float cx = 0, cy = 0;
        if (m_graphic)
            m_graphic->GetCenter(cx, cy);
        DI_RotateConnectorLinks(this, -rotate->GetAngle(), cx, cy, list);
        DI_Component::UnapplyAction(action);
    } else if (as<DI_PasteAct>(action) || as<DI_DupAct>(action)) {
        // Done before the test of the list, because labels that replaced another were taken out of
        // that list and would be missed.
        if (auto* paste = as<DI_PasteAct>(action))
            paste->ApplyLabelReplacements(false);
        if (!list)
            return;
        if (view && view->GetSelection())
            view->GetSelection()->Clear();
        for (POSITION pos = list->GetHeadPosition(); pos;) {
            DI_Component* c = list->At(pos);
            // Reports the area while the component can still find the document. It is removed but
            // not deleted: it stays in the action's list for a redo.
            c->Update();
            Remove(c);
        }
        doUpdate();
    } else if (auto* group = as<DI_GroupAct>(action)) {
        DI_Composite* g = group->GetGroup();
        if (this == g) {
            if (view && view->GetRootComponent())
                view->GetRootComponent()->UnapplyAction(action);
        } else if (root && list && !list->IsEmpty()) {
            // From the head, against the direction of GroupInto: A returns to the front, B behind
            // A and C behind B, so each finds its recorded neighbour already in place.
            // RestorePosition also takes them out of the group.
            for (POSITION pos = list->GetHeadPosition(); pos;)
                RestorePosition(list->At(pos), action);
            if (view && view->GetSelection())
                view->GetSelection()->Clear();
            g->Update();
            Remove(g);
            SelectList(list, view);
            doUpdate();
        }
    } else if (auto* ungroup = as<DI_UngroupAct>(action)) {
        if (!root)
            return;
        DI_CompList* released = ungroup->GetReleased();
        // Remembers which groups are back in the tree, since several members can share one and it
        // must be inserted a single time.
        std::vector<DI_Composite*> restored;
        if (released)
            for (POSITION pos = released->GetHeadPosition(); pos;) {
                DI_Component* c = released->At(pos);
                auto* member = dynamic_cast<DI_UndoGroupMember*>(action->GetUndoInfo(c));
                if (!member)
                    continue;
                c->GetGraphic()->SetGraphicState(member->m_state.get());
                DI_Composite* g = member->m_group;
                if (std::find(restored.begin(), restored.end(), g) == restored.end()) {
                    if (auto* saved = dynamic_cast<DI_UndoGraphic*>(action->GetUndoInfo(g)))
                        g->GetGraphic()->SetGraphicState(saved->m_graphic.get());
                    // The group goes in front of its first member while that member is still a
                    // child here, and so gets its old place. X, A, B becomes X, G, A, B; then A
                    // and B move into G one after the other.
                    InsertBefore(Find(c), g);
                    restored.push_back(g);
                }
                Remove(c);
                g->Append(c);
                c->Update();
            }
        SelectList(list, view);
        doUpdate();
        // Deletes the list and not the components, which are in their groups again. The action's
        // pointer is cleared so that a redo starts a new list.
        delete released;
        ungroup->SetReleased(nullptr);
    } else if (as<DI_FrontAct>(action) || as<DI_BackAct>(action)) {
        if (!root || !list) {
            DI_Component::UnapplyAction(action);
            return;
        }
        if (as<DI_FrontAct>(action)) {
            // The reverse of the walk in ApplyAction: from B, D, A, C first C goes back behind B,
            // then A to the front, which gives A, B, C, D.
            for (POSITION pos = list->GetTailPosition(); pos;) {
                auto* c = static_cast<DI_Component*>(list->GetPrev(pos));
                RestorePosition(c, action);
                c->Update();
            }
        } else {
            // Again the reverse: from B, D, A, C first B goes behind A, then D behind C, which
            // gives A, B, C, D.
            for (POSITION pos = list->GetHeadPosition(); pos;) {
                DI_Component* c = list->At(pos);
                RestorePosition(c, action);
                c->Update();
            }
        }
        SelectList(list, view);
        doUpdate();
    } else {
        DI_Component::UnapplyAction(action);
    }
}

// ---- the composite record ----

void DI_Composite::Serialize(CArchive& ar)
{
    DI_Catalog& catalog = globalCatalog();
    auto* graphic = compositeGraphic(m_graphic);
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(1);
        SerializeHead(ar);
        ar << static_cast<std::int32_t>(GetCount());
        for (POSITION pos = GetHeadPosition(); pos;)
            ar.WriteObject(GetNext(pos));
        // The reading branch must take these seven in the same sequence. It is not the one
        // writeGraphic uses for the state of a graphic, so the two cannot share code as they
        // stand.
        catalog.WriteBrush(graphic->GetBrush(), ar);
        catalog.WriteColor(graphic->GetPenColor(), ar);
        catalog.WriteColor(graphic->GetFgColor(), ar);
        catalog.WriteColor(graphic->GetBgColor(), ar);
        catalog.WriteFont(graphic->GetFont(), ar);
        catalog.WritePen(graphic->GetPen(), ar);
        catalog.WriteTransformer(graphic->GetTransformer(), ar);
        return;
    }
    // With bit 1 set in the document type the composite's version comes first and the head after
    // it, as the storing branch writes them; without it the head comes first. An old file has no
    // such version.
    if (!(DI_Document::DocType() & 1))
        SerializeHead(ar);
    if (!DI_Document::IsOldFile()) {
        std::int32_t version = 0;
        ar >> version;
    }
    // SerializeHead may have changed the document type in between, but it leaves bit 1 alone, so
    // this test and the first agree and the head is read exactly once.
    if (DI_Document::DocType() & 1)
        SerializeHead(ar);
    std::int64_t count = 0;
    if (DI_Document::IsOldFile()) {
        std::uint16_t n = 0;
        ar >> n;
        count = n;
    } else {
        std::int32_t n = 0;
        ar >> n;
        if (n < 0)
            ar.fail(CArchiveException::genericException,
                    "a composite of " + std::to_string(n) + " children");
        count = n;
    }
    {
        // A damaged file can name, as a child, an object read before: this composite, one that is
        // still being read around it, or a child that another composite holds. Taking it again
        // would let two owners free it, so such a file is refused.
        static thread_local std::vector<const DI_Composite*> reading;
        // Reading a child that is itself a composite comes back into this method, so the list
        // grows by one for each level and holds all the composites around the present one.
        reading.push_back(this);
        // The entry is removed on the way out even when a read fails, so a refused file leaves
        // nothing behind for the next one.
        struct Done
        {
            std::vector<const DI_Composite*>& list;
            ~Done() { list.pop_back(); }
        } done {reading};
        for (std::int64_t i = 0; i < count; ++i) {
            auto* child =
                static_cast<DI_Component*>(ar.ReadObject(TAV_RUNTIME_CLASS(DI_Component)));
            if (!child)
                continue;
            const bool inReading =
                std::find(reading.begin(), reading.end(), child) != reading.end();
            // The composites being read are checked first, so Own is not asked about one of them.
            // The check has to come before Append, which would make this composite a second owner.
            if (inReading || !tav::UnclaimedLinkEnds::Own(child))
                ar.fail(CArchiveException::badIndex, "a drawing object named twice in its file");
            Append(child);
        }
    }
    graphic->SetBrush(catalog.ReadBrush(ar));
    graphic->SetPenColor(catalog.ReadColor(ar));
    graphic->SetFgColor(catalog.ReadColor(ar));
    graphic->SetBgColor(catalog.ReadColor(ar));
    graphic->SetFont(catalog.ReadFont(ar));
    graphic->SetPen(catalog.ReadPen(ar));
    graphic->Transform(catalog.ReadTransformer(ar));
    // Replaced after loading, so that the first Update starts from the geometry that was read.
    delete m_snapshot;
    m_snapshot = m_graphic->Copy();
}

namespace tav {

namespace {

// These numbers are stored in files, so an existing one must not change. readGraphic refuses a
// number above KindState, so a new kind added after it must also move that limit.
enum GraphicKind : std::uint8_t
{
    KindNone = 0,
    KindLine = 1,
    KindRect = 2,
    KindEllipse = 3,
    KindString = 4,
    KindVertices = 5,
    KindPolygon = 6,
    KindComposite = 7,
    KindLink = 8,
    KindBitmap = 9,
    KindState = 10,
};

// The link graphic is tested before the composite because it is one too: in the other order links
// would be stored as plain composites and come back as such. A graphic of none of these kinds
// raises tav::Error before its kind is written.
GraphicKind kindOf(DI_Graphic* g)
{
    if (!g)
        return KindNone;
    if (dynamic_cast<DI_LinkGraphic*>(g))
        return KindLink;
    if (dynamic_cast<DI_CompositeGraphic*>(g))
        return KindComposite;
    if (dynamic_cast<DI_LineGraphic*>(g))
        return KindLine;
    if (dynamic_cast<DI_RectGraphic*>(g))
        return KindRect;
    if (dynamic_cast<DI_EllipseGraphic*>(g))
        return KindEllipse;
    if (dynamic_cast<DI_StringGraphic*>(g))
        return KindString;
    if (dynamic_cast<DI_PolygonGraphic*>(g))
        return KindPolygon;
    if (dynamic_cast<DI_VerticesGraphic*>(g))
        return KindVertices;
    if (dynamic_cast<DI_BitmapGraphic*>(g))
        return KindBitmap;
    if (dynamic_cast<DI_GraphicState*>(g))
        return KindState;
    throw tav::Error("tav::writeGraphic", "a graphic of a kind that drawing files do not hold");
}

void writePoint(CArchive& ar, const CPoint& p)
{
    ar << static_cast<std::int32_t>(p.x) << static_cast<std::int32_t>(p.y);
}

CPoint readPoint(CArchive& ar)
{
    std::int32_t x = 0, y = 0;
    ar >> x >> y;
    return CPoint {x, y};
}

std::vector<CPoint> readPoints(CArchive& ar)
{
    // A point takes eight bytes, two numbers of 32 bits, as writePoint stores it.
    const std::uint32_t n = ar.ReadCount(8);
    std::vector<CPoint> points(n);
    for (CPoint& p : points)
        p = readPoint(ar);
    return points;
}

/// The drawing state read ahead of the geometry, handed to the new graphic as its source.
struct StateRecord
{
    DI_GraphicState state;
};

} // namespace

// Writes one byte for the kind, then the drawing state, then the geometry, in the order in which
// readGraphic takes them. A null graphic is the single byte 0.
void writeGraphic(CArchive& ar, DI_Catalog& catalog, DI_Graphic* g, bool withChildren)
{
    const GraphicKind kind = kindOf(g);
    ar << static_cast<std::uint8_t>(kind);
    if (kind == KindNone)
        return;
    catalog.WriteColor(g->GetPenColor(), ar);
    catalog.WriteColor(g->GetFgColor(), ar);
    catalog.WriteColor(g->GetBgColor(), ar);
    catalog.WritePen(g->GetPen(), ar);
    catalog.WriteBrush(g->GetBrush(), ar);
    catalog.WriteFont(g->GetFont(), ar);
    catalog.WriteTransformer(g->GetTransformer(), ar);
    switch (kind) {
    case KindLine: {
        CPoint a, b;
        static_cast<DI_LineGraphic*>(g)->GetEndPoints(a, b);
        writePoint(ar, a);
        writePoint(ar, b);
        break;
    }
    case KindRect: {
        CPoint a, b;
        static_cast<DI_RectGraphic*>(g)->GetCorners(a, b);
        writePoint(ar, a);
        writePoint(ar, b);
        break;
    }
    case KindEllipse: {
        CPoint c;
        int rx = 0, ry = 0;
        static_cast<DI_EllipseGraphic*>(g)->GetGeometry(c, rx, ry);
        writePoint(ar, c);
        ar << static_cast<std::int32_t>(rx) << static_cast<std::int32_t>(ry);
        break;
    }
    case KindString:
        catalog.WriteString(static_cast<DI_StringGraphic*>(g)->GetText(), ar);
        break;
    case KindVertices:
    case KindPolygon: {
        const CPoint* points = nullptr;
        const int n = static_cast<DI_VertexListGraphic*>(g)->GetVertices(points);
        ar.WriteCount(static_cast<std::uint32_t>(n));
        for (int i = 0; i < n; ++i)
            writePoint(ar, points[i]);
        break;
    }
    case KindComposite:
    case KindLink: {
        auto* composite = static_cast<DI_CompositeGraphic*>(g);
        // A count of 0 is still written, because the reader expects one for this kind; the graphic
        // then comes back without children.
        if (!withChildren) {
            ar.WriteCount(0);
            break;
        }
        ar.WriteCount(static_cast<std::uint32_t>(composite->GetCount()));
        for (DI_Graphic* child : composite->Children())
            writeGraphic(ar, catalog, child);
        break;
    }
    case KindBitmap: {
        auto* bitmap = static_cast<DI_BitmapGraphic*>(g);
        CPoint a, b;
        bitmap->GetCorners(a, b);
        catalog.WriteString(bitmap->GetName().c_str(), ar);
        writePoint(ar, a);
        // The bitmap may be missing, and this byte tells the reader whether its data follows. Of
        // the two corners just the first is stored, as the reader builds the graphic from that
        // point and the bitmap.
        const bool present = bitmap->GetBitmapHandle() != nullptr;
        ar << static_cast<std::uint8_t>(present);
        if (present)
            WriteBitmapToArchive(bitmap->GetBitmapHandle(), ar);
        break;
    }
    default:
        break;
    }
}

DI_Graphic* readGraphic(CArchive& ar, DI_Catalog& catalog)
{
    std::uint8_t kind = 0;
    ar >> kind;
    if (kind == KindNone)
        return nullptr;
    if (kind > KindState)
        ar.fail(CArchiveException::genericException,
                "unknown graphic kind " + std::to_string(kind));
    // The file holds the state ahead of the geometry, while the graphic can be built only once its
    // geometry is known. The state is therefore gathered here and passed to the constructor below.
    DI_GraphicState from;
    from.SetPenColor(catalog.ReadColor(ar));
    from.SetFgColor(catalog.ReadColor(ar));
    from.SetBgColor(catalog.ReadColor(ar));
    from.SetPen(catalog.ReadPen(ar));
    from.SetBrush(catalog.ReadBrush(ar));
    from.SetFont(catalog.ReadFont(ar));
    from.Transform(catalog.ReadTransformer(ar));
    // Holds the graphic until the end, so a read that fails on the way does not leak it; the
    // caller then owns what is returned.
    std::unique_ptr<DI_Graphic> g;
    switch (kind) {
    case KindLine: {
        const CPoint a = readPoint(ar), b = readPoint(ar);
        g = std::make_unique<DI_LineGraphic>(a.x, a.y, b.x, b.y, &from);
        break;
    }
    case KindRect: {
        const CPoint a = readPoint(ar), b = readPoint(ar);
        g = std::make_unique<DI_RectGraphic>(a.x, a.y, b.x, b.y, &from);
        break;
    }
    case KindEllipse: {
        const CPoint c = readPoint(ar);
        std::int32_t rx = 0, ry = 0;
        ar >> rx >> ry;
        g = std::make_unique<DI_EllipseGraphic>(c.x, c.y, rx, ry, &from);
        break;
    }
    case KindString: {
        std::unique_ptr<char[]> text(catalog.ReadString(ar));
        g = std::make_unique<DI_StringGraphic>(text.get(), &from);
        break;
    }
    case KindVertices:
    case KindPolygon: {
        const std::vector<CPoint> points = readPoints(ar);
        if (kind == KindVertices)
            g = std::make_unique<DI_VerticesGraphic>(points.data(), static_cast<int>(points.size()),
                                                     &from);
        else
            g = std::make_unique<DI_PolygonGraphic>(points.data(), static_cast<int>(points.size()),
                                                    &from);
        break;
    }
    case KindComposite:
    case KindLink: {
        std::unique_ptr<DI_CompositeGraphic> composite;
        if (kind == KindLink)
            composite = std::make_unique<DI_LinkGraphic>(&from);
        else
            composite = std::make_unique<DI_CompositeGraphic>(&from);
        const std::uint32_t n = ar.ReadCount(1);
        // Each child is a full graphic record with its own kind and state, so composites within
        // composites are read by the same method.
        for (std::uint32_t i = 0; i < n; ++i)
            composite->Append(readGraphic(ar, catalog));
        g = std::move(composite);
        break;
    }
    case KindBitmap: {
        std::unique_ptr<char[]> name(catalog.ReadString(ar));
        const CPoint a = readPoint(ar);
        std::uint8_t present = 0;
        ar >> present;
        HBITMAP bitmap = present ? ReadBitmapFromArchive(ar) : nullptr;
        auto graphic = std::make_unique<DI_BitmapGraphic>(a.x, a.y, bitmap, true, &from);
        // ReadString can give null, which becomes an empty name here.
        graphic->SetName(name ? name.get() : "");
        g = std::move(graphic);
        break;
    }
    case KindState:
        g = std::make_unique<DI_GraphicState>(&from);
        break;
    default:
        break;
    }
    return g.release();
}

} // namespace tav
