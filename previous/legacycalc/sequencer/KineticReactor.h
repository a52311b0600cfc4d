// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's kinetic reactor (unit type 25): this engine's set-up from the unit's
/// kinetic data file and plug-flow tube under the previous rules, with the previous engine's own
/// stirred tank, a damped Newton method on the outlet flows themselves.
#pragma once

#include "unitops/krea.h"

#include <vector>

namespace vq4 {

/// Status of a tank that did not converge (the outlets are those of the last iterate).
inline constexpr short TankNotConverged = 674;

/// The stirred tank for the feed: the reacting components' outlet flows (with the temperature
/// in the adiabatic and given-duty modes, and the volume when sized for a conversion) from the
/// balances, then the outlets, the duty (parameter 8), the volume (9) and the heat of reaction
/// (33).
void krea_cstr_solve(const tav::kinetic::Feed& feed);
/// The tube's integration over one segment under the previous rules: the step doubling of this
/// engine with each component's error relative to its magnitude plus 1, rejected steps halved
/// without a lower bound, and no early end of the segment.
void krea_integrate(std::vector<double>& y,
                    double z,
                    double z1,
                    double& h,
                    double tol,
                    const tav::kinetic::Derivatives& dy,
                    const tav::kinetic::StateClamp& clamp);
/// The kinetic reactor of the loaded working set.
void krea();

} // namespace vq4
