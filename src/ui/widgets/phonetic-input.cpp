/*
 * Rewrites Latin key presses in a text field as Bengali while they are typed. The event filter
 * feeds each letter to the pending word, and the whole word is then written again over the span it
 * held before, since a new letter may change what came earlier. That span, a start and a length,
 * is shared state: it must match the text after every rewrite, and a start of -1 means no word is
 * open. Both public constructors go through one private constructor, so the code after it asks
 * only which of the two field pointers is set.
 */
#include "widgets/phonetic-input.h"

#include "settings/user-pref.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QToolButton>

#include <algorithm>

PhoneticInput::PhoneticInput(QLineEdit *edit, QLabel *hint) : PhoneticInput(edit, edit, nullptr, hint)
{
    edit->addAction(m_toggle, QLineEdit::TrailingPosition);
    connect(edit, &QLineEdit::cursorPositionChanged, this, [this](int, int now) { onCursorMoved(now); });
}

namespace {
// A scroll area's viewport margins are for its subclasses to set; the editor
// is not ours to subclass, so the member is reached as a subclass would.
struct ViewportMargins : QAbstractScrollArea {
    static void set(QAbstractScrollArea *area, const QMargins &margins)
    {
        // The cast picks the overload taking QMargins. Naming the protected member through the
        // derived struct is what makes the access legal, while the pointer still applies to any
        // scroll area.
        const auto setter = static_cast<void (QAbstractScrollArea::*)(const QMargins &)>(&ViewportMargins::setViewportMargins);
        (area->*setter)(margins);
    }
};
} // namespace

PhoneticInput::PhoneticInput(QPlainTextEdit *edit, QLabel *hint) : PhoneticInput(edit, nullptr, edit, hint)
{
    // If the editor is gone, -1 is passed, which can never equal a word's end.
    connect(edit, &QPlainTextEdit::cursorPositionChanged, this, [this] { onCursorMoved(m_plain ? m_plain->textCursor().position() : -1); });
    // The toggle in the field's top right corner, in a margin of its own
    // beside the text (never over it); reached by the mouse, the keyboard has
    // Ctrl+Space.
    m_button = new QToolButton(edit);
    m_button->setObjectName(QStringLiteral("phoneticToggleButton"));
    m_button->setDefaultAction(m_toggle);
    m_button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_button->setAutoRaise(true);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setCursor(Qt::ArrowCursor);
    m_button->setAccessibleName(tr("বাংলা ফোনেটিক লেখা"));
    // With a font 18 high the button is 24 square and the margin 26, leaving one pixel free on
    // each side of the button.
    const int side = edit->fontMetrics().height() + 6;
    m_button->setFixedSize(side, side);
    ViewportMargins::set(edit, QMargins(0, 0, side + 2, 0));
    edit->setBackgroundRole(QPalette::Base); // the margin painted as the text's ground
    edit->setAutoFillBackground(true);
    // The viewport is a separate object from the editor, so it needs its own filter for its
    // resizes to move the button.
    edit->viewport()->installEventFilter(this);
    placeButton();
}

// QRect::right() is the last column inside the rectangle, so adding 2 leaves a one-pixel gap: a
// viewport at x 1 and 200 wide has right() 200, and the button starts at 202.
void PhoneticInput::placeButton()
{
    if (!m_button || !m_plain)
        return;
    const QRect text = m_plain->viewport()->geometry();
    m_button->move(text.right() + 2, text.top());
}

PhoneticInput::PhoneticInput(QWidget *field, QLineEdit *line, QPlainTextEdit *plain, QLabel *hint)
    : QObject(field), m_field(field), m_edit(line), m_plain(plain), m_editObject(field), m_hint(hint), m_toggle(new QAction(this))
{
    m_toggle->setObjectName(QStringLiteral("phoneticToggle"));
    m_toggle->setCheckable(true);
    // triggered, unlike toggled, is not emitted by setChecked(), so showState() can set the check
    // mark without coming back into setOn().
    connect(m_toggle, &QAction::triggered, this, [this](bool on) { setOn(on); });
    field->installEventFilter(this);
    // Set directly, not through setOn(), so that building a helper neither writes the preference
    // nor emits switched().
    m_on = UserPref::phoneticTyping();
    showState();
}

