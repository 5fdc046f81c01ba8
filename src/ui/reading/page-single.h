#pragma once

// PageSingle: the reading screen ("/single").

#include "bookmarks/reading-place.h"
#include "catalogue/post.h"
#include "reading/highlight-layer.h"
#include "shell/size.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class AddBookmarkPanel;
class BookmarkProvider;
class FindBar;
class HighlightProvider;
class PostContentColumn;
class ReadingAloud;
class SpeechService;
class QFileDialog;
class QPrintDialog;
class QScrollArea;
class QTimer;
class QVBoxLayout;
class ThemeProvider;

// The reading screen ("/single"): one post from its kind and serial down to the
// footer in a single centred column at most 550 wide, with share, copy and
// settings in the app bar. It is drawn again whenever the appearance changes,
// and each drawing looks the previous and next posts up anew.
class PageSingle : public QWidget {
    Q_OBJECT
public:
    PageSingle(const Post &post, ThemeProvider *theme, BookmarkProvider *bookmarks, HighlightProvider *highlights,
               QWidget *parent = nullptr);
    ~PageSingle() override;

    const Post &post() const { return m_post; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // How many times the screen has been drawn.
    int buildCount() const { return m_builds; }

    // Opens the next (or previous) post once it has been looked up; false when
    // there is none (yet).
    bool openNeighbour(bool next);
    // Opens the find bar with `term` found (a post opened from the search
    // screen), scrolled to its first match once the body is in place. The stored
    // reading place is then not put back.
    void findOnOpen(const QString &term);
    FindBar *findBar() const { return m_find; }

    // The add-to-folder panel for this post.
    void fileIntoFolders();
    // Ctrl+P: the system print dialog for the post (its "Print to File" writes
    // the same PDF as Save as PDF); Ctrl+Shift+S: where to save the PDF.
    QPrintDialog *printPost();
    QFileDialog *savePdf();

    // Opened from the notes screen: scrolled to the highlight once the body is
    // in place, which then flashes. The stored reading place is not put back.
    void showHighlightOnOpen(qint64 id);
    // The body's highlights (null before the body is drawn).
    HighlightLayer *highlightLayer() const { return m_highlightLayer; }

    // The reader's place now: the first block of the body in sight and the
    // character offset in it. Block numbers run over the body's text
    // paragraphs and its other pieces (pictures, separators) in order.
    ReadingPlace currentPlace() const;
    // Scrolls so that the place's line is at the top, its piece of the body
    // put in place first (a block past the end of the body falls back to the
    // last one, once the body is all there); false until then.
    bool showPlace(int block, int offset);
    // Writes the current place to the store now (a no-op until the stored place
    // has been put back, so an opening never overwrites it with the top).
    void savePlace();
    // The stored place has been looked up and shown (or there was none).
    bool isPlaceRestored() const { return m_placeRestored; }

    // Opens the add-to-folder panel for `post` over the window of `context`.
    static AddBookmarkPanel *_bookmark(QWidget *context, ThemeProvider *theme, BookmarkProvider *bookmarks,
                                       const Post &post);

    // Reading aloud through the app's voice: the listen button and its key
    // (Ctrl+Shift+L) work once this is given.
    void setSpeech(SpeechService *service);
    ReadingAloud *readingAloud() const;
    // Puts the focus in the post's body (where Space and the arrows scroll).
    void focusBody();
    // Covered by another screen, the screen gives up its drawn body (memory
    // stays flat however many screens are stacked); shown again, the body is
    // drawn anew at the place the reader left.
    bool isBodyReleased() const { return m_released.has_value(); }
    // Whether the post is filed in a folder, as its bookmark button shows.
    bool isFiled() const { return m_filed; }

Q_SIGNALS:
    void placeRestored();

protected:
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void build();
    QWidget *buildBody(int columnWidth);
    // Page Down, Page Up, Down or Up: scrolls the post a page or a line.
    void scrollKey(int key);
    void applyWidth();
    // The reading column for a viewport width, at most the reader's column width.
    SizeSingle columnSize(int viewportWidth) const;
    // The reader's page changed: the body is set again, the place kept.
    void applyPage();
    QCoro::Task<> _loadNeighbour(bool next, QPointer<QWidget> slot);
    QCoro::Task<> restorePlace();
    // Shows `place` as soon as its piece of the body is there (none: the
    // top), then marks the place restored.
    void putPlaceBack(const std::optional<ReadingPlace> &place, bool notice);
    void releaseBody();
    void rebuildReleased();
    void watchFiled();
    QCoro::Task<> refreshFiled();
    void setFiled(bool filed);
    void showFiled();
    void revealHighlight();
    void addHighlightKeys();
    // Pieces of the body that come into sight are put in place at once; the
    // text at the top of the view stays still while heights above it change.
    void realizeInSight();
    void takeAnchor();
    void keepAnchor();

    QPointer<ThemeProvider> m_theme;
    QPointer<BookmarkProvider> m_bookmarks;
    QPointer<HighlightProvider> m_highlights;
    QPointer<HighlightLayer> m_highlightLayer;
    qint64 m_revealHighlight = 0; // the highlight to scroll to once the body is there
    Post m_post;
    QWidget *m_appBar = nullptr;
    QScrollArea *m_scroll = nullptr;
    QPointer<QWidget> m_body;
    QList<QPointer<QWidget>> m_halfTiles;
    int m_builds = 0;
    bool m_shownOnce = false;
    bool m_filed = false;
    quint64 m_filedAsked = 0;
    std::optional<ReadingPlace> m_released; // where the reader was when the body was given up
    QPointer<PostContentColumn> m_content;
    bool m_placeRestored = false;
    std::optional<ReadingPlace> m_lastSaved; // what the store holds from this screen
    FindBar *m_find = nullptr;
    bool m_revealFind = false; // the first match is to be scrolled to once the body is there
    // The restored place is held at the top while the body settles (pictures
    // and late layout change heights), until the reader scrolls.
    std::function<void()> m_hold;
    void holdFor(std::function<void()> show);
    bool m_scrolling = false; // the screen itself is moving the bar
    QTimer *m_placePause = nullptr;
    bool m_realizing = false;
    QPointer<QWidget> m_anchor;
    int m_anchorOffset = 0;
    // The previous and next posts' ids once looked up (0: none).
    qint64 m_neighbourIds[2] = {0, 0};
    QPointer<ReadingAloud> m_aloud;
    QWidget *m_listen = nullptr;
    QWidget *listenButton(); // hidden until setSpeech()
};
