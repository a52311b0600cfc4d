// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The rigorous simultaneous-correction distillation column (SCDS, 476 bytes) in a sheet of five
/// pages: configuration, heat and mass balance targets, estimates and convergence, and the
/// column's and exchangers' cost data with the calculated results.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class SCDSPage1 : public GenPage
{
public:
    SCDSPage1();
};

class SCDSPage2 : public GenPage
{
public:
    SCDSPage2();
};

class SCDSPage3 : public GenPage
{
public:
    SCDSPage3();
};

class SCDSPage4 : public GenPage
{
public:
    SCDSPage4();
};

class SCDSPage5 : public GenPage
{
public:
    SCDSPage5();
};

class SCDSSheet : public UnitOpSheet
{
public:
    SCDSSheet(int unitId, unsigned accessMode);
    ~SCDSSheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2, &m_page3, &m_page4, &m_page5}; }

private:
    SCDSPage1 m_page1;
    SCDSPage2 m_page2;
    SCDSPage3 m_page3;
    SCDSPage4 m_page4;
    SCDSPage5 m_page5;
};

} // namespace vq4

extern "C" {
int DoSCDSDlg(void* record, int unitId, unsigned accessMode);
int DoSCDSTest();
}
