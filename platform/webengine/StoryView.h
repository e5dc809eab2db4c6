// The engine's view of the stories, kept answering whatever a story does: a page that
// does not answer when the next story is chosen is stopped, a page's memory is bounded,
// and after its renderer is gone the view shows the next story as before. Only the
// reader's own clicks and keys let a link leave for the default browser. Its context menu
// is the program's own, the same on every system.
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // While a story is awaited: ends the renderer if the shown page has not answered the
    // last question, and asks it again otherwise.
    void watch();
    void rendererGone();

    StoryFiles &files_;
    StoryPage *page_;
    QUrl story_;
    bool loading_ = false;
    // The story was asked for again after another page's end came in while it was awaited.
    bool askedAgain_ = false;
    // The last question asked of the page, and whether it has been answered; an answer to
    // an older one says nothing.
    quint64 question_ = 0;
    bool answered_ = true;
    // The watchdog ended the renderer, and the story then asked for gets one more try.
    bool stoppedByWatchdog_ = false;
    bool retried_ = false;
    QTimer watchdog_;
};
