// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The shape roots: drawing under a transform, the pen and brush set-ups, the pixel hit test,
/// moving and the archive fields; the hit square, distances, pen styles and context menus.
#include "previous/SHAPES/NkShape.h"

#include "platform/Archive.h"
#include "previous/SHAPES/NkMemDC.h"
#include "previous/SHAPES/NkTransform.h"
#include "resources/sharedres/ResourceChain.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vq4 {

namespace {

// Takes a shape from its stored extent to pixels, and from a cursor position to a hit answer. Draw
// transforms and clips the extent, DrawObject selects the pen and background, and DrawShape or
// DrawSolid issues the figure; the pixel hit test runs those last steps on a small off-screen
// picture. The extent is a start and an end point and may run backwards, so code that needs
// ordered edges normalises a copy. Access to views goes through one shared set of hooks, and is
// skipped while the needed hook is not set.
ViewHooks& hooksSlot()
{
    static ViewHooks hooks;
    return hooks;
}

// The position in this table is the index the functions below exchange, so reordering changes the
// meaning of an index held elsewhere.
const unsigned s_penStyles[5] = {PS_SOLID, PS_DASH, PS_DASHDOT, PS_DASHDOTDOT, PS_DOT};

// Coordinates are stored as signed 16-bit values, so the range -32768 to 32767 survives a round
// trip; 40000 would read back as -25536.
void writeExtent(CArchive& ar, const CRect& r)
{
    ar << static_cast<std::int16_t>(r.left) << static_cast<std::int16_t>(r.top)
       << static_cast<std::int16_t>(r.right) << static_cast<std::int16_t>(r.bottom);
}

CRect readExtent(CArchive& ar)
{
    std::int16_t l = 0, t = 0, r = 0, b = 0;
    ar >> l >> t >> r >> b;
    return CRect(l, t, r, b);
}

CRect normalised(CRect r)
{
    r.NormalizeRect();
    return r;
}

} // namespace

// Replaces the whole set at once; a hook left empty in the new set turns its function off.
void setViewHooks(ViewHooks hooks)
{
    hooksSlot() = std::move(hooks);
}

const ViewHooks& viewHooks()
{
    return hooksSlot();
}

// ---- CSquare, distances, pen styles ----

CSquare::CSquare(const CPoint& c, int h)
    : CRect(c.x - h, c.y - h, c.x + h, c.y + h)
{}

CSquare& CSquare::operator=(const CRect& r)
{
    CRect::operator=(r);
    return *this;
}

// Reverses the constructor: centre x 50 with half size 3 gives edges 47 and 53, and from these 3
// and 50 again. The half size comes from the width alone.
void CSquare::GetSquareVals(CPoint& centre, int& halfSize) const
{
    halfSize = (right - left) >> 1;
    centre = CPoint {left + halfSize, top + halfSize};
}

// The rectangle is read as a segment from (left, top) to (right, bottom). The test is a circle of
// radius half, compared in squares to avoid a root: with half 3, a distance of exactly 3 hits, but
// a point at offset (3,3) has 18 against 9 and misses.
BOOL CSquare::HitCheck(const CRect& segment) const
{
    CPoint centre;
    int half = 0;
    GetSquareVals(centre, half);
    return static_cast<unsigned>(half * half) >= CalcDistSq(segment, centre);
}

// Negative differences wrap as unsigned, yet their squares come out right: -3 still gives 9. The
// sum has to fit in 32 bits.
unsigned CalcDistSq(const CPoint& a, const CPoint& b)
{
    const unsigned dx = static_cast<unsigned>(b.x - a.x);
    const unsigned dy = static_cast<unsigned>(b.y - a.y);
    return dx * dx + dy * dy;
}

