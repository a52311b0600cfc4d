// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Solubility of water in a hydrocarbon liquid from its mean Watson characterisation factor, and
/// whether a liquid mixes with water in all proportions (no free water beside it).
#pragma once

/// Mole fraction s of water dissolved in the hydrocarbon liquid x (amounts including water) at
/// T [R]; clamped to 0.00001 ... 0.9999.
void solwtr(float* x, double T, float* s);

/// Whether the liquid x (amounts; its water, if any, left out of the judgement) mixes with water
/// in all proportions, so that no free water forms beside it: a brine or a glycol solution is one
/// liquid. Judged at 25 C (the temperature of the published miscibilities, and one answer for a
/// liquid at every state, so that no flash meets a judgement that changes on its way) by UNIFAC's
/// activity of water along the line from the liquid without its water to pure water, which must
/// rise steadily and stay below 1 (pure water's) all the way: where it reaches 1 the liquid is
/// saturated with water (a hydrocarbon at once), where it falls back the two split (n-butanol and
/// water). A component the job flashes as a fluid on the placeholder critical constants of a
/// crystal (a salt it does not list among its solids) is dissolved in the water. False where the
/// judgement cannot be made: no water component, no UNIFAC groups loaded, or more than a trace
/// of a component without groups.
bool liquidMixesWithWater(const float* x);
