/*
 * Builds a floating bar whose buttons and keys report what the user wants through signals; it
 * stores no highlight itself. showFor copies in a target and two rectangles, and place turns those
 * rectangles into a position and a visibility. m_active means the bar belongs to a target, which
 * is separate from being visible, since place hides an active bar while its text is scrolled away.
 * An event filter on the child widgets sends their key presses through handleKey, so the same keys
 * work whichever child has the focus. The note editor is filled from m_target.note on opening and
 * written back only by saveNote.
 */
#include "highlights/component-highlight-bar.h"

#include "highlights/highlight-colors.h"
#include "highlights/highlight.h"
#include "theme/icons.h"
#include "theme/theme-provider.h"
#include "widgets/icon-buttons.h"
#include "widgets/painting.h"
#include "widgets/phonetic-input.h"
#include "widgets/swatch.h"
#include "widgets/tiles.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>

namespace {

// The copy and remove buttons take this size too, so they line up with the colour swatches in the
// row.
constexpr int kSwatch = xSwatch::kSize;
constexpr int kGap = 8; // between the bar and its text
constexpr int kRadius = 8;
constexpr int kNoteWidth = 320;

} // namespace

HighlightBar::HighlightBar(ThemeProvider *theme, QWidget *parent) : QWidget(parent), m_theme(theme)
{
    setObjectName(QStringLiteral("highlightBar"));
    // A click on the bar's own background must not pull the keyboard focus away from the text
    // beneath it.
    setFocusPolicy(Qt::NoFocus);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 6, 8, 6);
    column->setSpacing(6);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (const QString &key : Highlight::COLORS()) {
        auto *swatch = new xSwatch(theme, HighlightColors::swatch(key));
        swatch->setObjectName(QStringLiteral("swatch-") + key);
        // The number is taken before the swatch is appended, so the first one reads (1). It has to
        // agree with the digit keys in handleKey, which index the same colour list.
        swatch->setToolTip(HighlightColors::name(key) + QStringLiteral(" (") + QString::number(m_swatches.size() + 1)
                           + QLatin1Char(')'));
        // key is captured by copy because the loop variable is a reference into a list that need
        // not outlive this constructor, while the tap comes much later.
        swatch->setOnTap([this, key] { Q_EMIT colorChosen(key); });
        m_swatches << swatch;
        row->addWidget(swatch);
    }
    row->addSpacing(6);
    QLabel *noteLabel = theme->getText(QCoreApplication::translate("ComponentHighlightBar", "নোট"), QStringLiteral("p2"));
    m_note = new xInk(theme, noteLabel, [this] { openNote(); }, {.padding = QMargins(8, 4, 8, 4)});
    m_note->setObjectName(QStringLiteral("highlightNote"));
    m_note->setAccessibleName(QCoreApplication::translate("ComponentHighlightBar", "নোট"));
    m_note->setToolTip(QCoreApplication::translate("ComponentHighlightBar", "নোট (N)"));
    row->addWidget(m_note);
    m_copy = new xIconButton(theme, xIcons::copy, [this] { Q_EMIT copyAsked(); }, 20, theme->palette().text);
    m_copy->setObjectName(QStringLiteral("highlightCopy"));
    m_copy->setAccessibleName(QCoreApplication::translate("ComponentHighlightBar", "কপি"));
    m_copy->setToolTip(QCoreApplication::translate("ComponentHighlightBar", "কপি (C)"));
    m_copy->setFixedSize(kSwatch, kSwatch);
    row->addWidget(m_copy);
    m_remove = new xIconButton(theme, xIcons::deleteBin, [this] { Q_EMIT removeAsked(); }, 20, theme->palette().text);
    m_remove->setObjectName(QStringLiteral("highlightRemove"));
    m_remove->setAccessibleName(QCoreApplication::translate("ComponentHighlightBar", "হাইলাইট মুছুন"));
    m_remove->setToolTip(QCoreApplication::translate("ComponentHighlightBar", "হাইলাইট মুছুন (Delete)"));
    m_remove->setFixedSize(kSwatch, kSwatch);
    row->addWidget(m_remove);
    column->addLayout(row);

    m_noteBox = new QWidget;
    m_noteBox->setObjectName(QStringLiteral("noteBox"));
    auto *noteColumn = new QVBoxLayout(m_noteBox);
    noteColumn->setContentsMargins(0, 0, 0, 0);
    noteColumn->setSpacing(6);
    m_noteTitle = theme->getText(QCoreApplication::translate("ComponentHighlightBar", "নোট"), QStringLiteral("p3"));
    noteColumn->addWidget(m_noteTitle);
    m_noteEdit = new QPlainTextEdit;
    m_noteEdit->setObjectName(QStringLiteral("noteEdit"));
    m_noteEdit->setAccessibleName(QCoreApplication::translate("ComponentHighlightBar", "নোট"));
    m_noteEdit->setPlaceholderText(QCoreApplication::translate("ComponentHighlightBar", "আপনার ভাবনা লিখুন…"));
    // Tab moves on to the cancel and save buttons instead of typing a tab character into the note.
    m_noteEdit->setTabChangesFocus(true);
    m_noteEdit->setFixedWidth(kNoteWidth);
    m_noteEdit->setMinimumHeight(90);
    m_noteEdit->setMaximumHeight(220);
    m_noteEdit->installEventFilter(this);
    noteColumn->addWidget(m_noteEdit);
    PhoneticInput::attach(m_noteEdit);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    auto *cancel = new xInk(theme, theme->getText(QCoreApplication::translate("ComponentHighlightBar", "বাতিল"), QStringLiteral("p2")),
                            [this] { closeNote(); }, {.padding = QMargins(10, 4, 10, 4)});
    cancel->setObjectName(QStringLiteral("noteCancel"));
    cancel->setAccessibleName(QCoreApplication::translate("ComponentHighlightBar", "বাতিল"));
    cancel->setToolTip(QCoreApplication::translate("ComponentHighlightBar", "বাতিল (Esc)"));
    buttons->addWidget(cancel);
    auto *save = new xInk(theme, theme->getText(QCoreApplication::translate("ComponentHighlightBar", "রাখুন"), QStringLiteral("p2")),
                          [this] { saveNote(); }, {.padding = QMargins(10, 4, 10, 4)});
    save->setObjectName(QStringLiteral("noteSave"));
    save->setAccessibleName(QCoreApplication::translate("ComponentHighlightBar", "নোট রাখুন"));
    save->setToolTip(QCoreApplication::translate("ComponentHighlightBar", "নোট রাখুন (Ctrl+Enter)"));
    buttons->addWidget(save);
    noteColumn->addLayout(buttons);
    column->addWidget(m_noteBox);
    // Hidden explicitly, so that showing the bar later does not show the note with it and the
    // bar's size hint leaves the note out. isNoteOpen reads this same flag.
    m_noteBox->hide();

    // Runs after the layouts are attached, because only then are the widgets in them children of
    // the bar and found here. Qt calls the filter installed last first, so installing it again on
    // the editor puts the bar's keys ahead of filters added to it earlier.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    connect(theme, &ThemeProvider::changed, this, &HighlightBar::restyle);
    // restyle uses the copy and remove buttons and the note editor, so it can run only once they
    // exist.
    restyle();
    hide();
}

