/*
 * Turns the reader's stored choices into a download plan and renews it when a choice, the cap, a
 * pause, a freed kind or a sync changes things. These paths lead to replan(), which runs
 * planOnce() one at a time: it writes finished pictures to the index, gathers the addresses of the
 * chosen posts, compares them with index and disk, and swaps in the new queue and counters, after
 * which pump() goes on. The coroutines share the members, so they hold a QPointer to the keeper
 * and check it after a wait before touching them again.
 */
#include "pictures/picture-keeper.h"

#include "base/bengali-digits.h"
#include "base/log.h"
#include "body/picture-addresses.h"
#include "settings/user-pref.h"
#include "site/site-config.h"
#include "storage/connections.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDateTime>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

// Renaming a key loses what is stored under it: loadChoices() would find nothing and fall back to
// its defaults.
const QString kKindsKey = QStringLiteral("offline_picture_kinds");
const QString kBookmarksKey = QStringLiteral("offline_picture_bookmarks");
const QString kCapKey = QStringLiteral("offline_picture_cap");
const QString kPausedKey = QStringLiteral("offline_picture_paused");

constexpr int kNotifyMs = 150;
constexpr int kFlushMs = 400;

qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// A row of (ID, post_type, thumbnail_url, post_content): its pictures, if any.
void takePictures(sqlite3_stmt *st, QList<PostPictures> *out)
{
    PostPictures p;
    // Columns are read by position, so the SELECTs in scan() and scanFor() have to list them in
    // this same order.
    p.postId = SqliteConnection::columnValue(st, 0).toLongLong();
    p.kind = SqliteConnection::columnValue(st, 1).toString();
    p.addresses = postPictureAddresses(SqliteConnection::columnValue(st, 2).toString(),
                                       SqliteConnection::columnValue(st, 3).toString());
    // The SQL only looks for the text "<img", so a row can pass it and still yield no address.
    if (!p.addresses.isEmpty())
        *out << std::move(p);
}

} // namespace

// Units are powers of 1024 with one decimal: 1536 MB is written as 1.5 GB. There is no unit below
// MB, so 40 KB comes out as 0.0 MB.
QString PictureKeeper::sizeText(qint64 bytes)
{
    if (bytes >= 1024LL * 1024 * 1024)
        return t_num(QString::number(double(bytes) / (1024.0 * 1024 * 1024), 'f', 1)) + QStringLiteral(" GB");
    return t_num(QString::number(double(bytes) / (1024.0 * 1024), 'f', 1)) + QStringLiteral(" MB");
}

// A fetcher made here is a child of the keeper and goes with it; one passed in is not reparented.
// Nothing is downloaded yet: that takes startAtLaunch() or a changed choice.
PictureKeeper::PictureKeeper(PictureStore *store, PictureFetcher *fetcher, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_fetcher(fetcher ? fetcher : new PictureFetcher({}, this))
{
    m_clock.start();
    // One thread, so file checks run one after another.
    m_checks.setMaxThreadCount(1);
    m_wake.setSingleShot(true);
    // The end of a wait. If the disk was full, free space is measured afresh first, since the
    // remembered figure would not show room made by others; then Running is restored before the
    // queue is taken up again.
    connect(&m_wake, &QTimer::timeout, this, [this] {
        if (m_progress.diskFull)
            freeSpace(true);
        if (m_progress.state == State::Waiting)
            setState(State::Running);
        pump();
    });
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &PictureKeeper::retryDue);
    m_notifyTimer.setSingleShot(true);
    m_notifyTimer.setInterval(kNotifyMs);
    connect(&m_notifyTimer, &QTimer::timeout, this, [this] {
        m_notifyPending = false;
        Q_EMIT changed();
    });
    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(kFlushMs);
    connect(&m_flushTimer, &QTimer::timeout, this, [this] { flush(); });
    loadChoices();
}

PictureKeeper::~PictureKeeper()
{
    abortAll();
    // Started, not awaited: the job holds the index until it is written. A picture
    // whose row is lost this way is in place whole, and taken back at the next plan.
    if (!m_pending.isEmpty())
        m_store->recordKeptMany(m_pending);
    // A check still running uses the store pointer it copied and may remove files, so it has to
    // end before the keeper does.
    m_checks.waitForDone();
}

