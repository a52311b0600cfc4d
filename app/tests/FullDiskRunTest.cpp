// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// `VQ5 /R` on a file system that fills during the run, and under a file-size limit: the run
/// ends with the status of results not written, names the first write that failed with its
/// true cause (no space left on the device, or a file too large for the limit), whichever kind
/// of write met it (a record file, a kept case copied, the run summary, a report table), and
/// leaves every file of the job folder as it was before the run, byte for byte. The full file
/// system is a small one of its own (a memory file system mounted in a namespace of the test's
/// own), filled to a few kilobytes before the run.
#include "app/tests/BatchJobs.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using tav::test::FlashTrain;

class FullDiskRun : public tav::test::BatchJobs
{
};

/// Runs the job folder's copy `J` in `place` (a memory file system of `megabytes` with `left`
/// kilobytes free, or the folder itself when `left` is negative) under the file-size limit
/// `limit` (in blocks of 1024 bytes, "unlimited" for none); the sha256 of every file of the copy
/// before and after the run, the run's status and what it printed go to the folder `out`.
const char* const RunScript = R"(place=$1 job=$2 left=$3 out=$4 program=$5 limit=$6
set -e
if [ "$left" -ge 0 ]; then
    mount -t tmpfs -o size=1m tmpfs "$place"
fi
cp -a "$job" "$place/J"
if [ "$left" -ge 0 ]; then
    free=$(df -k "$place" | tail -1 | awk '{print $4}')
    head -c $(( (free - left) * 1024 )) /dev/zero > "$place/fill"
fi
sums() { ( cd "$place/J" && find . -type f | LC_ALL=C sort | xargs sha256sum ); }
sums > "$out/before"
set +e
# Through a pipe: the limit applies to the program's files, not to what it prints.
( trap '' XFSZ; ulimit -f "$limit"; "$program" /R "$place/J"; echo $? > "$out/status" ) 2>&1 |
    cat > "$out/run.txt"
sums > "$out/after"
)";

TEST_F(FullDiskRun, TheFirstFailedWriteIsNamedWithItsTrueCauseAndTheJobPutBack)
{
    const std::string probe = home.makeDir("probe");
    const bool canMount =
        std::system(("unshare -rm sh -c 'mount -t tmpfs tmpfs \"" + probe + "\"' >/dev/null 2>&1")
                        .c_str()) == 0;
    const struct
    {
        const char* name;
        int left;          ///< kilobytes left free on a memory file system; -1: the home's
        const char* limit; ///< the file-size limit in kilobytes
        const char* cause; ///< the cause the failed write names
        const char* other; ///< the cause it must not name
    } cases[] = {
        // The disk fills at the job's first records, at the copy of its last run's case, at the
        // run summary and at the report's tables: each write of its own kind.
        {"FullAtTheRecords", 8, "unlimited", "No space left on device", "File too large"},
        {"FullAtTheKeptCase", 40, "unlimited", "No space left on device", "File too large"},
        {"FullAtTheSummary", 64, "unlimited", "No space left on device", "File too large"},
        {"FullAtTheTables", 96, "unlimited", "No space left on device", "File too large"},
        // A file-size limit on a disk with room: the limit, not the disk.
        {"SizeLimitSmall", -1, "4", "File too large", "No space left on device"},
        {"SizeLimitLarger", -1, "8", "File too large", "No space left on device"},
    };
    const std::string job = writeJob("FULL", FlashTrain);
    home.writeFile("jobs/FULL/notes.md", "the user's notes\n");
    const std::string script = home.writeFile("run.sh", RunScript);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.left >= 0 && !canMount) {
            std::printf("[  SKIPPED ] %s: no memory file system can be mounted here\n", c.name);
            continue;
        }
        const std::string place = home.makeDir(std::string("place-") + c.name);
        const std::string out = home.makeDir(std::string("out-") + c.name);
        const std::string line = std::string(c.left >= 0 ? "unshare -rm " : "") + "sh \"" + script +
                                 "\" \"" + place + "\" \"" + job + "\" " + std::to_string(c.left) +
                                 " \"" + out + "\" \"" TAV_PROGRAM_DIR "/VQ5\" " + c.limit;
        ASSERT_EQ(run(line).status, 0) << line;
        std::string said, status, before, after;
        ASSERT_TRUE(tav::readFile(out + "/run.txt", said));
        ASSERT_TRUE(tav::readFile(out + "/status", status));
        ASSERT_TRUE(tav::readFile(out + "/before", before));
        ASSERT_TRUE(tav::readFile(out + "/after", after));
        EXPECT_EQ(std::atoi(status.c_str()), 6) << said;
        // The run's own line names the write and its cause, and no other cause.
        const std::size_t at = said.find("VQ5: Job FLASHTRAIN ");
        ASSERT_NE(at, std::string::npos) << said;
        const std::string verdict = said.substr(at, said.find('\n', at) - at);
        EXPECT_NE(verdict.find(place + "/J/"), std::string::npos) << verdict;
        EXPECT_NE(verdict.find(std::string(": ") + c.cause + "."), std::string::npos) << verdict;
        EXPECT_EQ(verdict.find(c.other), std::string::npos) << verdict;
        EXPECT_EQ(verdict.find("Input/output error"), std::string::npos) << verdict;
        EXPECT_NE(verdict.find("The job's files were put back as they were before the run."),
                  std::string::npos)
            << verdict;
        EXPECT_NE(before.find("notes.md"), std::string::npos);
        EXPECT_EQ(after, before) << said;
    }
}

} // namespace
