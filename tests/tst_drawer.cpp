// The drawer: the entries of the configuration, the highlight of the kind on
// show, and what each kind of entry does.

#include "test-env.h"

#include "browse/component-drawer.h"
#include "browse/page-home.h"
#include "settings/const.h"
#include "settings/os-specific.h"
#include "shell/links.h"
#include "shell/loading-scaffold.h"
#include "shell/router.h"
#include "site/site-config.h"
#include "theme/color-palette.h"
#include "theme/theme-provider.h"
#include "widgets/tiles.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QUrl>
#include <QtTest>

#include <memory>

// Shows the home page in a real Navigator and checks its drawer from outside: geometry, grabbed
// pixels, focus, and the effects an entry has. init() gives each test row a fresh environment,
// with recorders in place of the URL opener and the notifier; cleanup() takes them away again.
// Most tests go through openHome(), then open the drawer or activate an entry, and wait for the
// state they expect, since loading and the drawer's movement go on after the call returns.
class TestDrawer : public QObject {
    Q_OBJECT

private:
    // The theme is made first because the page takes a pointer to it; both it and the navigator
    // stay in members, so they outlive this call.
    MyHomePage *openHome()
    {
        m_theme = std::make_unique<ThemeProvider>();
        auto *home = new MyHomePage(m_theme.get());
        m_nav = std::make_unique<Navigator>();
        m_nav->setRoot(home, QStringLiteral("/"));
        m_nav->resize(900, 800);
        m_nav->show();
        // QVERIFY returns without a value and so cannot stand in a function that returns a
        // pointer. A wait that times out therefore shows only in the caller's own checks.
        [[maybe_unused]] const bool loaded
            = waitUntil([home] { return home->scaffold()->appBar() && !home->isLoading(); });
        return home;
    }
    // The first configured entry with this key; an unknown key gives a default-made NavItem, not a
    // failure.
    NavItem item(const QString &key)
    {
        for (const NavItem &i : Site::navItems()) {
            if (i.key == key)
                return i;
        }
        return {};
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_notifier = std::make_unique<RecordingNotifier>();
        m_opened.clear();
        // Addresses are noted in m_opened and answered with true, so no browser or mail program
        // starts during the tests.
        Util::setUrlOpenerForTests([this](const QUrl &url) {
            m_opened << url.toString();
            return true;
        });
    }
    // Runs after each row, also when a check failed halfway. The navigator goes before the theme,
    // because the page shown in it was built with a raw pointer to that theme.
    void cleanup()
    {
        Util::setUrlOpenerForTests({});
        // linksPage() installs a builder that refers to one of its local variables, which is gone
        // by now, so the builder must not stay.
        xRoute::setRouteForTests(QStringLiteral("/single"), {});
        m_nav.reset();
        m_theme.reset();
        m_notifier.reset();
        m_env.reset();
    }

    // Only the kind on show is on the accent colour, with its text on accent.
    void highlight()
    {
        MyHomePage *home = openHome();
        QVERIFY(home->scaffold()->appBar());
        AppDrawer *drawer = home->drawer();
        // opensByKeyboardBeforeItsEntriesAreMade() expects the same count; a changed configuration
        // needs both numbers changed.
        QCOMPARE(drawer->entryCount(), 20);
        // The recently read posts come right below the writers, highlights and notes below them.
        QVERIFY(drawer->entry(QStringLiteral("recent")));
        // QRect::bottom() is the last row inside the rectangle: an entry at y 100 and 48 high has
        // bottom 147, so its neighbour starts at 148 with no gap.
        QCOMPARE(drawer->entry(QStringLiteral("recent"))->y(),
                 drawer->entry(QStringLiteral("author"))->geometry().bottom() + 1);
        QVERIFY(drawer->entry(QStringLiteral("highlights")));
        QCOMPARE(drawer->entry(QStringLiteral("highlights"))->y(),
                 drawer->entry(QStringLiteral("recent"))->geometry().bottom() + 1);
        home->showPostType(QStringLiteral("poem"));
        QVERIFY(waitUntil([home] { return !home->isLoading() && home->archive().postType == QStringLiteral("poem"); }));
        home->scaffold()->openDrawer();
        // A negative x means that the panel's left edge is still outside its parent, so being open
        // is not enough.
        QVERIFY(waitUntil([&] { return home->scaffold()->isDrawerOpen() && drawer->x() >= 0 && drawer->isVisible(); }));
        const ColorPalette &pal = m_theme->palette();
        for (const QString &key : {QStringLiteral("poem"), QStringLiteral("post"), QStringLiteral("lists"),
                                  QStringLiteral("share")}) {
            xTile *tile = drawer->entry(key);
            QVERIFY2(tile, qPrintable(key));
            const bool current = key == QLatin1String("poem");
            const QImage shot = tile->grab().toImage();
            // Three pixels from the left edge at half height, to read the tile's background and
            // not its text.
            QCOMPARE(shot.pixelColor(3, shot.height() / 2).rgb(), (current ? pal.accent : pal.backgroundCard).rgb());
            const auto *label = tile->findChild<QLabel *>();
            QCOMPARE(label->palette().color(QPalette::WindowText), current ? pal.textOnAccent : pal.text);
        }
        QVERIFY(drawer->findChild<QLabel *>(QStringLiteral("versionLine"))->text()
                == QStringLiteral("App Version: 1.1.9 & Build: 21"));
    }

