// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A previous job written from a tavjob description, with the previous engine started for it as
/// a user's session starts it: the job's components loaded into the engine, its flashes and
/// property routines behind the stream classes.
#pragma once

#include "platform/Files.h"
#include "previous/flowshapes4/tests/FlowSheetFixture.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"

#include <fstream>
#include <memory>
#include <string>

class StreamEngineJob : public PreviousFlowsheet
{
protected:
    ~StreamEngineJob() override { vq4::RellShutdown(); }

    /// Writes job JOB1 from the description's lines and starts the engine for it.
    void startJob(const std::string& lines)
    {
        const std::string path = m_home.path() + "/job.txt";
        std::ofstream(path) << "job JOB1\n" << lines;
        tav::test::writePreviousJob(tav::jobtool::readDescription(path));
        ASSERT_TRUE(tav::copyFile(TAV_PROGRAM_DIR "/DOROV.MSG", m_system + "/DOROV.MSG", false));
        vq4::RellStartup();
        ASSERT_EQ(vq4::GetNC(), GetCompArray()->GetSize());
    }

    /// The stored data of a stream, in internal units; null when nothing is stored.
    static std::unique_ptr<vq4::StreamDataArray> stored(unsigned recID)
    {
        vq4::StreamInput store(0);
        return std::unique_ptr<vq4::StreamDataArray>(store.LoadData(recID, 0, std::string()));
    }

    /// Stores an array of internal-unit values as a stream that is not drawn.
    static void store(vq4::StreamDataArray& data)
    {
        vq4::StreamInput s(2);
        s.StoreData(&data, 0, nullptr);
    }
};
