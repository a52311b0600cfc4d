// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The import scale factor.
#include "previous/dialogkit4/ImportScale4.h"

#include "basekit/SysKeys.h"
#include "previous/basekit4/SysSettings4.h"

namespace vq4 {

namespace {

// Caches the import scale in s_scale, where 0 means the setting must be read again; setting a
// factor updates both cache and setting.
constexpr int DefaultScale = 8;
int s_scale = 0; // 0: not read yet

} // namespace

int GetImportScaleFactor()
{
    if (s_scale == 0) {
        const int value = GetSysInt(GetImportScaleKey(), 0);
        s_scale = value > 0 ? value : DefaultScale;
    }
    return s_scale;
}

void SetImportScaleFactor(int factor)
{
    if (factor <= 0)
        factor = DefaultScale;
    // This call also loads the stored value, so an unchanged factor causes no write.
    if (factor == GetImportScaleFactor())
        return;
    s_scale = factor;
    if (factor == DefaultScale)
        RemoveSysKey(GetImportScaleKey());
    else
        SetSysInt(GetImportScaleKey(), factor);
}

void ResetImportScaleFactor()
{
    s_scale = 0;
}

} // namespace vq4
