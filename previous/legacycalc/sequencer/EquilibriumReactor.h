// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's equilibrium reactor (unit type 29): this engine's reactor entry and
/// Newton driver on the previous engine's residuals, in which each reaction compares its base
/// component's concentration with the one in equilibrium with the others.
#pragma once

#include "unitops/erea.h"

#include <vector>

namespace vq4 {

/// The unit operation of unit type 29 on the loaded working set; status in uspec[0].
void old_erea();

/// The residuals of the reactor at the variables x (per reaction its extent or, with method 0,
/// its fractional conversion; then the outlet temperature when it is a variable), from the
/// compositions base_eq of the expressions and base_prod of the product and the heat heat_prev of
/// the steps already accepted. False when the expressions' phase holds no fluid (message 643):
/// out then keeps what it held.
bool erea_residuals(const EreaView& v,
                    const std::vector<double>& base_eq,
                    const std::vector<double>& base_prod,
                    const std::vector<double>& x,
                    double heat_prev,
                    EreaEvaluation& out);

/// The element-balance mode (method 1 without the Newton switch): the logarithms of the reacting
/// components' flows solve each reaction's equilibrium and each independent element balance of
/// the unit's element file ("G"); the outlet temperature by a secant on the energy balance.
void erea_atom_balance(const EreaView& v,
                       const std::vector<double>& feed,
                       const std::vector<int>& reacting);

} // namespace vq4
