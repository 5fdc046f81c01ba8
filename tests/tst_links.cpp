// Site links resolved to local posts, addresses handed to the system, the
// clipboard and image helpers, and text shortening.

#include "test-env.h"

#include "catalogue/lookups.h"
#include "catalogue/paging.h"
#include "catalogue/site-links.h"
#include "settings/const.h"
#include "settings/os-specific.h"
#include "shell/links.h"
#include "shell/notices.h"
#include "shell/router.h"
#include "storage/connections.h"

#include <QClipboard>
#include <QCoroSignal>
#include <QGuiApplication>
#include <QtTest>

#include <memory>

// Lets a test decide when, and how, the gallery service answers.
class Gate : public QObject {
    Q_OBJECT
Q_SIGNALS:
    // Emissions are not stored: a save that is not yet waiting on this signal misses the answer,
    // so a test has to start the save before it emits.
    void answered(int code); // 1 saved, 0 failed, -1 neither
};

namespace {
// Non-owning. It points at the Gate on the stack of imageLongTapOneAtATime and has to be set
// before gatedSave runs, because the coroutine reads it when it starts waiting.
Gate *g_gate = nullptr;
int g_saverCalls = 0;

// Stands in for the gallery service. A QCoro task runs at once up to its first suspension, so the
// call is already counted when the caller gets the task back; the result comes only after the gate
// emits.
QCoro::Task<std::optional<bool>> gatedSave(QString)
{
    ++g_saverCalls;
    const int code = co_await qCoro(g_gate, &Gate::answered);
    // Negative codes become an empty optional, so the three answers stay distinct: -1 gives
    // nullopt, 0 gives false, 1 gives true.
    if (code < 0)
        co_return std::nullopt;
    co_return code == 1;
}
} // namespace

class TstLinks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void postFromUrl_data();
    void postFromUrl();
    void launchURL_data();
    void launchURL();
    void launchURLInOS_data();
    void launchURLInOS();

    void maxString_data();
    void maxString();
    void copyToCB_data();
    void copyToCB();
    void imageTaps_data();
    void imageTaps();
    void imageLongTapOneAtATime_data();
    void imageLongTapOneAtATime();

private:
    // One environment serves the whole run, while the notifier below is rebuilt for each data row.
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<RecordingNotifier> m_notes;
    // Addresses that reached the replaced system opener, including those it then declined.
    QList<QUrl> m_opened;
    // What the replaced opener returns; launchURLInOS sets it per row and init() puts it back to
    // true.
    bool m_systemAccepts = true;
    QString m_site;
    QString m_host;
    QString m_postSlug; // of post 165, a slug with "-"
    QString m_poemSlug;
    qint64 m_poemId = 0;
    qint64 m_linksPageId = 0;
};

// Qt Test runs this before any _data function, which is why the tables can use the slugs and ids
// read here. If a check fails, the remaining tests are not run.
void TstLinks::initTestCase()
{
    m_env = std::make_unique<TestEnv>();
    m_site = Const::siteAddress();
    m_host = Const::siteHost();
    const std::optional<Post> post = await(Methods::getSingleByID(165));
    QVERIFY(post);
    m_postSlug = post->postName;
    // The rows with a bare slug depend on the hyphen: a segment made only of word characters and
    // ending in "/" is read as a kind instead, as the "/links/" row shows.
    QVERIFY(m_postSlug.contains(QLatin1Char('-')));
    DatabasePtr db = await(Repo::dbMain());
    // Ordering by ID makes the pick repeatable: it is the poem with the lowest ID, whatever order
    // the table returns.
    const Rows poems =
        await(db->rawQuery(QStringLiteral("SELECT ID, post_name FROM posts WHERE post_type = 'poem' ORDER BY ID LIMIT 1")));
    QCOMPARE(poems.size(), 1);
    m_poemId = poems.first().value(QStringLiteral("ID")).toLongLong();
    m_poemSlug = poems.first().value(QStringLiteral("post_name")).toString();
    const std::optional<Post> links = await(Methods::getSingle(QStringLiteral("page"), QStringLiteral("links")));
    QVERIFY(links);
    m_linksPageId = links->ID;
}

