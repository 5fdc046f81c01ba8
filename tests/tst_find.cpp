// Find in the post: matches in title and body, Bengali in either encoding, Latin
// in any case, wrap-around by keys, Esc, and a term carried in from the search screen.

#include "screen-world.h"

#include "asset-ids.h"
#include "base/bengali-digits.h"
#include "browse/component-archive.h"
#include "catalogue/lookups.h"
#include "post/html-view.h"
#include "reading/component-find-bar.h"
#include "reading/page-single.h"
#include "reading/post-content.h"
#include "shell/router.h"
#include "theme/theme-provider.h"
#include "velo-app.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>

#include <memory>

namespace {

// The counts in matches_data() are worked out from this title and body, so a change to either text
// means recounting the rows.
Post fixturePost()
{
    Post post;
    post.ID = 77;
    post.postTitle = QStringLiteral("Hello বাংলা");
    post.postType = QStringLiteral("post");
    // The first paragraph holds "cat" three times in different case. "বাংলা" occurs twice, once as
    // the start of a longer word. The last paragraph spells the same word with one code point and
    // then with two. The separator puts text into more than one run, so matches have to be
    // gathered across views.
    post.postContent = QStringLiteral("<p>The cat sat. CAT and Cat.</p><p>আমি বাংলায় গান গাই। বাংলা।</p>"
                                      "<sep></sep><p>কি কী</p><p>সম\u09DF আর সম\u09AF\u09BC</p>");
    post.author.displayName = QStringLiteral("A");
    post.author.userNicename = QStringLiteral("a");
    post.postDate = QStringLiteral("2021-03-05 09:30:00");
    return post;
}

// Adds up the highlights over the page's body views, since one view holds only its own run's
// matches. A match in the title is not counted here: the title is a QLabel and shows its highlight
// as a span in its text.
int extraSelections(PageSingle *page)
{
    int n = 0;
    for (HtmlView *view : page->findChildren<HtmlView *>())
        n += int(view->extraSelections().size());
    return n;
}

} // namespace

// The world behind m_env is opened once for the whole run, while the root window is rebuilt around
// each test function and each data row. That gives every case a fresh navigator, which open()
// relies on when it waits for a depth of exactly 2.
class TstFind : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_theme = openSharedWorld(m_env);
        QVERIFY(m_theme);
    }
    void cleanupTestCase() { m_env.reset(); }
    void init()
    {
        m_app = shownRoot({900, 750});
        QVERIFY(m_app);
    }
    void cleanup() { m_app.reset(); }

    void matches_data();
    void matches();
    void keysWrapAndEsc();
    void termFromSearch();

private:
    // Opens the post from the root screen and returns its page, or null if the route never arrives
    // or the new screen is of another type. Callers check the result before using it.
    PageSingle *open(const Post &post);

    // Declared before m_app so that, if cleanup is skipped, the window is still destroyed before
    // the environment it runs in.
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<VeloApp> m_app;
    ThemeProvider *m_theme = nullptr;
};

PageSingle *TstFind::open(const Post &post)
{
    Navigator *nav = m_app->navigator();
    xRoute::single(nav->currentWidget(), post);
    if (!waitUntil([nav] { return nav->depth() == 2; }))
        return nullptr;
    auto *page = qobject_cast<PageSingle *>(nav->currentWidget());
    // Tests count highlights by looking up the views that exist at that moment, so the body has to
    // be complete first. The saved reading place is waited for too, as restoring it can move the
    // page.
    if (page)
        waitUntil([page] { return page->findChild<PostContentColumn *>()->isComplete() && page->isPlaceRestored(); });
    return page;
}

void TstFind::matches_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("inTitle");

    QTest::newRow("Latin lower") << "cat" << 3 << false;
    QTest::newRow("Latin upper") << "CAT" << 3 << false;
    QTest::newRow("Latin mixed, title") << "hELLo" << 1 << true;
    // One match in the title plus two in the body, the first of those inside "বাংলায়".
    QTest::newRow("Bengali word, title and body") << "বাংলা" << 3 << true;
    QTest::newRow("Bengali short i sign") << "কি" << 1 << false;
    QTest::newRow("Bengali long i sign") << "কী" << 1 << false;
    // A bare consonant matches inside both "কি" and "কী", while the two rows above show that a
    // term with a vowel sign matches just its own form.
    QTest::newRow("Bengali letter alone") << "ক" << 2 << false;
    QTest::newRow("no match") << "zebra" << 0 << false;
    // Either spelling must find both: the body has one of each, so a plain code point comparison
    // would give 1 instead of 2.
    QTest::newRow("য় typed as one code point") << "সম\u09DF" << 2 << false;
    QTest::newRow("য় typed as two code points") << "সম\u09AF\u09BC" << 2 << false;
}

