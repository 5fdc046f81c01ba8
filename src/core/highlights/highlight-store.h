#pragma once

// The highlights of the bookmark file: read, written, merged.

#include "highlights/highlight.h"

#include <QCoroTask>
#include <QList>

// What a merge did.
struct MergeOutcome {
    int added = 0;
    int updated = 0; // met again with a later colour or note, which was taken
    int unchanged = 0; // met again, nothing newer
    // Refused whole: the new ones would take the table past kMaxKept.
    bool full = false;

    bool operator==(const MergeOutcome &) const = default;
};

// The table "highlights" of the bookmark file. Every write is one job in one
// transaction: a failure leaves the table as it was.
namespace HighlightStore {
// Every highlight, newest first.
QCoro::Task<QList<Highlight>> all();
// Stores a new highlight (times set when unset) and returns it with its id.
QCoro::Task<Highlight> insert(Highlight highlight);
// Writes where stored highlights are (spot, quote, surroundings, detached,
// and the post they were placed in), by their ids; colours and notes stay.
QCoro::Task<> updatePlaces(QList<Highlight> highlights);
// Writes a highlight's colour or its note, and when it changed (only that:
// a change of the other made meanwhile stays).
enum class MarkPart { color, note };
QCoro::Task<> updateMark(Highlight highlight, MarkPart part);
QCoro::Task<> remove(qint64 id);
// Adds the highlights the table does not hold; one it holds already (the same
// spot of the same post) takes the colour and note of the later changed.
QCoro::Task<MergeOutcome> merge(QList<Highlight> highlights);
// The most highlights the table keeps in all: one import is limited, and so
// are many imports together.
constexpr int kMaxKept = 100000;

// The merge itself, for use inside one database job.
MergeOutcome _mergeOn(SqliteConnection &c, const QList<Highlight> &highlights);
}
