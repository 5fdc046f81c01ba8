/*
 * Answers HTTP requests for the API, the pictures and the test controls from one object, building
 * each response by hand and writing it straight to the socket. A GET for an API path is logged,
 * matched with the behaviour set for its endpoint, turned into an Answer and sent at once, later
 * or not at all. The Answer comes from a content file opened afresh for that request, unless the
 * behaviour overrides it. Pictures take a separate path with their own counters, behaviour, cache
 * and worker threads, and the answer may be delayed, dripped, cut or endless. Control requests
 * change the shared state that later requests read, and a reset puts the behaviours back.
 */
#include "site-sim.h"

#include <QHttpServerRequest>
#include <QFutureWatcher>
#include <QJsonDocument>
#include <QtConcurrent/QtConcurrentRun>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <sqlite3.h>

#include <stdexcept>

namespace {

// A read-only look at the content file for the length of one request.
class ContentFile {
public:
    // Throws if the file cannot be opened. The destructor does not run for an object whose
    // constructor threw, so the failure branch has to close the handle itself.
    explicit ContentFile(const QString &path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // SQLite normally hands back a handle even when opening fails, and the message belongs
            // to it, so the text is copied before the close.
            const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_close(m_db);
            m_db = nullptr;
            throw std::runtime_error(message.toStdString());
        }
        // If a test is writing to the file, a read waits up to five seconds for the lock before it
        // fails with an error.
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~ContentFile() { sqlite3_close(m_db); }
    // The object owns its handle; a copy would close the same one a second time.
    ContentFile(const ContentFile &) = delete;
    ContentFile &operator=(const ContentFile &) = delete;

    // Rows as JSON objects; integers stay integers, NULL becomes null.
    QList<QJsonObject> rows(const char *sql, std::optional<qint64> arg = std::nullopt)
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        // One argument at most, bound to the first placeholder. A query with a placeholder but no
        // argument would compare against NULL and match nothing.
        if (arg)
            sqlite3_bind_int64(stmt, 1, *arg);
        QList<QJsonObject> out;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            QJsonObject row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const QString name = QString::fromUtf8(sqlite3_column_name(stmt, i));
                // SQLite types belong to values, not columns, so the type is asked for in each
                // row. Text and blobs both fall to the default case and are read as UTF-8.
                switch (sqlite3_column_type(stmt, i)) {
                case SQLITE_INTEGER:
                    row.insert(name, qint64(sqlite3_column_int64(stmt, i)));
                    break;
                case SQLITE_FLOAT:
                    row.insert(name, sqlite3_column_double(stmt, i));
                    break;
                case SQLITE_NULL:
                    row.insert(name, QJsonValue::Null);
                    break;
                default:
                    row.insert(name, QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)),
                                                       sqlite3_column_bytes(stmt, i)));
                }
            }
            out.append(row);
        }
        // The statement is released before the result code is checked, so that throwing does not
        // leak it. Any code but SQLITE_DONE means the loop stopped on an error, and the rows read
        // so far are dropped rather than passed off as the full result.
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        return out;
    }

    // Every (ID, post_modified) pair in ID order.
    QList<std::pair<qint64, QString>> stamps()
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, "SELECT ID, post_modified FROM posts ORDER BY ID", -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        QList<std::pair<qint64, QString>> out;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            // A NULL post_modified comes out as an empty string here, whereas rows() would give a
            // JSON null.
            out.append({sqlite3_column_int64(stmt, 0),
                        QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)),
                                          sqlite3_column_bytes(stmt, 1))});
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        return out;
    }

private:
    sqlite3 *m_db = nullptr;
};

// A JSON string literal, in UTF-8.
QByteArray jsonString(const QString &text)
{
    QByteArray out = "\"";
    for (const char c : text.toUtf8()) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += "\\u00" + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
        } else {
            out += c;
        }
    }
    return out + '"';
}

