// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The multipurpose flash record (FLAS, 80 bytes): the flash mode with its two parameters and
/// the duty on the first page, the vessel's cost-estimate data on the second.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class FLASPage1 : public GenPage
{
public:
    FLASPage1();
};

class FLASPage2 : public GenPage
{
public:
    FLASPage2();
};

class FLASSheet : public UnitOpSheet
{
public:
    FLASSheet(int unitId, unsigned accessMode);
    ~FLASSheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2}; }

private:
    FLASPage1 m_page1;
    FLASPage2 m_page2;
};

} // namespace vq4

extern "C" {
int DoFLASDlg(void* record, int unitId, unsigned accessMode);
int DoFLASTest();
}
