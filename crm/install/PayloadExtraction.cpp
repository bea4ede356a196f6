#include "crm/install/PayloadExtraction.h"

#include "crm/install/InstallPayload.h"
#include "crm/install/InstallReport.h"
#include "crm/install/PendingFiles.h"

#include "quarn/base/TextConvert.h"
#include "quarn/files/DataRoot.h"
#include "quarn/files/FileRetry.h"
#include "quarn/files/LFileSystem.h"
#include "quarn/files/LPaths.h"
#include "quarn/threads/LJobContext.h"

#include <cwchar>
#include <string>
#include <vector>

const wchar_t kPayloadCorruptText[] =
    L"Installation file corrupt.\n\nA checksum error was detected in your install file, please "
    L"redownload file and install again.";

namespace {

const wchar_t kFileInUseText[] =
    L"Please check you have exited any previous running instances of Corvane Customer Database "
    L"and any other programs that might be using the file \"%s\". Then run the installer "
    L"again.\r\n\r\nInstallation cannot be completed because the file is currently being used.";
const wchar_t kFileNotWritableText[] =
    L"Installation cannot be completed because the file \"%s\" cannot be written to.";
const wchar_t kPayloadUnreadableText[] =
    L"Installation cannot be completed because the install file \"%s\" cannot be read.";

// The payload's files go in blocks of 4 KiB; the program itself, twenty times the payload's
// size, in larger ones (measured: 4 KiB blocks made its copy most of the extraction's time).
constexpr DWORD kPayloadBlock = 4096;
constexpr DWORD kProgramBlock = 256 * 1024;

// One file to write: its target and where its bytes come from.
struct PlannedFile {
    std::wstring target;
    HANDLE source;  // the payload, or the running executable
    uint32_t size;
    bool fromPayload;
};

void ReportFileError(DWORD error, const std::wstring& target) {
    ReportInstallFileError(error == ERROR_SHARING_VIOLATION ? kFileInUseText
                                                            : kFileNotWritableText,
                           target.c_str(), kInstallErrorCaption);
}

// An existing target can be replaced: nobody holds it open and it may be written.
bool CheckTargetWritable(const std::wstring& target) {
    if (GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES)
        return true;
    LFileHandle file(CreateFileRetry(target.c_str(), GENERIC_WRITE, 0, OPEN_EXISTING, 1000));
    if (file.IsOpen())
        return true;
    ReportFileError(GetLastError(), target);
    return false;
}

// size bytes from the source's current position into a new file; the bytes are subtracted
// from *sum. False with the error reported.
bool WriteFileFromSource(const PlannedFile& file, const std::wstring& temporary, uint32_t* sum,
                         LJobContext& job) {
    LFileSystem& files = FileSystem();
    LFileHandle out(CreateFileRetry(temporary.c_str(), GENERIC_WRITE, 0, CREATE_ALWAYS, 1000));
    if (!out.IsOpen()) {
        ReportFileError(GetLastError(), file.target);
        return false;
    }
    DWORD blockSize = file.fromPayload ? kPayloadBlock : kProgramBlock;
    std::vector<unsigned char> block(blockSize);
    for (uint32_t left = file.size; left > 0;) {
        if (job.IsCancelled())
            return false;
        DWORD want = left < blockSize ? left : blockSize;
        DWORD read = 0, written = 0;
        if (!files.Read(file.source, block.data(), want, &read) || read == 0) {
            // The payload was checked whole, so it changed since; the program is copied as
            // long as it said it was.
            if (file.fromPayload)
                ReportInstallError(kPayloadCorruptText, kInstallErrorCaption,
                                   InstallBoxKind::TaskModalBox);
            else
                ReportFileError(ERROR_HANDLE_EOF, file.target);
            return false;
        }
        for (DWORD i = 0; i < read; ++i)
            *sum -= block[i];
        if (!files.Write(out.Get(), block.data(), read, &written) || written != read) {
            ReportFileError(GetLastError(), file.target);
            return false;
        }
        left -= read;
    }
    if (!FlushFileBuffers(out.Get()) || !out.Close()) {
        ReportFileError(GetLastError(), file.target);
        return false;
    }
    return true;
}

// The target of a table row; its data-root folder is made when missing. Empty when the path
// does not fit.
std::wstring RowTarget(const InstallFileRow& row, const wchar_t* installFolder) {
    wchar_t folder[kPathSize], path[kPathSize];
    if (row.subfolder)
        GetDataSubFolder(folder, row.subfolder);
    else
        CopyStringW(installFolder, folder, kPathSize);
    JoinPath(path, folder, row.name, L"");
    return path;
}

bool OpenRunningExecutable(LFileHandle* exe, uint32_t* size, wchar_t* path) {
    DWORD length = GetModuleFileNameW(nullptr, path, kPathSize);
    if (length == 0 || length >= kPathSize)
        return false;
    exe->Reset(OpenFileForReading(path, 2000));
    int64_t bytes = 0;
    if (!exe->IsOpen() || !FileSystem().GetSize(exe->Get(), &bytes) || bytes > UINT32_MAX)
        return false;
    *size = static_cast<uint32_t>(bytes);
    return true;
}

// Opens and checks the payload; false with the failure reported.
bool OpenCheckedPayload(const wchar_t* payloadPath, LFileHandle* payload, PayloadLayout* layout,
                        LJobContext& job) {
    if (!payloadPath || !payloadPath[0]) {
        ReportInstallError(L"Installation cannot be completed because no install file was given.",
                           kInstallErrorCaption, InstallBoxKind::ErrorBox);
        return false;
    }
    payload->Reset(CreateFileRetry(payloadPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   OPEN_EXISTING, 2000));
    PayloadCheck check = payload->IsOpen() ? CheckPayload(payload->Get(), layout, job)
                                           : PayloadCheck::Unreadable;
    switch (check) {
    case PayloadCheck::Good:
        return FileSystem().Seek(payload->Get(), 0, FILE_BEGIN, nullptr);
    case PayloadCheck::Cancelled:
        return false;
    case PayloadCheck::Unreadable:
        ReportInstallFileError(kPayloadUnreadableText, payloadPath, kInstallErrorCaption);
        return false;
    case PayloadCheck::LengthMismatch:
    case PayloadCheck::ChecksumMismatch:
        break;
    }
    ReportInstallError(kPayloadCorruptText, kInstallErrorCaption, InstallBoxKind::TaskModalBox);
    return false;
}

} // namespace

