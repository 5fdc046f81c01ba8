#include "bookmarks/folders.h"

#include "base/hex-color.h"
#include "base/log.h"
#include "base/notifier.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTextBoundaryFinder>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

// Export as text and import of pasted text.

namespace {

const QString kInvalidFormat = QStringLiteral("Your pasted text is not in valid format!");
constexpr int kInvalidFormatMs = 3500;
// Larger integers lose digits in the double a JSON number is read into.
constexpr qint64 kMaxExactInteger = qint64(1) << 53;
// Stands in the parsed text for an integer too large to be a post number. The
// parsed text holds no other non-integral number (those become null), so it
// cannot be mistaken for anything the reader wrote.
const QString kTooLargeMark = QStringLiteral("0.5");
constexpr double kTooLargeValue = 0.5;

QString limitMessage(const char *what, qsizetype limit)
{
    return QStringLiteral("Too many %1: an import takes at most %2 at a time.")
        .arg(QLatin1String(what), QLocale(QLocale::English).toString(limit) + QLatin1Char(' ') + QLatin1String(what));
}

QString jsonString(const QString &text)
{
    const QByteArray wrapped = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

bool isWordChar(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('+')
        || c == QLatin1Char('.');
}

// What an integer token stands for: one a double holds exactly, one beyond that
// (no post has such a number), or no integer at all.
enum class IntegerToken { Exact, TooLarge, NotInteger };

IntegerToken integerToken(const QString &token)
{
    static const QRegularExpression integer(QStringLiteral("^-?(0|[1-9][0-9]*)$"));
    if (!integer.match(token).hasMatch())
        return IntegerToken::NotInteger;
    if (token.size() > 17)
        return IntegerToken::TooLarge;
    const qint64 value = token.toLongLong();
    return value >= -kMaxExactInteger && value <= kMaxExactInteger ? IntegerToken::Exact : IntegerToken::TooLarge;
}

// What the scan counted: objects (the folders of a good text) and numbers (its post numbers).
struct TokenCounts {
    qsizetype objects = 0;
    qsizetype numbers = 0;
};

// Reads the import text as one JSON value. Qt reads every number as a double and
// is lenient about some number forms ("1."), so the number tokens are checked
// here first: a malformed one makes the text invalid, an integer too large for a
// double to hold becomes kTooLargeMark (skipped like an unknown post), and any
// other number that is not an integer becomes null, which every caller already
// rejects as a wrong shape wherever it stands. Strings are copied untouched. The
// text is wrapped in [] because Qt only takes arrays and objects at the top level,
// while any JSON value is valid text. A text with more objects or numbers than an
// import takes is refused as soon as the scan sees it, before any of it is parsed.
std::optional<QJsonValue> parseImportText(const QString &text, QString *error, QString *limit)
{
    TokenCounts counts;
    static const QRegularExpression number(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?([eE][+-]?[0-9]+)?$"));
    QString checked;
    checked.reserve(text.size() + 2);
    checked += QLatin1Char('[');
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < n && text.at(j) != QLatin1Char('"'))
                j += text.at(j) == QLatin1Char('\\') ? 2 : 1;
            const qsizetype end = std::min(j + 1, n);
            checked += QStringView(text).mid(i, end - i);
            i = end;
        } else if (isWordChar(c)) {
            qsizetype j = i;
            while (j < n && isWordChar(text.at(j)))
                ++j;
            const QString token = text.mid(i, j - i);
            const QChar first = token.front();
            if ((first >= QLatin1Char('0') && first <= QLatin1Char('9')) || first == QLatin1Char('-')
                || first == QLatin1Char('+') || first == QLatin1Char('.')) {
                if (!number.match(token).hasMatch()) {
                    *error = QStringLiteral("malformed number \"%1\" at offset %2").arg(token.left(40)).arg(i);
                    return std::nullopt;
                }
                if (++counts.numbers > Folder::kMaxImportPostIds) {
                    *limit = limitMessage("post numbers", Folder::kMaxImportPostIds);
                    return std::nullopt;
                }
                switch (integerToken(token)) {
                case IntegerToken::Exact:
                    checked += token;
                    break;
                case IntegerToken::TooLarge:
                    checked += kTooLargeMark;
                    break;
                case IntegerToken::NotInteger:
                    checked += QStringLiteral("null");
                    break;
                }
            } else {
                checked += token;
            }
            i = j;
        } else {
            if (c == QLatin1Char('{') && ++counts.objects > Folder::kMaxImportFolders) {
                *limit = limitMessage("folders", Folder::kMaxImportFolders);
                return std::nullopt;
            }
            checked += c;
            ++i;
        }
    }
    checked += QLatin1Char(']');

    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(checked.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = parseError.errorString();
        return std::nullopt;
    }
    if (doc.array().size() != 1) {
        *error = QStringLiteral("not one JSON value");
        return std::nullopt;
    }
    return doc.array().first();
}

} // namespace

QCoro::Task<QString> Folder::getFoldersToExportJson(QList<Folder> folders)
{
    // Written by hand: QJsonObject sorts its keys, and the members must stay in
    // the order name, color_hex, items.
    QStringList objects;
    objects.reserve(folders.size());
    for (const Folder &folder : std::as_const(folders)) {
        QStringList ids;
        ids.reserve(folder.items.size());
        for (const FolderItem &item : folder.items)
            ids << QString::number(item.postId);
        objects << QStringLiteral(R"({"name":)") + jsonString(folder.name) + QStringLiteral(R"(,"color_hex":)")
                + jsonString(HexColor::toHex(folder.color)) + QStringLiteral(R"(,"items":[)")
                + ids.join(QLatin1Char(',')) + QStringLiteral("]}");
    }
    co_return QLatin1Char('[') + objects.join(QLatin1Char(',')) + QLatin1Char(']');
}

