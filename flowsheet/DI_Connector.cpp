// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Connectors and the connect tool.
#include "flowsheet/DI_Connector.h"

#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_EditActions.h"
#include "flowsheet/DI_LinkEnds.h"
#include "flowsheet/DI_MouseTracker.h"
#include "flowsheet/DI_Rubberband.h"
#include "flowsheet/DI_Transformer.h"
#include "flowsheet/DiagramViewLink.h"
#include "platform/Archive.h"
#include "platform/Error.h"

#include <cmath>
#include <memory>

TAV_IMPLEMENT_SERIAL(DI_Connector, DI_Component, 0)
TAV_IMPLEMENT_SERIAL(DI_ConnectTool, DI_Tool, 0)

namespace {

DI_Connector* asConnector(DI_Component* c)
{
    return dynamic_cast<DI_Connector*>(c);
}

/// The undo key of a connector's connections: the list object itself.
DI_Component* linksKey(DI_CompList* links)
{
    return reinterpret_cast<DI_Component*>(links);
}

DI_Catalog& catalogForArchive()
{
    return DI_ArchiveCatalog("DI_Connector::Serialize");
}

} // namespace

DI_Connector::DI_Connector(DI_Graphic* graphic)
    : DI_Component(graphic)
    , m_links(new DI_CompList())
{}

DI_Connector::~DI_Connector()
{
    tav::UnclaimedLinkEnds::Claimed(this);
    tav::UnclaimedLinkEnds::Destroyed(this);
    RemoveAllLinks();
    delete m_links;
}

void DI_Connector::AddLink(DI_Component* other)
{
    if (!other || other == this)
        return;
    m_links->AddTail(other);
    LinkBack(other);
}

void DI_Connector::RemoveLink(DI_Component* other)
{
    m_links->Remove(other);
    UnlinkBack(other);
}

BOOL DI_Connector::HasLink(DI_Component* other)
{
    return m_links->Includes(other);
}

void DI_Connector::GetCenter(float& x, float& y)
{
    x = y = 0;
    if (m_graphic)
        m_graphic->GetCenter(x, y);
}

DI_Connector* DI_Connector::FindConnector(CRect* r)
{
    return (r && m_graphic && m_graphic->Intersects(*r)) ? this : nullptr;
}

void DI_Connector::LinkBack(DI_Component* other)
{
    if (DI_Connector* partner = asConnector(other))
        partner->m_links->AddTail(this);
}

void DI_Connector::UnlinkBack(DI_Component* other)
{
    if (DI_Connector* partner = asConnector(other))
        partner->m_links->Remove(this);
}

void DI_Connector::RemoveAllLinks()
{
    while (!m_links->IsEmpty()) {
        auto* other = static_cast<DI_Component*>(m_links->RemoveTail());
        UnlinkBack(other);
    }
}

static bool movesWith(const DI_Component* c, const DI_CompList* moving)
{
    if (!moving)
        return false;
    for (; c; c = c->GetParent())
        if (moving->Includes(c))
            return true;
    return false;
}

void DI_Connector::MoveLinks(float dx, float dy, const DI_CompList* moving)
{
    for (POSITION pos = m_links->GetHeadPosition(); pos;) {
        DI_Component* other = m_links->At(pos);
        if (movesWith(other, moving))
            continue;
        if (other->GetGraphic())
            other->GetGraphic()->Translate(dx, dy);
        if (DI_Component* parent = other->GetParent())
            parent->Update();
    }
    if (DI_Document* document = GetDocument())
        document->DoUpdate();
}

/// Calls visit for every connector in component, head to tail.
template <class Visit>
static void forEachConnector(DI_Component* component, Visit visit)
{
    if (auto* connector = dynamic_cast<DI_Connector*>(component)) {
        visit(connector);
    } else if (auto* composite = dynamic_cast<DI_Composite*>(component)) {
        for (POSITION pos = composite->GetHeadPosition(); pos;)
            forEachConnector(composite->GetNext(pos), visit);
    }
}

void DI_MoveConnectorLinks(DI_Component* component, float dx, float dy, const DI_CompList* moving)
{
    forEachConnector(component, [&](DI_Connector* c) { c->MoveLinks(dx, dy, moving); });
}

void DI_ScaleConnectorLinks(DI_Component* component,
                            float px,
                            float py,
                            float sx,
                            float sy,
                            int /*reference*/,
                            const DI_CompList* moving)
{
    forEachConnector(component, [&](DI_Connector* c) {
        float cx = 0, cy = 0;
        c->GetCenter(cx, cy);
        c->MoveLinks(px + sx * (cx - px) - cx, py + sy * (cy - py) - cy, moving);
    });
}

