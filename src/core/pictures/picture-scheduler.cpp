/*
 * Runs the download queue until every picture it can fetch is in the index. pump() is the centre:
 * it starts what fits, and otherwise waits, stops or finishes. start() reserves room; fetched()
 * gives it back, hands the outcome to kept() or failed(), and usually pumps again. A picture moves
 * between m_queue, m_active, m_pending and m_failedUntil, and m_reserved must equal the room of
 * the transfers in m_active. Queued work goes nowhere until pump() runs in the Running or Waiting
 * state.
 */
#include "pictures/picture-keeper.h"

// The download under way: starting transfers within the room and the hosts' waits,
// what each ending means, the index written in batches, the speed.

#include "base/bengali-digits.h"
#include "base/log.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStorageInfo>

#include <algorithm>

namespace {

constexpr qint64 kSpeedWindowMs = 5000;
constexpr qint64 kSpeedSlotMs = 100;
// Free space is measured again after this much was written (and on a write error).
constexpr qint64 kMeasureEveryBytes = 8LL * 1024 * 1024;
constexpr int kFlushBatch = 64;

qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

QString clock(qint64 at)
{
    return t_num(QDateTime::fromMSecsSinceEpoch(at).toString(QStringLiteral("HH:mm:ss")));
}

} // namespace

qint64 PictureKeeper::freeSpace(bool measure)
{
    // Between measurements the last figure is used, less what countSpeed() has added since. A
    // negative m_freeBytes forces a measurement, and a folder whose disk cannot be read counts as
    // having no room.
    if (measure || m_freeBytes < 0 || m_writtenSinceMeasure >= kMeasureEveryBytes) {
        ++m_freeMeasures;
        m_writtenSinceMeasure = 0;
        if (m_freeSpace) {
            m_freeBytes = m_freeSpace();
        } else {
            const QStorageInfo info(m_store->folder());
            m_freeBytes = info.isValid() ? info.bytesAvailable() : 0;
        }
    }
    return std::max<qint64>(0, m_freeBytes - m_writtenSinceMeasure);
}

void PictureKeeper::setState(State state, const QString &message)
{
    m_progress.state = state;
    m_progress.message = message;
    if (state != State::Waiting) {
        m_progress.waitUntil = 0;
        m_progress.diskFull = false;
    }
    notify();
}

void PictureKeeper::notify()
{
    if (m_notifyPending)
        return;
    m_notifyPending = true;
    m_notifyTimer.start();
}

void PictureKeeper::abortAll()
{
    for (const Transfer &transfer : std::as_const(m_active))
        m_fetcher->cancel(transfer.id);
    // With the entries gone, a late answer to a cancelled transfer is no longer current in
    // fetched() and takes nothing from m_reserved, which is why that can be zeroed here.
    m_active.clear();
    m_reserved = 0;
}

void PictureKeeper::recount()
{
    m_progress.total = int(m_wanted.size());
    m_progress.done = int(m_kept.size());
    m_progress.failed = int(m_failedUntil.size());
    notify();
}

QHash<QString, qint64> PictureKeeper::withPending(QHash<QString, qint64> kept) const
{
    for (const PictureStore::Kept &k : m_pending)
        kept.insert(k.address, k.bytes);
    return kept;
}

QCoro::Task<> PictureKeeper::flush()
{
    if (m_flushing || m_pending.isEmpty())
        co_return;
    // The keeper may be destroyed while the write is awaited; its members are touched afterwards
    // only if this pointer still holds.
    const QPointer<PictureKeeper> self(this);
    m_flushing = true;
    m_flushTimer.stop();
    const QList<PictureStore::Kept> batch = m_pending;
    try {
        co_await m_store->recordKeptMany(batch);
    } catch (const std::exception &e) {
        if (self) {
            m_flushing = false;
            stop(tr("রাখা ছবির তালিকা লেখা গেল না (%1)।").arg(QString::fromUtf8(e.what())));
        }
        co_return;
    }
    if (!self)
        co_return;
    m_flushing = false;
    // Only the entries written are dropped: with 64 in the batch and 3 added during the write,
    // those 3 stay for the next flush. After a failed write the whole list stays.
    m_pending.remove(0, std::min(m_pending.size(), batch.size()));
    if (!m_pending.isEmpty())
        m_flushTimer.start();
    pump();
}

