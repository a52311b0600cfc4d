// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input reprint "userspec.par": the blocks of the exchanger's input that the user marks,
/// written field by field into the job folder.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace vq4::hx {

/// The 14 section marks, in section order, kept while the module is loaded.
std::array<unsigned char, 14>& ReprintSections();
/// The section dialog: edits the marks, 1 on OK (not installed: Cancel).
void setReprintSectionDialog(std::function<int(std::array<unsigned char, 14>&)> dialog);
/// The section dialog " Report Selection" over a copy of the marks: 1 on OK.
int SelectReprintSections(std::array<unsigned char, 14>& marks);
/// The reprint's path: "userspec.par" in the job folder.
std::string InputReprintPath();
/// Writes the reprint: 1 when sections were printed (the dialog confirmed), 0 otherwise.
int WriteInputReprint();

} // namespace vq4::hx
