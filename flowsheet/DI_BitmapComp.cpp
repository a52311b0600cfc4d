// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The picture component and its record.
#include "flowsheet/DI_BitmapComp.h"

#include "flowsheet/DI_BitmapGraphic.h"
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_Document.h"
#include "platform/Archive.h"

#include <cstdint>
#include <memory>

TAV_IMPLEMENT_SERIAL(DI_BitmapComp, DI_Component, 0)

DI_Component* DI_BitmapComp::Clone()
{
    return m_graphic ? new DI_BitmapComp(m_graphic->Copy()) : nullptr;
}

DI_BitmapGraphic* DI_BitmapComp::GetBitmapGraphic() const
{
    return dynamic_cast<DI_BitmapGraphic*>(m_graphic);
}

std::string DI_BitmapComp::GetName() const
{
    const DI_BitmapGraphic* g = GetBitmapGraphic();
    return g ? g->GetName() : std::string();
}

void DI_BitmapComp::Serialize(CArchive& ar)
{
    DI_Catalog& catalog = DI_ArchiveCatalog("DI_BitmapComp::Serialize");
    if (ar.IsStoring()) {
        ar << std::int32_t {3};
        SerializeHead(ar);
        DI_BitmapGraphic* g = GetBitmapGraphic();
        CPoint p0, p1;
        if (g)
            g->GetCorners(p0, p1);
        ar << static_cast<std::int32_t>(p0.x) << static_cast<std::int32_t>(p0.y);
        HBITMAP picture = g ? g->GetBitmapHandle() : nullptr;
        const bool present = picture && picture->width > 0 && picture->height > 0;
        ar << static_cast<std::uint16_t>(present ? 1 : 0);
        if (present)
            WriteBitmapToArchive(picture, ar);
        ar << (g ? g->GetName() : std::string());
        catalog.WriteTransformer(m_graphic ? m_graphic->GetTransformer() : nullptr, ar);
        return;
    }
    const bool headFirst = (DI_Document::DocType() & 1) == 0;
    if (headFirst)
        SerializeHead(ar);
    std::int32_t version = 0;
    if (!DI_Document::IsOldFile())
        ar >> version;
    if (!headFirst)
        SerializeHead(ar);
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
    std::uint16_t present = 1;
    if (version > 1)
        ar >> present;
    HBITMAP picture = present == 1 ? ReadBitmapFromArchive(ar) : nullptr;
    auto g = std::make_unique<DI_BitmapGraphic>(x, y, picture, 1);
    std::string name;
    ar >> name;
    g->SetName(name);
    g->Transform(catalog.ReadTransformer(ar));
    delete m_graphic;
    SetGraphic(g.release());
    delete m_snapshot;
    m_snapshot = m_graphic->Copy();
}
