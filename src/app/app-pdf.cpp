/*
 * Writes one post to a PDF file from the command line and reports the outcome as an exit status.
 * asked() recognises such a run from the raw arguments, and run() then parses them with a parser
 * of its own, waits for the lookup, and prints with the theme and the kept pictures. Each failure
 * leaves through fail(), which pairs one line on standard error with the status.
 */
#include "app-pdf.h"

#include "app-cli.h"
#include "catalogue/lookups.h"
#include "catalogue/site-links.h"
#include "pictures/network-image.h"
#include "pictures/picture-store.h"
#include "reading/post-print.h"
#include "theme/theme-provider.h"

#include <QCommandLineParser>
#include <QCoroTask>
#include <QDir>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <exception>

namespace {
// Used both to register the option and to read its value. asked() spells out "--pdf" by itself, so
// a new name has to be changed there too.
const QString kOption = QStringLiteral("pdf");

int fail(int status, const QString &message)
{
    std::fprintf(stderr, "velorin: %s\n", qUtf8Printable(message));
    return status;
}

// Takes anything but a PostId as a link, so the caller must have refused None and Invalid first.
// The target is passed by value, which keeps it alive in the coroutine while the lookup is
// suspended.
QCoro::Task<std::optional<Post>> lookUp(AppCli::LaunchTarget target)
{
    if (target.kind == AppCli::LaunchTarget::Kind::PostId)
        co_return co_await Methods::getSingleByID(target.id);
    co_return co_await Util::_veloPostFromUrl(target.link);
}
} // namespace

bool AppPdf::asked(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (std::strcmp(arg, "--") == 0)
            return false;
        // Covers both "--pdf 123 out.pdf" and "--pdf=123 out.pdf". The six compared characters
        // include the "=", so "--pdfx" does not match.
        if (std::strcmp(arg, "--pdf") == 0 || std::strncmp(arg, "--pdf=", 6) == 0)
            return true;
    }
    return false;
}

void AppPdf::addOption(QCommandLineParser &parser)
{
    parser.addOption(QCommandLineOption(
        kOption,
        QStringLiteral("Writes the PDF of post POST (a number or a site link) to FILE and exits, without a "
                       "window: velorin --pdf POST FILE. Exit status 0 when written, 1 for a bad command line, "
                       "2 when there is no such post, 3 when FILE cannot be written."),
        QStringLiteral("POST")));
}

int AppPdf::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    addOption(parser);
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("Where the PDF goes."));
    // parse() reports errors back, where process() would end the program with its own status. It
    // skips the first entry, so `arguments` must begin with the program name.
    if (!parser.parse(arguments))
        return fail(BadArguments, parser.errorText());
    const QStringList files = parser.positionalArguments();
    // POST is consumed as the option's value, so "--pdf 123 out.pdf" leaves exactly one positional
    // argument, the file.
    if (files.size() != 1)
        return fail(BadArguments, QStringLiteral("usage: velorin --pdf POST FILE"));
    const AppCli::LaunchTarget target = AppCli::classifyArgument(parser.value(kOption));
    // A blank POST or the bare site address gives None, which means the home screen elsewhere but
    // names no post to print. The message is written here because the texts in target.problem
    // speak of opening the home screen.
    if (target.kind != AppCli::LaunchTarget::Kind::PostId && target.kind != AppCli::LaunchTarget::Kind::SiteLink)
        return fail(BadArguments, QStringLiteral("\"%1\" is neither a post number nor a link to a post")
                                      .arg(parser.value(kOption).left(60)));
    std::optional<Post> post;
    try {
        // Runs an event loop until the lookup ends and rethrows what it threw, so a failed lookup
        // and an empty result both end as NoSuchPost.
        post = QCoro::waitFor(lookUp(target));
    } catch (const std::exception &e) {
        return fail(NoSuchPost, QStringLiteral("cannot look up post %1: %2")
                                    .arg(AppCli::handOverText(target), QString::fromUtf8(e.what())));
    }
    if (!post)
        return fail(NoSuchPost, QStringLiteral("no post %1").arg(AppCli::handOverText(target)));
    // The reader's fonts, size and page, as the reading screen shows them.
    ThemeProvider theme;
    // The pictures kept for reading offline are printed, as in the window.
    PictureStore kept(PictureStore::defaultFolder(), PictureStore::defaultIndexPath());
    NetworkImage::setKeptPictures(&kept);
    const QString problem = PostPrint::savePdf(*post, theme, files.first());
    // `kept` is local while the pointer to it is shared, so it is cleared before any return; a
    // return added above this line must clear it as well.
    NetworkImage::setKeptPictures(nullptr);
    if (!problem.isEmpty())
        return fail(NotWritten, problem);
    return Written;
}
