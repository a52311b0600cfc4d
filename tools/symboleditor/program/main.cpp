// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// SymbolEditor: the symbol builder, in which flowsheet symbols and symbol palettes are drawn and
/// the unit-operation palettes of the flowsheet window are published.
#include "flowsheet/DI_PinComp.h"
#include "platform/Files.h"
#include "platform/qt/QtHost.h"
#include "tools/symboleditor/UnitPalettes.h"
#include "tools/symboleditor/gui/SymbolBuilderWindow.h"

#include <QApplication>
#include <QTimer>

#include <cstring>
#include <iostream>
#include <string>

namespace {

/// The program's start-up once the data folder is the working folder: the main window shown and the
/// symbol that the command line names opened (a new one without a name; none when the builder is
/// started for embedding, "-e" or "/e").
void InitInstance(tav::symbols::DI_BldMainFrame& window, const std::string& first)
{
    window.resize(1000, 700);
    window.show();
    const bool embedding = first.size() >= 2 && (first[0] == '-' || first[0] == '/') &&
                           (first[1] == 'e' || first[1] == 'E');
    if (first.empty())
        window.openSymbol({});
    else if (!embedding)
        window.openSymbol(first);
}

} // namespace

int main(int argc, char** argv)
{
    for (int k = 1; k < argc; ++k)
        if (std::strcmp(argv[k], "--help") == 0) {
            std::cout << "Usage: SymbolEditor [symbol-file]\n"
                         "The symbol builder: draws flowsheet symbols (.sym), keeps symbol "
                         "palettes (.dis) and\npublishes symbols into the unit-operation palettes "
                         "of the data folder.\n";
            return 0;
        }
    QApplication app(argc, argv);
    tav::pinNumbering().builderMarkers = true;
    const std::string data = tav::symbols::findDataFolder();
    if (!data.empty() && !tav::setCurrentDirectory(data))
        std::cerr << "SymbolEditor: cannot work in " << data << "\n";
    tav::symbols::DI_BldMainFrame window(data);
    tav::QtHost host(&window);
    tav::setHost(&host);
    InitInstance(window, argc > 1 ? argv[1] : "");
    const int status = app.exec();
    tav::setHost(nullptr);
    return status;
}
