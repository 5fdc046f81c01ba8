#pragma once

// PictureKeeper: which pictures the reader keeps offline, and their download.

#include "pictures/picture-fetcher.h"
#include "pictures/picture-overview.h"
#include "pictures/picture-plan.h"
#include "pictures/picture-store.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

// Keeps the pictures of the kinds of post the reader chose (and of the bookmarked
// posts) in a PictureStore, downloading them in the background through the
// PictureFetcher: at most four at a time, each once, a failed one tried again later
// with growing pauses, a host that asks for a pause (429 or 503) or cannot be reached
// waiting on its own while the others go on, a stop when the cap is reached and a
// wait, going on by itself, while the disk is full. The choices, the cap and a pause
// are remembered across runs; a download that was under way goes on at the next start.
class PictureKeeper : public QObject {
    Q_OBJECT
public:
    enum class State {
        Idle,     // nothing chosen
        Planning, // finding what to fetch
        Running,
        Paused,   // by the reader
        Waiting,  // the site asked to wait, could not be reached, or the disk is full: going on by itself
        Stopped,  // the cap is reached or the disk refused the bytes: the reader has to act
        Done,     // every chosen picture is kept (some may have failed)
    };

    struct Progress {
        State state = State::Idle;
        int total = 0;    // pictures of the chosen posts
        int done = 0;     // ... kept
        int failed = 0;   // ... that could not be fetched (tried again later)
        qint64 bytesDone = 0;      // kept pictures of the chosen posts, bytes
        qint64 bytesThisRun = 0;   // fetched since the download started
        qint64 bytesPerSecond = 0; // over the last few seconds
        qint64 secondsLeft = -1;   // -1 while unknown
        qint64 waitUntil = 0;      // Waiting: ms since 1970
        QString message;           // Stopped and Waiting: why, in plain words
        bool diskFull = false;     // Waiting for room on the disk
        bool active() const { return state == State::Running || state == State::Planning || state == State::Waiting; }
    };

    using KindStats = PictureKindStats;
    using Overview = PictureOverview;

    static inline const QString BOOKMARKS = QStringLiteral("bookmarks");
    static constexpr qint64 kDefaultCap = 2LL * 1024 * 1024 * 1024;
    static constexpr qint64 kDiskReserve = PicturePlanning::kDiskReserve;
    static constexpr qint64 kMaxPictureBytes = PictureFetcher::kMaxPictureBytes;
    static constexpr int kConnections = PictureFetcher::kConnections;

    // `fetcher`: the application's (null: one of its own).
    explicit PictureKeeper(PictureStore *store, PictureFetcher *fetcher = nullptr, QObject *parent = nullptr);
    ~PictureKeeper() override;

    PictureStore *store() const { return m_store; }
    PictureFetcher *fetcher() const { return m_fetcher; }

    // The choices, as stored.
    QStringList chosenKinds() const { return m_kinds; }
    bool isChosen(const QString &kind) const;
    bool anythingChosen() const { return !m_kinds.isEmpty() || m_bookmarks; }
    // Turning a kind (or BOOKMARKS) on starts the download; off drops its pictures
    // from the download (what is kept stays until freeKind()).
    void setChosen(const QString &kind, bool on);
    qint64 cap() const { return m_cap; }
    void setCap(qint64 bytes);
    static qint64 effectiveCap(qint64 cap, qint64 keptBytes, qint64 freeBytes)
    {
        return PicturePlanning::effectiveCap(cap, keptBytes, freeBytes);
    }

    // A size as the screens write it ("১২.৫ MB").
    static QString sizeText(qint64 bytes);

    // Called once at start: goes on with the download if one was under way.
    void startAtLaunch();
    void pause();
    void resume();
    // Every picture that failed is tried again now.
    void retryFailed();
    // After a content sync: the pictures of new and changed posts of the chosen kinds
    // are fetched, and kept pictures no post refers to any more are freed.
    QCoro::Task<> afterSync();
    // Writes the kept pictures not yet in the index (also done on a timer and at the end).
    QCoro::Task<> flush();

    Progress progress() const { return m_progress; }
    // Counts per kind for the offline-pictures screen.
    QCoro::Task<Overview> overview();
    // Bytes that freeing `kind` would free: its kept pictures no other choice wants.
    QCoro::Task<qint64> bytesToFree(QString kind);
    QCoro::Task<qint64> freeKind(QString kind);
    // Why each failed picture of the chosen posts failed (address -> reason).
    QCoro::Task<QHash<QString, QString>> failureReasons();

