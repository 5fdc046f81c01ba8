#pragma once

// A fast "does this text hold these bytes" for SQL, as velo_contains(text, part).

#include "storage/database.h"

#include <QString>

#include <cstddef>
#include <optional>

namespace TextMatch {
// Whether `text` holds the bytes of `part`.
bool containsBytes(const char *text, size_t textBytes, const char *part, size_t partBytes);
// Registers velo_contains(text, part) on the connection, once: 1 when the text
// holds the bytes of part, as instr(text, part) > 0, NULL when either is NULL.
void registerContains(SqliteConnection &c);
// A trigram index's query selecting the rows that hold every trigram of `term`
// (a superset of those holding the term): each trigram quoted, so nothing in
// the term has a meaning to the index, joined with AND; at most 24 of them,
// spread over the term. Nothing for a term shorter than one trigram.
std::optional<QString> trigramQuery(const QString &term);
}
