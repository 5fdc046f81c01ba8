// The settings screen: the options dialog, the size box and its bounds, the two
// switches, odd stored values, and the fetch dialog against the site simulator for
// every way the site can answer.

#include "image-server.h"
#include "site-sim-client.h"
#include "test-env.h"

#include "catalogue/lookups.h"
#include "pictures/network-image.h"
#include "reading/page-single.h"
#include "settings/const.h"
#include "settings/page-settings.h"
#include "settings/user-pref.h"
#include "shell/router.h"
#include "shell/velo-modals.h"
#include "storage/connections.h"
#include "sync/dialog-fetch.h"
#include "sync/net.h"
#include "theme/theme-provider.h"
#include "velo-app.h"
#include "widgets/tiles.h"
#include "widgets/x-switch.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Drives the settings screen inside a real application window and checks each change in three
// places: the widget, the theme object and the stored preferences. Before each test init() builds
// a fresh environment, theme state and window, and cleanup() waits for background work before
// taking them down. Tests reach the screen through openSettings(), which pushes it on the
// navigator. The fetch tests first call startSiteWithEdits(), which points the app at a simulator
// whose copy of the content has three edited posts, so expected counts and texts speak of three.
Q_DECLARE_METATYPE(SyncOutcome::Result)

namespace {
// The row counts after a fetch are compared with this number, and the progress texts in
// fetchDialogShowsProgress() spell it out in Bengali digits, so a change here must be carried over
// there. The 899 entries of the "too short" row are also chosen against it.
constexpr int kFixturePosts = 1000;

// A negative x stands for the centre of the widget, which is what the default point gives. On a
// null widget QVERIFY records the failure and leaves only this helper, so the calling test runs on
// to its next line.
void click(QWidget *w, QPoint at = QPoint(-1, -1))
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, at.x() < 0 ? w->rect().center() : at);
}
} // namespace

class TstSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The fixture is made once and shared by path: init() hands it to each TestEnv, and
    // startSiteWithEdits() copies it instead of editing it.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_fixture = m_dir.filePath(QStringLiteral("fixture.db"));
        QVERIFY(makeContentFixture(QStringLiteral(VELO_SMALL_ASSET_DB), m_fixture, kFixturePosts));
        DialogFetch::setOutcomeHoldForTests(50);
    }

    void init()
    {
        m_env = std::make_unique<TestEnv>(m_fixture);
        m_theme = ThemeProvider::of();
        // The theme must have finished loading before it is changed, and each change is awaited,
        // so the window below is built with LIGHT and size 18 already in force.
        QVERIFY(waitUntil([this] { return m_theme->isLoaded(); }));
        await(m_theme->changeTheme(QStringLiteral("LIGHT")));
        await(m_theme->changeFontSize(18));
        m_app = std::make_unique<VeloApp>();
        m_app->resize(900, 1000);
        m_app->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_app.get()));
        // A plain widget serves as the bottom page, so that opening a screen raises the depth by
        // exactly one, which is what openSettings() and openSingle() wait for.
        m_app->navigator()->setRoot(new QWidget, QStringLiteral("/"));
        m_notes = std::make_unique<RecordingNotifier>();
    }

    void cleanup()
    {
        // All three kinds of background work have to be over before the window and the simulator
        // go, or a late answer would reach objects of a finished test. The long limit leaves room
        // for a request that ends only by its timeout.
        QVERIFY(waitUntil([] {
            return Net::_fetchesInFlight() == 0 && Methods::_serialUpdatesInFlight() == 0 && !SyncCheck::running();
        }, 30000));
        // The window goes before the simulator it talks to. After that the site address and the
        // request timeout, which the fetch tests alter, are set back so that they do not carry
        // over to the next test.
        m_notes.reset();
        m_app.reset();
        m_sim.reset();
        Const::setApiBaseForTests(QString());
        Net::setTimeoutForTests(0);
        // The content font is not among the settings put back here, so a test that changes it has
        // to restore it itself, as rowsShowTheStoredValues() does.
        await(m_theme->changeTheme(QStringLiteral("LIGHT")));
        await(m_theme->changeAppFont(QStringLiteral("NotoSans")));
        await(m_theme->changeFontSize(18));
        // The two change calls below take no value, so the wanted values are put into the
        // preferences before them.
        UserPref::prefs().setValue(QStringLiteral("load_image"), true);
        UserPref::prefs().setValue(QStringLiteral("is_shuffle_first"), true);
        await(m_theme->changeLoadImage());
        await(m_theme->changeIsShufflePage());
        // Goes last because the steps above still write preferences and theme settings.
        m_env.reset();
    }

    // The rows in the order of the screen, with the stored values.
    void rowsShowTheStoredValues()
    {
        // A font other than NotoSans, which the app font uses, so the content font label cannot
        // pass by showing the app font instead.
        await(m_theme->changeContentFont(QStringLiteral("Galada")));
        PageSettings *page = openSettings();
        QStringList names;
        for (xCardTile *row : page->rows())
            names << row->objectName();
        // Other tests find rows by position, 0 for the theme and 1 for the app font, so a new
        // order of rows means changing those tests as well.
        QCOMPARE(names,
                 (QStringList{"themeRow", "appFontRow", "contentFontRow", "loadImageRow", "offlinePicturesRow", "shuffleRow", "fontSizeRow",
                              "fetchRow", "languageRow"}));
        QCOMPARE(page->valueLabel(QStringLiteral("theme"))->text(), QStringLiteral("LIGHT"));
        QCOMPARE(page->valueLabel(QStringLiteral("content_font"))->text(), QStringLiteral("Galada"));
        QCOMPARE(page->sizeLabel()->text(), QStringLiteral("18.00"));
        QVERIFY(page->imageSwitch()->isChecked());
        QVERIFY(page->shuffleSwitch()->isChecked());
        await(m_theme->changeContentFont(QStringLiteral("NotoSans")));
    }

    void themeDialog_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("note");
        QTest::newRow("AUTO: the note") << "AUTO" << true;
        QTest::newRow("DARK BLUE: no note") << "DARK BLUE" << false;
        QTest::newRow("SYSTEM: no note") << "SYSTEM" << false;
    }

    // The seven choices in order, the current one highlighted, and the AUTO note
    // only while AUTO is the theme.
    void themeDialog()
    {
        QFETCH(QString, theme);
        QFETCH(bool, note);
        // Set before the screen opens, so the dialog has to pick its highlighted choice from the
        // theme in force, not from a tap made in it.
        await(m_theme->changeTheme(theme));
        PageSettings *page = openSettings();
        click(page->rows().at(0)->tile());
        QWidget *dialog = openDialog();
        QVERIFY(dialog);
        QStringList choices;
        QString selected;
        // Every xInk in the dialog is taken for a choice, so an additional one of any other kind
        // would break the comparison below. The name carries the choice after a seven-character
        // prefix: "option:DARK BLUE" gives "DARK BLUE".
        for (xInk *ink : dialog->findChildren<xInk *>()) {
            choices << ink->objectName().mid(int(qstrlen("option:")));
            if (ink->property("selected").toBool())
                selected = choices.last();
        }
        QCOMPARE(choices, ThemeProvider::THEMES());
        QCOMPARE(selected, theme);
        auto *noteLabel = dialog->findChild<QLabel *>(QStringLiteral("themeNote"));
        // Without AUTO the label must not exist at all; a hidden one would still be found and fail
        // the test.
        QCOMPARE(noteLabel != nullptr, note);
        if (note)
            QCOMPARE(noteLabel->text(), PageSettings::noteTheme());
    }

    // DARK closes the dialog, redraws the screen below dark, and row 1 reads DARK.
    void choosingDarkRedrawsEveryScreen()
    {
        const qint64 id = value(QStringLiteral("SELECT MIN(ID) FROM posts")).toLongLong();
        const std::optional<Post> post = await(Methods::getSingleByID(id));
        QVERIFY(post);
        // Opened before the settings so that it lies beneath them, and its build count is taken
        // now, before the theme changes, to be compared at the end.
        PageSingle *single = openSingle(*post);
        const int builds = single->buildCount();
        PageSettings *page = openSettings();
        click(page->rows().at(0)->tile());
        QWidget *dialog = openDialog();
        click(dialog->findChild<xInk *>(QStringLiteral("option:DARK")));
        QVERIFY(waitUntil([this] { return ModalSheet::openSheets(m_app.get()).isEmpty(); }));
        QCOMPARE(m_theme->actualTheme(), QStringLiteral("DARK"));
        QCOMPARE(UserPref::theme(), QStringLiteral("DARK"));
        QCOMPARE(page->valueLabel(QStringLiteral("theme"))->text(), QStringLiteral("DARK"));
        const QImage shot = page->grab().toImage();
        // Three pixels in from the bottom right corner, measured on the image's own size, so the
        // sample stays inside it at any screen scale. It shows that the page was really painted in
        // the new palette, beyond the label reading DARK.
        QCOMPARE(shot.pixelColor(shot.width() - 3, shot.height() - 3), m_theme->palette().backgroundCard);
        // The reading screen below is drawn anew: at once, or, when it gave its
        // body up while covered, as soon as it is on top again.
        QPointer<PageSingle> below(single);
        // The pointer turns null if the page is destroyed, and the condition tests that first, so
        // a lost page ends as a failed wait and not as a crash.
        m_app->navigator()->pop();
        QVERIFY(waitUntil([below] { return below && !below->isBodyReleased() && below->isPlaceRestored(); }));
        QVERIFY(below->buildCount() > builds);
    }

    // A tap outside the dialog closes it and changes nothing.
    void tapOutsideChangesNothing()
    {
        PageSettings *page = openSettings();
        click(page->rows().at(1)->tile());
        QVERIFY(openDialog());
        // Created once the dialog is open, so it counts only signals sent from the tap onwards.
        QSignalSpy changed(m_theme, &ThemeProvider::changed);
        ModalSheet *sheet = ModalSheet::openSheets(m_app.get()).first();
        // Aimed at the corner of the sheet itself, away from the box with the choices that
        // openDialog() returns.
        click(sheet, QPoint(3, 3));
        QVERIFY(waitUntil([this] { return ModalSheet::openSheets(m_app.get()).isEmpty(); }));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(m_theme->appFont(), QStringLiteral("NotoSans"));
        QCOMPARE(page->appFont(), QStringLiteral("NotoSans"));
    }

    void fontSize_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<int>("keys"); // Ctrl+= (+) or Ctrl+- (-) pressed with the screen open
        QTest::addColumn<int>("steps"); // + for "+", - for "-"
        QTest::addColumn<double>("end");
        QTest::addColumn<QStringList>("notices");
        // Four steps of 0.25 make one whole point: 18 + 4 × 0.25 = 19.
        QTest::newRow("four times + from 18") << 18.0 << 0 << 4 << 19.0 << QStringList{};
        QTest::newRow("twice - from 18") << 18.0 << 0 << -2 << 17.5 << QStringList{};
        // The first step reaches 40.00 without a notice; the second has nowhere to go, leaves the
        // size at 40 and gives the single notice. The next row does the same at the lower end:
        // 10.25, 10.00, then the notice.
        QTest::newRow("up to the largest") << 39.75 << 0 << 2 << 40.0 << QStringList{QStringLiteral("ফন্টের সবচেয়ে বড় আকার 40.00.")};
        QTest::newRow("down to the smallest") << 10.25 << 0 << -2 << 10.0 << QStringList{QStringLiteral("ফন্টের সবচেয়ে ছোট আকার 10.00.")};
        // The box shows the size applied by the keys, and "+" and "-" step from it.
        QTest::newRow("Ctrl+= twice, then +") << 18.0 << 2 << 1 << 20.25 << QStringList{};
        // A key press moves by a whole point and a button by a quarter: 18 − 1 = 17, then 17 −
        // 0.25 = 16.75.
        QTest::newRow("Ctrl+- once, then -") << 18.0 << -1 << -1 << 16.75 << QStringList{};
    }

    // Steps of 0.25, shown with two decimals, stored and applied; the range ends
    // at 10 and 40 with a notice saying so.
    void fontSize()
    {
        QFETCH(double, start);
        QFETCH(int, keys);
        QFETCH(int, steps);
        QFETCH(double, end);
        QFETCH(QStringList, notices);
        await(m_theme->changeFontSize(start));
        PageSettings *page = openSettings();
        // The keys go to the window while the screen is already open, so its label has to follow a
        // change that was not made through its own buttons.
        for (int i = 0; i < qAbs(keys); ++i)
            QTest::keyClick(m_app.get(), keys > 0 ? Qt::Key_Equal : Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(page->sizeLabel()->text(), QString::number(m_theme->fontSize(), 'f', 2));
        // Compared before any button is pressed, so a wrong key step is not mistaken for a wrong
        // button step.
        QCOMPARE(m_theme->fontSize(), start + keys);
        for (int i = 0; i < qAbs(steps); ++i)
            click(steps > 0 ? page->plusButton() : page->minusButton());
        QCOMPARE(page->sizeLabel()->text(), QString::number(end, 'f', 2));
        QCOMPARE(UserPref::prefs().value(QStringLiteral("font_size")).toDouble(), end);
        QCOMPARE(m_theme->fontSize(), end);
        // The whole list is compared, so a notice on an ordinary step or a repeated one fails the
        // test too.
        QCOMPARE(m_notes->notices, notices);
    }

    // "লোড ইমেজ" off: the reading screen below loses its main picture, body
    // pictures still load. The shuffle switch answers the keyboard.
    void switches()
    {
        ImageServer server;
        // Built by hand, not read from the content file, so that both the main picture and the one
        // in the body point at the local image server.
        Post post;
        post.ID = 42;
        post.postTitle = QStringLiteral("T");
        post.postType = QStringLiteral("post");
        post.postDate = QStringLiteral("2021-03-05 09:30:00");
        post.author.displayName = QStringLiteral("A");
        post.thumbnailUrl = server.url(QStringLiteral("ok-thumb.png"));
        post.postContent = QStringLiteral("<p>a</p><img src=\"%1\"><p>b</p>").arg(server.url(QStringLiteral("ok-inbody.png")));
        PageSingle *single = openSingle(post);
        // Makes sure the main picture is there at first; without this its absence at the end would
        // prove nothing.
        QVERIFY(single->findChild<QWidget *>(QStringLiteral("postImage")));

        PageSettings *page = openSettings();
        click(page->imageSwitch());
        QCOMPARE(UserPref::prefs().value(QStringLiteral("load_image")).toBool(), false);
        QVERIFY(!page->imageSwitch()->isChecked());
        QCOMPARE(m_theme->loadImage(), false);

        // The space key acts on the widget that holds the focus, so the switch gets it first, as
        // if reached with Tab.
        page->shuffleSwitch()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(page->shuffleSwitch(), Qt::Key_Space);
        QCOMPARE(UserPref::prefs().value(QStringLiteral("is_shuffle_first")).toBool(), false);
        QCOMPARE(m_theme->isShufflePageFirst(), false);

        // Covered, the reading screen has given its body up; on top again it
        // is drawn anew, as the switch now says.
        QVERIFY(waitUntil([single] { return single->isBodyReleased(); }));
        m_app->navigator()->pop();
        QVERIFY(waitUntil([single] { return !single->isBodyReleased() && single->isPlaceRestored(); }));
        // Turning pictures off must remove the main picture's widget, not just leave it empty,
        // while the body picture below still has to be there.
        QCOMPARE(single->findChild<QWidget *>(QStringLiteral("postImage")), nullptr);
        auto *bodyImage = single->findChild<QWidget *>(QStringLiteral("bodyImage"))->findChild<NetworkImage *>();
        QVERIFY(bodyImage);
        // The picture arrives from the server asynchronously, so the state is polled until it is
        // reached or the time runs out.
        QTRY_COMPARE(bodyImage->state(), NetworkImage::State::Loaded);
    }

    void oddStoredValues_data()
    {
        QTest::addColumn<QVariant>("size");
        QTest::addColumn<QString>("shownSize");
        // Real numbers outside the range are brought to its nearer end: −5 becomes 10 and 1e9
        // becomes 40.
        QTest::newRow("negative size") << QVariant(-5.0) << "10.00";
        QTest::newRow("huge size") << QVariant(1e9) << "40.00";
        // Text, NaN and infinity alike: the default.
        QTest::newRow("text for a size") << QVariant(QStringLiteral("big")) << "18.00";
        QTest::newRow("abc") << QVariant(QStringLiteral("abc")) << "18.00";
        // Qt converts the texts "nan" and "inf" to a double successfully, so looking for a failed
        // conversion is not enough to catch them. Infinity must give the default 18 as well, not
        // the upper end 40 that a huge finite number gives.
        QTest::newRow("not a number") << QVariant(QStringLiteral("nan")) << "18.00";
        QTest::newRow("infinity") << QVariant(QStringLiteral("inf")) << "18.00";
    }

    // A preference file full of nonsense opens the screen with sane values.
    void oddStoredValues()
    {
        QFETCH(QVariant, size);
        QFETCH(QString, shownSize);
        // The values are written straight into the preferences, past the theme's own change calls,
        // as a damaged or hand-edited file would hold them.
        QSettings &prefs = UserPref::prefs();
        prefs.setValue(QStringLiteral("theme"), QStringLiteral("BLUE"));
        prefs.setValue(QStringLiteral("app_font"), 42);
        prefs.setValue(QStringLiteral("content_font"), QStringLiteral("Arial"));
        prefs.setValue(QStringLiteral("font_size"), size);
        prefs.setValue(QStringLiteral("load_image"), QStringLiteral("maybe"));
        // The text "false" and not a boolean: it still has to read as off, where a test for a
        // non-empty value would read it as on.
        prefs.setValue(QStringLiteral("is_shuffle_first"), QStringLiteral("false"));
        prefs.sync();
        // A provider of its own, since the shared one was loaded in init() before the odd values
        // were written. It is declared before the page, so the page that uses it is destroyed
        // first.
        ThemeProvider theme;
        QVERIFY(theme.isLoaded());
        PageSettings page(&theme);
        QVERIFY(page.isLoaded());
        QCOMPARE(page.theme(), Const::DEFAULT_THEME());
        QCOMPARE(page.appFont(), QStringLiteral("NotoSans"));
        QCOMPARE(page.contentFont(), QStringLiteral("NotoSans"));
        QCOMPARE(page.sizeLabel()->text(), shownSize);
        QCOMPARE(theme.fontSize(), shownSize.toDouble());
        // For the unreadable "maybe" no particular value is demanded, only that the switch and the
        // theme agree.
        QCOMPARE(page.imageSwitch()->isChecked(), theme.loadImage());
        QCOMPARE(page.shuffleSwitch()->isChecked(), false);
    }

    // Each row makes one endpoint misbehave and names the result, a piece of the text shown and
    // how many edits arrive. Failures of get_posts come after the change list was answered
    // normally, so they cover a check that breaks off halfway.
    void fetchDialog_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QJsonObject>("behaviour");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<SyncOutcome::Result>("result");
        QTest::addColumn<QString>("says");
        QTest::addColumn<int>("written"); // of the three posts edited on the site
        using R = SyncOutcome::Result;
        const QString list = QStringLiteral("post_update_dates"), fetch = QStringLiteral("get_posts");
        const QJsonObject none;
        const QJsonObject hang{{QStringLiteral("hang"), true}};
        const QJsonObject error500{{QStringLiteral("status"), 500}};
        QTest::newRow("three changed") << fetch << none << false << R::Updated << "বদলানো ৩টির মধ্যে ৩টি লেখা আনা হলো" << 3;
        QTest::newRow("offline") << list << none << true << R::NoConnection << "ইন্টারনেট সংযোগ নেই" << 0;
        QTest::newRow("list: 500") << list << error500 << false << R::ServerError << "ত্রুটি জানাল (500)" << 0;
        QTest::newRow("list: hangs") << list << hang << false << R::TimedOut << "সময়মতো উত্তর দিল না" << 0;
        QTest::newRow("list: truncated") << list << QJsonObject{{QStringLiteral("truncate"), 100}} << false << R::Malformed
                                         << "ঠিকমতো পড়া গেল না" << 0;
        // The answer is well formed but holds 899 entries where the content has 1000 posts. It
        // must be refused as a whole, so even the edited posts are not written.
        QTest::newRow("list: too short") << list << QJsonObject{{QStringLiteral("limit"), 899}} << false << R::Distrusted
                                         << "কিছুই বদলানো হয়নি" << 0;
        QTest::newRow("fetch: 500") << fetch << error500 << false << R::ServerError << "ত্রুটি জানাল (500)" << 0;
        QTest::newRow("fetch: hangs") << fetch << hang << false << R::TimedOut << "সময়মতো উত্তর দিল না" << 0;
        QTest::newRow("fetch: truncated") << fetch << QJsonObject{{QStringLiteral("truncate"), 200}} << false << R::Malformed
                                          << "ঠিকমতো পড়া গেল না" << 0;
        // The empty object only marks the case: the IDs are not known until the simulator's copy
        // exists, so fetchDialog() fills it in.
        QTest::newRow("fetch: one bad entry") << fetch << QJsonObject{{QStringLiteral("replace"), QJsonObject{}}} << false << R::Updated
                                              << "বদলানো ৩টির মধ্যে ২টি লেখা আনা হলো" << 2;
    }

    // However the site answers, the dialog ends with the outcome in words and
    // closes; the content file stays whole with every good post written.
    void fetchDialog()
    {
        QFETCH(QString, endpoint);
        QFETCH(QJsonObject, behaviour);
        QFETCH(bool, offline);
        QFETCH(SyncOutcome::Result, result);
        QFETCH(QString, says);
        QFETCH(int, written);
        const QList<qint64> edited = startSiteWithEdits();
        // The second of the three edited posts gets the number 7 where a post belongs. The ones
        // before and after it must still be written, so a single bad entry neither stops the loop
        // nor discards the batch: 2 of 3.
        if (behaviour.contains(QStringLiteral("replace")))
            behaviour.insert(QStringLiteral("replace"),
                             QJsonObject{{QString::number(edited.at(1)), QJsonObject{{QStringLiteral("post"), 7}}}});
        QVERIFY(m_sim->configure(endpoint, behaviour));
        // Short enough to wait for, long enough for the answers before the hang
        // to arrive on a slow (instrumented) run.
        if (behaviour.contains(QStringLiteral("hang")))
            Net::setTimeoutForTests(2000);
        // Has to follow startSiteWithEdits(), which sets the address to the simulator's. Names
        // under the reserved "invalid" domain do not resolve, so the lookup fails even on a
        // machine that is online.
        if (offline)
            Const::setApiBaseForTests(QStringLiteral("http://nonexistent.invalid/"));

        PageSettings *page = openSettings();
        click(page->findChild<xCardTile *>(QStringLiteral("fetchRow"))->tile());
        auto *dialog = m_app->findChild<DialogFetch *>();
        QVERIFY(dialog);
        QVERIFY(waitUntil([dialog] { return dialog->isFinished(); }, 20000));
        QCOMPARE(dialog->outcome().result, result);
        // Only a part of the text is compared, as the full sentence may say more; on failure the
        // actual text is printed.
        QVERIFY2(dialog->statusText().contains(says), qPrintable(dialog->statusText()));
        QVERIFY(waitUntil([this] { return ModalSheet::openSheets(m_app.get()).isEmpty(); }));

        // The dialog may close before the last request has gone, so the content file is examined
        // only when nothing is in flight.
        QVERIFY(waitUntil([] { return Net::_fetchesInFlight() == 0; }, 20000));
        QCOMPARE(value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        // The edits change existing posts, so the number of rows must stay the same whether the
        // fetch succeeds or fails.
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM posts")).toInt(), kFixturePosts);
        int edits = 0;
        // The comparison in the query yields 1 or 0 for each post, so the sum is the number of
        // edits that arrived, for example 1 + 0 + 1 = 2 when the middle one is bad.
        for (qint64 id : edited)
            edits += value(QStringLiteral("SELECT post_title = 'Edited' FROM posts WHERE ID = ?"), {id}).toInt();
        QCOMPARE(edits, written);
    }

    // Entries compared, then posts fetched of the total; no way out until it ends.
    void fetchDialogShowsProgress()
    {
        startSiteWithEdits();
        // Slows only the posts, so that the downloading stage lasts long enough to be seen.
        QVERIFY(m_sim->configure(QStringLiteral("get_posts"), {{QStringLiteral("delay_ms"), 400}}));
        PageSettings *page = openSettings();
        ModalSheet *sheet = page->fetchNewContents();
        auto *dialog = qobject_cast<DialogFetch *>(sheet->content());
        QVERIFY(dialog);
        QStringList seen;
        QList<qreal> bar;
        // Read right after the call, without waiting: the check must already be running when
        // fetchNewContents() returns, and the signal has to be connected before the first progress
        // is reported.
        SyncCheck *check = SyncCheck::running();
        QVERIFY(check);
        // The ways out are tried while the posts are being fetched, as the
        // stage begins (it may be short).
        struct WhileFetching {
            bool seen = false;
            bool dismissible = true;
            qsizetype sheetsAfter = 0;
        } fetching;
        // The lambda holds references to locals of this test; with the dialog as context, the
        // connection ends when the dialog is destroyed.
        connect(check, &SyncCheck::progressed, dialog, [&, dialog, check] {
            seen << dialog->statusText();
            bar << dialog->progress();
            // The texts are gathered on every signal, but the ways out are tried only once, on the
            // first signal of the downloading stage.
            if (check->stage() != SyncCheck::Stage::Downloading || fetching.seen)
                return;
            fetching.seen = true;
            fetching.dismissible = sheet->isDismissible();
            // Neither the tap beside the box nor Esc sent to the sheet may close it, so one open
            // sheet is expected afterwards.
            click(sheet, QPoint(3, 3));
            QTest::keyClick(sheet, Qt::Key_Escape);
            fetching.sheetsAfter = ModalSheet::openSheets(m_app.get()).size();
        });
        QVERIFY(waitUntil([dialog] { return dialog->isFinished(); }, 20000));
        // Without this the checks below would be judging the starting values of the struct if the
        // downloading stage had never been reported.
        QVERIFY(fetching.seen);
        QVERIFY(!fetching.dismissible);
        QCOMPARE(fetching.sheetsAfter, qsizetype(1));
        QVERIFY(seen.contains(QStringLiteral("এন্ট্রি মেলানো হচ্ছে: ১০০০টির মধ্যে ১০০০টি")));
        QVERIFY(seen.contains(QStringLiteral("বদলানো ৩টি লেখা ডাউনলোড হচ্ছে…")));
        QVERIFY(seen.contains(QStringLiteral("লেখা আনা হলো: ৩টির মধ্যে ৩টি")));
        QVERIFY(bar.contains(1.0));
        QVERIFY(dialog->statusText().startsWith(QStringLiteral("১০০০টি এন্ট্রি দেখা হলো, বদলানো ৩টির মধ্যে ৩টি লেখা আনা হলো")));
    }

    void fetchDialogCancel_data()
    {
        QTest::addColumn<QString>("endpoint"); // the answer that never comes
        QTest::addColumn<bool>("escape"); // Esc rather than the button
        QTest::addColumn<QString>("waiting"); // what the dialog says meanwhile
        QTest::newRow("change list awaited, Cancel") << "post_update_dates" << false << "সাইটের উত্তরের অপেক্ষা…";
        QTest::newRow("change list awaited, Esc") << "post_update_dates" << true << "সাইটের উত্তরের অপেক্ষা…";
        QTest::newRow("posts awaited, Cancel") << "get_posts" << false << "বদলানো ৩টি লেখা ডাউনলোড হচ্ছে…";
    }

    // While the site keeps the dialog waiting it says so; Cancel or Esc end the
    // check at once, nothing of it written, and the next fetch runs as usual.
    void fetchDialogCancel()
    {
        QFETCH(QString, endpoint);
        QFETCH(bool, escape);
        QFETCH(QString, waiting);
        const QList<qint64> edited = startSiteWithEdits();
        // The request timeout is left alone here, unlike in fetchDialog(), so the check has to end
        // through the cancellation and not through a short timeout.
        QVERIFY(m_sim->configure(endpoint, {{QStringLiteral("hang"), true}}));
        PageSettings *page = openSettings();
        ModalSheet *sheet = page->fetchNewContents();
        auto *dialog = qobject_cast<DialogFetch *>(sheet->content());
        QVERIFY(dialog);
        // Waiting for the exact text makes sure that the cancellation falls in the intended stage,
        // before the change list or while the posts are awaited.
        QVERIFY(waitUntil([dialog, waiting] { return dialog->statusText() == waiting; }, 20000));
        auto *cancel = dialog->findChild<xInk *>(QStringLiteral("fetchCancel"));
        QVERIFY(cancel && cancel->isVisible());
        // The button must hold the focus from the start, so that the keyboard reaches it. Esc is
        // sent to it below, whereas fetchDialogShowsProgress() sends Esc to the sheet and expects
        // that to stay open.
        QCOMPARE(QApplication::focusWidget(), cancel);
        QCOMPARE(cancel->accessibleName(), QStringLiteral("বাতিল"));
        if (escape)
            QTest::keyClick(cancel, Qt::Key_Escape);
        else
            click(cancel);
        QVERIFY(waitUntil([this] { return ModalSheet::openSheets(m_app.get()).isEmpty(); }));
        // Taken from the class and not from the dialog, which may be gone once its sheet has
        // closed.
        QCOMPARE(SyncCheck::lastOutcome().result, SyncOutcome::Result::Cancelled);
        QVERIFY(!SyncCheck::running());
        QVERIFY(waitUntil([] { return Net::_fetchesInFlight() == 0; }, 20000));
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM posts")).toInt(), kFixturePosts);
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM posts WHERE post_title = 'Edited'")).toInt(), 0);
        QCOMPARE(value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));

        // Ends the hanging behaviour, which would otherwise hold up the second fetch too.
        QVERIFY(m_sim->reset());
        ModalSheet *again = page->fetchNewContents();
        auto *next = qobject_cast<DialogFetch *>(again->content());
        QVERIFY(waitUntil([next] { return next->isFinished(); }, 20000));
        QCOMPARE(next->outcome().result, SyncOutcome::Result::Updated);
        QVERIFY(waitUntil([] { return Net::_fetchesInFlight() == 0; }, 20000));
        // All three edits arrive now, which shows that the cancelled check did not leave them
        // marked as already fetched.
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM posts WHERE post_title = 'Edited'")).toInt(), int(edited.size()));
    }

    // Ctrl+Q quits while the dialog waits for the site.
    void quitWhileFetchWaits()
    {
        startSiteWithEdits();
        QVERIFY(m_sim->configure(QStringLiteral("post_update_dates"), {{QStringLiteral("hang"), true}}));
        PageSettings *page = openSettings();
        ModalSheet *sheet = page->fetchNewContents();
        auto *dialog = qobject_cast<DialogFetch *>(sheet->content());
        QVERIFY(waitUntil([dialog] { return dialog->statusText() == QStringLiteral("সাইটের উত্তরের অপেক্ষা…"); }, 20000));
        // The key press goes to whichever widget has the focus, so the window is activated first.
        m_app->activateWindow();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(waitUntil([this] { return !m_app->isVisible(); }));
        // The check behind it ends when its request goes.
        SyncCheck *check = SyncCheck::running();
        // The site never answers here and no short timeout is set, so without this cleanup() would
        // wait on the hanging request. The check may also have ended with the window, hence the
        // test for null.
        if (check)
            check->cancel();
    }

    // A tap while the start-up check runs watches that check instead of starting another.
    void tapDuringStartupCheckJoinsIt()
    {
        startSiteWithEdits();
        // The delay keeps the first check busy until the dialog is opened; with an immediate
        // answer there might be nothing left to join.
        QVERIFY(m_sim->configure(QStringLiteral("post_update_dates"), {{QStringLiteral("delay_ms"), 300}}));
        Net::checkUpdates(false); // as the boot task starts it
        PageSettings *page = openSettings();
        ModalSheet *sheet = page->fetchNewContents();
        auto *dialog = qobject_cast<DialogFetch *>(sheet->content());
        QVERIFY(waitUntil([dialog] { return dialog->isFinished(); }, 20000));
        QCOMPARE(dialog->outcome().result, SyncOutcome::Result::Updated);
        // A second check would have asked for the change list again and fetched the posts again,
        // so one request of each kind proves that the dialog joined the first.
        QCOMPARE(m_sim->requests().filter(QStringLiteral("post_update_dates")).size(), 1);
        QCOMPARE(m_sim->fetchedIdLists().size(), 1);
    }

