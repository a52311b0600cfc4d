// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The graphic of a picture on the diagram: an image loaded from a file (or handed over) and
/// shared through a registry with every other graphic that shows the same image, drawn scaled
/// into its transformed box.
#pragma once

#include "flowsheet/DI_Graphic.h"

#include <string>

class CArchive;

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
    ~DI_BitmapGraphic() override;

    DI_Graphic* Copy() override;
    void DrawWith(CDC* dc, DI_Graphic* gs) override;
    void
    GetExtentWith(float& x0, float& y0, float& cx, float& cy, float& tol, DI_Graphic* gs) override;
    /// Draws only the outline rectangle of the image.
    virtual void DrawFrame(CDC* dc, DI_Graphic* gs);

    HBITMAP GetBitmap() const { return m_bitmap; }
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
BOOL DI_ArchiveWriteBitmap(HBITMAP bitmap, CArchive& ar);
/// Reads a picture written by DI_ArchiveWriteBitmap; null when the data is not a bitmap image.
/// The caller owns the picture. A truncated archive raises the archive's end-of-file error.
HBITMAP DI_ArchiveReadBitmap(CArchive& ar);
/// Reads a bitmap file; null when it cannot be read or is not a "BM" image.
HBITMAP DI_ReadBitmapFile(const std::string& path);