// The compact JSON text of one value.
QByteArray jsonOf(const QJsonValue &value)
{
    // QJsonDocument holds only an array or an object at the top, so the value is wrapped in an
    // array and the two brackets are cut off again: 5 becomes [5], then 5.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

// The phrase for the status line. Tests may set any status from 100 to 599, so codes without an
// entry get a generic word: 418 is sent as "418 Status".
QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 429: return "Too Many Requests";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

QString compact(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// A tiny valid PDF naming the post.
QByteArray pdfFor(qint64 id)
{
    const QByteArray text = "Post " + QByteArray::number(id);
    // The text holds only letters, a space and a number, so it needs no escaping inside the PDF
    // string's parentheses.
    const QByteArray stream = "BT /F1 24 Tf 72 720 Td (" + text + ") Tj ET";
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is appended, since the cross-reference table must
        // point at the object's first byte. The header is 9 bytes long, so object 1 starts at 9
        // and is listed as 0000000009.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table counts one entry more than there are objects, because entry 0 is the head of the
    // free list. Each entry must be exactly 20 bytes, which is why there is a space before the
    // line break.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// The whole text must be a number that fits in 64 bits; an empty string, "12a" or an overflowing
// value gives nullopt.
std::optional<qint64> idOf(const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

// Reads a behaviour from the control request; unknown keys are refused so a typo in a
// test does not silently do nothing.
std::optional<EndpointBehaviour> behaviourFrom(const QJsonObject &o, QString *error)
{
    static const QStringList known = {QStringLiteral("status"), QStringLiteral("body"), QStringLiteral("append"),
                                      QStringLiteral("limit"), QStringLiteral("stamps"), QStringLiteral("charset"),
                                      QStringLiteral("delay_ms"), QStringLiteral("hang"), QStringLiteral("replace"),
                                      QStringLiteral("truncate")};
    for (const QString &key : o.keys()) {
        if (!known.contains(key)) {
            *error = QStringLiteral("unknown setting ") + key;
            return std::nullopt;
        }
    }
    // A key that is absent, or holds a value of the wrong type, falls back to its default, so
    // {"status": "404"} with a string still means 200. The result replaces the endpoint's earlier
    // behaviour completely: a test must send all the settings it wants together, and {} restores
    // the normal answers.
    EndpointBehaviour b;
    b.status = o.value(QStringLiteral("status")).toInt(200);
    if (o.contains(QStringLiteral("body")))
        b.body = o.value(QStringLiteral("body")).toString();
    b.append = o.value(QStringLiteral("append")).toArray();
    b.limit = o.value(QStringLiteral("limit")).toInt(-1);
    b.stamps = o.value(QStringLiteral("stamps")).toObject();
    b.charset = o.value(QStringLiteral("charset")).toString(QStringLiteral("utf-8"));
    b.delayMs = o.value(QStringLiteral("delay_ms")).toInt(0);
    b.hang = o.value(QStringLiteral("hang")).toBool(false);
    b.replace = o.value(QStringLiteral("replace")).toObject();
    b.truncate = o.value(QStringLiteral("truncate")).toInt(-1);
    if (b.status < 100 || b.status > 599) {
        *error = QStringLiteral("status out of range");
        return std::nullopt;
    }
    return b;
}

} // namespace

SiteSim::SiteSim(QString dbPath, QObject *parent) : QAbstractHttpServer(parent), m_dbPath(std::move(dbPath))
{
    // 512 MB, which is 524288 in the cache's cost unit of one KB.
    setPictureCacheBytes(512LL * 1024 * 1024);
}

// Takes effect at once as well as after the next reset, so it also overrides picture settings made
// by an earlier control request.
void SiteSim::setPictureDefaults(const PictureBehaviour &behaviour)
{
    m_pictureDefaults = behaviour;
    m_pictures = behaviour;
}

void SiteSim::setPictureCacheBytes(qint64 bytes)
{
    // Negative sizes count as zero. A cached picture costs at least 1, so with fewer than 1024
    // bytes allowed nothing is kept and pictures are made anew when asked for again. Lowering the
    // limit evicts pictures straight away.
    m_made.setMaxCost(qsizetype(std::max<qint64>(0, bytes / 1024)));
}

// These names are the keys of m_behaviour and the last part of the control address. They must
// match the names handleRequest assigns, or a behaviour would be stored and never found.
const QStringList &SiteSim::endpoints()
{
    static const QStringList names = {QStringLiteral("post_update_dates"), QStringLiteral("get_posts"),
                                      QStringLiteral("updates"), QStringLiteral("pdf")};
    return names;
}

// Takes every request as handled, including unknown paths. Control requests, pictures and 404s
// leave before the log, so m_requests holds only API calls.
bool SiteSim::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const QString path = request.url().path();
    if (path.startsWith(QLatin1String("/_control/"))) {
        send(socket, control(path, request));
        return true;
    }
    if (request.method() == QHttpServerRequest::Method::Get && SimPictures::isPicturePath(path)) {
        picture(path, socket);
        return true;
    }
    QString endpoint;
    if (path == QLatin1String("/v1/app/post_update_dates"))
        endpoint = QStringLiteral("post_update_dates");
    else if (path == QLatin1String("/v1/app/get_posts"))
        endpoint = QStringLiteral("get_posts");
    else if (path == QLatin1String("/v1/app/updates"))
        endpoint = QStringLiteral("updates");
    else if (path.startsWith(QLatin1String("/v1/pdf/")))
        endpoint = QStringLiteral("pdf");
    if (endpoint.isEmpty() || request.method() != QHttpServerRequest::Method::Get) {
        send(socket, plain(404, "not found\n"));
        return true;
    }
    const QString query = request.url().query(QUrl::FullyDecoded);
    // Logged before the behaviour is applied, so a request that hangs or fails still shows up for
    // the test.
    m_requests << (query.isEmpty() ? path : path + QLatin1Char('?') + query);

    // An endpoint with nothing set gets a default-built behaviour, which answers normally.
    const EndpointBehaviour b = m_behaviour.value(endpoint);
    if (b.hang) {
        // The socket is kept without an answer until a reset aborts it. The list holds QPointers
        // because the client may give up first and the socket be deleted.
        m_hung << socket;
        return true;
    }
    // The answer is built before the delay starts, so a delayed answer shows the content file as
    // it was when the request came in, not when it is sent.
    const Answer a = answer(endpoint, request, b);
    if (b.delayMs > 0) {
        // The client may disconnect during the wait; the guard then turns null and nothing is
        // written.
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(b.delayMs, this, [guard, a] {
            if (guard && guard->isOpen())
                send(guard, a);
        });
    } else {
        send(socket, a);
    }
    return true;
}

// Gives the same 404 as handleRequest does for unknown paths, for requests the base class passes
// here instead.
void SiteSim::missingHandler(const QHttpServerRequest &, QTcpSocket *socket)
{
    send(socket, plain(404, "not found\n"));
}

SiteSim::Answer SiteSim::control(const QString &path, const QHttpServerRequest &request)
{
    if (!request.remoteAddress().isLoopback())
        return plain(403, "control is for the local machine only\n");
    // Hung clients see their connection drop instead of getting a late answer. Generated pictures
    // stay in m_made, so a reset does not cost making them again. Answers already waiting on a
    // delay timer are not cancelled.
    if (path == QLatin1String("/_control/reset")) {
        m_behaviour.clear();
        m_requests.clear();
        for (const QPointer<QTcpSocket> &socket : std::as_const(m_hung)) {
            if (socket)
                socket->abort();
        }
        m_hung.clear();
        m_pictures = m_pictureDefaults;
        m_pictureHits.clear();
        return plain(200, "ok\n");
    }
    if (path == QLatin1String("/_control/picture-requests")) {
        QJsonObject hits;
        for (auto it = m_pictureHits.cbegin(); it != m_pictureHits.cend(); ++it)
            hits.insert(it.key(), it.value());
        return {200, "application/json", QJsonDocument(hits).toJson(QJsonDocument::Compact)};
    }
    if (path == QLatin1String("/_control/pictures")) {
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(request.body(), &parseError);
        if (parseError.error != QJsonParseError::NoError || !doc.isObject())
            return plain(400, "the body must be a JSON object\n");
        QString error;
        const std::optional<PictureBehaviour> b = PictureBehaviour::fromJson(doc.object(), &error);
        if (!b)
            return plain(400, error.toUtf8() + '\n');
        // Reached only when the whole body was accepted; a refused request leaves the current
        // settings as they were.
        m_pictures = *b;
        return plain(200, "ok\n");
    }
    if (path == QLatin1String("/_control/requests")) {
        QJsonArray list;
        for (const QString &r : std::as_const(m_requests))
            list.append(r);
        return {200, "application/json", QJsonDocument(list).toJson(QJsonDocument::Compact)};
    }
    const QString prefix = QStringLiteral("/_control/endpoint/");
    if (path.startsWith(prefix)) {
        const QString name = path.mid(prefix.size());
        if (!endpoints().contains(name))
            return plain(404, "no such endpoint\n");
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(request.body(), &parseError);
        if (parseError.error != QJsonParseError::NoError || !doc.isObject())
            return plain(400, "the body must be a JSON object\n");
        QString error;
        const std::optional<EndpointBehaviour> b = behaviourFrom(doc.object(), &error);
        if (!b)
            return plain(400, error.toUtf8() + '\n');
        m_behaviour.insert(name, *b);
        return plain(200, "ok\n");
    }
    return plain(404, "no such control\n");
}

// The order decides which setting wins. A set body is sent with whatever status is set, a bare
// status other than 200 sends a stock error, and only then is real content built. Simulated
// failures therefore come before the site parameter is checked. Errors thrown by ContentFile end
// here as a 500 carrying SQLite's message.
SiteSim::Answer SiteSim::answer(const QString &endpoint, const QHttpServerRequest &request,
                                const EndpointBehaviour &b) const
{
    const QUrlQuery query = request.query();
    try {
        // Tests whether a body was set, not whether it has text, so an empty body can be simulated
        // too.
        if (b.body)
            return text(b.status, *b.body, b);
        if (b.status != 200)
            return text(b.status, QStringLiteral("{\"error\":\"simulated\"}"), b);
        if (endpoint == QLatin1String("pdf"))
            return pdf(request.url().path().mid(int(qstrlen("/v1/pdf/"))));
        if (endpoint == QLatin1String("updates")) {
            QJsonObject o;
            o.insert(QStringLiteral("platform"), query.queryItemValue(QStringLiteral("platform")));
            o.insert(QStringLiteral("latest_version"), QStringLiteral("21"));
            o.insert(QStringLiteral("update_info"), QString());
            o.insert(QStringLiteral("should_update"), false);
            return text(200, QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)), b);
        }
        if (query.queryItemValue(QStringLiteral("site")) != QLatin1String("velo"))
            return plain(400, "unknown site\n");
        if (endpoint == QLatin1String("post_update_dates"))
            return changeList(b);
        return posts(query.queryItemValue(QStringLiteral("ids")), b);
    } catch (const std::exception &e) {
        return plain(500, QByteArray("content file: ") + e.what() + '\n');
    }
}

