/*
 * Shows the appearance settings as a column of rows and passes each change on to the
 * ThemeProvider, which holds the values. The page starts with a loading indicator; draw() runs at
 * construction and on each change of the provider, building the rows once the provider has loaded
 * and only refreshing them after that. A non-empty m_rows is the mark that the controls exist.
 * Choices and switches run as coroutines that may outlast the page or the dialog, so they hold
 * QPointers and check them after waiting.
 */
#include "settings/page-settings.h"

#include "settings/const.h"
#include "settings/settings-language.h"
#include "settings/settings-page-style.h"
#include "settings/user-pref.h"
#include "shell/app-bar.h"
#include "shell/notices.h"
#include "shell/router.h"
#include "shell/screen-parts.h"
#include "shell/size.h"
#include "shell/velo-modals.h"
#include "sync/dialog-fetch.h"
#include "sync/net.h"
#include "theme/color-palette.h"
#include "theme/palettes.h"
#include "theme/theme-provider.h"
#include "widgets/choice-chips.h"
#include "widgets/tiles.h"
#include "widgets/wrap-layout.h"
#include "widgets/x-switch.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>

#include <cmath>
#include <exception>

namespace {
const QString kTheme = QStringLiteral("theme");
const QString kAppFont = QStringLiteral("app_font");
const QString kContentFont = QStringLiteral("content_font");

// Two decimals fit the quarter steps of the font size and keep the text even: 16.25 stays "16.25"
// and 17 becomes "17.00".
QString sizeText(double size)
{
    return QString::number(size, 'f', 2);
}

// Writes one flag and makes sure it reached the store.
void storeFlag(const QString &key, bool on)
{
    // setValue() alone may leave the value in memory, so sync() has to come before the status
    // check. The exception travels through the calling coroutine to flip(), which logs it and
    // resets the switch.
    QSettings &prefs = UserPref::prefs();
    prefs.setValue(key, on);
    prefs.sync();
    if (prefs.status() != QSettings::NoError)
        throw std::runtime_error("could not store the preference");
}

// A choice of the options dialog: stored and applied, then the dialog closes. Free of the screen, which may be gone when it resumes.
QCoro::Task<> pickOption(QPointer<PageSettings> page, QString key, QString value, QPointer<QWidget> dialog)
{
    // Nobody awaits this task, so a failure has to be caught here or it would go unnoticed. The
    // parameters are taken by value because references could dangle once the coroutine suspends.
    try {
        if (page)
            co_await page->choose(key, value);
    } catch (const std::exception &e) {
        qWarning("settings: could not store %s: %s", qPrintable(key), e.what());
    }
    // Reached after a failure too: the dialog closes either way and the error goes to the log
    // only. The dialog may have gone while the choice was being stored.
    if (dialog) {
        if (ModalSheet *sheet = ModalSheet::of(dialog))
            sheet->close();
    }
}

// Runs one switch change to its end: image selects the picture switch, otherwise the shuffle
// switch is meant. The toggled handlers start it and do not wait for it.
QCoro::Task<> flip(QPointer<PageSettings> page, bool image, bool on)
{
    try {
        if (page)
            co_await (image ? page->setLoadImage(on) : page->setShuffleFirst(on));
    } catch (const std::exception &e) {
        qWarning("settings: could not store a switch: %s", e.what());
        // The switch goes back to what is stored.
        if (page)
            page->refresh();
    }
}

// "অফলাইনে ছবি": opens the screen that chooses which pictures are kept for reading offline.
template<typename AddRow>
void addOfflinePicturesRow(const AddRow &addRow)
{
    // The tap is set after the row exists, because the route is pushed with the row itself as
    // context. addRow is a lambda whose type cannot be named, hence the template.
    auto *row = addRow(QStringLiteral("offlinePicturesRow"), QCoreApplication::translate("PageSettings", "অফলাইনে ছবি"), nullptr, {});
    row->tile()->setOnTap([row] { xRoute::pushNamed(row, QStringLiteral("/offline-pictures")); });
}

// A square tap area showing one large sign ("+" or "-").
xInk *signButton(ThemeProvider *theme, const QString &sign, const QString &name, std::function<void()> onTap)
{
    // The sign alone would not tell a screen reader what the button does, so the name is given
    // separately. Without padding the whole 45 by 45 square is left for the sign.
    QLabel *label = theme->getText(sign, QStringLiteral("h1"), {.align = Qt::AlignCenter});
    label->setWordWrap(false);
    auto *button = new xInk(theme, label, std::move(onTap), {.padding = QMargins()});
    button->setFixedSize(45, 45);
    button->setAccessibleName(name);
    button->setToolTip(name);
    return button;
}
} // namespace

