// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The message window's document and automation object.
#include "previous/msgwindow4/gui/MWDoc.h"

#include "platform/Files.h"
#include "previous/msgwindow4/gui/CMainFrame.h"
#include "previous/msgwindow4/gui/MWView.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QTimer>

namespace vq4 {

// Lets other programs drive the message window over D-Bus. The bus object checks a call's
// arguments and passes it to the document method of the same name, which acts on the view or the
// frame; a reply or an error then goes back. Appended text runs from the message through AddLine
// or AddString to the view's AppendText. Register must succeed before clients can reach the object
// by its name. The document owns the bus object, which refers back to it.
class MWDoc::BusObject : public QDBusVirtualObject
{
public:
    explicit BusObject(MWDoc& doc)
        : m_doc(doc)
    {}

    // Written by hand, since a virtual object has no declared methods for Qt to list. A member
    // added to handleMessage needs an entry here for clients to discover it.
    QString introspect(const QString&) const override
    {
        return QStringLiteral(
            "<interface name=\"MsgWin.Doc\">"
            "<method name=\"AddLine\"><arg name=\"text\" type=\"s\" direction=\"in\"/></method>"
            "<method name=\"AddString\"><arg name=\"text\" type=\"s\" direction=\"in\"/></method>"
            "<method name=\"SetDocPath\"><arg name=\"path\" type=\"s\" direction=\"in\"/></method>"
            "<method name=\"SetTitle\"><arg name=\"title\" type=\"s\" direction=\"in\"/></method>"
            "<method name=\"ShowWin\"/><method name=\"ClearWin\"/><method name=\"CloseWin\"/>"
            "</interface>");
    }

    bool handleMessage(const QDBusMessage& m, const QDBusConnection& bus) override
    {
        // False tells Qt that the standard D-Bus interfaces are not handled here. D-Bus lets a
        // caller omit the interface, so the rest is dispatched by member name alone.
        if (m.interface().startsWith(QLatin1String("org.freedesktop.DBus.")))
            return false;
        const QString member = m.member();
        const bool takesText =
            member == QLatin1String("AddLine") || member == QLatin1String("AddString") ||
            member == QLatin1String("SetDocPath") || member == QLatin1String("SetTitle");
        const QList<QVariant> args = m.arguments();
        // Checked before front() is used, which needs a non-empty list. The members without text
        // ignore any arguments.
        if (takesText && (args.size() != 1 || args.front().metaType().id() != QMetaType::QString)) {
            bus.send(m.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                        member + QStringLiteral(" takes one string")));
            return true;
        }
        const std::string text = takesText ? args.front().toString().toStdString() : std::string();
        if (member == QLatin1String("AddLine"))
            m_doc.AddLine(text);
        else if (member == QLatin1String("AddString"))
            m_doc.AddString(text);
        else if (member == QLatin1String("SetDocPath"))
            m_doc.SetDocPath(text);
        else if (member == QLatin1String("SetTitle"))
            m_doc.SetTitle(text);
        else if (member == QLatin1String("ShowWin"))
            m_doc.ShowWin();
        else if (member == QLatin1String("ClearWin"))
            m_doc.ClearWin();
        else if (member == QLatin1String("CloseWin")) {
            // The reply goes out before the program ends.
            bus.send(m.createReply());
            // The zero timer fires from the event loop after this handler has returned. With the
            // document as its context, the call is dropped if the document is destroyed first.
            QTimer::singleShot(0, &m_doc, [this] { m_doc.CloseWin(); });
            return true;
        } else {
            bus.send(m.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                        QStringLiteral("no member ") + member));
            return true;
        }
        // Sent after the action, so a client that waits for the reply knows that its text has been
        // handed to the view.
        bus.send(m.createReply());
        return true;
    }

private:
    MWDoc& m_doc;
};

MWDoc::MWDoc(CMainFrame& frame)
    : m_frame(frame)
{}

MWDoc::~MWDoc()
{
    delete m_bus;
}

bool MWDoc::Register(QDBusConnection& bus)
{
    // An object from an earlier attempt is used again, so repeated calls make only one.
    if (!m_bus)
        m_bus = new BusObject(*this);
    // The object goes on the bus before the name is claimed, so a client that sees the name can
    // call at once. If the object is refused, the name is not requested.
    return bus.registerVirtualObject(QLatin1String(MsgWinDocPath), m_bus) &&
           bus.registerService(QLatin1String(MsgWinDocName));
}

MWView& MWDoc::view() const
{
    return m_frame.GetView();
}

void MWDoc::AddLine(const std::string& text)
{
    view().AppendText(text);
    // Appended separately because AppendText ignores an empty text: AddLine with "" still adds its
    // line break.
    view().AppendText("\r\n");
    m_modified = 1;
}

void MWDoc::AddString(const std::string& text)
{
    view().AppendText(text);
    m_modified = 1;
}

void MWDoc::SetDocPath(const std::string& path)
{
    m_path = path;
    m_frame.SetDocumentTitle(path);
}

void MWDoc::SetTitle(const std::string& title)
{
    m_frame.SetTitleText(title);
}

void MWDoc::ShowWin()
{
    m_frame.showNormal();
    m_frame.update();
}

void MWDoc::ClearWin()
{
    view().clear();
}

void MWDoc::CloseWin()
{
    // The document never asks whether its text is to be saved.
    m_modified = 0;
    // The close event saves the placement. The explicit quit ends the program even when no visible
    // window was closed.
    m_frame.close();
    QCoreApplication::quit();
}

bool MWDoc::SaveDocument(const std::string& path) const
{
    // Unlike SaveLinesAs, this passes on the whole text with "\n" breaks and does not cut lines at
    // 254 characters.
    return tav::writeFileAtomic(path, view().toPlainText().toStdString());
}

} // namespace vq4
