// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The memory status bar program.
#include "previous/memorymeter4/gui/MemoryApp.h"

int main(int argc, char** argv)
{
    return vq4::MemoryApp::Run(argc, argv);
}
