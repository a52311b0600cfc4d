// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The importer program converting a previous job one of whose files is damaged: the run fails
/// with a non-zero exit, names the file, writes no job and leaves every file of the old job as it
/// was, byte for byte; or, where the damage is one the readers take in their stride, the job is
/// converted whole: it runs as the undamaged job's conversion runs.
#include "basekit/NkDataFile.h"
#include "flowsheet/LoggerDoc.h"
#include "platform/Files.h"
#include "previous/Migrator5/tests/ConvertedJobRuns.h"
#include "previous/VQ4/tests/ImporterRun.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/tests/FlowSheetFixture.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/testing/PreviousJob.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "tools/tavjob/JobDescription.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

/// The checksum (64-bit FNV-1a) of every file of a folder, by name.
std::map<std::string, std::uint64_t> checksums(const std::string& folder)
{
    std::map<std::string, std::uint64_t> sums;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (!e.is_regular_file())
            continue;
        std::string bytes;
        tav::readFile(e.path().string(), bytes);
        std::uint64_t h = 1469598103934665603ull;
        for (const unsigned char c : bytes)
            h = (h ^ c) * 1099511628211ull;
        sums[e.path().filename().string()] = h;
    }
    return sums;
}

/// How a file of the job is spoiled.
enum class Spoil
{
    Half,           ///< cut to half its length
    Head,           ///< cut to its first 10 bytes
    Garbage,        ///< the same length of bytes no writer makes
    Empty,          ///< no bytes
    Missing,        ///< deleted
    Appended,       ///< 56 bytes of 0xFF after its end
    CountsMangled,  ///< the talk file's count line: its stream count's field not a number
    CountsExtended, ///< the talk file's count line: more fields after the six it holds
    FourBytes,      ///< 4 bytes at offset 600 written over with 0x5A
    OtherJobs,      ///< the same file of another job (a drum fed by stream 7)
    SameNumbers,    ///< the same file of another job of the same numbers, other components
    OtherModels,    ///< the same file and its index of another job of the same numbers, another
                    ///< unit model
    NoDatabase,     ///< left as it is, but the program folder recorded has no component database
    StoreGone,      ///< deleted with its index (".SR" with ".SI")
    // A value of the first record of a store, written over as the record's own class stores
    // it: the record reads whole, its value is none the job can hold.
    NegativeFlow,   ///< the feed's first component flow -60 lbmol/h (its total kept)
    NaNTemperature, ///< the feed's temperature not a number
    ZeroKelvin,     ///< the feed's temperature 0 R
    HugePressure,   ///< the feed's pressure 1e30 psia
    UnitNaN,        ///< parameter 2 of the first unit record not a number
    UnitInfinite,   ///< parameter 3 of the first unit record infinite
    // Values of a field's own kind beyond the domain of what they become.
    TotalBesideComponents, ///< the feed's total 1e4 lbmol/h beside components of 100
    MolecularWeightNaN,    ///< the feed's molecular weight not a number
    VapourAboveOne,        ///< the feed's vapour fraction 1.5
    FlashBelowVacuum,      ///< the drum's (unit 2) pressure -300 psia
    FlashVapourAboveOne,   ///< the drum in mode 1 (vapour fraction and pressure), its fraction 1.5
    DividerAboveWhole,     ///< the divider's (unit 3) first fraction 1.7 of its feed
    DrawingByte,           ///< the byte at offset 500 written over with 0xFF
    OtherCase,             ///< the case directory's header naming case JOB2 (a copied case's)
    UnregisteredFile,      ///< a sound entry added to the case directory, of a file not there
    // Derived values a flash of the feed's state gives, left as they were after an edit.
    StaleEnthalpy,        ///< the feed's flows and total 1e5 times theirs, its enthalpy kept
    StaleVapourFraction,  ///< the feed's vapour fraction 0.5 where its state is all liquid
    StaleMolecularWeight, ///< the feed's molecular weight 50 where its flows make 29.24
    StaleSpecificGravity, ///< the feed's specific gravity 0.5 where its flows make 0.86
    EnthalpyTenPerMole,   ///< the feed's enthalpy 1000 Btu/h (10 Btu/lbmol) below its state's
    EnthalpyBesideNoFlow  ///< the feed's flows and total 0, its enthalpy of 100 lbmol/h kept
};

