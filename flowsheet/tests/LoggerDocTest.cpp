// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The flowsheet document of a job: its drawing file and XML side file written and read back
/// equal, the layers, cut streams and groups, ID boxes, the flowsheet queries of the up-call
/// table, the unit list of older jobs, recent jobs, and opening a job written by tavjob whose
/// drawing is missing or damaged.
#include "flowsheet/LoggerDoc.h"

#include "basekit/ProductDirs.h"
#include "basekit/SysSettings.h"
#include "compdb/PPDataBase.h"
#include "engine/UpCalls.h"
#include "engine/jobpaths.h"
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_Connector.h"
#include "flowsheet/DI_LinkComp.h"
#include "flowsheet/DI_PinComp.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/DiagramViewLink.h"
#include "flowsheet/FlowsheetUpCalls.h"
#include "flowsheet/tests/IdBoxSymbols.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/jobfiles/JobSettings.h"
#include "simulation/runcontrol/JobStartup.h"
#include "testing/TempHome.h"
#include "testing/job/TavjobStatus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <tinyxml.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string symbolFolder = std::string(TAV_SOURCE_DIR) + "/data/symbols";

class TestView : public tav::DiagramViewLink
{
public:
    void logicalToDevice(CRect&) const override {}
    void invalidateDeviceRect(const CRect&) override {}
    void invalidateAll() override {}
    void onDocumentUpdate(const CObject*) override {}
    void onDiagramResized() override {}
};

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// A side-file document with the engine's root, as a new job has it.
void freshSideFile(const char* root = "TAVRINO")
{
    if (!flowsheet_doc)
        flowsheet_doc = new TiXmlDocument;
    flowsheet_doc->Clear();
    flowsheet_doc->LinkEndChild(new TiXmlElement(root));
}

/// Mixer 1 -> stream 2 -> drum 3, with feed 1 and the drum's vapour 4 and liquid 5.
struct SmallFlowsheet
{
    long mixer = 0, drum = 0;
    DI_SymbolComp* mixerSymbol = nullptr;
    DI_SymbolComp* drumSymbol = nullptr;

    explicit SmallFlowsheet(CLoggerDoc& doc)
    {
        mixer = doc.AddVQ5Symbol(CRect(100, 100, 160, 160), symbolFolder + "/MIXER.SYM", "mixer", 1,
                                 0, 0, "MIX", 1);
        drum = doc.AddVQ5Symbol(CRect(300, 100, 360, 160), symbolFolder + "/FLASH.SYM", "flash", 1,
                                0, 0, "DRUM", 3);
        mixerSymbol = dynamic_cast<DI_SymbolComp*>(
            DI_Document::GetGlobalCatalog()->FindComponent(std::int32_t(mixer)));
        drumSymbol = dynamic_cast<DI_SymbolComp*>(
            DI_Document::GetGlobalCatalog()->FindComponent(std::int32_t(drum)));
        DI_Connector* mixOut = pin(mixerSymbol, "OUT");
        DI_Connector* drumIn = pin(drumSymbol, "IN");
        const CPoint feed[2] = {
            {centre(pin(mixerSymbol, "IN1")).x - 50, centre(pin(mixerSymbol, "IN1")).y},
            centre(pin(mixerSymbol, "IN1"))};
        doc.AddVQ5Stream(nullptr, nullptr, mixerSymbol, pin(mixerSymbol, "IN1"), feed, 2, "FEED",
                         1);
        const CPoint middle[2] = {centre(mixOut), centre(drumIn)};
        doc.AddVQ5Stream(mixerSymbol, mixOut, drumSymbol, drumIn, middle, 2, "", 2);
        for (const char* name : {"VAP", "LIQ"}) {
            const CPoint end[2] = {
                centre(pin(drumSymbol, name)),
                {centre(pin(drumSymbol, name)).x + 50, centre(pin(drumSymbol, name)).y}};
            doc.AddVQ5Stream(drumSymbol, pin(drumSymbol, name), nullptr, nullptr, end, 2, "",
                             name[0] == 'V' ? 4 : 5);
        }
    }
    static DI_Connector* pin(DI_SymbolComp* symbol, const char* name)
    {
        for (DI_Component* c : symbol->GetPins())
            if (auto* p = dynamic_cast<DI_Connector*>(c); p && p->GetName() == name)
                return p;
        return nullptr;
    }
    static CPoint centre(DI_Connector* pin)
    {
        float x = 0, y = 0;
        pin->GetCenter(x, y);
        return CPoint(int(x + 0.5f), int(y + 0.5f));
    }
};

