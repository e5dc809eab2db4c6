// What the browser control sends its event sink when a page asks for a new window: the new
// window's reference and the cancel flag, both by reference, last argument first.
#pragma once

#include <windows.h>

#include <exdispid.h>
#include <oaidl.h>

// Sends the request to sink with the cancel flag false; the flag as the sink left it.
inline VARIANT_BOOL requestNewWindow(IDispatch &sink)
{
    VARIANT_BOOL cancel = VARIANT_FALSE;
    IDispatch *newWindow = nullptr;
    VARIANTARG arguments[2];
    VariantInit(&arguments[0]);
    VariantInit(&arguments[1]);
    arguments[0].vt = VT_BYREF | VT_BOOL;
    arguments[0].pboolVal = &cancel;
    arguments[1].vt = VT_BYREF | VT_DISPATCH;
    arguments[1].ppdispVal = &newWindow;
    DISPPARAMS parameters {arguments, nullptr, 2, 0};
    sink.Invoke(DISPID_NEWWINDOW2, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, nullptr, nullptr,
                nullptr);
    return cancel;
}
