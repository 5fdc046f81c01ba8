#pragma once

// PictureKeeper: which pictures the reader keeps offline, and their download.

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
#include <QTimer>

#include <deque>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

// The pictures of one post.
struct PostPictures {
    qint64 postId = 0;
    QString kind;
    QStringList addresses;
};

// Keeps the pictures of the kinds of post the reader chose (and of the bookmarked
// posts) in a PictureStore, downloading them in the background: at most four at a
// time, each once, a failed one tried again later with growing pauses, a pause when
// the site asks for one (429 or 503 with Retry-After), and a stop when the cap or the
// disk is full. The choices, the cap and a pause are remembered across runs; a
// download that was under way goes on at the next start.
class PictureKeeper : public QObject {
    Q_OBJECT
public:
    enum class State {
        Idle,     // nothing chosen
        Planning, // finding what to fetch
        Running,
        Paused,   // by the reader
        Waiting,  // the site asked to wait, or could not be reached: going on by itself
        Stopped,  // the cap or the disk is full: the reader has to act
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
        bool active() const { return state == State::Running || state == State::Planning || state == State::Waiting; }
    };

    struct KindStats {
        QString kind;        // a post type, or "bookmarks"
        int posts = 0;       // posts with pictures
        int pictures = 0;    // their pictures
        int kept = 0;
        qint64 keptBytes = 0;
    };

    struct Overview {
        QList<KindStats> kinds; // the kinds with pictures, in drawer order
        KindStats bookmarks;
        int keptCount = 0;      // every kept picture
        qint64 keptBytes = 0;
        qint64 freeBytes = 0;   // left on the disk of the pictures folder
        qint64 cap = 0;         // the reader's limit
        qint64 effectiveCap = 0; // the limit in force (never past the free space less 1 GB)
    };

    static inline const QString BOOKMARKS = QStringLiteral("bookmarks");
    static constexpr qint64 kDefaultCap = 2LL * 1024 * 1024 * 1024;
    static constexpr qint64 kDiskReserve = 1LL * 1024 * 1024 * 1024;
    static constexpr qint64 kMaxPictureBytes = 20LL * 1024 * 1024;
    static constexpr int kConnections = 4;

    explicit PictureKeeper(PictureStore *store, QObject *parent = nullptr);
    ~PictureKeeper() override;

    PictureStore *store() const { return m_store; }

    // The choices, as stored.
    QStringList chosenKinds() const { return m_kinds; }
    bool isChosen(const QString &kind) const;
    bool anythingChosen() const { return !m_kinds.isEmpty() || m_bookmarks; }
    // Turning a kind (or BOOKMARKS) on starts the download; off drops its pictures
    // from the download (what is kept stays until freeKind()).
    void setChosen(const QString &kind, bool on);
    qint64 cap() const { return m_cap; }
    void setCap(qint64 bytes);
    // The limit in force: the cap, but never past what is kept plus the free space
    // less 1 GB.
    static qint64 effectiveCap(qint64 cap, qint64 keptBytes, qint64 freeBytes);

    // Called once at start: goes on with the download if one was under way.
    void startAtLaunch();
    void pause();
    void resume();
    // Every picture that failed is tried again now.
    void retryFailed();
    // After a content sync: the pictures of new and changed posts of the chosen kinds
    // are fetched, and kept pictures no post refers to any more are freed.
    QCoro::Task<> afterSync();

    Progress progress() const { return m_progress; }
    // Counts per kind for the offline-pictures screen.
    QCoro::Task<Overview> overview();
    // Bytes that freeing `kind` would free: its kept pictures no other choice wants.
    QCoro::Task<qint64> bytesToFree(QString kind);
    QCoro::Task<qint64> freeKind(QString kind);

    // The pictures of every post (read from the content file; cached until a sync).
    QCoro::Task<QList<PostPictures>> scan();

    // Test hooks: the pause after the first failure (the later ones grow from it).
    void setRetryBaseForTests(qint64 ms) { m_retryBaseMs = ms; }
    // Free space as the keeper sees it (empty: the real one).
    void setFreeSpaceForTests(std::function<qint64()> freeSpace) { m_freeSpace = std::move(freeSpace); }
    // Transfers started since construction (one per picture fetch).
    int fetchesStarted() const { return m_fetchesStarted; }

Q_SIGNALS:
    // Progress or state changed (at most a few times a second while downloading).
    void changed();
    // A picture was put in the store.
    void pictureKept(const QString &address);

private:
    struct Need {
        QString address;
        QString kind;
    };
    struct Transfer;

    void loadChoices();
    void storeChoices();
    QCoro::Task<> replan();
    QCoro::Task<> retryNow();
    void pump();
    void start(const Need &need);
    void finish(Transfer *transfer);
    QCoro::Task<> settle(std::shared_ptr<Transfer> transfer);
    void failed(const Need &need, const QString &error);
    void waitFor(qint64 ms, const QString &message);
    void stop(const QString &message);
    void setState(State state, const QString &message = {});
    void abortAll();
    void cancel(Transfer &transfer);
    void notify();
    void countSpeed(qint64 bytes);
    qint64 freeSpace() const;
    QCoro::Task<QSet<qint64>> bookmarkedPosts();
    QCoro::Task<QList<Need>> wanted();

    PictureStore *m_store;
    QNetworkAccessManager *m_network;
    QStringList m_kinds;
    bool m_bookmarks = false;
    bool m_paused = false;
    qint64 m_cap = kDefaultCap;

    Progress m_progress;
    std::deque<Need> m_queue;
    QSet<QString> m_wantedAddresses;
    QHash<QString, qint64> m_kept; // of the wanted ones
    QHash<QString, int> m_attempts;
    QHash<QString, std::shared_ptr<Transfer>> m_active;
    QSet<QString> m_settling; // transfers ended, their file being checked and put in place
    QHash<QString, qint64> m_recorded; // kept since the plan under way read the index
    qint64 m_reserved = 0; // bytes announced by the transfers under way
    qint64 m_keptTotal = 0; // every kept picture
    quint64 m_generation = 0; // bumped by every plan: answers of an older plan are dropped
    bool m_planning = false;
    bool m_planAgain = false;

    std::optional<QList<PostPictures>> m_scan;
    QTimer m_wake;       // the end of a wait, or the next failed picture due
    QTimer m_notifyTimer;
    bool m_notifyPending = false;
    QElapsedTimer m_clock;
    std::deque<std::pair<qint64, qint64>> m_samples; // (tenth of a second, bytes) of the last seconds
    qint64 m_windowBytes = 0;
    qint64 m_retryBaseMs = 60 * 1000;
    int m_connectionFailures = 0;
    std::function<qint64()> m_freeSpace;
    int m_fetchesStarted = 0;
};
