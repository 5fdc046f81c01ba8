#pragma once

// The body renderer: a post body as a column of rich-text runs and drawn pieces.

#include "body/post-body.h"
#include "catalogue/post.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QVBoxLayout;

#include <functional>

class ThemeProvider;

// The column of a rendered body. Long bodies are put in place a piece at a
// time (the first screenful at once); completed() tells when all is there.
// A piece deep in the body can be put in place first (bringForward): the
// pieces above it then stand in at an estimated height until their turn, and
// are put in place at once when they come into sight (realize).
class PostContentColumn : public QWidget {
    Q_OBJECT
public:
    explicit PostContentColumn(QWidget *parent = nullptr);
    // A poem's body: its stanzas' lines are set close (before pieces are added).
    void setVerse(bool verse) { m_verse = verse; }
    bool isComplete() const { return m_complete; }
    void addPieces(QList<PostContentSegment> pending, ThemeProvider *theme, QPointer<QWidget> context, int width, bool first);

    // Puts the piece holding body block `block` in place now, with a
    // screenful after it. Blocks run over the runs' paragraphs and the other
    // pieces in order. Nothing is done for a block past the end of the body.
    void bringForward(int block);
    // Puts in place at once the stand-ins overlapping rows [top, bottom) of
    // the column; true when there were any.
    bool realize(int top, int bottom);
    bool hasStandIns() const { return !m_standIns.isEmpty(); }
    // How many body blocks a piece of the column is (0: not a piece).
    static int pieceBlocks(const QWidget *piece);
    // Whether a piece only stands in for what is not laid out yet.
    static bool isStandIn(const QWidget *piece);
    // The column's pieces in order (stand-ins included).
    QList<QWidget *> pieces() const;
    // The reader's page changed: the runs near rows [top, bottom) of the
    // column are rendered again at once at the column's new width (each laid
    // out once); the others stand in as tall as they were and are rendered in
    // the slices that follow, as when the body first fills in. Pieces still to
    // come are made at the new width. top > bottom: every run at once.
    void restyle(int width, int top = 1, int bottom = 0);

    // How many characters of the body's plain text a piece is (the text a
    // highlight's offsets count in; BodyText::plainText), -1 for none.
    static int pieceChars(const QWidget *piece);

Q_SIGNALS:
    void completed();
    // Pieces have been put in place (or have taken their stand-ins' places):
    // pieces() holds them now.
    void piecesPlaced();
    // Around stand-ins being replaced by their pieces: what is above the
    // reader's place changes height.
    void aboutToRealize();
    void realized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void step(bool first);
    void continueLater();
    QWidget *newGroup() const;
    QWidget *makePiece(const PostContentSegment &segment, QVBoxLayout *into, QWidget *replacing = nullptr);
    QWidget *makeStandIn(const PostContentSegment &segment, int blocks) const;
    void realizeStandIn(QWidget *standIn);
    void restoreTabOrder();
    int htmlBlocks(const QString &html) const;

    bool m_complete = false;
    bool m_scheduled = false;
    std::function<void()> m_next;
    QList<PostContentSegment> m_pending;
    QList<QPointer<QWidget>> m_standIns; // top to bottom
    QPointer<ThemeProvider> m_theme;
    bool m_verse = false;
    QPointer<QWidget> m_context;
    int m_width = -1;
    int m_blocks = -1; // how many blocks the body has, once counted
    // The runs put in place so far: their markup length and area, for the
    // estimated height of a stand-in.
    qint64 m_measuredChars = 0;
    qint64 m_measuredArea = 0;
};

// The rendered body: a column of HtmlView runs (with the theme's HTML styles),
// "* * *" for <sep>, the centred text of <ar>, and 300x250 network pictures for
// <img>. Link taps go to Util::launchURL with `context`; picture taps to
// Util::onImageTap / onImageLongTap. Body pictures load whatever loadImage says.
// `width` (when known) is the column width, so that the runs are laid out once.
PostContentColumn *uiPostContent(const Post &post, ThemeProvider *theme, QWidget *context, int width = -1);
