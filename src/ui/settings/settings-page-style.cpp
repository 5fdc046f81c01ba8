/*
 * Builds one row per entry of PageStyle::SETTINGS(), holding a switch or a set of chips, and a
 * sample paragraph below them. A pick runs choose(), which has the theme store the value and then
 * calls refresh(); the theme's pageChanged signal leads to refresh() as well. What the controls
 * show is taken from the theme's page each time, and the controls are found again by the key of
 * their setting.
 */
#include "settings/settings-page-style.h"

#include "base/bengali-digits.h"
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
// Two short paragraphs with conjuncts: what changes shows in both.
const QString kSample = QStringLiteral( // content sample
    "<p>বইয়ের পাতার মতো পর্দার লেখাও হওয়া চাই আরাম করে পড়ার মতো। লাইনের ফাঁক, কলামের প্রস্থ আর "
    "অনুচ্ছেদের মাঝের জায়গা বদলে দেখুন কোনটি আপনার চোখে সবচেয়ে স্বচ্ছন্দ।</p>"
    "<p>ক্ষমা, স্বপ্ন, বিজ্ঞান, সংস্কৃতি: যুক্তাক্ষর যেমন আছে তেমনই থাকে, দুই পাশ সমান করলেও ফাঁক বাড়ে শুধু "
    "শব্দের মাঝে।</p>");

// Stores and applies one choice; free of the rows, which may be gone when it
// resumes. A choice that cannot be stored leaves the page as it was.
QCoro::Task<> choose(QPointer<ThemeProvider> theme, QPointer<PageStyleRows> rows, QString key, QString value)
{
    try {
        if (!theme)
            co_return;
        // The theme or the rows can be destroyed during this wait, hence the guarded pointers; the
        // parameters are taken by value so that they live on in the coroutine frame.
        co_await theme->changePageSetting(key, value);
    } catch (const std::exception &e) {
        qWarning("settings: could not store a page setting: %s", e.what());
    }
    // Runs after a failed store too: a switch that was toggled already shows the new value, and
    // this sets it back to the page in force.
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
    for (const PageSetting &setting : PageStyle::SETTINGS()) {
        const QString title = QCoreApplication::translate("PageStyle", setting.title);
        const QString key = setting.key;
        if (setting.isSwitch) {
            auto *toggle = new xSwitch(theme, false);
            toggle->setObjectName(setting.name + QStringLiteral("Switch"));
            toggle->setAccessibleName(title);
            connect(toggle, &QAbstractButton::toggled, this,
                    [self, state, key](bool on) { choose(state, self, key, on ? QStringLiteral("true") : QStringLiteral("false")); });
            m_switches.insert(key, toggle);
            addRow(setting.name + QStringLiteral("Row"), title, toggle, nullptr);
            continue;
        }
        QList<std::pair<QString, QString>> choices;
        // A null label means the value itself is shown, passed through t_num(); the chip still
        // reports the raw value.
        for (const auto &[value, label] : setting.choices)
            choices.append({value, label ? QCoreApplication::translate("PageStyle", label) : t_num(value)});
        auto *chips = new xChoiceChips(theme, choices, [self, state, key](const QString &value) { choose(state, self, key, value); });
        chips->setObjectName(setting.name + QStringLiteral("Choices"));
        m_chips.insert(key, chips);
        addRow(setting.name + QStringLiteral("Row"), title, nullptr, chips);
    }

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
    // Has to come last: refresh() uses m_sample without a check and finds the controls through the
    // two maps filled above.
    refresh();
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
    for (const PageSetting &setting : PageStyle::SETTINGS()) {
        const QString value = setting.choice(page);
        // chips() and toggle() give null for a key of the other kind, so each setting updates just
        // the one control it has.
        if (xChoiceChips *c = chips(setting.key))
            c->setCurrent(value);
        // Switch values travel as the strings "true" and "false", the same two the toggled handler
        // passes to choose(); anything else shows as off.
        if (xSwitch *t = toggle(setting.key))
            t->setValue(value == QLatin1String("true"));
    }
    // The sample as wide as the body would be, where the screen has room.
    const double widest = page.maxColumnWidth() - 20;
    // An unlimited column gives infinity, which cannot be converted to int, so it becomes Qt's own
    // value for no maximum. A column limit of 620 gives widest = 600, and the sample is at most
    // 600 pixels wide.
    m_sample->setMaximumWidth(std::isfinite(widest) ? int(widest) : QWIDGETSIZE_MAX);
}
