// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The message window's document and its automation object "MsgWin.Doc" on the D-Bus session
/// bus: other programs append lines and strings, set the title and the document path, and show,
/// clear and close the window. The members are D-Bus methods of the interface "MsgWin.Doc" at
/// the path "/MsgWin/Doc", listed in their dispatch order.
#pragma once

#include <QObject>
#include <QString>

#include <string>

class QDBusConnection;

namespace vq4 {

class CMainFrame;
class MWView;

class MWDoc : public QObject
{
public:
    explicit MWDoc(CMainFrame& frame);
    ~MWDoc() override;

    /// Owns the bus name and serves the object; false when the bus refuses either.
    bool Register(QDBusConnection& bus);

    /// @name The automation members
    /// @{
    void AddLine(const std::string& text);
    void AddString(const std::string& text);
    void SetDocPath(const std::string& path);
    void SetTitle(const std::string& title);
    void ShowWin();
    void ClearWin();
    void CloseWin();
    /// @}

    /// Writes the view's text as it stands; false when the file cannot be written.
    bool SaveDocument(const std::string& path) const;
    const std::string& GetPathName() const { return m_path; }
    int IsModified() const { return m_modified; }

private:
    MWView& view() const;

    CMainFrame& m_frame;
    std::string m_path;
    int m_modified = 0;
    class BusObject;
    BusObject* m_bus = nullptr;
};

/// The ProgID and the object's path on the bus.
constexpr const char* MsgWinDocName = "MsgWin.Doc";
constexpr const char* MsgWinDocPath = "/MsgWin/Doc";

} // namespace vq4
