/*
 * Builds the column of widgets that credits a post's writer and hands it to the card of the base
 * class, which lays it out and takes the widgets as children. Taps go to the router for the
 * writer's screen and to the system for the original link. The column is put together once from
 * the post, so a later change to the post does not show.
 */
#include "reading/component-author-box.h"

#include "shell/links.h"
#include "shell/router.h"
#include "theme/theme-provider.h"
#include "widgets/feather.h"
#include "widgets/tiles.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace {
// A centred row of fixed-size items.
QWidget *row(const QList<QWidget *> &items, int spacing)
{
    auto *w = new QWidget;
    auto *layout = new QHBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addStretch(1);
    for (QWidget *item : items)
        layout->addWidget(item, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    return w;
}
}

// The column is built before the base class exists, which is why build is static and can touch no
// member.
AuthorBox::AuthorBox(const Post &post, ThemeProvider *theme, QWidget *parent)
    : BoxContainer(build(post, theme), theme, parent)
{
    setObjectName(QStringLiteral("authorBox"));
}

QList<QWidget *> AuthorBox::build(const Post &post, ThemeProvider *theme)
{
    QList<QWidget *> column;

    auto *feather = new xFeather(theme->palette().text, 15);
    // The feather keeps the colour it was given, so each theme change has to hand it the new one.
    QObject::connect(theme, &ThemeProvider::changed, feather, [feather, theme] { feather->setColor(theme->palette().text); });
    QLabel *by = theme->getText(QCoreApplication::translate("ComponentAuthorBox", "BY"), QStringLiteral("p"), {.lineHeight = 1.25});
    by->setWordWrap(false);
    column << row({feather, by}, 5);

    if (post.author.userNicename == QLatin1String("not-found")) {
        QLabel *unknown = theme->getText(QCoreApplication::translate("ComponentAuthorBox", "Unknown Author"), QStringLiteral("p"),
                                         {.align = Qt::AlignHCenter});
        unknown->setObjectName(QStringLiteral("authorName"));
        column << unknown;
    } else {
        QLabel *name = theme->getText(post.author.displayName, QStringLiteral("h3"),
                                      {.align = Qt::AlignHCenter, .fontWeight = QFont::Bold});
        InkOptions options;
        options.margin = QMargins(0, 10, 0, 0);
        // A copy, because the tap can come long after the reference to the post has ended.
        const Author author = post.author;
        // Made without a tap handler at first: the handler needs the ink itself as its context.
        auto *ink = new xInk(theme, name, {}, options);
        ink->setOnTap([ink, author] { xRoute::author(ink, author); });
        ink->setObjectName(QStringLiteral("authorName"));
        column << row({ink}, 0);
    }

    // Links of up to two characters count as none.
    if (post.originalContentLink.size() > 2) {
        QLabel *text = theme->getText(QCoreApplication::translate("ComponentAuthorBox", "Original Content Link"), QStringLiteral("p2"));
        text->setWordWrap(false);
        const QString link = post.originalContentLink;
        auto *ink = new xInk(theme, text, [link] { Util::launchURLInOS(link); });
        ink->setObjectName(QStringLiteral("originalContentLink"));
        ink->setToolTip(link);
        column << row({ink}, 0);
    }
    return column;
}
