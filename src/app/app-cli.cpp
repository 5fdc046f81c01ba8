/*
 * Turns command-line text into a LaunchTarget and opens the post it names. classify() passes a
 * lone argument to classifyArgument(), which tests length, blankness, digits, the bare site
 * address and the link patterns in that order. A target then goes one of two ways: handOverText()
 * turns it back into text for a running window, or open() and openHandedOver() run openTarget(),
 * which looks the post up and shows it. setUp() has to register the options, and the parser has to
 * parse, before applySiteAddress() reads them.
 */
#include "app-cli.h"

#include "base/log.h"
#include "base/notifier.h"
#include "catalogue/lookups.h"
#include "catalogue/site-links.h"
#include "settings/const.h"
#include "shell/router.h"
#include "velo-app.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cstring>

namespace {

using Kind = AppCli::LaunchTarget::Kind;

// The argument as it may be shown in a message: short, one line, no control
// characters that could steer the terminal.
QString shownArgument(const QString &argument)
{
    constexpr int kShown = 60;
    QString shown = argument.left(kShown);
    for (QChar &c : shown) {
        // Newlines and escapes are control characters; direction overrides such as U+202E are
        // format characters. Both would disturb the one-line message.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = u'?';
    }
    // Measured on the full argument: 60 characters are shown as they are, 61 become the first 60
    // and an ellipsis.
    if (argument.size() > kShown)
        shown += QStringLiteral("…");
    return shown;
}

AppCli::LaunchTarget invalid(const QString &problem)
{
    AppCli::LaunchTarget target;
    target.kind = Kind::Invalid;
    target.problem = problem;
    return target;
}

bool matchesWhole(const QRegularExpression &re, const QString &text)
{
    // match() accepts a hit anywhere in the text, so both ends are compared; a pattern that covers
    // only part of the argument does not count.
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() && m.capturedStart() == 0 && m.capturedEnd() == text.size();
}

bool isSiteRoot(const QString &text)
{
    for (const QString &scheme : {QStringLiteral("http://"), QStringLiteral("https://")}) {
        // Exact comparison, with or without one closing slash. An address with a path or query is
        // not the root and goes on to the link patterns.
        const QString root = scheme + Const::siteHost();
        if (text == root || text == root + QLatin1Char('/'))
            return true;
    }
    return false;
}

} // namespace

void AppCli::setUp(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("ভেলোরিন: an offline reader for Bengali writing.\n" // not shown
                       "With a post number or a link to a post of %1, that post opens on top of the "
                       "home screen. When the app is already running, its window comes to the front "
                       "and opens the post.")
            .arg(Const::siteHost()));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(
        QStringLiteral("site-address"),
        QStringLiteral("Fetch from this site address instead of %1 (the content sync, the update check and the "
                       "site's pictures), for example a local copy of the site: http://127.0.0.1:8765. The "
                       "environment variable %2 does the same; the option wins.")
            .arg(Const::siteAddress(), QString::fromLatin1(Const::SITE_ADDRESS_VARIABLE)),
        QStringLiteral("URL")));
    // The parser itself does not limit how many positional arguments come in; classify() refuses
    // more than one.
    parser.addPositionalArgument(QStringLiteral("post"),
                                 QStringLiteral("A post number (such as 123) or a site link (such as %1/id/123).")
                                     .arg(QStringLiteral("https://") + Const::siteHost()),
                                 QStringLiteral("[post]"));
}

QString AppCli::applySiteAddress(const QCommandLineParser &parser)
{
    QString address = parser.value(QStringLiteral("site-address"));
    QString from = QStringLiteral("--site-address");
    // Decided by whether the option was given, not by its value: an empty --site-address still
    // keeps the environment variable from being read, and the default address stays.
    if (!parser.isSet(QStringLiteral("site-address"))) {
        address = qEnvironmentVariable(Const::SITE_ADDRESS_VARIABLE);
        from = QString::fromLatin1(Const::SITE_ADDRESS_VARIABLE);
    }
    if (address.trimmed().isEmpty())
        return {};
    const QString problem = Const::setRunTimeSiteAddress(address);
    if (problem.isEmpty())
        return {};
    // `from` names the source the bad value came from, so the user knows whether to correct the
    // option or the variable.
    return from + QStringLiteral(" \"") + shownArgument(address) + QStringLiteral("\": ") + problem + QLatin1Char('.');
}

bool AppCli::asksForInfoOnly(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        // After "--" everything is positional, so a later "--help" is an ordinary argument there.
        if (std::strcmp(arg, "--") == 0)
            return false;
        for (const char *info : {"-h", "--help", "-?", "--help-all", "-v", "--version"}) {
            if (std::strcmp(arg, info) == 0)
                return true;
        }
    }
    return false;
}

AppCli::LaunchTarget AppCli::classify(const QStringList &positional)
{
    if (positional.isEmpty())
        return {};
    // Several arguments open nothing, rather than the first one being picked.
    if (positional.size() > 1)
        return invalid(QStringLiteral("velorin takes one post number or site link, not %1 arguments; "
                                      "opening the home screen.")
                           .arg(positional.size()));
    return classifyArgument(positional.first());
}