void PictureKeeper::loadChoices()
{
    QSettings &prefs = UserPref::prefs();
    m_kinds = prefs.value(kKindsKey).toStringList();
    // An empty name would make anythingChosen() true with nothing chosen, and a doubled one would
    // make scanFor() list its posts twice.
    m_kinds.removeAll(QString());
    m_kinds.removeDuplicates();
    m_bookmarks = prefs.value(kBookmarksKey, false).toBool();
    m_paused = prefs.value(kPausedKey, false).toBool();
    bool ok = false;
    const qint64 cap = prefs.value(kCapKey).toLongLong(&ok);
    // A missing, unreadable, zero or negative cap becomes the default of 2 GB.
    m_cap = ok && cap > 0 ? cap : kDefaultCap;
}

void PictureKeeper::storeChoices()
{
    QSettings &prefs = UserPref::prefs();
    prefs.setValue(kKindsKey, m_kinds);
    prefs.setValue(kBookmarksKey, m_bookmarks);
    prefs.setValue(kPausedKey, m_paused);
    prefs.setValue(kCapKey, m_cap);
    prefs.sync();
}

bool PictureKeeper::isChosen(const QString &kind) const
{
    return kind == BOOKMARKS ? m_bookmarks : m_kinds.contains(kind);
}

void PictureKeeper::setChosen(const QString &kind, bool on)
{
    // Leaving early when nothing changes also keeps empty and doubled names out of m_kinds, and
    // spares a write and a plan.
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
        // Both the pause and Stopped have to be lifted here, because planOnce() keeps a pause and
        // does not turn Stopped into Running by itself.
        m_paused = false;
        if (m_progress.state == State::Stopped)
            setState(State::Running);
    }
    storeChoices();
    replan();
}

void PictureKeeper::setCap(qint64 bytes)
{
    // The floor is 1, not 0, because loadChoices() reads a stored 0 as "no cap set" and would
    // bring back the default at the next start.
    m_cap = std::max<qint64>(1, bytes);
    storeChoices();
    if (m_progress.state == State::Stopped)
        setState(State::Running);
    replan();
}

void PictureKeeper::startAtLaunch()
{
    if (anythingChosen())
        replan();
}

void PictureKeeper::pause()
{
    m_paused = true;
    storeChoices();
    abortAll();
    setState(State::Paused);
    // Planning goes on while paused, so the counts stay right and the state can turn to Done if
    // nothing is left to fetch.
    replan();
}

void PictureKeeper::resume()
{
    m_paused = false;
    storeChoices();
    m_fetcher->forgetHosts();
    // The wait from before is dropped together with its disk-full mark, so the download does not
    // sit out the rest of it.
    m_wake.stop();
    m_progress.diskFull = false;
    setState(State::Running);
    replan();
}

void PictureKeeper::retryFailed()
{
    // planOnce() takes the larger of this count and the one in the index, so old counts left here
    // would win over lower ones.
    m_attempts.clear();
    retryNow();
}

QCoro::Task<> PictureKeeper::retryNow()
{
    const QPointer<PictureKeeper> self(this);
    co_await m_store->retryFailedNow();
    if (self)
        co_await replan();
}

QCoro::Task<QList<PostPictures>> PictureKeeper::scan()
{
    // A copy: the coroutine's return moves from what it is given.
    if (m_scan)
        co_return QList<PostPictures>(*m_scan);
    DatabasePtr db = co_await Repo::dbMain();
    QList<PostPictures> found = co_await db->run([](SqliteConnection &c) {
        QList<PostPictures> out;
        c.forEachRow(QStringLiteral("SELECT ID, post_type, thumbnail_url, post_content FROM posts "
                                    "WHERE thumbnail_url != '' OR post_content LIKE '%<img%' ORDER BY ID DESC"),
                     {}, [&out](sqlite3_stmt *st) { takePictures(st, &out); });
        return out;
    });
    // Kept until afterSync() drops it; content that changes in between is not seen by later calls.
    m_scan = found;
    co_return found;
}

