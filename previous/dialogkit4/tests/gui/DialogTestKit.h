// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Helpers of the previous generation's window tests: the application of the offscreen display,
/// the pictures of dialogs (saved next to the test programs, never blank), the steps run once a
/// modal dialog is up, and a view that records the messages posted to it.
#pragma once

#include "previous/dialogkit4/gui/PostedMessage4.h"

#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace vq4::test {

inline QApplication& app()
{
    static int argc = 1;
    static char name[] = "previous_dialog_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

/// Saves a picture of the window; true when it shows more than its background (several colours).
inline bool savePicture(QWidget* w, const char* name)
{
    w->show();
    QApplication::processEvents();
    const QImage image = w->grab().toImage();
    if (image.isNull() || !image.save(QString(TAV_PROGRAM_DIR) + "/../" + name + ".png"))
        return false;
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    return colours.size() >= 3;
}

/// Runs the step once a modal dialog of that kind is up.
template <class T>
void onDialog(std::function<void(T*)> step)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        if (auto* d = dynamic_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            step(d);
        }
    });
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
