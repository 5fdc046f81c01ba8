// Checks the generated small content database against the rules the app
// relies on. The full database is built by the same code, so what holds
// here holds there; it is left out to keep the test quick.

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <sqlite3.h>

#include <algorithm>

#ifndef VELO_SMALL_ASSET_DB
#error "VELO_SMALL_ASSET_DB must name the small content database"
#endif

using Rows = QList<QStringList>;

// Opens one SQLite database read-only and tests its posts, users and meta rows with queries. The
// handle db_ is opened before the first test and closed after the last, and the tests share it
// through query(), which returns rows as text and leaves the message of a failure in error_. Rules
// that SQL can state alone are rows of holds_data(), each a query that must find nothing. Rules
// that need regular expressions or grouping load rows first and are checked in C++.
class TstContentAsset : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void holds_data();
    void holds();
    void kindPresent_data();
    void kindPresent();
    void demoIdsPresent();
    void serialsFollowDates_data();
    void serialsFollowDates();
    void numberedKindsUseSerial_data();
    void numberedKindsUseSerial();
    void episodesFollowTheirSeries();
    void siteLinksResolve();

private:
    bool query(const char *sql, Rows &out, const QString &arg = {});

    sqlite3 *db_ = nullptr;
    QString error_;
};

// Qt Test runs this before the other tests and skips them if it fails, so they can use db_ without
// testing it.
void TstContentAsset::initTestCase()
{
    // Checked before opening, so that a database that was not built is reported by its path and
    // not as a bare SQLite error code.
    QVERIFY2(QFile::exists(QStringLiteral(VELO_SMALL_ASSET_DB)), VELO_SMALL_ASSET_DB " was not generated");
    QCOMPARE(sqlite3_open_v2(VELO_SMALL_ASSET_DB, &db_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
}

void TstContentAsset::cleanupTestCase()
{
    // SQLite refuses to close a connection that still has open statements. query() finalizes its
    // statement before it returns, so none is left here.
    sqlite3_close(db_);
    db_ = nullptr;
}

// Runs one statement and returns true only if it ran to its end. On false, error_ holds the
// message and out may hold the rows read before the failure. error_ is not cleared on success, so
// read it only after a false result.
bool TstContentAsset::query(const char *sql, Rows &out, const QString &arg)
{
    out.clear();
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) {
        error_ = QString::fromUtf8(sqlite3_errmsg(db_));
        return false;
    }
    // The default argument is a null string, which means there is no ?1 to bind. An empty but
    // non-null string is still bound as a value.
    if (!arg.isNull()) {
        const QByteArray utf8 = arg.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy. It is needed because utf8 is destroyed
        // at the end of this block, before the first step reads the value.
        sqlite3_bind_text(s, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        QStringList row;
        // Every column is read as text, so numbers arrive as decimal strings that callers convert,
        // and an SQL NULL becomes an empty string.
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, c)));
        out << row;
    }
    if (rc != SQLITE_DONE)
        error_ = QString::fromUtf8(sqlite3_errmsg(db_));
    sqlite3_finalize(s);
    return rc == SQLITE_DONE;
}

