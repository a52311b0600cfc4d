// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The expander (EXPN, 92 bytes): the compressor's layout for the shared fields, expansion type
/// 1 or 2, and only the cost estimation switch, factor and costs on the second page; bytes 28,
/// 36, 48 to 63, 72 and 76 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class EXPNPage1 : public GenPage
{
public:
    EXPNPage1();
};

class EXPNPage2 : public GenPage
{
public:
    EXPNPage2();
};

class EXPNSheet : public UnitOpSheet
{
public:
    EXPNSheet(int unitId, unsigned accessMode);
    ~EXPNSheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2}; }

private:
    EXPNPage1 m_page1;
    EXPNPage2 m_page2;
};

} // namespace vq4

extern "C" {
int DoEXPNDlg(void* record, int unitId, unsigned accessMode);
int DoEXPNTest();
}
