// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A leaner expansion of GoogleTest's `TEST` and `TEST_F`: the same test class and the same
/// registration, with the registration's work done once, out of line.
///
/// GoogleTest's own macro gives every test a factory class of its own (a class template
/// instance with its vtable, type information, constructor and two destructors) and registers
/// it with a code location built from a `std::string` in the file's static initialiser, so that
/// the one initialiser function of a unity file holds a string construction and its clean-up for
/// each of its hundreds of tests. That costs the compiler about as much as the test bodies of a
/// small test. Here the test's factory is one function, and registerTest() builds the code
/// location and the factory object out of line. The registration's arguments are GoogleTest's:
/// the suites and tests, their names, files, lines, fixture set-up and tear-down are the same,
/// and so is every test's result. The shared precompiled header of the tests includes this
/// header after GoogleTest's, so that it applies to every test source compiled with it.
#pragma once

#include <gtest/gtest.h>

namespace tav::test {

/// Registers the test @p name of suite @p suite as GoogleTest's `TEST` and `TEST_F` do
/// (testing::internal::MakeAndRegisterTestInfo), its object made by @p create.
::testing::TestInfo* registerTest(const char* suite,
                                  const char* name,
                                  const char* file,
                                  int line,
                                  ::testing::internal::TypeId fixture,
                                  ::testing::internal::SetUpTestSuiteFunc setUp,
                                  ::testing::internal::TearDownTestSuiteFunc tearDown,
                                  ::testing::Test* (*create)());

/// The factory function of test class @p T.
template <class T>
::testing::Test* makeTest()
{
    return new T;
}

} // namespace tav::test

// Adapted from GoogleTest's definition (gtest-internal.h; Copyright 2005, Google Inc.,
// BSD-3-Clause, as the GoogleTest package the build uses) with the registration above; the test
// class is the same.
// clang-format off
#undef GTEST_TEST_
#define GTEST_TEST_(test_suite_name, test_name, parent_class, parent_id)       \
  static_assert(sizeof(GTEST_STRINGIFY_(test_suite_name)) > 1,                 \
                "test_suite_name must not be empty");                          \
  static_assert(sizeof(GTEST_STRINGIFY_(test_name)) > 1,                       \
                "test_name must not be empty");                                \
  class GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)                     \
      : public parent_class {                                                  \
   public:                                                                     \
    GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)() = default;            \
    ~GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)() override = default;  \
    GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)                         \
    (const GTEST_TEST_CLASS_NAME_(test_suite_name, test_name) &) = delete;     \
    GTEST_TEST_CLASS_NAME_(test_suite_name, test_name) & operator=(            \
        const GTEST_TEST_CLASS_NAME_(test_suite_name,                          \
                                     test_name) &) = delete; /* NOLINT */      \
    GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)                         \
    (GTEST_TEST_CLASS_NAME_(test_suite_name, test_name) &&) noexcept = delete; \
    GTEST_TEST_CLASS_NAME_(test_suite_name, test_name) & operator=(            \
        GTEST_TEST_CLASS_NAME_(test_suite_name,                                \
                               test_name) &&) noexcept = delete; /* NOLINT */  \
                                                                               \
   private:                                                                    \
    void TestBody() override;                                                  \
    static ::testing::TestInfo* const test_info_ GTEST_ATTRIBUTE_UNUSED_;      \
  };                                                                           \
                                                                               \
  ::testing::TestInfo* const GTEST_TEST_CLASS_NAME_(test_suite_name,           \
                                                    test_name)::test_info_ =   \
      ::tav::test::registerTest(                                               \
          #test_suite_name, #test_name, __FILE__, __LINE__, (parent_id),       \
          ::testing::internal::SuiteApiResolver<                               \
              parent_class>::GetSetUpCaseOrSuite(__FILE__, __LINE__),          \
          ::testing::internal::SuiteApiResolver<                               \
              parent_class>::GetTearDownCaseOrSuite(__FILE__, __LINE__),       \
          &::tav::test::makeTest<GTEST_TEST_CLASS_NAME_(test_suite_name,       \
                                                        test_name)>);          \
  void GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)::TestBody()
// clang-format on
