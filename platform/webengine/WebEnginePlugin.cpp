#include "WebEnginePlugin.h"

#include <QGuiApplication>
#include <QPalette>
#include <QQuickWindow>
#include <QtWebEngineQuick>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

// Refuses new windows through the callback and, while silent, every dialog of its own.
// Log-in, certificate and permission requests and downloads open no dialog in this view
// at all: unanswered, they are refused.
class StoryPage final : public QWebEnginePage
{
public:
    StoryPage(QWebEngineProfile *profile, QObject *parent, std::function<bool()> newWindowRequested)
        : QWebEnginePage(profile, parent), newWindowRequested_(std::move(newWindowRequested))
    {
    }

    bool silent = false;

protected:
    QWebEnginePage *createWindow(WebWindowType) override
    {
        // A refused request opens nothing; one that is let through shows the page in this view.
        return newWindowRequested_ && newWindowRequested_() ? nullptr : this;
    }

    void javaScriptAlert(const QUrl &origin, const QString &message) override
    {
        if (!silent)
            QWebEnginePage::javaScriptAlert(origin, message);
    }

    bool javaScriptConfirm(const QUrl &origin, const QString &message) override
    {
        return !silent && QWebEnginePage::javaScriptConfirm(origin, message);
    }

    bool javaScriptPrompt(const QUrl &origin, const QString &message, const QString &defaultValue,
                          QString *result) override
    {
        return !silent && QWebEnginePage::javaScriptPrompt(origin, message, defaultValue, result);
    }

    QStringList chooseFiles(FileSelectionMode mode, const QStringList &oldFiles, const QStringList &acceptedMimeTypes) override
    {
        return silent ? QStringList() : QWebEnginePage::chooseFiles(mode, oldFiles, acceptedMimeTypes);
    }

private:
    std::function<bool()> newWindowRequested_;
};

class StoryView final : public QWebEngineView, public WebViewPage
{
public:
    StoryView(QWebEngineProfile *profile, QWidget *parent, WebViewCallbacks callbacks)
        : QWebEngineView(parent), page_(new StoryPage(profile, this, std::move(callbacks.newWindowRequested)))
    {
        setPage(page_);
        if (callbacks.loadFinished)
            connect(this, &QWebEngineView::loadFinished, this, callbacks.loadFinished);
    }

    QWidget *Widget() override { return this; }
    void Load(const QUrl &url) override { load(url); }
    void SetSilent(bool silent) override { page_->silent = silent; }

private:
    StoryPage *page_;
};

// Pages follow the desktop's light or dark preference as the toolkit's palette shows it (the
// GTK and KDE themes pass a dark desktop on as a dark palette). The engine takes it at start.
QByteArray colorSchemeSwitch()
{
    const QPalette palette = QGuiApplication::palette();
    const bool dark = palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
    return QByteArrayLiteral("--blink-settings=preferredColorScheme=") + (dark ? "0" : "1");
}

} // namespace

QWebEngineProfile *WebEnginePlugin::profile()
{
    if (!profile_) {
        // Drawn in software: a window that is already on screen then needs no new native
        // surface for the view, so it is neither re-created nor seen to flicker.
        // The engine starts inside a running application that shares no GL contexts, so it
        // must not touch GL either: Chromium composes in software too.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        // Screen readers reach the story's text only where the engine is told to build its
        // accessibility tree, which it leaves off by default on Linux.
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-gpu-compositing " + colorSchemeSwitch());
        QtWebEngineQuick::initialize();
        // No name: nothing the view does is stored on disk, and downloads are refused.
        profile_ = new QWebEngineProfile(this);
        connect(profile_, &QWebEngineProfile::downloadRequested, profile_,
                [](QWebEngineDownloadRequest *download) { download->cancel(); });
    }
    return profile_;
}

WebViewPage *WebEnginePlugin::CreatePage(QWidget *parent, WebViewCallbacks callbacks)
{
    return new StoryView(profile(), parent, std::move(callbacks));
}
