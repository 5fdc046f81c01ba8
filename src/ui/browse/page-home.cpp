#include "browse/page-home.h"

#include "base/bengali-digits.h"
#include "base/notifier.h"
#include "base/number-input.h"
#include "base/ui-language.h"
#include "browse/component-archive.h"
#include "browse/component-drawer.h"
#include "browse/continue-shelf.h"
#include "catalogue/lookups.h"
#include "catalogue/queries.h"
#include "settings/user-pref.h"
#include "shell/loading-scaffold.h"
#include "shell/notices.h"
#include "shell/router.h"
#include "shell/screen-parts.h"
#include "shell/size.h"
#include "shell/velo-modals.h"
#include "site/site-config.h"
#include "sync/app-update.h"
#include "sync/update-dialog.h"
#include "theme/icons.h"
#include "theme/theme-provider.h"
#include "widgets/icon-buttons.h"
#include "widgets/input-box.h"
#include "widgets/tiles.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

#include <exception>

namespace {
QString kHomeTitle()
{
    return QCoreApplication::translate("PageHome", "মুলপাতা");
}
QString kLoadFailed()
{
    return QCoreApplication::translate("PageHome", "লেখাগুলো আনা গেল না। আবার চেষ্টা করতে শিরোনামে চাপুন।");
}

QString kindName(const QString &postType)
{
    return Site::postTypeName(postType).value_or(postType);
}
} // namespace

MyHomePage::MyHomePage(ThemeProvider *theme, QWidget *parent)
    : QWidget(parent), m_theme(theme), m_title(kHomeTitle()), m_archive(Archive::dummy())
{
    setObjectName(QStringLiteral("homePage"));
    _showUpdateModalIF();
    m_theme->checkAutoTheme(this);

    const QString kind = m_archive.postType.value_or(QStringLiteral("post"));
    m_drawer = new AppDrawer(this, kind, [this](const QString &key) { showPostType(key); }, m_theme);
    m_floating = xUI::getFloatingBtn(this, m_theme, [this] { xUI::openJumpModal(this, m_theme); });
    // Made now, so that its query runs beside the first page's: both are in the first frame.
    m_shelf = new ContinueShelf(m_theme, this);
    m_shelf->setShowable(false); // until it sits above the first page
    ScaffoldOptions options;
    options.actions = {xUI::btnSearch(m_theme), xUI::btnSettings(m_theme)};
    options.drawer = m_drawer;
    options.beforeDrawerOpens = [drawer = m_drawer] { drawer->ensureBuilt(); };
    options.floatingButton = m_floating;
    options.onTitleTap = [this] { _loadFirstPage(m_archive.postType.value_or(QStringLiteral("post")), true); };
    // Blank until the first page comes: a listing of nothing costs a scroll area
    // and its layout on the way to the first frame.
    m_scaffold = new LoadingScaffold(m_theme, m_loading, m_title, new QWidget, options);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);

    connect(m_theme, &ThemeProvider::changed, this, &MyHomePage::draw);
    draw();
}

MyHomePage::~MyHomePage() = default;

ContinueShelf *MyHomePage::shelf() const
{
    return m_shelf;
}

void MyHomePage::draw()
{
    _showUpdateModalIF();
    if (!m_firstPageRequested && m_theme->isLoaded()) {
        m_firstPageRequested = true;
        _loadFirstPage(QStringLiteral("post"), false);
    }
}

void MyHomePage::_loadFirstPage(const QString &postType, bool withLoading)
{
    _load(m_theme->isShufflePageFirst() ? 0 : 1, postType, withLoading);
}

void MyHomePage::showPostType(const QString &postType)
{
    // Titled first: the page may arrive at once and then sets its own title.
    m_title = kindName(postType);
    m_scaffold->setTitle(m_title);
    _loadFirstPage(postType, true);
}

QCoro::Task<> MyHomePage::_load(int page, QString postType, bool withLoading)
{
    const QPointer<MyHomePage> self(this);
    if (withLoading) {
        m_loading = true;
        m_scaffold->setLoading(true);
    }
    Archive archive;
    bool failed = false;
    try {
        auto request = Methods::getArchive(page, postType);
        archive = co_await std::move(request);
    } catch (const std::exception &error) {
        qDebug() << "home: page" << page << "of" << postType << "failed:" << error.what();
        failed = true;
    }
    if (!self)
        co_return;
    if (failed) {
        // The spinner must not run on for ever: an empty listing of the kind
        // asked for, so that a tap on its title asks again.
        m_title = kindName(postType);
        archive = Archive::dummy();
        archive.postType = postType;
        setArchive(archive);
        Util::snack(this, m_theme, kLoadFailed());
        co_return;
    }
    m_title = page == 0
        ? kindName(postType)
        : QString(QCoreApplication::translate("PageHome", "পৃষ্ঠা ") + t_num(page) + QStringLiteral(", ") + kindName(postType));
    setArchive(archive);
}