void TstLinks::cleanupTestCase()
{
    m_env.reset();
}

void TstLinks::init()
{
    m_opened.clear();
    m_systemAccepts = true;
    // The address is logged before the answer is given, so a test can tell "never handed over"
    // from "handed over and declined". The lambda captures this, and cleanup() replaces it after
    // each row.
    Util::setUrlOpenerForTests([this](const QUrl &url) {
        m_opened << url;
        return m_systemAccepts;
    });
    m_notes = std::make_unique<RecordingNotifier>();
}

// Runs after every row, also after a failed check. The opener, gallery saver, "/single" route and
// system name are set through global hooks and the tests do not restore them, so a setting left
// here would reach the next row.
void TstLinks::cleanup()
{
    m_notes.reset();
    Util::setUrlOpenerForTests({});
    Util::setGallerySaver({});
    xRoute::setRouteForTests(QStringLiteral("/single"), {});
    OS::setNameForTests(QString());
}

void TstLinks::postFromUrl_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("outcome"); // "post", "none" or "failure"
    // Qt Test compares the type of each value with its column, hence qint64(165) in the rows; a
    // plain 165 is an int and would be rejected. Only "post" rows have their id compared, the 0
    // elsewhere is filler.
    QTest::addColumn<qint64>("id");

    const QString http = QStringLiteral("http://") + m_host;
    QTest::newRow("id") << m_site + QStringLiteral("/id/165") << "post" << qint64(165);
    QTest::newRow("id, final /") << m_site + QStringLiteral("/id/165/") << "post" << qint64(165);
    QTest::newRow("id, http") << http + QStringLiteral("/id/182/") << "post" << qint64(182);
    // A well-formed id without a post gives an empty result. That differs from the "failure" rows
    // further down, where the address starts like an id link but the rest cannot be read as a
    // number, and the lookup throws.
    QTest::newRow("id not stored") << m_site + QStringLiteral("/id/999999") << "none" << qint64(0);
    QTest::newRow("id, other host") << QStringLiteral("https://other.example/id/165") << "none" << qint64(0);
    // The host has to end where the site's host ends; matching only the beginning of the address
    // would wrongly accept this one.
    QTest::newRow("id, host followed by more host")
        << QStringLiteral("https://") + m_host + QStringLiteral(".other.example/id/165") << "none" << qint64(0);
    QTest::newRow("id followed by text") << m_site + QStringLiteral("/id/165abc") << "failure" << qint64(0);
    QTest::newRow("id followed by a path") << m_site + QStringLiteral("/id/165/more") << "failure" << qint64(0);
    // The number has 20 digits, above the signed 64-bit maximum of 9223372036854775807, so
    // conversion fails rather than wrapping round to some other post.
    QTest::newRow("id beyond 64 bits") << m_site + QStringLiteral("/id/99999999999999999999") << "failure"
                                       << qint64(0);
    // Bengali digits are no post number: the path is read as kind "id" and a slug.
    QTest::newRow("id in Bengali digits") << m_site + QStringLiteral("/id/১৬৫") << "none" << qint64(0);

    QTest::newRow("kind/slug/") << m_site + QStringLiteral("/poem/") + m_poemSlug + QStringLiteral("/") << "post"
                                << m_poemId;
    QTest::newRow("kind/slug") << m_site + QStringLiteral("/poem/") + m_poemSlug << "post" << m_poemId;
    QTest::newRow("page/links/") << m_site + QStringLiteral("/page/links/") << "post" << m_linksPageId;
    QTest::newRow("slug with -, final /") << m_site + QStringLiteral("/") + m_postSlug + QStringLiteral("/")
                                          << "post" << qint64(165);
    QTest::newRow("single segment") << m_site + QStringLiteral("/") + m_postSlug << "post" << qint64(165);
    QTest::newRow("slug, http") << http + QStringLiteral("/") + m_postSlug + QStringLiteral("/") << "post"
                                << qint64(165);
    // A page with the slug "links" does exist, as the "page/links/" row proves, yet neither this
    // address nor the next finds it: without its kind in the path the page is not matched.
    QTest::newRow("word-only segment with final / is a kind") << m_site + QStringLiteral("/links/") << "none"
                                                              << qint64(0);
    QTest::newRow("word-only single segment is a post slug") << m_site + QStringLiteral("/links") << "none"
                                                             << qint64(0);
    // Because "?ref=home" is not stripped, the lookup finds no such slug. launchURL then passes an
    // address of this form to the system, see its "slug with query" row.
    QTest::newRow("query string stays in the slug")
        << m_site + QStringLiteral("/") + m_postSlug + QStringLiteral("/?ref=home") << "none" << qint64(0);
    QTest::newRow("slug, other host") << QStringLiteral("https://other.example/") + m_postSlug + QStringLiteral("/")
                                      << "none" << qint64(0);
    QTest::newRow("site root") << m_site + QStringLiteral("/") << "none" << qint64(0);
    QTest::newRow("site without path") << m_site << "none" << qint64(0);
    QTest::newRow("mail address") << QStringLiteral("mailto:someone@other.example") << "none" << qint64(0);
}

