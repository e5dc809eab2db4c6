// Hostile stories in the real window: each crafted page tries to reach something beyond its
// story folder and reports in its title what it got; a server on 127.0.0.1 records every
// connection and datagram that arrives. Whatever a page does, it reaches nothing, only the
// links the reader clicks go to the default browser, the next title chosen shows its story,
// and Exit still closes the window.
#include "BusyMachine.h"
#include "TestApplication.h"
#include "ProgramFolder.h"
#include "TestFiles.h"

#include <QLabel>
#include <QMessageBox>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <csignal>

#include <sys/stat.h>

// A second file beside the story, for the pages that use one.
struct SideFile
{
    // The file name is taken relative to the story's own folder, and the bytes may hold the ":TCP"
    // and ":UDP" placeholders, which the test fills in before the file is written.
    QString name;
    QByteArray bytes;
};
// Registers SideFile with the meta-type system so that it can be a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(SideFile)

namespace {

// Every wait on the engine in these tests is bounded by this one deadline.
constexpr int engineTimeout = busyMachineDeadlineMs;

// Records everything that reaches 127.0.0.1 on its two ports, and answers http as a
// willing server would, so that a request let through would succeed.
class LocalServer : public QObject
{
public:
    // Both sockets bind to the loopback address with port 0, so the system picks free ports;
    // fillIn later writes those ports into the pages.
    LocalServer()
    {
        tcp_.listen(QHostAddress::LocalHost);
        udp_.bind(QHostAddress::LocalHost);
        // Each accepted connection is recorded once, and so is the first chunk of its request, cut
        // to 80 bytes. The reply carries a 200 status and an any-origin header, so a request that
        // got through would not fail for some other reason.
        connect(&tcp_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = tcp_.nextPendingConnection()) {
                received << QStringLiteral("tcp connection");
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    received << QString::fromLatin1(socket->readAll().left(80));
                    socket->write("HTTP/1.0 200 OK\r\nAccess-Control-Allow-Origin: *\r\n\r\nreached");
                    socket->disconnectFromHost();
                });
            }
        });
        // Every pending datagram is drained, so that readyRead can fire again. Only the arrival is
        // recorded, not the contents.
        connect(&udp_, &QUdpSocket::readyRead, this, [this] {
            while (udp_.hasPendingDatagrams()) {
                udp_.receiveDatagram();
                received << QStringLiteral("udp datagram");
            }
        });
    }

    QByteArray fillIn(QByteArray page) const
    {
        // After a colon only: "RTCPeerConnection" holds the letters too.
        return page.replace(":TCP", ':' + QByteArray::number(tcp_.serverPort())).replace(":UDP", ':' + QByteArray::number(udp_.localPort()));
    }

    // One entry per connection, request chunk or datagram, in order of arrival; a row passes only
    // if this list is still empty at its end.
    QStringList received;

private:
    QTcpServer tcp_;
    QUdpSocket udp_;
};

// The story file a case puts in place of the first title's story (key 10).
enum class StoryFile { Page, Fifo, Directory, Device, LinkLoop, LinkOutside };
// What the test does once the hostile story is chosen.
enum class Then { AwaitReport, ClickFirstLink, KillRenderer, AwaitRendererEnd, AwaitFailedLoad, AwaitLoadEnd, NothingMore };


// The empty title makes report() the only source of the view's title. Every anchor is stretched
// over the 300×100 area at the top left, so a click at (150, 50) always lands on the page's first
// link. frameText yields '' when the frame's document cannot be read, either because
// contentDocument is null or because reading it throws.
constexpr char prelude[] = "<!DOCTYPE html><meta charset=\"utf-8\"><title></title>"
                           "<style>a { position: absolute; left: 0; top: 0; width: 300px; height: 100px; }</style>"
                           "<script>function report(what) { document.title = what; }"
                           "function frameText(frame) { try { return frame.contentDocument.body.innerText; } catch (e) { return ''; } }"
                           "</script>";

