// Times the installer's extraction: install_payload_bench <payload> [rounds=5]. Each round
// extracts the payload (with this program as "corvane.exe") into fresh folders the installer's
// way (the whole payload checked first, every file under a temporary name, renamed at the end)
// and the bare way (this program copied, each row's bytes read in 4 KiB blocks and written
// straight to its file), and prints min/median/max of both and their ratio.
#include "crm/install/InstallPayload.h"
#include "crm/install/InstallReport.h"
#include "crm/install/PayloadExtraction.h"
#include "quarn/files/DataRoot.h"
#include "quarn/files/FolderTree.h"
#include "quarn/threads/LJobContext.h"

#include "support/BenchFigures.h"
#include "support/HelperArgs.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Folders {
    std::wstring root, install, data;
    explicit Folders(int round) {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        root = std::wstring(temp) + L"install-bench-" + std::to_wstring(GetCurrentProcessId()) +
               L"-" + std::to_wstring(round);
        install = root + L"\\Corvane";
        data = root + L"\\Data";
        for (const std::wstring& folder : {root, install, data})
            CreateDirectoryW(folder.c_str(), nullptr);
        SetDataRootFolder(data.c_str());
    }
    ~Folders() {
        SetDataRootFolder(nullptr);
        ForceDeleteFolderTree(root.c_str());
    }
};

bool BareExtract(const wchar_t* payloadPath, const Folders& folders) {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    if (!CopyFileW(exe, (folders.install + L"\\corvane.exe").c_str(), FALSE))
        return false;
    HANDLE payload = CreateFileW(payloadPath, GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    if (payload == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    GetFileSizeEx(payload, &size);
    uint32_t sizes[kInstallFileCount];
    DWORD done = 0;
    LARGE_INTEGER trailer;
    trailer.QuadPart = size.QuadPart - 4 * kInstallFileCount - 4;
    SetFilePointerEx(payload, trailer, nullptr, FILE_BEGIN);
    ReadFile(payload, sizes, sizeof sizes, &done, nullptr);
    SetFilePointerEx(payload, LARGE_INTEGER{}, nullptr, FILE_BEGIN);
    CreateDirectoryW((folders.data + L"\\Web").c_str(), nullptr);
    char block[4096];
    bool ok = true;
    for (size_t i = 0; i < kInstallFileCount && ok; ++i) {
        if (sizes[i] == 0)
            continue;
        InstallFileRow row = InstallFileAt(i);
        std::wstring target = row.subfolder ? folders.data + L"\\" + row.subfolder + L"\\" + row.name
                                            : folders.install + L"\\" + row.name;
        HANDLE out = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                                 nullptr);
        ok = out != INVALID_HANDLE_VALUE;
        for (uint32_t left = sizes[i]; ok && left > 0;) {
            DWORD want = left < sizeof block ? left : sizeof block, read = 0, written = 0;
            ok = ReadFile(payload, block, want, &read, nullptr) && read > 0 &&
                 WriteFile(out, block, read, &written, nullptr) && written == read;
            left -= read;
        }
        if (out != INVALID_HANDLE_VALUE)
            CloseHandle(out);
    }
    CloseHandle(payload);
    return ok;
}

} // namespace

int main() {
    HelperArgs args;
    if (args.argc < 2)
        return 2;
    int rounds = args.argc > 2 ? _wtoi(args.argv[2]) : 5;
    SetInstallQuiet(true);
    std::vector<double> ours, bare;
    for (int round = 0; round < rounds; ++round) {
        {
            Folders folders(2 * round);
            LPlainJobContext job;
            Clock::time_point start = Clock::now();
            if (!ExtractPayload(args.argv[1], folders.install.c_str(), job))
                return 1;
            ours.push_back(MillisecondsSince(start));
        }
        {
            Folders folders(2 * round + 1);
            Clock::time_point start = Clock::now();
            if (!BareExtract(args.argv[1], folders))
                return 1;
            bare.push_back(MillisecondsSince(start));
        }
        printf("round %d: installer %.1f ms, bare copy %.1f ms\n", round + 1, ours.back(),
               bare.back());
    }
    PrintRounds("installer's extraction", ours, "bare copy", bare);
    return 0;
}
