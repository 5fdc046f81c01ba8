// Scenes of the reading screen: a long post in the light, dark and dark blue
// themes (top, and further down in the body), and the add-to-folder panel.
#include "scenes.h"

#include "bookmarks/bookmark-provider.h"
#include "bookmarks/component-add-bookmark.h"
#include "bookmarks/folders.h"
#include "catalogue/lookups.h"
#include "highlights/highlight-provider.h"
#include "pictures/network-image.h"
#include "reading/page-single.h"
#include "reading/post-content.h"
#include "test-env.h"
#include "theme/theme-provider.h"

#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace {
constexpr qint64 kLongPost = 1360; // the longest body of the asset
constexpr qint64 kFiledPost = 182; // one of the demo folders' posts

// A painted stand-in for a picture: diagonal bands in colours taken from the
// address, so that nothing is fetched.
QPixmap bands(const QString &url)
{
    const size_t h = qHash(url);
    QPixmap pixmap(900, 600);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(pixmap.rect(), QColor::fromHsv(int(h % 360), 60, 225));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        p.setBrush(QColor::fromHsv(int((h / 7 + i * 23) % 360), 90, 200 - i * 18));
        p.drawPolygon(QPolygonF{QPointF(-200 + i * 190, 600), QPointF(120 + i * 190, 0), QPointF(260 + i * 190, 0),
                                QPointF(-60 + i * 190, 600)});
    }
    return pixmap;
}

QWidget *readingScreen(ThemeProvider *theme, qint64 id)
{
    NetworkImage::setPictureSource(bands);
    const std::optional<Post> post = await(Methods::getSingleByID(id));
    return new PageSingle(post.value_or(Post{}), theme, BookmarkProvider::of(), HighlightProvider::of());
}

Scene single(const QString &name, const QString &theme, int scrollTo = 0)
{
    Scene scene;
    scene.name = name;
    scene.theme = theme;
    scene.size = {600, 1000};
    scene.build = [](ThemeProvider *t) { return readingScreen(t, kLongPost); };
    scene.ready = [](QWidget *content) { return content->findChild<QWidget *>(QStringLiteral("nextPost")) != nullptr; };
    if (scrollTo != 0) {
        scene.prepare = [scrollTo](QWidget *content) {
            QScrollBar *bar = static_cast<PageSingle *>(content)->scrollArea()->verticalScrollBar();
            bar->setValue(scrollTo > 0 ? scrollTo : bar->maximum()); // below 0: the end
        };
    }
    return scene;
}
} // namespace

void registerSingleScenes(QList<Scene> &scenes)
{
    scenes << single(QStringLiteral("single-light"), QStringLiteral("LIGHT"));
    scenes << single(QStringLiteral("single-dark"), QStringLiteral("DARK"));
    scenes << single(QStringLiteral("single-darkblue"), QStringLiteral("DARK BLUE"));
    scenes << single(QStringLiteral("single-body-light"), QStringLiteral("LIGHT"), 1400);
    scenes << single(QStringLiteral("single-body-darkblue"), QStringLiteral("DARK BLUE"), 1400);
    Scene end = single(QStringLiteral("single-end-light"), QStringLiteral("LIGHT"), -1);
    // The end needs the whole body in place.
    end.ready = [](QWidget *content) {
        auto *column = content->findChild<PostContentColumn *>();
        return column && column->isComplete() && content->findChild<QWidget *>(QStringLiteral("nextPost"));
    };
    scenes << end;

    // The palettes for low vision and for long reading.
    scenes << single(QStringLiteral("single-highcontrast"), QStringLiteral("HIGH CONTRAST"));
    scenes << single(QStringLiteral("single-highcontrast-dark"), QStringLiteral("HIGH CONTRAST DARK"));
    scenes << single(QStringLiteral("single-sepia"), QStringLiteral("SEPIA"), 1400);
    // A page of the reader's own: wide, justified, airy, in a wide window.
    Scene page = single(QStringLiteral("single-page-wide-justified-sepia"), QStringLiteral("SEPIA"), 1400);
    page.size = {1100, 1000};
    page.build = [](ThemeProvider *t) {
        await(t->changeColumnWidth(QStringLiteral("wide")));
        await(t->changeJustify(true));
        await(t->changeLineSpacing(1.8));
        await(t->changeParagraphSpacing(QStringLiteral("airy")));
        return readingScreen(t, kLongPost);
    };
    scenes << page;

    Scene panel;
    panel.name = QStringLiteral("add-bookmark-panel-light");
    panel.size = {600, 1000};
    panel.build = [](ThemeProvider *t) {
        if (await(Folder::getAll()).isEmpty())
            await(Folder::insertDemoFolders());
        return readingScreen(t, kFiledPost);
    };
    panel.ready = [](QWidget *content) {
        auto *column = content->findChild<PostContentColumn *>();
        return column && column->isComplete();
    };
    panel.prepare = [](QWidget *content) {
        auto *page = static_cast<PageSingle *>(content);
        QPointer<AddBookmarkPanel> open = PageSingle::_bookmark(page, ThemeProvider::of(), BookmarkProvider::of(), page->post());
        waitUntil([open] { return !open || open->findChild<ComponentAddBookmark *>(); }, 10000);
    };
    scenes << panel;
    Scene panelDark = panel;
    panelDark.name = QStringLiteral("add-bookmark-panel-darkblue");
    panelDark.theme = QStringLiteral("DARK BLUE");
    scenes << panelDark;
}
