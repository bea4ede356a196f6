// The uninstaller as Add/Remove Programs starts it, in the install tests' Wine prefix brought
// back to a machine without Corvane, then holding an installation made by hand: "-uninstall
// -quiet" copies itself to the temporary folder, the copy removes the program without the
// wizard, still asking about the data folders.

#include "support/UnixTool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>

namespace {

std::string ScriptPath() {
    const char* source = getenv("CORVANE_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/crm/install/scripts/fresh_uninstall.sh";
}

// Runs the installed program with the switches and answers its windows: pairs of a caption and
// the button to click there.
std::string RunFreshUninstall(const char* switches, std::initializer_list<const char*> answers,
                              int* code) {
    const char* bin = getenv("CORVANE_BIN_DIR");
    std::string prefix = std::string(bin ? bin : ".") + "/../install-prefix";
    std::string output;
    std::string command = "bash " + ShellQuote(ScriptPath()) + " " + ShellQuote(prefix) + " " +
                          ShellQuote(switches);
    for (const char* answer : answers)
        command += " " + ShellQuote(answer);
    *code = RunUnixShell(command + " 2>&1", &output);
    // The helpers write text-mode lines.
    std::string plain;
    for (char c : output) {
        if (c != '\r')
            plain += c;
    }
    return plain;
}

std::string LeftParts(const std::string& output) {
    size_t start = output.find("left:\n");
    return start == std::string::npos ? "<no listing>" : output.substr(start + 6);
}

} // namespace

TEST(UninstallerProcess, AQuietUninstallAsksAboutTheDataAndRemovesTheRest) {
    struct Case {
        const char* answer;
        const char* left;
    } cases[] = {
        // The data root and its maker's folder stay. The uninstaller's copy went at the restart
        // of the prefix's session (the listing starts a new one).
        {"No", "maker's data folder\ndata root\n"},
        {"Delete All", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        int code = -1;
        std::string output = RunFreshUninstall(
            "-uninstall -quiet",
            {"Confirm Delete Data Folders", c.answer, "Uninstall Completed", "Close"}, &code);
        ASSERT_EQ(code, 0) << output;
        EXPECT_NE(output.find("Confirm Delete Data Folders (uninst.exe): Do you want to delete all data "
                              "folders from your computer as well?"),
                  std::string::npos)
            << output;
        EXPECT_NE(
            output.find("Uninstall Completed (uninst.exe): Uninstall is complete. We are sorry to see you go."),
            std::string::npos)
            << output;
        EXPECT_EQ(LeftParts(output), c.left) << output;
    }
}

TEST(UninstallerProcess, TheWizardOfTheCopyDecides) {
    const char* wizard = "Uninstalling Corvane Customer Database v 3.01";
    struct Case {
        const char* name;
        std::initializer_list<const char*> answers;
        const char* left;
    } cases[] = {
        {"nothing",
         {wizard, "Nothing (I do not want to uninstall)", wizard, "Finish"},
         "install folder\nmaker's program folder\nmaker's data folder\ndata root\n"
         "start menu link\nstart menu folder\ndesktop link\nsuite link\nmachine maker key\n"
         "machine uninstall entry\nmachine run value\nuser maker key\nservice\n"},
        {"uninstall without comments",
         {wizard, "Uninstall Corvane", wizard, "&Next >", wizard, "No, I don't want to tell you",
          wizard, "Finish", "Confirm Delete Data Folders", "No", "Uninstall Completed", "Close"},
         "maker's data folder\ndata root\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int code = -1;
        std::string output = RunFreshUninstall("-uninstall", c.answers, &code);
        ASSERT_EQ(code, 0) << output;
        // The wizard is the copy's; the copy goes at the next restart whatever was chosen.
        EXPECT_NE(output.find(std::string(wizard) + " (uninst.exe)"), std::string::npos) << output;
        EXPECT_EQ(LeftParts(output), c.left) << output;
    }
}