// Works from the three squared distances between p and the ends, without a root. For the segment
// (0,0)-(10,10) and p (10,0) they are 100, 100 and 200; h is 100, q is 100 * 100 / 200 = 50, and
// the result is 100 - 50 = 50.
unsigned CalcDistSq(const CRect& segment, const CPoint& p)
{
    const CPoint a {segment.left, segment.top};
    const CPoint b {segment.right, segment.bottom};
    const unsigned d1 = CalcDistSq(a, p);
    const unsigned d2 = CalcDistSq(b, p);
    const unsigned length = CalcDistSq(a, b);
    const int dx = b.x - a.x;
    const int dy = b.y - a.y;
    const unsigned nearSq = d1 < d2 ? d1 : d2;
    const unsigned farSq = d1 < d2 ? d2 : d1;
    // A segment of zero length also returns here, because both distances are then equal, so the
    // divisions below can't meet a length of 0.
    if (nearSq + length <= farSq)
        return nearSq; // the foot of the perpendicular lies outside the segment
    // Segments parallel to an axis get an exact answer without the division.
    if (dx == 0) {
        const unsigned h = static_cast<unsigned>(p.x - a.x);
        return h * h;
    }
    if (dy == 0) {
        const unsigned v = static_cast<unsigned>(p.y - a.y);
        return v * v;
    }
    // By the law of cosines this is the dot product of the segment with the line from its nearer
    // end to p.
    const unsigned h = (nearSq + length - farSq) >> 1;
    unsigned q = 0;
    // 65535 squared still fits in 32 bits; larger values would overflow and go through double.
    if (h < 65536)
        q = h * h / length;
    else
        q = static_cast<unsigned>(static_cast<double>(h) * h / length);
    // Pythagoras: the squared distance to the nearer end less the squared part that runs along the
    // segment.
    return nearSq - q;
}

const unsigned* GetPenStyleTableAddress()
{
    return s_penStyles;
}

int GetPenStyleTableSize()
{
    return 5;
}

// The index must be 0 to 4; it is not checked here.
unsigned GetPenStyle(unsigned index)
{
    return s_penStyles[index];
}

// The index is a table position and not the style's own value: PS_DOT is found at 4. A style
// outside the table gives -1.
int GetPenStyleTableIndex(unsigned style)
{
    for (int i = 0; i < 5; ++i)
        if (s_penStyles[i] == style)
            return i;
    return -1;
}

// ---- NkPopupMenu ----

NkPopupMenu::NkPopupMenu() = default;
NkPopupMenu::~NkPopupMenu() = default;

// A string of 0 means that the text has the same resource number as the command.
void NkPopupMenu::AddPopupItem(unsigned command, unsigned string, BOOL enable)
{
    m_items.push_back(Item {command, tav::res::loadString(string ? string : command), enable != 0});
}

// ---- NkShape ----

TAV_IMPLEMENT_SERIAL(NkShape, NkObject, 1)

NkShape::NkShape() = default;

NkShape::NkShape(const NkPaintBox& box)
    : penColor(box.m_lineColor)
    , fillColor(box.m_fillColor)
{}

NkShape::NkShape(const NkShape& other)
    : NkObject(other)
    , extent(other.extent)
    , penColor(other.penColor)
    , fillColor(other.fillColor)
{}

NkShape& NkShape::operator=(const NkShape& other)
{
    extent = other.extent;
    penColor = other.penColor;
    fillColor = other.fillColor;
    return *this;
}

NkShape::~NkShape() = default;

// The order and widths of the fields are the archive format, and loading must mirror storing
// exactly. Derived classes call this first and append their own fields.
void NkShape::Serialize(CArchive& ar)
{
    NkObject::Serialize(ar);
    if (ar.IsStoring()) {
        writeExtent(ar, extent);
        ar << static_cast<std::uint32_t>(penColor) << static_cast<std::uint32_t>(fillColor);
    } else {
        extent = readExtent(ar);
        std::uint32_t pen = 0, fill = 0;
        ar >> pen >> fill;
        penColor = pen;
        fillColor = fill;
    }
}

