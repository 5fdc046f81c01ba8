#pragma once

// The search index of the content file: folded titles, slugs and body texts
// with trigram indexes over the bodies and over titles and slugs, and every Bengali word with its sound
// key. It lives in the content file itself, is built in steps the first time
// it is wanted (the file shipped without it), and follows every change to
// `posts`: triggers note the changed rows, which are indexed again before the
// next search reads the index.

#include "storage/database.h"

#include <QCoroTask>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

namespace SearchIndex {
// Raised when the folding or the tables change, so that an older index is rebuilt.
inline constexpr int kVersion = 2;
// Posts folded and written per step of the build: each step is one job on the
// content connection, so other queries wait for at most one step.
inline constexpr int kBuildStep = 400;

// Builds the index of the content file in use if it has none, or finishes a
// build an earlier run left half done, then indexes the posts changed since.
// One build at a time: a caller during a build waits for it, then checks again. Never
// throws; a failed build is tried again by the next call.
QCoro::Task<> prepare();
// What the build reports after each step: posts done, posts in all.
void setProgressHook(std::function<void(qint64 done, qint64 total)> hook);

// For use inside one database job on the content connection:
// whether the index is complete and current;
bool isReadyOn(SqliteConnection &c);
// indexes again the posts changed since the last time (its own transaction;
// nothing when nothing changed). Returns how many were indexed.
qsizetype catchUpOn(SqliteConnection &c);

// The text of a post body without its markup, as the index holds it (folded
// afterwards): tags and comments out, entities decoded, blocks apart by a space.
QString plainTextOf(const QString &html);

// "ID IN (...)": the posts whose folded title, slug or body text holds the
// folded term; for use in a statement on the content connection.
struct Condition {
    QString sql;
    QVariantList args;
};
Condition matchingIds(const QString &foldedTerm);
// "SELECT rowid ...": the posts whose folded title or slug may hold the folded
// term (every one that does, and a few more); nothing for a term shorter than
// one trigram, which only a look at each title can answer.
std::optional<Condition> titleCandidates(const QString &foldedTerm);
}
