// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Device-independent bitmaps and their palettes.
#include "previous/SHAPES/NkDIB.h"

#include "platform/CFile.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <new>

namespace vq4 {

namespace {

// Holds a bitmap as two byte blocks: an info block, which is a 40-byte header followed by a
// 1024-byte colour table, and the pixel bytes. Create and Load fill both blocks, and the getters
// decode header fields on demand instead of caching them. The info block is either empty or full
// size, so testing it for empty is enough before reading any field. Draw joins the blocks into a
// bitmap file image for the common reader. The palette class copies the colour table, so it does
// not follow later changes to the bitmap.
constexpr std::size_t InfoSize = 40;
constexpr std::size_t TableSize = 1024;

std::uint32_t le32(const std::uint8_t* p)
{
    // Each byte is widened to unsigned before shifting, because a top byte of 128 or more shifted
    // by 24 would not fit a signed int. Building the value bytewise also avoids any need for
    // alignment.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t le16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void put32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void put16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

/// Reads exactly count bytes; false when fewer came or the file failed.
bool readAll(CFile& file, void* buffer, std::size_t count)
{
    // A thrown error and a short read give the same result, so Load needs one test per read.
    try {
        return file.Read(buffer, static_cast<unsigned>(count)) == count;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

TAV_IMPLEMENT_SERIAL(NkDIB, CObject, 1)

NkDIB::NkDIB()
{
    // Inside a constructor this runs NkDIB's own Create, even when a derived class overrides it.
    Create(16, 16);
}

NkDIB::~NkDIB() = default;

void NkDIB::Serialize(CArchive&)
{}

void NkDIB::clear()
{
    bitmapInfo.clear();
    bits.clear();
    colorTableSize = 0;
}

BOOL NkDIB::Create(int width, int height)
{
    // The old bitmap goes first, so a refused size leaves the object empty; Load, by contrast,
    // keeps what was held.
    clear();
    if (width <= 0 || height <= 0)
        return FALSE;
    // Rows are padded to a multiple of 4 bytes: a width of 5 takes 8 bytes, a width of 16 stays
    // 16.
    const std::size_t stride = static_cast<std::size_t>((width + 3) & ~3);
    try {
        bitmapInfo.assign(InfoSize + TableSize, 0);
        bits.assign(stride * static_cast<std::size_t>(height), 0);
    } catch (const std::bad_alloc&) {
        // The info block may already exist when the pixel allocation fails; clearing keeps a
        // header from describing pixels that are not there.
        clear();
        return FALSE;
    }
    std::uint8_t* h = bitmapInfo.data();
    // Only size, width, height, planes and bit count are set. The used-colour field stays 0, so
    // NumDIBColorEntries derives 256 from the 8 bits.
    put32(h, 40);
    put32(h + 4, static_cast<std::uint32_t>(width));
    put32(h + 8, static_cast<std::uint32_t>(height));
    put16(h + 12, 1);
    put16(h + 14, 8);
    for (int i = 0; i < 256; ++i) {
        std::uint8_t* e = h + InfoSize + 4 * static_cast<std::size_t>(i);
        // Equal blue, green and red make entry 200 the grey (200, 200, 200); the fourth byte stays
        // 0.
        e[0] = e[1] = e[2] = static_cast<std::uint8_t>(i);
    }
    colorTableSize = TableSize;
    return TRUE;
}

BOOL NkDIB::IsWinDIB(const std::uint8_t* header)
{
    return le32(header) == 40;
}

int NkDIB::NumDIBColorEntries(const std::uint8_t* header)
{
    if (!IsWinDIB(header)) {
        // The core header keeps its bit count at offset 10, not 14. The cap of 30 keeps the shift
        // within an int.
        const int bitCount = le16(header + 10);
        return bitCount == 0 ? 0 : 1 << std::min(bitCount, 30);
    }
    // A positive used-colour field wins over the bit count: 8 bits with 16 used gives 16, with 0
    // used gives 256. A 24-bit header gives 16777216, so callers must cap the result before sizing
    // a table.
    const auto used = static_cast<std::int32_t>(le32(header + 32));
    const int bitCount = le16(header + 14);
    if (used > 0)
        return used;
    if (bitCount != 0)
        return 1 << std::min(bitCount, 30);
    return used;
}

const std::uint8_t* NkDIB::GetColorTableAddress() const
{
    return bitmapInfo.empty() ? nullptr : bitmapInfo.data() + InfoSize;
}

int NkDIB::GetNumColorEntries() const
{
    return bitmapInfo.empty() ? 0 : NumDIBColorEntries(bitmapInfo.data());
}

int NkDIB::GetWidth() const
{
    return bitmapInfo.empty() ? 0 : static_cast<std::int32_t>(le32(bitmapInfo.data() + 4));
}

int NkDIB::GetHeight() const
{
    // Read as signed, so a bitmap stored top-down reports a negative height.
    return bitmapInfo.empty() ? 0 : static_cast<std::int32_t>(le32(bitmapInfo.data() + 8));
}

BOOL NkDIB::Load(CFile& file)
{
    std::uint64_t start = 0, length = 0;
    try {
        start = file.GetPosition();
        length = file.GetLength();
    } catch (const std::exception&) {
        return FALSE;
    }
    std::uint8_t fileHeader[14];
    if (!readAll(file, fileHeader, sizeof fileHeader) || fileHeader[0] != 'B' ||
        fileHeader[1] != 'M')
        return FALSE;
    // Offsets count from the position at entry, not from the file's beginning, so a bitmap may sit
    // inside a larger file.
    const std::uint64_t infoAt = start + sizeof fileHeader;
    std::uint8_t header[InfoSize];
    if (!readAll(file, header, InfoSize))
        return FALSE;
    const bool os2 = le32(header) != 40;
    if (os2) {
        std::uint8_t core[12];
        try {
            // The 40 bytes already read run past a 12-byte core header into its colour table, so
            // the file goes back and reads the header again at its own size.
            file.Seek(static_cast<std::int64_t>(infoAt), CFile::begin);
        } catch (const std::exception&) {
            return FALSE;
        }
        if (!readAll(file, core, sizeof core) || le32(core) != 12)
            return FALSE;
        std::memset(header, 0, InfoSize);
        // The core header is rewritten in the 40-byte layout, its 16-bit width and height widened,
        // so later code meets one format only.
        put32(header, 40);
        put32(header + 4, le16(core + 4));
        put32(header + 8, le16(core + 6));
        std::memcpy(header + 12, core + 8, 4); // planes and bit count
    }
    const int n = NumDIBColorEntries(header);
    std::vector<std::uint8_t> info(InfoSize + TableSize, 0);
    std::memcpy(info.data(), header, InfoSize);
    if (os2) {
        // The table holds at most 256 entries; bitmaps of more colours have none.
        const int entries = le16(header + 14) <= 8 ? std::min(n, 256) : 0;
        for (int i = 0; i < entries; ++i) {
            std::uint8_t rgb[3];
            if (!readAll(file, rgb, sizeof rgb))
                return FALSE;
            // OS/2 entries are 3 bytes and go into 4-byte slots, leaving the fourth byte 0.
            std::memcpy(info.data() + InfoSize + 4 * static_cast<std::size_t>(i), rgb, 3);
        }
    } else if (!readAll(file, info.data() + InfoSize, TableSize)) {
        return FALSE;
    }
    const std::uint32_t fileSize = le32(fileHeader + 2);
    const std::uint32_t offset = le32(fileHeader + 10);
    // The offset test must precede the subtraction below, which is unsigned and would wrap to a
    // huge size. The sum with start is done in 64 bits and cannot wrap here.
    if (offset > fileSize || start + fileSize > length)
        return FALSE; // the file is shorter than its header says
    std::vector<std::uint8_t> pixels(fileSize - offset);
    try {
        // The pixels are found by the header's offset, since they need not follow directly after
        // what was read.
        file.Seek(static_cast<std::int64_t>(start + offset), CFile::begin);
    } catch (const std::exception&) {
        return FALSE;
    }
    if (!readAll(file, pixels.data(), pixels.size()))
        return FALSE;
    // The members change only now, after the last read that can fail.
    bitmapInfo = std::move(info);
    bits = std::move(pixels);
    colorTableSize = TableSize;
    return TRUE;
}

void NkDIB::Draw(CDC* dc, int x, int y) const
{
    if (bitmapInfo.empty())
        return;
    // The held blocks as a bitmap file image, read by the common bitmap reader.
    std::vector<std::uint8_t> image(14 + bitmapInfo.size() + bits.size());
    image[0] = 'B';
    image[1] = 'M';
    put32(image.data() + 2, static_cast<std::uint32_t>(image.size()));
    // The pixel offset is 14 + 1064 = 1078, the file header plus the info block.
    put32(image.data() + 10, static_cast<std::uint32_t>(14 + bitmapInfo.size()));
    std::memcpy(image.data() + 14, bitmapInfo.data(), bitmapInfo.size());
    std::memcpy(image.data() + 14 + bitmapInfo.size(), bits.data(), bits.size());
    const std::unique_ptr<tav::Bitmap> bitmap = tav::readBmpImage(image.data(), image.size());
    if (!bitmap)
        return;
    dc->StretchBitmap(*bitmap, CRect(x, y, x + bitmap->width, y + bitmap->height));
}

// ---- NkDIBPal ----

NkDIBPal::NkDIBPal() = default;
NkDIBPal::~NkDIBPal() = default;

BOOL NkDIBPal::Create(NkDIB& dib)
{
    // The cap matches the 256 slots of the table; a count above 0 also means the info block
    // exists, so the table pointer is not null.
    const int n = std::min(dib.GetNumColorEntries(), 256);
    if (n <= 0)
        return FALSE;
    const std::uint8_t* table = dib.GetColorTableAddress();
    m_entries.assign(static_cast<std::size_t>(n), PALETTEENTRY {});
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* e = table + 4 * static_cast<std::size_t>(i);
        // The table stores blue first, the palette entry red first.
        m_entries[static_cast<std::size_t>(i)] = PALETTEENTRY {e[2], e[1], e[0], 0};
    }
    return TRUE;
}

void NkDIBPal::Draw(CDC* dc, CRect* r)
{
    const int n = GetNumColors();
    if (n == 0 || !r)
        return;
    // Rounds up, so 20 colours take 2 rows. The cell sizes round down, so a width of 100 gives
    // cells of 6 and leaves 4 unused.
    const int rows = (n + 15) / 16;
    const int cellWidth = r->Width() / 16;
    const int cellHeight = r->Height() / rows;
    for (int i = 0; i < n; ++i) {
        const int row = i / 16;
        const int column = i % 16;
        const PALETTEENTRY& e = m_entries[static_cast<std::size_t>(i)];
        CBrush brush;
        brush.CreateSolidBrush(RGB(e.peRed, e.peGreen, e.peBlue));
        CBrush* old = dc->SelectObject(&brush);
        dc->Rectangle(column * cellWidth, row * cellHeight, (column + 1) * cellWidth,
                      (row + 1) * cellHeight);
        // The old brush returns before the local one is destroyed at the end of each pass.
        dc->SelectObject(old);
    }
}

} // namespace vq4
