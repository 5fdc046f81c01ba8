/*
 * Composes Bengali titles, sentences, captions and verse lines, plus ASCII image names, by drawing
 * lexicon entries and joining them with fixed words. Titles go through a small builder that
 * collects the Bengali text and its transliteration side by side, so that the slug follows the
 * title. The caller's Rng is the only state carried between calls: adding, removing or moving a
 * draw changes whatever that Rng produces afterwards. The lexicon lists drawn from must not be
 * empty, because pick() indexes them without a check.
 */
#include "phrases.h"

#include "lexicon.h"

#include <vector>

namespace velo::content {

namespace lx = lexicon;

// Turns the decimal text of the number into Bengali digits, so 2015 becomes "২০১৫". A minus sign
// is copied unchanged.
std::string bengaliDigits(long long value)
{
    const std::string ascii = std::to_string(value);
    std::string out;
    // Each Bengali digit takes three bytes in UTF-8.
    out.reserve(ascii.size() * 3);
    for (const char c : ascii) {
        if (c < '0' || c > '9') {
            out += c;
            continue;
        }
        // U+09E6 BENGALI DIGIT ZERO .. U+09EF; all share the E0 A7 prefix.
        out += '\xE0';
        out += '\xA7';
        // '5' gives 0xAB, the last byte of U+09EB. Even '9' only reaches 0xAF, so the two prefix
        // bytes above stay the same for all ten digits.
        out += static_cast<char>(0xA6 + (c - '0'));
    }
    return out;
}

// Counts the steps from a space to a non-space, so repeated, leading and trailing spaces add
// nothing and empty text gives 0. Going byte by byte is fine for UTF-8, since no byte of a
// multi-byte character equals an ASCII space. A colon attached to a word is not a word of its own.
int wordCount(std::string_view text)
{
    int words = 0;
    bool inWord = false;
    for (const char c : text) {
        const bool space = c == ' ';
        if (!space && !inWord)
            ++words;
        inWord = !space;
    }
    return words;
}

// Replaces the first "%s" only and does not scan the inserted value again. A pattern without the
// marker comes back unchanged and the value is dropped.
std::string fillTemplate(std::string_view pattern, std::string_view value)
{
    const auto at = pattern.find("%s");
    if (at == std::string_view::npos)
        return std::string(pattern);
    std::string out;
    out.reserve(pattern.size() + value.size());
    out.append(pattern.substr(0, at)).append(value).append(pattern.substr(at + 2));
    return out;
}

namespace {

// Collects a title word by word together with its slug words.
class TitleBuilder {
public:
    // Either argument may hold several words, split by spaces in bn and by '-' in lat. An empty
    // lat keeps the words in the title but out of the slug.
    TitleBuilder &add(std::string_view bn, std::string_view lat)
    {
        if (!title_.empty())
            title_ += ' ';
        title_ += bn;
        if (!lat.empty())
            lat_.emplace_back(lat);
        return *this;
    }
    // Attaches to the word before it without a space, so it belongs after an add(); the next add()
    // supplies the space that follows.
    TitleBuilder &colon()
    {
        title_ += ':';
        return *this;
    }
    Titled finish() const
    {
        // Long titles keep only their first words in the slug, like a hand-edited permalink.
        constexpr int kMaxSlugWords = 7;
        Titled t{title_, {}};
        int words = 0;
        for (const auto &part : lat_) {
            // The limit counts single words, not added parts: parts of 3, 3 and 2 words give a
            // slug of 7, cutting the last part in half. The final word of a part ends at
            // part.size(), which moves start one past it and ends the loop.
            for (std::size_t start = 0; start <= part.size() && words < kMaxSlugWords;) {
                const auto dash = part.find('-', start);
                const auto end = dash == std::string::npos ? part.size() : dash;
                if (!t.slug.empty())
                    t.slug += '-';
                t.slug.append(part, start, end - start);
                ++words;
                start = end + 1;
            }
        }
        return t;
    }

private:
    std::string title_;
    std::vector<std::string> lat_;
};

const lx::Noun &noun(Rng &rng) { return rng.pick(lx::nouns()); }
const lx::Term &adjective(Rng &rng) { return rng.pick(lx::adjectives()); }

void addOf(TitleBuilder &b, const lx::Noun &n) { b.add(n.bnOf, n.latOf); }
void addNoun(TitleBuilder &b, const lx::Noun &n) { b.add(n.bn, n.lat); }
void addTerm(TitleBuilder &b, const lx::Term &t) { b.add(t.bn, t.lat); }

// Picks one of nine sentence shapes with equal chance; default is the ninth. Nouns are drawn
// independently, so one may occur twice. Length is not checked here, as proseTitle does that.
Titled genericTitle(Rng &rng)
{
    TitleBuilder b;
    switch (rng.below(9)) {
    case 0:
        addOf(b, noun(rng));
        addNoun(b, noun(rng));
        // colon() draws nothing and add() runs only after both arguments are ready, so the tail
        // always lands behind the colon.
        addTerm(b.colon(), rng.pick(lx::titleTails()));
        break;
    case 1:
        addTerm(b, adjective(rng));
        addNoun(b, noun(rng));
        b.add("ও", "o");
        addNoun(b, noun(rng));
        if (rng.percent(40))
            addTerm(b.colon(), rng.pick(lx::titleTails()));
        break;
    case 2:
        addOf(b, noun(rng));
        addTerm(b, adjective(rng));
        addNoun(b, noun(rng));
        break;
    case 3:
        addTerm(b, adjective(rng));
        addOf(b, noun(rng));
        addNoun(b, noun(rng));
        b.add("এবং", "ebong");
        addOf(b, noun(rng));
        addNoun(b, noun(rng));
        break;
    case 4:
        addOf(b, noun(rng));
        addOf(b, noun(rng));
        addNoun(b, noun(rng));
        addTerm(b.colon(), rng.pick(lx::titleTails()));
        break;
    case 5:
        addTerm(b, adjective(rng));
        addOf(b, noun(rng));
        addNoun(b, noun(rng));
        addTerm(b, rng.pick(lx::titleTails()));
        break;
    case 6:
        addNoun(b, noun(rng));
        b.add("ও", "o");
        addNoun(b, noun(rng));
        b.colon();
        addTerm(b, adjective(rng));
        addOf(b, noun(rng));
        addNoun(b, noun(rng));
        break;
    case 7:
        addOf(b, noun(rng));
        addNoun(b, noun(rng));
        b.add("থেকে", "theke");
        addOf(b, noun(rng));
        addNoun(b, noun(rng));
        addTerm(b.colon(), rng.pick(lx::titleTails()));
        break;
    default:
        addOf(b, noun(rng));
        addNoun(b, noun(rng));
        addTerm(b, rng.pick(lx::titleQuestions()));
        break;
    }
    return b.finish();
}

} // namespace

// Draws titles until one has 3 to 9 words, so it returns only if the lexicon can produce such a
// title. Rejected attempts still use up draws. The chance for a special shape is drawn only when
// the kind matches; other kinds go straight to the generic shapes.
Titled proseTitle(Rng &rng, std::string_view kind)
{
    for (;;) {
        Titled t;
        if (kind == "history" && rng.percent(15)) {
            const int year = rng.between(1905, 2000);
            TitleBuilder b;
            // For 1952 this adds "১৯৫২ সালের" to the title and "1952-saler", two words, to the
            // slug.
            b.add(bengaliDigits(year) + " সালের", std::to_string(year) + "-saler");
            addOf(b, noun(rng));
            addNoun(b, noun(rng));
            t = b.finish();
        } else if (kind == "parenting" && rng.percent(40)) {
            TitleBuilder b;
            b.add("সন্তানের", "sontaner");
            addNoun(b, noun(rng));
            addTerm(b.colon(), rng.pick(lx::titleTails()));
            t = b.finish();
        } else if (kind == "pearl" && rng.percent(30)) {
            TitleBuilder b;
            b.add("মুক্তোকথা:", "muktokotha");
            addOf(b, noun(rng));
            addNoun(b, noun(rng));
            t = b.finish();
        } else {
            t = genericTitle(rng);
        }
        const int words = wordCount(t.title);
        if (words >= 3 && words <= 9)
            return t;
    }
}

Titled poemTitle(Rng &rng)
{
    static constexpr lx::Term kLetters[] = {
        {"একটি চিঠি", "ekti-chithi"}, {"ফিরে আসা", "phire-asha"}, {"শেষ গান", "shesh-gan"}};
    TitleBuilder b;
    switch (rng.below(4)) {
    case 0:
        addTerm(b, adjective(rng));
        addOf(b, noun(rng));
        addNoun(b, noun(rng));
        break;
    case 1:
        addNoun(b, noun(rng));
        b.add("ও", "o");
        addNoun(b, noun(rng));
        break;
    case 2: {
        addOf(b, noun(rng));
        addNoun(b, noun(rng));
        const char *verb = rng.pick(lx::poemVerbs());
        // Poem titles take only the verb's first two words.
        const std::string_view v(verb);
        // Finds the second space, so "a b c" is cut to "a b". With fewer than two spaces the
        // search gives npos and substr keeps the whole verb.
        const auto second = v.find(' ', v.find(' ') + 1);
        b.add(v.substr(0, second), "");
        break;
    }
    default:
        addOf(b, noun(rng));
        b.add("কাছে", "kachhe");
        addTerm(b, rng.pick(std::span<const lx::Term>(kLetters)));
        break;
    }
    return b.finish();
}

// The title shows the year in Bengali digits and the slug in ASCII ones. The year is added last,
// so a slug that already has seven words loses it.
Titled driveTitle(Rng &rng, int year)
{
    TitleBuilder b;
    addTerm(b, rng.pick(lx::driveTopics()));
    if (rng.percent(25)) {
        b.add("কার্যক্রম", "karjokrom");
    } else {
        b.colon();
        addTerm(b, rng.pick(lx::places()));
    }
    b.add(bengaliDigits(year), std::to_string(year));
    return b.finish();
}

// About one sentence in twelve is a question. The statements get no closing mark here because the
// predicates bring their own full stop.
std::string sentence(Rng &rng)
{
    const auto &a = noun(rng);
    const auto &b = noun(rng);
    std::string s;
    if (rng.percent(8)) {
        s.append("তাহলে ").append(a.bnOf).append(" ").append(b.bn).append(" কি সত্যিই ");
        s.append(adjective(rng).bn).append("?");
        return s;
    }
    s.append(rng.pick(lx::openers())).append(" ").append(a.bnOf).append(" ").append(b.bn);
    s.append(" ").append(rng.pick(lx::predicates()));
    return s;
}

// 45 percent are stock headings; the remaining 55 split evenly between "noun of noun" and
// "adjective noun", 27.5 percent each.
std::string heading(Rng &rng)
{
    if (rng.percent(45))
        return rng.pick(lx::headings());
    std::string h;
    if (rng.percent(50))
        h.append(noun(rng).bnOf).append(" ").append(noun(rng).bn);
    else
        h.append(adjective(rng).bn).append(" ").append(noun(rng).bn);
    return h;
}

std::string listItem(Rng &rng)
{
    if (rng.percent(25)) {
        std::string item;
        item.append(adjective(rng).bn).append(" ").append(noun(rng).bn);
        return item;
    }
    return fillTemplate(rng.pick(lx::listTemplates()), noun(rng).bnOf);
}

// The year shows up only in the third shape, so about two captions in three ignore it.
std::string caption(Rng &rng, int year)
{
    std::string c;
    switch (rng.below(3)) {
    case 0:
        c.append("ছবি: ").append(noun(rng).bnOf).append(" ").append(noun(rng).bn);
        break;
    case 1:
        c.append(adjective(rng).bn).append(" ").append(noun(rng).bn).append(", ");
        c.append(rng.pick(lx::places()).bn);
        break;
    default:
        c.append(rng.pick(lx::places()).bn).append(", ").append(bengaliDigits(year));
        break;
    }
    return c;
}

// The caller says which line closes the verse: that one ends in a danda, the others in a comma. No
// line break is added.
std::string poemLine(Rng &rng, bool last)
{
    std::string line;
    line.append(adjective(rng).bn).append(" ").append(noun(rng).bnOf).append(" ");
    line.append(noun(rng).bn).append(" ").append(rng.pick(lx::poemVerbs()));
    line.append(last ? "।" : ",");
    return line;
}

// Uses only the transliterations, which keeps the name ASCII. Stems can repeat, even with the
// number from 1 to 40 that 30 percent of them get, and no file extension is added.
std::string imageStem(Rng &rng)
{
    std::string stem = noun(rng).lat;
    stem.append("-").append(rng.pick(lx::adjectives()).lat);
    if (rng.percent(30))
        stem.append("-").append(std::to_string(rng.between(1, 40)));
    return stem;
}

} // namespace velo::content
