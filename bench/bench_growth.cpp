// The growth curve: the key figures of the other benchmarks on the shipped
// content (about 6,000 posts) and on ten times as much, side by side, with the
// machine's load before and after. Each figure comes from the benchmark that
// owns it, run as a child with --asset and --growth, one content file after
// the other.
//
//   ninja -C build velo_content_large bench_growth bench_catalogue bench_lists bench_sync \
//         bench_provisioning bench_startup
//   ./build/bench/bench_growth [--large PATH] [--only catalogue|lists|sync|provisioning|startup]
//
// The large file is not built with the project: `ninja velo_content_large` makes it.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>

#include <cstdio>
#include <optional>

namespace {

using Figures = QHash<QString, double>;

// Keeps the first three fields: "0.52 0.58 0.59 1/467 12345" gives "0.52 0.58 0.59". Where
// /proc/loadavg cannot be opened, the report shows "?" and the run goes on.
QString load()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    const QList<QByteArray> parts = file.readAll().split(' ');
    return QString::fromLatin1(parts.mid(0, 3).join(' '));
}

// Runs one benchmark on one content file; its own report goes to stderr, the
// figures are collected.
bool runBench(const QString &bench, const QString &asset, Figures &figures)
{
    QProcess child;
    // The child's stderr passes straight through, while its stdout stays with QProcess, to be read
    // for figures.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Benchmarks are looked up beside this executable, so they have to be built into the same
    // directory.
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(bench);
    std::fprintf(stderr, "--- %s on %s\n", qPrintable(bench), qPrintable(QFileInfo(asset).fileName()));
    child.start(program, {QStringLiteral("--asset"), asset, QStringLiteral("--growth")});
    if (!child.waitForStarted(10000)) {
        std::fprintf(stderr, "cannot start %s (build it first)\n", qPrintable(program));
        return false;
    }
    // No time limit, as a benchmark may run for long. QProcess goes on collecting stdout while it
    // waits, so a long report cannot fill the pipe and stall the child.
    child.waitForFinished(-1);
    const QByteArray out = child.readAllStandardOutput();
    std::fprintf(stderr, "%s", out.constData());
    for (const QByteArray &line : out.split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        // Only lines of exactly three fields count: "growth archive_ms 1.84" stores 1.84 under
        // archive_ms. A key printed twice keeps its last value, and a third field that is not a
        // number is stored as 0.
        if (parts.size() == 3 && parts.at(0) == "growth")
            figures.insert(QString::fromLatin1(parts.at(1)), parts.at(2).toDouble());
    }
    // Checked after the parsing, so figures printed before a failure still reach the table, while
    // the false returned here ends up in the exit code.
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "%s failed on %s\n", qPrintable(bench), qPrintable(asset));
        return false;
    }
    return true;
}

// An empty optional keeps a figure that was not reported apart from one measured as 0.
std::optional<double> value(const Figures &f, const QString &key)
{
    const auto it = f.constFind(key);
    return it == f.constEnd() ? std::nullopt : std::optional<double>(*it);
}

// Formats one table cell. A value of 1.8 over a floor of 1.5 gives "1.800 / 1.500 = 1.20x"; a
// floor that is missing or 0 leaves the plain "1.800", and a missing value gives "-". Numbers
// below 10 get three decimals, others one.
QString cell(const Figures &f, const QString &key, const QString &floorKey = QString())
{
    const std::optional<double> v = value(f, key);
    if (!v)
        return QStringLiteral("-");
    QString text = QString::number(*v, 'f', *v < 10 ? 3 : 1);
    if (!floorKey.isEmpty()) {
        if (const std::optional<double> floor = value(f, floorKey); floor && *floor > 0)
            text += QStringLiteral(" / ") + QString::number(*floor, 'f', *floor < 10 ? 3 : 1) + QStringLiteral(" = ")
                + QString::number(*v / *floor, 'f', 2) + QLatin1Char('x');
    }
    return text;
}

