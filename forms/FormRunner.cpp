// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The form runner interface and the headless runner.
#include "forms/FormRunner.h"

#include "engine/formstate.h"
#include "forms/CMyServer.h"
#include "forms/FormDocument.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <charconv>
#include <cstdio>
#include <sstream>
#include <strings.h>

namespace tav {

namespace {

FormRunner* s_runner = nullptr;

std::string baseName(const std::string& path)
{
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

} // namespace

FormRunner::~FormRunner() = default;

FormRunner& formRunner()
{
    return s_runner != nullptr ? *s_runner : headlessFormRunner();
}

void setFormRunner(FormRunner* runner)
{
    s_runner = runner;
}

HeadlessFormRunner& headlessFormRunner()
{
    static HeadlessFormRunner runner;
    return runner;
}

bool HeadlessFormRunner::run(const std::string& path)
{
    FormDocument doc;
    std::string error;
    if (!readFormDocument(path, doc, error)) {
        char text[600];
        std::snprintf(text, sizeof text, "Hvwmoal, OpenDocFile %s .", path.c_str());
        host().messageBox(text, "TAVRINO", MbOk);
        host().printMessage(error);
        return false;
    }
    m_shown.push_back(path);
    if (m_steps.empty())
        return true;
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    if (!step.form.empty() && step.form != "*" &&
        strcasecmp(step.form.c_str(), baseName(path).c_str()) != 0)
        host().printMessage("Form script expected " + step.form + " but " + path + " ran");
    for (const auto& [id, value] : step.values) {
        if (auto* var = theServer.GetVar(id))
            var->setText(value);
    }
    if (step.answer)
        setFormLong(VarAnswer, *step.answer);
    return true;
}

bool HeadlessFormRunner::gotoModal(const std::string& path, int)
{
    // A modal frame exists for the time of the form.
    HvwOpen = 1;
    const bool ok = run(path);
    HvwOpen = 0;
    return ok;
}

bool HeadlessFormRunner::gotoModeless(const std::string& path, int)
{
    return run(path);
}

bool HeadlessFormRunner::loadScript(const std::string& path, std::string& error)
{
    std::string text;
    if (!readFile(resolveCase(nativePath(path)), text)) {
        error = path + ": the form script cannot be read";
        return false;
    }
    std::deque<Step> steps;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        Step step;
        if (!(words >> step.form))
            continue;
        std::string word;
        while (words >> word) {
            const auto eq = word.find('=');
            const std::string key = word.substr(0, eq);
            const std::string value = eq == std::string::npos ? "" : word.substr(eq + 1);
            long number = 0;
            auto [p, ec] = std::from_chars(key.data(), key.data() + key.size(), number);
            if (eq != std::string::npos && key == "answer") {
                auto [q, ec2] = std::from_chars(value.data(), value.data() + value.size(), number);
                if (ec2 != std::errc() || q != value.data() + value.size()) {
                    error =
                        path + " line " + std::to_string(lineNo) + ": bad answer \"" + value + "\"";
                    return false;
                }
                step.answer = number;
            } else if (eq != std::string::npos && ec == std::errc() && p == key.data() + key.size())
                step.values.emplace_back(static_cast<int>(number), value);
            else {
                error = path + " line " + std::to_string(lineNo) + ": \"" + word +
                        "\" is neither id=value nor answer=n";
                return false;
            }
        }
        steps.push_back(std::move(step));
    }
    for (auto& step : steps)
        m_steps.push_back(std::move(step));
    return true;
}

void HeadlessFormRunner::clear()
{
    m_steps.clear();
    m_shown.clear();
}

} // namespace tav
