#pragma once

// Search as the reader expects it: any encoding of a word, romanised words,
// results ranked with the match shown, writers and post numbers.

#include "bengali/fold.h"
#include "catalogue/author.h"
#include "catalogue/post.h"
#include "catalogue/search-data.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A few words of a post body around its first match, the match marked.
struct SearchSnippet {
    QString text;
    QList<Bengali::Span> marks;
    bool startsCut = false; // text was left out before / after it
    bool endsCut = false;
};

// What a search is narrowed to: some kinds only (empty: every searched kind),
// one writer's posts only.
struct SearchFilter {
    QStringList kinds;
    std::optional<qint64> authorId;
};

struct RankedSearch {
    // The page of matches: the post whose number the term is, then title
    // matches, then the posts of writers whose name holds the term, then body
    // and slug matches, each newest first. Its total is the heading's count
    // when `total` is there; otherwise rankedCount gives it.
    SearchData data;
    // The number of all matches, when finding the page saw every one of them.
    std::optional<int> total;
    // False when the index was not ready yet and the plain search answered
    // (unranked, no snippets, nothing by sound).
    bool ranked = false;
    // Writers whose name holds the term, by name.
    QList<Author> writers;
    // Per post of the page that matched in its body.
    QHash<qint64, SearchSnippet> snippets;
    // Page 1 only: posts holding a word that sounds like the term (romanised, or
    // misspelt with less than a page of matches), not among the matches shown,
    // up to a page of them; the word each holds.
    QList<Post> soundPosts;
    QHash<qint64, QString> soundWordOf;
    // With no match at all: the closest word (or words) to offer instead.
    QString didYouMean;
};

struct SearchSuggestion {
    enum Kind { Writer, Title };
    Kind kind = Title;
    QString text;
    qint64 id = 0; // the writer's or the post's
};

namespace Methods {
QCoro::Task<RankedSearch> rankedSearch(QString term, int page, SearchFilter filter = {});
// The number of all matches of rankedSearch, for the heading.
QCoro::Task<int> rankedCount(QString term, SearchFilter filter = {});
// Up to `limit` writers and titles holding the term (writers first), for the
// list under the search box. Empty while the index is not ready.
QCoro::Task<QList<SearchSuggestion>> searchSuggestions(QString term, int limit = 8);
// The term as a post number, when it is one in either digit set.
std::optional<qint64> postNumberOf(const QString &term);
// A few words of `plainText` around its first match of `term`.
std::optional<SearchSnippet> snippetOf(const QString &plainText, const QString &term, qsizetype around = 80);
}
