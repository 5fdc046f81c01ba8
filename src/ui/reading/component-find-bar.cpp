/*
 * Finds a term in a post's title and body, marks the matches and steps through them. Typing runs
 * find, which collects matches into one list, title first and then the body views in order;
 * m_current is an index into that list, or -1 when it is empty. paintMatches turns the list and
 * the index into the counter, the selections of the views and the title's markup, and step moves
 * the index and asks the screen to scroll. The screen supplies its widgets through the callbacks
 * in m_sources, and highlights are taken off before the list is rebuilt or the bar closes.
 */
#include "reading/component-find-bar.h"

#include "base/bengali-digits.h"
#include "bengali/fold.h"
#include "post/html-view.h"
#include "theme/color-palette.h"
#include "theme/icons.h"
#include "theme/theme-provider.h"
#include "widgets/icon-buttons.h"
#include "widgets/painting.h"
#include "widgets/phonetic-input.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Where `term` occurs in `text` once both are folded (any encoding of the same
// Bengali letters, Latin letters in any case), as whole letter clusters.
QList<std::pair<int, int>> occurrences(const QString &text, const QString &term)
{
    // Start and length serve as positions in the text as it was passed in: callers cut the title
    // and place text cursors with them.
    QList<std::pair<int, int>> found;
    for (const Bengali::Span &span : Bengali::findAll(text, term))
        found.append({int(span.start), int(span.length)});
    return found;
}

QColor setAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

} // namespace

FindBar::FindBar(ThemeProvider *theme, Sources sources, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("findBar"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 8, 6);
    row->setSpacing(4);
    m_input = new QLineEdit;
    m_input->setObjectName(QStringLiteral("findInput"));
    m_input->setAccessibleName(QCoreApplication::translate("ComponentFindBar", "লেখায় খুঁজুন"));
    m_input->setPlaceholderText(QCoreApplication::translate("ComponentFindBar", "লেখায় খুঁজুন"));
    m_input->setFrame(false);
    m_input->setClearButtonEnabled(false);
    m_input->installEventFilter(this);
    row->addWidget(m_input, 1);
    PhoneticInput::attach(m_input);
    m_count = new QLabel;
    m_count->setObjectName(QStringLiteral("findCount"));
    row->addWidget(m_count);
    m_previous = new xIconButton(m_theme, xIcons::arrowUp, [this] { previous(); });
    m_previous->setObjectName(QStringLiteral("findPrevious"));
    m_previous->setToolTip(QCoreApplication::translate("ComponentFindBar", "আগের মিল (Shift+F3)"));
    m_next = new xIconButton(m_theme, xIcons::arrowDown, [this] { next(); });
    m_next->setObjectName(QStringLiteral("findNext"));
    m_next->setToolTip(QCoreApplication::translate("ComponentFindBar", "পরের মিল (F3)"));
    m_close = new xIconButton(m_theme, xIcons::close, [this] { close(); });
    m_close->setObjectName(QStringLiteral("findClose"));
    m_close->setToolTip(QCoreApplication::translate("ComponentFindBar", "খোঁজা বন্ধ (Esc)"));
    row->addWidget(m_previous);
    row->addWidget(m_next);
    row->addWidget(m_close);

    connect(m_input, &QLineEdit::textChanged, this, [this] { find(true); });
    // The match colours are baked into the selections and the title's markup, so a new palette
    // means painting them again. A hidden bar has no highlights to renew.
    connect(m_theme, &ThemeProvider::changed, this, [this] {
        restyle();
        if (isVisible())
            paintMatches();
    });
    restyle();
    // Hidden explicitly, so that showing the parent does not bring the bar up with it; open()
    // does.
    hide();
}

void FindBar::restyle()
{
    if (!m_theme)
        return;
    const ColorPalette &pal = m_theme->palette();
    const QFont font = m_theme->font(QStringLiteral("p"));
    m_input->setFont(font);
    m_count->setFont(font);
    QPalette p = m_input->palette();
    p.setColor(QPalette::Text, pal.text);
    p.setColor(QPalette::Base, pal.backgroundCard);
    p.setColor(QPalette::PlaceholderText, setAlpha(pal.text, 0.5));
    m_input->setPalette(p);
    QPalette lp = m_count->palette();
    lp.setColor(QPalette::WindowText, pal.text);
    m_count->setPalette(lp);
    update();
}

void FindBar::paintEvent(QPaintEvent *)
{
    if (!m_theme)
        return;
    QPainter p(this);
    const ColorPalette &pal = m_theme->palette();
    p.fillRect(rect(), pal.backgroundCard);
    p.fillRect(QRect(0, height() - 1, width(), 1), pal.border);
    // The field has no frame of its own: a ring shows where typing goes.
    if (m_input->hasFocus())
        paintFocusRing(p, QRectF(m_input->geometry().adjusted(-6, -3, 6, 3)), 5, pal);
}