/// Where the damaged file lies.
enum class Where
{
    OldJob,           ///< the old job's folder or its work folder
    EarlierConversion ///< the target's job folder, written by an earlier conversion of the case
};

/// What the importer makes of a damage.
enum class Verdict
{
    Refused,       ///< not converted: the run fails naming the file, nothing is written
    ConvertedWhole ///< converted: the job runs as the undamaged job's conversion does
};

struct DamageCase
{
    const char* name;
    const char* extension; ///< of the case's file ("WFS", "SR" ...); a name without a point
                           ///< is a file of the work folder ("NkUNITOP.UF" has one: see file())
    Spoil spoil;
    Verdict verdict = Verdict::Refused;
    Where where = Where::OldJob;
    /// The damaged file, in the work folder, the old job's folder or the target's job folder.
    std::string file(const std::string& work, const std::string& target) const
    {
        const std::string e = extension;
        if (where == Where::EarlierConversion)
            return target + "/JOB1/JOB1." + e;
        return e.find('.') != std::string::npos ? work + "/" + e : work + "/JOB1/JOB1." + e;
    }
};

/// Another previous job: a drum fed by stream 7, its units and streams of other ids.
constexpr const char* OtherJob = "job JOB1\n"
                                 "components 62 134\n"
                                 "model 2 2\n"
                                 "stream 7 T 600 P 50 flows 30 70\n"
                                 "unit 5 FLAS in 7 out 8 9 set 2=2 3=600 4=20\n";

/// Another previous job of the same streams and units under the same numbers, of other
/// components (ethane and propane).
constexpr const char* SameNumbersJob = "job JOB1\n"
                                       "components 3 4\n"
                                       "model 2 2\n"
                                       "stream 1 T 560 P 300 flows 60 40\n"
                                       "unit 1 MIXE in 1 5 out 2\n"
                                       "unit 2 FLAS in 2 out 3 4 set 2=2 3=560 4=20\n"
                                       "unit 3 DIVI in 4 out 5 6 set 2=0 3=0.7 4=0.3\n";

/// Another previous job of the same units under the same numbers, unit 2 a heater where the job
/// draws a flash drum.
constexpr const char* OtherModelsJob = "job JOB1\n"
                                       "components 62 134\n"
                                       "model 2 2\n"
                                       "stream 1 T 640 P 60 flows 60 40\n"
                                       "stream 4 T 600 P 50 flows 30 70\n"
                                       "unit 1 MIXE in 1 5 out 2\n"
                                       "unit 2 HTXR in 2 out 3 set 4=600\n"
                                       "unit 3 DIVI in 4 out 5 6 set 2=0 3=0.7 4=0.3\n";

class DamagedJobConversion : public PreviousFlowsheet,
                             public testing::WithParamInterface<DamageCase>
{
protected:
    DamagedJobConversion()
    {
        m_target = m_home.makeDir("target");
        m_description = storePreviousJob(vq4::test::ImporterFlashJob);
    }
    /// The files of the other job, written by the same save paths over the work folder, which
    /// is then put back as it was; the folder of the other job's files.
    std::string otherJobFolder(const char* job = OtherJob)
    {
        const std::string kept = m_home.path() + "/kept";
        const std::string other = m_home.path() + "/other/";
        fs::copy(m_work, kept, fs::copy_options::recursive);
        // The stores add records to files that are there: the other job starts in an empty
        // job folder.
        for (const auto& e : fs::directory_iterator(m_work + "/JOB1"))
            fs::remove(e.path());
        const std::string description = m_home.writeFile("other.txt", job);
        tav::test::writePreviousJob(tav::jobtool::readDescription(description));
        vq4::StoreLoadedFSheet();
        vq4::DeleteLoadedFSheet();
        fs::copy(m_work + "/JOB1", other, fs::copy_options::recursive);
        fs::remove_all(m_work);
        fs::copy(kept, m_work, fs::copy_options::recursive);
        return other;
    }
    std::string m_target;
    std::string m_description;
};

/// The line of a text that starts at `from`, and where it ends.
std::size_t lineEnd(const std::string& text, std::size_t from)
{
    const std::size_t end = text.find("\r\n", from);
    return end == std::string::npos ? text.size() : end;
}

