/*
 * Builds the page that lists highlights and notes, narrows them by text and colour, and moves them
 * in and out as files. A change in the provider reaches draw(), which calls refill() only when the
 * revision differs, while the two filter setters call refill() directly; refill() filters, groups
 * by post and hands the model a fresh set of rows. Clicks and keys in the list come back as row
 * numbers that are valid only for the rows of that moment. Opening, exporting and importing are
 * coroutines, so they hold guarded pointers and test them again after a wait before touching the
 * page or the provider.
 */
#include "highlights/page-highlights.h"

#include "base/bengali-digits.h"
#include "base/notifier.h"
#include "base/whole-file.h"
#include "bengali/fold.h"
#include "catalogue/lookups.h"
#include "highlights/highlight-colors.h"
#include "highlights/highlight-provider.h"
#include "highlights/highlight-transfer.h"
#include "highlights/highlights-list.h"
#include "shell/component-confirm.h"
#include "shell/loading-scaffold.h"
#include "shell/route-args.h"
#include "shell/router.h"
#include "theme/icons.h"
#include "theme/theme-provider.h"
#include "widgets/icon-buttons.h"
#include "widgets/input-box.h"
#include "widgets/swatch.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QCoroFuture>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QShortcut>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace {

// A function, not a constant, so that the translation is looked up when the page is built and not
// during static initialisation, before the application has installed a translator.
QString kTitle()
{
    return QCoreApplication::translate("PageHighlights", "হাইলাইট ও নোট");
}
constexpr int kToastMs = 4000;

// One chooser for the whole process, made on first use. It starts as an empty std::function, which
// tests false, and choose() then falls back to the system's dialog.
PageHighlights::FileChooser &fileChooser()
{
    static PageHighlights::FileChooser chooser;
    return chooser;
}

// An empty name, as importChosen() passes, gives the folder itself, so the dialog opens there with
// no file suggested.
QString documentsPath(const QString &name)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(name);
}

} // namespace

