/*
 * Generates the whole demo catalogue, posts and users, from one seeded random stream.
 * buildCatalogue() picks a plan for the requested size and passes the same post vector through a
 * chain of steps, each filling fields that later ones read: times first, then IDs, serials, names,
 * authors, shapes and extras. Several steps rely on the publication order that assignIds() leaves
 * behind, and only at the end are the posts sorted by ID. Since the steps share the stream,
 * adding, dropping or moving a single draw changes what comes after it.
 */
#include "catalogue.h"

#include "lexicon.h"
#include "phrases.h"
#include "rng.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>

namespace velo::content {

namespace {

// The built-in demo bookmark folders point at these posts.
constexpr int kDemoIds[] = {182, 231, 285, 174, 290, 3108, 226, 165, 6920, 227, 4818, 199,
                            239, 198, 3823, 5020, 250, 4865, 4620, 169, 4846, 3845, 278, 153,
                            280, 267, 214, 4154, 281, 161, 5349, 159, 5228, 192};

// Base of the random stream; buildCatalogue() adds a small offset per size so that the sizes do
// not share a stream.
constexpr std::uint64_t kSeed = 0x76656C6F72696E33ull;
constexpr std::int64_t kDay = 86400;

struct Civil {
    int year, month, day;
};

// Converts a Gregorian date to days since 1970-01-01. Years are counted from March, which puts the
// leap day at the very end and keeps month lengths regular. For 1970-01-01 the year becomes 1969,
// so era is 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 gives 0.
std::int64_t daysFromCivil(int y, int m, int d)
{
    y -= m <= 2;
    // An era is 400 years or 146097 days; the adjustment makes the division round down for
    // negative years too.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil(). Day 0 becomes 719468, which splits into era 4 and doe 135080,
// then yoe 369 and doy 306. That makes mp 10, counted from March as 0, so the month is January,
// the day is 1 and the year moves on to 1970.
Civil civilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

const std::int64_t kFirstSecond = daysFromCivil(2015, 1, 1) * kDay;
// The last second of the closing day, 23:59:59, so the range includes both ends.
const std::int64_t kLastSecond = daysFromCivil(2026, 3, 31) * kDay + kDay - 1;

// Post counts for one kind. The plan's kindScale multiplies full; small is used as it is.
struct KindPlan {
    const char *type;
    int full;
    int small;
};

// "post" is by far the largest kind, as on the site.
constexpr KindPlan kKinds[] = {
    {"post", 2080, 80},   {"poem", 940, 36},    {"history", 600, 30},   {"pearl", 500, 26},
    {"poster", 420, 24},  {"gallery", 400, 22}, {"parenting", 420, 24}, {"drive", 380, 20},
};

struct PagePlan {
    const char *slug;
    const char *title;
};

// Two slugs are matched by name further on: "links" selects its own body shape and "about-us" gets
// serial 1. Renaming either here must be done there too.
constexpr PagePlan kPages[] = {
    {"links", "কিছু প্রয়োজনীয় লিংক"},
    {"about-us", "আমাদের সম্পর্কে কিছু কথা"},
    {"contact", "আমাদের সাথে যোগাযোগ করুন"},
    {"privacy-policy", "গোপনীয়তা নীতি ও শর্তাবলি"},
    {"how-to-read", "অ্যাপটি যেভাবে ব্যবহার করবেন"},
    {"support-us", "আমাদের কাজে পাশে থাকুন"},
};

struct Plan {
    bool small;
    int kindScale; // multiplies the full counts of kKinds
    // Highest ID that may be handed out; it has to leave room for all the posts of the plan.
    int maxPostId;
    std::int64_t episodeGap; // longest gap between two episodes of a series, in seconds
    int seriesCount;
    int minEpisodes;
    int maxEpisodes;
    int userCount; // including the placeholder writer
    // Writers who have an account but are given no posts.
    int idleWriters;
    int longBodies; // 40-60 KB; the first one is about 50 KB
};

Plan planFor(CatalogueSize size)
{
    switch (size) {
    case CatalogueSize::Small:
        return {true, 1, 7000, 21 * kDay, 5, 3, 8, 20, 2, 1};
    case CatalogueSize::Full:
        break;
    case CatalogueSize::Large:
        // Ten times every kind and ten times the episodes; the episodes come closer
        // together so that the longest series still fits the years of the timeline.
        return {false, 10, 70000, 2 * kDay, 20, 30, 250, 60, 3, 60};
    }
    // The kinds add up to 5740 posts; with 20 series heads, at most 500 episodes and 6 pages that
    // makes 6266, which fits under 7000 and leaves gaps between the IDs.
    return {false, 1, 7000, 21 * kDay, 20, 3, 25, 60, 3, 6};
}

// Hands out publication times; no two posts share a second.
class Timeline {
public:
    explicit Timeline(Rng &rng) : rng_(rng) {}

    // Moves a taken time forward a second at a time until it is free: with 100 and 101 in use, 100
    // becomes 102. Distinct times matter because assignIds() sorts by them, and ties would leave
    // the order to the sort.
    std::int64_t take(std::int64_t at)
    {
        while (!used_.insert(at).second)
            ++at;
        return at;
    }
    std::int64_t anywhere() { return take(rng_.between(kFirstSecond, kLastSecond)); }

private:
    Rng &rng_;
    std::set<std::int64_t> used_;
};

std::string uploadsUrl(std::string_view site, std::int64_t when, std::string_view stem)
{
    char folder[16];
    std::snprintf(folder, sizeof folder, "%04d/%02d", yearOf(when), monthOf(when));
    std::string url(site);
    url.append("/wp-content/uploads/").append(folder).append("/").append(stem).append(".jpg");
    return url;
}

// Cuts a slug before its nth hyphen, so "a-b-c-d" with 3 gives "a-b-c". A slug with no more words
// than that comes back whole.
std::string firstSlugWords(const std::string &slug, int words)
{
    int seen = 0;
    for (std::size_t i = 0; i < slug.size(); ++i) {
        if (slug[i] == '-' && ++seen == words)
            return slug.substr(0, i);
    }
    return slug;
}

void addPosts(std::vector<Post> &posts, const Plan &plan, Rng &rng, Timeline &timeline)
{
    for (const auto &kind : kKinds) {
        const int count = plan.small ? kind.small : kind.full * plan.kindScale;
        for (int i = 0; i < count; ++i) {
            Post p;
            p.type = kind.type;
            p.published = timeline.anywhere();
            posts.push_back(std::move(p));
        }
    }

    const auto names = lexicon::series();
    // Each series takes its title and slug from this table by index, so running short has to stop
    // the build.
    if (plan.seriesCount > static_cast<int>(names.size()))
        throw std::logic_error("not enough series names");
    std::int64_t firstSeriesEnd = 0;
    for (int s = 0; s < plan.seriesCount; ++s) {
        const int episodes = rng.between(plan.minEpisodes, plan.maxEpisodes);
        // Room for the longest possible run plus two spare gaps. In the full plan 25 episodes
        // reserve 27 * 21 = 567 days, while the run itself takes at most 525.
        const std::int64_t span = (episodes + 2) * plan.episodeGap;
        // The second series continues the first (their slugs say so), so it
        // starts after the first one ends; the first starts early enough for that.
        const std::int64_t earliest = s == 1 ? firstSeriesEnd + 7 * kDay : kFirstSecond;
        // Starting the first series in the first half keeps the range for the second valid. The
        // timeline is 4108 days long, so at least 2054 remain after the first head; in the full
        // plan the first run, the week's pause and the second span need at most 525 + 7 + 567 =
        // 1099.
        const std::int64_t latest = s == 0 ? (kFirstSecond + kLastSecond) / 2 : kLastSecond - span;
        Post head;
        head.type = "series";
        head.series = s;
        head.published = timeline.take(rng.between(earliest, latest));
        std::int64_t at = head.published;
        posts.push_back(head);
        for (int k = 1; k <= episodes; ++k) {
            // The shortest gap is 2/21 of the longest: 2 days out of 21, or about four and a half
            // hours out of 2 days. Each step is positive, so parts appear in order and after their
            // series head.
            at += rng.between(plan.episodeGap * 2 / 21, plan.episodeGap);
            Post e;
            e.type = "episode";
            e.series = s;
            e.part = k;
            e.published = timeline.take(at);
            posts.push_back(std::move(e));
        }
        if (s == 0)
            firstSeriesEnd = at;
    }

    for (std::size_t i = 0; i < std::size(kPages); ++i) {
        Post p;
        p.type = "page";
        p.name = kPages[i].slug;
        p.title = kPages[i].title;
        p.published = timeline.anywhere();
        posts.push_back(std::move(p));
    }
}

// IDs follow publication order loosely, with gaps, as on a long-lived site
// where drafts and deleted posts used numbers too.
void assignIds(std::vector<Post> &posts, int maxPostId, Rng &rng)
{
    const std::set<int> demo(std::begin(kDemoIds), std::end(kDemoIds));
    std::vector<int> others;
    for (int id = 1; id <= maxPostId; ++id) {
        if (!demo.contains(id))
            others.push_back(id);
    }
    // This unsigned subtraction wraps if there are fewer posts than demo IDs; the first test below
    // catches that before the value is used.
    const std::size_t wanted = posts.size() - demo.size();
    if (posts.size() < demo.size() || wanted > others.size())
        throw std::logic_error("post count does not fit the ID range");
    // A partial shuffle: after step i the first i + 1 entries are a random sample without repeats,
    // so only as many swaps are made as IDs are needed.
    for (std::size_t i = 0; i < wanted; ++i)
        std::swap(others[i], others[i + rng.below(others.size() - i)]);
    others.resize(wanted);
    // Every demo ID is included, so each demo bookmark finds a post.
    std::vector<int> ids(demo.begin(), demo.end());
    ids.insert(ids.end(), others.begin(), others.end());
    std::sort(ids.begin(), ids.end());

    std::sort(posts.begin(), posts.end(),
              [](const Post &a, const Post &b) { return a.published < b.published; });
    // Both lists are sorted, so at first the oldest post gets the lowest ID.
    for (std::size_t i = 0; i < posts.size(); ++i)
        posts[i].id = ids[i];
    // About 15% of posts trade IDs with one published one to three places later, which makes the
    // order loose. The loop bound keeps the partner inside the vector, and swapping keeps IDs
    // unique.
    for (std::size_t i = 0; i + 4 < posts.size(); ++i) {
        if (rng.percent(15))
            std::swap(posts[i].id, posts[i + 1 + rng.below(3)].id);
    }
    // Demo bookmarks should open readable posts, not site pages.
    for (std::size_t i = 0; i < posts.size(); ++i) {
        if (posts[i].type != "page" || !demo.contains(posts[i].id))
            continue;
        // Trades with the nearest later post that is neither a page nor already a demo target, so
        // fixing one bookmark does not break another.
        for (std::size_t j = i + 1; j < posts.size(); ++j) {
            if (posts[j].type != "page" && !demo.contains(posts[j].id)) {
                std::swap(posts[i].id, posts[j].id);
                break;
            }
        }
    }
}

// Expects posts in publication order.
void assignSerials(std::vector<Post> &posts, const Plan &plan, Rng &rng,
                   std::vector<int> &episodeCounts)
{
    episodeCounts.assign(plan.seriesCount, 0);
    for (const auto &p : posts) {
        if (p.type == "episode")
            ++episodeCounts[p.series];
    }
    // Each series owns its own block of episode serials; blocks never overlap.
    std::vector<int> base(plan.seriesCount, 0);
    // Blocks follow one another with random gaps of up to three. If the first gap is 2 and the
    // series has 5 episodes, base is 2 and the serials are 3 to 7; with no gap the next series
    // starts at 8.
    int next = 0;
    for (int s = 0; s < plan.seriesCount; ++s) {
        next += rng.between(0, 3);
        base[s] = next;
        next += episodeCounts[s];
    }
    std::map<std::string, int> counters;
    for (auto &p : posts) {
        if (p.type == "episode")
            p.serial = base[p.series] + p.part;
        else if (p.type == "page")
            p.serial = p.name == "about-us" ? 1 : 0;
        else
            p.serial = ++counters[p.type];
    }
}

void assignNames(std::vector<Post> &posts, Rng &rng)
{
    const auto series = lexicon::series();
    // Slugs need to be unique only within a type, since the type is part of the permalink.
    std::map<std::string, std::set<std::string>> taken;
    for (auto &p : posts) {
        if (p.type == "page") {
            // fixed titles and slugs
        } else if (p.type == "poster" || p.type == "gallery") {
            // The serial is unique within its type, so it can serve directly as title and slug.
            p.title = bengaliDigits(p.serial);
            p.name = std::to_string(p.serial);
        } else if (p.type == "series") {
            p.title = series[p.series].title;
            p.name = series[p.series].slug;
        } else if (p.type == "episode") {
            p.title = std::string(series[p.series].title) + ", পর্ব " + bengaliDigits(p.part);
            p.name = std::string(series[p.series].slug) + "-" + std::to_string(p.part);
        } else {
            Titled t = p.type == "poem"    ? poemTitle(rng)
                       : p.type == "drive" ? driveTitle(rng, yearOf(p.published))
                                           : proseTitle(rng, p.type);
            p.title = std::move(t.title);
            p.name = std::move(t.slug);
            // Like the site's permalinks, a clash gets a number appended.
            auto &used = taken[p.type];
            if (used.contains(p.name)) {
                // The first holder keeps the plain slug, the second gets "-2", the third "-3";
                // numbers already in use are skipped.
                int n = 2;
                while (used.contains(p.name + "-" + std::to_string(n)))
                    ++n;
                p.name += "-" + std::to_string(n);
            }
        }
        // Records the slug for every type, and catches repeats among the fixed and derived names,
        // which skip the numbering above.
        if (!taken[p.type].insert(p.name).second)
            throw std::logic_error("duplicate slug " + p.type + "/" + p.name);
    }
}

std::vector<User> makeUsers(const Plan &plan, Rng &rng, int &placeholderId, std::set<int> &idle)
{
    const auto first = lexicon::firstNames();
    const auto family = lexicon::familyNames();
    std::vector<User> users;
    const int placeholderAt = plan.userCount / 2;
    int id = 0;
    int writer = 0;
    for (int i = 0; i < plan.userCount; ++i) {
        // Steps of one to three keep user IDs unique and rising, with gaps.
        id += rng.between(1, 3);
        if (i == placeholderAt) {
            // Posts whose writer account is gone are credited to this one.
            users.push_back({id, "অজ্ঞাত", "not-found"});
            placeholderId = id;
            continue;
        }
        // Stepping the family name by 7 (and once more per lap of first
        // names) keeps every pairing distinct for the first 60 writers.
        const auto &f = first[writer % first.size()];
        const auto &l = family[(writer * 7 + writer / static_cast<int>(first.size())) % family.size()];
        users.push_back({id, std::string(f.bn) + " " + l.bn, std::string(f.lat) + "-" + l.lat});
        // Counts named writers only, so the placeholder in the middle does not use up a name
        // pairing.
        ++writer;
    }
    // The set ignores repeated picks, so the loop draws until enough different writers are idle.
    // There must be more named writers than idle ones, or it would not end. The placeholder is
    // passed over and so stays active.
    while (static_cast<int>(idle.size()) < plan.idleWriters) {
        const User &u = users[rng.below(users.size())];
        if (u.id != placeholderId)
            idle.insert(u.id);
    }
    return users;
}

// Expects posts in publication order, series heads before their episodes.
void assignAuthors(std::vector<Post> &posts, const std::vector<User> &users, int placeholderId,
                   const std::set<int> &idle, Rng &rng)
{
    std::vector<int> active;
    for (const auto &u : users) {
        if (!idle.contains(u.id))
            active.push_back(u.id);
    }
    // The shuffled position becomes the writer's rank, so output does not depend on account age.
    rng.shuffle(active);
    // A few prolific writers and a long tail; the placeholder holds a small share.
    std::vector<std::uint64_t> cumulative;
    std::uint64_t total = 0;
    for (std::size_t r = 0; r < active.size(); ++r) {
        // Weights fall with rank: 3000 for the first, 2400 for the second, 600 for the
        // seventeenth. The placeholder weighs 400 wherever it lands.
        total += active[r] == placeholderId ? 400 : 12000 / (r + 4);
        cumulative.push_back(total);
    }
    // Picks a writer in proportion to weight by finding the first running total above the draw.
    // With totals 3000 and 5400, a draw of 2999 gives the first writer and 3000 the second.
    auto weighted = [&] {
        const auto at = rng.below(total);
        const auto it = std::upper_bound(cumulative.begin(), cumulative.end(), at);
        return active[static_cast<std::size_t>(it - cumulative.begin())];
    };

    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < posts.size(); ++i) {
        if (posts[i].type != "episode" && posts[i].type != "page")
            order.push_back(i);
    }
    rng.shuffle(order);
    if (order.size() < active.size())
        throw std::logic_error("fewer posts than writers");
    // The first posts in the shuffled order go to one writer each, so nobody outside the idle set
    // ends up without a post; the rest are drawn by weight.
    for (std::size_t k = 0; k < order.size(); ++k)
        posts[order[k]].author = k < active.size() ? active[k] : weighted();

    std::map<int, int> seriesAuthor;
    for (auto &p : posts) {
        if (p.type == "series")
            seriesAuthor[p.series] = p.author;
        else if (p.type == "episode")
            p.author = rng.percent(90) ? seriesAuthor.at(p.series) : weighted();
        else if (p.type == "page")
            p.author = active.front();
    }
}

// Long-tailed sizes: 58% of texts take 1000 to 3000 bytes, 28% up to 6000, 11% up to 12000 and 3%
// up to 25000.
std::size_t proseBytes(Rng &rng)
{
    const auto roll = rng.below(100);
    if (roll < 58)
        return rng.between(1000, 3000);
    if (roll < 86)
        return rng.between(3000, 6000);
    if (roll < 97)
        return rng.between(6000, 12000);
    return rng.between(12000, 25000);
}

void assignShapes(std::vector<Post> &posts, const Plan &plan, Rng &rng)
{
    std::vector<std::size_t> longCandidates;
    for (std::size_t i = 0; i < posts.size(); ++i) {
        auto &p = posts[i];
        const std::string &t = p.type;
        if (t == "page") {
            // Goes by the slug, so names must be assigned before shapes.
            p.shape = p.name == "links" ? BodyShape::LinksPage : BodyShape::Page;
            p.bodyBytes = rng.between(800, 2500);
        } else if (t == "poster") {
            p.shape = BodyShape::Poster;
            p.bodyBytes = rng.between(300, 900);
        } else if (t == "gallery") {
            p.shape = BodyShape::Gallery;
            p.bodyBytes = rng.between(1200, 4000);
        } else if (t == "poem") {
            p.shape = BodyShape::Poem;
            p.bodyBytes = rng.between(700, 3000);
        } else if (t == "series") {
            p.shape = BodyShape::Series;
            p.bodyBytes = rng.between(1500, 4000);
        } else if (t == "episode") {
            p.shape = BodyShape::Episode;
            // Drive posts skip the 8% chance of a plain body, and the draw for it as well.
            p.bodyBytes = proseBytes(rng);
        } else if (t != "drive" && rng.percent(8)) {
            p.shape = BodyShape::Plain;
            p.bodyBytes = rng.between(300, 900);
        } else {
            p.shape = BodyShape::Prose;
            p.bodyBytes = t == "pearl" ? rng.between(600, 2800)
                          : t == "drive" ? rng.between(1000, 4500)
                                         : proseBytes(rng);
            // Only prose-shaped posts of these two types can be enlarged, so a plain body never
            // becomes a long one.
            if (t == "post" || t == "history")
                longCandidates.push_back(i);
        }
    }
    // Overwrites the size of a few random candidates. Each pick is erased so that no post is
    // chosen twice, and the loop stops early if the candidates run out.
    for (int k = 0; k < plan.longBodies && !longCandidates.empty(); ++k) {
        const auto pick = rng.below(longCandidates.size());
        posts[longCandidates[pick]].bodyBytes = k == 0 ? 51000 : rng.between(40000, 60000);
        longCandidates.erase(longCandidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

void assignExtras(std::vector<Post> &posts, std::string_view site, Rng &rng)
{
    const auto series = lexicon::series();
    for (auto &p : posts) {
        p.modified = p.published;
        // Edits fall from a minute to 400 days after publication but not past the end of the
        // timeline. The outer max keeps modified from preceding published when take() has pushed a
        // post beyond that end.
        if (rng.percent(45))
            p.modified = std::max(p.published, std::min(kLastSecond, p.published + rng.between(std::int64_t{60}, 400 * kDay)));

        // Every poster needs a thumbnail because its body displays it; galleries always get a
        // cover, and other posts apart from pages get a picture about a quarter of the time.
        if (p.type == "poster")
            p.thumbnail = uploadsUrl(site, p.published, "poster-" + p.name);
        else if (p.type == "gallery")
            p.thumbnail = uploadsUrl(site, p.published, "gallery-" + p.name + "-cover");
        else if (p.type != "page" && rng.percent(25))
            p.thumbnail = uploadsUrl(site, p.published, firstSlugWords(p.name, 3) + "-featured");

        if (p.type != "page") {
            // Rolls below 80 leave the link unset; 8% get "-", 2% get "--", and 5% each get one of
            // the two address forms.
            const auto roll = rng.below(100);
            if (roll >= 80 && roll < 88)
                p.originalLink = "-";
            else if (roll >= 88 && roll < 90)
                p.originalLink = "--";
            else if (roll >= 90 && roll < 95)
                p.originalLink = "https://example.org/archive/" + p.name;
            else if (roll >= 95)
                p.originalLink = "https://example.com/bn/" + std::to_string(yearOf(p.published)) + "/" + p.name + ".html";
        }

        if (p.type == "episode") {
            p.meta = std::string("series_slug=") + series[p.series].slug + ";part=" + std::to_string(p.part) + ";lang=bn";
        } else if (rng.percent(33)) {
            std::string meta = "views=" + std::to_string(rng.between(3, 48000)) + ";";
            if (rng.percent(40))
                meta += "lang=bn;";
            p.meta = std::move(meta);
        }
    }
}

} // namespace

std::span<const int> demoPostIds() { return kDemoIds; }

// Whole days are cut by integer division, which rounds toward zero, so times are expected at or
// after 1970. No time zone is applied.
int yearOf(std::int64_t seconds) { return civilFromDays(seconds / kDay).year; }
int monthOf(std::int64_t seconds) { return civilFromDays(seconds / kDay).month; }

std::string formatTimestamp(std::int64_t seconds)
{
    const Civil c = civilFromDays(seconds / kDay);
    const auto inDay = static_cast<int>(seconds % kDay);
    char text[32];
    // For 3725 seconds into the day this prints 01:02:05: 3725 / 3600 is 1, 62 % 60 is 2 and 3725
    // % 60 is 5.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day,
                  inDay / 3600, inDay / 60 % 60, inDay % 60);
    return text;
}

Catalogue buildCatalogue(CatalogueSize size, std::string_view site)
{
    const Plan plan = planFor(size);
    Rng rng(kSeed + static_cast<std::uint64_t>(size == CatalogueSize::Small ? 1 : size == CatalogueSize::Large ? 2 : 0));
    // Keeps a reference to rng, so its draws come from the same stream as the other steps.
    Timeline timeline(rng);

    Catalogue c;
    addPosts(c.posts, plan, rng, timeline);
    assignIds(c.posts, plan.maxPostId, rng); // leaves the posts in publication order
    std::vector<int> episodeCounts;
    assignSerials(c.posts, plan, rng, episodeCounts);
    assignNames(c.posts, rng);

    int placeholderId = 0;
    std::set<int> idle;
    c.users = makeUsers(plan, rng, placeholderId, idle);
    assignAuthors(c.posts, c.users, placeholderId, idle, rng);
    assignShapes(c.posts, plan, rng);
    assignExtras(c.posts, site, rng);

    // Has to come last, because serials and authors are assigned from publication order.
    std::sort(c.posts.begin(), c.posts.end(), [](const Post &a, const Post &b) { return a.id < b.id; });
    return c;
}

} // namespace velo::content
