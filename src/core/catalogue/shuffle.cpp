/*
 * Hands out groups of nine post serials for shuffle pages and refills the store when a kind runs
 * out. A draw waits for the draw before it, reads the oldest stored row and holds it in a claim;
 * ending the claim issues the row's deletion and then lets the next draw in. When no row is left,
 * the draw answers with quick random serials while a background coroutine stores a new
 * permutation. The turns are chained through one unlocked global future, so draws must start on
 * the same thread.
 */
#include "catalogue/shuffle.h"

#include "base/log.h"
#include "storage/connections.h"

#include <QCoroFuture>
#include <QDateTime>
#include <QPromise>
#include <QRandomGenerator>

#include <algorithm>
#include <numeric>

namespace {

QRandomGenerator clockSeededGenerator()
{
    const quint64 ms = quint64(QDateTime::currentMSecsSinceEpoch());
    // Both halves of the clock go in, since the low 32 bits alone wrap after about 49.7 days.
    const quint32 seed[2] = {quint32(ms), quint32(ms >> 32)};
    return QRandomGenerator(seed);
}

// The turn of the latest draw (see xRandomClaim).
std::optional<QFuture<void>> g_lastDraw;

// The arguments are taken by value because end() does not await this coroutine, which can outlive
// the claim that started it.
QCoro::Task<> deleteQuietly(DatabasePtr db, qint64 id)
{
    try {
        const auto deleting = [id](SqliteConnection &c) {
            return c.execute(QStringLiteral("DELETE FROM randoms WHERE id = ?"), {id});
        };
        co_await db->run(deleting);
    } catch (const std::exception &e) {
        // The group may then be served again; nothing else depends on it.
        VELO_DEBUG << "could not delete shuffle group " << id << ": " << e.what();
    }
}

QCoro::Task<> storeQuietly(QString postType, int total)
{
    try {
        co_await xRandom::_insertNewRandomPostSerials(postType, total);
    } catch (const std::exception &e) {
        // Nobody waits for the fill; the next empty draw starts another one.
        VELO_DEBUG << "could not store shuffle groups of " << postType << ": " << e.what();
    }
}

} // namespace

// The permutation is cut into groups and stored in one transaction: one journal
// sync instead of one per group, and never half a permutation on disk.
QCoro::Task<> xRandom::_insertNewRandomPostSerials(QString postType, int total)
{
    if (total < 9)
        co_return; // not one full group
    QList<int> serials(total);
    std::iota(serials.begin(), serials.end(), 1);
    QRandomGenerator generator = clockSeededGenerator();
    std::shuffle(serials.begin(), serials.end(), generator);

    QList<xRandom> groups;
    // Only full groups pass the bound: a total of 20 gives groups at 0 and 9, and the two serials
    // left over are dropped because 18 + 9 exceeds 20.
    for (qsizetype at = 0; at + 9 <= serials.size(); at += 9)
        groups << xRandom::fromSerials(serials.mid(at, 9));
    if (groups.isEmpty())
        co_return;
    // The job owns copies of the kind and the groups, so it does not depend on this coroutine's
    // locals while the database runs it.
    const auto job = [postType, groups](SqliteConnection &c) {
        c.transaction([&] {
            for (const xRandom &group : groups) {
                c.insert(QStringLiteral("randoms"), {{QStringLiteral("post_type"), postType},
                                                     {QStringLiteral("random"), group.random},
                                                     {QStringLiteral("order_by"), group.orderBy}});
            }
        });
    };
    DatabasePtr db = co_await Repo::dbBookmark();
    co_await db->run(job);
}

// A row without an id yields 0, not the -1 that marks a quick group.
xRandom xRandom::fromMap(const QVariantMap &row)
{
    xRandom group;
    group.id = row.value(QStringLiteral("id")).toLongLong();
    group.random = row.value(QStringLiteral("random")).toString();
    group.orderBy = row.value(QStringLiteral("order_by")).toString();
    return group;
}