// These three are defined here because converting to xTapArea needs the full button types, which
// the header only forward declares.
xTapArea *HighlightBar::noteButton() const { return m_note; }
xTapArea *HighlightBar::copyButton() const { return m_copy; }
xTapArea *HighlightBar::removeButton() const { return m_remove; }

// Runs once from the constructor and again on each theme change. m_theme is a QPointer, so it
// reads as null once the theme provider is destroyed and the call does nothing.
void HighlightBar::restyle()
{
    if (!m_theme)
        return;
    const ColorPalette &pal = m_theme->palette();
    m_copy->icon()->setColor(pal.text);
    m_remove->icon()->setColor(pal.text);
    m_noteEdit->setFont(m_theme->fontOfSize(15, m_theme->contentFont()));
    // name() writes a colour as #rrggbb, so any transparency in these palette colours is dropped
    // here.
    m_noteEdit->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; color: %2; border: 1px solid %3;"
                                             " border-radius: 4px; padding: 4px; }"
                                             "QPlainTextEdit:focus { border: 2px solid %4; }")
                                  .arg(pal.backgroundCard.name(), pal.text.name(), pal.border.name(), pal.accent.name()));
    update();
}

// Copies the target, refreshes what depends on it, then places the bar. It can be called again
// while the bar is already up: the note is closed, and text left in the editor is not carried over
// because openNote fills it afresh.
void HighlightBar::showFor(const Target &target, const QRect &anchor, const QRect &area, bool takeFocus)
{
    m_target = target;
    for (int i = 0; i < m_swatches.size(); ++i) {
        const QString key = Highlight::COLORS().at(i);
        // A new selection has no current colour, even if target.color happens to be filled in.
        const bool current = target.existing && key == target.color;
        // The cast holds because the constructor puts nothing but xSwatch objects in this list.
        // The index is shared with Highlight::COLORS(), so both must keep the same order and
        // length.
        static_cast<xSwatch *>(m_swatches.at(i))->setChosen(current);
        // A highlight's colours read as a choice with one ticked.
        m_swatches.at(i)->setTicked(target.existing ? std::optional<bool>(current) : std::nullopt);
        m_swatches.at(i)->setAccessibleName(HighlightColors::name(key) + QCoreApplication::translate("ComponentHighlightBar", " হাইলাইট"));
    }
    m_remove->setVisible(target.existing);
    // A note of nothing but white space counts as no note. The name carries a shortened note,
    // while the bar's description below carries it whole.
    m_note->setAccessibleName(target.existing && !target.note.trimmed().isEmpty()
                                  ? QCoreApplication::translate("ComponentHighlightBar", "নোট: ") + Highlight::excerpt(target.note, 200)
                                  : QCoreApplication::translate("ComponentHighlightBar", "নোট"));
    setAccessibleName(target.existing
                          ? QCoreApplication::translate("ComponentHighlightBar", "হাইলাইট: ") + Highlight::excerpt(target.quote, 300)
                          : QCoreApplication::translate("ComponentHighlightBar", "নতুন হাইলাইট: ") + Highlight::excerpt(target.quote, 300));
    setAccessibleDescription(target.note.trimmed().isEmpty() ? QString()
                                                             : QCoreApplication::translate("ComponentHighlightBar", "নোট: ") + target.note);
    m_noteBox->hide();
    m_anchor = anchor;
    m_area = area;
    // Must be set before place, which shows the bar only when it is active.
    m_active = true;
    place();
    raise();
    if (takeFocus)
        m_swatches.first()->setFocus(Qt::TabFocusReason);
}

