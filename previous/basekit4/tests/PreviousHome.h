// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Test fixture of the previous generation's libraries: a private home with the job importer's
/// profile chosen as that host chooses it ("vqImport.ini", section "Import"), every cache of
/// settings and folders of both generations reset before and after each test, and a job JOB1.
#pragma once

#include "basekit/Authority.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysSettings.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/SysSettings4.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <string>

class PreviousHome : public testing::Test
{
protected:
    PreviousHome() { reset(); }
    ~PreviousHome() override { reset(); }

    static void reset()
    {
        tav::useIniSettings();
        tav::resetSettingsCaches();
        FlushSysINIValues();
        vq4::resetSettings();
        vq4::ResetJobCFGValues();
        tav::resetAuthority();
        tav::headlessHost().clear();
    }

    /// The importer's profile, in ini or registry mode.
    void useProfile(bool registry = false)
    {
        vq4::SetCurINISectionName("Import");
        if (registry)
            tav::useRegistrySettings("Morvelle", "VQ4 Import");
        else
            tav::useIniSettings("vqImport.ini");
    }

    /// Work folder and job JOB1 under the home root.
    void useJob()
    {
        m_work = m_home.makeDir("work");
        tav::createDirectory(m_work + "/JOB1");
        SetSysString("VQ5Directory", "DataFileDirectory", m_work);
        SetSysString("VQ5Directory", "DefJob", "JOB1");
        ResetSysINIValues();
    }

    /// A system folder of the previous generation, recorded so that no question is asked, which
    /// is also the pool folder.
    std::string useSystemFolder()
    {
        m_system = m_home.makeDir("system");
        vq4::SetSysString("VQ4System", m_system);
        vq4::SetSysString("VQ4Pool", m_system);
        host().setFallbackAnswer(tav::IdNo);
        return m_system;
    }

    tav::HeadlessHost& host() { return tav::headlessHost(); }

    /// Whether any message shown so far contains the text.
    bool shown(const std::string& text) const
    {
        for (const std::string& line : tav::headlessHost().log())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    tav::test::TempHome m_home;
    std::string m_work;
    std::string m_system;
};
