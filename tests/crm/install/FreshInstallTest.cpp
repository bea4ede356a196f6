// The installer as a user's machine runs it: the build's Corvane.exe with its payload, quiet
// (LQUIET), in a Wine prefix of the install tests' own (scripts/install_prefix.sh), checked with
// the files on disk, "wine reg query" and Wine's own "uninstaller --list".

#include "crm/install/InstallPayload.h"
#include "quarn/system/ShellLink.h"
#include "quarn/threads/LJobContext.h"
#include "support/AsciiText.h"
#include "support/TestFolder.h"
#include "support/UnixTool.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

std::string Env(const char* name, const char* fallback) {
    const char* value = getenv(name);
    return value ? value : fallback;
}

std::string Script() {
    return "bash " +
           ShellQuote(Env("CORVANE_SOURCE_DIR", ".") + "/tests/crm/install/scripts/install_prefix.sh");
}

std::string BinDir() {
    return Env("CORVANE_BIN_DIR", ".");
}

// A Unix path as this process (in another prefix) opens it, through Wine's Z: drive.
std::wstring ThroughZ(const std::string& unixPath) {
    std::wstring path = L"Z:";
    for (char c : unixPath)
        path += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    return path;
}

// The value of "    Name    REG_SZ    Value" in reg.exe's output; "<missing>" when absent.
std::string RegValue(const std::string& output, const std::string& name) {
    std::string key = "    " + name + "    ";
    size_t at = output.find(key);
    if (at == std::string::npos)
        return "<missing>";
    size_t type = at + key.size();
    size_t value = output.find("    ", type);
    size_t end = output.find_first_of("\r\n", value);
    return output.substr(value + 4, end - value - 4);
}

class FreshInstall : public ::testing::Test {
protected:
    void SetUp() override {
        m_prefix = BinDir() + "/../install-prefix";
        std::string output;
        ASSERT_EQ(RunUnixShell(Script() + " prepare " + ShellQuote(m_prefix), &output), 0)
            << output;
        m_drive = m_prefix + "/drive_c";
    }

    // "wine ARGS" in the test prefix; the exit code, with the output in *output.
    int Wine(const std::string& arguments, std::string* output, const std::string& env = "") {
        return RunUnixShell(env + Script() + " run " + ShellQuote(m_prefix) + " " + arguments,
                            output);
    }
    // "wine Corvane.exe -installer <setup> -instdata <payload>", both paths through Z:, which
    // every prefix has.
    std::string InstallerArguments(const std::string& payload) {
        return ShellQuote(BinDir() + "/Corvane.exe") + " -installer " +
               ShellQuote(Narrow(ThroughZ(BinDir() + "/Corvane.exe"))) + " -instdata " +
               ShellQuote(Narrow(ThroughZ(payload)));
    }
    int QuietInstall(const std::string& payload, std::string* output,
                     const std::string& extra = "") {
        return Wine(InstallerArguments(payload) + extra, output, "LQUIET=1 ");
    }
    std::string LogText() {
        std::string output;
        RunUnixShell("cat " + ShellQuote(m_drive) +
                         "/ProgramData/Vantor\\ Software/Corvane/Logs/*.txt",
                     &output);
        return output;
    }
    std::string RegQuery(const std::string& key) {
        std::string output;
        Wine("reg query " + ShellQuote(key), &output);
        return output;
    }

    std::string m_prefix;
    std::string m_drive;
};

const char kUninstallKey[] = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Corvane";
const std::string kInstallFolder = "/Program Files/Vantor Software/Corvane";
const std::string kWebFolder = "/ProgramData/Vantor Software/Corvane/Web";

} // namespace