void FindBar::open(const QString &term)
{
    // Only a widget outside the bar is remembered. Opening the bar again while typing in it keeps
    // the earlier one, so close() can still go back there.
    if (QWidget *focus = QApplication::focusWidget(); focus && focus != this && !isAncestorOf(focus))
        m_focusBefore = focus;
    show();
    // A null term keeps the text already in the field, while an empty one clears it. Setting the
    // same text again would emit no textChanged, hence the direct search in the other branch.
    if (!term.isNull() && term != m_input->text())
        m_input->setText(term); // finds
    else
        find(true);
    m_input->setFocus(Qt::ShortcutFocusReason);
    m_input->selectAll();
}

void FindBar::close()
{
    clearHighlights();
    m_matches.clear();
    m_current = -1;
    // Asked before hide(), which takes the focus away from the field. If the focus was already
    // elsewhere, closing the bar leaves it there.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    hide();
    if (!hadFocus)
        return;
    if (m_sources.focusAfter) {
        m_sources.focusAfter();
        return;
    }
    // Back on the control the reader came from, else on the screen.
    if (m_focusBefore && m_focusBefore->isVisible() && m_focusBefore->window() == window())
        m_focusBefore->setFocus(Qt::OtherFocusReason);
    else if (parentWidget())
        parentWidget()->setFocus(Qt::OtherFocusReason);
}

// Searches again after the text has changed, without scrolling. The current match is kept by its
// index, not its place: at index 4 with only 3 matches left, it falls back to the first.
void FindBar::refresh()
{
    if (!isVisible())
        return;
    const int keep = m_current;
    find(false);
    if (keep >= 0 && keep < m_matches.size()) {
        m_current = keep;
        paintMatches();
    }
}

QString FindBar::countText() const
{
    // With no match the index is -1 and the list empty, which gives zero of zero; index 0 of 12
    // matches reads as 1 of 12.
    return t_num(m_current + 1) + QStringLiteral(" / ") + t_num(m_matches.size());
}

void FindBar::find(bool reveal)
{
    clearHighlights();
    m_matches.clear();
    m_current = -1;
    const QString term = m_input->text();
    if (!term.isEmpty()) {
        // Title positions refer to titleText, not to the label's own text, which holds markup.
        if (QLabel *title = m_sources.title ? m_sources.title() : nullptr) {
            for (const auto &[start, length] : occurrences(m_sources.titleText, term))
                m_matches.append({title, start, length});
        }
        // toPlainText gives one character for each position in the document, line breaks included,
        // so an offset found in it works directly as a cursor position.
        const QList<HtmlView *> views = m_sources.body ? m_sources.body() : QList<HtmlView *>{};
        for (HtmlView *view : views) {
            for (const auto &[start, length] : occurrences(view->document()->toPlainText(), term))
                m_matches.append({view, start, length});
        }
    }
    if (!m_matches.isEmpty())
        m_current = 0;
    paintMatches();
    // A step of 0 stays on the first match and only brings it into view.
    if (reveal && m_current >= 0)
        step(0);
}

void FindBar::step(int by)
{
    if (m_matches.isEmpty())
        return;
    const int n = int(m_matches.size());
    // The remainder of a negative number is negative in C++, so n is added before the second
    // remainder: with 5 matches, going back from 0 gives -1, then 4, and going on from 4 gives 0.
    m_current = ((m_current + by) % n + n) % n; // wraps around both ways
    paintMatches();
    const Match &match = m_matches.at(m_current);
    if (!match.target || !m_sources.reveal)
        return;
    if (auto *view = qobject_cast<HtmlView *>(match.target)) {
        QTextCursor cursor(view->document());
        cursor.setPosition(match.start);
        // cursorRect answers in the viewport's coordinates, so the viewport is passed along with
        // it.
        const QRect at = view->cursorRect(cursor);
        m_sources.reveal(view->viewport(), at);
    } else {
        m_sources.reveal(match.target, match.target->rect());
    }
}

void FindBar::next()
{
    step(1);
}

void FindBar::previous()
{
    step(-1);
}

