// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pipe sizing and rating unit (PIPE, 416 bytes): method, sizing option, geometry and heat
/// transfer; user-given stream properties; the results of the pipe and of two further sizes;
/// the counts of 37 valves and flanged fittings and of 17 welded and other fittings with a
/// diameter ratio. Bytes 184 to 191 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class PIPEPage1 : public GenPage
{
public:
    PIPEPage1();
};

class PIPEPage2 : public GenPage
{
public:
    PIPEPage2();
};

class PIPEPage3 : public GenPage
{
public:
    PIPEPage3();
};

class PIPEPage4 : public GenPage
{
public:
    PIPEPage4();
};

class PIPEPage5 : public GenPage
{
public:
    PIPEPage5();
};

class PIPEPage6 : public GenPage
{
public:
    PIPEPage6();
};

class PIPESheet : public UnitOpSheet
{
public:
    PIPESheet(int unitId, unsigned accessMode);
    ~PIPESheet() override;
    std::vector<GenPage*> pages()
    {
        return {&m_page1, &m_page2, &m_page3, &m_page4, &m_page5, &m_page6};
    }

private:
    PIPEPage1 m_page1;
    PIPEPage2 m_page2;
    PIPEPage3 m_page3;
    PIPEPage4 m_page4;
    PIPEPage5 m_page5;
    PIPEPage6 m_page6;
};

} // namespace vq4

extern "C" {
int DoPIPEDlg(void* record, int unitId, unsigned accessMode);
int DoPIPETest();
}
