#pragma once

// velorin --pdf POST FILE: a post's PDF written without a window.

class QCommandLineParser;
#include <QStringList>

namespace AppPdf {

// Exit statuses of a --pdf run.
enum Status { Written = 0, BadArguments = 1, NoSuchPost = 2, NotWritten = 3 };

// True when the raw arguments ask for a PDF (before any "--").
bool asked(int argc, char *argv[]);
// Lists --pdf among the options --help shows.
void addOption(QCommandLineParser &parser);
// Looks the post up (a number, or a link to a post of the site) and writes
// its PDF with the reader's fonts and page settings; on failure one line on
// standard error. Needs a QGuiApplication and no window.
int run(const QStringList &arguments);
}
