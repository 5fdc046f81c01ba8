#pragma once

#include <span>

// The Bengali text the generator composes its content from. Every entry
// carries a Latin transliteration so that slugs can follow their titles.
namespace velo::content::lexicon {

struct Term {
    const char *bn;
    const char *lat; // ASCII, words joined by '-'
};

struct Noun {
    const char *bn;
    const char *bnOf; // genitive ("of the ...")
    const char *lat;
    const char *latOf;
};

struct SeriesName {
    const char *title;
    const char *slug;
};

struct Link {
    const char *text;
    const char *href; // absolute, or a path starting with '/' on the site
};

struct LinkGroup {
    const char *heading;
    std::span<const Link> links;
};

std::span<const Noun> nouns();
std::span<const Term> adjectives();
std::span<const Term> titleTails();     // closing phrases of a title: "a few words", ...
std::span<const Term> titleQuestions(); // question endings: "why does it fade?"
std::span<const Term> driveTopics();    // relief and community work
std::span<const Term> places();         // districts
std::span<const Term> firstNames();
std::span<const Term> familyNames();
std::span<const SeriesName> series();   // first two form a slug prefix pair

std::span<const char *const> openers();      // start of a sentence
std::span<const char *const> predicates();   // end of a sentence, with the full stop
std::span<const char *const> listTemplates(); // "%s" takes a genitive noun
std::span<const char *const> sayings();      // for block quotes
std::span<const char *const> headings();     // stock section headings
std::span<const char *const> poemVerbs();
std::span<const char *const> arabic();       // short well-known phrases
std::span<const char *const> arabicGlosses(); // the matching Bengali meaning
std::span<const char *const> linkLeads();    // sentence around a link: "%s" takes the anchor
std::span<const char *const> externalLeads();
std::span<const LinkGroup> usefulLinks();

} // namespace velo::content::lexicon
