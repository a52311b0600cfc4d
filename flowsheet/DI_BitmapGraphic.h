// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The graphic of a picture on the diagram: an image loaded from a file (or handed over) and
/// shared through a registry with every other graphic that shows the same image, drawn scaled
/// into its transformed box.
#pragma once

#include "flowsheet/DI_Graphic.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CArchive;

/// A picture object that owns its picture until it is deleted (or the picture is detached).
class CBitmap
{
public:
    CBitmap() = default;
    explicit CBitmap(std::unique_ptr<tav::Bitmap> bitmap);
    virtual ~CBitmap();
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    HBITMAP GetSafeHandle() const { return m_bitmap; }
    operator HBITMAP() const { return m_bitmap; }
    /// Takes a picture; false when the object already holds one.
    BOOL Attach(HBITMAP bitmap);
    /// Gives the picture up without releasing it.
    HBITMAP Detach();

private:
    HBITMAP m_bitmap = nullptr;
};

/// A packed device-independent bitmap: the 40-byte (or longer) information header, the colour
/// table and the rows of pixels, without the 14-byte file header of a bitmap file.
using DI_PackedDIB = std::vector<std::uint8_t>;

class DI_BitmapGraphic : public DI_Graphic
{
public:
    /// Loads the image of a file; two graphics of the same path share one picture unless the
    /// second asks to reload. A file that cannot be read leaves the graphic without a picture.
    DI_BitmapGraphic(
        int x, int y, const std::string& path, BOOL reload, DI_Graphic* from = nullptr);
    /// Shows a picture handed over (the registry takes it when it is not registered yet, or
    /// when fresh is set). A null picture leaves the graphic without one.
    DI_BitmapGraphic(int x, int y, HBITMAP bitmap, BOOL fresh, DI_Graphic* from = nullptr);
    /// Makes a picture of a packed device-independent bitmap. When that succeeds the graphic
    /// has taken the bytes (dib is left empty); otherwise dib is left as it was and the graphic
    /// has no picture.
    DI_BitmapGraphic(int x, int y, DI_PackedDIB&& dib, DI_Graphic* from = nullptr);
    /// Shows the picture of a picture object. An object whose picture is not registered yet
    /// passes to the registry, which deletes it with the picture's last user; the object of a
    /// registered picture is the registry's already (the same object again).
    DI_BitmapGraphic(int x, int y, CBitmap* bitmap, DI_Graphic* from = nullptr);
    /// Shows a picture of the resource libraries (the current library first); no picture when
    /// none holds the number.
    DI_BitmapGraphic(int x, int y, unsigned resourceId, DI_Graphic* from = nullptr);
    ~DI_BitmapGraphic() override;

    DI_Graphic* Copy() override;
    void DrawWith(CDC* dc, DI_Graphic* gs) override;
    void
    GetExtentWith(float& x0, float& y0, float& cx, float& cy, float& tol, DI_Graphic* gs) override;
    /// Draws only the outline rectangle of the image.
    virtual void DrawFrame(CDC* dc, DI_Graphic* gs);

    /// The picture object of the graphic's picture: the object it was made from, or one object
    /// per picture that stands for it (the picture stays the graphics'); null without a picture.
    CBitmap* GetBitmap() const;
    HBITMAP GetBitmapHandle() const { return m_bitmap; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    void GetCorners(CPoint& p0, CPoint& p1) const;

    /// Number of graphics that use a registered picture (0 when not registered).
    static int UseCount(HBITMAP bitmap);
    /// The registered picture of a path, or null.
    static HBITMAP LookupPath(const std::string& path);

private:
    void takeSize();

    HBITMAP m_bitmap = nullptr;
    std::string m_name;
    int m_x0, m_y0;
    int m_x1, m_y1;
};

/// Writes a picture as a bitmap file image (14-byte header, information, pixels); false, with
/// nothing written, without a picture.
BOOL WriteBitmapToArchive(HBITMAP bitmap, CArchive& ar);
/// Reads a picture written by WriteBitmapToArchive; null when the data is not a bitmap image.
/// The caller owns the picture. A truncated archive raises the archive's end-of-file error.
HBITMAP ReadBitmapFromArchive(CArchive& ar);
/// Reads a bitmap file; null when it cannot be read or is not a "BM" image.
HBITMAP LoadBitmapFile(const std::string& path);
/// The bytes of a colour table of 2^bitsPerPixel entries of entrySize bytes; 0 above 8 bits per
/// pixel (24 and 32 bits give their colours in the pixels).
int ColorTableBytes(int bitsPerPixel, int entrySize);
/// The bytes of the colour table after a packed bitmap's header: 3-byte entries after a 12-byte
/// core header, else the colours-used count of 4-byte entries or, when that is 0, 2^bits of them.
std::size_t DIBColorTableSize(const std::uint8_t* header, std::size_t size);
/// A picture of a packed device-independent bitmap (uncompressed rows of 1, 4, 8, 24 or 32
/// bits); null when the bytes are not one. The caller owns the picture.
HBITMAP PackedDIBToBitmap(const DI_PackedDIB& dib);

namespace tav::res {
struct ImageResource;
}

namespace tav {
/// Draws a picture resource; installed by the window library. Without one a picture resource is
/// its background with a one-pixel frame in its foreground colour (no glyph text).
using ResourceImageRenderer = std::function<std::unique_ptr<Bitmap>(const res::ImageResource&)>;
void setResourceImageRenderer(ResourceImageRenderer renderer);
/// The picture resource of that number as a picture (the caller owns it); null when no resource
/// library holds it.
std::unique_ptr<Bitmap> loadResourceBitmap(unsigned id);
} // namespace tav
