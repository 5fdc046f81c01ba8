#pragma once

#include "catalogue.h"

#include <string>
#include <vector>

namespace velo::content {

// Writes the HTML body of a post. Each body draws from its own random stream
// keyed by the post ID, so bodies can be written in any order.
class BodyWriter {
public:
    BodyWriter(const Catalogue &catalogue, std::string site);

    std::string write(const Post &post) const;

private:
    class Draft;
    friend class Draft;

    std::string site_;
    std::vector<const Post *> linkable_;              // posts a body may link to
    std::vector<std::vector<const Post *>> episodes_; // per series, in part order
};

} // namespace velo::content
