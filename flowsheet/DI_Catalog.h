// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pool of pens, brushes, fonts and colours that diagram graphics share by pointer, the map
/// between components and their numeric IDs, and the archive form of a reference to a pen,
/// brush, font, colour, transformer or string.
#pragma once

#include "flowsheet/DI_Graphic.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

class CArchive;

/// Equal descriptions but for lfOrientation; the face name compared with case.
BOOL DI_FontsEqual(const LOGFONT* a, const LOGFONT* b);

class DI_Catalog
{
public:
    DI_Catalog();
    virtual ~DI_Catalog();
    DI_Catalog(const DI_Catalog&) = delete;
    DI_Catalog& operator=(const DI_Catalog&) = delete;

    /// The pooled black pen of a style and width.
    CPen* GetPen(int style, int width);
    /// The pooled brush of a style (and hatch, for hatched brushes); null when it cannot be made.
    CBrush* GetBrush(int style, int hatch);
    /// The colour entry of red, green and blue (each taken modulo 256).
    DI_ColorEntry* GetColor(int red, int green, int blue);
    CFont* GetFont(const LOGFONT* font);
    CFont* GetFont(CFont* font);

    void RegisterComponent(DI_Component* component, std::int32_t id);
    void UnregisterComponent(DI_Component* component);
    DI_Component* FindComponent(std::int32_t id) const;
    /// An id from `from` on that no component has: `from` itself when it is free.
    std::int32_t FirstFreeID(std::int32_t from) const;
    std::int32_t LookupID(DI_Component* component) const;
    void UnregisterID(std::int32_t id);

    void WritePen(CPen* pen, CArchive& ar);
    CPen* ReadPen(CArchive& ar);
    void WriteBrush(CBrush* brush, CArchive& ar);
    CBrush* ReadBrush(CArchive& ar);
    void WriteFont(CFont* font, CArchive& ar);
    CFont* ReadFont(CArchive& ar);
    void WriteColor(DI_ColorEntry* colour, CArchive& ar);
    DI_ColorEntry* ReadColor(CArchive& ar);
    void WriteTransformer(DI_Transformer* t, CArchive& ar);
    /// A new transformer that belongs to the caller, or null.
    DI_Transformer* ReadTransformer(CArchive& ar);
    /// Refuses (tav::Error) a text longer than a 16-bit length can count.
    void WriteString(const char* text, CArchive& ar);
    /// A new NUL-terminated text (delete[]) that belongs to the caller, or null.
    char* ReadString(CArchive& ar);
    void WriteVersion(std::uint16_t version, CArchive& ar);
    std::uint16_t ReadVersion(CArchive& ar);

    int PenCount() const { return static_cast<int>(m_pens.size()); }
    int BrushCount() const { return static_cast<int>(m_brushes.size()); }
    int ColorCount() const { return static_cast<int>(m_colours.size()); }
    int FontCount() const { return static_cast<int>(m_fonts.size()); }

private:
    std::vector<std::unique_ptr<CBrush>> m_brushes;
    std::vector<std::unique_ptr<DI_ColorEntry>> m_colours;
    std::vector<std::unique_ptr<CFont>> m_fonts;
    std::vector<std::unique_ptr<CPen>> m_pens;
    std::map<DI_Component*, std::int32_t> m_ids;
    /// The same pairs by id, so that finding a component by its id does not walk every component.
    /// Components that share an id are kept in pointer order, the order of `m_ids`.
    std::map<std::int32_t, std::set<DI_Component*, std::less<DI_Component*>>> m_byId;
    /// For a used id, an id past the run of used ids it starts, so that the search for a free id
    /// does not walk a long run again (it may skip ids freed since: any free id will do).
    mutable std::map<std::int32_t, std::int32_t> m_skip;
};

/// The process-wide catalogue through which component records write and read their
/// references; archiving with no diagram document open raises tav::Error naming where.
DI_Catalog& DI_ArchiveCatalog(const char* where);
