// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The importer program: its command line, its math-error handling, and the program run as a
/// user runs it (offscreen, commands by number, answers scripted) converting a previous job.
#include "basekit/ProductDirs.h"
#include "basekit/Warnings.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/PPDataBase.h"
#include "platform/Files.h"
#include "platform/JobLock.h"
#include "previous/Migrator5/tests/ConvertedJobRuns.h"
#include "previous/VQ4/ImporterApp.h"
#include "previous/VQ4/ImporterCommandLine.h"
#include "previous/VQ4/MathErrors.h"
#include "previous/VQ4/tests/ImporterRun.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/compdb4/SelComp4.h"
#include "previous/compdbeditor4/EosConstants4.h"
#include "previous/flowshapes4/tests/FlowSheetFixture.h"
#include "previous/jobdirs4/JobSystem.h"
#include "previous/kineticfit4/AnalysisKeys.h"
#include "previous/kineticfit4/RateAnalysis.h"
#include "previous/kineticfit4/RateRegression.h"
#include "previous/kineticfit4/ReactionKinetics.h"
#include "previous/legacycalc/RecordAccess.h"
#include "testing/BackgroundProgram.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

/// Waits until no process holds the lock of the job at basePath (a killed session's may outlast
/// its exit status by a moment on a loaded machine of few cores): a blocking lock of the lock
/// file, given up after `seconds`. True when it is free (or there is no lock file).
bool jobLockReleased(const std::string& basePath, unsigned seconds)
{
    const int fd =
        ::open(tav::JobLock::lockFileOf(basePath).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return true;
    struct sigaction quiet
    {
    }, was {};
    quiet.sa_handler = [](int) {};
    sigemptyset(&quiet.sa_mask);
    ::sigaction(SIGALRM, &quiet, &was); // no SA_RESTART: the alarm ends the wait
    ::alarm(seconds);
    const bool free = ::flock(fd, LOCK_EX) == 0;
    ::alarm(0);
    ::sigaction(SIGALRM, &was, nullptr);
    ::close(fd); // lets the lock go
    return free;
}

/// The changes of the files of one folder as they happen (inotify).
class FolderWatch
{
public:
    explicit FolderWatch(const std::string& folder)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            ::inotify_add_watch(m_fd, folder.c_str(),
                                IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO |
                                    IN_MOVED_FROM | IN_DELETE | IN_ATTRIB);
    }
    ~FolderWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;
    bool watching() const { return m_fd >= 0; }
    /// Waits up to `ms` for a change; true when one came (those waiting are all taken).
    bool changed(int ms)
    {
        pollfd p {m_fd, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0)
            return false;
        alignas(inotify_event) char buffer[4096];
        while (::read(m_fd, buffer, sizeof buffer) > 0) {
        }
        return true;
    }

private:
    int m_fd;
};

struct LineCase
{
    const char* name;
    const char* line;
    const char* job;
    const char* caseCode;
};

class CommandLine : public PreviousHome, public testing::WithParamInterface<LineCase>
{
};

// Options set in their order, upper-case letters only, at least four characters (a job made
// current brings its base case).
TEST_P(CommandLine, SetsJobAndCase)
{
    SetJobCode("JOB0");
    vq4::SetCaseCode("CASE0");
    ApplyImporterCommandLine(GetParam().line);
    EXPECT_EQ(GetJobCode(), GetParam().job);
    EXPECT_EQ(vq4::GetCaseCode(), GetParam().caseCode);
}

INSTANTIATE_TEST_SUITE_P(
    Importer,
    CommandLine,
    testing::Values(LineCase {"JobThenCase", "/J:PLANT1 /C:CASE2", "PLANT1", "CASE2"},
                    LineCase {"LowerCaseIgnored", "/j:PLANT1", "JOB0", "CASE0"},
                    LineCase {"TooShortIgnored", "/J: /C:", "JOB0", "CASE0"},
                    LineCase {"LaterWins", "/C:X /J:A /X:Y junk /J:B", "B", "B"}),
    [](const auto& i) { return std::string(i.param.name); });

class MathErrorsTest : public PreviousHome
{
protected:
    MathErrorsTest()
    {
        useJob();
        SetSysString("Misc", "Warnings", "Yes");
        tav::resetWarnings();
    }
    ~MathErrorsTest() override { tav::resetWarnings(); }
    std::string warnings() const
    {
        std::string text;
        tav::readFile(GetJobPathPrefix() + "WARNINGS.TXT", text);
        for (const auto& f : tav::findFiles(m_work + "/JOB1", "*"))
            if (f.find("WARN") != std::string::npos || f.find(".WRN") != std::string::npos)
                tav::readFile(m_work + "/JOB1/" + f, text);
        return text;
    }
};

// The handled results: acos and asin beyond 1 give the largest float by the argument's side,
// log, log10 and sqrt of a negative number its negative; pow keeps the library's result; each
// error is reported with its kind, function and arguments.
TEST_F(MathErrorsTest, HandledResultsAndTheirWarnings)
{
    EXPECT_EQ(tav::checkedAcos(2.0), 3.4028234663852886e+38);
    EXPECT_EQ(tav::checkedAsin(-3.0), -3.4028234663852886e+38);
    EXPECT_EQ(tav::checkedLog(-1.0), -3.4028234663852886e+38);
    EXPECT_EQ(tav::checkedLog10(-1.0), -3.4028234663852886e+38);
    EXPECT_EQ(tav::checkedSqrt(-4.0), -3.4028234663852886e+38);
    EXPECT_EQ(tav::checkedSqrt(4.0), 2.0) << "no error, no change";
    EXPECT_TRUE(std::isnan(tav::checkedPow(-8.0, 1.0 / 3.0))) << "pow keeps the library's result";
    const std::string text = warnings();
    EXPECT_NE(text.find("Math Argument Domain error generated by a call to acos<2.000000>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Math Argument Domain error generated by a call to pow<-8.000000, "
                        "0.333333>"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("sqrt<4.000000>"), std::string::npos);
    EXPECT_STREQ(MathErrorTypeName(6), "Partial Loss of Significance");
}

using vq4::test::runImporter;

/// The number written after @p label and any spaces in @p text: the characters of a number (sign,
/// digits, point, exponent) that follow the first occurrence of the label followed by one; empty
/// if there is none. (A plain search: a regular expression costs the test binary more to compile
/// than all its other checks of the output.)
std::string numberAfter(const std::string& text, const std::string& label)
{
    for (auto at = text.find(label); at != std::string::npos; at = text.find(label, at + 1)) {
        const auto from = text.find_first_not_of(' ', at + label.size());
        if (from == std::string::npos)
            break;
        const auto to = std::min(text.find_first_not_of("-+0123456789.eE", from), text.size());
        if (to > from)
            return text.substr(from, to - from);
    }
    return {};
}

/// The number of nearly black pixels of a picture below a line.
int darkPixelsBelow(const std::string& path, int top)
{
    QImage image(QString::fromStdString(path));
    int n = 0;
    for (int y = top; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40 ? 1 : 0;
        }
    return n;
}

/// The number of pixels of a picture in a colour.
int pixelsOf(const std::string& path, QRgb colour)
{
    QImage image(QString::fromStdString(path));
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
    return n;
}

using vq4::test::ImporterFlashJob;

class ImporterProgram : public PreviousFlowsheet
{
protected:
    explicit ImporterProgram(const char* description = ImporterFlashJob)
    {
        m_target = m_home.makeDir("target");
        vq4::SetSysString("VQ4SYSTEM", TAV_PROGRAM_DIR);
        vq4::SetSysString("VQ4WORK", m_work);
        FlushSysINIValues();
        m_description = m_home.writeFile("flash.txt", description);
        tav::test::writePreviousJob(tav::jobtool::readDescription(m_description));
        // The case's flowsheet file, which the program reads.
        vq4::StoreLoadedFSheet();
        vq4::DeleteLoadedFSheet();
    }
    /// The run's output tells that the current job was converted, and the converted job's
    /// files are in the target folder.
    void expectConverted(const std::string& out) const
    {
        EXPECT_NE(out.find("box: The current VQ4 job is converted to VQ5 format."),
                  std::string::npos)
            << out;
        for (const char* name : {"JOB1.vqx", "JOB1.STR", "JOB1.EQS", "JOB1.EGU"})
            EXPECT_TRUE(tav::fileExists(m_target + "/JOB1/" + name)) << name << "\n" << out;
    }
    std::string m_target;
    std::string m_description;
};

// "VQ4 /W:.. /J:JOB1 /C:JOB1" with the script: the target chosen (43937), the current job
// converted (43940); the program shows the converted drawing and says it is converted.
TEST_F(ImporterProgram, ConvertsTheCurrentJobByCommandNumber)
{
    const std::string picture = m_home.path() + "/flowsheet.png";
    const std::string script = m_home.writeFile(
        "script.txt", "directory " + m_target + "\ncommand 43937\ncommand 43940\nflowsheet-png " +
                          picture + "\n");
    std::string out;
    ASSERT_EQ(runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 0)
        << out;
    expectConverted(out);
    // The drawing is on the picture: the symbols' black frames, streams and ID texts below the
    // view's tool bar (the empty view shows only its grey grid there).
    EXPECT_GT(darkPixelsBelow(picture, 80), 1500) << picture;
}

// The job is read from the work folder it was opened from (the command line's /W:), whatever
// the importer's VQ4WORK setting holds: missing, as in a new user's settings, or naming another
// folder, both commands convert the job opened, and the converted job runs.
TEST_F(ImporterProgram, ConvertsTheJobOfItsWorkFolderWhateverTheSettingSays)
{
    const std::string elsewhere = m_home.makeDir("elsewhere");
    int n = 0;
    for (const std::string& setting : {std::string(), elsewhere})
        for (const char* command : {"43940", "43939"}) {
            SCOPED_TRACE("VQ4WORK \"" + setting + "\", command " + command);
            m_target = m_home.makeDir("target" + std::to_string(++n));
            vq4::SetSysString("VQ4WORK", setting);
            vq4::SetSysString("vq5WorkDirectory", "");
            FlushSysINIValues();
            const std::string script =
                m_home.writeFile("script.txt", "directory " + m_target +
                                                   "\ncommand 43937\ncommand " + command + "\n");
            std::string out, log;
            ASSERT_EQ(runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out),
                      0)
                << out;
            expectConverted(out);
            EXPECT_EQ(vq4::test::runVQ5Batch(m_home.path(), m_target + "/JOB1", log), 0) << log;
        }
}

