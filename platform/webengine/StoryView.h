// The engine's view of the stories, kept answering whatever a story does: a page that
// runs without end is stopped when the next story is chosen, a page's memory is bounded,
// and after its renderer is gone the view shows the next story as before.
#pragma once

#include "WebViewEngine.h"

#include <QTimer>
#include <QWebEngineView>

class StoryFiles;
class StoryPage;

class StoryView final : public QWebEngineView, public WebViewPage
{
public:
    StoryView(QWebEngineProfile *profile, StoryFiles &files, QWidget *parent, WebViewCallbacks callbacks);

    QWidget *Widget() override { return this; }
    void Load(const QString &path) override;
    void SetSilent(bool silent) override;

private:
    void watch();
    void rendererGone();

    StoryFiles &files_;
    StoryPage *page_;
    QUrl story_;
    bool loading_ = false;
    // The story was asked for again after another page's end came in while it was awaited.
    bool askedAgain_ = false;
    // The page has not answered since the watchdog last asked.
    bool unanswered_ = false;
    // The watchdog ended the renderer, and the story then asked for gets one more try.
    bool stoppedByWatchdog_ = false;
    bool retried_ = false;
    QTimer watchdog_;
};
