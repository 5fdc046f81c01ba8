// The table of contents and the series screen on the small content asset:
// numbering, kinds and filter, opening a title by mouse and keyboard, the
// request tapped last winning, and a series' episodes in order.

#include "test-env.h"

#include "base/bengali-digits.h"
#include "browse/component-archive.h"
#include "browse/page-lists.h"
#include "browse/page-single-series.h"
#include "catalogue/lookups.h"
#include "catalogue/queries.h"
#include "shell/loading-scaffold.h"
#include "shell/route-args.h"
#include "shell/router.h"
#include "storage/connections.h"
#include "storage/database.h"
#include "theme/color-palette.h"
#include "theme/theme-provider.h"
#include "widgets/content-grid.h"
#include "widgets/input-box.h"
#include "widgets/tiles.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {
QList<qint64> idsOf(const Content &content)
{
    QList<qint64> ids;
    for (const ContentData &d : content.dataArr)
        ids << d.ID;
    return ids;
}
} // namespace

class TestLists : public QObject {
    Q_OBJECT

private:
    template<typename Page, typename... Args>
    Page *open(QSize size, Args &&...args)
    {
        m_theme = std::make_unique<ThemeProvider>();
        auto *page = new Page(std::forward<Args>(args)..., m_theme.get());
        m_nav = std::make_unique<Navigator>();
        m_nav->setRoot(page, QStringLiteral("/"));
        m_nav->resize(size);
        m_nav->show();
        return page;
    }
    PageLists *openLists(QSize size = {480, 860})
    {
        auto *page = open<PageLists>(size);
        [[maybe_unused]] const bool loaded
            = waitUntil([page] { return page->scaffold()->appBar() && !page->isLoading(); });
        return page;
    }
    // The background the button paints, sampled at its left edge.
    QRgb buttonColour(xInk *button)
    {
        const QImage shot = button->grab().toImage();
        return shot.pixelColor(3, shot.height() / 2).rgb();
    }
    void recordSingles()
    {
        xRoute::setRouteForTests(QStringLiteral("/single"), [this](const QVariant &arg) -> QWidget * {
            m_opened << arg.value<ArgsPageSingle>().post.ID;
            return new QWidget;
        });
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_notifier = std::make_unique<RecordingNotifier>();
        m_opened.clear();
    }
    void cleanup()
    {
        xRoute::setRouteForTests(QStringLiteral("/single"), {});
        m_nav.reset();
        m_theme.reset();
        m_notifier.reset();
        m_env.reset();
    }

    // Opens on "post", its button alone in the link colour, every title newest
    // first, numbered from the count down to ১, the writer and "(#ID)" beside.
    void opensOnPost()
    {
        PageLists *page = openLists();
        QCOMPARE(page->scaffold()->title(), QStringLiteral("তালিকাসমুহ"));
        QCOMPARE(page->currentKind(), QStringLiteral("post"));
        const Content expected = await(Methods::getContentForLists(QStringLiteral("post"), QString()));
        QCOMPARE(expected.contentCount, 80);
        QCOMPARE(*page->content(), expected);

        const ColorPalette &pal = m_theme->palette();
        QCOMPARE(page->kindButtons().size(), 7);
        for (xInk *button : page->kindButtons()) {
            const bool current = button->property("postType").toString() == QLatin1String("post");
            QCOMPARE(page->isKindHighlighted(button->property("postType").toString()), current);
            QCOMPARE(buttonColour(button), (current ? pal.link : pal.accent).rgb());
        }

        ContentListModel *model = page->model();
        QCOMPARE(model->rowCount(), 80);
        const QModelIndex first = model->index(0, 0);
        const QModelIndex last = model->index(79, 0);
        QCOMPARE(first.data().toString(), QStringLiteral("৮০. ") + expected.dataArr.first().title);
        QCOMPARE(last.data().toString(), QStringLiteral("১. ") + expected.dataArr.last().title);
        QCOMPARE(first.data(ContentListModel::AuthorRole).toString(), expected.dataArr.first().authorName);
        QVERIFY(!first.data(ContentListModel::AuthorRole).toString().isEmpty());
        const qsizetype at165 = idsOf(expected).indexOf(165);
        QVERIFY(at165 >= 0);
        QCOMPARE(model->index(int(at165), 0).data(ContentListModel::TrailingRole).toString(), QStringLiteral("(#165)"));

        // Every tile has its place, one column at this width, none overlapping.
        ContentGridView *grid = page->grid();
        QVERIFY(grid->isVisible());
        QCOMPARE(grid->columns(), 1);
        for (int row = 1; row < 80; ++row)
            QVERIFY(grid->visualRect(model->index(row, 0)).top() > grid->visualRect(model->index(row - 1, 0)).bottom());
        QVERIFY(grid->height() > grid->visualRect(last).bottom());
        QVERIFY(waitUntil([grid] { return grid->paintCount() > 0; }));
    }

