/*
 * Builds each post's HTML body by appending random blocks to a string until it reaches the size
 * planned in the catalogue. The constructor first indexes the catalogue into link targets and
 * per-series episode lists; write() then makes a fresh Draft for one post, runs the routine for
 * its shape and moves the text out. Blocks draw from the Draft's own random stream, so the order
 * of draws inside a routine decides the text. The index holds pointers into the catalogue's posts,
 * so that vector must stay alive and unchanged while the writer is in use.
 */
#include "bodies.h"

#include "lexicon.h"
#include "phrases.h"
#include "rng.h"

#include <algorithm>
#include <cstdio>

namespace velo::content {

namespace lx = lexicon;

namespace {
// Mixed with the post ID to seed each body; a different value changes the text of the randomly
// built bodies.
constexpr std::uint64_t kBodySeed = 0x626F646965730003ull;
} // namespace

// One body in the making: the output buffer, its random stream and the
// building blocks the shapes are assembled from.
class BodyWriter::Draft {
public:
    Draft(const BodyWriter &writer, const Post &post)
        : w_(writer), post_(post), rng_(mixSeed(kBodySeed, static_cast<std::uint64_t>(post.id)))
    {
        // The size check runs between blocks, so a body usually ends somewhat past bodyBytes; the
        // spare room covers that overshoot.
        out_.reserve(post.bodyBytes + 2048);
    }

    // Moves the buffer out, so this has to be the last call on a Draft.
    std::string finish() { return std::move(out_); }
    // Counts bytes, not characters: a Bengali letter takes three bytes in UTF-8, so 900 bytes hold
    // about 300 letters.
    bool full() const { return out_.size() >= post_.bodyBytes; }
    Rng &rng() { return rng_; }

    void open(const char *tag) { out_.append("<").append(tag).append(">"); }
    void close(const char *tag) { out_.append("</").append(tag).append(">"); }
    void element(const char *tag, std::string_view text)
    {
        open(tag);
        out_.append(text);
        close(tag);
    }

    // Builds one <p> of sentences, with an internal link in about 14% of paragraphs and an
    // external one in about 3% when withLinks is set. Without links those two chances are not
    // drawn at all, so flipping the flag shifts the rest of the stream.
    void paragraph(int minSentences, int maxSentences, bool withLinks)
    {
        const int sentences = rng_.between(minSentences, maxSentences);
        // The value -1 matches no loop index and so means no link.
        const int linkAt = withLinks && rng_.percent(14) ? rng_.between(0, sentences) : -1;
        const bool external = withLinks && rng_.percent(3);
        open("p");
        // Runs one step past the last sentence so that a link can also follow it. With 3
        // sentences, linkAt 0 puts the link first and linkAt 3 puts it last.
        for (int i = 0; i <= sentences; ++i) {
            if (i == linkAt)
                space().append(fillTemplate(rng_.pick(lx::linkLeads()), anchor(linkTarget())));
            if (i < sentences)
                space().append(sentence(rng_));
        }
        if (external)
            space().append(fillTemplate(rng_.pick(lx::externalLeads()), externalAnchor()));
        close("p");
    }

    void heading()
    {
        // Repeated entries act as weights: h2 is picked three times in six, h3 twice, h4 once.
        static constexpr const char *kLevels[] = {"h2", "h2", "h2", "h3", "h3", "h4"};
        // The free function needs its full name here because this method hides it.
        element(rng_.percent(4) ? "h1" : rng_.pick(std::span<const char *const>(kLevels)), velo::content::heading(rng_));
    }

    void list()
    {
        const char *tag = rng_.percent(60) ? "ul" : "ol";
        open(tag);
        for (int i = rng_.between(3, 7); i > 0; --i)
            element("li", listItem(rng_));
        close(tag);
    }

    void quote()
    {
        element("blockquote", rng_.percent(60) ? std::string(rng_.pick(lx::sayings())) : sentence(rng_));
    }

    void figure()
    {
        out_.append("<figure><img src=\"").append(imageUrl()).append("\"><figcaption>");
        out_.append(caption(rng_, yearOf(post_.published))).append("</figcaption></figure>");
    }