    // The entries are made only when needed: opened by keyboard before they
    // exist, the drawer opens on the first key press with its entries, takes
    // Tab to them, and Enter on one runs it.
    void opensByKeyboardBeforeItsEntriesAreMade()
    {
        // Set up as in openHome() but without waiting for the load, because the drawer has to be
        // looked at before its entries exist.
        m_theme = std::make_unique<ThemeProvider>();
        auto *home = new MyHomePage(m_theme.get());
        m_nav = std::make_unique<Navigator>();
        m_nav->setRoot(home, QStringLiteral("/"));
        m_nav->resize(900, 800);
        m_nav->show();
        // Without an active window, setFocus() would not make the menu button the application's
        // focus widget.
        QApplication::setActiveWindow(m_nav.get());
        QVERIFY(QTest::qWaitForWindowActive(m_nav.get()));
        QVERIFY(!home->drawer()->isBuilt());
        QVERIFY(waitUntil([home] { return home->scaffold()->appBar(); }));
        auto *menu = home->scaffold()->findChild<QWidget *>(QStringLiteral("menu"));
        QVERIFY(menu);
        menu->setFocus(Qt::TabFocusReason);
        QTest::keyClick(menu, Qt::Key_Space);
        // Checked without a wait: the key press itself has to build the entries.
        QVERIFY(home->drawer()->isBuilt());
        QVERIFY(waitUntil([home] { return home->scaffold()->isDrawerOpen() && home->drawer()->x() >= 0; }));
        QCOMPARE(home->drawer()->entryCount(), 20);

        xTile *poem = home->drawer()->entry(QStringLiteral("poem"));
        QVERIFY(poem);
        // Each Tab goes to the widget that has the focus now, or to the navigator if none has. The
        // limit of 40 ends the loop when the entry is never reached, and the comparison below then
        // fails.
        for (int i = 0; i < 40 && QApplication::focusWidget() != poem; ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m_nav.get(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), poem);
        QTest::keyClick(poem, Qt::Key_Return);
        QVERIFY(waitUntil([home] { return !home->isLoading() && home->archive().postType == QStringLiteral("poem"); }));
        QVERIFY(waitUntil([home] { return !home->scaffold()->isDrawerOpen(); }));
    }

    // The line closing the entries is the palette's divider, visible on the
    // dark palettes too; the first entry starts at the top of the panel.
    void closingDividerAndTop_data()
    {
        QTest::addColumn<QString>("theme");
        // Rows come from the theme list itself, so a theme added there is tested too; SYSTEM and
        // AUTO get no row.
        for (const QString &theme : ThemeProvider::THEMES()) {
            if (theme != QLatin1String("SYSTEM") && theme != QLatin1String("AUTO"))
                QTest::newRow(qPrintable(theme)) << theme;
        }
    }
    void closingDividerAndTop()
    {
        QFETCH(QString, theme);
        MyHomePage *home = openHome();
        await(m_theme->changeTheme(theme));
        AppDrawer *drawer = home->drawer();
        home->scaffold()->openDrawer();
        QVERIFY(waitUntil([&] { return home->scaffold()->isDrawerOpen() && drawer->isVisible(); }));
        // Mapped to the drawer, since y() alone would be relative to the entry's direct parent.
        QCOMPARE(drawer->entry(QStringLiteral("post"))->mapTo(drawer, QPoint(0, 0)).y(), 0);

        auto *line = drawer->findChild<QWidget *>(QStringLiteral("closingDivider"));
        QVERIFY(line);
        const ColorPalette &pal = m_theme->palette();
        QImage shot(line->size(), QImage::Format_ARGB32_Premultiplied);
        shot.fill(pal.backgroundCard);
        // The image starts in the card colour and the window background is left out of the
        // rendering, so a pixel the line does not paint keeps the card colour.
        line->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        const QColor drawn = shot.pixelColor(line->width() / 2, line->height() / 2);
        // Sum of the channel differences: #303030 and #404040 are 3 × 16 = 48 apart.
        const auto distance = [](const QColor &a, const QColor &b) {
            return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
        };
        // Nearer to the divider than to the card, so a blended line passes. A line that paints
        // nothing is at distance 0 from the card and fails.
        QVERIFY2(distance(drawn, pal.divider) < distance(drawn, pal.backgroundCard),
                 qPrintable(drawn.name() + QStringLiteral(" on ") + pal.backgroundCard.name()));
    }

