// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Test support of the message, report and unit-conversion tests: a private engine message file
/// written from given texts, and a job folder made current with the job code set.
#pragma once

#include "engine/MessageFile.h"
#include "engine/jobpaths.h"
#include "engine/jobreset.h"
#include "testing/TempHome.h"

#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>

namespace tav::test {

/// Writes an engine message file of 81-byte records (texts blank-padded to 75 columns, the
/// remaining bytes blanks and CR LF) and opens it as the engine's message file.
class MessageFileFixture
{
public:
    MessageFileFixture(const TempHome& home, const std::map<int, std::string>& texts)
    {
        int last = 0;
        for (const auto& [n, text] : texts)
            last = n > last ? n : last;
        std::string bytes(std::size_t(last) * MsgRecordSize, ' ');
        for (int n = 1; n <= last; ++n)
            bytes.replace(std::size_t(n) * MsgRecordSize - 2, 2, "\r\n");
        for (const auto& [n, text] : texts)
            bytes.replace(std::size_t(n - 1) * MsgRecordSize, text.size(), text);
        m_path = home.writeFile("DOROV.MSG", bytes);
        fh_msg = short(::open(m_path.c_str(), O_RDONLY));
    }
    ~MessageFileFixture()
    {
        if (fh_msg >= 0)
            ::close(fh_msg);
        fh_msg = -1;
    }
    MessageFileFixture(const MessageFileFixture&) = delete;
    MessageFileFixture& operator=(const MessageFileFixture&) = delete;

private:
    std::string m_path;
};

/// Makes a job folder under the home, opens the job (its folder becomes current) and resets the
/// engine's job state afterwards.
class JobFolder
{
public:
    JobFolder(const TempHome& home, const std::string& code)
    {
        m_folder = home.makeDir("job");
        talk_infile((m_folder + "/" + code).c_str());
    }
    ~JobFolder()
    {
        tav::resetEngineJob();
        tav::resetJobPaths();
    }
    JobFolder(const JobFolder&) = delete;
    JobFolder& operator=(const JobFolder&) = delete;

    const std::string& folder() const { return m_folder; }
    std::string file(const std::string& name) const { return m_folder + "/" + name; }

private:
    std::string m_folder;
};

} // namespace tav::test
