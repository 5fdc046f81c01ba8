#include "post/html-view.h"

#include "theme/theme-provider.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QtMath>

#include <memory>

namespace {
// A quoted paragraph: margin 5, the 1-wide bar, then 10 of padding.
constexpr qreal kQuoteMargin = 5;
constexpr qreal kQuoteBar = 1;
constexpr qreal kQuotePadding = 10;
constexpr qreal kQuoteIndent = kQuoteMargin + kQuoteBar + kQuotePadding;

int quoteLevel(const QTextBlock &block)
{
    return block.blockFormat().intProperty(QTextFormat::BlockQuoteLevel);
}
}

HtmlView::HtmlView(ThemeProvider *theme, QWidget *parent)
    : QTextBrowser(parent)
    , m_theme(theme)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    document()->setDocumentMargin(0);
    // Screen readers read the text itself through the text interface.
    setAccessibleName(QStringLiteral("Post text"));
    viewport()->setAutoFillBackground(true);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        // Qt would otherwise keep the clicked link as the current source.
        Q_EMIT linkActivated(url.toString());
    });
    connect(m_theme, &ThemeProvider::changed, this, &HtmlView::render);
    render();
}

void HtmlView::setBodyHtml(const QString &html)
{
    m_body = html;
    render();
}

void HtmlView::render()
{
    if (!m_theme)
        return;
    const ColorPalette &palette = m_theme->palette();
    QPalette pal = this->palette();
    pal.setColor(QPalette::Base, palette.backgroundCard);
    pal.setColor(QPalette::Window, palette.backgroundCard);
    pal.setColor(QPalette::Text, palette.text);
    pal.setColor(QPalette::Link, palette.link);
    pal.setColor(QPalette::LinkVisited, palette.link);
    QColor selection = palette.accent;
    pal.setColor(QPalette::Highlight, selection);
    pal.setColor(QPalette::HighlightedText, palette.textOnAccent);
    setPalette(pal);
    viewport()->setPalette(pal);

    document()->setDefaultStyleSheet(m_theme->htmlCss());
    QFont base = m_theme->fontOfSize(m_theme->fontSize() > 0 ? m_theme->fontSize() : 16, m_theme->contentFont());
    document()->setDefaultFont(base);
    // Laid out at the view's own width as it is filled (a document without a
    // width would be laid out unwrapped first), then measured as it is: its
    // text is shaped once. Setting a width lays the whole document out again,
    // even the same width, hence the checks.
    const int w = testAttribute(Qt::WA_Resized) ? width() : 0;
    if (w > 0 && document()->textWidth() != w)
        document()->setTextWidth(w);
    setHtml(QStringLiteral("<html><body>") + m_body + QStringLiteral("</body></html>"));
    fixUpFormats();
    m_cachedWidth = -1;
    if (w > 0) {
        if (document()->textWidth() != w)
            document()->setTextWidth(w);
        m_cachedHeight = qCeil(document()->size().height());
        m_cachedWidth = w;
    }
    fitHeight();
    // The highlights again, on the new document.
    if (!m_marks.isEmpty())
        setMarks(std::exchange(m_marks, {}));
    viewport()->update();
}

void HtmlView::fitHeight()
{
    // A fixed height that follows the width keeps every layout honest, also
    // those that ignore height-for-width.
    const int h = heightForWidth(width());
    if (h != minimumHeight() || h != maximumHeight())
        setFixedHeight(h);
}

void HtmlView::fixUpFormats()
{
    QTextDocument *doc = document();
    struct Range {
        int start;
        int length;
        QTextCharFormat format;
    };
    QList<Range> fonts;
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        // Heading sizes come from the style sheet in pixels; Qt's own heading
        // size step would otherwise be applied on top of them.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (format.hasProperty(QTextFormat::FontSizeAdjustment)
                && (format.hasProperty(QTextFormat::FontPixelSize) || format.hasProperty(QTextFormat::FontPointSize))) {
                format.clearProperty(QTextFormat::FontSizeAdjustment);
                fonts.append({fragment.position(), fragment.length(), format});
            }
        }
        const int level = quoteLevel(block);
        if (level > 0) {
            QTextBlockFormat format = block.blockFormat();
            format.setLeftMargin(level * kQuoteIndent);
            format.setRightMargin(kQuoteMargin + kQuotePadding);
            cursor.setPosition(block.position());
            cursor.setBlockFormat(format);
        }
    }
    for (const Range &range : fonts) {
        cursor.setPosition(range.start);
        cursor.setPosition(range.start + range.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(range.format);
    }
    cursor.endEditBlock();
}

int HtmlView::heightForWidth(int width) const
{
    if (width == m_cachedWidth)
        return m_cachedHeight;
    // Measured on a copy: re-wrapping the shown document at another width does
    // not always lay out every block again, and under-reports the height.
    std::unique_ptr<QTextDocument> copy(document()->clone());
    copy->setTextWidth(width);
    m_cachedHeight = qCeil(copy->size().height());
    m_cachedWidth = width;
    return m_cachedHeight;
}

QSize HtmlView::sizeHint() const
{
    const int w = width() > 0 ? width() : 400;
    return QSize(w, heightForWidth(w));
}

