// The web view that shows the stories. The browser engine is brought up only after the
// window's first frame, so the window never waits for it; a navigation asked for before
// then is carried out as soon as the engine is there.
#pragma once

#include "Forms.h"

#include <QWidget>

class WebViewPage;
class QLabel;

class TWebBrowser : public QWidget
{
    Q_OBJECT

public:
    explicit TWebBrowser(QWidget *parent = nullptr);
    ~TWebBrowser() override;

    // Shows the local file at path. The caller does not wait for the page; an empty path
    // throws, and so does every path once the engine has failed to start.
    void Navigate(const QString &path);
    void SetSilent(bool silent);
    bool Silent() const { return silent_; }

    // The last path handed to Navigate.
    const QString &RequestedPath() const { return requestedPath_; }
    // True once the engine is up and showing pages.
    bool EngineReady() const { return page_ != nullptr; }

Q_SIGNALS:
    // A shown page asks for a new window; a handler that sets Cancel refuses it.
    void OnNewWindow2(TObject *ASender, QObject **ppDisp, bool &Cancel);
    void EngineStarted();
    void PageLoaded(bool ok);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void startEngine();
    bool refuseNewWindow();

    // The page's widget is a child of this view and goes with it.
    WebViewPage *page_ = nullptr;
    QLabel *failure_ = nullptr;
    QString requestedPath_;
    bool silent_ = false;
    bool startScheduled_ = false;
};
