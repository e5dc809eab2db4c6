#include "StoryView.h"

#include "EngineProcesses.h"
#include "StoryFiles.h"
#include "StoryMenu.h"
#include "StoryPage.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>

#include <csignal>

namespace {

// How long the page that is shown may take to answer, from the moment the reader chooses
// another story until that story has replaced it. A page that answers nothing for this long
// keeps its renderer busy, and the story asked for could not come in: the renderer is ended
// and the story loaded afresh. Short enough that the story shows within a few seconds
// whatever the page did, long enough that a busy machine's page that is only slow gets to
// answer (and if it does not, the story still comes in, in a new renderer).
constexpr int answerTime = 750;

} // namespace

StoryView::StoryView(QWebEngineProfile *profile, StoryFiles &files, QWidget *parent, WebViewCallbacks callbacks)
    : QWebEngineView(parent),
      files_(files),
      page_(new StoryPage(profile, this, {std::move(callbacks.newWindowRequested), std::move(callbacks.outsideLinkFollowed)}))
{
    setPage(page_);
    connect(page_, &QWebEnginePage::renderProcessTerminated, this, &StoryView::rendererGone);
    // Renderers are forked from engine processes that were bounded when the engine came up,
    // and inherit the bound; each one the engine reports is bounded once more, in case the
    // engine made it otherwise.
    connect(page_, &QWebEnginePage::renderProcessPidChanged, this, &BoundProcessMemory);
    connect(page_, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
        // The story has replaced the page that was shown: what it does from now on is its own.
        if (url == story_)
            watchdog_.stop();
    });
    connect(page_, &QWebEnginePage::loadingChanged, this, [this, loadFinished = std::move(callbacks.loadFinished)](const QWebEngineLoadingInfo &info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
            return;
        // The end of a page that was still coming in when the next story was chosen may
        // arrive after that choice. It says nothing about the story now awaited, and the
        // engine may have dropped the request for that story along with it (a story that
        // fails before it commits is then never shown nor reported): ask for it again.
        // Once: a story that sends the view elsewhere as it loads ends the same way, and
        // asking again without end would only start its redirect over and over.
        if (loading_ && info.url() != story_ && !askedAgain_) {
            askedAgain_ = true;
            load(story_);
            return;
        }
        loading_ = false;
        watchdog_.stop();
        if (loadFinished)
            loadFinished(info.status() == QWebEngineLoadingInfo::LoadSucceededStatus);
    });
    watchdog_.setInterval(answerTime);
    connect(&watchdog_, &QTimer::timeout, this, &StoryView::watch);
    qApp->installEventFilter(this);
}

void StoryView::Load(const QString &path)
{
    page_->StartStory();
    story_ = files_.AddressOf(path);
    loading_ = true;
    stoppedByWatchdog_ = false;
    retried_ = false;
    askedAgain_ = false;
    answered_ = true;
    watch();
    watchdog_.start();
    load(story_);
}

void StoryView::SetSilent(bool silent)
{
    page_->SetSilent(silent);
}

bool StoryView::eventFilter(QObject *watched, QEvent *event)
{
    // Only what the reader does in this view counts as the reader's act in the page.
    const bool click = event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    const bool enter = event->type() == QEvent::KeyPress
        && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter);
    if ((click || enter) && watched->isWidgetType() && isAncestorOf(static_cast<QWidget *>(watched)))
        page_->UserActed();
    return false;
}

void StoryView::contextMenuEvent(QContextMenuEvent *event)
{
    // What a reader does with the text, in place of the engine's menu (back, reload, the
    // page's source...).
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const TStoryMenuEntry &entry : StoryMenuEntries) {
        QAction *action = menu->addAction(QString::fromUtf16(entry.caption));
        const bool copy = entry.command == TStoryCommand::Copy;
        action->setEnabled(!copy || hasSelection());
        connect(action, &QAction::triggered, this,
                [this, copy] { triggerPageAction(copy ? QWebEnginePage::Copy : QWebEnginePage::SelectAll); });
    }
    menu->popup(event->globalPos());
}

void StoryView::watch()
{
    if (!loading_) {
        watchdog_.stop();
        return;
    }
    if (!answered_) {
        // The shown page keeps its renderer busy and the story asked for cannot come in.
        // The story then comes in a renderer of its own, which runs nothing else.
        stoppedByWatchdog_ = true;
        watchdog_.stop();
        if (const qint64 pid = page_->renderProcessPid(); pid > 0)
            ::kill(pid_t(pid), SIGKILL);
        return;
    }
    // A page that is not running yet has nothing to answer with.
    if (page_->renderProcessPid() <= 0)
        return;
    answered_ = false;
    const quint64 question = ++question_;
    page_->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
                         [view = QPointer<StoryView>(this), question](const QVariant &) {
                             if (view && view->question_ == question)
                                 view->answered_ = true;
                         });
}

void StoryView::rendererGone()
{
    watchdog_.stop();
    page_->CloseBox();
    // A story that was stuck behind a busy page is loaded afresh, once; a story that
    // itself ran away, crashed or ran out of memory stays away until the next choice.
    if (stoppedByWatchdog_ && loading_ && !retried_) {
        retried_ = true;
        stoppedByWatchdog_ = false;
        load(story_);
        return;
    }
    loading_ = false;
}
