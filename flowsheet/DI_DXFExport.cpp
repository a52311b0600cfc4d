// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The DXF output of a diagram.
#include "flowsheet/DI_DXFExport.h"

#include "basekit/DI_Gdi.h"
#include "basekit/DXFDC.h"
#include "basekit/NkFile.h"
#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_Graphic.h"
#include "platform/Files.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

namespace {

DXFPoint toDXF(const CPoint& p)
{
    return DXFPoint {p.x, p.y};
}

/// The drawing context the diagram draws into: each call goes on to the DXF context, with the
/// pen, brush and font the diagram selected.
class DXFForwardingDC : public CDC
{
public:
    explicit DXFForwardingDC(DXFDC& dxf)
        : m_dxf(dxf)
    {}

    CPen* SelectObject(CPen* pen) override
    {
        CPen* old = CDC::SelectObject(pen);
        LOGPEN log;
        if (pen && pen->GetLogPen(&log))
            m_dxf.SelectObject(keep(new DXFPen(DXFLogPen {
                log.lopnStyle, DXFPoint {log.lopnWidth.x, log.lopnWidth.y}, log.lopnColor})));
        return old;
    }
    CBrush* SelectObject(CBrush* brush) override
    {
        CBrush* old = CDC::SelectObject(brush);
        LOGBRUSH log;
        if (brush && brush->GetLogBrush(&log))
            m_dxf.SelectObject(keep(
                new DXFBrush(DXFLogBrush {log.lbStyle, log.lbColor, std::uint32_t(log.lbHatch)})));
        return old;
    }
    CFont* SelectObject(CFont* font) override
    {
        CFont* old = CDC::SelectObject(font);
        LOGFONT log;
        if (font && font->GetLogFont(&log)) {
            DXFLogFont f;
            f.lfHeight = log.lfHeight;
            f.lfWidth = log.lfWidth;
            f.lfWeight = log.lfWeight;
            std::snprintf(f.lfFaceName, sizeof f.lfFaceName, "%s", log.lfFaceName);
            m_dxf.SelectObject(keep(new DXFFont(f)));
        }
        return old;
    }
    int SetBkMode(int mode) override
    {
        m_dxf.SetBkMode(mode);
        return CDC::SetBkMode(mode);
    }
    void GetClipBox(CRect* box) const override
    {
        *box = CRect(INT_MIN / 4, INT_MIN / 4, INT_MAX / 4, INT_MAX / 4);
    }
    void MoveTo(int x, int y) override
    {
        CDC::MoveTo(x, y);
        m_dxf.MoveTo(x, y);
    }
    void LineTo(int x, int y) override { m_dxf.LineTo(x, y); }
    void Polyline(const CPoint* points, int count) override
    {
        const std::vector<DXFPoint> p = convert(points, count);
        m_dxf.Polyline(p.data(), count);
    }
    void Polygon(const CPoint* points, int count) override
    {
        const std::vector<DXFPoint> p = convert(points, count);
        m_dxf.Polygon(p.data(), count);
    }
    void Rectangle(int left, int top, int right, int bottom) override
    {
        m_dxf.Rectangle(left, top, right, bottom);
    }
    void Ellipse(int left, int top, int right, int bottom) override
    {
        m_dxf.Ellipse(left, top, right, bottom);
    }
    void TextOut(int x, int y, const std::string& text) override
    {
        const DXFSize extent = m_dxf.GetTextExtent(text);
        m_dxf.ExtTextOutA(x, y, 0, DXFRect {x, y, x + extent.cx, y + extent.cy}, text, nullptr);
    }
    // Fills and pictures have no outline to draw.
    void FillSolidRect(const CRect&, COLORREF) override {}
    bool StretchBitmap(const tav::Bitmap&, const CRect&) override { return true; }

private:
    static std::vector<DXFPoint> convert(const CPoint* points, int count)
    {
        std::vector<DXFPoint> out;
        for (int i = 0; i < count; ++i)
            out.push_back(toDXF(points[i]));
        return out;
    }
    /// The DXF context's objects live as long as this context.
    template <class T>
    T* keep(T* object)
    {
        m_objects.emplace_back(object);
        return object;
    }

    DXFDC& m_dxf;
    std::vector<std::unique_ptr<DXFGdiObject>> m_objects;
};

std::string upper(std::string text)
{
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void writeLine(NkFile& file, const std::string& line)
{
    const std::string text = line + "\r\n";
    file.Write(text.data(), unsigned(text.size()));
}

std::string coordinate(int value)
{
    return std::to_string(value) + ".0";
}

} // namespace

std::string DI_DXFOutputPath(const std::string& documentPath, const std::string& jobName)
{
    const std::size_t slash = documentPath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : documentPath.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? documentPath : documentPath.substr(slash + 1);
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos)
        name = jobName + ".DXF";
    else
        name = name.substr(0, dot + 1) + "DXF" + name.substr(std::min(name.size(), dot + 4));
    // Only the file's own name: the folders keep their letters.
    return (slash == std::string::npos || dot == std::string::npos ? std::string() : folder) +
           upper(name);
}

void DI_DumpDXFEntities(DI_Component& root, NkFile& file)
{
    const CRect bounds = root.GetBoundingRect();
    DXFDC dxf(file, nullptr, bounds.top + bounds.bottom);
    DXFForwardingDC dc(dxf);
    root.Draw(&dc);
}

bool DI_WriteDXF(DI_Component& root,
                 const std::string& skeletonPath,
                 const std::string& outputPath,
                 const CRect& clientArea,
                 std::string& error)
{
    std::ifstream skeleton(tav::nativePath(skeletonPath));
    if (!skeleton) {
        error = "The DXF skeleton " + skeletonPath + " cannot be read.";
        return false;
    }
    NkFile file(outputPath);
    if (file.Open(CFile::modeCreate | CFile::modeWrite) != 1) {
        file.GetOpenProblem(error);
        if (error.empty())
            error = "The DXF file " + outputPath + " cannot be written.";
        return false;
    }
    CRect client = clientArea;
    client.NormalizeRect();
    const CRect bounds = root.GetBoundingRect();
    for (std::string line; std::getline(skeleton, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] != '^') {
            writeLine(file, line);
            continue;
        }
        switch (line.size() > 1 ? line[1] : '\0') {
        case 'A':
            writeLine(file, coordinate(bounds.left));
            break;
        case 'B':
            writeLine(file, coordinate(bounds.top));
            break;
        case 'C':
            writeLine(file, coordinate(bounds.right));
            break;
        case 'D':
            writeLine(file, coordinate(bounds.bottom));
            break;
        case 'E':
            writeLine(file, coordinate(client.left));
            break;
        case 'F':
            writeLine(file, coordinate(client.top));
            break;
        case 'G':
            writeLine(file, coordinate(client.right));
            break;
        case 'H':
            writeLine(file, coordinate(client.bottom));
            break;
        case 'I':
            DI_DumpDXFEntities(root, file);
            break;
        default:
            break; // an unknown placeholder writes nothing
        }
    }
    file.Close();
    return true;
}
