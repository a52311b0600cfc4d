// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The multi-stream exchanger (LNGH, 116 bytes): for each of up to seven streams a page with
/// its pressure drop, its target mode (0 to 6) and value, and the calculated duties.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class LNGHPage1 : public GenPage
{
public:
    LNGHPage1();
};

class LNGHPage2 : public GenPage
{
public:
    LNGHPage2();
};

class LNGHPage3 : public GenPage
{
public:
    LNGHPage3();
};

class LNGHPage4 : public GenPage
{
public:
    LNGHPage4();
};

class LNGHPage5 : public GenPage
{
public:
    LNGHPage5();
};

class LNGHPage6 : public GenPage
{
public:
    LNGHPage6();
};

class LNGHPage7 : public GenPage
{
public:
    LNGHPage7();
};

class LNGHSheet : public UnitOpSheet
{
public:
    LNGHSheet(int unitId, unsigned accessMode);
    ~LNGHSheet() override;
    std::vector<GenPage*> pages()
    {
        return {&m_page1, &m_page2, &m_page3, &m_page4, &m_page5, &m_page6, &m_page7};
    }

private:
    LNGHPage1 m_page1;
    LNGHPage2 m_page2;
    LNGHPage3 m_page3;
    LNGHPage4 m_page4;
    LNGHPage5 m_page5;
    LNGHPage6 m_page6;
    LNGHPage7 m_page7;
};

} // namespace vq4

extern "C" {
int DoLNGHDlg(void* record, int unitId, unsigned accessMode);
int DoLNGHTest();
}