// Safe to call repeatedly: it works from m_matches and m_current alone and replaces what it
// painted before.
void FindBar::paintMatches()
{
    m_count->setText(m_input->text().isEmpty() ? QString() : countText());
    m_count->setAccessibleName(m_count->text());
    if (!m_theme)
        return;
    const ColorPalette &pal = m_theme->palette();
    const QColor other = setAlpha(pal.accent, 0.3);
    // Grouped first, because a view takes its selections as one whole list.
    QHash<HtmlView *, QList<QTextEdit::ExtraSelection>> byView;
    QList<std::pair<int, int>> titleMatches;
    // Index of the current match among the title's matches alone; stays -1 while the current match
    // is in the body.
    int titleCurrent = -1;
    QLabel *title = nullptr;
    for (int i = 0; i < m_matches.size(); ++i) {
        const Match &m = m_matches.at(i);
        if (!m.target)
            continue;
        if (auto *view = qobject_cast<HtmlView *>(m.target)) {
            QTextEdit::ExtraSelection selection;
            selection.cursor = QTextCursor(view->document());
            selection.cursor.setPosition(m.start);
            selection.cursor.setPosition(m.start + m.length, QTextCursor::KeepAnchor);
            selection.format.setBackground(i == m_current ? pal.accent : other);
            if (i == m_current)
                selection.format.setForeground(pal.textOnAccent);
            byView[view].append(selection);
        } else {
            title = qobject_cast<QLabel *>(m.target);
            if (i == m_current)
                titleCurrent = int(titleMatches.size());
            titleMatches.append({m.start, m.length});
        }
    }
    // Views painted last time that no longer have a match must be emptied here, as the loop below
    // only reaches views with matches.
    for (const QPointer<HtmlView> &view : std::as_const(m_painted)) {
        if (view && !byView.contains(view))
            view->setFindSelections({});
    }
    m_painted.clear();
    for (auto it = byView.cbegin(); it != byView.cend(); ++it) {
        it.key()->setFindSelections(it.value());
        m_painted << it.key();
    }
    // The label's text is saved in findPlain before the first highlight only; saving it on a later
    // pass would store the highlighted markup as the original.
    if (title) {
        // The title is rich text already (for its line height): the matches
        // become spans in the palette's colours.
        if (!title->property("findPlain").isValid())
            title->setProperty("findPlain", title->text());
        const QString &text = m_sources.titleText;
        QString html;
        // End of the previous match. Text between matches is copied from here, so the matches must
        // come in rising order without overlapping. Each part is escaped by itself: finding B in
        // "A & B" gives "A &amp;amp; " followed by the span around B.
        int from = 0;
        for (int k = 0; k < titleMatches.size(); ++k) {
            const auto [start, length] = titleMatches.at(k);
            html += text.mid(from, start - from).toHtmlEscaped();
            const bool current = k == titleCurrent;
            html += QStringLiteral("<span style=\"background-color:%1;%2\">")
                        .arg((current ? pal.accent : other).name(QColor::HexArgb),
                             current ? QStringLiteral("color:") + pal.textOnAccent.name() : QString())
                + text.mid(start, length).toHtmlEscaped() + QStringLiteral("</span>");
            from = start + length;
        }
        html += text.mid(from).toHtmlEscaped();
        QString original = title->property("findPlain").toString();
        // The label's opening tag, up to the first '>', is kept with its style, and the rest is
        // replaced. Text without a tag is replaced whole.
        const qsizetype open = original.indexOf(QLatin1Char('>'));
        title->setText(open >= 0 ? original.left(open + 1) + html + QStringLiteral("</p>") : html);
    } else if (QLabel *t = m_sources.title ? m_sources.title() : nullptr; t && t->property("findPlain").isValid()) {
        t->setText(t->property("findPlain").toString());
        // Setting an invalid value removes the property, which marks the title as not highlighted.
        t->setProperty("findPlain", QVariant());
    }
}

// Undoes what paintMatches did to the views and the title, but leaves m_matches alone; find() and
// close() empty that themselves.
void FindBar::clearHighlights()
{
    for (const QPointer<HtmlView> &view : std::as_const(m_painted)) {
        if (view)
            view->setFindSelections({});
    }
    m_painted.clear();
    if (QLabel *t = m_sources.title ? m_sources.title() : nullptr; t && t->property("findPlain").isValid()) {
        t->setText(t->property("findPlain").toString());
        t->setProperty("findPlain", QVariant());
    }
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    // The focus ring is painted by the bar, not the field, so the bar must repaint when the field
    // gains or loses focus.
    if (watched == m_input && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    // Qt sends ShortcutOverride ahead of the key press. Accepting it keeps a shortcut on the same
    // key from firing, and the action waits for KeyPress so that one press acts once.
    if (watched == m_input && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (key->key() == Qt::Key_Escape || enter) {
            // Esc closes the bar, not the screen.
            event->accept();
            if (event->type() == QEvent::KeyPress) {
                if (key->key() == Qt::Key_Escape)
                    close();
                else if (key->modifiers() & Qt::ShiftModifier)
                    previous();
                else
                    next();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
