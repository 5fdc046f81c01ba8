#pragma once

// Bengali typed with Latin letters by the phonetic scheme Bengali readers know:
// "ami banglay gan gai" -> আমি বাংলায় গান গাই.

#include <QString>
#include <QStringView>

namespace Bengali {

// The Bengali of Latin phonetic text. Case matters where the scheme gives a
// capital its own letter (T ট, D ড, N ণ, R ড়, S/Sh ষ, I ঈ, U ঊ, O ও, OI ঐ,
// OU ঔ, Ng ঙ, NG ঞ, Z the ya-phala); other capitals read as small letters.
// Text that is not Latin passes through unchanged. The result is NFC.
QString phoneticToBengali(QStringView latin);

// Whether the scheme reads this character as part of a word.
bool isPhoneticLetter(QChar ch);

// The word being typed in a text field: Latin letters go in one at a time,
// its Bengali comes out whole (an earlier letter can change with the next:
// k, kh, kSh). A word longer than kMaxLetters is ended by the next letter.
class PhoneticWord {
public:
    static constexpr qsizetype kMaxLetters = 64;

    // Adds one letter; false (and nothing added) when the word is full.
    bool feed(QChar letter);
    // Takes back the last Latin letter; false when there was none.
    bool backspace();
    void clear() { m_latin.clear(); }

    bool isEmpty() const { return m_latin.isEmpty(); }
    const QString &latin() const { return m_latin; }
    QString bengali() const { return phoneticToBengali(m_latin); }

private:
    QString m_latin;
};

} // namespace Bengali