void PictureKeeper::retryDue()
{
    const qint64 at = now();
    qint64 next = 0;
    for (auto it = m_failedUntil.begin(); it != m_failedUntil.end();) {
        if (it.value() <= at) {
            m_queue.push_back({it.key(), m_failedKind.take(it.key()), 0});
            it = m_failedUntil.erase(it);
        } else {
            next = next == 0 ? it.value() : std::min(next, it.value());
            ++it;
        }
    }
    if (next > 0)
        m_retry.start(int(std::clamp<qint64>(next - at, 0, PicturePlanning::kLongestRetryMs)));
    recount();
    // Waiting failures do not keep a run from being Done, and pump() does nothing in that state,
    // so it must be Running again before the requeued pictures can start.
    if (m_progress.state == State::Done)
        setState(State::Running);
    pump();
}

void PictureKeeper::pump()
{
    if (m_planning || (m_progress.state != State::Running && m_progress.state != State::Waiting))
        return;
    qint64 limit = effectiveCap(m_cap, m_keptTotal, freeSpace());
    qint64 heldUntil = 0;
    QString heldWhy;
    bool measured = false;
    bool tooBig = false; // a picture left for want of room
    for (auto it = m_queue.begin(); m_active.size() < PictureFetcher::kInFlight && it != m_queue.end();) {
        if (m_kept.contains(it->address) || m_active.contains(it->address)) {
            it = m_queue.erase(it);
            continue;
        }
        // A host that asked to wait or cannot be reached holds its own pictures only.
        if (const qint64 wait = m_fetcher->hostWaitUntil(it->address); wait > 0) {
            if (heldUntil == 0 || wait < heldUntil) {
                heldUntil = wait;
                heldWhy = m_fetcher->hostWaitReason(it->address);
            }
            ++it;
            continue;
        }
        // Each running transfer counts at its full reserved room, so together they cannot pass the
        // limit. With a limit of 100 MB, 70 kept and 20 reserved, this one gets at most 10.
        const qint64 room = std::min(kMaxPictureBytes, limit - m_keptTotal - m_reserved);
        if (room <= 0 || room < it->minRoom) {
            // The free space may be an old figure, so it is measured afresh once per pass and the
            // same picture is tried again before it is left for want of room.
            if (!measured) {
                measured = true;
                limit = effectiveCap(m_cap, m_keptTotal, freeSpace(true));
                continue;
            }
            tooBig = true;
            if (room <= 0)
                break;
            // One known to need more room than is left: a smaller one may fit.
            ++it;
            continue;
        }
        const PictureNeed need = *it;
        it = m_queue.erase(it);
        start(need, room);
    }
    // While a transfer runs, its ending will release its room and normally pump again, so neither
    // a held host nor a lack of room is a reason to wait or stop yet.
    if (!m_active.isEmpty()) {
        if (m_progress.state == State::Waiting)
            setState(State::Running);
        return;
    }
    if (heldUntil > 0) {
        waitFor(heldUntil, tr("%1: %2-এ আবার চেষ্টা হবে।").arg(heldWhy, clock(heldUntil)));
        return;
    }
    if (!m_queue.empty()) {
        if (tooBig)
            outOfRoom();
        return;
    }
    // Done once every kept picture is in the index, so that every count agrees.
    if (!m_pending.isEmpty()) {
        // flush() pumps again once the write is through, which brings control back here with
        // nothing pending.
        flush();
        return;
    }
    m_samples.clear();
    m_windowBytes = 0;
    m_progress.bytesPerSecond = 0;
    m_progress.secondsLeft = 0;
    if (m_progress.state != State::Done)
        setState(State::Done);
}

