// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Connect and connect-link actions.
#include "flowsheet/DI_ConnectAct.h"

#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_Connector.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_LinkComp.h"
#include "flowsheet/DI_PinComp.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/DI_Transformer.h"
#include "flowsheet/DI_UndoInfo.h"
#include "flowsheet/DiagramViewLink.h"

#include <cmath>
#include <memory>

TAV_IMPLEMENT_DYNCREATE(DI_ConnectAct, DI_Action)
TAV_IMPLEMENT_DYNCREATE(DI_ConnectLinkAct, DI_MacroAct)

namespace {

CPoint roundedCentre(DI_Connector* c)
{
    float x = 0, y = 0;
    c->GetCenter(x, y);
    return CPoint(DI_RoundFloat(x), DI_RoundFloat(y));
}

/// Puts the end connector on the connector it is to be joined to when it is more than a unit
/// away.
void placeEnd(DI_Connector* end, DI_Connector* onto)
{
    float ex = 0, ey = 0, ox = 0, oy = 0;
    end->GetCenter(ex, ey);
    onto->GetCenter(ox, oy);
    if (std::fabs(ox - ex) > 1 || std::fabs(oy - ey) > 1)
        end->GetGraphic()->Translate(ox - ex, oy - ey);
}

} // namespace

// ---- connect ----

DI_ConnectAct::DI_ConnectAct(tav::DiagramViewLink* view,
                             DI_Component* connector,
                             DI_Component* target)
    : DI_Action(view)
    , m_connector(connector)
    , m_target(target)
{}

void DI_ConnectAct::Execute()
{
    auto* connector = dynamic_cast<DI_Connector*>(m_connector);
    if (!connector || !m_target)
        return;
    SetUndoInfo(m_connector,
                new DI_UndoIndexedGraphic(connector->GetMobility(), connector->GetGraphic()));
    SetUndoInfo(m_target, new DI_UndoGraphic(m_target->GetGraphic()));
    connector->SetMobility(1);
    connector->AddLink(m_target);
    if (DI_Component* parent = connector->GetParent())
        parent->Update();
    if (DI_Document* document = GetViewDocument())
        document->DoUpdate();
}

void DI_ConnectAct::Unexecute()
{
    auto* connector = dynamic_cast<DI_Connector*>(m_connector);
    if (!connector || !m_target)
        return;
    auto* saved = dynamic_cast<DI_UndoIndexedGraphic*>(GetUndoInfo(m_connector));
    if (saved)
        connector->SetMobility(saved->m_index);
    connector->RemoveLink(m_target);
    if (saved) {
        connector->GetGraphic()->SetGraphicState(saved->m_graphic.get());
        connector->Update();
    }
    if (auto* target = dynamic_cast<DI_UndoGraphic*>(GetUndoInfo(m_target))) {
        m_target->GetGraphic()->SetGraphicState(target->m_graphic.get());
        m_target->Update();
    }
    if (DI_Document* document = GetViewDocument())
        document->DoUpdate();
}

DI_Action* DI_ConnectAct::Clone()
{
    auto* copy = new DI_ConnectAct(nullptr, m_connector, m_target);
    CopyTo(copy);
    return copy;
}

// ---- connect link ----

DI_ConnectLinkAct::DI_ConnectLinkAct(tav::DiagramViewLink* view)
    : DI_MacroAct(view)
{}

DI_ConnectLinkAct::DI_ConnectLinkAct(DI_Connector* first, DI_Connector* second, DI_LinkComp* link)
{
    build(first, second, link);
}

DI_ConnectLinkAct::DI_ConnectLinkAct(tav::DiagramViewLink* view,
                                     DI_SymbolComp* symbolA,
                                     DI_SymbolComp* symbolB,
                                     const std::string& nameA,
                                     const std::string& nameB)
{
    SetView(view);
    if (!symbolA || !symbolB)
        return;
    auto named = [this](DI_SymbolComp* symbol, const std::string& name) -> DI_Connector* {
        if (!name.empty())
            for (POSITION pos = symbol->GetHeadPosition(); pos;)
                if (auto* c = dynamic_cast<DI_Connector*>(symbol->GetNext(pos));
                    c && c->GetName() == name)
                    return c;
        return FindOrMakeConnector(symbol);
    };
    DI_Connector* a = named(symbolA, nameA);
    DI_Connector* b = named(symbolB, nameB);
    if (!a || !b)
        return;
    const CPoint points[2] = {roundedCentre(a), roundedCentre(b)};
    auto* link = new DI_LinkComp(points, 2, DI_Document::GetStdGraphic());
    if (DI_Document* document = view ? view->GetLinkedDocument() : nullptr) {
        link->SetSourceArrow(document->ArrowAtSource());
        link->SetTargetArrow(document->ArrowAtTarget());
    }
    build(a, b, link);
    SetView(view);
}

