// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stoichiometric reactor (REAC, 372 bytes): the thermal mode (1 to 3) with its temperature
/// or duty, the key component of the job and its conversion, heats of reaction, pressure and the
/// coefficients of components 1 to 9 on the first page, 10 to 45 on the second (component i at
/// byte 188 + 4i); bytes 32 to 191 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class REACPage1 : public GenPage
{
public:
    REACPage1();
};

class REACPage2 : public GenPage
{
public:
    REACPage2();
};

class REACSheet : public UnitOpSheet
{
public:
    REACSheet(int unitId, unsigned accessMode);
    ~REACSheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2}; }

private:
    REACPage1 m_page1;
    REACPage2 m_page2;
};

} // namespace vq4

extern "C" {
int DoREACDlg(void* record, int unitId, unsigned accessMode);
int DoREACTest();
}