// Move and Transform change the extent through this method, so that a shape with points can
// override it and carry them along. SetExtent bypasses it.
void NkShape::ChangeExtent(const CRect& r)
{
    extent = r;
}

void NkShape::DrawObject(CDC*, const CRect&, const CRect&)
{}

// HitTest has already found the bounds overlapping the square, which is enough for a shape without
// a finer rule.
BOOL NkShape::HitCheck(CDC*, const CSquare&)
{
    return TRUE;
}

void NkShape::GetExtent(CRect& r)
{
    r = extent;
}

void NkShape::GetDevBounds(CRect& r, CDC* dc)
{
    GetExtent(r);
    dc->LPtoDP(&r);
    r.NormalizeRect();
    // A horizontal or vertical line has bounds without area, which would intersect nothing; one
    // pixel on each side makes it reachable.
    r.InflateRect(1, 1);
}

void NkShape::GetLogBounds(CRect& r)
{
    r = normalised(extent);
}

// The caller provides room for four points. The order is row by row, left before right, on
// normalised edges.
int NkShape::GetHandles(CPoint* handles)
{
    CRect n;
    GetNormExtent(n);
    handles[0] = CPoint {n.left, n.top};
    handles[1] = CPoint {n.right, n.top};
    handles[2] = CPoint {n.left, n.bottom};
    handles[3] = CPoint {n.right, n.bottom};
    return 4;
}

void NkShape::Invalidate(NkScrollView* view)
{
    CRect r;
    GetExtent(r);
    if (viewHooks().invalidateLogRect)
        viewHooks().invalidateLogRect(view, r, true);
}

void NkShape::DrawXOR(CView* view)
{
    if (!viewHooks().clientDC)
        return;
    std::unique_ptr<CDC> dc = viewHooks().clientDC(view);
    if (!dc)
        return;
    // In this mode a second drawing of the same figure restores the pixels, so the caller erases
    // by calling again with the extent unchanged.
    const int old = dc->SetROP2(R2_NOTXORPEN);
    Draw(dc.get(), IdentityTransformRect, nullptr);
    dc->SetROP2(old);
}

// A cheap test of the device bounds comes first, and HitCheck, which may have to draw the shape,
// runs for near misses and hits alone.
BOOL NkShape::HitTest(CDC* dc, const CPoint& point, int halfSize)
{
    const CSquare square(point, halfSize);
    CRect bounds;
    GetDevBounds(bounds, dc);
    CRect overlap;
    if (!overlap.IntersectRect(bounds, square))
        return FALSE;
    return HitCheck(dc, square);
}

void NkShape::BuildGraphicsEditPopupMenu(NkPopupMenu& menu) const
{
    menu.AddPopupItem(42811, 43645, TRUE);
    menu.AddPopupItem(42812, 43646, TRUE);
    menu.AddPopupItem(42813, 43647, TRUE);
}

void NkShape::BuildSimulationPopupMenu(NkPopupMenu&) const
{}

void NkShape::AnchorExtent(const CPoint& anchor, const CPoint& point)
{
    SetExtent(anchor, point);
}

// The bounds are taken before and after the change and joined, so that the old place is repainted
// along with the new. A shape moved from x 0-10 to 20-30 invalidates 0-30.
void NkShape::Move(NkScrollView* view, CRect& r)
{
    CRect before;
    GetLogBounds(before);
    ChangeExtent(r);
    CRect after;
    GetLogBounds(after);
    CRect both;
    both.UnionRect(before, after);
    if (viewHooks().invalidateLogRect)
        viewHooks().invalidateLogRect(view, both, false);
}

// The rectangle carries the new size as well as the position, so resizing needs nothing beyond a
// move.
void NkShape::Stretch(NkScrollView* view, CRect& r)
{
    Move(view, r);
}

void NkShape::GetToolTipText(char* text) const
{
    text[0] = '\0';
}

void NkShape::SetExtent(const CRect& r)
{
    extent = r;
}

void NkShape::SetExtent(const CPoint& topLeft, const CSize& size)
{
    extent = CRect(topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy);
}

