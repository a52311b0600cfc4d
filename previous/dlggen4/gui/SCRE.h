// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The screen (SCRE, 216 bytes): model, opening size, separation strength, overflow fraction,
/// pressure drop and the calculated efficiency with a twenty-row efficiency table on the first
/// page, costing on the second; the floats at 24 to 32 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class SCREPage1 : public GenPage
{
public:
    SCREPage1();
};

class SCREPage2 : public GenPage
{
public:
    SCREPage2();
};

class SCRESheet : public UnitOpSheet
{
public:
    SCRESheet(int unitId, unsigned accessMode);
    ~SCRESheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2}; }

private:
    SCREPage1 m_page1;
    SCREPage2 m_page2;
};

} // namespace vq4

extern "C" {
int DoSCREDlg(void* record, int unitId, unsigned accessMode);
int DoSCRETest();
}
