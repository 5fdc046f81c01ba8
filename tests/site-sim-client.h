/*
 * Gives tests a site they can steer and a way to alter content files. SiteSimProcess starts the
 * simulator, learns its port from the first line it prints, and sends both control requests and
 * plain fetches through one blocking HTTP helper. SqlFile runs single statements on a database and
 * keeps the last error as text, and makeContentFixture uses it to enlarge a copy of an asset. The
 * simulator must be up before base() gives a usable address.
 */
#pragma once

// Shared by the sync tests and the sync benchmark: runs the site simulator as a child
// process on an ephemeral port, sets its failure modes, and edits content files.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <sqlite3.h>

#ifndef VELO_SITE_SIM
#error "VELO_SITE_SIM must name the site simulator"
#endif

// Owns the child process for as long as the object lives. A start that fails or prints no number
// in time leaves port() at 0, so check that before using base().
class SiteSimProcess {
public:
    explicit SiteSimProcess(const QString &dbPath, const QStringList &extraArgs = {})
    {
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QStringLiteral(VELO_SITE_SIM),
                        QStringList{QStringLiteral("--db"), dbPath, QStringLiteral("--port"), QStringLiteral("0"),
                                    QStringLiteral("--exit-with-stdin")}
                            + extraArgs);
        if (!m_process.waitForStarted(10000))
            return;
        QByteArray line;
        QElapsedTimer clock;
        clock.start();
        // Output can come in parts, so it is gathered until a full line is there; ten seconds or
        // the child's exit also end the wait.
        while (!line.contains('\n') && clock.elapsed() < 10000 && m_process.state() == QProcess::Running) {
            m_process.waitForReadyRead(200);
            line += m_process.readAllStandardOutput();
        }
        m_port = quint16(line.trimmed().toUInt());
    }

    // Closing the input asks the child to leave; after five seconds it is killed, so it does not
    // outlive the test.
    ~SiteSimProcess()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel(); // the simulator leaves when its input closes
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    quint16 port() const { return m_port; }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }

    // Sets how one endpoint ("post_update_dates", "get_posts", "updates", "pdf") answers.
    bool configure(const QString &endpoint, const QJsonObject &behaviour)
    {
        return call("POST", QStringLiteral("_control/endpoint/") + endpoint,
                    QJsonDocument(behaviour).toJson(QJsonDocument::Compact))
            .has_value();
    }
    bool reset() { return call("POST", QStringLiteral("_control/reset")).has_value(); }
    // Sets how the pictures answer (POST /_control/pictures).
    bool configurePictures(const QJsonObject &behaviour)
    {
        return call("POST", QStringLiteral("_control/pictures"), QJsonDocument(behaviour).toJson(QJsonDocument::Compact))
            .has_value();
    }
    // Picture path -> how many times it was asked for since the last reset.
    QHash<QString, int> pictureHits()
    {
        // A failed call also gives an empty map, the same as no picture requests at all.
        QHash<QString, int> out;
        if (const auto body = call("GET", QStringLiteral("_control/picture-requests"))) {
            const QJsonObject o = QJsonDocument::fromJson(*body).object();
            for (auto it = o.begin(); it != o.end(); ++it)
                out.insert(it.key(), it.value().toInt());
        }
        return out;
    }

    // Every API request received since the last reset, as "path?query".
    QStringList requests()
    {
        QStringList out;
        const auto body = call("GET", QStringLiteral("_control/requests"));
        if (body) {
            for (const QJsonValue &v : QJsonDocument::fromJson(*body).array())
                out << v.toString();
        }
        return out;
    }
    // The ID lists of the post fetches received, in order.
    QList<QList<qint64>> fetchedIdLists()
    {
        QList<QList<qint64>> lists;
        for (const QString &r : requests()) {
            if (!r.startsWith(QLatin1String("/v1/app/get_posts?")))
                continue;
            QList<qint64> ids;
            // For example, "/v1/app/get_posts?ids=3,7" adds the list 3, 7. A fetch without IDs
            // adds an empty list, so the outer list still has one entry per fetch.
            const QString value = QUrlQuery(r.mid(r.indexOf(QLatin1Char('?')) + 1)).queryItemValue(QStringLiteral("ids"));
            for (const QString &part : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
                ids << part.toLongLong();
            lists << ids;
        }
        return lists;
    }
    // Fetches an address of the simulator; nothing when it did not answer with 200.
    std::optional<QByteArray> get(const QString &relative) { return call("GET", relative); }

private:
    // Blocks the caller on a local event loop, so the thread's other events keep running
    // meanwhile. An empty answer body still counts as success, which is why callers test
    // has_value() and not the bytes.
    std::optional<QByteArray> call(const QByteArray &verb, const QString &relative, const QByteArray &body = {})
    {
        QNetworkAccessManager manager;
        QNetworkRequest request(QUrl(base() + relative));
        request.setTransferTimeout(10000);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply *reply = manager.sendCustomRequest(request, verb, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // A backstop behind the 10 second transfer timeout: the loop ends even if finished never
        // comes, and the result is then empty.
        QTimer::singleShot(15000, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        std::optional<QByteArray> out;
        if (reply->isFinished() && reply->error() == QNetworkReply::NoError)
            out = reply->readAll();
        delete reply;
        return out;
    }

    QProcess m_process;
    quint16 m_port = 0;
};

// Direct access to a content file, as the site's side (or a test) edits it.
class SqlFile {
public:
    explicit SqlFile(const QString &path)
    {
        // Without the create flag a missing file is an error instead of a new empty database.
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        // Waits up to five seconds for a lock held by another connection before a statement fails
        // as busy.
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~SqlFile() { sqlite3_close(m_db); }
    // A copy would close the same handle a second time.
    SqlFile(const SqlFile &) = delete;
    SqlFile &operator=(const SqlFile &) = delete;

    // Runs one statement with text arguments; returns its rows as text (NULL as a null QString).
    QList<QStringList> rows(const QString &sql, const QStringList &args = {})
    {
        // Rows read before a failure are still returned, so an error shows only in error(). A
        // success does not clear an earlier error.
        QList<QStringList> out;
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db)) + QStringLiteral(" in ") + sql;
            return out;
        }
        for (int i = 0; i < args.size(); ++i) {
            const QByteArray utf8 = args.at(i).toUtf8();
            // Parameters count from 1. SQLite must take its own copy, as `utf8` is gone at the end
            // of each pass while the statement runs later.
            sqlite3_bind_text(stmt, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
                row << (text ? QString::fromUtf8(text) : QString());
            }
            out << row;
        }
        if (rc != SQLITE_DONE)
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db)) + QStringLiteral(" in ") + sql;
        sqlite3_finalize(stmt);
        return out;
    }
    bool exec(const QString &sql, const QStringList &args = {})
    {
        // rows() only ever sets the error, so without this an old failure would make each later
        // exec() report false.
        m_error.clear();
        rows(sql, args);
        return m_error.isEmpty();
    }
    QString value(const QString &sql, const QStringList &args = {})
    {
        const QList<QStringList> r = rows(sql, args);
        // No row and a NULL value both come back as a null string.
        return r.isEmpty() || r.first().isEmpty() ? QString() : r.first().first();
    }
    QString error() const { return m_error; }

