#pragma once

// Where an episode stands in its series.

#include "catalogue/post.h"

#include <QCoroTask>

#include <optional>

struct EpisodePlace {
    Post series;
    int number = 0; // 1 for the oldest episode
    int count = 0;
};

namespace SeriesPlace {
// The series of an episode and its number among the series' episodes (oldest
// first), or none: not an episode, no series named in its meta row, or a
// series that is not in the content database.
QCoro::Task<std::optional<EpisodePlace>> ofEpisode(Post episode);
// The series named in a meta row ("series_slug=…;part=3"), or empty.
QString seriesSlugOf(const QString &meta);
}