class LoggerDocument : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::setHost(&host);
        Set_Prog_Path(TAV_PROGRAM_DIR "/");
        freshSideFile();
        tav::FlowsheetFrameLink link;
        link.activeFlowsheetView = [this]() -> tav::DiagramViewLink* { return active; };
        tav::setFlowsheetFrameLink(link);
        tav::ClearReservedStreamIDs();
        tav::ClearReservedUnitOpIDs();
    }
    void TearDown() override
    {
        tav::setFlowsheetFrameLink({});
        tav::setHost(nullptr);
    }
    bool logged(const std::string& text) const
    {
        for (const auto& box : host.boxes())
            if (box.text.find(text) != std::string::npos)
                return true;
        return false;
    }

    tav::test::TempHome home;
    tav::HeadlessHost host;
    TestView view;
    tav::DiagramViewLink* active = nullptr;
};

TEST_F(LoggerDocument, IdBoxSymbolFilesLoadWithTheirNames)
{
    // TAV_WRITE_SYMBOLS=1 writes the files anew from their drawings.
    if (const char* write = std::getenv("TAV_WRITE_SYMBOLS"); write && *write == '1') {
        EXPECT_TRUE(tav::test::writeIdBoxSymbolFiles(symbolFolder).empty());
    }
    for (const std::string& name : tav::test::idBoxSymbolNames()) {
        SCOPED_TRACE(name);
        DI_SymbolComp symbol;
        ASSERT_TRUE(symbol.ReadSymbolFile(std::string(TAV_PROGRAM_DIR "/") + name));
        EXPECT_NE(symbol.GetName().find("_id"), std::string::npos);
    }
}

TEST_F(LoggerDocument, DrawingFileIsWrittenAndReadBackEqual)
{
    CLoggerDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    SmallFlowsheet sheet(doc);
    ASSERT_NE(sheet.mixer, 0);
    ASSERT_NE(sheet.drum, 0);
    doc.SetScaleXYProportional(0);
    doc.SetMainPaletteColumn(7);
    doc.ZKIncrementSymbolNumber();
    doc.SetPFDMode(1);
    doc.SetSimulationMode(1);
    const std::string path = home.path() + "/JOB.vqx";
    ASSERT_TRUE(doc.OnSaveDocument(path));

    auto owned = std::make_unique<CLoggerDoc>();
    CLoggerDoc& back = *owned;
    ASSERT_TRUE(back.OnOpenDocument(path));
    EXPECT_EQ(back.ZKGetPreviousJobName(), path);
    EXPECT_EQ(back.GetScaleXYProportional(), 0);
    EXPECT_EQ(back.GetMainPaletteColumn(), 7);
    EXPECT_EQ(back.ZKGetSymbolNumber(), 2);
    EXPECT_EQ(back.GetPFDMode(), 1);
    EXPECT_EQ(back.GetSimulationMode(), 1);
    EXPECT_FLOAT_EQ(back.GetVersion(), 1.002f);
    EXPECT_FLOAT_EQ(back.GetSavedPageScale(), DI_GetPageSizeFactor());
    // The drawing read back holds the units, streams, ID boxes and labels with their ids.
    active = &view;
    back.AddView(&view);
    short ids[64] = {};
    // ID boxes and labels are symbols too, but their user data names no unit.
    ASSERT_EQ(XGet_Flowsheet_Unit_IDs(ids), 2);
    EXPECT_EQ(std::vector<short>(ids, ids + 2), (std::vector<short> {1, 3}));
    ASSERT_EQ(XGet_Flowsheet_Stream_IDs(ids), 4);
    EXPECT_EQ(std::vector<short>(ids, ids + 4), (std::vector<short> {1, 2, 4, 5}));
    short type = 0;
    short io[30] = {};
    XGet_Flowsheet_IO_Streams(3, &type, io);
    EXPECT_EQ(type, 4);
    EXPECT_EQ(std::vector<short>(io, io + 4), (std::vector<short> {2, -4, -5, 0}));
    XGet_Flowsheet_IO_Streams(1, &type, io);
    EXPECT_EQ(type, 3);
    EXPECT_EQ(io[0], 1);
    back.RemoveView(&view);
    active = nullptr;
    EXPECT_EQ(XGet_Flowsheet_Unit_IDs(ids), -1);

    // Read back and written again, the file is the same byte for byte (once components have
    // their ids, which they take when first written), apart from the path it names.
    const std::string one = home.path() + "/ONE.vqx";
    const std::string two = home.path() + "/TWO.vqx";
    ASSERT_TRUE(back.OnSaveDocument(one));
    owned.reset(); // its components' ids are free again
    {
        CLoggerDoc third;
        ASSERT_TRUE(third.OnOpenDocument(one));
        ASSERT_TRUE(third.OnSaveDocument(two));
    }
    std::string second = bytesOf(two);
    const std::size_t at = second.find(two);
    ASSERT_NE(at, std::string::npos);
    second.replace(at, two.size(), one);
    const std::string firstBytes = bytesOf(one);
    ASSERT_EQ(second.size(), firstBytes.size());
    std::vector<std::size_t> differ;
    for (std::size_t i = 0; i < second.size(); ++i)
        if (second[i] != firstBytes[i])
            differ.push_back(i);
    EXPECT_TRUE(differ.empty()) << differ.size() << " bytes differ, first at " << differ.front()
                                << " of " << second.size();
}

