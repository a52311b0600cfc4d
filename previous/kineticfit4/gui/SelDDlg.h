// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The choice of independent and dependent variables before a regression or a raw-data plot:
/// two check lists of the same candidates, each optionally limited to one checked entry.
#pragma once

#include "basekit/NkBOOLVector.h"
#include "previous/dialogkit4/gui/BaseDlg.h"

#include <string>
#include <vector>

class QListWidget;

namespace vq4 {

class SelDDlg : public BaseDlg
{
public:
    SelDDlg(int oneIndependentOnly,
            int oneDependentOnly,
            const std::vector<std::string>& candidates);
    ~SelDDlg() override;

    /// One flag per candidate, in candidate order; the number selected.
    int GetIndependentSelection(NkBOOLVector& selection) const;
    int GetDependentSelection(NkBOOLVector& selection) const;

    QListWidget* independentList() const;
    QListWidget* dependentList() const;

protected:
    bool OnInitDialog() override;
    void OnNotify(int id, tav::res::Notify code) override;
    /// However the dialog ends with OK (button or keys), the check states become the selection.
    void done(int result) override;
    void OnDestroy() override;

private:
    void keepOneChecked(QListWidget* list, int checkedRow);

    int m_oneIndependent;
    int m_oneDependent;
    const std::vector<std::string>& m_candidates;
    NkBOOLVector m_independent;
    NkBOOLVector m_dependent;
    int m_currentIndependent = -1;
    int m_currentDependent = -1;
};

} // namespace vq4
