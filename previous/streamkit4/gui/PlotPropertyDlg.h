// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dialog that chooses what a stream history plot shows: one stream property, or the flows
/// of components checked in its list (template 298, " Select Property for Plotting ").
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"

class NkCompArray;

namespace vq4 {

class PlotPropertyDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 298,
        IdFirstProperty = 1973, ///< "Total flowrate"; 1978 "Component flowrates -->"
        IdComponents = 1123,
    };
    /// selection receives the chosen components (the caller owns it); offer is the list shown,
    /// the job's when null.
    PlotPropertyDlg(NkCompArray* selection, NkCompArray* offer);
    ~PlotPropertyDlg() override;
    void OnCommand(int id) override;

    /// The checked radio button, 0 "Total flowrate" to 5 "Component flowrates -->"; -1 none.
    int m_property = -1;

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;

private:
    NkCompArray* m_selection;
    NkCompArray* m_offer;
};

} // namespace vq4
