// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The parameters of one operation step of the batch column (BOPER, 204 bytes, packed on
/// 2-byte boundaries) in a sheet of three pages.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class BOPERPage1 : public GenPage
{
public:
    BOPERPage1();
};

class BOPERPage2 : public GenPage
{
public:
    BOPERPage2();
};

class BOPERPage3 : public GenPage
{
public:
    BOPERPage3();
};

class BOPERSheet : public UnitOpSheet
{
public:
    BOPERSheet(int unitId, unsigned accessMode);
    ~BOPERSheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2, &m_page3}; }

private:
    BOPERPage1 m_page1;
    BOPERPage2 m_page2;
    BOPERPage3 m_page3;
};

} // namespace vq4

extern "C" {
int DoBOPERDlg(void* record, int unitId, unsigned accessMode);
int DoBOPERTest();
}
