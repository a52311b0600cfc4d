// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The curve style dialog and the plot dump options.
#include "previous/viewframe4/gui/PlotSetDlg.h"

#include "basekit/gui/CWindowPlacement.h"
#include "basekit/gui/DI_PainterDC.h"
#include "previous/SHAPES/NkLine.h"
#include "previous/SHAPES/NkRect.h"
#include "previous/SHAPES/NkShape.h"
#include "previous/SHAPES/NkTransform.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/viewframe4/gui/PaintBoxOptsDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QSpinBox>

#include <algorithm>

namespace vq4 {

namespace {

// Edits the style of the named curves directly in the plot-values record, and collects the options
// of plot dumps. Choosing a list row looks up its curve, copies the style into the dialog fields
// and shows them. From then on a change of a style control runs through OnNotify to OnUserAction,
// which writes the fields into the curve at once and redraws the preview. The m_ready flag blocks
// that path while the program itself fills the controls. The two dump dialogs only exchange their
// fields and remember their window placement.
int curveColorIndex(std::uint32_t color, bool fill)
{
    for (int i = 0; i < 21; ++i)
        if ((fill ? PaintBoxOptsDlg::FillColor(i) : PaintBoxOptsDlg::PenColor(i)) == color)
            return i;
    return -1;
}

} // namespace

PlotSetDlg::PlotSetDlg(PlotVals& values)
    : BaseDlg(IDD, 2)
    , plotVals(&values)
{}

void PlotSetDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    tav::res::DDX_Radio(dx, IdDrawStyle, drawStyle);
    tav::res::DDX_Text(dx, IdPenWidth, penWidth);
    tav::res::DDX_Radio(dx, IdPenStyle, penStyleIndex);
    tav::res::DDX_Radio(dx, IdPenColor, penColorIndex);
    tav::res::DDX_Radio(dx, IdFillColor, fillColorIndex);
}

bool PlotSetDlg::OnInitDialog()
{
    BaseDlg::OnInitDialog();
    curveList = itemAs<QListWidget>(IdCurveList);
    if (auto* list = curveList) {
        for (int i = 0; i < plotVals->GetPlotSetCount(); ++i) {
            const PlotSet* set = plotVals->GetSet(i);
            // Unnamed curves get no row, so a row number is not a curve index.
            // OnSelchangePlotSetList must skip by the same test to find the right curve.
            if (!set || set->name.empty())
                continue;
            auto* row = new QListWidgetItem(QString::fromStdString(set->name), list);
            row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
            row->setCheckState(Qt::Unchecked);
        }
    }
    auto* spin = new QSpinBox(this);
    spin->setRange(1, 20);
    spin->setValue(std::clamp(penWidth, 1, 20));
    replaceItem(IdSpin, spin);
    if (auto* edit = itemAs<QLineEdit>(IdPenWidth)) {
        connect(spin, &QSpinBox::valueChanged, edit, [this, edit](int v) {
            edit->setText(QString::number(v));
            // QLineEdit::setText does not emit textEdited, so the change is reported by hand here.
            // Without this call the spin box would alter the text but not the curve.
            OnNotify(IdPenWidth, tav::res::Notify::Change);
        });
        connect(edit, &QLineEdit::textEdited, this,
                [this] { OnNotify(IdPenWidth, tav::res::Notify::Change); });
    }
    if (auto* frame = item(IdPreview)) {
        const QRect r = frame->geometry();
        marginX = r.width() >> 4;
        marginY = r.height() >> 4;
        previewRect =
            CRect(r.left() + marginX, r.top() + marginY, r.right() - marginX, r.bottom() - marginY);
    }
    CWindowPlacement().Restore("PlotSetDlg", this);
    m_ready = true;
    return true;
}

// Makes the curve of the current row the one being edited. The fields are loaded from it before
// the controls are updated, so a later OnUserAction starts from this curve's own values and not
// from those of the previous one.
void PlotSetDlg::OnSelchangePlotSetList()
{
    QListWidget* list = curveList;
    if (!list)
        return;
    selectedIndex = list->currentRow();
    // Only the current row may keep its check mark, so the check boxes act as a single choice.
    for (int i = 0; i < list->count(); ++i)
        if (i != selectedIndex)
            list->item(i)->setCheckState(Qt::Unchecked);
    // Cleared first, so that with no current row (-1) the search finds nothing and OnUserAction
    // has no curve to write to.
    selectedSet = nullptr;
    int named = 0;
    for (int i = 0; i < plotVals->GetPlotSetCount(); ++i) {
        PlotSet* set = plotVals->GetSet(i);
        if (!set || set->name.empty())
            continue;
        // Counts named curves only: if curves 0 and 2 have names and curve 1 has none, row 1
        // selects curve 2.
        if (named++ == selectedIndex) {
            selectedSet = set;
            break;
        }
    }
    if (!selectedSet)
        return;
    drawStyle = selectedSet->drawStyle;
    penWidth = selectedSet->penWidth;
    penStyleIndex = GetPenStyleTableIndex(selectedSet->penStyle);
    // A colour outside the table gives -1, which leaves the radio group without a choice and makes
    // OnUserAction keep the curve's colour.
    penColorIndex = curveColorIndex(selectedSet->penColor, false);
    fillColorIndex = curveColorIndex(selectedSet->fillColor, true);
    m_ready = false; // moving the fields to the controls is no user action
    UpdateData(false);
    m_ready = true;
    drawPreview();
    setChosen = 1;
}

