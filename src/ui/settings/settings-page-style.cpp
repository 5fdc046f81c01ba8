#include "settings/settings-page-style.h"

#include "post/html-view.h"
#include "theme/page-style.h"
#include "theme/theme-provider.h"
#include "widgets/choice-chips.h"
#include "widgets/tiles.h"
#include "widgets/x-switch.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>

#include <cmath>
#include <exception>

namespace {
const QString kDefault = QStringLiteral("default");

// Two short paragraphs with conjuncts: what changes shows in both.
const QString kSample = QStringLiteral(
    "<p>বইয়ের পাতার মতো পর্দার লেখাও হওয়া চাই আরাম করে পড়ার মতো। লাইনের ফাঁক, কলামের প্রস্থ আর "
    "অনুচ্ছেদের মাঝের জায়গা বদলে দেখুন কোনটি আপনার চোখে সবচেয়ে স্বচ্ছন্দ।</p>"
    "<p>ক্ষমা, স্বপ্ন, বিজ্ঞান, সংস্কৃতি: যুক্তাক্ষর যেমন আছে তেমনই থাকে, দুই পাশ সমান করলেও ফাঁক বাড়ে শুধু "
    "শব্দের মাঝে।</p>");

enum class Setting { LineSpacing, Width, Justify, Spacing };

// Stores and applies one choice; free of the rows, which may be gone when it
// resumes. A choice that cannot be stored leaves the page as it was.
QCoro::Task<> choose(QPointer<ThemeProvider> theme, QPointer<PageStyleRows> rows, Setting setting, QString value)
{
    try {
        if (!theme)
            co_return;
        switch (setting) {
        case Setting::LineSpacing:
            co_await theme->changeLineSpacing(value == kDefault ? std::nullopt
                                                                : std::optional<double>(value.toDouble()));
            break;
        case Setting::Width:
            co_await theme->changeColumnWidth(value);
            break;
        case Setting::Justify:
            co_await theme->changeJustify(value == QLatin1String("true"));
            break;
        case Setting::Spacing:
            co_await theme->changeParagraphSpacing(value);
            break;
        }
    } catch (const std::exception &e) {
        qWarning("settings: could not store a page setting: %s", e.what());
    }
    if (rows)
        rows->refresh();
}

} // namespace

