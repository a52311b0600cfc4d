// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One tray of a column profile (its three leading values and its vapour and liquid mole
/// fractions by component position), and the curves of the Hengstebeck (pseudo-binary) diagram
/// of a column reduced to its light and heavy key.
#pragma once

#include "basekit/NkVector.h"
#include "platform/Object.h"

class NkObArray;

namespace vq4 {

class TrayInfo : public CObject
{
public:
    TrayInfo() = default;
    ~TrayInfo() override;

    double value1 = 0.0;
    double value2 = 0.0;
    double value3 = 0.0;
    NkVector y; ///< vapour mole fractions
    NkVector x; ///< liquid mole fractions
};

/// The proposed keys (positions, -1 for none) of n components from the top tray's liquid and
/// the bottom tray's vapour: the light key the smallest top share above one half, the heavy key
/// the largest not above it, the later position on ties.
void ProposeHengstebeckKeys(int n, int nTrays, const TrayInfo* trays, int& LK, int& HK);

/// The three curves ("Operating Curve", "Vaporization Curve", "Infinite Reflux") of the keys'
/// pseudo-binary shares, appended to curves as `PlotSet`s with pen style 0. A tray without
/// either key counts as share 0.
void BuildHengstebeckCurves(int nTrays, const TrayInfo* trays, int LK, int HK, NkObArray& curves);

} // namespace vq4
