// What a screen reader learns of each screen: every control the keyboard
// reaches has a role, a name and (for the app's tap areas) an action; cards,
// tick boxes, switches and the post body say what they hold.

#include "screen-world.h"

#include "catalogue/lookups.h"
#include "post/html-view.h"
#include "post/post-ui.h"
#include "shell/route-args.h"
#include "shell/router.h"
#include "theme/palettes.h"
#include "theme/theme-provider.h"
#include "velo-app.h"
#include "widgets/tap-area.h"
#include "widgets/x-switch.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAbstractItemView>
#include <QApplication>
#include <QTextBrowser>
#include <QImage>
#include <QPointer>
#include <QScrollArea>
#include <QTest>

#include "asset-ids.h"

#include <memory>

namespace {

// The first post of a kind in the small asset (by serial).
qint64 firstOfType(const char *type)
{
    // The type goes into the SQL unescaped, so pass plain literals. With no matching row the list
    // is empty and the result is 0.
    return assetIds(QByteArray("SELECT ID FROM posts WHERE post_type = '" + QByteArray(type)
                               + "' ORDER BY post_serial LIMIT 1")
                        .constData())
        .value(0);
}

// Names a widget in failure messages by class and object name, with up to three ancestors before
// it, outermost first, such as "QWidget#page/xTapArea#save/".
QString describe(const QWidget *w)
{
    QString path;
    for (const QWidget *p = w; p && path.count(QLatin1Char('/')) < 4; p = p->parentWidget())
        path = QString::fromLatin1(p->metaObject()->className()) + QLatin1Char('#') + p->objectName()
            + QLatin1Char('/') + path;
    return path;
}

} // namespace

// Opens a screen in a new window for each data row and walks the widgets that Tab can reach. The
// world and the appearance are shared by the rows; the window is dropped after each one.
class TstAccessibility : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_theme = openSharedWorld(m_env);
        QVERIFY(m_theme);
        // No screen reader is attached in a test run, so Qt is told that one is. Code that asks
        // QAccessible::isActive() then behaves as it would for a user of one.
        QAccessible::setActive(true);
    }

    void cleanupTestCase() { m_env.reset(); }
    void cleanup() { m_app.reset(); }

    void everyControlNamed_data();
    void everyControlNamed();
    void everyControlShowsFocus_data();
    void everyControlShowsFocus();

private:
    QWidget *open(const QString &route, const QVariant &arg);

    QVariant routeArgument(const QString &arg, Post *post = nullptr);

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<VeloApp> m_app;
    // Borrowed from openSharedWorld, not owned here.
    ThemeProvider *m_theme = nullptr;
};

// Builds what the route expects from the first fitting post in the asset, and copies that post to
// `shown` when the caller wants to compare with it. Other values of `arg` give an invalid
// QVariant, for routes without an argument.
QVariant TstAccessibility::routeArgument(const QString &arg, Post *shown)
{
    if (arg != QStringLiteral("post") && arg != QStringLiteral("series") && arg != QStringLiteral("author"))
        return {};
    // "author" also takes the first plain post; its writer becomes the argument below.
    const qint64 id = firstOfType(arg == QStringLiteral("series") ? "series" : "post");
    const Post post = *await(Methods::getSingleByID(id));
    if (shown)
        *shown = post;
    return arg == QStringLiteral("author") ? QVariant::fromValue(ArgsOfSingleAuthorPage{post.author})
                                           : QVariant::fromValue(ArgsPageSingle{post, {}});
}

// Returns the screen for `route`, or null if the window is not exposed or the route is not pushed
// in time. The widget belongs to m_app's window and goes with it in cleanup().
QWidget *TstAccessibility::open(const QString &route, const QVariant &arg)
{
    m_app = shownRoot({1000, 900});
    if (!m_app)
        return nullptr;
    Navigator *nav = m_app->navigator();
    if (route != QStringLiteral("/")) {
        xRoute::pushNamed(nav->currentWidget(), route, arg);
        // Depth 2 is the root screen plus the one just pushed.
        if (!waitUntil([nav] { return nav->depth() == 2; }))
            return nullptr;
    }
    // Screens fill in from the database; give them a moment.
    QTest::qWait(600);
    return nav->currentWidget();
}

void TstAccessibility::everyControlNamed_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("arg"); // "post", "series", "author" or empty
    // Which further test follows the naming test: "cards", "body", "switches" or empty for none.
    QTest::addColumn<QString>("check");

    QTest::newRow("home") << "/" << "" << "cards";
    QTest::newRow("reading") << "/single" << "post" << "body";
    QTest::newRow("bookmarks") << "/bookmarks" << "" << "";
    QTest::newRow("folder editor") << "/create-folder" << "" << "";
    QTest::newRow("search") << "/search" << "" << "";
    QTest::newRow("writers") << "/author" << "" << "";
    QTest::newRow("writer") << "/single-author" << "author" << "cards";
    QTest::newRow("lists") << "/lists" << "" << "";
    QTest::newRow("series") << "/single-series" << "series" << "";
    QTest::newRow("settings") << "/settings" << "" << "switches";
    QTest::newRow("recently read") << "/recent" << "" << "";
}

