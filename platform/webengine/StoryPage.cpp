#include "StoryPage.h"

#include "StoryFiles.h"

#include <QEventLoop>
#include <QInputDialog>
#include <QMessageBox>

namespace {

// A page that opens box after box gets no more of them; the allowance is renewed only when
// the user chooses a story, so a page cannot renew it by reloading itself.
constexpr int boxesPerStory = 3;

const QString boxTitle = QStringLiteral("网页消息");

} // namespace

StoryPage::StoryPage(QWebEngineProfile *profile, QWidget *owner, Hooks hooks)
    : QWebEnginePage(profile, owner), owner_(owner), hooks_(std::move(hooks)), boxesLeft_(boxesPerStory)
{
}

void StoryPage::SetSilent(bool silent)
{
    silent_ = silent;
    if (silent)
        CloseBox();
}

void StoryPage::StartStory()
{
    CloseBox();
    boxesLeft_ = boxesPerStory;
}

QWebEnginePage *StoryPage::createWindow(WebWindowType)
{
    // A refused request opens nothing; one that is let through shows the page in this view.
    return hooks_.newWindowRequested && hooks_.newWindowRequested() ? nullptr : this;
}

bool StoryPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    const QString scheme = url.scheme();
    if (scheme == QString::fromLatin1(StoryFiles::scheme))
        return true;
    // Frames a story builds for itself carry its own rules.
    if (!isMainFrame && scheme == QStringLiteral("about"))
        return true;
    // The view stays with the collection. A link to the web that the user follows opens in
    // the default browser; other addresses, and every navigation a script starts, go nowhere.
    if (isMainFrame && type == NavigationTypeLinkClicked && hooks_.outsideLinkFollowed
        && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")))
        hooks_.outsideLinkFollowed(url);
    return false;
}

bool StoryPage::mayShowBox()
{
    if (silent_ || boxesLeft_ <= 0)
        return false;
    --boxesLeft_;
    return true;
}

void StoryPage::answer(QDialog &box)
{
    box_ = &box;
    box.setWindowModality(Qt::NonModal);
    QEventLoop loop;
    connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    box.show();
    loop.exec();
}

void StoryPage::CloseBox()
{
    if (box_)
        box_->reject();
}

void StoryPage::javaScriptAlert(const QUrl &, const QString &message)
{
    if (!mayShowBox())
        return;
    QMessageBox box(QMessageBox::Information, boxTitle, message, QMessageBox::Ok, owner_);
    answer(box);
}

bool StoryPage::javaScriptConfirm(const QUrl &, const QString &message)
{
    if (!mayShowBox())
        return false;
    QMessageBox box(QMessageBox::Question, boxTitle, message, QMessageBox::Ok | QMessageBox::Cancel, owner_);
    answer(box);
    return box.clickedButton() == box.button(QMessageBox::Ok);
}

bool StoryPage::javaScriptPrompt(const QUrl &, const QString &message, const QString &defaultValue, QString *result)
{
    if (!mayShowBox())
        return false;
    QInputDialog box(owner_);
    box.setWindowTitle(boxTitle);
    box.setLabelText(message);
    box.setTextValue(defaultValue);
    answer(box);
    if (box.result() != QDialog::Accepted)
        return false;
    *result = box.textValue();
    return true;
}

QStringList StoryPage::chooseFiles(FileSelectionMode mode, const QStringList &oldFiles, const QStringList &acceptedMimeTypes)
{
    return silent_ ? QStringList() : QWebEnginePage::chooseFiles(mode, oldFiles, acceptedMimeTypes);
}
