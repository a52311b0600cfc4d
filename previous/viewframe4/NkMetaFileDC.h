// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A memory metafile: a device context that records what is drawn on it as a Windows metafile
/// (16-bit records, y turned downwards as on a device), which the DXF writer replays.
#pragma once

#include "basekit/DI_Gdi.h"

class DXFDC;

#include <cstdint>
#include <vector>

namespace vq4 {

class NkMetaFileDC : public CDC
{
public:
    /// The clip box reported to the drawing code (logical units).
    explicit NkMetaFileDC(const CRect& clip);
    ~NkMetaFileDC() override;
    NkMetaFileDC(const NkMetaFileDC&) = delete;
    NkMetaFileDC& operator=(const NkMetaFileDC&) = delete;

    CPen* SelectObject(CPen* pen) override;
    CBrush* SelectObject(CBrush* brush) override;
    CFont* SelectObject(CFont* font) override;
    COLORREF SetTextColor(COLORREF colour) override;
    void GetClipBox(CRect* box) const override { *box = m_clip; }
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polyline(const CPoint* points, int count) override;
    void Polygon(const CPoint* points, int count) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void TextOut(int x, int y, const std::string& text) override;
    void FillSolidRect(const CRect& rect, COLORREF colour) override;
    bool StretchBitmap(const tav::Bitmap&, const CRect&) override { return false; }

    /// Ends the recording: the metafile's bytes (header, records, end record).
    std::vector<std::uint8_t> Close();
    /// The number of drawing records (lines, polygons, texts ...) so far.
    int GetDrawingRecords() const { return m_drawn; }

private:
    void record(std::uint16_t function, const std::vector<std::int16_t>& params);
    int createObject(std::uint16_t function, const std::vector<std::int16_t>& params);
    void selectSlot(int& current, int created);
    static std::int16_t word(int v);

    CRect m_clip;
    std::vector<std::uint16_t> m_words;
    std::vector<bool> m_slots;
    std::uint32_t m_maxRecord = 3;
    int m_pen = -1;
    int m_brush = -1;
    int m_font = -1;
    int m_drawn = 0;
};

/// Replays every record of a recorded metafile into the DXF context (each drawing call becomes
/// its DXF entities). A metafile that is not one is reported as an error by the replay.
void EnumMetaFile(const std::vector<std::uint8_t>& metafile, DXFDC& dxf);

} // namespace vq4
