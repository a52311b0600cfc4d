// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A job in SI units in its window: the hover tips of its streams and units and its unit forms
/// show SI values with SI labels, the values of the same job in English units converted by the
/// NIST SP 811 factors written here.
#include "MainWindowJob.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_LinkComp.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/SimulatorMenus.h"
#include "flowsheet/gui/DI_Frame.h"
#include "flowsheet/gui/DI_View.h"
#include "forms/CMyServer.h"
#include "forms/FormRunner.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>

#include <cstdio>
#include <regex>

namespace {

// NIST SP 811 (2008), appendix B: t/C = (t/F - 32)/1.8 = T/K - 273.15; 1 psi = 6.894757 kPa;
// 1 lbmol = 0.45359237 kmol.
constexpr double KPaPerPsi = 6.894757;

double celsiusFromF(double f)
{
    return (f - 32.0) / 1.8;
}

/// The example job with "units SI" after its model line.
std::string siExample()
{
    std::string text = tav::test::exampleJobText();
    const std::string model = "model 3 3";
    const std::size_t at = text.find(model);
    EXPECT_NE(at, std::string::npos);
    text.insert(text.find('\n', at) + 1, "units SI\n");
    return text;
}

/// The example job opened in the window in its own units (English) or in SI.
class UnitsJobWindow : public tav::test::MainWindowJob
{
protected:
    explicit UnitsJobWindow(const std::string& description)
        : MainWindowJob("LIGHTENDS", description)
    {}

    CLoggerDoc* job() { return session->frame->JobDocuments().front(); }
    DI_View* view() { return session->frame->FrameOf(job())->GetActiveView(); }

    /// The tip shown over stream `id` once its delay has passed.
    std::string streamTip(int id)
    {
        session->frame->resize(1000, 700);
        QApplication::processEvents();
        DI_View* v = view();
        EXPECT_NE(v, nullptr);
        if (!v)
            return {};
        DI_LinkComp* stream = nullptr;
        const std::unique_ptr<DI_Selection> list(job()->GetComponent()->GetChildren());
        for (POSITION pos = list->GetHeadPosition(); pos;) {
            auto* link = dynamic_cast<DI_LinkComp*>(list->At(pos));
            const auto* data =
                link ? dynamic_cast<const ZK_UserData*>(link->GetUserData()) : nullptr;
            if (data && data->GetId() == id)
                stream = link;
        }
        EXPECT_NE(stream, nullptr);
        if (!stream)
            return {};
        const std::vector<CPoint> vertices = stream->GetVertices();
        CPoint p((vertices[0].x + vertices[1].x) / 2, (vertices[0].y + vertices[1].y) / 2);
        v->LPtoDP(&p, 1);
        const float zoom = v->GetZoomLevel();
        const QPoint at(int(std::lround(p.x * zoom)), int(std::lround(p.y * zoom)));
        QMouseEvent move(QEvent::MouseMove, QPointF(at), v->mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(v, &move);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < int(v->GetWait()) + 150)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(v->GetTooltipWindow()->isVisible());
        return v->GetTooltipWindow()->text().toStdString();
    }

    /// The cooler's form as it shows: its outlet temperature and the temperature label.
    std::pair<double, std::string> coolerForm()
    {
        tav::headlessFormRunner().queue({"HTX1", {}, 0});
        EXPECT_EQ(tav::test::runPicking(*session, tav::SelectUnitOpsCommand, "2"), 1);
        EXPECT_EQ(tav::headlessFormRunner().shown().size(), 1u);
        return {tav::formDouble(6003), tav::formText(8502)};
    }
};

class EnglishJobWindow : public UnitsJobWindow
{
protected:
    EnglishJobWindow()
        : UnitsJobWindow(tav::test::exampleJobText())
    {}
};

class SiJobWindow : public UnitsJobWindow
{
protected:
    SiJobWindow()
        : UnitsJobWindow(siExample())
    {}
};

/// The first number after `label` on the row of the tip that starts with `row`.
double rowValue(const std::string& tip, const std::string& row)
{
    const std::size_t at = tip.find(row);
    EXPECT_NE(at, std::string::npos) << row << " not in\n" << tip;
    if (at == std::string::npos)
        return 0.0;
    const std::string line = tip.substr(at, tip.find('\n', at) - at);
    std::smatch m;
    const std::regex number(R"((-?\d+\.\d+))");
    EXPECT_TRUE(std::regex_search(line, m, number)) << line;
    return m.empty() ? 0.0 : std::stod(m[1]);
}

// The English job: the feed at 300 K and 30 bar shows 80.33 F and 435.11 psia; the cooler's
// outlet at 450 R shows -9.67 F.
TEST_F(EnglishJobWindow, TipsAndFormsShowEnglishUnits)
{
    const std::string tip = streamTip(1);
    EXPECT_NE(tip.find("Temperature F"), std::string::npos) << tip;
    EXPECT_NE(tip.find("Pressure psia"), std::string::npos) << tip;
    EXPECT_NEAR(rowValue(tip, "Temperature"), 80.33, 0.01);
    EXPECT_NEAR(rowValue(tip, "Pressure"), 435.113, 0.01);
    const auto [t, label] = coolerForm();
    EXPECT_NEAR(t, 450.0 - 459.67, 1e-3);
    EXPECT_EQ(label, "F");
}

// The same job in SI: every value is its English one converted by the factors above.
TEST_F(SiJobWindow, TipsAndFormsShowSiUnits)
{
    const std::string tip = streamTip(1);
    EXPECT_NE(tip.find("Temperature C"), std::string::npos) << tip;
    EXPECT_NE(tip.find("Pressure kPa"), std::string::npos) << tip;
    EXPECT_EQ(tip.find("psia"), std::string::npos) << tip;
    EXPECT_NEAR(rowValue(tip, "Temperature"), celsiusFromF(80.33), 0.01);
    EXPECT_NEAR(rowValue(tip, "Pressure"), 435.113 * KPaPerPsi, 0.05);
    EXPECT_EQ(tip.find("lb"), std::string::npos) << tip; // flows in kg/h or kmol/h
    const auto [t, label] = coolerForm();
    EXPECT_NEAR(t, celsiusFromF(450.0 - 459.67), 1e-3);
    EXPECT_EQ(label, "C");
}

} // namespace
