// The folding every match path uses, the sound key, the phonetic converter and
// the index's body text and snippets, on any text: folding is idempotent and the
// same cluster by cluster as whole, marks stay inside the text, and the outputs
// stay linear.
#include "bengali/fold.h"
#include "bengali/phonetic.h"
#include "bengali/sound-key.h"
#include "catalogue/ranked-search.h"
#include "catalogue/search-index.h"
#include "fuzz-support.h"

namespace {
void check(const QString &text)
{
    const QString once = Bengali::fold(text);
    if (Bengali::fold(once) != once)
        __builtin_trap();
    if (Bengali::foldMapped(text).text != once)
        __builtin_trap();
    const qsizetype half = text.size() / 2;
    const QString term = text.mid(half, 8);
    for (const Bengali::Span &span : Bengali::findAll(text, term)) {
        if (span.start < 0 || span.length <= 0 || span.start + span.length > text.size())
            __builtin_trap();
    }
    for (const QString &word : Bengali::wordsOf(once))
        Bengali::soundKey(word);
    const QString bengali = Bengali::phoneticToBengali(text);
    if (bengali.size() > 4 * text.size())
        __builtin_trap();
    Bengali::cutAtCluster(text, half);
    // A body's text for the index, and the words shown around a match.
    const QString plain = SearchIndex::plainTextOf(text);
    if (plain.size() > text.size() * 2 + 8)
        __builtin_trap();
    if (const std::optional<SearchSnippet> snippet = Methods::snippetOf(plain, term, 20)) {
        for (const Bengali::Span &mark : snippet->marks)
            if (mark.start < 0 || mark.start + mark.length > snippet->text.size())
                __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    check(fuzzText(data, size));
    // As UTF-16 too: lone surrogates cannot come from UTF-8.
    check(QString::fromUtf16(reinterpret_cast<const char16_t *>(data), qsizetype(size / 2)));
    return 0;
}
