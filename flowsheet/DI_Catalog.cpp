// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Lookup-or-create of shared drawing attributes and their archive references.
#include "flowsheet/DI_Catalog.h"

#include "flowsheet/DI_Document.h"
#include "platform/Archive.h"
#include "platform/Error.h"

#include <cstring>

BOOL DI_FontsEqual(const LOGFONT* a, const LOGFONT* b)
{
    if (!a || !b)
        return false;
    return a->lfHeight == b->lfHeight && a->lfWidth == b->lfWidth &&
           a->lfEscapement == b->lfEscapement && a->lfWeight == b->lfWeight &&
           a->lfItalic == b->lfItalic && a->lfUnderline == b->lfUnderline &&
           a->lfStrikeOut == b->lfStrikeOut && a->lfCharSet == b->lfCharSet &&
           a->lfOutPrecision == b->lfOutPrecision && a->lfClipPrecision == b->lfClipPrecision &&
           a->lfQuality == b->lfQuality && a->lfPitchAndFamily == b->lfPitchAndFamily &&
           std::strncmp(a->lfFaceName, b->lfFaceName, sizeof a->lfFaceName) == 0;
}

DI_Catalog::DI_Catalog() = default;

DI_Catalog::~DI_Catalog()
{
    m_brushes.clear();
    m_colours.clear();
    m_fonts.clear();
    m_pens.clear();
    m_ids.clear();
    m_byId.clear();
    m_skip.clear();
}

CPen* DI_Catalog::GetPen(int style, int width)
{
    for (const auto& pen : m_pens) {
        LOGPEN lp;
        if (pen->GetLogPen(&lp) && lp.lopnStyle == static_cast<std::uint32_t>(style) &&
            lp.lopnWidth.x == width)
            return pen.get();
    }
    m_pens.push_back(std::make_unique<CPen>(style, width, RGB(0, 0, 0)));
    return m_pens.back().get();
}

CBrush* DI_Catalog::GetBrush(int style, int hatch)
{
    for (const auto& brush : m_brushes) {
        LOGBRUSH lb;
        if (brush->GetLogBrush(&lb) && lb.lbStyle == static_cast<std::uint32_t>(style) &&
            (style != BS_HATCHED || lb.lbHatch == hatch))
            return brush.get();
    }
    LOGBRUSH lb;
    lb.lbStyle = static_cast<std::uint32_t>(style);
    lb.lbColor = 0;
    lb.lbHatch = hatch;
    auto brush = std::make_unique<CBrush>();
    if (!brush->CreateBrushIndirect(lb))
        return nullptr;
    m_brushes.push_back(std::move(brush));
    return m_brushes.back().get();
}

DI_ColorEntry* DI_Catalog::GetColor(int red, int green, int blue)
{
    const COLORREF wanted = RGB(red & 0xFF, green & 0xFF, blue & 0xFF);
    for (const auto& colour : m_colours)
        if ((*colour & 0xFFFFFF) == wanted)
            return colour.get();
    m_colours.push_back(std::make_unique<DI_ColorEntry>(wanted));
    return m_colours.back().get();
}

CFont* DI_Catalog::GetFont(const LOGFONT* font)
{
    if (!font)
        return nullptr;
    for (const auto& f : m_fonts) {
        LOGFONT lf;
        if (f->GetLogFont(&lf) && DI_FontsEqual(&lf, font))
            return f.get();
    }
    auto f = std::make_unique<CFont>();
    if (!f->CreateFontIndirect(*font))
        return nullptr;
    m_fonts.push_back(std::move(f));
    return m_fonts.back().get();
}

CFont* DI_Catalog::GetFont(CFont* font)
{
    LOGFONT lf;
    if (!font || !font->GetLogFont(&lf))
        return nullptr;
    return GetFont(&lf);
}

void DI_Catalog::RegisterComponent(DI_Component* component, std::int32_t id)
{
    UnregisterComponent(component);
    m_ids[component] = id;
    m_byId[id].insert(component);
}

void DI_Catalog::UnregisterComponent(DI_Component* component)
{
    const auto it = m_ids.find(component);
    if (it == m_ids.end())
        return;
    const auto same = m_byId.find(it->second);
    if (same != m_byId.end()) {
        same->second.erase(component);
        if (same->second.empty())
            m_byId.erase(same);
    }
    m_ids.erase(it);
}

