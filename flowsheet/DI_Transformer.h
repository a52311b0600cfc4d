// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The 2-by-3 affine matrix of a diagram graphic: points are row vectors,
/// x' = x m00 + y m10 + m20 and y' = x m01 + y m11 + m21.
#pragma once

#include "basekit/DI_Gdi.h"

/// Rounds halves away from zero (v > 0: truncation of v + 0.5, else minus that of 0.5 - v).
int DI_RoundDouble(double v);
int DI_RoundFloat(float v);

class DI_Transformer final
{
public:
    DI_Transformer();
    DI_Transformer(const DI_Transformer& t);
    DI_Transformer(float m00, float m01, float m10, float m11, float m20, float m21);
    explicit DI_Transformer(const DI_Transformer* t);
    DI_Transformer& operator=(const DI_Transformer& t);
    // Deleted only as its exact type, never through a base pointer.
    ~DI_Transformer() = default;

    /// Equal when both are flagged identity, or neither is and all six entries are equal.
    bool operator==(const DI_Transformer& t) const;
    bool operator!=(const DI_Transformer& t) const { return !(*this == t); }

    virtual void
    GetMatrix(float& m00, float& m01, float& m10, float& m11, float& m20, float& m21) const;
    bool IsIdentity() const { return m_identity != 0; }

    /// this = t x this (t applied first).
    void Premultiply(const DI_Transformer& t);
    /// this = this x t (t applied after this).
    void Postmultiply(const DI_Transformer& t);
    void Invert();
    void Translate(float dx, float dy);
    void Scale(float sx, float sy);
    /// Postmultiplies by a rotation; a positive angle turns the x axis towards the y axis.
    void Rotate(float degrees);

    void Transform(float x, float y, float& x2, float& y2) const;
    void InvTransform(float x, float y, float& x2, float& y2) const;
    void Transform(CPoint& p) const;
    void InvTransform(CPoint& p) const;
    void Transform(int x, int y, CPoint& out) const;
    void InvTransform(int x, int y, CPoint& out) const;
    void TransformList(CPoint* points, int n) const;
    void InvTransformList(CPoint* points, int n) const;
    void TransformList(const CPoint* src, int n, CPoint* dst) const;
    void InvTransformList(const CPoint* src, int n, CPoint* dst) const;
    /// Replaces a box by the axis-aligned box of its four mapped corners.
    void TransformBounds(float& x0, float& y0, float& x1, float& y1) const;
    void InvTransformBounds(float& x0, float& y0, float& x1, float& y1) const;

    float Det() const;
    /// The diagonal only: sx = m00, sy = m11.
    void GetScale(float& sx, float& sy) const;
    /// True when m00 or m11 lies outside [1 - eps, 1 + eps].
    bool IsScaled(float eps) const;
    /// True when the axes are turned or skewed (|m01| or |m10| above tol).
    BOOL Rotated(float tol) const;
    /// True for a quarter turn: Rotated and both diagonal entries within tol of 0.
    BOOL Rotated90(float tol) const;

private:
    void update();

    int m_identity = 1;
    float m_m00 = 1, m_m01 = 0;
    float m_m10 = 0, m_m11 = 1;
    float m_m20 = 0, m_m21 = 0;
};
