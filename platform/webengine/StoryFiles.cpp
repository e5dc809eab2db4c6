#include "StoryFiles.h"

#include "ContentPolicy.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const QByteArray StoryFiles::scheme = QByteArrayLiteral("vintrel");

namespace {

// Every address names the one story folder as its host, so that relative links between
// stories and to their pictures resolve as they do on disk.
const QString folderHost = QStringLiteral("txt");

// Far above any story or picture of the collection; a larger file is not a story.
constexpr qint64 largestFile = 16 * 1024 * 1024;

// The bytes of a regular file of bounded size. Opening never waits (a FIFO without a
// writer would hold the caller forever) and never follows a last link: the path given is
// already resolved.
std::optional<QByteArray> readRegularFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> bytes;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= largestFile) {
        QByteArray read(qsizetype(status.st_size), Qt::Uninitialized);
        qsizetype done = 0;
        for (ssize_t n = 1; n > 0 && done < read.size(); done += n)
            n = ::read(fd, read.data() + done, size_t(read.size() - done));
        if (done == read.size())
            bytes = read;
    }
    ::close(fd);
    return bytes;
}

QByteArray mimeTypeOf(const QString &path)
{
    static const QMimeDatabase types;
    return types.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toLatin1();
}

} // namespace

void StoryFiles::RegisterScheme()
{
    QWebEngineUrlScheme story(scheme);
    story.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Secure, so that anything a page asks for over the network is also mixed content. Not
    // local: local pages may not load each other's files (style sheets, pictures) while
    // local file access is off, as it is here.
    story.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(story);
}

QUrl StoryFiles::AddressOf(const QString &path)
{
    const QFileInfo file(QDir::cleanPath(QDir::fromNativeSeparators(path)));
    if (file.fileName().isEmpty())
        return {};
    folder_ = file.absolutePath();
    QUrl address;
    address.setScheme(QString::fromLatin1(scheme));
    address.setHost(folderHost);
    address.setPath(u'/' + file.fileName());
    return address;
}

void StoryFiles::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl address = job->requestUrl();
    if (job->requestMethod() != "GET" || address.host() != folderHost || folder_.isEmpty()) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    // Resolved with every link on the way: what lies outside the folder, or resolves to
    // nothing (a loop of links, a missing file), is not served.
    const QString folder = QFileInfo(folder_).canonicalFilePath();
    const QString path = QFileInfo(folder_ + QDir::cleanPath(u'/' + address.path())).canonicalFilePath();
    if (folder.isEmpty() || !path.startsWith(folder + u'/')) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // A device is not even opened: opening some of them does something.
    const std::optional<QByteArray> bytes = QFileInfo(path).isFile() ? readRegularFile(path) : std::nullopt;
    if (!bytes) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QByteArray type = mimeTypeOf(path);
    auto *body = new QBuffer(job);
    body->setData(type == "text/html" ? WithContentPolicy(*bytes) : *bytes);
    job->reply(type, body);
}