// A click or a programme's change of the text ends the word being typed.
void PhoneticInput::onCursorMoved(qsizetype now)
{
    if (m_wordStart >= 0 && now != m_wordStart + m_wordLength)
        endWord();
}

namespace {
// The box layout under `layout` that holds `widget` itself, or null.
QBoxLayout *boxHolding(QLayout *layout, QWidget *widget)
{
    if (!layout)
        return nullptr;
    auto *box = qobject_cast<QBoxLayout *>(layout);
    if (box && box->indexOf(widget) >= 0)
        return box;
    // Searches nested layouts depth first; items that are widgets or spacers give a null layout,
    // which ends that branch.
    for (int i = 0; i < layout->count(); ++i)
        if (QBoxLayout *inner = boxHolding(layout->itemAt(i)->layout(), widget))
            return inner;
    return nullptr;
}
} // namespace

// Needs the anchor to be in its parent's layout already. Without a box layout around it the result
// is null, and typing works with no hint line.
QLabel *PhoneticInput::hintAfter(QWidget *anchor)
{
    QWidget *parent = anchor->parentWidget();
    QBoxLayout *box = parent ? boxHolding(parent->layout(), anchor) : nullptr;
    if (!box)
        return nullptr;
    auto *hint = new QLabel;
    hint->setObjectName(QStringLiteral("phoneticHint"));
    hint->setAccessibleName(tr("লেখা হচ্ছে"));
    box->insertWidget(box->indexOf(anchor) + 1, hint);
    hint->hide();
    return hint;
}

PhoneticInput *PhoneticInput::attach(QLineEdit *edit, QWidget *anchor)
{
    return new PhoneticInput(edit, hintAfter(anchor ? anchor : edit));
}

PhoneticInput *PhoneticInput::attach(QPlainTextEdit *edit, QWidget *anchor)
{
    return new PhoneticInput(edit, hintAfter(anchor ? anchor : edit));
}

QString PhoneticInput::text() const
{
    if (m_edit)
        return m_edit->text();
    return m_plain ? m_plain->toPlainText() : QString();
}

qsizetype PhoneticInput::cursor() const
{
    if (m_edit)
        return m_edit->cursorPosition();
    return m_plain ? m_plain->textCursor().position() : 0;
}

void PhoneticInput::replace(qsizetype start, qsizetype length, const QString &with)
{
    // Restored at the end. When the caller has already ended the word this is -1, and it stays -1.
    const qsizetype word = m_wordStart;
    m_wordStart = -1; // the edit's own cursor moves must not end the word
    if (m_edit) {
        QString now = m_edit->text();
        now.replace(start, length, with);
        m_edit->setText(now);
        // setText() leaves the cursor at the end of the line, which is wrong for a word in the
        // middle: replacing 2 characters at 3 with 4 must leave it at 7.
        m_edit->setCursorPosition(int(start + with.size()));
    } else if (m_plain) {
        QTextCursor at = m_plain->textCursor();
        at.setPosition(int(start));
        at.setPosition(int(start + length), QTextCursor::KeepAnchor);
        at.insertText(with);
        m_plain->setTextCursor(at);
    }
    m_wordStart = word;
}

void PhoneticInput::setOn(bool on)
{
    if (on == m_on)
        return;
    // The Bengali written so far stays in the field; only the link to its Latin letters is
    // dropped.
    endWord();
    m_on = on;
    UserPref::setPhoneticTyping(on);
    showState();
    Q_EMIT switched(on);
}