    // Each entry closes the drawer first, then acts.
    void actions_data()
    {
        // An empty "opened" means that no address may be opened, and an empty "pushed" that the
        // home page stays alone; an empty "notice" is not checked.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("pushed");
        QTest::newRow("contact") << QStringLiteral("contact") << AppDrawer::contactMailLink() << QString() << QString();
        QTest::newRow("rate") << QStringLiteral("rate") << OS::updateUrl() << QString() << QString();
        QTest::newRow("visit-blog") << QStringLiteral("visit-blog") << Const::siteAddress() << QString() << QString();
        QTest::newRow("share") << QStringLiteral("share") << QString()
                               << QStringLiteral("App link is copied to clipboard, you can paste now!") << QString();
        QTest::newRow("lists") << QStringLiteral("lists") << QString() << QString() << QStringLiteral("/lists");
    }
    void actions()
    {
        QFETCH(QString, key);
        QFETCH(QString, opened);
        QFETCH(QString, notice);
        QFETCH(QString, pushed);
        MyHomePage *home = openHome();
        home->scaffold()->openDrawer();
        home->drawer()->activate(item(key));
        // The drawer counts as closed as soon as activate() returns, while the panel may stay
        // visible a little longer, hence the wait below.
        QVERIFY(!home->scaffold()->isDrawerOpen());
        QVERIFY(waitUntil([&] { return !home->drawer()->isVisible(); }));
        if (!opened.isEmpty()) {
            QVERIFY(waitUntil([&] { return !m_opened.isEmpty(); }));
            // toString() can decode percent escapes, so both sides are compared as URLs and not as
            // text.
            QCOMPARE(QUrl(m_opened.first()), QUrl(opened));
        } else {
            QVERIFY(m_opened.isEmpty());
        }
        if (!notice.isEmpty()) {
            QCOMPARE(m_notifier->notices, QStringList{notice});
            QCOMPARE(QGuiApplication::clipboard()->text(), OS::shareText());
        }
        QCOMPARE(m_nav->depth(), pushed.isEmpty() ? 1 : 2);
        if (!pushed.isEmpty())
            QCOMPARE(m_nav->currentRoute(), pushed);
    }

    // "links" opens the page post with that slug on the reading screen.
    void linksPage()
    {
        QList<QString> opened;
        // Stands in for the reading screen: it notes the slug it was given and returns a bare
        // widget for the navigator to show.
        xRoute::setRouteForTests(QStringLiteral("/single"), [&opened](const QVariant &arg) -> QWidget * {
            opened << arg.value<ArgsPageSingle>().post.postName;
            return new QWidget;
        });
        MyHomePage *home = openHome();
        home->drawer()->activate(item(QStringLiteral("links")));
        QVERIFY(waitUntil([&] { return !opened.isEmpty(); }));
        QCOMPARE(opened, QList<QString>{QStringLiteral("links")});
        QCOMPARE(m_nav->depth(), 2);
    }

private:
    // Members are destroyed in reverse order, which matches cleanup(): navigator, theme, notifier,
    // environment. Keep the order when adding one.
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<RecordingNotifier> m_notifier;
    std::unique_ptr<ThemeProvider> m_theme;
    std::unique_ptr<Navigator> m_nav;
    QStringList m_opened;
};

QTEST_MAIN(TestDrawer)
#include "tst_drawer.moc"