// The case converted again with the overwrite declined (the current case's command and every
// case's; the script's answer before the command or after it): the job converted before keeps
// its drawing byte for byte, the user is told that
// nothing was converted, and the importer's run fails instead of exiting 0 without a word.
TEST_F(ImporterProgram, ADeclinedOverwriteSaysSoAndFailsTheRun)
{
    const std::string first =
        m_home.writeFile("first.txt", "directory " + m_target + "\ncommand 43937\ncommand 43940\n");
    std::string out;
    ASSERT_EQ(runImporter(m_home.path(), first, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 0)
        << out;
    const std::string vqx = m_target + "/JOB1/JOB1.vqx";
    std::string drawing;
    ASSERT_TRUE(tav::readFile(vqx, drawing));
    struct Case
    {
        const char* command;
        std::string says;
        bool answerAfter; ///< the answer follows the command it answers
    };
    const std::string caseKept =
        "box: The current VQ4 job is not converted to VQ5 format: the case " + vqx +
        " already there is kept as it was";
    const Case cases[] = {
        {"43940", caseKept, false},
        {"43939",
         "box: The current VQ4 job is not converted to VQ5 format: the job folder " + m_target +
             "/JOB1 already there is kept as it was.",
         false},
        {"43940", caseKept, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + (c.answerAfter ? " answered after" : ""));
        vq4::SetSysString("vq5WorkDirectory", "");
        FlushSysINIValues();
        const std::string script = m_home.writeFile(
            "script.txt",
            "directory " + m_target + "\ncommand 43937\n" +
                (c.answerAfter ? std::string("command ") + c.command + "\nanswer No\n"
                               : std::string("answer No\ncommand ") + c.command + "\n"));
        EXPECT_EQ(runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 1)
            << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        EXPECT_EQ(out.find("is converted to VQ5 format"), std::string::npos) << out;
        std::string kept;
        ASSERT_TRUE(tav::readFile(vqx, kept));
        EXPECT_TRUE(kept == drawing) << "the converted job's drawing changed";
    }
}

// The case converted again over its converted job, which VQ5 ran meanwhile (the script answers
// Yes to the question whether to overwrite it), by the current case's command and
// by every case's: what the run left under the case's name and as its results (the report, its
// tables, the run summary, the last run's snapshot) goes with the old case, the user's own file
// stays, and the new job runs.
TEST_F(ImporterProgram, AConversionOverARunJobLeavesNoResultOfTheOldRun)
{
    const std::string job = m_target + "/JOB1/";
    const char* const leftByTheRun[] = {"JOB1.doc", "STREAMS.CSV", "ErrSum.Txt", "JOB1_Last.STR"};
    std::string out, log;
    for (const char* command : {"43940", "43939"}) {
        SCOPED_TRACE(command);
        const std::string script = m_home.writeFile(
            "script.txt", "directory " + m_target + "\ncommand 43937\ncommand " + command + "\n");
        vq4::SetSysString("vq5WorkDirectory", "");
        FlushSysINIValues();
        ASSERT_EQ(runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 0)
            << out;
        ASSERT_EQ(vq4::test::runVQ5Batch(m_home.path(), job, log), 0) << log;
        for (const char* name : leftByTheRun)
            ASSERT_TRUE(tav::fileExists(job + name)) << name;
        m_home.writeFile("target/JOB1/NOTES.TXT", "the user's own notes\n");
        const std::string again = m_home.writeFile(
            "again.txt",
            "directory " + m_target + "\nanswer Yes\ncommand 43937\ncommand " + command + "\n");
        ASSERT_EQ(runImporter(m_home.path(), again, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 0)
            << out;
        EXPECT_NE(out.find("box: A job folder "), std::string::npos) << out;
        expectConverted(out);
        for (const char* name : leftByTheRun)
            EXPECT_FALSE(tav::fileExists(job + name)) << name << " of the old run is left";
        EXPECT_TRUE(tav::fileExists(job + "NOTES.TXT"));
        ASSERT_EQ(vq4::test::runVQ5Batch(m_home.path(), job, log), 0) << log;
        EXPECT_TRUE(tav::fileExists(job + "STREAMS.CSV"));
    }
}

// A converted file that cannot be written (a folder where the stream file goes): the run fails
// naming the file and saying the job is not converted, and the case's drawing of the earlier
// conversion stays.
TEST_F(ImporterProgram, AFileOfTheConversionThatCannotBeWrittenFailsTheRun)
{
    const std::string script = m_home.writeFile(
        "script.txt", "directory " + m_target + "\ncommand 43937\ncommand 43940\n");
    const std::string job = m_target + "/JOB1/";
    std::string out;
    ASSERT_EQ(runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 0)
        << out;
    std::string drawing;
    ASSERT_TRUE(tav::readFile(job + "JOB1.vqx", drawing));
    ASSERT_TRUE(tav::deleteFile(job + "JOB1.STR"));
    m_home.makeDir("target/JOB1/JOB1.STR");
    m_home.writeFile("target/JOB1/JOB1.STR/kept", "a file that keeps the folder\n");
    const std::string again = m_home.writeFile(
        "again.txt", "directory " + m_target + "\nanswer Yes\ncommand 43937\ncommand 43940\n");
    EXPECT_EQ(runImporter(m_home.path(), again, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 1)
        << out;
    // Refused before anything is written: the folder is no file of a job.
    EXPECT_NE(out.find("box: The current VQ4 job is not converted to VQ5 format: job JOB1 in " +
                       m_target + "/JOB1 cannot be written: its file " + job +
                       "JOB1.STR is a folder, not a regular file."),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("is converted to VQ5 format"), std::string::npos) << out;
    std::string after;
    ASSERT_TRUE(tav::readFile(job + "JOB1.vqx", after));
    EXPECT_EQ(after, drawing);
}

// The drawing cut short when the conversion writes it at its end (a limit on the size of the
// files the program writes, between the largest other file of a conversion and the drawing; the
// drawing of the document's creation, still empty, is written whole), by the current case's
// command and by every case's: the run fails naming the drawing and does not say the job is
// converted; the current case's conversion leaves no drawing.
TEST_F(ImporterProgram, ADrawingNotWrittenWholeFailsTheRun)
{
    namespace fs = std::filesystem;
    // A conversion into another folder gives the sizes: the drawing is the largest file it
    // writes (the old job's files copied beside it among them).
    const std::string twin = m_home.makeDir("twin");
    std::string out;
    const std::string twinScript =
        m_home.writeFile("twin.txt", "directory " + twin + "\ncommand 43937\ncommand 43940\n");
    ASSERT_EQ(runImporter(m_home.path(), twinScript, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 0)
        << out;
    std::uintmax_t drawing = 0, others = 0;
    for (const auto& e : fs::directory_iterator(twin + "/JOB1")) {
        if (!e.is_regular_file())
            continue;
        std::uintmax_t& largest = e.path().filename() == "JOB1.vqx" ? drawing : others;
        largest = std::max(largest, std::uintmax_t(e.file_size()));
    }
    ASSERT_GT(drawing, others + 1024) << "no size limit stops the drawing alone";
    const rlim_t limit = rlim_t((drawing + others) / 2);
    const std::string vqx = m_target + "/JOB1/JOB1.vqx";
    // The limit's signal ignored by the caller for the program, or left to the program (a
    // conversion refused writes nothing, so the next finds the target as the first did).
    const std::pair<const char*, bool> runs[] = {
        {"43940", true}, {"43940", false}, {"43939", true}};
    for (const auto& [command, callerIgnores] : runs) {
        SCOPED_TRACE(std::string(command) + (callerIgnores ? "" : ", the signal left as it is"));
        vq4::SetSysString("vq5WorkDirectory", "");
        FlushSysINIValues();
        const std::string script = m_home.writeFile(
            "script.txt", "directory " + m_target + "\ncommand 43937\ncommand " + command + "\n");
        // The limit and the ignored signal pass to the program: a write past the limit fails.
        rlimit kept {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &kept), 0);
        rlimit lowered = kept;
        lowered.rlim_cur = limit;
        const auto handler = std::signal(SIGXFSZ, callerIgnores ? SIG_IGN : SIG_DFL);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
        const int status =
            runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out);
        setrlimit(RLIMIT_FSIZE, &kept);
        std::signal(SIGXFSZ, handler);
        EXPECT_EQ(status, 1) << out;
        EXPECT_NE(out.find("box: The diagram file " + vqx + " cannot be written."),
                  std::string::npos)
            << out;
        EXPECT_EQ(out.find("is converted to VQ5 format"), std::string::npos) << out;
        if (std::string(command) == "43940") {
            EXPECT_NE(out.find("box: The current VQ4 job is not converted to VQ5 format: " + vqx +
                               ": the drawing is not written whole"),
                      std::string::npos)
                << out;
            EXPECT_FALSE(tav::fileExists(vqx)) << out;
        } else {
            EXPECT_NE(out.find("box: Failed to convert case JOB1 in job JOB1 to VQ5 format."),
                      std::string::npos)
                << out;
        }
    }
}

// The program driven through its own menus by the mouse, as a user drives it: Import > Choose
// VQ5 Work Directory and Convert Current Job convert the job; Calculate > Sizing > Trays (a
// submenu on the way) answers that the job has no such equipment; Job > New Job makes the job
// typed into its dialog. The files are on disk and the program ends with 0.
TEST_F(ImporterProgram, ItsOwnMenusChosenByTheMouseConvertAJobAndMakeANewOne)
{
    const std::string script =
        m_home.writeFile("script.txt", "directory " + m_target +
                                           "\n"
                                           "choose Import>Choose VQ5 Work "
                                           "Directory...\n"
                                           "choose Import>Convert Current "
                                           "Job\n"
                                           "choose Calculate>Sizing>Trays...\n"
                                           "choose Job>New Job...\n"
                                           "dialog New Job Name\n"
                                           "set 1074 NEWONE\n"
                                           "click OK\n");
    std::string out;
    ASSERT_EQ(runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 0)
        << out;
    expectConverted(out);
    EXPECT_NE(out.find("box: Please select the right equipment type."), std::string::npos) << out;
    EXPECT_TRUE(tav::fileExists(m_work + "/NEWONE/VQ4JOB.CFG")) << out;
    // A path the menus do not have fails the run, naming it.
    const std::string wrong = m_home.writeFile("wrong.txt", "choose Job>No Such Item\n");
    EXPECT_EQ(runImporter(m_home.path(), wrong, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 1);
    EXPECT_NE(out.find("choose Job>No Such Item: no such item"), std::string::npos) << out;
}

// All cases (43939), the progress window pictured; a second run answered No changes nothing.
TEST_F(ImporterProgram, ConvertsAllCasesWithItsProgressWindow)
{
    const std::string picture = m_home.path() + "/progress.png";
    const std::string script = m_home.writeFile(
        "script.txt", "directory " + m_target + "\nprogress-png " + picture + "\ncommand 43939\n");
    std::string out;
    ASSERT_EQ(runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 0)
        << out;
    EXPECT_NE(out.find("box: The current VQ4 job is converted to VQ5 format."), std::string::npos)
        << out;
    EXPECT_TRUE(tav::fileExists(m_target + "/JOB1/JOB1.vqx")) << out;
    // The bar is filled red to its end: every step was reported.
    QImage image(QString::fromStdString(picture));
    ASSERT_FALSE(image.isNull()) << picture;
    EXPECT_GT(pixelsOf(picture, qRgb(255, 0, 0)), 1000) << picture;
    EXPECT_EQ(pixelsOf(picture, qRgb(255, 255, 0)), 0) << "no yellow rest of the bar";
}

// A system folder without one of the table's symbol files: the program names the file, makes no
// job, leaves the old job as it was and exits with 1.
TEST_F(ImporterProgram, AMissingSymbolFileMakesNoJob)
{
    const std::string sys = m_home.makeDir("sys");
    tav::createDirectory(sys + "/Symbols");
    for (const std::string& f : tav::findFiles(TAV_PROGRAM_DIR "/Symbols", "*.sym"))
        if (f != "mixer_1.sym")
            tav::copyFile(TAV_PROGRAM_DIR "/Symbols/" + f, sys + "/Symbols/" + f, false);
    vq4::SetSysString("VQ4SYSTEM", sys);
    vq4::SetSysString("vq5WorkDirectory", m_target);
    FlushSysINIValues();
    std::string before;
    tav::readFile(m_work + "/JOB1/JOB1.WFS", before);
    // The system folder is the previous generation's own ("VQ4System"): the question whether to
    // record the program's folder instead is answered No.
    const std::string script = m_home.writeFile("script.txt", "answer No\ncommand 43940\n");
    std::string out;
    EXPECT_EQ(runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 1)
        << "the failed conversion fails the run\n"
        << out;
    EXPECT_NE(out.find("box: Symbol file missing: " + sys + "/Symbols/mixer_1.sym!"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("converted to VQ5 format"), std::string::npos) << out;
    EXPECT_FALSE(tav::fileExists(m_target + "/JOB1/JOB1.vqx"));
    std::string after;
    tav::readFile(m_work + "/JOB1/JOB1.WFS", after);
    EXPECT_EQ(after, before);
}

// The component database editor's constants regressions open their sheet on the selected
// component with its title (the sheet cancelled: nothing stored); the neutral-file import asks
// for its file (none given: nothing read). Neither says it is not available.
TEST_F(MathErrorsTest, ComponentRegressionsAndNeutralImport)
{
    LoadCOMPDB();
    const unsigned id = 62;
    vq4::SetSelCompID(id);
    const std::string name = GetCOMPDB()->GetCompName(id);
    std::vector<std::string> titles;
    vq4::EditorRegressSheetRunner() = [&](vq4::RegressESDSAFTSheet& sheet) {
        titles.push_back(sheet.title());
        return 2;
    };
    std::unique_ptr<NkCOMPDBArray> before(GetCOMPDB()->LoadPPData(id));
    host().clear();
    EXPECT_TRUE(OnImporterCommand(43752));
    EXPECT_TRUE(OnImporterCommand(43753));
    EXPECT_TRUE(OnImporterCommand(43037));
    vq4::EditorRegressSheetRunner() = nullptr;
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0], "Regress ESD Constants for " + name + " < 62 >");
    EXPECT_EQ(titles[1], "Regress SAFT Constants for " + name + " < 62 >");
    for (const auto& box : host().boxes())
        EXPECT_EQ(box.text.find("not available"), std::string::npos) << box.text;
    std::unique_ptr<NkCOMPDBArray> after(GetCOMPDB()->LoadPPData(id));
    ASSERT_TRUE(before && after);
    EXPECT_TRUE(*after == *before);
    vq4::EmptySelComp();
}

// The command table: an ignored number does nothing, a command whose library is not carried
// says so, an unknown number is not taken.
TEST_F(MathErrorsTest, CommandsByNumber)
{
    host().clear();
    EXPECT_TRUE(OnImporterCommand(43288));
    EXPECT_TRUE(host().boxes().empty());
    EXPECT_TRUE(OnImporterCommand(43780));
    ASSERT_EQ(host().boxes().size(), 1u);
    EXPECT_EQ(host().boxes()[0].text, "Command 43780 is not available in this installation.");
    EXPECT_FALSE(OnImporterCommand(12345));
    // The program's calculator (42940) is started from the system folder, where none is.
    host().clear();
    EXPECT_TRUE(OnImporterCommand(42940));
    bool told = false;
    for (const auto& box : host().boxes())
        told = told || box.text.find("Failed to load the Tavrino Calculator") == 0;
    EXPECT_TRUE(told);
    // The run view's seam: command 1965 goes to it once it is filled.
    host().clear();
    EXPECT_TRUE(OnImporterCommand(1965));
    EXPECT_EQ(host().boxes().size(), 1u) << "no run view yet";
    int opened = 0;
    setImporterRunViewLink({[&] { return ++opened > 0; }});
    EXPECT_TRUE(OnImporterCommand(1965));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(host().boxes().size(), 1u);
    setImporterRunViewLink({});
}

// The job opened in the importer (43289) shows the run view of its flowsheet; Run All (43134)
// from that view runs the flowsheet as the current program runs the same flowsheet, and the
// view's exchanger module (43227) is reached: the drum's
// outlets at its 655 R and 20 psia, the divider's 70/30 split, the mixer's and the whole
// flowsheet's component balances, checked by hand.
TEST_F(ImporterProgram, AJobOpenedShowsItsRunViewWhoseRunAllRunsTheJob)
{
    const std::string picture = m_home.path() + "/runview.png";
    const std::string script = m_home.writeFile(
        "script.txt", "command 43289\nwindow-png " + picture + "\ncommand 43134\ncommand 43227\n");
    std::string out;
    ASSERT_EQ(runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 0)
        << out;
    // The view is pictured with the flowsheet drawn in it.
    QImage image(QString::fromStdString(picture));
    ASSERT_FALSE(image.isNull()) << out;
    EXPECT_GT(darkPixelsBelow(picture, 60), 500) << picture;
    // The exchanger design module (43227) is reached from the view too; the job has no
    // exchanger for it.
    EXPECT_NE(out.find("box: There is no exchanger unit"), std::string::npos) << out;
    EXPECT_EQ(out.find("SYSTEM ERROR"), std::string::npos) << out;

    vq4::SystemStartup(0);
    std::map<short, vq4::STREAM_REC> s;
    for (short id = 1; id <= 6; ++id)
        ASSERT_EQ(vq4::Get_Stream_Rec(&s[id], id), 0) << id;
    vq4::SystemShutdown();
    EXPECT_NEAR(s[3].temperature, 655.0f, 1e-3) << out;
    EXPECT_NEAR(s[4].temperature, 655.0f, 1e-3);
    EXPECT_NEAR(s[3].pressure, 20.0f, 1e-4);
    EXPECT_GT(s[3].total_flow, 1.0f) << "the drum makes vapour at 655 R and 20 psia";
    EXPECT_GT(s[4].total_flow, 1.0f) << "and liquid";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("component " + std::to_string(i));
        const double feed = s[1].comp_flow[i];
        EXPECT_NEAR(s[5].comp_flow[i], 0.7 * s[4].comp_flow[i], 1e-4 * s[4].total_flow);
        EXPECT_NEAR(s[6].comp_flow[i], 0.3 * s[4].comp_flow[i], 1e-4 * s[4].total_flow);
        EXPECT_NEAR(s[2].comp_flow[i], feed + s[5].comp_flow[i], 2e-3 * s[2].total_flow);
        EXPECT_NEAR(s[3].comp_flow[i] + s[6].comp_flow[i], feed, 2e-3 * s[1].total_flow)
            << "the feed leaves as vapour and product";
    }
    // The same flowsheet written by tavjob and run by the current program gives the same
    // streams.
    const std::string twin = m_home.path() + "/twin";
    const std::string env = "TAVRINO_HOME=\"" + m_home.path() + "\" ";
    ASSERT_EQ(std::system((env + "\"" TAV_PROGRAM_DIR "/tavjob\" \"" + m_description + "\" \"" +
                           twin + "\" > /dev/null 2>&1")
                              .c_str()),
              0);
    const int status = std::system(
        (env + "\"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + twin + "/JOB1.vqx\" > /dev/null 2>&1")
            .c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The current job's stream file: one stream record after the other.
    std::string bytes;
    ASSERT_TRUE(tav::readFile(twin + "/JOB1.STR", bytes));
    std::map<short, SBUFFER> current;
    for (std::size_t at = 0; at + sizeof(SBUFFER) <= bytes.size(); at += sizeof(SBUFFER)) {
        SBUFFER r;
        std::memcpy(&r, bytes.data() + at, sizeof r);
        current[r.id] = r;
    }
    for (short id = 2; id <= 6; ++id) {
        SCOPED_TRACE("stream " + std::to_string(id));
        ASSERT_EQ(current.count(id), 1u);
        const SBUFFER& c = current.at(id);
        // The mixer is the previous engine's (the job does not draw it as a plug-in): its
        // outlet is flashed at the inlets' enthalpy as the current mixer's is.
        EXPECT_NEAR(s[id].temperature, c.temperature, 0.05);
        EXPECT_NEAR(s[id].pressure, c.pressure, 1e-3);
        for (int i = 0; i < 2; ++i)
            EXPECT_NEAR(s[id].comp_flow[i], c.comp_flow[i], 2e-3 * c.total_flow + 1e-4);
    }
}

// A dynamic job: a time switch run for 10 minutes in steps of 1, recording both outlets, the
// switch and a snapshot at 5 minutes.
class ImporterDynamicProgram : public ImporterProgram
{
protected:
    ImporterDynamicProgram()
        : ImporterProgram("job JOB1\ncomponents 62\nmodel 3 3\n"
                          "stream 1 T 560 P 100 flows 100\n"
                          "unit 1 TSWT in 1 out 2 3 set 2=0 3=5 5=5 6=10\n"
                          "dynamic\nsegment 10 step 1\nrecord streams 2 3\nrecord units 1\n"
                          "record times 5\n")
    {}
};

// The program's session (the job loaded and saved by the previous engine) and its conversion
// (43937, 43940) carry the job's dynamic mode on the case's talk file, and its schedule and
// record set-up byte for byte.
TEST_F(ImporterDynamicProgram, TheConvertedJobKeepsItsDynamicModeAndSchedule)
{
    std::string schedule, setup;
    ASSERT_TRUE(tav::readFile(m_work + "/JOB1/JOB1.SCH", schedule));
    ASSERT_TRUE(tav::readFile(m_work + "/JOB1/JOB1.REC", setup));
    const std::string script = m_home.writeFile(
        "script.txt", "directory " + m_target + "\ncommand 43937\ncommand 43940\n");
    std::string out;
    ASSERT_EQ(runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 0)
        << out;
    EXPECT_NE(out.find("box: The current VQ4 job is converted to VQ5 format."), std::string::npos)
        << out;
    const std::string job = m_target + "/JOB1/";
    std::string talk, convertedSchedule, convertedSetup;
    ASSERT_TRUE(tav::readFile(job + "JOB1.TLK", talk)) << out;
    EXPECT_NE(talk.find("62"), std::string::npos) << "the component list is kept\n" << talk;
    EXPECT_NE(talk.find("1   0.00000e+00   1.00000e+00   1.00000e+01"), std::string::npos)
        << "dynamic, no time yet, steps of 1 and 10 minutes\n"
        << talk;
    ASSERT_TRUE(tav::readFile(job + "JOB1.SCH", convertedSchedule));
    ASSERT_TRUE(tav::readFile(job + "JOB1.REC", convertedSetup));
    EXPECT_TRUE(convertedSchedule == schedule);
    EXPECT_TRUE(convertedSetup == setup);
}

// The rate regression reached through the importer: the job's run view (43289) offers command
// 43240, whose main menu loads an analysis file, performs the regression through its dialogs'
// controls, plots the result and reports it. The analysis: water decaying by first order, n = 10
// exp(-k t) lbmol, k = A exp(-E / (R T)) with A = 17700 1/h, E = 14409 Btu/lbmol, R = 1.987
// Btu/(lbmol R) (k = 0.1 1/h at 600 R and 0.3 1/h at 660 R), measured every half hour over 8 h; the
// regression starts from 10 A and 0.8 E and returns both within 1 %.
TEST_F(ImporterProgram, TheRateRegressionOfTheRunViewRegressesAnAnalysisFile)
{
    constexpr double trueA = 17700.0, trueE = 14409.0;
    const std::string file = m_home.path() + "/decay.rra";
    {
        vq4::RawRateRegObj analysis;
        analysis.m_name = "Decay";
        for (const double temperature : {600.0, 660.0}) {
            const double k = trueA * std::exp(-trueE / (1.987 * temperature));
            NkObList columns;
            // Time (h), temperature and the amount of water (lbmol), as described on the column
            // sheet in the first units of each kind: the temperature in degrees F.
            const int kinds[3] = {1, 2, 5};
            for (int c = 0; c < 3; ++c) {
                auto* column = new vq4::RawColumnObj;
                column->m_kind = kinds[c];
                column->m_component = c == 2 ? 62 : 0;
                column->m_unitCategory = vq4::RateColumnUnitCategory(kinds[c]);
                auto* segment = new vq4::RawColSegmentObj("a.csv", 17);
                segment->m_keys.InitSequentialValues(0, 1);
                for (int i = 0; i <= 16; ++i)
                    segment->m_values[i] = c == 0   ? 0.5 * i
                                           : c == 1 ? temperature - 459.67
                                                    : 10.0 * std::exp(-k * 0.5 * i);
                column->m_segments.AddTail(segment);
                columns.AddTail(column);
            }
            analysis.AppendExperiment(new vq4::RawExperimentObj(1, "", columns, "a.csv", -1, 0, -1,
                                                                14.696, -1, 1.0, 0, 0));
        }
        vq4::ReactionKineticsRecord record;
        record.components.push_back({62, -1.0, 1.0, 0.0, 0.0, 0.0});
        record.components.push_back({134, 1.0, 0.0, 0.0, 0.0, 0.0});
        vq4::StoreReactionKinetics(analysis.m_settings, 1, record);
        const auto key = [&](int k, int v) {
            analysis.m_settings.LoadIntObj(vq4::AnalysisKeyRecord(k), v);
        };
        const auto real = [&](int k, double v) {
            analysis.m_settings.LoadFloatObj(vq4::AnalysisKeyRecord(k), v, 0);
        };
        key(vq4::KeyReactionCount, 1);
        key(vq4::KeyMode, 2);
        key(vq4::KeySamplings, 2);
        real(vq4::KeyDeltaTime, 0.002);
        real(vq4::KeyFunctionTolerance, 1e-12);
        real(vq4::KeyVariablesTolerance, 1e-12);
        // A and E of reaction 1: initial values and bounds.
        const double rows[2][5] = {{0, 0, 10.0 * trueA, 1e3, 1e9},
                                   {1, 0, 0.8 * trueE, 5000.0, 30000.0}};
        for (auto* v :
             {&analysis.m_paramNames, &analysis.m_paramReactions, &analysis.m_paramComponents})
            v->ChangeSize(2);
        for (auto* v :
             {&analysis.m_initialValues, &analysis.m_lowerBounds, &analysis.m_upperBounds})
            v->ChangeSize(2);
        for (int i = 0; i < 2; ++i) {
            analysis.m_paramNames[i] = int(rows[i][0]);
            analysis.m_paramReactions[i] = int(rows[i][1]);
            analysis.m_initialValues[i] = rows[i][2];
            analysis.m_lowerBounds[i] = rows[i][3];
            analysis.m_upperBounds[i] = rows[i][4];
        }
        key(vq4::KeyParameterCount, 2);
        analysis.m_filePath = file;
        ASSERT_EQ(analysis.Save(), 1);
    }
    const auto op = [](int n) { return std::to_string(vq4::RateMenuOperationControl(n)); };
    const std::string report = m_home.path() + "/report.png";
    const std::string menu = "dialog Rate Regression Main Menu\n";
    const std::string script = m_home.writeFile(
        "script.txt", "command 43289\ncommand 43240\n" + menu + "click " + op(2) + "\nfile " +
                          file + "\n" + menu + "click " + op(9) +
                          "\ndialog Select Experiment<s>\ncheck 4866 *\nclick 998\n"
                          "dialog Select Independent and Dependent Variables\n"
                          "check 4873 Time\ncheck 4873 Temperature\n"
                          "check 4873 Component value\ncheck 4874 Component value\n"
                          "click 998\n" +
                          menu + "click " + op(10) + "\n" + menu + "answer Yes\nclick " + op(11) +
                          "\ndialog Rate Regression Report\ndialog-png " + report + "\nclose\n" +
                          menu + "click 999\n");
    std::string out;
    // The multi-start's random numbers from the tests' seed.
    ASSERT_EQ(runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out,
                          "TAVRINO_RATEFIT_SEED=7"),
              0)
        << out;
    // The regressed parameters as the result box tells them.
    const std::string a = numberAfter(out, "A<rxn> of reaction 1 =");
    const std::string e = numberAfter(out, "E<rxn> of reaction 1 =");
    ASSERT_FALSE(a.empty()) << out;
    ASSERT_FALSE(e.empty()) << out;
    EXPECT_NEAR(std::stod(a), trueA, 0.01 * trueA) << out;
    EXPECT_NEAR(std::stod(e), trueE, 0.01 * trueE) << out;
    EXPECT_NE(out.find("Standard deviation is"), std::string::npos) << out;
    // The plot and the report came after the regression (whose evaluations let the script's
    // lines through): neither found the regression missing, and the report's question followed
    // the result box.
    EXPECT_EQ(out.find("Please do regression first"), std::string::npos) << out;
    const auto result = out.find("box: A<rxn> of reaction 1");
    const auto question = out.find("box: Include the regressed dependent variable in your report?");
    ASSERT_NE(question, std::string::npos) << out;
    EXPECT_LT(result, question) << out;
    EXPECT_EQ(out.find("VQ4:"), std::string::npos) << "every script line carried out\n" << out;
    // The regressed curves' plot was shown and closed with the module; the report (with the
    // data table) was shown in its window until the script closed it.
    EXPECT_GT(darkPixelsBelow(report, 60), 200) << report;
}

} // namespace

