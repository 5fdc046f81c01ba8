// The interface languages on real screens: what each choice shows and speaks,
// and a change while a post, a sheet and the reader's place are open.

#include "asset-ids.h"
#include "screen-world.h"

#include "app-shortcuts.h"
#include "base/ui-language.h"
#include "bookmarks/page-bookmark.h"
#include "bookmarks/reading-place.h"
#include "browse/component-archive.h"
#include "catalogue/lookups.h"
#include "post/html-view.h"
#include "reading/component-author-box.h"
#include "reading/page-single.h"
#include "settings/deployment.h"
#include "settings/page-settings.h"
#include "settings/settings-language.h"
#include "settings/user-pref.h"
#include "shell/language.h"
#include "shell/route-args.h"
#include "shell/router.h"
#include "shell/velo-modals.h"
#include "theme/theme-provider.h"
#include "widgets/choice-chips.h"
#include "widgets/tiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <QtTest>

#include <sqlite3.h>

#include <algorithm>

using UiLanguage::Choice;
// Lets the enum travel in the test tables, where addColumn and QFETCH handle a column by its
// meta-type. The macro has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(Choice)

namespace {
// Words of Latin letters allowed in an all-Bengali interface: formats, units,
// key names and the font families (names, not words).
const QSet<QString> kLatinAllowed{
    QStringLiteral("PDF"),       QStringLiteral("JSON"),   QStringLiteral("MB"),           QStringLiteral("GB"),
    QStringLiteral("KB"),        QStringLiteral("Ctrl"),   QStringLiteral("Shift"),        QStringLiteral("Alt"),
    QStringLiteral("Esc"),       QStringLiteral("Enter"),  QStringLiteral("Space"),        QStringLiteral("Delete"),
    QStringLiteral("Tab"),       QStringLiteral("Home"),   QStringLiteral("End"),          QStringLiteral("PgUp"),
    QStringLiteral("PgDown"),    QStringLiteral("Left"),   QStringLiteral("Right"),        QStringLiteral("Up"),
    QStringLiteral("Down"),      QStringLiteral("Return"), QStringLiteral("NotoSans"),     QStringLiteral("Atma"),
    QStringLiteral("Bornomala"), QStringLiteral("Galada"), QStringLiteral("HindSiliguri"), QStringLiteral("English"),
    QStringLiteral("md"),        QStringLiteral("json"),   QStringLiteral("example"),      QStringLiteral("HEX"),
    QStringLiteral("Menu"),
};

// Every text a reader sees or hears on the visible widgets of `root`.
QStringList shownTexts(QWidget *root)
{
    // One flat list for every kind of text, so the language checks need not know which widget a
    // text came from. Callers look for whole entries, which is why each text stays a separate
    // item.
    QStringList out;
    QList<QWidget *> all = root->findChildren<QWidget *>();
    // findChildren leaves out the widget it is called on, so the root is added by hand to have its
    // own tooltip and accessible name checked.
    all.prepend(root);
    for (QWidget *w : std::as_const(all)) {
        // Asks whether the widget would show if the window did, so a widget inside a hidden parent
        // is left out even when it was not hidden itself.
        if (!w->isVisibleTo(root->window()))
            continue;
        // A card's excerpt and a post's body are the content itself.
        bool excerpt = false;
        // Climbs past `root` up to the window: one excerpt or HtmlView anywhere above a widget
        // leaves out its whole subtree, tooltips and accessible names included.
        for (QWidget *up = w; up && !excerpt; up = up->parentWidget())
            excerpt = up->objectName() == QLatin1String("postExcerpt") || qobject_cast<HtmlView *>(up);
        if (excerpt)
            continue;
        // Gathered for every kind of widget, since an icon without text may still speak through
        // these three.
        out << w->toolTip() << w->accessibleName() << w->accessibleDescription();
        // Rich labels are turned into plain text first, or tag and attribute names would count as
        // Latin words. For a line edit only the placeholder is taken, because the text in it is
        // input and not part of the interface.
        if (auto *label = qobject_cast<QLabel *>(w))
            out << (Qt::mightBeRichText(label->text()) ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            out << button->text();
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            out << edit->placeholderText();
    }
    // Most widgets lack some of these texts. With the empty ones gone, an empty result really
    // means that nothing was shown.
    out.removeAll(QString());
    return out;
}

// Declared ahead because latinWords uses it before its definition.
const QStringList &contentTexts();

// Gives each Latin word that is not allowed, together with the start of its text, so a failure
// shows where to look. A label "Save PDF" yields one entry for Save, as PDF is in the allowed set.
QStringList latinWords(const QStringList &texts)
{
    // Runs of two letters or more: in "Ctrl+L" only Ctrl is looked up, and the lone key letter
    // passes.
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    QStringList out;
    for (const QString &text : texts) {
        QString plain = text;
        // Tooltips come from shownTexts as they are, so markup in them is taken out here. Tags and
        // addresses go before the content's words, while they are still whole.
        plain.remove(QRegularExpression(QStringLiteral("<[^>]*>"))); // markup of rich labels
        plain.remove(QRegularExpression(QStringLiteral("https?://\\S+"))); // addresses are not words
        // Titles and names may hold Latin words in any interface language, so they are cut out of
        // the copy. `text` stays whole for the message.
        for (const QString &content : contentTexts())
            plain.replace(content, QString());
        for (auto it = word.globalMatch(plain); it.hasNext();) {
            const QString w = it.next().captured();
            if (!kLatinAllowed.contains(w) && !w.startsWith(QLatin1String("F")))
                out << w + QStringLiteral(" in \"") + text.left(60) + QLatin1Char('"');
        }
    }
    return out;
}

// The content's own words: the writers' names and the posts' titles of the small asset.
const QStringList &contentTexts()
{
    // Built on the first call and kept for the process: the database is read once, though both
    // word checks call this for every text.
    static const QStringList texts = [] {
        QStringList out;
        sqlite3 *db = nullptr;
        // Opened read-only, so the asset cannot be changed from here. If opening fails, the list
        // holds just the site's name and tagline.
        if (sqlite3_open_v2(VELO_SMALL_ASSET_DB, &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            for (const char *sql : {"SELECT display_name FROM users", "SELECT post_title FROM posts"}) {
                sqlite3_stmt *stmt = nullptr;
                if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
                    // A NULL column comes back as a null pointer, which fromUtf8 turns into a null
                    // string; the removeAll below drops it.
                    while (sqlite3_step(stmt) == SQLITE_ROW)
                        out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
                }
                // Also reached when preparing failed: finalizing a null statement does nothing, as
                // does closing a null database handle further down.
                sqlite3_finalize(stmt);
            }
        }
        sqlite3_close(db);
        // The site's own name and tagline, set by the deployment.
        out << Const::siteDisplay() << Const::siteTagline();
        out.removeAll(QString());
        // Longest first, so a name is taken out whole before a shorter one inside it.
        std::sort(out.begin(), out.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
        return out;
    }();
    return texts;
}

// The counterpart of latinWords: gives the texts that still hold Bengali once the content's own
// words are taken out. It reports whole texts, not single words.
QStringList bengaliTexts(const QStringList &texts)
{
    // The Unicode Bengali block, which holds the digits as well as the letters, so a number in
    // Bengali digits counts too. The danda (U+0964) lies outside it.
    static const QRegularExpression bengali(QStringLiteral("[\\x{0980}-\\x{09FF}]"));
    QStringList out;
    for (const QString &text : texts) {
        QString rest = text;
        for (const QString &content : contentTexts())
            rest.replace(content, QString());
        // A title cut short to fit its card.
        for (const QString &ellipsis : {QStringLiteral("..."), QStringLiteral("…")}) {
            // A shortened title escapes the replacement above, which needs the whole title. For a
            // title "নদীর ধারে ঘর" shown as "নদীর ধা…", the part before the ellipsis begins that
            // title, so the text counts as content and is cleared.
            if (rest.endsWith(ellipsis)) {
                const QString start = rest.chopped(ellipsis.size());
                if (std::any_of(contentTexts().cbegin(), contentTexts().cend(), [&start](const QString &c) { return c.startsWith(start); }))
                    rest.clear();
            }
        }
        // Tests what is left over but reports the text as shown, so a failure can be matched with
        // the screen.
        if (rest.contains(bengali))
            out << text.left(60);
    }
    return out;
}
} // namespace

// The environment, theme and longest post are set up once and shared; each test or data row builds
// its own app and drops it in cleanup(). Every test may therefore count on starting in the
// Original language with no app open.
class TstLanguage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_theme = openSharedWorld(m_env);
        QVERIFY(m_theme);
        // The longest post gives changeKeepsPostSheetAndPlace() enough to scroll: it waits for a
        // range above 2000 before it picks a place.
        m_longPost = *await(Methods::getSingleByID(
            assetIds("SELECT ID FROM posts WHERE post_type = 'post' ORDER BY length(post_content) DESC LIMIT 1").value(0)));
    }
    void cleanupTestCase() { m_env.reset(); }
    void cleanup()
    {
        // Runs after every data row. The app goes first, so setting the language back does not
        // have to pass through open screens; the theme is still in use here and has to outlive the
        // app.
        m_app.reset();
        SettingsLanguage::change(m_theme, Choice::Original);
    }

