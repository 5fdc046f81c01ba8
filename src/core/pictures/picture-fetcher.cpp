/*
 * Queues picture requests on the caller's thread and carries them out on a second one. fetch()
 * files a job, dispatch() hands it to the Worker while fewer than kInFlight are out, pump() starts
 * the transfers, and ended() turns the network's result into a PictureReply that travels back
 * through post() to finished() and the caller's callback. Calls between the two threads are queued
 * invocations, so the queues and maps need no lock; the shared counter is atomic. Both sides keep
 * their own PictureHosts. The destructor has to run stop() on the worker's thread before that
 * thread quits.
 */
#include "pictures/picture-fetcher.h"

#include "base/bengali-digits.h"
#include "pictures/picture-store.h"
#include "settings/deployment.h"
#include "settings/environment.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <unordered_map>

namespace {

constexpr qint64 kReadBuffer = 256 * 1024;
constexpr qint64 kCacheBytes = 200LL * 1024 * 1024;

qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}


// No answer at all from the host (as opposed to an answer that is an error).
bool isConnectionFailure(QNetworkReply::NetworkError error)
{
    // Timeouts and cancelled requests are left out on purpose: ended() tests for them separately,
    // because it reports them with timedOut set.
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::RemoteHostClosedError:
        return true;
    default:
        return false;
    }
}

// An answer given without the network.
PictureReply unsent(const QString &address, PictureReply::Outcome outcome, const QString &why = {})
{
    PictureReply out;
    out.address = address;
    out.outcome = outcome;
    // Keeps finished() from teaching the host memory anything: an answer made up here says nothing
    // about the host.
    out.attempted = false;
    out.error = why;
    return out;
}

} // namespace

// Lives on the fetcher's thread: the network, the bytes and the files.
class PictureFetcher::Worker : public QObject {
public:
    explicit Worker(QString cacheDirectory, PictureFetcher *front)
        : m_cacheDirectory(std::move(cacheDirectory))
        , m_front(front)
    {
        // Two threads at most check and rename finished files, so disk work neither blocks the
        // worker's event loop nor grows with the number of downloads.
        m_settling.setMaxThreadCount(2);
    }

private:
    struct Transfer;

public:
    // dispatch() fills this as an aggregate, so the order of the fields matters there. The two
    // time limits travel along, so the worker does not read the settings itself.
    struct Pending {
        quint64 id = 0;
        PictureRequest request;
        QString host;
        int timeoutMs = 0;
        int deadlineMs = 0;
    };

    void add(Pending pending)
    {
        m_pending.push_back(std::move(pending));
        pump();
    }

    // Nothing has to be pumped afterwards: requests for an unreachable host are answered, not
    // parked, so none is waiting for this.
    void forgetHosts() { m_hosts.clear(); }

    // A request still pending is answered here, one in transfer is aborted and answered by
    // ended(). One found in neither has left the transfer stage, and its own answer stands.
    void cancel(quint64 id)
    {
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
            if (it->id == id) {
                Pending p = std::move(*it);
                m_pending.erase(it);
                post(id, unsent(p.request.address, PictureReply::Outcome::Cancelled));
                return;
            }
        }
        const auto it = m_transfers.find(id);
        if (it == m_transfers.end())
            return;
        // Set before abort(), which can emit finished() before it returns: ended() then already
        // reads the flag and reports Cancelled instead of a timeout.
        it->second->cancelled = true;
        if (it->second->net)
            it->second->net->abort();
    }

