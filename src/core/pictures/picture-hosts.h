#pragma once

// PictureHosts: what the picture fetcher knows of each host.

#include "pictures/picture-reply.h"

#include <QHash>
#include <QString>

// What is known of each host from how its requests ended: one that refuses
// connections or stays silent a few times in a row is out of reach for a while
// (growing pauses), one that answered 429 or 503 waits for the time it named.
class PictureHosts {
public:
    static constexpr int kTimeoutsUntilUnreachable = 3;
    static constexpr qint64 kLongestWaitMs = 10LL * 60 * 1000;

    void learn(const QString &host, const PictureReply &reply, qint64 now);
    qint64 waitUntil(const QString &host, qint64 now) const;
    QString reason(const QString &host) const { return m_hosts.value(host).reason; }
    void clear() { m_hosts.clear(); }

private:
    struct Host {
        int timeouts = 0;    // in a row
        int unreachable = 0; // times it was set out of reach in a row
        qint64 waitUntil = 0;
        QString reason;
    };
    QHash<QString, Host> m_hosts;
};
