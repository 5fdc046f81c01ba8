// The search screen on the small shipped content: heading, cards and page
// buttons, clearing, the typing timer on desktops and submit-only phones, odd
// terms, and that only the latest term's answer is shown.

#include "content-fixture.h"
#include "held-answer.h"
#include "screen-world.h"

#include "base/bengali-digits.h"
#include "browse/component-archive.h"
#include "browse/page-search.h"
#include "catalogue/queries.h"
#include "settings/os-specific.h"
#include "shell/route-args.h"
#include "shell/router.h"
#include "theme/theme-provider.h"
#include "widgets/input-box.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {
// Drives a real PageSearch inside a Navigator with key presses and button taps and compares what
// it shows with counts and answers taken from the small content database. The query given to the
// page varies by test: the page's default, one that records terms, or one that holds chosen
// answers back until the test sets hold->released. A test opens the page, submits a term or calls
// _search, lets the event loop run until isLoading() turns false, then reads heading, cards and
// buttons. init opens the environment and theme and forgets recorded terms; cleanup closes them
// together with the navigator.
const QString kTerm23 = QStringLiteral("omullo"); // 23 matches in the small content

// Builds the expected count line: for omullo and 23 it is the term in single quotes, a dash and
// the total as ২৩. The term goes in exactly as typed, so a comparison also checks that the page
// does not change its case or escape it.
QString heading(const QString &term, int total)
{
    return QLatin1Char('\'') + term + QStringLiteral("' - সর্বমোট ") + t_num(total)
        + QStringLiteral("টি কনটেন্ট পাওয়া গিয়েছে");
}

// The matches counted straight on the content file, with the same LIKE rule.
// The posts holding the term, counted directly on the content file as plain
// substrings (ASCII letters in any case).
int directCount(const QString &term)
{
    const QVariantList rows = directColumn(
        QStringLiteral(VELO_SMALL_ASSET_DB),
        QStringLiteral("SELECT COUNT(*) FROM posts WHERE post_type IN ('post','poster','history','gallery','pearl',"
                       "'series','episode','parenting','poem','drive') AND (instr(lower(post_title), lower(?1)) > 0 "
                       "OR instr(lower(post_content), lower(?1)) > 0 OR instr(lower(post_name), lower(?1)) > 0)"),
        {term});
    return rows.value(0).toInt();
}

// Keeps the order of the buttons, so comparing with {1, 2, 3} also catches a wrong order or a page
// shown twice.
QList<int> pagesOf(const QList<PaginationButton *> &buttons)
{
    QList<int> pages;
    for (const PaginationButton *b : buttons)
        pages << b->thePage();
    return pages;
}

// Gives the page of the first button marked current, or -2 when none is. The tests expect 1 or 3,
// so a row without a current button fails the comparison.
int currentOf(const QList<PaginationButton *> &buttons)
{
    for (const PaginationButton *b : buttons) {
        if (b->isCurrent())
            return b->thePage();
    }
    return -2;
}

// Whether a widget of that name is on screen (replaced ones may linger hidden
// until deleted).
bool showing(const QWidget *root, const QString &name)
{
    // findChildren goes through the whole subtree. isVisible is also false while a parent is
    // hidden, so the page must be in a shown window for this to tell anything.
    const QList<QWidget *> found = root->findChildren<QWidget *>(name);
    return std::any_of(found.cbegin(), found.cend(), [](const QWidget *w) { return w->isVisible(); });
}

// Replaces the whole text, then presses Return, which searches without waiting for the typing
// timer. An empty term takes the same way and clears the screen.
void submit(PageSearch *page, const QString &term)
{
    QLineEdit *edit = page->input()->controller();
    edit->setText(term);
    QTest::keyClick(edit, Qt::Key_Return);
}
} // namespace

class TestSearch : public QObject {
    Q_OBJECT

private:
    // Makes the page the navigator's root and shows the window, which the visibility and scroll
    // checks need. The caller borrows the pointer and must not use it after cleanup. Without a
    // query the page uses its default search.
    PageSearch *open(PageSearch::SearchQuery query = {}, QSize size = {1000, 800})
    {
        auto *page = new PageSearch(m_theme.get(), std::move(query));
        m_nav = std::make_unique<Navigator>();
        m_nav->setRoot(page, QStringLiteral("/"));
        m_nav->resize(size);
        m_nav->show();
        return page;
    }
    // isLoading() covers the count as well as the finding, so a settled page has its heading and
    // buttons too. It is also true before the first search, so it says nothing unless a search has
    // just been started.
    static bool settled(PageSearch *page) { return !page->isLoading(); }

