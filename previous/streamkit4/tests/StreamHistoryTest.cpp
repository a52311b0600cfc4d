// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Stream histories of a dynamic run (".SHI"/".SHR"): snapshots appended from the case's stream
/// store and from arrays, the stream list with its record counts, the snapshot at a time, the
/// shift of a stream's time stamps and the deletion of a stream's history.
#include "previous/streamkit4/StreamHistory.h"

#include "basekit/FileNames.h"
#include "basekit/NkIntVector.h"
#include "basekit/NkObArray.h"
#include "compdb/Environment.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "platform/CFile.h"
#include "platform/Files.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/jobdirs4/JobTolerances.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/streamkit4/tests/WaterEthanolJob.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

/// The stream history of a dynamic run in a job of water and ethanol.
class History : public vq4::test::WaterEthanolJob
{
protected:
    /// A snapshot of stream rec (user id user) at temperature T.
    static vq4::StreamDataArray snapshot(unsigned rec, int user, double T)
    {
        vq4::StreamDataArray data(rec, user, "S" + std::to_string(user));
        data.PutCompFlowRate(Water, 10.0);
        data.PutTemperature(T);
        return data;
    }
    static std::vector<double> timesOf(vq4::StreamHistory& h, unsigned rec)
    {
        std::vector<double> times;
        for (unsigned id : h.GetRecIDs()) {
            std::unique_ptr<vq4::StreamDataArray> r(h.LoadSnapshot(id));
            if (r && r->GetStreamID()->m_recID == rec)
                times.push_back(r->GetTimeValue());
        }
        return times;
    }
};

} // namespace

TEST_F(History, SnapshotsListCountsAndTheSnapshotAtATime)
{
    using namespace vq4;
    {
        // A stream of the case's store is appended from there; one without values gives 0.
        StreamInput store(CFile::modeReadWrite);
        StreamDataArray feed = snapshot(7, 3, 540.0);
        ASSERT_EQ(store.StoreData(&feed, 0, nullptr), 1);
    }
    StreamHistory h(".SHI", ".SHR", CFile::modeReadWrite);
    EXPECT_EQ(h.Add(7u, 1.0), 1);
    EXPECT_EQ(h.Add(99u, 1.0), 0);
    EXPECT_EQ(h.GetRecCount(), 1);
    StreamDataArray s7 = snapshot(7, 4, 550.0);
    EXPECT_EQ(h.Add(&s7, 2.0), 2);              // increasing record ids
    EXPECT_NEAR(s7.GetTimeValue(), 2.0, 1e-12); // the caller's array keeps its stamp
    StreamDataArray s8 = snapshot(8, 5, 600.0);
    EXPECT_EQ(h.Add(&s8, 2.5), 3);
    EXPECT_EQ(h.Add(&s7, 3.0), 4);

    // Stream 7 listed once with three records and the user id of its last; stream 8 once.
    std::unique_ptr<NkObArray> all(h.LoadStreamIDArray(0));
    ASSERT_EQ(all->GetSize(), 2);
    const auto* first = static_cast<const StreamID*>(all->GetAt(0));
    EXPECT_EQ(first->m_recID, 7u);
    EXPECT_EQ(first->m_userID, 4);
    EXPECT_EQ(HistoryPointCount(first), 3);
    EXPECT_EQ(HistoryPointCount(static_cast<const vq4::StreamID*>(all->GetAt(1))), 1);
    all->Empty();
    std::unique_ptr<NkObArray> several(h.LoadStreamIDArray(1));
    ASSERT_EQ(several->GetSize(), 1); // the single-point stream 8 is dropped
    EXPECT_EQ(static_cast<const StreamID*>(several->GetAt(0))->m_recID, 7u);
    several->Empty();

    // Between two snapshots the earlier, on one that one, before the first none; stream 8's
    // snapshot is never taken for stream 7.
    struct AtTime
    {
        double time;
        double temperature; ///< 0: none
    };
    for (const AtTime& c : std::vector<AtTime> {
             {2.7, 550.0}, {2.0, 550.0}, {1.0, 540.0}, {0.5, 0.0}, {99.0, 550.0}}) {
        std::unique_ptr<StreamDataArray> at(h.LoadTimeValueRec(7, c.time));
        if (c.temperature == 0.0) {
            EXPECT_EQ(at, nullptr) << c.time;
            continue;
        }
        ASSERT_NE(at, nullptr) << c.time;
        EXPECT_NEAR(at->GetTemperature(), c.temperature, 1e-9) << c.time;
        EXPECT_LE(at->GetTimeValue(), c.time);
    }
    EXPECT_EQ(h.LoadTimeValueRec(8, 2.4), nullptr);

    // Histories of one record each give an empty list with the flag.
    EXPECT_EQ(h.DeleteStream(7), 1);
    EXPECT_EQ(h.DeleteStream(7), 0);
    std::unique_ptr<NkObArray> none(h.LoadStreamIDArray(1));
    EXPECT_EQ(none->GetSize(), 0);
    h.Close();
    EXPECT_TRUE(tav::fileExists(GetJobPathPrefix() + "JOB1.SHI"));
    EXPECT_TRUE(tav::fileExists(GetJobPathPrefix() + "JOB1.SHR"));
}

TEST_F(History, TimeStampsShiftSoThatTheLatestBecomesTheNewTime)
{
    using namespace vq4;
    StreamHistory h(".SHI", ".SHR", CFile::modeReadWrite);
    // Times 1, 2, 3 moved to end at 10: 8, 9, 10 (delta 7).
    for (double t : {1.0, 2.0, 3.0}) {
        StreamDataArray s = snapshot(7, 1, 540.0);
        h.Add(&s, t);
    }
    // All negative: the latest is taken as 0, so -3, -1 moved to 5 give 2, 4.
    for (double t : {-3.0, -1.0}) {
        StreamDataArray s = snapshot(8, 2, 540.0);
        h.Add(&s, t);
    }
    EXPECT_EQ(h.ScootTimeValues(7, 10.0), 1);
    EXPECT_EQ(h.ScootTimeValues(8, 5.0), 1);
    EXPECT_EQ(timesOf(h, 7), (std::vector<double> {8.0, 9.0, 10.0}));
    EXPECT_EQ(timesOf(h, 8), (std::vector<double> {2.0, 4.0}));
    // A stream without time stamps (here: without records) changes nothing.
    EXPECT_EQ(h.ScootTimeValues(9, 1.0), 0);
    EXPECT_EQ(h.GetRecCount(), 5);
}