void TstFind::matches()
{
    QFETCH(QString, term);
    QFETCH(int, count);
    QFETCH(bool, inTitle);

    PageSingle *page = open(fixturePost());
    QVERIFY(page);
    QTest::keyClick(page, Qt::Key_F, Qt::ControlModifier);
    FindBar *bar = page->findBar();
    QVERIFY(bar->isVisible());
    QVERIFY(bar->input()->hasFocus());
    typeText(bar->input(), term);
    QCOMPARE(bar->matchCount(), count);
    // The label counts from one, but shows zero on both sides when nothing matches, hence the
    // choice between 1 and 0.
    QCOMPARE(bar->findChild<QLabel *>(QStringLiteral("findCount"))->text(), t_num(count ? 1 : 0) + QStringLiteral(" / ") + t_num(count));
    auto *title = page->findChild<QLabel *>(QStringLiteral("postTitle"));
    QCOMPARE(title->text().contains(QStringLiteral("<span")), inTitle);
    // The title holds at most one match in these rows, so the rest must be in the body: for
    // "বাংলা", 3 - 1 = 2.
    QCOMPARE(extraSelections(page), count - (inTitle ? 1 : 0));
    // With a match in the title, the first body selection need not be the current match, so the
    // colour is checked only for rows without one.
    if (count > 0 && !inTitle) {
        // The current match is on the accent, the others on a lighter shade.
        const auto views = page->findChildren<HtmlView *>();
        for (HtmlView *view : views) {
            if (!view->extraSelections().isEmpty()) {
                QCOMPARE(view->extraSelections().first().format.background().color(), m_theme->palette().accent);
                break;
            }
        }
    }
    // A closed bar leaves no highlight behind.
    QTest::keyClick(bar->input(), Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    QCOMPARE(extraSelections(page), 0);
    QVERIFY(!title->text().contains(QStringLiteral("<span")));
    QCOMPARE(m_app->navigator()->depth(), 2); // Esc closed the bar, not the post
}

// Three matches give the indexes 0, 1 and 2. Going forward runs 0, 1, 2, 0, and going back from
// there runs 2, 1.
void TstFind::keysWrapAndEsc()
{
    PageSingle *page = open(fixturePost());
    QVERIFY(page);
    QTest::keyClick(page, Qt::Key_F, Qt::ControlModifier);
    FindBar *bar = page->findBar();
    typeText(bar->input(), QStringLiteral("cat"));
    QCOMPARE(bar->currentIndex(), 0);
    QTest::keyClick(bar->input(), Qt::Key_Return);
    QCOMPARE(bar->currentIndex(), 1);
    QTest::keyClick(bar->input(), Qt::Key_F3);
    QCOMPARE(bar->currentIndex(), 2);
    QTest::keyClick(bar->input(), Qt::Key_Enter);
    QCOMPARE(bar->currentIndex(), 0); // wrapped
    QTest::keyClick(bar->input(), Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(bar->currentIndex(), 2); // wrapped back
    QTest::keyClick(bar->input(), Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(bar->currentIndex(), 1);
    // The index is zero-based and the text one-based, so index 1 of three matches reads as 2 / 3
    // in Bengali digits.
    QCOMPARE(bar->countText(), QStringLiteral("২ / ৩"));
    // F3 works with the focus in the page too.
    page->setFocus();
    QTest::keyClick(page, Qt::Key_F3);
    QCOMPARE(bar->currentIndex(), 2);
}

void TstFind::termFromSearch()
{
    // The longest post is taken so that a word late in its body lies well below the first
    // screenful.
    const qint64 id = assetIds("SELECT ID FROM posts ORDER BY length(post_content) DESC LIMIT 1").value(0);
    const Post post = *await(Methods::getSingleByID(id));
    // A word that appears once, late in the body.
    QTextDocument doc;
    doc.setHtml(post.postContent);
    const QString text = doc.toPlainText();
    const QStringList words = text.split(QRegularExpression(QStringLiteral("[\\s।,.!?]+")), Qt::SkipEmptyParts);
    QString term;
    // Walks back from the last word and stops at the middle: with 100 words it tries 99 down to
    // 51. The count is of substrings, so a word that also occurs inside a longer one is passed
    // over, and words in the title are left out because the match must be in the body.
    for (qsizetype i = words.size() - 1; i > words.size() / 2 && term.isEmpty(); --i) {
        if (words.at(i).size() >= 4 && text.count(words.at(i)) == 1 && !post.postTitle.contains(words.at(i)))
            term = words.at(i);
    }
    QVERIFY(!term.isEmpty());

    auto *card = new CardArchive(m_theme, post, ArchivePage::search, m_app->navigator()->currentWidget());
    // The term has to be set before open(), which carries it to the post's page. No Ctrl+F
    // follows, so the bar must already be showing when the page arrives.
    card->setFindTerm(term);
    card->open();
    Navigator *nav = m_app->navigator();
    QVERIFY(waitUntil([nav] { return nav->depth() == 2; }));
    auto *page = qobject_cast<PageSingle *>(nav->currentWidget());
    QVERIFY(page);
    FindBar *bar = page->findBar();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->input()->text(), term);
    // Polled, unlike in matches(), because this path does not go through open() and the body may
    // still be building.
    QVERIFY(waitUntil([bar] { return bar->matchCount() == 1; }));
    // Scrolled so that the match is in sight.
    QScrollBar *scroll = page->scrollArea()->verticalScrollBar();
    QVERIFY(waitUntil([scroll] { return scroll->value() > 0; }));
    HtmlView *holder = nullptr;
    for (HtmlView *view : page->findChildren<HtmlView *>()) {
        if (!view->extraSelections().isEmpty())
            holder = view;
    }
    QVERIFY(holder);
    // The cursor's rectangle is in the coordinates of the view's own viewport, so its centre is
    // mapped to the scroll area's viewport before testing whether it is on screen.
    const auto inSight = [page, holder] {
        const QRect at = holder->cursorRect(holder->extraSelections().first().cursor);
        const QPoint p = holder->viewport()->mapTo(page->scrollArea()->viewport(), at.center());
        return page->scrollArea()->viewport()->rect().contains(p);
    };
    // A scroll value above zero shows only that the page has moved, so the position is polled
    // until the match itself is in sight.
    QVERIFY(waitUntil(inSight, 3000));
}

QTEST_MAIN(TstFind)
#include "tst_find.moc"
