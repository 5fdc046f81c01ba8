// The root window: its first screen, the toast and notice overlays it draws for
// the whole program, and the app bar of the screens.

#include "test-env.h"

#include "shell/app-bar.h"
#include "shell/notices.h"
#include "shell/router.h"
#include "theme/theme-provider.h"
#include "velo-app.h"

#include <QGraphicsEffect>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {
// fromRgba reads 0xAARRGGBB, so this is opaque, with red 0x33 (51), green 0xAF (175) and blue 0x7F
// (127).
const QColor kToastGreen = QColor::fromRgba(0xFF33AF7F);

// The overlay has faded in completely (its blending effect is switched off).
bool fullyShown(const QWidget *overlay)
{
    // The overlay must carry a graphics effect, as the pointer is used unchecked. Being visible is
    // not enough: grabbed during the fade, its colours would still be blended.
    return overlay->isVisible() && !overlay->graphicsEffect()->isEnabled();
}

QString textOf(const QWidget *overlay)
{
    return overlay->findChild<QLabel *>()->text();
}

// One exactly equal pixel is enough, so smoothed letter edges do not matter as long as some stroke
// is fully covered. QColor::rgb() reports full alpha, which leaves transparency out of the
// comparison.
bool hasColour(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                return true;
        }
    }
    return false;
}

// A screen holding an app bar, as the screens build it.
QWidget *screenWithBar(ThemeProvider *theme, std::function<void()> onTitleTap = {})
{
    auto *screen = new QWidget;
    auto *column = new QVBoxLayout(screen);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(Util::defaultAppBar(theme, QStringLiteral("ভেলোরিন"), {}, std::move(onTitleTap)));
    column->addStretch(1);
    return screen;
}

QWidget *backButtonOf(QWidget *screen)
{
    return screen->findChild<QWidget *>(QStringLiteral("back"));
}
} // namespace

// Each test function, and each data row, gets its own VeloApp from init(), while the environment
// and the theme are set up once and shared.
class TstShell : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void startsOnHome();
    void toastLookAndPlace_data();
    void toastLookAndPlace();
    void toastReplacedAndTimed();
    void noticeAtBottomInAccent();
    void appBar();

private:
    std::unique_ptr<TestEnv> m_env;
    // Declared after m_env and so destroyed before it, should the window still exist when the test
    // object goes.
    std::unique_ptr<VeloApp> m_app;
    ThemeProvider *m_theme = nullptr;
};

void TstShell::initTestCase()
{
    m_env = std::make_unique<TestEnv>();
    m_theme = ThemeProvider::of();
    // The tests compare pixels with the theme's palette, so none may start before it has loaded; a
    // failure here makes Qt Test skip them all.
    QVERIFY(waitUntil([this] { return m_theme->isLoaded(); }));
}

void TstShell::cleanupTestCase()
{
    m_env.reset();
}

void TstShell::init()
{
    m_app = std::make_unique<VeloApp>();
    m_app->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_app.get()));
}

void TstShell::cleanup()
{
    m_app.reset();
    // Runs after a failed test too. The builder that appBar() registers captures this object, so
    // an empty one is passed for the same route.
    xRoute::setRouteForTests(QStringLiteral("/bar-screen"), {});
}

void TstShell::startsOnHome()
{
    Navigator *nav = m_app->navigator();
    QCOMPARE(nav->depth(), 1);
    QCOMPARE(nav->currentRoute(), QStringLiteral("/"));
    QCOMPARE(Navigator::of(nullptr), nav); // screens without a context find the root's
    QCOMPARE(Notifier::current(), static_cast<Notifier *>(m_app.get()));
    // Until the home screen exists the window shows an empty card-coloured page.
    const QImage shot = nav->currentWidget()->grab().toImage();
    QCOMPARE(shot.pixelColor(shot.rect().center()).rgb(), m_theme->palette().backgroundCard.rgb());
}

void TstShell::toastLookAndPlace_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("message");
    QTest::newRow("wide window") << QSize(1000, 800) << QStringLiteral("Upgrading database!");
    QTest::newRow("narrow window, long text")
        << QSize(460, 760) << QString(QStringLiteral("নতুন লেখা এসেছে ")).repeated(8);
}

