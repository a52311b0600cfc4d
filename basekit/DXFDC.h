// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A drawing context that writes what is drawn on it as DXF entities: lines, points, circles, arcs
/// and texts on layer "FS_OBJECT". The flowsheet's DXF export replays its recorded drawing (a
/// Windows metafile) through it; the caller writes the header, tables and section markers.
#pragma once

#include "platform/Object.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class NkFile;

/// Point, size and rectangle of the drawing calls (logical units).
struct DXFPoint
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const DXFPoint&) const = default;
};
struct DXFSize
{
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    bool operator==(const DXFSize&) const = default;
};
struct DXFRect
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    /// The same rectangle with left <= right and top <= bottom.
    DXFRect Normalized() const;
};

/// A pen's attributes: style (0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 null), width
/// and COLORREF.
struct DXFLogPen
{
    std::uint32_t lopnStyle = 0;
    DXFPoint lopnWidth;
    std::uint32_t lopnColor = 0;
};
struct DXFLogBrush
{
    std::uint32_t lbStyle = 0;
    std::uint32_t lbColor = 0;
    std::uint32_t lbHatch = 0;
};
struct DXFLogFont
{
    std::int32_t lfHeight = 0;
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    char lfFaceName[32] = {};
};

/// A drawing object (pen, brush or font) of the drawing context's object table.
class DXFGdiObject
{
public:
    enum class Kind
    {
        Pen,
        Brush,
        Font
    };
    virtual ~DXFGdiObject();
    virtual Kind GetKind() const = 0;
};

class DXFPen : public DXFGdiObject
{
public:
    explicit DXFPen(const DXFLogPen& pen)
        : m_log(pen)
    {}
    Kind GetKind() const override { return Kind::Pen; }
    const DXFLogPen& GetLogPen() const { return m_log; }

private:
    DXFLogPen m_log;
};

class DXFBrush : public DXFGdiObject
{
public:
    explicit DXFBrush(const DXFLogBrush& brush)
        : m_log(brush)
    {}
    Kind GetKind() const override { return Kind::Brush; }
    const DXFLogBrush& GetLogBrush() const { return m_log; }

private:
    DXFLogBrush m_log;
};

class DXFFont : public DXFGdiObject
{
public:
    explicit DXFFont(const DXFLogFont& font)
        : m_log(font)
    {}
    Kind GetKind() const override { return Kind::Font; }
    const DXFLogFont& GetLogFont() const { return m_log; }

private:
    DXFLogFont m_log;
};

/// The state a drawing context takes over from the window it records: mapping, origins and
/// extents, background mode and current position.
struct DXFSourceState
{
    DXFPoint viewportOrg;
    DXFSize viewportExt {1, 1};
    DXFPoint windowOrg;
    DXFSize windowExt {1, 1};
    int bkMode = 2;  ///< opaque
    int mapMode = 1; ///< one logical unit per pixel
    DXFPoint position;
};

class DXFDC : public CObject
{
    TAV_DECLARE_DYNAMIC(DXFDC)

public:
    /// @param file output, already open for writing (not owned)
    /// @param source state of the window whose drawing is exported (null: defaults)
    /// @param verticalReference y of the drawing's top: every y is written as reference - y; the
    ///        most recently constructed context sets it for the whole process
    DXFDC(NkFile& file, const DXFSourceState* source, std::int32_t verticalReference);
    /// Deletes the objects still in the object table.
    ~DXFDC() override;
    DXFDC(const DXFDC&) = delete;
    DXFDC& operator=(const DXFDC&) = delete;

    /// Replays one metafile record (its size in words as 32 bits, its function number, then its
    /// 16-bit parameters); always 1, so an enumeration never stops early.
    static int EnumMetaFileProc(const std::uint16_t* record, std::size_t words, DXFDC* dc);

    /// Walks a Windows metafile (with or without its placeable header) and replays every record.
    /// @throws tav::Error when the data is not a metafile or a record runs past its end
    static void PlayMetaFile(const std::vector<std::uint8_t>& metafile, DXFDC& dc);

