// The continue-reading shelf on home and the read marks on cards: real
// widgets offscreen, the small content file and a bookmark file of its own.

#include "test-env.h"

#include "base/bengali-digits.h"
#include "bookmarks/read-state.h"
#include "bookmarks/reading-place.h"
#include "browse/component-archive.h"
#include "browse/continue-shelf.h"
#include "browse/page-home.h"
#include "catalogue/queries.h"
#include "post/read-mark.h"
#include "settings/user-pref.h"
#include "shell/loading-scaffold.h"
#include "shell/route-args.h"
#include "shell/router.h"
#include "storage/connections.h"
#include "theme/palettes.h"
#include "theme/theme-provider.h"
#include "widgets/icon-buttons.h"
#include "widgets/tap-area.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

class TstShelf : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<ThemeProvider> m_theme;
    std::unique_ptr<Navigator> m_nav;

    // The newest posts of kind "post", newest first.
    QList<Post> newest(int n) { return await(Methods::getArchive(1, QStringLiteral("post"))).posts.mid(0, n); }

    MyHomePage *openHome()
    {
        UserPref::prefs().setValue(QStringLiteral("is_shuffle_first"), false);
        m_theme = std::make_unique<ThemeProvider>();
        auto *home = new MyHomePage(m_theme.get());
        m_nav = std::make_unique<Navigator>();
        m_nav->setRoot(home, QStringLiteral("/"));
        m_nav->resize(1000, 800);
        m_nav->show();
        return home;
    }

    ComponentArchive *listing(MyHomePage *home) { return qobject_cast<ComponentArchive *>(home->scaffold()->body()); }

    // Home with its first page in place and the shelf's first answer drawn.
    MyHomePage *openHomeSettled()
    {
        MyHomePage *home = openHome();
        if (!waitUntil([home] { return !home->isLoading() && home->shelf(); }))
            return nullptr;
        QSignalSpy loaded(home->shelf(), &ContinueShelf::loaded);
        if (!home->shelf()->isVisible() && home->shelf()->entries().isEmpty())
            loaded.wait(3000); // the first answer may already be in
        return home;
    }

    static QStringList shelfTitles(const ContinueShelf *shelf)
    {
        QStringList titles;
        for (const ShelfEntry &e : shelf->entries())
            titles << e.post.postTitle;
        return titles;
    }

