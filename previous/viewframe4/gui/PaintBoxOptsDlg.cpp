// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/viewframe4/gui/PaintBoxOptsDlg.h"

#include "basekit/ColorTables.h"
#include "basekit/gui/CWindowPlacement.h"
#include "basekit/gui/DI_PainterDC.h"
#include "previous/SHAPES/NkRect.h"
#include "previous/SHAPES/NkTransform.h"
#include "resources/sharedres/ResourceChain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSpinBox>

#include <algorithm>
#include <iterator>

namespace vq4 {

namespace {

// Edits the drawing attributes of a paint box through radio groups, where an index stands for a
// colour, style or pattern. LoadPaintBox turns the box into indices before the dialog runs,
// DoDataExchange moves them to and from the controls, and StorePaintBox turns them back. A value
// that no table holds gives index -1 and has to survive the round trip. The preview goes the same
// way, drawing with whatever StorePaintBox makes of the current fields.
constexpr COLORREF kNone = 0xFFFFFFFF;

// The order is that of the pen radio buttons, since the radio index is used directly as subscript.
// Slot 10 is the "no colour" entry, which FillColor has to skip.
const COLORREF kPenColors[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                               0x808000, 0xC0C0C0, 0xC0DCC0, 0xF0CAA6, kNone,    0xF0FBFF,
                               0xA4A0A0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000,
                               0xFF00FF, 0xFFFF00, 0xFFFFFF};

// Searching through the accessors and not the array keeps the two numberings apart: "no colour" is
// found at 10 for the pen but at 0 for the fill. A result of -1 means a custom colour.
int indexOf(COLORREF c, bool fill)
{
    for (int i = 0; i < 21; ++i)
        if ((fill ? PaintBoxOptsDlg::FillColor(i) : PaintBoxOptsDlg::PenColor(i)) == c)
            return i;
    return -1;
}

} // namespace

COLORREF PaintBoxOptsDlg::PenColor(int index)
{
    return index >= 0 && index < 21 ? kPenColors[index] : kNone;
}

COLORREF PaintBoxOptsDlg::FillColor(int index)
{
    // No colour first, then the pen colours without their "No Color".
    if (index <= 0 || index > 20)
        return kNone;
    // Fill indices 1 to 10 are shifted down by one and 11 to 20 match the pen table, so slot 10 is
    // never reached: 10 gives kPenColors[9], 11 gives kPenColors[11].
    return kPenColors[index <= 10 ? index - 1 : index];
}

PaintBoxOptsDlg::PaintBoxOptsDlg(unsigned titleId)
    : BaseDlg(IDD, 2)
    , m_titleId(titleId)
{}

void PaintBoxOptsDlg::LoadPaintBox(const NkPaintBox& box)
{
    m_penColorIndex = indexOf(box.m_lineColor, false);
    // The colour is kept aside only when the table lacks it, so that StorePaintBox can give it
    // back unchanged if no radio button is chosen.
    m_customPenColor = m_penColorIndex < 0 ? box.m_lineColor : kNone;
    m_penWidth = int(box.m_lineWidth);
    m_penStyleIndex = GetPenStyleTableIndex(box.m_lineStyle);
    m_fillColorIndex = indexOf(box.m_fillColor, true);
    m_customFillColor = m_fillColorIndex < 0 ? box.m_fillColor : kNone;
    m_fillPatternIndex = GetFillPatternTableIndex(box.m_fillPattern);
}

// The box is input as well as output: with a style or pattern index of -1 its own value stays, so
// it must be initialised before the call.
void PaintBoxOptsDlg::StorePaintBox(NkPaintBox& box) const
{
    box.m_lineColor = m_penColorIndex < 0 ? m_customPenColor : PenColor(m_penColorIndex);
    box.m_lineWidth = unsigned(std::max(m_penWidth, 1));
    box.m_lineStyle =
        m_penStyleIndex < 0 ? box.m_lineStyle : GetPenStyle(unsigned(m_penStyleIndex));
    box.m_fillColor = m_fillColorIndex < 0 ? m_customFillColor : FillColor(m_fillColorIndex);
    box.m_fillPattern =
        m_fillPatternIndex < 0 ? box.m_fillPattern : GetFillPattern(m_fillPatternIndex);
}

void PaintBoxOptsDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    tav::res::DDX_Radio(dx, IdFillColor, m_fillColorIndex);
    tav::res::DDX_Radio(dx, IdFillPattern, m_fillPatternIndex);
    tav::res::DDX_Radio(dx, IdPenColor, m_penColorIndex);
    tav::res::DDX_Radio(dx, IdPenStyle, m_penStyleIndex);
    tav::res::DDX_Text(dx, IdPenWidth, m_penWidth);
}

bool PaintBoxOptsDlg::OnInitDialog()
{
    BaseDlg::OnInitDialog();
    setWindowTitle(QString::fromStdString(tav::res::loadString(m_titleId)));
    auto* spin = new QSpinBox(this);
    spin->setRange(1, 20);
    // The value is set before the signal is connected, so filling the spin box does not overwrite
    // the text of the width field.
    spin->setValue(std::clamp(m_penWidth, 1, 20));
    replaceItem(IdSpin, spin);
    if (auto* edit = itemAs<QLineEdit>(IdPenWidth)) {
        connect(spin, &QSpinBox::valueChanged, edit,
                [edit](int v) { edit->setText(QString::number(v)); });
        connect(edit, &QLineEdit::textEdited, this,
                [this] { OnNotify(IdPenWidth, tav::res::Notify::Change); });
    }
    // Raised only once the controls are filled; until then OnNotify neither reads the controls
    // back nor draws.
    m_ready = 1;
    CWindowPlacement().Restore("PBoxDlg", this);
    drawPreview();
    return true;
}

void PaintBoxOptsDlg::OnNotify(int id, tav::res::Notify code)
{
    if (m_ready && (code == tav::res::Notify::Clicked || code == tav::res::Notify::Change)) {
        UpdateData(true);
        drawPreview();
    }
    BaseDlg::OnNotify(id, code);
}

void PaintBoxOptsDlg::drawPreview()
{
    auto* preview = itemAs<QLabel>(IdPreview);
    if (!preview)
        return;
    NkPaintBox box(0, 1, 0, kNone, 0xFFFF);
    StorePaintBox(box);
    tav::Bitmap picture;
    // At least 16 pixels each way keeps the eighths used as drawing units at 2 or more. A 160 x 80
    // label gives w = 20 and h = 10, so the rectangle runs from (20, 10) to (100, 40).
    picture.width = std::max(preview->width(), 16);
    picture.height = std::max(preview->height(), 16);
    picture.pixels.assign(std::size_t(picture.width) * std::size_t(picture.height), 0xFFFFFFFFu);
    const int w = picture.width / 8, h = picture.height / 8;
    {
        // The inner block ends the device context before the picture is converted below.
        std::unique_ptr<CDC> dc = tav::createImageDC(picture);
        NkRect rect(box);
        rect.SetExtent(CPoint(w, h), CPoint(5 * w, 4 * h));
        rect.Draw(dc.get(), IdentityTransformRect, nullptr);
        NkEllipse ellipse(box);
        ellipse.SetExtent(CPoint(2 * w, 4 * h), CPoint(7 * w, 7 * h));
        ellipse.Draw(dc.get(), IdentityTransformRect, nullptr);
    }
    preview->setPixmap(QPixmap::fromImage(tav::toQImage(picture)));
}

void PaintBoxOptsDlg::OnDestroy()
{
    CWindowPlacement().Save("PBoxDlg", this);
    BaseDlg::OnDestroy();
}

} // namespace vq4
