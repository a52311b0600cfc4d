// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Structured packing: the section record's defaults, the vendor's designations, the export
/// block's unit conversions (0.453592 kg per lb, 0.0283168 m3 per ft3, 0.3048 m per ft), and the
/// sizing command on the packed splitter (10 stages, feed on stage 5) run by "VQ5 /R" with three
/// structured sections, its forms answered headless and the vendor workbook written through
/// LibreOffice Calc: the job's copy holds each section's cells, equal to the loads of the
/// column's profile at the section's ends worked out here from the raw stage records; after a
/// cancelled form it is the template again; a missing copy or a bad stage range writes nothing.
#include "services/internals/StructuredPacking.h"

#include "basekit/ProductDirs.h"
#include "engine/CompData.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/TransportProps.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/workset.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/internals/SectionEditorRecords.h"
#include "services/internals/TraySections.h"
#include "services/tests/ReportTestSupport.h"
#include "services/tests/RunJobSession.h"
#include "spreadsheet/SpackWorkbookLink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace structured_packing_test {

TEST(StructuredPackingRecord, DefaultsNamesAndTheExportBlockInSI)
{
    // A new section of a 12-stage simultaneous-correction column: 2 to N - 1, the one-section
    // rule taking stage 1 when there is no condenser (parameter 10 is 0).
    EBUFFER e {};
    e.type = 21;
    e.params[1] = 12.0f;
    e.params[9] = 0.0f;
    e.params[12] = 2.0f;
    tav::SPACK_SECTION r {};
    tav::setSPackDefaults(r, e, 1);
    EXPECT_EQ(r.firstStage, 1);
    EXPECT_EQ(r.lastStage, 11);
    tav::setSPackDefaults(r, e, 2);
    EXPECT_EQ(r.firstStage, 2);
    EXPECT_EQ(r.lastStage, 11);
    e.type = 50;
    tav::setSPackDefaults(r, e, 1);
    EXPECT_EQ(r.firstStage, 2);
    EXPECT_EQ(r.lastStage, 11);
    EXPECT_EQ(r.diameterGiven, 1);
    EXPECT_EQ(r.diameter, 5.0);
    EXPECT_EQ(r.sectionFactor, 1.0);
    EXPECT_EQ(r.packedHeight, 10.0);
    EXPECT_EQ(r.hetp, 1.0);
    EXPECT_EQ(r.design, 80.0);
    // A cleared allowable stress and a negative joint efficiency are settled after the form.
    r.allowableStress = 0.0;
    r.jointEfficiency = -1.0;
    tav::settlePackingShellData(3, reinterpret_cast<unsigned char*>(&r));
    EXPECT_EQ(r.allowableStress, 13700.0);
    EXPECT_EQ(r.jointEfficiency, 0.85);

    const struct
    {
        int index;
        const char* type;
        const char* material;
    } names[] = {{9, "M250.Y", "1.4512 (DIN)"},  {13, "M452.Y", "1.4571 (DIN)"},
                 {18, "M125.Y", "2.4610 (DIN)"}, {0, "M64.X", "1.0330 (DIN)"},
                 {40, "NR3", "Other..."},        {-1, "NR3", "Other..."},
                 {27, "CY", "317L (AISI)"}};
    for (const auto& n : names) {
        EXPECT_STREQ(tav::spackPackingType(n.index), n.type) << n.index;
        EXPECT_STREQ(tav::spackMaterial(n.index), n.material) << n.index;
    }
    EXPECT_EQ(tav::spackColumn(0, 0) + tav::spackColumn(0, 1) + tav::spackColumn(2, 0) +
                  tav::spackColumn(11, 1),
              "CDGZ");

    const std::string job = infile;
    std::snprintf(infile, sizeof infile, "%s", "PLANT1");
    char name[100] = {};
    spack_workbook_name(name, 7);
    EXPECT_STREQ(name, "PLANT17Sulpak.xlsx");
    std::snprintf(infile, sizeof infile, "%s", job.c_str());

    // 1000 lb/h, 50 lb/ft3, 12 ft of packing with an HETP of 1.5 ft, stages 2 to 9.
    r.hetp = 1.5;
    r.packedHeight = 12.0;
    r.diameter = 4.0;
    tav::SPackLoads top;
    top.liquidMass = 1000.0;
    top.liquidDensity = 50.0;
    top.surfaceTension = 12.5;
    const tav::SPACK_EXPORT b = tav::spackExportBlock(r, 2, 9, top, top);
    EXPECT_EQ(b.stages, 7.0);
    EXPECT_EQ(b.hetp, 1.5);
    EXPECT_NEAR(b.packedHeight, 3.6576, 1e-12);
    EXPECT_NEAR(b.diameter, 1.2192, 1e-12);
    EXPECT_NEAR(b.end[0].liquidMass, 453.592, 1e-9);
    EXPECT_NEAR(b.end[1].liquidDensity, 800.92, 0.005); // 50 x 16.01846
    EXPECT_EQ(b.end[0].surfaceTension, 12.5);
}

