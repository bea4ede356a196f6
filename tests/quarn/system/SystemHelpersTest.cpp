#include "quarn/system/NetworkHelpers.h"
#include "quarn/net/NetAddress.h"
#include "quarn/system/SystemHelpers.h"
#include "quarn/system/WindowsVersion.h"

#include <gtest/gtest.h>

#include <ws2tcpip.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

TEST(CommandLineOption, TheValueFollowsTheSwitchAndIsEmptyWhenTheSwitchIsLast) {
    wchar_t program[] = L"Corvane.exe", instby[] = L"-instby", rp[] = L"rp", quiet[] = L"-quiet";
    wchar_t* argv[] = {program, instby, rp, quiet, nullptr};
    wchar_t out[260] = L"x";
    GetCommandLineOptionFrom(4, argv, L"-instby", out);
    EXPECT_STREQ(out, L"rp");
    GetCommandLineOptionFrom(4, argv, L"-quiet", out);
    EXPECT_STREQ(out, L"");
    GetCommandLineOptionFrom(4, argv, L"-INSTBY", out);
    EXPECT_STREQ(out, L"");
    // The program path is not an argument.
    GetCommandLineOptionFrom(4, argv, L"Corvane.exe", out);
    EXPECT_STREQ(out, L"");
}

TEST(EnglishLocale, KnownRegionsAreValidAndUnknownOnesAreNot) {
    EXPECT_TRUE(IsValidEnglishLocale(L"GB"));
    EXPECT_TRUE(IsValidEnglishLocale(L"US"));
    EXPECT_FALSE(IsValidEnglishLocale(L"XX"));
    EXPECT_FALSE(IsValidEnglishLocale(L""));
}

TEST(StartProcess, AMissingProgramAnswersZeroAtOnce) {
    DWORD start = GetTickCount();
    EXPECT_EQ(StartProcessAndWaitIdle(L"C:\\no\\such\\program.exe", SW_HIDE), 0);
    EXPECT_LT(GetTickCount() - start, 5000u);
}

TEST(Rounding, HalvesGoAwayFromZero) {
    const struct {
        double in, out;
    } cases[] = {{0.5, 1}, {1.5, 2}, {2.4999, 2}, {-0.5, -1}, {-1.5, -2}, {-2.4999, -2}, {0, 0}};
    for (auto c : cases) {
        EXPECT_EQ(RoundDoubleHalfAwayFromZero(c.in), c.out) << c.in;
        EXPECT_EQ(RoundHalfAwayFromZero(static_cast<float>(c.in)), static_cast<float>(c.out));
    }
}

TEST(PointInRect, LeftAndTopInsideRightAndBottomOutside) {
    RECT rect = {10, 20, 30, 40};
    EXPECT_TRUE(IsPointInRect(10, 20, rect));
    EXPECT_TRUE(IsPointInRect(29, 39, rect));
    EXPECT_FALSE(IsPointInRect(30, 39, rect));
    EXPECT_FALSE(IsPointInRect(29, 40, rect));
    EXPECT_FALSE(IsPointInRect(9, 25, rect));
}

TEST(WindowsVersion, TheVersionTestsAgreeWithTheReportedVersion) {
    unsigned major = 0, minor = 0;
    GetWindowsVersion(&major, &minor);
    EXPECT_GE(major, 6u);
    EXPECT_EQ(IsWindows8OrLater(), major > 6 || (major == 6 && minor > 1));
    EXPECT_TRUE(IsWindowsVersionAtLeast(major, minor));
    EXPECT_FALSE(IsWindowsVersionAtLeast(major + 1, 0));
}

TEST(UninstallSize, IsWrittenAsADword) {
    ASSERT_EQ(WriteUninstallEstimatedSize(HKEY_CURRENT_USER, 12345), ERROR_SUCCESS);
    DWORD value = 0, size = sizeof value, type = 0;
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER,
                           L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Corvane",
                           L"EstimatedSize", RRF_RT_ANY, &type, &value, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(value, 12345u);
    RegDeleteKeyW(HKEY_CURRENT_USER,
                  L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Corvane");
}

TEST(NetworkHelpers, AddressesAreWrittenAsFourDecimals) {
    const unsigned char address[4] = {192, 168, 0, 7};
    wchar_t text[16];
    FormatIPv4Address(address, text);
    EXPECT_STREQ(text, L"192.168.0.7");
}

namespace {

// The IPv4 addresses the host name resolves to, asked by the test itself once the helpers ran.
std::vector<std::wstring> AddressesOfThisHost() {
    WSADATA data;
    EXPECT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
    char name[260] = {};
    std::vector<std::wstring> texts;
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (gethostname(name, sizeof name - 1) == 0 &&
        getaddrinfo(name, nullptr, &hints, &found) == 0) {
        for (addrinfo* item = found; item; item = item->ai_next) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(
                &reinterpret_cast<sockaddr_in*>(item->ai_addr)->sin_addr);
            wchar_t text[16];
            FormatIPv4Address(bytes, text);
            texts.push_back(text);
        }
        freeaddrinfo(found);
    }
    WSACleanup();
    return texts;
}

// The local address is one of the host's, or 0.0.0.0 on a machine where the host name has no
// address (only loopback: seen on a minimal new system).
void ExpectAnAddressOfThisHost(const wchar_t* text) {
    std::vector<std::wstring> addresses = AddressesOfThisHost();
    if (addresses.empty()) {
        EXPECT_STREQ(text, L"0.0.0.0");
        return;
    }
    EXPECT_NE(std::find(addresses.begin(), addresses.end(), std::wstring(text)), addresses.end())
        << "got " << std::string(text, text + wcslen(text));
    uint8_t address[4] = {};
    ASSERT_TRUE(GetPreferredLocalIPv4Address(address));
    wchar_t preferred[16];
    FormatIPv4Address(address, preferred);
    EXPECT_STREQ(text, preferred);
}

} // namespace

// Each case runs in a process of its own, so the helper called first finds Winsock not started.
TEST(NetworkHelpers, HostNameAndLocalAddressNeedNoSocketsSetUpByTheCaller) {
    wchar_t name[260];
    ASSERT_TRUE(GetHostNameWide(name));
    EXPECT_NE(name[0], 0);
    wchar_t text[16];
    GetLocalIPv4Text(text);
    ExpectAnAddressOfThisHost(text);
}

TEST(NetworkHelpers, TheLocalAddressAskedFirstNeedsNoSocketsSetUpByTheCaller) {
    wchar_t text[16];
    GetLocalIPv4Text(text);
    ExpectAnAddressOfThisHost(text);
}

TEST(SecurityDescriptorParts, AreFreedAndCleared) {
    LSecurityDescriptorParts parts;
    parts.descriptor = HeapAlloc(GetProcessHeap(), 0, 64);
    parts.extra = HeapAlloc(GetProcessHeap(), 0, 16);
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    ASSERT_TRUE(AllocateAndInitializeSid(&nt, 1, SECURITY_AUTHENTICATED_USER_RID, 0, 0, 0, 0, 0, 0,
                                         0, &parts.sid));
    parts.acl = static_cast<PACL>(LocalAlloc(LPTR, 64));
    FreeSecurityDescriptorParts(&parts);
    EXPECT_EQ(parts.descriptor, nullptr);
    EXPECT_EQ(parts.extra, nullptr);
    EXPECT_EQ(parts.sid, nullptr);
    EXPECT_EQ(parts.acl, nullptr);
}