void TstLinks::postFromUrl()
{
    QFETCH(QString, address);
    QFETCH(QString, outcome);
    QFETCH(qint64, id);
    if (outcome == QLatin1String("failure")) {
        QVERIFY_THROWS_EXCEPTION(std::exception, await(Util::_veloPostFromUrl(address)));
        return;
    }
    const std::optional<Post> post = await(Util::_veloPostFromUrl(address));
    // Checked before the id, so a wrongly empty result fails here instead of silently skipping the
    // comparison below.
    QCOMPARE(post.has_value(), outcome == QLatin1String("post"));
    if (post)
        QCOMPARE(post->ID, id);
}

// The outcomes follow from _veloPostFromUrl: a found post is pushed, an empty result goes to the
// system, and a lookup that throws leads to nothing at all.
void TstLinks::launchURL_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("outcome"); // "push", "system" or "nothing"
    QTest::addColumn<qint64>("id");

    QTest::newRow("stored post by id") << m_site + QStringLiteral("/id/165/") << "push" << qint64(165);
    QTest::newRow("stored post by slug") << m_site + QStringLiteral("/poem/") + m_poemSlug + QStringLiteral("/")
                                         << "push" << m_poemId;
    QTest::newRow("id not stored") << m_site + QStringLiteral("/id/999999") << "system" << qint64(0);
    QTest::newRow("other host") << QStringLiteral("https://other.example/id/165") << "system" << qint64(0);
    QTest::newRow("slug with query") << m_site + QStringLiteral("/") + m_postSlug + QStringLiteral("/?a=1")
                                     << "system" << qint64(0);
    QTest::newRow("id followed by text") << m_site + QStringLiteral("/id/165x") << "nothing" << qint64(0);
    // This is 2 to the power of 64, one more than the largest unsigned 64-bit value, so it fits
    // neither integer type.
    QTest::newRow("id beyond 64 bits") << m_site + QStringLiteral("/id/18446744073709551616") << "nothing"
                                       << qint64(0);
}

void TstLinks::launchURL()
{
    QFETCH(QString, address);
    QFETCH(QString, outcome);
    QFETCH(qint64, id);

    // A bare widget replaces the real post page, so the test covers navigation and its argument
    // without building that page. It has to be registered before launchURL pushes the route.
    xRoute::setRouteForTests(QStringLiteral("/single"), [](const QVariant &) { return new QWidget; });
    Navigator nav;
    auto *home = new QWidget;
    nav.setRoot(home, QStringLiteral("/"));

    await(Util::launchURL(home, address));
    if (outcome == QLatin1String("push")) {
        // The push is waited for, since the page need not be on the stack yet when the launchURL
        // task ends.
        QVERIFY(waitUntil([&] { return nav.depth() == 2; }));
        QCOMPARE(nav.currentRoute(), QStringLiteral("/single"));
        QCOMPARE(nav.argumentOf(nav.currentWidget()).value<ArgsPageSingle>().post.ID, id);
        QVERIFY(m_opened.isEmpty());
    } else if (outcome == QLatin1String("system")) {
        QCOMPARE(m_opened, QList<QUrl>{QUrl(address)});
        QCOMPARE(nav.depth(), 1);
    } else {
        // The await above also has to return normally in this case: the exception from the lookup
        // must not leave launchURL. Neither an opened address nor a toast may show for it.
        QVERIFY(m_opened.isEmpty());
        QVERIFY(m_notes->toasts.isEmpty());
        QCOMPARE(nav.depth(), 1);
    }
}