    // The filter typed applies after the typing pause and is carried to the
    // next kind; odd and overlong filters answer like any text.
    void filterThenKind_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("none");
        QTest::newRow("letters, then poems") << QStringLiteral("ম") << QStringLiteral("poem") << false;
        QTest::newRow("no match") << QStringLiteral("zzqxv") << QStringLiteral("history") << true;
        QTest::newRow("percent is plain text") << QStringLiteral("%") << QStringLiteral("pearl") << true;
        QTest::newRow("underscore and quotes") << QStringLiteral("_'\"") << QStringLiteral("drive") << true;
        QTest::newRow("ten thousand characters") << QString(10000, QChar(0x0995)) << QStringLiteral("episode") << true;
    }
    void filterThenKind()
    {
        QFETCH(QString, filter);
        QFETCH(QString, kind);
        QFETCH(bool, none);
        PageLists *page = openLists();
        page->filterBox()->setText(filter);
        QVERIFY(page->typingTimer()->isActive());
        QVERIFY(waitUntil([page] { return !page->typingTimer()->isActive() && !page->isLoading(); }));
        // The field holds at most the longest term looked for.
        QCOMPARE(page->rememberedFilter(), filter.left(Methods::kMaxTermLength));
        QCOMPARE(*page->content(), await(Methods::getContentForLists(QStringLiteral("post"), filter)));

        QTest::mouseClick(page->kindButton(kind), Qt::LeftButton);
        QVERIFY(waitUntil([page, kind] { return !page->isLoading() && page->currentKind() == kind; }));
        const Content expected = await(Methods::getContentForLists(kind, filter));
        QCOMPARE(*page->content(), expected);
        QCOMPARE(expected.dataArr.isEmpty(), none);
        QCOMPARE(page->model()->rowCount(), expected.contentCount);
        QVERIFY(page->isKindHighlighted(kind));
        QVERIFY(!page->isKindHighlighted(QStringLiteral("post")));
        if (none) {
            // A line under the buttons says so, in place of an empty grid.
            QVERIFY(!page->grid()->isVisible());
            // The filter in quotes (a very long one cut short).
            const QString said = page->emptyText();
            QVERIFY2(said.startsWith(QLatin1Char('\'') + filter.trimmed().left(20)), qPrintable(said));
            QVERIFY(said.endsWith(QStringLiteral("' - কোন শিরোনাম মেলেনি")));
            QVERIFY(said.size() < 100);
        } else {
            QCOMPARE(page->emptyText(), QString());
        }
    }

    // Quick taps on several kinds: only the answer to the last tap is shown,
    // and its button is the one highlighted.
    void lastKindTappedWins()
    {
        PageLists *page = openLists();
        // Each answer shown must be the answer to the kind tapped last at that moment.
        QString lastTapped;
        QStringList stale;
        connect(page->model(), &QAbstractItemModel::modelReset, page, [page, &lastTapped, &stale] {
            if (page->currentKind() != lastTapped)
                stale << page->currentKind();
        });
        // The database worker is held busy first, so the three answers arrive
        // later, in order, each while a newer request is pending.
        DatabasePtr db = await(Repo::dbMain());
        auto busy = db->run([](SqliteConnection &) {
            QThread::msleep(150);
            return 0;
        });
        for (const QString &kind : {QStringLiteral("poem"), QStringLiteral("history"), QStringLiteral("drive")}) {
            // What a tap runs; QTest's key clicks would let each answer in first.
            lastTapped = kind;
            page->_load(kind, page->rememberedFilter());
        }
        QVERIFY(page->isLoading());
        QVERIFY(waitUntil([page] { return !page->isLoading(); }));
        QTest::qWait(50);
        QCOMPARE(await(std::move(busy)), 0);
        QCOMPARE(stale, QStringList{});
        QCOMPARE(page->currentKind(), QStringLiteral("drive"));
        QVERIFY(page->isKindHighlighted(QStringLiteral("drive")));
        QCOMPARE(buttonColour(page->kindButton(QStringLiteral("drive"))), m_theme->palette().link.rgb());
        QCOMPARE(*page->content(), await(Methods::getContentForLists(QStringLiteral("drive"), QString())));
    }

    // A kind tapped while the typing timer runs, or while the answer to the
    // typing is still on its way, wins over the typing; the text typed comes
    // with the kind.
    void kindTapWinsOverTyping_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("tapped before the timer fires") << "type tap";
        QTest::newRow("tapped while the typing's answer is on its way") << "type fire tap";
        QTest::newRow("typed while the tapped kind's answer is on its way") << "tap type fire";
    }
    void kindTapWinsOverTyping()
    {
        QFETCH(QString, order);
        PageLists *page = openLists();
        DatabasePtr db = await(Repo::dbMain());
        auto busy = db->run([](SqliteConnection &) {
            QThread::msleep(300);
            return 0;
        });
        const QString typed = QStringLiteral("ম");
        for (const QString &step : order.split(QLatin1Char(' '))) {
            if (step == QStringLiteral("type")) {
                page->filterBox()->setText(typed);
                QVERIFY(page->typingTimer()->isActive());
            } else if (step == QStringLiteral("fire")) {
                QVERIFY(waitUntil([page] { return !page->typingTimer()->isActive(); }));
            } else {
                QTest::mouseClick(page->kindButton(QStringLiteral("poem")), Qt::LeftButton);
            }
        }
        QCOMPARE(await(std::move(busy)), 0);
        QVERIFY(waitUntil([page] { return !page->isLoading(); }));
        QTest::qWait(300); // past the typing delay: nothing comes after
        QVERIFY(!page->isLoading());
        QCOMPARE(page->currentKind(), QStringLiteral("poem"));
        QVERIFY(page->isKindHighlighted(QStringLiteral("poem")));
        QCOMPARE(*page->content(), await(Methods::getContentForLists(QStringLiteral("poem"), typed)));
    }

    // A click on a tile, or arrows then Enter, opens that post; arrows move
    // within a column (Down) and across columns (Right).
    void openTitle_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("click") << QSize(480, 860) << false;
        QTest::newRow("keys, one column") << QSize(480, 860) << true;
        QTest::newRow("keys, three columns") << QSize(1100, 860) << true;
    }
    void openTitle()
    {
        QFETCH(QSize, size);
        QFETCH(bool, byKeyboard);
        recordSingles();
        PageLists *page = openLists(size);
        ContentGridView *grid = page->grid();
        ContentListModel *model = page->model();
        const qsizetype at165 = idsOf(*page->content()).indexOf(165);
        if (!byKeyboard) {
            const QModelIndex index = model->index(int(at165), 0);
            grid->scrollTo(index);
            QTest::qWait(20);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
            QVERIFY(waitUntil([this] { return !m_opened.isEmpty(); }));
            QCOMPARE(m_opened, QList<qint64>{165});
            return;
        }
        grid->setFocus(Qt::TabFocusReason);
        QVERIFY(waitUntil([grid] { return grid->hasFocus(); }));
        QCOMPARE(grid->currentIndex().row(), 0);
        int expected = 0;
        QTest::keyClick(grid, Qt::Key_Down);
        if (grid->columns() == 1) {
            expected = 1;
        } else {
            QCOMPARE(grid->columnOf(grid->currentIndex().row()), 0);
            QTest::keyClick(grid, Qt::Key_Right);
            QCOMPARE(grid->columnOf(grid->currentIndex().row()), 1);
            QTest::keyClick(grid, Qt::Key_Left);
            QCOMPARE(grid->columnOf(grid->currentIndex().row()), 0);
            expected = grid->currentIndex().row();
            QVERIFY(expected >= grid->columns()); // the second tile of column 0
        }
        QCOMPARE(grid->currentIndex().row(), expected);
        // Far down the list, the tile is scrolled into view.
        QTest::keyClick(grid, Qt::Key_End);
        QCOMPARE(grid->currentIndex().row(), 79);
        const QRect endTile = grid->visualRect(grid->currentIndex());
        const QPoint top = grid->viewport()->mapTo(page->scrollArea()->widget(), endTile.topLeft());
        QScrollBar *bar = page->scrollArea()->verticalScrollBar();
        QVERIFY(waitUntil([&] {
            return bar->value() > 0 && top.y() >= bar->value() && top.y() + endTile.height() <= bar->value() + bar->pageStep();
        }));
        QTest::keyClick(grid, Qt::Key_Return);
        QVERIFY(waitUntil([this] { return !m_opened.isEmpty(); }));
        QCOMPARE(m_opened, QList<qint64>{page->content()->dataArr.at(79).ID});
    }

    // A series: the title twice, the count line, its episodes oldest first
    // without pictures or page buttons, the footer; without episodes, the
    // heading alone.
    void series_data()
    {
        QTest::addColumn<QString>("slug");
        QTest::addColumn<int>("episodes");
        QTest::addColumn<QString>("countLine");
        QTest::newRow("seven episodes") << QStringLiteral("nodir-desher-manush") << 7 << QStringLiteral("সর্বমোট পর্বঃ ৭টি");
        QTest::newRow("no episodes") << QStringLiteral("no-such-series") << 0 << QString();
    }
    void series()
    {
        QFETCH(QString, slug);
        QFETCH(int, episodes);
        QFETCH(QString, countLine);
        recordSingles();
        Post seriesPost;
        seriesPost.ID = 169;
        seriesPost.postType = QStringLiteral("series");
        seriesPost.postName = slug;
        seriesPost.postTitle = QStringLiteral("নদীর দেশের মানুষ");
        auto *page = open<PageSingleSeries>({480, 860}, seriesPost);
        QVERIFY(waitUntil([page] { return page->archive().has_value() && !page->scaffold()->isLoading(); }));
        const QString title = QStringLiteral("সিরিজ: নদীর দেশের মানুষ");
        QCOMPARE(page->scaffold()->title(), title);
        QCOMPARE(page->heading()->text(), title);
        QCOMPARE(page->heading()->font().bold(), true);

        ComponentArchive *list = page->episodes();
        QCOMPARE(list->countLine()->text(), countLine);
        QCOMPARE(list->pageButtons().size(), 0);
        QCOMPARE(list->hasFooter(), episodes > 0);
        QVERIFY(!list->scrollArea()); // the screen's own list scrolls it
        const QList<CardArchive *> cards = list->cards();
        QCOMPARE(cards.size(), episodes);
        const Archive expected = await(Methods::getEpisodes(slug));
        for (int i = 0; i < episodes; ++i) {
            QCOMPARE(cards.at(i)->post().ID, expected.posts.at(i).ID);
            QCOMPARE(cards.at(i)->post().postType, QStringLiteral("episode"));
            QVERIFY(!cards.at(i)->showsImage());
            if (i > 0)
                QVERIFY(cards.at(i - 1)->post().postDate <= cards.at(i)->post().postDate);
        }
        if (episodes > 0) {
            cards.last()->open();
            QVERIFY(waitUntil([this] { return !m_opened.isEmpty(); }));
            QCOMPARE(m_opened, QList<qint64>{expected.posts.last().ID});
        }
    }

    // A series card opens the series screen through the route table, and the
    // screen is the series the card shows.
    void seriesCardOpensSeries()
    {
        const std::optional<Post> seriesPost = await(Methods::getSingleByID(169));
        QVERIFY(seriesPost && seriesPost->postType == QStringLiteral("series"));
        m_theme = std::make_unique<ThemeProvider>();
        m_nav = std::make_unique<Navigator>();
        auto *root = new QWidget;
        m_nav->setRoot(root, QStringLiteral("/"));
        m_nav->resize(480, 860);
        m_nav->show();
        auto *card = new CardArchive(m_theme.get(), *seriesPost, ArchivePage::series, root);
        card->open();
        QVERIFY(waitUntil([this] { return m_nav->depth() == 2; }));
        QCOMPARE(m_nav->currentRoute(), QStringLiteral("/single-series"));
        auto *screen = qobject_cast<PageSingleSeries *>(m_nav->currentWidget());
        QVERIFY(screen);
        QCOMPARE(screen->series().ID, 169);
        QVERIFY(waitUntil([screen] { return screen->archive().has_value(); }));
        QCOMPARE(screen->archive()->totalPosts, 7);
    }

private:
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<RecordingNotifier> m_notifier;
    std::unique_ptr<ThemeProvider> m_theme;
    std::unique_ptr<Navigator> m_nav;
    QList<qint64> m_opened;
};

QTEST_MAIN(TestLists)
#include "tst_lists.moc"
