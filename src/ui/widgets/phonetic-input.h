#pragma once

// Phonetic typing in a text field: Latin letters typed become Bengali by the
// scheme Bengali readers know, a word at a time.

#include "bengali/phonetic.h"

#include <QObject>
#include <QPointer>
#include <QToolButton>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;


// Attached to a line edit or a plain-text editor: a toggle in the field ("অ"
// while on, "A" while off) and Ctrl+Space switch it. While on, each Latin letter typed rewrites the word
// being typed in Bengali, its Latin letters shown in `hint` (under the field);
// Backspace takes back one Latin letter; any other key ends the word. The
// choice is kept in the preferences and shared by every field.
class PhoneticInput : public QObject {
    Q_OBJECT
public:
    // `hint` may be null; it is shown only while a word is being typed.
    PhoneticInput(QLineEdit *edit, QLabel *hint = nullptr);
    PhoneticInput(QPlainTextEdit *edit, QLabel *hint = nullptr);

    bool isOn() const { return m_on; }
    void setOn(bool on);
    QAction *toggle() const { return m_toggle; }
    // The toggle's button in a plain-text editor (a line edit draws the action itself).
    QToolButton *toggleButton() const { return m_button; }
    // The Latin letters of the word being typed (empty between words).
    QString pendingLatin() const { return m_word.latin(); }

    // Attaches phonetic typing to `edit`, with the hint line placed after
    // `anchor` (the edit itself, or the box around it) in its parent's box
    // layout; returns the helper (owned by the field).
    static PhoneticInput *attach(QLineEdit *edit, QWidget *anchor = nullptr);
    static PhoneticInput *attach(QPlainTextEdit *edit, QWidget *anchor = nullptr);

Q_SIGNALS:
    void switched(bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PhoneticInput(QWidget *field, QLineEdit *line, QPlainTextEdit *plain, QLabel *hint);
    static QLabel *hintAfter(QWidget *anchor);
    // The field's text and cursor, whichever kind it is.
    QString text() const;
    qsizetype cursor() const;
    void replace(qsizetype start, qsizetype length, const QString &with);
    void onCursorMoved(qsizetype now);
    void writeWord();
    void endWord();
    void showState();
    void placeButton();

    QPointer<QWidget> m_field;
    QPointer<QLineEdit> m_edit;
    QPointer<QPlainTextEdit> m_plain;
    const QObject *m_editObject; // compared only, never used
    QPointer<QLabel> m_hint;
    QAction *m_toggle;
    QPointer<QToolButton> m_button;
    Bengali::PhoneticWord m_word;
    qsizetype m_wordStart = -1; // where the word's Bengali stands in the text
    qsizetype m_wordLength = 0;
    bool m_on = false;
};
