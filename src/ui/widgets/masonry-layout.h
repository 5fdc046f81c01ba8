#pragma once

// A layout that places each card in the shortest column.

#include <QLayout>
#include <QList>

struct SizeGrid;

// Cards of unequal height in columns of equal width: each item goes to the
// column that currently ends highest (the leftmost on a tie), so the columns
// stay about equally long. Item heights follow heightForWidth where an item has it.
class MasonryLayout : public QLayout {
public:
    explicit MasonryLayout(QWidget *parent = nullptr);
    ~MasonryLayout() override;

    void setColumns(int columns);
    int columns() const { return m_columns; }
    // Space between columns and between the items of a column.
    void setSpacings(int crossSpacing, int mainSpacing);
    int crossSpacing() const { return m_crossSpacing; }
    int mainSpacing() const { return m_mainSpacing; }
    // Columns and spacings of the grid, and its side padding as left/right margins.
    void applyGrid(const SizeGrid &grid);

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;
    void invalidate() override;

private:
    int doLayout(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    int m_columns = 1;
    int m_crossSpacing = 0;
    int m_mainSpacing = 0;
    mutable int m_cachedWidth = -1;
    mutable int m_cachedHeight = 0;
};
