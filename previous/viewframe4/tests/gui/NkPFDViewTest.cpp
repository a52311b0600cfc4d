// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The process-flow-diagram view over a job run by the previous engine, driven by its commands
/// on the offscreen display: a stream data box of two streams picked in the selection dialog
/// (a temperature row, three component flows and a text row), a unit data box of lines of the
/// flash's report, a job data box; values against the stream records converted to the user's
/// units here; the diagram saved, closed (its UNIT000n.DBD files deleted up to the first gap),
/// reopened with the same picture; the drawing switches redrawing only the boxes they concern.
#include "previous/viewframe4/gui/NkPFDView.h"

#include "basekit/NkBOOLVector.h"
#include "basekit/ProductDirs.h"
#include "basekit/StringFuncs.h"
#include "platform/Files.h"
#include "previous/SHAPES/NkAssembly.h"
#include "previous/SHAPES/NkLine.h"
#include "previous/SHAPES/NkRect.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/SHAPES/NkSymbol.h"
#include "previous/SHAPES/NkText.h"
#include "previous/dialogkit4/StreamDataBox4.h"
#include "previous/dialogkit4/gui/Choosers4.h"
#include "previous/dialogkit4/gui/SelObjects.h"
#include "previous/dialogkit4/gui/SmallDialogs4.h"
#include "previous/dialogkit4/gui/StreamDataBoxDlgs4.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/testing/gui/DrawingViewHost.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/viewframe4/AssemblyDocs.h"
#include "previous/viewframe4/SDBSymbol.h"
#include "previous/viewframe4/UDBSymbol.h"
#include "previous/viewframe4/gui/ViewFrameWindows.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using vq4::test::DrawingViewHost;

/// A feed of methane, propane and n-butane (60, 25, 15 lbmol/h at 560 R and 400 psia) flashed at
/// 460 R and 200 psia into a vapour (stream 2) and a liquid (stream 3).
const char* const PfdFlashJob = "job JOB1\n"
                                "components 2 4 6\n"
                                "model 3 3\n"
                                "stream 1 T 560 P 400 flows 60 25 15\n"
                                "unit 1 FLAS in 1 out 2 3 set 2=2 3=460 4=200\n";

/// Degrees Rankine in the unit of a temperature label.
double pfdFromRankine(const std::string& unit, double R)
{
    if (unit == "F")
        return R - 459.67;
    if (unit == "C")
        return (R - 491.67) / 1.8;
    if (unit == "K")
        return R / 1.8;
    return R;
}

/// The texts of a shape list by the top-left corner of their rectangles.
std::map<std::pair<int, int>, std::string> pfdTextsAt(vq4::NkShapeList* list)
{
    std::map<std::pair<int, int>, std::string> texts;
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
        if (auto* t = dynamic_cast<vq4::NkText*>(list->GetNextShape(pos))) {
            std::string s;
            t->GetTextString(s);
            CRect r;
            t->GetNormExtent(r);
            texts[{r.left, r.top}] = s;
        }
    return texts;
}

template <class Kind>
int pfdCountOf(vq4::NkShapeList* list)
{
    int n = 0;
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
        if (dynamic_cast<Kind*>(list->GetNextShape(pos)))
            ++n;
    return n;
}

