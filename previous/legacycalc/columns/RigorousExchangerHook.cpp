// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The rigorous exchanger hook of the previous engine.
#include "previous/legacycalc/columns/RigorousExchangerHook.h"

namespace vq4 {

void hx_rigorous_hook()
{}

} // namespace vq4
