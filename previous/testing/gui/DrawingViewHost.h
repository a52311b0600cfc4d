// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A host for the previous generation's drawing views in tests: the view shown on the offscreen
/// display with a client area of an exact size, mouse and key events sent at logical points of
/// the drawing, and pictures of what the view shows with their pixels looked up by logical point.
#pragma once

#include "basekit/gui/DI_PainterDC.h"
#include "previous/viewframe4/gui/NkBaseView.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>

#include <memory>
#include <string>

namespace vq4::test {

class DrawingViewHost
{
public:
    /// Takes the view; its client area becomes width x height pixels.
    explicit DrawingViewHost(NkBaseView* view, int width = 512, int height = 512)
        : m_view(view)
    {
        m_view->resize(width, height);
        m_view->show();
        QApplication::processEvents();
        const QSize client = m_view->viewport()->size();
        m_view->resize(2 * width - client.width(), 2 * height - client.height());
        QApplication::processEvents();
    }

    NkBaseView* view() const { return m_view.get(); }
    template <class View>
    View* as() const
    {
        return dynamic_cast<View*>(m_view.get());
    }

    /// The client point where a logical point is shown.
    QPoint at(const CPoint& logical) const
    {
        const CPoint d = m_view->LogToDevice(logical);
        return QPoint(d.x, d.y);
    }

    void mouse(QEvent::Type type, const QPoint& p, Qt::MouseButton button)
    {
        QWidget* target = m_view->viewport();
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || button == Qt::NoButton
                                          ? Qt::MouseButtons()
                                          : Qt::MouseButtons(button);
        QMouseEvent e(type, QPointF(p), target->mapToGlobal(QPointF(p)), button, held,
                      Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }
    void move(const CPoint& l) { mouse(QEvent::MouseMove, at(l), Qt::NoButton); }
    void press(const CPoint& l, Qt::MouseButton b = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonPress, at(l), b);
    }
    void release(const CPoint& l, Qt::MouseButton b = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonRelease, at(l), b);
    }
    void click(const CPoint& l, Qt::MouseButton b = Qt::LeftButton)
    {
        press(l, b);
        release(l, b);
    }
    /// Press at from, two moves, release at to.
    void drag(const CPoint& from, const CPoint& to)
    {
        press(from);
        move(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
        move(to);
        release(to);
    }
    void key(int key)
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(m_view.get(), &e);
    }

    /// What the view shows now; saved as <name>.png beside the test programs when named.
    QImage picture(const char* name = nullptr) const
    {
        tav::Bitmap bitmap;
        m_view->RenderPicture(bitmap);
        QImage image = tav::toQImage(bitmap);
        if (name)
            image.save(QString(TAV_PROGRAM_DIR) + "/../" + name + ".png");
        return image;
    }

    /// Whether a dark pixel lies within radius pixels of where the logical point is shown.
    bool darkAt(const QImage& image, const CPoint& logical, int radius = 2) const
    {
        const QPoint p = at(logical);
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const QPoint q = p + QPoint(dx, dy);
                if (image.rect().contains(q) && qGray(image.pixel(q)) < 128)
                    return true;
            }
        return false;
    }

private:
    std::unique_ptr<NkBaseView> m_view;
};

} // namespace vq4::test
