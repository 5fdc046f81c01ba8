/*
 * Lays a post out as one paged text document and paints its pages either into a PDF file or onto a
 * printer. Title, byline, pictures and body are joined into a single HTML string, set into a
 * QTextDocument whose page size is the sheet less its margins and footer; long paragraphs are then
 * cut, and each page is painted as a horizontal band of that document. Both outputs share the
 * layout and painting steps and work in the same units, so only the paint device and the scale
 * differ. While the PDF is painted, the writer asks the document's own layout where each piece of
 * text lies. The two dialogs at the end start these jobs and report through a notice.
 */
#include "reading/post-print.h"

#include "base/bengali-digits.h"
#include "base/whole-file.h"
#include "body/post-body.h"
#include "pictures/network-image.h"
#include "post/body-format.h"
#include "print/pdf-writer.h"
#include "shell/notices.h"
#include "theme/palettes.h"
#include "theme/theme-provider.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>
#include <QtMath>

#include <cmath>

namespace {

// Pictures are registered under this scheme as velo-print:0, velo-print:1 and so on, and the img
// tags refer to them by the same names.
const QString kPictureScheme = QStringLiteral("velo-print");
// How far, in document units, a page's clip reaches past its band of text at the top and at the
// bottom.
constexpr double kLineRoom = 12;

// Paper is white: the light palette's colours, whatever the screen shows.
const ColorPalette &paper()
{
    return xColor::paletteOf(QStringLiteral("LIGHT"));
}

// Starts from the reader's own HTML styles, so sizes and spacing carry over, and changes only
// their colours. A colour is replaced only where the style sets one; an element without one still
// takes its colour from its surroundings.
QString printCss(const ThemeProvider &theme)
{
    const ColorPalette &colours = paper();
    QMap<QString, HtmlStyle> styles = theme.htmlStyles();
    for (auto it = styles.begin(); it != styles.end(); ++it) {
        HtmlStyle &style = it.value();
        style.backgroundColor.reset();
        if (style.color)
            style.color = it.key() == QLatin1String("a") ? colours.link : colours.text;
        if (style.borderLeftColor)
            style.borderLeftColor = colours.accent;
    }
    return HtmlCss::stylesheet(styles, PdfWriter::kDpi);
}

// CSS length in whole pixels: 20.8 becomes "21px".
QString px(double value)
{
    return QString::number(qRound(value)) + QStringLiteral("px");
}

// A picture placed in the document, as wide as it is or as the text, and no
// taller than most of a page.
QString picture(QTextDocument &doc, const QImage &image, double textWidth, int &count)
{
    // A picture that could not be had leaves no empty paragraph behind and uses up no number.
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return {};
    const double most = textWidth * 1.2;
    // The tightest limit wins, and the 1.0 keeps small pictures from being enlarged. With text 600
    // wide, a 1200x1800 picture may be 720 high: the ratios are 0.5 and 0.4, so it is placed at
    // 480x720.
    const double scale = std::min({1.0, textWidth / image.width(), most / image.height()});
    // The counter belongs to the caller and runs over the title picture and the body's pictures
    // alike, so no two share a name.
    const QUrl name(kPictureScheme + QStringLiteral(":") + QString::number(count++));
    doc.addResource(QTextDocument::ImageResource, name, image);
    return QStringLiteral("<p align=\"center\"><img src=\"%1\" width=\"%2\" height=\"%3\"></p>")
        .arg(name.toString())
        .arg(qMax(1, qRound(image.width() * scale)))
        .arg(qMax(1, qRound(image.height() * scale)));
}

// Paper cannot play or show an embed, so a line names its kind and its host. An address in which
// QUrl finds no host is shown by its first 80 characters. Escaping comes after that cut, so an
// entity is never split.
QString embedLine(const PostContentSegment &segment)
{
    const QString address = segment.text;
    const QString host = QUrl(address).host();
    const QString kind = segment.embed == QLatin1String("video") ? QCoreApplication::translate("BodyPieces", "ভিডিও")
        : segment.embed == QLatin1String("audio")                ? QCoreApplication::translate("BodyPieces", "অডিও")
                                                  : QCoreApplication::translate("BodyPieces", "এমবেড করা পাতা");
    return QStringLiteral("<p align=\"center\">") + kind.toHtmlEscaped() + QStringLiteral(": ")
        + (host.isEmpty() ? address.left(80) : host).toHtmlEscaped() + QStringLiteral("</p>");
}

// Where a piece of the document's text was laid out: the words and glyphs
// of its line, in document coordinates, so a justified line keeps its
// stretched spaces.
QList<PdfWord> glyphsInDocument(const QTextDocument &doc, const QPointF &origin, const QString &text)
{
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    // The origin is the left end of the text on its baseline. Probing half a unit inwards and one
    // unit up lands inside the line instead of on its edge or in the line below.
    const int position = layout->hitTest(QPointF(origin.x() + 0.5, origin.y() - 1), Qt::FuzzyHit);
    if (position < 0)
        return {};
    const QTextBlock block = doc.findBlock(position);
    const QTextLayout *lines = block.isValid() ? block.layout() : nullptr;
    if (!lines)
        return {};
    const QTextLine line = lines->lineForTextPosition(position - block.position());
    if (!line.isValid())
        return {};
    // The block's layout coordinates in the document.
    const QPointF base = layout->blockBoundingRect(block).topLeft() - lines->boundingRect().topLeft();
    // A fuzzy hit gives the nearest text even when the point lies outside it. The found line
    // therefore has to have its baseline within one unit of the origin, or the text is reported as
    // not found.
    if (std::abs(base.y() + line.y() + line.ascent() - origin.y()) > 1)
        return {};
    const QString blockText = block.text();
    const int end = line.textStart() + line.textLength();
    int best = -1;
    double nearest = 1.0;
    // The same text may occur more than once in a line, so the occurrence starting closest to the
    // origin is taken, and only if it is less than one unit away. With "the" at x 10 and x 80 and
    // an origin at 80.2, the first is 70.2 off and refused, the second 0.2 off and chosen.
    for (int at = blockText.indexOf(text, line.textStart()); at >= 0 && at <= end;
         at = blockText.indexOf(text, at + 1)) {
        const double distance = std::abs(base.x() + line.cursorToX(at) - origin.x());
        if (distance < nearest) {
            nearest = distance;
            best = at;
        }
    }
    if (best < 0)
        return {};
    return PdfText::words(line, blockText, best, int(text.size()), base);
}

// Paints the document page by page: `newPage` between pages, the short link
// and the page's number under each. `sheet` is the whole page.
void paintPages(QPainter &painter, QTextDocument &doc, const QSizeF &sheet, const Post &post,
                const ThemeProvider &theme, const std::function<void()> &newPage,
                const std::function<void(bool)> &followDocument, const PostPrint::Progress &progress)
{
    const ColorPalette &colours = paper();
    const QRectF body(QPointF(PostPrint::kMargin, PostPrint::kMargin), PostPrint::bodySize(sheet));
    // The count follows from the page size that document() has set.
    const int pages = doc.pageCount();
    const QFont footerFont = theme.fontOfSize(12, theme.appFont());
    QColor footerInk = colours.text;
    footerInk.setAlphaF(0.75);
    for (int page = 0; page < pages; ++page) {
        // The painter starts on the first page already, so a new one is asked for only from the
        // second on.
        if (page > 0)
            newPage();
        // The document is one tall strip with its pages below each other. With a body 900 high,
        // the third page (index 2) is the band from 1800 to 2700, and the translation below brings
        // the band's top to the top margin.
        const QRectF view(0, page * body.height(), body.width(), body.height());
        painter.save();
        painter.translate(body.left(), body.top() - view.top());
        // The lines of the page (one starting right at its end belongs to the
        // next), with room for what their letters reach above and below them.
        painter.setClipRect(view.adjusted(0, -kLineRoom, 0, kLineRoom));
        QAbstractTextDocumentLayout::PaintContext context;
        // This clip tells the layout which lines to draw, while the painter's wider one limits how
        // far their ink may reach. Being a unit shorter at each end, it leaves out lines that
        // merely touch the band.
        context.clip = view.adjusted(0, 1, 0, -1);
        context.palette.setColor(QPalette::Text, colours.text);
        // On only while the document draws its own text: the footer is not part of the document,
        // so its text could not be looked up there.
        followDocument(true);
        doc.documentLayout()->draw(&painter, context);
        followDocument(false);
        // The bars are placed in document coordinates, so they have to be painted before the
        // painter is restored.
        BodyFormat::paintQuoteBars(painter, &doc, QPointF(0, 0), colours.accent, view);
        painter.restore();

        // Back in sheet coordinates. The footer takes the lower half of the strip that bodySize()
        // keeps free; the upper half remains as a gap below the text.
        const QRectF footer(body.left(), sheet.height() - PostPrint::kMargin - PostPrint::kFooter / 2, body.width(),
                            PostPrint::kFooter / 2);
        painter.setPen(QPen(footerInk, 0.5));
        painter.drawLine(footer.topLeft(), footer.topRight());
        painter.setFont(footerFont);
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignBottom, post.shortLink());
        painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom, t_num(page + 1) + QStringLiteral(" / ") + t_num(pages));
        if (progress)
            progress(page + 1, pages);
    }
}

