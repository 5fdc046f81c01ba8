#pragma once

// The pieces a post is drawn from: serial, writer, date, reading time, picture, excerpt.

#include "bengali/fold.h"
#include "catalogue/archive.h"
#include "catalogue/post.h"

#include <QFont>
#include <QMargins>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QTextLayout;
class ThemeProvider;

// A block of wrapped text with its own line height. Bengali shaping is by far
// the largest cost of drawing a page of cards, and QTextLayout shapes the
// whole text again at every layout; a grid tries several widths before it
// settles. So the text is shaped once, on one line, and broken into lines at
// its word boundaries by arithmetic for each width; painting draws the glyphs
// of each line from that one shaping. Texts this cannot handle alike (a word
// wider than the line, line or paragraph separators, tabs, right-to-left
// script) are laid out by QTextLayout for each width instead.
class WrappedText : public QWidget {
    Q_OBJECT
public:
    // `font` and `color` come from `theme` through `fontOf` (so they follow it).
    WrappedText(ThemeProvider *theme, const QString &text, std::function<QFont()> fontOf, double lineHeight,
                QWidget *parent = nullptr);
    ~WrappedText() override;

    QString text() const { return m_text; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The text of each line at `width` (the contents width), as it is drawn.
    QStringList linesFor(int width) const;
    // Ranges of the text drawn in the link colour and underlined (a search
    // match in a title that is bold already); the accessible name stays the text.
    void setMarks(const QList<Bengali::Span> &marks);
    const QList<Bengali::Span> &marks() const { return m_marks; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Lines {
        bool byQt = false;   // a word wider than the line: QTextLayout's own wrapping
        QList<int> lengths;  // characters of each line, spaces at its end included
    };
    void restyle();
    void shape() const;
    const Lines &linesAt(int width) const;
    QTextLayout *qtLayoutFor(int width) const;
    int heightOf(int lineCount) const;

    QPointer<ThemeProvider> m_theme;
    QString m_text;
    std::function<QFont()> m_fontOf;
    double m_lineHeight;
    QFont m_font;
    QList<Bengali::Span> m_marks;
    // The whole text shaped on one line, where each break lies and how far the
    // text before it reaches (its spaces left out).
    mutable std::unique_ptr<QTextLayout> m_shaped;
    mutable bool m_simple = false;
    mutable QList<int> m_breaks;
    mutable QList<qreal> m_breakX;
    mutable QList<qreal> m_inkEndX;
    // Line breaks of the last few widths asked for.
    mutable QList<QPair<int, Lines>> m_widths;
    // QTextLayout's own wrapping, for the texts that need it, at one width.
    mutable std::unique_ptr<QTextLayout> m_qtLayout;
    mutable int m_qtLayoutWidth = -1;
    // The width last asked for: the size hint's, once the layout has given one.
    mutable int m_lastWidth = -1;
};

// The small pieces a post is drawn from, shared by the archive cards and the
// reading screen. Each returns a new widget (the caller owns it) or nullptr when
// the post does not show that piece. A null theme means the shared one.
namespace PostUi {

// Kind and serial ("কবিতা ১২" behind a flag), for the numbered kinds only.
QWidget *uiPostSerial(const Post &post, ThemeProvider *theme);

struct AuthorOptions {
    // The listing the row sits in: in a writer's own listing a tap does nothing.
    std::optional<ArchivePage> page;
    QMargins margin;
    QMargins padding;
    Qt::Alignment mainAlign = Qt::AlignHCenter;
};
// Feather and the writer's name; a tap opens the writer's screen. Nothing for
// the "not-found" writer.
QWidget *uiAuthor(const Post &post, ThemeProvider *theme, QWidget *context, const AuthorOptions &options = {});

// The date, and the reading time ("7 MIN READ") of the kinds that show one.
QWidget *uiDate(const Post &post, ThemeProvider *theme);
QWidget *uiEstimated(const Post &post, ThemeProvider *theme);
// "7 MIN READ"; an estimate of 0 (or a nonsensical negative one) reads as 1.
QString estimatedText(const Post &post);
// What a card of the post is read as: title, writer, date and reading time.
QString spokenSummary(const Post &post);

struct PostIdOptions {
    Qt::Alignment mainAlign = Qt::AlignLeft;
    QMargins margin{0, 0, 0, 10};
    QMargins padding{20, 10, 20, 10};
};
// The post number with a turned link icon; a tap copies the short link.
QWidget *uiPostId(const Post &post, ThemeProvider *theme, QWidget *context, const PostIdOptions &options = {});

struct ImageOptions {
    std::function<void()> onTap;
    std::function<void()> onLongPress;
};
// The post's picture through the image cache (a NetworkImage); nothing when hidden.
QWidget *uiImage(const Post &post, bool hide, ThemeProvider *theme, const ImageOptions &options = {});

// The first words of the body (cards only); nothing for pictures-only kinds.
QWidget *uiExcerpt(const Post &post, ThemeProvider *theme);
// The body's text: a block tag (paragraph, heading, list item, line break ...)
// reads as one space, any other tag as nothing, white space runs as one space.
QString _filterExcerpt(const QString &content);
// What uiExcerpt shows: the filtered body; over 200, cut at the last whole
// letter at or before 190, and "...".
QString excerptText(const Post &post);
// Whether the kind shows an excerpt at all.
bool hasExcerpt(const Post &post);

// Line height of running Bengali text: its vowel signs reach far above and
// below the line, so the renderer's default packs the lines too tightly.
inline constexpr double kBengaliLineHeight = 1.45;
// Line height of a card's excerpt: the font's own, as a post's body has it on
// the reading page by default (looser, the excerpt reads double-spaced).
inline constexpr double kExcerptLineHeight = 1.0;
}