// Keeps the direction from start to end, which a line needs; nothing is swapped into order.
void NkShape::SetExtent(const CPoint& start, const CPoint& end)
{
    extent = CRect(start.x, start.y, end.x, end.y);
}

void NkShape::SetExtent(int left, int top, int right, int bottom)
{
    extent = CRect(left, top, right, bottom);
}

void NkShape::SetExtentEmpty()
{
    extent = CRect();
}

// The corners of a rectangle lie in it as two points (left, top) and (right, bottom).
static_assert(sizeof(CRect) == 2 * sizeof(CPoint));

// Hands out a reference into the extent itself, so writing through it changes the shape. This
// relies on left and top lying next to each other like the x and y of a point.
CPoint& NkShape::GetStart()
{
    return *reinterpret_cast<CPoint*>(&extent.left);
}

CPoint& NkShape::GetEnd()
{
    return *reinterpret_cast<CPoint*>(&extent.right);
}

// Orders a copy and leaves the stored direction alone. The edge, size and corner getters below
// build on it.
void NkShape::GetNormExtent(CRect& r)
{
    GetExtent(r);
    r.NormalizeRect();
}

int NkShape::GetLeft()
{
    CRect n;
    GetNormExtent(n);
    return n.left;
}

// The smaller y value, whichever end the shape was started from.
int NkShape::GetTop()
{
    CRect n;
    GetNormExtent(n);
    return n.top;
}

int NkShape::GetRight()
{
    CRect n;
    GetNormExtent(n);
    return n.right;
}

int NkShape::GetBottom()
{
    CRect n;
    GetNormExtent(n);
    return n.bottom;
}

int NkShape::GetWidth()
{
    CRect n;
    GetNormExtent(n);
    return n.Width();
}

int NkShape::GetHeight()
{
    CRect n;
    GetNormExtent(n);
    return n.Height();
}

CPoint NkShape::GetTopLeft()
{
    CRect n;
    GetNormExtent(n);
    return CPoint {n.left, n.top};
}

CPoint NkShape::GetTopRight()
{
    CRect n;
    GetNormExtent(n);
    return CPoint {n.right, n.top};
}

CPoint NkShape::GetBottomLeft()
{
    CRect n;
    GetNormExtent(n);
    return CPoint {n.left, n.bottom};
}

CPoint NkShape::GetBottomRight()
{
    CRect n;
    GetNormExtent(n);
    return CPoint {n.right, n.bottom};
}

// Makes (x, y) the new origin: the extent (10,20)-(30,40) with Transform(10, 20) becomes
// (0,0)-(20,20). It goes through ChangeExtent so that poly points shift too.
void NkShape::Transform(int x, int y)
{
    CRect r = extent;
    r.OffsetRect(-x, -y);
    ChangeExtent(r);
}

void NkShape::Draw(CDC* dc, const CRect& transformRect, const CRect* clip)
{
    CRect draw;
    GetExtent(draw);
    if (transformRect != IdentityTransformRect)
        NkTransform(transformRect).Transform(draw);
    if (clip) {
        // The clip test uses an ordered copy, while draw keeps its direction for DrawObject.
        CRect n = normalised(draw);
        if (n.Width() || n.Height()) {
            // Gives a flat line some area, without which it would never overlap the clip
            // rectangle.
            n.InflateRect(1, 1);
            CRect overlap;
            if (!overlap.IntersectRect(n, *clip))
                return;
        }
    }
    DrawObject(dc, draw, transformRect);
}

// ---- NkHollow ----

TAV_IMPLEMENT_SERIAL(NkHollow, NkShape, 1)

NkHollow::NkHollow() = default;

NkHollow::NkHollow(const NkPaintBox& box)
    : NkShape(box)
    , penWidth(box.m_lineWidth)
    , penStyle(box.m_lineStyle)
{}

