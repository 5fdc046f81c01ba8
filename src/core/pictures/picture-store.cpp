#include "pictures/picture-store.h"

#include "base/log.h"
#include "storage/provisioning.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QImageReader>
#include <QPromise>
#include <QScopeGuard>
#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {


constexpr qint64 kMaxSvgBytes = 4LL * 1024 * 1024;
// Lies inside the pictures folder, so the rename into place normally stays within one file system.
const QString kPartialFolder = QStringLiteral("partial");
constexpr int kCheckWidth = 512;

const QStringList &schema()
{
    // IF NOT EXISTS leaves an older table as it is, so a column added here does not reach an index
    // that already exists. The defaults describe a row that is not kept, has no error and is due
    // at once.
    static const QStringList ddl = {
        QStringLiteral("CREATE TABLE IF NOT EXISTS pictures ("
                       "address TEXT PRIMARY KEY NOT NULL, file TEXT NOT NULL DEFAULT '', "
                       "bytes INTEGER NOT NULL DEFAULT 0, kind TEXT NOT NULL DEFAULT '', "
                       "fetched_at INTEGER NOT NULL DEFAULT 0, last_error TEXT NOT NULL DEFAULT '', "
                       "attempts INTEGER NOT NULL DEFAULT 0, retry_at INTEGER NOT NULL DEFAULT 0)"),
    };
    return ddl;
}

// The bytes without what some writers put after the end of a picture.
QByteArrayView trimmedEnd(const QByteArray &bytes)
{
    qsizetype n = bytes.size();
    while (n > 0 && (bytes.at(n - 1) == '\0' || bytes.at(n - 1) == '\n' || bytes.at(n - 1) == '\r'
                     || bytes.at(n - 1) == ' '))
        --n;
    return QByteArrayView(bytes.constData(), n);
}

// Whether a picture of a format that says where it ends has its end: a transfer cut
// short still decodes (a grey lower half) in some readers.
QString truncation(const QByteArray &bytes, qint64 wholeSize)
{
    const QByteArrayView body = trimmedEnd(bytes);
    if (bytes.startsWith("\xFF\xD8")) {
        if (!body.endsWith("\xFF\xD9"))
            return QCoreApplication::translate("PictureStore", "JPEG ছবিটি অসম্পূর্ণ");
    } else if (bytes.startsWith("\x89PNG")) {
        if (body.size() < 12 || body.sliced(body.size() - 12).indexOf("IEND") < 0)
            return QCoreApplication::translate("PictureStore", "PNG ছবিটি অসম্পূর্ণ");
    } else if (bytes.startsWith("GIF8")) {
        if (!body.endsWith(";"))
            return QCoreApplication::translate("PictureStore", "GIF ছবিটি অসম্পূর্ণ");
    } else if (bytes.startsWith("RIFF") && bytes.size() >= 12 && bytes.mid(8, 4) == "WEBP") {
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + 4);
        if (qint64(size) + 8 > wholeSize)
            return QCoreApplication::translate("PictureStore", "WebP ছবিটি অসম্পূর্ণ");
    }
    return {};
}

// Takes the folder as an argument so that the work handed to the database in open() can use it
// without touching the store.
QString partialFolderOf(const QString &folder)
{
    return folder + QLatin1Char('/') + kPartialFolder;
}

} // namespace

KeptPicture KeptPicture::fromMap(const QVariantMap &row)
{
    // The keys must match the column names in schema(): a missing one gives an empty text or 0,
    // not an error.
    KeptPicture p;
    p.address = row.value(QStringLiteral("address")).toString();
    p.file = row.value(QStringLiteral("file")).toString();
    p.bytes = row.value(QStringLiteral("bytes")).toLongLong();
    p.kind = row.value(QStringLiteral("kind")).toString();
    p.fetchedAt = row.value(QStringLiteral("fetched_at")).toLongLong();
    p.lastError = row.value(QStringLiteral("last_error")).toString();
    p.attempts = row.value(QStringLiteral("attempts")).toInt();
    p.retryAt = row.value(QStringLiteral("retry_at")).toLongLong();
    return p;
}