    void image() { out_.append("<img src=\"").append(imageUrl()).append("\">"); }
    void separator() { out_.append("<sep></sep>"); }

    void arabic()
    {
        // One index serves both tables, so each gloss must sit at the same position as its Arabic
        // text.
        const auto at = rng_.below(lx::arabic().size());
        element("ar", lx::arabic()[at]);
        element("p", lx::arabicGlosses()[at]);
    }

    // Running text with the occasional heading, list, quote, picture and so on.
    void prose()
    {
        if (rng_.percent(5))
            heading();
        bool headed = false;
        while (!full()) {
            const auto roll = rng_.below(100);
            const bool wasHeaded = headed;
            headed = false;
            // Right after a heading, a roll below 8 falls through to the list branch, so this loop
            // never puts two of its headings in a row. Lists then take 15 rolls in 100 instead of
            // 7.
            if (roll < 8 && !wasHeaded) {
                heading();
                headed = true;
            } else if (roll < 15) {
                list();
            } else if (roll < 20) {
                quote();
            } else if (roll < 24) {
                figure();
            } else if (roll < 26) {
                image();
            } else if (roll < 29) {
                separator();
            } else if (roll < 32) {
                arabic();
            } else {
                paragraph(2, 6, true);
            }
        }
    }

    void plain()
    {
        // Tests the size after writing, so even a target of zero yields one paragraph.
        do
            paragraph(1, 3, false);
        while (!full());
    }

    void poem()
    {
        do {
            // Separators go between stanzas only, so the first stanza gets none.
            if (!out_.empty())
                separator();
            const int lines = rng_.between(3, 6);
            for (int i = 0; i < lines; ++i)
                element("p", poemLine(rng_, i + 1 == lines));
        } while (!full());
    }

    void poster()
    {
        // Shows the post's own thumbnail instead of a random picture, so the catalogue must have
        // filled that field before the body is written.
        out_.append("<figure><img src=\"").append(post_.thumbnail).append("\"><figcaption>");
        out_.append(caption(rng_, yearOf(post_.published))).append("</figcaption></figure>");
        while (!full())
            paragraph(1, 2, false);
    }

    void gallery()
    {
        paragraph(1, 3, false);
        while (!full()) {
            if (rng_.percent(80))
                figure();
            else
                image();
        }
    }

    // Lists every episode whatever the target size; prose() then fills only what is left of it,
    // which may be nothing.
    void seriesHead(const std::vector<const Post *> &episodes)
    {
        paragraph(2, 4, false);
        paragraph(2, 4, false);
        element("h2", "এই ধারাবাহিকের পর্বগুলো");
        open("ol");
        for (const Post *e : episodes)
            element("li", anchor(*e));
        close("ol");
        prose();
    }

    void episode(const std::vector<const Post *> &episodes)
    {
        prose();
        // Parts count from 1 and the list is in part order without gaps, so part - 1 is this
        // episode's own index. In a series of three, part 2 gets index 1 and links to indexes 0
        // and 2; part 1 has no previous link and part 3 no next one.
        const auto at = static_cast<std::size_t>(post_.part - 1);
        if (at > 0)
            element("p", "আগের পর্ব: " + anchor(*episodes[at - 1]));
        if (at + 1 < episodes.size())
            element("p", "পরের পর্ব: " + anchor(*episodes[at + 1]));
    }

    void page()
    {
        while (!full())
            paragraph(2, 4, false);
    }

    // Takes all its text from fixed tables, drawing no random numbers and ignoring bodyBytes.
    void linksPage()
    {
        element("p", "পড়া ও শেখার কাজে লাগে এমন কিছু ঠিকানা এখানে একসাথে রাখা হলো।");
        for (const auto &group : lx::usefulLinks()) {
            element("h2", group.heading);
            open("ul");
            for (const auto &link : group.links) {
                // Hrefs that start with a slash are local to the site and need its address in
                // front; others go out as they are.
                std::string href = link.href[0] == '/' ? w_.site_ + link.href : std::string(link.href);
                element("li", "<a href=\"" + href + "\">" + link.text + "</a>");
            }
            close("ul");
        }
        element("p", "কোনো লিংক কাজ না করলে আমাদের জানাবেন।");
    }

private:
    // Adds a blank before running text unless a tag has just ended. The buffer must not be empty,
    // which holds because callers open a <p> first.
    std::string &space()
    {
        if (out_.back() != '>')
            out_ += ' ';
        return out_;
    }