void row(const QString &name, const QString &small, const QString &large, const QString &goal)
{
    // Pads by characters before the conversion to UTF-8. A printf width counts bytes, and a
    // Bengali letter takes three, so "%-34s" would leave those rows too short. Text longer than
    // the width is not cut.
    const auto pad = [](const QString &s, int width) {
        return (s + QString(std::max<qsizetype>(0, width - s.size()), QLatin1Char(' '))).toUtf8();
    };
    std::printf("| %s | %s | %s | %s |\n", pad(name, 34).constData(), pad(small, 30).constData(),
                pad(large, 30).constData(), pad(goal, 28).constData());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString large = QStringLiteral(VELO_LARGE_ASSET_DB);
    QString only;
    // Stops one short of the end, so an option always has a value after it; one given last without
    // a value is ignored. The inner ++i steps over the value, so it is not read as an option.
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--large")
            large = QString::fromLocal8Bit(argv[++i]);
        else if (QByteArray(argv[i]) == "--only")
            only = QString::fromLocal8Bit(argv[++i]);
    }
    const QString small = QStringLiteral(VELO_ASSET_DB);
    // Tested before any child starts, since the small file's benchmarks would otherwise run for
    // nothing.
    if (!QFileInfo::exists(large)) {
        std::fprintf(stderr, "no large content file at %s: build it with `ninja velo_content_large`\n", qPrintable(large));
        return 1;
    }

    const QString loadBefore = load();
    // One table for each content file, filled by all the benchmarks in turn, so a key has to be
    // unique across them or the later figure replaces the earlier.
    Figures s, l;
    bool ok = true;
    // Each name has to match a program called bench_ plus that name, and is also what --only
    // accepts. An unknown --only value runs nothing and leaves a table of dashes.
    for (const char *name : {"catalogue", "lists", "sync", "provisioning", "startup"}) {
        if (!only.isEmpty() && only != QLatin1String(name))
            continue;
        const QString bench = QStringLiteral("bench_") + QLatin1String(name);
        // runBench stands on the left of && so that it runs even when an earlier one has failed;
        // the other way round, the first failure would skip the rest.
        ok = runBench(bench, small, s) && ok;
        ok = runBench(bench, large, l) && ok;
    }
    // Taken before the report is printed, right after the last child has ended.
    const QString loadAfter = load();

    std::printf("\ncontent: %s (%.0f MB) and %s (%.0f MB)\n", qPrintable(QFileInfo(small).fileName()),
                QFileInfo(small).size() / 1048576.0, qPrintable(QFileInfo(large).fileName()),
                QFileInfo(large).size() / 1048576.0);
    std::printf("load average (1, 5, 15 min): %s before, %s after\n\n", qPrintable(loadBefore), qPrintable(loadAfter));
    row(QStringLiteral("median ms (ours / raw = ratio)"), QStringLiteral("6k posts"), QStringLiteral("60k posts"),
        QStringLiteral("goal"));
    // The dashes under the header make the output a Markdown table.
    row(QStringLiteral("---"), QStringLiteral("---"), QStringLiteral("---"), QStringLiteral("---"));
    // Looks up the same key in both tables, so the two columns of a row show the same measurement.
    // An empty floor key means there is nothing to compare with, and the cell has no ratio.
    const auto both = [&](const QString &name, const QString &key, const QString &floorKey, const QString &goal) {
        row(name, cell(s, key, floorKey), cell(l, key, floorKey), goal);
    };
    // The keys here must match the names the benchmarks print, letter for letter; a mismatch
    // raises no error and shows as "-", as do the rows left out by --only.
    both(QStringLiteral("archive page (kind, newest first)"), QStringLiteral("archive_ms"), QStringLiteral("archive_raw_ms"),
         QStringLiteral("<= 1.5x raw SQLite"));
    both(QStringLiteral("next post"), QStringLiteral("next_ms"), QStringLiteral("next_raw_ms"), QStringLiteral("<= 1.5x raw SQLite"));
    both(QStringLiteral("post by number"), QStringLiteral("single_ms"), QStringLiteral("single_raw_ms"),
         QStringLiteral("<= 1.5x raw SQLite"));
    both(QStringLiteral("search page 1 cards, Bengali \"নদী\""), QStringLiteral("search_bn_ms"), QString(),
         QStringLiteral("< 30 ms (6k), < 50 ms (60k)"));
    both(QStringLiteral("search page 1 cards, Bengali \"নদীর\""), QStringLiteral("search_bn2_ms"), QString(),
         QStringLiteral("< 50 ms"));
    both(QStringLiteral("search page 1 cards, Latin \"golpo\""), QStringLiteral("search_latin_ms"), QString(), QStringLiteral("< 50 ms"));
    both(QStringLiteral("  then its count, \"নদী\""), QStringLiteral("search_bn_count_ms"), QString(), QStringLiteral("-"));
    both(QStringLiteral("  then its count, \"নদীর\""), QStringLiteral("search_bn2_count_ms"), QString(), QStringLiteral("-"));
    both(QStringLiteral("  then its count, \"golpo\""), QStringLiteral("search_latin_count_ms"), QString(), QStringLiteral("-"));
    both(QStringLiteral("  page and count as one, \"নদী\""), QStringLiteral("search_bn_whole_ms"), QString(), QStringLiteral("-"));
    both(QStringLiteral("  page and count as one, \"নদীর\""), QStringLiteral("search_bn2_whole_ms"), QString(), QStringLiteral("-"));
    both(QStringLiteral("  page and count as one, \"golpo\""), QStringLiteral("search_latin_whole_ms"), QString(),
         QStringLiteral("-"));
    both(QStringLiteral("lists of \"post\": the titles' query"), QStringLiteral("lists_ms"), QString(),
         QStringLiteral("-"));
    both(QStringLiteral("lists of \"post\": push to first paint"), QStringLiteral("lists_paint_ms"), QString(),
         QStringLiteral("< 150 ms"));
    both(QStringLiteral("no-change sync check"), QStringLiteral("sync_ms"), QString(), QStringLiteral("< 500 ms"));
    both(QStringLiteral("first-start provisioning / copy"), QStringLiteral("provision_ms"), QStringLiteral("copy_ms"),
         QStringLiteral("<= 2x plain copy"));
    both(QStringLiteral("start-up to first cards / bare"), QStringLiteral("start_ms"), QStringLiteral("bare_ms"),
         QStringLiteral("same at 6k and 60k"));
    both(QStringLiteral("peak memory MB / bare"), QStringLiteral("start_mb"), QStringLiteral("bare_mb"),
         QStringLiteral("same at 6k and 60k"));
    both(QStringLiteral("first start (copies the file)"), QStringLiteral("first_start_ms"), QString(),
         QStringLiteral("-"));
    // The table is printed even after a failure, so a caller has to look at the exit code to learn
    // whether every child succeeded.
    return ok ? 0 : 1;
}