private:
    sqlite3 *m_db = nullptr;
    QString m_error;
};

// A content file with `totalPosts` posts: the given asset plus synthetic posts of kind
// "post" written after every real one (the sync distrusts change lists under 900).
inline bool makeContentFixture(const QString &asset, const QString &target, int totalPosts)
{
    // QFile::copy refuses to overwrite an existing target.
    QFile::remove(target);
    if (!QFile::copy(asset, target))
        return false;
    // The copy takes over the asset's permissions; a read-only asset would otherwise give a file
    // that can't be edited.
    QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    SqlFile db(target);
    const int have = db.value(QStringLiteral("SELECT COUNT(*) FROM posts")).toInt();
    const qint64 firstId = db.value(QStringLiteral("SELECT MAX(ID) FROM posts")).toLongLong() + 1;
    const QString author = db.value(QStringLiteral("SELECT MIN(ID) FROM users"));
    // One transaction spares a disk sync per post. After a failed insert nothing is committed, and
    // closing the database rolls the rest back.
    bool ok = db.exec(QStringLiteral("BEGIN"));
    for (int i = 0; ok && i < totalPosts - have; ++i) {
        // One minute per post, with the month moving on after 1440 posts: i = 1505 gives
        // 2030-02-01 01:05:00. Stamps repeat after 12 * 1440 = 17280 posts.
        const QString stamp = QStringLiteral("2030-%1-01 %2:%3:00")
                                  .arg(1 + i / 1440 % 12, 2, 10, QLatin1Char('0'))
                                  .arg(i / 60 % 24, 2, 10, QLatin1Char('0'))
                                  .arg(i % 60, 2, 10, QLatin1Char('0'));
        ok = db.exec(QStringLiteral("INSERT INTO posts (ID, post_date, post_modified, post_title, post_name, post_type, "
                                    "post_author, post_serial, post_estimated, thumbnail_url, original_content_link, "
                                    "post_content) VALUES (?, ?, ?, ?, ?, 'post', ?, 0, 1, '', '', ?)"),
                     {QString::number(firstId + i), stamp, stamp,
                      QStringLiteral("Synthetic %1").arg(i), QStringLiteral("synthetic-%1").arg(i), author,
                      QStringLiteral("<p>%1</p>").arg(i)});
    }
    return ok && db.exec(QStringLiteral("COMMIT"));
}
