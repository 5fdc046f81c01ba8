#pragma once

#include "rng.h"

#include <string>
#include <string_view>

// Composes Bengali titles, sentences and the like from the lexicon.
namespace velo::content {

struct Titled {
    std::string title;
    std::string slug; // ASCII transliteration of the title's words
};

std::string bengaliDigits(long long value);
int wordCount(std::string_view text);
std::string fillTemplate(std::string_view pattern, std::string_view value); // replaces "%s"

Titled proseTitle(Rng &rng, std::string_view kind);
Titled poemTitle(Rng &rng);
Titled driveTitle(Rng &rng, int year);

std::string sentence(Rng &rng);
std::string heading(Rng &rng);
std::string listItem(Rng &rng);
std::string caption(Rng &rng, int year);
std::string poemLine(Rng &rng, bool last);
std::string imageStem(Rng &rng); // ASCII, for upload file names

} // namespace velo::content
