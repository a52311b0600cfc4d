// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The choice of one or several entries of the loaded analysis (experiments, rate files) from a
/// check list, and the confirmed removal of one experiment.
#pragma once

#include "basekit/NkBOOLVector.h"
#include "previous/dialogkit4/gui/BaseDlg.h"

#include <string>
#include <vector>

class QListWidget;

namespace vq4 {

class RawRateRegObj;

class SelEDlg : public BaseDlg
{
public:
    /// singleSelection 1: exactly one entry is picked (a click closes the dialog); 0: several.
    SelEDlg(int singleSelection,
            const std::vector<std::string>& entries,
            const std::string& analysisName,
            unsigned captionId,
            unsigned promptId);
    ~SelEDlg() override;

    /// The flags of the checked entries, one per entry; the number set.
    int GetSelection(NkBOOLVector& selection) const;
    int GetCurrentEntry() const { return m_currentEntry; }
    QListWidget* list() const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void done(int result) override;
    void OnDestroy() override;

private:
    /// The user picked the entry at that row.
    void OnEntryPicked(int row);

    int m_singleSelection;
    std::vector<std::string> m_entries;
    std::string m_analysisName;
    unsigned m_captionId;
    unsigned m_promptId;
    NkBOOLVector m_selection;
    int m_currentEntry = -1;
};

/// Asks to delete the experiment at that list position; 1 when it was removed.
int RemoveExperiment(RawRateRegObj& analysis, int position);

} // namespace vq4