void PictureKeeper::outOfRoom()
{
    const qint64 free = freeSpace(true);
    if (PicturePlanning::diskLimits(m_cap, m_keptTotal, free)) {
        waitFor(now() + m_diskCheckMs,
                tr("ডিস্কে জায়গা নেই: খালি আছে %1 (১ GB সবসময় খালি রাখা হয়)। জায়গা খালি হলে ছবি নামানো নিজে থেকেই আবার "
                   "চলবে।")
                    .arg(sizeText(free)),
                true);
        return;
    }
    stop(tr("রাখা ছবি %1 সীমায় পৌঁছেছে। চালিয়ে যেতে সীমা বাড়ান বা কোনো ধরনের ছবি মুছে দিন।")
             .arg(sizeText(m_cap)));
}

void PictureKeeper::start(const PictureNeed &need, qint64 room)
{
    PictureRequest request;
    request.address = need.address;
    request.partial = m_store->partialPathOf(need.address);
    request.target = m_store->filePathOf(need.address);
    request.maxBytes = room;
    m_reserved += room;
    ++m_fetchesStarted;
    // The serial tells two transfers of one address apart: if 7 was aborted and the picture
    // started again as 8, the late answer to 7 must not end 8 or release its room.
    const quint64 serial = ++m_serial;
    Transfer transfer{need, 0, room, serial};
    m_active.insert(need.address, transfer);
    const quint64 id = m_fetcher->fetch(request, this, [this, need, room, serial](const PictureReply &reply) {
        fetched(need, room, serial, reply);
    });
    m_active[need.address].id = id;
}

void PictureKeeper::fetched(const PictureNeed &need, qint64 room, quint64 serial, const PictureReply &reply)
{
    const auto it = m_active.find(need.address);
    const bool current = it != m_active.end() && it->serial == serial;
    if (current) {
        m_reserved -= it->room;
        m_active.erase(it);
    }
    using Outcome = PictureReply::Outcome;
    if (reply.attempted && reply.received > 0)
        countSpeed(reply.received);
    // In place whatever stopped meanwhile: recorded.
    if (reply.ok()) {
        kept(need, reply.received);
        pump();
        return;
    }
    // stop() and the write-error branch below requeue their transfers before aborting them, so a
    // late answer has nothing to add here.
    if (!current || reply.outcome == Outcome::Cancelled)
        return;
    switch (reply.outcome) {
    case Outcome::TooLarge:
        if (room < kMaxPictureBytes) {
            // Cut for want of room, not for its size: again once there is more.
            PictureNeed again = need;
            // One byte above the room that was too small is the least worth trying. With 3,000,000
            // bytes of room and 8,000,000 announced, minRoom becomes 8,000,000; with no length
            // announced (-1) it is 3,000,001.
            again.minRoom = std::max({need.minRoom, room + 1, reply.announced});
            m_queue.push_front(again);
        } else {
            failed(need, reply.error);
        }
        break;
    case Outcome::Throttled:
        failed(need, reply.error, reply.retryAfterMs);
        break;
    case Outcome::Unreachable:
        // A request that was never sent adds no attempt, so its next pause does not grow.
        if (reply.attempted)
            failed(need, reply.error);
        else
            m_queue.push_front(need); // never sent: it waits with its host
        break;
    case Outcome::WriteFailed:
        m_queue.push_front(need);
        // Less than the reserve plus one largest picture counts as a full disk. The running
        // transfers are requeued before abortAll() empties m_active; the failed one has already
        // left it, so it is queued once.
        if (freeSpace(true) < kDiskReserve + kMaxPictureBytes) {
            for (const Transfer &t : std::as_const(m_active))
                m_queue.push_front(t.need);
            abortAll();
            outOfRoom();
        } else {
            stop(tr("একটি ছবি ডিস্কে লেখা গেল না (%1)। অর্ধেক লেখা কিছু রাখা হয়নি। সমস্যা মিটিয়ে \"আবার চালু\" "
                    "চাপুন।")
                     .arg(reply.error));
        }
        return;
    default:
        failed(need, reply.error);
        break;
    }
    pump();
}

