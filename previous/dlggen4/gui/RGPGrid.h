// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the eleven pure-component regression dialogs RGP1 to RGP11 share: their 170-byte record
/// (16-bit iteration limit at 0, relative and absolute error at 2 and 6, ten start values from
/// 10, ten lower bounds from 50, ten upper bounds from 90, ten constants from 130, packed), the
/// fields of a key's n parameters and m constants (boxes numbered ten times the template id plus
/// their place in record order) and the template: the three settings, the grid of start value
/// and bounds per parameter and the constants below it.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

#include <vector>

namespace vq4::rgp {

inline constexpr unsigned RecordSize = 170;

/// A constant of the correlation: its label and box (dialog units); `temperature` makes it a
/// temperature box in the user's unit, otherwise the number is shown as stored; `inRow` puts a
/// bare box in the start-value column of an extra parameter row labelled `label`.
struct Constant
{
    const char* label;
    int labelX, labelY, labelWidth;
    int boxX, boxY;
    bool temperature = false;
    bool inRow = false;
};

struct Layout
{
    unsigned templateId;
    const char* caption;
    int height;
    std::vector<const char*> parameters; ///< row labels, one per fitted parameter
    std::vector<Constant> constants;
    const char* heading = nullptr; ///< above the constants
    int headingY = 0;
};

std::vector<GenField> fields(const Layout& layout);
tav::res::DialogTemplate dialogTemplate(const Layout& layout);

} // namespace vq4::rgp
