// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The kinetic reactor (KREA, 132 bytes): reactions, pressures, reactor type (1 or 2), phase,
/// thermal mode (1 to 5) and calculation mode with the volume or the key component and its
/// conversion on the first page; the plug-flow tubes, integration, units and results on the
/// second; the floats at 96 to 108 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class KREAPage1 : public GenPage
{
public:
    KREAPage1();
};

class KREAPage2 : public GenPage
{
public:
    KREAPage2();
};

class KREASheet : public UnitOpSheet
{
public:
    KREASheet(int unitId, unsigned accessMode);
    ~KREASheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2}; }

private:
    KREAPage1 m_page1;
    KREAPage2 m_page2;
};

} // namespace vq4

extern "C" {
int DoKREADlg(void* record, int unitId, unsigned accessMode);
int DoKREATest();
}
