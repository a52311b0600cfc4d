// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The texts of the previous generation's report library that the shared resources lack.
#pragma once

namespace vq4 {

/// Joins the report library's texts to the resource chain, where the report view and the
/// component listings find them by number. The programs call it at start-up; safe to call any
/// number of times.
void InstallReportTexts();

} // namespace vq4