NkHollow::NkHollow(const NkHollow& other)
    : NkShape(other)
    , penWidth(other.penWidth)
    , penStyle(other.penStyle)
{}

NkHollow& NkHollow::operator=(const NkHollow& other)
{
    NkShape::operator=(other);
    penWidth = other.penWidth;
    penStyle = other.penStyle;
    return *this;
}

NkHollow::~NkHollow() = default;

void NkHollow::Serialize(CArchive& ar)
{
    NkShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<std::uint16_t>(penWidth) << static_cast<std::uint16_t>(penStyle);
    } else {
        std::uint16_t w = 0, s = 0;
        ar >> w >> s;
        penWidth = w;
        penStyle = s;
    }
}

void NkHollow::GetLogBounds(CRect& r)
{
    r = normalised(extent);
    // The stroke reaches beyond the outline, so the bounds grow by the full pen width on every
    // side.
    r.InflateRect(static_cast<int>(penWidth), static_cast<int>(penWidth));
}

void NkHollow::DrawObject(CDC* dc, const CRect& draw, const CRect& transformRect)
{
    // Both sides must be zero to skip drawing; a horizontal or vertical line has one zero side and
    // goes on.
    if (draw.Width() == 0 && draw.Height() == 0)
        return;
    CPen pen(static_cast<int>(penStyle), static_cast<int>(penWidth), penColor);
    if (penColor == NoColor)
        dc->SelectStockObject(NULL_PEN);
    else
        dc->SelectObject(&pen);
    // The background shows in the gaps of a broken pen: they stay transparent without a fill
    // colour and take that colour otherwise.
    if (fillColor == NoColor) {
        const int mode = dc->SetBkMode(TRANSPARENT);
        DrawShape(dc, draw, transformRect);
        dc->SetBkMode(mode);
    } else {
        const COLORREF colour = dc->SetBkColor(fillColor);
        const int mode = dc->SetBkMode(OPAQUE);
        DrawShape(dc, draw, transformRect);
        dc->SetBkMode(mode);
        dc->SetBkColor(colour);
    }
    // The local pen must be out of the context before it is destroyed at the end of this method.
    dc->SelectStockObject(BLACK_PEN);
}

void NkHollow::DrawShape(CDC*, const CRect&, const CRect&)
{}

// Draws the shape into a black picture the size of the hit square and reports whether any pixel
// changed. A half size of 3 makes a 6 by 6 picture. A negative brush leaves the brush selection
// alone; otherwise it names a stock object.
BOOL NkHollow::PixelHit(CDC* dc,
                        const CSquare& square,
                        int brush,
                        const std::function<void(CDC*, const CRect&)>& draw)
{
    CPoint centre;
    int half = 0;
    square.GetSquareVals(centre, half);
    const CSize size(2 * half, 2 * half);
    NkMemDC memory(size, dc);
    // Shifts the mapping so that the square's corner becomes pixel (0,0); the shape can then be
    // drawn with its ordinary logical extent.
    memory.TransferMode(dc, square);
    memory.SelectStockObject(WHITE_PEN);
    if (brush >= 0)
        memory.SelectStockObject(brush);
    CRect r;
    GetExtent(r);
    draw(&memory, r);
    memory.SetTextMode();
    const BOOL hit = memory.HitCheck(size);
    if (brush >= 0)
        memory.SelectStockObject(NULL_BRUSH);
    memory.SelectStockObject(BLACK_PEN);
    return hit;
}

// Calls DrawShape directly, because DrawObject would select the shape's own pen in place of the
// white one, and a black line would leave no trace on the black picture.
BOOL NkHollow::HitCheck(CDC* dc, const CSquare& square)
{
    return PixelHit(dc, square, -1, [this](CDC* memory, const CRect& r) {
        DrawShape(memory, r, IdentityTransformRect);
    });
}

