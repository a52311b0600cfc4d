// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the input dialogs of the control plug-ins share: the control list of their templates and
/// a unit's variables as the variable lists read them. Built into each of their window
/// libraries.
#pragma once

#include "resources/sharedres/ResourceChain.h"

#include <vector>

class NkDataArray;

namespace vq4 {

class NkUnitOp;

/// The unit's variables from its plug-in's cross-reference descriptors, as text items of the
/// variable's name, a tab and its unit class (owned by the caller); null without a list.
NkDataArray* UnitVariablesForList(const NkUnitOp* unit);

} // namespace vq4
