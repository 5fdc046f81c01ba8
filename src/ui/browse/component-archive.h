#pragma once

// ComponentArchive: a listing page's count line, card grid and page buttons.

#include "bookmarks/read-state.h"
#include "catalogue/archive.h"
#include "catalogue/post.h"
#include "widgets/wrap-layout.h"

#include <QCoroTask>
#include <QLayout>
#include <QPointer>
#include <QWidget>

#include <functional>

class MasonryLayout;
class QContextMenuEvent;
class QLabel;
class ReadMarkOverlay;
class QScrollArea;
class ThemeProvider;
class WrappedText;
class xTapArea;

// The card of one post in a listing: title, picture, writer, excerpt, date and
// reading time, post number. A tap opens the post (a series opens its episodes).
class CardArchive : public QWidget {
    Q_OBJECT
public:
    CardArchive(ThemeProvider *theme, const Post &post, std::optional<ArchivePage> page, QWidget *parent = nullptr);

    const Post &post() const { return m_post; }
    // A term the opened post shows found (cards of search results).
    void setFindTerm(const QString &term) { m_findTerm = term; }
    // Marks where the title holds `term` (folded alike; empty: no marks).
    void markInTitle(const QString &term);
    bool showsImage() const { return m_showsImage; }
    // In place of the excerpt, the words around a search match (rich text with
    // the match marked); empty: the excerpt again.
    void setSnippet(const QString &richText);
    QString snippet() const;
    // The route a tap pushes.
    QString route() const;
    // Taps the card as the user would.
    void open();
    // How far the post was read, drawn over the card and told to a screen reader.
    void setMark(const PostMark &mark);
    PostMark mark() const;
    // Reads the marks of these cards in one query and sets them; a store that
    // cannot be read leaves them unmarked.
    static QCoro::Task<> markAll(QList<QPointer<CardArchive>> cards);

    static constexpr int kRadius = 10;
    static constexpr int kSpaceBelow = 20;

protected:
    // Open, the writer's posts, copy the short link: the card's one Tab stop leads to all three.
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<ThemeProvider> m_theme;
    Post m_post;
    QString m_findTerm;
    bool m_showsImage = false;
    xTapArea *m_authorTap = nullptr;
    xTapArea *m_postIdTap = nullptr;
    xTapArea *m_tap;
    QPointer<QWidget> m_excerpt;
    WrappedText *m_title = nullptr;
    QPointer<QLabel> m_snippet;
    ReadMarkOverlay *m_mark = nullptr;
};

// One page button: a page number, 0 the shuffle button, -1 a gap that opens the
// list of every page.
class PaginationButton : public QWidget {
    Q_OBJECT
public:
    PaginationButton(ThemeProvider *theme, int thePage, int currentPage, int maxPage,
                     std::function<void(int)> onPageChange, QWidget *parent = nullptr);
    // The row of an archive's page buttons, centred and wrapped.
    static QWidget *row(ThemeProvider *theme, const Archive &archive, const std::function<void(int)> &onPageChange);

    int thePage() const { return m_thePage; }
    bool isCurrent() const { return m_thePage == m_currentPage; }
    // Taps the button as the user would.
    void tap();

    // One button for `number`; `onTap` runs after the button's own action.
    QWidget *_theButton(int number, std::function<void()> onTap = {});
    // The dialog of every page, 1 to maxPage; choosing one closes it.
    void _showPageJump();

private:
    QPointer<ThemeProvider> m_theme;
    int m_thePage;
    int m_currentPage;
    int m_maxPage;
    std::function<void(int)> m_onPageChange;
    std::function<void()> m_action;
};

struct ArchiveOptions {
    // Inside a list of the owner's: no scrolling of its own.
    bool hasParentListView = false;
    bool hidePagination = false;
    std::function<void(int page)> onPageChange;
    // Shown above the count line, scrolling with the list (the home's shelf);
    // owned by the caller, reparented into the list. While it is visible the
    // list settles at its top.
    QPointer<QWidget> header;
};

// One page of a listing: the count line, the grid of cards in as many columns
// as the window allows, the page buttons and the footer.
class ComponentArchive : public QWidget {
    Q_OBJECT
public:
    ComponentArchive(ThemeProvider *theme, const Archive &archive, const ArchiveOptions &options = {},
                     QWidget *parent = nullptr);

    const Archive &archive() const { return m_archive; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QLabel *countLine() const { return m_count; }
    MasonryLayout *grid() const { return m_grid; }
    QList<CardArchive *> cards() const;
    QList<PaginationButton *> pageButtons() const;
    bool hasFooter() const { return m_footer != nullptr; }

    // Where a listing settles once drawn: at the top, its count line in sight
    // below the app bar.
    static constexpr int kSettleOffset = 0;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void applyGrid();
    void choosePage(int page);
    void markCards();

    QPointer<ThemeProvider> m_theme;
    Archive m_archive;
    ArchiveOptions m_options;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_list = nullptr;
    QLabel *m_count = nullptr;
    QWidget *m_gridBox = nullptr;
    MasonryLayout *m_grid = nullptr;
    QWidget *m_pagesBox = nullptr;
    QWidget *m_footer = nullptr;
};
