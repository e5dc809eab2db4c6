#include "Forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QDir>
#include <QMessageBox>

TApplication *Application = nullptr;

namespace {

// The toolkit's application, catching what escapes an event handler at the point where
// events are delivered, so that no exception crosses the toolkit's own frames further.
class GuardedApplication final : public QApplication
{
public:
    GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) { }

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            if (Application)
                Application->HandleException();
            return true;
        }
    }
};

void showErrorBox(const QString &caption, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, caption, message, QMessageBox::Ok);
    box.exec();
}

} // namespace

TForm::TForm(QWidget *parent)
    : QWidget(parent)
{
}

void TForm::setFontHeight(int height)
{
    QFont windowFont = font();
    windowFont.setPixelSize(std::abs(height));
    setFont(windowFont);
}

void TForm::DoCreate()
{
    DeliverEvent([this] { Q_EMIT OnCreate(this); });
}

void TForm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // Closing the main window ends the program; nothing can veto it.
    if (Application && Application->MainForm() == this)
        QCoreApplication::quit();
}

TApplication::TApplication(const char *programPath)
    : errorBox_(showErrorBox)
{
    static int argc = 1;
    static char *argv[] = {const_cast<char *>(programPath), nullptr};
    qtApplication_ = std::make_unique<GuardedApplication>(argc, argv);
    qtApplication_->setQuitOnLastWindowClosed(false);
    Application = this;
}

TApplication::~TApplication()
{
    mainForm_.reset();
    Application = nullptr;
}

void TApplication::Initialize()
{
    // The window asks for its font by the Windows name; elsewhere an installed CJK face of
    // the same metrics stands in, the first of these that is present.
    QFont::insertSubstitutions(QStringLiteral("微软雅黑"),
                               {QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC"),
                                QStringLiteral("Source Han Sans SC"), QStringLiteral("WenQuanYi Micro Hei"),
                                QStringLiteral("Droid Sans Fallback")});
}

void TApplication::AdoptMainForm(TForm *form)
{
    if (mainForm_)
        return;
    mainForm_.reset(form);
    mainForm_->winId();
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    mainForm_->show();
    QApplication::exec();
}

QString TApplication::ExeName() const
{
    if (!exeNameOverride_.isEmpty())
        return exeNameOverride_;
    return QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
}

void TApplication::HandleException()
{
    try {
        throw;
    } catch (const EAbort &) {
    } catch (const Exception &error) {
        ShowException(error.Message());
    } catch (const std::exception &error) {
        ShowException(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unknown exception"));
    }
}

void TApplication::ShowException(const QString &message)
{
    errorBox_(title_, message);
}

int RunProgram(const char *programPath, void (*program)())
{
    TApplication application(programPath);
    try {
        program();
    } catch (...) {
        application.HandleException();
        return 1;
    }
    return 0;
}
