#include "widgets/phonetic-input.h"

#include "settings/user-pref.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

PhoneticInput::PhoneticInput(QLineEdit *edit, QLabel *hint) : QObject(edit), m_edit(edit), m_hint(hint), m_toggle(new QAction(this))
{
    m_toggle->setObjectName(QStringLiteral("phoneticToggle"));
    m_toggle->setCheckable(true);
    edit->addAction(m_toggle, QLineEdit::TrailingPosition);
    connect(m_toggle, &QAction::triggered, this, [this](bool on) { setOn(on); });
    edit->installEventFilter(this);
    // A click or a programme's change of the text ends the word being typed.
    connect(edit, &QLineEdit::cursorPositionChanged, this, [this](int, int now) {
        if (m_wordStart >= 0 && now != m_wordStart + m_wordLength)
            endWord();
    });
    m_on = UserPref::phoneticTyping();
    showState();
}

PhoneticInput *PhoneticInput::attach(QLineEdit *edit, QWidget *anchor)
{
    if (!anchor)
        anchor = edit;
    QLabel *hint = nullptr;
    QWidget *parent = anchor->parentWidget();
    auto *box = parent ? qobject_cast<QBoxLayout *>(parent->layout()) : nullptr;
    if (box && box->indexOf(anchor) >= 0) {
        hint = new QLabel;
        hint->setObjectName(QStringLiteral("phoneticHint"));
        hint->setAccessibleName(tr("লেখা হচ্ছে"));
        box->insertWidget(box->indexOf(anchor) + 1, hint);
        hint->hide();
    }
    return new PhoneticInput(edit, hint);
}

void PhoneticInput::setOn(bool on)
{
    if (on == m_on)
        return;
    endWord();
    m_on = on;
    UserPref::setPhoneticTyping(on);
    showState();
    Q_EMIT switched(on);
}

void PhoneticInput::showState()
{
    m_toggle->setChecked(m_on);
    m_toggle->setText(m_on ? QStringLiteral("অ") : QStringLiteral("A"));
    m_toggle->setIconText(m_toggle->text());
    const QString tip = m_on ? tr("বাংলা ফোনেটিক লেখা চালু (Ctrl+Space)") : tr("বাংলা ফোনেটিক লেখা বন্ধ (Ctrl+Space)");
    m_toggle->setToolTip(tip);
    if (m_edit)
        m_edit->setAccessibleDescription(tip);
    if (m_hint) {
        m_hint->setText(m_word.latin());
        m_hint->setVisible(m_on && !m_word.isEmpty());
    }
}

void PhoneticInput::writeWord()
{
    if (!m_edit)
        return;
    QString text = m_edit->text();
    if (m_wordStart < 0 || m_wordStart + m_wordLength > text.size()) {
        m_wordStart = m_edit->cursorPosition();
        m_wordLength = 0;
    }
    const QString bengali = m_word.bengali();
    // The field's own length cap holds: a word that would not fit ends here.
    if (text.size() - m_wordLength + bengali.size() > m_edit->maxLength()) {
        m_word.backspace();
        return;
    }
    text.replace(m_wordStart, m_wordLength, bengali);
    const qsizetype start = m_wordStart;
    m_wordLength = bengali.size();
    m_wordStart = -1; // the set-text's cursor move must not end the word
    m_edit->setText(text);
    m_wordStart = start;
    m_edit->setCursorPosition(int(start + m_wordLength));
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
    if (watched != m_edit || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Space && (key->modifiers() & Qt::ControlModifier)) {
        setOn(!m_on);
        return true;
    }
    if (!m_on || m_edit->isReadOnly())
        return false;
    if (key->key() == Qt::Key_Backspace && key->modifiers() == Qt::NoModifier && !m_word.isEmpty()) {
        m_word.backspace();
        if (m_word.isEmpty()) {
            QString text = m_edit->text();
            const qsizetype start = m_wordStart;
            text.remove(m_wordStart, m_wordLength);
            endWord();
            m_edit->setText(text);
            m_edit->setCursorPosition(int(start));
        } else {
            writeWord();
        }
        return true;
    }
    const QString typed = key->text();
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && typed.size() == 1 && Bengali::isPhoneticLetter(typed.at(0))) {
        if (m_word.isEmpty()) {
            if (m_edit->hasSelectedText())
                m_edit->del();
            m_wordStart = m_edit->cursorPosition();
            m_wordLength = 0;
        }
        if (!m_word.feed(typed.at(0))) { // a word that long ends; the letter starts the next
            endWord();
            m_wordStart = m_edit->cursorPosition();
            m_word.feed(typed.at(0));
        }
        writeWord();
        return true;
    }
    if (plain && typed.size() == 1 && typed.at(0).isDigit() && typed.at(0).unicode() < 0x80) {
        endWord();
        m_edit->insert(Bengali::phoneticToBengali(typed));
        return true;
    }
    if (!typed.isEmpty() || key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)
        endWord();
    return false;
}