DI_Component* DI_Catalog::FindComponent(std::int32_t id) const
{
    // Of the components registered under one id, the first in component order.
    const auto it = m_byId.find(id);
    return it == m_byId.end() || it->second.empty() ? nullptr : *it->second.begin();
}

std::int32_t DI_Catalog::FirstFreeID(std::int32_t from) const
{
    std::vector<std::int32_t> passed;
    std::int32_t id = from;
    while (m_byId.count(id) != 0) {
        passed.push_back(id);
        const auto skip = m_skip.find(id);
        id = skip != m_skip.end() && skip->second > id ? skip->second : id + 1;
    }
    for (std::int32_t used : passed)
        m_skip[used] = id;
    return id;
}

std::int32_t DI_Catalog::LookupID(DI_Component* component) const
{
    auto it = m_ids.find(component);
    return it == m_ids.end() ? 0 : it->second;
}

void DI_Catalog::UnregisterID(std::int32_t id)
{
    if (DI_Component* c = FindComponent(id))
        UnregisterComponent(c);
}

namespace {

bool sixteenBit()
{
    return (DI_Document::DocType() & 2) != 0;
}

std::int32_t readWordOrLong(CArchive& ar, bool signExtend)
{
    if (sixteenBit()) {
        std::uint16_t w = 0;
        ar >> w;
        return signExtend ? static_cast<std::int16_t>(w) : static_cast<std::int32_t>(w);
    }
    std::int32_t v = 0;
    ar >> v;
    return v;
}

bool present(CArchive& ar)
{
    std::uint8_t flag = 0;
    ar >> flag;
    return flag != 0;
}

} // namespace

void DI_Catalog::WritePen(CPen* pen, CArchive& ar)
{
    if (!ar.IsStoring())
        return;
    LOGPEN lp;
    if (!pen || !pen->GetLogPen(&lp)) {
        ar << std::uint8_t {0};
        return;
    }
    ar << std::uint8_t {1} << lp.lopnStyle << static_cast<std::int32_t>(lp.lopnWidth.x)
       << static_cast<std::int32_t>(lp.lopnWidth.y) << lp.lopnColor;
}

CPen* DI_Catalog::ReadPen(CArchive& ar)
{
    if (!ar.IsLoading() || !present(ar))
        return nullptr;
    const std::int32_t style = readWordOrLong(ar, false);
    const std::int32_t width = readWordOrLong(ar, false);
    (void)readWordOrLong(ar, false);
    std::uint32_t colour = 0;
    ar >> colour;
    return GetPen(style, width);
}

void DI_Catalog::WriteBrush(CBrush* brush, CArchive& ar)
{
    if (!ar.IsStoring())
        return;
    LOGBRUSH lb;
    if (!brush || !brush->GetLogBrush(&lb)) {
        ar << std::uint8_t {0};
        return;
    }
    ar << std::uint8_t {1} << lb.lbStyle << lb.lbColor << lb.lbHatch;
}

CBrush* DI_Catalog::ReadBrush(CArchive& ar)
{
    if (!ar.IsLoading() || !present(ar))
        return nullptr;
    const std::int32_t style = readWordOrLong(ar, false);
    std::uint32_t colour = 0;
    ar >> colour;
    const std::int32_t hatch = readWordOrLong(ar, false);
    return GetBrush(style, hatch);
}

void DI_Catalog::WriteFont(CFont* font, CArchive& ar)
{
    if (!ar.IsStoring())
        return;
    LOGFONT lf;
    if (!font || !font->GetLogFont(&lf)) {
        ar << std::uint8_t {0};
        return;
    }
    ar << std::uint8_t {1} << lf.lfHeight << lf.lfWidth << lf.lfEscapement << lf.lfOrientation
       << lf.lfWeight << lf.lfItalic << lf.lfUnderline << lf.lfStrikeOut << lf.lfCharSet
       << lf.lfOutPrecision << lf.lfClipPrecision << lf.lfQuality << lf.lfPitchAndFamily;
    ar.Write(lf.lfFaceName, sizeof lf.lfFaceName);
}

