// The browser engine behind the story view, over Qt WebEngine.
#pragma once

#include "WebViewEngine.h"

#include <QObject>

class QWebEngineProfile;
class StoryFiles;

class WebEnginePlugin final : public QObject, public WebViewEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WebViewEngine_iid)
    Q_INTERFACES(WebViewEngine)

public:
    WebViewPage *CreatePage(QWidget *parent, WebViewCallbacks callbacks) override;

private:
    QWebEngineProfile *profile();

    QWebEngineProfile *profile_ = nullptr;
    StoryFiles *files_ = nullptr;
};
