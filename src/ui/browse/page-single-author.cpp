/*
 * Shows one writer's posts a page at a time. The constructor puts up an empty listing and starts
 * _load(1); each answer goes through setArchive(), which sets a new listing as the body, and its
 * page buttons call _load() again. m_latest numbers the loads, so a slow answer never replaces
 * that of a later request.
 */
#include "browse/page-single-author.h"

#include "base/bengali-digits.h"
#include "browse/component-archive.h"
#include "catalogue/queries.h"
#include "shell/loading-scaffold.h"
#include "theme/theme-provider.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDebug>

#include <exception>

PageSingleAuthor::PageSingleAuthor(const Author &author, ThemeProvider *theme, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_author(author)
    , m_title(author.displayName)
    , m_archive(Archive::dummy())
{
    setObjectName(QStringLiteral("pageSingleAuthor"));
    // Until the first page arrives the body is the empty listing.
    m_scaffold = new LoadingScaffold(m_theme, false, m_title, new ComponentArchive(m_theme, m_archive));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);
    _load(1);
}

PageSingleAuthor::~PageSingleAuthor() = default;

ComponentArchive *PageSingleAuthor::listing() const
{
    // Null when the body is not a listing.
    return qobject_cast<ComponentArchive *>(m_scaffold->body());
}

QCoro::Task<> PageSingleAuthor::_load(int page)
{
    const quint64 request = ++m_latest;
    const QPointer<PageSingleAuthor> self(this);
    Archive archive;
    try {
        auto running = Methods::getArchive(page, m_author);
        archive = co_await std::move(running);
    } catch (const std::exception &error) {
        qDebug() << "writer: page" << page << "failed:" << error.what();
        // The listing and title on show stay as they were.
        co_return;
    }
    if (!self || request != m_latest)
        co_return; // a later page was asked for meanwhile
    // Prefers the name that came with the archive over the one the screen was opened with.
    const QString name = archive.author ? archive.author->displayName : m_author.displayName;
    // Set before setArchive(), which passes it to the scaffold. Page 2 reads "পৃষ্ঠা ২, লেখক - "
    // and the name; page 1 has no page part.
    m_title = (page < 2 ? QString() : QString(QCoreApplication::translate("PageSingleAuthor", "পৃষ্ঠা ") + t_num(page) + QStringLiteral(", "))) +
        QCoreApplication::translate("PageSingleAuthor", "লেখক - ") + name;
    setArchive(archive);
}

void PageSingleAuthor::setArchive(const Archive &archive)
{
    m_archive = archive;
    ArchiveOptions options;
    options.onPageChange = [this](int page) { _load(page); };
    m_scaffold->setBody(new ComponentArchive(m_theme, m_archive, options));
    m_scaffold->setTitle(m_title);
}