// Writes all style fields, whichever control changed. Indices below 0 mean "no choice" and leave
// the curve's value alone, so a custom colour survives a change of the width.
void PlotSetDlg::OnUserAction()
{
    if (!setChosen || !selectedSet)
        return;
    UpdateData(true);
    if (drawStyle >= 0)
        selectedSet->drawStyle = drawStyle;
    // The width field can be typed into freely, so the range of the spin box is enforced again
    // here: 0 becomes 1 and 50 becomes 20. The result also fits the 16-bit member.
    selectedSet->penWidth = static_cast<std::int16_t>(std::clamp(penWidth, 1, 20));
    if (penStyleIndex >= 0)
        selectedSet->penStyle = static_cast<std::uint16_t>(GetPenStyle(unsigned(penStyleIndex)));
    if (penColorIndex >= 0)
        selectedSet->penColor = PaintBoxOptsDlg::PenColor(penColorIndex);
    if (fillColorIndex >= 0)
        selectedSet->fillColor = PaintBoxOptsDlg::FillColor(fillColorIndex);
    // Both flags are raised by every edit, even one that changes only the width.
    plotVals->penStylesSet = 1;
    plotVals->colorsSet = 1;
    drawPreview();
}

void PlotSetDlg::OnNotify(int id, tav::res::Notify code)
{
    // Choosing a row ends here and is not passed on to the base class.
    if (id == IdCurveList && code == tav::res::Notify::SelChange) {
        OnSelchangePlotSetList();
        return;
    }
    // Every button of the dialog but OK and Cancel belongs to one of the four radio groups.
    if (m_ready && ((code == tav::res::Notify::Clicked && id != 998 && id != 999) ||
                    (id == IdPenWidth && code == tav::res::Notify::Change)))
        OnUserAction();
    BaseDlg::OnNotify(id, code);
}

// Shows the chosen curve as a horizontal line, a square mark or both, and a plain white picture
// while no curve is chosen.
void PlotSetDlg::drawPreview()
{
    auto* preview = itemAs<QLabel>(IdPreview);
    if (!preview)
        return;
    tav::Bitmap picture;
    picture.width = std::max(preview->width(), 16);
    picture.height = std::max(preview->height(), 16);
    picture.pixels.assign(std::size_t(picture.width) * std::size_t(picture.height), 0xFFFFFFFFu);
    if (selectedSet) {
        std::unique_ptr<CDC> dc = tav::createImageDC(picture);
        const int w = picture.width, h = picture.height;
        // Style 0 draws the line alone and style 1 the mark alone; with 2 both conditions hold and
        // the mark is drawn over the line.
        if (selectedSet->drawStyle != 1) {
            NkLine line(NkPaintBox(selectedSet->penColor, unsigned(selectedSet->penWidth),
                                   selectedSet->penStyle, selectedSet->fillColor, 0xFFFF));
            line.SetExtent(CPoint(w / 8, h / 2), CPoint(7 * w / 8, h / 2));
            line.Draw(dc.get(), IdentityTransformRect, nullptr);
        }
        if (selectedSet->drawStyle != 0) {
            // The mark is drawn with line style 0 whatever pen style the curve has. Its size
            // follows the width of the picture, 13 for 160 pixels, but does not fall below 3.
            NkSquare mark(NkPaintBox(selectedSet->penColor, unsigned(selectedSet->penWidth), 0,
                                     selectedSet->fillColor, 0xFFFF),
                          CPoint(w / 2, h / 2), std::max(3, w / 12));
            mark.Draw(dc.get(), IdentityTransformRect, nullptr);
        }
    }
    preview->setPixmap(QPixmap::fromImage(tav::toQImage(picture)));
}

void PlotSetDlg::OnDestroy()
{
    CWindowPlacement().Save("PlotSetDlg", this);
    BaseDlg::OnDestroy();
}

DumpPlotDlg::DumpPlotDlg()
    : BaseDlg(IDD, 2)
{}

// Runs in both directions: the values a caller puts into the fields before DoModal appear in the
// controls, and the user's choices come back the same way.
void DumpPlotDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    tav::res::DDX_Radio(dx, IdFormat, dumpFormat);
    tav::res::DDX_Check(dx, IdPlotTitles, includePlotTitles);
    tav::res::DDX_Check(dx, IdColumnTitles, includeColumnTitles);
}

bool DumpPlotDlg::OnInitDialog()
{
    const bool result = BaseDlg::OnInitDialog();
    // The key must be the one OnDestroy saves under; each dialog has its own, so their placements
    // do not mix.
    CWindowPlacement().Restore("DmPlotDlg", this);
    return result;
}

void DumpPlotDlg::OnDestroy()
{
    CWindowPlacement().Save("DmPlotDlg", this);
    BaseDlg::OnDestroy();
}

DumpExcelDlg::DumpExcelDlg()
    : BaseDlg(IDD, 2)
{}

void DumpExcelDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    tav::res::DDX_Text(dx, IdBookPath, bookPath);
    tav::res::DDX_Text(dx, IdDataSheet, dataSheetName);
    tav::res::DDX_Text(dx, IdChartSheet, chartSheetName);
}

bool DumpExcelDlg::OnInitDialog()
{
    const bool result = BaseDlg::OnInitDialog();
    CWindowPlacement().Restore("DmpXLDlg", this);
    return result;
}

void DumpExcelDlg::OnDestroy()
{
    // Saved before the base class handles the destruction, while the window still has its
    // placement.
    CWindowPlacement().Save("DmpXLDlg", this);
    BaseDlg::OnDestroy();
}

} // namespace vq4