private:
    // At most four on the network; one whose host cannot be asked now is answered at once.
    void pump()
    {
        while (m_running < kConnections && !m_pending.empty()) {
            Pending p = std::move(m_pending.front());
            m_pending.pop_front();
            auto owned = std::make_unique<Transfer>();
            Transfer *t = owned.get();
            t->id = p.id;
            t->request = p.request;
            t->host = p.host;
            t->reply.address = p.request.address;
            // Registered even when the host turns out to be unreachable, so that finish() can
            // treat both cases alike. The map owns the transfer; t is valid until release() erases
            // it.
            m_transfers.emplace(p.id, std::move(owned));
            if (m_hosts.waitUntil(p.host, now()) > 0) {
                PictureReply out = unsent(p.request.address, PictureReply::Outcome::Unreachable, m_hosts.reason(p.host));
                // May turn the refusal into an Ok answer with the cached bytes; otherwise out
                // stays as it is.
                fromCache(t, &out);
                // Frees t and calls pump() again from inside this loop. That is harmless to the
                // loop, which reads the counter and the queue afresh on each pass and keeps
                // nothing of t.
                finish(t, std::move(out));
                continue;
            }
            begin(t, p.timeoutMs, p.deadlineMs);
        }
    }

    void begin(Transfer *t, int timeoutMs, int deadlineMs)
    {
        const PictureRequest &request = t->request;
        // Marks the connection as taken, so that release() lowers m_running exactly for the
        // transfers that raised it here.
        t->network = true;
        ++m_running;
        ++*m_started;
        const QUrl url(Const::fetchAddress(request.address));
        QNetworkRequest r{url};
        // Redirects are followed only to web addresses, and not endlessly.
        r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
        r.setMaximumRedirectsAllowed(5);
        r.setTransferTimeout(timeoutMs);
        if (request.cache) {
            r.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        } else {
            r.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
            // Without this an uncached request would still leave its body in the disk cache.
            r.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        }
        QNetworkReply *reply = network()->get(r);
        // The network holds no more than this: the rest waits in the socket.
        reply->setReadBufferSize(kReadBuffer);
        t->net = reply;
        // The reply may still speak after its transfer is gone (a signal
        // already queued, the deadline's timer): each handler finds the
        // transfer by its number, and does nothing once it has ended.
        const quint64 id = t->id;
        connect(reply, &QNetworkReply::redirected, this, [this, id](const QUrl &to) {
            Transfer *t = transfer(id);
            if (!t || !t->net)
                return;
            const QString scheme = to.scheme().toLower();
            if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
                // Under the user-verified policy the redirect waits for this signal; a target of
                // another scheme is cut instead.
                Q_EMIT t->net->redirectAllowed();
            } else {
                t->cut(PictureReply::Outcome::Refused, QCoreApplication::translate("PictureFetcher", "অন্য ধরনের ঠিকানায় পাঠানো হয়েছে"));
            }
        });
        connect(reply, &QNetworkReply::metaDataChanged, this, [this, id] {
            Transfer *t = transfer(id);
            if (!t || !t->net)
                return;
            const QVariant length = t->net->header(QNetworkRequest::ContentLengthHeader);
            // The length is only a claim and may be missing, as with a chunked body. It allows an
            // early stop before the body is read; take() counts what really arrives.
            if (length.isValid())
                t->reply.announced = length.toLongLong();
            if (t->reply.announced > t->limit())
                t->cut(PictureReply::Outcome::TooLarge, t->tooLarge());
        });
        connect(reply, &QNetworkReply::readyRead, this, [this, id] {
            if (Transfer *t = transfer(id))
                t->take();
        });
        // The transfer timeout only counts silence: this bounds a drip.
        QTimer::singleShot(deadlineMs, reply, [this, id, deadlineMs] {
            Transfer *t = transfer(id);
            if (t && t->net && t->net->isRunning()) {
                // Set before cut(), whose abort can run ended() at once; ended() needs the flag to
                // tell a silent host from a slow body.
                t->timedOut = true;
                t->cut(PictureReply::Outcome::Refused,
                       QCoreApplication::translate("PictureFetcher", "%1 সেকেন্ডে পুরো উত্তর আসেনি").arg(t_num(deadlineMs / 1000)));
            }
        });
        connect(reply, &QNetworkReply::finished, this, [this, id] {
            if (Transfer *t = transfer(id); t && t->net)
                ended(t);
        });
    }

public:
    // Before the thread ends: every transfer stops, the network goes with this thread.
    void stop()
    {
        // The handlers are disconnected before abort(), because its finished() signal would
        // otherwise reach ended(), which erases from the map this loop is walking. The replies are
        // deleted here, ahead of the network manager that made them.
        for (auto &[id, t] : m_transfers) {
            if (t->net) {
                t->net->disconnect(this);
                t->net->abort();
                delete t->net.data();
            }
            t->file.close();
            if (!t->request.partial.isEmpty())
                QFile::remove(t->request.partial);
        }
        m_transfers.clear();
        m_pending.clear();
        // The settling jobs use this worker to post their answers, so they must be over before it
        // is deleted.
        m_settling.waitForDone();
        delete std::exchange(m_network, nullptr);
    }

    // Shared with the front object, whose started() reads it from another thread while begin()
    // counts up.
    std::shared_ptr<std::atomic<int>> m_started;