/// The loads the workbook should hold for a section end, from the raw profile: the liquid of
/// stage `liquid` and the vapour of stage `vapour` (lb/h, lb/ft3, dyne/cm, cP).
tav::SPackLoads spackRawLoads(int liquid, int vapour)
{
    const int fd = KVDIRopen(1, "P", O_RDONLY, 0);
    EXPECT_GE(fd, 0);
    const std::size_t n = std::size_t(2 * nc + 3);
    auto stage = [&](int s) {
        std::vector<float> v(n + 200, 0.0f);
        EXPECT_EQ(::pread(fd, v.data(), n * 4, off_t((s - 1) * n * 4)), ssize_t(n * 4));
        return v;
    };
    std::vector<float> L = stage(liquid), V = stage(vapour);
    ::close(fd);
    std::vector<float> x(L.begin() + 3 + nc, L.begin() + 3 + 2 * nc),
        y(V.begin() + 3, V.begin() + 3 + nc);
    x.resize(200, 0.0f);
    y.resize(200, 0.0f);
    tav::SPackLoads l;
    l.liquidMass = fmass(x.data());
    l.vapourMass = fmass(y.data());
    float rho = 0.0f;
    ldense(x.data(), L[0], L[1], &rho);
    l.liquidDensity = rho;
    vdense(y.data(), V[0], V[1], &rho);
    l.vapourDensity = rho;
    l.surfaceTension = surften(x.data(), L[0], L[1]);
    l.liquidViscosity = lvisco(x.data(), L[0], L[1]);
    l.vapourViscosity = gvisco(y.data(), V[0], V[1]);
    return l;
}

