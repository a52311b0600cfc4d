// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The crude-assay property record of a job component: contents, octane numbers and metals of a
/// petroleum pseudo-component; a value of 0 or below is not given.
#pragma once

#include <cstddef>

/// 52 floats; the slots with a meaning are named.
struct CRUDE_PROP
{
    float v[52];

    static constexpr int Sulfur = 0;     ///< weight %
    static constexpr int Aromatics = 1;  ///< liquid volume %
    static constexpr int Naphthenes = 2; ///< liquid volume %
    static constexpr int Olefins = 3;    ///< liquid volume %
    static constexpr int Ron = 4;        ///< research octane number, clear
    static constexpr int Mon = 6;        ///< motor octane number, clear
    static constexpr int Nitrogen = 16;  ///< weight %
    static constexpr int Carbon = 17;    ///< carbon residue, weight %
    static constexpr int Nickel = 18;    ///< ppm
    static constexpr int Vanadium = 19;  ///< ppm
};
static_assert(sizeof(CRUDE_PROP) == 208);

/// The crude-assay records by component position; null where a component has none. Owner:
/// component management, which loads them with the job's components.
extern CRUDE_PROP* crdp[200];

/// Slot k of component i's record; 0 when the component has no record.
float crudeValue(short i, int k);