std::vector<std::string> pfdFileLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string pfdNumber(const char* format, double v)
{
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

class PFDView : public vq4::test::PreviousRunFixture
{
protected:
    PFDView()
    {
        vq4::test::app();
        vq4::InstallViewFrameWindows();
        vq4::InstallGenDialogs();
        vq4::NkPFDAssembly::SetPFDSwitches(
            NkBOOLVector(vq4::NkPFDAssembly::GetPFDSwitchesSize(), 1));
    }

    /// The centre of a shape of the flowsheet, where a click picks it.
    static CPoint centreOf(vq4::NkShape* shape)
    {
        CRect r;
        shape->GetExtent(r);
        r.NormalizeRect();
        return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    /// Moves a shape as a drag does; its normalised extent afterwards.
    static CRect moveBy(vq4::NkShape* shape, vq4::NkBaseView* view, int dx, int dy)
    {
        CRect r;
        shape->GetExtent(r);
        r.OffsetRect(dx, dy);
        shape->Move(view, r);
        shape->GetExtent(r);
        r.NormalizeRect();
        return r;
    }

    /// The data box's shapes in the diagram: the last one added.
    template <class Kind>
    static Kind* lastOf(vq4::NkShapeList* shapes)
    {
        return shapes ? dynamic_cast<Kind*>(shapes->GetLastShape()) : nullptr;
    }
};

/// Answers the stream dialog with "Selected FlowSheet Streams", the selection with the typed
/// streams confirmed by a double click in the view, and the row dialog with the rows given.
void answerStreamDataBox(DrawingViewHost& win, const std::string& streams)
{
    auto* v = win.as<vq4::NkPFDView>();
    vq4::test::onDialog<vq4::SelSDBStreamsDlg>([](vq4::SelSDBStreamsDlg* d) {
        EXPECT_EQ(d->streamSelection, 5);
        d->OnCommand(998);
    });
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, v, &win, streams] {
        if (!v->GetSelectionDialog())
            return;
        poll->stop();
        poll->deleteLater();
        v->GetSelectionDialog()->setItemText(vq4::SelObjects::IdList, streams);
        win.mouse(QEvent::MouseButtonDblClick, QPoint(10, 10), Qt::LeftButton);
    });
    poll->start();
    vq4::test::onDialog<vq4::NkSDBPropDlg>([v](vq4::NkSDBPropDlg* d) {
        NkObArray& rows = v->GetSDBObjects();
        ASSERT_EQ(rows.GetSize(), 50);
        // A new box starts with the five first properties of the table.
        for (int i = 0; i < 5; ++i) {
            auto* row = static_cast<vq4::SDBObject*>(rows.GetAt(i));
            EXPECT_EQ(row->entryType, vq4::SDBObject::StreamProperty) << i;
            EXPECT_EQ(row->propIndex, i);
        }
        auto* temp = static_cast<vq4::SDBObject*>(rows.GetAt(0));
        temp->propIndex = 2;
        temp->euKind = unsigned(vq4::EUI_TEMPERATURE);
        temp->text = "%.2f";
        auto* flows = static_cast<vq4::SDBObject*>(rows.GetAt(1));
        flows->entryType = vq4::SDBObject::ComponentList;
        for (unsigned c : {2u, 4u, 6u})
            flows->compIDs.Add(c);
        flows->euKind = 4;
        flows->euOption = 0;
        flows->text = "%.3f";
        auto* note = static_cast<vq4::SDBObject*>(rows.GetAt(2));
        note->entryType = vq4::SDBObject::SectionTitle;
        note->text = "Notes";
        for (int i = 3; i < 5; ++i) {
            auto* row = static_cast<vq4::SDBObject*>(rows.GetAt(i));
            row->entryType = vq4::SDBObject::SectionTitle;
            row->text.clear();
        }
        d->OnCommand(998);
    });
}

/// Answers the line dialog: exactly the lines that the test picks are shown.
void answerLines(std::function<bool(const std::string&)> wanted)
{
    vq4::test::onDialog<vq4::SelLinesDlg>([wanted](vq4::SelLinesDlg* d) {
        const int n = int(d->lines().size());
        for (int top = 0; top < n; top += std::max(1, d->GetVisibleRows())) {
            d->AdjustTopRow(top);
            for (int i = 0; i < d->GetVisibleRows(); ++i) {
                const int line = d->GetTopLine() + i;
                if (line >= n)
                    break;
                if (d->row(i)->isChecked() != wanted(d->lines()[std::size_t(line)]))
                    d->OnCommand(vq4::SelLinesDlg::IdFirstRow + i);
            }
        }
        d->OnCommand(998);
    });
}

/// The line of methane's K-value in the flash's report.
bool isMethaneLine(const std::string& line)
{
    return line.find("Methane") != std::string::npos;
}

} // namespace

