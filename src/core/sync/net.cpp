/*
 * Runs the content check against the site: it resolves the API host, reads the app-update answer,
 * then takes the change list, compares its stamps with the local posts, deletes the missing ones
 * and fetches the changed ones. Each step waits for the one before, except that the post fetch is
 * started and left to finish alone, so it must handle its own failures. A SyncCheck carries stage,
 * tallies and outcome; it is held through QPointer because it may be gone after a wait. Requests
 * share one function that bounds time and size and turns trouble into exceptions, which are then
 * mapped to an outcome for the reader.
 */
#include "sync/net.h"

#include "base/log.h"
#include "base/notifier.h"
#include "base/ui-language.h"
#include "settings/const.h"
#include "settings/environment.h"
#include "settings/user-pref.h"
#include "sync/app-update.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QHostInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QPromise>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

#include <cmath>
#include <memory>

namespace {

// The time and size defaults here are what the test setters at the end restore when given zero or
// less; requests read the values in force from Environment.
constexpr int kTimeoutMs = 30000;
// However slowly a server drips, a request ends after this long.
constexpr int kDeadlineMs = 120000;
constexpr qint64 kBodyLimit = 64 * 1024 * 1024;
// A list cut short would make many local posts look missing. With 899 entries the check ends as
// Distrusted and nothing is deleted or fetched; with 900 it goes on.
constexpr int kChangeListMinimum = 900;
// Caps only the number in the toast: with 45 changed posts it says 30, yet all 45 are asked for.
constexpr qsizetype kMaxAnnounced = 30;

// True makes the comparison query the store post by post; false compares against one map of all
// stamps.
bool g_perEntry = false;
// Counts post fetches still running, which is how their end can be seen although _postUpdates does
// not wait for them.
int g_fetchesInFlight = 0;
// Counts fetches ended by an exception. A cancelled fetch or a status other than 200 does not
// count.
int g_failedFetches = 0;
bool g_keptTold = false;
// Emptied at the start of each _postUpdates and filled step by step, so after an early end the
// later fields keep their defaults.
Net::SyncReport g_report;
std::function<void(QString)> g_urlOpener;

// One manager serves every request and is owned by the application object. The QPointer turns null
// when that object is destroyed, so a later application gets a fresh manager instead of a dangling
// pointer.
QNetworkAccessManager *nam()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return manager;
}

// Look at the status before parsing: the text is empty for anything but 200.
struct HttpAnswer {
    int status = 0;
    QString text; // only for status 200
};

// The coroutine may resume from within the reply's own finished signal, where deleting it directly
// is not allowed; deleteLater waits for the event loop.
struct ReplyDeleter {
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

// The body in the charset the answer names; UTF-8 when it names none or one we
// lack, as JSON text is UTF-8 (RFC 8259) and every answer of the site is JSON.
QString decodeBody(QByteArray body, const QString &contentType)
{
    QString charset;
    const QStringList parts = contentType.split(QLatin1Char(';'));
    // Part 0 is the media type, so parameters start at 1. For example, application/json;
    // charset="utf-8" yields utf-8 with the quotes removed.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString param = parts.at(i).trimmed();
        if (param.startsWith(QLatin1String("charset="), Qt::CaseInsensitive)) {
            charset = param.mid(8).trimmed();
            if (charset.size() >= 2 && charset.startsWith(QLatin1Char('"')) && charset.endsWith(QLatin1Char('"')))
                charset = charset.mid(1, charset.size() - 2);
        }
    }
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    if (body.startsWith("\xEF\xBB\xBF")) // a byte order mark is no part of the text
        body.remove(0, 3);
    return QString::fromUtf8(body);
}

// Without a token, as when there is no check, nothing counts as cancelled.
bool isCancelled(const std::shared_ptr<const bool> &token)
{
    return token && *token;
}