// The rectangles are stored even when the bar is inactive, because openNote can activate it and
// place it from the last ones given.
void HighlightBar::follow(const QRect &anchor, const QRect &area)
{
    m_anchor = anchor;
    m_area = area;
    if (m_active)
        place();
}

// Sizes, positions and shows or hides the bar from m_anchor, m_area and m_active. Call it after
// changing one of these, or after opening or closing the note when the bar stays up, since the
// note changes the height.
void HighlightBar::place()
{
    adjustSize();
    const QSize size = sizeHint();
    resize(size);
    // Centres the bar on the anchor, kept 4 inside the area. With an area from 0 to 799 and a bar
    // 300 wide, left stays within 4 and 495: an anchor centred at 780 asks for 630 and gets 495.
    // The qMax keeps the upper bound from falling below the lower one when the area is narrower
    // than the bar.
    const int left = qBound(m_area.left() + 4, m_anchor.center().x() - size.width() / 2,
                            qMax(m_area.left() + 4, m_area.right() - size.width() - 4));
    // For a bar 40 high, an anchor top of 100 gives 52, while an anchor top of 30 gives -18, which
    // is above the area, so the bar goes 8 below the anchor instead.
    int top = m_anchor.top() - size.height() - kGap;
    if (top < m_area.top() + 4)
        top = m_anchor.bottom() + kGap;
    move(left, top);
    // Its text scrolled out of sight: so does the bar (it comes back with it).
    const bool inSight = m_area.intersects(m_anchor) || isNoteOpen();
    setVisible(m_active && inSight);
}

