// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A component's classes and formulae, and the class restriction of the component pickers.
#pragma once

namespace vq4 {

/// The check list of the class forms (template 235): entry i of the form's field 1370 + i is
/// "1" when class i is checked.
inline constexpr unsigned ClassListControl = 1370;

/// The component's classes (bits 0 to 15 of its access record; 16 to 31 kept).
void EditPPClassesData(unsigned compID);
/// The classes the component pickers offer (43006); nothing written to the database files.
void EditPPClassAccess();
/// The component's four formulae (controls 1358 to 1361), stored with the formula index
/// rebuilt and the molecular weight checked against them (43094).
void EditPPFormulae(unsigned compID);

} // namespace vq4
