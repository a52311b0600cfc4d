// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The record-set layer's driver manager: not among the libraries a program loads at its start,
/// loaded by the first call that reaches a data source, and working once loaded.
#include "platform/RecordSet.h"

#include "platform/DynLib.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <unistd.h>

using namespace tav;

namespace {

/// The libraries the loader maps for a program at its start, as it lists them without running
/// the program (LD_TRACE_LOADED_OBJECTS, what ldd shows).
std::string librariesLoadedAtStart(const std::string& program)
{
    const std::string command = "LD_TRACE_LOADED_OBJECTS=1 '" + program + "' 2>&1";
    std::string listing;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 512> buffer {};
        while (std::fgets(buffer.data(), int(buffer.size()), pipe))
            listing += buffer.data();
        ::pclose(pipe);
    }
    return listing;
}

std::string thisProgram()
{
    std::array<char, 4096> path {};
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    return length > 0 ? std::string(path.data(), std::size_t(length)) : std::string();
}

} // namespace

TEST(RecordSetDriverManager, NotLoadedAtProgramStart)
{
    // This program links the record-set layer; the driver manager and its installer library
    // must not be among the libraries its start maps.
    const std::string listing = librariesLoadedAtStart(thisProgram());
    ASSERT_NE(listing.find("libplatform.so"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("libodbc.so"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("libodbcinst.so"), std::string::npos) << listing;
}

TEST(RecordSetDriverManager, LoadedByTheFirstCallAndAnswering)
{
    test::TempHome home;
    // A data source not registered: the driver manager is asked, and says so.
    EXPECT_FALSE(odbc::hasUserDataSource("no such data source"));
    EXPECT_FALSE(loadedLibraryPath("libodbc.so.2").empty());
    // A driver not installed: the driver manager's own diagnostic is passed on.
    odbc::RecordSet set;
    try {
        set.open("Driver=no such driver;Database=" + home.path() + "/none.db", "SELECT 1");
        ADD_FAILURE() << "a connection through a driver not installed was opened";
    } catch (const odbc::DatabaseError& error) {
        const std::string text = error.what();
        EXPECT_EQ(text.rfind("the data source cannot be opened: ", 0), 0u) << text;
    }
    EXPECT_FALSE(set.isOpen());
    // A user data source registered through the installer library is found again.
    ASSERT_TRUE(odbc::addUserDataSource(
        "SQLite3", {"DSN=records", "Database=" + home.path() + "/records.db"}));
    EXPECT_TRUE(odbc::hasUserDataSource("records"));
    EXPECT_EQ(odbc::userDataSourceAttribute("records", "Database"), home.path() + "/records.db");
}
