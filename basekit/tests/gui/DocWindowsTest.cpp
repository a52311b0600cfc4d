// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Document and view look-ups through the application object offscreen: the current child frame,
/// view and document, open documents by class and title, a document's last view, the diagnostic
/// listing and the status bar built from a document's scroll view.
#include "basekit/gui/DocWindows.h"

#include "basekit/gui/NkScrollView.h"
#include "basekit/gui/NkStatusBar.h"
#include "platform/qt/DocView.h"
#include "testing/TempHome.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

class DocTestDoc : public CDocument
{
    TAV_DECLARE_DYNAMIC(DocTestDoc)
};
TAV_IMPLEMENT_DYNAMIC(DocTestDoc, CDocument)

class DocTestOtherDoc : public CDocument
{
    TAV_DECLARE_DYNAMIC(DocTestOtherDoc)
};
TAV_IMPLEMENT_DYNAMIC(DocTestOtherDoc, CDocument)

class DocTestView : public CView
{
    TAV_DECLARE_DYNAMIC(DocTestView)
};
TAV_IMPLEMENT_DYNAMIC(DocTestView, CView)

class DocTestOtherView : public CView
{
    TAV_DECLARE_DYNAMIC(DocTestOtherView)
};
TAV_IMPLEMENT_DYNAMIC(DocTestOtherView, CView)

