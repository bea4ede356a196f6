#include "crm/contacts/FarlinkLibrary.h"

#include "quarn/files/LPaths.h"
#include "quarn/files/ProgramFolder.h"

#include <windows.h>

#include <cwchar>
#include <mutex>

namespace {

template <typename Fn> Fn Bind(HMODULE library, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

} // namespace

const FarlinkExports& LoadFarlinkLibrary() {
    static FarlinkExports exports;
    static std::once_flag once;
    std::call_once(once, [] {
        wchar_t folder[kPathSize], path[kPathSize];
        if (!ProgramFolder(folder, kPathSize) ||
            wcslen(folder) + 1 + wcslen(kFarlinkFileName) >= kPathSize)
            return;
        JoinPath(path, folder, kFarlinkFileName, L"");
        // Its dependencies are searched beside it first. The module is never freed: the
        // exports stay valid for the rest of the process.
        HMODULE library = LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        if (!library)
            return;
        exports.count = Bind<FarlinkCountFn>(library, kFarlinkCountExport);
        exports.import = Bind<FarlinkImportFn>(library, kFarlinkImportExport);
    });
    return exports;
}
