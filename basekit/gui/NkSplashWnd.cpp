// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The splash window.
#include "basekit/gui/NkSplashWnd.h"

#include "resources/sharedres/ResourceChain.h"
#include "resources/sharedres/gui/ResourceWidgets.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>

NkSplashWnd::NkSplashWnd(unsigned bitmapId, bool topmost)
    : QWidget(nullptr)
    , m_bitmapId(bitmapId)
    , m_topmost(topmost)
{
    Create();
}

NkSplashWnd::~NkSplashWnd() = default;

QPoint NkSplashWnd::CenteredPosition(QSize screen, QSize bitmap)
{
    return {(screen.width() - bitmap.width()) / 2, (screen.height() - bitmap.height()) / 2};
}

bool NkSplashWnd::Create()
{
    const tav::res::ImageResource* image = tav::res::findBitmap(m_bitmapId);
    if (!image)
        return false;
    m_bitmap = tav::res::renderImage(*image);
    m_width = m_bitmap.width();
    m_height = m_bitmap.height();
    Qt::WindowFlags flags = Qt::SplashScreen | Qt::FramelessWindowHint;
    if (m_topmost)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setWindowTitle(QString());
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(m_width, m_height);
    setGeometry(QRect(CenteredPosition(screenSize, {m_width, m_height}), QSize(m_width, m_height)));
    show();
    return true;
}

void NkSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_bitmap);
}
