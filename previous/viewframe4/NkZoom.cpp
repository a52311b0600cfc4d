// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/viewframe4/NkZoom.h"

namespace vq4 {

// Holds zooms as a stack in an object array: AddZoom appends one and the last entry is in force.
NkZoom::NkZoom() = default;

NkZoom::NkZoom(const CPoint& o, int d)
    : origin(o)
    , dimension(d)
{}

NkZoom::~NkZoom() = default;

NkObject* NkZoom::Clone() const
{
    return new NkZoom(origin, dimension);
}

NkZoomArray::NkZoomArray() = default;
NkZoomArray::NkZoomArray(const NkZoomArray& other) = default;
NkZoomArray& NkZoomArray::operator=(const NkZoomArray& other) = default;
NkZoomArray::~NkZoomArray() = default;

NkZoom* NkZoomArray::AddZoom(const CPoint& origin, int dimension)
{
    auto* zoom = new NkZoom(origin, dimension);
    Add(zoom);
    return zoom;
}

NkZoom* NkZoomArray::GetCurZoom() const
{
    const auto n = GetSize();
    return n > 0 ? static_cast<NkZoom*>(GetAt(n - 1)) : nullptr;
}

NkZoom* NkZoomArray::RemoveCurZoom()
{
    const auto n = GetSize();
    if (n <= 0)
        return nullptr;
    // The caller must fetch the current zoom beforehand if it is to be deleted, since what comes
    // back is the one beneath it, or null.
    RemoveAt(n - 1);
    return GetCurZoom();
}

} // namespace vq4
