// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Picture loading, sharing and drawing of the bitmap graphic.
#include "flowsheet/DI_BitmapGraphic.h"

#include "platform/Archive.h"
#include "resources/sharedres/ResourceChain.h"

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
    /// The object that owns the picture, deleted with the last user; null for a bare picture.
    CBitmap* owner = nullptr;
    /// The object that stands for a bare picture (made when first asked for; it does not own
    /// the picture).
    std::unique_ptr<CBitmap> wrapper;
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

std::uint32_t le32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void putLe32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

tav::ResourceImageRenderer& resourceRenderer()
{
    static tav::ResourceImageRenderer renderer;
    return renderer;
}

/// Registers a picture that no graphic uses yet, with one user.
void registerNew(HBITMAP bitmap, CBitmap* owner)
{
    auto entry = std::make_unique<RegistryEntry>();
    entry->owner = owner;
    registry().bitmaps[bitmap] = std::move(entry);
}

} // namespace

CBitmap::CBitmap(std::unique_ptr<tav::Bitmap> bitmap)
    : m_bitmap(bitmap.release())
{}

CBitmap::~CBitmap()
{
    delete m_bitmap;
}

BOOL CBitmap::Attach(HBITMAP bitmap)
{
    if (m_bitmap || !bitmap)
        return false;
    m_bitmap = bitmap;
    return true;
}

HBITMAP CBitmap::Detach()
{
    HBITMAP bitmap = m_bitmap;
    m_bitmap = nullptr;
    return bitmap;
}

int ColorTableBytes(int bitsPerPixel, int entrySize)
{
    // Deeper pictures than 8 bits give their colours in the pixels.
    return bitsPerPixel > 8 || bitsPerPixel < 0 ? 0 : entrySize << bitsPerPixel;
}

std::size_t DIBColorTableSize(const std::uint8_t* header, std::size_t size)
{
    if (!header || size < 12)
        return 0;
    const std::uint32_t headerSize = le32(header);
    if (headerSize == 12) // a core header: 3-byte entries
        return static_cast<std::size_t>(
            ColorTableBytes(static_cast<int>(header[10]) | (static_cast<int>(header[11]) << 8), 3));
    if (size < 36)
        return 0;
    const int bitCount = static_cast<int>(header[14]) | (static_cast<int>(header[15]) << 8);
    const std::uint32_t used = headerSize >= 36 ? le32(header + 32) : 0;
    return used != 0 ? 4u * static_cast<std::size_t>(used)
                     : static_cast<std::size_t>(ColorTableBytes(bitCount, 4));
}

HBITMAP PackedDIBToBitmap(const DI_PackedDIB& dib)
{
    // The information header's size and the colour table tell where the rows begin; with the
    // file header in front the bytes read as a bitmap file.
    if (dib.size() < 40)
        return nullptr;
    const std::uint32_t infoSize = le32(dib.data());
    if (infoSize < 40 || infoSize > dib.size())
        return nullptr;
    const std::size_t table = DIBColorTableSize(dib.data(), dib.size());
    if (table > 4u * 256)
        return nullptr;
    constexpr std::size_t fileHeader = 14;
    const std::size_t bitsOffset = fileHeader + infoSize + table;
    std::vector<std::uint8_t> image(fileHeader + dib.size());
    image[0] = 'B';
    image[1] = 'M';
    putLe32(image.data() + 2, static_cast<std::uint32_t>(image.size()));
    putLe32(image.data() + 10, static_cast<std::uint32_t>(bitsOffset));
    std::copy(dib.begin(), dib.end(), image.begin() + fileHeader);
    return tav::readBmpImage(image.data(), image.size()).release();
}

void tav::setResourceImageRenderer(ResourceImageRenderer renderer)
{
    resourceRenderer() = std::move(renderer);
}

