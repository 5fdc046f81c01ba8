/*
 * Keeps track of the running content checks and puts their progress and outcome into words for the
 * reader. A SyncCheck registers itself when constructed, moves through its stages by setStage()
 * and ends once through finish(), which stores the outcome, tells the listeners and schedules the
 * object's deletion. The list of running checks, the last outcome and the listener are shared by
 * the whole process, so the last outcome can be asked for after its check is gone.
 */
#include "sync/sync-check.h"

#include "base/bengali-digits.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
// Holds QPointers, so a deleted check reads as null instead of dangling.
QList<QPointer<SyncCheck>> g_running;
SyncOutcome g_last;
std::function<void(const SyncOutcome &)> g_finishedListener;

// Only exactly 1 takes the singular; 0 takes the plural.
QString counted(qsizetype n, const char *one, const char *many)
{
    return t_num(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

// What the site or the connection did, in a sentence.
QString failure(const SyncOutcome &o)
{
    switch (o.result) {
    case SyncOutcome::Result::NoConnection:
        return QStringLiteral("No internet connection: the site could not be reached.");
    case SyncOutcome::Result::ServerError:
        return QStringLiteral("The site answered with an error (") + QString::number(o.status)
            + QStringLiteral("). Try again later.");
    case SyncOutcome::Result::Malformed:
        return QStringLiteral("The site's answer was malformed. Try again later.");
    case SyncOutcome::Result::TimedOut:
        return QStringLiteral("The site did not answer in time. Try again later.");
    case SyncOutcome::Result::Distrusted:
        return QStringLiteral("The site's list of posts was incomplete, so nothing was changed. Try again later.");
    case SyncOutcome::Result::Failed:
        return QStringLiteral("The new contents could not be saved.");
    case SyncOutcome::Result::Updated:
    case SyncOutcome::Result::UpToDate:
        break;
    }
    return QString();
}
} // namespace

QString SyncOutcome::message() const
{
    if (result == Result::UpToDate) {
        QString text = QStringLiteral("Checked ") + counted(checked, "entry", "entries")
            + QStringLiteral(": every content is updated already.");
        if (deleted > 0)
            text += QLatin1Char(' ') + counted(deleted, "post", "posts") + QStringLiteral(" deleted.");
        return text;
    }
    // What had been done before the check stopped (or finished) comes first.
    QStringList parts;
    // With 920 checked, 12 changed and 10 fetched, an Updated check says it fetched 10 of 12
    // changed posts; any other result only says that 12 posts changed, since no finished fetch can
    // be claimed.
    if (checked > 0) {
        QString done = QStringLiteral("Checked ") + counted(checked, "entry", "entries");
        if (changed > 0 && result == Result::Updated)
            done += QStringLiteral(", fetched ") + t_num(fetched) + QStringLiteral(" of ")
                + counted(changed, "changed post", "changed posts");
        else if (changed > 0)
            done += QStringLiteral(", ") + counted(changed, "post", "posts") + QStringLiteral(" changed");
        if (deleted > 0)
            done += QStringLiteral(", deleted ") + counted(deleted, "post", "posts");
        parts << done + QLatin1Char('.');
    }
    if (skipped > 0)
        parts << counted(skipped, "post", "posts")
                + QStringLiteral(" in the site's answer could not be read and will be asked for again next time.");
    if (!ok())
        parts << failure(*this);
    return parts.join(QLatin1Char(' '));
}

// Without a parent the application owns the check, so callers may create it with new and let go.
SyncCheck::SyncCheck(QObject *parent) : QObject(parent ? parent : QCoreApplication::instance())
{
    g_running.append(this);
}

SyncCheck::~SyncCheck()
{
    // The QPointer to this object is still set here, because QObject's destructor clears it only
    // later; it is therefore removed by value, and entries already null are swept out after it.
    g_running.removeAll(this);
    g_running.removeAll(QPointer<SyncCheck>());
}

QString SyncCheck::progressText() const
{
    switch (m_stage) {
    case Stage::Connecting:
        return QStringLiteral("Connecting to the site…");
    case Stage::Comparing:
        return QStringLiteral("Comparing entries: ") + t_num(m_done) + QStringLiteral(" of ") + t_num(m_total);
    case Stage::Downloading:
        return QStringLiteral("Downloading ") + counted(m_total, "changed post", "changed posts") + QStringLiteral("…");
    case Stage::Writing:
        return QStringLiteral("Posts fetched: ") + t_num(m_done) + QStringLiteral(" of ") + t_num(m_total);
    case Stage::Finished:
        return m_outcome.message();
    }
    return QString();
}

void SyncCheck::setStage(Stage stage, qsizetype done, qsizetype total)
{
    // Keeps late progress calls from reviving a finished check, and leaves finish() as the only
    // way to the Finished stage, so that stage always comes with an outcome.
    if (isFinished() || stage == Stage::Finished)
        return;
    m_stage = stage;
    m_done = done;
    m_total = total;
    Q_EMIT progressed();
}

void SyncCheck::finish(SyncOutcome::Result result, const QString &detail)
{
    // The first outcome wins; callers rely on this when an inner and an outer step report the same
    // failure.
    if (isFinished())
        return;
    m_outcome.result = result;
    m_outcome.detail = detail;
    m_stage = Stage::Finished;
    // Taken off the list before the signals go out, so a listener that starts a new check does not
    // join this one.
    g_running.removeAll(this);
    g_last = m_outcome;
    Q_EMIT progressed();
    Q_EMIT finished(m_outcome);
    if (g_finishedListener)
        g_finishedListener(m_outcome);
    // Deferred, so the object outlives the signals above and a caller that received a check which
    // ended at once can still read it.
    deleteLater();
}

void SyncCheck::setFinishedListener(std::function<void(const SyncOutcome &)> listener)
{
    g_finishedListener = std::move(listener);
}

SyncCheck *SyncCheck::running()
{
    // Searches from the newest check backwards and steps over null and finished entries.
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
