#pragma once

// HtmlView: one run of a post body in Qt's rich text, sized to its text.

#include <QPointer>
#include <QTextBrowser>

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

private:
    void render();
    void fixUpFormats();
    void fitHeight();

    QPointer<ThemeProvider> m_theme;
    QString m_body;
    mutable int m_cachedWidth = -1;
    mutable int m_cachedHeight = 0;
};