void DI_RotateConnectorLinks(
    DI_Component* component, float degrees, float px, float py, const DI_CompList* moving)
{
    const float a = degrees * 0.0174533F;
    const float cosA = std::cos(a), sinA = std::sin(a);
    forEachConnector(component, [&](DI_Connector* c) {
        float cx = 0, cy = 0;
        c->GetCenter(cx, cy);
        const float x = cosA * (cx - px) - sinA * (cy - py) + px;
        const float y = sinA * (cx - px) + cosA * (cy - py) + py;
        c->MoveLinks(x - cx, y - cy, moving);
    });
}

DI_SnapDragManip::DI_SnapDragManip(tav::DiagramViewLink* view,
                                   DI_Rubberband* band,
                                   DI_Transformer* transformer,
                                   DI_Tool* tool)
    : DI_DragManip(view, band, transformer, tool, 0, true)
{}

int DI_SnapDragManip::Manipulating(s_event* e)
{
    if (!GetRubberband())
        return 0;
    if (e->type == 1) {
        GetRubberband()->Erase();
        return 0;
    }
    if (e->type != 2)
        return 1;
    CRect r(e->x - 3, e->y - 3, e->x + 3, e->y + 3);
    DI_Component* root = GetView() ? GetView()->GetRootComponent() : nullptr;
    m_connector = root ? root->FindConnector(&r) : nullptr;
    if (m_connector) {
        float cx = 0, cy = 0;
        m_connector->GetCenter(cx, cy);
        GetRubberband()->Track(DI_RoundDouble(cx), DI_RoundDouble(cy));
    } else {
        Constrain(e);
        GetRubberband()->Track(e->x, e->y);
    }
    return 1;
}

void DI_Connector::ApplyAction(DI_Action* action)
{
    if (dynamic_cast<DI_DeleteAct*>(action) || dynamic_cast<DI_CutAct*>(action)) {
        action->SetUndoInfo(linksKey(m_links), new DI_UndoLinks(m_links->Clone()));
        RemoveAllLinks();
    }
    DI_Component::ApplyAction(action);
}

void DI_Connector::UnapplyAction(DI_Action* action)
{
    if (dynamic_cast<DI_DeleteAct*>(action) || dynamic_cast<DI_CutAct*>(action)) {
        if (auto* saved = dynamic_cast<DI_UndoLinks*>(action->GetUndoInfo(linksKey(m_links))))
            for (POSITION pos = saved->m_links->GetHeadPosition(); pos;)
                if (DI_Component* other = saved->m_links->At(pos); other && !HasLink(other))
                    AddLink(other); // a cut may have joined the two again on the clipboard
    }
    DI_Component::UnapplyAction(action);
}

void DI_Connector::SerializeConnector(CArchive& ar)
{
    DI_Catalog& catalog = catalogForArchive();
    if (ar.IsStoring()) {
        ar << std::int32_t {4};
        catalog.WriteString(m_name.c_str(), ar);
        ar << static_cast<std::uint16_t>(m_value);
        ar.WriteObject(m_links);
        return;
    }
    std::int32_t version = 0;
    if (!DI_Document::IsOldFile())
        ar >> version;
    if (version > 1) {
        std::unique_ptr<char[]> name(catalog.ReadString(ar));
        m_name = name ? name.get() : "";
    }
    if (version >= 3) {
        std::uint16_t value = 0;
        ar >> value;
        m_value = value;
    }
    if (version >= 4) {
        CObject* read = ar.ReadObject(TAV_RUNTIME_CLASS(DI_CompList));
        delete m_links;
        m_links = read ? static_cast<DI_CompList*>(read) : new DI_CompList();
        tav::UnclaimedLinkEnds::LinksRead(this);
    }
}

void DI_Connector::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        SerializeConnector(ar);
        SerializeHead(ar);
        return;
    }
    const bool headFirst = (DI_Document::DocType() & 1) == 0;
    if (headFirst)
        SerializeHead(ar);
    SerializeConnector(ar);
    if (!headFirst)
        SerializeHead(ar);
}

DI_UndoLinks::~DI_UndoLinks()
{
    delete m_links;
}

// ---- connect tool ----

DI_Manipulator*
DI_ConnectTool::CreateManipulator(tav::DiagramViewLink* view, s_event* event, DI_Transformer* t)
{
    if (!view || !event || event->type != 0)
        return nullptr;
    CRect r(event->x - 3, event->y - 3, event->x + 3, event->y + 3);
    DI_Component* root = view->GetRootComponent();
    m_connector = root ? root->FindConnector(&r) : nullptr;
    if (!m_connector) {
        if (DI_Selection* selection = view->GetSelection())
            selection->Clear();
        return nullptr;
    }
    return m_connector->CreateManipulator(view, event, t, this);
}

DI_Action* DI_ConnectTool::InterpretManipulator(DI_Manipulator* manipulator)
{
    return m_connector ? m_connector->InterpretManipulator(manipulator) : nullptr;
}
