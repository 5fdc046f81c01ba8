// A file written whole: only onto a regular file or a new name (a pipe, a
// device, links to them and folders stay as they are), through a link to the
// file it names, with the old file kept until the new one is complete, and a
// full disk or a size limit named as what it is.

#include "base/whole-file.h"

#include "odd-files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <optional>
#include <sys/resource.h>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Files beside the target that a write left behind.
QStringList leftOvers(const QDir &dir)
{
    return dir.entryList(QDir::Files | QDir::Hidden | QDir::System).filter(QStringLiteral(".part"));
}

} // namespace

class TestWholeFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void targets_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("refusal");
        const QString notAFile = QStringLiteral("সাধারণ ফাইল নয়");
        QTest::newRow("a new name") << "new" << true << "";
        QTest::newRow("a regular file") << "regular" << true << "";
        QTest::newRow("a link to a regular file") << "link to regular" << true << "";
        QTest::newRow("a dangling link") << "link to new" << true << "";
        QTest::newRow("a pipe") << "fifo" << false << notAFile;
        QTest::newRow("a device") << "device" << false << notAFile;
        QTest::newRow("a link to a pipe") << "link to fifo" << false << notAFile;
        QTest::newRow("a link to a device") << "link to device" << false << notAFile;
        QTest::newRow("a folder") << "folder" << false << "ফোল্ডার";
    }

    // Written onto a file or a new name (a link stays a link and its file
    // gets the bytes); anything else is refused, stays what it was, and no
    // half-written file is left beside it.
    void targets()
    {
        QFETCH(QString, kind);
        QFETCH(bool, written);
        QFETCH(QString, refusal);
        QTemporaryDir temp;
        const QDir dir(temp.path());
        if (!OddFiles::make(dir, QStringLiteral("out"), kind))
            QSKIP("making a device needs root");
        const QString path = dir.filePath(QStringLiteral("out"));
        const bool link = QFileInfo(path).isSymLink();

        QCOMPARE(WholeFile::refusal(path).isEmpty(), written);
        const QString problem = WholeFile::write(path, "after");
        QVERIFY2(problem.contains(refusal) && problem.isEmpty() == written, qPrintable(problem));
        QVERIFY(!problem.contains(QLatin1Char('\n')));
        QCOMPARE(QFileInfo(path).isSymLink(), link);
        if (written) {
            QCOMPARE(contents(path), QByteArray("after"));
            QCOMPARE(OddFiles::kindOf(path), QStringLiteral("regular"));
        } else {
            QCOMPARE(OddFiles::kindOf(path), kind.section(QLatin1Char(' '), -1));
        }
        QCOMPARE(leftOvers(dir), QStringList());
    }

    void failures_data()
    {
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a full disk") << "disk"
                                     << "ডিস্কে আর জায়গা নেই";
        QTest::newRow("a file size limit") << "size"
                                           << "অনুমোদিত আকারের চেয়ে বড়";
    }

    // A write that runs out of room says why, keeps the file that was there
    // and leaves nothing beside it.
    void failures()
    {
        QFETCH(QString, limit);
        QFETCH(QString, reason);
        QTemporaryDir temp;
        const QString folder = temp.filePath(QStringLiteral("disk"));
        std::optional<OddFiles::SmallDisk> disk;
        if (limit == QLatin1String("disk"))
            disk.emplace(folder, 64);
        if (disk && !disk->mounted())
            QSKIP("mounting a small disk needs root");
        QDir().mkpath(folder);
        const QDir dir(folder);
        QVERIFY(OddFiles::make(dir, QStringLiteral("out"), QStringLiteral("regular")));
        const QString path = dir.filePath(QStringLiteral("out"));
        const QByteArray big(1 << 20, 'x');

        QString problem;
        if (limit == QLatin1String("size")) {
            rlimit was{};
            QCOMPARE(getrlimit(RLIMIT_FSIZE, &was), 0);
            rlimit small = was;
            small.rlim_cur = 64 * 1024;
            const auto signal = std::signal(SIGXFSZ, SIG_IGN);
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
            problem = WholeFile::write(path, big);
            setrlimit(RLIMIT_FSIZE, &was);
            std::signal(SIGXFSZ, signal);
        } else {
            problem = WholeFile::write(path, big);
        }
        QVERIFY2(problem.contains(reason), qPrintable(problem));
        QCOMPARE(contents(path), QByteArray("before"));
        QCOMPARE(leftOvers(dir), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestWholeFile)
#include "tst_core_whole_file.moc"