CFont* DI_Catalog::ReadFont(CArchive& ar)
{
    if (!ar.IsLoading() || !present(ar))
        return nullptr;
    LOGFONT lf;
    lf.lfHeight = readWordOrLong(ar, true);
    lf.lfWidth = readWordOrLong(ar, false);
    lf.lfEscapement = readWordOrLong(ar, false);
    lf.lfOrientation = readWordOrLong(ar, false);
    lf.lfWeight = readWordOrLong(ar, false);
    ar >> lf.lfItalic >> lf.lfUnderline >> lf.lfStrikeOut >> lf.lfCharSet >> lf.lfOutPrecision >>
        lf.lfClipPrecision >> lf.lfQuality >> lf.lfPitchAndFamily;
    ar.Read(lf.lfFaceName, sizeof lf.lfFaceName);
    // A face name stored without its terminator is cut at the last byte.
    lf.lfFaceName[sizeof lf.lfFaceName - 1] = '\0';
    return GetFont(&lf);
}

void DI_Catalog::WriteColor(DI_ColorEntry* colour, CArchive& ar)
{
    if (!ar.IsStoring())
        return;
    if (!colour) {
        ar << std::uint8_t {0};
        return;
    }
    ar << std::uint8_t {1} << *colour;
}

DI_ColorEntry* DI_Catalog::ReadColor(CArchive& ar)
{
    if (!ar.IsLoading() || !present(ar))
        return nullptr;
    std::uint32_t value = 0;
    ar >> value;
    return GetColor(GetRValue(value), GetGValue(value), GetBValue(value));
}

void DI_Catalog::WriteTransformer(DI_Transformer* t, CArchive& ar)
{
    if (!ar.IsStoring())
        return;
    if (!t) {
        ar << std::uint8_t {0};
        return;
    }
    float m00, m01, m10, m11, m20, m21;
    t->GetMatrix(m00, m01, m10, m11, m20, m21);
    ar << std::uint8_t {1} << m00 << m01 << m10 << m11 << m20 << m21;
}

DI_Transformer* DI_Catalog::ReadTransformer(CArchive& ar)
{
    if (!ar.IsLoading() || !present(ar))
        return nullptr;
    float m[6];
    for (float& v : m)
        ar >> v;
    return new DI_Transformer(m[0], m[1], m[2], m[3], m[4], m[5]);
}

void DI_Catalog::WriteString(const char* text, CArchive& ar)
{
    if (!ar.IsStoring())
        return;
    if (!text) {
        ar << std::uint8_t {0};
        return;
    }
    const std::size_t length = std::strlen(text);
    if (length > 0xFFFF)
        throw tav::Error("DI_Catalog::WriteString",
                         "a diagram text of " + std::to_string(length) +
                             " bytes is longer than the 65535 bytes a drawing file can hold");
    ar << std::uint8_t {1} << static_cast<std::uint16_t>(length);
    ar.Write(text, length);
}

char* DI_Catalog::ReadString(CArchive& ar)
{
    if (!ar.IsLoading() || !present(ar))
        return nullptr;
    std::int64_t length = 0;
    if (!DI_Document::IsOldFile() &&
        (DI_Document::CompVersion() == 1 || DI_Document::CompVersion() == 3)) {
        std::int32_t l = 0;
        ar >> l;
        length = l;
    } else {
        std::uint16_t w = 0;
        ar >> w;
        length = w;
    }
    if (length < 0)
        return nullptr;
    if (static_cast<std::uint64_t>(length) > ar.bytesLeft())
        ar.fail(CArchiveException::endOfFile, "diagram text longer than the data left");
    char* text = new char[static_cast<std::size_t>(length) + 1];
    try {
        ar.Read(text, static_cast<std::size_t>(length));
    } catch (...) {
        delete[] text;
        throw;
    }
    text[length] = '\0';
    return text;
}

void DI_Catalog::WriteVersion(std::uint16_t version, CArchive& ar)
{
    if (ar.IsStoring())
        ar << version;
}

std::uint16_t DI_Catalog::ReadVersion(CArchive& ar)
{
    if (ar.IsStoring())
        return 1;
    std::uint16_t v = 0;
    ar >> v;
    return v;
}

DI_Catalog& DI_ArchiveCatalog(const char* where)
{
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    if (!catalog)
        throw tav::Error(where, "components are archived only while a diagram document exists");
    return *catalog;
}
