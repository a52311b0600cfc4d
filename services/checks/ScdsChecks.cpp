// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input check of the simultaneous-correction column: stages, feeds, pressures, the top and
/// bottom targets with their values and components, side draws, the adjusted target, the
/// outlets the products need, the initial profile option and the tray or packing hydraulics.
#include "engine/CompData.h"
#include "engine/flash/tpflash.h"
#include "engine/workset.h"
#include "services/checks/CheckParams.h"
#include "services/checks/UnitChecks.h"
#include "services/internals/TraySections.h"
#include "services/jobfiles/ColumnReactionFile.h"

#include <cmath>
#include <cstdlib>

using tav::checks::error;
using tav::checks::ip;
using tav::checks::p;
using tav::checks::parameterError;
using tav::checks::parameterWarning;
using tav::checks::warning;

namespace {

/// " Error: %s: the second section's weir height must be positive."
constexpr short SecondWeirNotPositive = 5820;
/// " Error: %s: it lies past the tray spacings of the flooding chart FLOOD.DAT."
constexpr short SpacingPastChart = 5821;

bool isComponent(short i)
{
    return i >= 1 && i <= nc;
}

/// The top target (code c, value T) against its table.
void checkTop(short c, float T)
{
    if (c == 0 && T != 0.0f)
        warning(129);
    // The target's value in its code's quantity (above 0, a temperature above 5 R, a fraction
    // below the whole) is the domain table's, named there by parameter.
    const bool valueRefused = tav::checks::refusedByTables(11);
    if (c == 1 && T <= 0.0f && !valueRefused)
        error(120);
    if (c == 2 && T >= 0.0f)
        warning(121);
    if (c == 3 && T <= 5.0f && !valueRefused)
        tav::checks::limitError(122, 5.0, 2);
    if (c > 3 && T <= 0.0f && !valueRefused)
        error(123);
    const bool component = c == 5 || c == 6 || c == 7 || c == 9 || c == 11 || c == 12;
    const int first = c == 9 ? 45 : 12;
    if (component && !isComponent(ip(first)) && !tav::checks::refusedByTables(first))
        error(124);
    if ((c == 6 || c == 7 || c == 8 || c == 12) && T >= 1.0f && !valueRefused)
        error(125);
    if (c == 9 && !isComponent(ip(46)))
        parameterError(126, 46);
    if (c >= 14 && c <= 17 && T <= 0.0f && !valueRefused)
        error(120);
}

/// The bottom target (code g, value B) against its table.
void checkBottom(short g, float B)
{
    if (g == 0 && B != 0.0f)
        warning(130);
    const bool valueRefused = tav::checks::refusedByTables(14);
    if (g == 1 && B <= 0.0f && !valueRefused)
        error(131);
    if (g == 2 && B <= 0.0f)
        warning(132);
    if (g == 3 && B <= 5.0f && !valueRefused)
        tav::checks::limitError(133, 5.0, 2);
    if (g > 3 && B <= 0.0f && !valueRefused)
        error(134);
    const bool component = g == 5 || g == 6 || g == 7 || g == 9 || g == 11 || g == 12;
    const int first = g == 9 ? 47 : 15;
    if (component && !isComponent(ip(first)) && !tav::checks::refusedByTables(first))
        error(135);
    if ((g == 6 || g == 7 || g == 8 || g == 12) && B >= 1.0f && !valueRefused)
        error(136);
    if (g == 9 && !isComponent(ip(48)))
        parameterError(137, 48);
}

/// One side draw: stage, its rate (the target of its draw kind), kind code and flow estimate
/// (the domain table holds both at or above 0). Returns 1 when it is there.
int checkDraw(short N, short stage, float rate, short code, float estimate, short s)
{
    if (stage < 0 || stage > N)
        error(138);
    if (stage <= 0)
        return 0;
    // The kind codes are the domain table's (draws 5 to 10 take the rates and ratios, -3 to 3,
    // alone); a draw on a stage with none is refused here.
    if (code == 0)
        error(2920);
    // A mole rate is its own estimate; the others start from a fifth of the feed.
    if (estimate == 0.0f && std::abs(code) != 2 && s == 0)
        warning(2921);
    if (!(rate > 0.0f))
        error(139);
    return 1;
}

/// Tray (h 1) or packing (h 2) hydraulics input.
void checkHydraulics(short N)
{
    const short h = ip(56);
    if (h != 1 && h != 2)
        return;
    // The first section's diameter, packed height and weir, the packing's area and voids are
    // the domain table's; a second section's and the values of one correlation are judged here.
    if (h == 1) {
        if (ip(150) > 0) {
            if (p(84) <= 0.0f)
                parameterError(3228, 84);
            if (p(152) <= 0.0f)
                parameterError(3230, 152);
            if (ip(150) > N)
                parameterError(3238, 150);
        }
        const short t = ip(153);
        if (t == 1)
            for (int k : {0, 1, 2, 4})
                if (p(156 + k) <= 0.0f)
                    error(short(3233 + k));
        if (t == 2)
            for (int k = 0; k < 4; ++k)
                if (p(182 + k) <= 0.0f)
                    error(short(3285 + k));
        if ((t == 0 || t == 2) && p(154) <= 0.0f)
            parameterError(3231, 154);
        return;
    }
    // The liquid passes (0: one) and the tray spacing (0: 2 ft) are the domain table's; a weir
    // stands below the tray above it.
    const float spacing = p(65) > 0.0f ? p(65) * 12.0f : 24.0f;
    if (p(173) >= spacing)
        parameterError(3241, 173);
    // The flooding chart's capacity (flooding methods 2 and 3) is read by the spacing: beyond the
    // chart's rows the lookup extends its edge, and the flooding means nothing.
    if (ip(61) >= 2) {
        const auto [fewest, most] = tav::floodChartSpacings();
        if (most > 0.0 && (spacing < fewest * (1.0 - 1e-6) || spacing > most * (1.0 + 1e-6)))
            parameterError(SpacingPastChart, 65);
    }
    if (ip(150) > 0) {
        if (p(84) <= 0.0f)
            parameterError(3228, 84);
        if (!(p(174) > 0.0f))
            parameterError(SecondWeirNotPositive, 174);
        else if (p(174) >= spacing)
            parameterError(3241, 174);
        if (ip(150) > N)
            parameterError(3238, 150);
    }
}

} // namespace

