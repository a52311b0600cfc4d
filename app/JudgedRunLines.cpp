// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/JudgedRunLines.h"

#include "engine/runsummary.h"

#include <algorithm>
#include <set>

namespace tav::app {

namespace {

/// A line's words, without the blanks and line ends around them (as the run notes warnings).
std::string trimmed(std::string_view line)
{
    std::string text(line);
    text.erase(0, text.find_first_not_of(' '));
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

} // namespace

JudgedRunLines::JudgedRunLines()
    : ForwardingHost(host())
{
    setHost(this);
}

JudgedRunLines::~JudgedRunLines()
{
    release();
    setHost(&inner());
}

void JudgedRunLines::printMessage(std::string_view line)
{
    if (tav::calculatingUnit() > 0)
        m_waiting.emplace_back(line);
    else
        inner().printMessage(line);
}

void JudgedRunLines::release()
{
    const std::vector<std::string>& kept = tav::runWarnings();
    std::set<std::string> shown;
    for (const std::string& line : m_waiting) {
        const std::string text = trimmed(line);
        const bool judgement = text.rfind("Warning", 0) == 0 || text.rfind("Error", 0) == 0;
        if (judgement && std::find(kept.begin(), kept.end(), text) == kept.end())
            continue;
        if (judgement && !shown.insert(text).second)
            continue;
        inner().printMessage(line);
    }
    m_waiting.clear();
    for (const Sound& sound : sounds()) {
        if (sound.event.empty() && sound.file.empty())
            inner().stopSound();
        else
            (void)inner().playSound(sound.event, sound.file, sound.flags);
    }
    clearSounds();
}

} // namespace tav::app