// Touches no disk; folders and index are made by open().
PictureStore::PictureStore(QString folder, QString indexPath)
    : m_folder(std::move(folder))
    , m_indexPath(std::move(indexPath))
{
}

PictureStore::~PictureStore() = default;

QString PictureStore::defaultFolder()
{
    return FileUtil::dirAppSupport() + QStringLiteral("/pictures");
}

QString PictureStore::defaultIndexPath()
{
    return FileUtil::dirAppSupport() + QStringLiteral("/databases/pictures.db");
}

QString PictureStore::fileNameOf(const QString &address)
{
    // The digest gives 40 hex digits whatever characters the address holds. Changing the trim or
    // the digest would part the files on disk from their addresses, as remove() and filePathOf()
    // work the name out anew.
    return QString::fromLatin1(
        QCryptographicHash::hash(address.trimmed().toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString PictureStore::filePathOf(const QString &address) const
{
    return m_folder + QLatin1Char('/') + fileNameOf(address);
}

QString PictureStore::partialPathOf(const QString &address) const
{
    return partialFolderOf(m_folder) + QLatin1Char('/') + fileNameOf(address) + QStringLiteral(".part");
}

QCoro::Task<> PictureStore::open()
{
    if (m_db)
        co_return;
    // One opening: whoever asks meanwhile waits for it.
    if (m_opening) {
        QFuture<void> pending = *m_opening;
        co_await pending;
        if (!m_db)
            throw SqliteError(QStringLiteral("the picture index could not be opened"));
        co_return;
    }
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    m_opening = promise->future();
    const auto settled = qScopeGuard([this, promise] {
        promise->finish();
        m_opening.reset();
    });
    QDir().mkpath(partialFolderOf(m_folder));
    QDir().mkpath(QFileInfo(m_indexPath).absolutePath());
    // A damaged index is set aside: the pictures can be fetched again, and the files
    // of those still wanted are taken back as they are found.
    QFuture<bool> checking = QtConcurrent::run([path = m_indexPath] {
        return !QFileInfo::exists(path) || FileUtil::isUsableDatabase(path);
    });
    if (!co_await checking) {
        Log::print(QStringLiteral("Damaged picture index, set aside: ") + FileUtil::moveAside(m_indexPath));
        Database::forgetPath(m_indexPath);
    }
    DatabasePtr db = co_await Database::open(m_indexPath);
    const QString folder = m_folder;
    co_await db->run([folder](SqliteConnection &c) {
        // The index can always be rebuilt from the site: a commit need not wait for
        // the disk, which would cost more than fetching a picture.
        c.query(QStringLiteral("PRAGMA journal_mode=WAL"));
        c.executeScript(QStringLiteral("PRAGMA synchronous=NORMAL"));
        for (const QString &ddl : schema())
            c.executeScript(ddl);
        // Partial files are never pictures.
        QDir partial(partialFolderOf(folder));
        for (const QString &name : partial.entryList(QDir::Files | QDir::Hidden))
            partial.remove(name);
        // Rows whose file was removed behind our back are no longer kept.
        QStringList gone;
        // So are rows whose file is anything but a regular file (a folder, a FIFO, a
        // link put in its place): it is cleared away and the picture fetched again.
        for (const QVariantMap &row : c.query(QStringLiteral("SELECT address, file FROM pictures WHERE file != ''"))) {
            const QString path = folder + QLatin1Char('/') + row.value(QStringLiteral("file")).toString();
            if (!isRegularFile(path)) {
                clearOddEntry(path);
                gone << row.value(QStringLiteral("address")).toString();
            }
        }
        if (!gone.isEmpty()) {
            c.transaction([&] {
                for (const QString &address : std::as_const(gone))
                    c.execute(QStringLiteral("DELETE FROM pictures WHERE address = ?"), {address});
            });
        }
    });
    m_db = db;
}

// The way to the index for the queries below: it opens the index when needed and throws rather
// than hand out a null pointer.
QCoro::Task<DatabasePtr> PictureStore::db()
{
    if (!m_db)
        co_await open();
    if (!m_db)
        throw SqliteError(QStringLiteral("the picture index is not open"));
    co_return DatabasePtr(m_db);
}

QCoro::Task<QList<KeptPicture>> PictureStore::all()
{
    DatabasePtr d = co_await db();
    const Rows rows = co_await d->rawQuery(QStringLiteral("SELECT * FROM pictures"));
    QList<KeptPicture> out;
    out.reserve(rows.size());
    for (const QVariantMap &row : rows)
        out << KeptPicture::fromMap(row);
    co_return out;
}

QCoro::Task<QHash<QString, qint64>> PictureStore::keptSizes()
{
    DatabasePtr d = co_await db();
    QHash<QString, qint64> out = co_await d->run([](SqliteConnection &c) {
        QHash<QString, qint64> sizes;
        for (const QVariantMap &row : c.query(QStringLiteral("SELECT address, bytes FROM pictures WHERE file != ''")))
            sizes.insert(row.value(QStringLiteral("address")).toString(), row.value(QStringLiteral("bytes")).toLongLong());
        return sizes;
    });
    co_return out;
}

QCoro::Task<qint64> PictureStore::keptBytes()
{
    DatabasePtr d = co_await db();
    // SUM over no rows is NULL; COALESCE turns that into 0.
    const Rows rows = co_await d->rawQuery(QStringLiteral("SELECT COALESCE(SUM(bytes), 0) AS total FROM pictures WHERE file != ''"));
    co_return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("total")).toLongLong();
}

QCoro::Task<> PictureStore::recordKept(QString address, QString kind, qint64 bytes)
{
    DatabasePtr d = co_await db();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Inserts the row or overwrites the one a failed attempt left, clearing its error, attempts
    // and retry time. The file must already be in place: a row without one is dropped at the next
    // opening.
    co_await d->execute(QStringLiteral("INSERT INTO pictures (address, file, bytes, kind, fetched_at, last_error, attempts, "
                                       "retry_at) VALUES (?, ?, ?, ?, ?, '', 0, 0) ON CONFLICT(address) DO UPDATE SET "
                                       "file = excluded.file, bytes = excluded.bytes, kind = excluded.kind, "
                                       "fetched_at = excluded.fetched_at, last_error = '', attempts = 0, retry_at = 0"),
                        {address, fileNameOf(address), bytes, kind, now});
}

QCoro::Task<> PictureStore::recordKeptMany(QList<Kept> pictures)
{
    if (pictures.isEmpty())
        co_return;
    DatabasePtr d = co_await db();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    co_await d->run([pictures = std::move(pictures), now](SqliteConnection &c) {
        c.transaction([&] {
            for (const Kept &p : pictures)
                c.execute(QStringLiteral("INSERT INTO pictures (address, file, bytes, kind, fetched_at, last_error, "
                                         "attempts, retry_at) VALUES (?, ?, ?, ?, ?, '', 0, 0) ON CONFLICT(address) DO "
                                         "UPDATE SET file = excluded.file, bytes = excluded.bytes, kind = excluded.kind, "
                                         "fetched_at = excluded.fetched_at, last_error = '', attempts = 0, retry_at = 0"),
                          {p.address, fileNameOf(p.address), p.bytes, p.kind, now});
        });
    });
}

// Stores `attempts` and `retryAt` as given; counting and spacing the tries is left to the caller.
// On an existing row the kind stays as it was, and the closing WHERE makes the update do nothing
// if the picture is kept.
QCoro::Task<> PictureStore::recordFailure(QString address, QString kind, QString error, int attempts, qint64 retryAt)
{
    DatabasePtr d = co_await db();
    // A picture kept already stays kept whatever a later attempt met.
    co_await d->execute(QStringLiteral("INSERT INTO pictures (address, file, bytes, kind, fetched_at, last_error, attempts, "
                                       "retry_at) VALUES (?, '', 0, ?, 0, ?, ?, ?) ON CONFLICT(address) DO UPDATE SET "
                                       "last_error = excluded.last_error, attempts = excluded.attempts, "
                                       "retry_at = excluded.retry_at WHERE file = ''"),
                        {address, kind, error, attempts, retryAt});
}

QCoro::Task<> PictureStore::retryFailedNow()
{
    DatabasePtr d = co_await db();
    co_await d->execute(QStringLiteral("UPDATE pictures SET retry_at = 0 WHERE file = ''"));
}

QCoro::Task<qint64> PictureStore::remove(QStringList addresses)
{
    DatabasePtr d = co_await db();
    const QString folder = m_folder;
    // Returns the sizes recorded in the rows, not those measured on disk. An address listed twice
    // counts once, since its row is gone by the second pass.
    const qint64 freed = co_await d->run([addresses, folder](SqliteConnection &c) {
        qint64 bytes = 0;
        c.transaction([&] {
            for (const QString &address : addresses) {
                const Rows rows = c.query(QStringLiteral("SELECT file, bytes FROM pictures WHERE address = ?"), {address});
                // The file goes first: a row without its file is dropped at the next
                // opening, a file without its row would be taken for a stray.
                const QString path = folder + QLatin1Char('/') + fileNameOf(address);
                // A file that cannot be removed keeps its row, so the picture stays listed and its
                // bytes are not counted as freed. A file that is already absent does not stop the
                // row's removal.
                if (QFile::exists(path) && !QFile::remove(path))
                    continue;
                if (!rows.isEmpty() && !rows.first().value(QStringLiteral("file")).toString().isEmpty())
                    bytes += rows.first().value(QStringLiteral("bytes")).toLongLong();
                c.execute(QStringLiteral("DELETE FROM pictures WHERE address = ?"), {address});
            }
        });
        return bytes;
    });
    co_return freed;
}

QCoro::Task<> PictureStore::forget(QString address)
{
    co_await remove({address});
}

// `keepNames` holds file names as fileNameOf() gives them, not addresses.
QCoro::Task<qint64> PictureStore::removeStrayFiles(QSet<QString> keepNames)
{
    DatabasePtr d = co_await db();
    const QString folder = m_folder;
    const qint64 freed = co_await d->run([keepNames, folder](SqliteConnection &c) {
        QSet<QString> named;
        for (const QVariantMap &row : c.query(QStringLiteral("SELECT file FROM pictures WHERE file != ''")))
            named.insert(row.value(QStringLiteral("file")).toString());
        qint64 bytes = 0;
        QDir dir(folder);
        // Lists files only, so the partial folder inside is left alone.
        for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Hidden)) {
            const QString name = info.fileName();
            if (named.contains(name) || keepNames.contains(name))
                continue;
            const qint64 size = info.size();
            if (dir.remove(name))
                bytes += size;
        }
        return bytes;
    });
    co_return freed;
}

