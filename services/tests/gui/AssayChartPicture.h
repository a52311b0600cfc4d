// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the distillation-curve plot tests share: the application that the chart view needs
/// without a display, and the ink of a saved chart picture.
#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QString>

#include <string>

namespace tav::test {

/// Makes the application of the chart views once for the test binary.
inline void ensureChartApplication()
{
    if (QApplication::instance() != nullptr)
        return;
    static int argc = 1;
    static char name[] = "services_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

/// The dark pixels (lightness below 200) of every second row and column of a saved picture;
/// -1 when it cannot be read.
inline int chartPictureInk(const std::string& path)
{
    const QImage image(QString::fromStdString(path));
    if (image.isNull())
        return -1;
    int drawn = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            drawn += QColor(image.pixel(x, y)).lightness() < 200 ? 1 : 0;
    return drawn;
}

} // namespace tav::test
