/*
 * Fetches the pictures of the chosen post kinds and of bookmarked posts and keeps them on disk
 * under a size limit. replan compares the wanted addresses with the store's index and fills the
 * queue, pump starts transfers from it, finish takes an ended one out of m_active, and settle
 * checks the file, puts it in place, records it and pumps again. m_progress.state gates all this:
 * pump starts transfers only while Running. One timer, m_wake, ends a wait and brings failed
 * pictures back. Several coroutines hold a QPointer, since the keeper may be destroyed while they
 * are suspended.
 */
#include "pictures/picture-keeper.h"

#include "base/log.h"
#include "body/picture-addresses.h"
#include "settings/deployment.h"
#include "settings/environment.h"
#include "settings/user-pref.h"
#include "site/site-config.h"
#include "storage/connections.h"

#include <QCoroFuture>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace {

// The choices are stored under these names; a renamed key would make the stored choice read as its
// default.
const QString kKindsKey = QStringLiteral("offline_picture_kinds");
const QString kBookmarksKey = QStringLiteral("offline_picture_bookmarks");
const QString kCapKey = QStringLiteral("offline_picture_cap");
const QString kPausedKey = QStringLiteral("offline_picture_paused");

// Five seconds in slots of 100 ms, so countSpeed holds at most 50 slots.
constexpr qint64 kSpeedWindowMs = 5000;
constexpr qint64 kSpeedSlotMs = 100;
// The longest pause of a single failing picture; the two waits below hold up the whole queue
// instead.
constexpr qint64 kLongestRetryMs = 6LL * 3600 * 1000;
constexpr qint64 kLongestWaitMs = 10LL * 60 * 1000;
constexpr qint64 kDefaultWaitMs = 30 * 1000;
constexpr int kNotifyMs = 150;
constexpr qint64 kReadBuffer = 256 * 1024;

qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

QString clock(qint64 at)
{
    return QDateTime::fromMSecsSinceEpoch(at).toString(QStringLiteral("HH:mm:ss"));
}

// Seconds, or an HTTP date; nothing when it is neither.
std::optional<qint64> retryAfterMs(const QByteArray &value)
{
    const QByteArray text = value.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 seconds = text.toLongLong(&ok);
    // "120" gives 120000 ms; a negative number gives 0.
    if (ok)
        return std::max<qint64>(0, seconds) * 1000;
    const QDateTime when = QDateTime::fromString(QString::fromLatin1(text), Qt::RFC2822Date);
    // A date already past gives 0, not a negative wait.
    if (when.isValid())
        return std::max<qint64>(0, when.toMSecsSinceEpoch() - now());
    return std::nullopt;
}

// No answer at all from the site (as opposed to an answer that is an error).
bool isConnectionFailure(QNetworkReply::NetworkError error)
{
    // settle answers these errors by making the whole queue wait, so they do not count as failures
    // of the picture that met them.
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return true;
    default:
        return false;
    }
}

QString sizeText(qint64 bytes)
{
    // Units are powers of 1024: 1536 MB reads "1.5 GB", and 512 KB reads "0.5 MB".
    if (bytes >= 1024LL * 1024 * 1024)
        return QString::number(double(bytes) / (1024.0 * 1024 * 1024), 'f', 1) + QStringLiteral(" GB");
    return QString::number(double(bytes) / (1024.0 * 1024), 'f', 1) + QStringLiteral(" MB");
}

} // namespace

// One picture being fetched. m_active holds it until finish hands it on to settle; the handlers of
// the reply have only a plain pointer to it.
struct PictureKeeper::Transfer {
    Need need;
    QPointer<QNetworkReply> reply;
    QFile file;
    // Body bytes taken so far, held against the size limit even when the site announced no length.
    qint64 received = 0;
    // This transfer's share of m_reserved. Whoever takes the transfer out of m_active must give it
    // back, once.
    qint64 announced = 0;
    quint64 generation = 0;
    QString refusal;    // why the transfer was cut (too large, a redirect elsewhere, the deadline)
    QString writeError; // the disk refused the bytes
    bool overCap = false;
};