void TstShell::toastLookAndPlace()
{
    QFETCH(QSize, window);
    QFETCH(QString, message);
    m_app->resize(window);
    // The window system may apply the size later, so it is polled before anything is measured.
    QTRY_COMPARE(m_app->size(), window);

    // Raised by logic, drawn by the window; held long enough to be looked at
    // on a slow run (its timing is tested below).
    Notify::toast(message, 60000);
    QWidget *toast = m_app->toastView();
    QVERIFY(waitUntil([&] { return fullyShown(toast); }));
    QCOMPARE(textOf(toast), message);

    // Centred across, at 0.618 on the -1 (top) .. 1 (bottom) scale.
    const QRect g = toast->geometry();
    // QRect's right edge is left + width - 1, so a 300 wide toast at x 350 in a 1000 wide window
    // has its centre at 499, not 500; hence the tolerance of one pixel.
    QVERIFY(std::abs(g.center().x() - window.width() / 2) <= 1);
    // The free height is scaled by 0.809: an 800 high window and a 40 high toast leave 760, giving
    // 614.84, rounded to a top of 615.
    QCOMPARE(g.top(), int(std::lround((window.height() - g.height()) * (1 + 0.618) / 2)));
    QVERIFY(g.left() >= 0 && g.right() < window.width());

    // Green card, white text, whatever the theme.
    const QImage shot = toast->grab().toImage();
    QCOMPARE(shot.pixelColor(6, shot.height() / 2).rgb(), kToastGreen.rgb());
    QVERIFY(hasColour(shot, Qt::white));
    const QLabel *label = toast->findChild<QLabel *>();
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
}

void TstShell::toastReplacedAndTimed()
{
    m_app->toast(QStringLiteral("first"), 60000);
    QWidget *toast = m_app->toastView();
    QVERIFY(waitUntil([&] { return fullyShown(toast); }));
    m_app->toast(QStringLiteral("second"), 50);
    // Read without waiting: toast() has to swap the text before it returns, even while the first
    // one is showing.
    QCOMPARE(textOf(toast), QStringLiteral("second"));
    QCOMPARE(m_app->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).count(toast), 1);
    // The new toast's own duration counts, not the first one's.
    QVERIFY(waitUntil([&] { return !toast->isVisible(); }));
}

void TstShell::noticeAtBottomInAccent()
{
    Util::snack(m_app->navigator()->currentWidget(), m_theme, QStringLiteral("Not found!"));
    QWidget *notice = m_app->noticeView();
    QVERIFY(waitUntil([&] { return fullyShown(notice); }));
    QCOMPARE(textOf(notice), QStringLiteral("Not found!"));
    // bottom() is the last row inside the rectangle, so a notice flush with the edge of a 600 high
    // window ends at 599.
    QCOMPARE(notice->geometry().bottom(), m_app->height() - 1);
    QCOMPARE(notice->width(), m_app->width());
    const QImage shot = notice->grab().toImage();
    QCOMPARE(shot.pixelColor(3, 3).rgb(), m_theme->palette().accent.rgb());
    QCOMPARE(notice->findChild<QLabel *>()->palette().color(QPalette::WindowText), m_theme->palette().textOnAccent);

    // A click puts it away.
    QTest::mouseClick(notice, Qt::LeftButton);
    QVERIFY(waitUntil([&] { return !notice->isVisible(); }));
}

void TstShell::appBar()
{
    Navigator *nav = m_app->navigator();
    int titleTaps = 0;
    // The callback holds a reference to the local counter, while the window lives on until
    // cleanup(); the title must not be tapped after this function returns.
    nav->setRoot(screenWithBar(m_theme, [&titleTaps] { ++titleTaps; }), QStringLiteral("/"));
    QWidget *home = nav->currentWidget();
    QVERIFY(waitUntil([&] { return home->isVisible(); }));
    // A child counts as visible only when its parents are, so without the wait above this check
    // could pass for the wrong reason.
    QVERIFY(!backButtonOf(home)->isVisible()); // nothing to go back to

    auto *bar = home->findChild<QWidget *>(QStringLiteral("appBar"));
    QCOMPARE(bar->grab().toImage().pixelColor(bar->width() / 2, 2).rgb(), m_theme->palette().backgroundCard.rgb());
    auto *title = bar->findChild<QLabel *>();
    QCOMPARE(title->text(), QStringLiteral("ভেলোরিন"));
    QTest::mouseClick(bar->findChild<QWidget *>(QStringLiteral("title")), Qt::LeftButton);
    QCOMPARE(titleTaps, 1);

    xRoute::setRouteForTests(QStringLiteral("/bar-screen"),
                             [this](const QVariant &) { return screenWithBar(m_theme); });
    // A QCoro task starts running at once, so the new screen can be fetched on the next line. The
    // task is kept to be awaited after the click on the back button.
    QCoro::Task<> pushed = xRoute::pushNamed(home, QStringLiteral("/bar-screen"));
    QWidget *screen = nav->currentWidget();
    QWidget *back = backButtonOf(screen);
    QVERIFY(back->isVisible());
    QTest::mouseClick(back, Qt::LeftButton);
    await(std::move(pushed));
    QCOMPARE(nav->depth(), 1);
}

QTEST_MAIN(TstShell)
#include "tst_shell.moc"
