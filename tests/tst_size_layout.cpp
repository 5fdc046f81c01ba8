// Window-width rules of the single column and the card grid, and the masonry
// layout that places the cards.

#include "shell/size.h"
#include "widgets/masonry-layout.h"

#include <QLabel>
#include <QtTest>

// Checks the width rules as plain calculations from data tables, then the masonry layout with real
// widgets. The layout tests call setGeometry themselves and read the widgets' rectangles back, so
// no window has to be shown. Two of them feed the grid values from xSize into the layout, which
// ties both halves together; the third sets columns and spacings directly.
class TstSizeLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void grid_data();
    void grid();
    void single_data();
    void single();
    void contextUsesWindowWidth();

    void masonryPlacesInShortestColumn();
    void masonryFollowsHeightForWidth();
    void masonryOneColumnWhenNarrow();
};

// In each row the width plus twice the side padding gives the window width, for example 600 + 2 *
// 50 = 700. The columns match one per full 320, held between 1 and 3: 639 gives 1, 640 gives 2,
// 960 gives 3 and 2000 still 3.
void TstSizeLayout::grid_data()
{
    QTest::addColumn<double>("windowWidth");
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("sidePadding");
    QTest::addColumn<double>("crossSpacing");
    QTest::addColumn<double>("mainSpacing");

    QTest::newRow("200: narrower than a card, still one column") << 200.0 << 1 << 200.0 << 0.0 << 10.0 << 0.0;
    QTest::newRow("320") << 320.0 << 1 << 320.0 << 0.0 << 10.0 << 0.0;
    QTest::newRow("500") << 500.0 << 1 << 500.0 << 0.0 << 10.0 << 0.0;
    QTest::newRow("639: last single column") << 639.0 << 1 << 639.0 << 0.0 << 10.0 << 0.0;
    QTest::newRow("640") << 640.0 << 2 << 600.0 << 20.0 << 20.0 << 25.0;
    QTest::newRow("700") << 700.0 << 2 << 600.0 << 50.0 << 20.0 << 25.0;
    // The content takes the full window here, so the padding drops to 0 between two widths that
    // have some.
    QTest::newRow("800: neither band") << 800.0 << 2 << 800.0 << 0.0 << 25.0 << 25.0;
    QTest::newRow("900") << 900.0 << 2 << 800.0 << 50.0 << 30.0 << 25.0;
    // Same content width as at 900 but one column more: columns and width change at different
    // window widths.
    QTest::newRow("960: three columns") << 960.0 << 3 << 800.0 << 80.0 << 30.0 << 25.0;
    QTest::newRow("1000") << 1000.0 << 3 << 1000.0 << 0.0 << 25.0 << 25.0;
    QTest::newRow("1200") << 1200.0 << 3 << 1000.0 << 100.0 << 25.0 << 25.0;
    QTest::newRow("2000: columns capped") << 2000.0 << 3 << 1000.0 << 500.0 << 25.0 << 25.0;
}

void TstSizeLayout::grid()
{
    QFETCH(double, windowWidth);
    const SizeGrid g = xSize::getSpaceGrid(windowWidth);
    // QTEST compares with the data column of the given name.
    QTEST(g.columns, "columns");
    QTEST(g.width, "width");
    QTEST(g.sidePadding, "sidePadding");
    QTEST(g.crossSpacing, "crossSpacing");
    QTEST(g.mainSpacing, "mainSpacing");
    QFETCH(double, sidePadding);
    // Margins are whole pixels and apply left and right only.
    QCOMPARE(g.LRPadding(), QMargins(int(sidePadding), 0, int(sidePadding), 0));
}

// Up to 550 the column fills the window; beyond that the rest is split evenly: (640 - 550) / 2 =
// 45.
void TstSizeLayout::single_data()
{
    QTest::addColumn<double>("windowWidth");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("sidePadding");

    QTest::newRow("200") << 200.0 << 200.0 << 0.0;
    QTest::newRow("320") << 320.0 << 320.0 << 0.0;
    QTest::newRow("500") << 500.0 << 500.0 << 0.0;
    QTest::newRow("550") << 550.0 << 550.0 << 0.0;
    QTest::newRow("640") << 640.0 << 550.0 << 45.0;
    QTest::newRow("700") << 700.0 << 550.0 << 75.0;
    QTest::newRow("800") << 800.0 << 550.0 << 125.0;
    QTest::newRow("900") << 900.0 << 550.0 << 175.0;
    QTest::newRow("1000") << 1000.0 << 550.0 << 225.0;
    QTest::newRow("1200") << 1200.0 << 550.0 << 325.0;
}

void TstSizeLayout::single()
{
    QFETCH(double, windowWidth);
    const SizeSingle s = xSize::getSpaceSingle(windowWidth);
    QTEST(s.width, "width");
    QTEST(s.sidePadding, "sidePadding");
}

