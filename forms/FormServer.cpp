// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The variable server that form controls bind to.
#include "forms/FormServer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace tav {

namespace {

/// Reads a number from the start of a text, by the C locale whatever the user's locale is; 0 when
/// the text holds none.
double cNumber(const std::string& text)
{
    const char* start = text.c_str();
    while (*start == ' ' || *start == '\t')
        ++start;
    char* end = nullptr;
    double value = std::strtod(start, &end);
    return end == start ? 0.0 : value;
}

} // namespace

bool FormVar::canUseGui() const
{
    return m_server != nullptr && m_canUse != nullptr && (m_server->*m_canUse)() != 0;
}

void FormVar::touched()
{
    if (m_server != nullptr)
        m_stamp = m_server->GetTime();
}

std::string CVarDouble::getText() const
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", m_value);
    return buffer;
}

void CVarDouble::setText(const std::string& text)
{
    Set(cNumber(text));
}

void CVarLong::setText(const std::string& text)
{
    Set(static_cast<long>(cNumber(text)));
}

double CVarString::getDouble() const
{
    return cNumber(m_value);
}

long CVarString::getLong() const
{
    return static_cast<long>(cNumber(m_value));
}

FormServer::~FormServer() = default;

void FormServer::InstallVar(FormVar* var, int id, int group, int maxAge, GuiUse canUse)
{
    var->m_server = this;
    var->m_id = id;
    var->m_group = group;
    var->m_maxAge = maxAge;
    var->m_canUse = canUse;
    const std::size_t key = std::size_t(id & 0xFFFF);
    if (key >= m_vars.size())
        m_vars.resize(std::max(key + 1, 2 * m_vars.size()), nullptr);
    m_vars[key] = var;
}

void FormServer::InstallAction(int id, Action handler)
{
    m_actions[id & 0xFFFF] = handler;
}

FormVar* FormServer::GetVar(int id, int) const
{
    const std::size_t key = std::size_t(id & 0xFFFF);
    return key < m_vars.size() ? m_vars[key] : nullptr;
}

int FormServer::ExecAction(int id, FormControl* control)
{
    if (id == 0)
        return 0;
    auto it = m_actions.find(id & 0xFFFF);
    if (it == m_actions.end() || it->second == nullptr)
        return 0;
    return (this->*(it->second))(control);
}

bool FormServer::hasAction(int id) const
{
    return m_actions.count(id & 0xFFFF) != 0;
}

} // namespace tav
