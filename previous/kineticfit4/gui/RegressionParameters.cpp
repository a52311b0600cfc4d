// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/kineticfit4/gui/RegressionParameters.h"

#include "basekit/MsgBoxes.h"
#include "basekit/gui/CWindowPlacement.h"
#include "compdb/NkCompArray.h"
#include "previous/kineticfit4/AnalysisKeys.h"
#include "previous/kineticfit4/RateAnalysis.h"
#include "previous/kineticfit4/RateFitTexts.h"
#include "previous/kineticfit4/RateRegression.h"
#include "previous/kineticfit4/gui/RateFitWindows.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vq4 {

namespace {

// Shows the parameters to be fitted as columns, at most four at once, with a scroll bar that moves
// this window over the rest. Column i stands for parameter m_first + i: fillColumn reads that
// parameter from the analysis's arrays, and the handlers of the controls write to the same arrays
// at once. There is no working copy, so OK adds only the save. EditRegressionParameters must size
// the arrays before it builds the dialog, because the dialog takes its parameter count from them.
// Positions and sizes are in dialog units until mapDialogRect converts them.
constexpr int kColumnWidth = 87;
constexpr int kMaxColumns = 4;

std::string rateParamText(unsigned id)
{
    return tav::res::loadString(id);
}

void nameRateControl(QWidget* w, int id)
{
    w->setObjectName(QStringLiteral("ctl%1").arg(id));
}

// Six significant digits: 1234567 is shown as 1.23457e+06.
QString rateValueText(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", v);
    return QString::fromLatin1(text);
}

} // namespace

// The isothermal case offers six parameter names and the other eight. The parameter count is read
// once here, so the arrays must not change size while the dialog lives.
RxnSpecsDlg::RxnSpecsDlg(RawRateRegObj* analysis, int reactions, int isothermal)
    : BaseDlg(227, 2, nullptr, GetRateFitResourceHandle())
    , m_analysis(analysis)
    , m_reactions(reactions)
    , m_isothermal(isothermal)
    , m_nameCount(isothermal ? 6 : 8)
    , m_parameters(analysis->m_paramNames.GetSize())
{}

RxnSpecsDlg::~RxnSpecsDlg() = default;

// Tells whether a name needs a component besides its reaction: names 1 to 3 in the isothermal
// case, 2 to 5 otherwise. An index outside the names, such as -1 for none chosen, gives false.
bool RxnSpecsDlg::NameIsPerComponent(int j) const
{
    static const bool iso[6] = {false, true, true, true, false, false};
    static const bool nonIso[8] = {false, false, true, true, true, true, false, false};
    if (j < 0 || j >= m_nameCount)
        return false;
    return m_isothermal ? iso[j] : nonIso[j];
}