    void screensInEachLanguage_data();
    void screensInEachLanguage();
    void changeKeepsPostSheetAndPlace();
    void choiceIsStoredAndShown();
    void selectModesKeepTheirKeys_data();
    void selectModesKeepTheirKeys();
    void toolkitDialogsFollowTheChoice_data();
    void toolkitDialogsFollowTheChoice();

private:
    // The root with `route` on top (and the F1 sheet over it when asked), settled.
    QWidget *open(const QString &route, bool withShortcutSheet);

    // Declared before m_app and so destroyed after it, should the two ever go down with the test
    // object.
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<VeloApp> m_app;
    // Not owned: openSharedWorld() hands it out, and it is used up to the last cleanup().
    ThemeProvider *m_theme = nullptr;
    Post m_longPost;
};

// Returns null when the app, the route or the sheet does not come up, so callers verify the result
// first. The root belongs to m_app and is valid until the next open() or cleanup().
QWidget *TstLanguage::open(const QString &route, bool withShortcutSheet)
{
    m_app = shownRoot({1000, 800});
    if (!m_app)
        return nullptr;
    Navigator *navigator = m_app->navigator();
    // The root already shows "/", so only other routes are pushed, which brings the depth to 2.
    if (route != QStringLiteral("/")) {
        // The post's page is the one route here that needs arguments; the others get an empty
        // QVariant.
        xRoute::pushNamed(navigator->currentWidget(), route,
                          route == QStringLiteral("/single") ? QVariant::fromValue(ArgsPageSingle{m_longPost, {}}) : QVariant());
        if (!waitUntil([navigator] { return navigator->depth() == 2; }))
            return nullptr;
    }
    if (withShortcutSheet) {
        m_app->shortcuts()->showSheet();
        if (!waitUntil([this] { return !ModalSheet::openSheets(m_app.get()).isEmpty(); }))
            return nullptr;
    }
    // From here on the waits are not checked: they give late content time to arrive, and the
    // calling test judges what is on screen.
    if (route == QStringLiteral("/"))
        waitUntil([this] { return !m_app->findChildren<CardArchive *>().isEmpty(); });
    if (route == QStringLiteral("/single"))
        waitUntil([this] { return m_app->findChild<AuthorBox *>() != nullptr; });
    // The sheet does not change the navigator's current widget, so this also waits for the
    // settings page beneath the F1 sheet.
    if (auto *settings = qobject_cast<PageSettings *>(navigator->currentWidget()))
        waitUntil([settings] { return settings->isLoaded(); });
    // Lets events already posted, such as layout requests, be handled before the texts are read.
    QTest::qWait(0);
    return m_app.get();
}

