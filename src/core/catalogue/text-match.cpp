#include "catalogue/text-match.h"

#include <sqlite3.h>

#include <QStringList>

#include <algorithm>
#include <cstring>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Whether a byte is one that every Bengali letter shares (the lead bytes of its
// three-byte form): a poor place to look for a term.
bool isBengaliLead(unsigned char byte)
{
    return byte == 0xE0 || byte == 0xA6 || byte == 0xA7;
}

// Two places in `part` whose bytes together rarely stand at that distance in
// text: the first and the last byte that is not a Bengali lead byte (the first
// and last bytes when there are none). Bengali text is nearly all lead bytes and
// a few dozen third bytes, so one byte alone matches at almost every letter.
std::pair<size_t, size_t> probePlaces(const char *part, size_t partBytes)
{
    size_t first = 0;
    while (first < partBytes && isBengaliLead(static_cast<unsigned char>(part[first])))
        ++first;
    size_t last = partBytes - 1;
    while (last > 0 && isBengaliLead(static_cast<unsigned char>(part[last])))
        --last;
    if (first >= last)
        return {0, partBytes - 1};
    return {first, last};
}

// Whether `text` holds the bytes of `part`. Sixteen places are tested at once for
// the two probe bytes, and only where both stand is the whole part compared;
// a plain byte-by-byte search stumbles over partial matches at every letter.
} // namespace

bool TextMatch::containsBytes(const char *text, size_t textBytes, const char *part, size_t partBytes)
{
    if (partBytes == 0)
        return true;
    if (partBytes > textBytes)
        return false;
    if (partBytes == 1)
        return std::memchr(text, part[0], textBytes) != nullptr;
    const auto [first, last] = probePlaces(part, partBytes);
    const size_t places = textBytes - partBytes + 1; // where the part can start
    size_t at = 0;
#ifdef __SSE2__
    const __m128i wantFirst = _mm_set1_epi8(part[first]);
    const __m128i wantLast = _mm_set1_epi8(part[last]);
    // Each block reads bytes up to at + 15 + last, which stays inside the text.
    for (; at + 16 <= places; at += 16) {
        const __m128i atFirst = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at + first));
        const __m128i atLast = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at + last));
        auto mask = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(atFirst, wantFirst), _mm_cmpeq_epi8(atLast, wantLast))));
        while (mask) {
            const auto bit = unsigned(__builtin_ctz(mask));
            if (std::memcmp(text + at + bit, part, partBytes) == 0)
                return true;
            mask &= mask - 1;
        }
    }
#endif
    for (; at < places; ++at) {
        if (text[at + first] == part[first] && text[at + last] == part[last] && std::memcmp(text + at, part, partBytes) == 0)
            return true;
    }
    return false;
}

namespace {

// velo_contains(text, part): 1 when the text holds the bytes of part, as
// instr(text, part) > 0 (NULL when either is NULL), with a faster search than
// instr's comparison at every byte.
void containsFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const size_t textBytes = size_t(sqlite3_value_bytes(argv[0]));
    const auto *part = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    const size_t partBytes = size_t(sqlite3_value_bytes(argv[1]));
    if (!text || !part) {
        sqlite3_result_error_nomem(context);
        return;
    }
    sqlite3_result_int(context, TextMatch::containsBytes(text, textBytes, part, partBytes) ? 1 : 0);
}

// Registers velo_contains on the connection once (registering it again would make
// SQLite re-prepare every cached statement).
} // namespace

void TextMatch::registerContains(SqliteConnection &c)
{
    sqlite3_stmt *probe = nullptr;
    if (sqlite3_prepare_v2(c.handle(), "SELECT velo_contains('', '')", -1, &probe, nullptr) == SQLITE_OK) {
        sqlite3_finalize(probe);
        return;
    }
    sqlite3_finalize(probe);
    if (sqlite3_create_function_v2(c.handle(), "velo_contains", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                   containsFunction, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw SqliteError(QStringLiteral("cannot register velo_contains: ") + QString::fromUtf8(sqlite3_errmsg(c.handle())));
}

// The index's query for a term: every trigram of it, each quoted as a string so
// that no character has a meaning to the index, joined with AND. A row holding the
// term holds each of its trigrams, so this selects a superset of the matches; it
// needs no positions, which the shipped index does not keep (older files that do
// answer it the same). Nothing when it cannot narrow the search: a term shorter
// than one trigram.
std::optional<QString> TextMatch::trigramQuery(const QString &term)
{
    const QList<uint> letters = term.toUcs4();
    // Any subset of the trigrams still selects a superset; a long term is narrowed
    // enough by a few of them spread over it, and the query stays small.
    constexpr qsizetype kMaxTrigrams = 24;
    const qsizetype count = letters.size() - 2;
    if (count < 1)
        return std::nullopt;
    QStringList trigrams;
    const qsizetype step = std::max<qsizetype>(1, count / kMaxTrigrams);
    for (qsizetype at = 0; at < count && trigrams.size() < kMaxTrigrams; at += step) {
        if (letters.at(at) == 0 || letters.at(at + 1) == 0 || letters.at(at + 2) == 0)
            continue; // the index's query text ends at a NUL
        QString trigram = QString::fromUcs4(reinterpret_cast<const char32_t *>(letters.constData() + at), 3);
        trigram.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        trigram = QLatin1Char('"') + trigram + QLatin1Char('"');
        if (!trigrams.contains(trigram))
            trigrams << trigram;
    }
    if (trigrams.isEmpty())
        return std::nullopt;
    return trigrams.join(QStringLiteral(" AND "));
}
