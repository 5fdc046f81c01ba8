#include "bookmarks/component-add-bookmark.h"

#include "base/notifier.h"
#include "bookmarks/bookmark-provider.h"
#include "bookmarks/component-demo-folders.h"
#include "shell/screen-parts.h"
#include "shell/size.h"
#include "theme/palettes.h"
#include "theme/theme-provider.h"
#include "widgets/animated-card-surface.h"
#include "widgets/input-box.h"
#include "widgets/tiles.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace {

// A Material tick box in a folder's colour: filled with a white tick when on,
// an outline when off.
class TickBox : public QWidget {
public:
    TickBox(ThemeProvider *theme, QColor color, bool checked) : m_theme(theme)
    {
        setFixedSize(24, 24);
        set(color, checked);
    }
    void set(QColor color, bool checked)
    {
        if (color == m_color && checked == m_checked && !objectName().isEmpty())
            return;
        m_color = color;
        m_checked = checked;
        setObjectName(checked ? QStringLiteral("ticked") : QStringLiteral("unticked"));
        update();
    }
    bool isChecked() const { return m_checked; }
    QColor color() const { return m_color; }
    // The folder's colour as drawn: standing out from the panel's card.
    QColor shownColor() const { return m_theme ? xColor::markOn(m_color, m_theme->palette()) : m_color; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(3, 3, 18, 18);
        const QColor mark = shownColor();
        if (m_checked) {
            p.setPen(Qt::NoPen);
            p.setBrush(mark);
            p.drawRoundedRect(box, 2, 2);
            QPen tick(xColor::inkOn(mark), 2.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
            p.setPen(tick);
            QPainterPath path;
            path.moveTo(6.5, 12.2);
            path.lineTo(10.2, 15.8);
            path.lineTo(17.6, 8.4);
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
        } else {
            p.setPen(QPen(mark, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 1.5, 1.5);
        }
    }

private:
    QPointer<ThemeProvider> m_theme;
    QColor m_color;
    bool m_checked = false;
};

// The indicator shown while this post's folders are read.
QWidget *loadingSurface(ThemeProvider *theme)
{
    auto *surface = new AnimatedCardSurface(theme);
    surface->setObjectName(QStringLiteral("addBookmarkLoading"));
    auto *layout = new QVBoxLayout(surface);
    layout->setContentsMargins(20, 40, 20, 40);
    layout->addWidget(xUI::loadingCenter(theme));
    return surface;
}

QCoro::Task<> toggleAndReload(Folder folder, qint64 postId, QPointer<BookmarkProvider> bookmarks)
{
    co_await folder.toggleItem(postId);
    if (!bookmarks)
        co_return;
    bookmarks->loadAddBookmarkData(postId);
    bookmarks->load();
}

// "নতুন ফোল্ডার" from the panel: the folder is made, the post filed in it,
// and the panel shows the folders again.
QCoro::Task<> createAndFile(QString name, qint64 postId, QPointer<BookmarkProvider> bookmarks)
{
    Folder folder;
    folder.name = name;
    folder.color = xColor::randomFolderColor();
    try {
        folder.id = co_await folder.insert();
        co_await toggleAndReload(folder, postId, bookmarks);
    } catch (const std::exception &e) {
        qWarning("bookmarks: could not make a folder: %s", e.what());
    }
}

// A folder made where the post is filed: a name field (focused when the
// panel opens) and the button that makes the folder with the post in it.
QWidget *newFolderRow(ThemeProvider *theme, BookmarkProvider *bookmarks, qint64 postId)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("newFolderRow"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(20, 0, 20, 20);
    line->setSpacing(10);
    const QPointer<BookmarkProvider> guard(bookmarks);
    auto *name = new InputBox1(theme, {.placeholder = QObject::tr("ফোল্ডারের নাম")});
    name->setObjectName(QStringLiteral("newFolderName"));
    name->controller()->setAccessibleName(QObject::tr("নতুন ফোল্ডারের নাম"));
    line->addWidget(name, 1);
    CardTileOptions options;
    QLabel *label = theme->getText(QObject::tr("নতুন ফোল্ডার"), QStringLiteral("p"));
    label->setWordWrap(false);
    options.title = label;
    auto *create = new xCardTile(theme, options);
    create->setObjectName(QStringLiteral("newFolder"));
    create->tile()->setAccessibleName(QObject::tr("নতুন ফোল্ডার"));
    const QPointer<InputBox1> field(name);
    const auto make = [field, guard, postId] {
        if (!field)
            return;
        const QString text = field->text().trimmed();
        if (text.isEmpty()) {
            Notify::toast(QObject::tr("ফোল্ডারের একটি নাম লিখুন।"));
            field->controller()->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (guard && guard->isDamaged())
            return;
        createAndFile(text, postId, guard);
    };
    create->tile()->setOnTap(make);
    QObject::connect(name->controller(), &QLineEdit::returnPressed, create, make);
    line->addWidget(create, 0);
    return row;
}

} // namespace

// ---------------------------------------------------------------- ComponentAddBookmark

ComponentAddBookmark::ComponentAddBookmark(ThemeProvider *theme, const QString &title, const QList<Folder> &folders,
                                           const QList<bool> &contains, std::function<void(const Folder &)> onTap,
                                           QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("addBookmark"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = xUI::scrollArea(false);
    auto *surface = new AnimatedCardSurface(theme);
    m_surface = surface;
    m_column = new QVBoxLayout(surface);
    m_column->setContentsMargins(20, 20, 20, 20);
    m_column->setSpacing(0);
    QLabel *heading = theme->getText(title, QStringLiteral("h4"), {.align = Qt::AlignHCenter, .fontWeight = QFont::Bold});
    heading->setObjectName(QStringLiteral("addBookmarkTitle"));
    m_column->addWidget(heading);
    m_column->addSpacing(10);
    m_column->addStretch(1);
    setFolders(folders, contains);
    m_scroll->setWidget(surface);
    outer->addWidget(m_scroll);
}

void ComponentAddBookmark::addRow(qsizetype index)
{
    auto *tick = new TickBox(m_theme, QColor(), false);
    QLabel *name = m_theme->getText(QString(), QStringLiteral("p"));
    TileOptions options;
    options.leading = tick;
    // The row reads its folder when tapped: the list may have changed since.
    options.onTap = [this, index] {
        if (m_onTap && index < m_folders.size())
            m_onTap(m_folders.at(index));
    };
    auto *tile = new xTile(m_theme, name, options);
    // Above the closing stretch.
    m_column->insertWidget(m_column->count() - 1, tile);
    m_rows.append({tile, tick, name});
}

void ComponentAddBookmark::showRow(qsizetype index)
{
    const Folder &folder = m_folders.at(index);
    const Row &row = m_rows.at(index);
    row.tile->setObjectName(QStringLiteral("folder-%1").arg(folder.id));
    row.tile->setAccessibleName(folder.name);
    if (row.name->text() != folder.name)
        row.name->setText(folder.name);
    const bool ticked = index < m_contains.size() && m_contains.at(index);
    static_cast<TickBox *>(row.tick)->set(QColor::fromRgba(folder.color), ticked);
    row.tile->setTicked(ticked);
}

void ComponentAddBookmark::setFolders(const QList<Folder> &folders, const QList<bool> &contains)
{
    if (!m_rows.isEmpty() && folders == m_folders && contains == m_contains)
        return;
    m_folders = folders;
    m_contains = contains;
    // Rows are kept and refilled, so that focus, hover and the scroll position
    // survive; only a changed number of folders adds or removes rows.
    while (m_rows.size() > m_folders.size()) {
        const Row row = m_rows.takeLast();
        m_column->removeWidget(row.tile);
        delete row.tile;
    }
    while (m_rows.size() < m_folders.size())
        addRow(m_rows.size());
    for (qsizetype i = 0; i < m_folders.size(); ++i)
        showRow(i);
}

QSize ComponentAddBookmark::sizeHint() const
{
    return m_surface->sizeHint();
}

int ComponentAddBookmark::heightForWidth(int width) const
{
    const QLayout *layout = m_surface->layout();
    return layout->hasHeightForWidth() ? layout->heightForWidth(width) : m_surface->sizeHint().height();
}

void ComponentAddBookmark::paintEvent(QPaintEvent *)
{
    if (m_theme)
        QPainter(this).fillRect(rect(), m_theme->palette().backgroundCard);
}

// ---------------------------------------------------------------- BottomPanel

BottomPanel::BottomPanel(QWidget *window) : ModalLayer(window)
{
    setObjectName(QStringLiteral("bottomPanel"));
    m_sheet = new QWidget(this);
    m_sheet->setObjectName(QStringLiteral("bottomPanelSheet"));
    auto *layout = new QVBoxLayout(m_sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    m_anim = new QPropertyAnimation(m_sheet, "geometry", this);
    m_anim->setDuration(kRiseMs);
    m_anim->setEasingCurve(QEasingCurve::OutCubic);
}

BottomPanel *BottomPanel::open(QWidget *context, QWidget *content)
{
    QWidget *window = context ? context->window() : nullptr;
    if (!window) {
        delete content;
        return nullptr;
    }
    auto *panel = new BottomPanel(window);
    panel->setAccessibleName(content->accessibleName());
    panel->setContent(content);
    panel->rise();
    return panel;
}

void BottomPanel::rise()
{
    show();
    raise();
    place(true);
    takeFocus();
}

void BottomPanel::setContent(QWidget *content)
{
    QWidget *old = std::exchange(m_content, content);
    if (old == content)
        return;
    m_sheet->layout()->addWidget(content);
    content->show();
    if (old) {
        // Hidden first: a focus inside it moves on to the new content, not out of the panel.
        old->hide();
        old->deleteLater();
    }
    if (isVisible() && !isClosing())
        place(false);
}

QRect BottomPanel::sheetRect() const
{
    const SizeSingle size = xSize::getSpaceSingle(double(width()));
    const int w = qRound(size.width);
    int h = 120;
    if (m_content)
        h = m_content->hasHeightForWidth() ? m_content->heightForWidth(w) : m_content->sizeHint().height();
    // Like a phone's sheet: at most nine sixteenths of the window; the content scrolls.
    h = qBound(0, h, height() * 9 / 16);
    return QRect(qRound(size.sidePadding), height() - h, w, h);
}

void BottomPanel::place(bool animate)
{
    if (QWidget *w = parentWidget())
        setGeometry(w->rect());
    const QRect target = sheetRect();
    if (animate) {
        m_anim->stop();
        m_anim->setStartValue(target.translated(0, target.height()));
        m_anim->setEndValue(target);
        m_anim->start();
    } else if (m_anim->state() != QAbstractAnimation::Running) {
        m_sheet->setGeometry(target);
    } else {
        m_anim->setEndValue(target);
    }
}

void BottomPanel::close()
{
    if (isClosing())
        return;
    beginClosing();
    m_anim->stop();
    const QRect from = m_sheet->geometry();
    m_anim->setStartValue(from);
    m_anim->setEndValue(from.translated(0, height() - from.top()));
    connect(m_anim, &QPropertyAnimation::finished, this, [this] {
        hide();
        Q_EMIT closed();
        deleteLater();
    });
    m_anim->start();
}

bool BottomPanel::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest && !isClosing())
        place(false);
    return ModalLayer::event(event);
}

void BottomPanel::mousePressEvent(QMouseEvent *event)
{
    if (!m_sheet->geometry().contains(event->position().toPoint()))
        dismiss();
    event->accept();
}

// ---------------------------------------------------------------- AddBookmarkPanel

AddBookmarkPanel::AddBookmarkPanel(QWidget *window, ThemeProvider *theme, BookmarkProvider *bookmarks, const Post &post)
    : BottomPanel(window)
    , m_theme(theme)
    , m_bookmarks(bookmarks)
    , m_post(post)
{
    setObjectName(QStringLiteral("addBookmarkPanel"));
    connect(bookmarks, &BookmarkProvider::changed, this, &AddBookmarkPanel::rebuild);
}

AddBookmarkPanel *AddBookmarkPanel::open(QWidget *context, ThemeProvider *theme, BookmarkProvider *bookmarks,
                                         const Post &post)
{
    QWidget *window = context ? context->window() : nullptr;
    if (!window || !bookmarks)
        return nullptr;
    auto *panel = new AddBookmarkPanel(window, theme, bookmarks, post);
    panel->setAccessibleName(post.postTitle);
    panel->rebuild();
    panel->rise();
    return panel;
}

QCoro::Task<> AddBookmarkPanel::_loadOwn()
{
    QPointer<AddBookmarkPanel> self(this);
    QPointer<BookmarkProvider> bookmarks = m_bookmarks;
    const qint64 postId = m_post.ID;
    m_startedLoad = true;
    m_loadInFlight = true;
    bool ok = true;
    try {
        co_await bookmarks->loadAddBookmarkData(postId);
    } catch (const std::exception &) {
        ok = false; // the panel keeps what it shows
    }
    if (!self)
        co_return;
    m_loadInFlight = false;
    if (ok)
        rebuild();
}

void AddBookmarkPanel::rebuild()
{
    if (!m_theme || !m_bookmarks || isClosing())
        return;
    if (m_bookmarks->isDamaged()) {
        // No folder can be read or filed into: the reader is told why instead.
        if (content() && content()->objectName() == QLatin1String("addBookmarkDamaged"))
            return;
        auto *surface = new AnimatedCardSurface(m_theme);
        surface->setObjectName(QStringLiteral("addBookmarkDamaged"));
        auto *layout = new QVBoxLayout(surface);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(ComponentDemoFolders::damagedFileUI(m_theme, ComponentDemoFolders::kDamagedNoChanges(),
                                                              m_bookmarks->damagedPath(), QMargins(20, 20, 20, 20)));
        setContent(surface);
        return;
    }
    const std::optional<AddBookmarkData> &data = m_bookmarks->addBookmarkData();
    // Every opening reads afresh. Loads of the whole list notify too, so an
    // answer is shown only when it is about this post.
    if (!data || !m_startedLoad || data->postId != m_post.ID) {
        // Also when a load for another post, started earlier, completed after
        // ours and replaced it: this post's folders are asked for again.
        if (!content() || content()->objectName() != QLatin1String("addBookmarkLoading"))
            setContent(loadingSurface(m_theme));
        // Started from the event loop, so that the indicator shows first and an
        // answer that is ready at once never arrives inside this call (where
        // the indicator used to replace the folders for good).
        if (!m_loadInFlight) {
            m_loadInFlight = true;
            QTimer::singleShot(0, this, [this] { _loadOwn(); });
        }
        return;
    }
    if (!data->folders.isEmpty()) {
        // A newer answer updates the list in place (one tap notifies twice,
        // and a reader far down a long list stays where they are).
        if (auto *shown = qobject_cast<ComponentAddBookmark *>(content())) {
            shown->setFolders(data->folders, data->contains);
            if (!isClosing())
                place(false); // a folder more or less changes the height
            return;
        }
        const qint64 postId = m_post.ID;
        const QPointer<BookmarkProvider> bookmarks = m_bookmarks;
        setContent(new ComponentAddBookmark(m_theme, m_post.postTitle, data->folders, data->contains,
                                            [postId, bookmarks](const Folder &folder) {
                                                toggleAndReload(folder, postId, bookmarks);
                                            }));
        return;
    }
    auto *surface = new AnimatedCardSurface(m_theme);
    surface->setObjectName(QStringLiteral("addBookmarkEmpty"));
    auto *layout = new QVBoxLayout(surface);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ComponentDemoFolders::demoFolderInsertAskUI(this, m_theme, m_bookmarks, QMargins(20, 20, 20, 20),
                                                                  m_post.ID));
    QWidget *create = newFolderRow(m_theme, m_bookmarks, m_post.ID);
    layout->addWidget(create);
    setContent(surface);
    // Typing a name is the likely next step.
    if (auto *field = create->findChild<InputBox1 *>(QStringLiteral("newFolderName")))
        field->controller()->setFocus(Qt::OtherFocusReason);
}