void MyHomePage::setArchive(const Archive &archive)
{
    m_archive = archive;
    m_loading = false;
    const QString kind = archive.postType.value_or(QStringLiteral("post"));
    ArchiveOptions options;
    options.onPageChange = [this, kind](int page) { _load(page, kind, true); };
    options.header = m_shelf;
    m_scaffold->setBody(new ComponentArchive(m_theme, m_archive, options));
    if (m_shelf)
        m_shelf->setShowable(true);
    m_scaffold->setTitle(m_title);
    m_scaffold->setLoading(false);
    m_drawer->setCurrentPostType(kind);
    // The drawer's entries are made in the first quiet moment after the first
    // page is in place, so that opening it does not wait for them.
    if (!m_drawer->isBuilt()) {
        constexpr int kQuietMs = 250;
        QTimer::singleShot(kQuietMs, m_drawer, [drawer = m_drawer] { drawer->ensureBuilt(); });
    }
}

QCoro::Task<> MyHomePage::_showUpdateModalIF()
{
    if (m_updateChecked)
        co_return;
    m_updateChecked = true;
    const std::optional<QString> stored = UserPref::updateStr();
    if (!stored)
        co_return;
    Update update;
    try {
        update = Update::fromStr(*stored);
    } catch (const std::exception &) {
        co_return; // a stored answer that cannot be read shows nothing
    }
    if (!update.requireUpdates())
        co_return;
    // Shown once the screen sits in its window (the first call comes from the
    // constructor, before the navigator has taken the screen).
    const QPointer<MyHomePage> self(this);
    QTimer::singleShot(0, this, [self, update] {
        if (self)
            VeloModals::showUpdateModal(self, self->m_theme, update);
    });
}

// ---------------------------------------------------------------- xUI

namespace {
// The floating buttons' column: only as big as the buttons, bottom-aligned.
class FloatingColumn : public QWidget {
public:
    explicit FloatingColumn(ThemeProvider *theme) : m_theme(theme)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        connect(theme, &ThemeProvider::changed, this, [this] { setVisible(m_theme->isLoaded() && m_shown); });
    }
    void setShown(bool shown)
    {
        m_shown = shown;
        setVisible(m_theme->isLoaded() && shown);
    }

private:
    QPointer<ThemeProvider> m_theme;
    bool m_shown = true;
};

} // namespace

QWidget *xUI::getFloatingBtn(QWidget *context, ThemeProvider *theme, std::function<void()> onJump)
{
    auto *column = new FloatingColumn(theme);
    column->setObjectName(QStringLiteral("floatingButtons"));
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addStretch(1);
    auto *jump = new xFloatingButton(theme, xIcons::jump, std::move(onJump), 30, 15);
    jump->setObjectName(QStringLiteral("jumpButton"));
    jump->setToolTip(QCoreApplication::translate("PageHome", "লেখার নম্বরে যান"));
    jump->setAccessibleName(jump->toolTip());
    // The jump button keeps 20 to its left, from the column's (and the bookmarks button's) edge.
    auto *jumpRow = new QHBoxLayout;
    jumpRow->setContentsMargins(20, 0, 0, 0);
    jumpRow->addWidget(jump);
    jumpRow->addStretch(1);
    layout->addLayout(jumpRow);
    const QPointer<QWidget> ctx(context);
    auto *bookmarks = new xFloatingButton(theme, xIcons::bookmarks, [ctx] { xRoute::bookmarks(ctx.data()); }, 48, 22);
    bookmarks->setObjectName(QStringLiteral("bookmarksButton"));
    bookmarks->setToolTip(QCoreApplication::translate("PageHome", "বুকমার্ক"));
    bookmarks->setAccessibleName(bookmarks->toolTip());
    layout->addWidget(bookmarks, 0, Qt::AlignLeft);
    column->setMinimumHeight(100);
    column->setShown(true);
    return column;
}

std::optional<qint64> xUI::_jumpNumber(const QString &text)
{
    // Both digit sets; nothing else, and no more digits than a post number can have.
    return TypedNumber::parse(text, 999'999'999'999'999'999).value;
}

QString xUI::_jumpProblem(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QCoreApplication::translate("xUI", "একটি পোস্ট নম্বর লিখুন।");
    if (_jumpNumber(text))
        return QString();
    for (const QChar c : text.trimmed()) {
        const bool digit = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c.unicode() >= 0x09E6 && c.unicode() <= 0x09EF);
        if (!digit)
            return QCoreApplication::translate("xUI", "\"%1\" পোস্ট নম্বর নয়: কেবল অঙ্ক লিখুন (০–৯ বা 0–9)।").arg(text.trimmed());
    }
    return QCoreApplication::translate("xUI", "এত বড় কোনো পোস্ট নম্বর নেই।");
}

