#include "quarn/base/TextConvert.h"
#include "quarn/ui/dialogs/FileImport.h"

#include "quarn/base/LStringList.h"
#include "quarn/files/FolderTree.h"
#include "quarn/files/LFileSystem.h"
#include "quarn/files/ReservedNames.h"
#include "quarn/files/SpecialFolders.h"
#include "quarn/system/LComPtr.h"

#include <shlguid.h>

#include <stdio.h>
#include <wchar.h>

#include <vector>

namespace {

const DWORD kBlockSize = 8192;
const wchar_t kFallbackName[] = L"Imported file";

bool OpenStream(IShellItem* item, LComPtr<IStream>* stream) {
    return SUCCEEDED(item->BindToHandler(nullptr, BHID_Stream, IID_IStream,
                                         reinterpret_cast<void**>(stream->Out()))) &&
           stream->Get();
}

// The import's own folder below the temporary folder, made once.
bool EnsureImportFolder(LFileImportJob& job) {
    if (job.importFolder[0])
        return true;
    if (!CreateFolderTree(job.tempFolder))
        return false;
    for (int tries = 0; tries < 100; ++tries) {
        wchar_t folder[kPathSize];
        MakeUniqueFileName(job.tempFolder, folder);
        if (CreateDirectoryW(folder, nullptr)) {
            wcscpy(job.importFolder, folder);
            return true;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    return false;
}

// A new file of that name in the import folder; "name (2).ext" and so on when two items share
// a name. Never opens an existing file.
HANDLE CreateTargetFile(const LFileImportJob& job, const wchar_t* name, wchar_t* path) {
    JoinPath(path, job.importFolder, name, L"");
    for (int n = 2; n < 1000; ++n) {
        HANDLE file =
            FileSystem().Create(path, GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return file;
        wchar_t base[kPathSize], extension[kPathSize], numbered[kPathSize];
        GetFileBaseName(name, base);
        GetFileExtension(extension, name);
        FormatStringW(numbered, kPathSize, L"%s (%d)%s", base, n, extension);
        JoinPath(path, job.importFolder, numbered, L"");
    }
    return INVALID_HANDLE_VALUE;
}

enum CopyResult { kCopied, kCopyFailed, kCopyCancelled };

CopyResult CopyStream(LFileImportJob& job, IStream* stream, HANDLE file, uint64_t expected,
                      LJobContext& context) {
    std::vector<BYTE> block(kBlockSize);
    uint64_t copied = 0;
    for (;;) {
        ULONG got = 0;
        HRESULT hr = stream->Read(block.data(), kBlockSize, &got);
        if (FAILED(hr) && hr != E_PENDING)
            return kCopyFailed;
        if (got > 0) {
            DWORD written = 0;
            if (!FileSystem().Write(file, block.data(), got, &written) || written != got)
                return kCopyFailed;
            copied += got;
            job.copiedBytes += got;
        } else if (hr != E_PENDING) {
            break;
        }
        if (context.IsCancelled())
            return kCopyCancelled;
        if (job.totalBytes > 0)
            context.SetProgress(double(job.copiedBytes) / double(job.totalBytes));
        // The data is not there yet: give it a moment.
        if (hr == E_PENDING && got == 0 && context.Sleep(10) == kWaitCancelled)
            return kCopyCancelled;
    }
    // A stream that ends before the size it reported lost data on the way.
    if (expected > 0 && copied < expected)
        return kCopyFailed;
    return kCopied;
}

// 0 when the item was copied or skipped, 1 when the job was cancelled.
int ImportStreamItem(LFileImportJob& job, IShellItem* item, LJobContext& context) {
    LComPtr<IStream> stream;
    if (!OpenStream(item, &stream))
        return 0;
    STATSTG stat = {};
    if (FAILED(stream->Stat(&stat, STATFLAG_DEFAULT)))
        return 0;
    wchar_t name[kPathSize];
    MakeSafeFileName(stat.pwcsName, name);
    CoTaskMemFree(stat.pwcsName);

    wchar_t status[kPathSize + 16];
    FormatStringW(status, kPathSize + 16, L"Importing: %s", name);
    context.SetStatus(status, 0);
    wchar_t path[kPathSize];
    HANDLE file = CreateTargetFile(job, name, path);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    CopyResult result = CopyStream(job, stream.Get(), file, stat.cbSize.QuadPart, context);
    FileSystem().Close(file);
    if (result != kCopied) {
        // Nothing half-copied stays behind.
        FileSystem().Delete(path);
        return result == kCopyCancelled ? 1 : 0;
    }
    job.results->Add(path);
    return 0;
}

bool FileSystemPath(IShellItem* item, wchar_t* out) {
    wchar_t* name = nullptr;
    if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &name)) || !name)
        return false;
    wcsncpy(out, name, kPathSize - 1);
    out[kPathSize - 1] = 0;
    CoTaskMemFree(name);
    return true;
}

} // namespace

bool IsStreamOnlyItem(IShellItem* item) {
    SFGAOF attributes = 0;
    item->GetAttributes(SFGAO_STREAM | SFGAO_FILESYSTEM, &attributes);
    return (attributes & SFGAO_STREAM) && !(attributes & SFGAO_FILESYSTEM);
}

uint64_t SumStreamItemSizes(IShellItem* const* items, size_t count) {
    uint64_t total = 0;
    for (size_t i = 0; i < count; ++i) {
        if (!IsStreamOnlyItem(items[i]))
            continue;
        LComPtr<IStream> stream;
        STATSTG stat = {};
        if (OpenStream(items[i], &stream) && SUCCEEDED(stream->Stat(&stat, STATFLAG_NONAME)))
            total += stat.cbSize.QuadPart;
    }
    return total;
}

int RunFileImport(LFileImportJob& job, LJobContext& context) {
    for (size_t i = 0; i < job.count; ++i) {
        if (context.IsCancelled())
            return 1;
        IShellItem* item = job.items[i];
        wchar_t path[kPathSize];
        if (FileSystemPath(item, path)) {
            job.results->Add(path);
        } else if (IsStreamOnlyItem(item)) {
            if (!EnsureImportFolder(job))
                continue;
            if (ImportStreamItem(job, item, context) == 1)
                return 1;
        }
    }
    return 0;
}

void MakeSafeFileName(const wchar_t* reported, wchar_t* out) {
    const wchar_t* name = reported ? reported : L"";
    for (const wchar_t* p = name; *p; ++p)
        if (*p == L'\\' || *p == L'/' || *p == L':')
            name = p + 1;
    size_t n = 0;
    for (const wchar_t* p = name; *p && n < kPathSize - 1; ++p) {
        wchar_t c = *p;
        out[n++] = (c < 32 || wcschr(L"<>\"|?*", c)) ? L'_' : c;
    }
    while (n > 0 && (out[n - 1] == L'.' || out[n - 1] == L' '))
        --n;
    out[n] = 0;
    if (n == 0) {
        wcscpy(out, kFallbackName);
    } else if (IsReservedDeviceName(out, n)) {
        // "CON.txt" would open the console device, not a file: the name gets a '_' before it.
        if (n == kPathSize - 1)
            out[--n] = 0;
        wmemmove(out + 1, out, n + 1);
        out[0] = L'_';
    }
}