// Where a paragraph longer than the longest one laid out whole is cut: at the
// last space before the limit, else at the last whole letter.
int cutBefore(const QString &text, int from, int limit)
{
    // Callers pass a start with more than `limit` characters after it, so the cut falls inside the
    // text.
    const int end = std::min<int>(int(text.size()), from + limit);
    // Looks back over no more than half the limit, so that a lone early space does not make a very
    // short piece. The space stays at the end of the piece before the cut.
    for (int at = end - 1; at > from + limit / 2; --at) {
        if (text.at(at).isSpace())
            return at + 1;
    }
    // The letters around the limit only: finding them in the whole paragraph
    // for every cut would make the work grow with its square.
    const QString around = text.mid(from, end - from + 32);
    // The 32 characters beyond the limit let the finder see whether a letter made of several
    // characters goes on past it.
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, around);
    letters.setPosition(end - from);
    const qsizetype cut = letters.isAtBoundary() ? end - from : letters.toPreviousBoundary();
    // If one letter fills the whole stretch there is no boundary to go back to. Cutting at the
    // limit anyway makes sure that every call moves forward, or the caller's loop would not end.
    return cut > 0 ? from + int(cut) : end;
}

// Paragraphs of more than kLongestParagraph characters (a line of a million
// letters) go on as paragraphs of their own, without space between them: the
// work of laying out and finding a line then stays bounded by the limit, not
// by the paragraph.
void cutLongParagraphs(QTextDocument &doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.length() <= PostPrint::kLongestParagraph)
            continue;
        const QString text = block.text();
        QTextCursor cursor(block);
        // Grouped into one edit, so the layout is told of the changes once rather than for each
        // cut.
        cursor.beginEditBlock();
        int done = 0;
        QList<int> cuts;
        // Each cut is where the next search starts. An unbroken run of plain letters two and a
        // half limits long is cut at one and at two limits, which makes three paragraphs.
        while (int(text.size()) - done > PostPrint::kLongestParagraph) {
            done = cutBefore(text, done, PostPrint::kLongestParagraph);
            cuts << done;
        }
        // From the end, so the earlier positions stay where they were.
        QTextBlockFormat first = block.blockFormat();
        // The pieces have to look like one paragraph: with two cuts, the first piece keeps the top
        // margin and the indent, the middle one has neither, and the last gets the bottom margin
        // back.
        QTextBlockFormat middle = first;
        middle.setTopMargin(0);
        middle.setBottomMargin(0);
        middle.setTextIndent(0);
        QTextBlockFormat last = middle;
        last.setBottomMargin(first.bottomMargin());
        first.setBottomMargin(0);
        cursor.setBlockFormat(first);
        for (qsizetype i = cuts.size() - 1; i >= 0; --i) {
            cursor.setPosition(block.position() + cuts.at(i));
            cursor.insertBlock(i + 1 == cuts.size() ? last : middle);
        }
        cursor.endEditBlock();
        // The cuts only added paragraph ends, so this position still falls within the same text,
        // and the loop steps on from there.
        block = doc.findBlock(block.position() + int(text.size()));
    }
}