TEST_F(FreshInstall, AQuietInstallPutsEveryFileInPlaceAndRegistersTheProgram) {
    std::string payload = BinDir() + "/Corvane.instdata";
    std::string output;
    ASSERT_EQ(QuietInstall(payload, &output), 0) << output << LogText();

    // Every row the payload holds, byte for byte, and the program itself.
    HANDLE file = CreateFileW(ThroughZ(payload).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    PayloadLayout layout;
    LPlainJobContext job;
    ASSERT_EQ(CheckPayload(file, &layout, job), PayloadCheck::Good);
    CloseHandle(file);
    int rows = 0;
    for (size_t i = 0; i < kInstallFileCount; ++i) {
        if (layout.sizes[i] == 0)
            continue;
        InstallFileRow row = InstallFileAt(i);
        std::string name(row.name, row.name + wcslen(row.name));
        std::string source = row.subfolder
                                 ? Env("CORVANE_SOURCE_DIR", ".") + "/crm/web/files/" + name
                                 : BinDir() + "/" + name;
        std::string target = m_drive + (row.subfolder ? kWebFolder : kInstallFolder) + "/" + name;
        EXPECT_EQ(ReadFileBytes(ThroughZ(target)), ReadFileBytes(ThroughZ(source))) << name;
        ++rows;
    }
    EXPECT_GE(rows, 28);
    std::string exe = m_drive + kInstallFolder + "/corvane.exe";
    EXPECT_EQ(FileHashAndSize(ThroughZ(exe)), FileHashAndSize(ThroughZ(BinDir() + "/Corvane.exe")));
    std::string parts;
    RunUnixShell("find " + ShellQuote(m_drive) + " -name '*.part'", &parts);
    EXPECT_EQ(parts, "");

    // The Add/Remove Programs entry, as Wine's own uninstaller lists it.
    std::string entry = RegQuery(kUninstallKey);
    const std::string installed = "C:\\Program Files\\Vantor Software\\Corvane";
    struct Value {
        const char* name;
        std::string expected;
    } values[] = {
        {"DisplayName", "Corvane Customer Database"},
        {"Publisher", "Vantor Software"},
        {"UninstallString", "\"" + installed + "\\corvane.exe\" -uninstall"},
        {"DisplayIcon", installed + "\\corvane.exe"},
        {"Version", "3.01"},
        {"DisplayVersion", "3.01"},
        {"VersionMajor", "3"},
        {"VersionMinor", "01"},
        {"InstallLocation", installed},
    };
    for (const Value& value : values)
        EXPECT_EQ(RegValue(entry, value.name), value.expected) << value.name << "\n" << entry;
    EXPECT_NE(RegValue(entry, "URLInfoAbout").find("/crm/support.html"), std::string::npos);
    EXPECT_NE(RegValue(entry, "URLUpdateInfo").find("/crm/index.html"), std::string::npos);
    // The size of both trees in KiB: more than the program alone.
    std::string size = RegValue(entry, "EstimatedSize");
    WIN32_FILE_ATTRIBUTE_DATA program = {};
    ASSERT_TRUE(GetFileAttributesExW(ThroughZ(BinDir() + "/Corvane.exe").c_str(),
                                     GetFileExInfoStandard, &program));
    EXPECT_GT(strtoul(size.c_str() + size.find("0x"), nullptr, 16), program.nFileSizeLow / 1024)
        << entry;
    std::string listed;
    Wine("uninstaller --list", &listed);
    EXPECT_NE(listed.find("Corvane Customer Database"), std::string::npos) << listed;

    // The shortcuts of all users point to the installed program.
    for (const char* link : {"/users/Public/Desktop/Corvane Customer Database.lnk",
                             "/users/Public/Desktop/Vantor Suite.lnk",
                             "/ProgramData/Microsoft/Windows/Start Menu/Programs/"
                             "Corvane Customer Database.lnk"}) {
        wchar_t target[MAX_PATH] = {};
        EXPECT_TRUE(GetShellLinkTarget(ThroughZ(m_drive + link).c_str(), target, MAX_PATH))
            << link;
        EXPECT_EQ(Narrow(target), installed + "\\corvane.exe") << link;
    }

    // The service runs the installed program.
    std::string service = RegQuery("HKLM\\System\\CurrentControlSet\\Services\\CorvaneService");
    EXPECT_EQ(RegValue(service, "ImagePath"), "\"" + installed + "\\corvane.exe\" -service")
        << service;
    std::string settings = RegQuery("HKLM\\Software\\Vantor Software\\Corvane\\Settings");
    EXPECT_EQ(RegValue(settings, "InstallerPath"), installed) << settings;
    EXPECT_EQ(RegValue(settings, "CurrentVersion"), "3.01");
    EXPECT_EQ(RegValue(settings, "InstalledByAdmin"), "1");
    EXPECT_EQ(RegValue(settings, "InstallerName"), "corvane");

    // A second run of the same setup, over a recorded earlier version, by another source: the
    // installer bookkeeping stays as it was, the old version and the source are recorded.
    const std::string software = "HKLM\\Software\\Vantor Software\\Corvane\\Software";
    const std::string settingsKey = "HKLM\\Software\\Vantor Software\\Corvane\\Settings";
    EXPECT_EQ(RegValue(RegQuery(software), "InstalledBy"), "<missing>");
    for (std::string add : {"reg add " + ShellQuote(software) +
                                " /v PreviousInstaller /d 'C:\\Setups\\corvanesetup_v3.00.exe' /f",
                            "reg add " + ShellQuote(settingsKey) + " /v CurrentVersion /d 3.00 /f"})
        ASSERT_EQ(Wine(add, &output), 0) << output;
    std::string before = RegQuery(software);
    EXPECT_EQ(RegValue(before, "Installer"), installed + "\\corvanesetup_v3.01.exe");
    ASSERT_EQ(QuietInstall(payload, &output, " -instby rp"), 0) << output << LogText();
    std::string after = RegQuery(software);
    EXPECT_EQ(RegValue(after, "Installer"), RegValue(before, "Installer"));
    EXPECT_EQ(RegValue(after, "PreviousInstaller"), "C:\\Setups\\corvanesetup_v3.00.exe");
    EXPECT_EQ(RegValue(after, "InstalledBy"), "rp");
    settings = RegQuery(settingsKey);
    EXPECT_EQ(RegValue(settings, "PreviousVersion"), "3.00") << settings;
    EXPECT_EQ(RegValue(settings, "CurrentVersion"), "3.01");
}

TEST_F(FreshInstall, ADamagedPayloadWritesNothingAndExitsWithOne) {
    std::string good = ReadFileBytes(ThroughZ(BinDir() + "/Corvane.instdata"));
    ASSERT_GT(good.size(), 1000u);
    std::string changed = good;
    changed[500] = static_cast<char>(changed[500] ^ 0x01);
    std::string shortened = good;
    shortened.erase(500, 1);
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {{"one byte changed", changed}, {"shorter than its table", shortened}};
    TestFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring payload = folder.Join(L"damaged.instdata");
        WriteFileBytes(payload, c.bytes);
        std::string output;
        EXPECT_EQ(QuietInstall(UnixPath(payload), &output), 1) << output;

        std::string written;
        RunUnixShell("find " + ShellQuote(m_drive + "/Program Files/Vantor Software") + " " +
                         ShellQuote(m_drive + kWebFolder) + " -type f 2>/dev/null",
                     &written);
        EXPECT_EQ(written.find("Program Files"), std::string::npos) << written;
        EXPECT_EQ(written.find("/Web/"), std::string::npos) << written;
        EXPECT_NE(LogText().find("Install Error: Installation file corrupt."), std::string::npos)
            << LogText();
        EXPECT_EQ(RegValue(RegQuery(kUninstallKey), "DisplayName"), "<missing>");
        std::string settings = RegQuery("HKLM\\Software\\Vantor Software\\Corvane\\Settings");
        EXPECT_EQ(RegValue(settings, "InstallerPath"), "<missing>");
    }
}

