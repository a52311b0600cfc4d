// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Window positions saved in and restored from the program settings.
#include "basekit/gui/CWindowPlacement.h"

#include "basekit/SysSettings.h"

#include <QDialog>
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
}
