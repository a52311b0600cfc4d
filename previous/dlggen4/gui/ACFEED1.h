// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The cumulative feed schedule (ACFEED1, 802 bytes) on five pages: the basis and 100 points of
/// time and feed.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class ACFEED1Page1 : public GenPage
{
public:
    ACFEED1Page1();
};

class ACFEED1Page2 : public GenPage
{
public:
    ACFEED1Page2();
};

class ACFEED1Page3 : public GenPage
{
public:
    ACFEED1Page3();
};

class ACFEED1Page4 : public GenPage
{
public:
    ACFEED1Page4();
};

class ACFEED1Page5 : public GenPage
{
public:
    ACFEED1Page5();
};

class ACFEED1Sheet : public UnitOpSheet
{
public:
    ACFEED1Sheet(int unitId, unsigned accessMode);
    ~ACFEED1Sheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2, &m_page3, &m_page4, &m_page5}; }

private:
    ACFEED1Page1 m_page1;
    ACFEED1Page2 m_page2;
    ACFEED1Page3 m_page3;
    ACFEED1Page4 m_page4;
    ACFEED1Page5 m_page5;
};

} // namespace vq4

extern "C" {
int DoACFEED1Dlg(void* record, int unitId, unsigned accessMode);
int DoACFEED1Test();
}
