/*
 * Converts the reader's page settings between their stored form and PageStyle, and works out the
 * measures the layout needs from them. Each row of the settings table carries its own functions
 * for applying a value and reading it back, and these go through the parsing and naming functions
 * below. Values that cannot be read fall back to the defaults. The name lists are indexed by the
 * enum values, so both must keep the same order.
 */
#include "theme/page-style.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QHash>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>
#include <limits>

namespace {
// The font's own line height as a document lays out a line of it, kept per
// family and size (measuring takes a small layout).
double naturalLineHeight(const QFont &font)
{
    // Lives as long as the program and has no lock, so calls must come from one thread.
    static QHash<QString, double> known;
    const QString key = font.key();
    if (const auto it = known.constFind(key); it != known.cend())
        return *it;
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setDefaultFont(font);
    // A Bengali letter is laid out, so the measured line reflects the font that draws that script,
    // which can be a substitute.
    doc.setPlainText(QStringLiteral("ক")); // not shown
    const double height = doc.documentLayout()->blockBoundingRect(doc.firstBlock()).height();
    known.insert(key, height);
    return height;
}

// A font set in points has no pixel size (Qt returns -1), so its points are converted at 96 dots
// per inch: 12 points become 16 pixels.
double fontPixels(const QFont &font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return font.pointSizeF() * 96.0 / 72.0;
}
} // namespace

const QList<PageSetting> &PageStyle::SETTINGS()
{
    static const QList<PageSetting> rows = [] {
        // "default" is not a number, so lineSpacingFrom turns it into no spacing at all. The
        // numbers are written with one decimal, just as the row's `choice` function writes them; a
        // different format would leave the current value matching none of the choices.
        QList<std::pair<QString, const char *>> spacings{{QStringLiteral("default"), QT_TRANSLATE_NOOP("PageStyle", "স্বাভাবিক")}};
        for (double value : lineSpacings())
            spacings.append({QString::number(value, 'f', 1), nullptr});
        return QList<PageSetting>{
            {QStringLiteral("line_spacing"), QStringLiteral("lineSpacing"), QT_TRANSLATE_NOOP("PageStyle", "লাইন স্পেসিং"), false, spacings,
             [](PageStyle &page, const QVariant &value) { page.lineSpacing = lineSpacingFrom(value); },
             [](const PageStyle &page) { return page.lineSpacing ? QVariant(*page.lineSpacing) : QVariant(); },
             [](const PageStyle &page) { return page.lineSpacing ? QString::number(*page.lineSpacing, 'f', 1) : QStringLiteral("default"); }},
            {QStringLiteral("column_width"),
             QStringLiteral("columnWidth"),
             QT_TRANSLATE_NOOP("PageStyle", "কলামের প্রস্থ"),
             false,
             {{QStringLiteral("narrow"), QT_TRANSLATE_NOOP("PageStyle", "সরু")},
              {QStringLiteral("medium"), QT_TRANSLATE_NOOP("PageStyle", "মাঝারি")},
              {QStringLiteral("wide"), QT_TRANSLATE_NOOP("PageStyle", "চওড়া")},
              {QStringLiteral("full"), QT_TRANSLATE_NOOP("PageStyle", "পুরো জানালা")}},
             [](PageStyle &page, const QVariant &value) { page.width = widthFrom(value.toString()); },
             [](const PageStyle &page) { return QVariant(nameOf(page.width)); },
             [](const PageStyle &page) { return nameOf(page.width); }},
            {QStringLiteral("justify_text"),
             QStringLiteral("justify"),
             QT_TRANSLATE_NOOP("PageStyle", "জাস্টিফাই"),
             true,
             {{QStringLiteral("false"), nullptr}, {QStringLiteral("true"), nullptr}},
             [](PageStyle &page, const QVariant &value) {
                 // Only a stored "on" turns it on: a word that is neither is the default.
                 const QString on = value.toString();
                 // A QVariant holding a bool reads as "true" and one holding the integer 1 as "1",
                 // so both forms switch it on.
                 page.justify = on == QLatin1String("true") || on == QLatin1String("1");
             },
             [](const PageStyle &page) { return QVariant(page.justify); },
             [](const PageStyle &page) { return page.justify ? QStringLiteral("true") : QStringLiteral("false"); }},
            {QStringLiteral("paragraph_spacing"),
             QStringLiteral("paragraphSpacing"),
             QT_TRANSLATE_NOOP("PageStyle", "প্যারাগ্রাফ স্পেসিং"),
             false,
             {{QStringLiteral("compact"), QT_TRANSLATE_NOOP("PageStyle", "ঘন")},
              {QStringLiteral("normal"), QT_TRANSLATE_NOOP("PageStyle", "স্বাভাবিক")},
              {QStringLiteral("airy"), QT_TRANSLATE_NOOP("PageStyle", "খোলামেলা")}},
             [](PageStyle &page, const QVariant &value) { page.paragraphSpacing = spacingFrom(value.toString()); },
             [](const PageStyle &page) { return QVariant(nameOf(page.paragraphSpacing)); },
             [](const PageStyle &page) { return nameOf(page.paragraphSpacing); }},
        };
    }();
    return rows;
}

