// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/kineticfit4/FitWindows.h"

namespace vq4 {

// Routes the fit's wait cursor and progress display to one shared set of callbacks, which
// constructors and destructors call in pairs. Each callback is tested first, so an unset one is
// skipped.
RateFitWindowHooks& rateFitWindows()
{
    static RateFitWindowHooks hooks;
    return hooks;
}

RateFitWaitCursor::RateFitWaitCursor()
{
    if (rateFitWindows().beginWait)
        rateFitWindows().beginWait();
}

RateFitWaitCursor::~RateFitWaitCursor()
{
    if (rateFitWindows().endWait)
        rateFitWindows().endWait();
}

RateFitProgress::RateFitProgress(const std::string& message, unsigned total)
{
    if (rateFitWindows().openProgress)
        rateFitWindows().openProgress(message, total);
}

RateFitProgress::~RateFitProgress()
{
    if (rateFitWindows().closeProgress)
        rateFitWindows().closeProgress();
}

void RateFitProgress::Set(unsigned count)
{
    // Stored before the hook test, so GetCount() also advances with no window installed.
    m_count = count;
    if (rateFitWindows().setProgress)
        rateFitWindows().setProgress(count);
}

} // namespace vq4
