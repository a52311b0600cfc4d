// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A modeless progress window with a message and a bar, shown with the hourglass cursor for the
/// life of a long operation.
#pragma once

#include "resources/sharedres/gui/ResourceDialog.h"

#include <string>

class NkProgress : public tav::res::ResourceDialog
{
public:
    /// Shows the window at once, owned by the window that has the focus.
    /// @param total value that fills the bar (greater than 0)
    NkProgress(const std::string& message, unsigned total);
    NkProgress(unsigned messageId, unsigned total);
    ~NkProgress() override;

    /// 0 advances the count by one; any other value sets it. The newly covered part of the bar is
    /// repainted at once.
    void UpdateProgress(unsigned value);

    unsigned GetCount() const { return m_count; }
    int GetDrawnEdge() const { return m_drawnEdge; }
    const QRect& GetBarRect() const { return m_bar; }
    /// The area the last update repainted (empty when it repainted nothing).
    const QRect& GetLastRepaint() const { return m_lastRepaint; }

protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void OnCancel() override;
    void OnDestroy() override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::string m_message;
    unsigned m_total;
    unsigned m_count = 0;
    int m_drawnEdge = 0;
    QRect m_bar;
    QRect m_lastRepaint;
    bool m_placementSaved = false;
};

class QColor;
class QPainter;

/// Paints a progress bar: from the bar's left edge up to (not including) edge in red with a 3-D
/// frame, white at the top and left and grey at the bottom and right; the rest in the given
/// colour.
void PaintProgressBar(QPainter& painter, const QRect& bar, int edge, const QColor& rest);
