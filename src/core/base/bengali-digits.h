#pragma once

// Numbers written in Bengali digits (t_num).

#include <QString>

#include <concepts>

// Writes a number in Bengali digits; every other character (sign, point) stays.
// Under the English interface (setLatinDigits) the digits stay ASCII.
QString t_num(const QString &text);
void setLatinDigits(bool latin);
bool latinDigits();
QString t_num(double value);
template<std::integral T>
QString t_num(T value)
{
    return t_num(QString::number(value));
}