// One GET. A non-200 status comes back as it is (the callers stop quietly); no answer
// at all, a timeout or a body above the limit throws NetError. The reader's Cancel on
// `check` aborts it and throws CheckCancelled.
QCoro::Task<HttpAnswer> get(QString address, QPointer<SyncCheck> check = {})
{
    // Taken before the first wait: the check may be deleted during it, while the shared flag stays
    // readable.
    const std::shared_ptr<const bool> cancelled = check ? check->cancelled() : nullptr;
    if (isCancelled(cancelled))
        throw CheckCancelled();
    QNetworkRequest request{QUrl(address)};
    request.setTransferTimeout(Environment::current().requestTimeoutMs);
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(nam()->get(request));
    QNetworkReply *raw = reply.get();
    // With the reply as context the connection ends with it, so a late Cancel cannot reach a
    // deleted reply.
    if (check)
        QObject::connect(check, &SyncCheck::cancelRequested, raw, [raw] { raw->abort(); });
    const qint64 limit = Environment::current().maxBodyBytes;
    auto tooLarge = std::make_shared<bool>(false);
    QObject::connect(raw, &QNetworkReply::downloadProgress, raw, [raw, limit, tooLarge](qint64 received, qint64 total) {
        // The total is -1 when the server names no length, so the received bytes are tested too; a
        // length announced above the limit stops the transfer early. The flag is set before the
        // abort, so further progress signals do not abort again.
        if (!*tooLarge && (received > limit || total > limit)) {
            *tooLarge = true;
            raw->abort();
        }
    });
    auto overDeadline = std::make_shared<bool>(false);
    // The transfer timeout only counts silence: this bounds the whole request.
    QTimer::singleShot(Environment::current().requestDeadlineMs, raw, [raw, overDeadline] {
        // A finished reply may still be waiting for its deletion when the timer fires; it must not
        // be marked as late.
        if (raw->isRunning()) {
            *overDeadline = true;
            raw->abort();
        }
    });
    if (!raw->isFinished())
        co_await raw;

    // An abort looks the same to the network client whatever caused it, so the flags are asked
    // before the reply's own error. The reader's cancel comes first and wins when several are set.
    if (isCancelled(cancelled))
        throw CheckCancelled();
    if (*overDeadline)
        throw NetError(QStringLiteral("no complete answer from %1 within %2 s").arg(address).arg(Environment::current().requestDeadlineMs / 1000.0));
    if (*tooLarge)
        throw NetError(QStringLiteral("answer of %1 is larger than %2 bytes").arg(address).arg(limit));
    // Qt also reports a status such as 404 as an error. Reading the status first returns it to the
    // caller instead of throwing NetError.
    const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() != 200)
        co_return HttpAnswer{status.toInt(), {}};
    if (raw->error() != QNetworkReply::NoError)
        throw NetError(raw->errorString());
    if (!status.isValid())
        throw NetError(QStringLiteral("no HTTP status from ") + address);
    const QByteArray body = raw->readAll();
    if (body.size() > limit)
        throw NetError(QStringLiteral("answer of %1 is larger than %2 bytes").arg(address).arg(limit));
    co_return HttpAnswer{200, decodeBody(body, raw->header(QNetworkRequest::ContentTypeHeader).toString())};
}

// Valid JSON that is not an array fails just like broken JSON, and `what` names the text in the
// message.
QJsonArray parseArray(const QString &text, const char *what)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        throw MalformedAnswer(QString::fromLatin1(what) + QStringLiteral(" is not a JSON array"));
    return doc.array();
}

// An integral JSON number that fits a 64-bit integer, else nothing.
std::optional<qint64> integerOf(const QJsonValue &v)
{
    if (!v.isDouble())
        return std::nullopt;
    const QVariant exact = v.toVariant(); // integers stay exact as qlonglong
    if (exact.metaType().id() == QMetaType::LongLong)
        return exact.toLongLong();
    // A whole number may still arrive as a double. The bound of 9.0e15 lies below 2^53 (about
    // 9.007e15), so the conversion is exact: 12.0 gives 12, while 12.5 gives nothing.
    const double d = v.toDouble();
    if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.0e15)
        return qint64(d);
    return std::nullopt;
}

