// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A device context for tests: records every drawing call with the pen and brush colours and
/// the text colour in force.
#pragma once

#include "basekit/DI_Gdi.h"

#include <string>
#include <vector>

namespace tav::test {

struct DrawCall
{
    std::string what; ///< "line", "polyline", "polygon", "rectangle", "ellipse", "text", "bitmap"
    std::vector<CPoint> points;
    COLORREF penColor = 0;
    COLORREF brushColor = 0;
    COLORREF textColor = 0;
    std::string text;
};

class RecordingDC : public CDC
{
public:
    explicit RecordingDC(CRect clip = CRect(-100000, -100000, 100000, 100000))
        : m_clip(clip)
    {}

    void GetClipBox(CRect* box) const override { *box = m_clip; }
    bool IsPrinting() const override { return printing; }
    void LineTo(int x, int y) override { add("line", {m_current, CPoint {x, y}}); }
    void Polyline(const CPoint* p, int n) override { add("polyline", {p, p + n}); }
    void Polygon(const CPoint* p, int n) override { add("polygon", {p, p + n}); }
    void Rectangle(int l, int t, int r, int b) override
    {
        add("rectangle", {CPoint {l, t}, CPoint {r, b}});
    }
    void Ellipse(int l, int t, int r, int b) override
    {
        add("ellipse", {CPoint {l, t}, CPoint {r, b}});
    }
    void TextOut(int x, int y, const std::string& text) override
    {
        add("text", {CPoint {x, y}});
        calls.back().text = text;
    }
    void FillSolidRect(const CRect& r, COLORREF) override
    {
        add("fill", {CPoint {r.left, r.top}, CPoint {r.right, r.bottom}});
    }
    bool StretchBitmap(const tav::Bitmap&, const CRect& r) override
    {
        add("bitmap", {CPoint {r.left, r.top}, CPoint {r.right, r.bottom}});
        return true;
    }

    std::vector<DrawCall> calls;
    bool printing = false;

private:
    void add(const char* what, std::vector<CPoint> points)
    {
        DrawCall call;
        call.what = what;
        call.points = std::move(points);
        LOGPEN lp;
        if (GetCurrentPen() && GetCurrentPen()->GetLogPen(&lp))
            call.penColor = lp.lopnColor;
        LOGBRUSH lb;
        if (GetCurrentBrush() && GetCurrentBrush()->GetLogBrush(&lb))
            call.brushColor = lb.lbColor;
        call.textColor = GetTextColor();
        calls.push_back(std::move(call));
    }

    CRect m_clip;
};

} // namespace tav::test
