// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The out-of-line registration of the tests' `TEST` and `TEST_F` (TestRegistration.h).
#include "testing/TestRegistration.h"

namespace tav::test {

namespace {

/// A test factory that calls the test's factory function.
class FunctionFactory final : public ::testing::internal::TestFactoryBase
{
public:
    explicit FunctionFactory(::testing::Test* (*create)())
        : m_create(create)
    {}
    ::testing::Test* CreateTest() override { return m_create(); }

private:
    ::testing::Test* (*m_create)();
};

} // namespace

::testing::TestInfo* registerTest(const char* suite,
                                  const char* name,
                                  const char* file,
                                  int line,
                                  ::testing::internal::TypeId fixture,
                                  ::testing::internal::SetUpTestSuiteFunc setUp,
                                  ::testing::internal::TearDownTestSuiteFunc tearDown,
                                  ::testing::Test* (*create)())
{
    return ::testing::internal::MakeAndRegisterTestInfo(
        suite, name, nullptr, nullptr, ::testing::internal::CodeLocation(file, line), fixture,
        setUp, tearDown, new FunctionFactory(create));
}

} // namespace tav::test