SiteSim::Answer SiteSim::changeList(const EndpointBehaviour &b) const
{
    // Written out directly: the list is the one answer big enough for building it
    // through QJsonObject to show in the app's timings.
    ContentFile db(m_dbPath);
    QByteArray out = "[";
    qsizetype count = 0;
    for (const auto &[id, stamp] : db.stamps()) {
        // The limit applies to the entries from the database, replaced ones included, and not to
        // the appended extras. With limit 2, five posts and one extra, the list has the two lowest
        // IDs and then the extra. A limit of 0 leaves only the extras; -1 means no limit.
        if (b.limit >= 0 && count >= b.limit)
            break;
        const QString key = QString::number(id);
        // The old count is tested and then raised, so a comma goes before each entry but the
        // first. The appended values go on with the same count, which keeps the array valid when
        // there are no posts.
        if (count++)
            out += ',';
        if (b.replace.contains(key)) {
            out += jsonOf(b.replace.value(key));
            continue;
        }
        out += "{\"i\":" + QByteArray::number(id) + ",\"p\":"
            + (b.stamps.contains(key) ? jsonOf(b.stamps.value(key)) : jsonString(stamp)) + '}';
    }
    for (const QJsonValue &extra : b.append) {
        if (count++)
            out += ',';
        out += jsonOf(extra);
    }
    out += ']';
    return text(200, QString::fromUtf8(out), b);
}

