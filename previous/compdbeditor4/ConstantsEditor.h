// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The constants of a component shown and edited in the user's units: the four-page constants
/// sheet and the minimum-data form.
#pragma once

namespace vq4 {

/// The constants sheet (templates 233, 243, 302, 270) on a component; a component without data
/// is only reported (42991).
void EditPPConstants(unsigned compID);
/// The minimum-data form (template 234): molecular weight, critical temperature and pressure,
/// acentric factor, specific gravity and the six ideal-gas heat-capacity coefficients. On a
/// writable database a component without data opens an empty form.
void EditPPMinimumData(unsigned compID);

} // namespace vq4