// A table row from the site: scalars only. An object or array value makes it malformed.
QVariantMap rowOf(const QJsonObject &o, const QString &idColumn)
{
    QVariantMap row;
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QJsonValue v = it.value();
        switch (v.type()) {
        case QJsonValue::Null:
            row.insert(it.key(), QVariant());
            break;
        case QJsonValue::Bool:
            // SQLite has no boolean type, so true and false become 1 and 0.
            row.insert(it.key(), qint64(v.toBool() ? 1 : 0));
            break;
        case QJsonValue::Double:
            // Whole numbers are kept as integers and the rest as doubles: 7 goes in as an integer,
            // 7.5 as a double.
            if (const auto i = integerOf(v))
                row.insert(it.key(), *i);
            else
                row.insert(it.key(), v.toDouble());
            break;
        case QJsonValue::String:
            row.insert(it.key(), v.toString());
            break;
        default:
            throw MalformedAnswer(QStringLiteral("value of \"%1\" is not a number, text, boolean or null").arg(it.key()));
        }
    }
    // A missing id, a null, the text "12" and the number 12.5 all fail here, so each returned row
    // has a usable id.
    if (!integerOf(o.value(idColumn)))
        throw MalformedAnswer(QStringLiteral("row without an integer \"%1\"").arg(idColumn));
    return row;
}

// What a failed step means for the reader. A request that ran into the time limit
// shows as cancelled by the network client.
SyncOutcome::Result resultOf(const std::exception &e, qint64 elapsedMs = -1)
{
    // The default elapsed time of -1 means not measured; then only the message can show a timeout.
    if (dynamic_cast<const CheckCancelled *>(&e))
        return SyncOutcome::Result::Cancelled;
    if (dynamic_cast<const MalformedAnswer *>(&e))
        return SyncOutcome::Result::Malformed;
    if (dynamic_cast<const NetError *>(&e)) {
        const QString what = QString::fromUtf8(e.what());
        // With a timeout of 30000 ms, a NetError after 30100 ms counts as timed out whatever it
        // says; after 200 ms its wording decides.
        if (elapsedMs >= Environment::current().requestTimeoutMs || what.contains(QLatin1String("cancel"), Qt::CaseInsensitive)
            || what.contains(QLatin1String("timed out"), Qt::CaseInsensitive)
            || what.contains(QLatin1String("timeout"), Qt::CaseInsensitive))
            return SyncOutcome::Result::TimedOut;
        // This matches the wording of the size errors thrown by get(), so change the two together.
        if (what.contains(QLatin1String("larger than")))
            return SyncOutcome::Result::Malformed;
        return SyncOutcome::Result::NoConnection;
    }
    // Whatever is neither a network error nor a bad answer ends here, such as an exception from
    // the store.
    return SyncOutcome::Result::Failed;
}

void endCheck(const QPointer<SyncCheck> &check, SyncOutcome::Result result, const QString &detail = QString())
{
    if (check)
        check->finish(result, detail);
}

void endWithStatus(const QPointer<SyncCheck> &check, int status, const QString &address)
{
    if (!check)
        return;
    // The status goes into the tally first, so it is in place when the check finishes.
    check->tally().status = status;
    check->finish(SyncOutcome::Result::ServerError, QStringLiteral("status %1 from ").arg(status) + address);
}

// A list that lacks too many local posts deleted none of them: logged every time,
// told to the reader once a run (the next checks likely get the same list).
void holdDeletion(const QString &address, const MissingPosts &missing)
{
    Log::print(QStringLiteral("The change list of %1 lacks %2 of %3 local posts (more than %4%): none deleted.")
                   .arg(address)
                   .arg(missing.missing)
                   .arg(missing.local)
                   .arg(Methods::kMaxDeletedPercent));
    if (g_keptTold)
        return;
    g_keptTold = true;
    Notify::toast(SyncOutcome::keptText(missing.missing), 3500);
}