SiteSim::Answer SiteSim::posts(const QString &ids, const EndpointBehaviour &b) const
{
    // All IDs are parsed before the file is opened, so a single bad one refuses the whole request.
    // Empty parts are skipped, and an empty list gives an empty array plus any appended values.
    QList<qint64> wanted;
    for (const QString &part : ids.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const std::optional<qint64> id = idOf(part);
        if (!id)
            return plain(400, "ids must be numbers\n");
        wanted << *id;
    }
    ContentFile db(m_dbPath);
    QJsonArray list;
    // Entries follow the order asked for, and an ID asked for twice is answered twice.
    for (qint64 id : wanted) {
        // Checked before the database, so a replacement can stand in for a post that does not
        // exist. The change list differs: it replaces only IDs found in the table.
        if (b.replace.contains(QString::number(id))) {
            list.append(b.replace.value(QString::number(id)));
            continue;
        }
        // Unknown IDs are left out silently; the caller has to notice that fewer posts came back.
        const QList<QJsonObject> post = db.rows("SELECT * FROM posts WHERE ID = ?", id);
        if (post.isEmpty())
            continue;
        QJsonObject item;
        item.insert(QStringLiteral("post"), post.first());
        const QList<QJsonObject> author =
            db.rows("SELECT * FROM users WHERE ID = ?", post.first().value(QStringLiteral("post_author")).toInteger());
        // The author and post_meta keys are absent, not null, when there is no matching row.
        if (!author.isEmpty())
            item.insert(QStringLiteral("author"), author.first());
        const QList<QJsonObject> meta = db.rows("SELECT * FROM postmeta WHERE post_ID = ?", id);
        if (!meta.isEmpty())
            item.insert(QStringLiteral("post_meta"), meta.first());
        list.append(item);
    }
    for (const QJsonValue &extra : b.append)
        list.append(extra);
    return text(200, compact(list), b);
}

