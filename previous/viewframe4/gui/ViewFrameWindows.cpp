// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The install of the run view library's windows.
#include "previous/viewframe4/gui/ViewFrameWindows.h"

#include "previous/viewframe4/RunDoc.h"
#include "previous/viewframe4/gui/NkBaseView.h"
#include "previous/viewframe4/gui/NkSelAssembly.h"

namespace vq4 {

void InstallViewFrameWindows()
{
    InstallAssemblySelector();
    InstallAssemblyNamer();
    RegisterRunDocObject();
}

} // namespace vq4
