// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The keyboard sensitivity setting.
#include "previous/basekit4/KbdSens4.h"

#include "previous/basekit4/SysSettings4.h"

namespace vq4 {

namespace {

int s_kbdSens = 0;

} // namespace

int GetKbdSens()
{
    if (s_kbdSens == 0)
        s_kbdSens = GetSysInt("KbdSens", 1);
    return s_kbdSens;
}

int IncKbdSens()
{
    if (s_kbdSens < 10) {
        ++s_kbdSens;
        SetSysInt("KbdSens", s_kbdSens);
    }
    return s_kbdSens;
}

int DecKbdSens()
{
    if (s_kbdSens > 1) {
        --s_kbdSens;
        SetSysInt("KbdSens", s_kbdSens);
    }
    return s_kbdSens;
}

int SetKbdSens(int value)
{
    if (s_kbdSens >= 1 && s_kbdSens <= 10) {
        s_kbdSens = value;
        SetSysInt("KbdSens", s_kbdSens);
    }
    return s_kbdSens;
}

namespace detail {

void resetKbdSens()
{
    s_kbdSens = 0;
}

} // namespace detail

} // namespace vq4
