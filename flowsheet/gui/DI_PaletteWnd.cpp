// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The palette window, the tip window and the tile pictures drawn with the window library.
#include "flowsheet/gui/DI_PaletteWnd.h"

#include "basekit/gui/CWindowPlacement.h"
#include "basekit/gui/DI_PainterDC.h"
#include "basekit/gui/DocWindows.h"
#include "engine/ReportWriter.h"
#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/gui/DI_View.h"
#include "platform/Host.h"
#include "resources/sharedres/ResourceChain.h"

#include <QFileDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QScreen>
#include <QTimerEvent>

namespace {

/// The height of a menu bar, which the tip keeps between itself and the pointer.
int menuHeight()
{
    static const int height = QFontMetrics(QGuiApplication::font()).height() + 6;
    return height;
}

QSize screenSize()
{
    static const QSize size = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->geometry().size() : QSize(1024, 768);
    }();
    return size;
}

} // namespace

// ---- tip window ----

DI_TipWnd::DI_TipWnd(QWidget* owner, COLORREF background)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, tav::toQColor(background));
    setPalette(colours);
    setAutoFillBackground(true);
}

QFont DI_TipWnd::tipQFont()
{
    if (!DefaultFont.empty())
        m_font = std::make_unique<LOGFONT>(tav::tipFont(DefaultFont));
    if (m_font)
        return tav::toQFont(*m_font);
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

bool DI_TipWnd::SetTipFont(const LOGFONT& font)
{
    m_font = std::make_unique<LOGFONT>(font);
    return true;
}

void DI_TipWnd::Show(int item, const std::string& text, QPoint pointer)
{
    if (item == m_shownItem || text.empty())
        return;
    m_shownItem = item;
    setWindowTitle(QString::fromStdString(text));
    const QFontMetrics metrics(tipQFont());
    const auto measure = [&metrics](const std::string& piece) {
        const QString s = QString::fromStdString(piece).remove(QLatin1Char('\n'));
        return CSize(metrics.horizontalAdvance(s), metrics.height());
    };
    const QSize screen = screenSize();
    const CRect r =
        tav::tipWindowRect(text, measure, m_margin, m_offset, CPoint(pointer.x(), pointer.y()),
                           CSize(screen.width(), screen.height()), menuHeight());
    setGeometry(r.left, r.top, r.Width(), r.Height());
    show();
    raise();
    update();
}

void DI_TipWnd::Hide()
{
    if (m_shownItem < 0)
        return;
    hide();
    m_shownItem = -1;
}

void DI_TipWnd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QColor(0, 0, 0));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setFont(tipQFont());
    p.setPen(tav::toQColor(m_textColour));
    const QString text = windowTitle();
    if (!text.contains(QLatin1Char('\n')))
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text);
    else
        p.drawText(rect().adjusted(m_margin, m_margin, 0, 0),
                   Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text);
}

// ---- palette window ----

DI_PaletteWnd::DI_PaletteWnd(DI_Palette* palette, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , m_palette(palette)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    m_palette->SetSite(this);
    if (auto* zk = dynamic_cast<ZK_Palette*>(m_palette.get()))
        zk->SetView(this);
    m_palette->CreateTipWindow();
    const CSize size = m_palette->GetWindowSize();
    if (size.cx > 0 && size.cy > 0)
        setFixedSize(size.cx, size.cy);
}

DI_PaletteWnd::~DI_PaletteWnd()
{
    m_palette->SetSite(nullptr);
    if (auto* zk = dynamic_cast<ZK_Palette*>(m_palette.get()))
        zk->SetView(nullptr);
    delete m_tip;
    delete m_dragBand;
}

void DI_PaletteWnd::sendCommand(unsigned id)
{
    if (onCommand)
        onCommand(id);
    else if (m_view)
        m_view->OnCmdMsg(id);
}

void DI_PaletteWnd::setMessageString(unsigned id, const std::string& text)
{
    std::string line = text;
    if (id == AFX_IDS_IDLEMESSAGE)
        line = "Ready";
    else if (id != 0)
        tav::res::loadString(id, line);
    tav::host().setStatusText(0, line);
}

void DI_PaletteWnd::updateCommandUI(CToolCmdUI& ui)
{
    if (onUpdateCommand)
        onUpdateCommand(ui);
}

void DI_PaletteWnd::activateOwner()
{
    if (QWidget* owner = parentWidget())
        owner->window()->activateWindow();
}

void DI_PaletteWnd::setCapture(bool on)
{
    if (on == m_captured)
        return;
    m_captured = on;
    if (on)
        grabMouse();
    else
        releaseMouse();
}

void DI_PaletteWnd::invalidate(const CRect* rect)
{
    if (rect)
        update(rect->left, rect->top, rect->Width(), rect->Height());
    else
        update();
}

void DI_PaletteWnd::updateWindow()
{
    repaint();
}

void DI_PaletteWnd::resizeWindow(CSize size)
{
    if (size.cx > 0 && size.cy > 0)
        setFixedSize(size.cx, size.cy);
}

