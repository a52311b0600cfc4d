// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The quadrant selection dialog, drawing its preview with the previous generation's shapes.
#include "previous/dialogkit4/gui/SelQuadsDlg.h"

#include "basekit/NkPaintBox.h"
#include "basekit/gui/CWindowPlacement.h"
#include "basekit/gui/DI_PainterDC.h"
#include "previous/SHAPES/DrawingSettings.h"
#include "previous/SHAPES/NkEllipticArc.h"
#include "previous/SHAPES/NkRect.h"
#include "previous/SHAPES/NkTransform.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace vq4 {

namespace {

// Lets the user pick one of nine quadrant combinations from a three by three grid and previews it
// as an arc. Mouse events arrive either through the event filter on the frame or through the
// dialog's own handlers; both end in mouse(), which works in dialog coordinates. Moving changes
// m_selected until a left click sets m_frozen, and a right click or the unfreeze button clears it
// again. The canvas laid over the frame calls back into OnPaint to draw the grid and the shape.
const unsigned s_cellMasks[9] = {2, 3, 1, 6, 15, 9, 4, 12, 8};

/// Paints on the frame for the dialog, over the frame's own drawing; mouse events pass through.
class QuadsCanvas : public QWidget
{
public:
    QuadsCanvas(QWidget* frame, SelQuadsDlg* dialog)
        : QWidget(frame)
        , m_dialog(dialog)
    {
        // Without this the canvas would take the mouse events itself and the event filter on the
        // frame beneath would not see them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(frame->rect());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        DI_PainterDC dc(&painter, false);
        m_dialog->OnPaint(&dc);
    }

private:
    SelQuadsDlg* m_dialog;
};

} // namespace

SelQuadsDlg::SelQuadsDlg()
    : BaseDlg(IDD, 2)
{}

SelQuadsDlg::~SelQuadsDlg() = default;

bool SelQuadsDlg::OnInitDialog()
{
    const bool result = BaseDlg::OnInitDialog();
    QWidget* frame = item(IdFrame);
    if (frame) {
        // The margins keep the grid inside the frame's border and title: the area is 20 narrower
        // and 24 lower than the frame.
        m_area = frame->geometry().adjusted(10, 16, -10, -8);
        const int w = m_area.width() / 3;
        const int h = m_area.height() / 3;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                // The same cell is kept in two coordinate systems: hit cells in those of the
                // frame's parent, draw cells relative to the frame, hence the repeated 10 and 16.
                // In a frame 110 wide the area is 90 and w is 30, so the cells of the last column
                // are drawn from 70 to 100. Integer division can leave up to two pixels at the
                // right and bottom outside all cells.
                m_hitCells[3 * r + c] = QRect(m_area.left() + c * w, m_area.top() + r * h, w, h);
                m_drawCells[3 * r + c] =
                    CRect(10 + c * w, 16 + r * h, 10 + (c + 1) * w, 16 + (r + 1) * h);
            }
        m_canvas = new QuadsCanvas(frame, this);
        // Qt reports moves without a pressed button only when tracking is on, and the hover
        // preview depends on them.
        frame->setMouseTracking(true);
        frame->installEventFilter(this);
    }
    setMouseTracking(true);
    AllowOnUpdateCommands(true);
    CWindowPlacement().Restore("SelQDlg", this);
    updateButtons();
    return result;
}

void SelQuadsDlg::OnDestroy()
{
    CWindowPlacement().Save("SelQDlg", this);
}

unsigned SelQuadsDlg::GetVisibleQuads() const
{
    // Cells are numbered row by row from the top left. Cell 0 gives 2, upper left alone; cell 1
    // gives 3 = 1 + 2, the upper half; cell 4 gives 15, all four. A hovered cell counts even
    // before it is frozen.
    return m_selected >= 0 ? s_cellMasks[m_selected] : 0;
}

int SelQuadsDlg::CheckMouseLoc(const QPoint& point) const
{
    for (int i = 0; i < 9; ++i)
        if (m_hitCells[i].contains(point))
            return i;
    return -1;
}

void SelQuadsDlg::OnMouseMove(const QPoint& point)
{
    if (m_frozen)
        return;
    const int cell = CheckMouseLoc(point);
    // Leaving the grid keeps the last cell, so the preview does not vanish.
    if (cell < 0 || cell == m_selected)
        return;
    m_selected = cell;
    if (m_canvas)
        m_canvas->update();
}

void SelQuadsDlg::OnLButtonDown(const QPoint& point)
{
    if (CheckMouseLoc(point) < 0)
        return;
    // Selects the cell under the click before freezing, since OnMouseMove does nothing once
    // m_frozen is set. For the same reason a click on another cell leaves a frozen choice as it
    // is.
    OnMouseMove(point);
    m_frozen = true;
    updateButtons();
}

void SelQuadsDlg::OnRButtonDown(const QPoint&)
{
    m_frozen = false;
    updateButtons();
}

