// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The window library's picture readers for the diagram.
#include "flowsheet/gui/DI_ImageLoader.h"

#include "basekit/gui/DI_PainterDC.h"
#include "flowsheet/DI_BitmapGraphic.h"
#include "resources/sharedres/gui/ResourceWidgets.h"

#include <QImage>

namespace tav {

void installQtImageLoader()
{
    setImageLoader([](const std::string& path) -> std::unique_ptr<Bitmap> {
        QImage image;
        if (!image.load(QString::fromStdString(path)))
            return nullptr;
        return fromQImage(std::move(image));
    });
    setResourceImageRenderer([](const res::ImageResource& image) {
        return fromQImage(res::renderImage(image).toImage());
    });
}

} // namespace tav