PageSettings::PageSettings(ThemeProvider *theme, QWidget *parent)
    : QWidget(parent)
    , m_provider(theme)
{
    setObjectName(QStringLiteral("pageSettings"));
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->addWidget(Util::defaultAppBar(m_provider, QCoreApplication::translate("PageSettings", "সেটিংস")));
    // The indicator and the scroll area share the same place in the frame; one of them is hidden
    // at a time, and buildRows() swaps them.
    m_loading = xUI::loadingCenter(m_provider);
    frame->addWidget(m_loading, 1);
    m_scroll = xUI::scrollArea(true);
    m_scroll->setObjectName(QStringLiteral("settingsScroll"));
    m_scroll->hide();
    frame->addWidget(m_scroll, 1);

    // The direct call covers a provider that has loaded already and may send no further change. If
    // it has not loaded, draw() leaves the indicator up and the signal brings the next try.
    connect(m_provider, &ThemeProvider::changed, this, &PageSettings::draw);
    draw();
}

PageSettings::~PageSettings() = default;

const QList<std::pair<QString, QStringList>> &PageSettings::options()
{
    // Built on the first call and kept, so the returned reference stays valid. These keys are the
    // ones choose(), valueLabel() and _showOptions() compare against.
    static const QList<std::pair<QString, QStringList>> table{
        {kTheme, ThemeProvider::THEMES()},
        {kAppFont, ThemeProvider::FONTS()},
        {kContentFont, ThemeProvider::FONTS()},
    };
    return table;
}

// An unknown key gives an empty list, which _optionsList() turns into no chips.
QStringList PageSettings::optionsFor(const QString &key)
{
    for (const auto &[name, choices] : options()) {
        if (name == key)
            return choices;
    }
    return {};
}

const QString &PageSettings::noteTheme()
{
    static const QString note = QStringLiteral(
        "Auto: changes theme to dark-blue or light according to system time.\n\n5PM to 7AM -> DARK BLUE\n\n"
        "7:01AM to 4:59PM -> LIGHT\n");
    return note;
}

// Nothing is painted before the provider has loaded.
void PageSettings::paintEvent(QPaintEvent *)
{
    if (m_provider && m_provider->isLoaded())
        QPainter(this).fillRect(rect(), m_provider->palette().backgroundCard);
}

// Before the rows exist each call is another attempt to load; afterwards it only updates values.
// The task from _load() need not be awaited: a QCoro task starts at once, and this one has no
// co_await to suspend at.
void PageSettings::draw()
{
    if (m_rows.isEmpty()) {
        _load();
        return;
    }
    refresh();
    update();
}

QCoro::Task<> PageSettings::_load()
{
    // The state reads and normalises the store once; until it has, the
    // loading indicator stays.
    if (!m_provider || !m_provider->isLoaded())
        co_return;
    if (m_rows.isEmpty())
        buildRows();
    refresh();
    update();
}

// These getters read the provider each time. If it is gone they fall back to an empty string, 0 or
// false instead of failing.
QString PageSettings::theme() const
{
    return m_provider ? m_provider->theme() : QString();
}
QString PageSettings::appFont() const
{
    return m_provider ? m_provider->appFont() : QString();
}
QString PageSettings::contentFont() const
{
    return m_provider ? m_provider->contentFont() : QString();
}
double PageSettings::fontSize() const
{
    return m_provider ? m_provider->fontSize() : 0;
}
bool PageSettings::loadImage() const
{
    return m_provider && m_provider->loadImage();
}
bool PageSettings::isShuffleFirst() const
{
    return m_provider && m_provider->isShufflePageFirst();
}

