// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The loop calculator unit.
#include "simulation/runcontrol/LoopCalc.h"

#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/flash/FlashSettings.h"
#include "engine/jobstate.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "services/network/NetworkServices.h"
#include "services/network/StreamUtilities.h"
#include "simulation/runcontrol/RecycleLoop.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

constexpr int FirstListed = 12;
constexpr int LastListed = 250;

/// The unit's inlet passed to its outlet unchanged.
void passThrough()
{
    scopy(1, 1, 1.0);
    if (sout)
        sout->defined[0] = 1;
}

/// The job's tolerances and iteration limit, replaced by the unit's while it runs and put back
/// however it ends.
class LoopSettings
{
public:
    LoopSettings()
        : ftol_(ftol)
        , ttol_(ttol)
        , ptol_(ptol)
        , htol_(htol)
        , vtol_(vtol)
        , loopmax_(loopmax)
    {}
    ~LoopSettings()
    {
        ftol = ftol_;
        ttol = ttol_;
        ptol = ptol_;
        htol = htol_;
        vtol = vtol_;
        loopmax = loopmax_;
    }
    LoopSettings(const LoopSettings&) = delete;
    LoopSettings& operator=(const LoopSettings&) = delete;

private:
    float ftol_, ttol_, ptol_, htol_, vtol_;
    std::int32_t loopmax_;
};

LoopCalcPass previousPass = nullptr;

void replaceWhenPositive(float& setting, float value)
{
    if (value > 0.0f)
        setting = value;
}

} // namespace

void setPreviousLoopCalcPass(LoopCalcPass pass)
{
    previousPass = pass;
}

void loop_calc()
{
    const bool previous = tav::previousEngineRules() && previousPass;
    if ((uspec[7] > 0.0f && !previous) || Dynamics != 0 || iauto == 2) {
        passThrough();
        return;
    }
    const short self = short(uspec[1]);
    {
        const LoopSettings saved;
        replaceWhenPositive(ftol, uspec[2]);
        replaceWhenPositive(ttol, uspec[3]);
        replaceWhenPositive(ptol, uspec[4]);
        replaceWhenPositive(htol, uspec[5]);
        replaceWhenPositive(vtol, uspec[6]);
        if (uspec[11] > 0.0f)
            loopmax = std::int32_t(uspec[11]);

        std::vector<short> list;
        for (int p = FirstListed; p <= LastListed; ++p) {
            const short id = short(uspec[p]);
            if (id > 0 && id != self)
                list.push_back(id);
        }
        // The listed units are calculated on the same working set: the unit's own parameters
        // are put back afterwards and its working set loaded again.
        std::array<float, 251> own {};
        std::copy(std::begin(uspec), std::end(uspec), own.begin());
        if (!list.empty())
            (void)(previous ? previousPass(list.data(), short(list.size()))
                            : LoopCalcIterate(list.data(), short(list.size())));
        std::copy(own.begin(), own.end(), std::begin(uspec));
        short notReady = 0;
        download(self, &notReady);
        passThrough();
    }
}
