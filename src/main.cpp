#include "helper/util.h"
#include "velo-app.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("velorin"));
    QApplication::setApplicationName(QStringLiteral("velorin"));
    VeloApp root;
    root.show();
    Util::appBoot(&root); // not awaited: the window is up at once
    return app.exec();
}
