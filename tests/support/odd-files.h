#pragma once

// Targets a file must never replace (a pipe, a device, links to them, a
// folder), made in a test's own folder, and a small disk that fills up.

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace OddFiles {

// Makes `name` in `dir` as `kind`: "new" (nothing), "regular", "fifo",
// "device" (a copy of the full device, which needs root), "folder", or
// "link to X" (a link to a file `name`.target made as X). False when it
// could not be made.
inline bool make(const QDir &dir, const QString &name, const QString &kind)
{
    const QByteArray path = QFile::encodeName(dir.filePath(name));
    if (kind.startsWith(QLatin1String("link to "))) {
        const QString target = name + QStringLiteral(".target");
        return make(dir, target, kind.mid(8)) && ::symlink(QFile::encodeName(target).constData(), path.constData()) == 0;
    }
    if (kind == QLatin1String("new"))
        return true;
    if (kind == QLatin1String("regular")) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write("before") == 6;
    }
    if (kind == QLatin1String("fifo"))
        return ::mkfifo(path.constData(), 0600) == 0;
    if (kind == QLatin1String("device"))
        return ::mknod(path.constData(), S_IFCHR | 0600, makedev(1, 7)) == 0;
    if (kind == QLatin1String("folder"))
        return dir.mkdir(name);
    return false;
}

// What `path` is now, links followed: as `make` names it ("new" when absent).
inline QString kindOf(const QString &path)
{
    struct stat st { };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("new");
    if (S_ISREG(st.st_mode))
        return QStringLiteral("regular");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("fifo");
    if (S_ISCHR(st.st_mode))
        return QStringLiteral("device");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("folder");
    return QStringLiteral("other");
}

// A disk of `kib` KiB mounted at `folder` (made if missing) while it lives;
// mounting needs root: `mounted()` says whether it worked.
class SmallDisk {
public:
    SmallDisk(const QString &folder, int kib) : m_folder(QFile::encodeName(folder))
    {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(kib) + "k,mode=0700";
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;
    bool mounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

}
