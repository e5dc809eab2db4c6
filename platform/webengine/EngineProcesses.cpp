#include "EngineProcesses.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Well below the memory of any machine the program runs on, and far above what a story needs.
constexpr rlim_t engineMemory = rlim_t(1) << 30;

QByteArray readProcFile(const QString &pid, const char *name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid, QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.read(4096) : QByteArray();
}

// The parent in /proc/<pid>/stat: the fourth field, after the name in parentheses (which
// may itself hold blanks and parentheses).
pid_t parentOf(const QByteArray &stat)
{
    const qsizetype end = stat.lastIndexOf(')');
    const QList<QByteArray> fields = stat.mid(end + 2).split(' ');
    return fields.size() > 1 ? pid_t(fields.at(1).toInt()) : 0;
}

bool isEngineProcess(const QByteArray &commandLine)
{
    return commandLine.left(commandLine.indexOf('\0')).endsWith("QtWebEngineProcess");
}

} // namespace

void BoundEngineMemory()
{
    // Every process whose line of parents leads back to this one.
    QList<pid_t> ours{::getpid()};
    QList<std::pair<pid_t, pid_t>> others;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const pid_t pid = pid_t(entry.toInt(&number));
        if (number)
            others.append({pid, parentOf(readProcFile(entry, "stat"))});
    }
    for (bool found = true; found;) {
        found = false;
        for (auto it = others.begin(); it != others.end();) {
            if (ours.contains(it->second)) {
                ours.append(it->first);
                it = others.erase(it);
                found = true;
            } else {
                ++it;
            }
        }
    }
    for (const pid_t pid : ours.mid(1)) {
        if (isEngineProcess(readProcFile(QString::number(pid), "cmdline")))
            BoundProcessMemory(pid);
    }
}

void BoundProcessMemory(long long pid)
{
    const rlimit limit{engineMemory, engineMemory};
    if (pid > 0)
        ::prlimit(pid_t(pid), RLIMIT_DATA, &limit, nullptr);
}
