#pragma once

// The interface language the reader chose, and the numbers and dates that follow it.

#include <QDate>
#include <QString>

namespace UiLanguage {
// "মূল": the interface as first written (its English labels kept, Bengali for the rest);
// "সব বাংলা": everything Bengali; "English": everything but the content in English.
enum class Choice { Original, AllBengali, English };

// The value stored under the preference key and back; an unknown text is the original.
QString key(Choice choice);
Choice fromKey(const QString &key);
// The choice for a first start: all Bengali under a Bengali system locale (bn_*).
Choice defaultFor(const QString &systemLocaleName);

Choice current();
// Sets the choice numbers and dates follow (the translations are loaded by the screens' side).
void setCurrent(Choice choice);

// A count, serial or page number: Bengali digits, ASCII under English.
QString number(qint64 value);
// A number the default interface writes in ASCII digits (post numbers, reading
// minutes, counts inside its English sentences): Bengali digits under all-Bengali.
QString plainNumber(qint64 id);
// A date: "January 4, 2027", or "৪ জানুয়ারি ২০২৭" under all-Bengali.
QString date(const QDate &day);
} // namespace UiLanguage
