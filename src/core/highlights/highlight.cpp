/*
 * Turns database rows into Highlight values and back, and supplies the colour keys and the
 * shortened one-line text. fromRow and toRow use the same column names and mirror each other,
 * except that toRow leaves out the id. A value that comes out of fromRow has a non-empty range, a
 * quote and a known colour.
 */
#include "highlights/highlight.h"

const QStringList &Highlight::COLORS()
{
    // Built on the first call and shared from then on. The first key is also the default colour.
    static const QStringList keys{QStringLiteral("yellow"), QStringLiteral("green"), QStringLiteral("blue"), QStringLiteral("pink")};
    return keys;
}

std::optional<Highlight> Highlight::fromRow(const Row &row)
{
    // Text that is no number converts to 0, which is a legal start, so only these flags tell the
    // two apart.
    bool okId = false, okPost = false, okStart = false, okEnd = false;
    Highlight h;
    h.id = row.value(QStringLiteral("id")).toLongLong(&okId);
    h.postId = row.value(QStringLiteral("post_id")).toLongLong(&okPost);
    h.start = row.value(QStringLiteral("start")).toInt(&okStart);
    h.end = row.value(QStringLiteral("end")).toInt(&okEnd);
    h.quote = row.value(QStringLiteral("quote")).toString();
    // A row edited by hand into nonsense is left out rather than drawn wrong.
    if (!okId || !okPost || !okStart || !okEnd || h.start < 0 || h.end <= h.start || h.quote.isEmpty())
        return std::nullopt;
    h.prefix = row.value(QStringLiteral("prefix")).toString();
    h.suffix = row.value(QStringLiteral("suffix")).toString();
    h.color = row.value(QStringLiteral("color")).toString();
    // An unknown colour costs the row its colour, not the whole highlight.
    if (!isColor(h.color))
        h.color = defaultColor();
    h.note = row.value(QStringLiteral("note")).toString();
    h.postTitle = row.value(QStringLiteral("post_title")).toString();
    h.authorName = row.value(QStringLiteral("author_name")).toString();
    h.postModified = row.value(QStringLiteral("post_modified")).toString();
    h.detached = row.value(QStringLiteral("detached")).toLongLong() != 0;
    h.createdAt = row.value(QStringLiteral("created_at")).toLongLong();
    h.changedAt = row.value(QStringLiteral("changed_at")).toLongLong();
    return h;
}

QVariantMap Highlight::toRow() const
{
    return {
        {QStringLiteral("post_id"), postId},
        {QStringLiteral("start"), start},
        {QStringLiteral("end"), end},
        {QStringLiteral("quote"), quote},
        {QStringLiteral("prefix"), prefix},
        {QStringLiteral("suffix"), suffix},
        {QStringLiteral("color"), color},
        {QStringLiteral("note"), note},
        {QStringLiteral("post_title"), postTitle},
        {QStringLiteral("author_name"), authorName},
        {QStringLiteral("post_modified"), postModified},
        {QStringLiteral("detached"), detached ? 1 : 0},
        {QStringLiteral("created_at"), createdAt},
        {QStringLiteral("changed_at"), changedAt},
    };
}

QString Highlight::excerpt(const QString &text, int chars)
{
    const QString one = text.simplified();
    if (one.size() <= chars)
        return one;
    // `chars` must be at least 1 here. With 5, "abcd" followed by an emoji (two code units) and
    // "x" is cut to "abcd…".
    int cut = chars;
    if (one.at(cut - 1).isHighSurrogate())
        --cut; // never half a character
    return one.left(cut) + QStringLiteral("…");
}
