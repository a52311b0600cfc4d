// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The selected component of the previous generation: its id and display text ("42   NAME").
#pragma once

#include <string>

namespace vq4 {

unsigned GetSelCompID();
const std::string& GetSelCompName();
/// Sets the id and rebuilds the text.
void SetSelCompID(unsigned compID);
/// The id and the component's name with three blanks between; empty for none.
void UpdateSelCompName();
/// Forgets a user-database component (id 8001 and above).
void EmptySelComp();
int SelCompIsEmpty();

} // namespace vq4