bool ExtractPayload(const wchar_t* payloadPath, const wchar_t* installFolder, LJobContext& job) {
    LFileHandle payload;
    PayloadLayout layout;
    if (!OpenCheckedPayload(payloadPath, &payload, &layout, job))
        return false;

    std::vector<PlannedFile> plan;
    LFileHandle exe;
    uint32_t exeSize = 0;
    wchar_t exePath[kPathSize], installedExe[kPathSize];
    JoinPath(installedExe, installFolder, L"corvane.exe", L"");
    if (!OpenRunningExecutable(&exe, &exeSize, exePath)) {
        ReportInstallFileError(kFileNotWritableText, installedExe, kInstallErrorCaption);
        return false;
    }
    // A repair started from the installed copy itself has nothing to copy.
    if (_wcsicmp(exePath, installedExe) != 0)
        plan.push_back({installedExe, exe.Get(), exeSize, false});
    for (size_t i = 0; i < kInstallFileCount; ++i) {
        if (layout.sizes[i] == 0)
            continue;
        std::wstring target = RowTarget(InstallFileAt(i), installFolder);
        plan.push_back({target, payload.Get(), layout.sizes[i], true});
    }
    for (const PlannedFile& file : plan) {
        if (!CheckTargetWritable(file.target))
            return false;
    }

    LPendingFiles pending;
    uint32_t payloadSum = layout.checksum;
    for (const PlannedFile& file : plan) {
        uint32_t exeSum = 0; // the program carries no byte sum of its own
        uint32_t* sum = file.fromPayload ? &payloadSum : &exeSum;
        if (!WriteFileFromSource(file, pending.Add(file.target), sum, job))
            return false;
    }
    // The payload is shared for writing: what was copied must still be what was checked.
    if (payloadSum != 0) {
        ReportInstallError(kPayloadCorruptText, kInstallErrorCaption, InstallBoxKind::TaskModalBox);
        return false;
    }
    std::wstring failed;
    if (!pending.Commit(&failed)) {
        ReportFileError(GetLastError(), failed);
        return false;
    }
    return true;
}
