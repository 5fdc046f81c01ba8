/*
 * Keeps a fixed table of site configurations and answers questions about the active one, whose key
 * comes from LiveConfigs::site(). Lookups go through configs(), which gives null for a key with no
 * entry; the other functions turn that null into an empty list or hash. Names are stored as
 * Bengali source text and pass through the translator when shownName() is called, not when the
 * table is built. The tables are function-local statics, so they are built on first use and the
 * references handed out stay valid.
 */
#include "site/site-config.h"

#include "settings/live-configs.h"

#include <QCoreApplication>

namespace {

// Builds the table entry by value; _configs() calls it once, while its static hash is being
// initialised.
SiteConfig veloConfig()
{
    SiteConfig c;
    c.POST_TYPES_IN_LISTS_PAGE = {QStringLiteral("post"),      QStringLiteral("pearl"), QStringLiteral("history"),
                                  QStringLiteral("episode"),   QStringLiteral("parenting"),
                                  QStringLiteral("poem"),      QStringLiteral("drive")};
    // QT_TRANSLATE_NOOP leaves the text as it is and marks it for Qt's extraction tool under the
    // context "SiteConfig". shownName() has to translate with that same context, or the lookup
    // finds nothing. "page" is listed with an empty name, which postTypeName() tells apart from a
    // kind that is not listed.
    c.POST_TYPE_NAMES = {
        {QStringLiteral("post"), QStringLiteral(QT_TRANSLATE_NOOP("SiteConfig", "মুলপাতা"))},
        {QStringLiteral("pearl"), QStringLiteral(QT_TRANSLATE_NOOP("SiteConfig", "ছড়ানো মুক্তা"))},
        {QStringLiteral("history"), QStringLiteral(QT_TRANSLATE_NOOP("SiteConfig", "ইতিহাসের পাতা"))},
        {QStringLiteral("gallery"), QStringLiteral(QT_TRANSLATE_NOOP("SiteConfig", "গ্যালারী"))},
        {QStringLiteral("series"), QStringLiteral(QT_TRANSLATE_NOOP("SiteConfig", "সিরিজ"))},
        {QStringLiteral("page"), QString()},
        {QStringLiteral("episode"), QStringLiteral(QT_TRANSLATE_NOOP("SiteConfig", "পর্ব"))},
        {QStringLiteral("parenting"), QStringLiteral(QT_TRANSLATE_NOOP("SiteConfig", "প্যারেন্টীং"))},
        {QStringLiteral("poem"), QStringLiteral(QT_TRANSLATE_NOOP("SiteConfig", "কবিতা"))},
        {QStringLiteral("drive"), QStringLiteral(QT_TRANSLATE_NOOP("SiteConfig", "ড্রাইভ"))},
        {QStringLiteral("poster"), QStringLiteral(QT_TRANSLATE_NOOP("SiteConfig", "দেওয়াল চিত্র"))},
    };
    c.SHOW_POST_SERIALS = {QStringLiteral("post"),      QStringLiteral("history"), QStringLiteral("pearl"),
                           QStringLiteral("parenting"), QStringLiteral("poem"),    QStringLiteral("drive")};
    c.SHOW_POST_ESTIMATED = {QStringLiteral("post"),    QStringLiteral("history"),   QStringLiteral("pearl"),
                             QStringLiteral("episode"), QStringLiteral("parenting"), QStringLiteral("poem")};
    const auto archive = NavItemType::archive;
    const auto page = NavItemType::page;
    const auto custom = NavItemType::custom;
    // List order is kept as written. The two "divider" rows are equal in every field, so a key
    // does not identify one entry, and a search by key stops at the first. Their title is a plain
    // marker, not extracted for translation like the others.
    c.NAV_ITEMS = {
        {QStringLiteral("post"), QStringLiteral(QT_TRANSLATE_NOOP("SiteConfig", "মুলপাতা")), archive},
        {QStringLiteral("poster"), QStringLiteral(QT_TRANSLATE_NOOP("SiteConfig", "দেওয়াল চিত্র")), archive},
        {QStringLiteral("gallery"), QStringLiteral(QT_TRANSLATE_NOOP("SiteConfig", "গ্যালারী")), archive},
        {QStringLiteral("history"), QStringLiteral(QT_TRANSLATE_NOOP("SiteConfig", "ইতিহাসের পাতা")), archive},
        {QStringLiteral("pearl"), QStringLiteral(QT_TRANSLATE_NOOP("SiteConfig", "ছড়ানো মুক্তা")), archive},
        {QStringLiteral("series"), QStringLiteral(QT_TRANSLATE_NOOP("SiteConfig", "সিরিজ")), archive},
        {QStringLiteral("parenting"), QStringLiteral(QT_TRANSLATE_NOOP("SiteConfig", "প্যারেন্টীং")), archive},
        {QStringLiteral("poem"), QStringLiteral(QT_TRANSLATE_NOOP("SiteConfig", "কবিতা")), archive},
        {QStringLiteral("drive"), QStringLiteral(QT_TRANSLATE_NOOP("SiteConfig", "ড্রাইভ")), archive},
        {QStringLiteral("divider"), QStringLiteral("divider"), archive},
        {QStringLiteral("lists"), QStringLiteral(QT_TRANSLATE_NOOP("SiteConfig", "তালিকাসমুহ")), page},
        {QStringLiteral("author"), QStringLiteral(QT_TRANSLATE_NOOP("SiteConfig", "লেখকগণ")), page},
        {QStringLiteral("recent"), QStringLiteral(QT_TRANSLATE_NOOP("SiteConfig", "সম্প্রতি পড়া")), page},
        {QStringLiteral("highlights"), QStringLiteral(QT_TRANSLATE_NOOP("SiteConfig", "হাইলাইট ও নোট")), page},
        {QStringLiteral("links"), QStringLiteral(QT_TRANSLATE_NOOP("SiteConfig", "প্রয়োজনীয় লিংক")), page},
        {QStringLiteral("contact"), QStringLiteral(QT_TRANSLATE_NOOP("SiteConfig", "যোগাযোগ")), page},
        {QStringLiteral("divider"), QStringLiteral("divider"), archive},
        {QStringLiteral("share"), QStringLiteral(QT_TRANSLATE_NOOP("SiteConfig", "শেয়ার")), custom},
        {QStringLiteral("rate"), QStringLiteral(QT_TRANSLATE_NOOP("SiteConfig", "এপ রেটিং")), custom},
        {QStringLiteral("visit-blog"), QStringLiteral(QT_TRANSLATE_NOOP("SiteConfig", "ভিজিট ব্লগ")), custom},
    };
    return c;
}

} // namespace