xRandom xRandom::fromSerials(const QList<int> &serials, qint64 id)
{
    xRandom group;
    group.id = id;
    QStringList numbers;
    group.orderBy = QStringLiteral("CASE post_serial");
    // The rank is the position in the list. The text stops before the END that SQL requires, so
    // the query using it has to add that. With repeats, as in 5, 8, 5, the first WHEN wins and 5
    // sorts at rank 0.
    for (qsizetype rank = 0; rank < serials.size(); ++rank) {
        const QString serial = QString::number(serials.at(rank));
        numbers << serial;
        group.orderBy += QStringLiteral(" WHEN ") + serial + QStringLiteral(" THEN ") + QString::number(rank);
    }
    group.random = numbers.join(QStringLiteral(", "));
    return group;
}

QList<int> xRandom::serials() const
{
    QList<int> out;
    const QStringList parts = random.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        bool ok = false;
        // Trimming removes the space that fromSerials puts after each comma.
        const int serial = part.trimmed().toInt(&ok);
        if (ok)
            out << serial;
    }
    return out;
}

QList<int> xRandom::_quickPostSerials(int total)
{
    QList<int> serials;
    if (total < 1)
        return serials;
    QRandomGenerator generator = clockSeededGenerator();
    // The upper bound is exclusive, hence total + 1: a total of 3 draws from 1 to 3.
    for (int i = 0; i < 9; ++i)
        serials << int(generator.bounded(1, total + 1));
    return serials;
}

xRandomClaim &xRandomClaim::operator=(xRandomClaim &&other) noexcept
{
    if (this != &other) {
        // The claim being replaced must issue its deletion and pass on its turn before its handles
        // are overwritten.
        end();
        group = std::move(other.group);
        m_db = std::move(other.m_db);
        m_turn = std::move(other.m_turn);
    }
    return *this;
}

xRandomClaim::~xRandomClaim()
{
    end();
}

void xRandomClaim::end()
{
    // A moved-from claim has a null m_db and m_turn, so ending it deletes nothing and finishes no
    // turn, even if its group still looks set.
    if (m_db && group && group->id != -1)
        deleteQuietly(m_db, group->id); // queued before the next draw reads
    m_db.reset();
    if (m_turn)
        m_turn->finish();
    m_turn.reset();
}

QCoro::Task<xRandomClaim> xRandom::claimOldestGroup(QString postType)
{
    xRandomClaim claim;
    claim.m_turn = std::make_shared<QPromise<void>>();
    claim.m_turn->start();
    // Swapping in this draw's future before the first co_await makes a queue: a draw that starts
    // meanwhile finds this future and waits for it. If a later step throws, the claim's destructor
    // still finishes the turn.
    const std::optional<QFuture<void>> previous = std::exchange(g_lastDraw, claim.m_turn->future());
    if (previous)
        co_await *previous;

    claim.m_db = co_await Repo::dbBookmark();
    const auto reading = [postType](SqliteConnection &c) {
        return c.query(QStringLiteral("SELECT * FROM randoms WHERE post_type = ? ORDER BY id LIMIT 1"), {postType});
    };
    const Rows rows = co_await claim.m_db->run(reading);
    if (!rows.isEmpty())
        claim.group = fromMap(rows.first());
    // The claim cannot be copied; moving it out leaves the local one with nothing to end.
    co_return std::move(claim);
}

void xRandom::startFill(QString postType, int total)
{
    storeQuietly(postType, total);
}

QCoro::Task<xRandom> xRandom::postSerials(QString postType, int total)
{
    const xRandomClaim claim = co_await claimOldestGroup(postType);
    if (claim.group)
        co_return *claim.group; // its deletion is issued as the claim ends, not awaited
    if (total < 1)
        co_return xRandom{};
    // The claim is empty here, so its end only passes on the turn.
    startFill(postType, total);
    co_return fromSerials(_quickPostSerials(total));
}