PictureKeeper::PictureKeeper(PictureStore *store, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_network(new QNetworkAccessManager(this))
{
    m_clock.start();
    m_wake.setSingleShot(true);
    // The state has to leave Waiting before the replan: replan keeps a wait as it finds it, and
    // pump starts nothing during one.
    connect(&m_wake, &QTimer::timeout, this, [this] {
        if (m_progress.state == State::Waiting)
            setState(State::Running);
        replan();
    });
    m_notifyTimer.setSingleShot(true);
    m_notifyTimer.setInterval(kNotifyMs);
    connect(&m_notifyTimer, &QTimer::timeout, this, [this] {
        // Cleared before the signal, so that a change made by a listener can ask for the next one.
        m_notifyPending = false;
        Q_EMIT changed();
    });
    loadChoices();
}

PictureKeeper::~PictureKeeper()
{
    // Cuts the replies loose from this object and removes their partial files.
    abortAll();
}

void PictureKeeper::loadChoices()
{
    QSettings &prefs = UserPref::prefs();
    m_kinds = prefs.value(kKindsKey).toStringList();
    // setChosen refuses an empty kind too, so m_kinds holds neither empty names nor duplicates.
    m_kinds.removeAll(QString());
    m_kinds.removeDuplicates();
    m_bookmarks = prefs.value(kBookmarksKey, false).toBool();
    m_paused = prefs.value(kPausedKey, false).toBool();
    bool ok = false;
    const qint64 cap = prefs.value(kCapKey).toLongLong(&ok);
    // A missing, unreadable, zero or negative limit falls back to the default.
    m_cap = ok && cap > 0 ? cap : kDefaultCap;
}

void PictureKeeper::storeChoices()
{
    QSettings &prefs = UserPref::prefs();
    prefs.setValue(kKindsKey, m_kinds);
    prefs.setValue(kBookmarksKey, m_bookmarks);
    prefs.setValue(kPausedKey, m_paused);
    prefs.setValue(kCapKey, m_cap);
    // Written out at once, so that a choice is not lost if the app ends abruptly.
    prefs.sync();
}

bool PictureKeeper::isChosen(const QString &kind) const
{
    // BOOKMARKS is a reserved key with a flag of its own; it never enters m_kinds.
    return kind == BOOKMARKS ? m_bookmarks : m_kinds.contains(kind);
}

void PictureKeeper::setChosen(const QString &kind, bool on)
{
    // Setting what is already set ends here, without a write or a replan. A kind newly turned on
    // goes to the end of m_kinds, and that order is the order of download.
    if (kind.isEmpty() || isChosen(kind) == on)
        return;
    if (kind == BOOKMARKS)
        m_bookmarks = on;
    else if (on)
        m_kinds << kind;
    else
        m_kinds.removeAll(kind);
    // Turning something on is asking for the download.
    if (on) {
        m_paused = false;
        // replan leaves Stopped as it is, so it must be lifted here or nothing would be fetched.
        if (m_progress.state == State::Stopped)
            setState(State::Running);
    }
    storeChoices();
    replan();
}

void PictureKeeper::setCap(qint64 bytes)
{
    // At least one byte, because loadChoices would read a stored 0 as "use the default".
    m_cap = std::max<qint64>(1, bytes);
    storeChoices();
    // The new limit may make room. If it does not, pump stops again at its first test.
    if (m_progress.state == State::Stopped)
        setState(State::Running);
    replan();
}

qint64 PictureKeeper::effectiveCap(qint64 cap, qint64 keptBytes, qint64 freeBytes)
{
    // The kept pictures are already missing from the free space, so they are added back. With a
    // limit of 10 GB, 2 GB kept, 5 GB free and a reserve of 1 GB the result is min(10, 2 + 5 - 1)
    // = 6 GB. A nearly full disk gives 0, not a negative limit.
    return std::max<qint64>(0, std::min(cap, keptBytes + freeBytes - kDiskReserve));
}

qint64 PictureKeeper::freeSpace() const
{
    // When m_freeSpace is set, its answer replaces the disk's. A volume that cannot be read counts
    // as having no free space.
    if (m_freeSpace)
        return m_freeSpace();
    QStorageInfo info(m_store->folder());
    return info.isValid() ? info.bytesAvailable() : 0;
}

void PictureKeeper::startAtLaunch()
{
    // Without a choice neither the store is opened nor the posts scanned. A paused keeper still
    // replans, so its counts are right.
    if (!anythingChosen())
        return;
    replan();
}

void PictureKeeper::pause()
{
    m_paused = true;
    storeChoices();
    // abortAll does not put the cut transfers back in the queue. The replan below does, and pump
    // leaves them there while the state is Paused.
    abortAll();
    setState(State::Paused);
    replan();
}

void PictureKeeper::resume()
{
    m_paused = false;
    storeChoices();
    // The next connection failure starts again from the shortest wait.
    m_connectionFailures = 0;
    // The timer of an earlier wait must not fire into the new run; replan sets it again if a
    // failed picture is due later.
    m_wake.stop();
    setState(State::Running);
    replan();
}

void PictureKeeper::retryFailed()
{
    m_attempts.clear();
    retryNow();
}

QCoro::Task<> PictureKeeper::retryNow()
{
    const QPointer<PictureKeeper> self(this);
    // The replan has to come after this, because it reads the stored retry times to decide which
    // failed pictures may be queued.
    co_await m_store->retryFailedNow();
    if (self)
        co_await replan();
}

void PictureKeeper::setState(State state, const QString &message)
{
    m_progress.state = state;
    // Each change of state replaces the message, so a call without one clears the text of an
    // earlier stop or wait.
    m_progress.message = message;
    // waitUntil has a meaning only while Waiting; waitFor fills it in after this call.
    if (state != State::Waiting)
        m_progress.waitUntil = 0;
    notify();
}

void PictureKeeper::notify()
{
    // The first change starts the timer and later ones ride along. The timer is not restarted, so
    // a steady stream of changes cannot hold the signal back.
    if (m_notifyPending)
        return;
    m_notifyPending = true;
    m_notifyTimer.start();
}

void PictureKeeper::abortAll()
{
    // The map is emptied before anything is cancelled, so no code run on the way can find a
    // transfer that is half ended.
    const auto active = std::exchange(m_active, {});
    for (const auto &transfer : active)
        cancel(*transfer);
    // Reservations belong to active transfers alone, and there are none left.
    m_reserved = 0;
}

void PictureKeeper::cancel(Transfer &transfer)
{
    if (transfer.reply) {
        // Must come before abort(), which makes the reply emit finished: finish would otherwise
        // run for a cancelled transfer.
        transfer.reply->disconnect(this);
        transfer.reply->abort();
        transfer.reply->deleteLater();
    }
    // A cut transfer is not continued later; the picture is fetched from its first byte again.
    transfer.file.close();
    transfer.file.remove();
}

QCoro::Task<QList<PostPictures>> PictureKeeper::scan()
{
    // A copy: the coroutine's return moves from what it is given.
    if (m_scan)
        co_return QList<PostPictures>(*m_scan);
    DatabasePtr db = co_await Repo::dbMain();
    QList<PostPictures> found = co_await db->run([](SqliteConnection &c) {
        QList<PostPictures> out;
        // The condition is only a coarse filter: postPictureAddresses decides, and posts without
        // an address are dropped below. Descending IDs make the highest IDs come first in the
        // download order as well.
        c.forEachRow(QStringLiteral("SELECT ID, post_type, thumbnail_url, post_content FROM posts "
                                    "WHERE thumbnail_url != '' OR post_content LIKE '%<img%' ORDER BY ID DESC"),
                     {}, [&out](sqlite3_stmt *st) {
                         PostPictures p;
                         // Columns are read by position, so these numbers must follow the order of
                         // the SELECT.
                         p.postId = SqliteConnection::columnValue(st, 0).toLongLong();
                         p.kind = SqliteConnection::columnValue(st, 1).toString();
                         p.addresses = postPictureAddresses(SqliteConnection::columnValue(st, 2).toString(),
                                                            SqliteConnection::columnValue(st, 3).toString());
                         if (!p.addresses.isEmpty())
                             out << std::move(p);
                     });
        return out;
    });
    // Later calls get this list without reading the posts again, until afterSync clears it.
    m_scan = found;
    co_return found;
}

QCoro::Task<QSet<qint64>> PictureKeeper::bookmarkedPosts()
{
    QSet<qint64> ids;
    // A failure here must not end the plan: the pictures of the chosen kinds can still be fetched.
    try {
        DatabasePtr db = co_await Repo::dbBookmark();
        const Rows rows = co_await db->rawQuery(QStringLiteral("SELECT DISTINCT post_id FROM items"));
        for (const QVariantMap &row : rows)
            ids.insert(row.value(QStringLiteral("post_id")).toLongLong());
    } catch (const std::exception &e) {
        // A damaged bookmark file: no bookmarked posts to keep pictures of.
        VELO_DEBUG << "pictures: no bookmarks: " << QString::fromUtf8(e.what());
    }
    co_return ids;
}

QCoro::Task<QList<PictureKeeper::Need>> PictureKeeper::wanted()
{
    const QList<PostPictures> posts = co_await scan();
    QSet<qint64> bookmarked;
    if (m_bookmarks)
        bookmarked = co_await bookmarkedPosts();
    QList<Need> out;
    // Shared by both passes, so the first choice that wants an address gets it and it is queued
    // once. A picture shown by a bookmarked post and by a post of a chosen kind appears at the
    // bookmarked post's place, with that post's kind.
    QSet<QString> seen;
    // The kinds in the order they were chosen, bookmarked posts first.
    for (const PostPictures &p : posts) {
        if (!bookmarked.contains(p.postId))
            continue;
        for (const QString &address : p.addresses) {
            if (!seen.contains(address)) {
                seen.insert(address);
                out.append({address, p.kind});
            }
        }
    }
    // The outer loop runs over the kinds, not the posts: everything of the first chosen kind comes
    // before anything of the second.
    for (const QString &kind : std::as_const(m_kinds)) {
        for (const PostPictures &p : posts) {
            if (p.kind != kind)
                continue;
            for (const QString &address : p.addresses) {
                if (!seen.contains(address)) {
                    seen.insert(address);
                    out.append({address, p.kind});
                }
            }
        }
    }
    co_return out;
}

QCoro::Task<> PictureKeeper::replan()
{
    // One plan at a time. A call during a plan makes the running one go round again and returns at
    // once, so awaiting such a call does not mean that the plan is ready.
    if (m_planning) {
        m_planAgain = true;
        co_return;
    }
    const QPointer<PictureKeeper> self(this);
    m_planning = true;
    try {
        do {
            m_planAgain = false;
            const quint64 generation = ++m_generation;
            // With nothing chosen the work and the counts are dropped, but files already kept stay
            // on the disk. A picture still being settled finds its address no longer wanted and
            // removes its partial file.
            if (!anythingChosen()) {
                abortAll();
                m_queue.clear();
                m_wantedAddresses.clear();
                m_kept.clear();
                m_progress = {};
                setState(State::Idle);
                break;
            }
            // Paused, Stopped and Waiting outlast a replan; only the user's action or the timer
            // ends them.
            if (!m_paused && m_progress.state != State::Stopped && m_progress.state != State::Waiting)
                setState(State::Planning);
            co_await m_store->open();
            if (!self)
                co_return;
            const QList<Need> needs = co_await wanted();
            if (!self)
                co_return;
            // Emptied just before the index is read: pictures settled during the waits below are
            // noted here and merged into `kept` afterwards.
            m_recorded.clear();
            QHash<QString, qint64> kept = co_await m_store->keptSizes();
            if (!self)
                co_return;
            const QList<KeptPicture> rows = co_await m_store->all();
            if (!self)
                co_return;

            // Files renamed into place by a run that stopped before recording them
            // are whole: they are checked and taken back rather than fetched again.
            QStringList strays;
            for (const Need &need : needs) {
                if (!kept.contains(need.address) && QFileInfo::exists(m_store->filePathOf(need.address)))
                    strays << need.address;
            }
            QHash<QString, qint64> adopted;
            if (!strays.isEmpty()) {
                // Checking reads files, so it runs on a worker thread and the event loop stays
                // free. A file that fails is removed, and its picture is queued like any other
                // missing one.
                QFuture<QHash<QString, qint64>> checking = QtConcurrent::run([strays, store = m_store] {
                    QHash<QString, qint64> ok;
                    for (const QString &address : strays) {
                        const QString path = store->filePathOf(address);
                        if (PictureStore::checkFile(path).ok)
                            ok.insert(address, QFileInfo(path).size());
                        else
                            QFile::remove(path);
                    }
                    return ok;
                });
                adopted = co_await checking;
                if (!self)
                    co_return;
                for (const Need &need : needs) {
                    // Without an entry in the index the same files would be checked again at every
                    // plan.
                    if (adopted.contains(need.address))
                        co_await m_store->recordKept(need.address, need.kind, adopted.value(need.address));
                    if (!self)
                        co_return;
                }
            }
            // The choices changed while the index was read, so this round's lists are out of date.
            // `continue` jumps to the loop's test, which starts another round when m_planAgain is
            // set.
            if (generation != m_generation || m_planAgain)
                continue;
            // Pictures put in place while the index was being read.
            for (auto it = m_recorded.cbegin(); it != m_recorded.cend(); ++it)
                kept.insert(it.key(), it.value());

            QHash<QString, KeptPicture> failures;
            // Counts every kept row, wanted or not, because each takes up disk space under the
            // limit. m_kept, filled below, holds only the wanted ones.
            m_keptTotal = 0;
            for (const KeptPicture &row : rows) {
                if (row.isKept())
                    m_keptTotal += row.bytes;
                else
                    failures.insert(row.address, row);
            }
            // `rows` was read before the adopted files were recorded, so their bytes are added
            // separately.
            for (auto it = adopted.cbegin(); it != adopted.cend(); ++it)
                m_keptTotal += it.value();

            m_queue.clear();
            m_wantedAddresses.clear();
            m_kept.clear();
            Progress progress = m_progress;
            progress.total = int(needs.size());
            progress.done = 0;
            progress.failed = 0;
            progress.bytesDone = 0;
            // The earliest retry time among the failed pictures; 0 means there is none.
            qint64 nextDue = 0;
            const qint64 at = now();
            for (const Need &need : needs) {
                m_wantedAddresses.insert(need.address);
                // Looked up in the index first, then among the adopted files; -1 stands for "not
                // kept", since 0 would pass the test below.
                const qint64 bytes = kept.value(need.address, adopted.value(need.address, -1));
                if (bytes >= 0) {
                    m_kept.insert(need.address, bytes);
                    ++progress.done;
                    progress.bytesDone += bytes;
                    continue;
                }
                if (const auto f = failures.constFind(need.address); f != failures.cend()) {
                    // The stored count brings the number of attempts back after a restart. The
                    // larger of the two is taken, so the pauses do not grow shorter.
                    m_attempts[need.address] = std::max(m_attempts.value(need.address), f->attempts);
                    // Only a picture still in its pause counts as failed. Once its time has come
                    // it goes on to the queue like a new one.
                    if (f->retryAt > at) {
                        ++progress.failed;
                        nextDue = nextDue == 0 ? f->retryAt : std::min(nextDue, f->retryAt);
                        continue;
                    }
                }
                // A picture being fetched or settled is not queued again: a second transfer would
                // write to the same partial file.
                if (!m_active.contains(need.address) && !m_settling.contains(need.address))
                    m_queue.push_back(need);
            }
            // Transfers of pictures no longer wanted end here.
            for (auto it = m_active.begin(); it != m_active.end();) {
                if (m_wantedAddresses.contains(it.key())) {
                    ++it;
                    continue;
                }
                // Copied out first: erasing the entry could otherwise destroy the transfer that
                // cancel still needs.
                const auto transfer = it.value();
                it = m_active.erase(it);
                m_reserved -= transfer->announced;
                cancel(*transfer);
            }
            // Only the four counts are taken over; state, message and speed stay as they are.
            m_progress.total = progress.total;
            m_progress.done = progress.done;
            m_progress.failed = progress.failed;
            m_progress.bytesDone = progress.bytesDone;
            // During a wait the timer belongs to waitFor and must not be moved. Otherwise it fires
            // when the first failed picture is due, and the replan it starts queues that picture.
            if (nextDue > 0 && m_progress.state != State::Waiting)
                m_wake.start(int(std::clamp<qint64>(nextDue - at, 0, kLongestRetryMs)));
            if (m_paused)
                setState(State::Paused);
            else if (m_progress.state == State::Planning || m_progress.state == State::Done
                     || m_progress.state == State::Idle || m_progress.state == State::Paused)
                setState(State::Running);
        } while (m_planAgain);
    } catch (const std::exception &e) {
        Log::print(QStringLiteral("Offline pictures: ") + QString::fromUtf8(e.what()));
        if (self) {
            // Left set, this flag would turn every later replan into a mere request to a plan that
            // no longer runs.
            m_planning = false;
            stop(QStringLiteral("The list of pictures could not be read: ") + QString::fromUtf8(e.what()));
        }
        co_return;
    }
    if (!self)
        co_return;
    // Has to be cleared before pump, which does nothing during a plan.
    m_planning = false;
    notify();
    pump();
}

void PictureKeeper::pump()
{
    if (m_planning || m_progress.state != State::Running)
        return;
    // The free space is asked for once per call, not once per picture.
    const qint64 limit = effectiveCap(m_cap, m_keptTotal, freeSpace());
    while (m_active.size() < kConnections && !m_queue.empty()) {
        // Announced lengths of running transfers count as if already kept. With a limit of 100 MB,
        // 98 MB kept and 2 MB announced, nothing new starts. A transfer whose length is not known
        // yet counts as 0.
        if (m_keptTotal + m_reserved >= limit) {
            stop(QStringLiteral("Stopped: the pictures kept have reached the limit of %1 (never more than the free "
                                "space less 1 GB). Raise the limit or free the pictures of a kind to go on.")
                     .arg(sizeText(limit)));
            return;
        }
        const Need need = m_queue.front();
        m_queue.pop_front();
        // A queue entry may have been overtaken by a transfer that ended or started since it was
        // put there.
        if (m_kept.contains(need.address) || m_active.contains(need.address))
            continue;
        start(need);
    }
    // Settling pictures still count as work, because each may yet go back to the queue. Failed
    // pictures in their pause do not hold Done back: m_wake replans when they are due and the
    // state returns to Running.
    if (m_active.isEmpty() && m_settling.isEmpty() && m_queue.empty()) {
        m_samples.clear();
        m_windowBytes = 0;
        m_progress.bytesPerSecond = 0;
        m_progress.secondsLeft = 0;
        setState(State::Done);
    }
}

void PictureKeeper::start(const Need &need)
{
    const Environment &environment = Environment::current();
    auto transfer = std::make_shared<Transfer>();
    transfer->need = need;
    transfer->generation = m_generation;
    // The bytes go to a partial file; the final name appears only after settle has checked it. So
    // a file under its final name was once received whole.
    transfer->file.setFileName(m_store->partialPathOf(need.address));
    QDir().mkpath(QFileInfo(transfer->file.fileName()).absolutePath());

    // Only the request uses the converted address. Queue, maps and store all go by need.address.
    QNetworkRequest request{QUrl(Const::fetchAddress(need.address))};
    // Redirects are followed only to web addresses, and not endlessly.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(environment.requestTimeoutMs);
    QNetworkReply *reply = m_network->get(request);
    // The bytes go to the disk as they come: the network holds no more than this.
    reply->setReadBufferSize(kReadBuffer);
    transfer->reply = reply;
    ++m_fetchesStarted;
    // finish looks the transfer up here, so it must be entered before the reply can end.
    m_active.insert(need.address, transfer);
    Transfer *raw = transfer.get();

    // Under the policy set above each redirect waits for redirectAllowed; without that signal the
    // request does not go on.
    connect(reply, &QNetworkReply::redirected, this, [raw](const QUrl &to) {
        const QString scheme = to.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
            Q_EMIT raw->reply->redirectAllowed();
        } else {
            raw->refusal = QStringLiteral("redirected to a non-web address");
            // abort() ends the reply, and settle then reads the refusal as the reason.
            raw->reply->abort();
        }
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, raw] {
        // A missing length reads as 0: nothing is reserved, and the size is watched only as the
        // bytes arrive.
        const qint64 length = raw->reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (length > kMaxPictureBytes) {
            raw->refusal = QStringLiteral("larger than 20 MB");
            raw->reply->abort();
            return;
        }
        const int status = raw->reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (length > 0 && status >= 200 && status < 300) {
            // The headers can change more than once, so only the difference is added: 300 KB
            // corrected to 500 KB adds 200 KB.
            m_reserved += length - raw->announced;
            raw->announced = length;
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, raw] {
        const int status = raw->reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Read even when the bytes are thrown away, because a full read buffer would bring the
        // transfer to a halt.
        const QByteArray chunk = raw->reply->readAll();
        if (status < 200 || status >= 300 || !raw->refusal.isEmpty() || !raw->writeError.isEmpty())
            return; // an error page: not written
        raw->received += chunk.size();
        if (raw->received > kMaxPictureBytes) {
            raw->refusal = QStringLiteral("larger than 20 MB");
            raw->reply->abort();
            return;
        }
        // Opened at the first bytes of a good answer, so an error page leaves no file. Truncate
        // clears what an earlier run may have left under this name.
        if (!raw->file.isOpen() && !raw->file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            raw->writeError = raw->file.errorString();
            raw->reply->abort();
            return;
        }
        // A short write counts as a disk error, which stops the whole queue in settle.
        if (raw->file.write(chunk) != chunk.size()) {
            raw->writeError = raw->file.errorString();
            raw->reply->abort();
            return;
        }
        countSpeed(chunk.size());
    });
    // The transfer timeout only counts silence: this bounds a drip.
    QTimer::singleShot(environment.requestDeadlineMs, reply, [raw] {
        // A reply that has already ended is left alone.
        if (raw->reply && raw->reply->isRunning()) {
            raw->refusal = QStringLiteral("no whole answer within %1 s").arg(Environment::current().requestDeadlineMs / 1000);
            raw->reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, raw] { finish(raw); });
}

void PictureKeeper::finish(Transfer *raw)
{
    const auto it = m_active.find(raw->need.address);
    // The entry may be gone, or belong to a newer transfer of the same address; in both cases this
    // one has no more say.
    if (it == m_active.end() || it.value().get() != raw)
        return;
    std::shared_ptr<Transfer> transfer = it.value();
    m_active.erase(it);
    m_reserved -= transfer->announced;
    // Entered in the same step as it leaves m_active, so no plan sees the picture as free to be
    // queued.
    m_settling.insert(transfer->need.address);
    // Runs at once up to its first wait, then goes on by itself while pump below fills the free
    // place.
    settle(transfer);
    // The next picture starts while this one is checked and put in place.
    pump();
}

// Decides what becomes of an ended transfer. A full disk, a busy site or a lost connection puts
// the picture back in the queue and holds up all of them; a fault of the picture itself goes to
// failed. Branches that call pump take the address out of m_settling first, since pump reports
// Done only when that set is empty.
QCoro::Task<> PictureKeeper::settle(std::shared_ptr<Transfer> transfer)
{
    const QPointer<PictureKeeper> self(this);
    const QString settling = transfer->need.address;
    // However it ends, the picture is no longer being settled.
    const auto done = qScopeGuard([self, settling] {
        if (self)
            self->m_settling.remove(settling);
    });
    QNetworkReply *reply = transfer->reply;
    // The reply goes once control is back in the event loop, so everything needed from it must be
    // read before the first co_await below.
    reply->deleteLater();
    // Whatever is left of the body (a last chunk after the final readyRead).
    if (reply->bytesAvailable() > 0)
        Q_EMIT reply->readyRead();
    // The last bytes reach the disk here: a full disk may say so only now.
    if (transfer->file.isOpen() && !transfer->file.flush() && transfer->writeError.isEmpty())
        transfer->writeError = transfer->file.errorString();
    // Closed before the check and the rename, which both go by the file's name.
    transfer->file.close();
    const Need need = transfer->need;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const auto dropPartial = [&transfer] { QFile::remove(transfer->file.fileName()); };

    // The choices changed while it was being fetched. It is dropped without being recorded as a
    // failure.
    if (!m_wantedAddresses.contains(need.address)) {
        dropPartial();
        m_settling.remove(settling);
        pump();
        co_return;
    }
    if (!transfer->writeError.isEmpty()) {
        dropPartial();
        // Back to the front, so it is tried again early once the user resumes.
        m_queue.push_front(need);
        stop(QStringLiteral("Stopped: a picture could not be written to the disk (%1). Nothing half-written was "
                            "kept. Free some space on the disk, then press Resume.")
                 .arg(transfer->writeError));
        co_return;
    }
    if (status == 429 || status == 503) {
        dropPartial();
        m_queue.push_front(need);
        // 30 seconds without a usable header, and never more than ten minutes: 3600 seconds asked
        // for become 600. The calls below raise the wait to at least one second.
        const qint64 ms = std::min(retryAfterMs(reply->rawHeader("Retry-After")).value_or(kDefaultWaitMs), kLongestWaitMs);
        waitFor(std::max<qint64>(ms, 1000), QStringLiteral("The site asked to slow down (%1): going on at %2.")
                                                .arg(status)
                                                .arg(clock(now() + std::max<qint64>(ms, 1000))));
        m_settling.remove(settling);
        pump();
        co_return;
    }
    if (!transfer->refusal.isEmpty()) {
        dropPartial();
        failed(need, transfer->refusal);
        m_settling.remove(settling);
        pump();
        co_return;
    }
    if (status == 0 && isConnectionFailure(reply->error())) {
        dropPartial();
        m_queue.push_front(need);
        // Counts failed transfers, so several that break off together raise the wait by more than
        // one step.
        ++m_connectionFailures;
        // The shift applies to half the default: 15 s, 30 s, 60 s and so on, up to 480 s from the
        // sixth failure in a row.
        const qint64 ms = std::min<qint64>(kDefaultWaitMs / 2 << std::min(m_connectionFailures - 1, 5), kLongestWaitMs);
        waitFor(ms, QStringLiteral("The site cannot be reached (%1): trying again at %2.")
                        .arg(reply->errorString(), clock(now() + ms)));
        m_settling.remove(settling);
        pump();
        co_return;
    }
    // Getting this far means the site was reached or the error was of another sort, so the row of
    // connection failures is over.
    m_connectionFailures = 0;
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
        dropPartial();
        // An error with a good status, such as a body that broke off, is described by the
        // network's own text.
        failed(need, status >= 300 ? QStringLiteral("the site answered %1").arg(status) : reply->errorString());
        m_settling.remove(settling);
        pump();
        co_return;
    }

    // Whole, and a picture? Checked off the event loop, then put in place.
    const QString partial = transfer->file.fileName();
    const QString target = m_store->filePathOf(need.address);
    QFuture<PictureCheck> checking = QtConcurrent::run([partial] { return PictureStore::checkFile(partial); });
    const PictureCheck check = co_await checking;
    // The keeper went away during the check. Nobody will put the file in place now, so it is
    // removed without touching any member.
    if (!self) {
        QFile::remove(partial);
        co_return;
    }
    if (!check.ok) {
        QFile::remove(partial);
        failed(need, check.problem);
        m_settling.remove(settling);
        pump();
        co_return;
    }
    const qint64 bytes = QFileInfo(partial).size();
    // QFile::rename does not replace an existing file, so an older one has to go first.
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        stop(QStringLiteral("Stopped: a picture could not be put in place in %1.").arg(m_store->folder()));
        co_return;
    }
    try {
        // Recorded after the rename: if the app ends in between, the next plan finds a whole file
        // without an entry and adopts it. The other order could leave an entry without a file.
        co_await m_store->recordKept(need.address, need.kind, bytes);
    } catch (const std::exception &e) {
        if (self)
            stop(QStringLiteral("Stopped: the list of kept pictures could not be written (%1).")
                     .arg(QString::fromUtf8(e.what())));
        co_return;
    }
    if (!self)
        co_return;
    // For a plan that read the index before this entry was written.
    m_recorded.insert(need.address, bytes);
    m_attempts.remove(need.address);
    m_keptTotal += bytes;
    // During the waits above the choice may have been turned off, or a plan may have counted this
    // picture already. Either way it must not be added to the counts again.
    if (m_wantedAddresses.contains(need.address) && !m_kept.contains(need.address)) {
        m_kept.insert(need.address, bytes);
        ++m_progress.done;
        m_progress.bytesDone += bytes;
        m_progress.bytesThisRun += bytes;
    }
    Q_EMIT pictureKept(need.address);
    m_settling.remove(settling);
    notify();
    pump();
}