FolderImport Folder::_readImportText(const QString &text)
{
    FolderImport read;
    if (text.isEmpty()) {
        read.complete = false;
        read.toast = QStringLiteral("Paste your exported text first!");
        return read;
    }
    QString limit;
    const std::optional<QJsonValue> parsed = parseImportText(text, &read.error, &limit);
    if (!parsed) {
        read.complete = false;
        read.toast = limit.isEmpty() ? kInvalidFormat : limit;
        read.toastMs = kInvalidFormatMs;
        if (!limit.isEmpty())
            read.error = limit;
        return read;
    }
    // Any other shape stops here without a message.
    if (!parsed->isArray()) {
        read.complete = false;
        return read;
    }
    const QJsonArray array = parsed->toArray();
    if (array.isEmpty()) {
        read.complete = false;
        read.toast = QStringLiteral("Your pasted text is empty!");
        return read;
    }

    for (const QJsonValue &element : array) {
        if (!element.isObject()) {
            read.complete = false;
            break;
        }
        const QJsonObject object = element.toObject();
        const QJsonValue name = object.value(QStringLiteral("name"));
        const QJsonValue colorHex = object.value(QStringLiteral("color_hex"));
        if (!name.isString() || !colorHex.isString()) {
            read.complete = false;
            break;
        }
        Folder folder;
        folder.name = name.toString();
        if (Folder::nameLength(folder.name) > Folder::kMaxImportNameLength) {
            // Over a limit nothing is imported, whatever comes before it.
            read = FolderImport{};
            read.complete = false;
            read.toast = QStringLiteral("A folder name is too long: an import takes names of at most %1 characters.")
                             .arg(Folder::kMaxImportNameLength);
            read.toastMs = kInvalidFormatMs;
            read.error = read.toast;
            return read;
        }
        try {
            folder.color = HexColor::fromHex(colorHex.toString());
        } catch (const HexFormatError &e) {
            read.complete = false;
            read.error = e.message();
            read.toast = kInvalidFormat;
            read.toastMs = kInvalidFormatMs;
            break;
        }
        const QJsonValue items = object.value(QStringLiteral("items"));
        if (!items.isArray()) {
            read.complete = false;
            break;
        }
        // Each post once, in the order first named: a second mention would find the
        // post filed already, so it is dropped here, before any lookup.
        QList<qint64> postIds;
        QSet<qint64> named;
        for (const QJsonValue &item : items.toArray()) {
            if (item.isDouble() && item.toDouble() == kTooLargeValue) {
                ++read.tooLargePostIds;
                continue; // no post has such a number
            }
            // Non-integers were turned into null while parsing; this is a second guard.
            const double value = item.toDouble(0.5);
            if (!item.isDouble() || std::trunc(value) != value || std::abs(value) > double(kMaxExactInteger)) {
                // Said, not only stopped at: "1.5" or "1e308" is no post number.
                read.complete = false;
                read.toast = QCoreApplication::translate("Folder",
                                                         "\"%1\" ফোল্ডারে এমন একটি পোস্ট নম্বর আছে যা পূর্ণসংখ্যা নয়; "
                                                         "সেখান থেকে ইমপোর্ট থেমেছে।")
                                 .arg(folder.name);
                read.toastMs = kInvalidFormatMs;
                break;
            }
            const auto id = qint64(value);
            if (!named.contains(id)) {
                named.insert(id);
                postIds << id;
            }
        }
        if (!read.complete)
            break;
        read.folders << folder;
        read.postIds << postIds;
    }
    return read;
}

qsizetype Folder::nameLength(const QString &name)
{
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, name);
    qsizetype count = 0;
    while (clusters.toNextBoundary() > 0)
        ++count;
    return count;
}

QCoro::Task<bool> Folder::importFolders(QString text)
{
    const ImportSummary summary = co_await importFoldersCounted(std::move(text));
    co_return summary.complete;
}

QCoro::Task<ImportSummary> Folder::importFoldersCounted(QString text)
{
    // Megabytes of text are read off the UI thread: the window keeps answering.
    const FolderImport read = co_await QtConcurrent::run([text] { return Folder::_readImportText(text); });
    // Every good folder's posts are looked up in one go; the folders before the first
    // bad element are then stored together.
    QList<Folder> batch; // each with its items
    if (!read.folders.isEmpty()) {
        const QList<QList<FolderItem>> items = co_await Folder::_lookUpItemsOfFolders(read.postIds);
        for (qsizetype i = 0; i < read.folders.size(); ++i) {
            Folder folder = read.folders.at(i);
            folder.items = items.value(i);
            batch << folder;
        }
    }
    if (!read.toast.isEmpty())
        Notify::toast(read.toast, read.toastMs);
    if (!read.error.isEmpty())
        VELO_DEBUG << QStringLiteral("Error importFolders: ") + read.error;
    ImportSummary summary;
    summary.complete = read.complete;
    summary.unknownPostIds = read.tooLargePostIds;
    for (qsizetype i = 0; i < batch.size(); ++i) {
        summary.posts += batch.at(i).items.size();
        summary.unknownPostIds += read.postIds.at(i).size() - batch.at(i).items.size();
    }
    summary.folders = batch.size();
    if (!batch.isEmpty())
        co_await Folder::_storeFolders(batch);
    co_return summary;
}