TEST_F(PFDView, DataBoxesOfARunJobSavedReopenedAndTheirFilesDeleted)
{
    writeJob(PfdFlashJob);
    ASSERT_EQ(run(), vq4::RunDone);
    const std::string prefix = GetJobPathPrefix();
    auto* doc = new vq4::NkPFDDoc;
    QImage shown;
    unsigned seqNo = 0;
    {
        DrawingViewHost win(new vq4::NkPFDView, 640, 480);
        win.view()->AttachDocument(doc);
        auto* v = win.as<vq4::NkPFDView>();
        ASSERT_NE(v->GetFSheetAssembly(), nullptr);
        vq4::NkShapeList* shapes = doc->GetShapeList();
        ASSERT_NE(shapes, nullptr);

        // ---- The stream data box of streams 1 and 2 ----
        answerStreamDataBox(win, "1 2");
        ASSERT_TRUE(v->OnCommand(43392));
        EXPECT_EQ(v->GetSelectionDialog(), nullptr);
        auto* sdb = lastOf<vq4::SDBSymbol>(shapes);
        ASSERT_NE(sdb, nullptr);
        EXPECT_TRUE(doc->IsModified());
        int width = 0, height = 0;
        sdb->CalcSDBDimensions(width, height);
        // 1184 + 2 x 544 wide; 64 x (2 + 1 + (3 + 1) + 1) high.
        EXPECT_EQ(width, 2272);
        EXPECT_EQ(height, 512);
        sdb->RebuildShapeList();
        const auto cells = pfdTextsAt(sdb->GetShapes());
        auto cell = [&](int x, int y) {
            const auto it = cells.find({x, y});
            return it == cells.end() ? std::string("(none)") : it->second;
        };
        // Row 1: the user IDs centred on their columns (32 wide per character).
        EXPECT_EQ(cell(1184 + (544 - 32) / 2, 64), "1");
        EXPECT_EQ(cell(1184 + 544 + (544 - 32) / 2, 64), "2");
        EXPECT_EQ(cell(32, 448), "Notes");
        // Each value: the stream's record in the user's unit, converted here; values start
        // 32 inside their column, on the row of their label.
        const std::string tUnit = vq4::GetEUString(vq4::EUI_TEMPERATURE, -1);
        const std::string fUnit = vq4::GetEUString(4, 0);
        ASSERT_TRUE(fUnit.rfind("lb", 0) == 0 || fUnit.rfind("kg", 0) == 0) << fUnit;
        const double perLbmol = fUnit.rfind("lb", 0) == 0 ? 1.0 : 0.45359237;
        const short ids[] = {1, 2};
        for (int k = 0; k < 2; ++k) {
            const SBUFFER record = stream(ids[k]);
            const int x = 1216 + 544 * k;
            EXPECT_EQ(cell(x, 128), pfdNumber("%.2f", pfdFromRankine(tUnit, record.temperature)))
                << ids[k];
            for (int c = 0; c < 3; ++c) {
                if (record.comp_flow[c] != 0.0f) {
                    EXPECT_EQ(cell(x, 256 + 64 * c),
                              pfdNumber("%.3f", record.comp_flow[c] * perLbmol))
                        << ids[k] << " component " << c;
                }
            }
        }
        // The feed's temperature and flows as the job gives them: 560 R; 60, 25, 15 lbmol/h.
        EXPECT_EQ(cell(1216, 128), pfdNumber("%.2f", pfdFromRankine(tUnit, 560.0)));
        EXPECT_EQ(cell(1216, 256), pfdNumber("%.3f", 60.0 * perLbmol));
        EXPECT_EQ(cell(1216, 384), pfdNumber("%.3f", 15.0 * perLbmol));
        // The flash's vapour leaves at 460 R.
        EXPECT_EQ(cell(1760, 128), pfdNumber("%.2f", pfdFromRankine(tUnit, 460.0)));
        const CRect sdbAt = moveBy(sdb, v, -3000, 2400);
        EXPECT_EQ(sdbAt.Width(), 2272);
        EXPECT_EQ(sdbAt.Height(), 512);

        // ---- The unit data box of the flash: its first line and methane's K-value ----
        vq4::NkUnitOp* flash = v->GetFSheetAssembly()->GetUnitOpList()->FindUnitOpByUserID(1);
        ASSERT_NE(flash, nullptr);
        ASSERT_TRUE(v->OnCommand(42875)); // zoom to fit the flowsheet under the boxes
        QTimer::singleShot(0, [&win, flash] { win.click(centreOf(flash)); });
        std::string firstLine;
        answerLines([&firstLine](const std::string& line) {
            const std::string trimmed = line.substr(0, line.find_last_not_of(' ') + 1);
            if (firstLine.empty() && !trimmed.empty())
                firstLine = trimmed;
            return trimmed == firstLine || isMethaneLine(line);
        });
        ASSERT_TRUE(v->OnCommand(43393));
        auto* udb = lastOf<vq4::UDBSymbol>(shapes);
        ASSERT_NE(udb, nullptr);
        EXPECT_EQ(udb->GetUnitOpID(), flash->GetRecID());
        EXPECT_EQ(udb->GetUnitOpUserID(), 1u);
        ASSERT_EQ(udb->GetLineCount(), 2)
            << testing::PrintToString(pfdFileLines(prefix + "UNIT0001.DBD"));
        // The dialog's file is the job's first data-box file, the box's own the next.
        ASSERT_TRUE(tav::fileExists(prefix + "UNIT0001.DBD"));
        ASSERT_TRUE(tav::fileExists(prefix + "UNIT0002.DBD"));
        std::vector<std::string> report = pfdFileLines(prefix + "UNIT0002.DBD");
        for (std::string& line : report)
            ExpandTabs(line, 8);
        EXPECT_EQ(report, [&] {
            std::vector<std::string> first = pfdFileLines(prefix + "UNIT0001.DBD");
            for (std::string& line : first)
                ExpandTabs(line, 8);
            return first;
        }());
        int longest = 0;
        for (const std::string& line : udb->GetLines()) {
            EXPECT_NE(std::find(report.begin(), report.end(), line), report.end()) << line;
            longest = std::max(longest, int(line.size()));
        }
        EXPECT_TRUE(isMethaneLine(udb->GetLines().back())) << udb->GetLines().back();
        // Methane's K-value is y / x of the flash's vapour (2) and liquid (3) records.
        {
            const SBUFFER vapour = stream(2), liquid = stream(3);
            double V = 0.0, L = 0.0;
            for (int c = 0; c < 3; ++c) {
                V += vapour.comp_flow[c];
                L += liquid.comp_flow[c];
            }
            ASSERT_GT(V, 0.0);
            ASSERT_GT(L, 0.0);
            const double K = (vapour.comp_flow[0] / V) / (liquid.comp_flow[0] / L);
            const std::string& line = udb->GetLines().back();
            EXPECT_NEAR(std::stod(line.substr(line.find("Methane") + 7)), K, 2e-3 * K) << line;
        }
        udb->RebuildShapeList();
        udb->CalcUDBDimensions(width, height);
        EXPECT_EQ(width, (longest + 2) * 32);
        EXPECT_EQ(height, 128);
        EXPECT_EQ(pfdCountOf<vq4::NkRect>(udb->GetShapes()), 1);
        EXPECT_EQ(pfdCountOf<vq4::NkLine>(udb->GetShapes()), 1);
        EXPECT_EQ(pfdCountOf<vq4::NkText>(udb->GetShapes()), 2);
        const CRect udbAt = moveBy(udb, v, -3000, -2000);
        EXPECT_EQ(udbAt.Width(), width);
        EXPECT_EQ(udbAt.Height(), height);

        // ---- The job data box: job and case codes, its divider after the wider of them ----
        ASSERT_TRUE(v->OnCommand(43394));
        auto* job = lastOf<vq4::NkPrivateSymbol>(shapes);
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(job->GetName(), "JobDataBox");
        const auto jobTexts = pfdTextsAt(job->GetShapeList());
        EXPECT_EQ(jobTexts.at({64, 0}), "Job:  " + GetJobCode());
        EXPECT_EQ(jobTexts.at({64, 128}), "Case: " + GetCaseCode());
        // "Job:  JOB1" and "Case: JOB1" are 10 characters, 640 wide: the divider at 656.
        ASSERT_EQ(GetJobCode(), "JOB1");
        ASSERT_EQ(GetCaseCode(), "JOB1");
        bool divider = false;
        for (POSITION pos = job->GetShapeList()->GetHeadPosition(); pos;)
            if (auto* l = dynamic_cast<vq4::NkLine*>(job->GetShapeList()->GetNextShape(pos))) {
                CRect r;
                l->GetExtent(r);
                divider = divider || (r.left == 656 && r.right == 656);
            }
        EXPECT_TRUE(divider);
        const CRect jobAt = moveBy(job, v, 0, -1800);

        ASSERT_TRUE(v->OnCommand(42875));
        shown = win.picture("viewframe4-pfd-1-boxes");
        // The frames' corners are drawn where the boxes were moved.
        EXPECT_TRUE(win.darkAt(shown, CPoint(sdbAt.left, sdbAt.top)));
        EXPECT_TRUE(win.darkAt(shown, CPoint(sdbAt.right, sdbAt.bottom)));
        EXPECT_TRUE(win.darkAt(shown, CPoint(udbAt.left, udbAt.bottom)));
        EXPECT_TRUE(win.darkAt(shown, CPoint(udbAt.right, udbAt.top)));
        EXPECT_TRUE(win.darkAt(shown, CPoint(jobAt.left, jobAt.top)));

        // ---- Saved under a name ----
        host().queueAnswer(tav::IdYes);
        vq4::test::onDialog<vq4::NkNameDlg>([](vq4::NkNameDlg* d) {
            d->setItemText(vq4::NkNameDlg::IdName, "PFD1");
            d->OnCommand(1);
        });
        ASSERT_EQ(doc->SaveModified(), 1);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(doc->GetTitle(), "Edit PFD:  PFD1");
        seqNo = doc->GetAssembly()->GetSeqNo();
    }
    // Closing deletes UNIT0001.DBD and UNIT0002.DBD; UNIT0004.DBD lies after the gap.
    std::ofstream(prefix + "UNIT0004.DBD") << "kept\n";
    delete doc;
    EXPECT_FALSE(tav::fileExists(prefix + "UNIT0001.DBD"));
    EXPECT_FALSE(tav::fileExists(prefix + "UNIT0002.DBD"));
    EXPECT_TRUE(tav::fileExists(prefix + "UNIT0004.DBD"));
    std::filesystem::remove(prefix + "UNIT0004.DBD");

    // ---- Reopened from the job's diagram file: the same picture ----
    vq4::DeleteJobPFDTable();
    vq4::LoadJobPFDTable();
    ASSERT_NE(vq4::GetPFDTable(), nullptr);
    vq4::NkAssembly* stored = vq4::GetPFDTable()->FindAssembly("PFD1", seqNo);
    ASSERT_NE(stored, nullptr);
    auto* again = new vq4::NkPFDDoc(stored, vq4::EDIT_CHANGE);
    {
        DrawingViewHost win(new vq4::NkPFDView, 640, 480);
        win.view()->AttachDocument(again);
        auto* v = win.as<vq4::NkPFDView>();
        ASSERT_TRUE(v->OnCommand(42875));
        EXPECT_EQ(win.picture("viewframe4-pfd-2-reopened"), shown);
        vq4::NkShapeList* shapes = again->GetShapeList();
        POSITION head = shapes->GetHeadPosition();
        auto* sdb = head ? dynamic_cast<vq4::SDBSymbol*>(shapes->GetNextShape(head)) : nullptr;
        ASSERT_NE(sdb, nullptr);
        EXPECT_EQ(sdb->GetColumnCount(), 2);
        EXPECT_EQ(sdb->GetRowCount(), 8);
        vq4::UDBSymbol* udb = nullptr;
        for (POSITION pos = shapes->GetHeadPosition(); pos;)
            if (auto* u = dynamic_cast<vq4::UDBSymbol*>(shapes->GetNextShape(pos)))
                udb = u;
        ASSERT_NE(udb, nullptr);
        EXPECT_EQ(udb->GetLineCount(), 2);

        // ---- Drawing switches: the unit boxes' borders off redraws only the unit boxes ----
        vq4::NkShapeList* streamShapes = sdb->GetShapes();
        ASSERT_NE(streamShapes, nullptr);
        vq4::test::onDialog<vq4::PFDSwitchesDlg>([](vq4::PFDSwitchesDlg* d) {
            // The unit boxes' "Draw borders?", the sixth check box.
            auto* border = d->itemAs<QAbstractButton>(vq4::PFDSwitchesDlg::IdFirstSwitch + 5);
            ASSERT_NE(border, nullptr);
            EXPECT_TRUE(border->isChecked());
            border->setChecked(false);
            d->OnCommand(998);
        });
        again->SetModifiedFlag(0);
        ASSERT_TRUE(v->OnCommand(43409));
        const QImage changed = win.picture("viewframe4-pfd-3-unit-borders-off");
        (void)changed;
        if (!vq4::NkPFDAssembly::GetPFDSwitches()[7]) {
            EXPECT_TRUE(again->IsModified());
            EXPECT_EQ(sdb->GetShapes(), streamShapes) << "the stream box is kept";
            EXPECT_EQ(pfdCountOf<vq4::NkRect>(udb->GetShapes()), 0);
            EXPECT_EQ(pfdCountOf<vq4::NkText>(udb->GetShapes()), 2);
        } else {
            ADD_FAILURE() << "the unit boxes' border switch was not turned off";
        }
        again->SetModifiedFlag(0);
    }
    delete again;
    vq4::DeleteJobPFDTable();
}