// The row belongs to a static list, so the pointer stays valid and must not be deleted.
const PageSetting *PageStyle::setting(const QString &key)
{
    for (const PageSetting &row : SETTINGS()) {
        if (row.key == key)
            return &row;
    }
    return nullptr;
}

const QStringList &PageStyle::WIDTHS()
{
    // Same order as the Width enum: widthFrom casts a position in this list to a Width, and nameOf
    // uses the Width as a position.
    static const QStringList names{QStringLiteral("narrow"), QStringLiteral("medium"), QStringLiteral("wide"),
                                   QStringLiteral("full")};
    return names;
}

const QStringList &PageStyle::SPACINGS()
{
    // Same order as the Spacing enum, for the same reason as WIDTHS.
    static const QStringList names{QStringLiteral("compact"), QStringLiteral("normal"), QStringLiteral("airy")};
    return names;
}

QList<double> PageStyle::lineSpacings()
{
    QList<double> values;
    // Counts in whole tenths, 12 to 22, so that no rounding error builds up and the last value is
    // not missed.
    for (int tenths = qRound(kMinLineSpacing * 10); tenths <= qRound(kMaxLineSpacing * 10); ++tenths)
        values << tenths / 10.0;
    return values;
}

std::optional<double> PageStyle::lineSpacingFrom(const QVariant &stored)
{
    if (!stored.isValid())
        return std::nullopt;
    bool ok = false;
    const double value = stored.toDouble(&ok);
    // Text such as "inf" or "nan" converts to a double without an error, so it has to be turned
    // away here.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // Rounded to a tenth first, then held to the range: 1.47 becomes 1.5, 0.5 becomes 1.2 and 3
    // becomes 2.2.
    return qBound(kMinLineSpacing, std::round(value * 10) / 10, kMaxLineSpacing);
}

PageStyle::Width PageStyle::widthFrom(const QString &name)
{
    const qsizetype at = WIDTHS().indexOf(name);
    return at < 0 ? Width::Medium : Width(at);
}

PageStyle::Spacing PageStyle::spacingFrom(const QString &name)
{
    const qsizetype at = SPACINGS().indexOf(name);
    return at < 0 ? Spacing::Normal : Spacing(at);
}

QString PageStyle::nameOf(Width width)
{
    return WIDTHS().at(int(width));
}

QString PageStyle::nameOf(Spacing spacing)
{
    return SPACINGS().at(int(spacing));
}

double PageStyle::maxColumnWidth() const
{
    switch (width) {
    case Width::Narrow:
        return 480;
    case Width::Medium:
        return 550;
    case Width::Wide:
        return 720;
    case Width::Full:
        break;
    }
    // Full has no limit: the smaller of infinity and a window's width is the window's width.
    return std::numeric_limits<double>::infinity();
}

double PageStyle::paragraphGap() const
{
    switch (paragraphSpacing) {
    case Spacing::Compact:
        return 8;
    case Spacing::Normal:
        return 20;
    case Spacing::Airy:
        return 32;
    }
    return 20;
}

// Half the paragraph gap, so list items follow the same setting: 4, 10 or 16.
double PageStyle::listItemGap() const
{
    return paragraphGap() / 2;
}

// The setting is a multiple of the font size, but Qt's proportional height is a share of the
// font's natural line height, so the wanted distance is divided by the natural one. With spacing
// 2.0, a 16 pixel font and a natural height of 24, the wanted 32 gives about 133 percent.
double PageStyle::lineHeightPercent(const QFont &font) const
{
    if (!lineSpacing)
        return 0;
    const double natural = naturalLineHeight(font);
    // Keeps a zero height out of the division; written as a negation, it catches NaN too.
    if (!(natural > 0))
        return 0;
    return *lineSpacing * fontPixels(font) / natural * 100.0;
}
