// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The baghouse filter (BAGH, 176 bytes): mode, resistances, cells, time, pressure drop and bag
/// data with the calculated results on the first page, a ten-row performance table on the
/// second; the floats at 20 to 28, 48, 56 to 64 and 84 to 92 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class BAGHPage1 : public GenPage
{
public:
    BAGHPage1();
};

class BAGHPage2 : public GenPage
{
public:
    BAGHPage2();
};

class BAGHSheet : public UnitOpSheet
{
public:
    BAGHSheet(int unitId, unsigned accessMode);
    ~BAGHSheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2}; }

private:
    BAGHPage1 m_page1;
    BAGHPage2 m_page2;
};

} // namespace vq4

extern "C" {
int DoBAGHDlg(void* record, int unitId, unsigned accessMode);
int DoBAGHTest();
}
