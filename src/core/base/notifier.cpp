/*
 * Forwards messages to one process-wide notifier. The pointer is not owned here, so it must be
 * replaced or cleared before its object is destroyed. Messages are logged even when none is
 * installed.
 */
#include "base/notifier.h"

#include "base/log.h"

namespace {
Notifier *g_notifier = nullptr;
}

Notifier *Notifier::current()
{
    return g_notifier;
}

void Notifier::install(Notifier *notifier)
{
    g_notifier = notifier;
}

void Notify::toast(const QString &message, int durationMs)
{
    VELO_DEBUG << "toast:" << message;
    if (g_notifier)
        g_notifier->toast(message, durationMs);
}

void Notify::notice(const QString &message)
{
    VELO_DEBUG << "notice:" << message;
    if (g_notifier)
        g_notifier->notice(message);
}
