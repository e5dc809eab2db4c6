#include "TemporaryFile_posix.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <limits>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString prefix(const QFileInfo &file)
{
    return u'.' + file.fileName() + QStringLiteral(".vintrel-");
}

bool isRunning(pid_t pid)
{
    return pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH;
}

bool isOwnRegularFile(const QString &path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode)
        && status.st_uid == ::geteuid();
}

} // namespace

QString NewTemporaryFileName(const QString &path)
{
    const QFileInfo file(path);
    return file.dir().filePath(prefix(file) + QStringLiteral("%1-%2.tmp")
                                                  .arg(::getpid())
                                                  .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0')));
}

void RemoveLeftTemporaryFiles(const QString &path)
{
    const QFileInfo file(path);
    const QRegularExpression own(QRegularExpression::anchoredPattern(QRegularExpression::escape(prefix(file))
                                                                     + QStringLiteral("([0-9]{1,10})-[0-9a-f]{8}\\.tmp")));
    // A folder that may not be listed simply keeps what it holds.
    const QDir folder = file.dir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = own.match(name);
        if (!match.hasMatch())
            continue;
        bool ok = false;
        const qlonglong pid = match.captured(1).toLongLong(&ok);
        if (ok && pid > 0 && pid <= std::numeric_limits<pid_t>::max() && !isRunning(pid_t(pid))
            && isOwnRegularFile(folder.filePath(name)))
            ::unlink(QFile::encodeName(folder.filePath(name)).constData());
    }
}