void TstAccessibility::everyControlNamed()
{
    QFETCH(QString, route);
    QFETCH(QString, arg);
    QFETCH(QString, check);

    Post post;
    QWidget *screen = open(route, routeArgument(arg, &post));
    QVERIFY(screen);

    // Faults are gathered and reported together at the end, so one run lists the whole screen's
    // unnamed controls.
    QStringList unnamed;
    int controls = 0;
    // A screen still loading may replace some of its widgets meanwhile.
    QList<QPointer<QWidget>> widgets;
    for (QWidget *w : screen->findChildren<QWidget *>())
        widgets << w;
    for (const QPointer<QWidget> &w : std::as_const(widgets)) {
        // Tests the Tab bit, not equality: Qt::StrongFocus is 11 and contains Qt::TabFocus (1),
        // while Qt::ClickFocus is 2 and does not, so click-only widgets are skipped.
        if (!w || !w->isVisibleTo(screen) || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled())
            continue;
        // The line inside an input box is named through the box.
        ++controls;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        if (!iface) {
            unnamed << describe(w) + QStringLiteral(" (no interface)");
            continue;
        }
        const QAccessible::Role role = iface->role();
        // Client is the role Qt gives a plain QWidget by default, so it tells a listener no more
        // than having no role.
        if (iface->text(QAccessible::Name).trimmed().isEmpty() || role == QAccessible::Client
            || role == QAccessible::NoRole)
            unnamed << describe(w) + QStringLiteral(" role ") + QString::number(role);
        // A name and a role let a tap area be announced; without an action a screen reader has no
        // way to press it.
        if (qobject_cast<xTapArea *>(w)) {
            QAccessibleActionInterface *actions = iface->actionInterface();
            if (!actions || actions->actionNames().isEmpty())
                unnamed << describe(w) + QStringLiteral(" (no action)");
        }
    }
    // An empty screen would pass the next check with nothing looked at.
    QVERIFY(controls > 0);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));

    if (check == QStringLiteral("cards")) {
        // A card is read as title, writer, date and reading time.
        QWidget *card = screen->findChild<QWidget *>(QStringLiteral("cardArchive"));
        QVERIFY(card);
        auto *tap = card->findChild<xTapArea *>();
        const QString name = QAccessible::queryAccessibleInterface(tap)->text(QAccessible::Name);
        const QStringList parts = name.split(QStringLiteral(", "));
        // At least three, not an exact count, because a title may itself contain ", " and split
        // further.
        QVERIFY2(parts.size() >= 3, qPrintable(name));
        // "Title, Writer, Date, 5 MIN READ" has four parts and must end with the reading time;
        // exactly three parts are accepted as a card without one.
        QVERIFY(parts.last().endsWith(QStringLiteral("MIN READ")) || parts.size() == 3);
        QCOMPARE(QAccessible::queryAccessibleInterface(tap)->role(), QAccessible::Button);
    } else if (check == QStringLiteral("body")) {
        auto *body = screen->findChild<HtmlView *>();
        QVERIFY(body);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(body);
        QAccessibleTextInterface *text = iface->textInterface();
        QVERIFY(text);
        const QString spoken = text->text(0, text->characterCount());
        // Makes sure the ten characters compared next are real text, since startsWith() holds for
        // an empty string.
        QVERIFY(spoken.size() > 10);
        QVERIFY(body->toPlainText().startsWith(spoken.left(10)));
        QVERIFY(!iface->text(QAccessible::Name).isEmpty());
        const QString title = QAccessible::queryAccessibleInterface(screen->findChild<QWidget *>(QStringLiteral("postTitle")))
                                  ->text(QAccessible::Name);
        // `post` was filled by routeArgument() before the screen opened, so this compares the
        // spoken title with the stored one.
        QCOMPARE(title, post.postTitle);
    } else if (check == QStringLiteral("switches")) {
        const auto switches = screen->findChildren<xSwitch *>();
        QVERIFY(!switches.isEmpty());
        for (xSwitch *s : switches) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(s);
            QVERIFY(iface->state().checkable);
            // The state is a set of one-bit fields, hence the cast before comparing with a bool.
            QCOMPARE(bool(iface->state().checked), s->isChecked());
        }
    }
}

void TstAccessibility::everyControlShowsFocus_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QString>("theme");
    const QList<std::pair<QString, QString>> screens{
        {"/", ""},        {"/single", "post"},   {"/bookmarks", ""},     {"/create-folder", ""},
        {"/search", ""},  {"/author", ""},       {"/single-author", "author"}, {"/lists", ""},
        {"/single-series", "series"}, {"/settings", ""}, {"/recent", ""}};
    // Eleven screens in LIGHT and HIGH CONTRAST DARK give 22 rows; the other two palettes add two
    // each, 26 in total.
    for (const QString &theme : QStringList{"LIGHT", "DARK BLUE", "HIGH CONTRAST DARK", "SEPIA"}) {
        for (const auto &[route, arg] : screens) {
            // Every screen in two palettes; the reading and settings screens in all four.
            if ((theme == QLatin1String("DARK BLUE") || theme == QLatin1String("SEPIA")) && route != QLatin1String("/single")
                && route != QLatin1String("/settings"))
                continue;
            QTest::addRow("%s %s", qPrintable(route), qPrintable(theme)) << route << arg << theme;
        }
    }
}

