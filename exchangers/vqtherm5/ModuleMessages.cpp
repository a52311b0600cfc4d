// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/ModuleMessages.h"

#include "engine/EngineMessages.h"
#include "exchangers/common/MessageCatalogue.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "forms/ReportOutput.h"

#include <cstdint>

namespace {

vqt::PostedCodes* s_postedCodes = nullptr;

} // namespace

void PostErrorMsg(int code)
{
    if (s_postedCodes != nullptr)
        s_postedCodes->m_codes.push_back(code);
    vqt::HX_MODULE& m = vqt::module();
    if (m.moduleRunFlag != 1 || !m.blocks) {
        Disp_Error_Msg(unsigned(code));
        return;
    }
    vqt::Block& r = m.blocks->results;
    for (int slot = 0; slot < 5; ++slot) {
        const std::size_t at = vqt::HX_RESULTS::messages + 4 * slot;
        const std::int32_t kept = r.get<std::int32_t>(at);
        if (kept == 0) {
            r.set<std::int32_t>(at, code);
            return;
        }
        if (kept == code)
            return;
    }
}

namespace vqt {

int keptMessage(int slot)
{
    return blocks().results.get<std::int32_t>(HX_RESULTS::messages + 4 * slot);
}

void clearKeptMessages()
{
    for (int slot = 0; slot < 5; ++slot)
        blocks().results.set<std::int32_t>(HX_RESULTS::messages + 4 * slot, 0);
}

PostedCodes::PostedCodes()
    : m_outer(s_postedCodes)
{
    s_postedCodes = this;
}

PostedCodes::~PostedCodes()
{
    s_postedCodes = m_outer;
}

} // namespace vqt
