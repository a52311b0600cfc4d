// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the importer's window tests do as the user: the application of the offscreen display,
/// the events let through, a click of the mouse on a widget and the point of a stream on the run
/// view.
#pragma once

#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/viewframe4/gui/RunView.h"

#include <QApplication>
#include <QMouseEvent>

namespace vq4::test {

/// The application of the window tests (the one that runs, else made once).
inline QApplication& userApp()
{
    static int argc = 1;
    static char name[] = "vq4_user_tests";
    static char* argv[] = {name, nullptr};
    if (auto* running = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *running;
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

inline void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

/// A press and release of the left button at a point of a widget, as the user's click.
inline void clickAt(QWidget* widget, const QPoint& p, Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF at(p), global(widget->mapToGlobal(p));
    QMouseEvent press(QEvent::MouseButtonPress, at, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

/// A point on the stream's first drawn segment, on the view's client area.
inline QPoint streamPoint(vq4::NkRunView* view, unsigned userID)
{
    const vq4::NkStream* s =
        view->GetCurFSheetAssembly()->GetStreamList()->FindStreamByUserID(userID);
    const CPoint* p = s->GetEndPoints();
    const CPoint d = view->LogToDevice(CPoint((p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2));
    return QPoint(d.x, d.y);
}

} // namespace vq4::test