void TstLanguage::screensInEachLanguage_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<bool>("sheet");
    QTest::addColumn<Choice>("choice");
    // Texts the default interface shows exactly as they are written.
    QTest::addColumn<QStringList>("originalTexts");
    const struct {
        const char *name;
        QString route;
        bool sheet;
        QStringList original;
    } screens[] = {
        {"settings",
         QStringLiteral("/settings"),
         false,
         {QStringLiteral("সেটিংস"), QStringLiteral("থিম"), QStringLiteral("লোড ইমেজ"), QStringLiteral("Shuffle Page First"),
          QStringLiteral("Fetch New Contents"), QStringLiteral("This also automatically runs during app start."),
          QStringLiteral("কন্টেন্ট ফন্ট"), QStringLiteral("ভাষা")}},
        {"search", QStringLiteral("/search"), false, {QStringLiteral("Search"), QStringLiteral("Enter a search term")}},
        {"F1 sheet", QStringLiteral("/settings"), true, {QStringLiteral("কিবোর্ড শর্টকাট")}},
        {"home", QStringLiteral("/"), false, {QStringLiteral("মুলপাতা")}},
        {"post", QStringLiteral("/single"), false, {QStringLiteral("BY")}},
        {"bookmarks", QStringLiteral("/bookmarks"), false, {QStringLiteral("বুকমার্ক")}},
        {"new folder", QStringLiteral("/create-folder"), false, {QStringLiteral("নতুন ফোল্ডার তৈরি")}},
        {"recently read", QStringLiteral("/recent"), false, {}},
        {"reading statistics", QStringLiteral("/reading-stats"), false, {}},
        {"highlights", QStringLiteral("/highlights"), false, {}},
        {"writers", QStringLiteral("/author"), false, {QStringLiteral("লেখকগণ")}},
        {"lists", QStringLiteral("/lists"), false, {QStringLiteral("তালিকাসমুহ")}},
        {"offline pictures", QStringLiteral("/offline-pictures"), false, {}},
    };
    // Thirteen screens in three languages make 39 rows, named like "settings, all Bengali". The
    // original texts go into every row but are compared only in the Original ones; an empty list
    // leaves those rows with the check that something is shown.
    for (const auto &s : screens) {
        for (const auto &[label, choice] : {std::pair{"original", Choice::Original}, std::pair{"all Bengali", Choice::AllBengali},
                                            std::pair{"English", Choice::English}}) {
            QTest::addRow("%s, %s", s.name, label) << s.route << s.sheet << choice << s.original;
        }
    }
}

