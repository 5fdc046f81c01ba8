#include "app-pictures.h"

#include "pictures/network-image.h"
#include "pictures/picture-download-indicator.h"
#include "pictures/picture-keeper.h"
#include "pictures/picture-store.h"
#include "shell/after-paint.h"
#include "shell/app-bar.h"
#include "sync/sync-check.h"
#include "theme/theme-provider.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace {
std::unique_ptr<PictureStore> g_store;
QPointer<PictureKeeper> g_keeper;
} // namespace

PictureKeeper *AppPictures::keeper()
{
    if (g_keeper)
        return g_keeper;
    g_store = std::make_unique<PictureStore>(PictureStore::defaultFolder(), PictureStore::defaultIndexPath());
    g_keeper = new PictureKeeper(g_store.get(), nullptr, QCoreApplication::instance());
    NetworkImage::setKeptPictures(g_store.get());
    // One fetcher for every reader of pictures: the same limits, hosts and cache.
    NetworkImage::setFetcher(g_keeper->fetcher());
    QObject::connect(g_keeper, &PictureKeeper::pictureKept, g_keeper, &NetworkImage::pictureKept);
    // After a sync the pictures of new and changed posts follow, and those no post
    // refers to any more go.
    SyncCheck::setFinishedListener([](const SyncOutcome &outcome) {
        if (outcome.ok() && g_keeper)
            g_keeper->afterSync();
    });
    Util::setAppBarExtra([](ThemeProvider *theme) -> QWidget * {
        return g_keeper ? new PictureDownloadIndicator(theme, g_keeper) : nullptr;
    });
    return g_keeper;
}

void AppPictures::startAtLaunch(QWidget *root)
{
    PictureKeeper *k = keeper();
    // Well after the first page: its own pictures and the update check come first.
    xUI::afterNextPaint(root, [k = QPointer<PictureKeeper>(k)] {
        QTimer::singleShot(1000, k, [k] {
            if (k)
                k->startAtLaunch();
        });
    });
}

void AppPictures::reset()
{
    NetworkImage::setKeptPictures(nullptr);
    NetworkImage::setFetcher(nullptr);
    SyncCheck::setFinishedListener({});
    Util::setAppBarExtra({});
    delete g_keeper.data();
    g_keeper = nullptr;
    g_store.reset();
}