// Must run once only, after the provider has loaded: a second run would append to m_rows again.
// The order of the addRow() calls matters, because refresh() finds the first three rows by
// position.
void PageSettings::buildRows()
{
    ThemeProvider *theme = m_provider;
    auto *holder = new QWidget;
    auto *centre = new QHBoxLayout(holder);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addStretch(1);
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("settingsList"));
    list->setMaximumWidth(qRound(xSize::_maxWidthSingle));
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    // The stretches of 1, 100 and 1 give the list about 98 percent of the width until it reaches
    // its maximum; beyond that the side stretches share the rest equally and keep it centred.
    centre->addWidget(list, 100);
    centre->addStretch(1);

    const QPointer<PageSettings> self(this);
    const auto valueLabel = [theme] {
        QLabel *label = theme->getText(QString(), QStringLiteral("p"), {.align = Qt::AlignRight});
        label->setWordWrap(false);
        return label;
    };
    // Captures by reference, which is fine only because it is used within this function. The
    // callbacks that outlive it capture self by value instead.
    const auto addRow = [&](const QString &name, const QString &title, QWidget *trailing, std::function<void()> onTap,
                            QWidget *subtitle = nullptr) {
        CardTileOptions options;
        options.title = theme->getText(title, QStringLiteral("p"));
        options.subtitle = subtitle;
        options.trailing = trailing;
        options.onTap = std::move(onTap);
        auto *row = new xCardTile(theme, options);
        row->setObjectName(name);
        row->tile()->setAccessibleName(title);
        column->addWidget(row);
        m_rows << row;
        return row;
    };
    // Returns a tap handler with its own copy of the key, since the reference ends with this call.
    const auto optionsOf = [self](const QString &key) {
        return [self, key] {
            if (self)
                self->_showOptions(self, key);
        };
    };

    m_themeValue = valueLabel();
    addRow(QStringLiteral("themeRow"), QCoreApplication::translate("PageSettings", "থিম"), m_themeValue, optionsOf(kTheme));
    m_appFontValue = valueLabel();
    addRow(QStringLiteral("appFontRow"), QCoreApplication::translate("PageSettings", "ইন্টারফেইস ফন্ট"), m_appFontValue, optionsOf(kAppFont));
    m_contentFontValue = valueLabel();
    addRow(QStringLiteral("contentFontRow"), QCoreApplication::translate("PageSettings", "কন্টেন্ট ফন্ট"), m_contentFontValue,
           optionsOf(kContentFont));

    // The switch gets its value before toggled is connected, so building the page does not store
    // anything.
    m_imageSwitch = new xSwitch(theme, loadImage());
    m_imageSwitch->setObjectName(QStringLiteral("loadImageSwitch"));
    m_imageSwitch->setAccessibleName(QCoreApplication::translate("PageSettings", "লোড ইমেজ"));
    connect(m_imageSwitch, &QAbstractButton::toggled, this, [self](bool on) { flip(self, true, on); });
    addRow(QStringLiteral("loadImageRow"), QCoreApplication::translate("PageSettings", "লোড ইমেজ"), m_imageSwitch, {});
    addOfflinePicturesRow(addRow);

    m_shuffleSwitch = new xSwitch(theme, isShuffleFirst());
    m_shuffleSwitch->setObjectName(QStringLiteral("shuffleSwitch"));
    m_shuffleSwitch->setAccessibleName(QCoreApplication::translate("PageSettings", "Shuffle Page First"));
    connect(m_shuffleSwitch, &QAbstractButton::toggled, this, [self](bool on) { flip(self, false, on); });
    addRow(QStringLiteral("shuffleRow"), QCoreApplication::translate("PageSettings", "Shuffle Page First"), m_shuffleSwitch, {});

    // The size box, "+" and "-".
    auto *sizeBox = new QWidget;
    auto *sizeRow = new QHBoxLayout(sizeBox);
    sizeRow->setContentsMargins(0, 0, 0, 0);
    sizeRow->setSpacing(0);
    m_sizeLabel = theme->getText(QString(), QStringLiteral("p"), {.align = Qt::AlignCenter});
    m_sizeLabel->setObjectName(QStringLiteral("fontSizeValue"));
    m_sizeLabel->setWordWrap(false);
    m_sizeLabel->setMinimumSize(45, 45);
    sizeRow->addWidget(m_sizeLabel);
    sizeRow->addSpacing(10);
    m_plus = signButton(theme, QStringLiteral("+"), QCoreApplication::translate("PageSettings", "ফন্ট বড় করুন"), [self] {
        if (self)
            self->stepFontSize(+1);
    });
    m_plus->setObjectName(QStringLiteral("fontSizePlus"));
    sizeRow->addWidget(m_plus);
    m_minus = signButton(theme, QStringLiteral("-"), QCoreApplication::translate("PageSettings", "ফন্ট ছোট করুন"), [self] {
        if (self)
            self->stepFontSize(-1);
    });
    m_minus->setObjectName(QStringLiteral("fontSizeMinus"));
    sizeRow->addWidget(m_minus);
    addRow(QStringLiteral("fontSizeRow"), QCoreApplication::translate("PageSettings", "ফন্ট সাইজ"), sizeBox, {});

    // The reader's page: rows of their own, with a sample.
    m_pageRows = new PageStyleRows(theme);
    // Added to the column directly and not through addRow(), so rows() does not include it.
    column->addWidget(m_pageRows);

    addRow(
        QStringLiteral("fetchRow"), QCoreApplication::translate("PageSettings", "Fetch New Contents"), nullptr,
        [self] {
            if (self)
                self->fetchNewContents();
        },
        theme->getText(QCoreApplication::translate("PageSettings", "This also automatically runs during app start."), QStringLiteral("p3")));
    // The interface language: applied at once, on every open screen.
    m_language = SettingsLanguage::choices(theme);
    // The language choices go into the subtitle slot, under the title, and the trailing slot stays
    // empty.
    addRow(QStringLiteral("languageRow"), QCoreApplication::translate("PageSettings", "ভাষা"), nullptr, {}, m_language);
    column->addStretch(1);

    m_scroll->setWidget(holder);
    // QScrollArea::setWidget() turns this property on, so it has to be turned off afterwards;
    // otherwise the holder would cover the background drawn in paintEvent().
    holder->setAutoFillBackground(false);
    m_loading->hide();
    m_scroll->show();
}