QPageSize defaultPageSize()
{
    return QPageSize(QPageSize::A4);
}

} // namespace

// Used both for the document's page size and for the bands that paintPages() cuts from it. The two
// have to agree, or the text would drift against the pages.
QSizeF PostPrint::bodySize(const QSizeF &sheet)
{
    return QSizeF(sheet.width() - 2 * kMargin, sheet.height() - 2 * kMargin - kFooter);
}

// The caller owns the result. `device` supplies the font metrics and is kept by the layout as a
// bare pointer, so it has to live as long as the document is laid out or drawn; both callers
// declare it before the document.
std::unique_ptr<QTextDocument> PostPrint::document(const Post &post, const ThemeProvider &theme, const QSizeF &sheet,
                                                   QPaintDevice *device)
{
    auto doc = std::make_unique<QTextDocument>();
    // Only the pictures put here: a body cannot make the document read a
    // file of the reader's (a table's background="file:..." would).
    QTextDocument *raw = doc.get();
    doc->setResourceProvider([](const QUrl &) { return QVariant(); });
    doc->setDocumentMargin(0);
    // Letter widths are then not rounded to the screen's pixels, so line breaks hold when the
    // pages are scaled up for a printer.
    doc->setUseDesignMetrics(true);
    // Laid out once, for the device and in pages, as the text goes in.
    doc->documentLayout()->setPaintDevice(device);
    doc->setPageSize(bodySize(sheet));
    const double textWidth = bodySize(sheet).width();
    // Pictures are decoded at the size they are printed (twice the column, for a
    // sharp print), never held whole.
    const int printWidth = qCeil(textWidth * 2);
    // An unset size falls back to 16, which gives a title of 16 * 1.3 = 20.8, written as 21px.
    const double size = theme.fontSize() > 0 ? theme.fontSize() : 16;
    const QFont base = theme.fontOfSize(size, theme.contentFont());
    doc->setDefaultFont(base);
    // A default style sheet applies only to HTML set after it, so this has to come before
    // setHtml().
    doc->setDefaultStyleSheet(printCss(theme));

    int pictures = 0;
    QString html = QStringLiteral("<html><body>");
    html += QStringLiteral("<h1 style=\"font-family:'%1'; font-size:%2; font-weight:700; text-align:center; "
                           "margin-bottom:8px\">")
                .arg(theme.contentFont(), px(size * 1.3))
        + post.postTitle.toHtmlEscaped() + QStringLiteral("</h1>");
    // Only the parts that exist are joined, so a post without an author or without a date shows no
    // stray dot.
    QStringList byline;
    if (!post.author.displayName.isEmpty() && post.author.userNicename != QLatin1String("not-found"))
        byline << post.author.displayName;
    if (const QString date = post.getReadablePostDate(); !date.isEmpty())
        byline << date;
    html += QStringLiteral("<p style=\"font-family:'%1'; font-size:14px; text-align:center; margin-bottom:18px\">")
                .arg(theme.appFont())
        + byline.join(QStringLiteral(" · ")).toHtmlEscaped() + QStringLiteral("</p>");
    // The reader's picture setting governs the title picture only; those in the body are put in
    // whatever it says.
    if (theme.loadImage())
        html += picture(*raw, NetworkImage::pictureAtHand(post.thumbnailUrl, printWidth), textWidth, pictures);

    for (const PostContentSegment &segment : splitPostContent(post.postContent)) {
        switch (segment.kind) {
        case PostContentSegment::Html:
            // Runs are markup already and go in unescaped, unlike the plain text of the other
            // kinds.
            html += segment.text;
            break;
        case PostContentSegment::Sep:
            html += QStringLiteral("<p align=\"center\" style=\"font-size:25px\">* * *</p>");
            break;
        case PostContentSegment::Ar: {
            // Escaped first and broken into lines second; the other way round the <br> tags would
            // be printed as text.
            QString lines = segment.text.toHtmlEscaped();
            lines.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
            html += QStringLiteral("<p align=\"center\" style=\"font-family:'%1'; font-size:20px\">").arg(theme.appFont())
                + lines + QStringLiteral("</p>");
            break;
        }
        case PostContentSegment::Img:
            html += picture(*raw, NetworkImage::pictureAtHand(segment.text, printWidth), textWidth, pictures);
            break;
        case PostContentSegment::Embed:
            html += embedLine(segment);
            break;
        }
    }
    html += QStringLiteral("</body></html>");
    doc->setHtml(html);
    BodyFormat::fixUp(raw, theme.page(), base);
    cutLongParagraphs(*raw);
    return doc;
}

