// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The rigorous inside-out distillation record (TOWR, 444 bytes) in a sheet of five pages:
/// configuration, heat and mass balance targets, estimates and convergence, and the column's
/// and exchangers' cost data with the calculated results.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class TOWRPage1 : public GenPage
{
public:
    TOWRPage1();
};
class TOWRPage2 : public GenPage
{
public:
    TOWRPage2();
};
class TOWRPage3 : public GenPage
{
public:
    TOWRPage3();
};
class TOWRPage4 : public GenPage
{
public:
    TOWRPage4();
};
class TOWRPage5 : public GenPage
{
public:
    TOWRPage5();
};

class TOWRSheet : public UnitOpSheet
{
public:
    TOWRSheet(int unitId, unsigned accessMode);
    ~TOWRSheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2, &m_page3, &m_page4, &m_page5}; }

private:
    TOWRPage1 m_page1;
    TOWRPage2 m_page2;
    TOWRPage3 m_page3;
    TOWRPage4 m_page4;
    TOWRPage5 m_page5;
};

} // namespace vq4

extern "C" {
int DoTOWRDlg(void* record, int unitId, unsigned accessMode);
int DoTOWRTest();
}
