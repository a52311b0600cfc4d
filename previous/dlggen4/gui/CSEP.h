// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The component separator (CSEP, 376 bytes): outlet pressure, the products' temperature modes,
/// split basis and destination and components 1 to 10 on the first page, components 11 to 46
/// on the second (the value of component k at byte 188 + 4k); bytes 32 to 191 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class CSEPPage1 : public GenPage
{
public:
    CSEPPage1();
};

class CSEPPage2 : public GenPage
{
public:
    CSEPPage2();
};

class CSEPSheet : public UnitOpSheet
{
public:
    CSEPSheet(int unitId, unsigned accessMode);
    ~CSEPSheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2}; }

private:
    CSEPPage1 m_page1;
    CSEPPage2 m_page2;
};

} // namespace vq4

extern "C" {
int DoCSEPDlg(void* record, int unitId, unsigned accessMode);
int DoCSEPTest();
}
