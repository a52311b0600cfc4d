// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// placeholder
#include "app/CommandLine.h"

#include <gtest/gtest.h>