TEST_F(FreshInstall, TheWizardInstallsAndStartsTheInstalledProgram) {
    // A helper in the same prefix clicks through the wizard as a user would and ends the
    // program the installer starts; it notes the steps it reached in a file.
    std::string steps = m_prefix + ".steps";
    RunUnixShell("rm -f " + ShellQuote(steps));
    std::string driver = Script() + " run " + ShellQuote(m_prefix) + " " +
                         ShellQuote(BinDir() + "/setup_wizard_driver.exe") + " " +
                         ShellQuote(Narrow(ThroughZ(steps))) + " 60000";
    std::string installer = Script() + " run " + ShellQuote(m_prefix) + " " +
                            InstallerArguments(BinDir() + "/Corvane.instdata");
    std::string output;
    RunUnixShell("(unset LQUIET; " + driver + " & d=$!; " + installer +
                     "; echo \"installer=$?\"; wait $d; echo \"driver=$?\")",
                 &output);
    EXPECT_EQ(ReadFileBytes(ThroughZ(steps)), "wizard\nfinished\nstarted\n") << output;
    RunUnixShell("rm -f " + ShellQuote(steps));
    EXPECT_NE(output.find("installer=0"), std::string::npos) << output << LogText();
    EXPECT_NE(output.find("driver=0"), std::string::npos) << output;
    EXPECT_NE(ReadFileBytes(ThroughZ(m_drive + kInstallFolder + "/corvane.exe")), "<missing>");
    EXPECT_NE(LogText().find("Install: Corvane installed in C:\\Program Files\\Vantor Software\\Corvane"),
              std::string::npos)
        << LogText();
}

TEST_F(FreshInstall, TheUninstallerRemovesWhatTheInstallerWrote) {
    std::string output;
    ASSERT_EQ(QuietInstall(BinDir() + "/Corvane.instdata", &output), 0) << output << LogText();
    std::string exe = m_drive + kInstallFolder + "/corvane.exe";
    ASSERT_EQ(Wine(ShellQuote(exe) + " -uninstall -quiet", &output), 0) << output;
    // A quiet uninstall still asks about the data and says when it is done.
    EXPECT_EQ(Wine(ShellQuote(BinDir() + "/answer_boxes.exe") +
                       " 'Confirm Delete Data Folders' No 'Uninstall Completed' Close",
                   &output),
              0)
        << output;
    RunUnixShell("WINEPREFIX=" + ShellQuote(m_prefix) + " wineserver -w");

    std::string left;
    RunUnixShell("(cd " + ShellQuote(m_drive) +
                     " && ls -d 'Program Files/Vantor Software/Corvane' "
                     "'users/Public/Desktop/Corvane Customer Database.lnk' "
                     "'users/Public/Desktop/Vantor Suite.lnk' "
                     "'ProgramData/Microsoft/Windows/Start Menu/Programs/"
                     "Corvane Customer Database.lnk' 2>/dev/null)",
                 &left);
    EXPECT_EQ(left, "");
    EXPECT_EQ(RegValue(RegQuery(kUninstallKey), "DisplayName"), "<missing>");
    EXPECT_EQ(RegValue(RegQuery("HKLM\\System\\CurrentControlSet\\Services\\CorvaneService"),
                       "ImagePath"),
              "<missing>");
    // "No" keeps the data root with the web files the installer put there.
    EXPECT_NE(ReadFileBytes(ThroughZ(m_drive + kWebFolder + "/s.css")), "<missing>");
}
