#include "pictures/picture-hosts.h"

#include <algorithm>

namespace {
constexpr qint64 kFirstUnreachableWaitMs = 15 * 1000;
} // namespace

qint64 PictureHosts::waitUntil(const QString &key, qint64 now) const
{
    const auto it = m_hosts.constFind(key);
    return it != m_hosts.cend() && it->waitUntil > now ? it->waitUntil : 0;
}

void PictureHosts::learn(const QString &key, const PictureReply &reply, qint64 at)
{
    if (reply.outcome == PictureReply::Outcome::Cancelled || !reply.attempted)
        return;
    Host &host = m_hosts[key];
    if (reply.outcome == PictureReply::Outcome::Throttled) {
        host.timeouts = 0;
        host.unreachable = 0;
        host.waitUntil = std::max(host.waitUntil, at + reply.retryAfterMs);
        host.reason = reply.error;
        return;
    }
    // A copy read from the cache stands in for an answer that did not come.
    if (reply.outcome != PictureReply::Outcome::Unreachable && !reply.fromCache) {
        if (reply.status > 0 || reply.ok()) {
            host.timeouts = 0;
            host.unreachable = 0;
        }
        return;
    }
    if (reply.timedOut && ++host.timeouts < kTimeoutsUntilUnreachable)
        return;
    if (host.waitUntil > at)
        return; // already out of reach: the transfers under way meanwhile say nothing new
    host.timeouts = 0;
    ++host.unreachable;
    host.waitUntil = at + std::min(kLongestWaitMs, kFirstUnreachableWaitMs << std::min(host.unreachable - 1, 6));
    host.reason = reply.error;
}
