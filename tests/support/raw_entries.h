#pragma once
// The names in a folder exactly as the file system holds them, for tests of
// names that are not UTF-8 (which Qt cannot list).

#include <QByteArray>
#include <QList>

#include <algorithm>

#include <dirent.h>

namespace kelvanta::test {

// Sorted, without "." and "..".
inline QList<QByteArray> raw_entries(const QByteArray &folder)
{
    QList<QByteArray> names;
    if (DIR *dir = ::opendir(folder.constData())) {
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names.append(name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace kelvanta::test