bool RxnSpecsDlg::OnInitDialog()
{
    BaseDlg::OnInitDialog();
    // Thirteen units per name plus 139 for the rest of the column: 217 with six names, 243 with
    // eight.
    const int columnHeight = m_nameCount * 13 + 139;
    m_visible = std::min(m_parameters, kMaxColumns);
    setWindowTitle(QString::fromStdString(rateParamText(m_isothermal ? 32849 : 32850)));

    NkCompArray* comps = GetCompArray();
    const int nc = comps ? comps->GetSize() : 0;
    for (int i = 0; i < m_visible; ++i) {
        Column c;
        // The columns start at 2, 89, 176 and 263.
        const int x = 2 + i * kColumnWidth;
        c.group = new QGroupBox(this);
        c.group->setGeometry(mapDialogRect(x, 2, kColumnWidth - 4, columnHeight - 4));
        int y = 12;
        for (int j = 0; j < m_nameCount; ++j) {
            auto* b = new QRadioButton(
                QString::fromStdString(rateParamText((m_isothermal ? 32851 : 32859) + j)), c.group);
            b->setGeometry(mapDialogRect(6, y, 70, 11));
            // Ids run on from column to column: with six names, name 2 of column 1 is 1531 + 6 + 2
            // = 1539.
            nameRateControl(b, 1531 + i * m_nameCount + j);
            // The handler captures the column, not the parameter, and chooseName adds m_first at
            // the time of the click, so it stays right after scrolling. The clicked signal does
            // not fire when fillColumn sets the buttons.
            QObject::connect(b, &QRadioButton::clicked, this, [this, i, j] { chooseName(i, j); });
            c.names.push_back(b);
            y += 13;
        }
        auto label = [&](unsigned id) {
            auto* l = new QLabel(QString::fromStdString(rateParamText(id)), c.group);
            l->setGeometry(mapDialogRect(6, y, 74, 8));
            y += 10;
        };
        label(32871);
        c.reaction = new QComboBox(c.group);
        c.reaction->setGeometry(mapDialogRect(6, y, 74, 12));
        nameRateControl(c.reaction, 4800 + 2 * i);
        // Row 0 is reaction 1, and it is the row that m_paramReactions stores, so the stored
        // number is one less than the one shown.
        for (int r = 1; r <= m_reactions; ++r)
            c.reaction->addItem(QString::number(r));
        y += 16;
        label(32816);
        c.component = new QComboBox(c.group);
        c.component->setGeometry(mapDialogRect(6, y, 74, 12));
        nameRateControl(c.component, 4801 + 2 * i);
        // Shifts the components by one: component k of the list sits in row k + 1, which is why
        // rows are matched by the id in the item data.
        c.component->addItem(QString(), 0u); // none
        for (int k = 0; k < nc; ++k)
            c.component->addItem(QString::fromStdString(comps->GetCompName(k)),
                                 comps->GetCompID(k));
        y += 16;
        const unsigned valueLabels[3] = {32872, 32832, 32833};
        for (int v = 0; v < 3; ++v) {
            label(valueLabels[v]);
            c.values[v] = new QLineEdit(c.group);
            c.values[v]->setGeometry(mapDialogRect(6, y, 74, 12));
            c.values[v]->setValidator(new QDoubleValidator(c.values[v]));
            nameRateControl(c.values[v], 1142 + 3 * i + v);
            y += 16;
            QObject::connect(c.values[v], &QLineEdit::editingFinished, this, [this, i, v] {
                // Worked out when the edit is finished, since m_first may have moved since the
                // connection was made.
                const int k = m_first + i;
                NkVector* target[3] = {&m_analysis->m_initialValues, &m_analysis->m_lowerBounds,
                                       &m_analysis->m_upperBounds};
                // A vector that is too short for this parameter is left alone, as fillColumn shows
                // an empty text in that case.
                if (k < target[v]->GetSize())
                    (*target[v])[k] = std::strtod(
                        m_columns[std::size_t(i)].values[v]->text().toLatin1().constData(),
                        nullptr);
            });
        }
        QObject::connect(c.reaction, &QComboBox::activated, this, [this, i](int index) {
            if (!m_filling)
                m_analysis->m_paramReactions[m_first + i] = index;
        });
        QObject::connect(c.component, &QComboBox::activated, this, [this, i](int index) {
            if (m_filling)
                return;
            // The id is stored, not the row, so the choice does not depend on the order of the
            // list; the empty row stores 0.
            const unsigned id =
                index > 0 ? m_columns[std::size_t(i)].component->itemData(index).toUInt() : 0u;
            m_analysis->m_paramComponents[m_first + i] = static_cast<int>(id);
        });
        // The local c is copied into m_columns, where the handlers look it up by index; a
        // reference to c would dangle after this pass.
        m_columns.push_back(c);
    }
    int height = columnHeight + 24;
    if (m_visible < m_parameters) {
        m_scroll = new QScrollBar(Qt::Horizontal, this);
        m_scroll->setGeometry(mapDialogRect(2, columnHeight, m_visible * kColumnWidth, 10));
        nameRateControl(m_scroll, 1137);
        // The value is the first visible parameter: ten parameters with four columns give 0 to 6.
        // The page step is then 3, so one column stays in view as a page turns.
        m_scroll->setRange(0, m_parameters - m_visible);
        m_scroll->setPageStep(std::max(1, m_visible - 1));
        QObject::connect(m_scroll, &QScrollBar::valueChanged, this, [this](int v) { ScrollTo(v); });
        height += 10;
    }
    // At least one column's width is kept so that the buttons fit. Four columns give 350, with OK
    // at 240 and Cancel at 294.
    const int width = std::max(m_visible, 1) * kColumnWidth + 2;
    auto* ok = new QPushButton(QString::fromStdString(rateParamText(57320)), this);
    auto* cancel = new QPushButton(QString::fromStdString(rateParamText(57321)), this);
    ok->setGeometry(mapDialogRect(width - 110, height - 18, 50, 14));
    cancel->setGeometry(mapDialogRect(width - 56, height - 18, 50, 14));
    nameRateControl(ok, 998);
    nameRateControl(cancel, 999);
    QObject::connect(ok, &QPushButton::clicked, this, [this] { OnCommand(998); });
    QObject::connect(cancel, &QPushButton::clicked, this, [this] { OnCommand(999); });
    const QRect size = mapDialogRect(0, 0, width, height);
    resize(size.width(), size.height());
    m_first = 0;
    // Comes after all the controls exist, because it works through m_columns.
    fillColumns();
    CWindowPlacement().Restore("RxnSpecsDlg", this);
    return true;
}

