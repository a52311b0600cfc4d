// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Line and multi-line components.
#include "flowsheet/DI_LineComp.h"

#include "flowsheet/DI_Action.h"
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_EditActions.h"
#include "flowsheet/DI_ShapeGraphics.h"
#include "flowsheet/DI_Transformer.h"
#include "flowsheet/DI_VertexGraphics.h"
#include "platform/Archive.h"
#include "platform/Error.h"

#include <memory>

TAV_IMPLEMENT_SERIAL(DI_LineComp, DI_ArrowComp, 0)
TAV_IMPLEMENT_SERIAL(DI_MultiLineComp, DI_VerticesComp, 0)

namespace {

DI_Catalog& catalogForArchive()
{
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    if (!catalog)
        throw tav::Error("DI_LineComp::Serialize",
                         "lines are archived only while a diagram document exists");
    return *catalog;
}

void writeState(DI_Graphic* g, CArchive& ar)
{
    DI_Catalog& catalog = catalogForArchive();
    catalog.WriteColor(g ? g->GetPenColor() : nullptr, ar);
    catalog.WriteColor(g ? g->GetFgColor() : nullptr, ar);
    catalog.WriteColor(g ? g->GetBgColor() : nullptr, ar);
    catalog.WritePen(g ? g->GetPen() : nullptr, ar);
    catalog.WriteTransformer(g ? g->GetTransformer() : nullptr, ar);
}

void readState(DI_Graphic* g, CArchive& ar)
{
    DI_Catalog& catalog = catalogForArchive();
    g->SetPenColor(catalog.ReadColor(ar));
    g->SetFgColor(catalog.ReadColor(ar));
    g->SetBgColor(catalog.ReadColor(ar));
    g->SetPen(catalog.ReadPen(ar));
    g->Transform(catalog.ReadTransformer(ar));
}

int readCoordinate(CArchive& ar)
{
    if (DI_Document::DocType() & 2) {
        std::uint16_t w = 0;
        ar >> w;
        return w;
    }
    std::int32_t v = 0;
    ar >> v;
    return v;
}

} // namespace

void DI_ArrowComp::ReadLineRecordStart(CArchive& ar)
{
    const int type = DI_Document::DocType();
    if (!(type & 1))
        SerializeHead(ar);
    const long comp = DI_Document::CompVersion();
    const bool versioned = !DI_Document::IsOldFile() && comp != 1 && !(comp == 3 && !(type & 1));
    if (versioned) {
        std::int32_t version = 0;
        ar >> version;
    }
    if (type & 1)
        DI_ArrowComp::Serialize(ar);
}

// ---- line ----

DI_LineComp::DI_LineComp(int x0, int y0, int x1, int y1, CPen* pen)
    : DI_ArrowComp(new DI_LineGraphic(x0, y0, x1, y1, DI_Document::GetStdGraphic()), 0, 0)
{
    m_graphic->SetPen(pen);
}

DI_Component* DI_LineComp::Clone()
{
    if (!m_graphic)
        return nullptr;
    auto* copy = new DI_LineComp(m_graphic->Copy());
    copy->SetSourceArrow(GetSourceArrow());
    copy->SetTargetArrow(GetTargetArrow());
    return copy;
}

void DI_LineComp::GetEndPoints(CPoint& p0, CPoint& p1)
{
    auto* line = dynamic_cast<DI_LineGraphic*>(m_graphic);
    if (!line)
        return;
    line->GetEndPoints(p0, p1);
    DI_Transformer t;
    line->TotalTransformation(t);
    t.Transform(p0);
    t.Transform(p1);
}

void DI_LineComp::ApplyAction(DI_Action* action)
{
    if (auto* grid = dynamic_cast<DI_AlignToGridAct*>(action)) {
        // The line is aligned by its source end.
        CPoint p0, p1;
        GetEndPoints(p0, p1);
        grid->AlignComponent(this, static_cast<float>(p0.x), static_cast<float>(p0.y));
        return;
    }
    if (dynamic_cast<DI_BrushAct*>(action))
        return;
    DI_ArrowComp::ApplyAction(action);
}

void DI_LineComp::Draw(CDC* dc)
{
    if (!m_graphic)
        return;
    m_graphic->Draw(dc);
    CPoint p0, p1;
    GetEndPoints(p0, p1);
    if (GetSourceArrow())
        DrawArrowHead(dc, p0.x, p0.y, p1.x, p1.y, nullptr, true);
    if (GetTargetArrow())
        DrawArrowHead(dc, p1.x, p1.y, p0.x, p0.y, nullptr, true);
}

void DI_LineComp::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::int32_t {2};
        DI_ArrowComp::Serialize(ar);
        CPoint p0, p1;
        if (auto* line = dynamic_cast<DI_LineGraphic*>(m_graphic))
            line->GetEndPoints(p0, p1);
        ar << static_cast<std::int32_t>(p0.x) << static_cast<std::int32_t>(p0.y)
           << static_cast<std::int32_t>(p1.x) << static_cast<std::int32_t>(p1.y);
        writeState(m_graphic, ar);
        return;
    }
    ReadLineRecordStart(ar);
    const int x0 = readCoordinate(ar), y0 = readCoordinate(ar);
    const int x1 = readCoordinate(ar), y1 = readCoordinate(ar);
    auto graphic = std::make_unique<DI_LineGraphic>(x0, y0, x1, y1);
    readState(graphic.get(), ar);
    delete m_graphic;
    SetGraphic(graphic.release());
    delete m_snapshot;
    m_snapshot = m_graphic->Copy();
}

// ---- multi-line ----

DI_MultiLineComp::DI_MultiLineComp(const CPoint* points, int count, CPen* pen)
    : DI_VerticesComp(new DI_VerticesGraphic(points, count, DI_Document::GetStdGraphic()))
{
    m_graphic->SetPen(pen);
}

DI_Component* DI_MultiLineComp::Clone()
{
    if (!m_graphic)
        return nullptr;
    auto* copy = new DI_MultiLineComp(m_graphic->Copy());
    copy->SetSourceArrow(GetSourceArrow());
    copy->SetTargetArrow(GetTargetArrow());
    return copy;
}

void DI_MultiLineComp::Draw(CDC* dc)
{
    if (!m_graphic)
        return;
    m_graphic->Draw(dc);
    const auto v = GetVertices();
    const std::size_t n = v.size();
    if (n < 2)
        return;
    if (GetSourceArrow())
        DrawArrowHead(dc, v[0].x, v[0].y, v[1].x, v[1].y, nullptr, true);
    if (GetTargetArrow())
        DrawArrowHead(dc, v[n - 1].x, v[n - 1].y, v[n - 2].x, v[n - 2].y, nullptr, true);
}

void DI_MultiLineComp::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::int32_t {1};
        DI_ArrowComp::Serialize(ar);
        const CPoint* points = nullptr;
        const int n =
            m_graphic ? static_cast<DI_VertexListGraphic*>(m_graphic)->GetVertices(points) : 0;
        WritePoints(points, n, ar);
        writeState(m_graphic, ar);
        return;
    }
    ReadLineRecordStart(ar);
    CPoint* points = nullptr;
    int n = 0;
    ReadPoints(ar, points, n);
    std::unique_ptr<CPoint[]> held(points);
    auto graphic = std::make_unique<DI_VerticesGraphic>(points, n);
    readState(graphic.get(), ar);
    delete m_graphic;
    SetGraphic(graphic.release());
    delete m_snapshot;
    m_snapshot = m_graphic->Copy();
}