// Given as the progress callback, so it runs once after each page and lets the window repaint
// during a long job. User input is held back, so no second job can be started from within the
// first. Other events do run, and may delete widgets: callers have to check their pointers again
// afterwards.
void PostPrint::keepAnswering(int, int)
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Returns an empty string on success, otherwise the message to show.
QString PostPrint::savePdf(const Post &post, const ThemeProvider &theme, const QString &path, const Progress &progress)
{
    const auto failed = [&path](const QString &why) {
        return QStringLiteral("cannot write %1: %2").arg(QDir::toNativeSeparators(path), why);
    };
    // Refused before the work of laying the post out.
    if (const QString refused = WholeFile::refusal(path); !refused.isEmpty())
        return failed(refused);
    const QPageSize pageSize = defaultPageSize();
    // The writer serves both as the device the text is measured for and as the one it is painted
    // on, so the widths agree.
    PdfWriter writer(pageSize);
    writer.setTitle(post.postTitle);
    writer.setAuthor(post.author.displayName);
    const QSizeF sheet(writer.width(), writer.height());
    std::unique_ptr<QTextDocument> doc = document(post, theme, sheet, &writer);
    {
        // The inner block ends the painter before toPdf() is called on the writer.
        QPainter painter(&writer);
        QTextDocument *shown = doc.get();
        paintPages(painter, *doc, sheet, post, theme, [&writer] { writer.newPage(); },
                   [&writer, shown](bool on) {
                       // The lambda borrows the document, which outlives the painting, and an
                       // empty source takes its place after each page's text.
                       writer.setGlyphSource(on ? PdfWriter::GlyphSource([shown](const QPointF &origin, const QString &text) {
                           return glyphsInDocument(*shown, origin, text);
                       })
                                                : PdfWriter::GlyphSource());
                   },
                   progress);
    }
    // The pages are complete in memory before anything is written to the path.
    if (const QString problem = WholeFile::write(path, writer.toPdf()); !problem.isEmpty())
        return failed(problem);
    return {};
}

