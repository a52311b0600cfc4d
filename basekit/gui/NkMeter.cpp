// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Periodic timers bound to windows.
#include "basekit/gui/NkMeter.h"

#include <QTimer>

unsigned GetNextTimerID()
{
    static unsigned next = 0;
    return ++next;
}

NkMeter::NkMeter(QObject* window, std::function<void(unsigned id)> procedure, unsigned intervalMs)
    : m_timer(new QTimer(window))
    , m_id(GetNextTimerID())
{
    const unsigned id = m_id;
    QObject::connect(m_timer, &QTimer::timeout, m_timer,
                     [procedure = std::move(procedure), id] { procedure(id); });
    m_timer->start(int(intervalMs));
}

NkMeter::~NkMeter()
{
    delete m_timer;
}