void PictureKeeper::failed(const Need &need, const QString &error)
{
    // A first failure gives 1. With a base of one minute the pauses are 1, 4, 16, 64 and 256
    // minutes; the sixth would be 1024 and is cut to 360.
    const int attempts = ++m_attempts[need.address];
    // One minute, then four times longer each time, up to six hours.
    const qint64 pause = std::min<qint64>(kLongestRetryMs, m_retryBaseMs * qint64(std::pow(4.0, std::min(attempts - 1, 8))));
    const qint64 retryAt = now() + pause;
    ++m_progress.failed;
    VELO_DEBUG << "pictures: " << need.address << " failed: " << error;
    // Stored with its count and time, so the pause goes on after a restart.
    m_store->recordFailure(need.address, need.kind, error, attempts, retryAt);
    // The timer is only moved forward here, so a long pause does not delay a picture that is due
    // sooner.
    if (!m_wake.isActive() || m_wake.remainingTime() > pause)
        m_wake.start(int(pause));
    notify();
}

void PictureKeeper::waitFor(qint64 ms, const QString &message)
{
    // Transfers under way go on during a wait; pump just starts no new ones. waitUntil is set
    // afterwards, together with the timer that ends the wait.
    setState(State::Waiting, message);
    m_progress.waitUntil = now() + ms;
    m_wake.start(int(ms));
}