// Refills the editor from m_target.note, so what is shown is the note last given or saved. The box
// is shown before place so that the new height counts, and the focus comes last, when the editor
// can be visible.
void HighlightBar::openNote()
{
    m_noteTitle->setText(m_target.quote.isEmpty() ? QCoreApplication::translate("ComponentHighlightBar", "নোট")
                                                  : QCoreApplication::translate("ComponentHighlightBar", "নোট — “") +
                                 Highlight::excerpt(m_target.quote, 40) + QStringLiteral("”"));
    m_noteEdit->setPlainText(m_target.note);
    m_noteEdit->moveCursor(QTextCursor::End);
    m_noteBox->show();
    m_active = true;
    place();
    m_noteEdit->setFocus(Qt::OtherFocusReason);
}

bool HighlightBar::isNoteOpen() const
{
    // isHidden tells whether the box itself was hidden, whereas isVisible would also be false
    // whenever the bar is. place relies on this when it decides whether to show a hidden bar.
    return m_noteBox && !m_noteBox->isHidden();
}

// The target is updated and the box hidden before the signal, so a slot that asks for target() or
// isNoteOpen() already sees the finished state.
void HighlightBar::saveNote()
{
    const QString note = m_noteEdit->toPlainText();
    m_target.note = note;
    m_noteBox->hide();
    Q_EMIT noteSaved(note);
}

void HighlightBar::closeNote()
{
    m_noteBox->hide();
    // With the note gone the bar shrinks, and it may now be hidden if its text is out of sight.
    // That is why the focus moves to the note button only when the bar is still visible.
    place();
    if (isVisible())
        m_note->setFocus(Qt::OtherFocusReason);
}

void HighlightBar::dismiss()
{
    // Remembered before it is cleared, so closed() is emitted once and a second dismiss stays
    // silent.
    const bool wasOpen = m_active;
    m_active = false;
    m_noteBox->hide();
    hide();
    if (wasOpen)
        Q_EMIT closed();
}

// Returns true when the key was used, which stops it from going further. While the editor has the
// focus only Ctrl+Enter and Esc are taken, so letters and digits are typed into the note instead
// of acting as bar keys.
bool HighlightBar::handleKey(QKeyEvent *event)
{
    // Keys on the number pad carry KeypadModifier; without it they act like the main ones.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (isNoteOpen() && m_noteEdit->hasFocus()) {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (mods & Qt::ControlModifier)) {
            saveNote();
            return true;
        }
        if (event->key() == Qt::Key_Escape) {
            closeNote();
            return true;
        }
        return false;
    }
    // Ctrl, Alt and Meta combinations are left alone, so Ctrl+C is not taken for C. Shift is
    // allowed.
    if (mods & ~Qt::ShiftModifier)
        return false;
    const int key = event->key();
    if (key >= Qt::Key_1 && key < Qt::Key_1 + Highlight::COLORS().size()) {
        // The digit keys have consecutive codes, so key 3 gives index 2, the third colour.
        Q_EMIT colorChosen(Highlight::COLORS().at(key - Qt::Key_1));
        return true;
    }
    switch (key) {
    case Qt::Key_N:
        openNote();
        return true;
    case Qt::Key_C:
        Q_EMIT copyAsked();
        return true;
    case Qt::Key_Delete:
        // A new selection has nothing to remove, so the key is passed on unused.
        if (!m_target.existing)
            return false;
        Q_EMIT removeAsked();
        return true;
    case Qt::Key_Escape:
        dismiss();
        return true;
    default:
        return false;
    }
}

void HighlightBar::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event))
        QWidget::keyPressEvent(event);
}

bool HighlightBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Esc closes the note or the bar, not the screen.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            // Qt asks with ShortcutOverride before it fires a shortcut. Accepting it makes the Esc
            // arrive as an ordinary KeyPress, which the code below hands to handleKey.
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void HighlightBar::paintEvent(QPaintEvent *)
{
    if (!m_theme)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ColorPalette &pal = m_theme->palette();
    // Drawn 1 inside the widget, so the outline, half a pixel to each side of the edge, is not
    // clipped.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    fillRoundedRect(p, box, kRadius, pal.backgroundCard);
    p.setPen(QPen(pal.border, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box, kRadius, kRadius);
}