TEST_F(LoggerDocument, OlderFileAsksOnceAndKeepsItsVersionAfterNo)
{
    CLoggerDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const std::string path = home.path() + "/OLD.vqx";
    ASSERT_TRUE(doc.OnSaveDocument(path));
    // Version 1.001 in place of 1.002: the float after the diagram part.
    std::string bytes = bytesOf(path);
    const float current = 1.002f, older = 1.001f;
    const std::string needle(reinterpret_cast<const char*>(&current), 4);
    const std::size_t at = bytes.rfind(needle, bytes.size() - 1);
    ASSERT_NE(at, std::string::npos);
    std::memcpy(bytes.data() + at, &older, 4);
    std::ofstream(path, std::ios::binary) << bytes;

    CLoggerDoc old;
    ASSERT_TRUE(old.OnOpenDocument(path));
    EXPECT_FLOAT_EQ(old.GetVersion(), 1.001f);
    host.queueAnswer(tav::IdNo);
    ASSERT_TRUE(old.OnSaveDocument(path));
    ASSERT_TRUE(old.OnSaveDocument(path));
    std::size_t asked = 0;
    for (const auto& box : host.boxes())
        asked += box.text.find("lastest file format") != std::string::npos;
    EXPECT_EQ(asked, 1u);
    CLoggerDoc back;
    ASSERT_TRUE(back.OnOpenDocument(path));
    EXPECT_FLOAT_EQ(back.GetVersion(), 1.001f);
}

TEST_F(LoggerDocument, SideFileIsWrittenAndReadBackEqual)
{
    for (const char* root : {"TAVRINO", "Tavrino"}) {
        SCOPED_TRACE(root);
        freshSideFile(root);
        CLoggerDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        doc.AddToCutStream(7);
        doc.AddToCutStream(7);
        doc.AddToCutStream(3);
        const unsigned s = doc.AddStreamGroup("Products");
        doc.AddToStreamGroup(s, 8);
        doc.AddToStreamGroup(s, 9);
        doc.AddToStreamGroup(s, 8);
        const unsigned u = doc.AddUnitopGroup("Loop");
        doc.AddToUnitopGroup(u, 1);
        doc.AddToUnitopGroup("loop", 4);
        doc.AddLayer("Notes");
        doc.AddToLayer(0u, 41);
        doc.AddToLayer(0u, 40);
        doc.AddToLayer(0u, 41);
        doc.SetLayerVisiblity(0u, 0);
        ASSERT_TRUE(doc.WriteXML());
        ASSERT_TRUE(doc.WriteXML()); // twice: still one Document element
        TiXmlElement* rootElement = flowsheet_doc->RootElement();
        int documents = 0;
        for (TiXmlElement* e = rootElement->FirstChildElement("Document"); e;
             e = e->NextSiblingElement("Document"))
            ++documents;
        EXPECT_EQ(documents, 1);

        CLoggerDoc back;
        ASSERT_TRUE(back.ReadXML());
        EXPECT_EQ(back.CutStreams(), (std::vector<std::uint16_t> {7, 7, 3}));
        ASSERT_EQ(back.GetNumStreamGroups(), 1u);
        EXPECT_EQ(back.GetStreamGroupName(0), "Products");
        EXPECT_EQ(back.StreamGroups()[0].m_Ids, (std::vector<std::int32_t> {8, 9}));
        ASSERT_EQ(back.GetNumUnitopGroups(), 1u);
        EXPECT_EQ(back.UnitopGroups()[0].m_Ids, (std::vector<std::int32_t> {1, 4}));
        ASSERT_EQ(back.GetNumLayers(), 1u);
        EXPECT_EQ(back.GetLayerName(0), "Notes");
        EXPECT_FALSE(back.GetLayerVisiblity(0u));
        EXPECT_EQ(back.Layers()[0].m_Ids, (std::set<std::int32_t> {40, 41}));
        EXPECT_EQ(back.GetLayerName(1), "");
    }
    // Without a usable root nothing is read and the collections are empty.
    freshSideFile("OTHER");
    CLoggerDoc none;
    none.AddToCutStream(5);
    EXPECT_FALSE(none.ReadXML());
    EXPECT_TRUE(none.CutStreams().empty());
    EXPECT_FALSE(none.WriteXML());
}