void spoil(const std::string& path, Spoil how, const std::string& otherJob = "")
{
    std::string bytes;
    ASSERT_TRUE(tav::readFile(path, bytes)) << path;
    ASSERT_GT(bytes.size(), 4u) << path;
    // The count line is the talk file's second line.
    const std::size_t counts = lineEnd(bytes, 0) + 2;
    switch (how) {
    case Spoil::Half:
        bytes.resize(bytes.size() / 2);
        break;
    case Spoil::Head:
        bytes.resize(10);
        break;
    case Spoil::Garbage:
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = char(0xA5 ^ (i * 37));
        break;
    case Spoil::Empty:
        bytes.clear();
        break;
    case Spoil::Missing:
        ASSERT_TRUE(tav::deleteFile(path));
        return;
    case Spoil::StoreGone:
        ASSERT_TRUE(tav::deleteFile(path));
        ASSERT_TRUE(tav::deleteFile(path.substr(0, path.size() - 1) + "I"));
        return;
    case Spoil::Appended:
        bytes += std::string(56, char(0xFF));
        break;
    case Spoil::CountsMangled:
        ASSERT_LT(counts + 8, bytes.size());
        bytes.replace(counts + 4, 4, "  6#");
        break;
    case Spoil::CountsExtended:
        bytes.insert(lineEnd(bytes, counts), "   7   9  11");
        break;
    case Spoil::FourBytes:
        ASSERT_GT(bytes.size(), 604u) << path;
        bytes.replace(600, 4, std::string(4, char(0x5A)));
        break;
    case Spoil::OtherCase:
        // The case code lies after the two bytes of the file count.
        ASSERT_EQ(bytes.compare(2, 5, std::string("JOB1\0", 5)), 0) << path;
        bytes[5] = '2';
        break;
    case Spoil::UnregisteredFile: {
        // Type 7 (a file registered by its key), no unit, key "PLOT", extension "zzz".
        std::string entry(56, '\0');
        entry[0] = 7;
        entry.replace(4, 4, "PLOT");
        entry.replace(51, 3, "zzz");
        bytes += entry;
        break;
    }
    case Spoil::DrawingByte:
        ASSERT_GT(bytes.size(), 501u) << path;
        bytes[500] = char(0xFF);
        break;
    case Spoil::TotalBesideComponents:
    case Spoil::MolecularWeightNaN:
    case Spoil::VapourAboveOne:
    case Spoil::StaleEnthalpy:
    case Spoil::StaleVapourFraction:
    case Spoil::StaleMolecularWeight:
    case Spoil::StaleSpecificGravity:
    case Spoil::EnthalpyTenPerMole:
    case Spoil::EnthalpyBesideNoFlow: {
        NkDataFile store(path.substr(0, path.size() - 1) + "I", path, CFile::modeReadWrite);
        const std::vector<unsigned> ids = store.GetRecIDs();
        ASSERT_FALSE(ids.empty()) << path;
        std::unique_ptr<CObject> record(store.LoadObj(int(ids.front())));
        ASSERT_NE(record, nullptr) << path;
        auto& data = static_cast<vq4::StreamDataArray&>(*record);
        if (how == Spoil::TotalBesideComponents)
            data.PutTotalFlow(1e4);
        if (how == Spoil::MolecularWeightNaN)
            data.PutStreamData(vq4::StreamMWID, std::string("nan"));
        if (how == Spoil::VapourAboveOne)
            data.PutMoleVaporFrac(1.5);
        if (how == Spoil::StaleEnthalpy) {
            data.PutCompFlowRate(62, 6e6);
            data.PutCompFlowRate(134, 4e6);
            data.PutTotalFlow(1e7);
        }
        // 640 R and 60 psia hold the water and ethanol feed all liquid (its bubble point lies
        // near 700 R).
        if (how == Spoil::StaleVapourFraction)
            data.PutMoleVaporFrac(0.5);
        // Water and ethanol, 60 and 40 lbmol/h: (60 * 18.015 + 40 * 46.069) / 100 = 29.24.
        if (how == Spoil::StaleMolecularWeight)
            data.PutStreamData(vq4::StreamMWID, std::string("50"));
        // Their standard liquid volume by the gravities 1.0 and 0.79 is 1080.9 + 2332.6, so
        // 2923.7 / 3413.5 = 0.86.
        if (how == Spoil::StaleSpecificGravity)
            data.PutStreamData(vq4::StreamSGID, std::string("0.5"));
        // 100 lbmol/h whose enthalpy is 10 Btu/lbmol off: three times what the reflash allows
        // (2 Btu/lbmol and 1e-5 of its 1.17e7 Btu/h).
        if (how == Spoil::EnthalpyTenPerMole)
            data.PutHeatRate(data.GetHeatRate() - 1000.0);
        // No flow carries no enthalpy: the -1.17e7 Btu/h of 100 lbmol/h is no state's.
        if (how == Spoil::EnthalpyBesideNoFlow) {
            data.PutCompFlowRate(62, 0.0);
            data.PutCompFlowRate(134, 0.0);
            data.PutTotalFlow(0.0);
            data.PutStreamData(vq4::StreamSumOfCompFlowsID, std::string("0"));
        }
        ASSERT_NE(store.StoreObj(record.get(), int(ids.front())), 0) << path;
        return;
    }
    case Spoil::FlashBelowVacuum:
    case Spoil::FlashVapourAboveOne:
    case Spoil::DividerAboveWhole: {
        const int unit = how == Spoil::DividerAboveWhole ? 3 : 2;
        NkDataFile store(path.substr(0, path.size() - 1) + "I", path, CFile::modeReadWrite);
        for (const unsigned id : store.GetRecIDs()) {
            std::unique_ptr<CObject> record(store.LoadObj(int(id)));
            auto* data = dynamic_cast<vq4::UnitOpDataArray*>(record.get());
            if (!data || !data->GetUnitOpID() || data->GetUnitOpID()->m_userID != unit)
                continue;
            if (how == Spoil::FlashBelowVacuum)
                data->SetParameter(4, -300.0);
            else if (how == Spoil::FlashVapourAboveOne) {
                // Parameter 3 is the vapour fraction in this mode: 1.5 is a temperature of
                // the other modes' domain, never a fraction.
                data->SetParameter(2, 1.0);
                data->SetParameter(3, 1.5);
            } else
                data->SetParameter(3, 1.7);
            ASSERT_NE(store.StoreObj(record.get(), int(id)), 0) << path;
            return;
        }
        FAIL() << "no record of unit " << unit << " in " << path;
    }
    case Spoil::NegativeFlow:
    case Spoil::NaNTemperature:
    case Spoil::ZeroKelvin:
    case Spoil::HugePressure:
    case Spoil::UnitNaN:
    case Spoil::UnitInfinite: {
        const bool streams = path.back() == 'R' && path[path.size() - 2] == 'S';
        NkDataFile store(path.substr(0, path.size() - 1) + "I", path, CFile::modeReadWrite);
        const std::vector<unsigned> ids = store.GetRecIDs();
        ASSERT_FALSE(ids.empty()) << path;
        const int first = int(ids.front());
        std::unique_ptr<CObject> record(store.LoadObj(first));
        ASSERT_NE(record, nullptr) << path;
        const double nan = std::numeric_limits<double>::quiet_NaN();
        if (streams) {
            auto& data = static_cast<vq4::StreamDataArray&>(*record);
            if (how == Spoil::NegativeFlow)
                data.PutCompFlowRate(62, -60.0);
            if (how == Spoil::NaNTemperature)
                data.PutTemperature(nan);
            // Written as its text, as a value read from the file is: the number 0 is kept.
            if (how == Spoil::ZeroKelvin)
                data.PutTemperature(std::string("0"));
            if (how == Spoil::HugePressure)
                data.PutPressure(1e30);
        } else {
            // Parameter n is the record's item n - 1; as its text, which keeps a NaN.
            auto& data = static_cast<vq4::UnitOpDataArray&>(*record);
            if (how == Spoil::UnitNaN)
                data.LoadFloatData(1, std::string("nan"));
            else
                data.SetParameter(3, std::numeric_limits<double>::infinity());
        }
        ASSERT_NE(store.StoreObj(record.get(), first), 0) << path;
        return;
    }
    case Spoil::OtherModels: {
        // The store and its index, so that the records read whole.
        const std::string index = path.substr(0, path.size() - 1) + "I";
        std::string indexBytes;
        ASSERT_TRUE(tav::readFile(otherJob + fs::path(index).filename().string(), indexBytes));
        ASSERT_TRUE(tav::writeFileAtomic(index, indexBytes)) << index;
        ASSERT_TRUE(tav::readFile(otherJob + fs::path(path).filename().string(), bytes)) << path;
        break;
    }
    case Spoil::OtherJobs:
    case Spoil::SameNumbers:
        ASSERT_TRUE(tav::readFile(otherJob + fs::path(path).filename().string(), bytes)) << path;
        break;
    case Spoil::NoDatabase:
        // A program folder recorded in the settings, with the symbols but not the database.
        const std::string program =
            fs::path(path).parent_path().parent_path().parent_path() / "program";
        fs::create_directories(program);
        SetSysString("VQ5Directory", "ProgramDirectory", program);
        FlushSysINIValues();
        return;
    }
    ASSERT_TRUE(tav::writeFileAtomic(path, bytes)) << path;
}

