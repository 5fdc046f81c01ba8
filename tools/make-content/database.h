#pragma once

#include "bodies.h"
#include "catalogue.h"

#include <cstdint>
#include <string>

namespace velo::content {

struct WriteStats {
    std::size_t posts = 0;
    std::size_t users = 0;
    std::uint64_t bodyBytes = 0;
    std::size_t longestBody = 0;
    int longestBodyId = 0;
};

// Writes a complete content database to a file that must not exist yet.
// Returns an empty string on success, otherwise what went wrong.
std::string writeDatabase(const std::string &path, const Catalogue &catalogue, const BodyWriter &bodies,
                          WriteStats &stats);

} // namespace velo::content
