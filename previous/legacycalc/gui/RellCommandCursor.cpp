// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The wait cursor of the previous engine's interactive commands: the hourglass over the
/// current view for the whole command, set up by the window layer's install.
#include "basekit/gui/DocWindows.h"
#include "basekit/gui/NkScrollView.h"
#include "platform/qt/DocView.h"
#include "previous/basekit4/gui/WindowHelpers4.h"
#include "previous/legacycalc/RellCommandFrame.h"
#include "previous/legacycalc/gui/RellWindows.h"

#include <memory>
#include <vector>

namespace {

/// The cursors of the commands running, innermost last (a command's routine may run another).
std::vector<std::unique_ptr<vq4::MouseCursor>>& rellCursors()
{
    static std::vector<std::unique_ptr<vq4::MouseCursor>> cursors;
    return cursors;
}

NkScrollView* currentScrollView()
{
    CView* view = GetCurrentView();
    if (!view)
        return nullptr;
    if (auto* scroll = dynamic_cast<NkScrollView*>(static_cast<QWidget*>(view)))
        return scroll;
    return view->findChild<NkScrollView*>();
}

} // namespace

void vq4::InstallRellCommandCursor()
{
    vq4::SetRellCommandCursor(
        [] {
            rellCursors().push_back(
                std::make_unique<vq4::MouseCursor>(currentScrollView(), "IDC_WAIT", 0));
        },
        [] {
            if (!rellCursors().empty())
                rellCursors().pop_back();
        });
}
