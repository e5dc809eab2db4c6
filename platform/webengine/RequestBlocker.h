// Stops every request a page makes for anything but the story folder: the network and
// the local files stay out of reach whatever a page asks for.
#pragma once

#include <QWebEngineUrlRequestInterceptor>

class RequestBlocker final : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
};
