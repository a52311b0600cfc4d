// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The windows the rate fit shows while it runs (the wait cursor of an evaluation, the progress
/// window of the multi-start fit), installed by the window library; without it (a headless run)
/// the fit shows none.
#pragma once

#include <functional>
#include <string>

namespace vq4 {

struct RateFitWindowHooks
{
    std::function<void()> beginWait;
    std::function<void()> endWait;
    /// Opens the progress window with its message and the count that fills the bar.
    std::function<void(const std::string&, unsigned)> openProgress;
    /// Sets the bar to a count.
    std::function<void(unsigned)> setProgress;
    std::function<void()> closeProgress;
};

RateFitWindowHooks& rateFitWindows();

/// The wait cursor for the life of the object.
class RateFitWaitCursor
{
public:
    RateFitWaitCursor();
    ~RateFitWaitCursor();
    RateFitWaitCursor(const RateFitWaitCursor&) = delete;
    RateFitWaitCursor& operator=(const RateFitWaitCursor&) = delete;
};

/// The progress window for the life of the object.
class RateFitProgress
{
public:
    RateFitProgress(const std::string& message, unsigned total);
    ~RateFitProgress();
    RateFitProgress(const RateFitProgress&) = delete;
    RateFitProgress& operator=(const RateFitProgress&) = delete;
    void Set(unsigned count);
    unsigned GetCount() const { return m_count; }

private:
    unsigned m_count = 0;
};

} // namespace vq4