// "VQ4 /W: /J: /C:" told to convert the current case (43937, 43940): either the exit is not 0,
// the message names the damaged file, no job is written and the old job's files keep their
// checksums (nothing is read from a damaged case, and nothing of it is rebuilt in place); or
// the job is converted whole: its drawing opens as the current program reads it, and its run
// gives the stream table of the undamaged job's conversion. A damaged drawing of an earlier
// conversion of the case is not read: the conversion replaces it (the question whether to is
// left to its default, Yes).
TEST_P(DamagedJobConversion, FailsNamingTheFileAndChangesNothingOrConvertsWhole)
{
    const DamageCase& c = GetParam();
    const std::string job = m_work + "/JOB1/";
    const std::string named = c.file(m_work, m_target);
    // The undamaged job's conversion, run: what a job converted whole must give.
    std::string twinTable;
    if (c.verdict == Verdict::ConvertedWhole) {
        const std::string twin = m_home.makeDir("twin");
        const std::string script =
            m_home.writeFile("twin.txt", "directory " + twin + "\ncommand 43937\ncommand 43940\n");
        std::string out, log;
        ASSERT_EQ(
            vq4::test::runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out),
            0)
            << out;
        ASSERT_EQ(vq4::test::runVQ5Batch(m_home.path(), twin + "/JOB1", log), 0) << log;
        ASSERT_TRUE(tav::readFile(twin + "/JOB1/STREAMS.CSV", twinTable));
        vq4::SetSysString("vq5WorkDirectory", "");
        FlushSysINIValues();
    }
    const std::string script = m_home.writeFile(
        "script.txt", "directory " + m_target + "\ncommand 43937\ncommand 43940\n");
    const std::string arguments = "/W:" + m_work + " /J:JOB1 /C:JOB1";
    std::string out;
    if (c.where == Where::EarlierConversion) {
        ASSERT_EQ(vq4::test::runImporter(m_home.path(), script, arguments, out), 0) << out;
        vq4::SetSysString("vq5WorkDirectory", "");
        FlushSysINIValues();
    }
    // Over the earlier conversion the user answers Yes to "Overwrite the case?" (unanswered,
    // its default No keeps the earlier case).
    const std::string again =
        c.where == Where::EarlierConversion
            ? m_home.writeFile("again.txt", "directory " + m_target +
                                                "\nanswer Yes\ncommand 43937\ncommand 43940\n")
            : script;
    spoil(named, c.spoil,
          c.spoil == Spoil::OtherJobs     ? otherJobFolder()
          : c.spoil == Spoil::SameNumbers ? otherJobFolder(SameNumbersJob)
          : c.spoil == Spoil::OtherModels ? otherJobFolder(OtherModelsJob)
                                          : std::string());
    std::string spoiled;
    if (c.where == Where::EarlierConversion)
        ASSERT_TRUE(tav::readFile(named, spoiled));
    const auto before = checksums(job);
    const auto workBefore = checksums(m_work);
    const int status = vq4::test::runImporter(m_home.path(), again, arguments, out);
    // Every file of the old job and its work folder is still there with its checksum, and
    // none is added (no settings file, no warnings, no case directory).
    const auto unchanged = [&] {
        for (const auto& [folder, sums] :
             {std::pair {job, before}, std::pair {m_work, workBefore}}) {
            const auto after = checksums(folder);
            for (const auto& [name, sum] : sums) {
                ASSERT_TRUE(after.count(name)) << name << " is gone\n" << out;
                EXPECT_EQ(after.at(name), sum) << name << " is changed\n" << out;
            }
            for (const auto& [name, sum] : after)
                EXPECT_TRUE(sums.count(name)) << name << " is added to " << folder << "\n" << out;
        }
    };
    if (c.verdict == Verdict::ConvertedWhole) {
        if (c.where == Where::OldJob)
            unchanged();
        ASSERT_EQ(status, 0) << out;
        EXPECT_NE(out.find("is converted to VQ5 format"), std::string::npos) << out;
        const std::string drawing = m_target + "/JOB1/JOB1.vqx";
        std::string written;
        ASSERT_TRUE(tav::readFile(drawing, written));
        EXPECT_TRUE(c.where != Where::EarlierConversion || written != spoiled)
            << "the damaged drawing is left";
        CLoggerDoc document;
        EXPECT_TRUE(document.OnOpenDocument(drawing)) << out;
        std::string log, table;
        ASSERT_EQ(vq4::test::runVQ5Batch(m_home.path(), m_target + "/JOB1", log), 0) << log;
        ASSERT_TRUE(tav::readFile(m_target + "/JOB1/STREAMS.CSV", table));
        EXPECT_EQ(table, twinTable);
        return;
    }
    EXPECT_NE(status, 0) << out;
    // Files that disagree are named together, the damaged one among them.
    const std::string failed = "box: Failed to convert case JOB1 in job JOB1 to VQ5 format: ";
    const std::size_t at = out.find(failed);
    ASSERT_NE(at, std::string::npos) << out;
    const std::string said = out.substr(at, out.find('\n', at) - at);
    const bool together = c.spoil == Spoil::OtherJobs || c.spoil == Spoil::SameNumbers ||
                          c.spoil == Spoil::OtherModels || c.spoil == Spoil::StoreGone;
    EXPECT_NE(together ? said.find(named) : said.find(failed + named), std::string::npos)
        << named << "\n"
        << out;
    EXPECT_EQ(out.find("is converted to VQ5 format"), std::string::npos) << out;
    EXPECT_FALSE(tav::fileExists(m_target + "/JOB1/JOB1.vqx"));
    unchanged();
}

