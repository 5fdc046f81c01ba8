#pragma once

// Highlights leaving the app (Markdown to read, JSON to move) and coming back.

#include "highlights/highlight.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The two export forms and the reading of a JSON export. The JSON form is an
// object {"format": "velorin-highlights", "version": 1, "exported_at": ms,
// "highlights": [...]}, each highlight an object of its fields (post_id, start,
// end, quote, prefix, suffix, color, note, post_title, author_name,
// post_modified, detached, created_at, changed_at). Reading checks the whole
// text before anything is taken: any fault and nothing is.
namespace HighlightTransfer {
// Limits of what an import reads: larger files and fields are refused whole.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
constexpr int kMaxHighlights = 100000;
constexpr int kMaxQuoteChars = 100000;
constexpr int kMaxNoteChars = 1000000;
constexpr int kMaxShortChars = 2000; // surroundings, titles, names, stamps
constexpr int kMaxOffset = 100000000;

inline const QString FORMAT = QStringLiteral("velorin-highlights");
constexpr int VERSION = 1;

// Grouped by post as the notes screen lists them (the post of the newest
// highlight first, each post's highlights newest first).
QList<QList<Highlight>> byPost(QList<Highlight> highlights);

QByteArray toJson(const QList<Highlight> &highlights, qint64 exportedAt);
// For reading and sharing: a heading, then each post's title, writer and link,
// each highlight as a quote with its note below it.
QString toMarkdown(const QList<Highlight> &highlights);

// What is wrong with a file of that many bytes for an import, or empty.
QString sizeProblem(qint64 bytes);

struct Reading {
    QList<Highlight> highlights; // without ids
    QString error; // empty when the text was read whole
    bool ok() const { return error.isEmpty(); }
};
// Reads an export made by toJson. Anything else (not JSON, another shape, a
// value out of range, too large) gives an error that says what is wrong and
// no highlights.
Reading fromJson(const QByteArray &bytes);
}
