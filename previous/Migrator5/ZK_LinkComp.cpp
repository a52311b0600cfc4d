// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The add-on's link component.
#include "previous/Migrator5/ZK_LinkComp.h"

#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_EditActions.h"
#include "flowsheet/DI_LinkEnds.h"
#include "flowsheet/DI_PinComp.h"
#include "flowsheet/DI_Transformer.h"
#include "flowsheet/DI_VertexGraphics.h"
#include "platform/Archive.h"

#include <memory>

TAV_IMPLEMENT_SERIAL(ZK_LinkComp, DI_ArrowComp, 0)

namespace {

DI_PinComp* pointPin(const CPoint& p)
{
    auto* g = new DI_PinGraphic(p.x, p.y);
    g->SetPen(DI_Document::GetDefaultHollowPen());
    return new DI_PinComp(g);
}

CPoint pinPosition(DI_PinComp* pin)
{
    float x = 0, y = 0;
    pin->GetCenter(x, y);
    return CPoint(int(x), int(y));
}

bool isRemoval(DI_Action* action)
{
    return dynamic_cast<DI_DeleteAct*>(action) || dynamic_cast<DI_CutAct*>(action);
}

bool isPlacement(DI_Action* action)
{
    return dynamic_cast<DI_MoveAct*>(action) || dynamic_cast<DI_ScaleAct*>(action) ||
           dynamic_cast<DI_RotateAct*>(action);
}

} // namespace

ZK_LinkComp::ZK_LinkComp()
    : DI_ArrowComp(nullptr, 0, 0)
{}

ZK_LinkComp::ZK_LinkComp(const CPoint* points, int count)
    : DI_ArrowComp(nullptr, 0, 0)
{
    m_startPin = pointPin(points[0]);
    m_endPin = pointPin(points[count - 1]);
    auto* path = new DI_VerticesGraphic(points, count);
    path->SetPen(DI_Document::GetDefaultPen());
    assemble(path);
}

ZK_LinkComp::~ZK_LinkComp()
{
    auto* g = dynamic_cast<DI_CompositeGraphic*>(m_graphic);
    for (DI_PinComp* pin : {m_startPin, m_endPin}) {
        if (!pin)
            continue;
        if (g && pin->GetGraphic())
            g->Remove(pin->GetGraphic());
        if (pin->GetGraphic())
            pin->GetGraphic()->SetParent(nullptr);
        delete pin;
    }
}

void ZK_LinkComp::assemble(DI_VerticesGraphic* path)
{
    auto* group = new DI_LinkGraphic();
    group->Append(path);
    group->Append(m_startPin->GetGraphic());
    group->Append(m_endPin->GetGraphic());
    delete m_graphic;
    SetGraphic(group);
}

DI_VerticesGraphic* ZK_LinkComp::polyline() const
{
    auto* g = dynamic_cast<DI_CompositeGraphic*>(m_graphic);
    return g && !g->IsEmpty() ? dynamic_cast<DI_VerticesGraphic*>(g->First()) : nullptr;
}

