// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The placement of a picture in the coordinates of a view or an enclosing picture: mirror, scale
/// uniformly (1/256 units), translate. It travels through drawing calls as its transform
/// rectangle, the rectangle onto which the picture's square (0, 0)-(256, 256) lands.
#pragma once

#include "basekit/DI_Gdi.h"
#include "platform/Object.h"

namespace vq4 {

/// The transform rectangle that means no transform.
inline const CRect IdentityTransformRect {0, 0, 256, 256};

class NkTransform : public CObject
{
    TAV_DECLARE_SERIAL(NkTransform)
public:
    NkTransform();
    /// From a transform rectangle: location its top-left, scale its width's magnitude, a flip for
    /// each negative width or height.
    explicit NkTransform(const CRect& transformRect);
    NkTransform(const NkTransform& other);
    NkTransform& operator=(const NkTransform& other);
    ~NkTransform() override;
    void Init(const NkTransform& other);
    bool operator!=(const NkTransform& other) const;

    /// MulDiv(n, scale, 256); 0 for 0.
    int Scale(int n) const;
    void Scale(CPoint& p) const;
    /// MulDiv(n, 256, scale); 0 for 0 or a scale that is not positive.
    int Unscale(int n) const;
    void Unscale(CPoint& p) const;
    void Unscale(CSize& s) const;
    /// Maps a point: flips, scale, location.
    void Transform(CPoint& p) const;
    /// Maps both corners by the flips and the scale, then offsets by the location; not normalised.
    void Transform(CRect& r) const;
    /// Makes other this transform applied after other.
    void Transform(NkTransform& other) const;
    void GetTransformRect(CRect& r) const;

    /// x and y and the scale as signed 16-bit values, each flip one byte (0xFF set), no class tag.
    void Serialize(CArchive& ar) override;

    CPoint location {0, 0};
    int scale = 256;
    BOOL flipX = FALSE;
    BOOL flipY = FALSE;
};

} // namespace vq4
