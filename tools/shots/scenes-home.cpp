// Scenes of the home screen: the card grid in one and three columns, light and
// dark blue, and the open drawer.
#include "scenes.h"

#include "browse/page-home.h"
#include "pictures/network-image.h"
#include "shell/loading-scaffold.h"
#include "theme/theme-provider.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
// A painted stand-in for a post's picture: a soft landscape whose colours come
// from the address, so each post keeps its own picture across scenes.
QPixmap standIn(const QString &url)
{
    // One hash drives the whole picture. A hash of 1000 gives a sky hue of 280, a ground hue of 2,
    // a disc centred at x = 560 + 20 and a first curve point at y = 240 + 40. The remainders keep
    // the shapes inside the picture whatever the hash.
    const size_t h = qHash(url);
    const QColor sky = QColor::fromHsv(int(h % 360), 70, 235);
    const QColor ground = QColor::fromHsv(int((h / 360) % 360), 120, 150);
    QPixmap pixmap(800, 450);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 450);
    g.setColorAt(0, sky.lighter(115));
    g.setColorAt(1, sky.darker(105));
    p.fillRect(pixmap.rect(), g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 230, 200));
    p.drawEllipse(QPointF(560 + double(h % 140), 130), 48, 48);
    QPainterPath hills;
    hills.moveTo(0, 330);
    hills.cubicTo(200, 240 + double(h % 60), 420, 380, 800, 280);
    // The curve is led down to both bottom corners, so the fill covers all the ground beneath it.
    hills.lineTo(800, 450);
    hills.lineTo(0, 450);
    p.setBrush(ground);
    p.drawPath(hills);
    return pixmap;
}

// The app bar is tested along with loading, so a page that isn't loading but has no bar yet isn't
// taken as finished.
bool homeReady(QWidget *content)
{
    auto *home = static_cast<MyHomePage *>(content);
    return home->scaffold()->appBar() && !home->isLoading();
}

// The picture source is set before the page exists, so that even its first cards get painted
// pictures and nothing is fetched.
QWidget *buildHome(ThemeProvider *theme)
{
    NetworkImage::setPictureSource(standIn);
    return new MyHomePage(theme);
}

Scene homeScene(const QString &name, const QString &theme, QSize size)
{
    Scene scene;
    scene.name = name;
    scene.theme = theme;
    scene.size = size;
    scene.build = buildHome;
    scene.ready = homeReady;
    return scene;
}
} // namespace

// The grid scenes differ only in theme and width: 480 gives one column, 1100 gives three.
void registerHomeScenes(QList<Scene> &scenes)
{
    scenes << homeScene(QStringLiteral("home-light-1col"), QStringLiteral("LIGHT"), {480, 900});
    scenes << homeScene(QStringLiteral("home-light-3col"), QStringLiteral("LIGHT"), {1100, 900});
    scenes << homeScene(QStringLiteral("home-darkblue-1col"), QStringLiteral("DARK BLUE"), {480, 900});
    scenes << homeScene(QStringLiteral("home-darkblue-3col"), QStringLiteral("DARK BLUE"), {1100, 900});
    Scene drawer = homeScene(QStringLiteral("drawer-light"), QStringLiteral("LIGHT"), {480, 900});
    drawer.prepare = [](QWidget *content) { static_cast<MyHomePage *>(content)->scaffold()->openDrawer(); };
    scenes << drawer;
    // The copy keeps the size, the build and the step that opens the drawer; only name and theme
    // change.
    Scene drawerDark = drawer;
    drawerDark.name = QStringLiteral("drawer-darkblue");
    drawerDark.theme = QStringLiteral("DARK BLUE");
    scenes << drawerDark;
    Scene jump = homeScene(QStringLiteral("jump-dialog-light"), QStringLiteral("LIGHT"), {480, 900});
    // The step receives just the content, so the theme is taken from the shared provider.
    jump.prepare = [](QWidget *content) { xUI::openJumpModal(content, ThemeProvider::of()); };
    scenes << jump;
}
