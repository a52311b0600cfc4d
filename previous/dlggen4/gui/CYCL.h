// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The gas cyclone (CYCL, 100 bytes): mode, method, type, design and simulation inputs and
/// the cyclone dimensions with the calculated results on the first page, costing on the second.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class CYCLPage1 : public GenPage
{
public:
    CYCLPage1();
};

class CYCLPage2 : public GenPage
{
public:
    CYCLPage2();
};

class CYCLSheet : public UnitOpSheet
{
public:
    CYCLSheet(int unitId, unsigned accessMode);
    ~CYCLSheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2}; }

private:
    CYCLPage1 m_page1;
    CYCLPage2 m_page2;
};

} // namespace vq4

extern "C" {
int DoCYCLDlg(void* record, int unitId, unsigned accessMode);
int DoCYCLTest();
}
