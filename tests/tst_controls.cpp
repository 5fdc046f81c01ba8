#include "test-env.h"

#include "settings/const.h"
#include "settings/os-specific.h"
#include "settings/user-pref.h"
#include "shell/after-paint.h"
#include "shell/dialog-confirm.h"
#include "shell/links.h"
#include "shell/loading-scaffold.h"
#include "shell/screen-parts.h"
#include "theme/theme-provider.h"
#include "widgets/elided-label.h"
#include "widgets/icon-buttons.h"
#include "widgets/input-box.h"
#include "widgets/painting.h"
#include "widgets/tiles.h"

#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTextBoundaryFinder>
#include <QTest>
#include <QUrl>

class TestControls : public QObject {
    Q_OBJECT

    static QLabel *text(ThemeProvider &theme, const QString &s) { return theme.getText(s); }

private Q_SLOTS:
    void dialogConfirm_data()
    {
        QTest::addColumn<bool>("withAction");
        QTest::addColumn<bool>("actionCloses");
        QTest::addColumn<bool>("pressYes");
        QTest::addColumn<int>("actionRuns");
        QTest::addColumn<int>("result");
        QTest::newRow("no action, yes") << false << false << true << 0 << int(DialogConfirm::Accepted);
        QTest::newRow("no action, no") << false << false << false << 0 << int(DialogConfirm::Rejected);
        QTest::newRow("action, yes") << true << false << true << 1 << int(DialogConfirm::Accepted);
        QTest::newRow("action, no") << true << false << false << 0 << int(DialogConfirm::Rejected);
        QTest::newRow("action closes itself") << true << true << true << 1 << int(DialogConfirm::Rejected);
    }