QSize HtmlView::minimumSizeHint() const
{
    return QSize(50, 0);
}

void HtmlView::resizeEvent(QResizeEvent *event)
{
    // The text edit lays the whole document out again, shaping all its text
    // anew, on every resize; only a new width changes how the text wraps (the
    // height follows the text, so most resizes are of the height alone).
    if (viewport()->width() != document()->textWidth()) {
        QTextBrowser::resizeEvent(event);
        if (viewport()->width() != document()->textWidth())
            document()->setTextWidth(viewport()->width());
    }
    if (event->size().width() != event->oldSize().width())
        fitHeight();
}

void HtmlView::wheelEvent(QWheelEvent *event)
{
    // Nothing to scroll here: the page around the body scrolls.
    event->ignore();
}

void HtmlView::paintEvent(QPaintEvent *event)
{
    QTextBrowser::paintEvent(event);
    if (!m_theme)
        return;
    QPainter p(viewport());
    const QColor bar = m_theme->palette().accent;
    const qreal dy = -verticalScrollBar()->value();
    const QAbstractTextDocumentLayout *layout = document()->documentLayout();
    const qreal margin = document()->documentMargin();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const int level = quoteLevel(block);
        if (level <= 0)
            continue;
        QRectF r = layout->blockBoundingRect(block);
        for (int l = 0; l < level; ++l) {
            const qreal x = margin + l * kQuoteIndent + kQuoteMargin;
            p.fillRect(QRectF(x, r.top() + dy, kQuoteBar, r.height()), bar);
        }
    }
}

void HtmlView::keyPressEvent(QKeyEvent *event)
{
    if (extendSelection(event))
        return;
    // A run never scrolls itself: the page keys go on to the screen's scroller.
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        event->ignore();
        return;
    default:
        QTextBrowser::keyPressEvent(event);
    }
}

void HtmlView::setMarks(const QList<Mark> &marks)
{
    if (marks == m_marks)
        return;
    m_marks = marks;
    m_markSelections.clear();
    QTextDocument *doc = document();
    const int last = doc->characterCount() - 1;
    for (const Mark &mark : std::as_const(marks)) {
        const int start = qBound(0, mark.start, last);
        const int end = qBound(start, mark.end, last);
        // One range per paragraph: a range from one table cell into another
        // would be taken as a selection of whole cells.
        for (QTextBlock block = doc->findBlock(start); block.isValid() && block.position() < end; block = block.next()) {
            const int from = qMax(start, block.position());
            const int to = qMin(end, block.position() + block.length() - 1);
            if (to <= from)
                continue;
            QTextEdit::ExtraSelection range;
            range.cursor = QTextCursor(doc);
            range.cursor.setPosition(from);
            range.cursor.setPosition(to, QTextCursor::KeepAnchor);
            range.format.setBackground(mark.color);
            m_markSelections << range;
        }
    }
    showSelections();
}

void HtmlView::setFindSelections(const QList<QTextEdit::ExtraSelection> &selections)
{
    m_findSelections = selections;
    showSelections();
}

void HtmlView::showSelections()
{
    setExtraSelections(m_markSelections + m_findSelections);
}

void HtmlView::mousePressEvent(QMouseEvent *event)
{
    m_pressedAt = event->position().toPoint();
    QTextBrowser::mousePressEvent(event);
}

void HtmlView::mouseReleaseEvent(QMouseEvent *event)
{
    QTextBrowser::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (textCursor().hasSelection()) {
        Q_EMIT selectionMade();
        return;
    }
    const QPoint at = event->position().toPoint();
    if ((at - m_pressedAt).manhattanLength() > QApplication::startDragDistance() || !anchorAt(at).isEmpty())
        return;
    const QPointF inDocument = at + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    Q_EMIT tapped(document()->documentLayout()->hitTest(inDocument, Qt::ExactHit));
}

void HtmlView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The word is selected now; the bar need not wait for the button to rise.
    QTextBrowser::mouseDoubleClickEvent(event);
    if (textCursor().hasSelection())
        Q_EMIT selectionMade();
}

bool HtmlView::extendSelection(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (!(mods & Qt::ShiftModifier) || (mods & ~(Qt::ShiftModifier | Qt::ControlModifier)))
        return false;
    const bool words = mods & Qt::ControlModifier;
    QTextCursor::MoveOperation move;
    switch (event->key()) {
    case Qt::Key_Left:
        move = words ? QTextCursor::PreviousWord : QTextCursor::PreviousCharacter;
        break;
    case Qt::Key_Right:
        move = words ? QTextCursor::NextWord : QTextCursor::NextCharacter;
        break;
    case Qt::Key_Up:
        move = QTextCursor::Up;
        break;
    case Qt::Key_Down:
        move = QTextCursor::Down;
        break;
    case Qt::Key_Home:
        move = words ? QTextCursor::Start : QTextCursor::StartOfLine;
        break;
    case Qt::Key_End:
        move = words ? QTextCursor::End : QTextCursor::EndOfLine;
        break;
    default:
        return false;
    }
    // Up and down keep the column of the line they leave, as in an editor.
    QTextCursor cursor = textCursor();
    cursor.movePosition(move, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    event->accept();
    Q_EMIT selectionMade();
    return true;
}
