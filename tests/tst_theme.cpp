/*
 * Drives a ThemeProvider through its public calls and compares what it reports with the shared
 * theme and palette tables, the stored preferences and the text that is finally laid out. The
 * clock and the platform brightness are replaced by static hooks, so a test sets its hooks, then
 * its stored preferences, and then builds the provider, which reads the preferences as it is
 * constructed. A TestEnv comes first in the tests that use a provider. Asynchronous setters are
 * run to their end with await, and a QSignalSpy on changed counts the notifications. Palette
 * contrast, bundled fonts and the HtmlView are checked on top of the same tables and provider.
 */
#include "test-env.h"

#include "post/html-view.h"
#include "settings/user-pref.h"
#include "theme/fonts.h"
#include "theme/palettes.h"
#include "theme/theme-provider.h"

#include <QFontDatabase>
#include <QLabel>
#include <QWidget>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QtMath>

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot of the same name without the suffix, which then runs once for each row, so both names
// must change together.
class TestTheme : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test row, also after one that failed. The hooks are static and some tests
    // capture locals by reference, so a hook left in place would point at variables that are gone
    // when the next test calls it.
    void cleanup()
    {
        ThemeProvider::setClockForTests({});
        ThemeProvider::setBrightnessProviderForTests({});
    }

    // The rows sit on both sides of the two switch hours: 06:59 is still dark, 07:00 light, 16:59
    // still light, 17:00 dark. In the AUTO rows platformDark is the opposite of the expected
    // result, and in the SYSTEM rows the hour is, so a resolver that looked at the wrong input
    // would fail.
    void resolvesAutomaticThemes_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<bool>("platformDark");
        QTest::addColumn<QString>("actual");
        const QTime noon(12, 0);
        QTest::newRow("auto 06:59") << "AUTO" << QTime(6, 59) << false << "DARK BLUE";
        QTest::newRow("auto 07:00") << "AUTO" << QTime(7, 0) << true << "LIGHT";
        QTest::newRow("auto 16:59") << "AUTO" << QTime(16, 59) << true << "LIGHT";
        QTest::newRow("auto 17:00") << "AUTO" << QTime(17, 0) << false << "DARK BLUE";
        QTest::newRow("auto 00:00") << "AUTO" << QTime(0, 0) << false << "DARK BLUE";
        QTest::newRow("system dark") << "SYSTEM" << noon << true << "DARK BLUE";
        QTest::newRow("system light") << "SYSTEM" << QTime(23, 0) << false << "LIGHT";
        QTest::newRow("fixed theme") << "DARK 2.0" << QTime(23, 0) << false << "DARK 2.0";
    }

    // The one table of themes: every row the settings offer either has its
    // palette or resolves, by the platform and by the clock, to a row that has
    // one; the settings, the stored keys and the palettes all come from it.
    void themeTableIsWhole_data()
    {
        // Rows are taken from the table itself, so a theme added there is tested without a change
        // here.
        QTest::addColumn<QString>("key");
        for (const xColor::ThemeRow &row : xColor::THEME_TABLE())
            QTest::newRow(qPrintable(row.key)) << row.key;
    }
    void themeTableIsWhole()
    {
        QFETCH(QString, key);
        TestEnv env;
        QCOMPARE(ThemeProvider::THEMES(), xColor::THEME_KEYS());
        QVERIFY(!xColor::displayName(key).isEmpty());
        // Six combinations for each key. The hours 3, 12 and 20 fall before, inside and after the
        // light stretch from 07:00 to 17:00, so AUTO meets both of its results.
        for (const bool dark : {false, true}) {
            for (const QTime now : {QTime(3, 0), QTime(12, 0), QTime(20, 0)}) {
                ThemeProvider::setClockForTests([now] { return now; });
                ThemeProvider::setBrightnessProviderForTests([dark] { return dark; });
                const QString resolved = ThemeProvider::_getActualTheme(key);
                QVERIFY2(xColor::PALETTES().contains(resolved), qPrintable(resolved));
                // The contrast rows are built from PALETTE_NAMES and looked up in PALETTES, so a
                // name missing from either would escape them or give a null palette.
                QCOMPARE(xColor::PALETTE_NAMES().contains(resolved), true);
                ThemeProvider provider;
                await(provider.changeTheme(key));
                QCOMPARE(provider.theme(), key);
                // Compares addresses, not colours: the provider must hand out the very palette
                // object of the table and not an equal copy.
                QVERIFY(&provider.palette() == xColor::PALETTES().value(resolved));
                // Dark by one rule for the state, the highlights and the marks.
                QCOMPARE(provider.isDark(), xColor::isDark(provider.palette().backgroundCard));
            }
        }
    }

    // The rule is by hour only, and SYSTEM never gives plain DARK.
    void resolvesAutomaticThemes()
    {
        QFETCH(QString, theme);
        QFETCH(QTime, now);
        QFETCH(bool, platformDark);
        QFETCH(QString, actual);
        TestEnv env;
        ThemeProvider::setClockForTests([now] { return now; });
        ThemeProvider::setBrightnessProviderForTests([platformDark] { return platformDark; });
        // Stored before the provider exists, since no setter is called here: the constructor alone
        // has to load and resolve the theme.
        UserPref::prefs().setValue(QStringLiteral("theme"), theme);
        ThemeProvider provider;
        QVERIFY(provider.isLoaded());
        QCOMPARE(provider.theme(), theme);
        // theme() keeps the key the user chose, such as AUTO, while actualTheme() gives the
        // palette name it resolved to.
        QCOMPARE(provider.actualTheme(), actual);
        QVERIFY(provider.palette() == *xColor::PALETTES().value(actual));
    }

    void checkAutoThemeFollowsChanges_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("byResize");
        QTest::newRow("auto, window resized at 17:00") << "AUTO" << true;
        QTest::newRow("system, platform turns dark") << "SYSTEM" << false;
    }

    // After checkAutoTheme has seen a screen, a resize of its window (AUTO) or
    // a platform palette change (SYSTEM) switches to dark blue and tells
    // listeners once; with nothing changed it stays quiet.
    void checkAutoThemeFollowsChanges()
    {
        QFETCH(QString, theme);
        QFETCH(bool, byResize);
        TestEnv env;
        // Captured by reference in the hooks below, so the assignments further down change what
        // the provider sees without installing new hooks.
        QTime now(16, 59);
        bool dark = false;
        ThemeProvider::setClockForTests([&now] { return now; });
        ThemeProvider::setBrightnessProviderForTests([&dark] { return dark; });
        UserPref::prefs().setValue(QStringLiteral("theme"), theme);
        ThemeProvider provider;
        QWidget screen;
        screen.resize(300, 300);
        screen.show();
        // The spy is attached before the first check, so the count of 0 proves that checking an
        // unchanged theme does not notify.
        QSignalSpy changed(&provider, &ThemeProvider::changed);
        await(provider.checkAutoTheme(&screen));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(provider.actualTheme(), QStringLiteral("LIGHT"));

        // Changing the inputs alone does nothing visible. The provider looks at them again only
        // when the resize or the palette event below reaches it.
        now = QTime(17, 0);
        dark = true;
        if (byResize) {
            screen.resize(400, 300);
        } else {
            // sendEvent delivers at once, where postEvent would wait for the event loop. The count
            // is read directly after the trigger, so changed has to be emitted while the event is
            // still being handled.
            QEvent paletteChange(QEvent::ApplicationPaletteChange);
            QCoreApplication::sendEvent(qApp, &paletteChange);
        }
        QCOMPARE(changed.count(), 1);
        QCOMPARE(provider.actualTheme(), QStringLiteral("DARK BLUE"));
        QCOMPARE(provider.theme(), theme);
    }

    void msToNextAutoSwitch_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<qint64>("ms");
        // Typed as qint64 so that products such as 10 * hour have exactly the type of the column.
        // Qt Test does not convert row values, which is also why the plain numbers below are
        // wrapped in qint64.
        constexpr qint64 hour = 3600 * 1000;
        QTest::newRow("06:59:59.999") << QTime(6, 59, 59, 999) << qint64(1);
        // On a switch hour the answer is the whole next stretch and not 0: from 07:00 to 17:00 is
        // 10 hours, or 36,000,000 ms. A 0 here would make a timer fire again at once.
        QTest::newRow("07:00") << QTime(7, 0) << 10 * hour;
        QTest::newRow("16:59") << QTime(16, 59) << qint64(60 * 1000);
        // Past 17:00 the next switch is on the following day: 7 hours to midnight plus 7 more make
        // 14.
        QTest::newRow("17:00") << QTime(17, 0) << 14 * hour;
        QTest::newRow("23:00") << QTime(23, 0) << 8 * hour;
        QTest::newRow("midnight") << QTime(0, 0) << 7 * hour;
    }

    void msToNextAutoSwitch()
    {
        QFETCH(QTime, now);
        QFETCH(qint64, ms);
        QCOMPARE(ThemeProvider::msToNextAutoSwitch(now), ms);
    }

    // While AUTO is chosen an open app turns dark blue at 17:00 by itself, with no
    // resize or redraw; any other theme leaves no timer running.
    void autoThemeSwitchesOnTime()
    {
        TestEnv env;
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        // The fake time starts 300 ms before 17:00 and then runs at real speed, so the provider's
        // own timer can be watched crossing the hour. The lambda shares ownership of the timer
        // because the hook outlives this function until cleanup() replaces it.
        ThemeProvider::setClockForTests([clock] { return QTime(16, 59, 59, 700).addMSecs(clock->elapsed()); });
        UserPref::prefs().setValue(QStringLiteral("theme"), QStringLiteral("AUTO"));
        ThemeProvider provider;
        QCOMPARE(provider.actualTheme(), QStringLiteral("LIGHT"));
        QVERIFY(provider.isAutoTimerArmed());
        QSignalSpy changed(&provider, &ThemeProvider::changed);
        // Nothing but the event loop runs here. The limit of 5000 ms is far above the 300 ms
        // needed, to leave room for a slow machine.
        QVERIFY(waitUntil([&provider] { return provider.actualTheme() == QStringLiteral("DARK BLUE"); }, 5000));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(provider.theme(), QStringLiteral("AUTO"));
        // After firing, the timer must be armed again for the next switch at 07:00, or an app left
        // open overnight would stay dark.
        QVERIFY(provider.isAutoTimerArmed());
        await(provider.changeTheme(QStringLiteral("LIGHT")));
        QVERIFY(!provider.isAutoTimerArmed());
    }

    void normalisesUnknownStoredValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("theme") << "theme" << "BLUE" << "SYSTEM";
        QTest::newRow("a palette of a later build") << "theme" << "HIGH CONTRAST 2.0" << "SYSTEM";
        QTest::newRow("app font") << "app_font" << "Arial" << "NotoSans";
        QTest::newRow("content font") << "content_font" << "" << "NotoSans";
        QTest::newRow("known font kept") << "content_font" << "Galada" << "Galada";
    }

    // An unknown name is replaced by the default at start-up and written back.
    void normalisesUnknownStoredValues()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        TestEnv env;
        UserPref::prefs().setValue(key, stored);
        ThemeProvider provider;
        // Each key has its own getter; a key other than theme and app_font is read through
        // contentFont(), so a row for a new key needs a branch here.
        const QString applied = key == QStringLiteral("theme") ? provider.theme()
            : key == QStringLiteral("app_font")                ? provider.appFont()
                                                               : provider.contentFont();
        QCOMPARE(applied, expected);
        UserPref::resetForTests(); // read the file again, not the cached handle
        QCOMPARE(UserPref::prefs().value(key).toString(), expected);
    }

    // The grey-text palettes are their base with only `text` replaced.
    void greyTextPalettesDifferOnlyInText_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("base");
        QTest::newRow("dark") << "DARK 2.0" << "DARK";
        QTest::newRow("dark blue") << "DARK BLUE 2.0" << "DARK BLUE";
    }

    void greyTextPalettesDifferOnlyInText()
    {
        QFETCH(QString, variant);
        QFETCH(QString, base);
        const ColorPalette *v = xColor::PALETTES().value(variant);
        const ColorPalette *b = xColor::PALETTES().value(base);
        QVERIFY(v && b);
        // The value is in ARGB order: FF is full opacity and AB, or 171, in each channel gives a
        // neutral grey.
        QCOMPARE(v->text, QColor::fromRgba(0xFFABABAB));
        // Putting the base's text colour back into a copy must give the base again. Comparing
        // whole palettes this way also covers fields added later, as far as operator== does.
        ColorPalette copy = *v;
        copy.text = b->text;
        QVERIFY(copy == *b);
        // The total is fixed on purpose of this check, so adding or removing a palette means
        // changing this number too.
        QCOMPARE(xColor::PALETTES().size(), 8);
    }

    // Builds one row for each palette and pair. Example: LIGHT with link has index 2, so it gets
    // floor 0 and the recorded 7.52, while LIGHT with focus outline gets floor 3 and no recorded
    // figure.
    void paletteContrast_data()
    {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<QString>("pair");
        QTest::addColumn<double>("floor");
        QTest::addColumn<double>("recorded"); // 0: none
        // The order matters: the first seven names match the recorded lists by index, and the two
        // focus pairs must stay last because those lists have no figure for them. Each name must
        // also be a key of the map in paletteContrast().
        const QStringList pairs{"body text",     "text on hover", "link",        "text on accent", "accent as text",
                                "disabled text", "placeholder",   "focus outline", "focus on hover"};
        // The palettes the app has always had: their figures as they are (a
        // change shows here), only the focus outline new and at 3:1 at least.
        const QMap<QString, QList<double>> recorded{
            {"LIGHT", {15.91, 13.71, 7.52, 2.77, 2.77, 1.36, 1.88}},
            {"DARK", {16.08, 20.26, 9.08, 4.55, 3.67, 2.77, 1.36}},
            {"DARK 2.0", {7.26, 9.14, 9.08, 4.55, 3.67, 2.77, 1.36}},
            {"DARK BLUE", {15.52, 19.82, 6.20, 2.68, 6.00, 2.68, 1.36}},
            {"DARK BLUE 2.0", {7.00, 8.95, 6.20, 2.68, 6.00, 2.68, 1.36}},
        };
        for (const QString &palette : xColor::PALETTE_NAMES()) {
            for (qsizetype i = 0; i < pairs.size(); ++i) {
                const bool focus = pairs.at(i).startsWith(QLatin1String("focus"));
                // A palette that falls in none of the groups below keeps floor 0 for its texts, so
                // a new one needs its own branch to have its text contrast held to a limit.
                double floor = focus ? 3.0 : 0.0;
                double figure = 0;
                if (recorded.contains(palette)) {
                    // The test for focus comes first because the lists hold seven figures, and
                    // at(7) or at(8) would be out of range.
                    figure = focus ? 0.0 : recorded.value(palette).at(i);
                } else if (palette.startsWith(QLatin1String("HIGH CONTRAST"))) {
                    // The 7:1 floor covers disabled text and placeholders as well, which the
                    // recorded palettes show at far lower contrast.
                    floor = focus ? 3.0 : 7.0;
                } else if (palette == QLatin1String("SEPIA")) {
                    // Warm paper: the body text at 7:1, every other text at 4.5:1.
                    floor = focus ? 3.0 : i < 2 ? 7.0 : 4.5;
                }
                QTest::addRow("%s, %s", qPrintable(palette), qPrintable(pairs.at(i)))
                    << palette << pairs.at(i) << floor << figure;
            }
        }
    }

    // Each text of a palette against what it is drawn on (a translucent one
    // blended first), and the focus outline against the card and the hover
    // colour it is drawn over: the floors of the new palettes, the figures
    // of the others.
    void paletteContrast()
    {
        QFETCH(QString, palette);
        QFETCH(QString, pair);
        QFETCH(double, floor);
        QFETCH(double, recorded);
        const ColorPalette *p = xColor::PALETTES().value(palette);
        QVERIFY(p);
        // Shows which colours play each part: disabled text is measured with the border colour and
        // a placeholder with the hint colour, so changing either for its other uses also moves
        // these ratios.
        const QMap<QString, std::pair<QColor, QColor>> pairs{
            {"body text", {p->text, p->backgroundCard}},
            {"text on hover", {p->text, p->hoverCard}},
            {"link", {p->link, p->backgroundCard}},
            {"text on accent", {p->textOnAccent, p->accent}},
            {"accent as text", {p->accent, p->backgroundCard}},
            {"disabled text", {p->border, p->backgroundCard}},
            {"placeholder", {p->hint, p->backgroundCard}},
            {"focus outline", {p->focus, p->backgroundCard}},
            {"focus on hover", {p->focus, p->hoverCard}},
        };
        const auto [foreground, background] = pairs.value(pair);
        const double ratio = xColor::contrastRatio(foreground, background);
        // Printed for passing rows too, so the log holds the new figure when a recorded one has to
        // be updated.
        qInfo("%s, %s: %.2f:1", qPrintable(palette), qPrintable(pair), ratio);
        QVERIFY2(ratio >= floor, qPrintable(QStringLiteral("%1:1 is under %2:1").arg(ratio, 0, 'f', 2).arg(floor)));
        // A recorded figure of 0 means there is none to compare. The others are written with two
        // decimals, which can be off by 0.005, so the tolerance of 0.01 absorbs the rounding: for
        // 7.52 a ratio of 7.525 passes and 7.54 fails.
        if (recorded > 0)
            QVERIFY2(qAbs(ratio - recorded) < 0.01,
                     qPrintable(QStringLiteral("%1:1, recorded %2:1").arg(ratio, 0, 'f', 2).arg(recorded)));
    }

    // The three palettes after the seven themes, chosen and resolved like
    // the fixed ones; light or dark by their background.
    void newPalettesAreThemes_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("dark");
        QTest::newRow("high contrast") << "HIGH CONTRAST" << false;
        QTest::newRow("high contrast dark") << "HIGH CONTRAST DARK" << true;
        QTest::newRow("sepia") << "SEPIA" << false;
        QTest::newRow("light") << "LIGHT" << false;
        QTest::newRow("dark blue 2.0") << "DARK BLUE 2.0" << true;
    }

    void newPalettesAreThemes()
    {
        QFETCH(QString, theme);
        QFETCH(bool, dark);
        TestEnv env;
        // mid(7) takes everything from the eighth theme to the end, so this fixes both the order
        // and the length of the list: a theme inserted before these or added after them fails
        // here.
        QCOMPARE(ThemeProvider::THEMES().mid(7), (QStringList{"HIGH CONTRAST", "HIGH CONTRAST DARK", "SEPIA"}));
        ThemeProvider provider;
        await(provider.changeTheme(theme));
        QCOMPARE(provider.actualTheme(), theme);
        QVERIFY(provider.palette() == *xColor::PALETTES().value(theme));
        QCOMPARE(provider.isDark(), dark);
        QCOMPARE(provider.htmlStyles().value(QStringLiteral("a")).color, provider.palette().link);
        UserPref::resetForTests();
        QCOMPARE(UserPref::theme(), theme);
    }

    // Every setter stores first, applies, rebuilds the HTML styles and notifies.
    void settersStoreApplyAndNotify()
    {
        TestEnv env;
        ThemeProvider provider;
        QSignalSpy changed(&provider, &ThemeProvider::changed);

        await(provider.changeFontSize(18.25));
        QCOMPARE(provider.fontSize(), 18.25);
        // The user's size goes to the html root only; h2 stays at its fixed 22 whatever size is
        // chosen.
        QCOMPARE(*provider.htmlStyles().value(QStringLiteral("html")).fontSize, 18.25);
        QCOMPARE(*provider.htmlStyles().value(QStringLiteral("h2")).fontSize, 22.0);

        await(provider.changeTheme(QStringLiteral("DARK")));
        QCOMPARE(*provider.htmlStyles().value(QStringLiteral("a")).color, QColor::fromRgba(0xFF1BD0F9));
        await(provider.changeContentFont(QStringLiteral("Galada")));
        await(provider.changeAppFont(QStringLiteral("Atma")));
        // The content font is set on the root, and headings override it with the app font.
        QCOMPARE(*provider.htmlStyles().value(QStringLiteral("html")).fontFamily, QStringLiteral("Galada"));
        QCOMPARE(*provider.htmlStyles().value(QStringLiteral("h1")).fontFamily, QStringLiteral("Atma"));

        // changeLoadImage() takes no value, so the setting is written first and the provider must
        // then report what was stored.
        UserPref::prefs().setValue(QStringLiteral("load_image"), false);
        await(provider.changeLoadImage());
        QCOMPARE(provider.loadImage(), false);
        // One notification for each of the five awaited setters above: size, theme, content font,
        // app font and image loading.
        QCOMPARE(changed.count(), 5);

        // With false as the second argument the change is applied without emitting changed. It is
        // still stored, as the read of LIGHT after the reset below shows.
        await(provider.changeTheme(QStringLiteral("LIGHT"), false));
        QCOMPARE(changed.count(), 5);

        UserPref::resetForTests();
        QCOMPARE(UserPref::fontSize(), 18.25);
        QCOMPARE(UserPref::theme(), QStringLiteral("LIGHT"));
        QCOMPARE(UserPref::appFont(), QStringLiteral("Atma"));
    }

    // A failed write leaves the state as it was and tells nobody.
    void failedWriteKeepsState()
    {
        TestEnv env;
        ThemeProvider provider;
        const QString before = provider.theme();
        QSignalSpy changed(&provider, &ThemeProvider::changed);
        // The path is taken while the handle is open. The handle is then dropped before the file
        // is replaced, so that the next write has to open the path afresh and meets the folder.
        const QString file = UserPref::prefs().fileName();
        UserPref::resetForTests();
        QFile::remove(file);
        QDir().mkpath(file); // a folder where the settings file should be
        bool failed = false;
        try {
            // The write error has to travel out of the awaited task as an exception; a setter that
            // swallowed it would leave failed at false.
            await(provider.changeTheme(QStringLiteral("DARK")));
        } catch (const std::exception &) {
            failed = true;
        }
        QVERIFY(failed);
        QCOMPARE(provider.theme(), before);
        QCOMPARE(changed.count(), 0);
    }

    // Our five names resolve to bundled faces that have Bengali glyphs, in plain
    // fonts and in rich-text style sheets alike.
    void fontsShowBengali_data()
    {
        QTest::addColumn<QString>("family");
        for (const QString &f : ThemeProvider::FONTS())
            QTest::newRow(qPrintable(f)) << f;
    }

    void fontsShowBengali()
    {
        QFETCH(QString, family);
        const QStringList registered = Fonts::registerAll();
        QFont font(family);
        font.setPixelSize(18);
        // QFont::family() only repeats the name that was asked for. QFontInfo gives the family the
        // system really matched, so a silent substitute outside the registered fonts is found
        // here.
        const QString real = QFontInfo(font).family();
        QVERIFY2(registered.contains(real), qPrintable(real));
        // Holds a conjunct, plain Bengali and Latin, because a font may cover one of these and
        // lack another.
        const QString sample = QStringLiteral("ক্ষ বাংলা Latin");
        QTextLayout layout(sample, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        // Qt takes a missing glyph from a fallback font and puts it in a separate run with that
        // font. Every run naming the same family therefore proves that no character fell back.
        for (const QGlyphRun &run : layout.glyphRuns())
            QCOMPARE(run.rawFont().familyName().toLower(), real.toLower());

        // Rich text picks its font through the style sheet, a different path from QFont above, and
        // must end at the same real family.
        QTextDocument doc;
        doc.setDefaultStyleSheet(QStringLiteral("p { font-family: '%1'; }").arg(family));
        doc.setHtml(QStringLiteral("<p>বাংলা</p>"));
        QCOMPARE(QFontInfo(doc.begin().charFormat().font()).family(), real);
    }

    void iconFontHasTheAppGlyphs()
    {
        Fonts::registerAll();
        QFont font(Fonts::iconFamily());
        QFontMetrics metrics(font);
        // These code points lie in Unicode's private use area, where ordinary text fonts have no
        // agreed glyphs, so an icon missing from this font would not be replaced by a sensible
        // one. An icon newly used by the app can be added to this list.
        for (char32_t cp : {0xEE2E, 0xE04D, 0xE055, 0xE8B6, 0xE8B8})
            QVERIFY2(metrics.inFontUcs4(cp), qPrintable(QString::number(cp, 16)));
    }

    // A rendered body: headings at their fixed sizes in the interface font,
    // paragraphs in the content font at the user's size, quoted paragraphs
    // indented past the bar, links reported instead of followed.
    void htmlViewRendersStyles()
    {
        TestEnv env;
        UserPref::prefs().setValue(QStringLiteral("app_font"), QStringLiteral("Atma"));
        UserPref::prefs().setValue(QStringLiteral("content_font"), QStringLiteral("Galada"));
        UserPref::prefs().setValue(QStringLiteral("font_size"), 18.0);
        ThemeProvider provider;
        HtmlView view(&provider);
        // Gives four text blocks in order: h1, h2, the paragraph and the quoted paragraph. The
        // checks below step through them with next(), so a change of this markup shifts which
        // block each check sees.
        view.setBodyHtml(QStringLiteral("<h1>শিরোনাম</h1><h2>অধ্যায়</h2><p>এক <a href=\"https://example.org/x\">লিংক</a></p>"
                                        "<blockquote><p>উদ্ধৃতি</p></blockquote>"));
        view.resize(400, 100);

        QTextBlock block = view.document()->begin();
        // Read from the first fragment and not from the block, since the fragment carries the
        // format the characters are drawn with.
        QFont h1 = block.begin().fragment().charFormat().font();
        QCOMPARE(h1.pixelSize(), 25);
        block = block.next();
        QTextCharFormat h2 = block.begin().fragment().charFormat();
        QCOMPARE(h2.font().pixelSize(), 22);
        QVERIFY(h2.fontFamilies().toStringList().contains(QStringLiteral("Atma")));
        // The mask removes the vertical flags, which would otherwise make the comparison fail for
        // a block that is aligned left.
        QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

        block = block.next();
        QTextCharFormat para = block.begin().fragment().charFormat();
        QCOMPARE(para.font().pixelSize(), 18);
        QVERIFY(para.fontFamilies().toStringList().contains(QStringLiteral("Galada")));
        QTextCharFormat link;
        // The paragraph is split into fragments where the format changes, here plain text and then
        // the link, so the anchor has to be searched for.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isAnchor())
                link = it.fragment().charFormat();
        }
        QCOMPARE(link.foreground().color(), provider.palette().link);
        QVERIFY(!link.fontUnderline());

        block = block.next();
        QVERIFY(block.blockFormat().intProperty(QTextFormat::BlockQuoteLevel) > 0);
        QCOMPARE(block.blockFormat().leftMargin(), 16.0);

        QSignalSpy links(&view, &HtmlView::linkActivated);
        // Emits the browser's own signal in place of a mouse click. The view must pass the address
        // on once through linkActivated, and the empty source() shows that it did not load the
        // page itself.
        Q_EMIT view.anchorClicked(QUrl(QStringLiteral("https://example.org/x")));
        QCOMPARE(links.count(), 1);
        QCOMPARE(links.first().first().toString(), QStringLiteral("https://example.org/x"));
        QVERIFY(view.source().isEmpty());

        // Auto height: the whole text fits, taller when narrower.
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The document's height is fractional and a widget's is whole, so it is rounded up;
        // rounding down could cut off the last line.
        QCOMPARE(view.heightForWidth(400), qCeil(view.document()->size().height()));
        QVERIFY(view.heightForWidth(50) > view.heightForWidth(400));
    }

    // A font-size change re-renders an open body at the new size; a size no
    // font can have is stored as given but drawn within bounds.
    void htmlViewFollowsFontSize()
    {
        TestEnv env;
        ThemeProvider provider;
        HtmlView view(&provider);
        view.setBodyHtml(QStringLiteral("<p>লেখা</p>"));
        // A fractional size cannot be held as whole pixels, so the font is set by point size and
        // pixelSize() answers -1. The size in effect, 18, is read through QFontInfo; the whole
        // number 20 below comes back from pixelSize() directly.
        await(provider.changeFontSize(18.25));
        const QFont font = view.document()->begin().charFormat().font();
        QVERIFY(font.pixelSize() == -1);
        QCOMPARE(QFontInfo(font).pixelSize(), 18);
        await(provider.changeFontSize(20));
        QCOMPARE(view.document()->begin().charFormat().font().pixelSize(), 20);
        // Too large, negative and not a number. The last needs its own row because NaN compares
        // false with every limit, so bounds written as plain comparisons can let it through.
        for (double odd : {1e30, -4.0, qQNaN()}) {
            await(provider.changeFontSize(odd));
            view.resize(300, 10);
            QVERIFY(view.heightForWidth(300) >= 0);
            // The same odd size is also passed as an override for a single label, a second way in
            // besides the stored size. The label has no parent here, so the test owns it and the
            // unique_ptr deletes it.
            std::unique_ptr<QLabel> label(provider.getText(QStringLiteral("x"), QStringLiteral("p"), {.fontSize = odd}));
            QVERIFY(label->font().pixelSize() <= 512);
        }
    }
};

// Supplies main() with the application object that widgets and fonts need. The moc include after
// it is required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