private Q_SLOTS:
    void init() { m_env = std::make_unique<TestEnv>(); }
    void cleanup()
    {
        xRoute::setRouteForTests(QStringLiteral("/single"), {});
        m_nav.reset();
        m_theme.reset();
        m_env.reset();
    }

    // Two posts left halfway and one finished: the two are on the shelf, newest
    // first, with the time left; a tap opens the post; one can be taken off; folded,
    // it stays folded on the next start.
    void shelfOnHome()
    {
        const QList<Post> posts = newest(3);
        QCOMPARE(posts.size(), 3);
        await(ReadingPlace::save({.postId = posts.at(0).ID, .block = 3, .progress = 0.5, .readAt = 1000}));
        await(ReadingPlace::save({.postId = posts.at(1).ID, .block = 1, .progress = 0.25, .readAt = 2000}));
        await(ReadingPlace::save({.postId = posts.at(2).ID, .progress = 1, .finished = true, .readAt = 3000}));
        UserPref::setShelfFolded(false);

        MyHomePage *home = openHomeSettled();
        QVERIFY(home);
        ContinueShelf *shelf = home->shelf();
        QVERIFY(waitUntil([shelf] { return shelf->isVisible() && shelf->items().size() == 2; }));
        QCOMPARE(shelfTitles(shelf), (QStringList{posts.at(1).postTitle, posts.at(0).postTitle}));
        const auto *left = shelf->findChild<QLabel *>(QStringLiteral("shelfTimeLeft"));
        QVERIFY(left);
        const int minutes = ReadState::minutesLeft(posts.at(1), 0.25);
        QCOMPARE(left->text(), QStringLiteral("আর ") + t_num(minutes) + QStringLiteral(" মিনিট"));
        QCOMPARE(shelf->items().first()->accessibleName(), posts.at(1).postTitle);
        QVERIFY(shelf->items().first()->accessibleDescription().contains(t_num(25)));

        QList<qint64> opened;
        xRoute::setRouteForTests(QStringLiteral("/single"), [&opened](const QVariant &arg) -> QWidget * {
            opened << arg.value<ArgsPageSingle>().post.ID;
            return new QWidget;
        });
        shelf->items().first()->tap();
        QCOMPARE(opened, QList<qint64>{posts.at(1).ID});
        m_nav->pop();

        QSignalSpy reloaded(shelf, &ContinueShelf::loaded);
        shelf->removeButtons().first()->tap();
        QVERIFY(reloaded.wait(3000));
        QCOMPARE(shelfTitles(shelf), QStringList{posts.at(0).postTitle});

        shelf->foldButton()->tap();
        QVERIFY(shelf->items().isEmpty());
        QVERIFY(shelf->isVisible()); // the heading stays, to open it again
        m_nav.reset();
        home = openHomeSettled();
        QVERIFY(home);
        QVERIFY(waitUntil([home] { return home->shelf()->isVisible(); }));
        QVERIFY(home->shelf()->isFolded());
        QVERIFY(home->shelf()->items().isEmpty());
    }

    // Nothing unfinished: no shelf, and the listing settles as before.
    void noShelfWhenNothingUnfinished()
    {
        const QList<Post> posts = newest(1);
        await(ReadingPlace::save({.postId = posts.at(0).ID, .progress = 1, .finished = true}));
        MyHomePage *home = openHomeSettled();
        QVERIFY(home);
        QVERIFY(!home->shelf()->isVisible());
        QVERIFY(home->shelf()->entries().isEmpty());
    }

    // Each card shows and tells how far its post was read, and follows a place
    // written while the listing is up.
    void cardMarks_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("unread") << -1.0 << false << false << int(ReadMark::unread) << QStringLiteral("পড়া হয়নি");
        QTest::newRow("new") << -1.0 << false << true << int(ReadMark::unread) << QStringLiteral("নতুন, পড়া হয়নি");
        QTest::newRow("started") << 0.4 << false << false << int(ReadMark::started) << QStringLiteral("%1% পড়া হয়েছে").arg(t_num(40));
        QTest::newRow("finished") << 1.0 << true << false << int(ReadMark::finished) << QStringLiteral("পড়া শেষ");
    }

    void cardMarks()
    {
        QFETCH(double, progress);
        QFETCH(bool, finished);
        QFETCH(bool, isNew);
        QFETCH(int, state);
        QFETCH(QString, spoken);
        const Post post = newest(1).at(0);
        if (isNew) {
            DatabasePtr db = await(Repo::dbBookmark());
            await(db->execute(QStringLiteral(R"(INSERT INTO "new_posts" VALUES (?, 1))"), {post.ID}));
        }
        MyHomePage *home = openHomeSettled();
        QVERIFY(home);
        CardArchive *card = nullptr;
        for (CardArchive *c : listing(home)->cards())
            card = c->post().ID == post.ID ? c : card;
        QVERIFY(card);
        if (progress >= 0) // written while the listing is up
            await(ReadingPlace::save({.postId = post.ID, .progress = progress, .finished = finished}));
        auto *tap = card->findChild<xTapArea *>();
        QVERIFY(waitUntil([&] { return tap->accessibleDescription() == spoken; }));
        QCOMPARE(int(card->mark().state), state);
        QCOMPARE(card->mark().isNew, isNew);
        QCOMPARE(ReadMarkUi::label(card->mark()).isEmpty(), !finished && !isNew);
    }

    // The marks stand out from the card, plain or hovered, in every palette, and
    // their words from the mark.
    void marksReadInEveryPalette()
    {
        for (auto it = xColor::PALETTES().cbegin(); it != xColor::PALETTES().cend(); ++it) {
            const ColorPalette &pal = **it;
            const QColor ink = ReadMarkUi::ink(pal);
            QVERIFY2(xColor::contrastRatio(ink, pal.backgroundCard) >= 3.0, qPrintable(it.key()));
            QVERIFY2(xColor::contrastRatio(ink, pal.hoverCard) >= 3.0, qPrintable(it.key()));
            QVERIFY2(xColor::contrastRatio(ReadMarkUi::onInk(pal), ink) >= 3.0, qPrintable(it.key()));
        }
    }
};

QTEST_MAIN(TstShelf)
#include "tst_shelf.moc"