// C++ guarantees that a local static is initialised once, even when several threads arrive
// together.
const QHash<QString, SiteConfig> &Site::_configs()
{
    // The second, empty entry stands for a site that is configured elsewhere.
    static const QHash<QString, SiteConfig> configs{{QStringLiteral("velo"), veloConfig()},
                                                    {QStringLiteral("other"), SiteConfig{}}};
    return configs;
}

// The pointer leads into the static table, so the caller does not own it and it stays valid. The
// key "other" gives a non-null pointer to a configuration with empty lists, which differs from the
// null given for an unknown key.
const SiteConfig *Site::configs()
{
    auto it = _configs().constFind(LiveConfigs::site());
    return it == _configs().constEnd() ? nullptr : &*it;
}

// The hash is filled once, from the site that is active at the first call. With no active
// configuration it stays empty. A type listed twice would keep its later name, since insert()
// replaces, and table order is lost here; POST_TYPE_NAMES itself keeps it.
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

// Three outcomes: "poem" gives its translated name, "page" gives an empty string, and a type
// missing from the table gives nullopt. Callers must therefore test the optional and the string
// separately.
std::optional<QString> Site::postTypeName(const QString &postType)
{
    auto it = postTypeNames().constFind(postType);
    if (it == postTypeNames().constEnd())
        return std::nullopt;
    return Site::shownName(*it);
}

QString Site::shownName(const QString &name)
{
    // translate() returns its source text when no translation is installed, so the Bengali name is
    // the fallback. The source must be passed as UTF-8 bytes; the temporary array lives until the
    // call ends.
    return name.isEmpty() ? name : QCoreApplication::translate("SiteConfig", name.toUtf8().constData());
}

// A static empty list is needed because the function returns a reference, which must outlive the
// call when there is no configuration.
const QList<NavItem> &Site::navItems()
{
    static const QList<NavItem> empty;
    const SiteConfig *c = configs();
    return c ? c->NAV_ITEMS : empty;
}