namespace {

/// Feed 1 mixed with the recycle 7, let down, flashed into 4 and 5; 5 divided into the product
/// 6 and the recycle 7.
const char* const PfdRecycleJob = "job JOB1\n"
                                  "components 2 4 6\n"
                                  "model 3 3\n"
                                  "convergence method direct tolerance 0.000001 passes 200\n"
                                  "stream 1 T 560 P 400 flows 60 25 15\n"
                                  "unit 1 MIXE in 1 7 out 2 set 2=300\n"
                                  "unit 2 VALV in 2 out 3 set 5=50\n"
                                  "unit 3 FLAS in 3 out 4 5 set 2=2 3=460 4=200\n"
                                  "unit 4 DIVI in 5 out 6 7 set 2=0 3=0.5 4=0.5\n";

std::vector<int> pfdUserIDs(const NkObArray& streams)
{
    std::vector<int> ids;
    for (int i = 0; i < streams.GetSize(); ++i)
        if (const auto* s = dynamic_cast<const vq4::StreamID*>(streams.GetAt(i)))
            ids.push_back(s->m_userID);
    return ids;
}

} // namespace

TEST_F(PFDView, StreamChoicesKeptRowsDuplicatesAndRefusedPicks)
{
    writeJob(PfdRecycleJob);
    ASSERT_EQ(run(), vq4::RunDone);
    auto* doc = new vq4::NkPFDDoc;
    {
        DrawingViewHost win(new vq4::NkPFDView, 640, 480);
        win.view()->AttachDocument(doc);
        auto* v = win.as<vq4::NkPFDView>();
        ASSERT_TRUE(v->OnCommand(42875));
        vq4::NkShapeList* shapes = doc->GetShapeList();

        // "Include ALL Streams": every stream once, sorted; the feeds and products: 1, 4, 6.
        v->BuildStreamIDArray(0);
        std::vector<int> all = pfdUserIDs(v->GetSDBStreams());
        EXPECT_EQ(int(all.size()), v->GetFSheetAssembly()->GetStreamCount());
        EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
        EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
        for (int id : {1, 2, 3, 4, 5, 6, 7})
            EXPECT_NE(std::find(all.begin(), all.end(), id), all.end()) << id;
        v->BuildStreamIDArray(3);
        std::vector<int> ends = pfdUserIDs(v->GetSDBStreams());
        std::sort(ends.begin(), ends.end());
        EXPECT_EQ(ends, (std::vector<int> {1, 4, 6}));

        // A box of the feed and products, its rows the five first properties.
        auto* box = new vq4::SDBSymbol(v->GetSDBStreams(), NkObArray(), "Streams", "%s, %s",
                                       "Flows, %s", "%s %u");
        v->AddNewShape(box);
        const int before = shapes->GetCount();
        v->SetHilite(box);
        // All rows cleared in the row dialog: the box stays as it was.
        vq4::test::onDialog<vq4::NkSDBPropDlg>([v](vq4::NkSDBPropDlg* d) {
            NkObArray& rows = v->GetSDBObjects();
            for (int i = 0; i < rows.GetSize(); ++i) {
                auto* row = static_cast<vq4::SDBObject*>(rows.GetAt(i));
                row->entryType = vq4::SDBObject::SectionTitle;
                row->text.clear();
            }
            d->OnCommand(998);
        });
        ASSERT_TRUE(v->OnCommand(43426));
        EXPECT_EQ(shapes->GetCount(), before);
        EXPECT_EQ(shapes->GetLastShape(), box);
        // One text row given: the box is replaced by one of the same streams with that row.
        v->SetHilite(box);
        vq4::test::onDialog<vq4::NkSDBPropDlg>([v](vq4::NkSDBPropDlg* d) {
            NkObArray& rows = v->GetSDBObjects();
            for (int i = 0; i < rows.GetSize(); ++i) {
                auto* row = static_cast<vq4::SDBObject*>(rows.GetAt(i));
                row->entryType = vq4::SDBObject::SectionTitle;
                row->text = i == 0 ? "Only row" : "";
            }
            d->OnCommand(998);
        });
        ASSERT_TRUE(v->OnCommand(43426));
        ASSERT_EQ(shapes->GetCount(), before);
        auto* changed = dynamic_cast<vq4::SDBSymbol*>(shapes->GetLastShape());
        ASSERT_NE(changed, nullptr);
        EXPECT_EQ(changed->GetColumnCount(), 3);
        EXPECT_EQ(changed->GetRowCount(), 3);
        // Duplicated: a second box of the same columns and rows.
        v->SetHilite(changed);
        ASSERT_TRUE(v->OnCommand(43427));
        ASSERT_EQ(shapes->GetCount(), before + 1);
        auto* copy = dynamic_cast<vq4::SDBSymbol*>(shapes->GetLastShape());
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, changed);
        EXPECT_EQ(pfdUserIDs(copy->sdbStreams), pfdUserIDs(changed->sdbStreams));
        EXPECT_EQ(copy->GetRowCount(), 3);
        v->SetHilite(nullptr);
        EXPECT_FALSE(v->IsCommandEnabled(43427)) << "the pop-up commands need a highlighted box";

        // A feed unit, empty space and the right button end the unit pick without a box.
        vq4::NkUnitOp* feed = nullptr;
        vq4::NkUnitOpList* units = v->GetUnitOpList();
        for (POSITION pos = units->GetHeadPosition(); pos && !feed;) {
            vq4::NkUnitOp* u = units->GetNextUnitOp(pos);
            if (u->IsFeedUnitOp())
                feed = u;
        }
        ASSERT_NE(feed, nullptr);
        auto linesAsked = std::make_shared<bool>(false);
        vq4::test::onDialog<vq4::SelLinesDlg>([linesAsked](vq4::SelLinesDlg* d) {
            *linesAsked = true;
            d->OnCommand(999);
        });
        const int boxes = shapes->GetCount();
        QTimer::singleShot(0, [&win, feed] { win.click(centreOf(feed)); });
        ASSERT_TRUE(v->OnCommand(43393));
        QTimer::singleShot(0, [&win] { win.click(CPoint(0, 0), Qt::RightButton); });
        ASSERT_TRUE(v->OnCommand(43393));
        EXPECT_EQ(shapes->GetCount(), boxes);
        QApplication::processEvents();
        EXPECT_FALSE(*linesAsked);

        // A unit box of a unit no longer in the flowsheet keeps its size and shows no text;
        // a copy draws from a drawing of its own.
        NkBOOLVector three(5, 0);
        three[0] = three[2] = three[4] = 1;
        vq4::UDBSymbol gone(three, 9999);
        EXPECT_EQ(gone.GetUnitOpUserID(), 0u);
        EXPECT_TRUE(gone.GetLines().empty());
        int width = 0, height = 0;
        gone.CalcUDBDimensions(width, height);
        EXPECT_EQ(width, 64);
        EXPECT_EQ(height, 192);
        EXPECT_EQ(gone.GetLocation(), CPoint(-32, 96));
        EXPECT_EQ(pfdCountOf<vq4::NkText>(gone.GetShapes()), 0);
        EXPECT_EQ(pfdCountOf<vq4::NkRect>(gone.GetShapes()), 1);
        EXPECT_EQ(pfdCountOf<vq4::NkLine>(gone.GetShapes()), 2);
        vq4::UDBSymbol copied(gone);
        ASSERT_NE(copied.GetShapes(), nullptr);
        EXPECT_NE(copied.GetShapes(), gone.GetShapes());
        EXPECT_EQ(pfdCountOf<vq4::NkRect>(copied.GetShapes()), 1);
        doc->SetModifiedFlag(0);
    }
    delete doc;

    // An empty diagram is closed without the save question.
    host().clear();
    vq4::NkPFDDoc empty;
    empty.SetModifiedFlag(1);
    EXPECT_EQ(empty.SaveModified(), 1);
    EXPECT_FALSE(shown("Save your update?"));
}