// The chooser stays in force for pages made later too, until another replaces it; an empty one
// brings the system's dialog back.
void PageHighlights::setFileChooserForTests(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

// Widgets come first, then the shortcuts and connections, and draw() last, because it reaches into
// the scaffold, chips, labels and list. `highlights` may be null: the scaffold then starts as
// loading and draw() returns before changing that.
PageHighlights::PageHighlights(ThemeProvider *theme, HighlightProvider *highlights, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_highlights(highlights)
{
    setObjectName(QStringLiteral("pageHighlights"));
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("highlightsBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(6);

    auto *tools = new QWidget;
    tools->setMaximumWidth(760);
    auto *toolColumn = new QVBoxLayout(tools);
    toolColumn->setContentsMargins(16, 0, 16, 0);
    toolColumn->setSpacing(6);
    InputBoxOptions options;
    options.placeholder = QCoreApplication::translate("PageHighlights", "হাইলাইট ও নোটে খুঁজুন");
    options.onValueChange = [this](const QString &text) { setTextFilter(text); };
    m_filter = new InputBox1(theme, options);
    m_filter->setObjectName(QStringLiteral("highlightFilter"));
    m_filter->controller()->setAccessibleName(options.placeholder);
    toolColumn->addWidget(m_filter);
    auto *chips = new QHBoxLayout;
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(4);
    // The empty key comes first and means every colour. This order is shared by the chips, the
    // Alt+number shortcuts and restyleChips(), so a key put in front of it would shift all three.
    QStringList keys{QString()};
    keys << Highlight::COLORS();
    for (const QString &key : keys) {
        auto *chip = key.isEmpty() ? new xSwatch(theme, std::nullopt, QCoreApplication::translate("PageHighlights", "সব"))
                                   : new xSwatch(theme, HighlightColors::swatch(key));
        chip->setObjectName(key.isEmpty() ? QStringLiteral("chip-all") : QStringLiteral("chip-") + key);
        const QString name = key.isEmpty() ? QCoreApplication::translate("PageHighlights", "সব রং") : HighlightColors::name(key);
        chip->setAccessibleName(name);
        // The size is read before the chip is added, so it equals the chip's own index: the first
        // is told Alt+0, the next Alt+1, matching the shortcuts set up below.
        chip->setToolTip(name + QStringLiteral(" (Alt+") + QString::number(m_chips.size()) + QLatin1Char(')'));
        // A tap on the colour already chosen clears the filter again. The Alt shortcuts do not
        // toggle: they set their colour however often they are pressed.
        chip->setOnTap([this, key] { setColorFilter(key == m_color ? QString() : key); });
        m_chips << chip;
        chips->addWidget(chip);
    }
    chips->addSpacing(10);
    m_count = theme->getText(QString(), QStringLiteral("p3"));
    m_count->setObjectName(QStringLiteral("highlightCount"));
    chips->addWidget(m_count, 1, Qt::AlignVCenter);
    toolColumn->addLayout(chips);
    column->addWidget(tools, 0, Qt::AlignHCenter);

    m_empty = theme->getText(QString(), QStringLiteral("p"), {.align = Qt::AlignHCenter});
    m_empty->setObjectName(QStringLiteral("highlightsEmpty"));
    m_empty->setWordWrap(true);
    m_empty->setContentsMargins(20, 30, 20, 0);
    m_empty->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // In place of the list when nothing is listed: the filters stay at the top.
    column->addWidget(m_empty, 1);
    m_list = new HighlightListView(theme);
    column->addWidget(m_list, 1);
    connect(m_list, &HighlightListView::rowOpened, this, &PageHighlights::openRow);
    connect(m_list, &HighlightListView::exportAsked, this, &PageHighlights::askExport);
    connect(m_list, &HighlightListView::removeAsked, this, &PageHighlights::askRemove);

    auto *exporting = new xIconButton(theme, xIcons::download, [this] { askExport(0); });
    exporting->setObjectName(QStringLiteral("exportHighlights"));
    exporting->setAccessibleName(QCoreApplication::translate("PageHighlights", "এক্সপোর্ট"));
    exporting->setToolTip(QCoreApplication::translate("PageHighlights", "সব হাইলাইট এক্সপোর্ট (Ctrl+E)"));
    auto *importing = new xIconButton(theme, xIcons::upload, [this] { importChosen(); });
    importing->setObjectName(QStringLiteral("importHighlights"));
    importing->setAccessibleName(QCoreApplication::translate("PageHighlights", "ইমপোর্ট"));
    importing->setToolTip(QCoreApplication::translate("PageHighlights", "JSON থেকে ইমপোর্ট (Ctrl+O)"));
    ScaffoldOptions scaffold;
    scaffold.actions = {exporting, importing};
    m_scaffold = new LoadingScaffold(theme, !highlights || highlights->isLoading(), kTitle(), body, scaffold);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);

    // The shortcuts act only while the focus is on this page or a widget inside it, so the same
    // keys stay free for the rest of the window.
    const auto addKey = [this](const QKeySequence &keys, std::function<void()> action) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    addKey(QKeySequence(Qt::CTRL | Qt::Key_F), [this] { m_filter->controller()->setFocus(Qt::ShortcutFocusReason); });
    // Qt's digit key codes follow one another, so adding the index to Key_0 gives the right key as
    // long as there are at most ten entries.
    for (int i = 0; i < keys.size(); ++i)
        addKey(QKeySequence(Qt::ALT | (Qt::Key_0 + i)), [this, key = keys.at(i)] { setColorFilter(key); });
    // On a row, that row's post; elsewhere, all.
    addKey(QKeySequence(Qt::CTRL | Qt::Key_E), [this] {
        // The list keeps its current index after the focus has moved away, so the focus is tested
        // as well; otherwise Ctrl+E in the filter field would export one post instead of all.
        const QModelIndex current = m_list->currentIndex();
        askExport(m_list->hasFocus() && current.isValid() ? m_list->rowsModel()->row(current.row()).postId : 0);
    });
    addKey(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { importChosen(); });

    connect(theme, &ThemeProvider::changed, this, &PageHighlights::restyleChips);
    if (highlights)
        connect(highlights, &HighlightProvider::changed, this, &PageHighlights::draw);
    // The provider may have finished loading before this page was made and send no further signal,
    // so the first fill cannot wait for one. m_revision starts at the largest value, which makes
    // the first comparison differ.
    draw();
}

QLineEdit *PageHighlights::filterField() const
{
    return m_filter->controller();
}

// Qt also sends this when a minimised window is restored, so the check runs repeatedly in the
// page's life, not once.
void PageHighlights::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Posts changed or deleted since: their highlights placed again, marked.
    if (m_highlights)
        m_highlights->checkAll();
}

void PageHighlights::setTextFilter(const QString &text)
{
    if (text == m_text)
        return;
    // Stored before the field is written: should setText() report the change back here, the nested
    // call finds equal text and returns, and the list is filled once.
    m_text = text;
    if (m_filter->text() != text)
        m_filter->setText(text);
    refill();
}

void PageHighlights::setColorFilter(const QString &key)
{
    // A key that is not one of the known colours counts as no filter, so a wrong key shows
    // everything instead of an empty list.
    m_color = Highlight::isColor(key) ? key : QString();
    refill();
}

// The loading state is passed on at each signal, but the rows are rebuilt only for a new revision.
// Filter changes leave the revision alone, which is why they go to refill() and not through here.
void PageHighlights::draw()
{
    if (!m_highlights)
        return;
    m_scaffold->setLoading(m_highlights->isLoading());
    if (m_highlights->revision() != m_revision)
        refill();
}

void PageHighlights::restyleChips()
{
    for (int i = 0; i < m_chips.size(); ++i) {
        // Chip 0 stands for the empty key, so chip i belongs to colour i - 1: with the second
        // colour chosen, only chip 2 is ticked.
        const bool chosen = (i == 0 ? QString() : Highlight::COLORS().at(i - 1)) == m_color;
        m_chips.at(i)->setTicked(chosen);
        // The list is typed by the base class for callers outside, but the constructor puts only
        // xSwatch objects in it. The cast relies on that.
        static_cast<xSwatch *>(m_chips.at(i))->setChosen(chosen);
    }
}

void PageHighlights::refill()
{
    if (!m_highlights)
        return;
    // Noted on every refill, also one caused by a filter, so that a later signal for the same
    // revision does not build the same rows again.
    m_revision = m_highlights->revision();
    restyleChips();
    // Folded, so the same letters match in either encoding.
    const QString term = Bengali::fold(m_text.trimmed());
    QList<Highlight> shown;
    for (const Highlight &h : m_highlights->all()) {
        // The colour test costs least and runs first, sparing the folding of texts that are out
        // anyway. A term may match in the quote or in the note; an empty one lets everything
        // through.
        if (!m_color.isEmpty() && h.color != m_color)
            continue;
        if (!term.isEmpty() && !Bengali::fold(h.quote).contains(term) && !Bengali::fold(h.note).contains(term))
            continue;
        shown << h;
    }
    // Counts highlights only; the model's row count is larger by one heading per post.
    m_shown = int(shown.size());
    QList<HighlightRow> rows;
    // Leaves room for a heading to every two highlights. Five highlights in two posts reserve 5 +
    // 2 = 7 and need exactly 7 rows; with more posts than that the list simply grows.
    rows.reserve(shown.size() + shown.size() / 2);
    for (const QList<Highlight> &group : HighlightTransfer::byPost(shown)) {
        const Highlight &first = group.first();
        HighlightRow heading;
        heading.kind = HighlightRow::Heading;
        heading.postId = first.postId;
        // A highlight stored without a title still needs a heading that can be told apart, so post
        // 42 is shown as #42.
        heading.title = first.postTitle.isEmpty() ? QStringLiteral("#") + QString::number(first.postId) : first.postTitle;
        heading.writer = first.authorName;
        heading.count = int(group.size());
        heading.gone = m_highlights->isPostGone(first.postId);
        rows << heading;
        for (const Highlight &h : group) {
            HighlightRow item;
            // Set on items as well as headings, so opening a row and Ctrl+E can read the post from
            // either kind.
            item.postId = h.postId;
            item.highlight = h;
            rows << item;
        }
    }
    m_list->rowsModel()->setRows(std::move(rows));
    const int all = int(m_highlights->all().size());
    // Uses the trimmed term, not m_text: a field holding only spaces filters nothing, and the
    // label then gives the plain total.
    const bool filtered = !term.isEmpty() || !m_color.isEmpty();
    m_count->setText(filtered ? QString(t_num(m_shown) + QCoreApplication::translate("PageHighlights", "টি মিলেছে, মোট ") + t_num(all))
                              : QString(t_num(all) + QCoreApplication::translate("PageHighlights", "টি হাইলাইট")));
    m_count->setAccessibleName(m_count->text());
    // Unavailability is tested before the total, because a store that could not be read may look
    // empty too and would be taken for one without highlights. The last text is left for filters
    // that match nothing.
    if (m_highlights->isUnavailable())
        m_empty->setText(QCoreApplication::translate("PageHighlights", "বুকমার্ক ফাইলটি নষ্ট, তাই হাইলাইট দেখানো যাচ্ছে না।"));
    else if (all == 0)
        m_empty->setText(
            QCoreApplication::translate("PageHighlights", "এখনো কোনো হাইলাইট নেই।\nপড়ার সময় লেখার কোনো অংশ বেছে নিয়ে একটি রং দিন।"));
    else
        m_empty->setText(QCoreApplication::translate("PageHighlights", "কিছু মেলেনি।"));
    // Both conditions rest on m_shown, so exactly one of the two widgets takes the space below the
    // filters.
    m_empty->setVisible(m_shown == 0);
    m_list->setVisible(m_shown > 0);
    Q_EMIT listed();
}

// A post that is gone ends in a notice. A detached highlight gets a notice too, but its post still
// opens.
void PageHighlights::openRow(int index)
{
    const QList<HighlightRow> &rows = m_list->rowsModel()->rows();
    if (index < 0 || index >= rows.size())
        return;
    const HighlightRow &row = rows.at(index);
    if (m_highlights && m_highlights->isPostGone(row.postId)) {
        Notify::notice(QCoreApplication::translate("PageHighlights", "লেখাটি আর নেই; এর হাইলাইটগুলো রাখা আছে"));
        return;
    }
    if (row.kind == HighlightRow::Item && row.highlight.detached)
        Notify::notice(QCoreApplication::translate("PageHighlights", "এই অংশটি লেখায় আর পাওয়া যায়নি"));
    // Headings and detached highlights have no place to scroll to and pass 0 as the highlight's
    // id.
    const bool jump = row.kind == HighlightRow::Item && !row.highlight.detached;
    openPost(row.postId, jump ? row.highlight.id : 0);
}

namespace {
// The parameters are the coroutine's own: the dialog's action may be gone before it ends.
QCoro::Task<bool> removeHighlight(QPointer<HighlightProvider> highlights, qint64 id)
{
    if (!highlights)
        co_return true;
    co_return co_await highlights->remove(id);
}
} // namespace

// Headings are ignored here, since only a single highlight can be removed.
void PageHighlights::askRemove(int index)
{
    const QList<HighlightRow> &rows = m_list->rowsModel()->rows();
    if (index < 0 || index >= rows.size() || rows.at(index).kind != HighlightRow::Item || !m_highlights)
        return;
    const Highlight &h = rows.at(index).highlight;
    QString message = QCoreApplication::translate("PageHighlights", "এই হাইলাইটটি মুছবেন? \"") + Highlight::excerpt(h.quote, 120) +
        QLatin1Char('"');
    if (h.hasNote())
        message += QCoreApplication::translate("PageHighlights", " এর নোটও মুছে যাবে।");
    // The dialog's action keeps the id and a guarded pointer, not the row number: the list may be
    // filled anew while the question is open, and the same number would then mean another
    // highlight.
    const QPointer<HighlightProvider> highlights = m_highlights;
    const qint64 id = h.id;
    ComponentConfirm::askDelete(this, m_theme, message, [highlights, id] { return removeHighlight(highlights, id); });
}

QCoro::Task<> PageHighlights::openPost(qint64 postId, qint64 highlightId)
{
    QPointer<PageHighlights> self(this);
    std::optional<Post> post;
    try {
        // A failed lookup is treated like a post that was not found, so both end in the same
        // notice. The page may be destroyed during this wait, hence the test of `self` before
        // anything else.
        post = co_await Methods::getSingleByID(postId);
    } catch (const std::exception &) {
        post.reset();
    }
    if (!self)
        co_return;
    if (!post) {
        Notify::notice(QCoreApplication::translate("PageHighlights", "লেখাটি আর নেই; এর হাইলাইটগুলো রাখা আছে"));
        co_return;
    }
    ArgsPageSingle args;
    args.post = *post;
    args.highlightId = highlightId;
    xRoute::pushNamed(this, QStringLiteral("/single"), QVariant::fromValue(args));
}

void PageHighlights::askExport(qint64 postId)
{
    // popup() returns at once, so the menu has to outlive this call: the page owns it and closing
    // deletes it.
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("exportMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAccessibleName(postId ? QCoreApplication::translate("PageHighlights", "এই লেখার হাইলাইট এক্সপোর্ট")
                                   : QCoreApplication::translate("PageHighlights", "সব হাইলাইট এক্সপোর্ট"));
    menu->setFont(m_theme ? m_theme->fontOfSize(15) : font());
    QAction *markdown = menu->addAction(QCoreApplication::translate("PageHighlights", "মার্কডাউন (.md): পড়া ও শেয়ারের জন্য"));
    markdown->setObjectName(QStringLiteral("exportMarkdown"));
    QAction *json = menu->addAction(QCoreApplication::translate("PageHighlights", "JSON (.json): অন্য কম্পিউটারে নেওয়ার জন্য"));
    json->setObjectName(QStringLiteral("exportJson"));
    connect(markdown, &QAction::triggered, this, [this, postId] { exportChosen(true, postId); });
    connect(json, &QAction::triggered, this, [this, postId] { exportChosen(false, postId); });
    const QWidget *anchor = findChild<QWidget *>(QStringLiteral("exportHighlights"));
    // The menu for all posts opens under the toolbar button, the one for a single post at the
    // centre of the list's current row.
    menu->popup(anchor && postId == 0 ? anchor->mapToGlobal(QPoint(0, anchor->height()))
                                      : m_list->viewport()->mapToGlobal(m_list->visualRect(m_list->currentIndex()).center()));
}

// An empty answer means that nothing was chosen, for the dialog and a test's chooser alike. The
// dialog runs its own event loop, in which this page can be destroyed, so callers test their guard
// afterwards.
QString PageHighlights::choose(bool save, const QString &suggested, const QString &filter)
{
    if (fileChooser())
        return fileChooser()(save, suggested, filter);
    return save ? QFileDialog::getSaveFileName(this, QCoreApplication::translate("PageHighlights", "এক্সপোর্ট"), suggested, filter)
                : QFileDialog::getOpenFileName(this, QCoreApplication::translate("PageHighlights", "ইমপোর্ট"), suggested, filter);
}

QCoro::Task<> PageHighlights::exportChosen(bool markdown, qint64 postId)
{
    QPointer<PageHighlights> self(this);
    const QString day = QDate::currentDate().toString(Qt::ISODate);
    // Post 42 puts -42 before the ISO day; for 0, meaning all posts, the number is left out.
    const QString name = QStringLiteral("velorin-highlights") + (postId ? QLatin1Char('-') + QString::number(postId) : QString())
        + QLatin1Char('-') + day + (markdown ? QStringLiteral(".md") : QStringLiteral(".json"));
    const QString path = choose(true, documentsPath(name),
                                markdown ? QStringLiteral("Markdown (*.md)") : QStringLiteral("JSON (*.json)"));
    if (path.isEmpty() || !self)
        co_return;
    const QString error = co_await exportTo(path, markdown, postId);
    if (!self)
        co_return;
    Notify::toast(error.isEmpty() ? QCoreApplication::translate("PageHighlights", "রাখা হলো: ") + QDir::toNativeSeparators(path) : error,
                  kToastMs);
}

// The path is taken by value because a coroutine outlives the caller's argument once it waits. An
// empty result means success.
QCoro::Task<QString> PageHighlights::exportTo(QString path, bool markdown, qint64 postId)
{
    if (!m_highlights)
        co_return QCoreApplication::translate("PageHighlights", "হাইলাইটগুলো পড়া যাচ্ছে না।");
    // Taken from the provider, not from the rows on screen, so the text and colour filters do not
    // narrow what is exported.
    const QList<Highlight> chosen = postId ? m_highlights->forPost(postId) : m_highlights->all();
    if (chosen.isEmpty())
        co_return QCoreApplication::translate("PageHighlights", "এক্সপোর্ট করার মতো কোনো হাইলাইট নেই।");
    const QByteArray bytes = markdown ? HighlightTransfer::toMarkdown(chosen).toUtf8()
                                      : HighlightTransfer::toJson(chosen, QDateTime::currentMSecsSinceEpoch());
    // The text is built before this point, so the worker thread gets copies of the path and bytes
    // and never touches the provider. After the wait only local values are used, so the page may
    // be gone by then.
    QFuture<QString> writing = QtConcurrent::run([path, bytes] { return WholeFile::write(path, bytes); });
    const QString error = co_await writing;
    if (!error.isEmpty())
        co_return QCoreApplication::translate("PageHighlights", "ফাইলটি লেখা গেল না (") + error + QStringLiteral(")।");
    co_return QString();
}

QCoro::Task<> PageHighlights::importChosen()
{
    QPointer<PageHighlights> self(this);
    const QString path = choose(false, documentsPath(QString()), QStringLiteral("JSON (*.json)"));
    if (path.isEmpty() || !self)
        co_return;
    const QString message = co_await importFrom(path);
    if (self)
        Notify::toast(message, kToastMs);
}

QCoro::Task<QString> PageHighlights::importFrom(QString path)
{
    // Added to the failure messages, so the reader knows that a refused file changed nothing.
    const QString nothing = QCoreApplication::translate("PageHighlights", " কিছুই যোগ করা হয়নি।");
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        co_return QCoreApplication::translate("PageHighlights", "ফাইলটি খোলা গেল না।") + nothing;
    // A huge file is refused before it is read.
    if (const QString problem = HighlightTransfer::sizeProblem(info.size()); !problem.isEmpty())
        co_return problem + nothing;
    // The screen may go while the file is read: only these are used after.
    const QPointer<HighlightProvider> highlights = m_highlights;
    if (!highlights)
        co_return QCoreApplication::translate("PageHighlights", "হাইলাইটগুলো পড়া যাচ্ছে না।") + nothing;
    // nullopt marks a file that could not be opened; an empty but readable file arrives as empty
    // bytes and goes on to the import.
    QFuture<std::optional<QByteArray>> reading = QtConcurrent::run([path]() -> std::optional<QByteArray> {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        // One byte past the limit is enough to know the file grew past it.
        return file.read(HighlightTransfer::kMaxFileBytes + 1);
    });
    const std::optional<QByteArray> bytes = co_await reading;
    if (!bytes)
        co_return QCoreApplication::translate("PageHighlights", "ফাইলটি খোলা গেল না।") + nothing;
    // Tested a second time because the provider can disappear while the worker reads.
    if (!highlights)
        co_return QCoreApplication::translate("PageHighlights", "হাইলাইটগুলো পড়া যাচ্ছে না।") + nothing;
    const HighlightProvider::ImportResult result = co_await highlights->importJson(*bytes);
    if (!result.error.isEmpty())
        co_return result.error + nothing;
    const MergeOutcome &m = result.merged;
    if (m.added == 0 && m.updated == 0)
        co_return QCoreApplication::translate("PageHighlights", "নতুন কিছু নেই: সব হাইলাইট আগেই ছিল।");
    // The number of new highlights is always named, the other two only when above zero: 3 added, 0
    // updated and 5 unchanged give two parts, and 0 added with 2 updated still begins with the
    // zero.
    QString message = t_num(m.added) + QCoreApplication::translate("PageHighlights", "টি নতুন হাইলাইট যোগ হলো");
    if (m.updated > 0)
        message += QStringLiteral(", ") + t_num(m.updated) + QCoreApplication::translate("PageHighlights", "টির রং বা নোট হালনাগাদ হলো");
    if (m.unchanged > 0)
        message += QStringLiteral(", ") + t_num(m.unchanged) + QCoreApplication::translate("PageHighlights", "টি আগেই ছিল");
    co_return message + QStringLiteral("।");
}
