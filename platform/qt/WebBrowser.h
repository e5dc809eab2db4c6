// The web view that shows the stories. The browser engine is brought up only after the
// window's first frame, so the window never waits for it; a navigation asked for before
// then is carried out as soon as the engine is there.
#pragma once

#include "Classes.h"

#include <QWidget>

class WebViewPage;
class QLabel;

// The new window a page asks for; the engine here offers none, so handlers get null.
struct IDispatch;

// A page asks for a new window; a handler that sets Cancel refuses it.
using TWebBrowserNewWindow2 = std::function<void(TObject *ASender, IDispatch **ppDisp, bool &Cancel)>;

class TWebBrowser : public QWidget, public TComponent
{
    Q_OBJECT

public:
    explicit TWebBrowser(QWidget *parent = nullptr);
    ~TWebBrowser() override;

    // Shows the local file at path. The caller does not wait for the page; an empty path
    // throws, and so does every path once the engine has failed to start.
    void Navigate(const String &path);
    void SetSilent(bool silent);
    bool Silent() const { return silent_; }

    // The last path handed to Navigate.
    const String &RequestedPath() const { return requestedPath_; }
    // True once the engine is up and showing pages.
    bool EngineReady() const { return page_ != nullptr; }

    void SetEvent(std::string_view event, const TMethod &method) override;

    TWebBrowserNewWindow2 OnNewWindow2;

Q_SIGNALS:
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
    String requestedPath_;
    bool silent_ = false;
    bool startScheduled_ = false;
};