INSTANTIATE_TEST_SUITE_P(
    Importer,
    DamagedJobConversion,
    testing::Values(
        DamageCase {"FlowsheetCutInHalf", "WFS", Spoil::Half},
        DamageCase {"FlowsheetCutToItsHead", "WFS", Spoil::Head},
        DamageCase {"FlowsheetGarbage", "WFS", Spoil::Garbage},
        DamageCase {"FlowsheetEmpty", "WFS", Spoil::Empty},
        DamageCase {"FlowsheetMissing", "WFS", Spoil::Missing},
        DamageCase {"FlowsheetFourBytes", "WFS", Spoil::FourBytes},
        DamageCase {"FlowsheetOfAnotherJob", "WFS", Spoil::OtherJobs},
        DamageCase {"StreamRecordsCutInHalf", "SR", Spoil::Half},
        DamageCase {"StreamRecordsGarbage", "SR", Spoil::Garbage},
        DamageCase {"StreamRecordsMissing", "SR", Spoil::Missing},
        DamageCase {"StreamRecordsOfAnotherJob", "SR", Spoil::OtherJobs},
        DamageCase {"StreamStoreGone", "SR", Spoil::StoreGone},
        DamageCase {"StreamIndexGarbage", "SI", Spoil::Garbage},
        DamageCase {"StreamIndexMissing", "SI", Spoil::Missing},
        DamageCase {"UnitRecordsCutInHalf", "ER", Spoil::Half},
        DamageCase {"UnitRecordsGarbage", "ER", Spoil::Garbage},
        DamageCase {"UnitRecordsMissing", "ER", Spoil::Missing},
        DamageCase {"UnitRecordsOfAnotherJob", "ER", Spoil::OtherJobs},
        DamageCase {"StreamRecordWithANegativeFlow", "SR", Spoil::NegativeFlow},
        DamageCase {"StreamRecordWithNaNTemperature", "SR", Spoil::NaNTemperature},
        DamageCase {"StreamRecordAtZeroKelvin", "SR", Spoil::ZeroKelvin},
        DamageCase {"StreamRecordAt1e30Psia", "SR", Spoil::HugePressure},
        DamageCase {"UnitRecordWithNaN", "ER", Spoil::UnitNaN},
        DamageCase {"UnitRecordWithInfinity", "ER", Spoil::UnitInfinite},
        DamageCase {"StreamTotalBesideOtherComponents", "SR", Spoil::TotalBesideComponents},
        DamageCase {"StreamMolecularWeightNaN", "SR", Spoil::MolecularWeightNaN},
        DamageCase {"StreamVapourFractionAboveOne", "SR", Spoil::VapourAboveOne},
        DamageCase {"StreamEnthalpyItsFlowsDoNotMake", "SR", Spoil::StaleEnthalpy},
        DamageCase {"StreamVapourFractionItsStateDoesNotMake", "SR", Spoil::StaleVapourFraction},
        DamageCase {"StreamMolecularWeightItsFlowsDoNotMake", "SR", Spoil::StaleMolecularWeight},
        DamageCase {"StreamSpecificGravityItsFlowsDoNotMake", "SR", Spoil::StaleSpecificGravity},
        DamageCase {"StreamEnthalpyTenPerMoleOff", "SR", Spoil::EnthalpyTenPerMole},
        DamageCase {"StreamEnthalpyBesideNoFlow", "SR", Spoil::EnthalpyBesideNoFlow},
        DamageCase {"FlashBelowVacuum", "ER", Spoil::FlashBelowVacuum},
        DamageCase {"FlashVapourAboveOne", "ER", Spoil::FlashVapourAboveOne},
        DamageCase {"DividerSplitsMoreThanItsFeed", "ER", Spoil::DividerAboveWhole},
        DamageCase {"FlowsheetByteAt500", "WFS", Spoil::DrawingByte, Verdict::ConvertedWhole},
        DamageCase {"StreamRecordsOfAnotherJobOfTheSameNumbers", "SR", Spoil::SameNumbers},
        DamageCase {"UnitRecordsOfAnotherJobOfOtherModels", "ER", Spoil::OtherModels},
        DamageCase {"UnitIndexGarbage", "EI", Spoil::Garbage},
        DamageCase {"UnitIndexMissing", "EI", Spoil::Missing},
        DamageCase {"TalkFileEmpty", "TLK", Spoil::Empty},
        DamageCase {"TalkFileCutInHalf", "TLK", Spoil::Half},
        DamageCase {"TalkFileGarbage", "TLK", Spoil::Garbage},
        DamageCase {"TalkFileMissing", "TLK", Spoil::Missing},
        DamageCase {"TalkFileCountsMangled", "TLK", Spoil::CountsMangled},
        DamageCase {"TalkFileCountsExtended", "TLK", Spoil::CountsExtended,
                    Verdict::ConvertedWhole},
        DamageCase {"CaseDirectoryGarbage", "$DR", Spoil::Garbage},
        DamageCase {"CaseDirectoryCut", "$DR", Spoil::Head},
        DamageCase {"CaseDirectoryBadEntry", "$DR", Spoil::Appended},
        DamageCase {"CaseDirectoryEmpty", "$DR", Spoil::Empty, Verdict::ConvertedWhole},
        DamageCase {"CaseDirectoryMissing", "$DR", Spoil::Missing, Verdict::ConvertedWhole},
        DamageCase {"CaseDirectoryOfAnotherCase", "$DR", Spoil::OtherCase, Verdict::ConvertedWhole},
        DamageCase {"CaseDirectoryRegistersAMissingFile", "$DR", Spoil::UnregisteredFile},
        DamageCase {"ComponentListGarbage", "CA", Spoil::Garbage},
        DamageCase {"ComponentListMissing", "CA", Spoil::Missing},
        DamageCase {"UnitProfileEmpty", "UA", Spoil::Empty},
        DamageCase {"ComponentDatabaseMissing", "CA", Spoil::NoDatabase},
        DamageCase {"UnitProfileGarbage", "UA", Spoil::Garbage},
        DamageCase {"UnitPictureTableGarbage", "NkUNITOP.UF", Spoil::Garbage},
        DamageCase {"EarlierDrawingCutInHalf", "vqx", Spoil::Half, Verdict::ConvertedWhole,
                    Where::EarlierConversion},
        DamageCase {"EarlierDrawingGarbage", "vqx", Spoil::Garbage, Verdict::ConvertedWhole,
                    Where::EarlierConversion},
        DamageCase {"EarlierDrawingAppended", "vqx", Spoil::Appended, Verdict::ConvertedWhole,
                    Where::EarlierConversion},
        DamageCase {"EarlierDrawingFourBytes", "vqx", Spoil::FourBytes, Verdict::ConvertedWhole,
                    Where::EarlierConversion}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
