// velo-make-content: writes the content database the app ships, entirely
// from text compiled into this program. The same arguments always produce
// the same file.

#include "bodies.h"
#include "catalogue.h"
#include "database.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace {

// Returns 1 so that main can write "return fail(...)". The message goes to stderr, which leaves
// stdout for the closing summary.
int fail(const QString &message)
{
    std::fprintf(stderr, "velo-make-content: %s\n", qPrintable(message));
    return 1;
}

bool validSite(const QString &site)
{
    const QUrl url(site, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
           && !url.host().isEmpty() && url.path().isEmpty() && !url.hasQuery() && !url.hasFragment();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velo-make-content"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the content database shipped with the app."));
    parser.addHelpOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Database file to write (replaced)."),
                                       QStringLiteral("path"));
    const QCommandLineOption siteOption(QStringLiteral("site-address"),
                                        QStringLiteral("Site address used in links, e.g. https://host."),
                                        QStringLiteral("address"));
    const QCommandLineOption smallOption(QStringLiteral("small"),
                                         QStringLiteral("A few hundred posts, for test fixtures."));
    const QCommandLineOption largeOption(QStringLiteral("large"),
                                         QStringLiteral("About 60,000 posts (ten times the shipped content), for benchmarks."));
    parser.addOptions({outOption, siteOption, smallOption, largeOption});
    // Handles --help and unknown options itself by ending the process, so the checks below see
    // only arguments that parsed.
    parser.process(app);

    if (!parser.isSet(outOption) || !parser.isSet(siteOption))
        return fail(QStringLiteral("--out and --site-address are required"));
    if (parser.isSet(smallOption) && parser.isSet(largeOption))
        return fail(QStringLiteral("--small and --large exclude each other"));
    // The check above has ruled out both flags at once, so the order of these tests does not
    // matter. Neither flag means Full.
    const velo::content::CatalogueSize size = parser.isSet(smallOption)   ? velo::content::CatalogueSize::Small
                                              : parser.isSet(largeOption) ? velo::content::CatalogueSize::Large
                                                                          : velo::content::CatalogueSize::Full;
    const QString site = parser.value(siteOption);
    if (!validSite(site))
        return fail(QStringLiteral("--site-address must be scheme and host with no path or trailing /, got '%1'").arg(site));

    // Made absolute so that even a bare file name has a parent folder to create. mkpath also
    // succeeds when the folder already exists.
    const QString out = QFileInfo(parser.value(outOption)).absoluteFilePath();
    if (!QDir().mkpath(QFileInfo(out).absolutePath()))
        return fail(QStringLiteral("cannot create the folder of %1").arg(out));
    // Built next to the target and renamed over it, so a reader never sees half a file.
    const std::filesystem::path target = QFile::encodeName(out).toStdString();
    std::filesystem::path scratch = target;
    // Appends to the whole name, so "content.db" becomes "content.db.tmp". Staying in the target's
    // folder lets the final rename be a plain move instead of a copy between file systems.
    scratch += ".tmp";
    std::error_code ec;
    // Clears what an interrupted run may have left. A missing file is the normal case, and the
    // error code is ignored here.
    std::filesystem::remove(scratch, ec);

    velo::content::WriteStats stats;
    std::string error;
    // Failures arrive in two ways, as an exception or as the text writeDatabase returns. Both end
    // up in error, so one block below does the cleanup, and an empty string means success.
    try {
        const std::string siteText = site.toStdString();
        const auto catalogue = velo::content::buildCatalogue(size, siteText);
        const velo::content::BodyWriter bodies(catalogue, siteText);
        error = velo::content::writeDatabase(scratch.string(), catalogue, bodies, stats);
    } catch (const std::exception &e) {
        error = e.what();
    }
    if (!error.empty()) {
        std::filesystem::remove(scratch, ec);
        return fail(QString::fromStdString(error));
    }
    // Replaces an existing target in one step. Until this line the old database is untouched, so a
    // failed run leaves it as it was. The error_code overload matters because this call sits
    // outside the try block.
    std::filesystem::rename(scratch, target, ec);
    if (ec) {
        std::filesystem::remove(scratch, ec);
        return fail(QStringLiteral("cannot replace %1").arg(out));
    }

    // stats is printed only after a successful write and rename. The cast makes the byte total
    // match %llu whatever its own integer type is.
    std::printf("velo-make-content: %zu posts, %zu users, %llu body bytes (longest: post %d, %zu bytes) -> %s\n",
                stats.posts, stats.users, static_cast<unsigned long long>(stats.bodyBytes), stats.longestBodyId,
                stats.longestBody, qPrintable(out));
    return 0;
}
