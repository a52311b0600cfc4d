// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The finned-tube characteristics sheet of the previous exchanger module: the tube's kind,
/// material and dimensions on the first page, its heat-transfer data on the second, over the
/// FinnedTube work record.
#pragma once

#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dialogkit4/gui/Sheets4.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <array>
#include <memory>
#include <string>

namespace vq4::hx {

class FinnedTubePage1 : public BasePage
{
public:
    enum : int
    {
        IDD = 1175,
        IdName = 12750,
        IdType = 12751,
        IdMaterial = 12752,
        IdFirstValue = 12753,
    };
    static constexpr int ValueCount = 9;
    FinnedTubePage1();
    ~FinnedTubePage1() override;

    std::string m_name;
    int m_type = -1, m_material = -1;
    std::array<std::string, ValueCount> m_values;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;

private:
    std::array<std::unique_ptr<NkPosFloatEdit>, ValueCount> m_edits;
};

class FinnedTubePage2 : public BasePage
{
public:
    enum : int
    {
        IDD = 1177,
        IdFirstValue = 12770,
    };
    static constexpr int ValueCount = 10;
    FinnedTubePage2();
    ~FinnedTubePage2() override;

    std::array<std::string, ValueCount> m_values;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;

private:
    std::array<std::unique_ptr<NkFloatEdit>, ValueCount> m_edits;
};

class FinnedTubeSheet : public UnitOpSheet
{
public:
    FinnedTubeSheet(const std::string& caption,
                    unsigned unitId,
                    const std::string& label,
                    unsigned accessMode);
    ~FinnedTubeSheet() override;

    FinnedTubePage1 m_page1;
    FinnedTubePage2 m_page2;
};

/// Runs the sheet on the FinnedTube record: 1 on OK (the record written back), else 0.
int EditFinnedTube(void* record, unsigned unitId, unsigned accessMode);

} // namespace vq4::hx