void DI_ConnectLinkAct::build(DI_Connector* first, DI_Connector* second, DI_LinkComp* link)
{
    if (!first || !second)
        return;
    if (!link) {
        const CPoint points[2] = {roundedCentre(first), roundedCentre(second)};
        link = new DI_LinkComp(points, 2, DI_Document::GetStdGraphic());
    }
    DI_PinComp* source = nullptr;
    DI_PinComp* target = nullptr;
    link->GetConnectors(source, target);
    placeEnd(source, first);
    placeEnd(target, second);
    link->Update();
    AddTail(new DI_PasteAct(new DI_CompList(link)));
    AddTail(new DI_ConnectAct(nullptr, source, first));
    AddTail(new DI_ConnectAct(nullptr, target, second));
}

void DI_ConnectLinkAct::Prepare()
{
    if (!IsEmpty())
        GetHead()->Prepare();
}

DI_Action* DI_ConnectLinkAct::Clone()
{
    auto* copy = new DI_ConnectLinkAct();
    CopyTo(copy);
    for (POSITION pos = GetHeadPosition(); pos;)
        if (DI_Action* sub = GetNext(pos)->Clone())
            copy->AddTail(sub);
    return copy;
}

DI_LinkComp* DI_ConnectLinkAct::GetLink() const
{
    if (IsEmpty())
        return nullptr;
    DI_CompList* list = GetHead()->GetCompList();
    return list && !list->IsEmpty() ? dynamic_cast<DI_LinkComp*>(list->GetHead()) : nullptr;
}

DI_Component* DI_ConnectLinkAct::GetSourceConnector() const
{
    POSITION pos = FindIndex(1);
    auto* connect = pos ? dynamic_cast<DI_ConnectAct*>(GetAt(pos)) : nullptr;
    DI_Component *c = nullptr, *t = nullptr;
    if (connect)
        connect->GetComponents(c, t);
    return t;
}

DI_Component* DI_ConnectLinkAct::GetTargetConnector() const
{
    POSITION pos = FindIndex(2);
    auto* connect = pos ? dynamic_cast<DI_ConnectAct*>(GetAt(pos)) : nullptr;
    DI_Component *c = nullptr, *t = nullptr;
    if (connect)
        connect->GetComponents(c, t);
    return t;
}

DI_SymbolComp* DI_ConnectLinkAct::symbolOf(DI_Component* connector) const
{
    for (DI_Component* p = connector ? connector->GetParent() : nullptr; p; p = p->GetParent())
        if (auto* symbol = dynamic_cast<DI_SymbolComp*>(p)) {
            if (GetView() && GetView()->GetRootComponent() == symbol)
                return nullptr;
            return symbol;
        }
    return nullptr;
}

DI_SymbolComp* DI_ConnectLinkAct::GetSourceSymbol() const
{
    return symbolOf(GetSourceConnector());
}

DI_SymbolComp* DI_ConnectLinkAct::GetTargetSymbol() const
{
    return symbolOf(GetTargetConnector());
}

DI_Connector* DI_ConnectLinkAct::FindOrMakeConnector(DI_SymbolComp* symbol)
{
    if (!symbol)
        return nullptr;
    std::unique_ptr<DI_Component> copy(symbol->Clone());
    auto* body = dynamic_cast<DI_SymbolComp*>(copy.get());
    if (!body)
        return nullptr;
    body->SetIDText("", 0, 0);
    const CRect box = body->GetBoundingRect();
    const CPoint centre((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    CRect r(centre.x - 6, centre.y - 6, centre.x + 6, centre.y + 6);
    if (DI_Connector* found = symbol->FindConnector(&r))
        return found;
    DI_Transformer t;
    symbol->GetGraphic()->TotalTransformation(t);
    float x = 0, y = 0;
    t.InvTransform(static_cast<float>(centre.x), static_cast<float>(centre.y), x, y);
    auto* g = new DI_PinGraphic(DI_RoundFloat(x), DI_RoundFloat(y));
    g->SetPen(DI_Document::GetDefaultHollowPen());
    auto* pin = new DI_PinComp(g);
    symbol->Prepend(pin);
    pin->SetMadeForLink(1);
    return pin;
}