std::unique_ptr<tav::Bitmap> tav::loadResourceBitmap(unsigned id)
{
    const res::ImageResource* image = res::findBitmap(id);
    if (!image || image->width <= 0 || image->height <= 0)
        return nullptr;
    if (resourceRenderer())
        return resourceRenderer()(*image);
    // COLORREF is 0x00BBGGRR; the picture's pixels are 0xAARRGGBB.
    auto argb = [](std::uint32_t c) {
        return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
    };
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->width = image->width;
    bitmap->height = image->height;
    bitmap->pixels.assign(static_cast<std::size_t>(image->width) *
                              static_cast<std::size_t>(image->height),
                          argb(image->background));
    const std::uint32_t frame = argb(image->foreground);
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            if (x == 0 || y == 0 || x == image->width - 1 || y == image->height - 1)
                bitmap
                    ->pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image->width) +
                             static_cast<std::size_t>(x)] = frame;
    return bitmap;
}

HBITMAP LoadBitmapFile(const std::string& path)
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
            m_bitmap = LoadBitmapFile(path);
    } else {
        m_bitmap = LoadBitmapFile(path);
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

DI_BitmapGraphic::DI_BitmapGraphic(int x, int y, DI_PackedDIB&& dib, DI_Graphic* from)
    : DI_Graphic(from)
    , m_x0(x)
    , m_y0(y)
    , m_x1(x)
    , m_y1(y)
{
    m_bitmap = PackedDIBToBitmap(dib);
    if (!m_bitmap)
        return;
    registerNew(m_bitmap, nullptr);
    takeSize();
    DI_PackedDIB().swap(dib);
}

DI_BitmapGraphic::DI_BitmapGraphic(int x, int y, CBitmap* bitmap, DI_Graphic* from)
    : DI_Graphic(from)
    , m_x0(x)
    , m_y0(y)
    , m_x1(x)
    , m_y1(y)
{
    if (!bitmap || !bitmap->GetSafeHandle())
        return;
    m_bitmap = bitmap->GetSafeHandle();
    BitmapRegistry& reg = registry();
    if (auto known = reg.bitmaps.find(m_bitmap); known != reg.bitmaps.end())
        ++known->second->count;
    else
        registerNew(m_bitmap, bitmap);
    takeSize();
}

DI_BitmapGraphic::DI_BitmapGraphic(int x, int y, unsigned resourceId, DI_Graphic* from)
    : DI_Graphic(from)
    , m_x0(x)
    , m_y0(y)
    , m_x1(x)
    , m_y1(y)
{
    m_bitmap = tav::loadResourceBitmap(resourceId).release();
    if (!m_bitmap)
        return;
    // The graphic is the picture's only user. It is registered all the same, so that a copy
    // shares it and the picture is released once, by whichever of them goes last.
    registerNew(m_bitmap, nullptr);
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
    CBitmap* owner = it->second->owner;
    if (it->second->wrapper)
        it->second->wrapper->Detach();
    reg.bitmaps.erase(it);
    if (owner)
        delete owner;
    else
        delete m_bitmap;
}

CBitmap* DI_BitmapGraphic::GetBitmap() const
{
    if (!m_bitmap)
        return nullptr;
    auto it = registry().bitmaps.find(m_bitmap);
    if (it == registry().bitmaps.end())
        return nullptr;
    RegistryEntry& entry = *it->second;
    if (entry.owner)
        return entry.owner;
    if (!entry.wrapper) {
        entry.wrapper = std::make_unique<CBitmap>();
        entry.wrapper->Attach(m_bitmap);
    }
    return entry.wrapper.get();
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
    // A screen copies the picture scaled; a printer takes it scaled when it can stretch
    // device-independent pictures and unscaled at the top-left corner when it can only copy.
    const int caps = dc->GetRasterCaps();
    bool done = false;
    if (!dc->IsPrinting() || (caps & RC_STRETCHDIB))
        done = dc->StretchBitmap(*m_bitmap, destination);
    if (!done && !(caps & RC_STRETCHDIB) && (caps & RC_BITBLT))
        dc->StretchBitmap(*m_bitmap, CRect(destination.left, destination.top,
                                           destination.left + m_bitmap->width,
                                           destination.top + m_bitmap->height));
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

BOOL WriteBitmapToArchive(HBITMAP bitmap, CArchive& ar)
{
    if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0)
        return false;
    const std::vector<std::uint8_t> image = tav::writeBmpImage(*bitmap);
    ar.Write(image.data(), image.size());
    return true;
}

HBITMAP ReadBitmapFromArchive(CArchive& ar)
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
