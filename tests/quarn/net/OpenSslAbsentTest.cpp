#include <gtest/gtest.h>

#include <windows.h>

#include <string>

// The probe program copied into a folder of its own, where no TLS library lies.
TEST(OpenSslBinding, WithoutTheLibraryTlsFailsAndNothingIsLoaded) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring folder(self);
    folder.resize(folder.find_last_of(L'\\'));
    std::wstring probe = folder + L"\\tls_probe.exe";
    ASSERT_NE(GetFileAttributesW(probe.c_str()), INVALID_FILE_ATTRIBUTES);
    ASSERT_NE(GetFileAttributesW((folder + L"\\libssl-3-x64.dll").c_str()), INVALID_FILE_ATTRIBUTES)
        << "the build copies the TLS library beside the programs";
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring lonely =
        std::wstring(temp) + L"corvane-no-openssl-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(lonely.c_str(), nullptr);
    std::wstring copy = lonely + L"\\tls_probe.exe";
    ASSERT_TRUE(CopyFileW(probe.c_str(), copy.c_str(), FALSE));
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    std::wstring command = L"\"" + copy + L"\"";
    ASSERT_TRUE(CreateProcessW(copy.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                               lonely.c_str(), &startup, &process));
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
    DWORD code = 99;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    DeleteFileW(copy.c_str());
    RemoveDirectoryW(lonely.c_str());
    EXPECT_EQ(code, 0u);
}
