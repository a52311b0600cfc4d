// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The crusher (CRSH, 56 bytes): the crusher type with the setting each type reads, the Bond
/// work index and the calculated power and solid flow on the first page, costing on the second.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class CRSHPage1 : public GenPage
{
public:
    CRSHPage1();
};

class CRSHPage2 : public GenPage
{
public:
    CRSHPage2();
};

class CRSHSheet : public UnitOpSheet
{
public:
    CRSHSheet(int unitId, unsigned accessMode);
    ~CRSHSheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2}; }

private:
    CRSHPage1 m_page1;
    CRSHPage2 m_page2;
};

} // namespace vq4

extern "C" {
int DoCRSHDlg(void* record, int unitId, unsigned accessMode);
int DoCRSHTest();
}
