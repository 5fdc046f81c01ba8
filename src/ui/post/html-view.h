#pragma once

// HtmlView: one run of a post body in Qt's rich text, sized to its text.

#include "theme/color-palette.h"
#include "theme/page-style.h"

#include <QPointer>
#include <QTextBrowser>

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
    // Renders again with the appearance state's current styles and page (a
    // no-op when nothing it renders with has changed), laid out at `width`
    // when given: the width the view is about to get.
    void restyle(int width = -1);
    QString bodyHtml() const { return m_body; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void linkActivated(const QString &address);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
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
    std::optional<RenderedWith> m_rendered;
    int m_comingWidth = -1;
    bool m_hasLinks = false;
    mutable int m_cachedWidth = -1;
    mutable int m_cachedHeight = 0;
};