void PictureKeeper::stop(const QString &message)
{
    // The pictures go back to the queue before abortAll empties m_active and loses them. The state
    // then holds until the user resumes, changes the limit, turns a choice on or frees a kind.
    // Pictures already being settled are not cut.
    for (const auto &transfer : std::as_const(m_active))
        m_queue.push_front(transfer->need);
    abortAll();
    setState(State::Stopped, message);
}

void PictureKeeper::countSpeed(qint64 bytes)
{
    // Bytes per tenth of a second over the last few seconds: a chunk costs a few
    // additions however fast the site sends.
    const qint64 t = m_clock.elapsed();
    const qint64 slot = t / kSpeedSlotMs;
    if (m_samples.empty() || m_samples.back().first != slot)
        m_samples.emplace_back(slot, 0);
    m_samples.back().second += bytes;
    m_windowBytes += bytes;
    // At slot 120, slot 70 and older ones are dropped and 71 to 120 stay. The current slot was
    // added just above, so the list is not empty when its front is read below.
    while (!m_samples.empty() && m_samples.front().first <= slot - kSpeedWindowMs / kSpeedSlotMs) {
        m_windowBytes -= m_samples.front().second;
        m_samples.pop_front();
    }
    // At least one second, or the first chunk would look far too fast: 300 KB in the first 200 ms
    // gives 300 KB/s, not 1500.
    const qint64 span = std::max<qint64>(1000, std::min(kSpeedWindowMs, (slot - m_samples.front().first + 1) * kSpeedSlotMs));
    m_progress.bytesPerSecond = m_windowBytes * 1000 / span;
    const int left = std::max(0, m_progress.total - m_progress.done - m_progress.failed);
    // The size of the pictures still to come is guessed from those done, or taken as 500 KB before
    // the first. With 20 left at 400 KB each and 1000 KB/s, 8 seconds remain.
    const qint64 average = m_progress.done > 0 ? m_progress.bytesDone / m_progress.done : 500 * 1024;
    // -1 means that no estimate can be given.
    m_progress.secondsLeft = m_progress.bytesPerSecond > 0 ? qint64(left) * average / m_progress.bytesPerSecond : -1;
    notify();
}

