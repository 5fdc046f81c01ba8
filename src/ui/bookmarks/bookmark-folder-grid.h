#pragma once

// The grid of folders on the bookmarks screen: only the folders in view are made.

#include "bookmarks/folders.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>

class FolderItemsView;
class QScrollArea;
class ThemeProvider;
class xCardTile;
class xElidedLabel;
class xIcon;
class xTile;

// What the folders on the screen do when used.
struct FolderActions {
    std::function<void(const Folder &)> onTap; // a tap on the card
    std::function<void(const Folder &)> onEdit; // long press, right click or the menu key (not while selecting)
    std::function<void(const FolderItem &)> onOpenItem;
    std::function<void(const Folder &, const FolderItem &)> onRemoveItem;
};

// One folder: its card (folder icon or tick box, the name on one line, cut with
// "…" where it does not fit and whole in the tooltip and for a screen reader, the
// arrow) and, while open, its posts. A new state changes only what differs, so the
// card keeps its focus across opening, closing and ticking.
class FolderCell : public QWidget {
    Q_OBJECT
public:
    FolderCell(ThemeProvider *theme, const FolderActions *actions, QWidget *parent = nullptr);

    void present(const Folder &folder, bool selectMode, bool selected);
    const Folder &folder() const { return m_folder; }
    xTile *card() const;
    // The posts of the open folder, or null.
    FolderItemsView *itemsView() const { return m_itemsView; }
    // The card, then the posts when there are any: the cell's stops for the Tab key.
    QList<QWidget *> tabStops() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setItemsPart(QWidget *part);
    // Builds a folder's item list: its posts, or the line of an empty folder.
    QWidget *_itemsWidget(const Folder &folder);
    void styleTitle();
    void styleMarks();

    QPointer<ThemeProvider> m_theme;
    const FolderActions *m_actions;
    Folder m_folder;
    bool m_shown = false;
    bool m_selectMode = false;
    bool m_selected = false;
    xCardTile *m_card;
    xIcon *m_leading;
    xIcon *m_trailing;
    xElidedLabel *m_title;
    QWidget *m_itemsPart = nullptr; // the posts or the "no posts yet" line
    FolderItemsView *m_itemsView = nullptr;
};

// The folders in columns, each in the shortest one (a masonry grid). Every folder's
// place is worked out from its height (measured once its cell is made, reckoned
// before from its kind: every closed folder is as tall as a card), but cells are
// made only for the folders in or near the view of the scroll area and dropped
// again when far from it: ten thousand folders cost the widgets of a screenful.
// A new list of folders changes only the cells whose folder or state changed.
class FolderGrid : public QWidget {
    Q_OBJECT
public:
    FolderGrid(ThemeProvider *theme, QScrollArea *scroll, FolderActions actions, QWidget *parent = nullptr);

    void setFolders(const QList<Folder> &folders, bool selectMode, const QList<qint64> &selected);
    void setGrid(int columns, int crossSpacing, int mainSpacing);

    int folderCount() const { return int(m_folders.size()); }
    // The cell of a folder, when it is made (in or near the view).
    FolderCell *cellOf(qint64 id) const { return m_cells.value(id); }
    // The cells made, in the folders' order.
    QList<FolderCell *> cells() const;
    // Where the folder's cell is or would be, in the grid.
    QRect folderRect(qint64 id) const;
    // Makes the folder's cell if it is not made, scrolled into view.
    FolderCell *reveal(qint64 id);
    // Gives the focus to the folder's posts, at `row` (the same place, or the next
    // post once one was removed).
    void focusPosts(qint64 id, int row);

    // Cells are made after the screen has its stops for the Tab key; this tells it
    // to put them in order again.
    std::function<void()> onCellsMade;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Placement {
        QList<QRect> rects; // one per folder, in order
        int height = 0;
    };
    Placement placeAt(int width) const;
    int columnWidth(int width) const;
    int estimatedHeight(const Folder &folder) const;
    int heightOf(const Folder &folder) const;
    // Makes the cells in the band around the view, drops the far ones, and places
    // what is made; measures new cells and places again when they differ.
    void fill();
    FolderCell *make(int index);
    void relayout();

    QPointer<ThemeProvider> m_theme;
    QPointer<QScrollArea> m_scroll;
    FolderActions m_actions;
    QList<Folder> m_folders;
    QHash<qint64, int> m_index; // folder id -> position in m_folders
    bool m_selectMode = false;
    QSet<qint64> m_selected;
    QHash<qint64, FolderCell *> m_cells;
    // Heights measured at m_measuredWidth (a column's width); reckoned otherwise.
    mutable QHash<qint64, int> m_measured;
    mutable int m_measuredWidth = -1;
    mutable int m_cardHeight = -1;
    int m_columns = 1;
    // The column each folder was given, for this many columns.
    mutable QHash<qint64, int> m_columnOf;
    mutable int m_columnsAssigned = 0;
    int m_cross = 0;
    int m_main = 0;
    Placement m_placement;
    int m_placedWidth = -1;
    bool m_filling = false;
    bool m_refill = false;
};
