// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Tool bars from tool-bar resources.
#include "basekit/gui/NkToolBar.h"

#include "platform/WindowMessages.h"
#include "resources/sharedres/ResourceChain.h"
#include "resources/sharedres/gui/ResourceWidgets.h"

#include <QAction>
#include <QMainWindow>

namespace {
// Every button posts with this message number, so the receiver can tell commands from other
// messages; the command's own id travels as the first parameter.
constexpr unsigned kCommandMessage = 0x0111;
}

NkToolBar::NkToolBar(bool dockable)
    : m_dockable(dockable)
{}

bool NkToolBar::CreateCustomToolBar(QMainWindow* frame, unsigned toolBarId)
{
    const tav::res::ToolBarResource* bar = tav::res::findToolBar(toolBarId);
    // Nothing has been set or added yet, so after a failure the same bar can be created again with
    // another id.
    if (!frame || !bar)
        return false;
    setObjectName(QStringLiteral("toolbar%1").arg(toolBarId));
    QPixmap strip;
    // A missing bitmap is no failure: the strip stays null and the buttons show their text instead
    // of a picture.
    if (const tav::res::ImageResource* image = tav::res::findBitmap(toolBarId))
        strip = tav::res::renderImage(*image);
    setIconSize(QSize(bar->buttonWidth, bar->buttonHeight));
    int index = 0;
    for (unsigned id : bar->buttons) {
        if (id == 0) {
            addSeparator();
            continue;
        }
        QIcon icon;
        if (!strip.isNull())
            icon =
                QIcon(strip.copy(index * bar->buttonWidth, 0, bar->buttonWidth, bar->buttonHeight));
        // Counts pictures, not entries, because separators have none in the strip: with the
        // buttons A, B, 0, C the picture of C starts at 2 * buttonWidth.
        ++index;
        // The command's string is "prompt\ntip": the tip shows over the button.
        const std::string text = tav::res::loadString(id);
        // Without a line break the whole string serves as both tip and prompt, since substr(0,
        // npos) takes everything.
        const std::size_t nl = text.find('\n');
        QAction* action = addAction(
            icon, QString::fromStdString(nl == std::string::npos ? text : text.substr(nl + 1)));
        action->setData(id);
        action->setStatusTip(QString::fromStdString(text.substr(0, nl)));
        connect(action, &QAction::triggered, this,
                [id] { tav::postWindowMessage(kCommandMessage, long(id), 0); });
    }
    setMovable(m_dockable);
    setFloatable(m_dockable);
    setAllowedAreas(m_dockable ? Qt::AllToolBarAreas : Qt::TopToolBarArea);
    // The frame becomes the parent and deletes the bar, so the bar has to live on the heap.
    frame->addToolBar(Qt::TopToolBarArea, this);
    return true;
}
