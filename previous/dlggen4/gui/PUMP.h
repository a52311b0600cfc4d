// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The liquid pump (PUMP, 88 bytes): outlet pressure or rise and efficiency with the calculated
/// power, outlet pressure, head and flow on the first page, costing on the second; bytes 28 to
/// 35, 60 and 76 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class PUMPPage1 : public GenPage
{
public:
    PUMPPage1();
};

class PUMPPage2 : public GenPage
{
public:
    PUMPPage2();
};

class PUMPSheet : public UnitOpSheet
{
public:
    PUMPSheet(int unitId, unsigned accessMode);
    ~PUMPSheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2}; }

private:
    PUMPPage1 m_page1;
    PUMPPage2 m_page2;
};

} // namespace vq4

extern "C" {
int DoPUMPDlg(void* record, int unitId, unsigned accessMode);
int DoPUMPTest();
}
