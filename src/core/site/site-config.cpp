/*
 * Keeps the fixed tables of every known site and answers lookups for the active one.
 * Site::configs() matches the key from LiveConfigs against a table built once, and
 * postTypeNames(), postTypeName() and navItems() all depend on it. An unknown key gives a null
 * configuration, while "other" gives a real but empty one; navItems() returns an empty list for
 * both. The tables are constant once built, so the references and pointers handed out stay valid.
 */
#include "site/site-config.h"

#include "settings/live-configs.h"

namespace {

SiteConfig veloConfig()
{
    SiteConfig c;
    // Each kind list is a separate switch. "episode" is here and in the estimated list but not
    // among the serials, "drive" is here and among the serials but not estimated, and "gallery",
    // "series" and "poster" have a name without being in any of the three.
    c.POST_TYPES_IN_LISTS_PAGE = {QStringLiteral("post"),      QStringLiteral("pearl"), QStringLiteral("history"),
                                  QStringLiteral("episode"),   QStringLiteral("parenting"),
                                  QStringLiteral("poem"),      QStringLiteral("drive")};
    // The empty name of "page" is still an entry: postTypeName() returns an empty string for it,
    // not nullopt.
    c.POST_TYPE_NAMES = {
        {QStringLiteral("post"), QStringLiteral("মুলপাতা")},
        {QStringLiteral("pearl"), QStringLiteral("ছড়ানো মুক্তা")},
        {QStringLiteral("history"), QStringLiteral("ইতিহাসের পাতা")},
        {QStringLiteral("gallery"), QStringLiteral("গ্যালারী")},
        {QStringLiteral("series"), QStringLiteral("সিরিজ")},
        {QStringLiteral("page"), QString()},
        {QStringLiteral("episode"), QStringLiteral("পর্ব")},
        {QStringLiteral("parenting"), QStringLiteral("প্যারেন্টীং")},
        {QStringLiteral("poem"), QStringLiteral("কবিতা")},
        {QStringLiteral("drive"), QStringLiteral("ড্রাইভ")},
        {QStringLiteral("poster"), QStringLiteral("দেওয়াল চিত্র")},
    };
    c.SHOW_POST_SERIALS = {QStringLiteral("post"),      QStringLiteral("history"), QStringLiteral("pearl"),
                           QStringLiteral("parenting"), QStringLiteral("poem"),    QStringLiteral("drive")};
    c.SHOW_POST_ESTIMATED = {QStringLiteral("post"),    QStringLiteral("history"),   QStringLiteral("pearl"),
                             QStringLiteral("episode"), QStringLiteral("parenting"), QStringLiteral("poem")};
    const auto archive = NavItemType::archive;
    const auto page = NavItemType::page;
    const auto custom = NavItemType::custom;
    // The key "divider" occurs twice, so a key does not identify a single entry. Its type is
    // archive, like that of the real archives, so only the key tells a divider apart.
    c.NAV_ITEMS = {
        {QStringLiteral("post"), QStringLiteral("মুলপাতা"), archive},
        {QStringLiteral("poster"), QStringLiteral("দেওয়াল চিত্র"), archive},
        {QStringLiteral("gallery"), QStringLiteral("গ্যালারী"), archive},
        {QStringLiteral("history"), QStringLiteral("ইতিহাসের পাতা"), archive},
        {QStringLiteral("pearl"), QStringLiteral("ছড়ানো মুক্তা"), archive},
        {QStringLiteral("series"), QStringLiteral("সিরিজ"), archive},
        {QStringLiteral("parenting"), QStringLiteral("প্যারেন্টীং"), archive},
        {QStringLiteral("poem"), QStringLiteral("কবিতা"), archive},
        {QStringLiteral("drive"), QStringLiteral("ড্রাইভ"), archive},
        {QStringLiteral("divider"), QStringLiteral("divider"), archive},
        {QStringLiteral("lists"), QStringLiteral("তালিকাসমুহ"), page},
        {QStringLiteral("author"), QStringLiteral("লেখকগণ"), page},
        {QStringLiteral("recent"), QStringLiteral("সম্প্রতি পড়া"), page},
        {QStringLiteral("highlights"), QStringLiteral("হাইলাইট ও নোট"), page},
        {QStringLiteral("links"), QStringLiteral("প্রয়োজনীয় লিংক"), page},
        {QStringLiteral("contact"), QStringLiteral("যোগাযোগ"), page},
        {QStringLiteral("divider"), QStringLiteral("divider"), archive},
        {QStringLiteral("share"), QStringLiteral("শেয়ার"), custom},
        {QStringLiteral("rate"), QStringLiteral("এপ রেটিং"), custom},
        {QStringLiteral("visit-blog"), QStringLiteral("ভিজিট ব্লগ"), custom},
    };
    return c;
}

} // namespace

const QHash<QString, SiteConfig> &Site::_configs()
{
    // The second, empty entry stands for a site that is configured elsewhere.
    static const QHash<QString, SiteConfig> configs{{QStringLiteral("velo"), veloConfig()},
                                                    {QStringLiteral("other"), SiteConfig{}}};
    return configs;
}

const SiteConfig *Site::configs()
{
    auto it = _configs().constFind(LiveConfigs::site());
    return it == _configs().constEnd() ? nullptr : &*it;
}

// The map is filled on the first call, from the site active at that moment, and then kept, so the
// active key has to be settled before that. navItems() looks the site up anew on every call.
const QHash<QString, QString> &Site::postTypeNames()
{
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> map;
        if (const SiteConfig *c = configs()) {
            for (const auto &[type, name] : c->POST_TYPE_NAMES)
                map.insert(type, name);
        }
        return map;
    }();
    return names;
}

std::optional<QString> Site::postTypeName(const QString &postType)
{
    auto it = postTypeNames().constFind(postType);
    if (it == postTypeNames().constEnd())
        return std::nullopt;
    return *it;
}

const QList<NavItem> &Site::navItems()
{
    // The function returns a reference, so the fallback needs an object that outlives the call.
    static const QList<NavItem> empty;
    const SiteConfig *c = configs();
    return c ? c->NAV_ITEMS : empty;
}
