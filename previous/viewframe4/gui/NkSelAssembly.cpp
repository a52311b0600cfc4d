// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The assembly selection dialog, its template and the selector it installs.
#include "previous/viewframe4/gui/NkSelAssembly.h"

#include "basekit/gui/CWindowPlacement.h"
#include "basekit/gui/DI_PainterDC.h"
#include "platform/Strings.h"
#include "previous/SHAPES/NkAssembly.h"
#include "previous/dialogkit4/Resources4.h"
#include "previous/viewframe4/AssemblyDocs.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>

#include <algorithm>
#include <cctype>
#include <memory>

namespace vq4 {

namespace {

using namespace tav::res;

// Shows a modal list of assembly titles with a preview and hands the chosen array index back
// through the selector function that InstallAssemblySelector registers. Rows are sorted by title,
// so m_indexOfRow translates a row to its place in the array, and m_selectedIndex always holds the
// array index, or -1 for none. Each selection change updates that index first and then redraws the
// preview from it.
std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The caller's index is written only after OK; on Cancel it keeps its value.
int selectWithDialog(NkAssemblyArray* array, unsigned captionId, int& index)
{
    NkSelAssembly dialog(array, captionId);
    const int result = dialog.DoModal();
    if (result == 1)
        index = dialog.m_selectedIndex;
    return result;
}

} // namespace

void InstallAssemblySelector()
{
    setAssemblySelector(&selectWithDialog);
}

NkSelAssembly::NkSelAssembly(NkAssemblyArray* array, unsigned captionId)
    : BaseDlg(IDD, 2)
    , m_array(array)
    , m_captionId(captionId)
{}

// Any result other than 1 is reported as 2, so callers see just OK or Cancel.
int NkSelAssembly::DoModal()
{
    return BaseDlg::DoModal() == 1 ? 1 : 2;
}

bool NkSelAssembly::OnInitDialog()
{
    struct Row
    {
        std::string title;
        int index;
    };
    std::vector<Row> rows;
    for (int i = 0; m_array && i < m_array->GetSize(); ++i) {
        std::string title;
        m_array->GetAssembly(i)->GetTitle(title);
        rows.push_back({title, i});
    }
    // Case is ignored, and titles equal but for case keep their array order. Titles beta, Alpha,
    // alpha at 0, 1, 2 give m_indexOfRow 1, 2, 0, so choosing the last row yields index 0.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return lowerCase(a.title) < lowerCase(b.title);
    });
    auto* list = itemAs<QListWidget>(IdList);
    m_indexOfRow.clear();
    for (const Row& r : rows) {
        if (list)
            list->addItem(QString::fromStdString(r.title));
        m_indexOfRow.push_back(r.index);
    }
    const bool result = BaseDlg::OnInitDialog();
    setWindowTitle(QString::fromStdString(loadString(m_captionId)));
    if (list && list->count() > 0)
        list->setCurrentRow(0);
    // Set directly, so the first choice and its preview do not depend on a change notification
    // from the list.
    m_selectedIndex = m_indexOfRow.empty() ? -1 : m_indexOfRow.front();
    drawPreview();
    CWindowPlacement().Restore("AsmblyDlg", this);
    return result;
}

void NkSelAssembly::OnSelchangeAssemblyArray()
{
    auto* list = itemAs<QListWidget>(IdList);
    const int row = list ? list->currentRow() : -1;
    m_selectedIndex = row >= 0 && row < static_cast<int>(m_indexOfRow.size())
                          ? m_indexOfRow[static_cast<std::size_t>(row)]
                          : -1;
    drawPreview();
}

void NkSelAssembly::OnDblclkAssemblyArray()
{
    OnOK();
}

void NkSelAssembly::OnNotify(int id, Notify code)
{
    if (id == IdList && code == Notify::SelChange) {
        OnSelchangeAssemblyArray();
        return;
    }
    if (id == IdList && code == Notify::DoubleClicked) {
        OnDblclkAssemblyArray();
        return;
    }
    BaseDlg::OnNotify(id, code);
}

void NkSelAssembly::OnOK()
{
    // With nothing selected, OK and a double click leave the dialog open.
    if (m_selectedIndex < 0)
        return;
    BaseDlg::OnOK();
}

void NkSelAssembly::drawPreview()
{
    auto* preview = itemAs<QLabel>(IdPreview);
    if (!preview || m_selectedIndex < 0)
        return;
    NkAssembly* assembly = m_array->GetAssembly(m_selectedIndex);
    tav::Bitmap picture;
    picture.width = std::max(preview->width(), 32);
    picture.height = std::max(preview->height(), 32);
    picture.pixels.assign(static_cast<std::size_t>(picture.width * picture.height), 0xFFFFFFFFu);
    CRect extent;
    assembly->GetExtent(extent);
    extent.NormalizeRect();
    // At least 1, so an empty or flat drawing does not divide by zero below.
    const int w = std::max(extent.right - extent.left, 1);
    const int h = std::max(extent.bottom - extent.top, 1);
    // The drawing fitted into the area with a margin, by the transform's scale (1/256 units).
    const int scale =
        std::max(1, std::min((picture.width - 8) * 256 / w, (picture.height - 8) * 256 / h));
    {
        // For a 200 by 100 preview and a 400 by 300 drawing the scales are 122 and 78; the smaller
        // fits both ways, giving about 121 by 91 pixels. The offsets move the drawing's left and
        // top edges to pixel 4. The block destroys the device context before the picture is
        // converted.
        std::unique_ptr<CDC> dc = tav::createImageDC(picture);
        const int x0 = 4 - extent.left * scale / 256;
        const int y0 = 4 - extent.top * scale / 256;
        assembly->Draw(dc.get(), CRect(x0, y0, x0 + scale, y0 + scale));
    }
    preview->setPixmap(QPixmap::fromImage(tav::toQImage(picture)));
}

void NkSelAssembly::OnDestroy()
{
    // The name must match the one Restore uses in OnInitDialog.
    CWindowPlacement().Save("AsmblyDlg", this);
}

} // namespace vq4
