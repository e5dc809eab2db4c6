// The seam between the window's web view and the browser engine, which lives in a
// plugin of its own so that the program starts without loading the engine.
#pragma once

#include <QtPlugin>
#include <QUrl>
#include <QWidget>

#include <functional>

// One page view of the engine; its widget is owned by the parent it was created with.
class WebViewPage
{
public:
    virtual ~WebViewPage() = default;
    virtual QWidget *Widget() = 0;
    // Shows the story file at path. Its page reaches the files of its own folder and
    // nothing else: no other file, no network.
    virtual void Load(const QString &path) = 0;
    // While silent, the page shows no dialog of its own: script boxes, log-in and
    // certificate prompts, permission requests and downloads are all answered with no.
    virtual void SetSilent(bool silent) = 0;
};

struct WebViewCallbacks
{
    // Asked when the page wants a new window; true refuses it.
    std::function<bool()> newWindowRequested;
    // Told when the user follows a link to the web, which the view does not show itself.
    std::function<void(const QUrl &url)> outsideLinkFollowed;
    // Told when a page has finished loading, with whether it succeeded.
    std::function<void(bool ok)> loadFinished;
};

class WebViewEngine
{
public:
    virtual ~WebViewEngine() = default;
    virtual WebViewPage *CreatePage(QWidget *parent, WebViewCallbacks callbacks) = 0;
};

#define WebViewEngine_iid "org.pellomir.Vintrel.WebViewEngine/2.0"
Q_DECLARE_INTERFACE(WebViewEngine, WebViewEngine_iid)