void PageSettings::refresh()
{
    if (m_rows.isEmpty())
        return;
    const QString themeName = xColor::displayName(theme());
    m_themeValue->setText(themeName);
    m_appFontValue->setText(appFont());
    m_contentFontValue->setText(contentFont());
    m_imageSwitch->setValue(loadImage());
    m_shuffleSwitch->setValue(isShuffleFirst());
    m_sizeLabel->setText(sizeText(fontSize()));
    // Positions 0, 1 and 2 are the theme, interface font and content font rows from buildRows(); a
    // row inserted before them must shift these numbers. The value is joined to the title so that
    // a screen reader hears both on the tile.
    m_rows.at(0)->tile()->setAccessibleName(QCoreApplication::translate("PageSettings", "থিম: ") + themeName);
    m_rows.at(1)->tile()->setAccessibleName(QCoreApplication::translate("PageSettings", "ইন্টারফেইস ফন্ট: ") + appFont());
    m_rows.at(2)->tile()->setAccessibleName(QCoreApplication::translate("PageSettings", "কন্টেন্ট ফন্ট: ") + contentFont());
    m_sizeLabel->setAccessibleName(QCoreApplication::translate("PageSettings", "ফন্ট সাইজ ") + sizeText(fontSize()));
    m_language->setCurrent(UiLanguage::key(UiLanguage::current()));
}

// Returns null for any other key, and for the known keys too until the rows are built.
QLabel *PageSettings::valueLabel(const QString &key) const
{
    if (key == kTheme)
        return m_themeValue;
    if (key == kAppFont)
        return m_appFontValue;
    if (key == kContentFont)
        return m_contentFontValue;
    return nullptr;
}

QWidget *PageSettings::_showOptions(QWidget *context, const QString &key)
{
    ThemeProvider *theme = m_provider;
    // Any key other than the theme and interface font counts as the content font, as in choose(),
    // so callers should pass one of the three known keys.
    const QString current = key == kTheme ? this->theme() : key == kAppFont ? appFont() : contentFont();
    auto *box = new DialogBox(theme, 5);
    box->setObjectName(QStringLiteral("optionsDialog"));
    box->setFixedWidth(ModalSheet::boxWidth(context));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);

    auto *choices = new QWidget;
    choices->setObjectName(QStringLiteral("optionsChoices"));
    auto *wrap = new WrapLayout(choices);
    xInk *selected = nullptr;
    // The current choice is found by the chip's "selected" property and remembered, because it can
    // take the focus only after the sheet is open.
    for (xInk *choice : _optionsList(key, current, box)) {
        wrap->addWidget(choice);
        if (choice->property("selected").toBool())
            selected = choice;
    }
    column->addWidget(choices);
    column->addSpacing(10);
    // The note explains the automatic switching, so it appears only when "AUTO" is already in use
    // at opening; picking a chip closes the dialog anyway.
    if (key == kTheme && this->theme() == QStringLiteral("AUTO")) {
        QLabel *note = theme->getText(noteTheme(), QStringLiteral("p"));
        note->setObjectName(QStringLiteral("themeNote"));
        column->addWidget(note);
        column->setAlignment(note, Qt::AlignLeft);
        note->setContentsMargins(10, 0, 10, 0);
    }
    ModalSheet *sheet = ModalSheet::open(context, box);
    // Enter picks the current choice again; Tab moves along the others.
    if (sheet && selected)
        selected->setFocus(Qt::OtherFocusReason);
    return box;
}

