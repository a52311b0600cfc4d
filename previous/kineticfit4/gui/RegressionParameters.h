// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The regression parameters of the loaded analysis: per parameter its name, reaction,
/// component, start value and bounds, in up to four columns built at run time with a scroll bar
/// for the others. The controls write into the analysis at once.
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"

#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QScrollBar;

namespace vq4 {

class RawRateRegObj;

class RxnSpecsDlg : public BaseDlg
{
public:
    RxnSpecsDlg(RawRateRegObj* analysis, int reactions, int isothermal);
    ~RxnSpecsDlg() override;

    int visibleColumns() const { return m_visible; }
    int firstVisible() const { return m_first; }
    QScrollBar* scrollBar() const { return m_scroll; }
    /// Moves the first visible parameter (clamped) and fills the columns again.
    void ScrollTo(int first);
    /// Whether name j is per component in this mode.
    bool NameIsPerComponent(int nameIndex) const;

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;

private:
    struct Column
    {
        QGroupBox* group = nullptr;
        std::vector<QRadioButton*> names;
        QComboBox* reaction = nullptr;
        QComboBox* component = nullptr;
        QLineEdit* values[3] = {};
    };
    void fillColumn(int i);
    void fillColumns();
    void chooseName(int column, int nameIndex);

    RawRateRegObj* m_analysis;
    int m_reactions;
    int m_isothermal;
    int m_nameCount;
    int m_parameters;
    int m_visible = 0;
    int m_first = 0;
    bool m_filling = false;
    std::vector<Column> m_columns;
    QScrollBar* m_scroll = nullptr;
};

/// Main-menu operation 7: the regression parameters dialog on the loaded analysis.
void EditRegressionParameters();

} // namespace vq4
