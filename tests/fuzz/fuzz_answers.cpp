// The server's answers: the post fetch of the sync and the app-update answer.
// Malformed input must end in the documented exception, nothing else.
#include "fuzz-support.h"
#include "sync/app-update.h"
#include "sync/net.h"
#include "sync/sync-writes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzzText(data, size);
    try {
        Net::_parseFetchedPosts(text);
    } catch (const MalformedAnswer &) {
    }
    try {
        Update::fromStr(text).requireUpdates();
    } catch (const MalformedAnswer &) {
    }
    return 0;
}