    // The pictures of every post (read from the content file; cached until a sync).
    QCoro::Task<QList<PostPictures>> scan();

    // Test hooks: the pause after the first failure (the later ones grow from it).
    void setRetryBaseForTests(qint64 ms) { m_retryBaseMs = ms; }
    // Free space as the keeper sees it (empty: the real one).
    void setFreeSpaceForTests(std::function<qint64()> freeSpace) { m_freeSpace = std::move(freeSpace); }
    // How often free space is looked at again while the disk is full.
    void setDiskCheckForTests(int ms) { m_diskCheckMs = ms; }
    // How often free space was measured.
    int freeSpaceMeasures() const { return m_freeMeasures; }
    // Transfers started since construction (one per picture fetch).
    int fetchesStarted() const { return m_fetchesStarted; }

Q_SIGNALS:
    // Progress or state changed (at most a few times a second while downloading).
    void changed();
    // A picture was put in the store.
    void pictureKept(const QString &address);

private:
    struct Transfer {
        PictureNeed need;
        quint64 id = 0;
        qint64 room = 0; // reserved against the limit until it ends
        quint64 serial = 0;
    };

    void loadChoices();
    void storeChoices();
    QCoro::Task<> replan();
    QCoro::Task<> planOnce(quint64 generation);
    QCoro::Task<> retryNow();
    QCoro::Task<> adoptStrays(QList<PictureNeed> needs, QHash<QString, qint64> *kept);
    void pump();
    void start(const PictureNeed &need, qint64 room);
    void fetched(const PictureNeed &need, qint64 room, quint64 serial, const PictureReply &reply);
    void retryDue();
    void kept(const PictureNeed &need, qint64 bytes);
    void failed(const PictureNeed &need, const QString &error, qint64 atLeastMs = 0);
    void waitFor(qint64 until, const QString &message, bool diskFull = false);
    void stop(const QString &message);
    void outOfRoom();
    void setState(State state, const QString &message = {});
    void abortAll();
    void notify();
    void countSpeed(qint64 bytes);
    void recount();
    qint64 freeSpace(bool measure = false);
    QCoro::Task<QSet<qint64>> bookmarkedPosts();
    // The pictures of the posts of `kinds` and of `ids` only, in the scan's order.
    QCoro::Task<QList<PostPictures>> scanFor(QStringList kinds, QSet<qint64> ids);
    QHash<QString, qint64> withPending(QHash<QString, qint64> kept) const;

    PictureStore *m_store;
    PictureFetcher *m_fetcher;
    QStringList m_kinds;
    bool m_bookmarks = false;
    bool m_paused = false;
    qint64 m_cap = kDefaultCap;

    Progress m_progress;
    std::deque<PictureNeed> m_queue;
    QSet<QString> m_wanted;
    QHash<QString, qint64> m_kept;        // of the wanted ones
    QHash<QString, qint64> m_failedUntil; // of the wanted ones: when they are due
    QHash<QString, QString> m_failedKind;
    QHash<QString, int> m_attempts;
    QHash<QString, Transfer> m_active;
    QList<PictureStore::Kept> m_pending;  // in place, not yet in the index
    qint64 m_reserved = 0;  // room held by the transfers under way
    qint64 m_keptTotal = 0; // every kept picture
    quint64 m_generation = 0; // bumped by every plan
    bool m_planning = false;
    bool m_planAgain = false;
    bool m_flushing = false;
    quint64 m_serial = 0;

    std::optional<QList<PostPictures>> m_scan;
    QTimer m_wake;       // the end of a wait
    QTimer m_retry;      // the next failed picture due
    QThreadPool m_checks; // files checked at a plan: never the shared pool
    QTimer m_notifyTimer;
    QTimer m_flushTimer;
    bool m_notifyPending = false;
    QElapsedTimer m_clock;
    std::deque<std::pair<qint64, qint64>> m_samples; // (tenth of a second, bytes) of the last seconds
    qint64 m_windowBytes = 0;
    qint64 m_retryBaseMs = 60 * 1000;
    std::function<qint64()> m_freeSpace;
    qint64 m_freeBytes = -1;        // as last measured, less what was written since
    qint64 m_writtenSinceMeasure = 0;
    int m_freeMeasures = 0;
    int m_diskCheckMs = 30 * 1000;
    int m_fetchesStarted = 0;
};
