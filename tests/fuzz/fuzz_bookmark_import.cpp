// The text a reader pastes to import bookmark folders. Whatever it holds, the
// reading ends with an outcome; and folders read from a text come back the
// same when exported and read again.
#include "bookmarks/folders.h"
#include "fuzz-support.h"

#include <QCoroTask>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const FolderImport read = Folder::_readImportText(fuzzText(data, size));
    if (read.folders.size() != read.postIds.size())
        __builtin_trap();
    if (read.folders.isEmpty())
        return 0;

    QList<Folder> folders;
    for (qsizetype i = 0; i < read.folders.size(); ++i) {
        Folder folder = read.folders.at(i);
        for (const qint64 postId : read.postIds.at(i)) {
            FolderItem item;
            item.postId = postId;
            folder.items << item;
        }
        folders << folder;
    }
    const QString exported = QCoro::waitFor(Folder::getFoldersToExportJson(folders));
    const FolderImport again = Folder::_readImportText(exported);
    if (!again.complete || again.postIds != read.postIds || again.folders.size() != read.folders.size())
        __builtin_trap();
    for (qsizetype i = 0; i < again.folders.size(); ++i) {
        if (again.folders.at(i).name != read.folders.at(i).name
            || again.folders.at(i).color != read.folders.at(i).color)
            __builtin_trap();
    }
    return 0;
}
