// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The cost estimation of a distillation column (TCOST, 404 bytes) on four pages; byte 52 and
/// bytes 176 to 203 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class TCOSTPage1 : public GenPage
{
public:
    TCOSTPage1();
};

class TCOSTPage2 : public GenPage
{
public:
    TCOSTPage2();
};

class TCOSTPage3 : public GenPage
{
public:
    TCOSTPage3();
};

class TCOSTPage4 : public GenPage
{
public:
    TCOSTPage4();
};

class TCOSTSheet : public UnitOpSheet
{
public:
    TCOSTSheet(int unitId, unsigned accessMode);
    ~TCOSTSheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2, &m_page3, &m_page4}; }

private:
    TCOSTPage1 m_page1;
    TCOSTPage2 m_page2;
    TCOSTPage3 m_page3;
    TCOSTPage4 m_page4;
};

} // namespace vq4

extern "C" {
int DoTCOSTDlg(void* record, int unitId, unsigned accessMode);
int DoTCOSTTest();
}
