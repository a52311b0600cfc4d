// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The office shared by the window tests of the test program.
#include "app/tests/gui/TestProgramOffice.h"

#include "app/Startup.h"
#include "basekit/SysSettings.h"
#include "platform/Files.h"
#include "spreadsheet/ExcelClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

/// The profile folder of the test program's office; empty until a test asks for the office.
std::string& profileFolder()
{
    static std::string folder;
    return folder;
}

/// Ends the test program's office, and removes its profile, once every test has run.
class TestProgramOfficeEnd : public testing::Environment
{
public:
    void TearDown() override
    {
        if (profileFolder().empty())
            return;
        tav::xls::terminateOffice();
        std::error_code ignored;
        std::filesystem::remove_all(profileFolder(), ignored);
        profileFolder().clear();
    }
};

[[maybe_unused]] testing::Environment* const s_officeEnd =
    testing::AddGlobalTestEnvironment(new TestProgramOfficeEnd);

} // namespace

namespace tav::test {

void useTestProgramOffice()
{
    if (!profileFolder().empty())
        return;
    std::string folder = tav::tempDirectory() + "/tavrino-office-XXXXXX";
    if (!::mkdtemp(folder.data()))
        return; // the link's own office of each home serves
    profileFolder() = folder;
    tav::xls::setOfficeInstance({"tavrino-windowtests-" + std::to_string(::getpid()), folder});
}

void shutdownProgramKeepingOffice()
{
    // The program's end ends an office that it started without windows and lets go of any
    // other: held as an office with windows for the end, the test program's office lives on.
    const int held = HoldShowExcelFlag(1);
    tav::app::shutdownProgram();
    HoldShowExcelFlag(held);
}

} // namespace tav::test
