// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exception that abandons the current command once the user has been told why (a cancelled
/// command, an aborted calculation); the command loop catches it and shows nothing more.
#pragma once

#include "platform/Error.h"

class CUserException : public tav::Error
{
public:
    CUserException()
        : tav::Error("CUserException", "the command was abandoned")
    {}
};

/// Raises CUserException.
[[noreturn]] inline void AfxThrowUserException()
{
    throw CUserException();
}