// False when the printer cannot be started or, for a PDF file, when savePdf() reports a problem;
// the reason itself is not passed on.
bool PostPrint::print(const Post &post, const ThemeProvider &theme, QPrinter *printer, const Progress &progress)
{
    // Printing to a named PDF file takes the same path as saving one, so the text is looked up in
    // the layout there too.
    if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty())
        return savePdf(post, theme, printer->outputFileName(), progress).isEmpty();
    // Laid out at 1/96 inch as on the screen, then scaled to the printer's dots.
    printer->setFullPage(true);
    // At 1200 dots per inch and 96 units per inch, one document unit becomes 12.5 dots.
    const double scale = printer->resolution() / double(PdfWriter::kDpi);
    const QRectF paper = printer->pageLayout().fullRectPixels(PdfWriter::kDpi);
    const QSizeF sheet = paper.size();
    // Nothing is painted on this writer: it only lends its metrics, so that lines are measured as
    // they are for a PDF.
    PdfWriter metrics(printer->pageLayout().pageSize());
    std::unique_ptr<QTextDocument> doc = document(post, theme, sheet, &metrics);
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    painter.scale(scale, scale);
    // A printer has no glyph source to switch, hence the empty callback.
    paintPages(painter, *doc, sheet, post, theme, [printer] { printer->newPage(); }, [](bool) {}, progress);
    painter.end();
    return true;
}

