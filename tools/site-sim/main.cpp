// velo-site-sim: answers the site's API on 127.0.0.1 from a content database file.
// The first line on standard output is the port it listens on.

#include "site-sim.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QFileInfo>
#include <QHostAddress>
#include <QSocketNotifier>

#include <cstdio>
#include <memory>
#include <unistd.h>

// Parses the command line, checks the database path and port, and hands the picture settings to a
// SiteSim before it starts listening. The bound port is then printed for whoever started the
// process, and the event loop runs until the application quits. With --exit-with-stdin, the end of
// standard input also ends the loop. The exit code is 2 for a bad --db or --port and 1 when
// listening fails.
int main(int argc, char *argv[])
{
    // Pictures are drawn (text needs the font machinery), never shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable has to be set before this object is built, because the constructor is
    // what reads it and loads the platform plugin. A value already set by the caller is kept.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velo-site-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Answers the site's API from a content database file."));
    parser.addHelpOption();
    const QCommandLineOption dbOption(QStringLiteral("db"), QStringLiteral("Content database to serve."),
                                      QStringLiteral("file"));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0 picks a free one)."),
                                        QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption stdinOption(QStringLiteral("exit-with-stdin"),
                                         QStringLiteral("Quit when standard input closes (for test harnesses)."));
    const QCommandLineOption missingOption(QStringLiteral("picture-missing-every"),
                                           QStringLiteral("Every picture whose number is a multiple of N answers 404."),
                                           QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption slowOption(QStringLiteral("picture-slow-every"),
                                        QStringLiteral("One picture in N answers late (--picture-slow-ms)."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption slowMsOption(QStringLiteral("picture-slow-ms"), QStringLiteral("How late, in ms."),
                                          QStringLiteral("ms"), QStringLiteral("2000"));
    const QCommandLineOption hugeOption(QStringLiteral("picture-huge"),
                                        QStringLiteral("This picture path answers with 50 MB."), QStringLiteral("path"));
    const QCommandLineOption notImageOption(QStringLiteral("picture-not-image"),
                                            QStringLiteral("This picture path answers with a web page."),
                                            QStringLiteral("path"));
    const QCommandLineOption cacheOption(QStringLiteral("picture-cache-mb"),
                                         QStringLiteral("Megabytes of made pictures kept to answer again."),
                                         QStringLiteral("MB"), QStringLiteral("512"));
    parser.addOptions({missingOption, slowOption, slowMsOption, hugeOption, notImageOption, cacheOption});
    parser.addOption(dbOption);
    parser.addOption(portOption);
    parser.addOption(stdinOption);
    // All options must be registered by now: process ends the program itself on --help or on an
    // option it doesn't know.
    parser.process(app);

    const QString db = parser.value(dbOption);
    // isFile turns down a directory as well as a path that doesn't exist.
    if (db.isEmpty() || !QFileInfo(db).isFile()) {
        std::fprintf(stderr, "velo-site-sim: --db must name an existing content database\n");
        return 2;
    }
    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    // toUInt clears ok for text and for negative numbers. The upper bound matters because of the
    // later cast to quint16, where 65536 would wrap to 0 and silently ask for a free port.
    if (!ok || port > 65535) {
        std::fprintf(stderr, "velo-site-sim: --port must be a number from 0 to 65535\n");
        return 2;
    }

    // The path is made absolute, so it keeps naming the same file whatever the working directory
    // is later.
    SiteSim sim(QFileInfo(db).absoluteFilePath());
    PictureBehaviour pictures;
    // toInt gives 0 for text that is not a number. For the two "every" options that equals their
    // default; for the delay it replaces the default of 2000.
    pictures.missingEvery = parser.value(missingOption).toInt();
    pictures.slowEvery = parser.value(slowOption).toInt();
    pictures.slowMs = parser.value(slowMsOption).toInt();
    pictures.huge = parser.value(hugeOption);
    pictures.notImage = parser.value(notImageOption);
    sim.setPictureDefaults(pictures);
    // The value is widened to 64 bits before the multiplication: 512 becomes 536870912, and 4096
    // would already overflow a 32-bit int.
    sim.setPictureCacheBytes(parser.value(cacheOption).toLongLong() * 1024 * 1024);
    const quint16 bound = sim.listen(QHostAddress::LocalHost, quint16(port));
    // Port 0 can't be a bound port, so it serves as the sign of failure. With --port 0 the number
    // that comes back is the one the system picked.
    if (bound == 0) {
        std::fprintf(stderr, "velo-site-sim: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    std::printf("%u\n", unsigned(bound));
    // Standard output into a pipe is buffered in blocks, so without the flush a harness waiting
    // for the port line could wait forever.
    std::fflush(stdout);

    // A test harness keeps a pipe open to us: leaving when it closes means a crashed
    // test leaves no server behind.
    std::unique_ptr<QSocketNotifier> stdinWatch;
    if (parser.isSet(stdinOption)) {
        stdinWatch = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
        // The lambda refers to the local pointer, which stays valid because main does not leave
        // this scope until exec returns.
        QObject::connect(stdinWatch.get(), &QSocketNotifier::activated, &app, [&stdinWatch] {
            char buffer[256];
            // Bytes that arrive are read and dropped, since unread input would keep the notifier
            // firing. A result of 0 means the other end has closed, and a negative one is an
            // error; both lead to quitting.
            if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
                // A closed pipe stays readable, so the notifier would go on firing until the loop
                // ends if it were left enabled.
                stdinWatch->setEnabled(false);
                QCoreApplication::quit();
            }
        });
    }
    return app.exec();
}
