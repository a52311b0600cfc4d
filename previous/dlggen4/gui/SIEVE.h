// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One section of sieve trays (SIEVE, 96 bytes, packed) in a sheet of two pages: the stages,
/// the tray geometry, the flooding and the keys; then the wall-thickness inputs.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class SIEVEPage1 : public GenPage
{
public:
    SIEVEPage1();
};

class SIEVEPage2 : public GenPage
{
public:
    SIEVEPage2();
};

class SIEVESheet : public UnitOpSheet
{
public:
    SIEVESheet(int section, unsigned accessMode);
    ~SIEVESheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2}; }

private:
    SIEVEPage1 m_page1;
    SIEVEPage2 m_page2;
};

} // namespace vq4

extern "C" {
int DoSIEVEDlg(void* record, int section, unsigned accessMode);
int DoSIEVETest();
}
