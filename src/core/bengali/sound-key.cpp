/*
 * Reduces a word in either script to a string of sound letters, so that spellings which sound
 * alike get the same key. soundKey picks the path: bengaliKey looks up one code point at a time,
 * latinKey matches the longest spelling at each position. Both pass consonants through
 * appendSound, which drops a doubled one, and add vowels directly. The two sound tables have to
 * agree: বাংলা and "bangla" both give "BQL". wordsOf and isRomanised build no keys, and nothing
 * here keeps state between calls.
 */
#include "bengali/sound-key.h"

namespace Bengali {

namespace {

constexpr char16_t kNukta = 0x09BC;
constexpr char16_t kHasanta = 0x09CD;

// What each Bengali letter sounds as; a, o and marks without a sound are empty.
const char *bengaliSound(char16_t c, bool nukta)
{
    // A dotted letter can arrive as two code points, base and nukta; this gives it the same key as
    // the single code points 0x09DC, 0x09DD and 0x09DF further down. Any other base ignores the
    // dot.
    if (nukta) {
        switch (c) {
        case 0x09A1: // ড়
        case 0x09A2: // ঢ়
            return "R";
        case 0x09AF: // য়
            return "Y";
        default:
            break;
        }
    }
    switch (c) {
    case 0x0995:
    case 0x0996:
        return "K";
    case 0x0997:
    case 0x0998:
        return "G";
    case 0x0999:
    case 0x0982:
        return "Q"; // ঙ, ং
    case 0x099A:
    case 0x099B:
        return "C";
    case 0x099C:
    case 0x099D:
    case 0x09AF:
        return "J";
    case 0x099E:
    case 0x09A3:
    case 0x09A8:
        return "N";
    case 0x099F:
    case 0x09A0:
    case 0x09A4:
    case 0x09A5:
    case 0x09CE:
        return "T";
    case 0x09A1:
    case 0x09A2:
    case 0x09A6:
    case 0x09A7:
        return "D";
    case 0x09AA:
    case 0x09AB:
        return "P";
    case 0x09AC:
    case 0x09AD:
        return "B";
    case 0x09AE:
        return "M";
    case 0x09B0:
    case 0x09F0:
        return "R";
    case 0x09B2:
        return "L";
    case 0x09B6:
    case 0x09B7:
    case 0x09B8:
        return "S";
    case 0x09B9:
        return "H";
    case 0x09DC:
    case 0x09DD:
        return "R";
    case 0x09DF:
        return "Y";
    case 0x0987:
    case 0x0988:
    case 0x09BF:
    case 0x09C0:
        return "I";
    case 0x0989:
    case 0x098A:
    case 0x09C1:
    case 0x09C2:
        return "U";
    case 0x098B:
    case 0x09C3:
        return "RI";
    case 0x098F:
    case 0x09C7:
        return "E";
    case 0x0990:
    case 0x09C8:
        // The o half is dropped, as "o" is in kLatin, so ঐ and a typed "oi" both give "I".
        return "I"; // oi
    case 0x0994:
    case 0x09CC:
    case 0x09D7:
        return "U"; // ou
    default:
        return "";
    }
}

bool isAsciiLetter(QChar ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
}

bool isLatinVowel(QChar ch)
{
    switch (ch.toLower().unicode()) {
    case u'a':
    case u'e':
    case u'i':
    case u'o':
    case u'u':
        return true;
    default:
        return false;
    }
}

// Latin spellings, longest first within each letter.
struct LatinSound {
    const char *latin;
    const char *key;
};
// The first matching row wins, so order matters: if "c" stood before "chh", that spelling would
// give "CH" instead of "C".
constexpr LatinSound kLatin[] = {
    {"chh", "C"}, {"ch", "C"}, {"kh", "K"}, {"gh", "G"}, {"ng", "Q"}, {"jh", "J"}, {"th", "T"}, {"dh", "D"}, {"ph", "P"}, {"bh", "B"},
    {"sh", "S"},  {"rh", "R"}, {"ee", "I"}, {"oo", "U"}, {"a", ""},   {"b", "B"},  {"c", "C"},  {"d", "D"},  {"e", "E"},  {"f", "P"},
    {"g", "G"},   {"h", "H"},  {"i", "I"},  {"j", "J"},  {"k", "K"},  {"l", "L"},  {"m", "M"},  {"n", "N"},  {"o", ""},   {"p", "P"},
    {"q", "K"},   {"r", "R"},  {"s", "S"},  {"t", "T"},  {"u", "U"},  {"v", "B"},  {"w", ""},   {"x", "KS"}, {"y", "Y"},  {"z", "J"},
};

bool isVowelKey(QChar k)
{
    return k == u'I' || k == u'U' || k == u'E';
}

// Appends a consonant's key unless it doubles the last one with no vowel
// between (ক্ক, "kk").
void appendSound(QString &key, const QString &sound, bool vowelBetween)
{
    if (sound.isEmpty())
        return;
    // Only one-letter sounds can be doubles, so the "KS" of "x" is always added whole. "kka" gives
    // "K", but "kaka" gives "KK" because a vowel stands between.
    if (!vowelBetween && !key.isEmpty() && sound.size() == 1 && !isVowelKey(sound.at(0)) && key.back() == sound.at(0))
        return;
    key += sound;
}

QString latinKey(QStringView word)
{
    // The rows are lower case. Capitals such as T, N and S lose nothing here, since ট, ণ and ষ
    // share a key with ত, ন and স.
    const QString w = word.toString().toLower();
    QString key;
    bool vowelBetween = true;
    bool afterConsonant = false;
    qsizetype i = 0;
    while (i < w.size()) {
        // A digit or sign separates sounds: "k-k" gives "KK", and a y after it is heard again.
        if (!isAsciiLetter(w.at(i))) {
            ++i;
            vowelBetween = true;
            afterConsonant = false;
            continue;
        }
        const LatinSound *found = nullptr;
        for (const LatinSound &s : kLatin) {
            const auto len = qsizetype(std::char_traits<char>::length(s.latin));
            // Near the end of the word mid() returns fewer characters, so a row that is too long
            // just fails to match.
            if (QStringView(w).mid(i, len) == QLatin1String(s.latin, len)) {
                found = &s;
                break;
            }
        }
        if (!found) { // every ASCII letter has a row; a guard only
            ++i;
            continue;
        }
        const auto len = qsizetype(std::char_traits<char>::length(found->latin));
        // Decided by the Latin letter, not the key, because "a" and "o" have empty keys yet still
        // part two consonants. w counts as a vowel to match the silent ba-phala: "bishwa" and
        // বিশ্ব both give "BIS".
        const bool vowel = isLatinVowel(w.at(i)) || w.at(i) == u'w';
        // y after a consonant is the ya-phala, which has no sound of its own.
        if (w.at(i) == u'y' && afterConsonant) {
            // Both flags stay as they were, so the consonant before the y is still the last one
            // heard.
            i += len;
            continue;
        }
        if (vowel) {
            key += QLatin1String(found->key);
            vowelBetween = true;
            afterConsonant = false;
        } else {
            appendSound(key, QLatin1String(found->key), vowelBetween);
            vowelBetween = false;
            afterConsonant = true;
        }
        i += len;
    }
    return key;
}

QString bengaliKey(QStringView word)
{
    QString key;
    const qsizetype n = word.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = word.at(i).unicode();
        if (c == kHasanta) {
            // য and ব after a hasanta (ya- and ba-phala) are not heard.
            if (i + 1 < n && (word.at(i + 1).unicode() == 0x09AF || word.at(i + 1).unicode() == 0x09AC) &&
                !(i + 2 < n && word.at(i + 2).unicode() == kNukta))
                ++i;
            // The hasanta adds nothing itself; the next consonant looks back for it to learn
            // whether it is joined.
            continue;
        }
        // Already taken into account with the letter before it.
        if (c == kNukta)
            continue;
        const bool nukta = i + 1 < n && word.at(i + 1).unicode() == kNukta;
        const QString sound = QLatin1String(bengaliSound(c, nukta));
        // The range runs from ক to হ; the other code points listed are consonants that lie outside
        // it.
        const bool consonant = (c >= 0x0995 && c <= 0x09B9) || c == 0x09DC || c == 0x09DD || c == 0x09DF || c == 0x09CE || c == 0x0982;
        if (consonant) {
            // Without a hasanta before it, a consonant follows a vowel, heard or inherent.
            const bool joined = i > 0 && word.at(i - 1).unicode() == kHasanta;
            appendSound(key, sound, !joined);
        } else {
            key += sound;
        }
    }
    return key;
}

} // namespace