class StructuredPackingJob : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        char folder[] = "/tmp/tavrino-spack-XXXXXX";
        if (::mkdtemp(folder))
            office = folder;
        tav::xls::setOfficeInstance({"tavrino-spack-" + std::to_string(::getpid()), office});
        session = new tav::test::RunJobSession;
        std::string text;
        ASSERT_TRUE(tav::readFile(TAV_SOURCE_DIR "/examples/butane-pentane-packed.txt", text));
        text = text.substr(0, text.find("packing 1 factor"));
        text.replace(text.find("job PACKED"), 10, "job SPK");
        text += "packing 1 structured\n"
                "pack 1 1 first=2 last=9 hetp=1.5 height=12 diameter=4 type=9 material=13\n"
                "pack 1 2 first=1 last=10 hetp=1.5 height=12 diameter=4 type=9 material=13\n"
                "pack 1 3 first=3 last=6 given=0 diameter=0 factor=1.2 type=40 material=-1\n";
        session->home.writeFile("spk.txt", text);
        ASSERT_TRUE(session->run(session->home.path() + "/spk.txt", "SPK"));
        tav::spack::installSpackWorkbookWriter();
    }
    static void TearDownTestSuite()
    {
        pWriteSpackWorkbook = nullptr;
        delete session;
        session = nullptr;
        tav::xls::terminateOffice();
        std::error_code ignored;
        if (!office.empty())
            std::filesystem::remove_all(office, ignored);
    }
    /// The sizing command over `count` sections, the forms answered as given.
    static void size(std::vector<long> answers, short count = 3)
    {
        tav::setFormRunner(nullptr);
        tav::headlessFormRunner().clear();
        for (long a : answers)
            tav::headlessFormRunner().queue({"", {}, a});
        tav::headlessHost().clear();
        tav::headlessHost().setFallbackAnswer(tav::IdOk);
        ASSERT_EQ(geteqp(1), 0);
        sizeSPack(1, count, 0);
        tav::headlessHost().setFallbackAnswer(tav::MsgAnswer(0));
    }
    static std::string copy()
    {
        char name[100] = {};
        spack_workbook_name(name, 1);
        return Get_Job_File(name);
    }
    static bool boxShown(const std::string& text)
    {
        for (const auto& b : tav::headlessHost().boxes())
            if (b.text == text)
                return true;
        return false;
    }

    static tav::test::RunJobSession* session;
    static std::string office;
};

tav::test::RunJobSession* StructuredPackingJob::session = nullptr;
std::string StructuredPackingJob::office;

