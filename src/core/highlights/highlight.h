#pragma once

// Highlight: a marked stretch of a post's text, with its colour and note.

#include "storage/database.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A stretch of a post's plain text the reader marked, kept in the bookmark file
// ("highlights"). `start` and `end` are character offsets (UTF-16 code units)
// into the post's plain text (BodyText::plainText); `quote` is the text between
// them when it was marked or last found, `prefix` and `suffix` the text just
// around it, by which it is found again after the post changes. A highlight
// that could not be found again is `detached`: kept with its quote, never
// dropped. A plain value.
struct Highlight {
    qint64 id = 0;
    qint64 postId = 0;
    int start = 0;
    int end = 0;
    QString quote;
    QString prefix;
    QString suffix;
    QString color; // one of COLORS
    QString note; // plain text, any length
    // The post as it was when the highlight was last placed: its title and
    // writer (listed even after the post is gone) and its modification stamp.
    QString postTitle;
    QString authorName;
    QString postModified;
    bool detached = false;
    qint64 createdAt = 0; // ms since the epoch
    qint64 changedAt = 0;

    static inline const QString table = QStringLiteral("highlights");
    // The four colour keys, in the order the reader is offered them.
    static const QStringList &COLORS();
    static QString defaultColor() { return COLORS().first(); }
    static bool isColor(const QString &key) { return COLORS().contains(key); }

    // A row of "highlights", or none when it does not read as a highlight.
    static std::optional<Highlight> fromRow(const Row &row);
    // The columns and values of a row (without "id").
    QVariantMap toRow() const;

    // Whether `other` marks the same text of the same post: an import that
    // meets it again merges with it instead of adding a copy.
    bool sameSpot(const Highlight &other) const
    {
        return postId == other.postId && start == other.start && end == other.end && quote == other.quote;
    }
    bool hasNote() const { return !note.trimmed().isEmpty(); }
    // `text` on one line, cut after `chars` characters with an ellipsis.
    static QString excerpt(const QString &text, int chars);

    bool operator==(const Highlight &) const = default;
};