// A job another program has open (here this test, holding the job's lock as a first importer
// or a window does) is refused by the importer by name before anything of it is read or
// written, and opens again once the holder lets go.
// A job or case named with a folder ("../ELSEWHERE", an absolute path) would open and write
// files outside the work folder: refused by name before anything is written anywhere.
TEST_F(ImporterProgram, AJobOrCaseNamedWithAFolderIsRefused)
{
    const std::string script = m_home.writeFile(
        "script.txt", "directory " + m_target + "\ncommand 43937\ncommand 43940\n");
    const std::string outside = m_home.path() + "/ELSEWHERE";
    for (const std::string& named :
         {std::string("/J:../ELSEWHERE /C:CASE"), "/J:" + outside + " /C:CASE",
          std::string("/J:JOB1 /C:../X")}) {
        SCOPED_TRACE(named);
        std::string out;
        EXPECT_EQ(runImporter(m_home.path(), script, "/W:" + m_work + " " + named, out), 1) << out;
        EXPECT_NE(out.find("are named without a folder"), std::string::npos) << out;
        EXPECT_FALSE(std::filesystem::exists(outside));
        EXPECT_FALSE(std::filesystem::exists(m_work + "/../ELSEWHERE"));
        EXPECT_FALSE(std::filesystem::exists(m_work + "/X"));
        EXPECT_FALSE(tav::fileExists(m_target + "/JOB1/JOB1.vqx"));
    }
}

