// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Components that own graphics, the composite tree, and the archive form of the graphics.
#include "flowsheet/DI_Component.h"

#include "flowsheet/DI_BitmapGraphic.h"
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_ShapeGraphics.h"
#include "flowsheet/DI_VertexGraphics.h"
#include "platform/Archive.h"
#include "platform/Error.h"

#include <algorithm>
#include <memory>

TAV_IMPLEMENT_SERIAL(DI_Component, CObject, 1)
TAV_IMPLEMENT_SERIAL(DI_Composite, DI_Component, 1)

namespace {

DI_Catalog& globalCatalog()
{
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    if (!catalog)
        throw tav::Error("DI_Component::Serialize",
                         "diagram components are archived only while a diagram document exists");
    return *catalog;
}

} // namespace

DI_Component::DI_Component(DI_Graphic* graphic)
    : m_graphic(graphic)
{
    if (m_graphic)
        m_graphic->SetTag(this);
}

DI_Component::~DI_Component()
{
    if (m_parent)
        m_parent->RemoveChild(this);
    if (m_graphic) {
        if (auto* owner = dynamic_cast<DI_CompositeGraphic*>(m_graphic->GetParent()))
            owner->Remove(m_graphic);
        delete m_graphic;
    }
}

void DI_Component::SetGraphic(DI_Graphic* graphic)
{
    DI_CompositeGraphic* owner =
        m_graphic ? dynamic_cast<DI_CompositeGraphic*>(m_graphic->GetParent()) : nullptr;
    const int index = owner ? owner->Find(m_graphic) : -1;
    if (owner && graphic)
        delete owner->SetAt(index, graphic);
    else if (owner)
        delete owner->RemoveAt(index);
    else
        delete m_graphic;
    m_graphic = graphic;
    if (m_graphic)
        m_graphic->SetTag(this);
}

void DI_Component::GetBoundingRect(CRect& r) const
{
    if (!m_graphic) {
        r = CRect();
        return;
    }
    m_graphic->GetBoundingRect(r);
}

void DI_Component::Draw(CDC* dc)
{
    if (!m_hidden && m_graphic)
        m_graphic->Draw(dc);
}

void DI_Component::Serialize(CArchive& ar)
{
    DI_Catalog& catalog = globalCatalog();
    if (ar.IsStoring()) {
        ar << static_cast<std::uint8_t>(m_hidden);
        tav::writeGraphic(ar, catalog, m_graphic);
        return;
    }
    std::uint8_t hidden = 0;
    ar >> hidden;
    m_hidden = hidden != 0;
    SetGraphic(tav::readGraphic(ar, catalog));
}

DI_Composite::DI_Composite()
    : DI_Component(new DI_CompositeGraphic())
{}

DI_Composite::~DI_Composite()
{
    while (!m_children.empty())
        delete m_children.back(); // each child unlinks itself and its graphic
}

void DI_Composite::AddChild(DI_Component* child)
{
    if (!child || child->m_parent == this)
        return;
    if (child->m_parent)
        child->m_parent->RemoveChild(child);
    m_children.push_back(child);
    child->m_parent = this;
    child->SetDocument(m_document);
    if (child->m_graphic)
        static_cast<DI_CompositeGraphic*>(m_graphic)->Append(child->m_graphic);
}

bool DI_Composite::RemoveChild(DI_Component* child)
{
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return false;
    m_children.erase(it);
    child->m_parent = nullptr;
    if (child->m_graphic)
        static_cast<DI_CompositeGraphic*>(m_graphic)->Remove(child->m_graphic);
    return true;
}

void DI_Composite::SetDocument(DI_Document* document)
{
    DI_Component::SetDocument(document);
    for (DI_Component* child : m_children)
        child->SetDocument(document);
}

void DI_Composite::Draw(CDC* dc)
{
    if (IsHidden())
        return;
    // Hidden children leave the picture: draw each visible child under the composite's state.
    for (DI_Component* child : m_children)
        child->Draw(dc);
}

void DI_Composite::Serialize(CArchive& ar)
{
    DI_Catalog& catalog = globalCatalog();
    if (ar.IsStoring()) {
        ar << static_cast<std::uint8_t>(m_hidden);
        tav::writeGraphic(ar, catalog, m_graphic, false);
        ar.WriteCount(static_cast<std::uint32_t>(m_children.size()));
        for (DI_Component* child : m_children)
            ar.WriteObject(child);
        return;
    }
    std::uint8_t hidden = 0;
    ar >> hidden;
    m_hidden = hidden != 0;
    std::unique_ptr<DI_Graphic> state(tav::readGraphic(ar, catalog));
    if (state)
        m_graphic->SetGraphicState(state.get());
    const std::uint32_t count = ar.ReadCount(3);
    for (std::uint32_t i = 0; i < count; ++i) {
        CObject* object = ar.ReadObject(TAV_RUNTIME_CLASS(DI_Component));
        AddChild(static_cast<DI_Component*>(object));
    }
}

namespace tav {

namespace {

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
        const bool present = bitmap->GetBitmap() != nullptr;
        ar << static_cast<std::uint8_t>(present);
        if (present)
            DI_ArchiveWriteBitmap(bitmap->GetBitmap(), ar);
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
    DI_GraphicState from;
    from.SetPenColor(catalog.ReadColor(ar));
    from.SetFgColor(catalog.ReadColor(ar));
    from.SetBgColor(catalog.ReadColor(ar));
    from.SetPen(catalog.ReadPen(ar));
    from.SetBrush(catalog.ReadBrush(ar));
    from.SetFont(catalog.ReadFont(ar));
    from.Transform(catalog.ReadTransformer(ar));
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
        HBITMAP bitmap = present ? DI_ArchiveReadBitmap(ar) : nullptr;
        auto graphic = std::make_unique<DI_BitmapGraphic>(a.x, a.y, bitmap, true, &from);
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
