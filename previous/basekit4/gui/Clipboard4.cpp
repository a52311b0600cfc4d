// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Clipboard transfer of the previous generation over the desktop's clipboard.
#include "previous/basekit4/gui/Clipboard4.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>

namespace vq4 {

namespace {

// A process-wide flag, not a counter: one ClearObjectUsingClipboard undoes any number of
// SetObjectUsingClipboard calls. The transfer functions below do not consult it.
int s_usingClipboard = 0;

QClipboard* clipboard()
{
    return QGuiApplication::clipboard();
}

} // namespace

void SetObjectUsingClipboard()
{
    s_usingClipboard = 1;
}

void ClearObjectUsingClipboard()
{
    s_usingClipboard = 0;
}

int IsObjectUsingClipboard()
{
    return s_usingClipboard;
}

int FlushClipboard(QWidget*)
{
    if (!clipboard())
        return 0;
    clipboard()->clear();
    return 1;
}

int SendStringToClipboard(const std::string& text, QWidget* window)
{
    int result = 0;
    // An empty text leaves the clipboard's present contents in place and gives 0.
    if (!text.empty() && clipboard()) {
        clipboard()->setText(QString::fromStdString(text));
        result = 1;
    }
    TraceClipboardFormats(window);
    return result;
}

int SendStringToClipboard(QWidget* window)
{
    // A null window counts as an empty title, so nothing is sent and the result is 0.
    return SendStringToClipboard(window ? window->windowTitle().toStdString() : std::string(),
                                 window);
}

int GetStringFromClipboard(std::string& text, QWidget*)
{
    // The data belongs to the clipboard: it must not be deleted here, nor kept after the clipboard
    // changes.
    const QMimeData* data = clipboard() ? clipboard()->mimeData() : nullptr;
    if (!data || !data->hasText())
        return 0;
    text = data->text().toStdString();
    return 1;
}

int SendMetaFileToClipboard(const QByteArray& svg, QWidget* view)
{
    if (svg.isEmpty() || !clipboard() || !view)
        return 0;
    // Created only after the checks above, because no early return may follow: setMimeData below
    // hands the object to the clipboard, which then deletes it.
    auto* data = new QMimeData;
    data->setData("image/svg+xml", svg);
    // The picture's size in hundredths of a millimetre, from the view's client area and the
    // screen's logical resolution (multiply, then divide).
    const int width = view->width() * 2540 / std::max(1, view->logicalDpiX());
    // 500 pixels at 96 dpi give 500 * 2540 / 96 = 13229, or 132.29 mm; dividing first would cut
    // 500 / 96 to 5 and give 12700. The lower limit of 1 prevents a division by zero.
    const int height = view->height() * 2540 / std::max(1, view->logicalDpiY());
    // Width and height travel as decimal text with one blank between them, such as "25400 12700".
    data->setData("application/x-tavrino-picture-size",
                  QByteArray::number(width) + " " + QByteArray::number(height));
    clipboard()->setMimeData(data);
    TraceClipboardFormats(view);
    return 1;
}

int SendDIBToClipboard(QWidget* window)
{
    if (!window || !clipboard())
        return 0;
    // The clipboard is emptied before the capture is tried, so the failures below leave it empty
    // rather than with its old contents.
    clipboard()->clear();
    // The client area in screen coordinates, clipped to the screen.
    QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen)
        area = area.intersected(screen->geometry());
    if (area.isEmpty()) {
        TraceClipboardFormats(window);
        return 0;
    }
    // grab expects window coordinates, so the clipped area is mapped back. If the client area
    // starts 50 pixels left of the screen, origin.x() is 50 and the hidden strip is left out.
    const QPoint origin = window->mapFromGlobal(area.topLeft());
    const QPixmap capture = window->grab(QRect(origin, area.size()));
    if (capture.isNull()) {
        TraceClipboardFormats(window);
        return 0;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    capture.toImage().save(&buffer, "PNG");
    auto* data = new QMimeData;
    // The capture is offered in two forms: as an image object for readers that ask Qt for an
    // image, and as encoded bytes for readers that ask for "image/png".
    data->setImageData(capture.toImage());
    data->setData("image/png", png);
    clipboard()->setMimeData(data);
    TraceClipboardFormats(window);
    return 1;
}

int TraceClipboardFormats(QWidget*)
{
    const QMimeData* data = clipboard() ? clipboard()->mimeData() : nullptr;
    return data ? static_cast<int>(data->formats().size()) : 0;
}

} // namespace vq4
