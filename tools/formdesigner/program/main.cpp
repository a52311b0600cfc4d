// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// FormDesigner: the screen builder, in which the form documents of the system are designed
/// against the form variables of the form dialog layer.
#include "forms/gui/HyperFrames.h"
#include "platform/qt/QtHost.h"
#include "tools/formdesigner/gui/FormDesignerWindow.h"

#include <QApplication>
#include <QTimer>

#include <cstring>
#include <iostream>

namespace {

/// The program's start-up: the form dialog layer runs its forms in frames over the main window,
/// which is shown with no form open.
void InitInstance(tav::formdesigner::FormDesignerWindow& window)
{
    SetFormMainWindow(&window);
    InitVQXDlgDLL();
    window.resize(1000, 700);
    window.show();
}

} // namespace

int main(int argc, char** argv)
{
    for (int k = 1; k < argc; ++k)
        if (std::strcmp(argv[k], "--help") == 0) {
            std::cout << "Usage: FormDesigner\n"
                         "The screen builder: opens, edits and runs form documents (.my) and moves "
                         "the wording of\nevery form of a folder to and from AllMy.txt (TextFile "
                         "menu).\n";
            return 0;
        }
    QApplication app(argc, argv);
    tav::formdesigner::FormDesignerWindow window;
    tav::QtHost host(&window);
    tav::setHost(&host);
    InitInstance(window);
    const int status = app.exec();
    tav::setHost(nullptr);
    return status;
}
