// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The importer program's application: its start-up and shut-down without the windows (settings
/// profile, command line, the previous generation's system) and its table of commands by number.
#pragma once

#include <functional>
#include <string>

/// What the importer's commands need of its window: a frame for the document a library hands
/// over (the run document's run view among them), filled in by the main window; without it the
/// command says it is not available.
struct ImporterRunViewLink
{
    /// Opens the window of the document that a library has just made (command 1965); false
    /// when it could not.
    std::function<bool()> openRunView;
};
void setImporterRunViewLink(ImporterRunViewLink link);
const ImporterRunViewLink& importerRunViewLink();

class ImporterApp
{
public:
    static constexpr const char* ProfileName = "vqImport.ini";
    static constexpr const char* SectionName = "Import";

    /// The settings profile and section, the command line, the program folder of the engine,
    /// the resource strings and the previous generation's system; true when started.
    bool InitInstance(const std::string& commandLine);
    /// Shuts the system down, writes pending settings and closes the message window.
    void ExitInstance();
    int IsStarted() const { return m_started; }
    /// While the job named on the command line is current and did not open whole (a damaged
    /// file of its case): which job, which file and what is wrong with it; "" otherwise.
    static std::string NamedJobDamage();

private:
    int m_started = 0;
};

/// A request for the help topic of a context number (the program's and its dialogs'), passed
/// through one routine that does not re-enter itself: a topic missing from the help file is
/// reported with its resource name while the resource names are loaded; help that cannot be
/// shown says so.
void RouteImporterHelp(unsigned long topic);

/// Runs a command of the main frame or the application by its number; false for a number the
/// importer does not know. Commands whose library is not here say so ("not available").
bool OnImporterCommand(unsigned id);
