// The SQLite wrapper on its own: values in and out, the statement cache, and
// what a failing job leaves behind.
#include "await.h"
#include "storage/database.h"

#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <limits>

namespace {
// A type of its own, so that catching it in failedJobRollsBack shows the job's own exception came
// through and not a SqliteError.
struct JobRefused : std::runtime_error {
    JobRefused() : std::runtime_error("refused") {}
};

// Walks SQLite's own list of the connection's statements: a null statement asks for the first, and
// null comes back after the last. It counts what is prepared and not yet finalized, whether or not
// it is running.
int preparedStatements(sqlite3 *handle)
{
    int n = 0;
    for (sqlite3_stmt *s = sqlite3_next_stmt(handle, nullptr); s; s = sqlite3_next_stmt(handle, s))
        ++n;
    return n;
}
} // namespace

// Qt Test calls init and cleanup around each test function and each of its data rows. The
// directory lives as long as the test object, so each test reopens the same t.db and finds
// whatever the one before left in it.
class TestCoreDatabase : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    DatabasePtr m_db;

private Q_SLOTS:
    void init()
    {
        m_db = await(Database::open(m_dir.filePath(QStringLiteral("t.db"))));
        // Needed because the file outlives the connection: without the drop, the second CREATE
        // TABLE would fail and old rows would upset the row counts.
        await(m_db->execute(QStringLiteral("DROP TABLE IF EXISTS t")));
        // v is declared without a type, so SQLite stores a value as it was bound. With a declared
        // type it could convert, and the typeof checks in bindTypes would test the column instead
        // of the binding.
        await(m_db->execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v)")));
    }

    void cleanup() { m_db.reset(); }

    void bindTypes_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("storedType");
        QTest::addColumn<QVariant>("readBack");
        QTest::newRow("int") << QVariant(42) << "integer" << QVariant(qint64(42));
        QTest::newRow("64-bit") << QVariant(qint64(1) << 60) << "integer" << QVariant(qint64(1) << 60);
        QTest::newRow("bool") << QVariant(true) << "integer" << QVariant(qint64(1));
        QTest::newRow("double") << QVariant(2.5) << "real" << QVariant(2.5);
        // 2^64 - 1 does not fit SQLite's signed 64-bit integer, so a double is expected. The
        // nearest one is 2^64, so the last digits are lost.
        QTest::newRow("unsigned beyond 64-bit signed") << QVariant(std::numeric_limits<quint64>::max()) << "real"
                                                       << QVariant(double(std::numeric_limits<quint64>::max()));
        QTest::newRow("bengali text") << QVariant(QStringLiteral("নদী ও 'quote'")) << "text"
                                      << QVariant(QStringLiteral("নদী ও 'quote'"));
        // The length 3 is given because a plain C string would end at the NUL after "a".
        QTest::newRow("blob with NUL") << QVariant(QByteArray("a\0b", 3)) << "blob" << QVariant(QByteArray("a\0b", 3));
        QTest::newRow("null") << QVariant() << "null" << QVariant();
    }

    void bindTypes()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, storedType);
        QFETCH(QVariant, readBack);
        await(m_db->execute(QStringLiteral("INSERT INTO t (id, v) VALUES (1, ?)"), {value}));
        // typeof(v) tells the storage class in the file, which the value read back alone would not
        // show.
        const Rows rows = await(m_db->rawQuery(QStringLiteral("SELECT v, typeof(v) AS ty FROM t WHERE id = ?"), {1}));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value(QStringLiteral("ty")).toString(), storedType);
        QCOMPARE(rows[0].value(QStringLiteral("v")), readBack);
    }

    // Many distinct statements: the cache stays bounded and evicted statements are
    // prepared again correctly.
    void statementCacheEviction()
    {
        auto job = m_db->run([](SqliteConnection &c) {
            qint64 sum = 0;
            int most = 0;
            // The second round asks again for texts that 299 others have followed, so with a
            // bounded cache they must be prepared anew.
            for (int round = 0; round < 2; ++round) {
                for (int i = 0; i < 300; ++i) {
                    sum += c.query(QStringLiteral("SELECT %1 AS n").arg(i)).value(0).value(QStringLiteral("n")).toLongLong();
                    // Counted after each query and inside the job, so that most holds the peak and
                    // not just the count at the end.
                    most = std::max(most, preparedStatements(c.handle()));
                }
            }
            return std::pair<qint64, int>(sum, most);
        });
        const auto [sum, most] = await(std::move(job));
        // 0 to 299 add up to 44850, twice that is 89700. A statement answering for another text
        // would change the sum.
        QCOMPARE(sum, 2 * (299 * 300 / 2));
        QVERIFY2(most <= 65, qPrintable(QString::number(most)));
    }

    // A job that fails inside a transaction leaves nothing written, and its own
    // exception reaches the awaiting coroutine.
    void failedJobRollsBack()
    {
        auto job = m_db->run([](SqliteConnection &c) {
            // The exception leaves through transaction() first, which is where the insert above
            // the throw has to be undone.
            c.transaction([&] {
                c.insert(QStringLiteral("t"), {{QStringLiteral("id"), 7}, {QStringLiteral("v"), QStringLiteral("x")}});
                throw JobRefused();
            });
        });
        QVERIFY_THROWS_EXCEPTION(JobRefused, await(std::move(job)));
        QCOMPARE(await(m_db->rawQuery(QStringLiteral("SELECT * FROM t"))).size(), 0);
        // The connection is usable afterwards (no transaction left open).
        await(m_db->insert(QStringLiteral("t"), {{QStringLiteral("id"), 8}, {QStringLiteral("v"), 1}}));
        QCOMPARE(await(m_db->rawQuery(QStringLiteral("SELECT * FROM t"))).size(), 1);
    }

    void refusedStatements_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("args");
        QTest::newRow("too few values") << "INSERT INTO t (id, v) VALUES (?, ?)" << QVariantList{1};
        QTest::newRow("too many values") << "SELECT * FROM t WHERE id = ?" << QVariantList{1, 2};
        QTest::newRow("syntax") << "SELEC 1" << QVariantList{};
        // The first pair is valid and only the second repeats the key 1, so the empty table
        // checked afterwards shows that a statement is undone whole.
        QTest::newRow("constraint") << "INSERT INTO t (id, v) VALUES (1, 1), (1, 2)" << QVariantList{};
    }

    void refusedStatements()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, args);
        QVERIFY_THROWS_EXCEPTION(SqliteError, await(m_db->execute(sql, args)));
        QCOMPARE(await(m_db->rawQuery(QStringLiteral("SELECT * FROM t"))).size(), 0);
    }

    // Keys that are not columns are refused before anything is written.
    void insertChecksColumns()
    {
        // The key holds SQL text. Had it reached the statement and dropped the table, the count
        // below would fail too.
        QVERIFY_THROWS_EXCEPTION(SqliteError, await(m_db->insert(QStringLiteral("t"), {{QStringLiteral("v); DROP TABLE t; --"), 1}})));
        QCOMPARE(await(m_db->rawQuery(QStringLiteral("SELECT count(*) AS n FROM t"))).value(0).value(QStringLiteral("n")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestCoreDatabase)
#include "tst_core_database.moc"
