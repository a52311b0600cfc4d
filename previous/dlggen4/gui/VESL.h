// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The vessel (VESL, 156 bytes): the feed's flash and the split of the liquid over up to 13
/// outlets on the first page, the mechanical and cost data on the second; bytes 76 to 91 are
/// kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <vector>

namespace vq4 {

class VESLPage1 : public GenPage
{
public:
    VESLPage1();
};

class VESLPage2 : public GenPage
{
public:
    VESLPage2();
};

class VESLSheet : public UnitOpSheet
{
public:
    VESLSheet(int unitId, unsigned accessMode);
    ~VESLSheet() override;
    std::vector<GenPage*> pages() { return {&m_page1, &m_page2}; }

private:
    VESLPage1 m_page1;
    VESLPage2 m_page2;
};

} // namespace vq4

extern "C" {
int DoVESLDlg(void* record, int unitId, unsigned accessMode);
int DoVESLTest();
}
