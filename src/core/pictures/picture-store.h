#pragma once

// PictureStore: the pictures kept on disk for reading offline, and their index.

#include "storage/database.h"

#include <QCoroTask>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// One row of the index: a picture kept (its file named) or one that could not be
// fetched yet (no file, the error and when to try again).
struct KeptPicture {
    QString address;
    QString file; // the name in the pictures folder; empty while not kept
    qint64 bytes = 0;
    QString kind;
    qint64 fetchedAt = 0; // ms since 1970
    QString lastError;
    int attempts = 0;
    qint64 retryAt = 0; // ms since 1970

    bool isKept() const { return !file.isEmpty(); }
    static KeptPicture fromMap(const QVariantMap &row);
};

// What a picture's bytes turned out to be.
struct PictureCheck {
    bool ok = false;
    QString problem; // why not, in plain words
    QByteArray format;
};

// The kept pictures: files in one folder, each named by a digest of its address, and
// an index of them in a SQLite file of its own (never the network cache, which
// evicts). A picture is written to a partial file, checked to be whole and readable,
// renamed into place, and only then recorded, so a file in the folder is always whole; partial
// files left by a crash are removed at the next opening. A kept file that stops
// decoding is removed (forget()) and fetched again.
class PictureStore {
public:
    // `folder` holds the pictures, `indexPath` is the index file.
    PictureStore(QString folder, QString indexPath);
    ~PictureStore();
    PictureStore(const PictureStore &) = delete;
    PictureStore &operator=(const PictureStore &) = delete;

    // The store of the data folder: "<data>/pictures" and "databases/pictures.db".
    static QString defaultFolder();
    static QString defaultIndexPath();

    QString folder() const { return m_folder; }
    // The file name for an address (hex SHA-1 of the trimmed address); the same in every run.
    static QString fileNameOf(const QString &address);
    // Where the address's picture is (whether or not it is there).
    QString filePathOf(const QString &address) const;
    QString partialPathOf(const QString &address) const;

    // Opens the index (creating it, or setting a damaged one aside and starting
    // anew), removes partial files, and drops the rows whose file has gone. Once.
    QCoro::Task<> open();

    // Every row; the kept ones and the failed ones.
    QCoro::Task<QList<KeptPicture>> all();
    // address -> bytes, for the kept pictures.
    QCoro::Task<QHash<QString, qint64>> keptSizes();
    QCoro::Task<qint64> keptBytes();
    // Records a picture whose file is in place.
    QCoro::Task<> recordKept(QString address, QString kind, qint64 bytes);
    struct Kept {
        QString address;
        QString kind;
        qint64 bytes = 0;
    };
    // Records pictures whose files are in place, in one transaction.
    QCoro::Task<> recordKeptMany(QList<Kept> pictures);
    // Records a failed attempt, with when to try again.
    QCoro::Task<> recordFailure(QString address, QString kind, QString error, int attempts, qint64 retryAt);
    // Makes every failed picture due now.
    QCoro::Task<> retryFailedNow();
    // Removes the files and rows of these addresses; returns the bytes freed.
    QCoro::Task<qint64> remove(QStringList addresses);
    // A kept file that no longer decodes (or has gone): its file and row go.
    QCoro::Task<> forget(QString address);
    // Files in the folder that no row names and whose name is not among `keepNames`
    // (a picture renamed into place by a run that was stopped before it was
    // recorded, still wanted) are removed; returns the bytes freed.
    QCoro::Task<qint64> removeStrayFiles(QSet<QString> keepNames);

    // Whether `bytes` (or the file at `path`) is a whole picture Qt can read: its
    // head names a format and a size, and a JPEG, PNG, GIF or WebP has its end.
    // With `decode` (and for any other format) it is decoded, too. Blocking.
    static PictureCheck checkBytes(const QByteArray &bytes, bool decode = false);
    static PictureCheck checkFile(const QString &path, bool decode = false);
    static PictureCheck check(class QIODevice *device, bool decode = false);

    // Whether bytes beginning so are an SVG document, and whether one names nothing
    // outside itself (no file, no address, no entity or style sheet): only such an
    // SVG is ever decoded, so that a picture never reads a local file.
    static bool looksLikeSvg(QByteArrayView head);
    static bool isSelfContainedSvg(const QByteArray &svg);

    // Opens a kept file for reading only when it is a regular file, without
    // blocking (a FIFO or a device in its place is refused, never waited on).
    static bool openKept(const QString &path, class QFile *file);
    // Whether `path` is a regular file itself (not a link, a folder, a FIFO).
    static bool isRegularFile(const QString &path);
    // Clears whatever is at `path` unless it is a regular file (a link, a FIFO and
    // a device are unlinked, a folder removed); true when `path` is then free or a
    // regular file.
    static bool clearOddEntry(const QString &path);
    // Renames a checked partial file into place, over whatever was there.
    static bool putInPlace(const QString &partial, const QString &target);

private:
    QCoro::Task<DatabasePtr> db();

    QString m_folder;
    QString m_indexPath;
    DatabasePtr m_db;
    std::optional<QFuture<void>> m_opening;
};