namespace {

QApplication& docWindowsApp()
{
    static int argc = 1;
    static char name[] = "basekit_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

/// A scroll view that shows the job and case panes.
class JobScrollView : public NkScrollView
{
public:
    using NkScrollView::NkScrollView;
    const unsigned* GetIndicators(unsigned& count) override
    {
        static const unsigned panes[] = {0, NkPaneJob, NkPaneCase};
        count = 3;
        return panes;
    }
};

/// Two templates (the second of the same document class, never looked at) and a main frame
/// installed in the application object; all taken down again afterwards.
class DocWindows : public testing::Test
{
protected:
    void SetUp() override
    {
        docWindowsApp();
        CWinApp* winApp = AfxGetApp();
        reports = winApp->AddDocTemplate(std::make_unique<CDocTemplate>(
            "\nReport\nReport", TAV_RUNTIME_CLASS(DocTestDoc), TAV_RUNTIME_CLASS(DocTestView)));
        others = winApp->AddDocTemplate(
            std::make_unique<CDocTemplate>("\nOther\nOther", TAV_RUNTIME_CLASS(DocTestOtherDoc),
                                           TAV_RUNTIME_CLASS(DocTestOtherView)));
        shadow = winApp->AddDocTemplate(
            std::make_unique<CDocTemplate>("\nShadow\nShadow", TAV_RUNTIME_CLASS(DocTestDoc),
                                           TAV_RUNTIME_CLASS(DocTestOtherView)));
    }
    void TearDown() override
    {
        frame.reset();
        AfxGetApp()->SetMainWnd(nullptr);
        AfxGetApp()->RemoveDocTemplates();
    }

    /// Opens a document of the report template with a title.
    std::unique_ptr<DocTestDoc> open(CDocTemplate* where, const std::string& title)
    {
        auto doc = std::make_unique<DocTestDoc>();
        doc->SetTitle(title);
        where->AddDocument(doc.get());
        return doc;
    }

    /// A child frame of the main frame showing a new view of a document.
    template <typename View>
    View* showInChild(CDocument& doc)
    {
        auto* child = new CMDIChildWnd;
        auto* view = new View;
        doc.AddView(view);
        child->SetActiveView(view);
        frame->AddChild(child);
        return view;
    }

    void makeMainFrame()
    {
        frame = std::make_unique<CMDIFrameWnd>();
        frame->resize(640, 480);
        frame->show();
        AfxGetApp()->SetMainWnd(frame.get());
    }

    tav::test::TempHome home;
    CDocTemplate* reports = nullptr;
    CDocTemplate* others = nullptr;
    CDocTemplate* shadow = nullptr;
    std::unique_ptr<CMDIFrameWnd> frame;
};

TEST_F(DocWindows, FindDocByTitleTakesTheLastOfEqualTitles)
{
    auto first = open(reports, "BROWSING:  a.txt");
    auto second = open(reports, "BROWSING:  a.txt");
    auto third = open(reports, "Flows");
    auto hidden = open(shadow, "Hidden"); // second template of the class: never searched

    EXPECT_EQ(FindDocByTitle(TAV_RUNTIME_CLASS(DocTestDoc), "BROWSING:  a.txt"), second.get());
    EXPECT_EQ(FindDocByTitle(TAV_RUNTIME_CLASS(DocTestDoc), ""), first.get());
    EXPECT_EQ(FindDocByTitle(TAV_RUNTIME_CLASS(DocTestDoc), "flows"), nullptr); // case counts
    EXPECT_EQ(FindDocByTitle(TAV_RUNTIME_CLASS(DocTestDoc), "Hidden"), nullptr);
    EXPECT_EQ(FindDocByTitle(TAV_RUNTIME_CLASS(DocTestOtherDoc), ""), nullptr); // no documents
    EXPECT_EQ(FindDocByTitle(TAV_RUNTIME_CLASS(CDocument), ""), nullptr);       // no template

    // Closing the later one leaves the earlier as the match.
    second->OnCloseDocument();
    EXPECT_EQ(FindDocByTitle(TAV_RUNTIME_CLASS(DocTestDoc), "BROWSING:  a.txt"), first.get());
}

TEST_F(DocWindows, IsValidDocForOpenClosedAndDestroyedDocuments)
{
    auto open1 = open(reports, "One");
    auto open2 = open(shadow, "Two");
    DocTestDoc never;
    EXPECT_EQ(IsValidDoc(open1.get()), 1);
    EXPECT_EQ(IsValidDoc(open2.get()), 1);
    EXPECT_EQ(IsValidDoc(&never), 0);
    EXPECT_EQ(IsValidDoc(nullptr), 0);

    open1->OnCloseDocument();
    EXPECT_EQ(IsValidDoc(open1.get()), 0);
    EXPECT_EQ(reports->GetDocuments().size(), 0u);

    // A destroyed document leaves its template, so no dangling pointer stays behind.
    const CDocument* gone = open2.get();
    open2.reset();
    EXPECT_EQ(IsValidDoc(gone), 0);
    EXPECT_TRUE(shadow->GetDocuments().empty());
}

TEST_F(DocWindows, FindDocViewReturnsTheLastViewOfTheDocument)
{
    auto first = open(reports, "First");
    auto second = open(reports, "Second");
    DocTestView a, b, c;
    first->AddView(&a);
    second->AddView(&b);
    second->AddView(&c);

    EXPECT_EQ(FindDocView(TAV_RUNTIME_CLASS(DocTestView), second.get()), &c);
    EXPECT_EQ(FindDocView(TAV_RUNTIME_CLASS(DocTestView), nullptr), &a);           // first document
    EXPECT_EQ(FindDocView(TAV_RUNTIME_CLASS(DocTestOtherView), nullptr), nullptr); // no docs
    EXPECT_EQ(FindDocView(TAV_RUNTIME_CLASS(CView), first.get()), nullptr);        // no template
    DocTestDoc stranger;
    EXPECT_EQ(FindDocView(TAV_RUNTIME_CLASS(DocTestView), &stranger), nullptr);

    // A document without views, and a destroyed view that leaves its document.
    auto empty = open(reports, "Empty");
    EXPECT_EQ(FindDocView(TAV_RUNTIME_CLASS(DocTestView), empty.get()), nullptr);
    {
        DocTestView late;
        second->AddView(&late);
        EXPECT_EQ(FindDocView(TAV_RUNTIME_CLASS(DocTestView), second.get()), &late);
    }
    EXPECT_EQ(FindDocView(TAV_RUNTIME_CLASS(DocTestView), second.get()), &c);
}

TEST_F(DocWindows, NoMainWindowGivesNulls)
{
    EXPECT_EQ(GetCurrentMDIChildWnd(), nullptr);
    EXPECT_EQ(GetCurrentView(), nullptr);
    EXPECT_EQ(GetCurrentDoc(), nullptr);

    // A main frame without children, and a plain main window that is no MDI frame.
    makeMainFrame();
    EXPECT_EQ(GetCurrentMDIChildWnd(), nullptr);
    EXPECT_EQ(GetCurrentDoc(), nullptr);
    QMainWindow plain;
    AfxGetApp()->SetMainWnd(&plain);
    EXPECT_EQ(GetCurrentView(), nullptr);

    // A destroyed main frame is forgotten.
    {
        CMDIFrameWnd shortLived;
        AfxGetApp()->SetMainWnd(&shortLived);
    }
    EXPECT_EQ(AfxGetApp()->GetMainWnd(), nullptr);
    EXPECT_EQ(GetCurrentMDIChildWnd(), nullptr);
}

TEST_F(DocWindows, CurrentChildViewAndDocumentFollowTheActiveFrame)
{
    makeMainFrame();
    auto flows = open(reports, "Flows");
    auto units = open(reports, "Units");
    DocTestView* flowsView = showInChild<DocTestView>(*flows);
    DocTestView* unitsView = showInChild<DocTestView>(*units);

    ASSERT_NE(GetCurrentMDIChildWnd(), nullptr);
    EXPECT_EQ(GetCurrentMDIChildWnd()->GetActiveView(), unitsView);
    EXPECT_EQ(GetCurrentView(), unitsView);
    EXPECT_EQ(GetCurrentDoc(), units.get());

    auto* flowsChild = dynamic_cast<CMDIChildWnd*>(flowsView->parentWidget());
    ASSERT_NE(flowsChild, nullptr);
    frame->GetMDIArea()->setActiveSubWindow(flowsChild);
    EXPECT_EQ(GetCurrentMDIChildWnd(), flowsChild);
    EXPECT_EQ(GetCurrentView(), flowsView);
    EXPECT_EQ(GetCurrentDoc(), flows.get());

    // A view whose document was closed still is the current view, but has no document.
    flows->OnCloseDocument();
    EXPECT_EQ(GetCurrentView(), flowsView);
    EXPECT_EQ(GetCurrentDoc(), nullptr);
}

TEST_F(DocWindows, TraceListsTemplatesDocumentsAndViewsWithTheCurrentMarked)
{
    makeMainFrame();
    auto flows = open(reports, "Flows");
    auto units = open(reports, "Units");
    showInChild<DocTestView>(*flows);
    showInChild<DocTestView>(*units);

    testing::internal::CaptureStderr();
    TraceDocViews();
    const std::string trace = testing::internal::GetCapturedStderr();
    EXPECT_NE(trace.find("Main frame: window ("), std::string::npos) << trace;
    EXPECT_NE(trace.find("Template 1: document DocTestDoc, view DocTestView, strings \"\nReport"),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find("Template 2: document DocTestOtherDoc"), std::string::npos) << trace;
    EXPECT_NE(trace.find("    Document DocTestDoc \"Flows\""), std::string::npos) << trace;
    EXPECT_NE(trace.find("  * Document DocTestDoc \"Units\""), std::string::npos) << trace;
    EXPECT_NE(trace.find("View DocTestView window ("), std::string::npos) << trace;
    EXPECT_NE(trace.find(") frame ("), std::string::npos) << trace;
    // It changes nothing.
    EXPECT_EQ(GetCurrentDoc(), units.get());
    EXPECT_EQ(reports->GetDocuments().size(), 2u);
}

TEST_F(DocWindows, StatusBarFromTheDocumentsLastScrollView)
{
    QMainWindow window;
    auto doc = open(reports, "Flows");

    // No view: no bar.
    NkStatusBar unused;
    EXPECT_FALSE(CreateCustomStatusBar(unused, &window, doc.get()));
    EXPECT_FALSE(CreateCustomStatusBar(unused, &window, nullptr));

    // The first view holds no scroll view; the last one does, and it is the one asked.
    DocTestView plainView;
    doc->AddView(&plainView);
    EXPECT_FALSE(CreateCustomStatusBar(unused, &window, doc.get()));
    DocTestView scrollHolder;
    auto* layout = new QVBoxLayout(&scrollHolder);
    layout->addWidget(new JobScrollView);
    doc->AddView(&scrollHolder);

    auto* bar = new NkStatusBar;
    ASSERT_TRUE(CreateCustomStatusBar(*bar, &window, doc.get()));
    EXPECT_EQ(window.statusBar(), bar);
    EXPECT_NE(bar->GetPane(NkPaneJob), nullptr);
    EXPECT_NE(bar->GetPane(NkPaneCase), nullptr);
    EXPECT_EQ(bar->GetPane(NkPaneClock), nullptr);
    EXPECT_EQ(bar->GetClockTimerID(), 0u);
}

} // namespace