    // Either button closes the dialog; only "হ্যাঁ" runs the action, once.
    void dialogConfirm()
    {
        QFETCH(bool, withAction);
        QFETCH(bool, actionCloses);
        QFETCH(bool, pressYes);
        QFETCH(int, actionRuns);
        QFETCH(int, result);
        TestEnv env;
        ThemeProvider theme;
        int runs = 0;
        DialogConfirm *dialogPtr = nullptr;
        std::function<void()> action;
        if (withAction) {
            action = [&] {
                ++runs;
                if (actionCloses)
                    dialogPtr->reject();
            };
        }
        // In a window of its own making: the question is a sheet over it.
        QWidget host;
        host.resize(600, 400);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QPointer<DialogConfirm> dialog = new DialogConfirm(&theme, text(theme, QStringLiteral("প্রশ্ন")),
                                                           text(theme, QStringLiteral("বিস্তারিত")), action, &host);
        dialogPtr = dialog;
        QSignalSpy finished(dialog.data(), &DialogConfirm::finished);
        dialog->open();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->window(), &host); // no window of its own
        xInk *button = pressYes ? dialog->yesButton() : dialog->noButton();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QCOMPARE(runs, actionRuns);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(dialog->result(), result);
    }

    void inputBoxEnabled_data()
    {
        QTest::addColumn<std::optional<bool>>("enabled");
        QTest::addColumn<bool>("editable");
        QTest::newRow("not given") << std::optional<bool>() << true;
        QTest::newRow("true") << std::optional<bool>(true) << true;
        QTest::newRow("false") << std::optional<bool>(false) << false;
    }

    // Only an explicit false disables the box: its text turns the border
    // colour and typing changes nothing.
    void inputBoxEnabled()
    {
        QFETCH(std::optional<bool>, enabled);
        QFETCH(bool, editable);
        TestEnv env;
        ThemeProvider theme;
        QStringList changes;
        QStringList submitted;
        InputBox1 box(&theme, {.label = QStringLiteral("নাম"),
                               .text = QStringLiteral("ab"),
                               .enabled = enabled,
                               .onValueChange = [&](const QString &t) { changes << t; },
                               .onSubmitted = [&](const QString &t) { submitted << t; }});
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.activateWindow();
        QLineEdit *edit = box.controller();
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("c"));
        QTest::keyClick(edit, Qt::Key_Return);

        const QColor shown = edit->palette().color(edit->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                                   QPalette::Text);
        QCOMPARE(shown, editable ? theme.palette().text : theme.palette().border);
        if (editable) {
            QCOMPARE(box.text(), QStringLiteral("abc"));
            QCOMPARE(changes, QStringList{QStringLiteral("abc")});
            QCOMPARE(submitted, QStringList{QStringLiteral("abc")});
            // A desktop keeps the focus for refining; a phone gives it up, closing
            // its on-screen keyboard.
            QCOMPARE(edit->hasFocus(), OS::isDesktop());
        } else {
            QCOMPARE(box.text(), QStringLiteral("ab"));
            QVERIFY(changes.isEmpty());
            QVERIFY(submitted.isEmpty());
        }
    }

    // A tap inside the card runs onTap once; a press on the card's margin, a
    // long press or a press dragged off the card do not.
    void cardTileTaps()
    {
        TestEnv env;
        ThemeProvider theme;
        int taps = 0;
        int longTaps = 0;
        xCardTile card(&theme, {.title = text(theme, QStringLiteral("শিরোনাম")),
                                .onTap = [&] { ++taps; },
                                .onLongTap = [&] { ++longTaps; }});
        card.resize(300, 80);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        xTile *tile = card.tile();

        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        QCOMPARE(taps, 1);

        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(1, 1)); // the card's outer margin
        QCOMPARE(taps, 1);

        tile->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tile, Qt::Key_Return);
        QCOMPARE(taps, 2);

        QTest::mousePress(tile, Qt::LeftButton, {}, tile->rect().center());
        QVERIFY(waitUntil([&] { return longTaps == 1; }));
        QTest::mouseRelease(tile, Qt::LeftButton, {}, tile->rect().center());
        QCOMPARE(taps, 2);

        QTest::mousePress(tile, Qt::LeftButton, {}, tile->rect().center());
        QTest::mouseMove(tile, QPoint(tile->width() + 20, 5));
        QTest::mouseRelease(tile, Qt::LeftButton, {}, QPoint(tile->width() + 20, 5));
        QCOMPARE(taps, 2);
    }

    // A tap action may delete the control that was tapped.
    void tapActionMayDeleteTheControl()
    {
        TestEnv env;
        ThemeProvider theme;
        auto *holder = new QWidget;
        xInk *ink = nullptr;
        ink = new xInk(&theme, text(theme, QStringLiteral("মুছুন")), [&] { delete holder; }, {}, holder);
        holder->resize(200, 60);
        ink->resize(200, 60);
        holder->show();
        QPointer<xInk> watch(ink);
        QTest::mouseClick(ink, Qt::LeftButton, {}, ink->rect().center());
        QVERIFY(watch.isNull());
    }

    // A preferences store that cannot be written still lets the appearance load,
    // so the window comes up with its app bar and body. Then the loading flag
    // switches between the indicator and the body.
    void scaffoldStates()
    {
        TestEnv env;
        {
            const QString file = UserPref::prefs().fileName();
            UserPref::resetForTests();
            QDir().mkpath(file); // a folder where the file should be: every write fails
            ThemeProvider unwritable;
            QVERIFY(unwritable.isLoaded());
            auto *body = new QLabel(QStringLiteral("body"));
            LoadingScaffold scaffold(&unwritable, false, QStringLiteral("শিরোনাম"), body);
            scaffold.resize(400, 600);
            scaffold.show();
            QVERIFY(QTest::qWaitForWindowExposed(&scaffold));
            QVERIFY(scaffold.appBar() && scaffold.appBar()->isVisible());
            QVERIFY(body->isVisible());
            QDir().rmdir(file);
            UserPref::resetForTests();
        }
        ThemeProvider theme;
        auto *body = new QLabel(QStringLiteral("body"));
        LoadingScaffold scaffold(&theme, true, QStringLiteral("শিরোনাম"), body);
        scaffold.resize(400, 600);
        scaffold.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scaffold));
        QVERIFY(scaffold.appBar() && scaffold.appBar()->isVisible());
        QVERIFY(!body->isVisible());
        scaffold.setLoading(false);
        QVERIFY(body->isVisible());
        auto *next = new QLabel(QStringLiteral("next"));
        QPointer<QLabel> old(body);
        scaffold.setBody(next);
        QVERIFY(next->isVisible());
        QVERIFY(waitUntil([&] { return old.isNull(); }));
    }

    // The menu button opens the drawer; the scrim and Esc close it.
    void scaffoldDrawer()
    {
        TestEnv env;
        ThemeProvider theme;
        auto *drawer = new QLabel(QStringLiteral("drawer"));
        LoadingScaffold scaffold(&theme, false, QStringLiteral("শিরোনাম"), new QLabel, {.drawer = drawer});
        scaffold.resize(400, 600);
        scaffold.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scaffold));
        auto *menu = scaffold.findChild<xIconButton *>(QStringLiteral("menu"));
        QVERIFY(menu);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->rect().center());
        QVERIFY(scaffold.isDrawerOpen());
        QVERIFY(drawer->isVisible());
        QVERIFY(waitUntil([&] { return drawer->mapTo(&scaffold, QPoint(0, 0)).x() >= 0; }));

        const QPoint outside(scaffold.width() - 5, 300);
        QWidget *scrim = scaffold.childAt(outside);
        QVERIFY(scrim);
        QTest::mouseClick(scrim, Qt::LeftButton, {}, scrim->mapFrom(&scaffold, outside));
        QVERIFY(!scaffold.isDrawerOpen());
        QVERIFY(waitUntil([&] { return !drawer->isVisible(); }));

        scaffold.openDrawer();
        QTest::keyClick(drawer, Qt::Key_Escape); // reaches the panel holding the drawer
        QVERIFY(!scaffold.isDrawerOpen());
    }

    // A title longer than the bar is cut with "…" between whole graphemes,
    // never inside a conjunct, and stays whole in the tooltip and accessible
    // name; the actions keep their place. A short title is shown whole.
    void appBarTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("elided");
        QString longTitle;
        while (longTitle.size() < 300)
            longTitle += QStringLiteral("ক্ষুদ্র পত্রিকার স্বপ্ন ও সংস্কৃতি ");
        QTest::newRow("300 characters") << longTitle.left(300) << true;
        QTest::newRow("short") << QStringLiteral("মুলপাতা") << false;
    }
    void appBarTitle()
    {
        QFETCH(QString, title);
        QFETCH(bool, elided);
        TestEnv env;
        ThemeProvider theme;
        auto *search = new xIconButton(&theme, 0xE8B6, [] {});
        LoadingScaffold scaffold(&theme, false, title, new QLabel,
                                 {.actions = {search}, .drawer = new QLabel, .onTitleTap = [] {}});
        scaffold.resize(450, 750);
        scaffold.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scaffold));
        QVERIFY(waitUntil([&] { return scaffold.appBar() != nullptr; }));
        auto *label = scaffold.appBar()->findChild<xElidedLabel *>(QStringLiteral("appBarTitle"));
        QVERIFY(label);
        QCOMPARE(label->text(), title);
        QCOMPARE(label->toolTip(), title);
        QCOMPARE(label->accessibleName(), title);
        const QString shown = label->shownText();
        QVERIFY(QFontMetricsF(label->font()).horizontalAdvance(shown) <= label->contentsRect().width());
        QVERIFY(label->mapTo(&scaffold, QPoint(label->width(), 0)).x() <= search->mapTo(&scaffold, QPoint()).x());
        QCOMPARE(shown.endsWith(QStringLiteral("…")), elided);
        if (!elided) {
            QCOMPARE(shown, title);
            return;
        }
        QVERIFY(shown.size() > 10);
        QVERIFY(title.startsWith(shown.chopped(1)));

        // At every width, the cut falls on a grapheme boundary outside a conjunct.
        const QFont font = label->font();
        for (int width = 0; width < 450; width += 3) {
            const QString cut = Util::elideText(title, font, width);
            QVERIFY(cut.endsWith(QStringLiteral("…")));
            const QString head = cut.chopped(1);
            QVERIFY(title.startsWith(head));
            if (head.isEmpty())
                continue;
            QVERIFY2(head.back().combiningClass() != 9, qPrintable(head)); // no dangling virama
            QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, title);
            graphemes.setPosition(head.size());
            QVERIFY(graphemes.isAtBoundary());
            QVERIFY(QFontMetricsF(font).horizontalAdvance(cut) <= width);
        }
    }

    // The menu button's circle follows the pointer: the bar's colour while the
    // pointer is elsewhere (also when the window opens), hoverCard over it.
    void menuButtonHover()
    {
        TestEnv env;
        ThemeProvider theme;
        QCursor::setPos(-1000, -1000); // the offscreen pointer rests on the button otherwise
        LoadingScaffold scaffold(&theme, false, QStringLiteral("শিরোনাম"), new QLabel, {.drawer = new QLabel});
        scaffold.resize(480, 750);
        scaffold.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scaffold));
        auto *menu = scaffold.findChild<xIconButton *>(QStringLiteral("menu"));
        QVERIFY(menu);
        const auto circle = [&] {
            QImage shot(menu->size(), QImage::Format_ARGB32_Premultiplied);
            shot.fill(theme.palette().backgroundCard); // the bar beneath
            menu->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
            return shot.pixelColor(menu->width() / 2, 3).rgb();
        };
        QCOMPARE(circle(), theme.palette().backgroundCard.rgb());
        QTest::mouseMove(menu, menu->rect().center());
        QVERIFY(waitUntil([&] { return menu->isHovered(); }));
        QCOMPARE(circle(), theme.palette().hoverCard.rgb());
        QTest::mouseMove(&scaffold, QPoint(scaffold.width() / 2, scaffold.height() / 2));
        QVERIFY(waitUntil([&] { return !menu->isHovered(); }));
        QCOMPARE(circle(), theme.palette().backgroundCard.rgb());
    }

    // The footer's site line opens the site address in the browser.
    void footerOpensSite()
    {
        TestEnv env;
        ThemeProvider theme;
        QList<QUrl> opened;
        Util::setUrlOpenerForTests([&](const QUrl &url) {
            opened << url;
            return true;
        });
        std::unique_ptr<QWidget> footer(xUI::getFooter(&theme));
        footer->show();
        auto *link = footer->findChild<xInk *>();
        QVERIFY(link);
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        QVERIFY(waitUntil([&] { return !opened.isEmpty(); }));
        QCOMPARE(opened.first(), QUrl(Const::siteAddress()));
        Util::setUrlOpenerForTests({});
    }

    // Set-up work held for the first frame runs once, after that frame is
    // painted (not from the paint's own event), or after the fallback when nothing
    // paints; not at all once its owner is gone.
    void afterNextPaint_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("ownerGone");
        QTest::newRow("a window paints") << true << false;
        QTest::newRow("nothing paints") << false << false;
        QTest::newRow("owner gone") << true << true;
    }
    void afterNextPaint()
    {
        QFETCH(bool, shown);
        QFETCH(bool, ownerGone);
        // Counts its finished paints.
        class Window : public QWidget {
        public:
            int paints = 0;

        protected:
            void paintEvent(QPaintEvent *) override { ++paints; }
        };
        Window window;
        window.resize(200, 100);
        auto owner = std::make_unique<QObject>();
        int runs = 0;
        int paintsWhenRun = -1;
        constexpr int kFallbackMs = 300;
        xUI::afterNextPaint(owner.get(), [&] {
            ++runs;
            paintsWhenRun = window.paints;
        }, kFallbackMs);
        QCOMPARE(runs, 0); // never at once
        if (ownerGone)
            owner.reset();
        if (shown) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(waitUntil([&] { return window.paints > 0; }));
        }
        QTest::qWait(kFallbackMs + 100);
        QCOMPARE(runs, ownerGone ? 0 : 1);
        if (ownerGone)
            return;
        QCOMPARE(paintsWhenRun > 0, shown); // after the frame, not before it
        window.update(); // later frames do not run it again
        QTest::qWait(50);
        QCOMPARE(runs, 1);
    }

    // Rounded boxes are filled in pieces (plain straight parts, smoothed
    // corners): they must look like the one smoothed shape, with nothing
    // blended twice and nothing left out, opaque or translucent.
    void roundedBoxLooksWhole_data()
    {
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<QColor>("color");
        QTest::newRow("card") << QRectF(20, 20, 300, 420) << qreal(8) << QColor(255, 255, 255);
        QTest::newRow("translucent shadow layer") << QRectF(18, 19, 304, 424) << qreal(10) << QColor(0, 0, 0, 15);
        QTest::newRow("fractional radius") << QRectF(5, 7, 60, 40) << qreal(9.5) << QColor(30, 140, 90, 200);
        QTest::newRow("radius half the height") << QRectF(10, 10, 100, 24) << qreal(12) << QColor(200, 40, 40);
        QTest::newRow("off whole pixels") << QRectF(10.5, 10.25, 90, 60) << qreal(8) << QColor(0, 0, 255, 120);
        QTest::newRow("square corners") << QRectF(3, 3, 50, 50) << qreal(0) << QColor(0, 90, 0, 90);
    }
    void roundedBoxLooksWhole()
    {
        QFETCH(QRectF, box);
        QFETCH(qreal, radius);
        QFETCH(QColor, color);
        const auto paint = [&](const std::function<void(QPainter &)> &fill) {
            QImage image(360, 480, QImage::Format_ARGB32_Premultiplied);
            image.fill(QColor(240, 230, 220));
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            fill(p);
            return image;
        };
        const QImage whole = paint([&](QPainter &p) {
            QPainterPath shape;
            shape.addRoundedRect(box, radius, radius);
            p.fillPath(shape, color);
        });
        const QImage pieces = paint([&](QPainter &p) { fillRoundedRect(p, box, radius, color); });
        // Leaving out an area to be painted over changes nothing around it.
        const QRect covered = box.toRect().adjusted(20, 20, -20, -20);
        const QImage open = paint([&](QPainter &p) { fillRoundedRect(p, box, radius, color, QRectF(covered)); });
        int worst = 0;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                const QRgb a = whole.pixel(x, y);
                for (const QRgb b : {pieces.pixel(x, y), covered.contains(x, y) ? a : open.pixel(x, y)})
                    worst = std::max({worst, qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)),
                                      qAbs(qBlue(a) - qBlue(b))});
            }
        }
        // The smoothed arcs may round a step differently; a missing or doubled
        // piece differs by the colour's full strength.
        QVERIFY2(worst <= 6, qPrintable(QStringLiteral("largest difference %1").arg(worst)));
    }
};

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
