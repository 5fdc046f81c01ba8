// Starts the app as a child again and again and kills it (SIGKILL) at random
// moments: during the first start (the copy of the shipped content file),
// during an upgrade (the carry-over and the swap), and during the download of
// pictures kept offline (against the site simulator). After every kill the next
// start must find a sound content file, or none, and never a half-written one;
// the last start, left to finish, must end with a sound file holding every post
// of the shipped copy and every post the old file had beyond it. After every kill
// of a download, every picture the index counts as kept must be whole; the last
// start must go on and keep them all. Last, reading places are written without
// end and killed: every place must come with its read state, and none of those
// written before a kill may be gone.
//
//   ninja -C build velo_kill_test velorin && ./build/tests/velo_kill_test [kills per phase] [places]
//   (with "places", only the last phase)

#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <cstdio>
#include <optional>

namespace {

struct Check {
    bool sound = false;
    qint64 posts = -1;
};

Check inspect(const QString &path)
{
    Check out;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out.sound = qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "ok") == 0;
        sqlite3_finalize(st);
        st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM posts", -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            out.posts = sqlite3_column_int64(st, 0);
        else
            out.sound = false;
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

bool exec(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK
        && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The pictures the index counts as kept, and how many of them are not whole.
struct Kept {
    qint64 count = 0;
    qint64 broken = 0;
};

Kept inspectPictures(const QString &index, const QString &folder)
{
    Kept out;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(index).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT file FROM pictures WHERE file != ''", -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                ++out.count;
                const QString file = folder + QLatin1Char('/') + QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
                QImageReader reader(file);
                if (reader.read().isNull())
                    ++out.broken;
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

class Runner {
public:
    Runner(QString app, const QString &home) : m_app(std::move(app)), m_home(home)
    {
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("HOME"), home);
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        m_env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    QString databases() const { return m_home + QStringLiteral("/data/velorin/velorin/databases"); }
    QString contentFile() const { return databases() + QStringLiteral("/velo.db"); }

    void setStoredVersion(int version) const
    {
        QSettings prefs(m_home + QStringLiteral("/config/velorin/velorin/preferences.ini"), QSettings::IniFormat);
        prefs.setValue(QStringLiteral("database_version"), version);
    }

    QString pictureIndex() const { return databases() + QStringLiteral("/pictures.db"); }
    QString pictureFolder() const { return m_home + QStringLiteral("/data/velorin/velorin/pictures"); }

    // Keeps the posters' pictures offline, from the site at `site`.
    void choosePosters(const QString &site)
    {
        QSettings prefs(m_home + QStringLiteral("/config/velorin/velorin/preferences.ini"), QSettings::IniFormat);
        prefs.setValue(QStringLiteral("offline_picture_kinds"), QStringList{QStringLiteral("poster")});
        m_args = {QStringLiteral("--site-address"), site};
    }

    // Runs the app for `ms` and kills it.
    void runFor(int ms) const
    {
        QProcess app;
        app.setProcessEnvironment(m_env);
        app.setStandardOutputFile(QProcess::nullDevice());
        app.setStandardErrorFile(QProcess::nullDevice());
        app.start(m_app, m_args);
        app.waitForStarted();
        QThread::msleep(ms);
        app.kill();
        app.waitForFinished();
    }

private:
    QString m_app;
    QString m_home;
    QProcessEnvironment m_env;
    QStringList m_args;
};

// The reading places and their read state, as the kill test reads them back.
struct Places {
    bool sound = false;
    qint64 count = 0;
    qint64 newest = 0;
    qint64 unmatched = 0; // places whose read state was not written with them
};

Places inspectPlaces(const QString &path)
{
    Places out;
    sqlite3 *db = nullptr;
    // Read-write, as the next start opens it: a journal left by the kill is rolled back first.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out.sound = qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "ok") == 0;
        sqlite3_finalize(st);
        st = nullptr;
        const char *sql = R"(SELECT COUNT(*), COALESCE(MAX(p."read_at"), 0), COALESCE(SUM(s."post_id" IS NULL OR s."last_read_at" != p."read_at")"
                          R"( OR ABS(s."progress" - p."progress") > 1e-9 OR (p."finished" = 1 AND s."finished" != 1)), 0))"
                          R"( FROM "reading_places" p LEFT JOIN "read_state" s ON s."post_id" = p."post_id")";
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
            out.count = sqlite3_column_int64(st, 0);
            out.newest = sqlite3_column_int64(st, 1);
            out.unmatched = sqlite3_column_int64(st, 2);
        } else {
            out.sound = false;
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// Kills the place writer at random moments; returns the failures.
int killPlaceWrites(const QString &home, int kills, QRandomGenerator &rng)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    const QString file = home + QStringLiteral("/data/velorin/velorin/databases/bookmark.db");
    int failures = 0;
    Places before;
    for (int i = 0; i < kills; ++i) {
        QProcess writer;
        writer.setProcessEnvironment(env);
        writer.start(QStringLiteral(VELO_PLACE_WRITER), QStringList{});
        writer.waitForReadyRead(10000); // writing from here on
        QThread::msleep(rng.bounded(5, 400));
        writer.kill();
        writer.waitForFinished();
        const Places now = inspectPlaces(file);
        if (!now.sound || now.unmatched != 0 || now.count < before.count || now.newest < before.newest) {
            ++failures;
            std::printf("FAIL: after kill %d the places are %s, %lld without their read state, %lld places (%lld before),"
                        " newest %lld (%lld before)\n",
                        i, now.sound ? "sound" : "unsound", static_cast<long long>(now.unmatched), static_cast<long long>(now.count),
                        static_cast<long long>(before.count), static_cast<long long>(now.newest), static_cast<long long>(before.newest));
        }
        before = now;
    }
    if (before.count == 0) {
        ++failures;
        std::printf("FAIL: no place was ever written\n");
    }
    return failures;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication qapp(argc, argv);
    const int kills = argc > 1 ? QByteArray(argv[1]).toInt() : 20;
    const QString app = QStringLiteral(VELO_APP_PATH);
    const Check asset = inspect(QStringLiteral(VELO_ASSET_DB));
    QTemporaryDir home;
    Runner runner(app, home.path());
    QRandomGenerator rng(20);
    if (argc > 2 && QByteArray(argv[2]) == "places") {
        std::printf("reading places: %d kills\n", kills);
        const int failed = killPlaceWrites(home.path(), kills, rng);
        std::printf("%s: %d failure(s) in %d kills\n", failed ? "FAILED" : "passed", failed, kills);
        return failed ? 1 : 0;
    }
    int failures = 0;
    const auto expect = [&](bool ok, const QString &what) {
        if (!ok) {
            ++failures;
            std::printf("FAIL: %s\n", qPrintable(what));
        }
    };
    std::printf("first start: %d kills\n", kills);
    for (int i = 0; i < kills; ++i) {
        QDir(runner.databases()).removeRecursively();
        const int at = rng.bounded(50, 1500);
        runner.runFor(at);
        if (QFile::exists(runner.contentFile())) {
            const Check c = inspect(runner.contentFile());
            expect(c.sound && c.posts == asset.posts,
                   QStringLiteral("after a kill at %1 ms the content file is unsound or short (%2 posts of %3)")
                       .arg(at).arg(c.posts).arg(asset.posts));
        }
    }
    runner.runFor(4000);
    const Check first = inspect(runner.contentFile());
    expect(first.sound && first.posts == asset.posts, QStringLiteral("a full first start left an unsound file"));

    std::printf("upgrade: %d kills\n", kills);
    // A file an older build left, with posts the shipped copy lacks.
    const qint64 extra = 25;
    if (!exec(runner.contentFile(),
              "BEGIN; INSERT INTO posts (ID, post_date, post_modified, post_title, post_name, post_type, post_author,"
              " post_serial, post_estimated, post_content) SELECT 8000000 + ID, post_date, post_modified, post_title,"
              " post_name || '-kept', post_type, post_author, post_serial, post_estimated, post_content FROM posts"
              " ORDER BY ID LIMIT 25; COMMIT;")) {
        std::printf("cannot prepare the old file\n");
        return 2;
    }
    for (int i = 0; i < kills; ++i) {
        runner.setStoredVersion(2);
        const int at = rng.bounded(50, 3000);
        runner.runFor(at);
        const Check c = inspect(runner.contentFile());
        expect(c.sound && c.posts >= asset.posts,
               QStringLiteral("after a kill at %1 ms of an upgrade the content file is unsound or short (%2 posts)")
                   .arg(at).arg(c.posts));
        if (c.posts == asset.posts) // swapped in without the kept posts: they would be lost
            expect(false, QStringLiteral("after a kill at %1 ms the kept posts are gone").arg(at));
    }
    runner.setStoredVersion(2);
    runner.runFor(8000);
    const Check last = inspect(runner.contentFile());
    expect(last.sound && last.posts == asset.posts + extra,
           QStringLiteral("a full upgrade left %1 posts, %2 expected").arg(last.posts).arg(asset.posts + extra));

    std::printf("pictures: %d kills\n", kills);
    QProcess sim;
    sim.start(QStringLiteral(VELO_SITE_SIM), {QStringLiteral("--db"), QStringLiteral(VELO_ASSET_DB), QStringLiteral("--port"),
                                              QStringLiteral("0"), QStringLiteral("--exit-with-stdin")});
    sim.waitForStarted();
    QByteArray port;
    while (!port.contains('\n') && sim.waitForReadyRead(10000))
        port += sim.readAllStandardOutput();
    runner.choosePosters(QStringLiteral("http://127.0.0.1:") + QString::fromLatin1(port.trimmed()));
    qint64 posters = 0;
    {
        sqlite3 *db = nullptr;
        sqlite3_stmt *st = nullptr;
        sqlite3_open_v2(VELO_ASSET_DB, &db, SQLITE_OPEN_READONLY, nullptr);
        if (sqlite3_prepare_v2(db, "SELECT COUNT(DISTINCT thumbnail_url) FROM posts WHERE post_type = 'poster'", -1, &st,
                               nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            posters = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    for (int i = 0; i < kills; ++i) {
        const int at = rng.bounded(1500, 6000);
        runner.runFor(at);
        const Kept k = inspectPictures(runner.pictureIndex(), runner.pictureFolder());
        expect(k.broken == 0, QStringLiteral("after a kill at %1 ms, %2 of %3 kept pictures are not whole")
                                  .arg(at).arg(k.broken).arg(k.count));
    }
    // Left to run, the download goes on and ends with every poster kept.
    Kept all;
    for (int i = 0; i < 30 && all.count < posters; ++i) {
        runner.runFor(10000);
        all = inspectPictures(runner.pictureIndex(), runner.pictureFolder());
    }
    expect(all.count == posters && all.broken == 0,
           QStringLiteral("the download kept %1 of %2 posters' pictures (%3 not whole)").arg(all.count).arg(posters).arg(all.broken));
    sim.closeWriteChannel();
    sim.waitForFinished(5000);

    std::printf("reading places: %d kills\n", kills);
    failures += killPlaceWrites(home.path(), kills, rng);
    std::printf("%s: %d failure(s) in %d kills\n", failures ? "FAILED" : "passed", failures, 4 * kills);
    return failures ? 1 : 0;
}
