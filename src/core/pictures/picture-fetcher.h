#pragma once

// PictureFetcher: the one way a picture comes from the network, for every reader
// of pictures (the reading screen, printing, the offline download).

#include "pictures/picture-hosts.h"
#include "pictures/picture-reply.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QThread;

// Fetches pictures at most four at a time, each request once: redirects only to web
// addresses and not endlessly, a silence timeout and an overall deadline, a size cap
// that holds however the body comes (announced, chunked, endless), the site's own
// host rewritten to the run-time site. The transfers run on a thread of their own,
// which also writes the bytes of file requests, checks them and puts them in place:
// the caller's thread only hears how each one ended.
//
// Hosts are remembered: one that refuses connections, or does not answer a few
// requests in a row, is out of reach for a while (growing pauses), one that answers
// 429 or 503 waits for the time it names (clamped); meanwhile requests for it are
// answered at once, without the network, as out of reach.
class PictureFetcher : public QObject {
    Q_OBJECT
public:
    static constexpr int kConnections = 4;
    // Handed to the transfer thread ahead, so that the next starts as one ends.
    static constexpr int kInFlight = 2 * kConnections;
    static constexpr qint64 kMaxPictureBytes = 20LL * 1024 * 1024;
    static constexpr int kTimeoutsUntilUnreachable = PictureHosts::kTimeoutsUntilUnreachable;
    static constexpr qint64 kShortestWaitMs = 1000;
    static constexpr qint64 kLongestWaitMs = PictureHosts::kLongestWaitMs;
    static constexpr qint64 kDefaultWaitMs = 30 * 1000;

    // `cacheDirectory`: the disk cache of requests that ask for it (empty: the
    // application's picture cache).
    explicit PictureFetcher(QString cacheDirectory = {}, QObject *parent = nullptr);
    ~PictureFetcher() override;

    using Done = std::function<void(const PictureReply &)>;
    // Queues a fetch; `done` runs on this object's thread unless `context` has gone.
    quint64 fetch(PictureRequest request, QObject *context, Done done);
    // Ends a fetch; its `done` runs with Cancelled (files half-written are removed).
    void cancel(quint64 id);

    // When `address`'s host may be asked again (0: now), and why not before.
    qint64 hostWaitUntil(const QString &address) const;
    QString hostWaitReason(const QString &address) const;
    // Every host may be asked again (the reader pressed Resume).
    void forgetHosts();

    // Requests sent to the network since construction.
    int started() const { return *m_started; }

    // Where the application's picture cache lives.
    static QString defaultCacheDirectory();
    // The milliseconds a Retry-After value asks for (seconds or an HTTP date),
    // clamped between one second and ten minutes; the default when it is neither.
    static qint64 retryAfterMs(const QByteArray &value, qint64 now);
    // "host:port" of an address as it is fetched.
    static QString hostOf(const QString &address);

private:
    struct Job {
        quint64 id = 0;
        PictureRequest request;
        QString host;
        QPointer<QObject> context;
        bool hasContext = false;
        Done done;
    };
    class Worker;

    void dispatch();
    void finished(quint64 id, PictureReply reply);
    void answer(Job &job, PictureReply reply);

    QThread *m_thread = nullptr;
    Worker *m_worker = nullptr;
    std::deque<Job> m_queue;
    QHash<quint64, Job> m_running;
    std::unique_ptr<PictureHosts> m_hosts; // as the worker sees them, from the same endings
    quint64 m_nextId = 1;
    std::shared_ptr<std::atomic<int>> m_started = std::make_shared<std::atomic<int>>(0);
};
