// The story folder as the engine sees it: pages are served from an address scheme of our
// own that reaches the regular files inside one folder and nothing else.
#pragma once

#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

class StoryFiles final : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    static const QByteArray scheme;
    // Makes the scheme known to the engine; must come before the engine starts.
    static void RegisterScheme();

    // The address of the file at path; from now on the folder that holds it is the one the
    // pages may reach. An empty address when path names no file in a folder.
    QUrl AddressOf(const QString &path);

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    QString folder_;
};
