// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The memory status bar program.
#include "previous/memorymeter4/gui/MemoryApp.h"

#include "previous/memorymeter4/gui/MemoryWnd.h"

#include <QApplication>

namespace vq4 {

int MemoryApp::Run(int argc, char** argv)
{
    QApplication app(argc, argv);
    MemoryWnd window;
    window.show();
    return app.exec();
}

} // namespace vq4
