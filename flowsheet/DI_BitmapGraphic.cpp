// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Picture loading, sharing and drawing of the bitmap graphic.
#include "flowsheet/DI_BitmapGraphic.h"

#include "platform/Archive.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

namespace {

struct RegistryEntry
{
    std::string name;
    int count = 1;
};

/// Pictures shared by bitmap graphics, with the paths they were loaded from.
struct BitmapRegistry
{
    std::map<std::string, HBITMAP> paths;
    std::map<HBITMAP, std::unique_ptr<RegistryEntry>> bitmaps;
};

BitmapRegistry& registry()
{
    static BitmapRegistry r;
    return r;
}

std::string lowerExtension(const std::string& path)
{
    std::string ext = path.size() >= 4 ? path.substr(path.size() - 4) : path;
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

} // namespace

HBITMAP DI_ReadBitmapFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    return tav::readBmpImage(data.data(), data.size()).release();
}

DI_BitmapGraphic::DI_BitmapGraphic(
    int x, int y, const std::string& path, BOOL reload, DI_Graphic* from)
    : DI_Graphic(from)
    , m_name(path)
    , m_x0(x)
    , m_y0(y)
    , m_x1(x)
    , m_y1(y)
{
    BitmapRegistry& reg = registry();
    auto known = reg.paths.find(path);
    if (!reload && known != reg.paths.end()) {
        m_bitmap = known->second;
        ++reg.bitmaps[m_bitmap]->count;
        takeSize();
        return;
    }
    const std::string ext = lowerExtension(path);
    if (ext == ".jpg" || ext == ".gif" || ext == ".bmp") {
        if (tav::imageLoader())
            m_bitmap = tav::imageLoader()(path).release();
        else if (ext == ".bmp")
            m_bitmap = DI_ReadBitmapFile(path);
    } else {
        m_bitmap = DI_ReadBitmapFile(path);
    }
    if (!m_bitmap)
        return;
    auto entry = std::make_unique<RegistryEntry>();
    entry->name = path;
    reg.bitmaps[m_bitmap] = std::move(entry);
    reg.paths[path] = m_bitmap;
    takeSize();
}

DI_BitmapGraphic::DI_BitmapGraphic(int x, int y, HBITMAP bitmap, BOOL fresh, DI_Graphic* from)
    : DI_Graphic(from)
    , m_x0(x)
    , m_y0(y)
    , m_x1(x)
    , m_y1(y)
{
    if (!bitmap)
        return;
    BitmapRegistry& reg = registry();
    auto known = reg.bitmaps.find(bitmap);
    if (known != reg.bitmaps.end() && !fresh) {
        ++known->second->count;
    } else if (known != reg.bitmaps.end()) {
        // A fresh entry for a picture already registered: the users counted so far keep
        // counting on the same entry, so the picture is released once, by its last user.
        ++known->second->count;
        known->second->name.clear();
    } else {
        reg.bitmaps[bitmap] = std::make_unique<RegistryEntry>();
    }
    m_bitmap = bitmap;
    m_name = reg.bitmaps[bitmap]->name;
    takeSize();
}

DI_BitmapGraphic::~DI_BitmapGraphic()
{
    if (!m_bitmap)
        return;
    BitmapRegistry& reg = registry();
    auto it = reg.bitmaps.find(m_bitmap);
    if (it == reg.bitmaps.end())
        return;
    if (--it->second->count > 0)
        return;
    for (auto p = reg.paths.begin(); p != reg.paths.end();) {
        if (p->second == m_bitmap)
            p = reg.paths.erase(p);
        else
            ++p;
    }
    reg.bitmaps.erase(it);
    delete m_bitmap;
}

void DI_BitmapGraphic::takeSize()
{
    m_x1 = m_x0 + m_bitmap->width;
    m_y1 = m_y0 + m_bitmap->height;
}

int DI_BitmapGraphic::UseCount(HBITMAP bitmap)
{
    auto it = registry().bitmaps.find(bitmap);
    return it == registry().bitmaps.end() ? 0 : it->second->count;
}

HBITMAP DI_BitmapGraphic::LookupPath(const std::string& path)
{
    auto it = registry().paths.find(path);
    return it == registry().paths.end() ? nullptr : it->second;
}

DI_Graphic* DI_BitmapGraphic::Copy()
{
    auto* copy = new DI_BitmapGraphic(m_x0, m_y0, m_bitmap, false, this);
    copy->m_name = m_name;
    return copy;
}

void DI_BitmapGraphic::GetCorners(CPoint& p0, CPoint& p1) const
{
    p0 = CPoint {m_x0, m_y0};
    p1 = CPoint {m_x1, m_y1};
}

void DI_BitmapGraphic::GetExtentWith(
    float& x0, float& y0, float& cx, float& cy, float& tol, DI_Graphic* gs)
{
    float bx0, by0, bx1, by1;
    TransformBox(static_cast<float>(m_x0), static_cast<float>(m_y0), static_cast<float>(m_x1),
                 static_cast<float>(m_y1), bx0, by0, bx1, by1, gs);
    x0 = bx0;
    y0 = by0;
    TransformFloat((static_cast<float>(m_x0) + static_cast<float>(m_x1)) / 2,
                   (static_cast<float>(m_y0) + static_cast<float>(m_y1)) / 2, cx, cy, gs);
    tol = 0;
}

void DI_BitmapGraphic::DrawWith(CDC* dc, DI_Graphic* gs)
{
    if (!m_bitmap)
        return;
    PrepareDC(dc, gs);
    CPoint a, b;
    TransformXY(m_x0, m_y0, a, gs);
    TransformXY(m_x1, m_y1, b, gs);
    CRect destination(a.x, a.y, b.x, b.y);
    destination.NormalizeRect();
    if (dc->GetRasterCaps() & (RC_STRETCHDIB | RC_BITBLT))
        dc->StretchBitmap(*m_bitmap, destination);
    UnprepareDC(dc);
}

void DI_BitmapGraphic::DrawFrame(CDC* dc, DI_Graphic* gs)
{
    PrepareDC(dc, gs);
    CPoint a, b;
    TransformXY(m_x0, m_y0, a, gs);
    TransformXY(m_x1, m_y1, b, gs);
    CRect frame(a.x, a.y, b.x, b.y);
    frame.NormalizeRect();
    dc->Rectangle(frame.left, frame.top, frame.right, frame.bottom);
    UnprepareDC(dc);
}

BOOL DI_ArchiveWriteBitmap(HBITMAP bitmap, CArchive& ar)
{
    if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0)
        return false;
    const std::vector<std::uint8_t> image = tav::writeBmpImage(*bitmap);
    ar.Write(image.data(), image.size());
    return true;
}

HBITMAP DI_ArchiveReadBitmap(CArchive& ar)
{
    std::uint8_t header[14];
    ar.Read(header, sizeof header);
    if (header[0] != 'B' || header[1] != 'M')
        return nullptr;
    const std::uint32_t size = static_cast<std::uint32_t>(header[2]) |
                               (static_cast<std::uint32_t>(header[3]) << 8) |
                               (static_cast<std::uint32_t>(header[4]) << 16) |
                               (static_cast<std::uint32_t>(header[5]) << 24);
    if (size < 14 || size - 14 > ar.bytesLeft())
        ar.fail(CArchiveException::endOfFile, "bitmap image longer than the data left");
    std::vector<std::uint8_t> image(size);
    std::copy(header, header + 14, image.begin());
    ar.Read(image.data() + 14, size - 14);
    return tav::readBmpImage(image.data(), image.size()).release();
}