// The language is set before the screen is built, so this covers fresh screens;
// changeKeepsPostSheetAndPlace() covers open ones.
void TstLanguage::screensInEachLanguage()
{
    QFETCH(QString, route);
    QFETCH(bool, sheet);
    QFETCH(Choice, choice);
    QFETCH(QStringList, originalTexts);
    SettingsLanguage::change(m_theme, choice);
    QWidget *root = open(route, sheet);
    QVERIFY(root);
    const QStringList texts = shownTexts(root);
    // Without this, a blank screen would pass the Bengali and English checks, which only look for
    // words that should not be there.
    QVERIFY(!texts.isEmpty());
    switch (choice) {
    case Choice::Original:
        // Whole entries are compared, so a text with one extra character fails.
        for (const QString &t : originalTexts)
            QVERIFY2(texts.contains(t), qPrintable(t));
        break;
    case Choice::AllBengali: {
        const QStringList latin = latinWords(texts);
        QVERIFY2(latin.isEmpty(), qPrintable(latin.join(QStringLiteral("\n"))));
        break;
    }
    case Choice::English: {
        // The language choice names itself in its own words, whatever is shown.
        QStringList bengali = bengaliTexts(texts);
        bengali.removeAll(QStringLiteral("মূল"));
        bengali.removeAll(QStringLiteral("সব বাংলা"));
        QVERIFY2(bengali.isEmpty(), qPrintable(bengali.join(QStringLiteral("\n"))));
        break;
    }
    }
}

