// The route's search screen through the index, and phonetic typing in a text
// field: real widgets offscreen on the small shipped content.

#include "content-fixture.h"
#include "screen-world.h"
#include "test-env.h"

#include "bengali/fold.h"
#include "bengali/sound-key.h"
#include "browse/component-archive.h"
#include "browse/page-search.h"
#include "browse/search-extras.h"
#include "browse/search-filters.h"
#include "browse/search-suggestions.h"
#include "catalogue/search-index.h"
#include "post/post-ui.h"
#include "settings/user-pref.h"
#include "shell/router.h"
#include "theme/theme-provider.h"
#include "widgets/choice-chips.h"
#include "widgets/input-box.h"
#include "widgets/phonetic-input.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBoundaryFinder>
#include <QtTest>

#include <memory>

// Drives the search screen and the phonetic typing helper through real key presses, clicks and
// awaited searches, then reads the result back from widgets found by object name. Tests of the
// whole screen open a page inside a navigator, wait for the index to be built, and then search;
// the title mark tests build a lone card or text widget and look at its painted pixels. The
// environment, theme and navigator are set up before a test and closed after it. The second class
// needs just the environment, and main runs both classes in turn and adds up their failures.
class TstSearchRanked : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    // The pages and cards get this as a raw pointer, so it has to outlive them. Members are
    // destroyed in reverse order: navigator, theme, environment.
    std::unique_ptr<ThemeProvider> m_theme;
    std::unique_ptr<Navigator> m_nav;

    // Puts a new ranked page in a shown window. Showing matters, because a child of a hidden
    // window never counts as visible and shown() would then find nothing.
    PageSearch *open()
    {
        auto *page = new PageSearch(m_theme.get(), PageSearch::Ranked{});
        m_nav = std::make_unique<Navigator>();
        m_nav->setRoot(page, QStringLiteral("/"));
        m_nav->resize(QSize(900, 1000));
        m_nav->show();
        return page;
    }

    // Awaits the page's own search task, so the answer is in when this returns; the term goes
    // straight to the page without being typed into the box. A failed QVERIFY here records the
    // failure but leaves just this helper, not the calling test.
    static void search(PageSearch *page, const QString &term)
    {
        await(page->_search(term, 1));
        QVERIFY(!page->isLoading());
    }

    // Skips hidden widgets of the same name and gives the first visible one. Null means none is on
    // screen, so callers check the result before using it.
    static QWidget *shown(PageSearch *page, const QString &name)
    {
        for (QWidget *w : page->findChildren<QWidget *>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }

private Q_SLOTS:
    // Runs before each test function; when the check fails, Qt Test does not go on to the test
    // itself.
    void init() { QVERIFY(openOwnWorld(m_env, m_theme)); }
    void cleanup() { closeOwnWorld(m_nav, m_theme, m_env); }

    // A Latin spelling must lead to a separate section whose heading names the Bengali word it was
    // matched with.
    void romanisedTermShowsTheBengaliWord()
    {
        PageSearch *page = open();
        await(SearchIndex::prepare()); // the build the screen started
        search(page, QStringLiteral("kobita"));
        QVERIFY(page->rankedAnswer());
        QWidget *bySound = shown(page, QStringLiteral("searchBySound"));
        QVERIFY(bySound);
        auto *heading = bySound->findChild<QLabel *>(QStringLiteral("searchBySoundHeading"));
        QVERIFY(heading && heading->text().contains(QStringLiteral("কাছাকাছি বানানে")));
        QVERIFY(heading->text().contains(QStringLiteral("কবিতা")));
        // Looked up under the section and not through the page's card list, so the cards found are
        // the section's own.
        QVERIFY(!bySound->findChildren<CardArchive *>().isEmpty());
    }

    // Compares what the cards show with the ranked answer they came from, first for body snippets
    // and then for titles.
    void bodyMatchesShowTheirWordsMarked()
    {
        PageSearch *page = open();
        await(SearchIndex::prepare());
        search(page, QStringLiteral("নদী"));
        // Kept as a local value, so the snippet iterators taken from it below stay valid through
        // the loop.
        const std::optional<RankedSearch> ranked = page->rankedAnswer();
        QVERIFY(ranked);
        int marked = 0;
        for (CardArchive *card : page->cards()) {
            const auto snippet = ranked->snippets.constFind(card->post().ID);
            // Snippets are keyed by post ID. A post without an entry must have a card with an
            // empty snippet, not a leftover or made-up one.
            if (snippet == ranked->snippets.constEnd()) {
                QVERIFY(card->snippet().isEmpty());
                continue;
            }
            // The closing tag is left out of the comparison, so a mark that runs on past the term
            // into a word ending passes too.
            QVERIFY2(card->snippet().contains(QStringLiteral("<b>নদী")), qPrintable(card->snippet()));
            ++marked;
        }
        // Without this the loop would also pass on an answer with no snippets at all.
        QVERIFY(marked > 0);
        // A title marked exactly when it holds the term.
        int titles = 0;
        for (CardArchive *card : page->cards()) {
            const auto *title = card->findChild<WrappedText *>(QStringLiteral("cardTitle"));
            QVERIFY(title);
            QCOMPARE(!title->marks().isEmpty(), Bengali::contains(title->text(), QStringLiteral("নদী")));
            titles += title->marks().isEmpty() ? 0 : 1;
        }
        QVERIFY(titles > 0);
        // Escaped: markup in a body's text stays text.
        SearchSnippet odd;
        odd.text = QStringLiteral("<i>নদী</i> & জল");
        // Start 3, length 3, counted in the raw text: "<i>" fills positions 0 to 2 and the word 3
        // to 5. Once escaped, the tag is 9 characters long, so the marks have to be applied by raw
        // position and not to the escaped string.
        odd.marks = {{3, 3}};
        QCOMPARE(SearchExtras::snippetHtml(odd), QStringLiteral("&lt;i&gt;<b>নদী</b>&lt;/i&gt; &amp; জল"));
    }

    // One letter too many gives no results, and the screen then offers a close word as a button
    // that runs the search for it.
    void nothingFoundOffersTheClosestWord()
    {
        PageSearch *page = open();
        await(SearchIndex::prepare());
        search(page, QStringLiteral("kobitaa")); // no slug or text holds it
        QCOMPARE(page->searchData().archive.totalPosts, 0);
        auto *offer = qobject_cast<QPushButton *>(shown(page, QStringLiteral("searchDidYouMean")));
        QVERIFY(offer);
        QVERIFY(offer->text().startsWith(QStringLiteral("আপনি কি ")));
        QVERIFY(offer->text().endsWith(QStringLiteral(" খুঁজছেন?")));
        offer->click();
        // The old answer has a total of 0, so asking for a total above 0 tells the new answer from
        // the one already on screen.
        QVERIFY(waitUntil([page] { return !page->isLoading() && page->searchData().archive.totalPosts > 0; }));
        // The click must also put the offered word in the box, so that box and results agree.
        QCOMPARE(page->input()->controller()->text(), page->searchData().searchTxt);
        QVERIFY(Bengali::hasBengaliLetter(page->searchData().searchTxt));
    }

    // Takes the unfiltered total first, then narrows by kind, then by writer on top of that kind.
    void filtersNarrowTheResults()
    {
        PageSearch *page = open();
        await(SearchIndex::prepare());
        search(page, QStringLiteral("নদী"));
        const int all = page->searchData().archive.totalPosts;
        QVERIFY(all > 0);
        QVERIFY(page->filters());
        // The first kind chip after "all" narrows to that kind: every card is of it.
        const QString kind = QStringLiteral("poem");
        {
            // Setting the text would emit the change signal. The blocker lives just for this
            // block, so signals work again before the filters are touched.
            const QSignalBlocker quiet(page->input()->controller()); // no typing timer
            page->input()->controller()->setText(QStringLiteral("নদী"));
        }
        page->filters()->kinds()->setCurrent(kind);
        // Awaited explicitly, so the checks below read an answer made after the kind was set.
        await(page->_search(QStringLiteral("নদী"), 1));
        QVERIFY(page->searchData().archive.totalPosts < all);
        for (CardArchive *card : page->cards())
            QCOMPARE(card->post().postType, kind);
        // And a writer narrows to that writer's posts of the kind.
        QComboBox *writers = page->filters()->writers();
        // The writer list fills in later. Row 1 is used below, so there must be at least two rows.
        QVERIFY(waitUntil([writers] { return writers->count() > 1; }));
        writers->setCurrentIndex(1); // searches again by itself
        // Checked before the event loop runs again: changing the writer has to start the search
        // within the call itself.
        QVERIFY(page->isLoading());
        QVERIFY(waitUntil([page] { return !page->isLoading(); }));
        // The row carries the writer's ID as its data, which must be the ID the filter reports and
        // the one on the cards.
        const qint64 writer = writers->currentData().toLongLong();
        QCOMPARE(page->filters()->filter().authorId, std::optional<qint64>(writer));
        for (CardArchive *card : page->cards())
            QCOMPARE(card->post().author.ID, writer);
    }

    // Calls the list directly instead of typing, so there is no timer to wait for; the arrow keys
    // then go through the real widgets.
    void suggestionsFollowTheTermAndTakeArrowKeys()
    {
        PageSearch *page = open();
        await(SearchIndex::prepare());
        auto *list = page->findChild<SearchSuggestions *>(QStringLiteral("searchSuggestions"));
        QVERIFY(list);
        QLineEdit *box = page->input()->controller();
        box->setFocus();
        await(list->suggest(QStringLiteral("নদী")));
        QVERIFY(list->isVisible());
        QVERIFY(list->count() > 0 && list->count() <= 8);
        // Title suggestions must hold the term; suggestions of other kinds are not held to that.
        for (const SearchSuggestion &s : list->shown())
            if (s.kind == SearchSuggestion::Title)
                QVERIFY(Bengali::contains(s.text, QStringLiteral("নদী")));
        // Focus starts in the box, so finding it in the list shows that the key moved it, and to
        // the first row.
        QTest::keyClick(box, Qt::Key_Down);
        QVERIFY(list->hasFocus());
        QCOMPARE(list->currentRow(), 0);
        QTest::keyClick(list, Qt::Key_Up); // from the first row, back to the box
        QVERIFY(box->hasFocus());
        await(list->suggest(QString()));
        QVERIFY(!list->isVisible());
    }

    // The title's mark: the source letters of the folded match, widened to
    // whole letter clusters, whichever encoding title and term use.
    void titleMarksCoverTheMatch_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("term");
        // The marked pieces as they stand in the title, in order, in the title's encoding and not
        // the term's.
        QTest::addColumn<QStringList>("marked");
        const QString oneChar = QStringLiteral("\u09B8\u09AE\u09DF");          // সময় with য় as one character
        const QString twoChars = QStringLiteral("\u09B8\u09AE\u09AF\u09BC"); // and as য + nukta
        // The two spellings must differ as strings yet fold alike, or the rows below would not
        // test mixed encodings.
        QVERIFY(oneChar != twoChars && Bengali::fold(oneChar) == Bengali::fold(twoChars));
        // The term matches the title's first 3 characters; the vowel sign after them belongs to
        // the same cluster, so the mark grows to 4.
        QTest::newRow("title with one-char ya, term with two") << oneChar + QStringLiteral("ের কথা") << twoChars
                                                              << QStringList{oneChar + QStringLiteral("ে")}; // য়ে is one letter
        // The match starts at 3 and covers 4 characters of the title, although the term has 3: the
        // length comes from the title.
        QTest::newRow("title with two-char ya, term with one") << QStringLiteral("এক ") + twoChars << oneChar << QStringList{twoChars};
        // The term covers 2 characters, but the second carries a vowel sign, so the mark takes 3.
        QTest::newRow("a letter cut by the term is taken whole")
            << QStringLiteral("কবিতার খাতা") << QStringLiteral("কব") << QStringList{QStringLiteral("কবি")};
        QTest::newRow("every match") << QStringLiteral("নদী ও নদী") << QStringLiteral("নদী")
                                     << QStringList{QStringLiteral("নদী"), QStringLiteral("নদী")};
        QTest::newRow("no match") << QStringLiteral("আকাশ") << QStringLiteral("নদী") << QStringList{};
    }

    // Checks the marks twice: as positions in the title, then as colour in the painted widget.
    void titleMarksCoverTheMatch()
    {
        QFETCH(QString, title);
        QFETCH(QString, term);
        QFETCH(QStringList, marked);
        Post post;
        post.ID = 7;
        post.postType = QStringLiteral("post");
        post.postTitle = title;
        CardArchive card(m_theme.get(), post, ArchivePage::search);
        card.markInTitle(term);
        auto *text = card.findChild<WrappedText *>(QStringLiteral("cardTitle"));
        QVERIFY(text);
        QStringList got;
        QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, title);
        for (const Bengali::Span &mark : text->marks()) {
            got << title.mid(mark.start, mark.length);
            // Both ends are tested, since a mark could begin well and still split a cluster at its
            // end. In the second row the ends are 3 and 7, the latter being the end of the title.
            for (qsizetype edge : {mark.start, mark.start + mark.length}) {
                clusters.setPosition(edge);
                QVERIFY2(clusters.isAtBoundary(), qPrintable(QString::number(edge)));
            }
        }
        QCOMPARE(got, marked);
        QCOMPARE(text->accessibleName(), title); // read out as the plain title

        // Drawn in the link colour, and only when something is marked.
        text->resize(400, text->heightForWidth(400));
        QImage image(text->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Leaves out the window background, so the pixels come from the widget's own painting on a
        // transparent image. Pixels a letter covers in full keep the exact link colour; blended
        // edges do not match.
        text->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const QRgb link = m_theme->palette().link.rgba();
        bool linkPixels = false;
        for (int y = 0; y < image.height() && !linkPixels; ++y)
            for (int x = 0; x < image.width() && !linkPixels; ++x)
                linkPixels = image.pixel(x, y) == link;
        QCOMPARE(linkPixels, !marked.isEmpty());
    }

    // A mark on a later line of a wrapped title is drawn on that line, where
    // its word stands.
    void aMarkIsDrawnWhereItsWordIs()
    {
        // The same font goes to the widget and to the measurements below, so the expected
        // positions can be worked out here.
        const QFont font = m_theme->fontOfSize(18, m_theme->contentFont());
        const QString text = QStringLiteral("অনেক দিন আগের এক গ্রামের ছোট নদী");
        WrappedText title(m_theme.get(), text, [font] { return font; }, 1.3);
        const int width = 200;
        const QStringList lines = title.linesFor(width);
        // With a single line the test could not tell the right line from the first.
        QVERIFY(lines.size() >= 2);
        const qsizetype at = text.lastIndexOf(QStringLiteral("নদী"));
        title.setMarks({{at, 3}});
        title.resize(width, title.heightForWidth(width));
        QImage image(title.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        title.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const QRgb link = m_theme->palette().link.rgba();
        // Line height times the 1.3 given to the widget. With two lines, a link-coloured pixel may
        // not lie above one step; with three, not above two.
        const qreal step = QFontMetricsF(font).height() * 1.3;
        // The width of the text ahead of the word on the last line, which is where the mark should
        // begin; the check allows 3 pixels to its left.
        const qreal before = QFontMetricsF(font).horizontalAdvance(lines.last().left(lines.last().indexOf(QStringLiteral("নদী"))));
        int found = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == link) {
                    ++found;
                    QVERIFY2(y >= step * (lines.size() - 1), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                    QVERIFY2(x >= before - 3, qPrintable(QStringLiteral("%1,%2 before %3").arg(x).arg(y).arg(before)));
                }
        QVERIFY(found > 0);
    }

    void writersNamedComeFirst()
    {
        PageSearch *page = open();
        await(SearchIndex::prepare());
        // Reads the name from the content itself: the writer with the lowest ID who has a post,
        // passing over the "not-found" entry.
        const QString name = directColumn(QStringLiteral(VELO_SMALL_ASSET_DB),
                                          QStringLiteral("SELECT display_name FROM users u WHERE EXISTS "
                                                         "(SELECT 1 FROM posts p WHERE p.post_author = u.ID) "
                                                         "AND user_nicename <> 'not-found' ORDER BY ID LIMIT 1"))
                                 .value(0)
                                 .toString();
        search(page, name);
        QWidget *writers = shown(page, QStringLiteral("searchWriters"));
        QVERIFY(writers);
        const QList<QPushButton *> buttons = writers->findChildren<QPushButton *>(QStringLiteral("searchWriter"));
        QVERIFY(!buttons.isEmpty());
        // Compares just the start, so the button may show more after the name.
        QVERIFY(buttons.first()->text().startsWith(name));
        // Above the cards in the column.
        QVERIFY(writers->mapTo(page, QPoint()).y() < page->cards().first()->mapTo(page, QPoint()).y());
    }
};