void DI_PaletteWnd::moveWindow(CPoint topLeft)
{
    move(topLeft.x, topLeft.y);
    if (isVisible())
        CWindowPlacement::MoveOntoScreen(this);
}

void DI_PaletteWnd::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    CWindowPlacement::MoveOntoScreen(this);
}

CPoint DI_PaletteWnd::clientToScreen(CPoint p) const
{
    const QPoint g = mapToGlobal(QPoint(p.x, p.y));
    return CPoint(g.x(), g.y());
}

CPoint DI_PaletteWnd::cursorPos() const
{
    // The last position the mouse was seen at over the palette: the tooltip shows once the
    // mouse rests there.
    return CPoint(m_cursor.x(), m_cursor.y());
}

void DI_PaletteWnd::startTimer(unsigned, int milliseconds)
{
    m_tipTimer.start(milliseconds, this);
}

void DI_PaletteWnd::killTimer(unsigned)
{
    m_tipTimer.stop();
}

void DI_PaletteWnd::dragFrame(const CRect& screen, bool on)
{
    if (!m_dragBand)
        m_dragBand = new QRubberBand(QRubberBand::Rectangle);
    if (on) {
        m_dragBand->setGeometry(screen.left, screen.top, screen.Width(), screen.Height());
        m_dragBand->show();
    } else {
        m_dragBand->hide();
    }
}

bool DI_PaletteWnd::createTipWindow(COLORREF background)
{
    delete m_tip;
    m_tip = new DI_TipWnd(this, background);
    return m_tip != nullptr;
}

void DI_PaletteWnd::showTip(int tile, const std::string& text)
{
    if (m_tip)
        m_tip->Show(tile, text, m_cursor);
}

void DI_PaletteWnd::hideTip()
{
    if (m_tip)
        m_tip->Hide();
}

void DI_PaletteWnd::setCurrentPalette(int number)
{
    if (onCurrentPalette)
        onCurrentPalette(number);
}

void DI_PaletteWnd::togglePalette(const std::string& name)
{
    if (onTogglePalette)
        onTogglePalette(name);
}

void DI_PaletteWnd::postToView(unsigned message, unsigned wParam, long lParam)
{
    if (onPost)
        onPost(message, wParam, lParam);
}

void DI_PaletteWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DI_PainterDC dc(&painter, false);
    m_palette->DoPaint(&dc);
}

namespace {

CPoint at(const QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    return CPoint(p.x(), p.y());
}

} // namespace

void DI_PaletteWnd::mousePressEvent(QMouseEvent* event)
{
    m_cursor = event->globalPosition().toPoint();
    if (event->button() == Qt::LeftButton)
        m_palette->OnLButtonDown(0, at(event));
    else if (event->button() == Qt::RightButton)
        m_palette->OnRButtonDown(0, at(event));
}

void DI_PaletteWnd::mouseMoveEvent(QMouseEvent* event)
{
    m_cursor = event->globalPosition().toPoint();
    m_palette->OnMouseMove(0, at(event));
}

void DI_PaletteWnd::mouseReleaseEvent(QMouseEvent* event)
{
    m_cursor = event->globalPosition().toPoint();
    if (event->button() == Qt::LeftButton)
        m_palette->OnLButtonUp(0, at(event));
    else if (event->button() == Qt::RightButton)
        m_palette->OnRButtonUp(0, at(event));
}

void DI_PaletteWnd::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_tipTimer.timerId())
        m_palette->OnTimer(1);
    else
        QWidget::timerEvent(event);
}

DI_PaletteWnd* DI_CreatePaletteWindow(DI_Document& document, QWidget* parent)
{
    if (!parent)
        parent = GetCurrentMDIChildWnd();
    // The client area of a child frame is the widget it holds.
    QWidget* client = parent;
    if (auto* child = qobject_cast<QMdiSubWindow*>(parent); child && child->widget())
        client = child->widget();
    const QPoint origin = client ? client->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
    DI_PaletteWnd* window = nullptr;
    const auto makeWindow = [&](DI_Palette* palette) -> tav::ToolBarSite* {
        window = new DI_PaletteWnd(palette, parent ? parent->window() : nullptr);
        return window;
    };
    if (!document.CreatePaletteWindow(makeWindow, CPoint(origin.x(), origin.y())))
        return nullptr;
    window->show();
    return window;
}

namespace tav {

void installQtPaletteFileChooser()
{
    DI_Palette::SetFileChooser([](bool save, std::string& path) {
        const QString filter = QStringLiteral("Divo-va Symbol Palette (*.dis);;All Files (*.*)");
        const QString chosen =
            save ? QFileDialog::getSaveFileName(nullptr, {}, QStringLiteral("*.DIS"), filter)
                 : QFileDialog::getOpenFileName(nullptr, {}, QStringLiteral("*.DIS"), filter);
        if (chosen.isEmpty())
            return false;
        path = chosen.toStdString();
        return true;
    });
}

} // namespace tav