// One request of the check: a failure ends the check with what it means, then goes on up.
QCoro::Task<HttpAnswer> checkedGet(QString address, QPointer<SyncCheck> check)
{
    // The clock covers this one request, so that its time can be held against the request timeout.
    QElapsedTimer clock;
    clock.start();
    try {
        co_return co_await get(address, check);
    } catch (const std::exception &e) {
        endCheck(check, resultOf(e, clock.elapsed()), QString::fromUtf8(e.what()));
        throw;
    }
}

// The whole check, reporting to `check`. A cancelled check ends quietly: the reader
// asked for it.
QCoro::Task<> runCheck(bool showUpdatedMsg, QPointer<SyncCheck> check)
{
    const std::shared_ptr<const bool> cancelled = check ? check->cancelled() : nullptr;
    try {
        const bool online = co_await Net::hasInternet(showUpdatedMsg);
        // Asked before the lookup's result, so a check cancelled meanwhile is not reported as a
        // lost connection.
        if (isCancelled(cancelled))
            co_return;
        if (!online) {
            endCheck(check, SyncOutcome::Result::NoConnection, QStringLiteral("the API host did not resolve"));
            co_return;
        }
        // An exception here, such as a malformed answer, stops the check before the change list is
        // requested; a status other than 200 lets it go on.
        co_await Net::_appUpdate(check);
        if (isCancelled(cancelled))
            co_return;
        co_await Net::_postUpdates(showUpdatedMsg, check);
    } catch (const CheckCancelled &) {
        co_return;
    } catch (const std::exception &e) {
        // A failure from checkedGet has already been reported with its elapsed time. This call
        // covers the other steps: the app-update request, the parsing and the store.
        endCheck(check, resultOf(e), QString::fromUtf8(e.what()));
        throw;
    }
}

// A check nobody waits for: its failure is in its outcome (and the log).
QCoro::Task<> runCheckQuietly(bool showUpdatedMsg, QPointer<SyncCheck> check)
{
    // checkOrJoin drops the task, so an exception leaving this coroutine would reach nobody.
    try {
        co_await runCheck(showUpdatedMsg, check);
    } catch (const std::exception &e) {
        VELO_DEBUG << "content check stopped: " << QString::fromUtf8(e.what());
    }
}

} // namespace

// Starts a check of its own even when another is running, and passes failures on to the caller who
// awaits it.
QCoro::Task<> Net::checkUpdates(bool showUpdatedMsg)
{
    co_await runCheck(showUpdatedMsg, new SyncCheck);
}

SyncCheck *Net::checkOrJoin(bool showUpdatedMsg)
{
    // A caller who joins a running check gets that one as it was started; its own showUpdatedMsg
    // has no effect.
    if (SyncCheck *running = SyncCheck::running())
        return running;
    auto *check = new SyncCheck;
    runCheckQuietly(showUpdatedMsg, check);
    return check; // deleted later than now, also when it finished already
}

QCoro::Task<bool> Net::hasInternet(bool showMsg)
{
    const QString host = QUrl(Const::apiBase()).host();
    // Turns the callback of lookupHost into something that can be awaited. The callback shares
    // ownership of the promise, and finish() is what ends the wait.
    auto promise = std::make_shared<QPromise<QHostInfo>>();
    promise->start();
    QFuture<QHostInfo> lookup = promise->future();
    QHostInfo::lookupHost(host, nam(), [promise](const QHostInfo &info) {
        promise->addResult(info);
        promise->finish();
    });
    const QHostInfo info = co_await lookup;
    // A lookup can succeed with no address, so the list is tested for being empty before first()
    // is called.
    const bool resolved = info.error() == QHostInfo::NoError && !info.addresses().isEmpty()
        && !info.addresses().first().isNull();
    if (!resolved && showMsg)
        Notify::toast(QCoreApplication::translate("Net", "No internet connection!"));
    co_return resolved;
}

