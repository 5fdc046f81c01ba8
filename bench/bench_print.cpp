// The PDF of a post: how long PostPrint::savePdf takes for the post of median
// length in the shipped content, side by side with the longest post and with
// a post whose body is one line of a million letters, all in one run.
//
//   ninja -C build bench_print && QT_QPA_PLATFORM=offscreen ./build/bench/bench_print [runs]

#include "bench-common.h"

#include "reading/post-print.h"
#include "test-env.h"
#include "theme/theme-provider.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// The post at `rank` of the bodies ordered by length (0.5: the median).
Post assetPost(double rank)
{
    // Stays default-constructed when the file cannot be opened or holds no posts, so the caller
    // gets an empty post rather than an error.
    Post post;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(VELO_ASSET_DB, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return post;
    sqlite3_stmt *stmt = nullptr;
    // The cast to BLOB orders by bytes, where length() of text would count characters. The offset
    // is cut to a whole row: among 10 posts, rank 0.5 gives 9 * 0.5 = 4.5, so row 4, the lower of
    // the two middle ones, and rank 1.0 gives row 9, the last.
    sqlite3_prepare_v2(db,
                       "SELECT ID, post_title, post_content FROM posts ORDER BY length(CAST(post_content AS BLOB)) "
                       "LIMIT 1 OFFSET (SELECT CAST((count(*) - 1) * ?1 AS INTEGER) FROM posts)",
                       -1, &stmt, nullptr);
    sqlite3_bind_double(stmt, 1, rank);
    if (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        post.ID = sqlite3_column_int64(stmt, 0);
        // Decoded into a QString here because SQLite's text pointers die with the finalize below.
        post.postTitle = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)));
        post.postContent = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 2)));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return post;
}

struct Figure {
    double ms = 0;
    double kb = 0;
    bool ok = false;
};

// Ends at the first run that reports a problem and leaves `ok` false. Every run writes the same
// file, so the size is that of the last PDF.
Figure timed(const Post &post, const ThemeProvider &theme, const QString &file, int runs)
{
    QList<double> times;
    Figure figure;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        const QString problem = PostPrint::savePdf(post, theme, file);
        // Taken before the result is looked at, so that only savePdf is in the figure.
        times << clock.nsecsElapsed() / 1e6;
        if (!problem.isEmpty()) {
            std::printf("not written: %s\n", qPrintable(problem));
            return figure;
        }
    }
    figure.ms = median(times);
    figure.kb = QFileInfo(file).size() / 1024.0;
    figure.ok = true;
    return figure;
}

} // namespace

int main(int argc, char **argv)
{
    // Set before the QApplication exists, since its constructor picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 9;
    TestEnv env;
    ThemeProvider theme;
    double load[1] = {0};
    std::printf("load average %.2f\n", getloadavg(load, 1) == 1 ? load[0] : 0.0);

    const Post middle = assetPost(0.5);
    const Post longest = assetPost(1.0);
    Post endless;
    endless.ID = 1;
    endless.postTitle = QStringLiteral("এক লাইনের লেখা");
    // Without a space there is no word boundary to break the line at. Each letter takes three
    // bytes in UTF-8, so the body is about 3 MB.
    endless.postContent = QStringLiteral("<p>") + QString(1000000, QChar(0x0995)) + QStringLiteral("</p>");
    QTemporaryDir dir;
    // Shared by the three posts: timed() has to read the size before the next post overwrites the
    // file. The directory goes when `dir` leaves scope.
    const QString file = dir.filePath(QStringLiteral("post.pdf"));

    const Figure base = timed(middle, theme, file, runs);
    const Figure most = timed(longest, theme, file, runs);
    const Figure line = timed(endless, theme, file, 1);
    if (!base.ok || !most.ok || !line.ok)
        return 1;
    std::printf("%-44s %12s %10s %10s\n", "PostPrint::savePdf", "median (ms)", "/ median", "PDF (KB)");
    std::printf("%-44s %12.1f %9.2fx %10.0f\n",
                qPrintable(QStringLiteral("the median post (%1 KB of body)").arg(middle.postContent.toUtf8().size() / 1024)),
                base.ms, 1.0, base.kb);
    // The ratio is to the median post: 120 ms against 40 ms prints 3.00x.
    std::printf("%-44s %12.1f %9.2fx %10.0f\n",
                qPrintable(QStringLiteral("the longest post (%1 KB of body)").arg(longest.postContent.toUtf8().size() / 1024)),
                most.ms, most.ms / base.ms, most.kb);
    std::printf("%-44s %12.1f %9.2fx %10.0f\n", "one line of 1,000,000 letters (one run)", line.ms, line.ms / base.ms,
                line.kb);
    return 0;
}
