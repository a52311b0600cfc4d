// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The option dialogs of the flowsheet tags: ids (with the renumbering choice), labels and the
/// stream value tags. The caller fills them from the settings record, runs them, and on OK takes
/// the record back.
#pragma once

#include "basekit/JobConfig.h"
#include "previous/dialogkit4/gui/BaseDlg.h"
#include "previous/dialogkit4/gui/Edits4.h"

#include <string>

namespace vq4 {

class NkIDVals;
class NkLabelVals;

class IDOptsDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 218
    };
    explicit IDOptsDlg(unsigned titleId);

    void SetDlgData(const NkIDVals& vals, int visible);
    void GetDlgData(NkIDVals& vals, int& visible, int& reseq) const;

    unsigned m_titleId;
    int m_visible = 1;
    int m_colorIndex = 0;
    int m_sizeStep = 2;
    int m_reseq = 0;
    int m_startID = 1;
    int m_increment = 1;
    NkPosIntEdit m_startEdit;
    NkPosIntEdit m_incrementEdit;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
};

class LabelOptsDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 220
    };
    explicit LabelOptsDlg(unsigned titleId);

    void SetDlgData(const NkLabelVals& vals, int visible);
    void GetDlgData(NkLabelVals& vals, int& visible) const;

    unsigned m_titleId;
    int m_visible = 1;
    int m_colorIndex = 0;
    int m_sizeStep = 2;
    int m_transparent = 0;
    int m_frame = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
};

class ValOptsDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 229
    };
    explicit ValOptsDlg(unsigned titleId);

    void SetDlgData(const NkFSheetVals& vals);
    void GetDlgData(NkFSheetVals& vals) const;

    unsigned m_titleId;
    int m_visible = 1;
    int m_frame = 1;
    int m_colorIndex = 0;
    int m_sizeStep = 2;
    std::string m_format;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
};

} // namespace vq4
