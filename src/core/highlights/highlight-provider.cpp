/*
 * Keeps the stored highlights in memory for the interface and carries changes between the two. A
 * change goes to the store first and reaches m_all only once the write has succeeded; touch() then
 * raises the revision and emits changed(). The work runs in coroutines, and the object may be gone
 * after an await, so a QPointer is tested before members are used again. An import merges into the
 * store, reloads the list and starts checkAll(), which compares modification stamps and hands the
 * posts that differ to checkPost() to have their highlights placed anew.
 */
#include "highlights/highlight-provider.h"

#include "base/bengali-digits.h"
#include "base/log.h"
#include "base/notifier.h"
#include "body/body-text.h"
#include "catalogue/lookups.h"
#include "highlights/anchoring.h"
#include "highlights/highlight-transfer.h"
#include "settings/user-pref.h"
#include "storage/connections.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

QString kNotKept()
{
    return QCoreApplication::translate("HighlightProvider", "হাইলাইট রাখা গেল না");
}

bool newerFirst(const Highlight &a, const Highlight &b)
{
    // The id settles equal times: of two highlights made in the same millisecond, id 8 comes
    // before id 7.
    return a.createdAt != b.createdAt ? a.createdAt > b.createdAt : a.id > b.id;
}

// The modification stamps of the posts the content has, by post.
QCoro::Task<QHash<qint64, QString>> stampsOf(QList<qint64> ids)
{
    DatabasePtr db = co_await Repo::dbMain();
    co_return co_await db->run([ids](SqliteConnection &c) {
        QHash<qint64, QString> stamps;
        // Within SQLite's limit on bound values per statement.
        constexpr qsizetype kChunk = 500;
        // 1200 ids make three queries, of 500, 500 and 200. An id without a row gets no entry in
        // the hash, which is how checkAll() recognises a post that is gone.
        for (qsizetype from = 0; from < ids.size(); from += kChunk) {
            QVariantList args;
            QStringList marks;
            for (qsizetype i = from; i < qMin(ids.size(), from + kChunk); ++i) {
                args << ids.at(i);
                marks << QStringLiteral("?");
            }
            const Rows rows = c.query(
                QStringLiteral("SELECT ID, post_modified FROM posts WHERE ID IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'), args);
            for (const Row &row : rows)
                stamps.insert(row.value(QStringLiteral("ID")).toLongLong(), row.value(QStringLiteral("post_modified")).toString());
        }
        return stamps;
    });
}

} // namespace

HighlightProvider::HighlightProvider(QObject *parent) : QObject(parent)
{
    // Not awaited: the list is filled after the constructor has returned, and changed() tells when
    // it is there.
    load();
}

HighlightProvider *HighlightProvider::of()
{
    // Owned by the application object so it goes away with it.
    static QPointer<HighlightProvider> instance;
    // The pointer turns null when the application object deletes the provider, so no dangling
    // address is handed out.
    if (!instance)
        instance = new HighlightProvider(QCoreApplication::instance());
    return instance;
}

QList<Highlight> HighlightProvider::forPost(qint64 postId) const
{
    QList<Highlight> out;
    for (const Highlight &h : m_all)
        if (h.postId == postId)
            out << h;
    return out;
}

std::optional<Highlight> HighlightProvider::byId(qint64 id) const
{
    for (const Highlight &h : m_all)
        if (h.id == id)
            return h;
    return std::nullopt;
}

QString HighlightProvider::lastColor() const
{
    // The setting may hold something that is no colour, so it is tested before use.
    const QString stored = UserPref::highlightColor();
    return Highlight::isColor(stored) ? stored : Highlight::defaultColor();
}

void HighlightProvider::touch()
{
    // Raised before the signal, so a listener that reads the revision in its slot already sees the
    // new number.
    ++m_revision;
    Q_EMIT changed();
}

void HighlightProvider::replaceAll(QList<Highlight> all)
{
    std::stable_sort(all.begin(), all.end(), newerFirst);
    m_all = std::move(all);
    touch();
}

void HighlightProvider::failed(const std::exception &error)
{
    Log::print(QStringLiteral("highlights: ") + QString::fromUtf8(error.what()));
    // Only the first failure on a damaged store changes the state and signals; later ones are just
    // logged. A load() that succeeds clears the flag.
    if (Repo::isBookmarkDamaged() && !m_unavailable) {
        m_unavailable = true;
        m_loading = false;
        touch();
    }
}

QCoro::Task<> HighlightProvider::load()
{
    QPointer<HighlightProvider> self(this);
    QList<Highlight> all;
    try {
        all = co_await HighlightStore::all();
    } catch (const std::exception &e) {
        // failed() ends the loading state only for a damaged store; after any other error it is
        // ended here, with the list left as it was.
        if (self) {
            failed(e);
            m_loading = false;
            touch();
        }
        co_return;
    }
    if (!self)
        co_return;
    m_loading = false;
    m_unavailable = false;
    replaceAll(std::move(all));
}

QCoro::Task<std::optional<Highlight>> HighlightProvider::add(Highlight highlight)
{
    QPointer<HighlightProvider> self(this);
    // Anything that is not a known colour is replaced by the one used last.
    if (!Highlight::isColor(highlight.color))
        highlight.color = lastColor();
    std::optional<Highlight> stored;
    try {
        stored = co_await HighlightStore::insert(highlight);
    } catch (const std::exception &e) {
        Notify::toast(kNotKept());
        if (self)
            failed(e);
        co_return std::nullopt;
    }
    // Outside the test of self because it touches no member: the colour is remembered even if the
    // provider went away during the insert.
    UserPref::setHighlightColor(stored->color);
    if (self) {
        // The copy the store gave back is put in front without sorting; the next load() sorts the
        // whole list.
        m_all.prepend(*stored);
        touch();
    }
    co_return stored;
}

QCoro::Task<bool> HighlightProvider::setColor(qint64 id, QString color)
{
    std::optional<Highlight> h = byId(id);
    if (!h || !Highlight::isColor(color))
        co_return false;
    // Remembered before the comparison below, so choosing the colour a highlight already has still
    // makes it the one for the next highlight.
    UserPref::setHighlightColor(color);
    if (h->color == color)
        co_return true;
    // Changes a copy: the held highlight keeps its old colour until writeMark() has stored the new
    // one.
    h->color = color;
    co_return co_await writeMark(*h, HighlightStore::MarkPart::color);
}

QCoro::Task<bool> HighlightProvider::setNote(qint64 id, QString note)
{
    std::optional<Highlight> h = byId(id);
    if (!h)
        co_return false;
    // Only white space is no note.
    if (note.trimmed().isEmpty())
        note.clear();
    // A cleared note equals an empty one, so entering only spaces on a highlight without a note
    // succeeds and writes nothing. Any other note keeps its outer spaces.
    if (h->note == note)
        co_return true;
    h->note = note;
    co_return co_await writeMark(*h, HighlightStore::MarkPart::note);
}

QCoro::Task<bool> HighlightProvider::writeMark(Highlight changed, HighlightStore::MarkPart part)
{
    changed.changedAt = QDateTime::currentMSecsSinceEpoch();
    QPointer<HighlightProvider> self(this);
    try {
        co_await HighlightStore::updateMark(changed, part);
    } catch (const std::exception &e) {
        Notify::toast(part == HighlightStore::MarkPart::note ? QCoreApplication::translate("HighlightProvider", "নোট রাখা গেল না")
                                                             : kNotKept());
        if (self)
            failed(e);
        co_return false;
    }
    // The write succeeded, so the answer is true even with no list left to update.
    if (!self)
        co_return true;
    // Only the written part is copied over. If the colour was changed while a note was being
    // stored, `changed` still carries the old colour, and copying it whole would undo that change.
    for (Highlight &held : m_all) {
        if (held.id != changed.id)
            continue;
        (part == HighlightStore::MarkPart::note ? held.note : held.color) = part == HighlightStore::MarkPart::note ? changed.note
                                                                                                                   : changed.color;
        held.changedAt = changed.changedAt;
    }
    touch();
    co_return true;
}

QCoro::Task<bool> HighlightProvider::remove(qint64 id)
{
    QPointer<HighlightProvider> self(this);
    try {
        co_await HighlightStore::remove(id);
    } catch (const std::exception &e) {
        Notify::toast(QCoreApplication::translate("HighlightProvider", "হাইলাইট মোছা গেল না"));
        if (self)
            failed(e);
        co_return false;
    }
    if (!self)
        co_return true;
    // Reached only after the store has removed it; on failure the highlight stays in the list.
    m_all.removeIf([id](const Highlight &h) { return h.id == id; });
    touch();
    co_return true;
}

QCoro::Task<HighlightProvider::ImportResult> HighlightProvider::importJson(QByteArray bytes)
{
    QPointer<HighlightProvider> self(this);
    ImportResult result;
    // Megabytes of JSON are read off the window's thread.
    QFuture<HighlightTransfer::Reading> reading = QtConcurrent::run([bytes] { return HighlightTransfer::fromJson(bytes); });
    const HighlightTransfer::Reading read = co_await reading;
    // An unreadable file ends here, before the store is touched.
    if (!read.ok()) {
        result.error = read.error;
        co_return result;
    }
    try {
        result.merged = co_await HighlightStore::merge(read.highlights);
        if (result.merged.full) {
            result.error = QCoreApplication::translate("HighlightProvider",
                                                       "এত হাইলাইট রাখা যায় না: সব মিলিয়ে সর্বোচ্চ %1টি থাকে। কিছুই নেওয়া হয়নি।")
                               .arg(t_num(HighlightStore::kMaxKept));
            co_return result;
        }
    } catch (const std::exception &e) {
        result.error = QCoreApplication::translate("HighlightProvider", "হাইলাইটগুলো রাখা গেল না (") + QString::fromUtf8(e.what()) +
            QStringLiteral(")।");
        if (self)
            failed(e);
        co_return result;
    }
    // The list is read again from the store instead of being merged in memory. load() handles its
    // own errors, so a failed reload does not turn a finished merge into a failed import.
    if (self) {
        co_await load();
        // Placed in this computer's copy of the posts.
        if (self)
            checkAll();
    }
    co_return result;
}

QCoro::Task<> HighlightProvider::checkPost(Post post, bool force)
{
    QList<Highlight> stale;
    // A highlight is stale when it was last placed in another version of the post; `force` takes
    // those with the current stamp too.
    for (const Highlight &h : std::as_const(m_all))
        if (h.postId == post.ID && (force || h.postModified != post.postModified))
            stale << h;
    // A second call for a post already being checked returns at once and is not queued.
    if (stale.isEmpty() || m_checking.contains(post.ID))
        co_return;
    // Set before the first await, so a call that arrives during the search sees it. Both the
    // failing and the successful path below take it out again.
    m_checking.insert(post.ID);
    QPointer<HighlightProvider> self(this);
    // The post's text as the reading screen lays it out, and the search for
    // each highlight in it, off the window's thread: a long post and a
    // hostile quote take their time there, never the window's.
    const QString content = post.postContent;
    // The task works on its own copies, so m_all can change on the window's thread during the
    // search.
    QFuture<QList<Highlight>> placing = QtConcurrent::run([content, stale] {
        const QString text = BodyText::plainText(content);
        QList<Highlight> out = stale;
        for (Highlight &h : out)
            Anchoring::reanchor(h, text);
        return out;
    });
    stale = co_await placing;
    // Detached highlights get the new stamp too, so they are not searched for again until the post
    // changes once more.
    for (Highlight &h : stale) {
        h.postModified = post.postModified;
        h.postTitle = post.postTitle;
        h.authorName = post.author.displayName;
    }
    try {
        co_await HighlightStore::updatePlaces(stale);
    } catch (const std::exception &e) {
        if (self) {
            // Without this the post would be passed over by later checks for as long as the
            // provider lives.
            m_checking.remove(post.ID);
            failed(e);
        }
        co_return;
    }
    if (!self)
        co_return;
    m_checking.remove(post.ID);
    QHash<qint64, Highlight> placed;
    for (const Highlight &h : std::as_const(stale))
        placed.insert(h.id, h);
    // Walks the held list, not the results, so a highlight removed during the search is not
    // brought back.
    for (Highlight &held : m_all) {
        const auto it = placed.constFind(held.id);
        if (it == placed.cend())
            continue;
        // Colour and note may have changed meanwhile: only the place is new.
        held.start = it->start;
        held.end = it->end;
        held.quote = it->quote;
        held.prefix = it->prefix;
        held.suffix = it->suffix;
        held.detached = it->detached;
        held.postModified = it->postModified;
        held.postTitle = it->postTitle;
        held.authorName = it->authorName;
    }
    m_gone.remove(post.ID);
    touch();
}

QCoro::Task<> HighlightProvider::checkAll()
{
    QPointer<HighlightProvider> self(this);
    QList<qint64> ids;
    // A set, because highlights of one post may have been placed in different versions. With "A"
    // and "B" held and "B" current, {"A","B"} differs from {"B"} and the post is checked; with
    // only "B" held it is skipped.
    QHash<qint64, QSet<QString>> stampsHeld;
    for (const Highlight &h : std::as_const(m_all)) {
        if (!stampsHeld.contains(h.postId))
            ids << h.postId;
        stampsHeld[h.postId].insert(h.postModified);
    }
    if (ids.isEmpty())
        co_return;
    QHash<qint64, QString> stamps;
    try {
        stamps = co_await stampsOf(ids);
    } catch (const std::exception &e) {
        Log::print(QStringLiteral("highlights: posts not checked: ") + QString::fromUtf8(e.what()));
        co_return;
    }
    if (!self)
        co_return;
    // Highlights of a missing post stay in the list; only the post's id is noted.
    QSet<qint64> gone;
    QList<qint64> changed;
    for (const qint64 id : std::as_const(ids)) {
        const auto it = stamps.constFind(id);
        if (it == stamps.cend())
            gone.insert(id);
        else if (stampsHeld.value(id) != QSet<QString>{*it})
            changed << id;
    }
    // Signals only when the set differs, so a repeated check with the same outcome causes no
    // refresh.
    if (gone != m_gone) {
        m_gone = gone;
        touch();
    }
    // Posts are fetched and checked one after another, so only one text is loaded at a time. The
    // ids were copied beforehand, so changes to m_all between the awaits do not disturb the loop.
    for (const qint64 id : std::as_const(changed)) {
        std::optional<Post> post;
        try {
            post = co_await Methods::getSingleByID(id);
        } catch (const std::exception &) {
            continue; // its writer is gone: left as it was
        }
        if (!self)
            co_return;
        if (post)
            co_await checkPost(*post);
        if (!self)
            co_return;
    }
}