// Reads only the rows a plan needs. The result is partial, so it is not stored in m_scan, which
// has to stand for every post.
QCoro::Task<QList<PostPictures>> PictureKeeper::scanFor(QStringList kinds, QSet<qint64> ids)
{
    DatabasePtr db = co_await Repo::dbMain();
    QList<PostPictures> found = co_await db->run([kinds, ids](SqliteConnection &c) {
        QList<PostPictures> out;
        const auto take = [&out](sqlite3_stmt *st) { takePictures(st, &out); };
        const QString select = QStringLiteral("SELECT ID, post_type, thumbnail_url, post_content FROM posts WHERE ");
        const QString pictures = QStringLiteral(" AND (thumbnail_url != '' OR post_content LIKE '%<img%')");
        QSet<qint64> seen;
        for (const QString &kind : kinds)
            c.forEachRow(select + QStringLiteral("post_type = ?") + pictures, {kind}, take);
        for (const PostPictures &p : std::as_const(out))
            seen.insert(p.postId);
        // A bookmarked post of a chosen kind is already in the list and must not appear twice.
        // With kind A chosen and posts 7 (kind A) and 9 (kind B) bookmarked, 7 is skipped and only
        // 9 is looked up.
        for (const qint64 id : ids) {
            if (!seen.contains(id))
                c.forEachRow(select + QStringLiteral("ID = ?") + pictures, {id}, take);
        }
        // The order of the whole scan: newest first.
        std::stable_sort(out.begin(), out.end(), [](const PostPictures &a, const PostPictures &b) { return a.postId > b.postId; });
        return out;
    });
    co_return found;
}