TEST_F(StructuredPackingJob, TheSizingCommandFillsTheVendorWorkbookThroughTheOffice)
{
    size({1, 1, 1});
    EXPECT_EQ(tav::headlessFormRunner().shown().size(), 3u);
    ASSERT_TRUE(tav::fileExists(copy()));
    EXPECT_EQ(copy(), std::string(job_path) + "SPK1Sulpak.xlsx");
    std::string shown;
    for (const std::string& line : tav::headlessHost().log())
        shown += line + "\n";
    ASSERT_TRUE(boxShown("Data exported to " + copy())) << shown;

    NkExcel& excel = NkExcel::GetExcel();
    ASSERT_EQ(AttachExcel(), 1);
    NkExcelWorkBook book(copy());
    ASSERT_EQ(excel.LoadWorkBook(book), 1);
    NkExcelWorkSheet sheet("Sheet1");
    ASSERT_EQ(book.FindWorkSheet(sheet), 1);
    auto cell = [&](const std::string& name) {
        NkRange range;
        range.AttachDispatch(sheet.m_sheet.GetCell(name));
        return range.GetValue();
    };
    // Sections 1 and 2 (1 to 10 with no feed on the end stages is 2 to 9): the top liquid of
    // stage 2 with the vapour of stage 3, the bottom liquid of stage 9 with the vapour of 10.
    const tav::SPackLoads top = spackRawLoads(2, 3), bottom = spackRawLoads(9, 10);
    for (const char* pair : {"CD", "EF"}) {
        const std::string c(1, pair[0]), d(1, pair[1]);
        EXPECT_NEAR(cell(c + "4").number, 4 * 0.3048, 1e-12);
        EXPECT_EQ(cell(c + "5").text, "M250.Y");
        EXPECT_EQ(cell(c + "6").text, "1.4571 (DIN)");
        EXPECT_EQ(cell(c + "7").number, 7.0) << "stages 2 to 9";
        EXPECT_EQ(cell(c + "8").number, 1.5);
        EXPECT_NEAR(cell(c + "9").number, 3.6576, 1e-12);
        EXPECT_EQ(cell(c + "10").number, 1.0);
        for (const auto& [column, l] : {std::pair {c, top}, {d, bottom}}) {
            const double expected[7] = {l.vapourMass * 0.453592,
                                        l.liquidMass * 0.453592,
                                        l.vapourDensity * 0.453592 / 0.0283168,
                                        l.liquidDensity * 0.453592 / 0.0283168,
                                        l.surfaceTension,
                                        l.liquidViscosity,
                                        l.vapourViscosity};
            for (int row = 15; row <= 21; ++row) {
                const double v = expected[row - 15];
                EXPECT_GT(v, 0.0) << column << row;
                EXPECT_NEAR(cell(column + std::to_string(row)).number, v, 1e-4 * v)
                    << column << row;
            }
        }
    }
    // Section 3: stages 3 to 6, no diameter given, the vendor's fallback texts.
    EXPECT_EQ(cell("G7").number, 3.0);
    EXPECT_EQ(cell("G4").number, 0.0);
    EXPECT_EQ(cell("G5").text, "NR3");
    EXPECT_EQ(cell("G6").text, "Other...");
    EXPECT_NEAR(cell("G10").number, 1.2, 1e-12);
    const tav::SPackLoads third = spackRawLoads(6, 7);
    EXPECT_NEAR(cell("H16").number, third.liquidMass * 0.453592, 1e-4 * third.liquidMass);
    // The template's captions stay, the cells beyond the sections stay empty.
    EXPECT_EQ(cell("A4").text, "Column diameter");
    EXPECT_EQ(cell("B15").text, "kg/h");
    EXPECT_EQ(cell("I4").type, tav::xls::VarType::Empty);
    EXPECT_EQ(cell("D4").type, tav::xls::VarType::Empty);
    EXPECT_EQ(cell("C12").type, tav::xls::VarType::Empty);
    sheet.m_sheet.ReleaseDispatch();
    excel.CloseWorkBook(book);
    book.m_book.ReleaseDispatch();
    DetachExcel();

    // A section of 1000 lb/h liquid of 50 lb/ft3 over 12 ft, written by the link's writer.
    tav::SPACK_SECTION r {};
    r.packedHeight = 12.0;
    tav::SPackLoads l;
    l.liquidMass = 1000.0;
    l.liquidDensity = 50.0;
    const tav::SPACK_EXPORT b = tav::spackExportBlock(r, 2, 9, l, l);
    ASSERT_EQ(pWriteSpackWorkbook(&b, 1, copy().c_str()), 1);
    ASSERT_EQ(AttachExcel(), 1);
    NkExcelWorkBook again(copy());
    ASSERT_EQ(excel.LoadWorkBook(again), 1);
    NkExcelWorkSheet written("Sheet1");
    ASSERT_EQ(again.FindWorkSheet(written), 1);
    auto at = [&](const char* name) {
        NkRange range;
        range.AttachDispatch(written.m_sheet.GetCell(name));
        return range.GetValue().number;
    };
    EXPECT_NEAR(at("C16"), 453.592, 1e-9);
    EXPECT_NEAR(at("C18"), 800.92, 0.005);
    EXPECT_NEAR(at("D18"), 800.92, 0.005);
    EXPECT_NEAR(at("C9"), 3.6576, 1e-12);
    EXPECT_EQ(at("C7"), 7.0);
    written.m_sheet.ReleaseDispatch();
    excel.CloseWorkBook(again);
    again.m_book.ReleaseDispatch();
    DetachExcel();
}

