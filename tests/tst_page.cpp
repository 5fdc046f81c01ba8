// The reader's page: line spacing, column width, justified text and paragraph
// spacing chosen on the settings screen, stored, applied at once to a post open
// below it (measured on its laid-out body) and kept for the next start; a
// preference file from before the settings keeps today's look; justifying
// stretches the spaces between words and nothing inside a word.

#include "screen-world.h"

#include "post/html-view.h"
#include "reading/page-single.h"
#include "reading/post-content.h"
#include "settings/page-settings.h"
#include "settings/settings-page-style.h"
#include "settings/user-pref.h"
#include "shell/router.h"
#include "theme/page-style.h"
#include "theme/theme-provider.h"
#include "velo-app.h"
#include "widgets/choice-chips.h"
#include "widgets/tiles.h"
#include "widgets/x-switch.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <cmath>
#include <limits>

namespace {
// Conjuncts in every other word: ক্ষ, স্ব, জ্ঞ, ন্ত, ষ্ট, ক্ত.
const QString kSentence = QStringLiteral("ক্ষমা আর স্বপ্নের কথা বিজ্ঞানের বইয়ে লেখা আছে, সন্তানের কষ্ট আর ভক্তির গল্পও। ");

// The first paragraph repeats the sentence twelve times so that it wraps into the three or more
// lines linePitch() needs. The short second paragraph and the list put other blocks after it, so
// the first block has something to be spaced from.
Post longParagraphPost()
{
    Post post;
    post.ID = 7;
    post.postTitle = QStringLiteral("পাতার পরীক্ষা");
    post.postType = QStringLiteral("post");
    post.author.displayName = QStringLiteral("লেখক");
    post.author.userNicename = QStringLiteral("lekhok");
    post.postDate = QStringLiteral("2021-03-05 09:30:00");
    post.postContent = QStringLiteral("<p>") + kSentence.repeated(12) + QStringLiteral("</p><p>")
        + kSentence.repeated(2) + QStringLiteral("</p><ul><li>এক</li><li>দুই</li></ul>");
    return post;
}

// Finds the first text view among the post's pieces, skipping pieces of other kinds. The result is
// null while the column or its first view does not exist yet, which lets callers poll it inside
// waitUntil().
HtmlView *firstRun(QWidget *page)
{
    auto *column = page->findChild<PostContentColumn *>();
    if (!column)
        return nullptr;
    for (QWidget *piece : column->pieces()) {
        if (auto *view = qobject_cast<HtmlView *>(piece))
            return view;
    }
    return nullptr;
}

// The distance from one line of the first paragraph to the next.
double linePitch(const HtmlView *view)
{
    // The pitch is taken between the second and third lines, so fewer than three lines give -1. A
    // real pitch is positive, so -1 cannot be mistaken for one.
    const QTextLayout *layout = view->document()->begin().layout();
    if (!layout || layout->lineCount() < 3)
        return -1;
    return layout->lineAt(2).y() - layout->lineAt(1).y();
}

// The font's own pitch: the same text in a document without the setting.
double naturalPitch(const HtmlView *view)
{
    // The clone has no parent, so the unique_ptr owns it. Working on a copy leaves the view under
    // test untouched.
    std::unique_ptr<QTextDocument> copy(view->document()->clone());
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        // setBlockFormat() replaces the whole format, so the block's own format is taken first and
        // only its line height changed. Margins and alignment stay as they were.
        QTextBlockFormat format = block.blockFormat();
        format.setLineHeight(0, QTextBlockFormat::SingleHeight);
        cursor.setBlockFormat(format);
    }
    // The copy is given the view's width so that its text wraps as it does on screen.
    copy->setTextWidth(view->width());
    // Asking for the size forces the layout. Without it the block's layout could still have no
    // lines to measure.
    copy->size(); // laid out
    const QTextLayout *layout = copy->begin().layout();
    if (!layout || layout->lineCount() < 3)
        return -1;
    return layout->lineAt(2).y() - layout->lineAt(1).y();
}