// Uses get() rather than checkedGet, leaving a failure to be reported by runCheck. The full answer
// text is stored, not the parsed fields. An answer that calls for no update removes an earlier
// one, while a status other than 200 leaves it in place.
QCoro::Task<> Net::_appUpdate(QPointer<SyncCheck> check)
{
    const HttpAnswer answer = co_await get(Const::urlAppUpdates(), check);
    if (answer.status != 200)
        co_return;
    const Update update = Update::fromStr(answer.text);
    QSettings &prefs = UserPref::prefs();
    if (update.requireUpdates())
        prefs.setValue(QStringLiteral("update_string"), answer.text);
    else
        prefs.remove(QStringLiteral("update_string"));
}

QCoro::Task<> Net::_postUpdates(bool showUpdatedMsg, QPointer<SyncCheck> check)
{
    // Cleared before the request, so an early end does not show the numbers of the check before.
    g_report = {};
    const std::shared_ptr<const bool> cancelled = check ? check->cancelled() : nullptr;
    const QString address = Const::urlPostUpdates();
    if (check)
        check->setStage(SyncCheck::Stage::Waiting);
    const HttpAnswer answer = co_await checkedGet(address, check);
    if (answer.status != 200) {
        endWithStatus(check, answer.status, address);
        co_return;
    }
    // The whole list is checked before anything is compared or deleted.
    const QList<ChangeEntry> entries = _parseChangeList(answer.text);
    if (entries.isEmpty()) {
        endCheck(check, SyncOutcome::Result::Distrusted, QStringLiteral("empty change list"));
        co_return;
    }

    const qsizetype n = entries.size();
    QList<qint64> allIds;
    QList<qint64> changed;
    allIds.reserve(n);
    if (check)
        check->setStage(SyncCheck::Stage::Comparing, 0, n);
    // Both branches must put every id of the list into allIds: the deletion below treats a local
    // post that is not among them as missing.
    if (g_perEntry) {
        for (const ChangeEntry &e : entries) {
            allIds.append(e.id);
            const bool upToDate = co_await Methods::isPostUpdateToDate(e.id, e.stamp);
            if (isCancelled(cancelled))
                co_return;
            if (!upToDate)
                changed.append(e.id);
            // Reports each 50 entries and at the end: a list of 120 reports at 50, 100 and 120.
            if (check && (allIds.size() % 50 == 0 || allIds.size() == n))
                check->setStage(SyncCheck::Stage::Comparing, allIds.size(), n);
        }
    } else {
        // One query loads all stamps, so the loop below never waits and needs no test for a
        // cancel.
        const QHash<qint64, QString> local = co_await Methods::postStamps();
        for (const ChangeEntry &e : entries) {
            allIds.append(e.id);
            const auto it = local.constFind(e.id);
            // Stamps are compared as text, so any difference counts, not only a newer one. With
            // local posts 1 (a) and 2 (b) and a list of 1 (a), 2 (c) and 3 (d), changed becomes 2
            // and 3.
            if (it == local.constEnd() || *it != e.stamp)
                changed.append(e.id);
        }
        if (check)
            check->setStage(SyncCheck::Stage::Comparing, n, n);
    }
    // Report and tally are set before the minimum is tested, so a list that is too short still
    // shows what it held.
    g_report.received = n;
    g_report.changedIds = changed;
    if (check) {
        check->tally().checked = n;
        check->tally().changed = changed.size();
    }

    if (n < kChangeListMinimum) {
        VELO_DEBUG << "Something wrong with " + address + " probably? Skipping update or delete.";
        endCheck(check, SyncOutcome::Result::Distrusted, QStringLiteral("%1 entries in the change list").arg(n));
        co_return;
    }
    // Cancelled while comparing: nothing deleted or fetched.
    if (isCancelled(cancelled))
        co_return;
    const MissingPosts missing = co_await Methods::deleteMissingPosts(allIds);
    g_report.deleted = missing.deleted;
    g_report.kept = missing.held ? missing.missing : 0;
    if (check) {
        check->tally().deleted = g_report.deleted;
        check->tally().kept = g_report.kept;
    }
    if (missing.held)
        holdDeletion(address, missing);
    // Cancelled while deleting: the deletion is whole, nothing is fetched.
    if (isCancelled(cancelled))
        co_return;

    // The deletion has already run, so a check that ends as up to date may still have removed
    // posts.
    if (changed.isEmpty()) {
        if (showUpdatedMsg)
            Notify::toast(QCoreApplication::translate("Net", "Every content is updated already!"));
        endCheck(check, SyncOutcome::Result::UpToDate);
        co_return;
    }
    Notify::toast(QCoreApplication::translate("Net", "Updating ") + UiLanguage::plainNumber(std::min(changed.size(), kMaxAnnounced)) +
                  QCoreApplication::translate("Net", " contents!"));
    g_report.fetchStarted = true;
    if (check)
        check->setStage(SyncCheck::Stage::Downloading, 0, changed.size());
    // The task is not awaited, so the check returns to its caller before any post is written. Ids
    // and check are passed by value because the coroutine outlives this one.
    _fetchPosts(changed, check); // the request is sent now; its answer is handled on its own
}