PictureCheck PictureStore::checkBytes(const QByteArray &bytes, bool decode)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return check(&buffer, decode);
}

PictureCheck PictureStore::check(QIODevice *device, bool decode)
{
    PictureCheck out;
    const qint64 bytes = device->size();
    if (bytes <= 0) {
        out.problem = QCoreApplication::translate("PictureStore", "উত্তরটি খালি");
        return out;
    }
    // The head and the tail say whether the picture is whole.
    constexpr qint64 kEnds = 4096;
    QByteArray ends = device->read(std::min(bytes, kEnds));
    if (bytes > kEnds) {
        const qint64 tail = std::min(bytes - kEnds, kEnds);
        device->seek(bytes - tail);
        const QByteArray last = device->read(tail);
        // A stand-in of the whole: the head, then the tail (the size field of a
        // WebP is checked against the real size below).
        ends += last;
    }
    if (const QString cut = truncation(ends, bytes); !cut.isEmpty()) {
        out.problem = cut;
        return out;
    }
    // An SVG is read whole by whatever reads its size: one that names anything
    // outside itself (a local file, another address) is refused before that.
    if (looksLikeSvg(ends) || ends.startsWith("\x1f\x8b")) {
        device->seek(0);
        if (ends.startsWith("\x1f\x8b") || !isSelfContainedSvg(device->read(std::min(bytes, kMaxSvgBytes)))
            || bytes > kMaxSvgBytes) {
            out.problem = QCoreApplication::translate("PictureStore", "SVG ছবিটি নিজের বাইরের কিছু চায়");
            return out;
        }
    }
    device->seek(0);
    // Named by its first bytes, the format's reader is asked straight away rather
    // than every reader in turn.
    QByteArray named;
    if (ends.startsWith("\xFF\xD8"))
        named = "jpeg";
    else if (ends.startsWith("\x89PNG"))
        named = "png";
    else if (ends.startsWith("GIF8"))
        named = "gif";
    else if (ends.startsWith("RIFF") && ends.mid(8, 4) == "WEBP")
        named = "webp";
    QImageReader reader(device, named);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    out.format = reader.format();
    if (out.format.isEmpty() || !size.isValid() || size.isEmpty()) {
        out.problem = QCoreApplication::translate("PictureStore", "উত্তরটি কোনো ছবি নয়");
        return out;
    }
    // A format whose end was found whole and whose head reads is taken as it is:
    // decoding every picture as it arrives would cost more than its transfer. One
    // that does not decode when read is removed then, and fetched again.
    static const QList<QByteArray> kEnded = {"jpeg", "jpg", "png", "gif", "webp"};
    if (!decode && kEnded.contains(out.format)) {
        out.ok = true;
        return out;
    }
    if (size.width() > kCheckWidth)
        reader.setScaledSize(QSize(kCheckWidth, std::max(1, int(qint64(size.height()) * kCheckWidth / size.width()))));
    if (reader.read().isNull()) {
        out.problem = QCoreApplication::translate("PictureStore", "ছবিটি খোলা যায় না: ") + reader.errorString();
        return out;
    }
    out.ok = true;
    return out;
}

