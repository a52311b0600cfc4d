// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's regression: the NIST problems Misra1a and Thurber from their second
/// start (certified parameters, testing/reference/nist_strd), the fit flags, and the trace and
/// plot that the settings ask for (the trace file and a picture of the plot).
#include "previous/mathkit4/LMRegress4.h"

#include "basekit/DocHelpers.h"
#include "basekit/NkBOOLVector.h"
#include "basekit/NkIntVector.h"
#include "basekit/NkVector.h"
#include "basekit/NumericValues.h"
#include "platform/Files.h"
#include "plots/gui/ChartBuilder.h"
#include "previous/automation4/MsgWin4.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/viewframe4/NkXYDoc.h"
#include "testing/ReferenceTable.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>

namespace {

// Runs vq4::LMRegress on two reference problems and on small polynomials, and checks the
// parameters, flags, trace and plot that come out. load() fills a Problem from two tables, and the
// model functions give LMRegress the value and its derivatives at one x. The parameter vector goes
// in holding the start values and comes back holding the fit. The settings must be in place before
// the call: each test first calls useProfile(), and the plot test also needs app(), useJob() and
// the PlotRegress setting.
QApplication& app()
{
    // QApplication keeps references to argc and argv, so both must live as long as it does; hence
    // the statics.
    static int argc = 1;
    static char name[] = "mathkit4_tests";
    static char* argv[] = {name, nullptr};
    // Made on the first call and never deleted, since a process may hold only one application
    // object.
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

// The derivatives are analytic and written for both parameters, as the flags argument is ignored.
// At x = 0, e is 1, so y and both derivatives are 0.
void misra1a(const double& x, NkVector& b, NkBOOLVector&, double& y, NkVector& d)
{
    const double e = std::exp(-b[1] * x);
    y = b[0] * (1.0 - e);
    d[0] = 1.0 - e;
    d[1] = b[0] * x * e;
}

// A cubic over a cubic whose constant term is fixed at 1, which leaves seven parameters. At x = 0,
// y is b[0], d[0] is 1 and the other derivatives are 0.
void thurber(const double& x, NkVector& b, NkBOOLVector&, double& y, NkVector& d)
{
    const double num = b[0] + b[1] * x + b[2] * x * x + b[3] * x * x * x;
    const double den = 1.0 + b[4] * x + b[5] * x * x + b[6] * x * x * x;
    y = num / den;
    d[0] = 1.0 / den;
    d[1] = x / den;
    d[2] = x * x / den;
    d[3] = x * x * x / den;
    // Denominator parameters follow the quotient rule: -num times the matching power of x, over
    // den squared.
    d[4] = -num * x / (den * den);
    d[5] = -num * x * x / (den * den);
    d[6] = -num * x * x * x / (den * den);
}

// x and y run in parallel, one element per data row; start and certified share the index of the
// model's b.
struct Problem
{
    NkVector x, y, start, certified;
};

Problem load(const std::string& name)
{
    const std::string dir = std::string(TAV_REFERENCE_DIR) + "/nist_strd/";
    const auto data = tav::test::readTabTable(dir + "nist_" + name + "_data.tsv");
    const auto params = tav::test::readTabTable(dir + "nist_" + name + "_params.tsv");
    Problem p;
    // The vectors get their size first, because the loop writes by index.
    p.x.ChangeSize(static_cast<int>(data.rows.size()));
    p.y.ChangeSize(static_cast<int>(data.rows.size()));
    for (std::size_t r = 0; r < data.rows.size(); ++r) {
        p.x[static_cast<int>(r)] = tav::test::referenceNumber(data, r, "x");
        p.y[static_cast<int>(r)] = tav::test::referenceNumber(data, r, "y");
    }
    p.start.ChangeSize(static_cast<int>(params.rows.size()));
    p.certified.ChangeSize(static_cast<int>(params.rows.size()));
    for (std::size_t r = 0; r < params.rows.size(); ++r) {
        // The row number becomes the parameter index, so the table must list the parameters in the
        // order the model uses them.
        p.start[static_cast<int>(r)] = tav::test::referenceNumber(params, r, "start2");
        p.certified[static_cast<int>(r)] = tav::test::referenceNumber(params, r, "certified_value");
    }
    return p;
}

using PreviousRegression = PreviousHome;

} // namespace

TEST_F(PreviousRegression, NistProblemsFromTheSecondStart)
{
    useProfile();
    // Unweighted, as the certified values are: every standard deviation 1.
    for (const auto& [name, model, digits] :
         std::vector<std::tuple<std::string, LMModelFunction, double>> {
             {"misra1a", misra1a, 1e-6}, {"thurber", thurber, 1e-4}}) {
        Problem p = load(name);
        NkVector a(p.start);
        NkIntVector flags(a.GetSize(), 2);
        std::vector<double> sigma(static_cast<std::size_t>(p.x.GetSize()), 1.0);
        vq4::LMRegress(nullptr, model, a, flags, p.x, p.y, sigma.data());
        // The ratio makes the tolerance relative: with 1e-4 a parameter may lie between 0.9999 and
        // 1.0001 times its certified value, whatever its magnitude.
        for (int j = 0; j < a.GetSize(); ++j)
            EXPECT_NEAR(a[j] / p.certified[j], 1.0, digits) << name << " b" << j + 1;
    }
}

TEST_F(PreviousRegression, FlagOneStartsFromHalf)
{
    useProfile();
    NkVector x(3, 0.0), y(3, 0.0);
    for (int i = 0; i < 3; ++i) {
        x[i] = i + 1.0;
        // The points (1, 2.5), (2, 3) and (3, 3.5) lie exactly on the line, so with the slope held
        // at 0.5 the intercept must come out as 2.
        y[i] = 2.0 + 0.5 * x[i];
    }
    NkVector a(2, 0.0);
    a[1] = 0.5;
    int init[] = {1, 0};
    NkIntVector flags(2, init);
    vq4::LMRegress(nullptr, CalcPolynomial, a, flags, x, y, nullptr);
    // The call writes to the flags too: 1 has become 2, while 0 stays.
    EXPECT_EQ(flags[0], 2);
    EXPECT_EQ(flags[1], 0);
    EXPECT_NEAR(a[0], 2.0, 1e-6);
    // Compared exactly, because a parameter with flag 0 must come back untouched, not merely
    // close.
    EXPECT_EQ(a[1], 0.5);
}

TEST_F(PreviousRegression, TraceAndPlotAsTheSettingsAsk)
{
    // Must come before any widget is made, such as the ChartView below.
    app();
    useProfile();
    useJob();
    vq4::SetSysString("PlotRegress", "yes");
    Problem p = load("misra1a");
    NkVector a(p.start);
    NkIntVector flags(2, 2);
    const double chisq = vq4::LMRegress(nullptr, misra1a, a, flags, p.x, p.y, nullptr);
    vq4::MsgWinClose();

    // The trace: "Regress.Dmp" in the work folder, four lines per iteration and the end lines.
    std::string text;
    ASSERT_TRUE(tav::readFile(GetWorkPathPrefix() + "Regress.Dmp", text));
    // Searching backwards from position 0 can match only there, so this tests how the file begins.
    EXPECT_EQ(text.rfind("Iteration #  1      chi-squared: ", 0), 0u) << text.substr(0, 80);
    EXPECT_NE(text.find("           a[0]            a[1] "), std::string::npos);
    EXPECT_NE(text.find("Uncertainties:  "), std::string::npos);
    EXPECT_NE(text.find(std::string(80, '-')), std::string::npos);
    char last[64];
    // Built from the returned chi-squared, so the trace and the return value must agree to five
    // significant digits. The longest result is 38 characters, well within the buffer.
    std::snprintf(last, sizeof last, "chi-squared: %.5g    alamda: 0", chisq);
    EXPECT_NE(text.find(last), std::string::npos) << last;

    // The plot: the data and the fitted curve through them.
    std::unique_ptr<vq4::NkXYDoc> plot(dynamic_cast<vq4::NkXYDoc*>(GetNewDocument()));
    // The cast gives null when there is no document or it is of another type; stopping here
    // protects the accesses below.
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->GetTitle(), "Plot Window");
    // Set 0 is the data and set 1 the fit; the count is asserted before set 1 is fetched.
    ASSERT_EQ(plot->GetPlotVals()->GetSetCount(), 2);
    const vq4::PlotSet* fitted = plot->GetPlotVals()->GetSet(1);
    ASSERT_NE(fitted, nullptr);
    EXPECT_EQ(fitted->name, "Regressed");
    // The curve is recomputed from the final a, so a plot drawn with earlier parameters would
    // fail.
    for (int i = 0; i < p.x.GetSize(); ++i)
        EXPECT_NEAR(fitted->y[i], a[0] * (1.0 - std::exp(-a[1] * p.x[i])), 1e-9);
    tav::plots::gui::ChartView view;
    view.resize(640, 480);
    view.showModel(plot->GetChartModel());
    view.settleLayout();
    const std::string png = m_home.path() + "/regression.png";
    ASSERT_TRUE(view.savePicture(QString::fromStdString(png)));
    QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(640, 480));
    // Not blank: the pixels of the curves differ from the background.
    const QRgb background = image.pixel(2, 2);
    // Every second pixel both ways gives 320 x 240 = 76800 samples, of which more than 500 must
    // differ from the corner.
    int inked = 0;
    for (int yy = 0; yy < image.height(); yy += 2)
        for (int xx = 0; xx < image.width(); xx += 2)
            inked += image.pixel(xx, yy) != background;
    EXPECT_GT(inked, 500);
    // The fitted curve's last point lies where the data put it.
    const QPointF at = view.pointPosition(1, p.x.GetSize() - 1);
    // Pixel y grows downwards, so these bounds mean the right half and the upper half of the 640 x
    // 480 view.
    EXPECT_GT(at.x(), 320);
    EXPECT_LT(at.y(), 240);

    // A two-parameter polynomial gets the trace but no plot.
    GetNewDocument();
    NkVector c(2, 0.0);
    NkIntVector cf(2, 1);
    NkVector px(3, 0.0), py(3, 0.0);
    for (int i = 0; i < 3; ++i) {
        px[i] = i + 1.0;
        py[i] = 1.0 + px[i];
    }
    // Taken just before the fit, so an unchanged pointer afterwards shows that this fit brought no
    // new document.
    CObject* before = GetNewDocument();
    vq4::LMRegress(nullptr, CalcPolynomial, c, cf, px, py, nullptr);
    EXPECT_EQ(GetNewDocument(), before);
    vq4::MsgWinClose();
}