TEST_F(LoggerDocument, LayersHideTheirComponentsAndCollectionsFollowTheirRules)
{
    CLoggerDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    SmallFlowsheet sheet(doc);
    const std::int32_t drum = std::int32_t(sheet.drum);
    doc.AddLayer("A");
    doc.AddLayer("B");
    doc.SetLayerVisiblity("b", 0);
    doc.AddToLayer("B", drum);
    EXPECT_EQ(sheet.drumSymbol->GetHiddenFlag(), 1);
    doc.SetLayerVisiblity("A", 0);
    doc.AddToLayer(0u, drum);
    doc.RemoveFromLayer(0u, drum); // shown again though layer B still lists it
    EXPECT_EQ(sheet.drumSymbol->GetHiddenFlag(), 0);
    doc.AddToLayer(0u, drum);
    EXPECT_TRUE(doc.DeleteLayer(0)); // a hidden layer shows its components before it goes
    EXPECT_EQ(sheet.drumSymbol->GetHiddenFlag(), 0);
    EXPECT_EQ(doc.GetNumLayers(), 1u);
    EXPECT_FALSE(doc.DeleteLayer(5));

    struct Swap
    {
        std::vector<std::uint16_t> list;
        bool found;
        std::vector<std::uint16_t> after;
    };
    for (const Swap& c :
         {Swap {{3, 7, 5}, true, {5, 7, 3}}, Swap {{3, 7}, true, {5, 7}}, Swap {{7}, false, {7}}}) {
        doc.ResetCutStream();
        doc.AddToCutStream(c.list.data(), int(c.list.size()));
        EXPECT_EQ(doc.SwapInCutStream(3, 5), c.found);
        EXPECT_EQ(doc.CutStreams(), c.after);
    }
    EXPECT_TRUE(doc.ReplaceInCutStream(7, 70007));
    EXPECT_EQ(doc.CutStreams().front(), std::uint16_t(70007 & 0xFFFF));
    EXPECT_FALSE(doc.ReplaceInCutStream(99, 1));

    doc.AddStreamGroup("G");
    doc.AddToStreamGroup(0u, 70000);
    short members[4] = {};
    EXPECT_EQ(doc.GetStreamGroup(0, members), 1u);
    EXPECT_EQ(members[0], 4464);
    EXPECT_EQ(doc.GetUnitopGroup("none", members), 0u);
    EXPECT_FALSE(doc.AddToStreamGroup("none", 1));
}