// Returns at once with the dialog open; the printing happens when it is accepted. The dialog
// deletes itself on closing, so the pointer must not be kept beyond that.
QPrintDialog *PostPrint::openPrintDialog(QWidget *context, const Post &post, ThemeProvider *theme)
{
    auto *printer = new QPrinter(QPrinter::HighResolution);
    printer->setDocName(post.postTitle);
    printer->setPageSize(defaultPageSize());
    auto *dialog = new QPrintDialog(printer, context ? context->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QCoreApplication::translate("PostPrint", "প্রিন্ট: ") + post.postTitle);
    // The dialog does not own the printer. It is freed once the dialog is gone, and so outlasts a
    // job started from the accepted signal.
    QObject::connect(dialog, &QObject::destroyed, [printer] { delete printer; });
    const QPointer<QWidget> where(context);
    const QPointer<ThemeProvider> state(theme);
    // The post is copied, as the screen may close while the dialog is open. The widget and the
    // theme are held weakly: without a theme nothing is printed, without a widget no notice is
    // shown.
    QObject::connect(dialog, &QDialog::accepted, dialog, [printer, post, where, state] {
        if (!state)
            return;
        if (!print(post, *state, printer, keepAnswering) && where)
            Util::snack(where, state, QCoreApplication::translate("PostPrint", "প্রিন্টার চালু করা গেল না।"));
    });
    dialog->open();
    return dialog;
}

// The id comes first, so posts with the same title get different names and an empty title still
// gives one. Characters that file systems refuse are dropped: post 42 titled "What? A/B" becomes
// "42 What AB.pdf".
QString PostPrint::pdfFileName(const Post &post)
{
    QString title = post.postTitle.simplified();
    static const QRegularExpression refused(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1F]"));
    title.remove(refused);
    // Trimmed again because the cut at 80 may leave a space at the end.
    title = title.left(80).trimmed();
    return QString::number(post.ID) + (title.isEmpty() ? QString() : QStringLiteral(" ") + title)
        + QStringLiteral(".pdf");
}

QFileDialog *PostPrint::saveAsPdf(QWidget *context, const Post &post, ThemeProvider *theme)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    auto *dialog = new QFileDialog(context ? context->window() : nullptr, QCoreApplication::translate("PostPrint", "PDF হিসেবে রাখুন"),
                                   QDir(folder).filePath(pdfFileName(post)), QStringLiteral("PDF (*.pdf)"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // Added when the reader types a name without an ending.
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    const QPointer<QWidget> where(context);
    const QPointer<ThemeProvider> state(theme);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [post, where, state](const QString &path) {
        if (path.isEmpty() || !state)
            return;
        const QString problem = savePdf(post, *state, path, keepAnswering);
        // Checked only now, because events have run during the saving and the widget may have been
        // closed meanwhile.
        if (where)
            Util::snack(where, state,
                        problem.isEmpty() ? QCoreApplication::translate("PostPrint", "রাখা হলো: ") + QFileInfo(path).fileName()
                                          : QCoreApplication::translate("PostPrint", "রাখা গেল না: ") + problem);
    });
    dialog->open();
    return dialog;
}
