// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The base view's exports: the bitmap and the drawing to the clipboard, the DXF file built from
/// the skeleton, and printing one page (into a PDF file here).
#include "basekit/DXFDC.h"
#include "basekit/FileNames.h"
#include "basekit/JobConfig.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkFile.h"
#include "basekit/ProductDirs.h"
#include "basekit/StringFuncs.h"
#include "basekit/gui/DI_PainterDC.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/gui/Clipboard4.h"
#include "previous/dialogkit4/gui/FileDialogs4.h"
#include "previous/viewframe4/NkMetaFileDC.h"
#include "previous/viewframe4/gui/NkBaseView.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cctype>

namespace vq4 {

namespace {

constexpr unsigned kModeRead = 0x0000;
constexpr unsigned kModeWrite = 0x0001;
constexpr unsigned kModeCreate = 0x1000;

} // namespace

void NkBaseView::OnSendDIBToClipboard()
{
    SendDIBToClipboard(viewport());
}

std::string NkBaseView::RenderSVG()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const CRect client = GetClientRect();
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(client.Width(), client.Height()));
    generator.setViewBox(QRect(0, 0, client.Width(), client.Height()));
    {
        QPainter painter(&generator);
        DI_PainterDC dc(&painter, false);
        PrepareDC(&dc);
        CRect clip;
        GetLogClientRect(clip);
        Draw(&dc, &clip);
    }
    buffer.close();
    return bytes.toStdString();
}

void NkBaseView::OnSendMetaFileToClipboard()
{
    const std::string svg = RenderSVG();
    if (!svg.empty())
        SendMetaFileToClipboard(QByteArray::fromStdString(svg), viewport());
}

void NkBaseView::DumpDXFEntities(NkFile& file, const CRect& logClient)
{
    NkMetaFileDC metafile(logClient);
    Draw(&metafile, &logClient);
    const std::vector<std::uint8_t> bytes = metafile.Close();
    DXFSourceState source;
    source.mapMode = MM_ISOTROPIC;
    // The records hold logical units with y turned down; the DXF file gets y back upwards.
    DXFDC dxf(file, &source, 0);
    EnumMetaFile(bytes, dxf);
}

int NkBaseView::WriteDXFFile(const std::string& path)
{
    std::string skeleton;
    if (!FindTavrinoFile(skeleton, "DXFSKEL")) {
        PrintfMsgBox(43452, "DXFSKEL");
        return 0;
    }
    NkFile out(path);
    if (!out.Open(kModeCreate | kModeWrite)) {
        std::string why;
        out.GetOpenProblem(why);
        PrintfMsgBox(43499, path.c_str(), why.c_str());
        return 0;
    }
    CRect client;
    GetLogClientRect(client);
    CRect extent;
    if (NkShapeList* shapes = GetShapeList())
        shapes->GetExtent(extent);
    extent.NormalizeRect();
    NkFile in(skeleton);
    if (!in.Open(kModeRead)) {
        PrintfMsgBox(43452, "DXFSKEL");
        return 0;
    }
    std::string line;
    while (in.ReadLine(line) >= 0) {
        if (line.empty() || line[0] != '^') {
            out.WriteLine(line);
            continue;
        }
        const char key = line.size() > 1 ? line[1] : '\0';
        int value = 0;
        switch (key) {
        case 'A':
            value = extent.left;
            break;
        case 'B':
            value = extent.top;
            break;
        case 'C':
            value = extent.right;
            break;
        case 'D':
            value = extent.bottom;
            break;
        case 'E':
            value = client.left;
            break;
        case 'F':
            value = client.top;
            break;
        case 'G':
            value = client.right;
            break;
        case 'H':
            value = client.bottom;
            break;
        case 'I':
            DumpDXFEntities(out, client);
            continue;
        default:
            continue; // an unknown placeholder line is dropped
        }
        out.WritefLine("%d.0", value);
    }
    in.Close();
    out.Close();
    return 1;
}

void NkBaseView::OnDXFOutput()
{
    std::string skeleton;
    if (!FindTavrinoFile(skeleton, "DXFSKEL")) {
        PrintfMsgBox(43452, "DXFSKEL");
        return;
    }
    std::string proposed = GetWorkPathPrefix() + vq4::GetCaseCode() + GetDXFExt();
    for (;;) {
        NkFileDialog dialog(proposed, 43453, false,
                            " DXF Files  *.DXF |*.DXF| All Files  *.* |*.*||", "DXF", 6, this);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        std::string path = dialog.selectedFiles().front().toStdString();
        const std::size_t slash = path.find_last_of('/');
        if (path.find('.', slash == std::string::npos ? 0 : slash) == std::string::npos)
            path += ".DXF";
        // The name is written upper case, as the program has always named these files; the
        // folder keeps its case so that the file lands where it was asked for.
        const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
        std::transform(path.begin() + std::ptrdiff_t(nameAt), path.end(),
                       path.begin() + std::ptrdiff_t(nameAt),
                       [](unsigned char c) { return char(std::toupper(c)); });
        NkFile probe(path);
        if (!probe.Open(kModeCreate)) {
            std::string why;
            probe.GetOpenProblem(why);
            PrintfMsgBox(43499, path.c_str(), why.c_str());
            proposed = path;
            continue;
        }
        probe.Close();
        WriteDXFFile(path);
        return;
    }
}

void NkBaseView::OnPrint(QPagedPaintDevice* device)
{
    QPainter painter(device);
    DI_PainterDC dc(&painter, true);
    const QRect page = painter.viewport();
    const CRect printRect(page.left(), page.top(), page.right() + 1, page.bottom() + 1);
    PrepareDC(&dc, &printRect);
    CRect clip;
    GetLogClientRect(clip);
    drawing = 1;
    Draw(&dc, nullptr);
    drawing = 0;
}

void NkBaseView::OnFilePrint()
{
    const std::string proposed = GetWorkPathPrefix() + vq4::GetCaseCode() + ".PDF";
    NkFileDialog dialog(proposed, 57607, false, " PDF Files  *.PDF |*.PDF| All Files  *.* |*.*||",
                        "PDF", 6, this);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QPdfWriter writer(dialog.selectedFiles().front());
    writer.setResolution(96);
    OnPrint(&writer);
}

} // namespace vq4
