// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The phase envelope and Hengstebeck windows, with their dialog templates.
#include "previous/RODERE/gui/PhaseWindows.h"

#include "basekit/DocHelpers.h"
#include "basekit/NkObArray.h"
#include "basekit/Warnings.h"
#include "compdb/NkCompArray.h"
#include "previous/RODERE/CubicEOS.h"
#include "previous/RODERE/Hengstebeck.h"
#include "previous/RODERE/PhaseTools.h"
#include "previous/RODERE/StreamState.h"
#include "previous/dialogkit4/gui/Combos4.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/viewframe4/NkXYDoc.h"
#include "resources/sharedres/ResourceChain.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>

#include <cstdio>

namespace vq4 {

namespace {

using namespace tav::res;

/// The application's wait cursor for the length of a calculation.
struct WaitCursor
{
    WaitCursor()
    {
        // The cast fails when there is no application object or just a core one without a GUI, and
        // then no cursor is set. Qt stacks override cursors, so m_set makes sure that one is
        // restored exactly when one was set.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::setOverrideCursor(Qt::WaitCursor), m_set = true;
    }
    ~WaitCursor()
    {
        if (m_set)
            QApplication::restoreOverrideCursor();
    }
    bool m_set = false;
};

double toK(const std::string& text)
{
    // A blank field gives 0, which CalcPhaseEnvelope and the trace read as "not given"; without
    // this test the blank would go through the unit conversion.
    if (text.find_first_not_of(" \t") == std::string::npos)
        return 0.0;
    return GetTemperature(GetBaseValue(text, EUI_TEMPERATURE), 1);
}

std::string userText(double TK)
{
    // The counterpart of toK: 0 is shown as an empty field instead of as a temperature.
    if (TK == 0.0)
        return {};
    std::string text;
    BuildUserString(text, PutTemperature(TK, 1), EUI_TEMPERATURE, nullptr);
    return text;
}

PlotSet* curve(const std::vector<EnvelopePoint>& points, unsigned nameId)
{
    auto* set = new PlotSet(static_cast<unsigned>(points.size()));
    set->name = loadString(nameId);
    set->drawStyle = 2;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Points arrive in K and bar and go through the base unit to the unit selected by -1. The
        // axis labels ask for their unit text with the same -1, so numbers and labels have to be
        // changed together.
        set->x[static_cast<int>(i)] = GetTemperature(PutTemperature(points[i].T, 1), -1);
        set->y[static_cast<int>(i)] = GetPressure(PutPressure(points[i].P, 4), -1);
    }
    return set;
}

std::string formatted(unsigned id, unsigned value)
{
    char text[400];
    // The resource string itself is the format, so it must hold a single conversion for an
    // unsigned value. Longer text is cut at 399 characters.
    std::snprintf(text, sizeof text, loadString(id).c_str(), value);
    return text;
}

} // namespace

EnvelopeTempDlg::EnvelopeTempDlg()
    : BaseDlg(IDD, 2)
{}

void EnvelopeTempDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    DDX_Text(dx, 1500, m_bubbleText);
    DDX_Text(dx, 1501, m_dewText);
}

KeySelectionDlg::KeySelectionDlg()
    : BaseDlg(IDD, 2)
    , m_light(new CompPosComboBox(GetCompArray()))
    , m_heavy(new CompPosComboBox(GetCompArray()))
{}

KeySelectionDlg::~KeySelectionDlg()
{
    // Boxes that never took their controls' places belong to no window.
    if (!m_light->parent())
        delete m_light;
    if (!m_heavy->parent())
        delete m_heavy;
}

bool KeySelectionDlg::OnInitDialog()
{
    m_light->SubclassDlgItem(1789, this);
    m_heavy->SubclassDlgItem(1790, this);
    return BaseDlg::OnInitDialog();
}

void KeySelectionDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    // The pointers to the two members let one loop serve both keys in both directions. A box with
    // nothing selected saves -1.
    for (auto [box, index] : {std::pair {m_light, &lightIndex}, std::pair {m_heavy, &heavyIndex}}) {
        if (dx.saving())
            *index = box->currentIndex();
        else
            box->setCurrentIndex(*index);
    }
}