QWidget *xUI::openJumpModal(QWidget *context, ThemeProvider *theme)
{
    auto *box = new DialogBox(theme);
    box->setObjectName(QStringLiteral("jumpDialog"));
    // The single column's width, within the dialog margin of a narrow window.
    const QWidget *window = context ? context->window() : nullptr;
    int width = qRound(xSize::getSpaceSingle(context).width);
    if (window)
        width = qMin(width, window->width() - 40);
    box->setFixedWidth(qMax(0, width));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(10);

    InputBoxOptions inputOptions;
    inputOptions.label = QCoreApplication::translate("PageHome", "Enter id of any content");
    inputOptions.placeholder = QStringLiteral("165");
    inputOptions.align = Qt::AlignHCenter;
    inputOptions.keyboardType = InputBoxOptions::Keyboard::Number;
    auto *input = new InputBox1(theme, inputOptions);
    input->setObjectName(QStringLiteral("jumpInput"));
    const QPointer<InputBox1> field(input);
    column->addWidget(input);

    // What is wrong with the number, said in the dialog itself (and to a
    // screen reader) while it is typed and when it is sent.
    QLabel *message = theme->getText(QString(), QStringLiteral("p3"), {.align = Qt::AlignHCenter});
    message->setObjectName(QStringLiteral("jumpMessage"));
    message->setWordWrap(true);
    message->hide();
    column->addWidget(message);
    const QPointer<QLabel> said(message);
    const auto say = [said, field](const QString &text) {
        if (!said)
            return;
        const bool changed = said->text() != text || said->isHidden() == !text.isEmpty();
        said->setText(text);
        said->setAccessibleName(text);
        said->setVisible(!text.isEmpty());
        if (field)
            field->controller()->setAccessibleDescription(text);
        if (changed && !text.isEmpty()) {
            QAccessibleEvent alert(said.data(), QAccessible::Alert);
            QAccessible::updateAccessibility(&alert);
        }
    };
    QObject::connect(input->controller(), &QLineEdit::textChanged, input, [say](const QString &text) {
        // Only a wrong character is pointed at while typing; an empty field is not yet wrong.
        say(text.trimmed().isEmpty() || xUI::_jumpNumber(text) || text.trimmed().size() > 18 ? QString() : xUI::_jumpProblem(text));
    });
    const auto submit = [field, say] {
        if (!field)
            return;
        say(xUI::_jumpProblem(field->text()));
        xUI::_pushSingleFromJumpId(field, field->text());
    };
    QObject::connect(input->controller(), &QLineEdit::returnPressed, input, submit);

    CardTileOptions goOptions;
    goOptions.title = theme->getText(QCoreApplication::translate("PageHome", "Go"), QStringLiteral("p"), {.align = Qt::AlignHCenter});
    goOptions.onTap = submit;
    auto *go = new xCardTile(theme, goOptions);
    go->setObjectName(QStringLiteral("jumpGo"));
    column->addWidget(go);

    ModalSheet *sheet = ModalSheet::open(context, box);
    if (sheet)
        input->controller()->setFocus(Qt::PopupFocusReason);
    return sheet ? box : nullptr;
}

QCoro::Task<> xUI::_pushSingleFromJumpId(QWidget *context, QString text)
{
    if (text.trimmed().isEmpty()) {
        Notify::toast(QCoreApplication::translate("PageHome", "Enter a valid ID number."));
        co_return;
    }
    // A number with anything else in it is refused whole, never read as the
    // digits it holds ("39x4" is not 394).
    const std::optional<qint64> number = xUI::_jumpNumber(text);
    if (!number) {
        Notify::toast(xUI::_jumpProblem(text));
        co_return;
    }
    const qint64 id = *number;
    Notify::toast(QCoreApplication::translate("PageHome", "Finding id ") + UiLanguage::plainNumber(id));
    const QPointer<QWidget> ctx(context);
    std::optional<Post> post;
    try {
        auto lookup = Methods::getSingleByID(id);
        post = co_await std::move(lookup);
    } catch (const std::exception &error) {
        qDebug() << "jump: lookup of" << id << "failed:" << error.what();
        co_return;
    }
    if (!post) {
        Notify::toast(QCoreApplication::translate("PageHome", "Not found!"));
        co_return;
    }
    // A dialog closed meanwhile (Esc, or a second Enter that got here first)
    // opens nothing more.
    ModalSheet *sheet = ModalSheet::of(ctx.data());
    if (!ctx || (sheet && sheet->isClosing()))
        co_return;
    Notify::toast(QCoreApplication::translate("PageHome", "Found id ") + UiLanguage::plainNumber(id) + QStringLiteral("!"));
    // The dialog goes; the push needs a widget that stays: its window.
    QWidget *window = ctx->window();
    if (sheet)
        sheet->close();
    co_await xRoute::single(window, *post);
}
