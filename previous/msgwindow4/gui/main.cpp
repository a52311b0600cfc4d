// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The message-window program.
#include "previous/msgwindow4/gui/MsgWinApp.h"

int main(int argc, char** argv)
{
    return vq4::MsgWinApp::Run(argc, argv);
}
