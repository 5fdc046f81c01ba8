#include "sync/boot.h"

#include "base/log.h"
#include "catalogue/search-index.h"
#include "settings/environment.h"
#include "settings/os-specific.h"
#include "settings/user-pref.h"
#include "shell/after-paint.h"
#include "storage/provisioning.h"
#include "sync/net.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSettings>
#include <QWidget>

#include <limits>

QCoro::Task<> Util::appBoot(QWidget *window)
{
    QPointer<QWidget> guard(window);
    const int launchCount = UserPref::launchCount();
    QSettings &prefs = UserPref::prefs();
    // A count at the top of its range stays there rather than wrapping round.
    prefs.setValue(QStringLiteral("launch_count"), launchCount < std::numeric_limits<int>::max() ? launchCount + 1 : launchCount);
    prefs.sync();
    makeAppFullScreen();
    if (OS::isDesktop() && guard) {
        guard->setMinimumSize(450, 750);
        guard->showFullScreen();
    }
    // Runs on by itself; its messages appear when it gets there. Its network
    // set-up waits for the window's first frame.
    xUI::afterNextPaint(qApp, [] { Net::checkUpdates(false); });
    // Built in steps on the content file's own thread; the search answers
    // without it until it is ready.
    if (Environment::current().indexSearchAtStart)
        xUI::afterNextPaint(qApp, [] { SearchIndex::prepare(); });
    VELO_DEBUG << "launchCount: " << launchCount;
    const QString dir = co_await FileUtil::dirDatabases();
    VELO_DEBUG << "dirDatabases, " << dir;
}

void Util::makeAppFullScreen()
{
    // Only phones hide their system bars; the desktop window goes full screen in appBoot.
}
