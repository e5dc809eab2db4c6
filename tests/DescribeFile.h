// What stands at a path, in a few words, so that a test can show that something was left
// as it was: a file by its bytes, anything else by its kind.
#pragma once

#include "TestFiles.h"

#include <QString>

#include <sys/stat.h>
#include <unistd.h>

inline QString DescribeFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0)
        return QStringLiteral("nothing");
    if (S_ISLNK(status.st_mode)) {
        char target[4096];
        const ssize_t length = ::readlink(name.constData(), target, sizeof target);
        return QStringLiteral("link to ") + QFile::decodeName(QByteArray(target, int(qMax<ssize_t>(length, 0))));
    }
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("pipe");
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return QStringLiteral("device");
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("folder");
    return QString::fromUtf8(ReadTestFile(path));
}