// Needs at least one point, which seeds the box. Points (5,9) and (1,3) give (1,3)-(5,9).
void NkHollow::SetPolyExtent(int count, const CPoint* points)
{
    CRect box(points[0].x, points[0].y, points[0].x, points[0].y);
    for (int i = 1; i < count; ++i) {
        box.left = std::min(box.left, points[i].x);
        box.top = std::min(box.top, points[i].y);
        box.right = std::max(box.right, points[i].x);
        box.bottom = std::max(box.bottom, points[i].y);
    }
    SetExtent(box);
}

// Shifts the points by the distance between the current extent's corner and the new one, so it has
// to run before the extent is replaced. A change of size alone leaves the points as they are.
void NkHollow::RelocatePolyPoints(CPoint* points, int count, const CRect& newRect)
{
    CRect current;
    GetExtent(current);
    const int dx = newRect.left - current.left;
    const int dy = newRect.top - current.top;
    if (dx == 0 && dy == 0)
        return;
    for (int i = 0; i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
}

// Takes each point's offset from the extent's corner, scales it from design to drawn size and adds
// the drawn corner. With extent left 10, design width 100 and a draw rectangle from 200 to 400, x
// 35 has offset 25, which becomes 50 and lands on 250. A draw rectangle running backwards mirrors
// the points.
void NkHollow::ScalePolyPoints(CPoint* points,
                               int count,
                               const CRect& drawRect,
                               const CSize& designSize)
{
    CRect current;
    GetExtent(current);
    const CPoint origin {current.left, current.top};
    const int width = drawRect.right - drawRect.left;
    const int height = drawRect.bottom - drawRect.top;
    for (int i = 0; i < count; ++i) {
        int dx = points[i].x - origin.x;
        int dy = points[i].y - origin.y;
        // A design width of 0, as in a vertical line, can't be a divisor, so the offset is kept
        // unscaled; the height is treated likewise.
        if (designSize.cx > 0 && width != designSize.cx)
            dx = MulDiv(dx, width, designSize.cx);
        if (designSize.cy > 0 && height != designSize.cy)
            dy = MulDiv(dy, height, designSize.cy);
        points[i] = CPoint {drawRect.left + dx, drawRect.top + dy};
    }
}

// Fixes the design size from the points' own bounding box; later stretching is measured against
// it.
void NkHollow::BuildPoly(NkPolyPoints& poly, int count, const CPoint* p)
{
    poly.pointCount = static_cast<unsigned>(count);
    poly.points.assign(p, p + count);
    SetPolyExtent(count, poly.points.data());
    CRect n;
    GetNormExtent(n);
    poly.designSize = CSize(n.Width(), n.Height());
}

void NkHollow::ChangePolyExtent(NkPolyPoints& poly, const CRect& rect)
{
    CRect r = rect;
    r.NormalizeRect();
    // Must precede SetExtent, which overwrites the corner that the shift is measured from.
    RelocatePolyPoints(poly.points.data(), static_cast<int>(poly.pointCount), r);
    SetExtent(r);
}

std::vector<CPoint> NkHollow::DrawnPoly(const NkPolyPoints& poly, const CRect& drawRect)
{
    std::vector<CPoint> scaled = poly.points;
    ScalePolyPoints(scaled.data(), static_cast<int>(poly.pointCount), drawRect, poly.designSize);
    return scaled;
}

// The layout is design size, count, then x and y for each point, all 16 bits wide, so the count
// can reach 65535.
void NkHollow::SerializePoly(CArchive& ar, NkPolyPoints& poly)
{
    if (ar.IsStoring()) {
        ar << static_cast<std::int16_t>(poly.designSize.cx)
           << static_cast<std::int16_t>(poly.designSize.cy)
           << static_cast<std::uint16_t>(poly.pointCount);
        for (unsigned i = 0; i < poly.pointCount; ++i)
            ar << static_cast<std::int16_t>(poly.points[i].x)
               << static_cast<std::int16_t>(poly.points[i].y);
        return;
    }
    std::int16_t cx = 0, cy = 0;
    std::uint16_t count = 0;
    ar >> cx >> cy >> count;
    // Each point takes 4 bytes, so a count of 3 needs 12 left. Checking first keeps a damaged
    // count from allocating and reading in vain.
    if (static_cast<std::uint64_t>(count) * 4 > ar.bytesLeft())
        ar.fail(CArchiveException::endOfFile, "poly points past the end of the data");
    // Points are gathered apart and moved in at the end, so poly keeps its old contents if a read
    // throws.
    std::vector<CPoint> read(count);
    for (CPoint& p : read) {
        std::int16_t x = 0, y = 0;
        ar >> x >> y;
        p = CPoint {x, y};
    }
    poly.designSize = CSize(cx, cy);
    poly.pointCount = count;
    poly.points = std::move(read);
}

// ---- NkSolid ----

TAV_IMPLEMENT_SERIAL(NkSolid, NkHollow, 1)

NkSolid::NkSolid() = default;

NkSolid::NkSolid(const NkPaintBox& box)
    : NkHollow(box)
    , fillPattern(box.m_fillPattern)
{}

NkSolid::NkSolid(const NkSolid& other)
    : NkHollow(other)
    , fillPattern(other.fillPattern)
{}

NkSolid& NkSolid::operator=(const NkSolid& other)
{
    NkHollow::operator=(other);
    fillPattern = other.fillPattern;
    return *this;
}

NkSolid::~NkSolid() = default;

void NkSolid::Serialize(CArchive& ar)
{
    NkHollow::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<std::uint16_t>(fillPattern);
    } else {
        std::uint16_t p = 0;
        ar >> p;
        fillPattern = p;
    }
}

