// CWnd::InvokeHelper: a late-bound call of the hosted control's IDispatch.
#include <ole2.h>
#include <oleauto.h>

#include <cstdarg>
#include <vector>

#include "wnd.h"

namespace {

// Frees the BSTR arguments however the call ends.
struct ArgumentList {
    std::vector<VARIANTARG> args;
    ~ArgumentList() {
        for (VARIANTARG& arg : args) ::VariantClear(&arg);
    }
};

}  // namespace

HRESULT CWnd::InvokeHelper(DISPID dispid, WORD flags, VARTYPE vtRet, void* pvRet,
                           const BYTE* paramInfo, ...) {
    IUnknown* unknown = GetControlUnknown();
    if (!unknown) return E_NOINTERFACE;
    if (vtRet != VT_EMPTY && (vtRet != VT_I4 || !pvRet)) return E_INVALIDARG;

    // Collect the arguments in call order; IDispatch wants them last first.
    ArgumentList list;
    va_list varArgs;
    va_start(varArgs, paramInfo);
    HRESULT hr = S_OK;
    for (const BYTE* type = paramInfo; type && *type && SUCCEEDED(hr); ++type) {
        VARIANTARG arg;
        ::VariantInit(&arg);
        switch (*type) {
            case VT_I4:
                arg.vt = VT_I4;
                arg.lVal = va_arg(varArgs, LONG);
                break;
            case VT_BSTR: {
                CString text(va_arg(varArgs, LPCSTR));
                arg.vt = VT_BSTR;
                arg.bstrVal = text.AllocSysString();
                if (!arg.bstrVal) hr = E_OUTOFMEMORY;
                break;
            }
            default:
                hr = E_INVALIDARG;  // a parameter type this framework does not pass
                break;
        }
        list.args.insert(list.args.begin(), arg);
    }
    va_end(varArgs);
    if (FAILED(hr)) return hr;

    IDispatch* dispatch = nullptr;
    hr = unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    if (FAILED(hr) || !dispatch) return FAILED(hr) ? hr : E_NOINTERFACE;

    DISPPARAMS params = {};
    params.rgvarg = list.args.empty() ? nullptr : list.args.data();
    params.cArgs = static_cast<UINT>(list.args.size());
    VARIANT result;
    ::VariantInit(&result);
    EXCEPINFO exception = {};
    UINT argError = 0;
    hr = dispatch->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                          vtRet == VT_EMPTY ? nullptr : &result, &exception, &argError);
    dispatch->Release();
    ::SysFreeString(exception.bstrSource);
    ::SysFreeString(exception.bstrDescription);
    ::SysFreeString(exception.bstrHelpFile);

    if (SUCCEEDED(hr) && vtRet == VT_I4) {
        hr = ::VariantChangeType(&result, &result, 0, VT_I4);
        if (SUCCEEDED(hr)) *static_cast<LONG*>(pvRet) = result.lVal;
    }
    ::VariantClear(&result);
    return hr;
}
