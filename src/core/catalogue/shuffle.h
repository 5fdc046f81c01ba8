#pragma once

// Shuffled reading orders (xRandom), stored in groups of nine.

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

class Database;
template<typename T>
class QPromise;
class xRandomClaim;

// One shuffle group of a kind: up to nine serials in the order they are shown.
// Stored groups are rows of the bookmark store's "randoms" table; the rest of a
// kind's permutation waits there for the following shuffle pages.
struct xRandom {
    qint64 id = -1; // -1: a quick group that was never stored
    QString random; // "17, 4, 230"
    QString orderBy; // "CASE post_serial WHEN 17 THEN 0 WHEN 4 THEN 1 WHEN 230 THEN 2"

    // The group for the next shuffle page of `postType`, which has `total` posts:
    // the oldest stored group (consumed), or, when none is left, a quick random
    // group while a new permutation is stored in the background. A `total` below
    // 1 yields an empty group and stores nothing.
    static QCoro::Task<xRandom> postSerials(QString postType, int total);
    // The two halves of postSerials for callers that count the kind afterwards:
    // a claim on the oldest stored group (below), and the storing of a new
    // permutation in the background (not awaited, failures dropped).
    static QCoro::Task<xRandomClaim> claimOldestGroup(QString postType);
    static void startFill(QString postType, int total);
    static xRandom fromMap(const QVariantMap &row);
    // Stores a fresh permutation of 1..total as groups of nine; a last, shorter group is dropped.
    static QCoro::Task<> _insertNewRandomPostSerials(QString postType, int total);
    // Nine independent draws from 1..total (repeats possible).
    static QList<int> _quickPostSerials(int total);

    // A group of serials in the stored text formats.
    static xRandom fromSerials(const QList<int> &serials, qint64 id = -1);
    // The serials of `random`, in order; entries that are not integers are left out.
    QList<int> serials() const;

    bool operator==(const xRandom &) const = default;
};

// The oldest stored group of a kind, held for one shuffle page. Draws take turns
// from reading the group until its deletion is issued, which happens when the
// claim ends (not awaited), so draws in flight never get the same group and the
// deletion's journal sync does not slow down the page being read.
class xRandomClaim {
public:
    xRandomClaim() = default;
    xRandomClaim(xRandomClaim &&other) noexcept = default;
    xRandomClaim &operator=(xRandomClaim &&other) noexcept;
    ~xRandomClaim();

    std::optional<xRandom> group; // nothing when no group is stored

private:
    friend struct xRandom;
    void end();

    std::shared_ptr<Database> m_db;
    std::shared_ptr<QPromise<void>> m_turn;
};