TEST_F(StructuredPackingJob, CancelMissingCopyAndBadRangeLeaveTheTemplate)
{
    std::string templ, text;
    ASSERT_TRUE(tav::readFile(GetSystemPathPrefix() + "sulpak2vq.xlsx", templ));
    // Cancel in the last form: the records are written, the copy is the template again.
    size({1, 1, 0});
    ASSERT_TRUE(tav::readFile(copy(), text));
    EXPECT_EQ(text, templ);
    EXPECT_FALSE(boxShown("Data exported to " + copy()));

    // No copy: the message names it with its folder, nothing is written.
    std::filesystem::remove(copy());
    tav::headlessHost().clear();
    tav::headlessHost().setFallbackAnswer(tav::IdOk);
    compSPack(1, 3, 0);
    EXPECT_TRUE(boxShown("File " + copy() + " not found"));
    EXPECT_FALSE(tav::fileExists(copy()));
    EXPECT_FALSE(boxShown("Data exported to " + copy()));

    // Section 2 from stage 7 to 5: nothing is written, the records stay as they are.
    tav::SPACK_SECTION second {}, back {};
    ASSERT_TRUE(tav::readTraySection(1, "$SPK", 2, &second, sizeof second));
    tav::SPACK_SECTION bad = second;
    bad.firstStage = 7;
    bad.lastStage = 5;
    ASSERT_TRUE(tav::writeTraySection(1, "$SPK", 2, &bad, sizeof bad));
    ASSERT_TRUE(spack_fresh_workbook(1));
    tav::headlessHost().clear();
    const std::vector<std::string> lines = tav::test::reportLines([] { compSPack(1, 3, 0); });
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        " Last packed stage 5 above the first 7; no more sections rated."),
              lines.end());
    ASSERT_TRUE(tav::readFile(copy(), text));
    EXPECT_EQ(text, templ);
    EXPECT_TRUE(tav::headlessHost().boxes().empty());
    ASSERT_TRUE(tav::readTraySection(1, "$SPK", 2, &back, sizeof back));
    EXPECT_EQ(std::memcmp(&back, &bad, sizeof bad), 0);
    ASSERT_TRUE(tav::writeTraySection(1, "$SPK", 2, &second, sizeof second));
    tav::headlessHost().setFallbackAnswer(tav::MsgAnswer(0));
}

/// What the export handed to the workbook writer last.
std::vector<tav::SPACK_EXPORT> spackCaptured;
short spackCapturedCount = -1;
int spackCapture(const tav::SPACK_EXPORT* blocks, short count, const char*)
{
    spackCaptured.assign(blocks, blocks + std::min<short>(count, tav::MaxSPackSections));
    spackCapturedCount = count;
    return 1;
}

TEST_F(StructuredPackingJob, TheExportChecksEachSectionAndAdjustsItsEnds)
{
    tav::SPACK_SECTION first {};
    ASSERT_TRUE(tav::readTraySection(1, "$SPK", 1, &first, sizeof first));
    pWriteSpackWorkbook = &spackCapture;
    tav::headlessHost().setFallbackAnswer(tav::IdOk);
    const struct
    {
        short top, bottom, given;
        double diameter;
        bool written;
    } cases[] = {
        {2, 9, 1, 4.0, true},  {1, 10, 1, 4.0, true},  {2, 9, 0, 0.0, true},  {2, 9, 1, 0.0, false},
        {6, 4, 1, 4.0, false}, {2, 11, 1, 4.0, false}, {0, 9, 1, 4.0, false},
    };
    tav::SPACK_EXPORT reference;
    for (const auto& c : cases) {
        tav::SPACK_SECTION r = first;
        r.firstStage = c.top;
        r.lastStage = c.bottom;
        r.diameterGiven = c.given;
        r.diameter = c.diameter;
        ASSERT_TRUE(tav::writeTraySection(1, "$SPK", 1, &r, sizeof r));
        spackCapturedCount = -1;
        tav::headlessHost().clear();
        compSPack(1, 1, 0);
        const std::string what = std::to_string(c.top) + "-" + std::to_string(c.bottom);
        EXPECT_EQ(spackCapturedCount == 1, c.written) << what;
        EXPECT_EQ(boxShown("Data exported to " + copy()), c.written) << what;
        if (!c.written || spackCapturedCount != 1)
            continue;
        const tav::SPACK_EXPORT& b = spackCaptured[0];
        EXPECT_EQ(b.stages, 7.0) << what;
        EXPECT_NEAR(b.diameter, c.diameter * 0.3048, 1e-12) << what;
        if (c.top == 2 && c.given == 1)
            reference = b;
        // Stages 1 to 10 without a feed on either end are exported as 2 to 9.
        EXPECT_EQ(b.end[0].liquidMass, reference.end[0].liquidMass) << what;
        EXPECT_EQ(b.end[1].vapourMass, reference.end[1].vapourMass) << what;
    }
    ASSERT_TRUE(tav::writeTraySection(1, "$SPK", 1, &first, sizeof first));

    // A count of 25 exports at most 20 sections (here the three of the file).
    compSPack(1, 25, 0);
    EXPECT_EQ(spackCapturedCount, 20);
    EXPECT_EQ(spackCaptured[2].present, 1);
    EXPECT_EQ(spackCaptured[3].present, 0);

    // Without the spreadsheet link: its message, and nothing announced as exported.
    pWriteSpackWorkbook = nullptr;
    tav::headlessHost().clear();
    compSPack(1, 3, 0);
    EXPECT_TRUE(boxShown("The spreadsheet link is not available: nothing written to " + copy()));
    EXPECT_FALSE(boxShown("Data exported to " + copy()));
    tav::spack::installSpackWorkbookWriter();
    tav::headlessHost().setFallbackAnswer(tav::MsgAnswer(0));
}