// Tests the whole Bengali block, so digits and signs count too. One such character is enough.
bool hasBengaliLetter(QStringView word)
{
    for (const QChar ch : word)
        if (ch.unicode() >= 0x0980 && ch.unicode() <= 0x09FF)
            return true;
    return false;
}

QString soundKey(QStringView word)
{
    // In a mixed word the Latin letters are lost, since bengaliSound has no sound for them.
    return hasBengaliLetter(word) ? bengaliKey(word) : latinKey(word);
}

bool isRomanised(QStringView term)
{
    // Needed because digits and punctuation alone pass the loop: "123" and an empty term give
    // false. One character beyond ASCII, even an accented letter, rejects the term.
    bool letter = false;
    for (const QChar ch : term) {
        if (isAsciiLetter(ch))
            letter = true;
        else if (ch.unicode() >= 0x80)
            return false;
    }
    return letter;
}

QStringList wordsOf(QStringView folded)
{
    QStringList words;
    qsizetype start = -1;
    const qsizetype n = folded.size();
    // Runs one step past the end so that a word reaching the end is closed as well: in "ami, tumi"
    // the second word is added at i = 9.
    for (qsizetype i = 0; i <= n; ++i) {
        bool inWord = false;
        if (i < n) {
            const QChar ch = folded.at(i);
            // Marks must count, or vowel signs and hasanta would split Bengali words. Surrogates
            // keep both halves of a character outside the 16-bit range together.
            inWord = ch.isLetterOrNumber() || ch.isMark() || ch.isSurrogate();
        }
        if (inWord && start < 0)
            start = i;
        else if (!inWord && start >= 0) {
            words << folded.mid(start, i - start).toString();
            start = -1;
        }
    }
    return words;
}

} // namespace Bengali
