#pragma once

// HtmlView: one run of a post body in Qt's rich text, sized to its text.

#include "theme/color-palette.h"
#include "theme/page-style.h"

#include <QPointer>
#include <QTextBrowser>
#include <QTextEdit>

#include <optional>

class ThemeProvider;

// One run of a post body rendered with the appearance state's HTML styles: as
// tall as its text, no scroll bars, no frame. Block quotes get their left bar
// painted here (Qt's renderer draws no block borders). Link taps are reported,
// never followed. Re-renders when the appearance changes.
class HtmlView : public QTextBrowser {
    Q_OBJECT
public:
    explicit HtmlView(ThemeProvider *theme, QWidget *parent = nullptr);

    // The body markup (without <html>/<body>).
    void setBodyHtml(const QString &html);
    // The body is verse (a poem): its lines are set close (before the body is set).
    void setVerse(bool verse) { m_verse = verse; }
    // Renders again with the appearance state's current styles and page (a
    // no-op when nothing it renders with has changed), laid out at `width`
    // when given: the width the view is about to get.
    void restyle(int width = -1);
    QString bodyHtml() const { return m_body; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // A highlight drawn behind the text over document positions [start, end).
    struct Mark {
        int start = 0;
        int end = 0;
        QColor color;
        QColor edge; // drawn as a line under the text (invalid: none)
        bool operator==(const Mark &) const = default;
    };
    // The highlights to draw: given to the laid-out text as format ranges at
    // paint time, so the text is neither laid out nor shaped again. Later
    // marks are drawn over earlier ones.
    void setMarks(const QList<Mark> &marks);
    const QList<Mark> &marks() const { return m_marks; }
    // The find bar's matches, drawn over the highlights.
    void setFindSelections(const QList<QTextEdit::ExtraSelection> &selections);
    // The sentence and word being read aloud, over the highlights and under
    // the find bar's matches.
    void setVoiceSelections(const QList<QTextEdit::ExtraSelection> &selections);
    const QList<QTextEdit::ExtraSelection> &voiceSelections() const { return m_voiceSelections; }

Q_SIGNALS:
    void linkActivated(const QString &address);
    // A click that selected nothing and was not on a link: the document
    // position under it (-1 when it was beside the text).
    void tapped(int position);
    // The reader has selected text (mouse released, a word double-clicked,
    // or the selection extended from the keyboard).
    void selectionMade();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // Shift with an arrow, Home or End (Ctrl for words) extends the selection
    // from where the text was clicked; true when the key did.
    bool extendSelection(QKeyEvent *event);
    void showSelections();
    void render();
    void fitHeight(int width);
    void updateFocusPolicy();
    // Where the link that has keyboard focus is drawn (empty: none).
    QRectF focusedLinkRect() const;

    // What the document was last rendered from.
    struct RenderedWith {
        QString body;
        QString css;
        PageStyle page;
        ColorPalette palette;
        QString contentFont;
        double fontSize = 0;
        bool operator==(const RenderedWith &) const = default;
    };

    QPointer<ThemeProvider> m_theme;
    QString m_body;
    bool m_verse = false;
    std::optional<RenderedWith> m_rendered;
    int m_comingWidth = -1;
    bool m_hasLinks = false;
    mutable int m_cachedWidth = -1;
    mutable int m_cachedHeight = 0;
    QList<Mark> m_marks;
    QList<QTextEdit::ExtraSelection> m_markSelections;
    QList<QTextEdit::ExtraSelection> m_findSelections;
    QList<QTextEdit::ExtraSelection> m_voiceSelections;
    QPoint m_pressedAt;
};