// Goes around text(), so charset and truncate have no effect on a generated PDF. A body or status
// set for the endpoint still applies, because answer() handles those first.
SiteSim::Answer SiteSim::pdf(const QString &id) const
{
    const std::optional<qint64> number = idOf(id);
    if (!number)
        return plain(404, "not found\n");
    ContentFile db(m_dbPath);
    if (db.rows("SELECT ID FROM posts WHERE ID = ?", *number).isEmpty())
        return plain(404, "not found\n");
    return {200, "application/pdf", pdfFor(*number)};
}

// Latin-1 is the one charset that changes the bytes, and characters outside it are lost. Any other
// name only changes the header while the body stays UTF-8, so a test can declare a charset that
// does not match. The cut comes after encoding: it counts bytes and may split a character.
SiteSim::Answer SiteSim::text(int status, const QString &body, const EndpointBehaviour &b)
{
    const QString charset = b.charset.toLower();
    Answer a;
    if (charset == QLatin1String("latin1") || charset == QLatin1String("iso-8859-1"))
        a = {status, "application/json; charset=ISO-8859-1", body.toLatin1()};
    else if (charset == QLatin1String("none"))
        a = {status, "application/json", body.toUtf8()};
    else
        a = {status, "application/json; charset=" + b.charset.toLatin1(), body.toUtf8()};
    // A cut answer, as a dropped connection leaves it (the length sent is the cut one).
    if (b.truncate >= 0 && b.truncate < a.body.size())
        a.body.truncate(b.truncate);
    return a;
}

SiteSim::Answer SiteSim::plain(int status, const QByteArray &body)
{
    return {status, "text/plain; charset=utf-8", body};
}

void SiteSim::send(QTcpSocket *socket, const Answer &a)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + reason(a.status) + "\r\n";
    out += "Content-Type: " + a.contentType + "\r\n";
    // The length is that of the body as it is now, after any cut, so the client sees a complete
    // response and can go on using the connection.
    out += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n\r\n";
    out += a.body;
    socket->write(out);
}

// Tries the cases from cheapest to dearest: a configured answer, the huge picture, the cache, then
// a worker. The behaviour is looked up once at the start, so a control request arriving during the
// making does not change answers already waiting.
void SiteSim::picture(const QString &path, QTcpSocket *socket)
{
    // Counts each request, also those that join a making in progress, so the counter shows what
    // the client asked for and not how many pictures were made.
    m_pictureHits[path] += 1;
    const PictureAnswer how = m_pictures.special(path).value_or(PictureAnswer());
    if (how.body || how.status != 200 || !how.redirect.isEmpty()) {
        sendPicture(socket, path, how.body ? how.body->toUtf8() : QByteArray(), "text/html; charset=utf-8", how);
        return;
    }
    if (path == m_pictures.huge) {
        sendPicture(socket, path, SimPictures::padded(SimPictures::kHugeBytes), "image/jpeg", how);
        return;
    }
    if (const Made *made = m_made.object(path)) {
        sendPicture(socket, path, made->bytes, made->type, how);
        return;
    }
    // Made on a worker, so that the server goes on answering meanwhile; one making
    // per address however many ask.
    auto &waiting = m_making[path];
    // Each asker keeps its own answer settings. The first one starts the worker; the others only
    // wait in the list.
    waiting.append({QPointer<QTcpSocket>(socket), how});
    if (waiting.size() > 1)
        return;
    auto *watcher = new QFutureWatcher<Made>(this);
    // Runs on the server's thread, because this is the receiver, so m_made and m_making need no
    // lock. The worker touches only its own copy of the path and its result.
    connect(watcher, &QFutureWatcher<Made>::finished, this, [this, watcher, path] {
        const Made made = watcher->result();
        watcher->deleteLater();
        // The cache takes ownership and may delete the picture at once if it is too large, so the
        // askers are served from the local copy. The added 1 keeps small pictures from being free:
        // 500 bytes cost 1, 3000 bytes cost 3.
        m_made.insert(path, new Made(made), qsizetype(made.bytes.size() / 1024 + 1));
        // Taking the list out also ends the making; a later request finds the cache or starts a
        // new one.
        for (const auto &[asker, answer] : m_making.take(path)) {
            if (asker && asker->isOpen())
                sendPicture(asker, path, made.bytes, made.type, answer);
        }
    });
    // Set only after the signal is connected, so that even a very quick making is noticed.
    watcher->setFuture(QtConcurrent::run([path] {
        Made made;
        made.bytes = SimPictures::make(path, &made.type);
        return made;
    }));
}

