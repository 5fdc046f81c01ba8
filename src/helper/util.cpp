#include "helper/util.h"

#include "file-util/file-util.h"
#include "helper/log.h"
#include "helper/net.h"
#include "helper/os-specific.h"
#include "helper/user-pref.h"

#include <QPointer>
#include <QWidget>

QCoro::Task<> Util::appBoot(QWidget *window)
{
    QPointer<QWidget> guard(window);
    const int launchCount = UserPref::launchCount();
    QSettings &prefs = UserPref::prefs();
    prefs.setValue(QStringLiteral("launch_count"), launchCount + 1);
    prefs.sync();
    makeAppFullScreen();
    if (OS::isDesktop() && guard) {
        guard->setMinimumSize(450, 750);
        guard->showFullScreen();
    }
    Net::checkUpdates(false); // runs on by itself; its messages appear when it gets there
    VELO_DEBUG << "launchCount: " << launchCount;
    const QString dir = co_await FileUtil::dirDatabases();
    VELO_DEBUG << "dirDatabases, " << dir;
}

void Util::makeAppFullScreen()
{
    // Only phones hide their system bars; the desktop window goes full screen in appBoot.
}
