#pragma once

// The episodes of a series ("/single-series").

#include "catalogue/archive.h"
#include "catalogue/post.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class ComponentArchive;
class LoadingScaffold;
class QLabel;
class QScrollArea;
class ThemeProvider;

// The series screen ("/single-series"): every episode of one series on one
// page, oldest first, under the series' title.
class PageSingleSeries : public QWidget {
    Q_OBJECT
public:
    // `series` is the series post; its slug names the episodes.
    explicit PageSingleSeries(const Post &series, ThemeProvider *theme, QWidget *parent = nullptr);

    const Post &series() const { return m_series; }
    QString title() const;
    // Absent until the episodes have arrived.
    const std::optional<Archive> &archive() const { return m_archive; }
    LoadingScaffold *scaffold() const { return m_scaffold; }
    QLabel *heading() const { return m_heading; }
    ComponentArchive *episodes() const { return m_episodes; }
    QScrollArea *scrollArea() const { return m_scroll; }

    QCoro::Task<> _load(QString slug);

private:
    void showArchive();

    QPointer<ThemeProvider> m_theme;
    Post m_series;
    std::optional<Archive> m_archive;
    LoadingScaffold *m_scaffold = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_heading = nullptr;
    ComponentArchive *m_episodes = nullptr;
};
