#pragma once

#include "helper/post-body.h"
#include "model/post.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class ThemeProvider;

// The column of a rendered body. Long bodies are put in place a piece at a
// time (the first screenful at once); completed() tells when all is there.
class PostContentColumn : public QWidget {
    Q_OBJECT
public:
    explicit PostContentColumn(QWidget *parent = nullptr);
    bool isComplete() const { return m_complete; }
    void addPieces(QList<PostContentSegment> pending, ThemeProvider *theme, QPointer<QWidget> context, int width,
                   bool first);

Q_SIGNALS:
    void completed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void continueLater();

    bool m_complete = false;
    bool m_scheduled = false;
    std::function<void()> m_next;
};

// The rendered body: a column of HtmlView runs (with the theme's HTML styles),
// "* * *" for <sep>, the centred text of <ar>, and 300x250 network pictures for
// <img>. Link taps go to Util::launchURL with `context`; picture taps to
// Util::onImageTap / onImageLongTap. Body pictures load whatever loadImage says.
// `width` (when known) is the column width, so that the runs are laid out once.
PostContentColumn *uiPostContent(const Post &post, ThemeProvider *theme, QWidget *context, int width = -1);
