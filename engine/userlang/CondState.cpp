// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The conditional-execution state of the user expression language.
#include "engine/userlang/CondState.h"

namespace {

// The state of one if level (1 the outer construct, 2 a construct inside one of its branches).
struct Level
{
    int count = 0;   // constructs of the current chain opened at this level
    int result = 0;  // last condition: 0 none, 1 true, 2 false
    int join = 0;    // how the next relation combines: 0 plain, 1 "||", 2 "&&"
    int inThen = 0;  // in the first branch
    int inElse = 0;  // in the second branch
    int taken = 0;   // a true branch has been acted upon
    int first = 0;   // the count at the first statement that took effect (0 none yet)
    int latched = 0; // no further statement of this level takes effect
};

Level s_outer, s_inner;
int s_nested = 0; // a construct inside a branch is open
int s_jump = 0;

// A statement of the level's construct is in a branch that is not taken.
bool skipped(const Level& l)
{
    return (l.count > 0 && l.result == 1 && l.inElse) ||
           (l.count > 0 && l.result == 2 && l.inThen) || (l.count > 1 && l.inElse && l.taken);
}

// The positions both levels share: the branch flags and the pending connective. The end of the
// then-branch selects the second branch of a nested construct, while the outer one clears both.
bool branchOrJoin(Level& l, int state, bool inner)
{
    switch (state) {
    case CondThenBegins:
    case CondThenBeginsBrace:
    case CondElseEnds:
    case CondElseEndsBrace:
        l.inThen = 1;
        l.inElse = 0;
        return true;
    case CondThenEnds:
    case CondThenEndsBrace:
        l.inThen = 0;
        l.inElse = inner ? 1 : 0;
        return true;
    case CondElseBegins:
    case CondElseBeginsBrace:
        l.inThen = 0;
        l.inElse = 1;
        return true;
    case CondOrSeen:
        l.join = 1;
        return true;
    case CondAndSeen:
        l.join = 2;
        return true;
    case CondRelationDone:
    case CondRelationAfterOr:
    case CondRelationAfterAnd:
        l.join = 0;
        return true;
    default:
        return false;
    }
}

// A statement that passed the branch tests: it takes effect in the construct of the chain whose
// first statement took effect (or when none has yet); a statement of a later construct of the
// chain latches the level.
bool firstOfChain(Level& l)
{
    if (l.count > 0 && l.first == 0) {
        l.first = l.count;
        return true;
    }
    if (l.count == l.first || l.first == 0)
        return true;
    l.latched = 1;
    return false;
}

} // namespace

void cond_state_update(int state, int token)
{
    if ((s_outer.inThen || s_outer.inElse) && state == CondIfKeyword) {
        s_nested = 1;
        ++s_inner.count;
        return;
    }
    if (s_nested == 1 && state == CondIfComplete && token != CondElseToken) {
        s_inner = Level {};
        s_nested = 0;
        return;
    }
    if (s_nested != 0) {
        if (state == CondIfComplete && token != CondElseToken) {
            s_inner.count = s_inner.result = s_inner.taken = 0;
            return;
        }
        (void)branchOrJoin(s_inner, state, true);
        return;
    }
    if (state == CondIfKeyword) {
        ++s_outer.count;
    } else if (state == CondIfComplete) {
        const int join = s_outer.join;
        s_outer = Level {};
        s_outer.join = join;
    } else {
        (void)branchOrJoin(s_outer, state, false);
    }
}

int cond_state_active()
{
    if (s_nested != 0) {
        if (skipped(s_inner))
            return 0;
        if (s_inner.count > 0 && s_inner.result == 1)
            s_inner.taken = 1;
        if (s_jump == 1)
            return 0;
        if (skipped(s_outer))
            return 0;
        if (s_outer.count > 0 && s_outer.result == 1)
            s_outer.taken = 1;
        return s_inner.latched != 1 && firstOfChain(s_inner) ? 1 : 0;
    }
    if (skipped(s_outer))
        return 0;
    if (s_outer.count > 0 && s_outer.result == 1)
        s_outer.taken = 1;
    return s_jump != 1 && s_outer.latched != 1 && firstOfChain(s_outer) ? 1 : 0;
}

void cond_state_relation(bool holds)
{
    Level& l = s_nested != 0 ? s_inner : s_outer;
    if (l.join == 1) {
        if (holds)
            l.result = 1;
    } else if (l.join == 2) {
        if (!holds)
            l.result = 2;
    } else {
        l.result = holds ? 1 : 2;
    }
}

void cond_state_set_jump(int pending)
{
    s_jump = pending;
}

int cond_state_jump()
{
    return s_jump;
}

void cond_state_reset()
{
    s_outer = Level {};
    s_inner = Level {};
    s_nested = 0;
    s_jump = 0;
}