void TstLanguage::changeKeepsPostSheetAndPlace()
{
    m_app = shownRoot({1000, 800});
    QVERIFY(m_app);
    Navigator *navigator = m_app->navigator();
    xRoute::pushNamed(navigator->currentWidget(), QStringLiteral("/single"), QVariant::fromValue(ArgsPageSingle{m_longPost, {}}));
    QVERIFY(waitUntil([navigator] { return navigator->depth() == 2; }));
    auto *page = qobject_cast<PageSingle *>(navigator->currentWidget());
    QVERIFY(page);
    QScrollBar *bar = page->scrollArea()->verticalScrollBar();
    // The page grows as its pieces are laid out, so the range is awaited before half of it is
    // taken.
    QVERIFY(waitUntil([bar] { return bar->maximum() > 2000; }));
    bar->setValue(bar->maximum() / 2);
    QVERIFY(waitUntil([page] { return page->currentPlace().block > 0; }));
    // Taken before the sheet opens and never updated, so all three changes are measured against
    // the same place and small shifts cannot add up.
    const ReadingPlace place = page->currentPlace();
    // The line holding the reader's first character is at the top again once the
    // pieces above stop changing height.
    const auto atPlace = [page, place] {
        const ReadingPlace now = page->currentPlace();
        // The place may fall back to the start of its line but not move forward. With a saved
        // offset of 300 in the same block, 250 passes, 301 fails and so does 180, being a full 120
        // back.
        return now.block == place.block && now.offset <= place.offset && place.offset - now.offset < 120;
    };
    m_app->shortcuts()->showSheet();
    QVERIFY(waitUntil([this] { return !ModalSheet::openSheets(m_app.get()).isEmpty(); }));
    // Kept to compare by identity later: a sheet closed and opened again would show the right
    // title but be another object.
    ModalSheet *sheet = ModalSheet::openSheets(m_app.get()).first();

    const auto title = [sheet] {
        // The title is the first label found in the content. It is looked up on each call, so it
        // still works if the labels are rebuilt.
        const QList<QLabel *> labels = sheet->content()->findChildren<QLabel *>();
        return labels.isEmpty() ? QString() : labels.first()->text();
    };
    QCOMPARE(title(), QStringLiteral("কিবোর্ড শর্টকাট"));
    // English comes first because the sheet opened in Original, whose title is the same as in all
    // Bengali; the passage through English is what makes the title change both ways.
    for (const auto &[choice, expected] :
         {std::pair{Choice::English, QStringLiteral("Keyboard shortcuts")}, std::pair{Choice::AllBengali, QStringLiteral("কিবোর্ড শর্টকাট")},
          std::pair{Choice::Original, QStringLiteral("কিবোর্ড শর্টকাট")}}) {
        SettingsLanguage::change(m_theme, choice);
        // Qt posts LanguageChange to the windows when a translator changes. Delivering those
        // events now lets the title be compared at once, without running the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(title(), expected);
        QCOMPARE(ModalSheet::openSheets(m_app.get()).size(), 1);
        QCOMPARE(ModalSheet::openSheets(m_app.get()).first(), sheet);
        QCOMPARE(navigator->depth(), 2);
        QCOMPARE(navigator->currentWidget(), page);
        // The result is dropped on purpose: the check below asks again and prints both places when
        // it fails.
        waitUntil(atPlace, 3000);
        QVERIFY2(atPlace(),
                 qPrintable(QStringLiteral("%1:%2 vs %3:%4")
                                .arg(page->currentPlace().block)
                                .arg(page->currentPlace().offset)
                                .arg(place.block)
                                .arg(place.offset)));
    }
    // The back button's name follows too.
    SettingsLanguage::change(m_theme, Choice::English);
    // Read from the page and not the root, so a text on the open sheet cannot satisfy it.
    QVERIFY(shownTexts(page).contains(QStringLiteral("Back")));
}

// Follows one click all the way: chip, stored preference, current language, then the texts on the
// open page.
void TstLanguage::choiceIsStoredAndShown()
{
    QWidget *root = open(QStringLiteral("/settings"), false);
    QVERIFY(root);
    auto *settings = qobject_cast<PageSettings *>(m_app->navigator()->currentWidget());
    QVERIFY(settings && settings->languageChoices());
    xChoiceChips *chips = settings->languageChoices();
    // Holds because cleanup() puts the language back to Original after each test.
    QCOMPARE(chips->current(), UiLanguage::key(Choice::Original));
    QTest::mouseClick(chips->chip(UiLanguage::key(Choice::English)), Qt::LeftButton);
    QCOMPARE(UserPref::uiLanguage(), UiLanguage::key(Choice::English));
    QCOMPARE(UiLanguage::current(), Choice::English);
    QVERIFY(shownTexts(settings).contains(QStringLiteral("Language")));
    // The same `chips` pointer is used after the first change, so the settings page has to renew
    // its texts in place and keep this row alive.
    QTest::mouseClick(chips->chip(UiLanguage::key(Choice::AllBengali)), Qt::LeftButton);
    QCOMPARE(UserPref::uiLanguage(), UiLanguage::key(Choice::AllBengali));
    QVERIFY(shownTexts(settings).contains(QStringLiteral("প্রথমে এলোমেলো পাতা")));
    QCOMPARE(chips->current(), UiLanguage::key(Choice::AllBengali));
}

