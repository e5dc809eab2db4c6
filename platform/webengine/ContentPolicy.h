// The rules every story page lives under, written into the page itself.
#pragma once

#include <QByteArray>

// The HTML document with the content policy as its first element: scripts and styles of
// the story folder run, but nothing reaches the network (fetch, XMLHttpRequest, WebSocket,
// EventSource, beacons), no worker starts (a worker would not be bound by the policy),
// no plugin loads, no form is sent and no frame shows anything from outside the folder.
QByteArray WithContentPolicy(const QByteArray &html);