private:
    // One request from its start in pump() to release(). An empty cutReason means that nothing on
    // this side stopped it; cutOutcome counts only when a reason is set.
    struct Transfer {
        quint64 id = 0;
        PictureRequest request;
        QString host;
        bool network = false; // holds one of the connections
        PictureReply reply;
        // Guarded, because the reply is deleted through the event loop; release() also clears it
        // by hand.
        QPointer<QNetworkReply> net;
        QFile file;
        QString cutReason;
        PictureReply::Outcome cutOutcome = PictureReply::Outcome::Refused;
        bool cancelled = false;
        bool timedOut = false;

        qint64 limit() const { return request.maxBytes > 0 ? request.maxBytes : kMaxPictureBytes; }
        QString tooLarge() const
        {
            // Whole megabytes, rounded down but never 0: a cap of 20 MB reads 20, one of 500 KB
            // would give 0 and reads 1.
            return QCoreApplication::translate("PictureFetcher", "%1 MB-এর চেয়ে বড়").arg(t_num(std::max<qint64>(1, limit() / (1024 * 1024))));
        }
        // Stays 0 until a status line has come, which is how ended() recognises a host that gave
        // no answer.
        int status() const { return net ? net->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0; }
        void cut(PictureReply::Outcome outcome, const QString &why)
        {
            // The first reason wins, so a later failure caused by the abort cannot replace it. The
            // abort comes last because finished() may be emitted inside it and free this transfer:
            // callers must not touch the transfer after cut() on a running reply.
            if (cutReason.isEmpty()) {
                cutReason = why;
                cutOutcome = outcome;
            }
            if (net)
                net->abort();
        }
        // The bytes that came: counted against the cap whatever the status (an
        // endless error page is cut too), kept only from a 2xx answer.
        void take()
        {
            if (!net)
                return;
            // Read even when the bytes are dropped: the read buffer is bounded, and a full one
            // would stall the reply.
            const QByteArray chunk = net->readAll();
            if (!cutReason.isEmpty() || cancelled)
                return;
            // Counted before anything is kept, so the chunk that crosses the cap is never stored.
            // With a cap of 1000 and 900 received, a chunk of 200 makes 1100 and cuts.
            reply.received += chunk.size();
            if (reply.received > limit()) {
                cut(PictureReply::Outcome::TooLarge, tooLarge());
                return;
            }
            const int s = status();
            if (s < 200 || s >= 300)
                return;
            if (request.target.isEmpty()) {
                reply.bytes += chunk;
                return;
            }
            // Opened at the first chunk of a 2xx answer, so an error page never creates the file.
            // Truncating drops what an earlier attempt left under that name.
            if (!file.isOpen()) {
                file.setFileName(request.partial);
                if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                    cut(PictureReply::Outcome::WriteFailed, file.errorString());
                    return;
                }
            }
            if (file.write(chunk) != chunk.size())
                cut(PictureReply::Outcome::WriteFailed, file.errorString());
        }
    };

    QNetworkAccessManager *network()
    {
        // Created on first use, which happens on the worker's thread, since Qt's network objects
        // must be used in the thread they belong to. The cache is a child of the manager and goes
        // with it.
        if (!m_network) {
            m_network = new QNetworkAccessManager;
            auto *cache = new QNetworkDiskCache(m_network);
            cache->setCacheDirectory(m_cacheDirectory);
            cache->setMaximumCacheSize(kCacheBytes);
            m_network->setCache(cache);
        }
        return m_network;
    }

    // The copy the disk cache holds, when the host cannot be asked.
    bool fromCache(Transfer *t, PictureReply *out)
    {
        // Only for requests that want their bytes in memory and allow the cache; a file request is
        // never served from here.
        if (!t->request.cache || !t->request.target.isEmpty())
            return false;
        QAbstractNetworkCache *cache = network()->cache();
        std::unique_ptr<QIODevice> data(cache ? cache->data(QUrl(Const::fetchAddress(t->request.address))) : nullptr);
        if (!data || data->size() <= 0 || data->size() > t->limit())
            return false;
        out->bytes = data->readAll();
        out->received = out->bytes.size();
        out->outcome = PictureReply::Outcome::Ok;
        out->fromCache = true;
        out->error.clear();
        return true;
    }

    Transfer *transfer(quint64 id) const
    {
        const auto it = m_transfers.find(id);
        return it == m_transfers.end() ? nullptr : it->second.get();
    }

    void ended(Transfer *t)
    {
        // Bytes may be left unread when finished() comes. They must be taken before the next step
        // moves the reply out of the transfer, since take() appends to it.
        if (t->net && t->net->bytesAvailable() > 0)
            t->take();
        PictureReply out = std::move(t->reply);
        out.status = t->status();
        const QNetworkReply::NetworkError error = t->net ? t->net->error() : QNetworkReply::UnknownNetworkError;
        if (t->file.isOpen()) {
            // The last bytes reach the disk here: a full disk may say so only now.
            if (!t->file.flush() && t->cutReason.isEmpty())
                t->cut(PictureReply::Outcome::WriteFailed, t->file.errorString());
            t->file.close();
        }
        if (t->net)
            t->net->deleteLater();
        // The order of these cases decides the outcome. Cancelling beats everything, then a cut: a
        // 200 answer stopped for its size must not count as Ok. The status comes next, and the
        // network error last, which catches a 200 whose body broke off.
        if (t->cancelled) {
            out.outcome = PictureReply::Outcome::Cancelled;
        } else if (!t->cutReason.isEmpty()) {
            out.outcome = t->cutOutcome;
            out.error = t->cutReason;
            // A deadline before any answer is a host that does not answer.
            if (t->timedOut && out.status == 0) {
                out.outcome = PictureReply::Outcome::Unreachable;
                out.timedOut = true;
            }
        } else if (out.status == 429 || out.status == 503) {
            out.outcome = PictureReply::Outcome::Throttled;
            out.retryAfterMs = PictureFetcher::retryAfterMs(t->net ? t->net->rawHeader("Retry-After") : QByteArray(), now());
            out.error = QCoreApplication::translate("PictureFetcher", "সাইট অপেক্ষা করতে বলেছে (%1)").arg(t_num(out.status));
        } else if (out.status == 0 && (isConnectionFailure(error) || error == QNetworkReply::OperationCanceledError
                                       || error == QNetworkReply::TimeoutError)) {
            // Our own aborts set a reason: an aborted request without one is the silence timeout.
            out.outcome = PictureReply::Outcome::Unreachable;
            // True for the silence timeout, false where the connection itself failed; the message
            // follows the same split.
            out.timedOut = !isConnectionFailure(error);
            out.error = out.timedOut ? QCoreApplication::translate("PictureFetcher", "সাইট উত্তর দিচ্ছে না") : QCoreApplication::translate("PictureFetcher", "সাইটে পৌঁছানো যাচ্ছে না: ") + t->net->errorString();
        } else if (out.status >= 300 || (out.status > 0 && out.status < 200)) {
            out.outcome = PictureReply::Outcome::Refused;
            out.error = QCoreApplication::translate("PictureFetcher", "সাইটের উত্তর %1").arg(t_num(out.status));
        } else if (error != QNetworkReply::NoError) {
            out.outcome = PictureReply::Outcome::Refused;
            out.error = t->net ? t->net->errorString() : QCoreApplication::translate("PictureFetcher", "উত্তর আসেনি");
        } else {
            out.outcome = PictureReply::Outcome::Ok;
        }
        if (out.outcome == PictureReply::Outcome::Unreachable)
            fromCache(t, &out);
        // A file request leaves nothing half-written after a failure. The file was closed above,
        // so it can be removed or renamed on every platform.
        if (!t->request.target.isEmpty()) {
            if (!out.ok()) {
                QFile::remove(t->request.partial);
            } else {
                // Checked and put in place beside the transfers: the connection is free now.
                const quint64 id = t->id;
                const QString partial = t->request.partial;
                const QString target = t->request.target;
                // Frees t, which is why the id and both paths were copied first. finish() is not
                // used here, because it would post the answer before the file is checked.
                release(t, out);
                m_settling.start([this, id, partial, target, out = std::move(out)]() mutable {
                    settle(partial, target, &out);
                    post(id, std::move(out));
                });
                pump();
                return;
            }
        }
        finish(t, std::move(out));
    }

    // Whole, and a picture? Then put in place.
    static void settle(const QString &partial, const QString &target, PictureReply *out)
    {
        // Runs on a settling thread and touches only its arguments, never the worker's members. A
        // 2xx answer that is no sound picture thus ends as Refused, and the target is written only
        // after the check has passed.
        const PictureCheck check = PictureStore::checkFile(partial);
        if (!check.ok) {
            QFile::remove(partial);
            out->outcome = PictureReply::Outcome::Refused;
            out->error = check.problem;
            return;
        }
        if (!PictureStore::putInPlace(partial, target)) {
            QFile::remove(partial);
            out->outcome = PictureReply::Outcome::WriteFailed;
            out->error = QCoreApplication::translate("PictureFetcher", "ছবিটি জায়গামতো রাখা গেল না");
        }
    }

    // The transfer's connection and record go; its answer is still to come.
    void release(Transfer *t, const PictureReply &out)
    {
        // Disconnected first, so that no late signal reaches the worker; deleted later, because
        // this may run inside one of the reply's own signals.
        if (QNetworkReply *net = t->net.data()) {
            t->net = nullptr;
            net->disconnect(this);
            net->deleteLater();
        }
        if (t->network) {
            --m_running;
            // Only real transfers teach the worker's host memory, and before the erase below,
            // which destroys t and its host name.
            m_hosts.learn(t->host, out, now());
        }
        m_transfers.erase(t->id);
    }

    void finish(Transfer *t, PictureReply out)
    {
        // Copied because release() destroys the transfer. The answer is posted before pump() runs,
        // so it is queued ahead of those of the requests started next.
        const quint64 id = t->id;
        release(t, out);
        post(id, std::move(out));
        pump();
    }

    void post(quint64 id, PictureReply out)
    {
        // Also called from the settling threads. The queued call makes finished() run on the front
        // object's thread.
        QMetaObject::invokeMethod(m_front, [front = m_front, id, out = std::move(out)]() mutable {
            front->finished(id, std::move(out));
        }, Qt::QueuedConnection);
    }

    QString m_cacheDirectory;
    PictureFetcher *m_front;
    QNetworkAccessManager *m_network = nullptr;
    std::unordered_map<quint64, std::unique_ptr<Transfer>> m_transfers;
    std::deque<Pending> m_pending;
    int m_running = 0;
    QThreadPool m_settling; // checks and renames: never the shared pool
    PictureHosts m_hosts;
};

