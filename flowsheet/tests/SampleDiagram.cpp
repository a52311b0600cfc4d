// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The sample diagram of every graphic kind.
#include "flowsheet/tests/SampleDiagram.h"

#include "flowsheet/DI_BitmapGraphic.h"
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_ShapeGraphics.h"
#include "flowsheet/DI_VertexGraphics.h"

namespace tav::test {

void fillSampleDiagram(DI_Document& document)
{
    auto* root = dynamic_cast<DI_Composite*>(document.GetComponent());
    DI_Catalog& c = *DI_Document::GetGlobalCatalog();
    DI_GraphicState state;
    state.SetPen(c.GetPen(PS_SOLID, 2));
    state.SetPenColor(c.GetColor(0, 0, 128));
    state.SetBrush(c.GetBrush(BS_SOLID, 0));
    state.SetBgColor(c.GetColor(255, 255, 255));

    state.SetFgColor(c.GetColor(173, 216, 230));
    root->Append(new DI_Component(new DI_RectGraphic(40, 40, 200, 140, &state)));

    state.SetFgColor(c.GetColor(255, 230, 0));
    auto* ellipse = new DI_EllipseGraphic(330, 90, 70, 40, &state);
    ellipse->Rotate(30, 330, 90);
    root->Append(new DI_Component(ellipse));

    DI_GraphicState red;
    red.SetPen(c.GetPen(PS_SOLID, 3));
    red.SetPenColor(c.GetColor(220, 0, 0));
    root->Append(new DI_Component(new DI_LineGraphic(40, 200, 420, 200, &red)));

    DI_GraphicState text;
    LOGFONT lf;
    lf.lfHeight = -16;
    lf.lfWeight = FW_BOLD;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Arial");
    text.SetFont(c.GetFont(&lf));
    text.SetPenColor(c.GetColor(0, 0, 0));
    auto* label = new DI_StringGraphic("Drum F-101", &text);
    label->Translate(60, 80);
    root->Append(new DI_Component(label));

    const CPoint zigzag[] = {{40, 260}, {100, 230}, {160, 290}, {220, 230}, {280, 290}};
    root->Append(new DI_Component(new DI_VerticesGraphic(zigzag, 5, &red)));

    state.SetFgColor(c.GetColor(0, 170, 80));
    const CPoint triangle[] = {{320, 240}, {420, 240}, {370, 320}};
    root->Append(new DI_Component(new DI_PolygonGraphic(triangle, 3, &state)));

    DI_GraphicState stream;
    stream.SetPen(c.GetPen(PS_SOLID, 2));
    stream.SetPenColor(c.GetColor(0, 0, 0));
    stream.SetBrush(c.GetBrush(BS_SOLID, 0));
    stream.SetFgColor(c.GetColor(0, 0, 0));
    auto* link = new DI_LinkGraphic(&stream);
    const CPoint path[] = {{200, 90}, {240, 90}, {240, 60}, {262, 60}};
    link->Append(new DI_VerticesGraphic(path, 4, &stream));
    const CPoint arrow[] = {{262, 54}, {274, 60}, {262, 66}};
    link->Append(new DI_PolygonGraphic(arrow, 3, &stream));
    root->Append(new DI_Component(link));

    auto* group = new DI_Composite();
    group->GetGraphic()->SetPenColor(c.GetColor(128, 0, 128));
    group->Append(new DI_Component(new DI_RectGraphic(460, 40, 540, 100, &state)));
    group->Append(new DI_Component(new DI_EllipseGraphic(500, 150, 40, 25, &state)));
    root->Append(group);

    auto* picture = new tav::Bitmap();
    picture->width = 32;
    picture->height = 32;
    picture->pixels.resize(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            picture->pixels[static_cast<std::size_t>(y * 32 + x)] =
                ((x / 8 + y / 8) % 2) ? 0xFF3050C0u : 0xFFF0F0F0u;
    auto* bitmap = new DI_BitmapGraphic(480, 240, picture, true);
    bitmap->Scale(2, 2, 480, 240);
    root->Append(new DI_Component(bitmap));
}

} // namespace tav::test