QList<Net::ChangeEntry> Net::_parseChangeList(const QString &text)
{
    const QJsonArray array = parseArray(text, "change list");
    QList<ChangeEntry> entries;
    entries.reserve(array.size());
    for (const QJsonValue &value : array) {
        const QJsonObject o = value.toObject();
        const std::optional<qint64> id = integerOf(o.value(QStringLiteral("i")));
        const QJsonValue stamp = o.value(QStringLiteral("p"));
        // One bad entry refuses the whole list, unlike in _parseFetchedPosts: if it were skipped,
        // its post would look missing and could be deleted.
        if (!value.isObject() || !id || !stamp.isString())
            throw MalformedAnswer(QStringLiteral("change list entry without an integer \"i\" and a text \"p\""));
        entries.append({*id, stamp.toString()});
    }
    return entries;
}

QList<FetchedPost> Net::_parseFetchedPosts(const QString &text, QStringList *problems)
{
    const QJsonArray array = parseArray(text, "post fetch answer");
    QList<FetchedPost> items;
    items.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue value = array.at(i);
        // One bad entry costs only itself: its post keeps its old stamp and is asked
        // for again by the next check.
        try {
            const QJsonObject o = value.toObject();
            const QJsonValue post = o.value(QStringLiteral("post"));
            const QJsonValue author = o.value(QStringLiteral("author"));
            const QJsonValue meta = o.value(QStringLiteral("post_meta"));
            // toObject() gives an empty object for any other type, so the types are tested on the
            // values themselves. "post_meta" may be absent, but a null there is refused.
            if (!value.isObject() || !post.isObject() || !author.isObject() || !(meta.isUndefined() || meta.isObject()))
                throw MalformedAnswer(QStringLiteral("post fetch entry without \"post\" and \"author\" objects"));
            FetchedPost item;
            item.post = rowOf(post.toObject(), QStringLiteral("ID"));
            item.author = rowOf(author.toObject(), QStringLiteral("ID"));
            if (meta.isObject())
                item.postMeta = rowOf(meta.toObject(), QStringLiteral("post_ID"));
            // Appended only after all its rows have passed, so no half-filled item gets out.
            items.append(std::move(item));
        } catch (const MalformedAnswer &e) {
            // Exactly one line for each refused entry: _fetchPosts takes the length of this list
            // as the number skipped.
            if (problems)
                *problems << QStringLiteral("entry %1: ").arg(i) + QString::fromUtf8(e.what());
        }
    }
    return items;
}

