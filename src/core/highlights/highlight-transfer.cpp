/*
 * Turns highlights into JSON or Markdown text and reads the JSON back. Both writers take their
 * order from byPost(), so the two forms list the same highlights in the same sequence. The reader
 * goes from cheap checks to costly ones: size, emptiness, JSON syntax, format and version, number
 * of entries, then the fields of one entry after another. The first fault ends the reading with a
 * message and an empty list. Ids are neither written nor read, as they belong to one database.
 */
#include "highlights/highlight-transfer.h"

#include "base/bengali-digits.h"
#include "catalogue/post.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <algorithm>
#include <cmath>

namespace {

QString kNotAnExport()
{
    return QCoreApplication::translate("HighlightTransfer", "ফাইলটি হাইলাইটের এক্সপোর্ট নয়।");
}

// Equal creation times fall back to the higher id, the same order in which the store lists its
// rows.
bool newerFirst(const Highlight &a, const Highlight &b)
{
    return a.createdAt != b.createdAt ? a.createdAt > b.createdAt : a.id > b.id;
}

// Characters that would otherwise start a Markdown construct.
QString escapeMarkdown(const QString &line)
{
    QString out;
    out.reserve(line.size() + 8);
    for (const QChar c : line) {
        // Escaping # and > wherever they stand also covers headings and quotes at the start of a
        // line, so only list markers are left for the checks below.
        if (QStringLiteral("\\`*_[]<>#|").contains(c))
            out += QLatin1Char('\\');
        out += c;
    }
    // A line that would read as a list item, a rule or a numbered item.
    if (!out.isEmpty() && (out.at(0) == QLatin1Char('-') || out.at(0) == QLatin1Char('+')))
        out.prepend(QLatin1Char('\\'));
    // Walks over the leading digits and escapes a dot right after them: "12. x" becomes "12\. x",
    // while "12 x" and "1a." stay as they are.
    for (int i = 0; i < out.size() && out.at(i).isDigit(); ++i) {
        if (i + 1 < out.size() && out.at(i + 1) == QLatin1Char('.')) {
            out.insert(i + 1, QLatin1Char('\\'));
            break;
        }
    }
    return out;
}

QStringList markdownLines(const QString &text)
{
    QString normal = text;
    // The pair goes first; replacing lone carriage returns before it would turn one Windows line
    // end into two line breaks.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    normal.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
    QStringList lines;
    // Trimming comes before escaping, so a marker behind spaces is at the start when it is looked
    // for, and an indented line does not become a Markdown code block.
    for (const QString &line : normal.split(QLatin1Char('\n')))
        lines << escapeMarkdown(line.trimmed());
    return lines;
}

// A JSON number that is a whole number a double holds exactly, in range.
std::optional<qint64> wholeNumber(const QJsonValue &v, qint64 min, qint64 max)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    // A fraction differs from its floor, so 3.5 is refused and 3.0 is read as 3. The range is
    // checked before the cast, which would be undefined for a double outside qint64.
    if (!std::isfinite(d) || d != std::floor(d) || d < double(min) || d > double(max))
        return std::nullopt;
    return qint64(d);
}

// Reads the fields of one entry and remembers the first fault. After a fault the methods still
// return plain values, so the caller can read on and ask error() once at the end; the order of the
// calls decides which field is named.
class EntryReader {
public:
    EntryReader(const QJsonObject &o, int index) : m_o(o), m_index(index) { }

    QString error() const { return m_error; }

    qint64 number(const QString &key, qint64 min, qint64 max, std::optional<qint64> fallback = std::nullopt)
    {
        // value() gives undefined only for a missing key. An explicit null or a wrong type is
        // therefore a fault even where a fallback exists.
        const QJsonValue v = m_o.value(key);
        if (v.isUndefined() && fallback)
            return *fallback;
        if (const std::optional<qint64> n = wholeNumber(v, min, max))
            return *n;
        fail(key);
        return 0;
    }

    QString text(const QString &key, int maxChars, bool required = false)
    {
        const QJsonValue v = m_o.value(key);
        if (v.isUndefined() && !required)
            return {};
        // The length is counted in UTF-16 units, like the offsets, and a text of exactly maxChars
        // passes.
        if (!v.isString() || v.toString().size() > maxChars) {
            fail(key);
            return {};
        }
        return v.toString();
    }

    // A missing key means false; a value such as 0 or "true" is a fault, not converted.
    bool flag(const QString &key)
    {
        const QJsonValue v = m_o.value(key);
        if (v.isUndefined())
            return false;
        if (!v.isBool())
            fail(key);
        return v.toBool();
    }