    // Redraws until the pick is another post, so it returns only if the catalogue has a linkable
    // post besides this one.
    const Post &linkTarget()
    {
        for (;;) {
            const Post *p = w_.linkable_[rng_.below(w_.linkable_.size())];
            if (p->id != post_.id)
                return *p;
        }
    }

    // The site links a post three ways; bodies use all of them.
    std::string anchor(const Post &target)
    {
        std::string a = "<a href=\"" + w_.site_;
        switch (rng_.below(3)) {
        case 0:
            a.append("/id/").append(std::to_string(target.id));
            break;
        case 1:
            a.append("/id/").append(std::to_string(target.id)).append("/");
            break;
        default:
            a.append("/").append(target.type).append("/").append(target.name).append("/");
            break;
        }
        return a.append("\">").append(target.title).append("</a>");
    }

    std::string externalAnchor()
    {
        static constexpr const char *kHosts[] = {"https://example.org", "https://example.com", "https://example.net"};
        static constexpr const char *kTexts[] = {"এই সংকলন", "বাইরের একটি উৎস", "অনলাইন অভিধান"};
        std::string a = "<a href=\"";
        a.append(rng_.pick(std::span<const char *const>(kHosts))).append("/bn/").append(imageStem(rng_));
        return a.append("\">").append(rng_.pick(std::span<const char *const>(kTexts))).append("</a>");
    }

    std::string imageUrl()
    {
        char folder[16];
        // Uploads are filed by publication year and month, as in 2015/01.
        std::snprintf(folder, sizeof folder, "%04d/%02d", yearOf(post_.published), monthOf(post_.published));
        std::string url = w_.site_ + "/wp-content/uploads/" + folder + "/";
        return url.append(imageStem(rng_)).append(".jpg");
    }

    // Both references are borrowed, so a Draft must not outlive the writer or the post.
    const BodyWriter &w_;
    const Post &post_;
    Rng rng_;
    std::string out_;
};

BodyWriter::BodyWriter(const Catalogue &catalogue, std::string site) : site_(std::move(site))
{
    for (const Post &p : catalogue.posts) {
        if (p.type != "page")
            linkable_.push_back(&p);
        if (p.type == "episode") {
            // The series number is the index, so the outer list grows to fit the highest one seen.
            if (episodes_.size() <= static_cast<std::size_t>(p.series))
                episodes_.resize(p.series + 1);
            episodes_[p.series].push_back(&p);
        }
    }
    // Catalogue order follows IDs, which do not strictly follow time, so the parts need sorting
    // before neighbours can be looked up by index.
    for (auto &list : episodes_)
        std::sort(list.begin(), list.end(), [](const Post *a, const Post *b) { return a->part < b->part; });
}

std::string BodyWriter::write(const Post &post) const
{
    Draft d(*this, post);
    switch (post.shape) {
    case BodyShape::Plain:
        d.plain();
        break;
    case BodyShape::Prose:
        d.prose();
        break;
    case BodyShape::Poem:
        d.poem();
        break;
    case BodyShape::Poster:
        d.poster();
        break;
    case BodyShape::Gallery:
        d.gallery();
        break;
    case BodyShape::Series:
        // Throws std::out_of_range if the series number lies beyond the indexed lists.
        d.seriesHead(episodes_.at(post.series));
        break;
    case BodyShape::Episode:
        d.episode(episodes_.at(post.series));
        break;
    case BodyShape::Page:
        d.page();
        break;
    case BodyShape::LinksPage:
        d.linksPage();
        break;
    }
    return d.finish();
}

} // namespace velo::content
