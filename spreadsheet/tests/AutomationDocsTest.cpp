// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job page lists every automation object that a workbook macro can reach, and every method
/// of each under its dispatch number, no more and no less.
#include "spreadsheet/Automation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string automationSection()
{
    std::ifstream in(TAV_SOURCE_DIR "/docs/jobs.md");
    std::stringstream s;
    s << in.rdbuf();
    const std::string doc = s.str();
    const std::string begin = "<!-- automation: begin -->", end = "<!-- automation: end -->";
    const auto a = doc.find(begin), b = doc.find(end);
    return a == std::string::npos || b == std::string::npos ? std::string() : doc.substr(a, b - a);
}

/// The method rows ("| 3 | `Name` |") of one class's table on the page, by dispatch number.
std::map<int, std::string> documentedMethods(const std::string& section, const std::string& name)
{
    std::map<int, std::string> methods;
    const auto at = section.find("#### " + name + "\n");
    if (at == std::string::npos)
        return methods;
    const auto next = section.find("#### ", at + 1);
    std::istringstream lines(section.substr(at, next == std::string::npos ? next : next - at));
    for (std::string line; std::getline(lines, line);) {
        int id = 0;
        char method[200] = {};
        if (std::sscanf(line.c_str(), "| %d | `%199[^`]` |", &id, method) == 2)
            methods[id] = method;
    }
    return methods;
}

TEST(AutomationDocs, EveryObjectAndMethodIsOnTheJobPage)
{
    const std::string section = automationSection();
    ASSERT_FALSE(section.empty()) << "docs/jobs.md has no automation section";
    std::set<std::string> classes;
    int methods = 0;
    for (const std::string& name : tav::xls::automationClassNames()) {
        classes.insert(name);
        const auto object = tav::xls::createAutomationObject(name);
        ASSERT_NE(object, nullptr) << name;
        std::map<int, std::string> inCode;
        for (int id = 1; id <= object->methodCount(); ++id)
            inCode[id] = object->methodName(id);
        EXPECT_EQ(documentedMethods(section, name), inCode)
            << name << ": the page's methods are not those of the object";
        methods += object->methodCount();
    }
    // The classes the page describes are those the program has.
    std::istringstream lines(section);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("#### ", 0) == 0) {
            EXPECT_TRUE(classes.count(line.substr(5))) << line << " is no object of the program";
        }
    }
    EXPECT_EQ(classes.size(), 13u);
    EXPECT_EQ(methods, 143);
}

} // namespace