void ckscds()
{
    const short N = ip(2), s = ip(41), d = ip(8);
    // Feeds: one ordered list of ten stages.
    const int feedParams[10] = {3, 4, 5, 6, 7, 239, 240, 241, 242, 243};
    // The feeds' order from the top down is the domain table's (each feed stage below the one
    // before), refused there by name.
    int feeds = 0;
    for (int k = 0; k < 10; ++k) {
        const short f = ip(feedParams[k]);
        if (f > 0) {
            ++feeds;
            if (f > N)
                warning(108);
        }
        if (f < 0)
            error(108);
    }
    if (nsin < feeds || feeds == 0)
        error(109);

    const short c = ip(10), g = ip(13);
    if (tav::checks::outsideTablesUnnamed(10))
        error(116);
    if (c <= 0 && ip(3) != 1)
        warning(3255);
    if (tav::checks::outsideTablesUnnamed(8))
        error(115);
    const bool estimates = s != 1 && s != 6;
    if (estimates) {
        if (p(26) <= 0.0f)
            warning(117);
        // A reflux ratio below four asked gives the reflux estimate with the distillate's.
        if (p(27) <= 0.0f && c > 0 && !(c == 1 && p(11) > 0.0f && p(11) < 4.0f))
            warning(118);
        if (p(28) <= 0.0f)
            warning(119);
    }
    if (s == 1 && tav::checks::whole(uspec[0]) < 0)
        warning(4427);
    checkTop(c, p(11));

    if (tav::checks::outsideTablesUnnamed(13))
        error(127);
    if (g == 0) {
        bool bottomFeed = false;
        for (int k = 3; k <= 7; ++k)
            bottomFeed = bottomFeed || ip(k) == N;
        if (!bottomFeed)
            warning(3256);
    }
    if (nsin != feeds && nsin != feeds + (c > 0 ? 1 : 0) + (g > 0 ? 1 : 0))
        error(109);
    if (p(29) <= 10.0f && estimates)
        warning(128);
    checkBottom(g, p(14));
    if (c == 4 && g == 4)
        warning(143);

    // Side draws.
    int draws = 0;
    for (int k = 0; k < 4; ++k) {
        const short stage = ip(16 + 2 * k);
        const int there = checkDraw(N, stage, p(17 + 2 * k), ip(106 + k), p(110 + k), s);
        draws += there;
        if (there && stage == 1 && d == 3 && c != 14 && c != 15 && ichem != 0)
            warning(4453);
    }
    for (int k = 0; k < 6; ++k) {
        const int x = 214 + 4 * k;
        draws += checkDraw(N, ip(x), p(x + 1), ip(x + 2), p(x + 3), s);
    }

    // The adjusted target.
    if (ip(114) > 0) {
        if (ip(115) == 0 && (ip(116) < 1 || ip(116) > N))
            error(2931);
        if (ip(118) < 1)
            parameterError(2932, 118);
        if (ip(118) > 4 && ip(118) <= 10 && !isComponent(ip(119)) &&
            !tav::checks::refusedByTables(119))
            error(2933);
        if (p(120) == 0.0f)
            parameterError(2934, 120);
    }
    if (nsout < draws + (d > 1 ? 1 : 0) + 2)
        error(140);
    checkHydraulics(N);
    tav::checks::efficiencyFileError(ip(55), 55, "SCDS");
    tav::checks::profileFileErrors("SCDS", 41);
    tav::checks::ratingFileWarnings(ip(194), ip(2), "SCDS");
    // A reactive column: each reaction's stoichiometry balances in mass.
    if (p(52) > 0.0f)
        (void)chk_column_rxn_masbal(tav::checks::unitId());
}
