#include "quarn/install/WebFiles.h"

#include "quarn/base/TextConvert.h"
#include "quarn/files/DataRoot.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/FileRetry.h"
#include "quarn/files/LFileSystem.h"
#include "quarn/files/LPaths.h"
#include "quarn/log/LLog.h"

#include <windows.h>

const wchar_t* const kWebFileNames[] = {
    L"print.css",
    L"s.css",
    L"ajax.js",
    L"table.js",
    L"postfile.js",
    L"upsort.gif",
    L"downsort.gif",
    L"darkblue.gif",
    L"greybg.gif",
    L"convert.gif",
    L"trash.gif",
    L"combobox.js",
    L"combobox.css",
    L"select_arrow.gif",
    L"select_arrow_down.gif",
    L"select_arrow_over.gif",
    L"up.gif",
    L"down.gif",
    L"datetimepicker_css.js",
    L"cal.gif",
    L"cal_close.gif",
    L"cal_fastforward.gif",
    L"cal_fastreverse.gif",
    L"cal_forward.gif",
    L"cal_reverse.gif",
    L"cal_plus.gif",
    L"cal_minus.gif",
};
const size_t kWebFileCount = sizeof kWebFileNames / sizeof kWebFileNames[0];

namespace {

bool LastWriteTime(const wchar_t* path, FILETIME* time) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    *time = data.ftLastWriteTime;
    return true;
}

// The copy's bytes reach the disk before the move makes it the target.
bool FlushFile(const wchar_t* path) {
    LFileHandle file(
        FileSystem().Create(path, GENERIC_WRITE, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL));
    return file.IsOpen() && FlushFileBuffers(file.Get());
}

} // namespace

WebFileUpdate UpdateFileFromNewer(const wchar_t* source, const wchar_t* target) {
    FILETIME sourceTime, targetTime;
    if (!LastWriteTime(source, &sourceTime))
        return WebFileUpdate::Failed;
    if (LastWriteTime(target, &targetTime) && CompareFileTime(&targetTime, &sourceTime) >= 0)
        return WebFileUpdate::Current;
    wchar_t partial[kPathSize];
    FormatStringW(partial, kPathSize, L"%s.new", target);
    // CopyFile keeps the source's last write time, so the next start finds the target current.
    if (!FileSystem().Copy(source, partial, false))
        return WebFileUpdate::Failed;
    if (!FlushFile(partial) || !ReplaceFileRetry(partial, target)) {
        DWORD error = GetLastError();
        FileSystem().Delete(partial);
        SetLastError(error);
        return WebFileUpdate::Failed;
    }
    return WebFileUpdate::Copied;
}

WebFileRefresh RefreshWebFiles(const wchar_t* sourceFolder, const wchar_t* webFolder) {
    WebFileRefresh result;
    if (!IsDirectory(webFolder))
        CreateSharedDataFolder(webFolder);
    for (size_t i = 0; i < kWebFileCount; ++i) {
        wchar_t source[kPathSize], target[kPathSize];
        JoinFolderName(source, sourceFolder, kWebFileNames[i]);
        JoinFolderName(target, webFolder, kWebFileNames[i]);
        if (!FileExists(source)) {
            ++result.missing;
            continue;
        }
        switch (UpdateFileFromNewer(source, target)) {
        case WebFileUpdate::Current:
            break;
        case WebFileUpdate::Copied:
            ++result.copied;
            break;
        case WebFileUpdate::Failed:
            ++result.failed;
            LogErrorPrintf(L"The web file %s could not be copied to %s (error %d).", source,
                           webFolder, static_cast<int>(GetLastError()));
            break;
        }
    }
    if (result.copied > 0)
        LogPrintf(L"%d web files copied from %s to %s.", result.copied, sourceFolder, webFolder);
    return result;
}

bool GetProgramWebFolder(wchar_t* out) {
    wchar_t program[kPathSize];
    DWORD n = GetModuleFileNameW(nullptr, program, kPathSize);
    if (n == 0 || n >= kPathSize)
        return false;
    wchar_t folder[kPathSize];
    GetDirectoryPart(folder, program);
    JoinFolderName(out, folder, L"Web");
    return true;
}
