// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The case-kind dialog of a column and its template.
#include "previous/VQTHERM/gui/CaseKindDlg.h"

#include "previous/VQTHERM/gui/ExchangerTemplates.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace vq4::hx {

namespace {

using namespace tav::res;

DialogTemplate caseKindTemplate()
{
    DialogTemplate d;
    d.id = CaseKindDlg::IDD;
    d.caption = " HEAT EXCHANGER TYPES ";
    d.cx = 220;
    d.cy = 76;
    auto& c = d.controls;
    c.push_back({65535, Ctl::Static, 6, 10, 84, 8, CsRight, "Heat Exchanger Type:"});
    c.push_back({CaseKindDlg::IdKind, Ctl::ComboBox, 94, 8, 116, 60, CsTabStop, ""});
    c.push_back({65535, Ctl::Static, 6, 28, 84, 8, CsRight, "Pumparound Number:"});
    c.push_back({CaseKindDlg::IdPumparound, Ctl::Edit, 94, 26, 40, 12,
                 CsBorder | CsTabStop | CsAutoHScroll, ""});
    c.push_back({998, Ctl::DefButton, d.cx / 2 - 70, 52, 50, 14, CsTabStop, "&OK"});
    c.push_back({999, Ctl::Button, d.cx / 2 + 20, 52, 50, 14, CsTabStop, "&Cancel"});
    return d;
}

ResourceModule& caseKindModule()
{
    static ResourceModule module = [] {
        ResourceModule m("VQTHERM_case_kind_dialog");
        m.addDialog(caseKindTemplate());
        return m;
    }();
    return module;
}

} // namespace

void JoinCaseKindTemplates()
{
    joinResourceChain(&caseKindModule());
}

namespace {

/// The dialog's pair as a block: the position, then the number (16-bit each).
constexpr std::size_t KindAt = 0, NumberAt = 2;

} // namespace

CaseKindDlg::CaseKindDlg(unsigned unitId, unsigned accessMode)
    : ExchangerBlockDlg(
          IDD,
          accessMode,
          unitId,
          {{IdKind, BlockField::List, KindAt, 0}, {IdPumparound, BlockField::Count, NumberAt, 0}})
{}

int DoCaseKindDlg(int& position, int& pumparound)
{
    unsigned char block[4] = {};
    const auto kind = std::int16_t(position), number = std::int16_t(pumparound);
    std::memcpy(block + KindAt, &kind, sizeof kind);
    std::memcpy(block + NumberAt, &number, sizeof number);
    if (RunBlockDialog<CaseKindDlg>(block, 0u, 2u) != 1)
        return 0;
    std::int16_t k = 0, n = 0;
    std::memcpy(&k, block + KindAt, sizeof k);
    std::memcpy(&n, block + NumberAt, sizeof n);
    position = k;
    pumparound = n;
    return 1;
}

} // namespace vq4::hx