// A failed QVERIFY here returns from this helper only. The calling test runs on, already marked as
// failed, so callers still need their own check of what the click did.
void click(QWidget *w)
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}
} // namespace

class TestPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_theme = openSharedWorld(m_env);
        QVERIFY(m_theme);
        await(m_theme->changeTheme(QStringLiteral("LIGHT")));
        // roundTrip() multiplies by this 18 to get the expected line pitch, so the two numbers
        // must change together.
        await(m_theme->changeFontSize(18));
    }

    // Qt Test calls this once, after the last cleanup(), so the application is already gone when
    // the environment is released.
    void cleanupTestCase() { m_env.reset(); }

    // Runs after each test function and each data row, failed ones too. The values set here are
    // the starting point the tests count on, such as the gap of 20 that sampleFollows() expects
    // before its first click.
    void cleanup()
    {
        // The application goes first, so the resets below do not have to be applied to pages that
        // are still open.
        m_app.reset();
        // An empty optional means the font's own spacing, which is a different thing from any
        // number.
        await(m_theme->changeLineSpacing(std::nullopt));
        await(m_theme->changeColumnWidth(QStringLiteral("medium")));
        await(m_theme->changeJustify(false));
        await(m_theme->changeParagraphSpacing(QStringLiteral("normal")));
        await(m_theme->changeContentFont(QStringLiteral("NotoSans")));
    }

    void roundTrip_data()
    {
        // This name is also the object name by which roundTrip() finds the chips, so it must match
        // the widget exactly.
        QTest::addColumn<QString>("setting"); // the chips' or switch's name
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored"); // invalid: no key at all
        QTest::newRow("line spacing 1.8") << "lineSpacingChoices" << "1.8" << "line_spacing" << QVariant(1.8);
        QTest::newRow("line spacing 1.2") << "lineSpacingChoices" << "1.2" << "line_spacing" << QVariant(1.2);
        QTest::newRow("line spacing 2.2") << "lineSpacingChoices" << "2.2" << "line_spacing" << QVariant(2.2);
        // Going back to the default must remove the key, not store a number for it, hence the
        // invalid variant.
        QTest::newRow("line spacing back to the font's own")
            << "lineSpacingChoices" << "default" << "line_spacing" << QVariant();
        QTest::newRow("narrow column") << "columnWidthChoices" << "narrow" << "column_width" << QVariant("narrow");
        QTest::newRow("wide column") << "columnWidthChoices" << "wide" << "column_width" << QVariant("wide");
        QTest::newRow("full window") << "columnWidthChoices" << "full" << "column_width" << QVariant("full");
        QTest::newRow("justified") << "justifySwitch" << "on" << "justify_text" << QVariant(true);
        QTest::newRow("compact paragraphs")
            << "paragraphSpacingChoices" << "compact" << "paragraph_spacing" << QVariant("compact");
        QTest::newRow("airy paragraphs") << "paragraphSpacingChoices" << "airy" << "paragraph_spacing" << QVariant("airy");
    }

    // Each row of the table of page settings: every choice applies and reads
    // back as itself, what it stores applies to the same page, and anything
    // outside the choices gives the default page's choice.
    void settingsTable_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("choice");
        for (const PageSetting &row : PageStyle::SETTINGS()) {
            for (const auto &choice : row.choices)
                QTest::addRow("%s %s", qPrintable(row.key), qPrintable(choice.first)) << row.key << choice.first;
        }
    }
    void settingsTable()
    {
        QFETCH(QString, key);
        QFETCH(QString, choice);
        const PageSetting *row = PageStyle::setting(key);
        QVERIFY(row);
        PageStyle page;
        row->apply(page, choice);
        QCOMPARE(row->choice(page), choice);
        PageStyle again;
        row->apply(again, row->stored(page));
        QVERIFY(again == page);
        PageStyle odd = page;
        row->apply(odd, QStringLiteral("\u00a0nonsense"));
        QCOMPARE(row->choice(odd), row->choice(PageStyle()));
        // Applied through the state: stored under its key, the rows show it.
        await(m_theme->changePageSetting(key, choice));
        QCOMPARE(row->choice(m_theme->page()), choice);
        PageStyleRows rows(m_theme);
        if (row->isSwitch)
            QCOMPARE(rows.toggle(key)->isChecked(), choice == QLatin1String("true"));
        else
            QCOMPARE(rows.chips(key)->current(), choice);
    }

    // Chosen on the settings screen over an open post: stored under its key,
    // applied to the post's laid-out body once back on it, and read back by
    // the next start.
    void roundTrip()
    {
        QFETCH(QString, setting);
        QFETCH(QString, value);
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        if (value == QLatin1String("default"))
            await(m_theme->changeLineSpacing(2.0)); // something to go back from

        m_app = shownRoot({1200, 900});
        QVERIFY(m_app);
        Navigator *nav = m_app->navigator();
        nav->setRoot(new QWidget, QStringLiteral("/"));
        xRoute::single(nav, longParagraphPost());
        QVERIFY(waitUntil([nav] { return nav->depth() == 2; }));
        auto *reading = qobject_cast<PageSingle *>(nav->currentWidget());
        QVERIFY(reading);
        QVERIFY(waitUntil([reading] { return firstRun(reading) && firstRun(reading)->width() > 0; }));
        const double before = linePitch(firstRun(reading));

        xRoute::pushNamed(reading, QStringLiteral("/settings"));
        QVERIFY(waitUntil([nav] { return nav->depth() == 3; }));
        auto *settings = qobject_cast<PageSettings *>(nav->currentWidget());
        QVERIFY(settings);
        QVERIFY(waitUntil([settings] { return settings->pageRows() != nullptr; }));
        PageStyleRows *rows = settings->pageRows();
        if (setting == QLatin1String("justifySwitch")) {
            rows->justifySwitch()->setFocus();
            QTest::keyClick(rows->justifySwitch(), Qt::Key_Space);
        } else {
            auto *chips = rows->findChild<xChoiceChips *>(setting);
            QVERIFY(chips);
            click(chips->chip(value));
            QTRY_COMPARE(chips->current(), value);
            QVERIFY(chips->chip(value)->accessibleName().endsWith(QStringLiteral("(বেছে নেওয়া)")));
        }

        // Stored.
        QSettings &prefs = UserPref::prefs();
        if (stored.isValid())
            QTRY_COMPARE(prefs.value(key).toString(), stored.toString());
        else
            QTRY_VERIFY(!prefs.contains(key));

        // Applied to the post below, measured once it shows again.
        nav->pop();
        QVERIFY(waitUntil([nav] { return nav->depth() == 2; }));
        QCoreApplication::processEvents();
        HtmlView *view = firstRun(reading);
        QVERIFY(view);
        const PageStyle &page = m_theme->page();
        const int viewport = reading->scrollArea()->viewport()->width();
        const double column = page.maxColumnWidth();
        const int bodyWidth = int(std::min<double>(column, viewport)) - 20;
        QTRY_COMPARE(view->width(), bodyWidth);
        const QTextBlock first = view->document()->begin();
        if (setting == QLatin1String("lineSpacingChoices")) {
            if (stored.isValid())
                QVERIFY2(std::abs(linePitch(view) - stored.toDouble() * 18) <= 1.0,
                         qPrintable(QString::number(linePitch(view))));
            else
                QCOMPARE(linePitch(view), naturalPitch(view));
            QVERIFY(linePitch(view) != before);
        } else if (setting == QLatin1String("justifySwitch")) {
            QCOMPARE(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
            // A full line reaches the right edge.
            const QTextLine line = first.layout()->lineAt(0);
            QVERIFY(line.naturalTextWidth() < line.width() - 1);
            const int lastChar = line.textStart() + line.textLength() - 1;
            QVERIFY(std::abs(line.cursorToX(lastChar) - line.width()) < 25);
        } else if (setting == QLatin1String("paragraphSpacingChoices")) {
            QCOMPARE(first.blockFormat().bottomMargin(), page.paragraphGap());
            QVERIFY(page.paragraphGap() != 20);
        }

        // Kept at the next start.
        UserPref::resetForTests();
        ThemeProvider next;
        QVERIFY(next.isLoaded());
        QVERIFY(next.page() == m_theme->page());
    }

    // A preference file without the keys: today's look (the font's own line
    // spacing, a 550 column, ragged text, 20 after a paragraph) and no keys
    // written; odd stored values come back within their choices.
    void olderAndOddFiles_data()
    {
        QTest::addColumn<QVariant>("lineSpacing");
        QTest::addColumn<QVariant>("width");
        QTest::addColumn<QVariant>("spacing");
        QTest::addColumn<double>("expectedSpacing"); // 0: the font's own
        QTest::addColumn<double>("expectedWidth");
        QTest::addColumn<double>("expectedGap");
        // An invalid variant means the key is not written at all, which is how a file without
        // these settings looks.
        QTest::newRow("from before the settings") << QVariant() << QVariant() << QVariant() << 0.0 << 550.0 << 20.0;
        // Text that is no number leaves the font's own spacing. An unknown width name and a number
        // in place of a spacing name fall back to medium and normal.
        QTest::newRow("text for a spacing") << QVariant("wide") << QVariant("huge") << QVariant(5) << 0.0 << 550.0 << 20.0;
        // A number above the range is brought down to the largest choice, so 9.7 becomes 2.2 and
        // is not thrown away.
        QTest::newRow("beyond the range") << QVariant(9.7) << QVariant("narrow") << QVariant("airy") << 2.2 << 480.0 << 32.0;
        // A number between choices goes to a nearby one, here 1.24 to 1.2. The full width is
        // expressed as infinity, meaning no limit.
        QTest::newRow("between steps") << QVariant(1.24) << QVariant("full") << QVariant("compact") << 1.2
                                       << std::numeric_limits<double>::infinity() << 8.0;
        // Qt converts the text "nan" to a double successfully, so a failed conversion is not
        // enough to reject it. It also compares false with any bound, so it has to be recognised
        // for what it is.
        QTest::newRow("not a number") << QVariant("nan") << QVariant("") << QVariant("") << 0.0 << 550.0 << 20.0;
    }

    void olderAndOddFiles()
    {
        QFETCH(QVariant, lineSpacing);
        QFETCH(QVariant, width);
        QFETCH(QVariant, spacing);
        QFETCH(double, expectedSpacing);
        QFETCH(double, expectedWidth);
        QFETCH(double, expectedGap);
        QSettings &prefs = UserPref::prefs();
        // Earlier tests and cleanup() may have left keys behind, so all four are cleared first.
        // justify_text is not written again, which is why every row expects ragged text.
        for (const char *key : {"line_spacing", "column_width", "justify_text", "paragraph_spacing"})
            prefs.remove(QString::fromLatin1(key));
        for (const auto &[key, value] : {std::pair{QStringLiteral("line_spacing"), lineSpacing},
                                         std::pair{QStringLiteral("column_width"), width},
                                         std::pair{QStringLiteral("paragraph_spacing"), spacing}}) {
            if (value.isValid())
                prefs.setValue(key, value);
        }
        prefs.sync();
        // Taken before the provider is made, so that keys added by loading would show up as a
        // difference below.
        const QStringList keysBefore = prefs.allKeys();
        ThemeProvider theme;
        QVERIFY(theme.isLoaded());
        // The missing value is turned into 0.0 to match the table, where 0 stands for the font's
        // own spacing.
        QCOMPARE(theme.page().lineSpacing.value_or(0.0), expectedSpacing);
        QCOMPARE(theme.page().maxColumnWidth(), expectedWidth);
        QCOMPARE(theme.page().paragraphGap(), expectedGap);
        QCOMPARE(theme.page().justify, false);
        UserPref::resetForTests();
        // The preferences are reopened and the keys with "_spacing" in their names counted again.
        // Loading must neither add such a key nor drop an odd one.
        QCOMPARE(UserPref::prefs().allKeys().filter(QStringLiteral("_spacing")).size(),
                 keysBefore.filter(QStringLiteral("_spacing")).size());
        // Only the first row leaves the line spacing invalid, so the style sheet and the rendered
        // block are checked for that row alone.
        if (!lineSpacing.isValid()) {
            // Today's style sheet: nothing justified, 20 after a paragraph.
            const QString css = theme.htmlCss();
            QVERIFY(!css.contains(QStringLiteral("justify")));
            QVERIFY(css.contains(QStringLiteral("p { margin-top:0px; margin-right:0px; margin-bottom:20px;")));
            HtmlView view(&theme);
            view.resize(300, 10);
            view.setBodyHtml(QStringLiteral("<p>") + kSentence.repeated(4) + QStringLiteral("</p>"));
            QCOMPARE(view.document()->begin().blockFormat().lineHeightType(), int(QTextBlockFormat::SingleHeight));
        }
    }

    void justifiesBetweenWordsOnly_data()
    {
        QTest::addColumn<QString>("font");
        QTest::newRow("NotoSans") << "NotoSans";
        QTest::newRow("HindSiliguri") << "HindSiliguri";
        QTest::newRow("Galada") << "Galada";
    }

    // Every line but the last is stretched to the column, and only at its
    // spaces: inside each word, conjuncts included, every letter sits where
    // it sits in ragged text.
    void justifiesBetweenWordsOnly()
    {
        QFETCH(QString, font);
        await(m_theme->changeContentFont(font));
        // The view is tied to the shared theme, so the change to justified text further down
        // reaches it without the body being set again.
        HtmlView view(m_theme);
        view.resize(360, 10);
        view.setBodyHtml(QStringLiteral("<p>") + kSentence.repeated(6) + QStringLiteral("</p>"));
        // Cloned while justifying is still off, so this copy keeps the ragged layout to compare
        // against.
        std::unique_ptr<QTextDocument> ragged(view.document()->clone());
        ragged->setTextWidth(360);
        ragged->size(); // laid out
        await(m_theme->changeJustify(true));
        const QTextBlock a = ragged->begin();
        // Both blocks are fetched after the change, so they describe the layouts being compared
        // and not an earlier one.
        const QTextBlock b = view.document()->begin();
        QCOMPARE(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
        // Stretching must not move any line break. Equal line counts, with the equal line starts
        // checked in the loop, allow line i of one layout to be compared with line i of the other.
        QCOMPARE(a.layout()->lineCount(), b.layout()->lineCount());
        QVERIFY(b.layout()->lineCount() >= 4);
        const QString text = b.text();
        int stretched = 0;
        // The paragraph's last line is left out because justifying does not stretch it.
        for (int i = 0; i + 1 < b.layout()->lineCount(); ++i) {
            const QTextLine plain = a.layout()->lineAt(i);
            const QTextLine line = b.layout()->lineAt(i);
            QCOMPARE(line.textStart(), plain.textStart());
            // Word by word: the offsets within a word are the ragged ones.
            int wordStart = line.textStart();
            const int end = line.textStart() + line.textLength();
            // The loop runs one step past the last character so that a word ending the line
            // without a space is checked too. The test of at against end comes first and keeps
            // text.at() within the line.
            for (int at = line.textStart(); at <= end; ++at) {
                if (at < end && !text.at(at).isSpace())
                    continue;
                // Offsets are taken from the start of the word, which cancels the shift from wider
                // spaces before it. If a word moves from 100 to 108 and its letter from 112 to
                // 120, both offsets are 12.
                for (int c = wordStart + 1; c < at; ++c) {
                    const double inWord = line.cursorToX(c) - line.cursorToX(wordStart);
                    const double inPlainWord = plain.cursorToX(c) - plain.cursorToX(wordStart);
                    QVERIFY2(std::abs(inWord - inPlainWord) < 0.01,
                             qPrintable(QStringLiteral("line %1, character %2").arg(i).arg(c)));
                }
                // With two spaces in a row the next word is empty, and the inner loop then has
                // nothing to compare.
                wordStart = at + 1;
            }
            // Counts a line as stretched when its last character has moved right by more than 1.
            if (line.cursorToX(end - 1) > plain.cursorToX(end - 1) + 1)
                ++stretched;
        }
        // If nothing had been stretched, all the offsets would match as well, so at least one line
        // must have grown.
        QVERIFY(stretched > 0);
    }

    // A long post read in its middle: a change renders what is in sight at
    // once and the rest in the slices that follow; once all is in place every
    // run has the new page and the reader's sentence is where it was.
    void longPostKeepsPlace_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("line spacing") << "line spacing";
        QTest::newRow("column width") << "column width";
        QTest::newRow("paragraph spacing") << "paragraph spacing";
    }

    void longPostKeepsPlace()
    {
        QFETCH(QString, change);
        Post post = longParagraphPost();
        // A post of its own each row: no place kept from an earlier reading.
        static qint64 nextId = 900;
        // The counter is static, so it carries on across the data rows: 900, 901, 902.
        post.ID = nextId++;
        post.postContent.clear();
        // Eighty numbered paragraphs make a body much taller than the window, leaving plenty of
        // text out of sight on both sides of the middle.
        for (int i = 0; i < 80; ++i)
            post.postContent += QStringLiteral("<p>%1 ").arg(i) + kSentence.repeated(4) + QStringLiteral("</p>");
        m_app = shownRoot({1000, 700});
        QVERIFY(m_app);
        Navigator *nav = m_app->navigator();
        nav->setRoot(new QWidget, QStringLiteral("/"));
        xRoute::single(nav, post);
        QVERIFY(waitUntil([nav] { return nav->depth() == 2; }));
        auto *reading = qobject_cast<PageSingle *>(nav->currentWidget());
        QVERIFY(reading);
        auto *column = reading->findChild<PostContentColumn *>();
        QVERIFY(column);
        // Both conditions matter: the body must be whole, and the page must have finished
        // restoring its place, or that could still move the scroll bar after the test has set it.
        QVERIFY(waitUntil([column, reading] { return column->isComplete() && reading->isPlaceRestored(); }));
        int runs = 0;
        for (QWidget *piece : column->pieces())
            runs += qobject_cast<HtmlView *>(piece) ? 1 : 0;
        // The text must be split over several views, or there would be none far enough from sight
        // to be put off.
        QVERIFY2(runs >= 4, qPrintable(QString::number(runs)));
        QScrollBar *bar = reading->scrollArea()->verticalScrollBar();
        // The whole body's height reaches the bar after the layouts settle.
        QVERIFY(waitUntil([bar] { return bar->maximum() > 5000; }));
        QCoreApplication::processEvents();
        const int middle = bar->maximum() / 2;
        bar->setValue(middle);
        QVERIFY(waitUntil([bar, middle] { return bar->value() == middle; }));
        QCoreApplication::processEvents();
        const ReadingPlace before = reading->currentPlace();
        // A place beyond block 10 confirms that the scroll reached the middle. At the top, keeping
        // the place would be no test.
        QVERIFY2(before.block > 10, qPrintable(QStringLiteral("block %1, bar %2 of %3, viewport %4").arg(before.block).arg(bar->value()).arg(bar->maximum()).arg(reading->scrollArea()->viewport()->height())));

        if (change == QLatin1String("line spacing"))
            await(m_theme->changeLineSpacing(2.0));
        else if (change == QLatin1String("column width"))
            await(m_theme->changeColumnWidth(QStringLiteral("narrow")));
        else
            await(m_theme->changeParagraphSpacing(QStringLiteral("airy")));
        // The runs far from sight wait their turn.
        QVERIFY(column->hasStandIns());
        // These two checks must come directly after the change. Any wait in between would give the
        // remaining slices time to finish, and the halfway state would be missed.
        QVERIFY(!column->isComplete());
        QVERIFY(waitUntil([column] { return column->isComplete() && !column->hasStandIns(); }));
        QCoreApplication::processEvents();

        int rendered = 0;
        // For the narrow column this is 480 less 20, so 460. Only the column width row uses it.
        const int width = int(m_theme->page().maxColumnWidth()) - 20;
        for (QWidget *piece : column->pieces()) {
            auto *view = qobject_cast<HtmlView *>(piece);
            if (!view)
                continue;
            ++rendered;
            const QTextBlockFormat format = view->document()->begin().blockFormat();
            if (change == QLatin1String("line spacing"))
                QCOMPARE(format.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
            else if (change == QLatin1String("column width"))
                QCOMPARE(view->width(), width);
            else
                QCOMPARE(format.bottomMargin(), 32.0);
        }
        // As many text views as before must be there, so none was lost or left out while the body
        // was rendered again.
        QCOMPARE(rendered, runs);
        const ReadingPlace after = reading->currentPlace();
        // The place is compared by block and not by scroll value, since the new layout changes the
        // heights above it and with them the bar's position.
        QCOMPARE(after.block, before.block);
    }

    // The settings' sample is set as a post is: it follows each choice.
    void sampleFollows()
    {
        m_app = shownRoot({900, 1000});
        QVERIFY(m_app);
        Navigator *nav = m_app->navigator();
        nav->setRoot(new QWidget, QStringLiteral("/"));
        xRoute::pushNamed(nav->currentWidget(), QStringLiteral("/settings"));
        QVERIFY(waitUntil([nav] { return nav->depth() == 2; }));
        auto *settings = qobject_cast<PageSettings *>(nav->currentWidget());
        QVERIFY(waitUntil([settings] { return settings->pageRows() != nullptr; }));
        PageStyleRows *rows = settings->pageRows();
        HtmlView *sample = rows->sample();
        QCOMPARE(sample->document()->begin().blockFormat().bottomMargin(), 20.0);
        click(rows->spacingChips()->chip(QStringLiteral("airy")));
        QTRY_COMPARE(sample->document()->begin().blockFormat().bottomMargin(), 32.0);
        click(rows->lineSpacingChips()->chip(QStringLiteral("2.0")));
        QTRY_COMPARE(sample->document()->begin().blockFormat().lineHeightType(),
                     int(QTextBlockFormat::ProportionalHeight));
        click(rows->widthChips()->chip(QStringLiteral("narrow")));
        QTRY_COMPARE(sample->maximumWidth(), 460);
        // The rows read out what is chosen.
        QCOMPARE(rows->widthChips()->chip(QStringLiteral("narrow"))->accessibleName(), QStringLiteral("সরু (বেছে নেওয়া)"));
        QCOMPARE(rows->widthChips()->chip(QStringLiteral("medium"))->accessibleName(), QStringLiteral("মাঝারি"));
        QCOMPARE(rows->widthChips()->chip(QStringLiteral("medium"))->accessibleDescription(),
                 QStringLiteral("কলামের প্রস্থ"));
    }

private:
    // Declared before m_app, and members are destroyed in reverse order, so the application would
    // go first even if cleanup() had not released it.
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<VeloApp> m_app;
    // Set once in initTestCase() and not deleted by this class. It must not be used after m_env is
    // reset.
    ThemeProvider *m_theme = nullptr;
};

// The moc file is included below because a class with Q_OBJECT is defined in this source file
// itself, and its generated code needs to see that definition.
QTEST_MAIN(TestPage)
#include "tst_page.moc"
