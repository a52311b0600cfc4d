// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The check that every user-added mixing rule a job's settings name is exported by the loaded
/// user-added model library.
#pragma once

#include <string>
#include <vector>

class CMiscSettingsEx;
class CUAMBridge;

/// One user-added rule that the library does not offer.
struct UsrAddMixRuleProblem
{
    std::string problem;   ///< the problem text
    std::string kind;      ///< the rule kind ("" when the name is of no known kind)
    std::string rule;      ///< the rule name as stored (the decorated export name)
    std::string plainName; ///< the function name taken from it
};

/// The whole check runs in the constructor; the caller reads the messages and the problems.
/// Nothing is changed.
class UsrAddMixRuleCheck
{
public:
    UsrAddMixRuleCheck(const CMiscSettingsEx* settings, const CUAMBridge* bridge);

    std::vector<std::string> m_messages;
    std::vector<UsrAddMixRuleProblem> m_problems;

private:
    const CMiscSettingsEx* m_settings;
    const CUAMBridge* m_bridge;
};
