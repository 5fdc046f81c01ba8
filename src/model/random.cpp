#include "model/random.h"

#include "helper/log.h"
#include "repo/repo.h"

#include <QCoroFuture>
#include <QDateTime>
#include <QPromise>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <algorithm>
#include <numeric>

namespace {

QRandomGenerator clockSeededGenerator()
{
    const quint64 ms = quint64(QDateTime::currentMSecsSinceEpoch());
    const quint32 seed[2] = {quint32(ms), quint32(ms >> 32)};
    return QRandomGenerator(seed);
}

// Shuffle draws take turns: a draw reads the oldest group and issues its deletion
// before the next draw reads, so two requests in flight never get the same group.
std::optional<QFuture<void>> g_lastDraw;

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

// The permutation is cut into groups and stored in one transaction: one journal
// sync instead of one per group, and never half a permutation on disk.
QCoro::Task<> storePermutation(DatabasePtr db, QString postType, int total)
{
    if (total < 9)
        co_return; // not one full group
    QList<int> serials(total);
    std::iota(serials.begin(), serials.end(), 1);
    QRandomGenerator generator = clockSeededGenerator();
    std::shuffle(serials.begin(), serials.end(), generator);

    QList<xRandom> groups;
    for (qsizetype at = 0; at + 9 <= serials.size(); at += 9)
        groups << xRandom::fromSerials(serials.mid(at, 9));
    if (groups.isEmpty())
        co_return;
    const auto job = [postType, groups](SqliteConnection &c) {
        c.transaction([&] {
            for (const xRandom &group : groups) {
                c.insert(QStringLiteral("randoms"), {{QStringLiteral("post_type"), postType},
                                                     {QStringLiteral("random"), group.random},
                                                     {QStringLiteral("order_by"), group.orderBy}});
            }
        });
    };
    co_await db->run(job);
}

QCoro::Task<> storeQuietly(DatabasePtr db, QString postType, int total)
{
    try {
        co_await storePermutation(db, postType, total);
    } catch (const std::exception &e) {
        // Nobody waits for the fill; the next empty draw starts another one.
        VELO_DEBUG << "could not store shuffle groups of " << postType << ": " << e.what();
    }
}

} // namespace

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
    for (int i = 0; i < 9; ++i)
        serials << int(generator.bounded(1, total + 1));
    return serials;
}

QCoro::Task<> xRandom::_insertNewRandomPostSerials(QString postType, int total)
{
    DatabasePtr db = co_await Repo::dbBookmark();
    co_await storePermutation(db, postType, total);
}

QCoro::Task<xRandom> xRandom::postSerials(QString postType, int total)
{
    auto turn = std::make_shared<QPromise<void>>();
    turn->start();
    const std::optional<QFuture<void>> previous = std::exchange(g_lastDraw, turn->future());
    const auto endTurn = qScopeGuard([turn] { turn->finish(); });
    if (previous)
        co_await *previous;

    DatabasePtr db = co_await Repo::dbBookmark();
    const auto reading = [postType](SqliteConnection &c) {
        return c.query(QStringLiteral("SELECT * FROM randoms WHERE post_type = ? ORDER BY id LIMIT 1"), {postType});
    };
    const Rows rows = co_await db->run(reading);
    if (!rows.isEmpty()) {
        const xRandom group = fromMap(rows.first());
        deleteQuietly(db, group.id); // not awaited: the answer need not wait for the journal sync
        co_return group;
    }
    if (total < 1)
        co_return xRandom{};
    // Queued on the store's worker before this draw ends, so later draws find its groups.
    storeQuietly(db, postType, total);
    co_return fromSerials(_quickPostSerials(total));
}
