#pragma once

// Where the reader left each post, and the recently read list.

#include "catalogue/post.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

#include <optional>

// Where the reader left a post: the first visible block of its body and the
// character offset inside that block (not pixels, so a font or size change
// keeps the sentence), how far down the post was read, and when. Kept in the
// user's bookmark store ("reading_places"), never in the content database that
// an upgrade replaces.
struct ReadingPlace {
    qint64 postId = 0;
    int block = 0;
    int offset = 0;
    // 0..1 of the post's height read; 1 once read to the end.
    double progress = 0;
    bool finished = false; // read to the end: the next opening starts at the top
    qint64 readAt = 0;     // ms since the epoch

    static inline const QString table = QStringLiteral("reading_places");
    // The recent-read list keeps this many posts; older places are dropped.
    static constexpr int kKept = 100;
    // Stored places are read and written within these.
    static constexpr int kMaxBlock = 1'000'000;
    static constexpr int kMaxOffset = 10'000'000;

    // The stored place, or none (no row, or a row that does not read as one).
    static QCoro::Task<std::optional<ReadingPlace>> get(qint64 postId);
    // Stores the place (replacing the post's earlier one) and drops the places
    // beyond the newest kKept.
    static QCoro::Task<> save(ReadingPlace place);
    // The newest first, at most `limit`, each with its post as the content
    // database has it now; a post no longer there is left out.
    static QCoro::Task<QList<std::pair<ReadingPlace, Post>>> recent(int limit = kKept);
    // Empties the recent list (and with it the shelf). How far each post was
    // read stays: a finished post is still marked as read.
    static QCoro::Task<> clearRecent();
    // A stored row as a place, or none when it does not read as one.
    static std::optional<ReadingPlace> fromRow(const QVariantMap &row);

    bool operator==(const ReadingPlace &) const = default;
};

// Tells screens that a place has been written (the recent list reads again).
class ReadingPlaceEvents : public QObject {
    Q_OBJECT
public:
    static ReadingPlaceEvents *instance();

Q_SIGNALS:
    void saved(qint64 postId);
};
