// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The flowsheet controller (CONT, 392 bytes) on two pages: mode, the variable set, limits and
/// steps, three measured objects with operator and constant, and a loop of 40 entries; bytes 192
/// to 311 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class CONTPage1 : public GenPage
{
public:
    CONTPage1();
};

class CONTPage2 : public GenPage
{
public:
    CONTPage2();
};

class CONTSheet : public UnitOpSheet
{
public:
    CONTSheet(int unitId, unsigned accessMode);
    ~CONTSheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2}; }

private:
    CONTPage1 m_page1;
    CONTPage2 m_page2;
};

} // namespace vq4

extern "C" {
int DoCONTDlg(void* record, int unitId, unsigned accessMode);
int DoCONTTest();
}
