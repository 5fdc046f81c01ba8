/*
 * Tracks a content check from start to outcome and turns its counts into sentences for the reader.
 * A check joins a shared list of running checks when constructed, moves through its stages with
 * setStage, and ends once through finish, which copies the outcome to a global before telling
 * watchers and scheduling its own deletion. The list, last outcome and listener are plain globals
 * without a lock, so checks belong on one thread. All wording goes through Qt translation, with
 * counts passed along to pick the plural form.
 */
#include "sync/sync-check.h"

#include "base/bengali-digits.h"

#include <QCoreApplication>

#include <QPointer>
#include <climits>

namespace {
QList<QPointer<SyncCheck>> g_running;
SyncOutcome g_last;
std::function<void(const SyncOutcome &)> g_finishedListener;

// A count in a sentence: the plural form chosen by `n`, the number in the interface's digits.
int pluralCount(qint64 n)
{
    // Qt's translate takes an int for the plural, so larger counts are capped: 3000000000 would
    // otherwise wrap to a negative number. The sentence still shows the full number, since
    // counted() passes the uncapped value to t_num.
    return n > INT_MAX ? INT_MAX : int(n);
}

QString counted(const char *text, qint64 n)
{
    // `text` has to be marked with QT_TRANSLATE_N_NOOP under "SyncOutcome" where it is written,
    // because the lookup here uses that fixed context.
    const int count = pluralCount(n);
    return QCoreApplication::translate("SyncOutcome", text, nullptr, count).arg(t_num(n));
}

// What the site or the connection did, in a sentence.
QString failure(const SyncOutcome &o)
{
    switch (o.result) {
    case SyncOutcome::Result::NoConnection:
        return QCoreApplication::translate("SyncOutcome", "ইন্টারনেট সংযোগ নেই: সাইটে পৌঁছানো গেল না।");
    case SyncOutcome::Result::ServerError:
        return QCoreApplication::translate("SyncOutcome", "সাইট একটি ত্রুটি জানাল (%1)। পরে আবার চেষ্টা করুন।").arg(QString::number(o.status));
    case SyncOutcome::Result::Malformed:
        return QCoreApplication::translate("SyncOutcome", "সাইটের উত্তর ঠিকমতো পড়া গেল না। পরে আবার চেষ্টা করুন।");
    case SyncOutcome::Result::TimedOut:
        return QCoreApplication::translate("SyncOutcome", "সাইট সময়মতো উত্তর দিল না। পরে আবার চেষ্টা করুন।");
    case SyncOutcome::Result::Distrusted:
        return QCoreApplication::translate("SyncOutcome", "সাইটের লেখার তালিকা অসম্পূর্ণ, তাই কিছুই বদলানো হয়নি। পরে আবার চেষ্টা করুন।");
    case SyncOutcome::Result::Failed:
        return QCoreApplication::translate("SyncOutcome", "নতুন কনটেন্ট রাখা গেল না।");
    case SyncOutcome::Result::Cancelled:
        return QCoreApplication::translate("SyncOutcome", "বাতিল হয়েছে।");
    case SyncOutcome::Result::Updated:
    case SyncOutcome::Result::UpToDate:
        break;
    }
    return QString();
}
} // namespace

QString SyncOutcome::keptText(qint64 n)
{
    return counted(
        QT_TRANSLATE_N_NOOP("SyncOutcome", "সাইটের তালিকায় আপনার %1টি লেখা নেই, বিশ্বাস করার পক্ষে অনেক বেশি, তাই কোনোটি মোছা হয়নি।"), n);
}