QList<xInk *> PageSettings::_optionsList(const QString &key, const QString &current, QWidget *dialog)
{
    ThemeProvider *theme = m_provider;
    const QPointer<PageSettings> self(this);
    const QPointer<QWidget> box(dialog);
    QList<xInk *> items;
    // For themes the chip shows a display name, but the raw choice is what gets compared, stored
    // and used in the object name. Each chip holds weak pointers to the page and the dialog, as
    // pickOption() may finish after either is gone.
    for (const QString &choice : optionsFor(key)) {
        const QString label = key == kTheme ? xColor::displayName(choice) : choice;
        xInk *ink = makeChoiceChip(theme, label, choice == current, [self, key, choice, box] { pickOption(self, key, choice, box); });
        ink->setObjectName(QStringLiteral("option:") + choice);
        items << ink;
    }
    return items;
}

QCoro::Task<> PageSettings::choose(QString key, QString value)
{
    // The page can be destroyed while the provider is applying the change, so draw() is called
    // only if self is still set. The strings are copies for the same reason.
    const QPointer<PageSettings> self(this);
    const QPointer<ThemeProvider> theme(m_provider);
    if (!theme)
        co_return;
    if (key == kTheme)
        co_await theme->changeTheme(value, true);
    else if (key == kAppFont)
        co_await theme->changeAppFont(value, true);
    else
        co_await theme->changeContentFont(value, true);
    if (!self)
        co_return;
    draw();
}

void PageSettings::stepFontSize(int direction)
{
    // A step from the size in use, which the box shows.
    const double next = fontSize() + direction * kFontStep;
    // The small tolerance keeps a rounding error from refusing a step that lands exactly on the
    // limit. A step past the limit is refused, not shortened: from 0.25 below the maximum one
    // press reaches it, and the next shows the notice and changes nothing.
    if (next > ThemeProvider::kMaxFontSize + 1e-9) {
        Util::snack(this, m_provider,
                    QCoreApplication::translate("PageSettings", "ফন্টের সবচেয়ে বড় আকার ") + sizeText(ThemeProvider::kMaxFontSize) +
                        QLatin1Char('.'));
        return;
    }
    if (next < ThemeProvider::kMinFontSize - 1e-9) {
        Util::snack(this, m_provider,
                    QCoreApplication::translate("PageSettings", "ফন্টের সবচেয়ে ছোট আকার ") + sizeText(ThemeProvider::kMinFontSize) +
                        QLatin1Char('.'));
        return;
    }
    if (m_provider)
        m_provider->changeFontSize(next, true);
    // Updates the size box at once, without relying on the provider's signal.
    refresh();
}

QCoro::Task<> PageSettings::setLoadImage(bool on)
{
    // Stored first, because the provider reads the flag back from the store. If storing throws,
    // the provider is not asked, so it keeps its old value and flip() can restore the switch from
    // it. Nothing of the page is used after the await, so no check of self is needed.
    storeFlag(QStringLiteral("load_image"), on);
    // The state reads the stored flag back and tells every screen, this one too.
    if (m_provider)
        co_await m_provider->changeLoadImage(true);
    co_return;
}

QCoro::Task<> PageSettings::setShuffleFirst(bool on)
{
    // Same order as in setLoadImage(): the flag has to be in the store before the provider reads
    // it.
    storeFlag(QStringLiteral("is_shuffle_first"), on);
    if (m_provider)
        co_await m_provider->changeIsShufflePage(true);
    co_return;
}

ModalSheet *PageSettings::fetchNewContents()
{
    // The check is started or joined first, and its result is handed to the dialog to follow.
    return DialogFetch::open(this, m_provider, Net::checkOrJoin(true));
}
