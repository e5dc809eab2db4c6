#include "Forms.h"

#include "Accessibility.h"
#include "Align.h"
#include "ComCtrls.h"
#include "FormLoader.h"
#include "FormWindow.h"
#include "MulDiv.h"
#include "QtString.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

TApplication *Application = nullptr;

namespace {

// The toolkit's application. Handlers run inside DeliverEvent; what still escapes an event
// (a failure of the toolkit's own) is reported here rather than ending the program.
class GuardedApplication final : public QApplication
{
public:
    GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) { }

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            HandleEventException();
            return true;
        }
    }
};

QSize scaledSize(QSize size, int multiplier, int divider)
{
    return {MulDiv(size.width(), multiplier, divider), MulDiv(size.height(), multiplier, divider)};
}

// The controls of a container keep their places in proportion. A tab control places its pages
// itself, but the controls on them are scaled like the window's own.
void scaleControls(QWidget &container, int multiplier, int divider)
{
    for (QWidget *control : container.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QRect place = control->geometry();
        control->setGeometry({QPoint(MulDiv(place.x(), multiplier, divider), MulDiv(place.y(), multiplier, divider)),
                              scaledSize(place.size(), multiplier, divider)});
        if (auto *pages = qobject_cast<TPageControl *>(control)) {
            for (int i = 0; i < pages->PageCount(); ++i)
                scaleControls(*pages->Pages(i), multiplier, divider);
        }
        if (auto *bar = qobject_cast<TStatusBar *>(control))
            bar->ScalePanelWidths(multiplier, divider);
    }
}

} // namespace

TForm::TForm(TComponent *)
    : window_(new TFormWindow(*this))
{
    setBorderIcons(borderIcons_);
    // Closing the main window ends the program; nothing can veto it.
    window_->SetOnClosed([this] {
        if (Application && Application->MainForm() == this)
            QCoreApplication::quit();
    });
}

TForm::~TForm()
{
    // The window owns the form as its child: the form leaves it before the window goes.
    setParent(nullptr);
    delete window_;
}

void TForm::LoadLayout(const TFormLayout &layout, const TPublished &published)
{
    setObjectName(ToQString(Utf8Decode(layout.name)));
    ApplyProperties(*this, layout.properties);
    components_ = LoadComponents(*this, *this, layout, published);
    WireEvents(*this, *this, layout.events, published);
    if (borderStyle_ == bsSingle)
        setFixedSize(size());
}

String TForm::Caption() const
{
    return ToString(windowTitle());
}

void TForm::SetCaption(const String &caption)
{
    setWindowTitle(ToQString(caption));
}

void TForm::Show()
{
    window()->show();
}

void TForm::Close()
{
    window()->close();
}

void TForm::SetEvent(std::string_view event, const TMethod &method)
{
    if (event == "OnCreate")
        return AssignEvent(OnCreate, method, event);
    TComponent::SetEvent(event, method);
}

void TForm::setBorderIcons(TBorderIcons icons)
{
    borderIcons_ = icons;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (icons.testFlag(biSystemMenu))
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (icons.testFlag(biMinimize))
        flags |= Qt::WindowMinimizeButtonHint;
    if (icons.testFlag(biMaximize))
        flags |= Qt::WindowMaximizeButtonHint;
    window_->setWindowFlags(flags);
}

void TForm::setPosition(TPosition position)
{
    position_ = position;
    window_->SetCentred(position == poDesktopCenter);
}

void TForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange)
        window_->setWindowTitle(windowTitle());
}

void TForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    AlignControls(*this);
}

void TForm::DoCreate()
{
    Loaded();
    DeliverEvent([this] {
        if (OnCreate)
            OnCreate(this);
    });
}

void TForm::Loaded()
{
    // The layout was made with a font of a known line height; where the font that stands in
    // for it measures otherwise, the whole window grows or shrinks so that text still fits.
    const int measured = QFontMetrics(font()).height();
    if (textHeight_ > 0 && measured != textHeight_)
        ScaleBy(measured, textHeight_);
    for (TComponent *component : components_)
        component->Loaded();
}

void TForm::ScaleBy(int multiplier, int divider)
{
    scaleControls(*this, multiplier, divider);
    QFont windowFont = font();
    windowFont.setPixelSize(MulDiv(windowFont.pixelSize(), multiplier, divider));
    setFont(windowFont);
    setMinimumSize(scaledSize(minimumSize(), multiplier, divider));
    if (maximumWidth() < QWIDGETSIZE_MAX && maximumHeight() < QWIDGETSIZE_MAX)
        setMaximumSize(scaledSize(maximumSize(), multiplier, divider));
    resize(scaledSize(size(), multiplier, divider));
}

TApplication::TApplication(const char *programPath)
{
    static int argc = 1;
    static char *argv[] = {const_cast<char *>(programPath), nullptr};
    qtApplication_ = std::make_unique<GuardedApplication>(argc, argv);
    InstallAccessibility();
    qtApplication_->setQuitOnLastWindowClosed(false);
    Application = this;
    SetEventExceptionHandler([this] { HandleException(); });
}

TApplication::~TApplication()
{
    mainForm_.reset();
    SetEventExceptionHandler({});
    Application = nullptr;
}

void TApplication::Initialize()
{
    // The toolkit's own words (the error box's button, the story view's menu) in the
    // program's language, where the system has them.
    for (const char *part : {"qtbase", "qtwebengine"}) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QString::fromLatin1(part), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(translator.get());
            translators_.push_back(std::move(translator));
        }
    }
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
    mainForm_->window()->winId();
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    mainForm_->Show();
    QApplication::exec();
}

String TApplication::ExecutablePath() const
{
    return ToString(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
}

void TApplication::ShowErrorBox(const String &caption, const String &message)
{
    QMessageBox box(QMessageBox::Critical, ToQString(caption), ToQString(message), QMessageBox::Ok);
    box.exec();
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