QString SyncOutcome::message() const
{
    if (result == Result::UpToDate) {
        // `checked` is named here even when it is 0, unlike in the path below.
        QString text = counted(QT_TRANSLATE_N_NOOP("SyncOutcome", "%1টি এন্ট্রি দেখা হলো: সব কনটেন্ট আগেই হালনাগাদ।"), checked);
        if (deleted > 0)
            text += QLatin1Char(' ') + counted(QT_TRANSLATE_N_NOOP("SyncOutcome", "%1টি লেখা মোছা হলো।"), deleted);
        if (kept > 0)
            text += QLatin1Char(' ') + keptText(kept);
        return text;
    }
    // What had been done before the check stopped (or finished) comes first.
    QStringList parts;
    // With nothing compared, say after a failed host lookup, this part is left out and the reader
    // gets only the failure sentence.
    if (checked > 0) {
        QString done = counted(QT_TRANSLATE_N_NOOP("SyncOutcome", "%1টি এন্ট্রি দেখা হলো"), checked);
        // With 50 checked, 4 changed and 3 fetched, an Updated check says 3 of the 4 were fetched;
        // one that timed out says only that 4 had changed.
        if (changed > 0 && result == Result::Updated)
            done += QCoreApplication::translate("SyncOutcome", ", বদলানো %1টির মধ্যে %2টি লেখা আনা হলো", nullptr, pluralCount(changed))
                        .arg(t_num(changed), t_num(fetched));
        else if (changed > 0)
            done += counted(QT_TRANSLATE_N_NOOP("SyncOutcome", ", %1টি লেখা বদলেছে"), changed);
        if (deleted > 0)
            done += counted(QT_TRANSLATE_N_NOOP("SyncOutcome", ", %1টি লেখা মোছা হলো"), deleted);
        parts << done + QCoreApplication::translate("SyncOutcome", "।");
    }
    if (kept > 0)
        parts << keptText(kept);
    if (skipped > 0)
        parts << counted(QT_TRANSLATE_N_NOOP("SyncOutcome", "সাইটের উত্তরে %1টি লেখা পড়া গেল না; পরের বার সেগুলো আবার চাওয়া হবে।"), skipped);
    // failure() returns an empty string for the two good results, and joining that would leave a
    // trailing space.
    if (!ok())
        parts << failure(*this);
    return parts.join(QLatin1Char(' '));
}

SyncCheck::SyncCheck(QObject *parent) : QObject(parent ? parent : QCoreApplication::instance())
{
    // Appending keeps the list in order of creation, which running() relies on to find the newest.
    g_running.append(this);
}

SyncCheck::~SyncCheck()
{
    // Needed for a check destroyed before it finished, for example along with its parent; finish()
    // has already removed the others.
    g_running.removeAll(this);
    g_running.removeAll(QPointer<SyncCheck>());
}

QString SyncCheck::progressText() const
{
    switch (m_stage) {
    case Stage::Connecting:
        return QCoreApplication::translate("SyncCheck", "সাইটে যোগাযোগ হচ্ছে…");
    case Stage::Waiting:
        return QCoreApplication::translate("SyncCheck", "সাইটের উত্তরের অপেক্ষা…");
    case Stage::Comparing:
        // The total stands first in the sentence but is %2, so done must stay the first argument.
        return QCoreApplication::translate("SyncCheck", "এন্ট্রি মেলানো হচ্ছে: %2টির মধ্যে %1টি").arg(t_num(m_done), t_num(m_total));
    case Stage::Downloading:
        return counted(QT_TRANSLATE_N_NOOP("SyncOutcome", "বদলানো %1টি লেখা ডাউনলোড হচ্ছে…"), m_total);
    case Stage::Writing:
        return QCoreApplication::translate("SyncCheck", "লেখা আনা হলো: %2টির মধ্যে %1টি").arg(t_num(m_done), t_num(m_total));
    case Stage::Finished:
        return m_outcome.message();
    }
    return QString();
}

void SyncCheck::setStage(Stage stage, qsizetype done, qsizetype total)
{
    // Finished is refused because only finish() records the outcome and schedules the deletion.
    // Late progress from work still winding down after a cancel is dropped here too.
    if (isFinished() || stage == Stage::Finished)
        return;
    m_stage = stage;
    m_done = done;
    m_total = total;
    Q_EMIT progressed();
}

void SyncCheck::finish(SyncOutcome::Result result, const QString &detail)
{
    if (isFinished())
        return;
    m_outcome.result = result;
    m_outcome.detail = detail;
    // The stage, the list and the last outcome are all settled before any signal goes out, so a
    // slot that calls running(), lastOutcome() or finish() again already sees this check as over.
    m_stage = Stage::Finished;
    g_running.removeAll(this);
    g_last = m_outcome;
    Q_EMIT progressed();
    Q_EMIT finished(m_outcome);
    if (g_finishedListener)
        g_finishedListener(m_outcome);
    // Deferred to the event loop, since callers up the stack and the slots just run may still be
    // using this object.
    deleteLater();
}

void SyncCheck::cancel()
{
    if (isFinished())
        return;
    *m_cancelled = true;
    Q_EMIT cancelRequested();
    // Ends the check at once without waiting for the work to stop; a later finish() from that work
    // is then ignored.
    finish(SyncOutcome::Result::Cancelled, QStringLiteral("cancelled by the reader"));
}

void SyncCheck::setFinishedListener(std::function<void(const SyncOutcome &)> listener)
{
    g_finishedListener = std::move(listener);
}

SyncCheck *SyncCheck::running()
{
    for (qsizetype i = g_running.size() - 1; i >= 0; --i) {
        if (SyncCheck *check = g_running.at(i); check && !check->isFinished())
            return check;
    }
    return nullptr;
}

SyncOutcome SyncCheck::lastOutcome()
{
    return g_last;
}