std::vector<CPoint> ZK_LinkComp::GetVertices() const
{
    std::vector<CPoint> out;
    DI_VerticesGraphic* path = polyline();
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

void ZK_LinkComp::setVertices(const std::vector<CPoint>& points)
{
    auto* g = dynamic_cast<DI_CompositeGraphic*>(m_graphic);
    DI_VerticesGraphic* old = polyline();
    if (!g || !old || points.size() < 2)
        return;
    auto* path = new DI_VerticesGraphic(points.data(), int(points.size()), old);
    path->SetPen(old->GetPen());
    delete g->SetAt(0, path);
    g->DropAllCaches();
}

void ZK_LinkComp::Update()
{
    std::vector<CPoint> v = GetVertices();
    if (v.size() >= 2 && m_startPin && m_endPin) {
        const CPoint a = pinPosition(m_startPin), b = pinPosition(m_endPin);
        if (!(v.front() == a) || !(v.back() == b)) {
            v.front() = a;
            v.back() = b;
            setVertices(v);
        }
    }
    DI_Component::Update();
}

DI_Component* ZK_LinkComp::Clone()
{
    const std::vector<CPoint> v = GetVertices();
    DI_VerticesGraphic* path = polyline();
    if (v.size() < 2 || !path)
        return nullptr;
    auto* copy = new ZK_LinkComp;
    copy->m_startPin = dynamic_cast<DI_PinComp*>(m_startPin->Clone());
    copy->m_endPin = dynamic_cast<DI_PinComp*>(m_endPin->Clone());
    if (!copy->m_startPin || !copy->m_endPin) {
        delete copy;
        return nullptr;
    }
    auto* copyPath = new DI_VerticesGraphic(v.data(), int(v.size()), path);
    copyPath->SetPen(path->GetPen());
    copy->assemble(copyPath);
    copy->m_startStyle = m_startStyle;
    copy->m_endStyle = m_endStyle;
    copy->SetSourceArrow(GetSourceArrow());
    copy->SetTargetArrow(GetTargetArrow());
    return copy;
}

void ZK_LinkComp::ApplyAction(DI_Action* action)
{
    if (isRemoval(action)) {
        m_startPin->ApplyAction(action);
        m_endPin->ApplyAction(action);
    } else if (!isPlacement(action)) {
        DI_ArrowComp::ApplyAction(action);
    }
}

void ZK_LinkComp::UnapplyAction(DI_Action* action)
{
    if (isRemoval(action)) {
        m_endPin->UnapplyAction(action);
        m_startPin->UnapplyAction(action);
    } else if (!isPlacement(action)) {
        DI_ArrowComp::UnapplyAction(action);
    }
}

void ZK_LinkComp::Serialize(CArchive& ar)
{
    DI_Catalog& catalog = DI_ArchiveCatalog("ZK_LinkComp::Serialize");
    if (ar.IsStoring()) {
        ar << std::int32_t {3};
        DI_ArrowComp::Serialize(ar);
        for (CObject* reference : m_references)
            ar.WriteObject(reference);
        ar << m_extraValue;
        DI_VerticesGraphic* path = polyline();
        const CPoint* points = nullptr;
        const int n = path ? path->GetVertices(points) : 0;
        WritePoints(points, n, ar);
        catalog.WriteColor(path ? path->GetPenColor() : nullptr, ar);
        catalog.WriteColor(path ? path->GetFgColor() : nullptr, ar);
        catalog.WriteColor(path ? path->GetBgColor() : nullptr, ar);
        catalog.WritePen(path ? path->GetPen() : nullptr, ar);
        catalog.WriteTransformer(path ? path->GetTransformer() : nullptr, ar);
        ar.WriteObject(m_startPin);
        ar.WriteObject(m_endPin);
        catalog.WriteColor(m_graphic ? m_graphic->GetPenColor() : nullptr, ar);
        catalog.WriteColor(m_graphic ? m_graphic->GetFgColor() : nullptr, ar);
        catalog.WriteColor(m_graphic ? m_graphic->GetBgColor() : nullptr, ar);
        catalog.WritePen(m_graphic ? m_graphic->GetPen() : nullptr, ar);
        catalog.WriteTransformer(m_graphic ? m_graphic->GetTransformer() : nullptr, ar);
        return;
    }
    std::int32_t version = 3;
    ar >> version;
    if (version < 1 || version > 4)
        ar.fail(CArchiveException::badSchema,
                "a link record of version " + std::to_string(version));
    if (version == 4)
        ar >> m_startStyle >> m_endStyle;
    DI_ArrowComp::Serialize(ar);
    if (version != 1 && version != 4) {
        for (CObject*& reference : m_references)
            reference = ar.ReadSharedObject(nullptr);
        ar >> m_extraValue;
    }
    if (version == 2)
        m_startStyle = m_endStyle = 0;
    CPoint* points = nullptr;
    int n = 0;
    ReadPoints(ar, points, n);
    std::unique_ptr<CPoint[]> held(points);
    if (n < 2)
        ar.fail(CArchiveException::genericException, "a link with fewer than two points");
    auto path = std::make_unique<DI_VerticesGraphic>(points, n);
    path->SetPenColor(catalog.ReadColor(ar));
    path->SetFgColor(catalog.ReadColor(ar));
    path->SetBgColor(catalog.ReadColor(ar));
    path->SetPen(catalog.ReadPen(ar));
    path->Transform(catalog.ReadTransformer(ar));
    // The pins as the stream link reads its ends: each belongs to this link alone.
    const auto readEnd = [&ar]() {
        auto* component =
            static_cast<DI_Component*>(ar.ReadSharedObject(TAV_RUNTIME_CLASS(DI_Component)));
        tav::UnclaimedLinkEnds::Met(component);
        return dynamic_cast<DI_PinComp*>(component);
    };
    DI_PinComp* start = readEnd();
    DI_PinComp* end = readEnd();
    if (start && start == end)
        end = nullptr;
    if (tav::UnclaimedLinkEnds::Owned(start) || tav::UnclaimedLinkEnds::Owned(end))
        ar.fail(CArchiveException::badIndex, "a link whose pins another object holds");
    if (!start || !end || !start->GetGraphic() || !end->GetGraphic())
        ar.fail(CArchiveException::genericException, "a link without its two pins");
    tav::UnclaimedLinkEnds::Own(start);
    tav::UnclaimedLinkEnds::Own(end);
    tav::UnclaimedLinkEnds::Claimed(start);
    tav::UnclaimedLinkEnds::Claimed(end);
    m_startPin = start;
    m_endPin = end;
    DI_ColorEntry* pc = catalog.ReadColor(ar);
    DI_ColorEntry* fc = catalog.ReadColor(ar);
    DI_ColorEntry* bc = catalog.ReadColor(ar);
    CPen* pen = catalog.ReadPen(ar);
    std::unique_ptr<DI_Transformer> t(catalog.ReadTransformer(ar));
    assemble(path.release());
    m_graphic->SetPenColor(pc);
    m_graphic->SetFgColor(fc);
    m_graphic->SetBgColor(bc);
    if (pen)
        m_graphic->SetPen(pen);
    m_graphic->Transform(t.release());
}