void SiteSim::sendPicture(QTcpSocket *socket, const QString &path, const QByteArray &bytes, const QByteArray &type,
                          const PictureAnswer &how)
{
    Q_UNUSED(path);
    // Comes before everything else, so status, redirect, delay, drip and cut do not apply to an
    // endless answer.
    if (how.endless) {
        // A picture's head, then chunks for as long as the other side reads them.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nTransfer-Encoding: chunked\r\n\r\n");
        // Chunked encoding wants the size in hex, here 10000 for 64 KB, then the data and a line
        // break. The data is up to eight bytes of the picture, filled up with x.
        const QByteArray chunk = QByteArray::number(64 * 1024, 16) + "\r\n" + bytes.left(8).leftJustified(64 * 1024, 'x')
            + "\r\n";
        QPointer<QTcpSocket> guard(socket);
        auto *timer = new QTimer(socket);
        // Tops up the queue only while less than 1 MB is unsent. Without that bound a slow reader
        // would make the buffer grow without end. The timer belongs to the socket and stops with
        // it.
        QObject::connect(timer, &QTimer::timeout, socket, [guard, chunk] {
            while (guard && guard->isOpen() && guard->bytesToWrite() < 1024 * 1024)
                guard->write(chunk);
        });
        timer->start(1);
        return;
    }
    // A redirect is sent as 302 whatever status was set.
    const int status = how.redirect.isEmpty() ? how.status : 302;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
    head += "Content-Type: " + type + "\r\n";
    head += "Content-Length: " + QByteArray::number(bytes.size()) + "\r\n";
    if (!how.retryAfter.isEmpty())
        head += "Retry-After: " + how.retryAfter.toLatin1() + "\r\n";
    if (!how.redirect.isEmpty())
        head += "Location: " + how.redirect.toUtf8() + "\r\n";
    // Unlike the cut in text(), this one still declares the full length: 5000 bytes with truncate
    // 1000 announce 5000, send 1000 and close. The client can tell that the picture is incomplete.
    const bool cut = how.truncate >= 0 && how.truncate < bytes.size();
    if (cut)
        head += "Connection: close\r\n";
    head += "\r\n";
    const QByteArray body = cut ? bytes.left(how.truncate) : bytes;
    QPointer<QTcpSocket> guard(socket);
    // Captures everything by value because it may run after this call has returned and its
    // references are gone.
    const auto write = [guard, head, body, cut, how] {
        if (!guard || !guard->isOpen())
            return;
        if (how.dripMs <= 0) {
            guard->write(head + body);
            if (cut)
                guard->disconnectFromHost();
            return;
        }
        // A drip: the head at once, then a kilobyte at a time.
        guard->write(head);
        auto *timer = new QTimer(guard);
        // The position is shared because it has to last from one tick to the next. A body of 2500
        // bytes goes out as 1024, 1024 and 452, and the third tick stops the timer. An empty body
        // takes one tick.
        auto at = std::make_shared<qsizetype>(0);
        QObject::connect(timer, &QTimer::timeout, guard, [guard, timer, body, at, cut] {
            if (!guard)
                return;
            guard->write(body.mid(*at, 1024));
            *at += 1024;
            if (*at >= body.size()) {
                timer->stop();
                timer->deleteLater();
                if (cut)
                    guard->disconnectFromHost();
            }
        });
        timer->start(how.dripMs);
    };
    // Delay and drip add up: the head waits for the delay, and the first kilobyte follows one drip
    // interval after it.
    if (how.delayMs > 0)
        QTimer::singleShot(how.delayMs, this, write);
    else
        write();
}
