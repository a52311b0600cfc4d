// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The choice of the quadrants of a circle or an ellipse that are drawn: a frame of three by
/// three cells, each a quadrant combination; hovering shows the arc, a click freezes the choice.
#pragma once

#include "basekit/DI_Gdi.h"
#include "previous/dialogkit4/gui/BaseDlg.h"

#include <QEvent>

class QMouseEvent;

namespace vq4 {

class SelQuadsDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 319,
        IdFrame = 1786,
        IdUnFreeze = 992,
    };

    SelQuadsDlg();
    ~SelQuadsDlg() override;

    /// The mask of the selected cell (1 upper right, 2 upper left, 4 lower left, 8 lower right);
    /// 0 when none.
    unsigned GetVisibleQuads() const;
    /// The first cell whose hit rectangle holds the point (dialog client coordinates), or -1.
    int CheckMouseLoc(const QPoint& point) const;
    int GetSelectedCell() const { return m_selected; }
    bool IsFrozen() const { return m_frozen; }

    void OnCommand(int id) override;

    void OnMouseMove(const QPoint& point);
    void OnLButtonDown(const QPoint& point);
    void OnRButtonDown(const QPoint& point);
    void OnLButtonDblClk(const QPoint& point);
    void OnRButtonDblClk(const QPoint& point);
    void OnClickedUndo();
    /// OK and "&UnFreeze" are enabled only while the choice is frozen.
    void OnUpdateOK();
    void OnUpdateUndo();
    /// Draws the cells and the chosen arc into the frame's device context.
    void OnPaint(CDC* dc);

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void mouse(QEvent::Type type, Qt::MouseButton button, const QPoint& point);
    void updateButtons();

    bool m_frozen = false;
    int m_selected = -1;
    QRect m_area;
    QRect m_hitCells[9];
    CRect m_drawCells[9];
    QWidget* m_canvas = nullptr;
};

} // namespace vq4