// Each row is a query that lists what breaks a rule; it must list nothing.
void TstContentAsset::holds_data()
{
    QTest::addColumn<QByteArray>("violations");
    QTest::newRow("every writer exists")
        << QByteArray("SELECT ID, post_author FROM posts WHERE post_author NOT IN (SELECT ID FROM users)");
    // datetime() returns the normal "YYYY-MM-DD HH:MM:SS" form, or NULL for text it can't read.
    // "2021-03-05" comes back with " 00:00:00" added and so differs. IS NOT is used because <>
    // against NULL would yield NULL and let unreadable dates through.
    QTest::newRow("dates are valid timestamps")
        << QByteArray("SELECT ID, post_date, post_modified FROM posts"
                      " WHERE datetime(post_date) IS NOT post_date OR datetime(post_modified) IS NOT post_modified");
    // serialsFollowDates() numbers posts by date, and two equal dates would leave their order
    // undefined.
    QTest::newRow("dates are unique")
        << QByteArray("SELECT post_date FROM posts GROUP BY post_date HAVING COUNT(*) > 1");
    // Comparing as text gives the order in time because the timestamps have a fixed width, as
    // checked above.
    QTest::newRow("modified is not before published")
        << QByteArray("SELECT ID FROM posts WHERE post_modified < post_date");
    QTest::newRow("slugs are unique within a kind")
        << QByteArray("SELECT post_type, post_name FROM posts GROUP BY 1, 2 HAVING COUNT(*) > 1");
    // The first pattern finds any character outside a-z, 0-9 and the hyphen; the others find a
    // doubled, leading or trailing hyphen, as in "a--b", "-a" and "a-".
    QTest::newRow("slugs are ASCII words")
        << QByteArray("SELECT ID, post_name FROM posts WHERE post_name = '' OR post_name GLOB '*[^a-z0-9-]*'"
                      " OR post_name GLOB '*--*' OR post_name GLOB '-*' OR post_name GLOB '*-'");
    // Words are counted by their spaces: the length minus the length without spaces. "a b c" gives
    // 5 - 3 = 2 spaces, thus three words, so 2 to 8 spaces stand for three to nine words.
    QTest::newRow("titles are three to nine words")
        << QByteArray("SELECT ID, post_title FROM posts WHERE post_type NOT IN ('poster', 'gallery') AND"
                      " (length(post_title) - length(replace(post_title, ' ', '')) NOT BETWEEN 2 AND 8"
                      ")");
    // In LIKE each underscore matches one character, so ____/__ takes a folder pair shaped like
    // 2021/03.
    QTest::newRow("posters and galleries have thumbnails")
        << QByteArray("SELECT ID FROM posts WHERE post_type IN ('poster', 'gallery')"
                      " AND thumbnail_url NOT LIKE 'http%/wp-content/uploads/____/__/%.jpg'");
    QTest::newRow("page serials are 0 or 1")
        << QByteArray("SELECT ID FROM posts WHERE post_type = 'page' AND post_serial NOT IN (0, 1)");
    QTest::newRow("meta rows belong to posts")
        << QByteArray("SELECT post_ID FROM postmeta WHERE post_ID NOT IN (SELECT ID FROM posts)");
    // A rule that something must exist is turned round to fit the table: the query yields the row
    // 'missing' only when no such post is found.
    QTest::newRow("links page exists")
        << QByteArray("SELECT 'missing' WHERE NOT EXISTS"
                      " (SELECT 1 FROM posts WHERE post_type = 'page' AND post_name = 'links' AND post_content LIKE '%<a href=%')");
    QTest::newRow("placeholder writer owns posts")
        << QByteArray("SELECT 'missing' WHERE NOT EXISTS"
                      " (SELECT 1 FROM users u JOIN posts p ON p.post_author = u.ID WHERE u.user_nicename = 'not-found')");
    QTest::newRow("some writer owns no posts")
        << QByteArray("SELECT 'missing' WHERE NOT EXISTS"
                      " (SELECT 1 FROM users u WHERE NOT EXISTS (SELECT 1 FROM posts p WHERE p.post_author = u.ID))");
    // The cast makes length() count bytes; on text it counts characters. Bengali letters take
    // three bytes each in UTF-8, so 45000 bytes may be only 15000 letters.
    QTest::newRow("a body of about 50 KB")
        << QByteArray("SELECT 'missing' WHERE NOT EXISTS"
                      " (SELECT 1 FROM posts WHERE length(CAST(post_content AS BLOB)) BETWEEN 45000 AND 60000)");
}

void TstContentAsset::holds()
{
    QFETCH(QByteArray, violations);
    Rows rows;
    QVERIFY2(query(violations.constData(), rows), qPrintable(error_));
    // value(0) gives an empty list when there are no rows, so the message can be built in that
    // case too.
    QVERIFY2(rows.isEmpty(), qPrintable(QStringLiteral("%1 offending rows, first: %2")
                                            .arg(rows.size())
                                            .arg(rows.value(0).join(QLatin1Char('|')))));
}

void TstContentAsset::kindPresent_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("atLeast");
    QTest::newRow("post") << QStringLiteral("post") << 20;
    QTest::newRow("poem") << QStringLiteral("poem") << 10;
    QTest::newRow("poster") << QStringLiteral("poster") << 1;
    QTest::newRow("gallery") << QStringLiteral("gallery") << 1;
    QTest::newRow("history") << QStringLiteral("history") << 1;
    QTest::newRow("pearl") << QStringLiteral("pearl") << 1;
    // The minimum of two series and six episodes agrees with episodesFollowTheirSeries(), which
    // wants at least two series of at least three episodes.
    QTest::newRow("series") << QStringLiteral("series") << 2;
    QTest::newRow("episode") << QStringLiteral("episode") << 6;
    QTest::newRow("parenting") << QStringLiteral("parenting") << 1;
    QTest::newRow("drive") << QStringLiteral("drive") << 1;
    QTest::newRow("page") << QStringLiteral("page") << 1;
}

void TstContentAsset::kindPresent()
{
    QFETCH(QString, kind);
    QFETCH(int, atLeast);
    Rows rows;
    QVERIFY2(query("SELECT COUNT(*) FROM posts WHERE post_type = ?1", rows, kind), qPrintable(error_));
    // COUNT(*) without GROUP BY returns one row even for a kind that does not occur, so at(0) has
    // a value to read.
    QVERIFY2(rows.at(0).at(0).toInt() >= atLeast, qPrintable(rows.at(0).at(0)));
}

