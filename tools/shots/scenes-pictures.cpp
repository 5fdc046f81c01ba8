// Scenes of the offline-pictures screen, light and dark blue: "poster" chosen, a
// third of its pictures kept and the download paused (nothing is fetched in a render).
#include "scenes.h"

#include "app-pictures.h"
#include "pictures/page-offline-pictures.h"
#include "pictures/picture-keeper.h"
#include "pictures/picture-store.h"
#include "settings/user-pref.h"
#include "test-env.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QTimer>

namespace {

// A third of the posters' pictures kept, as small stand-ins of the size a kept
// picture has on the site; the download paused.
PictureKeeper *pausedKeeper()
{
    AppPictures::reset();
    QSettings &prefs = UserPref::prefs();
    prefs.setValue(QStringLiteral("offline_picture_kinds"), QStringList{QStringLiteral("poster")});
    prefs.setValue(QStringLiteral("offline_picture_paused"), true);
    prefs.sync();
    PictureKeeper *keeper = AppPictures::keeper();
    QList<PostPictures> posts = await(keeper->scan());
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(0x3D, 0xA6, 0xFF));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    await(keeper->store()->open());
    int n = 0;
    for (const PostPictures &p : std::as_const(posts)) {
        if (p.kind != QLatin1String("poster") || n++ % 3 != 0)
            continue;
        QFile file(keeper->store()->filePathOf(p.addresses.first()));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.close();
        await(keeper->store()->recordKept(p.addresses.first(), p.kind, 380 * 1024 + n * 977));
    }
    keeper->setFreeSpaceForTests([] { return qint64(41) * 1024 * 1024 * 1024 + 300 * 1024 * 1024; });
    keeper->startAtLaunch();
    return keeper;
}

} // namespace

void registerPicturesScenes(QList<Scene> &scenes)
{
    for (const auto &[suffix, theme] : {std::pair{QStringLiteral("light"), QStringLiteral("LIGHT")},
                                        std::pair{QStringLiteral("darkblue"), QStringLiteral("DARK BLUE")}}) {
        Scene scene;
        scene.name = QStringLiteral("offline-pictures-") + suffix;
        scene.theme = theme;
        scene.size = {480, 1000};
        scene.build = [](ThemeProvider *t) -> QWidget * { return new PageOfflinePictures(t, pausedKeeper()); };
        scene.ready = [](QWidget *content) {
            auto *page = static_cast<PageOfflinePictures *>(content);
            return page->isLoaded() && AppPictures::keeper()->progress().state == PictureKeeper::State::Paused;
        };
        scenes << scene;
    }
}