TEST_F(LoggerDocument, IdBoxesAreFoundAgainAndNewIdsAreTheSmallestFree)
{
    CLoggerDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.AddView(&view);
    active = &view;
    SmallFlowsheet sheet(doc);
    DI_SymbolComp* box = doc.FindIDComp(sheet.drumSymbol);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->GetName().find("unit_id"), std::string::npos);
    EXPECT_EQ(box->GetIDString(), "3");
    DI_SymbolComp* label = doc.FindLabelComp(sheet.drumSymbol);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetName(), "Label");
    // A unit's label is not a stream's of the same id.
    auto* root = dynamic_cast<DI_Composite*>(doc.GetComponent());
    DI_LinkComp* feed = nullptr;
    for (POSITION pos = root->GetHeadPosition(); pos;)
        if (auto* link = dynamic_cast<DI_LinkComp*>(root->GetNext(pos)); link && !feed)
            feed = link;
    ASSERT_NE(feed, nullptr);
    DI_SymbolComp* feedLabel = doc.FindLabelComp(feed);
    ASSERT_NE(feedLabel, nullptr);
    EXPECT_NE(feedLabel, doc.FindLabelComp(sheet.mixerSymbol));

    // Units 1 and 3 are drawn: the first free id is 2, then 4; a free request is kept.
    tav::ClearReservedUnitOpIDs();
    EXPECT_EQ(tav::GetNewUnitOpID(0), 2);
    EXPECT_EQ(tav::GetNewUnitOpID(0), 4);
    tav::ClearReservedUnitOpIDs();
    EXPECT_EQ(tav::GetNewUnitOpID(3), 2);
    EXPECT_EQ(tav::GetNewUnitOpID(9), 9);

    // Colouring finds the box by its shown id.
    const std::uint32_t red = 0x0000FF;
    ColorIdBox(0, 3, 1);
    EXPECT_EQ(*box->GetGraphic()->GetFgColor(), red);
    UncolorIdBox(0, 3);
    EXPECT_EQ(*box->GetGraphic()->GetFgColor(), 0xFFFFFFu);
    doc.RemoveView(&view);
    active = nullptr;
}

TEST_F(LoggerDocument, UnitTypesFollowTheKeywordsOfSymbolNames)
{
    struct Case
    {
        const char* name;
        int type;
    };
    for (const Case& c :
         {Case {"Control_Valve_2", 58}, Case {"valve", 6}, Case {"ADD10", 22}, Case {"ad44", 100},
          Case {"LLV_flash", 9}, Case {"hydrocyclone", 34}, Case {"vadizuzez", 157},
          Case {"nothing", 0}, Case {"/home/user/flash/symbols/tower.sym", 20},
          Case {"C:\\valve\\pump_1", 8}})
        EXPECT_EQ(tav::GetUnitTypeFromSymbolName(c.name), c.type) << c.name;
}

TEST_F(LoggerDocument, OlderUnitListsBecomeTheLegacyGroup)
{
    const std::string base = home.path() + "/OLDJOB";
    {
        std::array<std::int16_t, 253> rcn {};
        rcn[2] = 3;
        rcn[3] = 5;
        rcn[4] = 7;
        rcn[5] = 5;
        std::ofstream(base + ".RCN", std::ios::binary)
            .write(reinterpret_cast<const char*>(rcn.data()), sizeof rcn);
    }
    CLoggerDoc doc;
    doc.DoConversion(base + ".vqx");
    ASSERT_EQ(doc.GetNumUnitopGroups(), 1u);
    EXPECT_EQ(doc.GetUnitopGroupName(0), "Legacy Calculation Sequence");
    EXPECT_EQ(doc.UnitopGroups()[0].m_Ids, (std::vector<std::int32_t> {5, 7}));

    const std::string older = home.path() + "/OLDER";
    {
        std::array<std::int16_t, 53> rcs {};
        rcs[1] = 4;
        rcs[3] = 9;
        std::ofstream(older + ".RCS", std::ios::binary)
            .write(reinterpret_cast<const char*>(rcs.data()), sizeof rcs);
    }
    CLoggerDoc other;
    other.DoConversion(older + ".vqx");
    ASSERT_EQ(other.GetNumUnitopGroups(), 1u);
    EXPECT_EQ(other.UnitopGroups()[0].m_Ids, (std::vector<std::int32_t> {4, 9}));
    EXPECT_TRUE(fs::exists(older + ".RCN"));
    EXPECT_EQ(fs::file_size(older + ".RCN"), 0u);
}