QCoro::Task<PictureKeeper::Overview> PictureKeeper::overview()
{
    const QPointer<PictureKeeper> self(this);
    co_await m_store->open();
    const QList<PostPictures> posts = co_await scan();
    const QSet<qint64> bookmarked = co_await bookmarkedPosts();
    const QHash<QString, qint64> kept = co_await m_store->keptSizes();
    Overview out;
    // After the waits the keeper may be gone; the caller then gets an empty result.
    if (!self)
        co_return out;
    QHash<QString, KindStats> byKind;
    QHash<QString, QSet<QString>> seen;
    // Each address counts once within its group, however many posts show it. The same address may
    // count in several groups, so the groups must not be added up to a total.
    const auto count = [&](KindStats &stats, QSet<QString> &addresses, const PostPictures &p) {
        ++stats.posts;
        for (const QString &address : p.addresses) {
            if (addresses.contains(address))
                continue;
            addresses.insert(address);
            ++stats.pictures;
            if (const auto it = kept.constFind(address); it != kept.cend()) {
                ++stats.kept;
                stats.keptBytes += it.value();
            }
        }
    };
    QSet<QString> bookmarkAddresses;
    out.bookmarks.kind = BOOKMARKS;
    for (const PostPictures &p : posts) {
        KindStats &stats = byKind[p.kind];
        stats.kind = p.kind;
        count(stats, seen[p.kind], p);
        if (bookmarked.contains(p.postId))
            count(out.bookmarks, bookmarkAddresses, p);
    }
    // In the drawer's order, then the kinds it does not list.
    for (const NavItem &item : Site::navItems()) {
        // take() removes the kind from the map, so what remains are the kinds the drawer does not
        // list.
        if (item.type == NavItemType::archive && byKind.contains(item.key))
            out.kinds << byKind.take(item.key);
    }
    QStringList rest = byKind.keys();
    // A QHash has no fixed order; sorting keeps the list the same from call to call.
    rest.sort();
    for (const QString &kind : std::as_const(rest))
        out.kinds << byKind.value(kind);
    // Totals come from the index itself: this counts a shared picture once and includes kept
    // pictures that no post shows any more.
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        ++out.keptCount;
        out.keptBytes += it.value();
    }
    out.freeBytes = freeSpace();
    out.cap = m_cap;
    out.effectiveCap = effectiveCap(m_cap, out.keptBytes, out.freeBytes);
    co_return out;
}