void TstContentAsset::demoIdsPresent()
{
    // The demo bookmark folders shipped with the app point at these.
    static constexpr int kDemoIds[] = {182, 231, 285, 174, 290, 3108, 226, 165, 6920, 227, 4818, 199,
                                       239, 198, 3823, 5020, 250, 4865, 4620, 169, 4846, 3845, 278, 153,
                                       280, 267, 214, 4154, 281, 161, 5349, 159, 5228, 192};
    Rows rows;
    // Pages are left out, so a demo id that belongs to a page counts as absent.
    QVERIFY2(query("SELECT ID FROM posts WHERE post_type <> 'page'", rows), qPrintable(error_));
    QSet<int> ids;
    for (const auto &row : rows)
        ids.insert(row.at(0).toInt());
    for (const int id : kDemoIds)
        QVERIFY2(ids.contains(id), qPrintable(QString::number(id)));
}

void TstContentAsset::serialsFollowDates_data()
{
    QTest::addColumn<QString>("kind");
    // Episodes and pages are not listed because their serials follow other rules: episodes are
    // numbered in a range per series, and pages hold 0 or 1.
    for (const char *kind : {"post", "history", "pearl", "parenting", "poem", "drive", "poster", "gallery", "series"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void TstContentAsset::serialsFollowDates()
{
    QFETCH(QString, kind);
    Rows rows;
    // The inner query numbers the posts of one kind from 1 by date, and the outer one keeps those
    // whose serial differs. It is nested because SQL does not allow a window function in WHERE.
    // Serials 1, 3, 2 in date order would list the last two posts.
    QVERIFY2(query("SELECT ID, post_serial, rn FROM (SELECT ID, post_serial,"
                   " ROW_NUMBER() OVER (ORDER BY post_date) AS rn FROM posts WHERE post_type = ?1)"
                   " WHERE post_serial <> rn",
                   rows, kind),
             qPrintable(error_));
    QVERIFY2(rows.isEmpty(), qPrintable(rows.value(0).join(QLatin1Char('|'))));
}

void TstContentAsset::numberedKindsUseSerial_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("gallery") << QStringLiteral("gallery");
    QTest::newRow("poster") << QStringLiteral("poster");
}

void TstContentAsset::numberedKindsUseSerial()
{
    QFETCH(QString, kind);
    Rows rows;
    QVERIFY2(query("SELECT post_serial, post_title, post_name FROM posts WHERE post_type = ?1", rows, kind),
             qPrintable(error_));
    // Without this, a kind with no posts would pass the loop below unchecked.
    QVERIFY(!rows.isEmpty());
    for (const auto &row : rows) {
        QString bengali = row.at(0);
        // The Bengali digits follow one another from U+09E6, so adding a digit's value gives its
        // counterpart: serial 12 must have the title "১২" and the slug "12". The loop changes a
        // copy, which leaves row.at(0) in ASCII for the slug check.
        for (QChar &c : bengali)
            c = QChar(char16_t(0x09E6 + c.digitValue()));
        QCOMPARE(row.at(1), bengali);
        QCOMPARE(row.at(2), row.at(0));
    }
}

// Groups the episodes by the series slug in their meta text, then checks that each group is
// numbered without gaps and that no two groups share serials.
void TstContentAsset::episodesFollowTheirSeries()
{
    Rows seriesRows;
    QVERIFY2(query("SELECT post_name FROM posts WHERE post_type = 'series'", seriesRows), qPrintable(error_));
    QSet<QString> seriesSlugs;
    for (const auto &row : seriesRows)
        seriesSlugs.insert(row.at(0));

    Rows episodes;
    // The left join keeps an episode that has no meta row and gives it an empty text, so it fails
    // the match below by name. An inner join would drop it unseen.
    QVERIFY2(query("SELECT e.post_name, e.post_serial, COALESCE(m.meta_stringyfied, '') FROM posts e"
                   " LEFT JOIN postmeta m ON m.post_ID = e.ID WHERE e.post_type = 'episode'",
                   episodes),
             qPrintable(error_));
    // Captures up to the next semicolon or the end: "series_slug=abc;x=1" gives "abc".
    static const QRegularExpression slugInMeta(QStringLiteral("series_slug=([^;]*)"));
    QMap<QString, QList<QPair<int, QString>>> bySeries; // slug -> (serial, episode slug)
    for (const auto &row : episodes) {
        const auto match = slugInMeta.match(row.at(2));
        QVERIFY2(match.hasMatch(), qPrintable(row.at(0)));
        const QString slug = match.captured(1);
        QVERIFY2(seriesSlugs.contains(slug), qPrintable(slug));
        bySeries[slug] << qMakePair(row.at(1).toInt(), row.at(0));
    }
    QVERIFY(bySeries.size() >= 2);

    QList<QPair<int, int>> ranges;
    static const QRegularExpression digits(QStringLiteral("[0-9]"));
    for (auto it = bySeries.begin(); it != bySeries.end(); ++it) {
        auto &list = it.value();
        // Pairs sort by their first member, the serial, which was converted to int so that 9 comes
        // before 10.
        std::sort(list.begin(), list.end());
        QVERIFY2(list.size() >= 3 && list.size() <= 25, qPrintable(it.key()));
        // The base is the number before the group's first serial. For serials 41, 42, 43 it is 40,
        // so episode k must have serial 40 + k and a slug ending in "-k".
        const int base = list.first().first - 1;
        const QString stripped = QString(list.first().second).remove(digits);
        for (int k = 1; k <= list.size(); ++k) {
            QCOMPARE(list.at(k - 1).first, base + k);
            QCOMPARE(list.at(k - 1).second, it.key() + QLatin1Char('-') + QString::number(k));
            QCOMPARE(QString(list.at(k - 1).second).remove(digits), stripped);
        }
        ranges << qMakePair(base + 1, base + int(list.size()));
    }
    // Once sorted by first serial, it is enough to compare neighbours: 1-5 then 6-9 passes since 5
    // < 6, while 1-6 then 6-9 fails.
    std::sort(ranges.begin(), ranges.end());
    for (qsizetype i = 1; i < ranges.size(); ++i)
        QVERIFY2(ranges.at(i - 1).second < ranges.at(i).first, "episode serial ranges overlap");

    // Slug matching must not confuse a series with one whose slug extends it.
    bool prefixPair = false;
    // This is a demand on the data: it must contain two series with episodes, one slug beginning
    // with the other, such as "abc" and "abc-x". Otherwise code that matches slugs by prefix would
    // never meet the hard case.
    for (const QString &a : seriesSlugs) {
        for (const QString &b : seriesSlugs)
            prefixPair = prefixPair || (a != b && b.startsWith(a) && bySeries.contains(a) && bySeries.contains(b));
    }
    QVERIFY(prefixPair);
}

void TstContentAsset::siteLinksResolve()
{
    Rows posts;
    QVERIFY2(query("SELECT ID, post_type, post_name FROM posts", posts), qPrintable(error_));
    QSet<QString> ids;
    QSet<QString> kinds;
    QSet<QString> slugs;
    for (const auto &row : posts) {
        ids.insert(row.at(0));
        kinds.insert(row.at(1));
        // Joined as kind/slug, the same shape as a link's path, because a slug is unique only
        // within its kind.
        slugs.insert(row.at(1) + QLatin1Char('/') + row.at(2));
    }

    Rows bodies;
    QVERIFY2(query("SELECT ID, post_content FROM posts", bodies), qPrintable(error_));
    // The first capture is the scheme and host, the second the path without its leading slash,
    // which is the form the two patterns below expect.
    static const QRegularExpression href(QStringLiteral("href=\"(https?://[^/\"]+)/([^\"]*)\""));
    static const QRegularExpression byId(QStringLiteral("^id/([0-9]+)/?$"));
    // The closing slash is required here but optional after an id. "poem/abc/" matches as kind
    // "poem" and slug "abc"; a path with a further part does not.
    static const QRegularExpression byName(QStringLiteral("^([a-z]+)/([^/]+)/$"));
    QSet<QString> siteHosts;
    int idLinks = 0;
    int nameLinks = 0;
    for (const auto &row : bodies) {
        for (auto it = href.globalMatch(row.at(1)); it.hasNext();) {
            const auto link = it.next();
            const QString path = link.captured(2);
            // Ids are tried first. A path that fits neither form, or names an unknown kind, is
            // passed over as a link to somewhere else.
            if (const auto m = byId.match(path); m.hasMatch()) {
                QVERIFY2(ids.contains(m.captured(1)), qPrintable(row.at(0) + QLatin1String(": ") + path));
                siteHosts.insert(link.captured(1));
                ++idLinks;
            } else if (const auto n = byName.match(path); n.hasMatch() && kinds.contains(n.captured(1))) {
                QVERIFY2(slugs.contains(n.captured(1) + QLatin1Char('/') + n.captured(2)),
                         qPrintable(row.at(0) + QLatin1String(": ") + path));
                siteHosts.insert(link.captured(1));
                ++nameLinks;
            }
        }
    }
    // The two counts prove that both link forms occur, since the loop would also pass on bodies
    // without links.
    QVERIFY(idLinks > 0);
    QVERIFY(nameLinks > 0);
    // Scheme and host are compared together, so mixing http and https for one host would count as
    // two and fail.
    QCOMPARE(siteHosts.size(), 1);
}

// No widgets or windows are used, so the test runs with a core application and needs no display.
QTEST_GUILESS_MAIN(TstContentAsset)
#include "tst_content_asset.moc"