TEST_F(ImporterProgram, AJobOpenInAnotherProgramIsRefusedByName)
{
    const std::string job = m_work + "/JOB1";
    std::map<std::string, std::string> before;
    for (const auto& entry : std::filesystem::directory_iterator(job))
        if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
            tav::readFile(entry.path().string(), before[entry.path().filename().string()]);
    tav::JobLock lock;
    std::string why;
    ASSERT_TRUE(lock.take(job + "/JOB1", why)) << why;
    const std::string script = m_home.writeFile(
        "script.txt", "directory " + m_target + "\ncommand 43937\ncommand 43940\n");
    std::string out;
    EXPECT_EQ(runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 1)
        << out;
    EXPECT_NE(out.find("Job JOB1 cannot be opened: it is open in another program (process " +
                       std::to_string(::getpid()) + ")."),
              std::string::npos)
        << out;
    std::map<std::string, std::string> after;
    for (const auto& entry : std::filesystem::directory_iterator(job))
        if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
            tav::readFile(entry.path().string(), after[entry.path().filename().string()]);
    EXPECT_EQ(after, before) << "the refused importer touched the job";
    EXPECT_FALSE(tav::fileExists(m_target + "/JOB1/JOB1.vqx"));
    lock.release();
    ASSERT_EQ(runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 0)
        << out;
    expectConverted(out);
}

