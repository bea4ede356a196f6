#include "quarn/system/ShellLink.h"

#include "quarn/system/LComPtr.h"

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

bool CreateShellLink(const wchar_t* link, const wchar_t* target, const wchar_t* arguments,
                     const wchar_t* description, const wchar_t* iconFile, int iconIndex) {
    LComPtr<IShellLinkW> shellLink;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                shellLink.OutVoid())))
        return false;
    if (FAILED(shellLink->SetPath(target)))
        return false;
    shellLink->SetArguments(arguments ? arguments : L"");
    shellLink->SetDescription(description ? description : L"");
    shellLink->SetIconLocation(iconFile ? iconFile : target, iconIndex);
    LComPtr<IPersistFile> file;
    if (FAILED(shellLink->QueryInterface(IID_IPersistFile, file.OutVoid())))
        return false;
    if (FAILED(file->Save(link, TRUE)))
        return false;
    SHChangeNotify(SHCNE_CREATE, SHCNF_PATHW | SHCNF_FLUSHNOWAIT, link, nullptr);
    return true;
}

bool GetShellLinkTarget(const wchar_t* link, wchar_t* target, unsigned capacity) {
    LComPtr<IShellLinkW> shellLink;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                shellLink.OutVoid())))
        return false;
    LComPtr<IPersistFile> file;
    if (FAILED(shellLink->QueryInterface(IID_IPersistFile, file.OutVoid())) ||
        FAILED(file->Load(link, STGM_READ)))
        return false;
    return SUCCEEDED(shellLink->GetPath(target, static_cast<int>(capacity), nullptr, SLGP_RAWPATH));
}
