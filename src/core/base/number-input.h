#pragma once

// A whole number typed by the reader, in ASCII or Bengali digits.

#include <QString>

#include <optional>

struct TypedNumber {
    enum class Problem { None, Empty, NotANumber, TooLarge };
    std::optional<qint64> value;
    Problem problem = Problem::Empty;

    // Reads "3942", "৩৯৪২" or a mix of both digit sets, spaces around allowed. Anything
    // else ("39x4", "৩9x", "-3", "3.5") is refused whole, never cut to its leading digits.
    static TypedNumber parse(const QString &text, qint64 max = 999'999'999);
    bool ok() const { return problem == Problem::None; }
    // What to tell the reader when it is refused (empty when accepted).
    QString message() const;
};