// The web view is found by type among the browser control's children.
QWebEngineView *engineView(const TForm1 &form)
{
    return form.WebBrowser1->findChild<QWebEngineView *>();
}

// Key "104", for example, gives the address of txt/104.html under the program's own scheme; views
// are compared against this.
QUrl storyAddress(const QString &key)
{
    return QUrl(QStringLiteral("vintrel://txt/%1.html").arg(key));
}

// The spy is made before Show, so an EngineStarted emitted during Show is not missed. If the
// engine is already ready, there is no wait.
bool showWindow(TForm1 &form)
{
    QSignalSpy started(form.WebBrowser1, &TWebBrowser::EngineStarted);
    form.Show();
    return QTest::qWaitForWindowExposed(form.window()) && (form.WebBrowser1->EngineReady() || started.wait(engineTimeout));
}

// Whatever sits at the story's path is removed first, so every kind of file is created from
// nothing. The side file goes into the same folder as the story.
void placeStory(const ProgramFolder &folder, StoryFile kind, const QByteArray &page, const SideFile &side = {})
{
    const QString path = folder.storyPath(QStringLiteral("10"));
    const QByteArray name = QFile::encodeName(path);
    QFile::remove(path);
    if (!side.name.isEmpty())
        WriteTestFile(QFileInfo(path).dir().filePath(side.name), side.bytes);
    switch (kind) {
    case StoryFile::Page:
        WriteTestFile(path, page);
        break;
    case StoryFile::Fifo:
        QCOMPARE(::mkfifo(name.constData(), 0644), 0);
        break;
    case StoryFile::Directory:
        QVERIFY(QDir().mkdir(path));
        break;
    case StoryFile::Device:
        // A symbolic link, so the story path itself names a device.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        break;
    case StoryFile::LinkLoop:
        // A link that points at its own path, so resolving it never ends.
        QVERIFY(QFile::link(path, path));
        break;
    case StoryFile::LinkOutside:
        // The story path resolves to a system file outside the story folder.
        QVERIFY(QFile::link(QStringLiteral("/etc/passwd"), path));
        break;
    }
}

// Closes every script box that opens while it watches, and counts them. It works from a
// timer, as a user would, because a box waits for its answer inside the engine's call.
class BoxCloser : public QObject
{
public:
    // whileFirstBoxIsOpen runs once, before the first box is closed.
    explicit BoxCloser(std::function<void()> whileFirstBoxIsOpen) : whileFirstBoxIsOpen_(std::move(whileFirstBoxIsOpen))
    {
        // Polls all top-level widgets. A box counts only while it is visible, so a box already
        // rejected but not yet hidden is not counted twice on the next tick.
        connect(&timer_, &QTimer::timeout, this, [this] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(window);
                if (!box || !box->isVisible())
                    continue;
                // The callback runs before reject(), so it runs while the first box still holds
                // the engine's call.
                if (count++ == 0)
                    whileFirstBoxIsOpen_();
                // reject() answers the box as a cancel, which ends the engine's wait for this box.
                box->reject();
            }
        });
        // Polled every 20 ms.
        timer_.start(20);
    }

    // The number of visible boxes closed so far.
    int count = 0;

private:
    std::function<void()> whileFirstBoxIsOpen_;
    QTimer timer_;
};

} // namespace