    void fail(const QString &key)
    {
        // Later faults are dropped, so the message keeps the first field that failed. Entries are
        // counted from 1 for the reader: index 0 is named as 1.
        if (m_error.isEmpty())
            m_error = QCoreApplication::translate("HighlightTransfer", "হাইলাইট ") + t_num(m_index + 1) +
                QCoreApplication::translate("HighlightTransfer", "-এ \"") + key +
                QCoreApplication::translate("HighlightTransfer", "\" ঠিক নেই।");
    }

private:
    QJsonObject m_o;
    int m_index;
    QString m_error;
};

} // namespace

QList<QList<Highlight>> HighlightTransfer::byPost(QList<Highlight> highlights)
{
    // A stable sort keeps the given order of highlights that have equal times and ids, as those
    // without ids may.
    std::stable_sort(highlights.begin(), highlights.end(), newerFirst);
    QList<QList<Highlight>> groups;
    QHash<qint64, qsizetype> groupOf;
    for (const Highlight &h : std::as_const(highlights)) {
        const auto it = groupOf.constFind(h.postId);
        if (it == groupOf.cend()) {
            // The first highlight met of a post is its newest, so groups come out in the wanted
            // order. Times 5 (post A), 4 (post B), 3 (post A) give A with 5 and 3, then B with 4.
            // The map holds positions because growing the list may move its groups.
            groupOf.insert(h.postId, groups.size());
            groups.append({h});
        } else {
            groups[*it] << h;
        }
    }
    return groups;
}