    // The catalogue's search, recording the terms asked for.
    PageSearch::SearchQuery recording()
    {
        // The term is noted at the moment of the call, before an answer exists, which lets
        // typing() check the list straight after a key press.
        return [this](QString term, int page) {
            m_asked << term;
            return Methods::search(term, page);
        };
    }

    // Members are destroyed in reverse order, so the navigator and its page go before the theme
    // the page points to, and the theme before the environment.
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<ThemeProvider> m_theme;
    std::unique_ptr<Navigator> m_nav;
    // Terms in the order asked, duplicates kept, since typing() checks how many there were.
    QStringList m_asked;

private Q_SLOTS:
    void init()
    {
        // When a check in init fails, Qt Test skips the test function, so the tests can use
        // m_theme without testing it for null.
        QVERIFY(openOwnWorld(m_env, m_theme));
        m_asked.clear();
    }
    // Also runs after a failed check has left a test early, so the tests need no tidying of their
    // own.
    void cleanup() { closeOwnWorld(m_nav, m_theme, m_env); }

    // At nine cards a page, 23 matches fill three pages: 9, 9 and 5. The upper-case row expects
    // the same total because LIKE in SQLite ignores case for ASCII letters.
    void results_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("cards");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("23 matches") << kTerm23 << 23 << 9 << QList<int>{1, 2, 3};
        QTest::newRow("other ASCII case") << kTerm23.toUpper() << 23 << 9 << QList<int>{1, 2, 3};
        QTest::newRow("no match") << QStringLiteral("qqzzxx") << 0 << 0 << QList<int>{};
    }
    void results()
    {
        QFETCH(QString, term);
        QFETCH(int, total);
        QFETCH(int, cards);
        QFETCH(QList<int>, pages);
        PageSearch *page = open();
        QCOMPARE(page->title(), QStringLiteral("Search"));
        QVERIFY(page->headingText().isEmpty());
        submit(page, term);
        QVERIFY(waitUntil([page] { return settled(page); }));
        // The term is expected as submitted, so the upper-case row wants OMULLO in the heading
        // although the matches are the same.
        QCOMPARE(page->headingText(), heading(term, total));
        QCOMPARE(page->title(), QStringLiteral("Search"));
        QCOMPARE(page->cards().size(), cards);
        for (CardArchive *card : page->cards())
            QCOMPARE(card->route(), card->post().postType == QLatin1String("series") ? QStringLiteral("/single-series")
                                                                                     : QStringLiteral("/single"));
        QCOMPARE(pagesOf(page->pageButtons()), pages); // never a shuffle button
        // Without matches there are no buttons, and currentOf would give -2.
        if (!pages.isEmpty())
            QCOMPARE(currentOf(page->pageButtons()), 1);
    }

    // Page 3 from its button: to the top, the indicator in place of the
    // heading, then the last five; an empty submit clears everything.
    void pageThreeThenClear()
    {
        // Page 3 is held back, so that the indicator can be seen.
        auto hold = std::make_shared<Hold>();
        PageSearch *page = open(
            [hold](QString term, int p) -> QCoro::Task<SearchData> {
                // Page 1 answers by itself while page 3 waits for the hold. The lambda has no
                // co_await or co_return, so it is a plain function that passes a task on and reads
                // its captures before returning.
                if (p == 3)
                    return heldBack(hold, Methods::search(term, p));
                return Methods::search(term, p);
            },
            {480, 800});
        submit(page, kTerm23);
        // The cards are checked as well, so an empty answer fails here and not later at
        // buttons.last() on an empty list.
        QVERIFY(waitUntil([page] { return settled(page) && !page->cards().isEmpty(); }));
        QScrollBar *bar = page->scrollArea()->verticalScrollBar();
        // The scroll range grows once the cards are laid out, so it has to be waited for. More
        // than 200 leaves a real distance for the later return to 0.
        QVERIFY(waitUntil([bar] { return bar->maximum() > 200; }));
        bar->setValue(bar->maximum());
        // The buttons are 1, 2 and 3, so the last one asks for the page that is held back.
        const QList<PaginationButton *> buttons = page->pageButtons();
        buttons.last()->tap();
        // No event loop turn lies between the tap and these checks: the tap itself must set the
        // loading state and empty the heading.
        QVERIFY(page->isLoading());
        QVERIFY(showing(page, QStringLiteral("searchLoading")));
        QVERIFY(page->headingText().isEmpty());
        hold->released = true;
        QVERIFY(waitUntil([page] { return settled(page); }));
        QCOMPARE(page->title(), QStringLiteral("পৃষ্ঠা ৩ - Search"));
        // Two full pages take 18 of the 23 matches, which leaves 5.
        QCOMPARE(page->cards().size(), 5);
        QCOMPARE(page->searchData().archive.currentPage, 3);
        QCOMPARE(currentOf(page->pageButtons()), 3);
        QCOMPARE(page->headingText(), heading(kTerm23, 23));
        QVERIFY(waitUntil([bar] { return bar->value() == 0; }));

        submit(page, QString());
        // Clearing needs no answer, so the page must be idle as soon as the submit returns.
        QVERIFY(!page->isLoading());
        QCOMPARE(page->title(), QStringLiteral("Search"));
        QVERIFY(page->headingText().isEmpty());
        QVERIFY(page->cards().isEmpty());
        QVERIFY(page->pageButtons().isEmpty());
        // The data behind the screen goes back to the dummy too, so nothing of page 3 remains.
        QCOMPARE(page->searchData(), SearchData::dummy());
    }

    // Odd terms: no crash, the indicator goes, the count agrees with a count
    // taken straight on the file; a term of only spaces clears.
    void oddTerms_data()
    {
        QTest::addColumn<QString>("term");
        QTest::newRow("10,000 characters") << QString(QStringLiteral("কখগ")).repeated(3334).left(10000);
        QTest::newRow("double quote") << QStringLiteral("\"");
        QTest::newRow("apostrophe") << QStringLiteral("'");
        QTest::newRow("injection") << QStringLiteral("') OR 1=1 --");
        QTest::newRow("percent") << QStringLiteral("%");
        QTest::newRow("50%") << QStringLiteral("50%");
        QTest::newRow("underscore") << QStringLiteral("a_b");
        QTest::newRow("a lone underscore") << QStringLiteral("_");
        QTest::newRow("a pasted NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
        QTest::newRow("backslash") << QStringLiteral("C:\\temp\\");
        QTest::newRow("Arabic") << QStringLiteral("مرحبا بالعالم");
        QTest::newRow("mixed scripts") << QStringLiteral("নদী river مرحبا");
        QTest::newRow("only spaces") << QStringLiteral("   ");
    }
    void oddTerms()
    {
        QFETCH(QString, term);
        PageSearch *page = open();
        submit(page, term);
        QVERIFY(waitUntil([page] { return settled(page); }));
        if (term.trimmed().isEmpty()) {
            QVERIFY(page->headingText().isEmpty());
            QVERIFY(page->cards().isEmpty());
            return;
        }
        // As looked for: the field holds 500 characters at most, and a NUL ends the term.
        const QString searched = Methods::searchableTerm(term.left(Methods::kMaxTermLength));
        const int total = directCount(searched);
        QCOMPARE(page->headingText(), heading(searched, total));
        QCOMPARE(page->cards().size(), qMin(total, 9));
    }

    // A paste or a key past the longest term is cut there, and the reader is told.
    void longTermIsCut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("told");
        QTest::newRow("600 letters pasted") << QString(600, QChar(0x0995)) << true;
        QTest::newRow("500 letters pasted") << QString(500, QChar(0x0995)) << false;
    }
    void longTermIsCut()
    {
        QFETCH(QString, text);
        QFETCH(bool, told);
        RecordingNotifier notes;
        PageSearch *page = open();
        QLineEdit *edit = page->input()->controller();
        edit->insert(text);
        QCOMPARE(edit->text(), text.left(Methods::kMaxTermLength));
        QCOMPARE(notes.notices, told ? QStringList{Methods::termCutMessage()} : QStringList{});
        QTest::keyClick(edit, Qt::Key_A); // one more key into the full field
        QCOMPARE(edit->text().size(), Methods::kMaxTermLength);
        QCOMPARE(notes.notices.size(), told ? 2 : 1);
        QCOMPARE(Methods::termCutMessage(), QStringLiteral("Only the first 500 characters are looked for."));
    }

    // Desktops search 200 ms after the last change (once for quick typing);
    // phones only on submit.
    void typing_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::newRow("desktop") << QStringLiteral("linux");
        QTest::newRow("phone") << QStringLiteral("android");
    }
    void typing()
    {
        QFETCH(QString, platform);
        // Set before the page is built, so the platform is in force whenever the page asks for it.
        OS::setNameForTests(platform);
        PageSearch *page = open(recording());
        const bool desktop = platform == QLatin1String("linux");
        QTest::keyClicks(page->input()->controller(), QStringLiteral("abc"));
        // Three changes have been made, yet nothing may be asked while the keys are still coming.
        QVERIFY(m_asked.isEmpty());
        QCOMPARE(page->isTypingTimerActive(), desktop);
        // Twice the 200 ms delay, so a desktop timer has run out; on a phone the same pause shows
        // that typing alone starts nothing.
        QTest::qWait(400);
        QCOMPARE(m_asked, desktop ? QStringList{QStringLiteral("abc")} : QStringList{});
        QTest::keyClick(page->input()->controller(), Qt::Key_Return);
        // Return searches at once, even for a term already asked: one from the timer plus one
        // makes 2 on a desktop, and 0 plus 1 on a phone.
        QCOMPARE(m_asked.size(), desktop ? 2 : 1);
        QCOMPARE(m_asked.last(), QStringLiteral("abc"));
        QVERIFY(waitUntil([page] { return settled(page); }));
        QCOMPARE(page->searchData().searchTxt, QStringLiteral("abc"));
    }

    // Two searches in flight: whichever answers last, the screen ends on the
    // latest term, and the indicator stays until that one has answered.
    void latestTermWins_data()
    {
        QTest::addColumn<bool>("holdOlder");
        QTest::newRow("older answer arrives last") << true;
        QTest::newRow("newer answer arrives last") << false;
    }
    void latestTermWins()
    {
        QFETCH(bool, holdOlder);
        const QString older = QStringLiteral("omu");
        const QString newer = kTerm23;
        auto hold = std::make_shared<Hold>();
        const QString heldTerm = holdOlder ? older : newer;
        PageSearch *page = open([hold, heldTerm](QString term, int p) -> QCoro::Task<SearchData> {
            if (term == heldTerm)
                return heldBack(hold, Methods::search(term, p));
            return Methods::search(term, p);
        });
        // Both calls are made before the event loop runs again, so the second search starts before
        // the page can take up a later answer to the first.
        page->_search(older, 1);
        page->_search(newer, 1);
        if (holdOlder) {
            QVERIFY(waitUntil([page] { return settled(page); }));
            QCOMPARE(page->searchData().searchTxt, newer);
        } else {
            QTest::qWait(200); // the older answer has come and gone
            QVERIFY(page->isLoading());
            // The older answer must not show even for a moment, so the data is still the dummy.
            QCOMPARE(page->searchData(), SearchData::dummy());
        }
        hold->released = true;
        // The page may take the held answer up in a later turn of the event loop, so events are
        // processed once more before the checks. Otherwise a wrong late overwrite could go unseen.
        QVERIFY(waitUntil([hold] { return hold->answered; }));
        QCoreApplication::processEvents();
        QVERIFY(!page->isLoading());
        QCOMPARE(page->searchData().searchTxt, newer);
        QCOMPARE(page->headingText(), heading(newer, 23));
        QCOMPARE(page->cards().size(), 9);
    }

    // Clearing while a search runs: its late answer does not bring results back.
    void clearWinsOverRunningSearch()
    {
        auto hold = std::make_shared<Hold>();
        // Holds every search, so the first one is certain to be unanswered when the clearing
        // comes.
        PageSearch *page = open([hold](QString term, int p) { return heldBack(hold, Methods::search(term, p)); });
        page->_search(kTerm23, 1);
        // Besides emptying the screen, this must make the running search stale, or its answer
        // would fill the page again.
        page->_search(QString(), 1);
        hold->released = true;
        QVERIFY(waitUntil([hold] { return hold->answered; }));
        QCoreApplication::processEvents();
        QVERIFY(!page->isLoading());
        QVERIFY(page->cards().isEmpty());
        QVERIFY(page->headingText().isEmpty());
    }

    // The cards come before the count of all matches: the count line's place
    // holds the indicator, as tall as the line it stands for, and no page
    // buttons show; when the count comes, the line and the buttons fill in
    // under the same cards, which do not move. A page whose finding saw every
    // match comes with its count and asks for none.
    void countFollowsCards_data()
    {
        QTest::addColumn<int>("pageNumber");
        QTest::addColumn<int>("cards");
        QTest::addColumn<bool>("countAsked");
        QTest::addColumn<QList<int>>("pages");
        // Nine cards on page 1 do not tell how many more there are, so a count is needed. Page 3
        // starts after 18 and finds 5, fewer than nine, so the total is known: 18 + 5 = 23.
        QTest::newRow("page 1 of 23") << 1 << 9 << true << QList<int>{1, 2, 3};
        QTest::newRow("page 3 of 23, the last") << 3 << 5 << false << QList<int>{1, 2, 3};
    }
    void countFollowsCards()
    {
        QFETCH(int, pageNumber);
        QFETCH(int, cards);
        QFETCH(bool, countAsked);
        QFETCH(QList<int>, pages);
        auto hold = std::make_shared<Hold>();
        int counts = 0;
        // Finding and counting are passed as two queries here, so the count can be held while the
        // cards come through. counts is a local taken by reference and shows whether a count was
        // asked.
        auto *page = new PageSearch(m_theme.get(), &Methods::searchPage, [hold, &counts](QString term) {
            ++counts;
            return heldBack(hold, Methods::searchCount(term));
        });
        m_nav = std::make_unique<Navigator>();
        m_nav->setRoot(page, QStringLiteral("/"));
        m_nav->resize(1000, 800);
        m_nav->show();

        page->_search(kTerm23, pageNumber);
        // Waits for the cards and not for settled(), which stays false as long as the count is
        // held.
        QVERIFY(waitUntil([page, cards] { return page->cards().size() == cards; }));
        QCOMPARE(page->title(), pageNumber < 2 ? QStringLiteral("Search") : QStringLiteral("পৃষ্ঠা ৩ - Search"));
        if (countAsked) {
            QVERIFY(page->isLoading());
            QVERIFY(page->isCounting());
            QVERIFY(showing(page, QStringLiteral("searchCounting")));
            QVERIFY(page->headingText().isEmpty());
            QVERIFY(page->pageButtons().isEmpty());
            // Lets pending layout finish, so the position noted next is the final one.
            QCoreApplication::processEvents();
            const QList<CardArchive *> shown = page->cards();
            QWidget *content = page->scrollArea()->widget();
            // Measured against the scrolled content and not the window, so scrolling would not
            // pass for a moved card.
            const QPoint before = shown.first()->mapTo(content, QPoint());
            hold->released = true;
            QVERIFY(waitUntil([page] { return settled(page); }));
            QCOMPARE(page->cards(), shown); // the same cards, not drawn again
            QCoreApplication::processEvents();
            QCOMPARE(shown.first()->mapTo(content, QPoint()), before);
        }
        QVERIFY(waitUntil([page] { return settled(page); }));
        QCOMPARE(counts, countAsked ? 1 : 0);
        QVERIFY(!page->isCounting());
        QVERIFY(!showing(page, QStringLiteral("searchCounting")));
        QCOMPARE(page->headingText(), heading(kTerm23, 23));
        const auto *line = page->findChild<QWidget *>(QStringLiteral("searchHeading"));
        QVERIFY(line);
        QCOMPARE(line->accessibleName(), heading(kTerm23, 23));
        // A screen reader meets the count line before the cards, the page buttons after.
        const QObjectList order = line->parentWidget()->children();
        // Gives the index of the first sibling with that name, or the size of the list if none has
        // it. An absent cardGrid therefore fails the second comparison.
        const auto at = [&order](const QString &name) {
            return std::find_if(order.cbegin(), order.cend(), [&name](QObject *o) { return o->objectName() == name; })
                - order.cbegin();
        };
        QVERIFY(at(QStringLiteral("searchHeading")) < at(QStringLiteral("cardGrid")));
        QVERIFY(at(QStringLiteral("cardGrid")) < at(QStringLiteral("pageButtons")));
        QCOMPARE(pagesOf(page->pageButtons()), pages);
        QCOMPARE(currentOf(page->pageButtons()), pageNumber);
        // Cards and a count fetched apart must add up to the same data as the search that does
        // both in one go.
        QCOMPARE(page->searchData(), await(Methods::search(kTerm23, pageNumber)));
    }

    // A count that comes after the search it belongs to was replaced (by a
    // newer term or by clearing) is never shown.
    void lateCountNeverShown_data()
    {
        QTest::addColumn<QString>("newer");
        QTest::newRow("newer term") << QStringLiteral("omu");
        QTest::newRow("cleared") << QString();
    }
    void lateCountNeverShown()
    {
        QFETCH(QString, newer);
        auto hold = std::make_shared<Hold>();
        auto *page = new PageSearch(m_theme.get(), &Methods::searchPage, [hold](QString term) {
            // Just the older term's count is held. The count for omu comes through, so the newer
            // search can settle while the older count is still out.
            if (term == kTerm23)
                return heldBack(hold, Methods::searchCount(term));
            return Methods::searchCount(term);
        });
        m_nav = std::make_unique<Navigator>();
        m_nav->setRoot(page, QStringLiteral("/"));
        m_nav->show();

        page->_search(kTerm23, 1);
        // The first search must have reached its counting stage; replaced any sooner, it would
        // test a late finding instead of a late count.
        QVERIFY(waitUntil([page] { return page->isCounting(); }));
        page->_search(newer, 1);
        QVERIFY(waitUntil([page] { return settled(page); }));
        hold->released = true;
        QVERIFY(waitUntil([hold] { return hold->answered; }));
        QCoreApplication::processEvents();
        QVERIFY(!page->isLoading());
        QVERIFY(!page->isCounting());
        QCOMPARE(page->searchData().searchTxt, newer);
        if (newer.isEmpty()) {
            QVERIFY(page->headingText().isEmpty());
            QVERIFY(page->cards().isEmpty());
        } else {
            QCOMPARE(page->headingText(), heading(newer, directCount(newer)));
            QCOMPARE(page->searchData(), await(Methods::search(newer, 1)));
        }
    }

    // A result card opens its post; its writer line opens the writer.
    void cardsLead()
    {
        QStringList pushed;
        for (const QString &route : {QStringLiteral("/single"), QStringLiteral("/single-author")})
            xRoute::setRouteForTests(route, [&pushed, route](const QVariant &arg) -> QWidget * {
                // The argument's type tells a post from a writer, so opening post 7 is noted as
                // /single7.
                pushed << route
                        + (arg.canConvert<ArgsPageSingle>()
                               ? QString::number(arg.value<ArgsPageSingle>().post.ID)
                               : QString::number(arg.value<ArgsOfSingleAuthorPage>().author.ID));
                return new QWidget;
            });
        PageSearch *page = open();
        submit(page, kTerm23);
        QVERIFY(waitUntil([page] { return settled(page) && !page->cards().isEmpty(); }));
        CardArchive *card = page->cards().first();
        // A series would open /single-series, which has no recording route here.
        QVERIFY(card->post().postType != QLatin1String("series"));
        QWidget *writer = card->findChild<QWidget *>(QStringLiteral("postAuthor"));
        QVERIFY(writer);
        // The writer line lies inside the card, so the click must open the writer without opening
        // the card as well.
        QTest::mouseClick(writer, Qt::LeftButton, {}, writer->rect().center());
        QTRY_COMPARE(pushed.size(), 1);
        m_nav->pop();
        card->open();
        // Comparing the whole list in order also reveals an extra screen opened by the first
        // click.
        QTRY_COMPARE(pushed, (QStringList{QStringLiteral("/single-author") + QString::number(card->post().author.ID),
                                          QStringLiteral("/single") + QString::number(card->post().ID)}));
    }
};

QTEST_MAIN(TestSearch)
#include "tst_search.moc"
