/*
 * Converts Latin typing to Bengali letters in one pass from left to right. At each position
 * phoneticToBengali() takes the first table row that fits, writes one of its forms and moves on by
 * its length. What was written last decides between a vowel's letter and its sign, and whether a
 * hasanta joins two consonants. PhoneticWord edits the Latin spelling, not the Bengali letters
 * made from it.
 */
#include "bengali/phonetic.h"

namespace Bengali {

namespace {

constexpr char16_t kHasanta = 0x09CD;

// A consonant joins a consonant before it; a vowel or phala picks one of two forms by what stands
// before; a mark has one form; a break writes nothing and only ends the joining.
enum class Kind { Consonant, Vowel, Mark, Phala, Break };

// The sign is null in Consonant, Mark and Break rows, where the conversion does not read it. A new
// Vowel or Phala row needs both forms.
struct Rule {
    const char *latin;
    Kind kind;
    const char16_t *letter; // a consonant or mark; a vowel's independent form
    const char16_t *sign; // a vowel's sign after a consonant (empty: the inherent o)
};

// The scheme's table. Longer spellings come before the shorter ones they start with.
constexpr Rule kRules[] = {
    {"t``", Kind::Mark, u"\u09CE", nullptr},
    {"rri", Kind::Vowel, u"\u098B", u"\u09C3"},
    {"OI", Kind::Vowel, u"\u0990", u"\u09C8"},
    {"OU", Kind::Vowel, u"\u0994", u"\u09CC"},
    {"oo", Kind::Vowel, u"\u0989", u"\u09C1"},
    {"ee", Kind::Vowel, u"\u0988", u"\u09C0"},
    {"kh", Kind::Consonant, u"\u0996", nullptr},
    {"gh", Kind::Consonant, u"\u0998", nullptr},
    {"Ng", Kind::Consonant, u"\u0999", nullptr},
    {"NG", Kind::Consonant, u"\u099E", nullptr},
    {"ng", Kind::Mark, u"\u0982", nullptr},
    {"ch", Kind::Consonant, u"\u099B", nullptr},
    {"jh", Kind::Consonant, u"\u099D", nullptr},
    {"Th", Kind::Consonant, u"\u09A0", nullptr},
    {"Dh", Kind::Consonant, u"\u09A2", nullptr},
    {"th", Kind::Consonant, u"\u09A5", nullptr},
    {"dh", Kind::Consonant, u"\u09A7", nullptr},
    {"ph", Kind::Consonant, u"\u09AB", nullptr},
    {"bh", Kind::Consonant, u"\u09AD", nullptr},
    {"Sh", Kind::Consonant, u"\u09B7", nullptr},
    {"sh", Kind::Consonant, u"\u09B6", nullptr},
    {"Rh", Kind::Consonant, u"\u09A2\u09BC", nullptr},
    {"a", Kind::Vowel, u"\u0986", u"\u09BE"},
    {"i", Kind::Vowel, u"\u0987", u"\u09BF"},
    {"I", Kind::Vowel, u"\u0988", u"\u09C0"},
    {"u", Kind::Vowel, u"\u0989", u"\u09C1"},
    {"U", Kind::Vowel, u"\u098A", u"\u09C2"},
    {"e", Kind::Vowel, u"\u098F", u"\u09C7"},
    {"O", Kind::Vowel, u"\u0993", u"\u09CB"},
    {"o", Kind::Vowel, u"\u0985", u""},
    {"k", Kind::Consonant, u"\u0995", nullptr},
    {"g", Kind::Consonant, u"\u0997", nullptr},
    {"c", Kind::Consonant, u"\u099A", nullptr},
    {"j", Kind::Consonant, u"\u099C", nullptr},
    {"T", Kind::Consonant, u"\u099F", nullptr},
    {"D", Kind::Consonant, u"\u09A1", nullptr},
    {"N", Kind::Consonant, u"\u09A3", nullptr},
    {"t", Kind::Consonant, u"\u09A4", nullptr},
    {"d", Kind::Consonant, u"\u09A6", nullptr},
    {"n", Kind::Consonant, u"\u09A8", nullptr},
    {"p", Kind::Consonant, u"\u09AA", nullptr},
    {"f", Kind::Consonant, u"\u09AB", nullptr},
    {"b", Kind::Consonant, u"\u09AC", nullptr},
    {"v", Kind::Consonant, u"\u09AD", nullptr},
    {"m", Kind::Consonant, u"\u09AE", nullptr},
    {"z", Kind::Consonant, u"\u09AF", nullptr},
    {"r", Kind::Consonant, u"\u09B0", nullptr},
    {"l", Kind::Consonant, u"\u09B2", nullptr},
    {"S", Kind::Consonant, u"\u09B6", nullptr},
    {"s", Kind::Consonant, u"\u09B8", nullptr},
    {"h", Kind::Consonant, u"\u09B9", nullptr},
    {"R", Kind::Consonant, u"\u09A1\u09BC", nullptr},
    {"x", Kind::Consonant, u"\u0995\u09CD\u09B8", nullptr},
    {"q", Kind::Consonant, u"\u0995", nullptr},
    // After a consonant these two are its phala; elsewhere the letter itself.
    {"y", Kind::Phala, u"\u09AF\u09BC", u"\u09CD\u09AF"},
    {"Z", Kind::Phala, u"\u09AF", u"\u09CD\u09AF"},
    {"w", Kind::Phala, u"\u0993", u"\u09CD\u09AC"},
    {"^", Kind::Mark, u"\u0981", nullptr},
    {"`", Kind::Break, u"", nullptr},
};

qsizetype spellingLength(const Rule &rule)
{
    // Spellings are plain ASCII, so the byte count is also the number of characters to move on in
    // the text.
    return qsizetype(std::char_traits<char>::length(rule.latin));
}

const Rule *ruleAt(QStringView text, qsizetype at)
{
    // The first match wins, so row order decides: in "kha" the row "kh" is met before "k" and
    // gives খ, not ক and হ.
    for (const Rule &rule : kRules) {
        const qsizetype len = spellingLength(rule);
        // mid() stops at the end of the text, so a spelling longer than what is left cannot match.
        if (text.mid(at, len) == QLatin1String(rule.latin, len))
            return &rule;
    }
    return nullptr;
}

} // namespace

bool isPhoneticLetter(QChar ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || ch == u'`' || ch == u'^';
}

QString phoneticToBengali(QStringView latin)
{
    QString out;
    out.reserve(latin.size() * 2);
    // Only Consonant is ever tested for; the other three act alike.
    enum class Before { Nothing, Consonant, Vowel, Other } before = Before::Nothing;
    QString folded; // the text with a capital the scheme does not know made small
    const qsizetype n = latin.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar ch = latin.at(i);
        if (!isPhoneticLetter(ch)) {
            if (ch >= u'0' && ch <= u'9')
                out += QChar(char16_t(0x09E6 + (ch.unicode() - u'0')));
            else if (ch == u'.')
                out += QChar(char16_t(0x0964)); // dari
            else
                out += ch;
            // A vowel that follows stands alone: "k i" gives ক ই.
            before = Before::Nothing;
            ++i;
            continue;
        }
        const Rule *rule = ruleAt(latin, i);
        // Reached only when the capital has no row, so T and t stay apart. Three characters cover
        // the longest spelling, and only the first is made small: "Kh" gives খ, but "KH" gives
        // ক্হ.
        if (!rule && ch.isUpper()) {
            folded = latin.mid(i, 3).toString();
            folded[0] = ch.toLower();
            rule = ruleAt(folded, 0);
        }
        if (!rule) { // every letter has a row: a guard
            out += ch;
            ++i;
            continue;
        }
        switch (rule->kind) {
        case Kind::Consonant:
            // "kk" gives ক্ক, but "kok" gives কক: the o writes nothing after a consonant, yet sets
            // the state to Vowel.
            if (before == Before::Consonant)
                out += QChar(kHasanta);
            out += QString::fromUtf16(rule->letter);
            before = Before::Consonant;
            break;
        case Kind::Vowel:
            out += QString::fromUtf16(before == Before::Consonant ? rule->sign : rule->letter);
            before = Before::Vowel;
            break;
        case Kind::Phala:
            // The state stays Consonant, so a vowel can still attach as a sign: "kya" gives ক্যা.
            if (before == Before::Consonant) {
                out += QString::fromUtf16(rule->sign);
            } else {
                // "ya" gives য়া and "wa" gives ওআ. The test below reads the row's spelling, so a
                // typed W counts as w.
                out += QString::fromUtf16(rule->letter);
                // য় and য take vowel signs; ও is a vowel.
                before = rule->latin[0] == 'w' ? Before::Vowel : Before::Consonant;
            }
            break;
        case Kind::Mark:
            out += QString::fromUtf16(rule->letter);
            // What follows a mark does not attach to it: "kngi" gives কংই.
            before = Before::Other;
            break;
        case Kind::Break:
            // "k`k" gives কক and "k`i" gives কই, with no hasanta or sign.
            before = Before::Other;
            break;
        }
        // Right for the lowered copy too, as its characters match the typed ones place by place.
        i += spellingLength(*rule);
    }
    return out;
}

bool PhoneticWord::feed(QChar letter)
{
    // A full word stays as it is, and false tells the caller that the letter was not taken.
    if (m_latin.size() >= kMaxLetters)
        return false;
    m_latin += letter;
    return true;
}

bool PhoneticWord::backspace()
{
    if (m_latin.isEmpty())
        return false;
    // Takes off one Latin letter, not one Bengali letter: "kh" becomes "k", which converts to ক
    // instead of খ.
    m_latin.chop(1);
    return true;
}

} // namespace Bengali
