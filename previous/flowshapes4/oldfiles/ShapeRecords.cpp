// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Shape records of older symbol and icon files.
#include "previous/flowshapes4/oldfiles/ShapeRecords.h"

#include "basekit/NkPaintBox.h"
#include "previous/SHAPES/NkAssembly.h"
#include "previous/SHAPES/NkEllipticArc.h"
#include "previous/SHAPES/NkLine.h"
#include "previous/SHAPES/NkRect.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/SHAPES/NkSymbol.h"
#include "previous/SHAPES/NkText.h"
#include "previous/flowshapes4/oldfiles/OldCoordinates.h"
#include "previous/flowshapes4/oldfiles/OldNames.h"
#include "previous/flowshapes4/oldfiles/OldRecords.h"
#include "previous/flowshapes4/oldfiles/PortRecords.h"

#include <vector>

namespace vq4 {

namespace {

using namespace oldfiles;

// Reads the shape records of a library entry one at a time and adds each as a shape to the entry's
// list. ReadOldShapeRecord takes a two-byte head, picks the reader by its first byte, and takes
// the body in bounds-checked steps that move the shared position on. Coordinates are first
// imported to drawing units and then placed by the entry's transform. False means a short, unknown
// or otherwise unusable record, after which the position no longer marks a record start, so the
// caller gives up the file.
NkPaintBox paint(std::uint32_t colour, unsigned style, std::uint32_t fill)
{
    return NkPaintBox(colour, 1, style, fill, 0xFFFF);
}

/// The imported rectangle of four older coordinates, placed by the entry's transform.
CRect placedRect(const OldEntryContext& c, const unsigned char* p)
{
    CRect r;
    ImportRect(r, i16(p), i16(p + 2), i16(p + 4), i16(p + 6));
    c.transform.Transform(r);
    return r;
}

/// Takes n bytes at pos when the file holds them.
const unsigned char*
take(const unsigned char* data, std::size_t size, std::size_t& pos, std::size_t n)
{
    // The first test keeps the unsigned difference from wrapping; on failure pos stays where it
    // was.
    if (pos > size || size - pos < n)
        return nullptr;
    const unsigned char* p = data + pos;
    pos += n;
    return p;
}

bool rectangleOrLine(OldEntryContext& c, const unsigned char* b, bool line)
{
    // Bytes 0 to 7 hold the corners, 8 and 9 the dash pattern, 10 the colour and 11 the fill flag;
    // a fill takes the outline's colour.
    const std::uint32_t colour = OldColor(b[10]);
    const int style = ImportPenStyle(u16(b + 8));
    NkShape* shape;
    if (line)
        shape = new NkLine(paint(colour, unsigned(style), NoFill));
    else
        shape = new NkRect(paint(colour, unsigned(style), b[11] ? colour : NoFill));
    shape->SetExtent(placedRect(c, b));
    c.shapes->AddShape(shape);
    return true;
}

bool circleOrEllipse(OldEntryContext& c, const unsigned char* b, bool circle)
{
    const std::uint32_t colour = OldColor(b[8]);
    const NkPaintBox box = paint(colour, 0, b[10] ? colour : NoFill);
    // Centre and radii become corners before scaling: centre (100, 50) with radii 20 spans x 80 to
    // 120 and y 30 to 70.
    const int cx = i16(b), cy = i16(b + 2), rx = i16(b + 4), ry = i16(b + 6);
    CRect r;
    ImportRect(r, cx - rx, cy - ry, cx + rx, cy + ry);
    c.transform.Transform(r);
    const unsigned mask = b[9];
    NkShape* shape;
    if (mask == 15) {
        shape = circle ? static_cast<NkShape*>(new NkCircle(box)) : new NkEllipse(box);
    } else {
        // The mask reaches the arc through a shared setting, not through its constructor, so the
        // former value is put back for later arcs.
        const unsigned before = SetVisibleQuads(mask);
        shape = circle ? static_cast<NkShape*>(new NkCircularArc(box)) : new NkEllipticArc(box);
        SetVisibleQuads(before);
    }
    shape->SetExtent(r);
    c.shapes->AddShape(shape);
    return true;
}

bool polyline(OldEntryContext& c, const unsigned char* data, std::size_t size, std::size_t& pos)
{
    const unsigned char* head = take(data, size, pos, 4);
    if (!head)
        return false;
    // The byte holds one less than the number of points: 3 means 4 points and 16 more bytes, 0
    // means a single point.
    const int n = head[3] + 1;
    std::vector<CPoint> points(static_cast<std::size_t>(n));
    for (CPoint& point : points) {
        const unsigned char* p = take(data, size, pos, 4);
        if (!p)
            return false;
        ImportPoint(point, i16(p), i16(p + 2));
        c.transform.Transform(point);
    }
    c.shapes->AddShape(new NkPolyline(
        paint(OldColor(head[2]), unsigned(ImportPenStyle(u16(head))), NoFill), n, points.data()));
    return true;
}

bool text(OldEntryContext& c, const unsigned char* data, std::size_t size, std::size_t& pos)
{
    const unsigned char* head = take(data, size, pos, 14);
    if (!head)
        return false;
    const std::size_t length = head[11];
    if (length == 0)
        return false;
    // One byte follows the counted characters and must be taken too, or the next record would
    // start one byte early: length 5 takes 6 bytes.
    const unsigned char* bytes = take(data, size, pos, length + 1);
    if (!bytes)
        return false;
    std::string label;
    // Each byte from 0x80 up becomes one question mark; a NUL ends the label early.
    for (std::size_t i = 0; i < length && bytes[i] != 0; ++i)
        label += (bytes[i] & 0x80) ? '?' : static_cast<char>(bytes[i]);
    c.shapes->AddShape(
        new NkText(paint(OldColor(head[10]), 0, NoFill), label, placedRect(c, head), 0));
    return true;
}

} // namespace

std::string PlacementName(const unsigned char* block)
{
    return name(block, 8);
}

NkTransform PlacementTransform(const unsigned char* block)
{
    NkTransform t;
    ImportPoint(t.location, i16(block + 14), i16(block + 16));
    // The stored value is an offset from 256: 0 gives 256 and -128 gives 128.
    t.scale = 256 + i16(block + 12);
    t.flipY = block[10] != 0 ? TRUE : FALSE;
    t.flipX = block[11] != 0 ? TRUE : FALSE;
    return t;
}

bool ReadOldShapeRecord(OldEntryContext& c,
                        const unsigned char* data,
                        std::size_t size,
                        std::size_t& pos)
{
    const unsigned char* head = take(data, size, pos, 2);
    if (!head)
        return false;
    switch (head[0]) {
    case 'B':
    case 'L': {
        const unsigned char* b = take(data, size, pos, 12);
        return b && rectangleOrLine(c, b, head[0] == 'L');
    }
    case 'C':
    case 'E': {
        const unsigned char* b = take(data, size, pos, 12);
        return b && circleOrEllipse(c, b, head[0] == 'C');
    }
    case 'J':
        return polyline(c, data, size, pos);
    case 'T':
        return text(c, data, size, pos);
    case 'I':
    case 'O':
    case 'S': {
        const unsigned char* b = take(data, size, pos, 18);
        if (!b)
            return false;
        std::string name = PlacementName(b);
        int number = b[8];
        // A pair without a row keeps its older name, so the result is not tested.
        MapOldAssemblyName(name, number);
        NkTransform t = PlacementTransform(b);
        c.transform.Transform(t);
        if (head[0] == 'I')
            return AddOldInlet(c, name, number, t);
        if (head[0] == 'O')
            return AddOldOutlet(c, name, number, t);
        return AddOldNestedSymbol(c, name, number, t);
    }
    default:
        // Records carry no length of their own, so an unknown kind cannot be stepped over.
        return false;
    }
}

} // namespace vq4