void SelQuadsDlg::OnLButtonDblClk(const QPoint& point)
{
    // Qt sends a press before the double click, so OnLButtonDown has already frozen the choice.
    if (CheckMouseLoc(point) >= 0)
        OnClickedOK();
}

void SelQuadsDlg::OnRButtonDblClk(const QPoint&)
{
    OnClickedCancel();
}

void SelQuadsDlg::OnClickedUndo()
{
    m_frozen = false;
    updateButtons();
    if (QWidget* frame = item(IdFrame))
        frame->setFocus();
}

void SelQuadsDlg::OnCommand(int id)
{
    if (id == IdUnFreeze) {
        OnClickedUndo();
        return;
    }
    if (id == IdOK4 && !m_frozen)
        return; // OK is disabled until a click has frozen a choice
    BaseDlg::OnCommand(id);
}

void SelQuadsDlg::OnUpdateOK()
{
    if (QWidget* ok = item(IdOK4))
        ok->setEnabled(m_frozen);
}

void SelQuadsDlg::OnUpdateUndo()
{
    if (QWidget* undo = item(IdUnFreeze))
        undo->setEnabled(m_frozen);
}

void SelQuadsDlg::updateButtons()
{
    OnUpdateOK();
    OnUpdateUndo();
}

void SelQuadsDlg::OnPaint(CDC* dc)
{
    if (!m_canvas || m_area.isEmpty())
        return;
    const QRect client = m_canvas->rect();
    const int aw = m_area.width();
    const int ah = m_area.height();
    dc->SetMapMode(MM_ISOTROPIC);
    const int m = std::min(client.width(), client.height());
    // As in GDI, the isotropic mode fits the viewport extent to the window extent, so the window
    // extent has to be set first.
    dc->SetWindowExt(m, m);
    dc->SetViewportExt(aw, -ah); // y grows upwards
    dc->SetViewportOrg(aw / 2 + 10, ah / 2 + 16);
    dc->SetWindowOrg(client.center().x(), client.center().y());

    const NkPaintBox thin {0, 1, PS_SOLID, 0xFFFFFFFF, 0xFFFF};
    for (const CRect& cell : m_drawCells) {
        NkRect r(thin);
        r.SetExtent(cell);
        r.Draw(dc, IdentityTransformRect, nullptr);
    }
    if (m_selected < 0)
        return;
    const unsigned mask = s_cellMasks[m_selected];
    const CPoint centre {aw / 2 + 10, ah / 2 + 16};
    const int hw = aw >> 1;
    const int hh = ah >> 1;
    // All four quadrants make a closed ellipse; any other mask draws only its part as an arc.
    if (mask == 15) {
        NkEllipse whole(GetShapeVals(), centre, hw, hh);
        whole.Draw(dc, IdentityTransformRect, nullptr);
    } else {
        NkEllipticArc arc(GetShapeVals(), centre, hw, hh, mask);
        arc.Draw(dc, IdentityTransformRect, nullptr);
    }
}

void SelQuadsDlg::mouse(QEvent::Type type, Qt::MouseButton button, const QPoint& point)
{
    if (type == QEvent::MouseMove)
        OnMouseMove(point);
    else if (type == QEvent::MouseButtonPress && button == Qt::LeftButton)
        OnLButtonDown(point);
    else if (type == QEvent::MouseButtonPress && button == Qt::RightButton)
        OnRButtonDown(point);
    else if (type == QEvent::MouseButtonDblClick && button == Qt::LeftButton)
        OnLButtonDblClk(point);
    else if (type == QEvent::MouseButtonDblClick && button == Qt::RightButton)
        OnRButtonDblClk(point);
}

bool SelQuadsDlg::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (watched == item(IdFrame) && (t == QEvent::MouseMove || t == QEvent::MouseButtonPress ||
                                     t == QEvent::MouseButtonDblClick)) {
        auto* e = static_cast<QMouseEvent*>(event);
        // The event position is relative to the frame, while the hit cells use its parent's
        // coordinates.
        mouse(t, e->button(), static_cast<QWidget*>(watched)->mapToParent(e->position().toPoint()));
        // Consumed here, so the dialog's own handlers do not process the same event a second time.
        return true;
    }
    return BaseDlg::eventFilter(watched, event);
}

void SelQuadsDlg::mouseMoveEvent(QMouseEvent* event)
{
    mouse(QEvent::MouseMove, event->button(), event->position().toPoint());
}

void SelQuadsDlg::mousePressEvent(QMouseEvent* event)
{
    mouse(QEvent::MouseButtonPress, event->button(), event->position().toPoint());
}

void SelQuadsDlg::mouseDoubleClickEvent(QMouseEvent* event)
{
    mouse(QEvent::MouseButtonDblClick, event->button(), event->position().toPoint());
}

} // namespace vq4
