// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The system component database for the whole plate exchanger test program.
#include "testing/job/UnitJob.h"

namespace {

[[maybe_unused]] testing::Environment* const database =
    testing::AddGlobalTestEnvironment(new tav::test::SystemDatabase);

} // namespace
