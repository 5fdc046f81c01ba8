#pragma once

#include "model/post.h"

#include <QPointer>
#include <QWidget>

class AddBookmarkPanel;
class QScrollArea;
class QVBoxLayout;
class ThemeProvider;

// The reading screen ("/single"): one post from its kind and serial down to the
// footer in a single centred column at most 550 wide, with share, copy and
// settings in the app bar. It is drawn again whenever the appearance changes,
// and each drawing looks the previous and next posts up anew.
class PageSingle : public QWidget {
    Q_OBJECT
public:
    PageSingle(const Post &post, ThemeProvider *theme = nullptr, QWidget *parent = nullptr);

    const Post &post() const { return m_post; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // How many times the screen has been drawn.
    int buildCount() const { return m_builds; }

    // Opens the next (or previous) post once it has been looked up; false when
    // there is none (yet).
    bool openNeighbour(bool next);
    // The add-to-folder panel for this post.
    void fileIntoFolders();

    // Opens the add-to-folder panel for `post` over the window of `context`.
    static AddBookmarkPanel *_bookmark(QWidget *context, ThemeProvider *theme, const Post &post);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *buildBody(int columnWidth);
    void applyWidth();
    QCoro::Task<> _loadNeighbour(bool next, QPointer<QWidget> slot);

    QPointer<ThemeProvider> m_theme;
    Post m_post;
    QWidget *m_appBar = nullptr;
    QScrollArea *m_scroll = nullptr;
    QPointer<QWidget> m_body;
    QList<QPointer<QWidget>> m_halfTiles;
    int m_builds = 0;
    // The previous and next posts' ids once looked up (0: none).
    qint64 m_neighbourIds[2] = {0, 0};
};
