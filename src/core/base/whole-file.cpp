/*
 * Replaces a file's content through a temporary file in the same folder, and words each failure as
 * a line for the reader. write() refuses a name held by anything but a regular file, follows links
 * to the target, then writes, syncs and closes the temporary file, checks the target again and
 * renames. Until the rename the old file's content is untouched.
 */
#include "base/whole-file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("WholeFile", text);
}

// Where a write to `path` lands: the end of its chain of links, as a save
// replaces the file a link names and keeps the link.
QString finalPath(const QString &path)
{
    QFileInfo info(path);
    // The bound ends the walk when links lead back to one another.
    for (int depth = 0; depth < 64 && info.isSymLink(); ++depth) {
        const QString target = info.symLinkTarget();
        if (target.isEmpty())
            break;
        info.setFile(target);
    }
    return info.filePath();
}

// Empty when the file at `path` (links followed) is regular or absent.
QString kindRefusal(const QString &path)
{
    struct stat st { };
    // Any stat() failure counts as absent, a link to a missing file included; a missing folder is
    // reported later, by open() in write().
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    if (S_ISREG(st.st_mode))
        return {};
    if (S_ISDIR(st.st_mode))
        return tr("এটি একটি ফোল্ডার, ফাইল নয়; এতে কিছু লেখা হয়নি");
    return tr("এটি সাধারণ ফাইল নয় (যন্ত্র, পাইপ বা সকেট); এতে কিছু লেখা হয়নি");
}

} // namespace

QString WholeFile::reason(int error)
{
    switch (error) {
    case ENOSPC:
        return tr("ডিস্কে আর জায়গা নেই");
    case EDQUOT:
        return tr("ডিস্কে আপনার জন্য বরাদ্দ জায়গা ফুরিয়েছে");
    case EFBIG:
        return tr("ফাইলটি এই ব্যবস্থায় অনুমোদিত আকারের চেয়ে বড়");
    case EACCES:
    case EPERM:
        return tr("এখানে লেখার অনুমতি নেই");
    case EROFS:
        return tr("ডিস্কটি শুধু পড়ার জন্য");
    // write() opens with O_CREAT, so a missing file is no error there and ENOENT points at the
    // folder.
    case ENOENT:
    case ENOTDIR:
        return tr("ফোল্ডারটি নেই");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString WholeFile::refusal(const QString &path)
{
    if (path.isEmpty())
        return tr("ফাইলের নাম নেই");
    return kindRefusal(path);
}

QString WholeFile::write(const QString &path, const QByteArray &bytes)
{
    if (const QString refused = refusal(path); !refused.isEmpty())
        return refused;
    const QString target = finalPath(path);
    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();
    struct stat existing { };
    const bool replacing = ::stat(QFile::encodeName(target).constData(), &existing) == 0;

    // A name of its own beside the target, so the rename stays on one disk.
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        // The cut to 64 units keeps the name under the usual limit of 255 bytes: 64 Bengali
        // letters take 192, and the dots, up to 13 random digits and "part" add 20.
        temporary = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".") + targetInfo.fileName().left(64) + QStringLiteral(".") +
                                                            QString::number(QRandomGenerator::global()->generate64(), 36) +
                                                            QStringLiteral(".part")));
        // O_EXCL fails on a name already taken, so no other file is overwritten; the loop then
        // draws a new name.
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return reason(errno);
    }
    if (fd < 0)
        return reason(EEXIST);
    // The error number comes in as an argument, so it is read before close() and unlink() can
    // change errno.
    const auto abandon = [&temporary, &fd](int error) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.constData());
        return reason(error);
    };
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // A call may take only part of the data; the loop goes on from where it stopped.
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return abandon(errno);
        }
        // Counted as a full disk, as trying again could loop for ever.
        if (written == 0)
            return abandon(ENOSPC);
        data += written;
        left -= written;
    }
    // Some file systems report a full disk only when the data reaches it.
    if (::fsync(fd) != 0 && errno != EINVAL)
        return abandon(errno);
    // Done before the rename, so the name does not first appear with the temporary file's
    // permissions. A new file keeps what the umask left of 0666.
    if (replacing)
        ::fchmod(fd, existing.st_mode & 07777);
    // Some file systems report a failed write only here. fd is cleared before abandon() can run,
    // so the descriptor is not closed twice.
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        return abandon(errno);
    // What took the name meanwhile is not replaced either.
    if (const QString refused = kindRefusal(target); !refused.isEmpty()) {
        ::unlink(temporary.constData());
        return refused;
    }
    // The name changes hands in one step: whoever opens it gets the whole old file or the whole
    // new one.
    if (::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0)
        return abandon(errno);
    return {};
}