    // Drawing calls; each returns 1.
    int Arc(const DXFRect& rect, DXFPoint start, DXFPoint end);
    int Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    int Chord(const DXFRect& rect, DXFPoint start, DXFPoint end);
    int Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    int Pie(const DXFRect& rect, DXFPoint start, DXFPoint end);
    int Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    int Ellipse(const DXFRect& rect);
    int Ellipse(int x1, int y1, int x2, int y2);
    int Rectangle(const DXFRect& rect);
    int Rectangle(int x1, int y1, int x2, int y2);
    int RoundRect(const DXFRect& rect, DXFPoint ellipse);
    int RoundRect(int x1, int y1, int x2, int y2, int w, int h);
    int LineTo(DXFPoint point);
    int LineTo(int x, int y);
    /// Moves the current position; returns the previous one.
    DXFPoint MoveTo(DXFPoint point);
    DXFPoint MoveTo(int x, int y);
    int Polygon(const DXFPoint* points, int count);
    int Polyline(const DXFPoint* points, int count);

    /// Lines of text (split at CR LF) spread over a rectangle; the text height (truncated).
    int DrawTextA(const std::string& text, const DXFRect& rect, unsigned format);
    /// One text fitted into a rectangle; the character widths are not used.
    int ExtTextOutA(int x,
                    int y,
                    unsigned options,
                    const DXFRect& rect,
                    const std::string& text,
                    const int* widths);
    /// The extent of a text in the selected font; (0, 0) without a font.
    DXFSize GetTextExtent(const std::string& text) const;
    /// Writes a point in the pen's colour; returns the colour passed.
    std::uint32_t SetPixel(int x, int y, std::uint32_t color);

    DXFPen* SelectObject(DXFPen* pen);
    DXFBrush* SelectObject(DXFBrush* brush);
    DXFFont* SelectObject(DXFFont* font);

    int SetBkMode(int mode);
    int SetMapMode(int mode);
    std::uint32_t SetTextColor(std::uint32_t color);
    std::uint32_t SetBkColor(std::uint32_t color);
    DXFPoint SetViewportOrg(DXFPoint point);
    DXFPoint SetViewportOrg(int x, int y);
    DXFSize SetViewportExt(DXFSize size);
    DXFSize SetViewportExt(int cx, int cy);
    DXFPoint SetWindowOrg(DXFPoint point);
    DXFPoint SetWindowOrg(int x, int y);
    DXFSize SetWindowExt(DXFSize size);
    DXFSize SetWindowExt(int cx, int cy);

    DXFPoint GetCurrentPosition() const { return m_position; }
    /// The object in a slot of the object table (null when free).
    DXFGdiObject* GetTableObject(int slot) const;

    /// DXF colour number of a COLORREF (7 for one not in the table).
    static int GetDXFColor(std::uint32_t color);
    /// DXF line type of a pen style.
    static const char* GetDXFLineType(std::uint32_t penStyle);

    static constexpr int ObjectTableSize = 100;

private:
    bool penDraws() const { return m_logPen.lopnStyle != 5; }
    double refY(double y) const;
    int addObject(DXFGdiObject* object);
    void writeLine(DXFPoint from, DXFPoint to);
    void writeText(double x, double y, double height, const std::string& text, double widthFactor);
    void writePiece(double cx,
                    double cy,
                    bool cxReal,
                    bool cyReal,
                    double radius,
                    const char* from,
                    const char* to);

    NkFile& m_file;
    DXFPoint m_viewportOrg;
    DXFSize m_viewportExt;
    DXFPoint m_windowOrg;
    DXFSize m_windowExt;
    std::array<DXFGdiObject*, ObjectTableSize> m_objects {};
    DXFBrush* m_brush = nullptr;
    DXFLogBrush m_logBrush;
    DXFPen* m_pen = nullptr;
    DXFLogPen m_logPen; ///< a solid black pen until the first pen is selected
    DXFFont* m_font = nullptr;
    int m_bkMode = 2;
    int m_mapMode = 1;
    std::uint32_t m_textColor = 0;
    std::uint32_t m_bkColor = 0;
    DXFPoint m_position;
};
