// Hex colours of bookmark folders and the site-link patterns.
#include "base/hex-color.h"
#include "catalogue/site-links.h"
#include "fuzz-support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzzText(data, size);
    try {
        // Text that is no colour leaves through HexFormatError, and the link patterns below still
        // get it.
        const QRgb colour = HexColor::fromHex(text);
        if (HexColor::fromHex(HexColor::toHex(colour)) != colour)
            __builtin_trap();
    } catch (const HexFormatError &) {
    }
    // The result is dropped: only a crash or a hang while matching can show here.
    static_cast<void>(Util::regexUrlVeloID().match(text).hasMatch());
    static_cast<void>(Util::regexUrlVeloSlug().match(text).hasMatch());
    return 0;
}
