#include "post/html-view.h"

#include "post/body-format.h"
#include "theme/theme-provider.h"
#include "widgets/painting.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QWheelEvent>
#include <QtMath>

#include <memory>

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
    setAccessibleName(QCoreApplication::translate("HtmlView", "লেখার পাঠ্য"));
    viewport()->setAutoFillBackground(true);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        // Qt would otherwise keep the clicked link as the current source.
        Q_EMIT linkActivated(url.toString());
    });
    connect(m_theme, &ThemeProvider::changed, this, &HtmlView::render);
    connect(m_theme, &ThemeProvider::pageChanged, this, &HtmlView::render);
    render();
}

void HtmlView::setBodyHtml(const QString &html)
{
    m_body = html;
    render();
}

void HtmlView::restyle(int width)
{
    m_comingWidth = width;
    render();
    m_comingWidth = -1;
}

void HtmlView::render()
{
    if (!m_theme)
        return;
    // A screen that restyles its body at once (keeping the reader's place)
    // comes before each run's own turn: the second is spared.
    const QString css = m_theme->htmlCss();
    // The column's width is the view's own width, not how it is rendered.
    PageStyle page = m_theme->page();
    page.width = PageStyle::Width::Medium;
    RenderedWith with{m_body, css, page, m_theme->palette(), m_theme->contentFont(), m_theme->fontSize()};
    if (m_rendered && *m_rendered == with)
        return;
    m_rendered = with;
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

    document()->setDefaultStyleSheet(css);
    QFont base = m_theme->fontOfSize(m_theme->fontSize() > 0 ? m_theme->fontSize() : 16, m_theme->contentFont());
    document()->setDefaultFont(base);
    // Laid out at the view's own width as it is filled (a document without a
    // width would be laid out unwrapped first), then measured as it is: its
    // text is shaped once. Setting a width lays the whole document out again,
    // even the same width, hence the checks.
    const int w = m_comingWidth > 0 ? m_comingWidth : testAttribute(Qt::WA_Resized) ? width() : 0;
    if (w > 0 && document()->textWidth() != w)
        document()->setTextWidth(w);
    setHtml(QStringLiteral("<html><body>") + m_body + QStringLiteral("</body></html>"));
    BodyFormat::fixUp(document(), m_theme->page(), base, m_verse);
    updateFocusPolicy();
    m_cachedWidth = -1;
    if (w > 0) {
        if (document()->textWidth() != w)
            document()->setTextWidth(w);
        m_cachedHeight = qCeil(document()->size().height());
        m_cachedWidth = w;
    }
    fitHeight(w > 0 ? w : width());
    // The highlights again, on the new document.
    if (!m_marks.isEmpty())
        setMarks(std::exchange(m_marks, {}));
    viewport()->update();
}

void HtmlView::fitHeight(int width)
{
    // A fixed height that follows the width keeps every layout honest, also
    // those that ignore height-for-width.
    const int h = heightForWidth(width);
    if (h != minimumHeight() || h != maximumHeight())
        setFixedHeight(h);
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
        fitHeight(width());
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
    BodyFormat::paintQuoteBars(p, document(), QPointF(0, -verticalScrollBar()->value()), m_theme->palette().accent);
    if (const QRectF link = focusedLinkRect(); !link.isEmpty())
        paintFocusRing(p, link, 3, m_theme->palette(), m_theme->palette().accent);
}

void HtmlView::updateFocusPolicy()
{
    // Tab stops at a run only for its links (each shown by a ring); a run
    // without any is only clicked into, to select and copy its text.
    bool links = false;
    for (QTextBlock block = document()->begin(); block.isValid() && !links; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isAnchor()) {
                links = true;
                break;
            }
        }
    }
    m_hasLinks = links;
    setFocusPolicy(links ? Qt::StrongFocus : Qt::ClickFocus);
}

QRectF HtmlView::focusedLinkRect() const
{
    const QTextCursor cursor = textCursor();
    if (!hasFocus() || !cursor.hasSelection() || !cursor.charFormat().isAnchor())
        return {};
    // The link's extent on each line it covers, joined.
    QTextCursor start(document());
    start.setPosition(cursor.selectionStart());
    QTextCursor end(document());
    end.setPosition(cursor.selectionEnd());
    QRectF box = cursorRect(start);
    for (int at = cursor.selectionStart() + 1; at <= cursor.selectionEnd(); ++at) {
        QTextCursor c(document());
        c.setPosition(at);
        box = box.united(cursorRect(c));
    }
    return box.adjusted(-3, -1, 3, 1);
}

void HtmlView::focusInEvent(QFocusEvent *event)
{
    QTextBrowser::focusInEvent(event);
    // Reached by Tab: on the first link (by Shift+Tab: the last), as a further
    // Tab moves from link to link.
    if (m_hasLinks && (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)) {
        const bool forward = event->reason() == Qt::TabFocusReason;
        moveCursor(forward ? QTextCursor::Start : QTextCursor::End);
        QTextBrowser::focusNextPrevChild(forward);
    }
    viewport()->update();
}

void HtmlView::focusOutEvent(QFocusEvent *event)
{
    QTextBrowser::focusOutEvent(event);
    viewport()->update();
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
            if (mark.edge.isValid()) {
                range.format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
                range.format.setUnderlineColor(mark.edge);
            }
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

void HtmlView::setVoiceSelections(const QList<QTextEdit::ExtraSelection> &selections)
{
    m_voiceSelections = selections;
    showSelections();
}

void HtmlView::showSelections()
{
    setExtraSelections(m_markSelections + m_voiceSelections + m_findSelections);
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
