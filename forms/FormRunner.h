// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The runner that shows form documents in modal and modeless frames. The program installs the
/// window runner; tests and command-line runs use the headless runner, which applies a script of
/// variable settings and an answer instead of showing the form.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tav {

class FormRunner
{
public:
    virtual ~FormRunner();
    /// Opens the form document at path (relative to the current directory) in a modal frame; with
    /// runLoop non-zero, returns when the form has closed. A document that cannot be opened is
    /// reported ("Hvwmoal, OpenDocFile %s .") and false is returned.
    virtual bool gotoModal(const std::string& path, int runLoop) = 0;
    /// The same with a modeless frame; refused (false) while a modeless form is open.
    virtual bool gotoModeless(const std::string& path, int runLoop) = 0;
};

/// The installed runner; the headless runner until the program installs another.
FormRunner& formRunner();
/// Installs a runner (not owned); nullptr restores the headless runner.
void setFormRunner(FormRunner* runner);

/// Runs forms without a display: each form run takes the next step of its script, sets the
/// step's variables and then the answer variable 8606. A run without a step leaves every variable
/// as it is, as a form closed by its close box does.
class HeadlessFormRunner : public FormRunner
{
public:
    struct Step
    {
        std::string form;                                ///< expected form name; empty: any
        std::vector<std::pair<int, std::string>> values; ///< variable id and the text typed
        std::optional<long> answer;                      ///< value left in 8606, if any
    };

    bool gotoModal(const std::string& path, int runLoop) override;
    bool gotoModeless(const std::string& path, int runLoop) override;

    void queue(Step step) { m_steps.push_back(std::move(step)); }
    /// Reads a script file: one form run a line, "form-name id=value ... answer=n"; "*" as the
    /// name matches any form; "#" starts a comment. False with a message naming the file and line
    /// when a line is malformed (nothing is queued then).
    bool loadScript(const std::string& path, std::string& error);
    /// The form documents run so far, as their paths were given.
    const std::vector<std::string>& shown() const { return m_shown; }
    /// Forgets the script and the list of forms shown.
    void clear();

private:
    bool run(const std::string& path);
    std::deque<Step> m_steps;
    std::vector<std::string> m_shown;
};

HeadlessFormRunner& headlessFormRunner();

} // namespace tav
