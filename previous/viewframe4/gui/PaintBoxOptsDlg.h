// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The drawing attributes of new objects: pen colour, width and style, fill colour and pattern,
/// each colour one of the dialog's table colours (or kept as it came when it is none of them),
/// with a preview of a rectangle and an ellipse drawn in the chosen attributes.
#pragma once

#include "basekit/DI_Gdi.h"
#include "basekit/NkPaintBox.h"
#include "previous/dialogkit4/gui/BaseDlg.h"

namespace vq4 {

class PaintBoxOptsDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 212,
        IdPenColor = 1002,
        IdFillColor = 1024,
        IdPenStyle = 1019,
        IdFillPattern = 1041,
        IdPenWidth = 1018,
        IdSpin = 1049,
        IdPreview = 1048,
    };

    explicit PaintBoxOptsDlg(unsigned titleId);

    void LoadPaintBox(const NkPaintBox& box);
    void StorePaintBox(NkPaintBox& box) const;
    /// The table colours (0xBBGGRR, -1 for none) of the pen and fill radio groups.
    static COLORREF PenColor(int index);
    static COLORREF FillColor(int index);

    unsigned m_titleId;
    int m_ready = 0;
    COLORREF m_customPenColor = 0xFFFFFFFF;
    COLORREF m_customFillColor = 0xFFFFFFFF;
    int m_fillColorIndex = -1;
    int m_fillPatternIndex = -1;
    int m_penColorIndex = -1;
    int m_penStyleIndex = -1;
    int m_penWidth = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnNotify(int id, tav::res::Notify code) override;
    void OnDestroy() override;

private:
    void drawPreview();
};

} // namespace vq4