PageStyleRows::PageStyleRows(ThemeProvider *theme, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
{
    setObjectName(QStringLiteral("pageStyleRows"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QPointer<PageStyleRows> self(this);
    const QPointer<ThemeProvider> state(theme);
    const auto pick = [self, state](Setting setting) {
        return [self, state, setting](const QString &value) { choose(state, self, setting, value); };
    };

    QList<std::pair<QString, QString>> spacings{{kDefault, QCoreApplication::translate("SettingsPageStyle", "স্বাভাবিক")}};
    for (double value : PageStyle::lineSpacings())
        spacings.append({lineSpacingValue(value), QString::number(value, 'f', 1)});
    m_lineSpacing = new xChoiceChips(theme, spacings, pick(Setting::LineSpacing));
    m_lineSpacing->setObjectName(QStringLiteral("lineSpacingChoices"));
    addRow(QStringLiteral("lineSpacingRow"), QCoreApplication::translate("SettingsPageStyle", "লাইন স্পেসিং"), nullptr, m_lineSpacing);

    m_width = new xChoiceChips(theme,
                               {{QStringLiteral("narrow"), QCoreApplication::translate("SettingsPageStyle", "সরু")},
                                {QStringLiteral("medium"), QCoreApplication::translate("SettingsPageStyle", "মাঝারি")},
                                {QStringLiteral("wide"), QCoreApplication::translate("SettingsPageStyle", "চওড়া")},
                                {QStringLiteral("full"), QCoreApplication::translate("SettingsPageStyle", "পুরো জানালা")}},
                               pick(Setting::Width));
    m_width->setObjectName(QStringLiteral("columnWidthChoices"));
    addRow(QStringLiteral("columnWidthRow"), QCoreApplication::translate("SettingsPageStyle", "কলামের প্রস্থ"), nullptr, m_width);

    m_justify = new xSwitch(theme, false);
    m_justify->setObjectName(QStringLiteral("justifySwitch"));
    m_justify->setAccessibleName(QCoreApplication::translate("SettingsPageStyle", "জাস্টিফাই"));
    connect(m_justify, &QAbstractButton::toggled, this, [self, state](bool on) {
        choose(state, self, Setting::Justify, on ? QStringLiteral("true") : QStringLiteral("false"));
    });
    addRow(QStringLiteral("justifyRow"), QCoreApplication::translate("SettingsPageStyle", "জাস্টিফাই"), m_justify, nullptr);

    m_spacing = new xChoiceChips(theme,
                                 {{QStringLiteral("compact"), QCoreApplication::translate("SettingsPageStyle", "ঘন")},
                                  {QStringLiteral("normal"), QCoreApplication::translate("SettingsPageStyle", "স্বাভাবিক")},
                                  {QStringLiteral("airy"), QCoreApplication::translate("SettingsPageStyle", "খোলামেলা")}},
                                 pick(Setting::Spacing));
    m_spacing->setObjectName(QStringLiteral("paragraphSpacingChoices"));
    addRow(QStringLiteral("paragraphSpacingRow"), QCoreApplication::translate("SettingsPageStyle", "প্যারাগ্রাফ স্পেসিং"), nullptr, m_spacing);

    // The sample: the body's own renderer, so it is set exactly as a post is.
    m_sample = new HtmlView(theme);
    m_sample->setObjectName(QStringLiteral("pageSample"));
    m_sample->setAccessibleName(QCoreApplication::translate("SettingsPageStyle", "নমুনা"));
    m_sample->setFocusPolicy(Qt::NoFocus);
    m_sample->setBodyHtml(kSample);
    auto *sampleBox = new QWidget;
    auto *sampleRow = new QHBoxLayout(sampleBox);
    sampleRow->setContentsMargins(0, 8, 0, 0);
    sampleRow->addWidget(m_sample);
    addRow(QStringLiteral("pageSampleRow"), QCoreApplication::translate("SettingsPageStyle", "নমুনা"), nullptr, sampleBox);

    connect(theme, &ThemeProvider::pageChanged, this, &PageStyleRows::refresh);
    refresh();
}

QString PageStyleRows::lineSpacingValue(std::optional<double> spacing)
{
    return spacing ? QString::number(*spacing, 'f', 1) : kDefault;
}

xCardTile *PageStyleRows::addRow(const QString &name, const QString &title, QWidget *trailing, QWidget *below)
{
    CardTileOptions options;
    options.title = m_theme->getText(title, QStringLiteral("p"));
    options.subtitle = below;
    options.trailing = trailing;
    auto *row = new xCardTile(m_theme, options);
    row->setObjectName(name);
    row->tile()->setAccessibleName(title);
    if (below) {
        below->setAccessibleName(title);
        // A chip read on its own ("1.8") says which setting it is for.
        for (xInk *chip : below->findChildren<xInk *>())
            chip->setAccessibleDescription(title);
    }
    layout()->addWidget(row);
    m_rows << row;
    return row;
}

void PageStyleRows::refresh()
{
    if (!m_theme)
        return;
    const PageStyle &page = m_theme->page();
    m_lineSpacing->setCurrent(lineSpacingValue(page.lineSpacing));
    m_width->setCurrent(PageStyle::nameOf(page.width));
    m_spacing->setCurrent(PageStyle::nameOf(page.paragraphSpacing));
    m_justify->setValue(page.justify);
    // The sample as wide as the body would be, where the screen has room.
    const double widest = page.maxColumnWidth() - 20;
    m_sample->setMaximumWidth(std::isfinite(widest) ? int(widest) : QWIDGETSIZE_MAX);
}
