// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The captured old flowsheet redrawn in the newest conversion document: the old extent mapped
/// onto the rectangle the conversion parameters fix, one symbol per unit, and streams between the
/// placed symbols' pins that follow the old paths and stay straight where the old ones were.
#pragma once

#include "basekit/DI_Gdi.h"

#include <string>

class CObList;

/// The coefficients of x' = x ax + bx, y' = y ay + by that carry source onto destination (0 for
/// a direction in which the source has no extent).
void MapRectangles(
    double& ax, double& bx, double& ay, double& by, const CRect& source, const CRect& destination);
/// The corners mapped, each coordinate truncated toward zero.
void GetMappedRectangle(
    double& ax, double& bx, double& ay, double& by, const CRect& in, CRect& out);
void GetMappedPoint(double& ax, double& bx, double& ay, double& by, const CPoint& in, CPoint& out);

/// Places the units' symbols; 1, or 0 without a document to draw in. The coefficients are kept
/// for the streams of the same conversion.
int AddVQ5UnitOpSymbols(const CRect& extent,
                        const CObList& unitOps,
                        std::string systemDir,
                        int top,
                        int left,
                        float scale);
/// Draws the streams between the placed symbols; 1, or 0 without a document or its root.
int AddVQ5StreamSymbols(const CObList& streams, const CObList& unitOps);

/// The coefficients kept by the last placement (ax, bx, ay, by).
void GetVQ5MapCoefficients(double& ax, double& bx, double& ay, double& by);