PictureFetcher::PictureFetcher(QString cacheDirectory, QObject *parent)
    : QObject(parent)
    , m_thread(new QThread)
    , m_hosts(std::make_unique<PictureHosts>())
{
    // Made without a parent, because Qt refuses to move an object that has one to another thread.
    // It is therefore deleted by hand in the destructor.
    m_worker = new Worker(cacheDirectory.isEmpty() ? defaultCacheDirectory() : cacheDirectory, this);
    // Handed over before the thread starts, so the worker never runs without its counter.
    m_worker->m_started = m_started;
    m_worker->moveToThread(m_thread);
    m_thread->setObjectName(QStringLiteral("pictures"));
    m_thread->start();
}

PictureFetcher::~PictureFetcher()
{
    Worker *worker = m_worker;
    // Blocks until stop() is done. Destroying the fetcher on the worker's own thread would
    // therefore deadlock. Only after the thread has ended is the worker deleted.
    QMetaObject::invokeMethod(worker, [worker] { worker->stop(); }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_worker;
    delete m_thread;
}

QString PictureFetcher::defaultCacheDirectory()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("images"));
}

QString PictureFetcher::hostOf(const QString &address)
{
    const QUrl url(Const::fetchAddress(address));
    // The default port is filled in, so an address that names port 443 and one that leaves it out
    // under https share one entry in the host memory.
    return url.host().toLower() + QLatin1Char(':') + QString::number(url.port(url.scheme() == QLatin1String("https") ? 443 : 80));
}