bool PictureStore::looksLikeSvg(QByteArrayView head)
{
    const QByteArray start = head.first(std::min<qsizetype>(head.size(), 1024)).toByteArray().toLower();
    return start.contains("<svg") || (start.trimmed().startsWith("<?xml") && !start.contains("<html"));
}

bool PictureStore::isSelfContainedSvg(const QByteArray &svg)
{
    const QByteArray text = svg.toLower();
    // Entities and style sheets can name files as well as links can.
    if (text.contains("<!entity") || text.contains("<?xml-stylesheet") || text.contains("@import"))
        return false;
    static const QByteArrayList kLinks = {"href", "url("};
    for (const QByteArray &link : kLinks) {
        for (qsizetype at = text.indexOf(link); at >= 0; at = text.indexOf(link, at + link.size())) {
            qsizetype i = at + link.size();
            if (link == "href") {
                while (i < text.size() && (text.at(i) == ' ' || text.at(i) == '\t' || text.at(i) == '\n' || text.at(i) == '\r'))
                    ++i;
                if (i >= text.size() || text.at(i) != '=')
                    continue; // "href" in text, not an attribute
                ++i;
            }
            while (i < text.size() && (text.at(i) == ' ' || text.at(i) == '"' || text.at(i) == '\'' || text.at(i) == '\n'))
                ++i;
            // Only a part of the picture itself (#id) or bytes written into it.
            const QByteArrayView value = QByteArrayView(text).sliced(std::min(i, text.size()));
            if (!value.startsWith("#") && !value.startsWith("data:"))
                return false;
        }
    }
    return true;
}

bool PictureStore::isRegularFile(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PictureStore::openKept(const QString &path, QFile *file)
{
    if (!QFileInfo(path).isFile())
        return false;
    // Checked again on the open file: what was a file a moment ago may be a FIFO now.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    return file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
}

bool PictureStore::clearOddEntry(const QString &path)
{
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if (::lstat(name.constData(), &st) != 0)
        return errno == ENOENT;
    if (S_ISREG(st.st_mode))
        return true;
    if (S_ISDIR(st.st_mode)) {
        // Links inside are removed, never followed.
        QDir(path).removeRecursively();
        return !QFileInfo::exists(path);
    }
    return ::unlink(name.constData()) == 0;
}

bool PictureStore::putInPlace(const QString &partial, const QString &target)
{
    clearOddEntry(target);
    // rename() replaces a regular file in one step: a reader sees the old or the new.
    return ::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) == 0;
}

PictureCheck PictureStore::checkFile(const QString &path, bool decode)
{
    QFile file;
    if (!openKept(path, &file)) {
        PictureCheck out;
        out.problem = QCoreApplication::translate("PictureStore", "ফাইলটি পড়া যায় না");
        return out;
    }
    return check(&file, decode);
}