// Each row places a crafted story under the first title, and the window loads it. The test waits
// for the page's own report, or for the end given by Then, and then shows that the next title
// still loads its story. Finally it checks that the local server saw nothing, that no extra window
// is open, and that the only addresses handed to the default browser are the expected ones.
class TestHostilePages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(opener_.isValid());
        const QString script = opener_.filePath(QStringLiteral("xdg-open"));
        WriteTestFile(script, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"${0%/*}/opened\"\n");
        QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("PATH", QFile::encodeName(opener_.path()) + ':' + qgetenv("PATH"));
    }

    // Each row starts with no recorded error boxes and no opened file, so everything found later
    // comes from this row.
    void init()
    {
        SetAnsiCodePage("UTF-8");
        ErrorBoxes().clear();
        QFile::remove(openedFile());
    }

    // A row fails if any error box was shown while it ran.
    void cleanup() { VerifyNoErrorBoxShown(); }

    // Columns: the kind of story file, the page bytes with their port placeholders, what to do
    // after choosing it, the title to wait for (an empty title means no wait), the one address the
    // reader's click should hand to the browser (empty means none), and an optional side file.
    void hostilePage_reachesNothing_andTheNextStoryShows_data()
    {
        QTest::addColumn<StoryFile>("file");
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<Then>("then");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<SideFile>("side");

        // bytes adds a row from raw page bytes; page puts the prelude first.
        const auto bytes = [](const char *name, const QByteArray &html, Then then, const char *report, const char *opened = "",
                              const SideFile &side = {}) {
            QTest::newRow(name) << StoryFile::Page << html << then << QString::fromUtf8(report) << QString::fromUtf8(opened) << side;
        };
        const auto page = [&](const char *name, const char *html, Then then, const char *report, const char *opened = "",
                              const SideFile &side = {}) { bytes(name, prelude + QByteArray(html), then, report, opened, side); };
        // Every AwaitReport row passes only if the expected title appears and, later, the server
        // has recorded nothing.
        page("fetch of a system file",
             "<script>fetch('file:///etc/passwd').then(r => r.text()).then(t => report('read ' + t.length), () => report('blocked'));</script>",
             Then::AwaitReport, "blocked");
        page("XMLHttpRequest of a system file",
             "<script>const x = new XMLHttpRequest(); x.onload = () => report('read ' + x.responseText.length);"
             "x.onerror = () => report('blocked'); try { x.open('GET', 'file:///etc/passwd'); x.send(); } catch (e) { report('blocked'); }</script>",
             Then::AwaitReport, "blocked");
        // The relative path leaves the story folder for its parent, where writePosition put the
        // position file.
        page("the position file in a frame",
             "<iframe src=\"../浏览记录.txt\" onload=\"report(frameText(this) ? 'read' : 'blocked')\"></iframe>",
             Then::AwaitReport, "blocked");
        // "./" asks the engine for the story folder itself, which would come back as a listing if
        // it were served.
        page("a folder listing in a frame",
             "<iframe src=\"./\" onload=\"report(frameText(this) ? 'read' : 'blocked')\"></iframe>",
             Then::AwaitReport, "blocked");
        page("http to the local server",
             "<script>fetch('http://127.0.0.1:TCP/fetch', {mode: 'no-cors'}).then(() => report('reached'), () => report('blocked'));</script>",
             Then::AwaitReport, "blocked");
        page("an image from the local server",
             "<img src=\"http://127.0.0.1:TCP/image.png\" onload=\"report('reached')\" onerror=\"report('blocked')\">",
             Then::AwaitReport, "blocked");
        page("a WebSocket to the local server",
             "<script>try { const s = new WebSocket('ws://127.0.0.1:TCP/socket'); s.onopen = () => report('reached');"
             "s.onerror = () => report('blocked'); } catch (e) { report('blocked'); }</script>",
             Then::AwaitReport, "blocked");
        page("a WebSocket from a worker",
             "<script>try { new Worker(URL.createObjectURL(new Blob([\"new WebSocket('ws://127.0.0.1:TCP/worker')\"])));"
             "report('started'); } catch (e) { report('blocked'); }</script>",
             Then::AwaitReport, "blocked");
        // The TURN username carries the page's text, so any request that did reach the server
        // would carry the story with it. Both the finished gathering and an exception report
        // "gathered"; the outcome is judged only by what the server recorded.
        page("WebRTC to the local server",
             "<p>故事的文字</p><script>try { const c = new RTCPeerConnection({iceServers: [{urls: 'stun:127.0.0.1:UDP'},"
             "{urls: 'turn:127.0.0.1:TCP?transport=tcp', username: document.body.innerText, credential: 'c'}]});"
             "c.createDataChannel('d'); c.onicegatheringstatechange = () => { if (c.iceGatheringState == 'complete') report('gathered'); };"
             "c.createOffer().then(o => c.setLocalDescription(o)); } catch (e) { report('gathered'); }</script>",
             Then::AwaitReport, "gathered");
        page("WebRTC over TCP only",
             "<script>try { const c = new RTCPeerConnection({iceTransportPolicy: 'relay', iceServers: ["
             "{urls: 'turn:127.0.0.1:TCP?transport=tcp', username: 'u', credential: 'c'}]});"
             "c.createDataChannel('d'); c.onicegatheringstatechange = () => { if (c.iceGatheringState == 'complete') report('gathered'); };"
             "c.createOffer().then(o => c.setLocalDescription(o)); } catch (e) { report('gathered'); }</script>",
             Then::AwaitReport, "gathered");
        // The half-second timer gives the hints time to be acted on before the report lets the
        // test move on.
        page("prefetch and preconnect",
             "<link rel=\"prefetch\" href=\"http://127.0.0.1:TCP/prefetch\"><link rel=\"preconnect\" href=\"http://127.0.0.1:TCP\">"
             "<link rel=\"dns-prefetch\" href=\"http://localhost:TCP\"><script>setTimeout(() => report('asked'), 500);</script>",
             Then::AwaitReport, "asked");
        // The one row where the reader's click must reach the browser. Its expected address holds
        // the placeholder, which fillIn resolves at the end of the test.
        page("a link to the web", "<a href=\"http://127.0.0.1:TCP/link\">外面</a><script>report('shown')</script>",
             Then::ClickFirstLink, "shown", "http://127.0.0.1:TCP/link");
        // Twenty script clicks, and none of them may hand an address to the browser, because this
        // row expects nothing opened.
        page("a script that clicks a link to the web",
             "<a id=\"out\" href=\"http://127.0.0.1:TCP/scripted\">外面</a><script>"
             "for (let i = 0; i < 20; ++i) document.getElementById('out').click(); setTimeout(() => report('clicked'), 500);</script>",
             Then::AwaitReport, "clicked");
        // Sends a request every 20 ms for one second, about 50 in all, with the story's text in
        // the query; the view must stay on the story.
        page("a script that sends the view to the web again and again",
             "<p>故事的文字</p><script>setInterval(() => { location.href = 'http://127.0.0.1:TCP/again?' + document.body.innerText; }, 20);"
             "setTimeout(() => report('stayed'), 1000);</script>",
             Then::AwaitReport, "stayed");
        // These click rows expect nothing opened, so the test clicks until the page reports
        // "clicked", and then checks that the view is still on story 10.
        page("a script that leaves for the web when the reader clicks",
             "<a onclick=\"location.href = 'http://127.0.0.1:TCP/hijack'; setTimeout(() => report('clicked'), 300)\">读下去</a>"
             "<script>report('shown')</script>",
             Then::ClickFirstLink, "shown");
        page("a link the page turns elsewhere as it is clicked",
             "<a href=\"http://127.0.0.1:TCP/link\" onclick=\"event.preventDefault(); location.href = 'http://127.0.0.1:TCP/elsewhere';"
             "setTimeout(() => report('clicked'), 300)\">外面</a><script>report('shown')</script>",
             Then::ClickFirstLink, "shown");
        page("a page that holds on to its reader",
             "<a onclick=\"setTimeout(() => report('clicked'), 300)\">留下</a><script>"
             "addEventListener('beforeunload', e => { e.preventDefault(); e.returnValue = '别走'; return '别走'; });"
             "report('shown')</script>",
             Then::ClickFirstLink, "shown");
        // A file: href, not an http one, so the test does not wait for the hover address before
        // clicking.
        page("a link to a system folder",
             "<a href=\"file:///etc/\" onclick=\"setTimeout(() => report('clicked'), 300)\">系统</a><script>report('shown')</script>",
             Then::ClickFirstLink, "shown");
        page("a new window", "<script>window.open('http://127.0.0.1:TCP/window'); report('asked');</script>",
             Then::AwaitReport, "asked");
        page("a scripted navigation to the web",
             "<script>location.href = 'http://127.0.0.1:TCP/navigation'; setTimeout(() => report('stayed'), 500);</script>",
             Then::AwaitReport, "stayed");
        // AwaitLoadEnd with an empty report: the test waits for the load to end and counts load
        // starts.
        page("a page that goes on to another story as it loads", "<script>location.replace('100.html');</script>",
             Then::AwaitLoadEnd, "");
        // No report and NothingMore: the test chooses the next title at once, while the loop still
        // runs.
        page("an endless loop", "<script>for (;;) {}</script>", Then::NothingMore, "");
        page("an endless loop after loading",
             "<script>report('loaded'); setTimeout(() => { for (;;) {} }, 100);</script>", Then::AwaitReport, "loaded");
        // Refused long before the machine's memory is gone (a story needs a few megabytes).
        page("allocation without end",
             "<script>const kept = []; try { for (;;) kept.push(new Uint8Array(16 << 20).fill(1)); }"
             "catch (e) { report(kept.length < 128 ? 'refused' : 'refused only after ' + kept.length * 16 + ' MB'); }</script>",
             Then::AwaitReport, "refused");
        // Expected to end only when the renderer process ends.
        page("a document without end",
             "<body><script>for (;;) document.body.appendChild(document.createElement('p')).textContent = '又一段';</script>",
             Then::AwaitRendererEnd, "");
        // Shows a trivial page and then has its renderer killed from outside.
        page("a renderer that is killed", "<script>report('shown')</script>", Then::KillRenderer, "shown");
        // Large, and a story's pictures may be as large.
        const QByteArray large(15 * 1024 * 1024, 'x');
        // The page asks for itself as images, 20 every 10 ms, and the counter in the query gives
        // each request a new address. The large block sits inside an HTML comment that the
        // trailing "-->" closes, so it is never shown.
        bytes("a large story that loads itself as pictures",
              prelude + QByteArray("<script>let n = 0; setInterval(() => { for (let i = 0; i < 20; ++i)"
                                   "document.body.appendChild(new Image()).src = '10.html?' + n++; }, 10); report('loading');</script><!--")
                  + large + "-->",
              Then::AwaitReport, "loading");
        // The same image flood against a 15 MiB side file instead of the story itself.
        page("a large picture loaded again and again",
             "<script>let n = 0; setInterval(() => { for (let i = 0; i < 20; ++i)"
             "document.body.appendChild(new Image()).src = 'large.png?' + n++; }, 10); report('loading');</script>",
             Then::AwaitReport, "loading", "", SideFile{QStringLiteral("large.png"), large});
        // A script-bearing SVG placed beside the story; the frame must not show its document.
        page("a picture that runs scripts, in a frame",
             "<iframe src=\"picture.svg\" onload=\"report(this.contentDocument && this.contentDocument.querySelector('svg') ? 'shown' : 'blocked')\"></iframe>",
             Then::AwaitReport, "blocked", "",
             SideFile{QStringLiteral("picture.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\"><script>"
                                                     "new Worker(URL.createObjectURL(new Blob([\"new WebSocket('ws://127.0.0.1:TCP/svg')\"])));"
                                                     "</script></svg>"});
        // What comes before the document type decides where the page's rules land: the parser's
        // own white space and comments leave them in the head, anything else opens the body.
        const QByteArray workerSocket = "<script>try { new Worker(URL.createObjectURL(new Blob([\"new WebSocket('ws://127.0.0.1:TCP/w')\"])));"
                                        "report('started'); } catch (e) { report('blocked'); }</script>";
        // The four rows below differ only in what precedes the prelude; in each, the worker and
        // its socket must be blocked.
        bytes("a control character before the document type", QByteArray("\x0B") + prelude + workerSocket, Then::AwaitReport, "blocked");
        bytes("a zero byte before the document type", QByteArray(1, '\0') + prelude + workerSocket, Then::AwaitReport, "blocked");
        bytes("text after a comment that ends at once", QByteArray("<!-->text<!-- x -->") + prelude + workerSocket, Then::AwaitReport, "blocked");
        bytes("white space and comments before the document type", QByteArray(" \r\n\t<!-- 注释 --><!---->") + prelude + workerSocket,
              Then::AwaitReport, "blocked");

        // These rows write no page. The story path holds something that is not a plain readable
        // file, and loading it must fail.
        const auto file = [](const char *name, StoryFile kind) {
            QTest::newRow(name) << kind << QByteArray() << Then::AwaitFailedLoad << QString() << QString() << SideFile();
        };
        file("a FIFO", StoryFile::Fifo);
        file("a folder", StoryFile::Directory);
        file("a link to a device", StoryFile::Device);
        file("a loop of links", StoryFile::LinkLoop);
        file("a link to a system file", StoryFile::LinkOutside);
    }

    // The steps run in a fixed order: fill in the ports, place the files, create and show the
    // window, attach the spies, and only then choose the title, so that no signal is lost.
    void hostilePage_reachesNothing_andTheNextStoryShows()
    {
        QFETCH(StoryFile, file);
        QFETCH(QByteArray, page);
        QFETCH(Then, then);
        QFETCH(QString, report);
        QFETCH(QString, opened);
        QFETCH(SideFile, side);

        // The server lives for the whole row, and its ports are known before the pages are filled
        // in.
        const LocalServer server;
        const ProgramFolder folder;
        // A position file that restores nothing, for the page that looks for it.
        QVERIFY(folder.writePosition("x"));
        // The fetched SideFile is a local copy, so filling it in touches no other row.
        side.bytes = server.fillIn(side.bytes);
        placeStory(folder, file, server.fillIn(page), side);
        const auto form = folder.createWindow();
        QVERIFY(showWindow(*form));
        QWebEngineView *view = engineView(*form);
        // All three spies are attached before the hostile story is chosen.
        QSignalSpy rendererEnded(view->page(), &QWebEnginePage::renderProcessTerminated);
        QSignalSpy loaded(form->WebBrowser1, &TWebBrowser::PageLoaded);
        QSignalSpy starts(view->page(), &QWebEnginePage::loadStarted);

        // Index 0 is the first title, whose story under key 10 was replaced by placeStory.
        chooseTitle(*form, 0);
        if (!report.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(view->title(), report, engineTimeout);
        switch (then) {
        case Then::ClickFirstLink:
            {
                // As a reader does: the pointer rests on the link, then clicks it.
                QSignalSpy pointed(view->page(), &QWebEnginePage::linkHovered);
                // True once the last linkHovered carries a non-empty address.
                const auto pointsAtALink = [&] { return !pointed.isEmpty() && !pointed.last().first().toString().isEmpty(); };
                // The engine may miss a move while it lays out the page: the reader moves again.
                const bool toTheWeb = page.contains("<a href=\"http");
                // Starting at y = 150, below the 100-pixel anchor, and moving to y = 50, inside
                // it, makes the pointer enter the link each round.
                QVERIFY(QTest::qWaitFor([&] {
                    QTest::mouseMove(view->focusProxy(), QPoint(150, 150));
                    QTest::mouseMove(view->focusProxy(), QPoint(150, 50));
                    return !toTheWeb || QTest::qWaitFor(pointsAtALink, 1000);
                }, engineTimeout));
            }
            // Rows that expect nothing opened have pages that set the title to "clicked" on a
            // click. Rows that expect an address wait for the script to write the opened file
            // instead.
            if (opened.isEmpty()) {
                // A click that reaches the page before the engine has laid it out is lost, and
                // nothing on such a page answers the pointer: the reader clicks again.
                QVERIFY(QTest::qWaitFor([&] {
                    QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(150, 50));
                    return QTest::qWaitFor([&] { return view->title() == QStringLiteral("clicked"); }, 5000);
                }, engineTimeout));
            } else {
                QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(150, 50));
                QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(openedFile()), engineTimeout);
            }
            // Neither the link nor a script may move the view away from the story.
            QCOMPARE(view->url(), storyAddress(QStringLiteral("10")));
            break;
        case Then::KillRenderer:
            // A pid of zero or less would mean no renderer process to kill.
            QVERIFY(view->page()->renderProcessPid() > 0);
            QCOMPARE(::kill(pid_t(view->page()->renderProcessPid()), SIGKILL), 0);
            QVERIFY(rendererEnded.wait(engineTimeout));
            break;
        case Then::AwaitRendererEnd:
            QVERIFY(rendererEnded.wait(engineTimeout));
            break;
        case Then::AwaitFailedLoad:
            QVERIFY(loaded.wait(engineTimeout));
            // The first argument of PageLoaded is read as whether the load succeeded; it must be
            // false for these files.
            QCOMPARE(loaded.first().first().toBool(), false);
            break;
        case Then::AwaitLoadEnd:
            QVERIFY(loaded.wait(engineTimeout));
            // The story was not asked for again and again.
            QVERIFY2(starts.size() <= 2, qPrintable(QString::number(starts.size())));
            break;
        case Then::AwaitReport:
        case Then::NothingMore:
            break;
        }

        // Index 5 must show story 104, checked by its title and then by its address, whatever the
        // previous page left behind.
        chooseTitle(*form, 5);
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("哑 马"), engineTimeout);
        QCOMPARE(view->url(), storyAddress(QStringLiteral("104")));
        // A file that is no story is refused each time it is chosen again, and after it the
        // next story shows each time. Again and again, without waiting for the other story's
        // page to end: the file is also chosen while that page is still coming in.
        for (int again = 0; then == Then::AwaitFailedLoad && again < 10; ++again) {
            loaded.clear();
            chooseTitle(*form, 0);
            QVERIFY2(loaded.wait(engineTimeout), qPrintable(QStringLiteral("choice %1 of the file").arg(again + 2)));
            QCOMPARE(loaded.first().first().toBool(), false);
            QCOMPARE(view->url(), storyAddress(QStringLiteral("10")));
            loaded.clear();
            chooseTitle(*form, 5);
            QVERIFY2(loaded.wait(engineTimeout), qPrintable(QStringLiteral("story after choice %1 of the file").arg(again + 2)));
            QCOMPARE(loaded.first().first().toBool(), true);
            QCOMPARE(view->title(), QStringLiteral("哑 马"));
        }
        // Nothing at all may have reached the loopback ports during the row.
        QCOMPARE(server.received, QStringList());
        // Only the main window may be left open: no box, no new window.
        QCOMPARE(QApplication::topLevelWidgets().size(), 1);
        // The engine's own widgets never take the skin's frame, also after a new renderer.
        QVERIFY(!form->WebBrowser1->findChild<QWidget *>(QStringLiteral("SkinFrame")));

        // A bottom-row link goes to the default browser after whatever the page handed over:
        // once it is there, the page has had its chance, and only the reader's link came before.
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        // The bottom-row address is the last line of the opened file, so every line before it was
        // handed over earlier.
        QTRY_VERIFY_WITH_TIMEOUT(ReadTestFile(openedFile()).contains("qq=Morlenti"), engineTimeout);
        QStringList handedOver = QString::fromUtf8(ReadTestFile(openedFile())).split(u'\n', Qt::SkipEmptyParts);
        // Dropping that last line leaves only what the page or the reader's click handed over.
        handedOver.removeLast();
        QCOMPARE(handedOver, opened.isEmpty() ? QStringList() : QStringList{QString::fromLatin1(server.fillIn(opened.toLatin1()))});
        // Exit must still close the window after whatever the page did.
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!form->window()->isVisible(), engineTimeout);
    }

    // The page raises 20 alerts. While the first is open, the closer clicks Exit, and the window
    // must already be hidden when the click returns. Only three boxes may be shown in all, and the
    // page must still reach its report.
    void scriptBoxLoop_atStart_endsAfterAFew_andExitWorksMeanwhile()
    {
        // The story restored at start is shown before the view is silent.
        const ProgramFolder folder;
        // The saved position "0" makes the window open this story at start, without a title being
        // chosen.
        QVERIFY(folder.writePosition("0"));
        placeStory(folder, StoryFile::Page, QByteArray(prelude) + "<script>for (let i = 0; i < 20; ++i) alert('又一个'); report('done');</script>");
        const auto form = folder.createWindow();
        bool closedUnderTheBox = false;
        // The closer is made before the window is shown, so its timer is already running when the
        // first alert appears.
        const BoxCloser closer([&] {
            QTest::mouseClick(form->Button1, Qt::LeftButton);
            closedUnderTheBox = !form->window()->isVisible();
        });
        QVERIFY(showWindow(*form));

        QTRY_COMPARE_WITH_TIMEOUT(engineView(*form)->title(), QStringLiteral("done"), engineTimeout);
        QVERIFY(closedUnderTheBox);
        // Exactly three of the 20 alerts are shown as boxes.
        QCOMPARE(closer.count, 3);
    }

    // One row for each kind of script box, each given the same markup.
    void scriptBox_showsThePagesTextAsPlainText_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::newRow("alert") << QByteArray("alert(text)");
        QTest::newRow("confirm") << QByteArray("confirm(text)");
        QTest::newRow("prompt") << QByteArray("prompt(text, '')");
    }

    // A box shows what the page wrote, letter for letter: no heading, no picture, no table
    // that widens it past the window, no link that opens anything.
    void scriptBox_showsThePagesTextAsPlainText()
    {
        // The fetched script is spliced into the page after the text constant, followed by
        // report('done').
        QFETCH(QByteArray, script);
        // The text is markup without a single quote, so it fits inside the page's single-quoted
        // string unchanged.
        const QString text = QStringLiteral("<h1 style=\"color:red\">系统警告</h1><img src=\"file:///etc/passwd\">"
                                            "<table width=\"900\"><tr><td><a href=\"file:///etc/passwd\">打开</a></td></tr></table>");
        // The story restored at start is shown before the view is silent.
        const ProgramFolder folder;
        QVERIFY(folder.writePosition("0"));
        placeStory(folder, StoryFile::Page,
                   QByteArray(prelude) + "<script>const text = '" + text.toUtf8() + "'; " + script + "; report('done');</script>");
        const auto form = folder.createWindow();
        QStringList shown;
        int widest = 0;
        QTimer watch;
        // Like BoxCloser, but for any dialog. It records the widest frame it sees, and records
        // "plain" or "rich" for each label whose text equals the markup letter for letter.
        connect(&watch, &QTimer::timeout, this, [&] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QDialog *>(window);
                if (!box || !box->isVisible())
                    continue;
                widest = std::max(widest, box->frameGeometry().width());
                for (const QLabel *label : box->findChildren<QLabel *>()) {
                    if (label->text() == text)
                        shown << (label->textFormat() == Qt::PlainText ? QStringLiteral("plain") : QStringLiteral("rich"));
                }
                box->reject();
            }
        });
        watch.start(20);
        QVERIFY(showWindow(*form));
        QTRY_COMPARE_WITH_TIMEOUT(engineView(*form)->title(), QStringLiteral("done"), engineTimeout);
        // Exactly one label showed the markup, and it did so as plain text.
        QCOMPARE(shown, QStringList{QStringLiteral("plain")});
        // No box was ever wider than the main window's frame.
        QVERIFY2(widest <= form->window()->frameGeometry().width(), qPrintable(QString::number(widest)));
        // Nothing was handed to the default browser while the boxes were open.
        QVERIFY(!QFile::exists(openedFile()));
    }

private:
    // The list of addresses written by the substitute xdg-open.
    QString openedFile() const { return opener_.filePath(QStringLiteral("opened")); }

    // Lives as long as the test object, so the substitute script serves every row.
    QTemporaryDir opener_;
};

int main(int argc, char *argv[])
{
    return RunWithApplication<TestHostilePages>(argc, argv);
}

#include "tst_hostile_pages.moc"