void TstSizeLayout::contextUsesWindowWidth()
{
    // The window's width counts, not the width of the widget asking.
    QWidget window;
    window.resize(900, 600);
    auto *inner = new QWidget(&window);
    inner->setGeometry(0, 0, 300, 100);
    // The inner widget's own 300 would give a width of 300 and one column.
    QCOMPARE(xSize::getSpaceGrid(inner).width, 800.0);
    QCOMPARE(xSize::getSpaceGrid(inner).columns, 2);
    QCOMPARE(xSize::getSpaceSingle(inner).sidePadding, 175.0);
}

namespace {
// Only the height is fixed; the width is left to the layout.
QWidget *fixedBox(QWidget *parent, int height)
{
    auto *box = new QWidget(parent);
    box->setFixedHeight(height);
    return box;
}
} // namespace

void TstSizeLayout::masonryPlacesInShortestColumn()
{
    QWidget host;
    auto *layout = new MasonryLayout(&host);
    SizeGrid grid = xSize::getSpaceGrid(1200.0); // 3 columns, 25 apart, padding 100
    // Differs from the 25 between columns, so mixing up the two spacings would show in the
    // positions.
    grid.mainSpacing = 10;
    layout->applyGrid(grid);
    const QList<int> heights{100, 50, 80, 30, 60, 40};
    QList<QWidget *> boxes;
    for (int h : heights) {
        boxes << fixedBox(&host, h);
        layout->addWidget(boxes.last());
    }
    host.resize(1200, 400);
    layout->setGeometry(QRect(0, 0, 1200, 400));

    // Column width (1000 - 2 * 25) / 3; columns at 100, 441.67 and 783.33.
    const int x0 = 100, x1 = 442, x2 = 783;
    // Column ends after each step: 110 | 60 | 90, then 30 goes to the middle
    // (60 -> 100), 60 to the right (90 -> 160), 40 to the middle again (100 -> 150).
    const QList<QRect> expected{
        QRect(x0, 0, 317, 100), QRect(x1, 0, 316, 50),  QRect(x2, 0, 317, 80),
        QRect(x1, 60, 316, 30), QRect(x2, 90, 317, 60), QRect(x1, 100, 316, 40),
    };
    // Left and right edges are rounded separately, so widths differ by a pixel: the middle column
    // runs from 441.67 to 758.33, that is 442 to 758, and is 316 wide, while the outer ones are
    // 317.
    for (int i = 0; i < boxes.size(); ++i)
        QCOMPARE(boxes.at(i)->geometry(), expected.at(i));
    // The right column is the tallest: 90 + 60 = 150. The spacing after its last card does not
    // count.
    QCOMPARE(layout->heightForWidth(1200), 150);

    // Hidden items take no place; the rest move up.
    boxes.at(1)->hide();
    // The same rectangle as before must still lead to a new placement.
    layout->setGeometry(QRect(0, 0, 1200, 400));
    QCOMPARE(boxes.at(2)->geometry().topLeft(), QPoint(x1, 0));
    QCOMPARE(boxes.at(3)->geometry().topLeft(), QPoint(x2, 0));
}

void TstSizeLayout::masonryFollowsHeightForWidth()
{
    QWidget host;
    auto *layout = new MasonryLayout(&host);
    layout->setColumns(2);
    layout->setSpacings(20, 0);
    // Long enough to wrap at both widths used below, so its height depends on its width.
    auto *text = new QLabel(QString(QStringLiteral("word ")).repeated(200), &host);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *other = fixedBox(&host, 10);
    layout->addWidget(other);

    layout->setGeometry(QRect(0, 0, 420, 1000));
    // (420 - 20) / 2 = 200; with 820 it is 400.
    QCOMPARE(text->width(), 200);
    QCOMPARE(text->height(), text->heightForWidth(200));
    const int narrowHeight = text->height();

    layout->setGeometry(QRect(0, 0, 820, 1000));
    QCOMPARE(text->width(), 400);
    QCOMPARE(text->height(), text->heightForWidth(400));
    QVERIFY(text->height() < narrowHeight);
    // The small box stands in the other column, so the label alone sets the height.
    QCOMPARE(layout->heightForWidth(820), text->height());
}

void TstSizeLayout::masonryOneColumnWhenNarrow()
{
    QWidget host;
    auto *layout = new MasonryLayout(&host);
    // At this width the grid has one column, no side padding and no spacing between cards, so the
    // second box starts at 40, right where the first ends.
    layout->applyGrid(xSize::getSpaceGrid(250.0));
    auto *a = fixedBox(&host, 40);
    auto *b = fixedBox(&host, 30);
    layout->addWidget(a);
    layout->addWidget(b);
    layout->setGeometry(QRect(0, 0, 250, 200));
    QCOMPARE(a->geometry(), QRect(0, 0, 250, 40));
    QCOMPARE(b->geometry(), QRect(0, 40, 250, 30));
}

// Widgets need a full application object, which this macro creates.
QTEST_MAIN(TstSizeLayout)
#include "tst_size_layout.moc"
