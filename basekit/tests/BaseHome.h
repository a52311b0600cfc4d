// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Test fixture of the foundation library: a private home root with the settings store, folders
/// and every process-wide cache of settings and folders reset before and after each test.
#pragma once

#include "basekit/ProductDirs.h"
#include "basekit/SysSettings.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <string>

class BaseHome : public testing::Test
{
protected:
    BaseHome() { resetAll(); }
    ~BaseHome() override { resetAll(); }

    static void resetAll()
    {
        tav::useIniSettings();
        tav::resetSettingsCaches();
        FlushSysINIValues();
    }

    /// Points the work folder at a fresh folder of the home root; the job code is JOB1 unless
    /// given.
    std::string useWorkFolder(const std::string& jobCode = "JOB1")
    {
        const std::string work = m_home.makeDir("work");
        SetSysString("VQ5Directory", "DataFileDirectory", work);
        SetSysString("VQ5Directory", "DefJob", jobCode);
        ResetSysINIValues();
        return work;
    }

    tav::test::TempHome m_home;
};