void PhoneticInput::showState()
{
    m_toggle->setChecked(m_on);
    m_toggle->setText(m_on ? QStringLiteral("অ") : QStringLiteral("A")); // own name
    m_toggle->setIconText(m_toggle->text());
    // A line edit shows its actions as icons only: the letter is drawn as one.
    if (m_edit) {
        const qreal ratio = m_edit->devicePixelRatioF();
        const int side = std::max(16, m_edit->fontMetrics().height());
        // Sized in device pixels but drawn in logical ones: side 20 at ratio 2 gives a 40 by 40
        // pixmap, so the letter stays sharp.
        QPixmap letter(QSize(side, side) * ratio);
        letter.setDevicePixelRatio(ratio);
        letter.fill(Qt::transparent);
        QPainter painter(&letter);
        QFont font = m_edit->font();
        font.setBold(m_on);
        painter.setFont(font);
        painter.setPen(m_edit->palette().color(m_on ? QPalette::Highlight : QPalette::Text));
        painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, m_toggle->text());
        painter.end();
        m_toggle->setIcon(QIcon(letter));
    }
    const QString tip = m_on ? tr("বাংলা ফোনেটিক লেখা চালু (Ctrl+Space)") : tr("বাংলা ফোনেটিক লেখা বন্ধ (Ctrl+Space)");
    m_toggle->setToolTip(tip);
    if (m_field)
        m_field->setAccessibleDescription(tip);
    if (m_hint) {
        m_hint->setText(m_word.latin());
        m_hint->setVisible(m_on && !m_word.isEmpty());
    }
}

// Expects m_word to hold the change already, and puts its Bengali in place of the old span. With
// no open span, or one reaching past the text, it starts a new one at the cursor.
void PhoneticInput::writeWord()
{
    if (!m_field)
        return;
    const qsizetype size = text().size();
    if (m_wordStart < 0 || m_wordStart + m_wordLength > size) {
        m_wordStart = cursor();
        m_wordLength = 0;
    }
    const QString bengali = m_word.bengali();
    // A line's own length cap holds: a word that would not fit ends here.
    if (m_edit && size - m_wordLength + bengali.size() > m_edit->maxLength()) {
        m_word.backspace();
        return;
    }
    replace(m_wordStart, m_wordLength, bengali);
    m_wordLength = bengali.size();
    showState();
}

void PhoneticInput::endWord()
{
    m_word.clear();
    m_wordStart = -1;
    m_wordLength = 0;
    showState();
}

bool PhoneticInput::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses: the field sends other events while it is destroyed,
    // when it is no longer a line edit to compare with.
    if (event->type() == QEvent::Resize && m_plain && watched == m_plain->viewport())
        placeButton();
    if (event->type() != QEvent::KeyPress || watched != m_editObject)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Tested before the on/off check, so that the shortcut can also switch typing on.
    if (key->key() == Qt::Key_Space && (key->modifiers() & Qt::ControlModifier)) {
        setOn(!m_on);
        return true;
    }
    if (!m_on || !m_field || (m_edit ? m_edit->isReadOnly() : m_plain->isReadOnly()))
        return false;
    if (key->key() == Qt::Key_Backspace && key->modifiers() == Qt::NoModifier && !m_word.isEmpty()) {
        m_word.backspace();
        if (m_word.isEmpty()) {
            // Copied first, because endWord() resets both.
            const qsizetype start = m_wordStart;
            const qsizetype length = m_wordLength;
            endWord();
            replace(start, length, QString());
        } else {
            writeWord();
        }
        return true;
    }
    const QString typed = key->text();
    // Shift is not in the mask, so capitals still count as typed letters.
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && typed.size() == 1 && Bengali::isPhoneticLetter(typed.at(0))) {
        if (m_word.isEmpty()) {
            // The selection goes first, since removing it can move the cursor where the word is to
            // start.
            if (m_edit && m_edit->hasSelectedText())
                m_edit->del();
            if (m_plain && m_plain->textCursor().hasSelection())
                m_plain->textCursor().removeSelectedText();
            m_wordStart = cursor();
            m_wordLength = 0;
        }
        if (!m_word.feed(typed.at(0))) { // a word that long ends; the letter starts the next
            endWord();
            m_wordStart = cursor();
            m_word.feed(typed.at(0));
        }
        writeWord();
        return true;
    }
    // isDigit() also accepts digits of other scripts; the limit of 0x80 keeps the conversion to
    // 0-9.
    if (plain && typed.size() == 1 && typed.at(0).isDigit() && typed.at(0).unicode() < 0x80) {
        endWord();
        if (m_edit)
            m_edit->insert(Bengali::phoneticToBengali(typed));
        else
            m_plain->insertPlainText(Bengali::phoneticToBengali(typed));
        return true;
    }
    // Shift alone has no text and so keeps the word open for a capital. Left and Right have none
    // either, so they are named. Returning false lets the field handle the key itself.
    if (!typed.isEmpty() || key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)
        endWord();
    return false;
}
