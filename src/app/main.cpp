#include "app-cli.h"
#include "app-instance.h"
#include "app-pdf.h"
#include "app-pictures.h"
#include "base/app-version.h"
#include "routes.h"
#include "shell/language.h"
#include "shell/links.h"
#include "sync/boot.h"
#include "sync/net.h"
#include "velo-app.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

#include <cstdio>

#ifndef VELO_APP_ID
#error "VELO_APP_ID (the reverse-domain id of the menu entry) must be defined by the build"
#endif

int main(int argc, char *argv[])
{
    QCoreApplication::setOrganizationName(QStringLiteral("velorin"));
    QCoreApplication::setApplicationName(QStringLiteral("velorin"));
    QCoreApplication::setApplicationVersion(AppVersion::version());

    // --help and --version answer without a display (a terminal over ssh, a build
    // machine): they never need the window toolkit.
    if (AppCli::asksForInfoOnly(argc, argv)) {
        QCoreApplication info(argc, argv);
        QCommandLineParser parser;
        AppCli::setUp(parser);
        AppPdf::addOption(parser);
        parser.process(info); // prints and exits
        return 0;
    }

    // A PDF of a post: no window, no second instance handing over, no sync.
    if (AppPdf::asked(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication pdf(argc, argv);
        Language::applyStored();
        return AppPdf::run(QApplication::arguments());
    }

    // The toolkit first: the boot task uses the preference store and the window at once.
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(VELO_APP_ID));
    // The chosen language before any text is made.
    Language::applyStored();
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(VELO_APP_ID),
                                                 QIcon(QStringLiteral(":/images/app-icon.svg"))));
    QCommandLineParser parser;
    AppCli::setUp(parser);
    parser.process(app);
    if (const QString problem = AppCli::applySiteAddress(parser); !problem.isEmpty()) {
        std::fprintf(stderr, "velorin: %s\n", qUtf8Printable(problem));
        return 2;
    }
    const AppCli::LaunchTarget target = AppCli::classify(parser.positionalArguments());
    if (target.kind == AppCli::LaunchTarget::Kind::Invalid)
        std::fprintf(stderr, "%s\n", qUtf8Printable(target.problem));

    // One window per user: a running one takes the request and this start ends.
    AppInstance instance;
    switch (instance.start(AppCli::handOverText(target))) {
    case AppInstance::Role::HandedOver:
        return 0;
    case AppInstance::Role::NoAnswer:
        std::fprintf(stderr, "velorin is already running but its window does not answer.\n");
        return 1;
    case AppInstance::Role::Primary:
        break;
    }

    // The root exists before the boot task so that the task can size it and put
    // it in full screen (desktop); a phone build shows it here. The appearance and
    // bookmark states are made by the root when its first screen needs them, kept
    // for the run, and handed to every screen (AppRoutes::install).
    // The PDF of a post opens through the same guarded opener as every other link.
    Net::setUrlOpener([](QString address) { Util::launchURLInOS(address); });

    VeloApp::startOpeningStores();
    AppPictures::keeper(); // before the first app bar, which shows its indicator
    AppRoutes::install();
    VeloApp root;
    QObject::connect(&instance, &AppInstance::requested, &root, [&root](const QString &argument) {
        root.bringToFront();
        // The other start checked it, but anything may write to the socket.
        AppCli::openHandedOver(&root, AppCli::classifyArgument(argument));
    });
    Util::appBoot(&root); // not awaited: nothing in start-up waits
    root.show();
    AppPictures::startAtLaunch(&root); // a download under way goes on
    AppCli::open(&root, target); // the post asked for, on top of the home screen
    return app.exec();
}