private:
    // Returns null when the screen does not arrive or is of another type. The depth is noted
    // before the push, so it works on top of any stack, such as one with a reading screen already
    // open.
    PageSettings *openSettings()
    {
        Navigator *nav = m_app->navigator();
        const int depth = nav->depth();
        xRoute::settings(nav);
        if (!QTest::qWaitFor([nav, depth] { return nav->depth() == depth + 1; }))
            return nullptr;
        auto *page = qobject_cast<PageSettings *>(nav->currentWidget());
        if (page)
            waitUntil([page] { return page->isLoaded(); });
        // Lets pending events run, so that the widgets are laid out before a test clicks at their
        // centres.
        QCoreApplication::processEvents();
        return page;
    }

    // Same pattern as openSettings(): it waits for the stack to grow by one and gives null when
    // that does not happen.
    PageSingle *openSingle(const Post &post)
    {
        Navigator *nav = m_app->navigator();
        const int depth = nav->depth();
        xRoute::single(nav, post);
        if (!QTest::qWaitFor([nav, depth] { return nav->depth() == depth + 1; }))
            return nullptr;
        QCoreApplication::processEvents();
        return qobject_cast<PageSingle *>(nav->currentWidget());
    }

    // The box of the dialog open over the window, if any.
    QWidget *openDialog()
    {
        const QList<ModalSheet *> sheets = ModalSheet::openSheets(m_app.get());
        return sheets.isEmpty() ? nullptr : sheets.last()->content();
    }

    // The simulator on a copy of the fixture, with three posts edited on the site.
    QList<qint64> startSiteWithEdits()
    {
        const QString site = m_dir.filePath(QStringLiteral("site.db"));
        // QFile::copy() refuses to overwrite, so the copy left by an earlier test has to go first,
        // or its edits would remain. The copy also takes over the source's permissions, so it is
        // made writable for the updates below.
        QFile::remove(site);
        QFile::copy(m_fixture, site);
        QFile(site).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        m_sim = std::make_unique<SiteSimProcess>(site);
        Const::setApiBaseForTests(m_sim->base());
        // The content file is in place before the site changes.
        value(QStringLiteral("SELECT COUNT(*) FROM posts"));
        SqlFile db(site);
        QList<qint64> ids;
        // Sorted by ID, so the same three posts are chosen each time and edited.at(1) is the one
        // in the middle.
        for (const QStringList &row : db.rows(QStringLiteral("SELECT ID FROM posts WHERE post_type = 'poem' ORDER BY ID LIMIT 3")))
            ids << row.first().toLongLong();
        // The title is what the tests look for in the app's content afterwards; the modification
        // date changes along with it, as it would for a real edit.
        for (qint64 id : ids)
            db.exec(QStringLiteral("UPDATE posts SET post_title = 'Edited', post_modified = '2031-02-03 04:05:06' WHERE ID = ?"),
                    {QString::number(id)});
        return ids;
    }

    // Runs on the app's own content, not on the simulator's copy, and gives the first column of
    // the first row. No rows give an invalid variant, which reads as 0 or as an empty text, so a
    // vanished post counts as not edited.
    QVariant value(const QString &sql, QVariantList args = {})
    {
        DatabasePtr db = await(Repo::dbMain());
        const Rows rows = await(db->rawQuery(sql, args));
        return rows.isEmpty() ? QVariant() : rows.first().first();
    }

    // Members are destroyed in reverse order, so the directory, declared first, outlives whatever
    // still has files open in it.
    QTemporaryDir m_dir;
    QString m_fixture;
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<VeloApp> m_app;
    std::unique_ptr<RecordingNotifier> m_notes;
    // Stays null in tests that do not call startSiteWithEdits().
    std::unique_ptr<SiteSimProcess> m_sim;
    // Not owned here; init() fetches it anew for each test.
    ThemeProvider *m_theme = nullptr;
};

// The moc file is included below because the class with Q_OBJECT is declared in a source file and
// not in a header.
QTEST_MAIN(TstSettings)
#include "tst_settings.moc"