// Errors end here rather than in replan(), where they would stop the download of the chosen kinds
// too.
QCoro::Task<QSet<qint64>> PictureKeeper::bookmarkedPosts()
{
    QSet<qint64> ids;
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

// Files renamed into place by a run that stopped before recording them are whole:
// they are checked and taken back rather than fetched again. Anything but a regular
// file in a picture's place is cleared. Off the event loop, on the keeper's own pool.
QCoro::Task<> PictureKeeper::adoptStrays(QList<PictureNeed> needs, QHash<QString, qint64> *kept)
{
    // Addresses with a failed row are candidates as well, since only kept ones are passed over.
    QStringList candidates;
    for (const PictureNeed &need : needs) {
        if (!kept->contains(need.address))
            candidates << need.address;
    }
    if (candidates.isEmpty())
        co_return;
    const QPointer<PictureKeeper> self(this);
    QFuture<QHash<QString, qint64>> checking = QtConcurrent::run(&m_checks, [candidates, store = m_store] {
        QHash<QString, qint64> ok;
        for (const QString &address : candidates) {
            const QString path = store->filePathOf(address);
            if (!PictureStore::clearOddEntry(path) || !QFileInfo::exists(path))
                continue;
            // A file that fails the check is removed and left out of the result, so its picture
            // counts as not kept and can be fetched again.
            if (PictureStore::checkFile(path).ok)
                ok.insert(address, QFileInfo(path).size());
            else
                QFile::remove(path);
        }
        return ok;
    });
    const QHash<QString, qint64> adopted = co_await checking;
    if (!self || adopted.isEmpty())
        co_return;
    QList<PictureStore::Kept> rows;
    for (const PictureNeed &need : needs) {
        if (adopted.contains(need.address))
            rows.append({need.address, need.kind, adopted.value(need.address)});
    }
    // The index learns of the files before the plan counts them as kept.
    co_await m_store->recordKeptMany(rows);
    for (auto it = adopted.cbegin(); it != adopted.cend(); ++it)
        kept->insert(it.key(), it.value());
}

QCoro::Task<> PictureKeeper::replan()
{
    // Calls made during a plan fold into one more round: three of them set the same flag and cause
    // a single further planOnce(). Such a caller returns at once, before that round has run.
    if (m_planning) {
        m_planAgain = true;
        co_return;
    }
    const QPointer<PictureKeeper> self(this);
    m_planning = true;
    try {
        do {
            m_planAgain = false;
            co_await planOnce(++m_generation);
            if (!self)
                co_return;
        } while (m_planAgain);
    } catch (const std::exception &e) {
        Log::print(QStringLiteral("Offline pictures: ") + QString::fromUtf8(e.what()));
        if (self) {
            // Without this reset every later replan() would take the early return above and no
            // plan would run again.
            m_planning = false;
            stop(tr("ছবির তালিকা পড়া গেল না: ") + QString::fromUtf8(e.what()));
        }
        co_return;
    }
    m_planning = false;
    notify();
    pump();
}

QCoro::Task<> PictureKeeper::planOnce(quint64 generation)
{
    const QPointer<PictureKeeper> self(this);
    if (!anythingChosen()) {
        // With nothing chosen the transfers end and the plan is emptied, but no kept file is
        // removed; that is left to freeKind() and afterSync().
        abortAll();
        m_queue.clear();
        m_wanted.clear();
        m_kept.clear();
        m_failedUntil.clear();
        m_progress = {};
        setState(State::Idle);
        co_return;
    }
    // Stopped and Waiting stay in place during a plan, so the reason shown to the reader is not
    // replaced.
    if (!m_paused && m_progress.state != State::Stopped && m_progress.state != State::Waiting)
        setState(State::Planning);
    co_await m_store->open();
    // Finished pictures are written first so that the rows read below include them.
    co_await flush();
    if (!self)
        co_return;
    QSet<qint64> bookmarked;
    if (m_bookmarks)
        bookmarked = co_await bookmarkedPosts();
    if (!self)
        co_return;
    // Only the chosen posts are read to plan, unless every post was read already.
    const QList<PostPictures> posts = m_scan ? co_await scan() : co_await scanFor(m_kinds, bookmarked);
    if (!self)
        co_return;
    const QList<PictureNeed> needs = PicturePlanning::wanted(posts, m_kinds, bookmarked);
    const QList<KeptPicture> rows = co_await m_store->all();
    if (!self)
        co_return;
    QHash<QString, qint64> kept;
    QHash<QString, PictureFailure> failures;
    for (const KeptPicture &row : rows) {
        if (row.isKept())
            kept.insert(row.address, row.bytes);
        else
            failures.insert(row.address, {row.attempts, row.retryAt, row.lastError});
    }
    co_await adoptStrays(needs, &kept);
    // An outdated plan is dropped before it changes the queue or counters; replan() then goes
    // round again. From here on nothing is awaited, so the members change together and no other
    // code on this thread sees a half-made plan.
    if (!self || generation != m_generation || m_planAgain)
        co_return;
    kept = withPending(std::move(kept));

    QSet<QString> busy;
    for (auto it = m_active.cbegin(); it != m_active.cend(); ++it)
        busy.insert(it.key());
    const qint64 at = now();
    PicturePlan plan = PicturePlanning::plan(needs, kept, failures, busy, at);
    // Counts every kept picture, also those of kinds no longer chosen, as they still take up room.
    // With 200 MB wanted and 300 MB left from a dropped kind this is 500 MB, while bytesDone
    // covers the wanted ones.
    m_keptTotal = 0;
    for (const qint64 bytes : std::as_const(kept))
        m_keptTotal += bytes;
    // The larger count wins, so a plan never lowers one: 3 in memory and 2 in the index stay 3.
    for (auto it = failures.cbegin(); it != failures.cend(); ++it)
        m_attempts[it.key()] = std::max(m_attempts.value(it.key()), it->attempts);
    // Transfers of pictures no longer wanted end here.
    for (auto it = m_active.begin(); it != m_active.end();) {
        if (plan.wanted.contains(it.key())) {
            ++it;
            continue;
        }
        m_fetcher->cancel(it->id);
        // The reserved room is given back with the transfer; otherwise it would go on counting
        // against the limit with nothing to release it.
        m_reserved -= it->room;
        it = m_active.erase(it);
    }
    m_queue = std::move(plan.queue);
    m_wanted = std::move(plan.wanted);
    m_kept = std::move(plan.kept);
    m_failedUntil = std::move(plan.failedUntil);
    m_failedKind.clear();
    for (const PictureNeed &need : needs) {
        if (m_failedUntil.contains(need.address))
            m_failedKind.insert(need.address, need.kind);
    }
    m_progress.bytesDone = plan.bytesDone;
    recount();
    // The clamp keeps the delay within what the timer's int can hold. A picture due in 90 s gives
    // 90000, and one whose time has passed gives 0 and is retried at once.
    if (plan.nextDue > 0)
        m_retry.start(int(std::clamp<qint64>(plan.nextDue - at, 0, PicturePlanning::kLongestRetryMs)));
    if (m_paused) {
        // A paused download is Done only if nothing is queued, under way or waiting for another
        // try.
        const bool finished = m_queue.empty() && m_active.isEmpty() && m_failedUntil.isEmpty();
        setState(finished ? State::Done : State::Paused);
    } else if (m_progress.state == State::Planning || m_progress.state == State::Done
               || m_progress.state == State::Idle || m_progress.state == State::Paused) {
        setState(State::Running);
    }
}

QCoro::Task<PictureKeeper::Overview> PictureKeeper::overview()
{
    const QPointer<PictureKeeper> self(this);
    co_await m_store->open();
    // The screen shows every kind, chosen or not, so this takes the full scan and not scanFor().
    const QList<PostPictures> posts = co_await scan();
    const QSet<qint64> bookmarked = co_await bookmarkedPosts();
    const QHash<QString, qint64> stored = co_await m_store->keptSizes();
    if (!self)
        co_return Overview{};
    QStringList order;
    for (const NavItem &item : Site::navItems()) {
        if (item.type == NavItemType::archive)
            order << item.key;
    }
    Overview out = PicturePlanning::overview(posts, bookmarked, withPending(stored), order, BOOKMARKS);
    out.freeBytes = freeSpace();
    out.cap = m_cap;
    out.effectiveCap = effectiveCap(m_cap, out.keptBytes, out.freeBytes);
    co_return out;
}

QCoro::Task<QHash<QString, QString>> PictureKeeper::failureReasons()
{
    const QPointer<PictureKeeper> self(this);
    const QList<KeptPicture> rows = co_await m_store->all();
    QHash<QString, QString> out;
    if (!self)
        co_return out;
    for (const KeptPicture &row : rows) {
        // Failed rows of pictures outside the current plan are left out: the index may still hold
        // them after a kind is turned off.
        if (!row.isKept() && m_failedUntil.contains(row.address))
            out.insert(row.address, row.lastError);
    }
    co_return out;
}

QCoro::Task<qint64> PictureKeeper::bytesToFree(QString kind)
{
    const QPointer<PictureKeeper> self(this);
    const QList<PostPictures> posts = co_await scan();
    const QSet<qint64> bookmarked = co_await bookmarkedPosts();
    const QHash<QString, qint64> stored = co_await m_store->keptSizes();
    if (!self)
        co_return 0;
    // Nothing is flushed here, so pictures not yet in the index are added from memory.
    const QHash<QString, qint64> kept = withPending(stored);
    qint64 bytes = 0;
    for (const QString &address : PicturePlanning::onlyFor(kind, BOOKMARKS, posts, bookmarked, m_kinds, m_bookmarks))
        bytes += kept.value(address, 0);
    co_return bytes;
}

QCoro::Task<qint64> PictureKeeper::freeKind(QString kind)
{
    const QPointer<PictureKeeper> self(this);
    // Unlike bytesToFree(), this removes by what the index lists, so pending pictures have to be
    // written to it first.
    co_await flush();
    const QList<PostPictures> posts = co_await scan();
    const QSet<qint64> bookmarked = co_await bookmarkedPosts();
    const QHash<QString, qint64> kept = co_await m_store->keptSizes();
    if (!self)
        co_return 0;
    QStringList addresses;
    for (const QString &address : PicturePlanning::onlyFor(kind, BOOKMARKS, posts, bookmarked, m_kinds, m_bookmarks)) {
        if (kept.contains(address))
            addresses << address;
    }
    const qint64 freed = co_await m_store->remove(addresses);
    if (!self)
        co_return freed;
    // The freed room may be what the download lacked, and the plan below would leave Stopped as it
    // is.
    if (m_progress.state == State::Stopped)
        setState(State::Running);
    co_await replan();
    co_return freed;
}

QCoro::Task<> PictureKeeper::afterSync()
{
    const QPointer<PictureKeeper> self(this);
    // Dropped first, or scan() below would return the posts from before the sync.
    m_scan.reset();
    co_await m_store->open();
    co_await flush();
    const QList<PostPictures> posts = co_await scan();
    const QList<KeptPicture> rows = co_await m_store->all();
    if (!self)
        co_return;
    // Built from all posts, not just the chosen kinds, so a picture kept for a kind since turned
    // off survives as long as some post refers to it.
    QSet<QString> referenced;
    QSet<QString> names;
    for (const PostPictures &p : posts) {
        for (const QString &address : p.addresses) {
            referenced.insert(address);
            names.insert(PictureStore::fileNameOf(address));
        }
    }
    // A content file that shows no picture at all is not believed (a file being
    // replaced, say): nothing is freed on its word.
    if (!referenced.isEmpty()) {
        QStringList unreferenced;
        for (const KeptPicture &row : rows) {
            // Rows of failed pictures go the same way as kept ones, so addresses no post uses are
            // not tried again.
            if (!referenced.contains(row.address))
                unreferenced << row.address;
        }
        if (!unreferenced.isEmpty())
            co_await m_store->remove(unreferenced);
        co_await m_store->removeStrayFiles(names);
    }
    if (!self)
        co_return;
    // The clean-up above runs even with nothing chosen; only the plan is skipped.
    if (anythingChosen())
        co_await replan();
}