QByteArray HighlightTransfer::toJson(const QList<Highlight> &highlights, qint64 exportedAt)
{
    QJsonArray list;
    for (const QList<Highlight> &group : byPost(highlights)) {
        for (const Highlight &h : group) {
            list.append(QJsonObject{
                {QStringLiteral("post_id"), h.postId},
                {QStringLiteral("start"), h.start},
                {QStringLiteral("end"), h.end},
                {QStringLiteral("quote"), h.quote},
                {QStringLiteral("prefix"), h.prefix},
                {QStringLiteral("suffix"), h.suffix},
                {QStringLiteral("color"), h.color},
                {QStringLiteral("note"), h.note},
                {QStringLiteral("post_title"), h.postTitle},
                {QStringLiteral("author_name"), h.authorName},
                {QStringLiteral("post_modified"), h.postModified},
                {QStringLiteral("detached"), h.detached},
                {QStringLiteral("created_at"), h.createdAt},
                {QStringLiteral("changed_at"), h.changedAt},
            });
        }
    }
    // fromJson() refuses a file without this format and version; exported_at is not read back.
    const QJsonObject root{
        {QStringLiteral("format"), FORMAT},
        {QStringLiteral("version"), VERSION},
        {QStringLiteral("exported_at"), exportedAt},
        {QStringLiteral("highlights"), list},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QString HighlightTransfer::toMarkdown(const QList<Highlight> &highlights)
{
    QStringList out{QCoreApplication::translate("HighlightTransfer", "# হাইলাইট ও নোট"), QString()};
    for (const QList<Highlight> &group : byPost(highlights)) {
        const Highlight &first = group.first();
        // Filled with the id alone, just to build the link.
        Post post;
        post.ID = first.postId;
        // The newest highlight speaks for its group. Without a title the heading shows the post
        // id, as #42. simplified() folds line breaks, which would otherwise end the heading early.
        const QString title = first.postTitle.isEmpty() ? QStringLiteral("#") + QString::number(first.postId) : first.postTitle;
        out << QStringLiteral("## ") + escapeMarkdown(title.simplified());
        // Two spaces at the end of a line are a Markdown line break and keep the link below the
        // writer's name.
        if (!first.authorName.isEmpty())
            out << escapeMarkdown(first.authorName.simplified()) + QStringLiteral("  ");
        out << QLatin1Char('<') + post.shortLink() + QLatin1Char('>') << QString();
        for (const Highlight &h : group) {
            // An empty line of the quote still gets its mark, so the paragraphs stay in one block
            // quote.
            for (const QString &line : markdownLines(h.quote))
                out << (line.isEmpty() ? QStringLiteral(">") : QStringLiteral("> ") + line);
            out << QString();
            if (h.detached)
                out << QCoreApplication::translate("HighlightTransfer", "*(লেখায় এই অংশটি আর পাওয়া যায়নি)*") << QString();
            if (h.hasNote()) {
                out << markdownLines(h.note.trimmed());
                out << QString();
            }
        }
    }
    return out.join(QLatin1Char('\n'));
}

QString HighlightTransfer::sizeProblem(qint64 bytes)
{
    // A file of exactly 16 MB passes.
    if (bytes <= kMaxFileBytes)
        return {};
    return QCoreApplication::translate("HighlightTransfer", "ফাইলটি অনেক বড় (") + t_num(kMaxFileBytes / (1024 * 1024)) +
        QCoreApplication::translate("HighlightTransfer", " MB-র বেশি); হাইলাইটের এক্সপোর্ট এত বড় হয় না।");
}

HighlightTransfer::Reading HighlightTransfer::fromJson(const QByteArray &bytes)
{
    Reading reading;
    const auto fail = [&reading](const QString &error) {
        reading.highlights.clear();
        reading.error = error;
        return reading;
    };
    // Checked before parsing, so an oversized text is never built into a document.
    if (const QString problem = sizeProblem(bytes.size()); !problem.isEmpty())
        return fail(problem);
    if (bytes.trimmed().isEmpty())
        return fail(QCoreApplication::translate("HighlightTransfer", "ফাইলটি খালি।"));
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(QCoreApplication::translate("HighlightTransfer", "ফাইলটি ঠিকমতো লেখা JSON নয় (") + parseError.errorString() +
                    QStringLiteral(")।"));
    // object() is empty when the document holds something else, so the lookups below simply find
    // nothing.
    const QJsonObject root = doc.object();
    if (!doc.isObject() || root.value(QStringLiteral("format")).toString() != FORMAT || !root.value(QStringLiteral("highlights")).isArray())
        return fail(kNotAnExport());
    // Version 0, 1.5 or a text is not an export at all; a whole number above VERSION, such as 2,
    // gets the advice to update instead.
    const std::optional<qint64> version = wholeNumber(root.value(QStringLiteral("version")), 1, 1000000);
    if (!version)
        return fail(kNotAnExport());
    if (*version > VERSION)
        return fail(
            QCoreApplication::translate("HighlightTransfer", "ফাইলটি এই অ্যাপের নতুন কোনো সংস্করণের; অ্যাপটি হালনাগাদ করে আবার চেষ্টা করুন।"));
    const QJsonArray list = root.value(QStringLiteral("highlights")).toArray();
    if (list.size() > kMaxHighlights)
        return fail(QCoreApplication::translate("HighlightTransfer", "ফাইলে অনেক বেশি হাইলাইট (") + t_num(kMaxHighlights) +
                    QCoreApplication::translate("HighlightTransfer", "টির বেশি)।"));
    reading.highlights.reserve(list.size());
    for (int i = 0; i < list.size(); ++i) {
        if (!list.at(i).isObject())
            return fail(QCoreApplication::translate("HighlightTransfer", "হাইলাইট ") + t_num(i + 1) +
                        QCoreApplication::translate("HighlightTransfer", " ঠিক নেই।"));
        EntryReader read(list.at(i).toObject(), i);
        Highlight h;
        // Up to 2 to the power of 53 a double holds each whole number exactly, so ids and times
        // come through JSON unchanged.
        h.postId = read.number(QStringLiteral("post_id"), 1, qint64(1) << 53);
        h.start = int(read.number(QStringLiteral("start"), 0, kMaxOffset));
        h.end = int(read.number(QStringLiteral("end"), 1, kMaxOffset));
        h.quote = read.text(QStringLiteral("quote"), kMaxQuoteChars, true);
        // The quote must fill its stretch exactly: start 10 and end 14 need 4 UTF-16 units. This
        // also refuses an empty or reversed stretch.
        if (read.error().isEmpty() && (h.end <= h.start || h.quote.isEmpty() || h.quote.size() != h.end - h.start))
            read.fail(QStringLiteral("quote"));
        h.prefix = read.text(QStringLiteral("prefix"), kMaxShortChars);
        h.suffix = read.text(QStringLiteral("suffix"), kMaxShortChars);
        h.color = read.text(QStringLiteral("color"), kMaxShortChars, true);
        if (read.error().isEmpty() && !Highlight::isColor(h.color))
            read.fail(QStringLiteral("color"));
        h.note = read.text(QStringLiteral("note"), kMaxNoteChars);
        h.postTitle = read.text(QStringLiteral("post_title"), kMaxShortChars);
        h.authorName = read.text(QStringLiteral("author_name"), kMaxShortChars);
        h.postModified = read.text(QStringLiteral("post_modified"), kMaxShortChars);
        h.detached = read.flag(QStringLiteral("detached"));
        // Missing times are no fault: creation becomes 0, which the store's merge replaces with
        // the current time, and the change time takes the creation time.
        h.createdAt = read.number(QStringLiteral("created_at"), 0, qint64(1) << 53, 0);
        h.changedAt = read.number(QStringLiteral("changed_at"), 0, qint64(1) << 53, h.createdAt);
        // Asked once per entry, after its fields; fail() also clears the entries read before it.
        if (!read.error().isEmpty())
            return fail(read.error());
        reading.highlights << h;
    }
    return reading;
}
