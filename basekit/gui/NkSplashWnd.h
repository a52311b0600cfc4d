// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A borderless window in the middle of the screen that shows a bitmap of the resource chain, for
/// a moment after the main window opens.
#pragma once

#include <QPixmap>
#include <QWidget>

class NkSplashWnd : public QWidget
{
public:
    /// Loads the bitmap and shows the window at once.
    NkSplashWnd(unsigned bitmapId, bool topmost);
    ~NkSplashWnd() override;

    /// Loads the bitmap, places and shows the window; false when no module holds the bitmap.
    bool Create();

    /// The top-left corner that centres a bitmap on a screen.
    static QPoint CenteredPosition(QSize screen, QSize bitmap);

    unsigned GetBitmapID() const { return m_bitmapId; }
    QSize GetBitmapSize() const { return {m_width, m_height}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    unsigned m_bitmapId;
    bool m_topmost;
    QPixmap m_bitmap;
    int m_width = 0;
    int m_height = 0;
};
