#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Everything about the shipped posts except their bodies: which posts exist,
// their IDs, dates, titles, slugs, serials and writers.
namespace velo::content {

enum class BodyShape { Plain, Prose, Poem, Poster, Gallery, Series, Episode, Page, LinksPage };

struct User {
    int id = 0;
    std::string displayName;
    std::string niceName;
};

struct Post {
    int id = 0;
    std::int64_t published = 0; // seconds since 1970-01-01 00:00:00, no time zone
    std::int64_t modified = 0;
    std::string type;
    std::string title;
    std::string name;
    int author = 0;
    int serial = 0;
    std::string thumbnail;
    std::string originalLink;
    std::optional<std::string> meta;

    BodyShape shape = BodyShape::Prose;
    std::size_t bodyBytes = 0; // the body writer stops once it has written this much
    int series = -1;           // index of the series a "series" or "episode" post belongs to
    int part = 0;              // episode number within its series
};

struct Catalogue {
    std::vector<User> users;
    std::vector<Post> posts; // ascending ID
};

// Small: a few hundred posts for test fixtures; Full: the shipped content (about
// 6,000 posts); Large: ten times that, for measuring how the app scales.
enum class CatalogueSize { Small, Full, Large };

Catalogue buildCatalogue(CatalogueSize size, std::string_view site);

std::span<const int> demoPostIds();
std::string formatTimestamp(std::int64_t seconds); // "YYYY-MM-DD HH:MM:SS"
int yearOf(std::int64_t seconds);
int monthOf(std::int64_t seconds);

} // namespace velo::content