qint64 PictureFetcher::retryAfterMs(const QByteArray &value, qint64 at)
{
    const QByteArray text = value.trimmed();
    qint64 ms = kDefaultWaitMs;
    bool ok = false;
    const qint64 seconds = text.toLongLong(&ok);
    if (ok) {
        // Compared before multiplying, so a huge number cannot overflow. "120" gives 120000, and
        // "0" is raised to 1000 by the clamp at the end.
        ms = seconds > kLongestWaitMs / 1000 ? kLongestWaitMs : seconds * 1000;
    } else if (!text.isEmpty()) {
        // An HTTP date ends in "GMT", which the mail form does not take.
        const QString written = QString::fromLatin1(text);
        QDateTime when = QLocale::c().toDateTime(written, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
        // The quoted GMT is plain text to the parser, which takes the time as local. This relabels
        // it as UTC without shifting the clock; otherwise the wait would be off by the local
        // offset.
        when.setTimeSpec(Qt::UTC);
        if (!when.isValid())
            when = QDateTime::fromString(written, Qt::RFC2822Date);
        if (when.isValid())
            ms = when.toMSecsSinceEpoch() - at;
    }
    // A wait in the past or of nothing would be asked again at once; one of days is no wait.
    return std::clamp(ms, kShortestWaitMs, kLongestWaitMs);
}

quint64 PictureFetcher::fetch(PictureRequest request, QObject *context, Done done)
{
    Job job;
    job.id = m_nextId++;
    job.host = hostOf(request.address);
    job.context = context;
    // Remembered apart from the guarded pointer, which is null both when no context was given and
    // when it has been destroyed. Only the second case silences the callback.
    job.hasContext = context != nullptr;
    job.done = std::move(done);
    // A cap of 0 or below, or one above 20 MB, becomes 20 MB.
    if (request.maxBytes <= 0 || request.maxBytes > kMaxPictureBytes)
        request.maxBytes = kMaxPictureBytes;
    // Read before the request is moved away. An urgent job passes those still in this queue, but
    // not the up to eight already handed to the worker.
    const bool urgent = request.urgent;
    job.request = std::move(request);
    const quint64 id = job.id;
    if (urgent)
        m_queue.push_front(std::move(job));
    else
        m_queue.push_back(std::move(job));
    dispatch();
    return id;
}

void PictureFetcher::cancel(quint64 id)
{
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        if (it->id != id)
            continue;
        Job job = std::move(*it);
        m_queue.erase(it);
        const PictureReply reply = unsent(job.request.address, PictureReply::Outcome::Cancelled);
        // finished() looks jobs up in m_running only, so a job cancelled in the queue is moved
        // there first. Its callback then comes through the event loop, never inside cancel().
        m_running.insert(id, std::move(job));
        QMetaObject::invokeMethod(this, [this, id, reply] { finished(id, reply); }, Qt::QueuedConnection);
        return;
    }
    if (m_running.contains(id)) {
        Worker *worker = m_worker;
        QMetaObject::invokeMethod(worker, [worker, id] { worker->cancel(id); }, Qt::QueuedConnection);
    }
}

