#include "StoryView.h"

#include "StoryFiles.h"
#include "StoryPage.h"

#include <QPointer>
#include <QWebEngineLoadingInfo>

#include <csignal>

#include <sys/resource.h>

namespace {

// Well below the memory of any machine the program runs on, and far above what a story needs.
constexpr rlim_t rendererMemory = rlim_t(1) << 30;

// How often a loading page is asked whether it still answers; one that misses two turns
// in a row is stuck.
constexpr int watchInterval = 2500;

void limitMemory(qint64 pid)
{
    if (pid <= 0)
        return;
    const rlimit limit{rendererMemory, rendererMemory};
    ::prlimit(pid_t(pid), RLIMIT_DATA, &limit, nullptr);
}

} // namespace

StoryView::StoryView(QWebEngineProfile *profile, StoryFiles &files, QWidget *parent, WebViewCallbacks callbacks)
    : QWebEngineView(parent),
      files_(files),
      page_(new StoryPage(profile, this, {std::move(callbacks.newWindowRequested), std::move(callbacks.outsideLinkFollowed)}))
{
    setPage(page_);
    connect(page_, &QWebEnginePage::renderProcessPidChanged, this, &limitMemory);
    connect(page_, &QWebEnginePage::renderProcessTerminated, this, &StoryView::rendererGone);
    connect(page_, &QWebEnginePage::loadProgress, this, [this] { unanswered_ = false; });
    connect(page_, &QWebEnginePage::loadingChanged, this, [this, loadFinished = std::move(callbacks.loadFinished)](const QWebEngineLoadingInfo &info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
            return;
        // The end of a page that was still coming in when the next story was chosen may
        // arrive after that choice. It says nothing about the story now awaited, and the
        // engine may have dropped the request for that story along with it (a story that
        // fails before it commits is then never shown nor reported): ask for it again.
        if (loading_ && info.url() != story_) {
            load(story_);
            return;
        }
        loading_ = false;
        watchdog_.stop();
        if (loadFinished)
            loadFinished(info.status() == QWebEngineLoadingInfo::LoadSucceededStatus);
    });
    watchdog_.setInterval(watchInterval);
    connect(&watchdog_, &QTimer::timeout, this, &StoryView::watch);
}

void StoryView::Load(const QString &path)
{
    page_->StartStory();
    story_ = files_.AddressOf(path);
    loading_ = true;
    unanswered_ = false;
    stoppedByWatchdog_ = false;
    retried_ = false;
    watchdog_.start();
    load(story_);
}

void StoryView::SetSilent(bool silent)
{
    page_->SetSilent(silent);
}

void StoryView::watch()
{
    if (!loading_) {
        watchdog_.stop();
        return;
    }
    if (unanswered_) {
        // The shown page keeps its renderer busy and the story asked for cannot come in.
        stoppedByWatchdog_ = true;
        watchdog_.stop();
        if (const qint64 pid = page_->renderProcessPid(); pid > 0)
            ::kill(pid_t(pid), SIGKILL);
        return;
    }
    unanswered_ = true;
    page_->runJavaScript(QStringLiteral("0"), [view = QPointer<StoryView>(this)](const QVariant &) {
        if (view)
            view->unanswered_ = false;
    });
}

void StoryView::rendererGone()
{
    page_->CloseBox();
    // A story that was stuck behind a busy page is loaded afresh, once; a story that
    // itself ran away, crashed or ran out of memory stays away until the next choice.
    if (stoppedByWatchdog_ && loading_ && !retried_) {
        retried_ = true;
        stoppedByWatchdog_ = false;
        unanswered_ = false;
        watchdog_.start();
        load(story_);
        return;
    }
    loading_ = false;
    watchdog_.stop();
}