namespace {

/// The files of a folder (hidden ones aside) with their bytes; none when there is no folder.
std::map<std::string, std::string> convertedFiles(const std::string& folder)
{
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
            tav::readFile(entry.path().string(), files[entry.path().filename().string()]);
    return files;
}

} // namespace

// The conversion killed at its first, second, ... step of writing the converted job (SIGKILL,
// as by a crash): the converted job's folder then opens (its lock taken, as VQ5 takes it) with
// no file of the conversion or with every file as a whole conversion writes it, never a mix.
// The drawing carries the converting program's process number: it is compared by its length
// (the numbers' digits aside: a process number of a loaded machine may have a few digits more
// than the first conversion's), a drawing cut short or mixed differs by far more, and a job
// found whole runs without the window.
TEST_F(ImporterProgram, AConversionKilledAtAnyFileStepLeavesTheConvertedJobWhole)
{
    const std::string script = m_home.writeFile(
        "script.txt", "directory " + m_target + "\ncommand 43937\ncommand 43940\n");
    const std::string converted = m_target + "/JOB1";
    std::string out;
    ASSERT_EQ(runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 0)
        << out;
    expectConverted(out);
    const std::map<std::string, std::string> whole = convertedFiles(converted);
    ASSERT_GT(whole.size(), 4u);
    const auto unlikeWhole = [&](const std::map<std::string, std::string>& now) {
        std::string unlike;
        for (const auto& [name, bytes] : whole) {
            const auto it = now.find(name);
            const bool same = it != now.end() &&
                              (name == "JOB1.vqx"
                                   ? std::abs(double(it->second.size()) - double(bytes.size())) < 64
                                   : it->second == bytes);
            if (!same)
                unlike += " " + name;
        }
        for (const auto& [name, bytes] : now)
            if (!whole.count(name))
                unlike += " " + name + " (not written by a whole conversion)";
        return unlike;
    };
    int step = 1, none = 0, all = 0;
    for (; step < 400; ++step) {
        std::filesystem::remove_all(converted);
        const int status = runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1",
                                       out, "TAV_TEST_KILL_AT_FILE_STEP=" + std::to_string(step));
        if (status != -1 && status != 128 + SIGKILL)
            break; // a conversion that got through every step
        tav::JobLock lock;
        std::string why;
        if (std::filesystem::exists(converted))
            ASSERT_TRUE(lock.take(converted + "/JOB1", why)) << why;
        const std::map<std::string, std::string> now = convertedFiles(converted);
        const std::string unlike = unlikeWhole(now);
        std::string found;
        for (const auto& [name, bytes] : now)
            found += " " + name + " (" + std::to_string(bytes.size()) + " bytes)";
        EXPECT_TRUE(now.empty() || unlike.empty())
            << "killed at step " << step << ": " << now.size() << " of the " << whole.size()
            << " files:" << found << "; unlike a whole conversion:" << unlike << "\n"
            << lock.recovered() << "\n"
            << out;
        lock.release();
        none += now.empty() ? 1 : 0;
        if (!now.empty() && unlike.empty()) {
            ++all;
            const std::string run = m_home.path() + "/run.log";
            const int ran = std::system(("TAVRINO_HOME=\"" + m_home.path() +
                                         "\" \"" TAV_PROGRAM_DIR "/VQ5\" \"" + converted +
                                         "\" /R > \"" + run + "\" 2>&1")
                                            .c_str());
            std::string log;
            tav::readFile(run, log);
            EXPECT_TRUE(WIFEXITED(ran) && WEXITSTATUS(ran) == 0) << log;
        }
    }
    EXPECT_GT(step, 5) << "the conversion wrote in too few steps to be a test";
    EXPECT_LT(step, 400);
    EXPECT_GT(none, 0);
    EXPECT_EQ(none + all, step - 1);
    EXPECT_EQ(unlikeWhole(convertedFiles(converted)), "") << out;
}

