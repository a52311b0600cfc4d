// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The scroll view base of the program's views: the shared view accelerators (Ctrl+C, Ctrl+S,
/// Escape as a right click), a cursor of its own, commands forwarded to the main window, the
/// indicator list of its status bar, and device contexts prepared with its scroll origin.
#pragma once

#include <QAbstractScrollArea>
#include <QCursor>
#include <QPainter>
#include <QTransform>

#include <optional>

class NkScrollView : public QAbstractScrollArea
{
public:
    explicit NkScrollView(QWidget* parent = nullptr);
    ~NkScrollView() override;

    /// The view's status-bar indicators; count receives their number.
    virtual const unsigned* GetIndicators(unsigned& count) = 0;

    /// Sets the mapping of logical to device coordinates (the default: the scroll origin).
    virtual void OnPrepareDC(QTransform& transform);

    /// Makes a cursor resource of the chain the view's own cursor and shows it.
    void SetCursor(unsigned cursorId);
    /// Makes a system cursor the view's own cursor and shows it.
    void SetCursor(Qt::CursorShape shape);
    /// Goes back to the cursor shown before the last SetCursor.
    void RestoreCursor();
    /// The view's own cursor, if it has one.
    const std::optional<QCursor>& GetOwnCursor() const { return m_cursor; }

    /// Repaints a rectangle given in logical coordinates, widened by 2 pixels on every side.
    void InvalidateLogRect(const QRect& logical, bool erase);
    /// The device rectangle that InvalidateLogRect repaints.
    QRect LogRectToDevice(const QRect& logical);

    /// Runs a command of the view: the accelerators' commands, Escape (997) and the commands
    /// forwarded to the main window; false when the view has no handler.
    virtual bool OnCommand(unsigned id);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::optional<QCursor> m_cursor;
    std::optional<QCursor> m_previous;
};

/// The mapping of a view's client area, prepared by the view.
class NkClientDC
{
public:
    explicit NkClientDC(NkScrollView* view);
    QRect LPtoDP(const QRect& logical) const { return m_transform.mapRect(logical); }
    const QTransform& GetTransform() const { return m_transform; }

private:
    QTransform m_transform;
};

/// A painter on a view's viewport, prepared by the view (use inside its paint event).
class NkPaintDC : public QPainter
{
public:
    explicit NkPaintDC(NkScrollView* view);
};
