#include "helper/net.h"
#include "helper/util.h"
#include "routes.h"
#include "velo-app.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The toolkit first: the boot task uses the preference store and the window at once.
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("velorin"));
    QApplication::setApplicationName(QStringLiteral("velorin"));

    // The root exists before the boot task so that the task can size it and put
    // it in full screen (desktop); a phone build shows it here. The appearance and bookmark states are created by
    // their first user (ThemeProvider::of, BookmarkProvider::of) and kept for the run.
    // The PDF of a post opens through the same guarded opener as every other link.
    Net::setUrlOpener([](QString address) { Util::launchURLInOS(address); });

    AppRoutes::install();
    VeloApp root;
    Util::appBoot(&root); // not awaited: nothing in start-up waits
    root.show();
    return app.exec();
}