/// The length of the unit's `$SPK`, cut to `length` first when that is given.
long spackFileLength(long length = -1)
{
    const int fd = KVDIRopen(1, "$SPK", O_RDWR, 0);
    if (fd < 0)
        return -1;
    if (length >= 0) {
        EXPECT_EQ(::ftruncate(fd, length), 0);
    }
    struct stat st
    {
    };
    const long size = ::fstat(fd, &st) == 0 ? long(st.st_size) : -1;
    ::close(fd);
    return size;
}

TEST_F(StructuredPackingJob, TheCommandKeepsTwentySectionsAndRefusesAReadOnlyCopyOnce)
{
    pWriteSpackWorkbook = &spackCapture;
    std::vector<unsigned char> kept(3 * sizeof(tav::SPACK_SECTION));
    ASSERT_TRUE(tav::readTraySection(1, "$SPK", 1, kept.data(), kept.size()));
    // A file of two whole sections: the third is shown with the defaults and stored.
    ASSERT_EQ(spackFileLength(420), 420);
    spackCapturedCount = -1;
    size({1, 1, 1});
    EXPECT_EQ(spackFileLength(), 630);
    tav::SPACK_SECTION third {};
    ASSERT_TRUE(tav::readTraySection(1, "$SPK", 3, &third, sizeof third));
    EXPECT_EQ(third.firstStage, 2);
    EXPECT_EQ(third.lastStage, 9);
    EXPECT_EQ(third.diameter, 5.0);
    EXPECT_EQ(third.hetp, 1.0);
    EXPECT_EQ(spackCapturedCount, 3);
    ASSERT_TRUE(tav::writeTraySection(1, "$SPK", 1, kept.data(), kept.size()));

    // A count of 25: twenty forms, twenty records, twenty sections exported.
    spackCapturedCount = -1;
    size(std::vector<long>(20, 1), 25);
    EXPECT_EQ(tav::headlessFormRunner().shown().size(), 20u);
    EXPECT_EQ(spackFileLength(), 20 * 210);
    EXPECT_EQ(spackCapturedCount, 20);

    // A read-only copy refuses the template and nothing is exported; it is writable afterwards,
    // so that the next sizing takes the template and exports.
    ASSERT_EQ(::chmod(copy().c_str(), 0444), 0);
    spackCapturedCount = -1;
    size({1, 1, 1});
    EXPECT_EQ(spackCapturedCount, -1);
    EXPECT_EQ(::access(copy().c_str(), W_OK), 0);
    size({1, 1, 1});
    EXPECT_EQ(spackCapturedCount, 3);
    (void)spackFileLength(630);
    tav::spack::installSpackWorkbookWriter();
}

} // namespace structured_packing_test
