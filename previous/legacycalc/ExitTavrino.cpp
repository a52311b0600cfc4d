// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The abort message of the previous engine and its fatal exit.
#include "previous/legacycalc/ExitTavrino.h"

#include "basekit/BaseStrings.h"
#include "basekit/MsgBoxes.h"
#include "platform/Host.h"
#include "platform/UserException.h"
#include "previous/legacycalc/RunControl.h"

#include <string>

namespace vq4 {

namespace {

/// The engine's message of its fatal exit.
constexpr short FatalExit = 1961;

} // namespace

unsigned& abandonedCommands()
{
    static unsigned count = 0;
    return count;
}

void ExitTavrino(int /*ignored*/)
{
    ++abandonedCommands();
    BeepMsgBox(43528, tav::MbOk, tav::MbIconWarning, 0);
    AfxThrowUserException();
}

short& fatalExitMessage()
{
    static short message = 0;
    return message;
}

void errexit()
{
    // Without the engine's message file (the start-up's fatal exit when it cannot open it) the
    // box says so, not a bare message number.
    std::string text = engineMessage(FatalExit);
    if (text == "Message " + std::to_string(FatalExit))
        text = "Fatal error: the calculation cannot go on; it is abandoned (the engine's "
               "message file DOROV.MSG of the program folder cannot be read).";
    BeepMsgBox(text, tav::MbOk, tav::MbIconWarning, 0);
    ProcessMessages();
    ExitTavrino(0);
}

} // namespace vq4