// Every control the keyboard reaches shows where focus is: focused from the
// keyboard, enough of its surroundings change to a colour 3:1 or more
// against what was there to make a 2-wide outline around it.
void TstAccessibility::everyControlShowsFocus()
{
    QFETCH(QString, route);
    QFETCH(QString, arg);
    QFETCH(QString, theme);
    // Awaited before the screen is opened, so its widgets are built under the palette being
    // tested.
    await(m_theme->changeTheme(theme));
    QWidget *screen = open(route, routeArgument(arg));
    QVERIFY(screen);
    // Keyboard focus takes effect only in the active window; without this, setFocus() below might
    // change nothing on screen.
    QApplication::setActiveWindow(m_app.get());
    QStringList unseen;
    int controls = 0;
    // A screen still loading may replace some of its widgets meanwhile.
    QList<QPointer<QWidget>> widgets;
    for (QWidget *w : screen->findChildren<QWidget *>())
        widgets << w;
    for (const QPointer<QWidget> &w : std::as_const(widgets)) {
        // As in everyControlNamed(), but a parent is needed too, because its focus proxy is read
        // below.
        if (!w || !w->isVisibleTo(screen) || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->parentWidget())
            continue;
        ++controls;
        // Seen as the window shows it, scrolled into sight; around the
        // control, or around the box that draws its outline (an input's).
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
            // Goes on through the outer ancestors, so a control inside nested scroll areas is
            // brought into view in each of them.
            if (auto *scroll = qobject_cast<QScrollArea *>(p))
                scroll->ensureWidgetVisible(w, 20, 20);
        }
        QCoreApplication::processEvents();
        // Handling events can delete the widget, so the pointer is tested again after each round
        // of them.
        if (!w)
            continue;
        QWidget *window = w->window();
        // A parent whose focus proxy is this widget is the box that draws the outline on its
        // behalf.
        const QWidget *box = w->parentWidget()->focusProxy() == w ? w->parentWidget() : w.data();
        // Six pixels more on each side, to take in an outline drawn outside the control: 100 by 40
        // becomes 112 by 52. Clipping to the window trims this at its edges.
        const QRect around = QRect(box->mapTo(window, QPoint(0, 0)), box->size())
                                 .adjusted(-6, -6, 6, 6)
                                 .intersected(window->rect());
        // A screen may open with this control already focused; the first picture must show it
        // without focus.
        w->clearFocus();
        QCoreApplication::processEvents();
        const QImage before = window->grab(around).toImage();
        if (!w)
            continue;
        // The reason matters: a widget can tell Tab from a mouse click and may draw its outline
        // for the keyboard alone.
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        if (!w)
            continue;
        const QImage after = window->grab(around).toImage();
        w->clearFocus();
        int outline = 0;
        // Bounded by both pictures, so a difference in their sizes cannot read outside either one.
        for (int y = 0; y < after.height() && y < before.height(); ++y) {
            for (int x = 0; x < after.width() && x < before.width(); ++x) {
                const QColor was = before.pixelColor(x, y);
                const QColor is = after.pixelColor(x, y);
                if (was != is && xColor::contrastRatio(is, was) >= 3)
                    ++outline;
            }
        }
        // A 2-wide ring round even half of the control; in a list or a body,
        // round the row or link that has focus.
        const bool inside = qobject_cast<QAbstractItemView *>(w) || qobject_cast<QTextBrowser *>(w);
        // A 100 by 40 control needs 140 changed pixels, about a quarter of the 560 in a full
        // 2-wide ring. Sides longer than the captured area count only as far as it reaches. Lists
        // and text bodies need a flat 100, as their focus mark surrounds one row or link.
        const int needed = inside ? 100 : qMin(box->width(), around.width()) + qMin(box->height(), around.height());
        if (outline < needed) {
            unseen << describe(w) + QStringLiteral(": %1 of %2").arg(outline).arg(needed);
            if (qEnvironmentVariableIsSet("VELO_FOCUS_DEBUG")) {
                // The number is the control's place in the failure list, from 1, so pictures can
                // be matched to the message. It starts again with each data row, which overwrites
                // the pictures of the row before.
                before.save(QStringLiteral("/tmp/focus-before-%1.png").arg(unseen.size()));
                after.save(QStringLiteral("/tmp/focus-after-%1.png").arg(unseen.size()));
            }
        }
    }
    QVERIFY(controls > 0);
    QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char('\n'))));
    // The appearance is shared and outlives this row, so the palette is put back. Rows of this
    // test do not rely on it, as each sets its own first.
    await(m_theme->changeTheme(QStringLiteral("LIGHT")));
}

QTEST_MAIN(TstAccessibility)
#include "tst_accessibility.moc"