// Checks phonetic typing in single-line and multi-line fields. The on/off choice is remembered in
// the user's preferences, so each test that switches it on switches it off again before it ends.
class TstPhoneticInput : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;

private Q_SLOTS:
    void init() { m_env = std::make_unique<TestEnv>(); }
    void cleanup() { m_env.reset(); }

    // Follows one line of typing: the word in progress is kept in Latin and shown in the hint
    // while the field already holds its Bengali form.
    void typesBengaliAWordAtATime()
    {
        QWidget box;
        auto *column = new QVBoxLayout(&box);
        auto *edit = new QLineEdit;
        column->addWidget(edit);
        PhoneticInput *phonetic = PhoneticInput::attach(edit);
        box.show();
        edit->setFocus();
        QVERIFY(!phonetic->isOn());
        QCOMPARE(phonetic->toggle()->text(), QStringLiteral("A"));
        QVERIFY(!phonetic->toggle()->icon().isNull()); // a line edit shows actions as icons only
        QVERIFY(edit->actions().contains(phonetic->toggle()));
        QTest::keyClick(edit, Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(phonetic->isOn());
        QCOMPARE(phonetic->toggle()->text(), QStringLiteral("অ"));

        auto *hint = box.findChild<QLabel *>(QStringLiteral("phoneticHint"));
        QVERIFY(hint);
        // The space ends "ami", so the hint holds just the second word, still unfinished.
        QTest::keyClicks(edit, QStringLiteral("ami bangl"));
        QCOMPARE(hint->text(), QStringLiteral("bangl")); // the word being typed, in Latin
        QVERIFY(hint->isVisible());
        QTest::keyClicks(edit, QStringLiteral("ay gan gai"));
        // Both sides are folded because the same letter can be stored as one character or two.
        QCOMPARE(Bengali::fold(edit->text()), Bengali::fold(QStringLiteral("আমি বাংলায় গান গাই")));
        // Removes the last Latin letter, "gai" to "ga", and the word is written again from what is
        // left.
        QTest::keyClick(edit, Qt::Key_Backspace); // takes back the i
        QCOMPARE(Bengali::fold(edit->text()), Bengali::fold(QStringLiteral("আমি বাংলায় গান গা")));
        QCOMPARE(phonetic->pendingLatin(), QStringLiteral("ga"));
        QTest::keyClick(edit, Qt::Key_Space);
        QVERIFY(phonetic->pendingLatin().isEmpty());
        QVERIFY(!hint->isVisible());

        // Remembered: the next field starts with it on.
        QLineEdit other;
        // Reads the stored choice when created, without any key press in this field.
        PhoneticInput second(&other);
        QVERIFY(second.isOn());
        QVERIFY(UserPref::phoneticTyping());
        QTest::keyClick(edit, Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(!UserPref::phoneticTyping());
        QTest::keyClicks(edit, QStringLiteral("k"));
        QVERIFY(edit->text().endsWith(QLatin1Char('k')));
    }

    // The field sits in a nested layout, and its toggle is a real button inside the editor's frame
    // rather than a line edit action.
    void typesInAPlainTextEditorToo()
    {
        QWidget box;
        auto *column = new QVBoxLayout(&box);
        auto *inner = new QVBoxLayout;
        column->addLayout(inner);
        auto *note = new QPlainTextEdit;
        inner->addWidget(note);
        PhoneticInput *phonetic = PhoneticInput::attach(note);
        box.resize(300, 200);
        box.show();
        note->setFocus();
        // Its toggle in the field, beside the text (never over it), following the state.
        QToolButton *toggle = phonetic->toggleButton();
        QVERIFY(toggle && toggle->isVisible() && toggle->parentWidget() == note);
        QVERIFY(note->rect().contains(toggle->geometry()));
        // Viewport and toggle are both children of the editor, so their geometries share one
        // coordinate system.
        QVERIFY(!note->viewport()->geometry().intersects(toggle->geometry()));
        QCOMPARE(toggle->text(), QStringLiteral("A"));
        QVERIFY(!toggle->accessibleName().isEmpty());
        toggle->click();
        QVERIFY(phonetic->isOn());
        QCOMPARE(toggle->text(), QStringLiteral("অ"));
        box.resize(420, 260); // it keeps to the corner
        // Delivers the pending layout and resize events, so the positions read below are the new
        // ones.
        QCoreApplication::sendPostedEvents();
        QVERIFY(note->rect().contains(toggle->geometry()));
        QVERIFY(!note->viewport()->geometry().intersects(toggle->geometry()));
        // QRect::right() is the last column inside, so adding 2 leaves a one-pixel gap: a viewport
        // ending at column 379 puts the toggle at 381.
        QCOMPARE(toggle->geometry().left(), note->viewport()->geometry().right() + 2);
        // Already on from the click; setting it again must leave it on, not flip it.
        phonetic->setOn(true);
        QTest::keyClicks(note, QStringLiteral("kobita "));
        QTest::keyClicks(note, QStringLiteral("lekh"));
        auto *hint = box.findChild<QLabel *>(QStringLiteral("phoneticHint")); // found in the inner layout
        QVERIFY(hint && hint->isVisible());
        QCOMPARE(hint->text(), QStringLiteral("lekh"));
        // Deletes a Latin letter and not a Bengali one: "lekh" becomes "lek", so the last letter
        // changes instead of disappearing.
        QTest::keyClick(note, Qt::Key_Backspace);
        QCOMPARE(note->toPlainText(), QStringLiteral("কবিতা লেক"));
        QTest::keyClick(note, Qt::Key_Return); // ends the word, a line break as ever
        QTest::keyClicks(note, QStringLiteral("ami"));
        QCOMPARE(note->toPlainText(), QStringLiteral("কবিতা লেক\nআমি"));
        // Asks just for a shorter text, without fixing how much one undo step takes back.
        note->undo(); // the editor's own undo still works
        QVERIFY(note->toPlainText().size() < QStringLiteral("কবিতা লেক\nআমি").size());
        phonetic->setOn(false);
    }

    // Types 300 letters without a space, so they all belong to one word; both the field and the
    // pending Latin must keep to their limits.
    void aLongWordStaysBounded()
    {
        QLineEdit edit;
        edit.setMaxLength(500);
        // Declared after the field, so it is destroyed first, while the field it is attached to
        // still exists.
        PhoneticInput phonetic(&edit);
        phonetic.setOn(true);
        edit.show();
        QTest::keyClicks(&edit, QString(300, QLatin1Char('k')));
        QVERIFY(edit.text().size() <= 500);
        QVERIFY(phonetic.pendingLatin().size() <= Bengali::PhoneticWord::kMaxLetters);
        phonetic.setOn(false);
    }
};

// Written by hand because QTEST_MAIN runs a single test class and there are two here.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    {
        // The block ends this object's life before the second test class is created.
        TstSearchRanked screen;
        failed += QTest::qExec(&screen, argc, argv);
    }
    {
        TstPhoneticInput input;
        failed += QTest::qExec(&input, argc, argv);
    }
    // The sum of both failure counts, so the process exits with 0 when neither class had a
    // failure.
    return failed;
}
#include "tst_search_ranked.moc"
