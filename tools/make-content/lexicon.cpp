/*
 * Holds the fixed Bengali and Arabic vocabulary from which sample titles, names and text can be
 * assembled, and hands it out as read-only spans. Some tables hold finished sentences, while
 * others hold fragments or %s templates that are complete only once a word or link is added. Which
 * grammatical form fits depends on the table, so an entry has to suit every combination its table
 * is used in. Words that need a Latin spelling carry it beside the Bengali one. The tables are
 * compile-time constants with no shared mutable state, so the accessors can be called in any
 * order.
 */
#include "lexicon.h"

namespace velo::content::lexicon {

namespace {

// Each row gives the base form, the genitive ("of ..."), and the Latin spelling of both in the
// same order. The genitive is stored because its ending depends on the word: আলো becomes আলোর, but
// মা becomes মায়ের and বই becomes বইয়ের. The Latin forms follow pronunciation loosely, as in
// sotto for সত্য, so they cannot be derived letter by letter. Change all four fields together.
constexpr Noun kNouns[] = {
    {"জীবন", "জীবনের", "jibon", "jiboner"},
    {"আলো", "আলোর", "alo", "alor"},
    {"পথ", "পথের", "poth", "pother"},
    {"মানুষ", "মানুষের", "manush", "manusher"},
    {"হৃদয়", "হৃদয়ের", "hridoy", "hridoyer"},
    {"ইতিহাস", "ইতিহাসের", "itihas", "itihaser"},
    {"শিক্ষা", "শিক্ষার", "shikkha", "shikkhar"},
    {"পরিবার", "পরিবারের", "poribar", "poribarer"},
    {"সন্তান", "সন্তানের", "sontan", "sontaner"},
    {"মা", "মায়ের", "ma", "mayer"},
    {"বাবা", "বাবার", "baba", "babar"},
    {"নদী", "নদীর", "nodi", "nodir"},
    {"আকাশ", "আকাশের", "akash", "akasher"},
    {"বৃষ্টি", "বৃষ্টির", "brishti", "brishtir"},
    {"সকাল", "সকালের", "sokal", "sokaler"},
    {"সন্ধ্যা", "সন্ধ্যার", "sondhya", "sondhyar"},
    {"রাত", "রাতের", "rat", "rater"},
    {"স্বপ্ন", "স্বপ্নের", "swopno", "swopner"},
    {"ভাষা", "ভাষার", "bhasha", "bhashar"},
    {"বই", "বইয়ের", "boi", "boiyer"},
    {"গ্রাম", "গ্রামের", "gram", "gramer"},
    {"শহর", "শহরের", "shohor", "shohorer"},
    {"বন্ধু", "বন্ধুর", "bondhu", "bondhur"},
    {"ভালোবাসা", "ভালোবাসার", "bhalobasa", "bhalobasar"},
    {"সময়", "সময়ের", "somoy", "somoyer"},
    {"ধৈর্য", "ধৈর্যের", "dhoirjo", "dhoirjer"},
    {"কৃতজ্ঞতা", "কৃতজ্ঞতার", "kritoggota", "kritoggotar"},
    {"প্রার্থনা", "প্রার্থনার", "prarthona", "prarthonar"},
    {"জ্ঞান", "জ্ঞানের", "gyan", "gyaner"},
    {"সত্য", "সত্যের", "sotto", "sotter"},
    {"নীরবতা", "নীরবতার", "nirobota", "nirobotar"},
    {"শান্তি", "শান্তির", "shanti", "shantir"},
    {"দায়িত্ব", "দায়িত্বের", "dayitto", "dayitter"},
    {"স্মৃতি", "স্মৃতির", "smriti", "smritir"},
    {"গল্প", "গল্পের", "golpo", "golper"},
    {"কবিতা", "কবিতার", "kobita", "kobitar"},
    {"চিঠি", "চিঠির", "chithi", "chithir"},
    {"পাখি", "পাখির", "pakhi", "pakhir"},
    {"ফুল", "ফুলের", "phul", "phuler"},
    {"বাগান", "বাগানের", "bagan", "baganer"},
    {"মাটি", "মাটির", "mati", "matir"},
    {"ঘর", "ঘরের", "ghor", "ghorer"},
    {"উঠোন", "উঠোনের", "uthon", "uthoner"},
    {"বাজার", "বাজারের", "bajar", "bajarer"},
    {"পাঠশালা", "পাঠশালার", "pathshala", "pathshalar"},
    {"শিক্ষক", "শিক্ষকের", "shikkhok", "shikkhoker"},
    {"যাত্রা", "যাত্রার", "jatra", "jatrar"},
    {"মুসাফির", "মুসাফিরের", "musafir", "musafirer"},
    {"ঈমান", "ঈমানের", "iman", "imaner"},
    {"দোয়া", "দোয়ার", "doa", "doar"},
    {"ঈদ", "ঈদের", "eid", "eider"},
    {"চাঁদ", "চাঁদের", "chand", "chander"},
    {"সাগর", "সাগরের", "sagor", "sagorer"},
    {"পাহাড়", "পাহাড়ের", "pahar", "paharer"},
    {"শৈশব", "শৈশবের", "shoishob", "shoishober"},
    {"কৈশোর", "কৈশোরের", "koishor", "koishorer"},
    {"তারুণ্য", "তারুণ্যের", "tarunno", "tarunner"},
    {"স্বাস্থ্য", "স্বাস্থ্যের", "swasthyo", "swasthyer"},
    {"ঘুম", "ঘুমের", "ghum", "ghumer"},
    {"অভ্যাস", "অভ্যাসের", "obhyas", "obhyaser"},
    {"মন", "মনের", "mon", "moner"},
    {"ক্ষমা", "ক্ষমার", "khoma", "khomar"},
    {"প্রতিবেশী", "প্রতিবেশীর", "protibeshi", "protibeshir"},
    {"অতিথি", "অতিথির", "otithi", "otithir"},
    {"বিশ্বাস", "বিশ্বাসের", "bishwas", "bishwaser"},
    {"সংসার", "সংসারের", "shongshar", "shongsharer"},
    {"নৌকা", "নৌকার", "nouka", "noukar"},
    {"বসন্ত", "বসন্তের", "bosonto", "bosonter"},
    {"শীত", "শীতের", "shit", "shiter"},
    {"প্রকৃতি", "প্রকৃতির", "prokriti", "prokritir"},
    {"দেশ", "দেশের", "desh", "desher"},
    {"সমাজ", "সমাজের", "somaj", "somajer"},
    {"উপহার", "উপহারের", "uphar", "upharer"},
    {"কাজ", "কাজের", "kaj", "kajer"},
    {"বিকেল", "বিকেলের", "bikel", "bikeler"},
};

// One form is enough here, because these adjectives stay the same whatever noun follows: নতুন goes
// before আলো as it does before পথ.
constexpr Term kAdjectives[] = {
    {"নতুন", "notun"},       {"পুরোনো", "purono"},  {"সহজ", "sohoj"},       {"কঠিন", "kothin"},
    {"সুন্দর", "sundor"},     {"নীরব", "nirob"},     {"উজ্জ্বল", "ujjol"},    {"হারানো", "harano"},
    {"অচেনা", "ochena"},     {"ছোট", "chhoto"},     {"গভীর", "gobhir"},     {"শান্ত", "shanto"},
    {"মিষ্টি", "mishti"},      {"সবুজ", "sobuj"},     {"প্রথম", "prothom"},   {"শেষ", "shesh"},
    {"দীর্ঘ", "dirgho"},      {"প্রিয়", "priyo"},     {"অমূল্য", "omullo"},    {"সাদামাটা", "sadamata"},
    {"একলা", "ekla"},        {"জরুরি", "joruri"},    {"উদার", "udar"},       {"আপন", "apon"},
};

// Endings for a title. Some need a noun in front, such as নিয়ে ভাবনা ("thoughts on"), while
// others, such as একটি চিঠি ("a letter"), also make sense alone. The Latin side joins words with
// hyphens and uses lower case only, a pattern to keep when adding rows.
constexpr Term kTitleTails[] = {
    {"কিছু কথা", "kichhu-kotha"},
    {"যা শিখলাম", "ja-shikhlam"},
    {"ফিরে দেখা", "phire-dekha"},
    {"একটি চিঠি", "ekti-chithi"},
    {"নিয়ে ভাবনা", "niye-bhabna"},
    {"কেন জরুরি", "keno-joruri"},
    {"আমাদের করণীয়", "amader-koronio"},
    {"একটি অভিজ্ঞতা", "ekti-obhiggota"},
    {"প্রসঙ্গে দুটি কথা", "prosonge-duti-kotha"},
    {"নতুন করে ভাবা", "notun-kore-bhaba"},
    {"যেভাবে শুরু", "jebhabe-shuru"},
    {"একটি সহজ পাঠ", "ekti-sohoj-path"},
    {"হৃদয়ের গভীর থেকে", "hridoyer-gobhir-theke"},
    {"এক বিকেলের গল্প", "ek-bikeler-golpo"},
    {"ছোটদের জন্য", "chhotoder-jonno"},
    {"বড়দের জন্য", "boroder-jonno"},
    {"প্রশ্ন ও উত্তর", "proshno-o-uttor"},
    {"সাতটি পরামর্শ", "satti-poramorsho"},
    {"ভুল ও সংশোধন", "bhul-o-shongshodhon"},
    {"দূর থেকে দেখা", "dur-theke-dekha"},
    {"কাছ থেকে দেখা", "kachh-theke-dekha"},
    {"একটি খোলা চিঠি", "ekti-khola-chithi"},
};

// Questions that leave out their subject, so a noun in its base form goes first: শৈশব with the
// first entry asks "why does childhood fade away?". The question mark is part of the Bengali text
// but is left out of the Latin spelling.
constexpr Term kTitleQuestions[] = {
    {"কেন হারিয়ে যায়?", "keno-hariye-jay"},
    {"কীভাবে ফিরে পাব?", "kibhabe-phire-pabo"},
    {"কোথায় খুঁজবেন?", "kothay-khujben"},
    {"কতটা জরুরি?", "kotota-joruri"},
    {"কীভাবে গড়ে তুলবেন?", "kibhabe-gore-tulben"},
    {"কি সত্যিই কঠিন?", "ki-sotti-kothin"},
};

// Noun phrases for charity and community activities, such as handing out winter clothes or
// planting trees. They contain no place or date, so either can be added around them without a
// contradiction.
constexpr Term kDriveTopics[] = {
    {"শীতবস্ত্র বিতরণ", "shitbostro-bitoron"},
    {"ইফতার আয়োজন", "iftar-ayojon"},
    {"বন্যার্তদের পাশে", "bonnarteder-pashe"},
    {"বই উপহার", "boi-uphar"},
    {"বৃক্ষরোপণ", "brikkhoropon"},
    {"রক্তদান শিবির", "roktodan-shibir"},
    {"শিক্ষাসামগ্রী বিতরণ", "shikkhasamogri-bitoron"},
    {"কুরবানির মাংস বিতরণ", "kurbanir-mangsho-bitoron"},
    {"পাঠাগার সংস্কার", "pathagar-songskar"},
    {"বিশুদ্ধ পানির কল", "bishuddho-panir-kol"},
    {"চক্ষু শিবির", "chokkhu-shibir"},
    {"ঘর মেরামত", "ghor-meramot"},
};

// Bare place names without a case ending. "In" is a suffix that varies with the final sound,
// রংপুরে but ভোলায়, so text that needs it cannot append one fixed ending.
constexpr Term kPlaces[] = {
    {"কুড়িগ্রাম", "kurigram"},   {"সুনামগঞ্জ", "sunamganj"}, {"ভোলা", "bhola"},
    {"রংপুর", "rangpur"},        {"সাতক্ষীরা", "satkhira"},  {"নেত্রকোনা", "netrokona"},
    {"দিনাজপুর", "dinajpur"},    {"পটুয়াখালী", "potuakhali"}, {"জামালপুর", "jamalpur"},
    {"বান্দরবান", "bandarban"},
};

// Given names of men and women are mixed, and nothing in a row tells them apart, so text built
// around a name should not depend on gender.
constexpr Term kFirstNames[] = {
    {"আবদুল্লাহ", "abdullah"}, {"ফাতেমা", "fatema"},   {"রহিম", "rahim"},     {"সুমাইয়া", "sumaiya"},
    {"তানভীর", "tanvir"},     {"নুসরাত", "nusrat"},    {"মাহমুদ", "mahmud"},   {"আয়েশা", "ayesha"},
    {"রাকিব", "rakib"},       {"শারমিন", "sharmin"},   {"ইমরান", "imran"},     {"জান্নাত", "jannat"},
    {"হাসান", "hasan"},       {"মারিয়া", "maria"},     {"সাকিব", "sakib"},     {"তাসনিম", "tasnim"},
    {"আরিফ", "arif"},         {"রুমানা", "rumana"},    {"নাঈম", "naim"},       {"সাদিয়া", "sadia"},
    {"ফয়সাল", "foysal"},      {"লুবনা", "lubna"},      {"মেহেদী", "mehedi"},   {"নাদিয়া", "nadia"},
    {"জুবায়ের", "jubayer"},    {"আফসানা", "afsana"},    {"রাশেদ", "rashed"},    {"মুনিরা", "munira"},
    {"ওমর", "omar"},          {"হুমায়রা", "humaira"},
};

// The 30 given names and 15 family names make 450 different pairs. A larger set of people would
// have to repeat full names and needs something else to keep them distinct.
constexpr Term kFamilyNames[] = {
    {"আহমেদ", "ahmed"},     {"রহমান", "rahman"},      {"হোসেন", "hossain"},   {"ইসলাম", "islam"},
    {"চৌধুরী", "chowdhury"}, {"খান", "khan"},          {"সিদ্দিকী", "siddiqui"}, {"হক", "haque"},
    {"আলম", "alam"},        {"করিম", "karim"},        {"সরকার", "sarkar"},    {"ভূঁইয়া", "bhuiyan"},
    {"মিয়া", "mia"},         {"তালুকদার", "talukdar"}, {"পাটোয়ারী", "patwary"},
};

// The second title is the first with "second volume" added, and its Latin name gains -2 to stay
// unique. Two of these series are repeated in kSiteLinks with both title and path, so renaming one
// means editing both tables.
constexpr SeriesName kSeries[] = {
    {"সাহাবিদের জীবনের গল্প", "sahabider-golpo"},
    {"সাহাবিদের জীবনের গল্প: দ্বিতীয় খণ্ড", "sahabider-golpo-2"},
    {"সিরাতের কথা ধারাবাহিক", "sirat-kotha"},
    {"ঘরের আলো: পারিবারিক পাঠ", "ghorer-alo"},
    {"নদীর দেশের মানুষ", "nodir-desher-manush"},
    {"পথের দিশারি যাঁরা ছিলেন", "pother-dishari"},
    {"অজানার পথে এক মুসাফির", "ojanar-pothe"},
    {"শিশুর প্রথম পাঠশালা", "shishur-pathshala"},
    {"ইতিহাসের পাতা থেকে", "itihaser-pata-theke"},
    {"মন ও মননের কথা", "mon-o-monon"},
    {"প্রার্থনার সহজ ভাষা", "prarthonar-bhasha"},
    {"ভোরের আলোয় কিছু ভাবনা", "bhorer-aloy"},
    {"সংসারের ছোট ছোট গল্প", "shongsharer-golpo"},
    {"সবুজ পৃথিবীর ডাক", "sobuj-prithibi"},
    {"বিজ্ঞানের আলোয় প্রকৃতি", "biggyaner-aloy-prokriti"},
    {"শহরের দিনলিপি: এক বছর", "shohorer-dinlipi"},
    {"গ্রামের পাঠশালার দিনগুলো", "gramer-pathshala"},
    {"ভাষা আন্দোলনের স্মৃতিকথা", "bhasha-andoloner-smritikotha"},
    {"হৃদয়ের কাছে লেখা চিঠি", "hridoyer-chithi"},
    {"খাবার ও স্বাস্থ্যের কথা", "khabar-o-swasthyo"},
};

// Sentence beginnings that always need a continuation. Where a comma or colon belongs, it is
// already part of the entry, so only a space has to be added. The last few, such as তবে ("but")
// and তাই ("so"), refer back to something and read oddly as the start of a text.
constexpr const char *kOpeners[] = {
    "আমাদের প্রতিদিনের জীবনে",
    "ছোটবেলা থেকেই আমরা জানি,",
    "অনেকে মনে করেন,",
    "একটু ভেবে দেখলে বোঝা যায়,",
    "ইতিহাসের পাতা উল্টালে দেখা যায়,",
    "গ্রামের মানুষের কাছে",
    "শহরের ব্যস্ততার মাঝেও",
    "পরিবারের সবাই মিলে বসলে বোঝা যায়,",
    "একজন ভালো শিক্ষক জানেন,",
    "সকালের নরম আলোয় মনে হয়,",
    "দীর্ঘ যাত্রার শেষে বোঝা যায়,",
    "বইয়ের পাতায় পাতায় লেখা আছে,",
    "আমাদের দাদি প্রায়ই বলতেন,",
    "কঠিন সময়ে",
    "নীরব রাতে একা বসে ভাবলে মনে হয়,",
    "যারা নিয়মিত লেখেন, তারা জানেন",
    "সমাজের দিকে তাকালে দেখা যায়,",
    "বর্ষার দিনে জানালার পাশে বসে মনে হয়,",
    "প্রতিটি নতুন দিনে",
    "শিশুদের চোখে",
    "পুরোনো চিঠিগুলো পড়লে মনে হয়,",
    "গবেষকেরা বলছেন,",
    "অভিজ্ঞ মানুষেরা বলেন,",
    "নদীর তীরে দাঁড়িয়ে মনে হয়,",
    "শুরুতেই বলে রাখি,",
    "সত্যি বলতে,",
    "আজকের দিনে",
    "একটি ছোট উদাহরণ দিই:",
    "মনে রাখা দরকার,",
    "আমাদের চারপাশে",
    "তবে",
    "তাই",
    "এ কারণেই",
};

// Sentence endings without a subject; the closing danda is included. Several start with a
// postposition such as নিয়ে or ছাড়া, and these too accept a noun in its base form, so the
// genitive is not wanted here. For example, প্রতিটি নতুন দিনে, then ধৈর্য, then ধীরে ধীরে গড়ে
// ওঠে। reads "on each new day patience grows slowly".
constexpr const char *kPredicates[] = {
    "সবচেয়ে বেশি প্রয়োজন।",
    "নতুন করে ভাবতে শেখায়।",
    "কখনো পুরোপুরি হারিয়ে যায় না।",
    "ধীরে ধীরে গড়ে ওঠে।",
    "আমাদের পথ দেখায়।",
    "মনকে শান্ত রাখে।",
    "মোটেও সহজ কোনো বিষয় নয়।",
    "নিয়ে অনেক কিছু বলার আছে।",
    "আমাদের সবার দায়িত্বের অংশ।",
    "প্রতিদিনের অভ্যাসে ফুটে ওঠে।",
    "একসময় বড় পরিবর্তন নিয়ে আসে।",
    "ছাড়া জীবন অসম্পূর্ণ থেকে যায়।",
    "নিয়ে তর্কের শেষ নেই।",
    "আসলে খুব কাছেই থাকে।",
    "আমাদের আরও বিনয়ী করে তোলে।",
    "সম্পর্কে আমরা খুব কমই জানি।",
    "একটি অমূল্য উপহার।",
    "দিয়েই শুরু হয় নতুন অধ্যায়।",
    "বুঝতে অনেক সময় লাগে।",
    "মানুষকে মানুষের কাছে টেনে আনে।",
    "নিয়ে ভাবার সময় এসেছে।",
    "থেকে অনেক কিছু শেখার আছে।",
    "আমাদের অতীতের সাথে যুক্ত করে।",
    "কখনো কখনো চোখে জল এনে দেয়।",
    "একদিনে তৈরি হয় না।",
    "যত্ন পেলে আরও সুন্দর হয়ে ওঠে।",
};

// Each template has exactly one %s, which takes the genitive: ধৈর্যের fits before জন্য, while the
// base form ধৈর্য would be ungrammatical. The last template has its %s in the middle, so the noun
// cannot simply be put in front of the text.
constexpr const char *kListTemplates[] = {
    "%s জন্য প্রতিদিন কিছু সময় রাখুন।",
    "%s বিষয়ে পরিবারের সাথে খোলামেলা কথা বলুন।",
    "%s কথা একটি খাতায় লিখে রাখুন।",
    "%s প্রতি যত্নশীল হোন।",
    "%s ছোট ছোট লক্ষণ খেয়াল করুন।",
    "%s গুরুত্ব নিজে বুঝুন, অন্যকেও বোঝান।",
    "%s জন্য তাড়াহুড়ো করবেন না।",
    "সপ্তাহে একদিন %s খোঁজ নিন।",
};

// Complete sentences with their own punctuation and no placeholder, so they can be quoted as they
// stand.
constexpr const char *kSayings[] = {
    "যে ধৈর্য ধরে, শেষ পর্যন্ত সে-ই জেতে।",
    "জ্ঞান এমন এক আলো, যা ভাগ করলে কমে না, বরং বাড়ে।",
    "ছোট ভালো কাজও কখনো ছোট নয়।",
    "যে ঘরে বই আছে, সে ঘরে একটি জানালা খোলা আছে।",
    "কথা কম, কাজ বেশি — এটাই ছিল তাঁর নীতি।",
    "ক্ষমা করতে পারা দুর্বলতা নয়, বরং সাহসের পরিচয়।",
    "প্রতিটি সকাল নতুন করে শুরু করার একটি সুযোগ।",
    "মাটির কাছে থাকলে মানুষ বিনয়ী হয়।",
    "অন্যের জন্য যে পথ পরিষ্কার করে, তার পথও আলোকিত হয়।",
    "শিশুরা যা শোনে তার চেয়ে বেশি শেখে যা দেখে।",
};

// Headings carry no closing punctuation. প্রশ্ন ও উত্তর and আমাদের করণীয় also occur in
// kTitleTails, so the wording alone does not tell a heading from the end of a title.
constexpr const char *kHeadings[] = {
    "শুরুর কথা",
    "শেষ কথা",
    "কয়েকটি জরুরি কথা",
    "যা মনে রাখা দরকার",
    "প্রশ্ন ও উত্তর",
    "একটু পেছনে ফিরে দেখা",
    "আমাদের করণীয়",
    "কয়েকটি উদাহরণ",
    "পাঠকের জন্য কিছু প্রশ্ন",
};

// Third-person verb phrases that need a subject in its base form: নদী with the third entry gives
// "the river calls me again and again". Unlike kPredicates they have no danda, which leaves the
// punctuation of a verse line open.
constexpr const char *kPoemVerbs[] = {
    "ভেসে আসে দূরে",
    "জেগে থাকে রাতভর",
    "ডাকে আমায় বারবার",
    "মিশে যায় মাটির গভীরে",
    "ফিরে আসে চুপিচুপি",
    "ঝরে পড়ে অবিরাম",
    "খুঁজে ফেরে ঠিকানা",
    "লিখে রাখে নাম",
    "আঁকে নীল ছবি",
    "গায় ভোরের গান",
    "থেমে থাকে পথের বাঁকে",
    "হারিয়ে যায় কুয়াশায়",
};

// The phrases are fully vowelled, and each vowel mark is a code point of its own. A plain text
// comparison with the unvowelled spelling therefore does not match. Positions matter, since
// kArabicGlosses follows the same order.
constexpr const char *kArabic[] = {
    "بِسْمِ اللَّهِ الرَّحْمَٰنِ الرَّحِيمِ",
    "الْحَمْدُ لِلَّهِ رَبِّ الْعَالَمِينَ",
    "رَبِّ زِدْنِي عِلْمًا",
    "فَإِنَّ مَعَ الْعُسْرِ يُسْرًا",
    "سُبْحَانَ اللَّهِ وَبِحَمْدِهِ",
    "لَا حَوْلَ وَلَا قُوَّةَ إِلَّا بِاللَّهِ",
};

// Entry i is the Bengali meaning of entry i in kArabic: index 3 is the phrase about ease coming
// with hardship in both. Insert, remove or move entries in both tables at once.
constexpr const char *kArabicGlosses[] = {
    "পরম করুণাময় অসীম দয়ালু আল্লাহর নামে।",
    "সকল প্রশংসা জগতসমূহের প্রতিপালক আল্লাহর।",
    "হে আমার প্রতিপালক, আমার জ্ঞান বাড়িয়ে দিন।",
    "নিশ্চয়ই কষ্টের সাথেই স্বস্তি আছে।",
    "আল্লাহ পবিত্র, আর সকল প্রশংসা তাঁরই।",
    "আল্লাহর সাহায্য ছাড়া কোনো শক্তি ও সামর্থ্য নেই।",
};
// Array sizes come from the initializers, so a phrase added without its gloss stops the build.
// Only the counts are compared: two glosses swapped by mistake would still compile.
static_assert(std::size(kArabic) == std::size(kArabicGlosses));

// Sentences that point to another piece of writing, with one %s for it. Its position varies, and
// the danda may follow it directly, so the inserted text should not bring its own closing
// punctuation.
constexpr const char *kLinkLeads[] = {
    "এ বিষয়ে আরও জানতে পড়ুন %s।",
    "আগের লেখা %s এখানে বেশ প্রাসঙ্গিক।",
    "%s লেখাটিও পড়ে দেখতে পারেন।",
    "বিস্তারিত আলোচনা আছে %s লেখায়।",
    "যারা %s পড়েননি, তাদের জন্য সেটি একটি ভালো শুরু।",
};

// Built like kLinkLeads, with a single %s, but worded for reference material, such as a collection
// or a place to look up words.
constexpr const char *kExternalLeads[] = {
    "আরও তথ্যের জন্য %s দেখা যেতে পারে।",
    "এ বিষয়ে একটি ভালো সংকলন আছে %s ঠিকানায়।",
    "শব্দের অর্থ মিলিয়ে নিতে %s কাজে লাগে।",
};

// Pairs of a visible label and its target. The outside targets use domains reserved for examples,
// so sample content does not send readers to a real site. These arrays stand before kUsefulLinks
// because it refers to them by name.
constexpr Link kDictionaryLinks[] = {
    {"বাংলা অভিধান", "https://example.org/bn/dictionary"},
    {"বানান সহায়িকা", "https://example.org/bn/spelling"},
    {"আরবি শব্দের বাংলা অর্থ", "https://example.org/bn/arabic-words"},
};
constexpr Link kLibraryLinks[] = {
    {"অনলাইন পাঠাগার", "https://example.com/library"},
    {"পুরোনো পত্রিকার সংগ্রহ", "https://example.com/archive/newspapers"},
    {"ছোটদের গল্পের বই", "https://example.com/library/children"},
};
constexpr Link kLearningLinks[] = {
    {"শিশুদের জন্য সহজ গণিত", "https://example.net/kids/math"},
    {"বিজ্ঞানের সহজ পাঠ", "https://example.net/science"},
    {"হাতের লেখা অনুশীলন", "https://example.net/kids/handwriting"},
};
// These targets are paths from the site root, so they work under whatever host serves the site.
// Label and path segment must match the corresponding kSeries rows.
constexpr Link kSiteLinks[] = {
    {"সিরাতের কথা ধারাবাহিক", "/series/sirat-kotha/"},
    {"ঘরের আলো: পারিবারিক পাঠ", "/series/ghorer-alo/"},
};

// Each group pairs a heading with one of the arrays above. The groups differ in length, three
// links in the first three and two in the last, so loops should use each group's own size.
constexpr LinkGroup kUsefulLinks[] = {
    {"অভিধান ও ভাষা", kDictionaryLinks},
    {"বই ও পাঠাগার", kLibraryLinks},
    {"শিশু ও শিক্ষা", kLearningLinks},
    {"এই সাইটের কিছু ধারাবাহিক", kSiteLinks},
};

} // namespace

// The spans point at arrays with static storage, so they remain valid for the whole run and nobody
// has to free them. Their length follows the initializer, so adding a row needs no change here.
std::span<const Noun> nouns() { return kNouns; }
std::span<const Term> adjectives() { return kAdjectives; }
std::span<const Term> titleTails() { return kTitleTails; }
std::span<const Term> titleQuestions() { return kTitleQuestions; }
std::span<const Term> driveTopics() { return kDriveTopics; }
std::span<const Term> places() { return kPlaces; }
std::span<const Term> firstNames() { return kFirstNames; }
std::span<const Term> familyNames() { return kFamilyNames; }
std::span<const SeriesName> series() { return kSeries; }
// The double const in this type protects the pointers as well as the characters. The entries are
// ordinary null-terminated strings.
std::span<const char *const> openers() { return kOpeners; }
std::span<const char *const> predicates() { return kPredicates; }
// Entries still contain their %s and need a genitive noun before they are shown.
std::span<const char *const> listTemplates() { return kListTemplates; }
std::span<const char *const> sayings() { return kSayings; }
std::span<const char *const> headings() { return kHeadings; }
std::span<const char *const> poemVerbs() { return kPoemVerbs; }
std::span<const char *const> arabic() { return kArabic; }
// Use the same index here as for arabic(); the assertion above guarantees that both spans have
// equal length.
std::span<const char *const> arabicGlosses() { return kArabicGlosses; }
std::span<const char *const> linkLeads() { return kLinkLeads; }
std::span<const char *const> externalLeads() { return kExternalLeads; }
std::span<const LinkGroup> usefulLinks() { return kUsefulLinks; }

} // namespace velo::content::lexicon