AppCli::LaunchTarget AppCli::classifyArgument(const QString &argument)
{
    // Measured before trimming, so surrounding spaces count. The limit also bounds the hand-over:
    // AppInstance sizes its request buffer as 64 + 9 * 2048 = 18496 bytes, so raising it raises
    // that too.
    if (argument.size() > kMaxArgumentLength)
        return invalid(QStringLiteral("The argument is too long (%1 characters) to be a post number or a site "
                                      "link; opening the home screen.")
                           .arg(argument.size()));
    const QString text = argument.trimmed();
    // Has to come before the digit test, because all_of is true for an empty text and a blank
    // argument would end up Invalid instead of None.
    if (text.isEmpty())
        return {};
    // ASCII digits only; Bengali digits fail here and are then tried as a link.
    const bool digitsOnly = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (digitsOnly) {
        bool ok = false;
        const qint64 id = text.toLongLong(&ok);
        // A number beyond 64 bits, such as 9223372036854775808, fails the conversion and drops
        // past the other branches to the Invalid result at the end.
        if (ok) {
            LaunchTarget target;
            target.kind = Kind::PostId;
            target.id = id;
            return target;
        }
    } else if (isSiteRoot(text)) {
        return {};
    } else if (matchesWhole(Util::regexUrlVeloID(), text) || matchesWhole(Util::regexUrlVeloSlug(), text)) {
        LaunchTarget target;
        target.kind = Kind::SiteLink;
        target.link = text;
        return target;
    }
    return invalid(QStringLiteral("\"%1\" is neither a post number nor a link to a post of %2; opening the "
                                  "home screen.")
                       .arg(shownArgument(argument), Const::siteHost()));
}

QString AppCli::handOverText(const LaunchTarget &target)
{
    switch (target.kind) {
    case Kind::PostId:
        // Written from the parsed number, so "00123" is handed over as "123".
        return QString::number(target.id);
    case Kind::SiteLink:
        return target.link;
    case Kind::None:
    case Kind::Invalid:
        break;
    }
    // Empty text makes AppInstance send a plain "show" request, which asks for no post.
    return {};
}

namespace {
// Dynamic property set on a screen that a hand-over opened. The mark lives on the widget, so it
// goes when the screen does and needs no separate list.
const char *const kHandedOver = "velorinHandedOver";

QCoro::Task<> openTarget(QWidget *window, AppCli::LaunchTarget target, bool handedOver);
} // namespace

QCoro::Task<> AppCli::open(QWidget *window, LaunchTarget target)
{
    return openTarget(window, std::move(target), false);
}

QCoro::Task<> AppCli::openHandedOver(QWidget *window, LaunchTarget target)
{
    return openTarget(window, std::move(target), true);
}

namespace {
QCoro::Task<> openTarget(QWidget *window, AppCli::LaunchTarget target, bool handedOver)
{
    using AppCli::handOverText;
    // None and Invalid stop here; the code below treats whatever is not a PostId as a link.
    if (target.kind != Kind::PostId && target.kind != Kind::SiteLink)
        co_return;
    // The lookup suspends this coroutine, and the window may be destroyed meanwhile. The raw
    // pointer would not show that; the QPointer becomes null.
    const QPointer<QWidget> guard(window);
    std::optional<Post> post;
    try {
        if (target.kind == Kind::PostId) {
            auto lookup = Methods::getSingleByID(target.id);
            post = co_await std::move(lookup);
        } else {
            auto lookup = Util::_veloPostFromUrl(target.link);
            post = co_await std::move(lookup);
        }
    } catch (const std::exception &e) {
        // A link with a broken post number, or a failed lookup: nothing to open.
        Log::print(QCoreApplication::translate("AppCli", "Could not open ") + Log::printable(handOverText(target)) + QStringLiteral(": ") +
                   Log::printable(QString::fromUtf8(e.what())));
    }
    if (!guard)
        co_return;
    if (!post) {
        VELO_DEBUG << "command line: no post for" << Log::printable(handOverText(target));
        Notify::notice(QCoreApplication::translate("AppCli", "Not found!"));
        co_return;
    }
    VELO_DEBUG << "command line: showing post" << post->ID;
    auto *root = qobject_cast<VeloApp *>(guard.data());
    // Null when the window is not a VeloApp; the post is still shown, but no screen is popped or
    // marked.
    Navigator *nav = root ? root->navigator() : nullptr;
    if (handedOver && nav) {
        // Runs only once the new post is found, so a failed request leaves the old screen alone.
        // With home and a marked A, a request for B removes A and gives home, B. If the user
        // opened C above A, the unmarked C ends the loop and B goes on top of it.
        while (nav->canPop() && nav->currentWidget() && nav->currentWidget()->property(kHandedOver).toBool())
            nav->pop();
    }
    QWidget *below = nav ? nav->currentWidget() : nullptr;
    QCoro::Task<> shown = xRoute::single(guard.data(), *post);
    // `below` was taken after the popping and before the call, so a different widget on top is the
    // screen just opened. If nothing changed, marking would tag a screen the user opened, and the
    // next hand-over would close it.
    if (handedOver && nav && nav->currentWidget() && nav->currentWidget() != below)
        nav->currentWidget()->setProperty(kHandedOver, true);
    // Awaited only after the marking, so the mark does not wait for the rest of the task; `post`
    // stays alive in this frame until it ends.
    co_await std::move(shown);
}
} // namespace
