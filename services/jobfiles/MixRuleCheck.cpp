// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The user-added mixing-rule check.
#include "services/jobfiles/MixRuleCheck.h"

#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "engine/useradd/UserAddedBridge.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr short ProblemText = 4468;
constexpr short KindLiquidDensity = 4470;
constexpr short KindElectrolyteDensity = 4471;
constexpr short KindLiquidViscosity = 4472;
constexpr short KindElectrolyteViscosity = 4473;
constexpr short LibraryNotLoaded = 4474;
constexpr short ProblemFormat = 4475;

} // namespace

UsrAddMixRuleCheck::UsrAddMixRuleCheck(const CMiscSettingsEx* settings, const CUAMBridge* bridge)
    : m_settings(settings)
    , m_bridge(bridge)
{
    if (!m_settings)
        return;
    static const CUAMBridge noLibrary;
    const CUAMBridge& b = m_bridge ? *m_bridge : noLibrary;
    bool notLoadedReported = false;
    for (int i = 0; i < m_settings->SettingCount(); ++i) {
        const MiscSettingEntry& e = m_settings->SettingAt(i);
        if (e.sourceId != "usradd")
            continue;
        if (!b.m_fnIsLoaded() && !notLoadedReported) {
            m_messages.push_back(tav::messageText(LibraryNotLoaded));
            notLoadedReported = true;
        }
        using Test = std::function<bool(const std::string&, std::string*)>;
        struct Kind
        {
            Test test;
            short message;
            const std::vector<std::string>* exports;
        };
        const Kind kinds[] = {
            {&CUAMBridge::m_bfnIsLiqDensMixExportSymbol, KindLiquidDensity, &b.m_vLiqDensMixExport},
            {[&b](const std::string& n, std::string* p) {
                 return b.m_bfnIsElecLiqDensMixExportSymbol(n, p);
             },
             KindElectrolyteDensity, &b.m_vElecLiqDensMixExport},
            {&CUAMBridge::m_bfnIsLiqViscMixExportSymbol, KindLiquidViscosity,
             &b.m_vLiqViscMixExport},
            {[&b](const std::string& n, std::string* p) {
                 return b.m_bfnIsElecLiqViscMixExportSymbol(n, p);
             },
             KindElectrolyteViscosity, &b.m_vElecLiqViscMixExport}};
        std::string plain, kind;
        bool found = false;
        for (const Kind& k : kinds) {
            std::string name;
            if (!k.test(e.value, &name))
                continue;
            plain = name;
            kind = tav::messageText(k.message);
            if (!found)
                found =
                    std::find(k.exports->begin(), k.exports->end(), e.value) != k.exports->end();
        }
        if (found)
            continue;
        const std::string problem = tav::messageText(ProblemText);
        m_messages.push_back(tav::formatMessageText(tav::messageText(ProblemFormat).c_str(),
                                                    problem.c_str(), plain.c_str(), kind.c_str()));
        m_problems.push_back({problem, kind, e.value, plain});
    }
}
