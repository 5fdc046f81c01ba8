#pragma once

// One running content check, with its progress and outcome for the fetch dialog.

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// How one content check ended, with what it counted on the way.
struct SyncOutcome {
    enum class Result {
        Updated,      // compared, and the changed posts were fetched (some may be skipped)
        UpToDate,     // compared, nothing had changed
        NoConnection, // the site could not be reached
        ServerError,  // the site answered with an error status
        Malformed,    // an answer was not what the site sends
        TimedOut,     // the site did not answer in time
        Distrusted,   // the change list was empty or too short to act on: nothing changed
        Failed,       // a local step failed (the content file)
    };

    Result result = Result::UpToDate;
    qsizetype checked = 0; // change-list entries compared
    qsizetype changed = 0; // posts found changed or new (all of them asked for)
    qsizetype fetched = 0; // posts written from the fetch answer
    qsizetype skipped = 0; // entries of the fetch answer that could not be read or written
    qint64 deleted = 0;    // local posts the site no longer has
    int status = 0;        // ServerError: the HTTP status
    QString detail;        // what went wrong, for the developer log

    bool ok() const { return result == Result::Updated || result == Result::UpToDate; }
    // The outcome in plain words for the reader.
    QString message() const;
};

// One running content check, for whoever wants to watch it: the stage it is in, how
// far it has got, and its outcome. Created by the check itself; it deletes itself once
// it has told its watchers that it finished, so watchers hold it in a QPointer.
class SyncCheck : public QObject {
    Q_OBJECT
public:
    enum class Stage {
        Connecting,  // host lookup and the app-update query
        Comparing,   // the change list against the local stamps: done of total entries
        Downloading, // the fetch of the changed posts was sent: total posts asked for
        Writing,     // fetched posts written: done of total
        Finished,
    };

    // Registers itself as running.
    explicit SyncCheck(QObject *parent = nullptr);
    ~SyncCheck() override;

    Stage stage() const { return m_stage; }
    qsizetype done() const { return m_done; }
    qsizetype total() const { return m_total; }
    bool isFinished() const { return m_stage == Stage::Finished; }
    // The counts so far; the final outcome once finished.
    const SyncOutcome &outcome() const { return m_outcome; }
    // The progress in plain words ("Comparing entries: ... of ...").
    QString progressText() const;

    // Written by the check as it goes.
    SyncOutcome &tally() { return m_outcome; }
    void setStage(Stage stage, qsizetype done = 0, qsizetype total = 0);
    // Ends the check with `result` (the counts already tallied stay). Only the first
    // call counts.
    void finish(SyncOutcome::Result result, const QString &detail = QString());

    // The newest check that has not finished, or null.
    static SyncCheck *running();
    // The outcome of the check that finished last (an empty UpToDate before any).
    static SyncOutcome lastOutcome();
    // Called after every check has finished, with its outcome (one listener; empty: none).
    static void setFinishedListener(std::function<void(const SyncOutcome &)> listener);

Q_SIGNALS:
    void progressed();
    void finished(const SyncOutcome &outcome);

private:
    Stage m_stage = Stage::Connecting;
    qsizetype m_done = 0;
    qsizetype m_total = 0;
    SyncOutcome m_outcome;
};
