// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// How many tubes fit a shell in the previous exchanger module: the tube-count table of the
/// rear head, layout, tube size and pitch (the current module's tables and their
/// interpolation), or the bundle-area formula where no table applies; the segments a bundle
/// without tubes in the windows leaves out; and the count of the current exchanger less its
/// clearances and pass lanes. Inches throughout.
#pragma once

#include "platform/Object.h"

namespace vq4::hx {

class TubeCount : public CObject
{
public:
    /// Rear-head codes 0 L, 1 M, 2 N, 3 P, 4 S, 5 T, 6 U, 7 W; layouts 0 and 1 triangular, 2
    /// and 3 square.
    TubeCount(int baffleType,
              int rearHead,
              int layout,
              int passes,
              double tubeOD,
              double pitch,
              double bundleDiameter,
              double shellDiameter,
              double topSpace,
              double bottomSpace);
    ~TubeCount() override;
    /// Fills both counts; 1.
    int Run();
    double GetCount1() const { return Count1; }
    double GetCount2() const { return Count2; }
    /// Share of the bundle's tubes in a segment at x = (1 - 2 h / Ds) Dotl / Ds.
    static double SegmentFraction(double x);

private:
    /// The table of the geometry read into both counts: true when one held them.
    bool LookUpTable();
    bool ReadCountTable(int table);
    void DeductBundleSegments();

    int m_baffleType, m_rearHead, m_layout, m_passes;
    double m_tubeOD, m_pitch, m_bundleDiameter, m_shellDiameter;
    double Count1 = 0.0, Count2 = 0.0;
    double m_topSpace, m_bottomSpace;
};

/// The tube count of the exchanger in the records: the second count less the top and bottom
/// spaces beyond the bypass clearance and the pass lanes (none in a kettle boiler). Unrounded.
double CountTubes();

} // namespace vq4::hx
