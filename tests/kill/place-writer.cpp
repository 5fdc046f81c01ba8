// Writes reading places without end, as a reader scrolling through fifty posts
// would, for the kill test to kill at random moments. Each place is stamped one
// later than the newest already stored, so the test can tell what was written.

#include "bookmarks/reading-place.h"
#include "storage/connections.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

QCoro::Task<> writeForever()
{
    DatabasePtr db = co_await Repo::dbBookmark();
    const Rows newest = co_await db->rawQuery(QStringLiteral(R"(SELECT COALESCE(MAX("read_at"), 1000) AS m FROM "reading_places")"));
    qint64 stamp = newest.value(0).value(QStringLiteral("m")).toLongLong();
    std::printf("writing from %lld\n", static_cast<long long>(stamp));
    std::fflush(stdout);
    for (qint64 i = 0;; ++i) {
        ++stamp;
        co_await ReadingPlace::save({.postId = i % 50 + 1,
                                     .block = int(stamp % 1000),
                                     .offset = int(i % 7),
                                     .progress = double(stamp % 1000) / 1000.0,
                                     .finished = stamp % 13 == 0,
                                     .readAt = stamp});
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("velorin"));
    QCoreApplication::setApplicationName(QStringLiteral("velorin"));
    writeForever();
    return app.exec();
}