TEST_F(LoggerDocument, RecentJobsMoveUpAndTheFifthDropsTheLast)
{
    CLoggerDoc doc;
    for (const char* job : {"/j/D.vqx", "/j/C.vqx", "/j/B.vqx", "/j/A.vqx"})
        doc.UpdateRecentFile(job);
    auto list = [] {
        std::vector<std::string> files;
        for (const char* key : {"File1", "File2", "File3", "File4"})
            files.push_back(tav::getProfileString("Recent File List", key, ""));
        return files;
    };
    EXPECT_EQ(list(), (std::vector<std::string> {"/j/A.vqx", "/j/B.vqx", "/j/C.vqx", "/j/D.vqx"}));
    doc.UpdateRecentFile("/J/c.VQX"); // File3, compared without regard to case
    EXPECT_EQ(list(), (std::vector<std::string> {"/J/c.VQX", "/j/A.vqx", "/j/B.vqx", "/j/D.vqx"}));
    doc.UpdateRecentFile("/j/E.vqx");
    EXPECT_EQ(list(), (std::vector<std::string> {"/j/E.vqx", "/J/c.VQX", "/j/A.vqx", "/j/B.vqx"}));
}

/// A job written by tavjob, opened through the document as the program opens it.
class OpeningJob : public LoggerDocument
{
protected:
    void SetUp() override
    {
        LoggerDocument::SetUp();
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        const std::string text =
            home.writeFile("job.txt", "job SMALL\ncomponents 2 3 4 6\nmodel 3 3\n"
                                      "stream 1 T 250K P 30bar flows 40 30 20 10\n"
                                      "unit 1 FLAS in 1 out 2 3 label DRUM set 2=2 3=430 4=300\n"
                                      "cut 3\n");
        folder = home.path() + "/SMALL";
        const std::string command = "TAVRINO_HOME=\"" + home.path() +
                                    "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" + text + "\" \"" +
                                    folder + "\" > /dev/null 2>&1";
        ASSERT_TRUE(tav::test::tavjobWrote(std::system(command.c_str()))) << command;
        SetSystemAndPoolPathPrefix(TAV_PROGRAM_DIR "/", home.path() + "/");
    }
    void TearDown() override
    {
        talk_shutdown();
        DeleteCOMPDB();
        LoggerDocument::TearDown();
    }
    std::string folder;
};

TEST_F(OpeningJob, JobFromTheDescriptionOpensWithItsDrawingAndSideFile)
{
    CLoggerDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(folder + "/SMALL.vqx"));
    doc.AddView(&view);
    active = &view;
    doc.OnFileOpen();
    EXPECT_STREQ(infile, "SMALL");
    EXPECT_EQ(doc.GetSimulationMode(), 1);
    EXPECT_EQ(doc.CutStreams(), (std::vector<std::uint16_t> {3}));
    short ids[16] = {};
    EXPECT_EQ(XGet_Flowsheet_Stream_IDs(ids), 3);
    EXPECT_EQ(tav::getProfileString("Recent File List", "File1", ""), folder + "/SMALL.vqx");
    doc.OnCloseDocument();
    doc.RemoveView(&view);
    active = nullptr;
}

TEST_F(OpeningJob, MissingOrDamagedDrawingOpensWithTheMessageAndRecordsUntouched)
{
    const std::string drawing = folder + "/SMALL.vqx";
    const std::string whole = bytesOf(drawing);
    struct Case
    {
        const char* what;
        std::string bytes;
        bool present;
    };
    for (const Case& c : {Case {"missing", "", false}, Case {"empty", "", true},
                          Case {"cut short", whole.substr(0, whole.size() / 2), true},
                          Case {"garbage", std::string(300, 'x'), true}}) {
        SCOPED_TRACE(c.what);
        fs::remove(drawing);
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().string().find(".damaged") != std::string::npos)
                fs::remove(entry.path());
        if (c.present)
            std::ofstream(drawing, std::ios::binary) << c.bytes;
        const std::string streams = bytesOf(folder + "/SMALL.STR");
        const std::string units = bytesOf(folder + "/SMALL.EQS");
        host.clear();
        {
            CLoggerDoc doc;
            EXPECT_FALSE(doc.OnOpenDocument(drawing));
            EXPECT_TRUE(logged("Error reading file, loggerdoc"));
            ASSERT_NE(doc.GetComponent(), nullptr); // an empty drawing
            doc.AddView(&view);
            active = &view;
            doc.OnFileOpen();
            EXPECT_STREQ(infile, "SMALL");
            doc.OnCloseDocument();
            doc.RemoveView(&view);
            active = nullptr;
        }
        EXPECT_EQ(bytesOf(folder + "/SMALL.STR"), streams);
        EXPECT_EQ(bytesOf(folder + "/SMALL.EQS"), units);
        if (c.present && !c.bytes.empty()) {
            // The damaged drawing is kept as it was found.
            EXPECT_EQ(bytesOf(drawing + ".damaged"), c.bytes);
        }
    }
}

