// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The documents of the previous libraries in the importer: each document a library hands over
/// (command 1965) is given a child frame with the view of its template, looked up by the
/// document's type in the order the templates are registered.
#include "basekit/DI_Gdi.h"
#include "basekit/DocHelpers.h"
#include "basekit/NkRptDoc.h"
#include "basekit/SysKeys.h"
#include "previous/VQ4/gui/ImporterChildFrame.h"
#include "previous/VQ4/gui/ImporterMainFrame.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/reportkit4/gui/NkRptView.h"
#include "previous/viewframe4/AssemblyDocs.h"
#include "previous/viewframe4/NkXYDoc.h"
#include "previous/viewframe4/RunDoc.h"
#include "previous/viewframe4/gui/NkFGroupView.h"
#include "previous/viewframe4/gui/NkIconView.h"
#include "previous/viewframe4/gui/NkPFDView.h"
#include "previous/viewframe4/gui/NkSymbolView.h"
#include "previous/viewframe4/gui/NkXYView.h"
#include "previous/viewframe4/gui/RunView.h"

#include <QMdiSubWindow>

#include <functional>

namespace {

/// A document template of the previous libraries: its resource number, whether a document is
/// of its type, and the frame's view over such a document with the document's title.
struct PreviousTemplate
{
    unsigned resource;
    std::function<bool(CObject*)> owns;
    std::function<NkScrollView*(CObject*, std::string& title)> makeView;
};

template <class Doc, class View>
PreviousTemplate assemblyTemplate(unsigned resource)
{
    return {resource, [](CObject* d) { return typeid(*d) == typeid(Doc); },
            [](CObject* d, std::string& title) -> NkScrollView* {
                auto* doc = static_cast<Doc*>(d);
                auto* view = new View;
                view->AttachDocument(doc);
                title = doc->GetTitle();
                return view;
            }};
}

/// The nine templates in the order of their registration.
const std::vector<PreviousTemplate>& previousTemplates()
{
    static const std::vector<PreviousTemplate> templates = {
        assemblyTemplate<vq4::NkPFDDoc, vq4::NkPFDView>(138),
        {136, [](CObject* d) { return typeid(*d) == typeid(vq4::NkXYDoc); },
         [](CObject* d, std::string& title) -> NkScrollView* {
             auto* doc = static_cast<vq4::NkXYDoc*>(d);
             auto* view = new vq4::NkXYView;
             view->AttachXYDocument(doc);
             title = doc->GetTitle();
             return view;
         }},
        assemblyTemplate<vq4::NkFSheetDoc, vq4::NkFSheetView>(134),
        assemblyTemplate<vq4::NkRunDoc, vq4::NkRunView>(135),
        assemblyTemplate<vq4::NkFGroupDoc, vq4::NkFGroupView>(133),
        assemblyTemplate<vq4::NkUnitOpDoc, vq4::NkUnitOpView>(132),
        assemblyTemplate<vq4::NkIconDoc, vq4::NkIconView>(131),
        assemblyTemplate<vq4::NkSymbolDoc, vq4::NkSymbolView>(130),
        {137, [](CObject* d) { return typeid(*d) == typeid(NkRptDoc); },
         [](CObject* d, std::string& title) -> NkScrollView* {
             auto* doc = static_cast<NkRptDoc*>(d);
             title = doc->GetTitle();
             return new vq4::NkRptView(doc);
         }},
    };
    return templates;
}

} // namespace

bool CMainFrame::OpenNewDocument()
{
    CObject* doc = GetNewDocument();
    if (!doc)
        return false;
    // A document handed over twice keeps its one frame.
    for (const auto& [frame, entry] : m_childFrames)
        if (entry.document == doc)
            return true;
    const PreviousTemplate* found = nullptr;
    for (const PreviousTemplate& t : previousTemplates())
        if (t.owns(doc)) {
            found = &t;
            break;
        }
    if (!found)
        return false;
    // Big view: the template's only document fills the client area when first shown, unless
    // the setting says No.
    bool first = true;
    for (const auto& [frame, entry] : m_childFrames)
        if (entry.resource == found->resource)
            first = false;
    std::string title;
    NkScrollView* view = found->makeView(doc, title);
    auto* frame = new vq4::CChildFrame(view, [doc] { delete doc; });
    if (auto* assembly = dynamic_cast<vq4::NkAssemblyDoc*>(doc))
        frame->SetCloseCheck([assembly] { return assembly->SaveModified() != 0; });
    frame->SetFillOnFirstShow(first && !vq4::GetSysNo(GetBigViewKey()) ? 1 : 0);
    frame->SetDocTitle(title);
    QMdiSubWindow* sub = m_client->addSubWindow(frame);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (vq4::GetSysNo(GetViewTitleBarKey()))
        sub->setWindowFlag(Qt::FramelessWindowHint, true);
    sub->resize(800, 500);
    m_childFrames[frame] = {found->resource, doc};
    QObject::connect(frame, &QObject::destroyed, this,
                     [this, frame] { m_childFrames.erase(static_cast<vq4::CChildFrame*>(frame)); });
    sub->show();
    m_client->setActiveSubWindow(sub);
    return true;
}

vq4::CChildFrame* CMainFrame::ActiveChild() const
{
    QMdiSubWindow* sub = m_client->activeSubWindow();
    if (!sub && !m_client->subWindowList().isEmpty())
        sub = m_client->subWindowList().back();
    return ChildFrameOf(sub);
}

std::vector<vq4::CChildFrame*> CMainFrame::ChildFrames() const
{
    std::vector<vq4::CChildFrame*> frames;
    for (QMdiSubWindow* sub : m_client->subWindowList())
        if (vq4::CChildFrame* f = ChildFrameOf(sub))
            frames.push_back(f);
    return frames;
}
