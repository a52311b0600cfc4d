// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The zooms of a previous-generation drawing view: a logical point shown at the window's centre
/// and the logical distance from there to the nearest window edge; the stack of zooms the user
/// went through, the last one in force.
#pragma once

#include "basekit/DI_Gdi.h"
#include "basekit/NkObArray.h"
#include "basekit/NkObject.h"

namespace vq4 {

class NkZoom : public NkObject
{
public:
    NkZoom(const CPoint& origin, int dimension);
    ~NkZoom() override;
    NkObject* Clone() const override;

    void SetXOrigin(int x) { origin.x = x; }
    void SetYOrigin(int y) { origin.y = y; }
    void ChangeXOrigin(int dx) { origin.x += dx; }
    void ChangeYOrigin(int dy) { origin.y += dy; }
    void GetOrigin(CPoint& p) const { p = origin; }
    int GetXOrigin() const { return origin.x; }
    int GetYOrigin() const { return origin.y; }
    int GetDimension() const { return dimension; }

private:
    NkZoom();
    CPoint origin;
    int dimension = 0;
};

/// Owns its zooms; the last is the current one.
class NkZoomArray : public NkObArray
{
public:
    NkZoomArray();
    NkZoomArray(const NkZoomArray& other);
    NkZoomArray& operator=(const NkZoomArray& other);
    ~NkZoomArray() override;

    NkZoom* AddZoom(const CPoint& origin, int dimension);
    /// The last zoom, or null.
    NkZoom* GetCurZoom() const;
    /// Takes the last zoom out (not deleted) and returns the one now last, or null.
    NkZoom* RemoveCurZoom();
};

} // namespace vq4