void TstLinks::launchURLInOS_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("systemAccepts");
    // Tells whether the opener is called at all, while systemAccepts is what it answers. Only http
    // and https with a host, and mailto, are expected to get that far.
    QTest::addColumn<bool>("handedOver");

    QTest::newRow("https") << QStringLiteral("https://other.example/page") << true << true;
    QTest::newRow("http") << QStringLiteral("http://other.example") << true << true;
    QTest::newRow("mailto") << QStringLiteral("mailto:someone@other.example") << true << true;
    QTest::newRow("scheme in capitals") << QStringLiteral("HTTPS://other.example/") << true << true;
    QTest::newRow("system declines") << QStringLiteral("https://other.example/x") << false << true;
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << true << false;
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << true << false;
    QTest::newRow("custom scheme") << QStringLiteral("velorin-cmd://run") << true << false;
    QTest::newRow("empty") << QString() << true << false;
    QTest::newRow("relative path") << QStringLiteral("/download") << true << false;
    QTest::newRow("no scheme") << QStringLiteral("www.other.example/page") << true << false;
    QTest::newRow("https without host") << QStringLiteral("https:///path") << true << false;
}

void TstLinks::launchURLInOS()
{
    QFETCH(QString, address);
    QFETCH(bool, systemAccepts);
    QFETCH(bool, handedOver);
    m_systemAccepts = systemAccepts;

    await(Util::launchURLInOS(address));
    QCOMPARE(m_opened.size(), handedOver ? 1 : 0);
    // Refusal and decline look the same to the user. "system declines" records one address and
    // still shows the toast; "file" records none and shows the same kind of toast.
    const bool opened = handedOver && systemAccepts;
    QCOMPARE(m_notes->toasts, opened ? QStringList() : QStringList{QStringLiteral("Could not open ") + address});
}

// The limit is 50 characters and the dots come on top of it: 51 letters become 50 plus "...", 53
// in all.
void TstLinks::maxString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    const QString fifty = QString(QStringLiteral("a")).repeated(50);
    QTest::newRow("50 shown whole") << fifty << fifty;
    QTest::newRow("51 cut to 50") << fifty + QStringLiteral("b") << fifty + QStringLiteral("...");
    // Each of these letters takes three bytes in UTF-8 but one QChar, so a limit counted in bytes
    // would cut far too early and fail this row.
    const QString bengali = QString(QStringLiteral("ক")).repeated(51);
    QTest::newRow("51 Bengali letters") << bengali << bengali.left(50) + QStringLiteral("...");
    QTest::newRow("empty") << QString() << QString();
}

void TstLinks::maxString()
{
    QFETCH(QString, text);
    QTEST(Util::maxString(text), "shown");
}

void TstLinks::copyToCB_data()
{
    // Optional columns separate "no message given" from a message. The "Copied" notice appears
    // only when both are absent.
    QTest::addColumn<std::optional<QString>>("snackMsg");
    QTest::addColumn<std::optional<QString>>("toastMsg");
    QTest::addColumn<QStringList>("toasts");
    QTest::addColumn<QStringList>("notices");

    // A typed variable is needed because a bare std::nullopt has a type of its own and would not
    // match the column.
    const std::optional<QString> none;
    const QString snack = QStringLiteral("লিংক কপি হয়েছে");
    const QString toast = QStringLiteral("Copied to clipboard");
    QTest::newRow("neither: Copied") << none << none << QStringList() << QStringList{QStringLiteral("Copied")};
    QTest::newRow("snack") << std::optional(snack) << none << QStringList() << QStringList{snack};
    QTest::newRow("toast") << none << std::optional(toast) << QStringList{toast} << QStringList();
    QTest::newRow("both: the toast") << std::optional(snack) << std::optional(toast) << QStringList{toast}
                                     << QStringList();
}

