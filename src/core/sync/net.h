#pragma once

// Net: the content sync and the app-update check against the site's API.

#include "catalogue/post.h"
#include "sync/sync-check.h"
#include "sync/sync-writes.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

// A request that got no usable answer: no connection, a timeout, a body above the size
// limit, or an answer that is not the JSON the site sends.
class NetError : public std::runtime_error {
public:
    explicit NetError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// The reader cancelled the check this request belonged to.
class CheckCancelled : public std::runtime_error {
public:
    CheckCancelled() : std::runtime_error("cancelled by the reader") { }
};

// The content update check and the app-update check against the site's API server.
namespace Net {
// Offline: ends after the host lookup. Otherwise runs the app-update check, then the
// content check. Throws (NetError, MalformedAnswer, SqliteError) when a step fails;
// stored rows are only changed by steps that completed. Each run is watchable as a
// SyncCheck (SyncCheck::running()) until its post fetch, too, has ended.
QCoro::Task<> checkUpdates(bool showUpdatedMsg = false);
// The reader's "fetch" action: the check already running (the one started at start-up,
// say) is joined rather than doubled; otherwise a new one starts. Returns the check to
// watch; it always finishes, with its outcome, also when a step fails.
SyncCheck *checkOrJoin(bool showUpdatedMsg);
// True when the API host resolves; otherwise false, with "No internet connection!"
// when `showMsg` is set.
QCoro::Task<bool> hasInternet(bool showMsg);
// Compares the site's change list with the local posts, deletes and renumbers, and
// starts the fetch of the changed posts without waiting for it. Reports to `check`.
QCoro::Task<> _postUpdates(bool showUpdatedMsg, QPointer<SyncCheck> check = {});
// Asks for the newest build and stores or removes "update_string". A Cancel on
// `check` aborts the request (CheckCancelled).
QCoro::Task<> _appUpdate(QPointer<SyncCheck> check = {});
// Fetches the posts with these IDs and writes them, then finishes `check`. Started
// without waiting, so it never throws: a failure stops it and is logged. A Cancel
// on `check` aborts the request or stops the writing between batches (each post
// is written whole or not at all).
QCoro::Task<> _fetchPosts(QList<qint64> ids, QPointer<SyncCheck> check = {});
// One entry of the site's change list: a post and its modification stamp.
struct ChangeEntry {
    qint64 id;
    QString stamp;
};
// Reads the change list. Throws MalformedAnswer unless it is a JSON array whose every
// entry is an object with an integer "i" and a text "p": one bad entry spoils the
// whole list, since the list also decides which local posts are deleted.
QList<ChangeEntry> _parseChangeList(const QString &text);
// Reads the post fetch answer. Throws MalformedAnswer when it is not a JSON array. An
// entry other than an object with "post" and "author" objects (and an optional
// "post_meta" object) whose values are numbers, strings, booleans or null is left out,
// with what is wrong with it added to `problems`; the entries around it are kept.
QList<FetchedPost> _parseFetchedPosts(const QString &text, QStringList *problems = nullptr);

// Opens the post's PDF address in the browser.
void downloadPDF(const Post &post);
QString pdfUrl(qint64 id);
// Replaces the address opener (empty restores the default, which opens http and https
// addresses with the desktop's handler and nothing else).
void setUrlOpener(std::function<void(QString)> opener);

// What the last content check found, for tests and benchmarks.
struct SyncReport {
    qsizetype received = 0;     // entries of the change list
    QList<qint64> changedIds;   // in change-list order
    qint64 deleted = -1;        // posts deleted; -1 when the deletion did not run
    qint64 kept = 0; // posts the list lacked, kept because they were too many
    bool fetchStarted = false;
};
SyncReport lastReport();

// Test and benchmark hooks.
void setTimeoutForTests(int ms);           // per request; 0 restores 30 s
void setDeadlineForTests(int ms);          // whole request; 0 restores 120 s
void setBodyLimitForTests(qint64 bytes);   // 0 restores 64 MiB
// Compares the change list with one post lookup per entry instead of one read of all
// stamps (the outcome is the same; kept to measure the difference).
void setPerEntryComparison(bool on);
int _fetchesInFlight();
int _failedFetches();                      // fetch handlings that ended with an error
void forgetKeptToldForTests(); // the toast of posts kept shows again
}