// A plain fill needs one pass, with a null brush when there is no fill colour. A hatch over a fill
// colour takes two: the interior first, then the hatch together with the outline.
void NkSolid::DrawShape(CDC* dc, const CRect& draw, const CRect& transformRect)
{
    if (fillPattern == SolidFill) {
        if (fillColor == NoColor) {
            dc->SelectStockObject(NULL_BRUSH);
            DrawSolid(dc, draw, transformRect);
            return;
        }
        CBrush brush;
        brush.CreateSolidBrush(fillColor);
        dc->SelectObject(&brush);
        DrawSolid(dc, draw, transformRect);
        // Deselects the local brush before it goes out of scope.
        dc->SelectStockObject(NULL_BRUSH);
        return;
    }
    if (fillColor != NoColor) {
        // The interior in the fill colour, without outline, under the hatch.
        CPen* pen = dc->GetCurrentPen();
        dc->SelectStockObject(NULL_PEN);
        CBrush brush;
        brush.CreateSolidBrush(fillColor);
        dc->SelectObject(&brush);
        DrawSolid(dc, draw, transformRect);
        dc->SelectStockObject(NULL_BRUSH);
        // The caller's pen returns for the second pass, which draws the outline.
        dc->SelectObject(pen);
    }
    // DrawObject sets an opaque background when there is a fill colour; transparent mode keeps the
    // hatch from painting over the interior just drawn.
    const int mode = dc->SetBkMode(TRANSPARENT);
    CBrush hatch;
    hatch.CreateHatchBrush(static_cast<int>(fillPattern), penColor);
    dc->SelectObject(&hatch);
    DrawSolid(dc, draw, transformRect);
    dc->SelectStockObject(NULL_BRUSH);
    dc->SetBkMode(mode);
}

void NkSolid::DrawSolid(CDC*, const CRect&, const CRect&)
{}

// Calls DrawSolid directly, since DrawShape would replace the test brush with the fill. The white
// brush makes the whole interior count, the null brush just the outline.
BOOL NkSolid::HitCheck(CDC* dc, const CSquare& square)
{
    return PixelHit(
        dc, square, IsUnfilled() ? NULL_BRUSH : WHITE_BRUSH,
        [this](CDC* memory, const CRect& r) { DrawSolid(memory, r, IdentityTransformRect); });
}

} // namespace vq4