void TstLinks::copyToCB()
{
    QFETCH(std::optional<QString>, snackMsg);
    QFETCH(std::optional<QString>, toastMsg);
    // The row's tag makes the text differ from row to row, so clipboard content left by an earlier
    // row cannot pass the check.
    const QString text = QStringLiteral("ভেলোরিন ") + QString::fromLatin1(QTest::currentDataTag());

    Util::copyToCB(nullptr, nullptr, text, {snackMsg, toastMsg});
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    QTEST(m_notes->toasts, "toasts");
    QTEST(m_notes->notices, "notices");
}

void TstLinks::imageTaps_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("tapOpens");
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<QStringList>("toasts");

    QTest::newRow("desktop: tap opens, long tap nothing") << "linux" << true << QStringList() << QStringList();
    QTest::newRow("phone: tap explains, long tap saves")
        << "android" << false
        << QStringList{QStringLiteral("Long press on image to save in your gallery (requires internet)!")}
        << QStringList{QStringLiteral("Downloading...")};
}

void TstLinks::imageTaps()
{
    QFETCH(QString, platform);
    QFETCH(bool, tapOpens);
    OS::setNameForTests(platform);
    const QString image = QStringLiteral("https://other.example/a.jpg");

    Util::onImageTap(nullptr, nullptr, image);
    // Checked without awaiting anything, so on the desktop the address has to reach the opener
    // before onImageTap returns.
    QCOMPARE(m_opened, tapOpens ? QList<QUrl>{QUrl(image)} : QList<QUrl>());
    await(Util::onImageLongTap(nullptr, nullptr, image)); // the default service has no gallery
    // Both lists hold what the tap and the long tap produced together. On the phone the one notice
    // comes from the tap and the one toast from the long tap.
    QTEST(m_notes->notices, "notices");
    QTEST(m_notes->toasts, "toasts");
}

void TstLinks::imageLongTapOneAtATime_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("notices");

    QTest::newRow("saved") << 1 << QStringList{QStringLiteral("Saved!")};
    QTest::newRow("failed") << 0 << QStringList{QStringLiteral("Failed to save!")};
    QTest::newRow("neither") << -1 << QStringList();
}

// Starts a save, taps again while it hangs, releases it through the gate, then saves once more.
// The last part runs for every answer, so a failed or empty result must also end the busy state.
void TstLinks::imageLongTapOneAtATime()
{
    QFETCH(int, answer);
    // Needed because on a desktop name a long tap does nothing and the saver would never be
    // called.
    OS::setNameForTests(QStringLiteral("android"));
    Gate gate;
    g_gate = &gate;
    g_saverCalls = 0;
    Util::setGallerySaver([](QString url) { return gatedSave(url); });
    const QString image = QStringLiteral("https://other.example/a.jpg");

    QCoro::Task<> first = Util::onImageLongTap(nullptr, nullptr, image);
    // Proves the first save is still suspended at the gate; if it had finished, the second tap
    // would not overlap with it and the next checks would mean nothing.
    QVERIFY(!first.isReady());
    await(Util::onImageLongTap(nullptr, nullptr, image)); // ignored while the first is saving
    QCOMPARE(g_saverCalls, 1);
    QCOMPARE(m_notes->toasts, QStringList{QStringLiteral("Downloading...")});

    // Has to come before the await: nothing else emits the signal, so waiting for the task first
    // would never end.
    Q_EMIT gate.answered(answer);
    await(std::move(first));
    // Compared before the next save, whose "Saved!" notice would be added to the same list.
    QTEST(m_notes->notices, "notices");

    // The answer freed the way for the next image.
    QCoro::Task<> next = Util::onImageLongTap(nullptr, nullptr, image);
    QCOMPARE(g_saverCalls, 2);
    // The second save is finished too before the gate goes out of scope, as its coroutine is
    // waiting on that object.
    Q_EMIT gate.answered(1);
    await(std::move(next));
    g_gate = nullptr;
}

QTEST_MAIN(TstLinks)
#include "tst_links.moc"
