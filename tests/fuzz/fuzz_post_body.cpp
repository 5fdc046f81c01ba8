// The body splitter and cleaner, the run cutter and the data: picture decoder.
#include "body/data-pictures.h"
#include "body/post-body.h"
#include "fuzz-support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString body = fuzzText(data, size);
    qsizetype total = 0;
    for (const PostContentSegment &segment : splitPostContent(body)) {
        total += segment.text.size();
        if (segment.kind == PostContentSegment::Html)
            cutPostRun(segment.text, 64);
        if (segment.kind == PostContentSegment::Img)
            decodeDataPicture(segment.text);
    }
    // Linear output: a body never grows by more than its reopened tags allow
    // (at most 1024 characters for each drawn element of at least five).
    if (total > 256 * body.size() + 4096)
        __builtin_trap();
    decodeDataPicture(QStringLiteral("data:image/png;base64,") + body);
    return 0;
}
