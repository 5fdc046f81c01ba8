/*
 * Finds where an episode stands in its series. The episode's meta row gives the series slug, the
 * slug gives the series post and the ordered episode list, and the index in that list becomes the
 * episode's number. A step that finds nothing ends the lookup with no place.
 */
#include "bookmarks/series-place.h"

#include "catalogue/lookups.h"
#include "catalogue/queries.h"
#include "storage/connections.h"
#include "storage/database.h"

QString SeriesPlace::seriesSlugOf(const QString &meta)
{
    for (const QString &part : meta.split(QLatin1Char(';'))) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        // A part with no "=" (eq is -1) or an empty key (eq is 0) is skipped.
        if (eq > 0 && part.left(eq).trimmed() == QLatin1String("series_slug"))
            return part.mid(eq + 1).trimmed();
    }
    return {};
}

QCoro::Task<std::optional<EpisodePlace>> SeriesPlace::ofEpisode(Post episode)
{
    if (episode.postType != QLatin1String("episode"))
        co_return std::nullopt;
    DatabasePtr db = co_await Repo::dbMain();
    const Rows meta = co_await db->rawQuery(QStringLiteral("SELECT meta_stringyfied FROM postmeta WHERE post_ID = ? LIMIT 1"), {episode.ID});
    // With no meta row, value(0) is an empty row, so the slug comes out empty.
    const QString slug = seriesSlugOf(meta.value(0).value(QStringLiteral("meta_stringyfied")).toString());
    if (slug.isEmpty())
        co_return std::nullopt;
    const std::optional<Post> series = co_await Methods::getSingle(QStringLiteral("series"), slug);
    if (!series)
        co_return std::nullopt;
    const Archive episodes = co_await Methods::getEpisodes(slug);
    // getEpisodes sorts by post_date ascending, so index 0 becomes number 1.
    for (int i = 0; i < episodes.posts.size(); ++i) {
        if (episodes.posts.at(i).ID == episode.ID)
            co_return EpisodePlace{*series, i + 1, int(episodes.posts.size())};
    }
    co_return std::nullopt;
}
