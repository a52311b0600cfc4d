// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The progress window: message, bar, hourglass and saved position.
#include "basekit/gui/NkProgress.h"

#include "basekit/MsgBoxes.h"
#include "basekit/gui/CWindowPlacement.h"

#include <QApplication>
#include <QPainter>

#include <cstdint>

NkProgress::NkProgress(const std::string& message, unsigned total)
    : ResourceDialog(223, QApplication::focusWidget())
    , m_message(message)
    , m_total(total ? total : 1)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Create();
}

NkProgress::NkProgress(unsigned messageId, unsigned total)
    : NkProgress(tav::res::loadString(messageId), total)
{}

NkProgress::~NkProgress()
{
    OnDestroy();
    QApplication::restoreOverrideCursor();
}

bool NkProgress::OnInitDialog()
{
    ResourceDialog::OnInitDialog();
    setItemText(1134, m_message);
    if (QWidget* place = item(1048)) {
        const QRect r = place->geometry();
        // Inside the frame: 1 pixel off at the left and top, 2 at the right and bottom.
        m_bar = QRect(r.left() + 1, r.top() + 1, r.width() - 3, r.height() - 3);
    }
    m_drawnEdge = m_bar.left();
    CWindowPlacement().Restore("ProgDlg", this);
    return true;
}

void NkProgress::OnDestroy()
{
    if (m_placementSaved)
        return;
    m_placementSaved = true;
    CWindowPlacement().Save("ProgDlg", this);
}

void NkProgress::OnCommand(int)
{}

void NkProgress::OnCancel()
{}

void NkProgress::UpdateProgress(unsigned value)
{
    if (!isVisible())
        return;
    if (value == 0)
        ++m_count;
    else
        m_count = value;
    // 64-bit product: a long loop's count times the bar width does not wrap around.
    const std::uint64_t width = std::uint64_t(m_bar.width());
    const int edge = m_bar.left() + int(width * m_count / m_total);
    m_lastRepaint = QRect();
    if (edge == m_drawnEdge)
        return;
    int from = m_drawnEdge;
    if (m_drawnEdge - m_bar.left() >= 4)
        from -= 4; // repaint the frame's right side as well
    m_lastRepaint = QRect(QPoint(std::min(from, edge), m_bar.top()),
                          QPoint(std::max(from, edge), m_bar.bottom()));
    m_drawnEdge = edge;
    repaint(m_lastRepaint);
    ProcessMessages();
    QApplication::changeOverrideCursor(Qt::WaitCursor);
}

void NkProgress::paintEvent(QPaintEvent* event)
{
    ResourceDialog::paintEvent(event);
    if (m_bar.isEmpty())
        return;
    QPainter p(this);
    PaintProgressBar(p, m_bar, m_drawnEdge, QColor(255, 255, 0));
}

void PaintProgressBar(QPainter& p, const QRect& bar, int drawnEdge, const QColor& rest)
{
    const int edge = std::min(drawnEdge, bar.right() + 1);
    if (edge > bar.left()) {
        const QRect done(QPoint(bar.left(), bar.top()), QPoint(edge - 1, bar.bottom()));
        p.fillRect(done, QColor(255, 0, 0));
        p.setPen(QColor(255, 255, 255));
        p.drawLine(done.topLeft(), done.topRight());
        p.drawLine(done.topLeft(), done.bottomLeft());
        p.setPen(QColor(128, 128, 128));
        p.drawLine(done.bottomLeft(), done.bottomRight());
        p.drawLine(done.topRight(), done.bottomRight());
    }
    if (edge <= bar.right())
        p.fillRect(QRect(QPoint(edge, bar.top()), bar.bottomRight()), rest);
}
