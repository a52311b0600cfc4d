// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Window positions saved in and restored from the program settings.
#include "basekit/gui/CWindowPlacement.h"

#include "basekit/SysSettings.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace {

bool isDialog(const QWidget* w)
{
    return qobject_cast<const QDialog*>(w) != nullptr;
}

/// The window's position (its frame's top-left corner) and its client size.
QRect normalRect(const QWidget* w)
{
    if (w->isWindow() && (w->isMaximized() || w->isMinimized()))
        return w->normalGeometry();
    return QRect(w->pos(), w->size());
}

} // namespace

CWindowPlacement::CWindowPlacement() = default;

bool CWindowPlacement::MoveOntoScreen(QWidget* window)
{
    if (!window)
        return false;
    const QRect frame(window->pos(), window->frameGeometry().size().expandedTo(window->size()));
    // The screen that holds most of the window, or the one nearest to its centre.
    const QScreen* best = nullptr;
    long long bestArea = -1, bestDistance = -1;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        const QRect common = area.intersected(frame);
        const long long shared = common.isEmpty() ? 0 : 1LL * common.width() * common.height();
        const QPoint d = area.center() - frame.center();
        const long long distance = 1LL * d.x() * d.x() + 1LL * d.y() * d.y();
        if (shared > bestArea || (shared == bestArea && distance < bestDistance)) {
            best = screen;
            bestArea = shared;
            bestDistance = distance;
        }
    }
    if (!best)
        return false;
    const QRect area = best->availableGeometry();
    int x = std::min(frame.left(), area.right() + 1 - frame.width());
    int y = std::min(frame.top(), area.bottom() + 1 - frame.height());
    x = std::max(x, area.left());
    y = std::max(y, area.top());
    if (x == frame.left() && y == frame.top())
        return false;
    window->move(x, y);
    return true;
}

std::string CWindowPlacement::PlacementText(QWidget* window)
{
    const QRect r = normalRect(window);
    char text[96];
    if (isDialog(window))
        std::snprintf(text, sizeof text, "%d, %d", r.left(), r.top());
    else
        std::snprintf(text, sizeof text, "%d, %d, %d, %d", r.left(), r.top(), r.left() + r.width(),
                      r.top() + r.height());
    return text;
}

void CWindowPlacement::Save(const std::string& name, QWidget* window)
{
    if (!window)
        return;
    const QRect r = normalRect(window);
    left = r.left();
    top = r.top();
    right = r.left() + r.width();
    bottom = r.top() + r.height();
    SetSysString("WindowPlacement", name.c_str(), PlacementText(window));
}

void CWindowPlacement::Restore(const std::string& name, QWidget* window)
{
    if (!window)
        return;
    const QRect r = normalRect(window);
    left = r.left();
    top = r.top();
    right = r.left() + r.width();
    bottom = r.top() + r.height();
    std::string text;
    GetSysString(text, "WindowPlacement", name.c_str(), std::string());
    if (!text.empty()) {
        if (isDialog(window)) {
            const int width = right - left, height = bottom - top;
            std::sscanf(text.c_str(), "%d, %d", &left, &top);
            right = left + width;
            bottom = top + height;
        } else {
            std::sscanf(text.c_str(), "%d, %d, %d, %d", &left, &top, &right, &bottom);
        }
    }
    window->move(left, top);
    window->resize(std::max(0, right - left), std::max(0, bottom - top));
    // A position saved on a larger screen, or on one that is gone, is brought onto this one.
    if (window->isWindow())
        MoveOntoScreen(window);
}
