// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A device-independent bitmap in memory (blank 8-bit bitmaps, Windows and OS/2 bitmap files,
/// drawn into a device context) and the palette made from its colour table.
#pragma once

#include "basekit/DI_Gdi.h"
#include "platform/Object.h"

#include <cstdint>
#include <vector>

class CFile;

namespace vq4 {

class NkDIB : public CObject
{
    TAV_DECLARE_SERIAL(NkDIB)
public:
    /// A 16 x 16 grey-scale 8-bit bitmap.
    NkDIB();
    ~NkDIB() override;
    NkDIB(const NkDIB&) = delete;
    NkDIB& operator=(const NkDIB&) = delete;

    /// Writes and reads nothing.
    void Serialize(CArchive& ar) override;

    /// A blank 8-bit grey-scale bitmap; FALSE (and no bitmap) when it cannot be made.
    virtual BOOL Create(int width, int height);
    /// Reads a bitmap file from the file's position; on failure the held bitmap stays.
    virtual BOOL Load(CFile& file);
    /// The whole bitmap one to one at (x, y).
    virtual void Draw(CDC* dc, int x, int y) const;

    const std::uint8_t* GetBitmapInfoAddress() const { return bitmapInfo.data(); }
    unsigned GetColorTableSize() const { return colorTableSize; }
    const std::uint8_t* GetBitsAddress() const { return bits.data(); }
    std::size_t GetBitsSize() const { return bits.size(); }
    /// The colour table, right after the 40-byte header (blue, green, red, 0 per entry).
    const std::uint8_t* GetColorTableAddress() const;
    int GetNumColorEntries() const;
    int GetWidth() const;
    int GetHeight() const;

    /// TRUE for the 40-byte Windows header (not the 12-byte OS/2 core header).
    static BOOL IsWinDIB(const std::uint8_t* header);
    /// The colour count a header describes.
    static int NumDIBColorEntries(const std::uint8_t* header);

private:
    void clear();

    unsigned colorTableSize = 0;
    std::vector<std::uint8_t> bitmapInfo;
    std::vector<std::uint8_t> bits;
};

/// One entry of a logical palette.
struct PALETTEENTRY
{
    std::uint8_t peRed = 0;
    std::uint8_t peGreen = 0;
    std::uint8_t peBlue = 0;
    std::uint8_t peFlags = 0;
};

/// A palette of a bitmap's colour table (at most 256 entries).
class NkDIBPal : public CObject
{
public:
    NkDIBPal();
    ~NkDIBPal() override;

    /// FALSE when the bitmap has no colours.
    virtual BOOL Create(NkDIB& dib);
    /// The palette as a grid of 16 columns of cells, from the context's origin.
    virtual void Draw(CDC* dc, CRect* r);
    int GetNumColors() const { return static_cast<int>(m_entries.size()); }
    const std::vector<PALETTEENTRY>& GetEntries() const { return m_entries; }

private:
    std::vector<PALETTEENTRY> m_entries;
};

} // namespace vq4
