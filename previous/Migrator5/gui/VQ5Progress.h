// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The add-on's progress window: the foundation's progress window (its template 223, its red bar
/// over yellow, its wait cursor and saved place "ProgDlg").
#pragma once

#include "basekit/gui/NkProgress.h"

class VQ5Progress : public NkProgress
{
public:
    using NkProgress::NkProgress;
};
