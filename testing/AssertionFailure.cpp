// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The out-of-line report of a failed assertion (AssertionFailure.h).
#include "testing/AssertionFailure.h"

namespace tav::test {

void AssertAt::operator=(const ::testing::Message& message) const
{
    ::testing::internal::AssertHelper(m_type, m_file, m_line, m_message) = message;
}

} // namespace tav::test