void RxnSpecsDlg::fillColumn(int i)
{
    Column& c = m_columns[std::size_t(i)];
    const int k = m_first + i;
    // Keeps the combo handlers from writing to the analysis while the column is only being
    // displayed.
    m_filling = true;
    char title[64];
    std::snprintf(title, sizeof title, rateParamText(32873).c_str(), unsigned(k + 1));
    c.group->setTitle(QString::fromLatin1(title));
    const int name = m_analysis->m_paramNames[k];
    for (int j = 0; j < m_nameCount; ++j) {
        // An exclusive group does not let its checked button be unchecked, so without this a
        // column scrolled to an unnamed parameter would keep the old mark.
        c.names[std::size_t(j)]->setAutoExclusive(false);
        c.names[std::size_t(j)]->setChecked(j == name);
        c.names[std::size_t(j)]->setAutoExclusive(true);
    }
    // Without a valid name the combos are disabled and the values read-only, so the name has to be
    // chosen first.
    const bool chosen = name >= 0 && name < m_nameCount;
    c.reaction->setEnabled(chosen);
    c.reaction->setCurrentIndex(m_analysis->m_paramReactions[k]);
    c.component->setEnabled(chosen && NameIsPerComponent(name));
    const int comp = m_analysis->m_paramComponents[k];
    // An id of 0 or -1 leaves the combo blank; a positive id that is no longer in the list falls
    // back to the empty first row.
    c.component->setCurrentIndex(comp > 0 ? std::max(0, c.component->findData(unsigned(comp)))
                                          : -1);
    const NkVector* values[3] = {&m_analysis->m_initialValues, &m_analysis->m_lowerBounds,
                                 &m_analysis->m_upperBounds};
    for (int v = 0; v < 3; ++v) {
        c.values[v]->setText(k < values[v]->GetSize() ? rateValueText((*values[v])[k]) : QString());
        c.values[v]->setReadOnly(!chosen);
    }
    m_filling = false;
}

void RxnSpecsDlg::fillColumns()
{
    for (int i = 0; i < m_visible; ++i)
        fillColumn(i);
}

void RxnSpecsDlg::chooseName(int column, int nameIndex)
{
    const int k = m_first + column;
    // A different name voids the reaction and component chosen for the old one, while the initial
    // value and bounds stay. Clicking the current name again changes nothing.
    if (m_analysis->m_paramNames[k] != nameIndex) {
        m_analysis->m_paramNames[k] = nameIndex;
        m_analysis->m_paramReactions[k] = -1;
        m_analysis->m_paramComponents[k] = -1;
    }
    fillColumn(column);
}

void RxnSpecsDlg::ScrollTo(int first)
{
    // With ten parameters and four columns a request for 9 becomes 6, so the last column never
    // passes the last parameter.
    first = std::clamp(first, 0, std::max(0, m_parameters - m_visible));
    if (first == m_first)
        return;
    // Set before the scroll bar is moved: setValue signals back into this method, and the equality
    // test above then ends the second call.
    m_first = first;
    if (m_scroll && m_scroll->value() != first)
        m_scroll->setValue(first);
    fillColumns();
}

void RxnSpecsDlg::OnDestroy()
{
    CWindowPlacement().Save("RxnSpecsDlg", this);
}

void EditRegressionParameters()
{
    RawRateRegObj* analysis = GetLoadedAnalysis();
    if (!analysis)
        return;
    UnitOpDataArray& s = analysis->m_settings;
    unsigned reactions = 0;
    s.UnloadUIntObj(reactions, AnalysisKeyRecord(KeyReactionCount));
    if (reactions == 0) {
        BeepMsgBox(tav::res::loadString(32837), 0, 0, 0);
        return;
    }
    unsigned parameters = 0;
    s.UnloadUIntObj(parameters, AnalysisKeyRecord(KeyParameterCount));
    if (parameters == 0) {
        BeepMsgBox(tav::res::loadString(32879), 0, 0, 0);
        return;
    }
    int mode = -1;
    s.UnloadIntObj(mode, AnalysisKeyRecord(KeyMode));
    const int n = static_cast<int>(parameters);
    // A changed count discards the choices made so far: names, reactions and components all
    // restart at -1, the mark for not chosen. With an equal count the stored choices are shown
    // again.
    if (analysis->m_paramNames.GetSize() != n) {
        for (NkIntVector* v :
             {&analysis->m_paramNames, &analysis->m_paramReactions, &analysis->m_paramComponents}) {
            v->ChangeSize(n);
            v->Reset(-1);
        }
        for (NkVector* v :
             {&analysis->m_initialValues, &analysis->m_lowerBounds, &analysis->m_upperBounds})
            v->ChangeSize(n);
    }
    // Only mode 0 is isothermal; every other value, also -1, gets the eight names.
    RxnSpecsDlg dlg(analysis, static_cast<int>(reactions), mode == 0 ? 1 : 0);
    if (dlg.DoModal() == 1)
        analysis->Save();
}

void OfferRegressionParameters()
{
    SetRateMenuHandler(7, EditRegressionParameters);
}

} // namespace vq4