QCoro::Task<> Net::_fetchPosts(QList<qint64> ids, QPointer<SyncCheck> check)
{
    ++g_fetchesInFlight;
    QStringList numbers;
    numbers.reserve(ids.size());
    for (qint64 id : ids)
        numbers << QString::number(id);
    const qsizetype asked = ids.size();
    const std::shared_ptr<const bool> cancelled = check ? check->cancelled() : nullptr;
    try {
        // All ids go into one request, joined by commas: 4 and 9 become "4,9" at the end of the
        // address. The caller starts no fetch for an empty list.
        const QString address = Const::urlGetPosts() + numbers.join(QLatin1Char(','));
        const HttpAnswer answer = co_await checkedGet(address, check);
        if (answer.status == 200) {
            QStringList problems;
            const QList<FetchedPost> items = _parseFetchedPosts(answer.text, &problems);
            for (const QString &problem : std::as_const(problems))
                VELO_DEBUG << "post fetch answer, skipped " << problem;
            const qsizetype unread = problems.size();
            if (check) {
                check->tally().skipped = unread;
                check->setStage(SyncCheck::Stage::Writing, 0, asked);
            }
            const FetchWrite written = co_await Methods::writeFetchedPosts(
                items,
                [check, asked, unread](qsizetype done, qsizetype skipped) {
                    // The check can disappear while posts are being written; the writing then goes
                    // on without progress reports.
                    if (!check)
                        return;
                    check->tally().fetched = done;
                    // Adds the entries that could not be read to those the store skipped: 2
                    // unreadable and 1 unwritten show as 3.
                    check->tally().skipped = unread + skipped;
                    check->setStage(SyncCheck::Stage::Writing, done, asked);
                },
                [cancelled] { return isCancelled(cancelled); });
            if (written.skipped > 0)
                VELO_DEBUG << "post fetch answer, " << written.skipped << " posts not written: " << written.firstError;
            // The returned totals replace whatever the last progress call left in the tally.
            if (check) {
                check->tally().fetched = written.written;
                check->tally().skipped = unread + written.skipped;
            }
            endCheck(check, SyncOutcome::Result::Updated);
        } else {
            endWithStatus(check, answer.status, address);
        }
    } catch (const CheckCancelled &) {
        VELO_DEBUG << "post fetch cancelled";
    } catch (const std::exception &e) {
        ++g_failedFetches;
        VELO_DEBUG << "post fetch stopped: " << QString::fromUtf8(e.what());
        endCheck(check, resultOf(e), QString::fromUtf8(e.what()));
    }
    // Neither handler rethrows, so the count is lowered after a failure or a cancel too.
    --g_fetchesInFlight;
}

QString Net::pdfUrl(qint64 id)
{
    // No slash is added before the path, so the API base must end with one.
    return Const::apiBase() + QStringLiteral("v1/pdf/") + QString::number(id);
}

void Net::downloadPDF(const Post &post)
{
    const QString address = pdfUrl(post.ID);
    // An installed opener takes the place of the desktop's browser entirely.
    if (g_urlOpener) {
        g_urlOpener(address);
        return;
    }
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    // The order matters: openUrl runs only for a valid http or https address, and the same log
    // line covers a refusal and a failed opening.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || !QDesktopServices::openUrl(url))
        Log::print(QStringLiteral("Could not open ") + address);
}

// An empty function brings back opening through the desktop.
void Net::setUrlOpener(std::function<void(QString)> opener)
{
    g_urlOpener = std::move(opener);
}

// Returns a copy. It tells whether a fetch was started, not how it ended.
Net::SyncReport Net::lastReport() { return g_report; }
void Net::setTimeoutForTests(int ms) { Environment::current().requestTimeoutMs = ms > 0 ? ms : kTimeoutMs; }
void Net::setDeadlineForTests(int ms) { Environment::current().requestDeadlineMs = ms > 0 ? ms : kDeadlineMs; }
void Net::setBodyLimitForTests(qint64 bytes) { Environment::current().maxBodyBytes = bytes > 0 ? bytes : kBodyLimit; }
void Net::setPerEntryComparison(bool on) { g_perEntry = on; }
int Net::_fetchesInFlight() { return g_fetchesInFlight; }
int Net::_failedFetches() { return g_failedFetches; }
void Net::forgetKeptToldForTests()
{
    // Lets the toast about kept posts appear again within the same run.
    g_keptTold = false;
}
