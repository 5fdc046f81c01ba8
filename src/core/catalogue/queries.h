#pragma once

// Methods: archive pages, neighbours, episodes, search, lists and writers.

#include "catalogue/archive.h"
#include "catalogue/author.h"
#include "catalogue/content.h"
#include "catalogue/post.h"
#include "catalogue/search-data.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

// A statement or a condition with the values bound to its placeholders.
struct BoundSql {
    QString sql;
    QVariantList args;
};

// The catalogue's queries: listings page by page, neighbours and episodes,
// search, the content lists and the writer list.
namespace Methods {
// One page of a kind's listing, newest first; page 0 asks for a shuffle page.
QCoro::Task<Archive> getArchive(int page, QString postType);
// One page of a writer's posts, newest first; page 0 is page 1.
QCoro::Task<Archive> getArchive(int page, Author author);

// The post of the same kind with the serial one above / below, or nothing.
QCoro::Task<std::optional<Post>> nextPost(int postSerial, QString postType, QString postName);
QCoro::Task<std::optional<Post>> prevPost(int postSerial, QString postType, QString postName);
// The neighbour lookup: same kind, serial +/- 1; an episode must also share the
// series key (its slug without digits).
BoundSql _queryOfNextAndPrevPost(int postSerial, const QString &postType, const QString &postName,
                                 bool isNext = true);

// Every episode of the series with that slug, oldest first, as one page;
// Archive::dummy() when no meta row names the series.
QCoro::Task<Archive> getEpisodes(QString seriesSlug);

// One page (from 1) of the posts whose title, body or slug contains the term.
QCoro::Task<SearchData> search(QString term, int page);
// The same page's posts, found without counting every match first (the total
// comes with them only when finding them saw every match), and the count.
// Together they answer what `search` does, the page sooner.
QCoro::Task<SearchPage> searchPage(QString term, int page);
QCoro::Task<int> searchCount(QString term);
// Every title of a kind, newest first, optionally only those matching the filter.
QCoro::Task<Content> getContentForLists(QString postType, QString filter);
// Writers with at least one post, by display name, optionally filtered by name.
QCoro::Task<QList<Author>> getAuthors(QString filter);
// "title, body or slug contains the term" (ASCII letters in any case); nothing
// in the term has a meaning, % and _ included.
BoundSql _getSearchLike(const QString &term);

// The kinds a search goes over.
const QStringList &searchedPostTypes();

// The longest search or filter term looked for.
inline constexpr qsizetype kMaxTermLength = 500;
// The term as the queries look for it: up to its first NUL (which would end a
// pattern there anyway) and at most kMaxTermLength characters. Every query above
// that takes a term or filter applies it.
QString searchableTerm(const QString &term);
// True when searchableTerm shortens the term for its length (the screens say so).
bool isTermCut(const QString &term);
// What the reader is told of a term cut for its length.
QString termCutMessage();
}