namespace {
// The addresses of `kind` (or of the bookmarked posts) that no other choice wants.
QSet<QString> onlyFor(const QString &kind, const QList<PostPictures> &posts, const QSet<qint64> &bookmarked,
                      const QStringList &kinds, bool bookmarks)
{
    QSet<QString> mine;
    QSet<QString> others;
    const bool isBookmarks = kind == PictureKeeper::BOOKMARKS;
    for (const PostPictures &p : posts) {
        const bool inMine = isBookmarks ? bookmarked.contains(p.postId) : p.kind == kind;
        // A post can be on both sides. When a kind is freed while bookmarks are chosen, a
        // bookmarked post of that kind is in both sets, and the subtraction below keeps its
        // pictures.
        const bool inOthers = (kinds.contains(p.kind) && p.kind != kind)
            || (!isBookmarks && bookmarks && bookmarked.contains(p.postId));
        for (const QString &address : p.addresses) {
            if (inMine)
                mine.insert(address);
            if (inOthers)
                others.insert(address);
        }
    }
    return mine.subtract(others);
}
} // namespace

QCoro::Task<qint64> PictureKeeper::bytesToFree(QString kind)
{
    const QList<PostPictures> posts = co_await scan();
    const QSet<qint64> bookmarked = co_await bookmarkedPosts();
    const QHash<QString, qint64> kept = co_await m_store->keptSizes();
    qint64 bytes = 0;
    // The same selection as in freeKind, so the figure matches what freeing would remove if
    // nothing changes in between. Addresses not kept add 0.
    for (const QString &address : onlyFor(kind, posts, bookmarked, m_kinds, m_bookmarks))
        bytes += kept.value(address, 0);
    co_return bytes;
}