qint64 PictureFetcher::hostWaitUntil(const QString &address) const
{
    return m_hosts->waitUntil(hostOf(address), now());
}

QString PictureFetcher::hostWaitReason(const QString &address) const
{
    return hostWaitUntil(address) > 0 ? m_hosts->reason(hostOf(address)) : QString();
}

void PictureFetcher::forgetHosts()
{
    // Both memories are cleared, as either one alone would keep turning requests away.
    m_hosts->clear();
    Worker *worker = m_worker;
    QMetaObject::invokeMethod(worker, [worker] { worker->forgetHosts(); }, Qt::QueuedConnection);
}

void PictureFetcher::dispatch()
{
    const Environment &environment = Environment::current();
    while (m_running.size() < kInFlight && !m_queue.empty()) {
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        const quint64 id = job.id;
        // Nobody is left to hear the answer, so the job is dropped before it costs a connection.
        if (job.hasContext && !job.context)
            continue;
        // A request that allows the cache still goes to the worker, which alone can look for a
        // stored copy.
        if (m_hosts->waitUntil(job.host, now()) > 0 && !job.request.cache) {
            // Answered at once, and later, so that a caller never hears back inside fetch().
            const PictureReply reply = unsent(job.request.address, PictureReply::Outcome::Unreachable, m_hosts->reason(job.host));
            m_running.insert(id, std::move(job));
            QMetaObject::invokeMethod(this, [this, id, reply] { finished(id, reply); }, Qt::QueuedConnection);
            continue;
        }
        Worker::Pending pending{id, job.request, job.host, environment.requestTimeoutMs, environment.requestDeadlineMs};
        // The worker got copies; the job stays here with its callback until finished() collects
        // it.
        m_running.insert(id, std::move(job));
        Worker *worker = m_worker;
        QMetaObject::invokeMethod(worker, [worker, pending = std::move(pending)]() mutable { worker->add(std::move(pending)); },
                                  Qt::QueuedConnection);
    }
}

void PictureFetcher::finished(quint64 id, PictureReply reply)
{
    const auto it = m_running.find(id);
    // An id that is no longer listed has been answered already, so each callback runs at most
    // once.
    if (it == m_running.end())
        return;
    Job job = std::move(it.value());
    m_running.erase(it);
    if (reply.attempted)
        m_hosts->learn(job.host, reply, now());
    // The freed place is filled before the callback runs. The job has left the map by then, so the
    // callback may call fetch() or cancel() freely.
    dispatch();
    answer(job, std::move(reply));
}

void PictureFetcher::answer(Job &job, PictureReply reply)
{
    // Tested again at the end, because the context may have been destroyed while the picture was
    // on its way.
    if (job.hasContext && !job.context)
        return;
    if (job.done)
        job.done(reply);
}
