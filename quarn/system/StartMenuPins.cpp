#include "quarn/system/StartMenuPins.h"

#include "quarn/files/FileIO.h"
#include "quarn/files/LPaths.h"
#include "quarn/system/LBstr.h"
#include "quarn/system/LComPtr.h"
#include "quarn/system/LVariant.h"
#include "quarn/system/WindowsVersion.h"

#include <windows.h>
#include <exdisp.h>
#include <shellapi.h>
#include <shldisp.h>
#include <shlobj.h>

#include <wchar.h>

namespace {

constexpr UINT kPinCaptionIds[] = {51394, 51201};

bool RunShellVerb(const wchar_t* verb, const wchar_t* link) {
    auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, verb, link, nullptr, nullptr, SW_HIDE));
    return result > 32;
}

// The menu captions carry an accelerator ampersand; the verbs' names may or may not.
void StripAmpersands(wchar_t* text) {
    wchar_t* out = text;
    for (const wchar_t* in = text; *in; ++in) {
        if (*in != L'&')
            *out++ = *in;
    }
    *out = L'\0';
}

// Shell.Application, reached through the desktop's folder view as Explorer's own automation
// does; plain creation where the shell window list has no desktop.
bool GetShellApplication(LComPtr<IShellDispatch>& shell) {
    LComPtr<IShellWindows> windows;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER,
                                   IID_IShellWindows, windows.OutVoid()))) {
        VARIANT empty;
        VariantInit(&empty);
        long window = 0;
        LComPtr<IDispatch> desktop;
        if (SUCCEEDED(windows->FindWindowSW(&empty, &empty, SWC_DESKTOP, &window, SWFO_NEEDDISPATCH,
                                            desktop.Out())) &&
            desktop) {
            LComPtr<IServiceProvider> provider;
            LComPtr<IShellBrowser> browser;
            LComPtr<IShellView> view;
            LComPtr<IDispatch> background;
            LComPtr<IShellFolderViewDual> folderView;
            LComPtr<IDispatch> application;
            if (SUCCEEDED(desktop->QueryInterface(IID_IServiceProvider, provider.OutVoid())) &&
                SUCCEEDED(provider->QueryService(SID_STopLevelBrowser, IID_IShellBrowser,
                                                 browser.OutVoid())) &&
                SUCCEEDED(browser->QueryActiveShellView(view.Out())) &&
                SUCCEEDED(view->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch,
                                              background.OutVoid())) &&
                SUCCEEDED(background->QueryInterface(IID_IShellFolderViewDual,
                                                     folderView.OutVoid())) &&
                SUCCEEDED(folderView->get_Application(application.Out())) &&
                SUCCEEDED(application->QueryInterface(IID_IShellDispatch, shell.OutVoid())))
                return true;
        }
    }
    return SUCCEEDED(CoCreateInstance(CLSID_Shell, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IShellDispatch, shell.OutVoid()));
}

// Invokes the link's verb whose name is the shell's pin caption; false when there is none.
bool InvokePinVerb(const wchar_t* link) {
    wchar_t caption[256];
    if (!GetStartPinCaption(caption, 256))
        return false;
    StripAmpersands(caption);

    LComPtr<IShellDispatch> shell;
    if (!GetShellApplication(shell))
        return false;
    wchar_t folderPath[kPathSize];
    wchar_t fileName[kPathSize];
    GetDirectoryPart(folderPath, link);
    GetFileNamePart(fileName, link);
    LVariant folderName(folderPath);
    LComPtr<Folder> folder;
    if (FAILED(shell->NameSpace(folderName.value, folder.Out())) || !folder)
        return false;
    LBstr itemName(fileName);
    LComPtr<FolderItem> item;
    if (FAILED(folder->ParseName(itemName.Get(), item.Out())) || !item)
        return false;
    LComPtr<FolderItemVerbs> verbs;
    if (FAILED(item->Verbs(verbs.Out())) || !verbs)
        return false;
    long count = 0;
    verbs->get_Count(&count);
    for (long i = 0; i < count; ++i) {
        VARIANT index;
        VariantInit(&index);
        index.vt = VT_I4;
        index.lVal = i;
        LComPtr<FolderItemVerb> verb;
        if (FAILED(verbs->Item(index, verb.Out())) || !verb)
            continue;
        LBstr name;
        if (FAILED(verb->get_Name(name.Out())) || !name.Get())
            continue;
        StripAmpersands(name.Get());
        if (_wcsicmp(name.Get(), caption) == 0)
            return SUCCEEDED(verb->DoIt());
    }
    return false;
}

} // namespace

bool GetStartPinCaption(wchar_t* caption, int capacity) {
    HMODULE shell32 = LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!shell32)
        return false;
    bool found = false;
    for (UINT id : kPinCaptionIds) {
        if (LoadStringW(shell32, id, caption, capacity) > 0) {
            found = true;
            break;
        }
    }
    FreeLibrary(shell32);
    return found;
}

bool PinToStart(const wchar_t* link) {
    if (!IsWindows8OrLater())
        return RunShellVerb(L"startpin", link);
    if (!IsWindowsVersionAtLeast(6, 3))
        return true;
    return InvokePinVerb(link);
}

bool UnpinFromStart(const wchar_t* link) {
    if (IsWindows8OrLater() || !FileExists(link))
        return false;
    return RunShellVerb(L"startunpin", link);
}