QCoro::Task<qint64> PictureKeeper::freeKind(QString kind)
{
    // The choice itself is not changed here: if the kind is still chosen, the replan at the end
    // finds its pictures wanted again.
    const QPointer<PictureKeeper> self(this);
    const QList<PostPictures> posts = co_await scan();
    const QSet<qint64> bookmarked = co_await bookmarkedPosts();
    const QHash<QString, qint64> kept = co_await m_store->keptSizes();
    if (!self)
        co_return 0;
    QStringList addresses;
    // Uses the choices as they stand after the waits, not as they were at the call.
    for (const QString &address : onlyFor(kind, posts, bookmarked, m_kinds, m_bookmarks)) {
        if (kept.contains(address))
            addresses << address;
    }
    const qint64 freed = co_await m_store->remove(addresses);
    if (!self)
        co_return freed;
    // The freed space may be what the queue was stopped for; replan would not lift Stopped by
    // itself.
    if (m_progress.state == State::Stopped)
        setState(State::Running);
    co_await replan();
    co_return freed;
}

QCoro::Task<> PictureKeeper::afterSync()
{
    const QPointer<PictureKeeper> self(this);
    // Cleared first, or scan would answer with the addresses from before the sync and new pictures
    // would be missed.
    m_scan.reset();
    co_await m_store->open();
    const QList<PostPictures> posts = co_await scan();
    const QList<KeptPicture> rows = co_await m_store->all();
    if (!self)
        co_return;
    QSet<QString> referenced;
    QSet<QString> names;
    for (const PostPictures &p : posts) {
        for (const QString &address : p.addresses) {
            referenced.insert(address);
            // File names are gathered as well as addresses, because a file on the disk need not
            // have a row in the index.
            names.insert(PictureStore::fileNameOf(address));
        }
    }
    // A content file that shows no picture at all is not believed (a file being
    // replaced, say): nothing is freed on its word.
    if (!referenced.isEmpty()) {
        QStringList unreferenced;
        for (const KeptPicture &row : rows) {
            if (!referenced.contains(row.address))
                unreferenced << row.address;
        }
        if (!unreferenced.isEmpty())
            co_await m_store->remove(unreferenced);
        // Runs even when no row was removed; it is given the names of all files that a post still
        // refers to.
        co_await m_store->removeStrayFiles(names);
    }
    if (!self)
        co_return;
    // Clearing out happens in any case; only the fetching depends on a choice.
    if (anythingChosen())
        co_await replan();
}