void CalcPhaseEnvelope(unsigned streamRecID, unsigned streamUserID)
{
    // Lives to the end of the function, so the early returns below restore the cursor too.
    WaitCursor wait;
    StreamState state(streamRecID);
    const int n = state.GetCount();
    EOSMixture mix(streamRecID, static_cast<unsigned>(n));
    // The composition takes the components in the order of the state, the same state that fills
    // the mixture afterwards, so index i means the same component in both.
    NkVector z(n, 0.0);
    for (int i = 0; i < n; ++i)
        z[i] = state.GetComp(i)->moleFraction;
    mix.LoadFromStream(state);
    EOSComponent critical;
    mix.CalcPseudoCritical(z, critical);
    // Without flow, without a cubic equation of state or without critical constants the trace
    // would run on zeros and draw curves that mean nothing.
    if (RefuseEOSStream(mix, state.totalFlow)) {
        BrowseWarnings(1);
        return;
    }
    // The dialog opens with both fields blank. Cancelling it does not stop the calculation: both
    // temperatures stay 0 and the default starting points are used.
    double T1 = 0.0, T2 = 0.0;
    {
        EnvelopeTempDlg dialog;
        dialog.m_bubbleText = userText(T1);
        dialog.m_dewText = userText(T2);
        if (dialog.DoModal() == 1) {
            T1 = toK(dialog.m_bubbleText);
            T2 = toK(dialog.m_dewText);
        }
    }
    const double Tcm = critical.TcK, Pcm = critical.PcBar;
    // Both values are in K. The curves are traced up to the pseudo-critical point, so a bubble
    // start above it is turned away before anything is drawn.
    if (Tcm < T1) {
        PutWarning("The given temperature is too high, please reduce it");
        BrowseWarnings(1);
        return;
    }
    // With a pseudo-critical temperature of 420 K the bubble curve starts at 300 K. T2 may stay 0,
    // since the trace then picks its own dew start.
    if (T1 == 0.0)
        T1 = Tcm / 1.4;
    std::vector<EnvelopePoint> bubble, dew;
    TracePhaseEnvelope(mix, z, T1, T2, Tcm, Pcm, bubble, dew);
    PutWarning("Bubble Point List\n");
    // The lists are numbered from 1 and stay in K and bar, unlike the plot, which uses the user's
    // units.
    for (std::size_t i = 0; i < bubble.size(); ++i)
        PutWarning("%d\t%f\t%f\n", static_cast<int>(i + 1), bubble[i].T, bubble[i].P);
    PutWarning("Dew Point List\n");
    for (std::size_t i = 0; i < dew.size(); ++i)
        PutWarning("%d\t%f\t%f\n", static_cast<int>(i + 1), dew[i].T, dew[i].P);
    PutWarning("End of calculation of phase envelope\n");

    // The sets are handed to PlotVals, that to the document, and the document to
    // LaunchNewDocument; nothing is deleted here after the handover.
    auto* sets = new NkObArray;
    sets->Add(curve(bubble, 43282));
    sets->Add(curve(dew, 43283));
    auto* values = new PlotVals(sets);
    values->title = formatted(43285, streamUserID);
    values->xLabel = loadString(43141) + GetBracketedTemperatureStr(-1);
    values->yLabel = loadString(43142) + GetBracketedPressureStr(-1);
    values->plotKind = 0;
    auto* document = new NkXYDoc(values);
    document->SetTitle(loadString(43071));
    LaunchNewDocument(document);
    BrowseWarnings(0);
}

void HengstebeckPlot(int column, int nTrays, const TrayInfo* const trays)
{
    const NkCompArray* list = GetCompArray();
    const int n = list ? list->GetSize() : 0;
    int LK = -1, HK = -1;
    // The proposal merely preselects the dialog. Both keys start at -1, which stands for no key.
    ProposeHengstebeckKeys(n, nTrays, trays, LK, HK);
    {
        KeySelectionDlg dialog;
        // Row 0 of the boxes stands for no key, so component index 3 is row 4 and -1 is row 0.
        // Taking 1 off again turns row 0 into -1, and a box without selection into -2.
        dialog.lightIndex = LK + 1;
        dialog.heavyIndex = HK + 1;
        // Unlike in CalcPhaseEnvelope, cancelling here ends the command without a plot.
        if (dialog.DoModal() != 1)
            return;
        LK = dialog.lightIndex - 1;
        HK = dialog.heavyIndex - 1;
    }
    // Both keys are needed, as they index the component names below, and at least one tray.
    // Leaving before the sets are allocated means there is nothing to free.
    if (LK < 0 || HK < 0 || nTrays < 1)
        return;
    auto* sets = new NkObArray;
    BuildHengstebeckCurves(nTrays, trays, LK, HK, *sets);
    auto* values = new PlotVals(sets);
    char title[100];
    std::snprintf(title, sizeof title, "Hengstebeck Diagram For Column %d", column);
    values->title = title;
    values->subtitle =
        "Light Key: " + list->GetCompName(LK) + "  Heavy Key: " + list->GetCompName(HK);
    values->xLabel = "xLight/(xLight+xHeavy)";
    values->yLabel = "yLight/(yLight+yHeavy)";
    values->plotKind = 0;
    values->penStylesSet = 1;
    LaunchNewDocument(new NkXYDoc(values));
}

} // namespace vq4
