#pragma once

// The command line: what a start was asked to open, and opening it.

#include <QCoroTask>
#include <QString>
#include <QStringList>

class QCommandLineParser;
class QWidget;

// The command line: --help, --version and one optional argument naming a post,
// either by number or by a site link in one of the forms the app opens.
namespace AppCli {

struct LaunchTarget {
    enum class Kind {
        None,     // nothing asked: the home screen
        PostId,   // a post number
        SiteLink, // a link to a post of the site
        Invalid,  // something else; `problem` says what
    };
    Kind kind = Kind::None;
    qint64 id = 0;
    QString link;
    QString problem;
};

// The longest argument looked at; anything longer is refused unread.
inline constexpr int kMaxArgumentLength = 2048;

// Sets up the options and the positional argument (and the description --help shows).
void setUp(QCommandLineParser &parser);
// Takes --site-address (or the environment variable named in --help) as the address
// to fetch from; returns what is wrong with it (empty when fine or not given).
QString applySiteAddress(const QCommandLineParser &parser);
// True when the raw arguments ask only for --help or --version, which need no display.
bool asksForInfoOnly(int argc, char *argv[]);

// What the positional arguments ask to open.
LaunchTarget classify(const QStringList &positional);
LaunchTarget classifyArgument(const QString &argument);

// The argument to hand to a running window: the original text of a post
// number or site link, empty for anything else.
QString handOverText(const LaunchTarget &target);

// Opens what was asked on top of the screens of `window`: a post that does not
// exist shows the notice "Not found!"; None and Invalid open nothing.
QCoro::Task<> open(QWidget *window, LaunchTarget target);
// The same for a request handed over by a later start: a screen that an
// earlier hand-over opened and that is still on top gives way to the new one,
// so any number of hand-overs keeps one such screen, not a stack of them.
QCoro::Task<> openHandedOver(QWidget *window, LaunchTarget target);
}
