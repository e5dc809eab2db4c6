#include "Application.h"

#include "SysUtils.h"

String TCustomApplication::ExeName() const
{
    return exeNameOverride_.empty() ? ExecutablePath() : exeNameOverride_;
}

void TCustomApplication::HandleException()
{
    try {
        throw;
    } catch (const EAbort &) {
    } catch (const Exception &error) {
        ShowException(error.Message());
    } catch (const std::exception &error) {
        ShowException(Utf8Decode(error.what()));
    } catch (...) {
        ShowException(u"Unknown exception");
    }
}

void TCustomApplication::ShowException(const String &message)
{
    if (errorBox_)
        errorBox_(title_, message);
    else
        ShowErrorBox(title_, message);
}
