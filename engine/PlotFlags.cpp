// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/PlotFlags.h"

unsigned char x_reverse = 0;
unsigned char y_reverse = 0;
