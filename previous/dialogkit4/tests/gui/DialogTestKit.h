// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Helpers of the previous generation's window tests: the application of the offscreen display,
/// the pictures of dialogs (saved next to the test programs, never blank), the steps run once a
/// modal dialog is up, and a view that records the messages posted to it.
#pragma once

#include "previous/dialogkit4/gui/PostedMessage4.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QImage>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace vq4::test {

/// The quality that QImage::save gives a PNG file for zlib's fastest compression (level 1).
constexpr int FastPngQuality = 80;

inline QApplication& app()
{
    static int argc = 1;
    static char name[] = "previous_dialog_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

/// Whether the picture shows more than its background: at least three colours among every
/// other pixel of every other row (the count stops at the third).
inline bool showsSeveralColours(const QImage& image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    QRgb seen[2] = {};
    int found = 0;
    for (int y = 0; y < pixels.height(); y += 2) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); x += 2) {
            const QRgb c = row[x];
            if ((found > 0 && c == seen[0]) || (found > 1 && c == seen[1]))
                continue;
            if (found == 2)
                return true;
            seen[found++] = c;
        }
    }
    return false;
}

/// Saves a picture of the window; true when it shows more than its background (several colours).
/// The picture is only looked at, never read back: it is written with the fastest compression.
inline bool savePicture(QWidget* w, const char* name)
{
    w->show();
    QApplication::processEvents();
    const QImage image = w->grab().toImage();
    if (image.isNull() ||
        !image.save(QString(TAV_PROGRAM_DIR) + "/../" + name + ".png", "PNG", FastPngQuality))
        return false;
    return showsSeveralColours(image);
}

/// A step run on a dialog of type T: the test's function object (a lambda, a function or a
/// std::function), shared by the step's copies and deleted with the last of them. The tests make
/// hundreds of steps, nearly each one a lambda of its own: a std::function compiles half a dozen
/// handler functions for each lambda it is made of, a step two small ones (its call and its
/// deletion).
template <class T>
class DialogStep
{
public:
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, DialogStep>) DialogStep(F step)
        : m_object(static_cast<void*>(new F(std::move(step))), &dropAs<F>)
        , m_call(&callAs<F>)
    {}

    void operator()(T* dialog) const { m_call(m_object.get(), dialog); }

private:
    template <class F>
    static void callAs(void* object, T* dialog)
    {
        (*static_cast<F*>(object))(dialog);
    }
    template <class F>
    static void dropAs(void* object)
    {
        delete static_cast<F*>(object);
    }

    std::shared_ptr<void> m_object;
    void (*m_call)(void*, T*);
};

/// Looks once more, right after the event loop has shown a window of type T, whether the step's
/// dialog is up: the step of onDialog need not wait for the next tick of its timer.
template <class T>
class ShownDialogWatch : public QObject
{
public:
    explicit ShownDialogWatch(std::function<void()> look)
        : m_look(std::move(look))
    {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && dynamic_cast<T*>(watched))
            QTimer::singleShot(0, this, m_look);
        return false;
    }

private:
    std::function<void()> m_look;
};

/// Runs the step once a modal dialog of that kind is up.
template <class T>
void onDialog(DialogStep<T> step)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    const auto look = [timer, step] {
        if (!timer->isActive())
            return; // a look queued before the step ran
        if (auto* d = dynamic_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            step(d);
        }
    };
    QObject::connect(timer, &QTimer::timeout, look);
    auto* watch = new ShownDialogWatch<T>(look);
    watch->setParent(timer);
    QApplication::instance()->installEventFilter(watch);
    timer->start();
}

/// Puts a path into a file dialog. The file name field keeps its text while it has the focus,
/// and whether it has it when the step runs depends on how soon the window was activated: the
/// focus is cleared first so that the chosen path always lands.
inline void chooseFile(QFileDialog* dialog, const std::string& path)
{
    if (QWidget* focused = dialog->focusWidget())
        focused->clearFocus();
    dialog->selectFile(QString::fromStdString(path));
}

/// A window that records the messages posted to it (message and first parameter).
class View : public QObject
{
public:
    bool event(QEvent* e) override
    {
        if (e->type() != PostedMessage::eventType())
            return QObject::event(e);
        auto* m = static_cast<PostedMessage*>(e);
        messages.push_back({m->m_message, m->m_wParam});
        return true;
    }
    std::vector<std::pair<unsigned, long>> messages;
};

} // namespace vq4::test
