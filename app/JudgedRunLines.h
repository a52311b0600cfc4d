// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run's progress lines say only what the run's verdict holds: a warning or error that a
/// unit's calculation prints is a judgement of the state that calculation read, which the run
/// may later find to be a failed unit's trial (its outlets not calculated, the units after it
/// waiting). Such lines wait until the run has judged its units, and only those the verdict
/// keeps are shown.
#pragma once

#include "platform/Host.h"

#include <string>
#include <vector>

namespace tav::app {

/// While it lives it stands in for the host: the message lines printed while a unit calculates
/// (tav::calculatingUnit) wait; every other call and line goes through at once. release(),
/// called once the run has judged its units, prints the waiting lines the run's warnings still
/// hold (tav::runWarnings), each once and in order, and any other waiting line that is no
/// warning or error; a warning or error the verdict took back is not shown. The sounds asked
/// for meanwhile (the run's end) are played then, in order. The destructor releases what still
/// waits and puts the host back.
class JudgedRunLines : public ForwardingHost
{
public:
    JudgedRunLines();
    ~JudgedRunLines() override;
    JudgedRunLines(const JudgedRunLines&) = delete;
    JudgedRunLines& operator=(const JudgedRunLines&) = delete;

    void release();

    void printMessage(std::string_view line) override;

protected:
    /// A sound asked for while it stands in waits with the lines: release() plays it through the
    /// host it stands in for, which keeps it among its sounds.
    int playWave(std::string_view /*file*/, unsigned /*flags*/) override { return 0; }
    void stopWave() override {}

private:
    std::vector<std::string> m_waiting;
};

} // namespace tav::app