void PictureKeeper::kept(const PictureNeed &need, qint64 bytes)
{
    m_pending.append({need.address, need.kind, bytes});
    m_attempts.remove(need.address);
    m_failedUntil.remove(need.address);
    // Counted even when the picture is no longer wanted, since it takes up disk all the same;
    // m_kept and the progress cover wanted ones only.
    m_keptTotal += bytes;
    if (m_wanted.contains(need.address) && !m_kept.contains(need.address)) {
        m_kept.insert(need.address, bytes);
        m_progress.bytesDone += bytes;
        m_progress.bytesThisRun += bytes;
    }
    recount();
    Q_EMIT pictureKept(need.address);
    if (m_pending.size() >= kFlushBatch)
        flush();
    else if (!m_flushTimer.isActive())
        m_flushTimer.start();
}

void PictureKeeper::failed(const PictureNeed &need, const QString &error, qint64 atLeastMs)
{
    // A first failure with a host wait of 30 s pauses 30 s. At the third, with a base of 60 s,
    // retryPause(2) gives 240 s and the longer one holds.
    const int attempts = ++m_attempts[need.address];
    // A host's own wait first; a picture that keeps failing waits ever longer.
    const qint64 pause = atLeastMs > 0
        ? std::max(atLeastMs, attempts > 1 ? PicturePlanning::retryPause(attempts - 1, m_retryBaseMs) : 0)
        : PicturePlanning::retryPause(attempts, m_retryBaseMs);
    const qint64 retryAt = now() + pause;
    VELO_DEBUG << "pictures: " << need.address << " failed: " << error;
    m_failedUntil.insert(need.address, retryAt);
    m_failedKind.insert(need.address, need.kind);
    m_store->recordFailure(need.address, need.kind, error, attempts, retryAt);
    // A running timer is only brought forward here, so the due time of an earlier failure is not
    // pushed back.
    if (!m_retry.isActive() || m_retry.remainingTime() > pause)
        m_retry.start(int(pause));
    recount();
}

void PictureKeeper::waitFor(qint64 until, const QString &message, bool diskFull)
{
    setState(State::Waiting, message);
    m_progress.waitUntil = until;
    m_progress.diskFull = diskFull;
    m_wake.start(int(std::clamp<qint64>(until - now(), 0, PictureFetcher::kLongestWaitMs)));
}

void PictureKeeper::stop(const QString &message)
{
    // Put back at the front before abortAll() forgets them, so a later run takes them up first.
    for (const Transfer &transfer : std::as_const(m_active))
        m_queue.push_front(transfer.need);
    abortAll();
    setState(State::Stopped, message);
}

void PictureKeeper::countSpeed(qint64 bytes)
{
    m_writtenSinceMeasure += bytes;
    // Bytes per tenth of a second over the last few seconds.
    const qint64 t = m_clock.elapsed();
    const qint64 slot = t / kSpeedSlotMs;
    if (m_samples.empty() || m_samples.back().first != slot)
        m_samples.emplace_back(slot, 0);
    m_samples.back().second += bytes;
    m_windowBytes += bytes;
    // The window is 50 slots: at 7,230 ms the slot is 72, so slots up to 22 drop out. The current
    // slot has its sample by now, so the list is not empty below.
    while (!m_samples.empty() && m_samples.front().first <= slot - kSpeedWindowMs / kSpeedSlotMs) {
        m_windowBytes -= m_samples.front().second;
        m_samples.pop_front();
    }
    // At least a second is assumed, or a burst in the first slots would show as a huge speed:
    // 300,000 bytes within 300 ms give 300,000 a second, not 1,000,000.
    const qint64 span = std::max<qint64>(1000, std::min(kSpeedWindowMs, (slot - m_samples.front().first + 1) * kSpeedSlotMs));
    m_progress.bytesPerSecond = m_windowBytes * 1000 / span;
    const int left = std::max(0, m_progress.total - m_progress.done - m_progress.failed);
    // Until one picture is done, 500 KB stands for the average size. With 20 left at 250,000 bytes
    // each and 1,000,000 a second, 5 seconds remain; -1 means no estimate.
    const qint64 average = m_progress.done > 0 ? m_progress.bytesDone / m_progress.done : 500 * 1024;
    m_progress.secondsLeft = m_progress.bytesPerSecond > 0 ? qint64(left) * average / m_progress.bytesPerSecond : -1;
    notify();
}