// `mode` is the fixed key that modeName() returns, `heading` what the reader sees. The key stays
// "Export" or "Delete" in every row.
void TstLanguage::selectModesKeepTheirKeys_data()
{
    QTest::addColumn<Choice>("choice");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("heading");
    QTest::newRow("original, export") << Choice::Original << QStringLiteral("Export") << QStringLiteral("Export Mode");
    QTest::newRow("all Bengali, export") << Choice::AllBengali << QStringLiteral("Export") << QStringLiteral("এক্সপোর্টের জন্য বাছাই");
    QTest::newRow("all Bengali, delete") << Choice::AllBengali << QStringLiteral("Delete") << QStringLiteral("মোছার জন্য বাছাই");
    QTest::newRow("English, delete") << Choice::English << QStringLiteral("Delete") << QStringLiteral("Delete Mode");
}

// The bookmarks screen's select mode is chosen by its key whatever the language
// shows, and a change of language while it is on keeps it on.
void TstLanguage::selectModesKeepTheirKeys()
{
    QFETCH(Choice, choice);
    QFETCH(QString, mode);
    QFETCH(QString, heading);
    SettingsLanguage::change(m_theme, choice);
    QVERIFY(open(QStringLiteral("/bookmarks"), false));
    auto *page = qobject_cast<PageBookmarks *>(m_app->navigator()->currentWidget());
    QVERIFY(page);
    // Started from its own button, as the reader does.
    QWidget *button = page->findChild<QWidget *>(mode == QLatin1String("Export") ? QStringLiteral("exportBookmarks")
                                                                                 : QStringLiteral("deleteFolders"));
    // Found by object name, since the button's text depends on the language under test.
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QVERIFY(waitUntil([page] { return !page->modeName().isEmpty(); }));
    const auto headingText = [page] {
        auto *label = page->findChild<QLabel *>(QStringLiteral("modeHeading"));
        // A missing heading gives an empty string, so the comparison fails with a message instead
        // of reading through a null pointer.
        return label ? label->text() : QString();
    };
    QCOMPARE(page->modeName(), mode);
    QCOMPARE(headingText(), heading);
    // The mode is still on here. In the rows that began in another language the heading has to
    // change while the key stays.
    SettingsLanguage::change(m_theme, Choice::English);
    QCOMPARE(page->modeName(), mode);
    // English headings are the key plus " Mode": "Export" gives "Export Mode", the same as the
    // Original row's heading.
    QCOMPARE(headingText(), mode + QStringLiteral(" Mode"));
}

// Original and all Bengali expect the same words: the default interface mixes languages, but the
// toolkit's dialogs are Bengali in both.
void TstLanguage::toolkitDialogsFollowTheChoice_data()
{
    QTest::addColumn<Choice>("choice");
    QTest::addColumn<QString>("lookIn");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("original") << Choice::Original << QStringLiteral("যেখানে দেখবেন:") << QStringLiteral("বাতিল");
    QTest::newRow("all Bengali") << Choice::AllBengali << QStringLiteral("যেখানে দেখবেন:") << QStringLiteral("বাতিল");
    QTest::newRow("English") << Choice::English << QStringLiteral("Look in:") << QStringLiteral("Cancel");
}

// The toolkit's own file dialog (the one the exports open) speaks the chosen language.
void TstLanguage::toolkitDialogsFollowTheChoice()
{
    QFETCH(Choice, choice);
    QFETCH(QString, lookIn);
    QFETCH(QString, cancel);
    SettingsLanguage::change(m_theme, choice);
    QFileDialog dialog(nullptr, QString(), QDir::tempPath());
    // A native dialog is drawn by the platform and has no child labels or buttons to read; Qt's
    // own widgets have to be forced.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QStringList texts;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        texts << label->text();
    for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
        texts << button->text();
    // Exact entries again: a button text with a mnemonic, such as "&Cancel", would not match. On
    // failure all the collected texts are printed.
    QVERIFY2(texts.contains(lookIn), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY2(texts.contains(cancel), qPrintable(texts.join(QLatin1Char('|'))));
}

// Makes the QApplication that the widgets need and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TstLanguage)
#include "tst_language.moc"
