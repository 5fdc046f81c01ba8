/*
 * Answers platform questions from one name: the one compiled in, unless the current Environment
 * holds another. The flags and both texts go through name(), so an override steers them together.
 */
#include "settings/os-specific.h"

#include "settings/deployment.h"
#include "settings/environment.h"

#include <QCoreApplication>
#include <QHash>
#include <QSysInfo>

namespace {


QString platformName()
{
#if defined(Q_OS_ANDROID)
    return QStringLiteral("android");
#elif defined(Q_OS_IOS)
    return QStringLiteral("ios");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#elif defined(Q_OS_WIN)
    return QStringLiteral("windows");
#else
    // Any target not matched above, such as a BSD, also reports "linux".
    return QStringLiteral("linux");
#endif
}

const QString kAndroid = QStringLiteral("android");

} // namespace

QString OS::name()
{
    // Only the compiled name is cached; the override is read on each call, so setting or emptying
    // it takes effect at once.
    static const QString real = platformName();
    const QString &name = Environment::current().osName;
    return name.isEmpty() ? real : name;
}

void OS::setNameForTests(const QString &name)
{
    Environment::current().osName = name;
}

bool OS::isLinux() { return name() == QLatin1String("linux"); }
bool OS::isWindows() { return name() == QLatin1String("windows"); }
bool OS::isIOS() { return name() == QLatin1String("ios"); }

bool OS::isDesktop()
{
    // An override outside these three names, even a misspelt one, counts as not desktop.
    const QString n = name();
    return n == QLatin1String("linux") || n == QLatin1String("windows") || n == QLatin1String("macos");
}

QString OS::updateUrl()
{
    if (name() == kAndroid)
        return Const::storeUrl();
    // iOS comes here too, along with the desktops. The slash is added here because siteAddress()
    // ends without one.
    return Const::siteAddress() + QStringLiteral("/download");
}

QString OS::shareText()
{
    // The link is joined on after translate(), so a translation cannot change it.
    if (name() == kAndroid)
        return QCoreApplication::translate("OS", "ভেলোরিন মোবাইল এপ\n\nPlay Store Link: ") + Const::siteAddress() +
            QStringLiteral("/playstore");
    return QCoreApplication::translate("OS", "ভেলোরিন এপ\n\nDownload Link: ") + Const::siteAddress() + QStringLiteral("/download");
}
