#pragma once

// PostPrint: a post on paper, through the print dialog or as a PDF file.

#include "catalogue/post.h"

#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class QFileDialog;
class QPaintDevice;
class QPrinter;
class QPrintDialog;
class QTextDocument;
class QWidget;
class ThemeProvider;

// A post set for paper: its title, writer and date, the body with the
// pictures that are at hand (kept, or loaded before; nothing is fetched), in
// the reader's fonts, size and page settings, dark on white whatever the
// theme. Every page ends with the post's short link and its number.
namespace PostPrint {

// Where the text goes on an A4 page (or a printer's page), in 1/96 inch.
inline constexpr double kMargin = 64;
inline constexpr double kFooter = 40;
// A paragraph is laid out in pieces of at most this many characters.
inline constexpr int kLongestParagraph = 4000;

// Where the text goes on a page of `sheet` (1/96 inch): inside the margins,
// above the footer.
QSizeF bodySize(const QSizeF &sheet);
// The document of the post, laid out in pages for a sheet of `sheet` (1/96
// inch) on `device` (whose metrics shape the text).
std::unique_ptr<QTextDocument> document(const Post &post, const ThemeProvider &theme, const QSizeF &sheet,
                                        QPaintDevice *device);

// Called after each page is done: the pages done and the pages in all.
using Progress = std::function<void(int done, int pages)>;
// A progress that lets the window paint and answer while a post is written
// (timers and the window system; the reader's input waits).
void keepAnswering(int done, int pages);

// Writes the post's PDF to `path` (a regular file or a new name, nothing
// else); the file is replaced whole or left as it was. Empty when done, else
// what went wrong, in one line.
QString savePdf(const Post &post, const ThemeProvider &theme, const QString &path, const Progress &progress = {});
// Prints the post on a printer the print dialog has set up (a PDF file
// chosen there is written as savePdf writes it). False when the printer
// could not be started.
bool print(const Post &post, const ThemeProvider &theme, QPrinter *printer, const Progress &progress = {});

// The system print dialog for the post, over `context`'s window; printing
// starts when it is accepted. Returns the dialog (it deletes itself).
QPrintDialog *openPrintDialog(QWidget *context, const Post &post, ThemeProvider *theme);
// Asks where to keep the PDF (the documents folder, named for the post) and
// writes it; a notice says where it went or why it did not. Returns the
// dialog (it deletes itself).
QFileDialog *saveAsPdf(QWidget *context, const Post &post, ThemeProvider *theme);
// A file name for the post's PDF: its number and title, without characters
// file systems refuse.
QString pdfFileName(const Post &post);
}