TEST_F(OpeningJob, EverySaveRestartsTheAutoSaveAndTheTickSavesOnlyAnEditedFlowsheet)
{
    // The main window's timers, recorded.
    struct Timer
    {
        unsigned id;
        unsigned milliseconds;
        std::function<void()> tick;
    };
    std::vector<Timer> started;
    std::vector<unsigned> killed;
    tav::FlowsheetFrameLink link = tav::flowsheetFrameLink();
    link.hasMainWindow = [] { return true; };
    link.startTimer = [&](unsigned id, unsigned ms, std::function<void()> tick) {
        started.push_back({id, ms, std::move(tick)});
        return id;
    };
    link.killTimer = [&](unsigned id) { killed.push_back(id); };
    tav::setFlowsheetFrameLink(link);
    {
        CLoggerDoc doc;
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].id, 15u);
        EXPECT_EQ(started[0].milliseconds, 300000u);
        ASSERT_TRUE(doc.OnOpenDocument(folder + "/SMALL.vqx"));
        doc.AddView(&view);
        active = &view;
        doc.OnFileOpen();
        // Each save stops the running timer and starts the 5-minute interval again.
        doc.OnFileSave();
        doc.OnFileSave();
        EXPECT_EQ(killed, (std::vector<unsigned> {15, 15}));
        EXPECT_EQ(started.size(), 3u);

        const auto drawingTime = [&] { return fs::last_write_time(folder + "/SMALL.vqx"); };
        const auto before = drawingTime();
        // Simulation mode, or an unchanged flowsheet: the tick writes nothing.
        doc.SetModifiedFlag(true);
        started.back().tick();
        doc.SetSimulationMode(0);
        doc.SetModifiedFlag(false);
        started.back().tick();
        EXPECT_EQ(drawingTime(), before);
        EXPECT_EQ(started.size(), 3u);
        // An edited flowsheet in editing mode is saved, and the interval starts again.
        doc.SetModifiedFlag(true);
        started.back().tick();
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(started.size(), 4u);
        doc.OnCloseDocument();
        doc.RemoveView(&view);
        active = nullptr;
    }
    // The last document stops its timer.
    EXPECT_EQ(killed.back(), 15u);
    EXPECT_EQ(killed.size(), 4u);
}

} // namespace

/// The drawing that tavjob writes for a job names each unit's symbol by its type, so that the
/// flowsheet analysis reads back the type of every unit, the tower included, and its streams.
TEST_F(OpeningJob, TowerExampleDrawingGivesEveryUnitItsOwnType)
{
    const std::string tower = home.path() + "/LIGHTENDS";
    const std::string command = "TAVRINO_HOME=\"" + home.path() +
                                "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" TAV_SOURCE_DIR
                                "/examples/light-ends-tower.txt\" \"" +
                                tower + "\" > /dev/null 2>&1";
    ASSERT_TRUE(tav::test::tavjobWrote(std::system(command.c_str()))) << command;
    CLoggerDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(tower + "/LIGHTENDS.vqx"));
    doc.AddView(&view);
    active = &view;
    // Unit id, type of the description, and its streams (inlets positive, outlets negative).
    const struct
    {
        short unit;
        short type;
        std::vector<short> streams;
    } units[] = {{1, 3, {1, 7, -2}},
                 {2, 7, {2, -3}},
                 {3, 4, {3, -4, -5}},
                 {4, 1, {5, -6, -7}},
                 {5, 20, {6, -8, -9}}};
    for (const auto& u : units) {
        short type = 0;
        short ids[30] = {};
        XGet_Flowsheet_IO_Streams(u.unit, &type, ids);
        EXPECT_EQ(type, u.type) << "unit " << u.unit;
        std::vector<short> got;
        for (short s : ids)
            if (s != 0)
                got.push_back(s);
        std::vector<short> want = u.streams;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << "unit " << u.unit;
    }
    doc.OnCloseDocument();
    doc.RemoveView(&view);
    active = nullptr;
}