// Every file of the previous job given a second name out of its folder (a user's backup made
// by hard links) and its lock file a second name of the user's notes: a session of the
// importer that opens the job (43289), runs it (43134), saves its results (43200) and writes
// its case back as it ends writes the job's files as files of their own, and each of the
// user's files keeps every byte; so does a session killed at one of its file steps, and
// the next opener that puts its change back.
TEST_F(ImporterProgram, ARunAndItsSaveReachNoUsersFileThroughAnotherName)
{
    namespace fs = std::filesystem;
    const std::string job = m_work + "/JOB1", mine = m_home.path() + "/mine";
    const std::string script =
        m_home.writeFile("script.txt", "command 43289\ncommand 43134\ncommand 43200\n");
    std::string out;
    ASSERT_EQ(runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1", out), 0) << out;
    for (const char* kill : {"", "TAV_TEST_KILL_AT_FILE_STEP=40"}) {
        SCOPED_TRACE(*kill ? kill : "a whole session");
        std::map<std::string, std::string> users;
        fs::remove_all(mine);
        fs::create_directories(mine);
        for (const auto& [name, bytes] : convertedFiles(job)) {
            ASSERT_EQ(::link((job + "/" + name).c_str(), (mine + "/" + name).c_str()), 0) << name;
            users[mine + "/" + name] = bytes;
        }
        ASSERT_GT(users.size(), 4u);
        const std::string notes = mine + "/notes.txt",
                          lock = tav::JobLock::lockFileOf(job + "/JOB1");
        std::ofstream(notes, std::ios::binary) << "the user's notes\n";
        users[notes] = "the user's notes\n";
        fs::remove(lock);
        ASSERT_EQ(::link(notes.c_str(), lock.c_str()), 0);
        const int status =
            runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1", out, kill);
        if (!*kill)
            EXPECT_EQ(status, 0) << out;
        else
            EXPECT_TRUE(status == -1 || status == 128 + SIGKILL) << "not killed: " << status;
        {
            tav::JobLock opener;
            std::string why;
            EXPECT_TRUE(jobLockReleased(job + "/JOB1", 10)) << "the killed session's lock stays";
            const bool taken = opener.take(job + "/JOB1", why);
            EXPECT_TRUE(taken) << why;
        }
        for (const auto& [path, bytes] : users) {
            std::string now;
            EXPECT_TRUE(tav::readFile(path, now) && now == bytes) << path << " changed\n" << out;
        }
    }
}

// The previous job run by the importer (43289 opens it, 43134 runs all its units, the program's
// end writes its case back) killed at file steps sampled over the whole session (SIGKILL, as
// by a crash). The session writes the job in three changes (the opening brings the case to
// this version, the run, the end's write-back), each whole: the job's next opener (its lock
// taken) says which state it found, puts back a change that was cut, leaves another job's files
// and a user's in the folder as they were, and the job then runs to the files that one session
// never killed leaves (or two, when the cut session's run had been made whole). The flowsheet
// has a recycle (the divider's stream 5 back to the mixer): a run that starts from a cut run's
// put-back state converges from another guess, so its stream and equipment records are
// compared by the streams' values, each within a hundredth of its own flow (a second whole
// session moves the recycle's flows by 3e-4 of their own, a run from a cut one's put-back state
// by up to 2e-3: the recycle's convergence, not the file's bytes; a lost unit result or a
// stream left uncalculated moves them by far more), and every other file byte for byte but the
// folder's list of warnings and its settings, which the program's start writes before the job's
// first change (a killed session's warnings may stay in the list, which is appended outside the
// job's change).
TEST_F(ImporterProgram, ARunKilledAtItsFileStepsLeavesThePreviousJobWhole)
{
    namespace fs = std::filesystem;
    const std::string job = m_work + "/JOB1", kept = m_home.path() + "/kept";
    const std::string script = m_home.writeFile("script.txt", "command 43289\ncommand 43134\n");
    const char* const others[] = {"plant-data.txt", "JOB2.SR", "JOB2.TLK", "JOB1_notes.txt"};
    for (const char* name : others)
        std::ofstream(job + "/" + name, std::ios::binary) << name << " as the user left it\n";
    const std::map<std::string, std::string> before = convertedFiles(job);
    fs::remove_all(kept);
    fs::copy(job, kept, fs::copy_options::recursive);
    const auto restore = [&] {
        fs::remove_all(job);
        fs::copy(kept, job, fs::copy_options::recursive);
    };
    const auto differences = [](const std::map<std::string, std::string>& a,
                                const std::map<std::string, std::string>& b, bool records = true) {
        std::string names;
        for (const auto& [name, bytes] : a)
            if (!b.count(name) ||
                (b.at(name) != bytes && (records || (name != "JOB1.SR" && name != "JOB1.ER" &&
                                                     name != "WARNINGS" && name != "TVRNJOB.CFG"))))
                names += " " + name;
        for (const auto& [name, bytes] : b)
            if (!a.count(name))
                names += " " + name + " (new)";
        return names;
    };
    std::string out;
    ASSERT_EQ(runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1", out), 0) << out;
    const std::map<std::string, std::string> after = convertedFiles(job);
    ASSERT_NE(differences(before, after), "") << "the run changed nothing\n" << out;
    for (const char* name : others)
        ASSERT_EQ(after.at(name), before.at(name)) << name;
    // A second session goes on from the first one's results.
    ASSERT_EQ(runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1", out), 0) << out;
    const std::map<std::string, std::string> again = convertedFiles(job);
    // The job's streams as the engine reads them (the program's start and end write the case
    // back: read last).
    const auto streams = [] {
        std::map<short, vq4::STREAM_REC> s;
        vq4::SystemStartup(0);
        for (short id = 1; id <= 6; ++id)
            EXPECT_EQ(vq4::Get_Stream_Rec(&s[id], id), 0) << id;
        vq4::SystemShutdown();
        return s;
    };
    restore();
    ASSERT_EQ(runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1", out), 0) << out;
    const std::map<short, vq4::STREAM_REC> whole = streams();
    ASSERT_GT(whole.at(3).total_flow, 1.0f) << "the drum makes vapour";
    int step = 1, kills = 0;
    for (; step < 100000; step = step < 6 ? step + 1 : step * 3 / 2) {
        restore();
        const int status = runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1", out,
                                       "TAV_TEST_KILL_AT_FILE_STEP=" + std::to_string(step));
        if (status != -1 && status != 128 + SIGKILL)
            break; // a session that got through every step
        ++kills;
        std::string said;
        {
            tav::JobLock lock;
            std::string why;
            // On a loaded machine of few cores the killed session's lock may outlast its exit
            // status by a moment: the opener waits for it, as a user would, for up to 10 s.
            ASSERT_TRUE(jobLockReleased(job + "/JOB1", 10))
                << "killed at step " << step << ": its lock stays";
            const bool taken = lock.take(job + "/JOB1", why);
            ASSERT_TRUE(taken) << why;
            said = lock.recovered();
            EXPECT_TRUE(said.find("the job is opened as it was before") != std::string::npos ||
                        said.find("the job is opened as it left them") != std::string::npos)
                << "killed at step " << step << ": " << said;
            EXPECT_FALSE(fs::exists(job + "/.JOB1.change")) << "killed at step " << step;
            const std::map<std::string, std::string> now = convertedFiles(job);
            for (const char* name : others)
                EXPECT_EQ(now.count(name) ? now.at(name) : "(gone)", before.at(name))
                    << "killed at step " << step;
        }
        ASSERT_EQ(runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1", out), 0)
            << "killed at step " << step << "\n"
            << out;
        const std::map<std::string, std::string> rerun = convertedFiles(job);
        EXPECT_TRUE(differences(after, rerun, false).empty() ||
                    differences(again, rerun, false).empty())
            << "killed at step " << step
            << ": unlike one whole session:" << differences(after, rerun, false)
            << "; unlike two:" << differences(again, rerun, false) << "; its opener said: " << said;
        const std::map<short, vq4::STREAM_REC> ran = streams();
        for (const auto& [id, w] : whole) {
            const vq4::STREAM_REC& r = ran.at(id);
            const double tolerance = 1e-2 * std::max(double(w.total_flow), 1e-6);
            EXPECT_NEAR(r.total_flow, w.total_flow, tolerance)
                << "stream " << id << ", step " << step;
            for (int i = 0; i < 2; ++i)
                EXPECT_NEAR(r.comp_flow[i], w.comp_flow[i], tolerance)
                    << "stream " << id << ", component " << i + 1 << ", step " << step;
            EXPECT_NEAR(r.temperature, w.temperature, 0.01) << "stream " << id;
            EXPECT_NEAR(r.pressure, w.pressure, 1e-4) << "stream " << id;
        }
    }
    EXPECT_GT(kills, 5) << "the session wrote its files in too few steps to be a test";
    EXPECT_LT(step, 100000);
}

// A job settings file of the previous job, or the work folder's, that holds bytes no settings
// file holds (here random bytes with NULs) is refused by name and left as it is: the importer
// would otherwise write its case code into it and keep none of it.
TEST_F(ImporterProgram, ASettingsFileThatIsNoSettingsFileIsRefusedAndKept)
{
    const std::string script = m_home.writeFile(
        "script.txt", "directory " + m_target + "\ncommand 43937\ncommand 43940\n");
    std::string garbage;
    for (int i = 0; i < 300; ++i)
        garbage += char((i * 37 + 11) % 256);
    ASSERT_NE(garbage.find('\0'), std::string::npos);
    for (const std::string& file : {m_work + "/JOB1/VQ4JOB.CFG", m_work + "/TVRNWORK.CFG"}) {
        SCOPED_TRACE(file);
        std::string kept;
        const bool existed = tav::readFile(file, kept);
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << garbage;
        }
        std::string out;
        EXPECT_EQ(runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 1)
            << out;
        EXPECT_NE(out.find("Job JOB1 cannot be opened: " + file +
                           " is not a settings file: its byte 1 is the control character 0x0B."),
                  std::string::npos)
            << out;
        std::string now;
        ASSERT_TRUE(tav::readFile(file, now));
        EXPECT_EQ(now, garbage) << "the refused file was rewritten";
        EXPECT_FALSE(tav::fileExists(m_target + "/JOB1/JOB1.vqx"));
        if (existed)
            ASSERT_TRUE(tav::writeFileAtomic(file, kept));
        else
            ASSERT_TRUE(tav::deleteFile(file));
    }
    std::string out;
    ASSERT_EQ(runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 0)
        << out;
    expectConverted(out);
}

// Two importers on one previous job: the first, a user's window (offscreen, no script), holds
// the job; the second is refused, naming the first's process, and writes nothing of the job;
// once the first has ended (killed, with no chance to tidy up) the job opens and converts.
TEST_F(ImporterProgram, ASecondImporterOnAJobIsRefusedByNameUntilTheFirstEnds)
{
    const std::string job = m_work + "/JOB1";
    const std::string lockFile = job + "/.JOB1.lock";
    const std::string w = "/W:" + m_work, j = "/J:JOB1", c = "/C:JOB1";
    FolderWatch watch(job);
    ASSERT_TRUE(watch.watching());
    const pid_t first =
        tav::test::startInBackground(TAV_PROGRAM_DIR "/VQ4", {w, j, c}, m_home.path());
    ASSERT_GE(first, 0);
    const std::string pid = std::to_string(first);
    std::string held;
    // The lock file written with the first's process id, for up to 30 s.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!(tav::readFile(lockFile, held) && held == pid + "\n")) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        watch.changed(int(left.count()));
    }
    ASSERT_EQ(held, pid + "\n") << "the first importer did not open the job";
    // The first goes on starting up after it took the lock: the job's files are taken once they
    // have stood still for half a second (no change in the folder for that long, within 20 s).
    const auto quiet = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (watch.changed(500) && std::chrono::steady_clock::now() < quiet) {
    }
    const auto files = [&] {
        std::map<std::string, std::string> all;
        for (const auto& entry : std::filesystem::directory_iterator(job))
            if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
                tav::readFile(entry.path().string(), all[entry.path().filename().string()]);
        return all;
    };
    const std::map<std::string, std::string> before = files();
    const std::string script = m_home.writeFile(
        "script.txt", "directory " + m_target + "\ncommand 43937\ncommand 43940\n");
    std::string out;
    EXPECT_EQ(runImporter(m_home.path(), script, w + " " + j + " " + c, out), 1) << out;
    EXPECT_NE(
        out.find("Job JOB1 cannot be opened: it is open in another program (process " + pid + ")."),
        std::string::npos)
        << out;
    EXPECT_EQ(files(), before) << "the refused importer touched the job";
    ASSERT_EQ(::kill(first, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    ASSERT_EQ(runImporter(m_home.path(), script, w + " " + j + " " + c, out), 0) << out;
    expectConverted(out);
}

// A conversion over a converted job that a window has open (here this test, holding its lock
// as the window does) is refused by name, and the converted job is left as the window has it.
TEST_F(ImporterProgram, AConversionOverAJobOpenInAWindowIsRefused)
{
    const std::string script = m_home.writeFile(
        "script.txt", "directory " + m_target + "\ncommand 43937\ncommand 43940\n");
    const std::string converted = m_target + "/JOB1";
    std::string out;
    ASSERT_EQ(runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 0)
        << out;
    const std::map<std::string, std::string> before = convertedFiles(converted);
    tav::JobLock window;
    std::string why;
    ASSERT_TRUE(window.take(converted + "/JOB1", why)) << why;
    // The user answers Yes to "Overwrite the case?".
    const std::string again = m_home.writeFile(
        "again.txt", "directory " + m_target + "\nanswer Yes\ncommand 43937\ncommand 43940\n");
    EXPECT_EQ(runImporter(m_home.path(), again, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 1)
        << out;
    EXPECT_NE(out.find("box: The current VQ4 job is not converted to VQ5 format: job JOB1 in " +
                       converted + " cannot be written: it is open in another program (process " +
                       std::to_string(::getpid()) + ")."),
              std::string::npos)
        << out;
    EXPECT_EQ(convertedFiles(converted), before);
}

// The stored target serves the job it was chosen for. Another job of the same code, converted
// next from another work folder, asks for its own target (a script's directory line may follow
// the command, as its answers may) and leaves the first job's converted folder byte for byte;
// converted again it takes its own stored target, and a directory line no dialog asks for is
// said to be unused, nothing written there.
TEST_F(ImporterProgram, TheStoredTargetServesOnlyTheJobItWasChosenFor)
{
    // The work folder copied whole, as a user copies it.
    const std::string otherWork = m_home.path() + "/other-work";
    std::filesystem::copy(m_work, otherWork, std::filesystem::copy_options::recursive);
    const std::string otherTarget = m_home.makeDir("other-target");
    const std::string unused = m_home.makeDir("unused-target");
    vq4::SetSysString("vq5WorkDirectory", "");
    FlushSysINIValues();
    std::string out;
    const std::string first = m_home.writeFile(
        "first.txt", "directory " + m_target + "\nchoose Import>Convert Current Job\n");
    ASSERT_EQ(runImporter(m_home.path(), first, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 0)
        << out;
    expectConverted(out);
    const std::map<std::string, std::string> converted = convertedFiles(m_target + "/JOB1");
    ASSERT_FALSE(converted.empty());

    const std::string second = m_home.writeFile(
        "second.txt", "choose Import>Convert Current Job\ndirectory " + otherTarget + "\n");
    ASSERT_EQ(runImporter(m_home.path(), second, "/W:" + otherWork + " /J:JOB1 /C:JOB1", out), 0)
        << out;
    EXPECT_EQ(out.find("Overwrite"), std::string::npos) << out;
    EXPECT_NE(out.find("box: The current VQ4 job is converted to VQ5 format."), std::string::npos)
        << out;
    EXPECT_TRUE(tav::fileExists(otherTarget + "/JOB1/JOB1.vqx")) << out;
    EXPECT_TRUE(convertedFiles(m_target + "/JOB1") == converted)
        << "the first job's converted folder changed";

    const std::string again = m_home.writeFile(
        "again.txt", "directory " + unused + "\nanswer Yes\nchoose Import>Convert Current Job\n");
    EXPECT_EQ(runImporter(m_home.path(), again, "/W:" + otherWork + " /J:JOB1 /C:JOB1", out), 0)
        << out;
    EXPECT_TRUE(tav::fileExists(otherTarget + "/JOB1/JOB1.vqx")) << out;
    EXPECT_NE(out.find(unused + ": no dialog asked for it"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::is_empty(unused)) << out;
    EXPECT_TRUE(convertedFiles(m_target + "/JOB1") == converted)
        << "the first job's converted folder changed";
}
