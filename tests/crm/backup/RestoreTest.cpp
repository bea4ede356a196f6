#include "BackupFixture.h"

#include "crm/backup/FolderPicker.h"
#include "crm/backup/RestoreData.h"
#include "crm/backup/ServiceControl.h"
#include "crm/business/BusinessOptions.h"
#include "quarn/files/FileIO.h"
#include "quarn/ui/frame/LFrameBusyScope.h"
#include "support/DialogDriving.h"
#include "support/FaultyFileSystem.h"
#include "support/UnixTool.h"
#include "support/WindowTestSupport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A running service that records its stop and start with what the data root held then.
class RecordingService : public BackgroundServiceControl {
public:
    explicit RecordingService(std::wstring root) : m_root(std::move(root)) {
        SetServiceControl(this);
    }
    ~RecordingService() override { SetServiceControl(nullptr); }
    bool IsRunning() override { return running; }
    bool Stop() override {
        calls.push_back("stop with " + Contact() + (IsFrameBusy() ? ", busy" : ", idle"));
        running = false;
        return true;
    }
    bool Start() override {
        calls.push_back("start with " + Contact());
        running = true;
        return true;
    }
    bool running = true;
    std::vector<std::string> calls;

private:
    std::string Contact() const { return ReadFileBytes(m_root + L"\\Contacts\\1.dat"); }
    std::wstring m_root;
};

// Answers the message box of that title with the button of that caption, keeping its text.
void Answer(const wchar_t* title, const wchar_t* caption, std::wstring* text) {
    std::wstring button = caption;
    WhenWindowShows(title, [button, text](HWND box) {
        if (text)
            *text = StaticTextsOf(box);
        EXPECT_TRUE(ClickButtonWithText(box, button.c_str())) << "no button " << button.c_str();
    });
}

class RestoreTest : public BackupFixture {
protected:
    void SetUp() override {
        BackupFixture::SetUp();
        m_backup = m_other + L"\\Corvane-Backup-2026-03-04";
        FillDataFolder(m_backup, "new");
        m_options = std::make_unique<BusinessOptions>(m_root.c_str());
        m_service = std::make_unique<RecordingService>(m_root);
        // The data root as it is now, for checks that a failed restore kept it.
        m_reference = m_sandbox.Join(L"Reference");
        ASSERT_EQ(RunUnixShell("cp -a " + ShellQuote(UnixPath(m_root)) + " " +
                               ShellQuote(UnixPath(m_reference))),
                  0);
    }
    void TearDown() override {
        m_service.reset();
        m_options.reset();
        BackupFixture::TearDown();
    }
    bool Restore(BusinessOptions& options) {
        Answer(kConfirmRestoreTitle, L"Restore from backup", nullptr);
        return RestoreDataRoot(nullptr, options, m_other.c_str());
    }
    // The data root holds the old data, and nothing was left beside it.
    void ExpectOldDataKept(const char* name) {
        std::string report;
        EXPECT_TRUE(SameTree(m_root, m_reference, "", &report)) << name << "\n" << report;
        EXPECT_EQ(FoldersIn(m_sandbox.Path()),
                  (std::vector<std::wstring>{L"Corvane", L"Elsewhere", L"Reference"}))
            << name;
    }

    std::wstring m_backup;
    std::wstring m_reference;
    ScriptedPicker m_picker;
    std::unique_ptr<RecordingService> m_service;
    std::unique_ptr<BusinessOptions> m_options;
};

} // namespace

TEST_F(RestoreTest, TheBackupReplacesTheDataRootWhileTheServiceIsStopped) {
    std::wstring onlyTwo = m_other + L"\\Two";
    Put(onlyTwo, L"Contacts\\1.dat", "Name=x");
    Put(onlyTwo, L"Leads\\1.dat", "Name=x");
    m_picker.answers = {onlyTwo, m_backup};
    std::wstring pickAgain, done;
    Answer(kPickAgainTitle, L"Pick Folder", &pickAgain);
    Answer(kRestoreDoneTitle, L"OK", &done);
    EXPECT_TRUE(Restore(*m_options));

    EXPECT_NE(pickAgain.find(kPickAgainText), std::wstring::npos)
        << "two names are not more than 3: " << pickAgain;
    EXPECT_NE(done.find(L"The data was restored successfully."), std::wstring::npos) << done;
    EXPECT_EQ(m_picker.titles, (std::vector<std::wstring>{L"Restore Folder Name",
                                                          L"Restore Folder Name"}));
    EXPECT_EQ(m_picker.starts.at(0), m_other);
    std::string report;
    EXPECT_TRUE(SameTree(m_root, m_backup, "SessionData", &report)) << report;
    EXPECT_FALSE(FileExists((m_root + L"\\SessionData\\s1.dat").c_str()))
        << "web sessions are not restored";
    EXPECT_EQ(m_service->calls, (std::vector<std::string>{"stop with Name=old%20contact, busy",
                                                         "start with Name=new%20contact"}));
    EXPECT_EQ(FoldersIn(m_sandbox.Path()), (std::vector<std::wstring>{L"Corvane", L"Elsewhere",
                                                               L"Reference"}))
        << "the set-aside copy is gone";
}

TEST_F(RestoreTest, SourcesThatAreNotABackupAreRefusedBeforeAnythingChanges) {
    std::wstring onlyTwo = m_other + L"\\Two";
    Put(onlyTwo, L"Contacts\\1.dat", "Name=x");
    Put(onlyTwo, L"Leads\\1.dat", "Name=x");
    const struct {
        const char* name;
        std::wstring source;
        const wchar_t* says;
    } cases[] = {
        {"only Contacts and Leads", onlyTwo, kPickAgainText},
        {"the data root", m_root, L"holds the program's own data"},
        {"inside the data root", m_root + L"\\MultiBus\\1", L"holds the program's own data"},
        {"around the data root", m_sandbox.Path(), L"holds the program's own data"},
    };
    for (const auto& c : cases) {
        m_picker.answers = {c.source};
        m_picker.next = 0;
        std::wstring text;
        Answer(kPickAgainTitle, L"No", &text);
        EXPECT_FALSE(Restore(*m_options)) << c.name;
        EXPECT_NE(text.find(c.says), std::wstring::npos) << c.name << ": " << text;
        ExpectOldDataKept(c.name);
        EXPECT_TRUE(m_service->calls.empty()) << c.name;
    }
}

TEST_F(RestoreTest, DontRestoreAndACancelledPickerChangeNothing) {
    Answer(kConfirmRestoreTitle, L"Don't restore", nullptr);
    EXPECT_FALSE(RestoreDataRoot(nullptr, *m_options, m_other.c_str()));
    EXPECT_TRUE(m_picker.titles.empty());
    EXPECT_FALSE(Restore(*m_options)) << "the picker has no answer: cancelled";
    ExpectOldDataKept("cancelled");
    EXPECT_TRUE(m_service->calls.empty());
}

namespace {

// Presses the progress dialog's Cancel when the copy takes its first file, as a user does.
class CancellingFileSystem : public FaultyFileSystem {
public:
    bool Copy(const wchar_t* from, const wchar_t* to, bool failIfExists) override {
        if (HWND progress = FindProcessWindow(L"Restore Files"))
            ClickButton(GetDlgItem(progress, IDCANCEL));
        return FaultyFileSystem::Copy(from, to, failIfExists);
    }
};

} // namespace

TEST_F(RestoreTest, AFailedRestorePutsTheOldDataBackAndSaysSo) {
    const struct {
        const char* name;
        std::function<void(FaultyFileSystem&)> breakIt;
        const wchar_t* says;
        const char* service;
    } cases[] = {
        // Wine renames a folder with an open file, so the hold stands in for Windows' refusal.
        {"the data root cannot be moved", [&](FaultyFileSystem& files) { files.Hold(m_root); },
         kRestoreFailedText, "start with Name=old%20contact"},
        {"a file of the backup cannot be copied",
         [&](FaultyFileSystem& files) {
             files.FailCopiesOf(m_backup + L"\\Leads\\2.dat", ERROR_ACCESS_DENIED);
         },
         L"1 files or folders of the backup could not be copied.",
         "start with Name=old%20contact"},
        {"the user cancels the copy", nullptr, kRestoreFailedText,
         "start with Name=old%20contact"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<FaultyFileSystem> files;
        if (c.breakIt) {
            files = std::make_unique<FaultyFileSystem>();
            c.breakIt(*files);
        } else {
            files = std::make_unique<CancellingFileSystem>();
        }
        m_picker.answers = {m_backup};
        m_picker.next = 0;
        m_service->calls.clear();
        m_service->running = true;
        std::wstring text;
        Answer(kRestoreFailedTitle, L"OK", &text);
        EXPECT_TRUE(Restore(*m_options)) << c.name;
        files.reset();
        EXPECT_NE(text.find(c.says), std::wstring::npos) << c.name << ": " << text;
        ExpectOldDataKept(c.name);
        ASSERT_EQ(m_service->calls.size(), 2u) << c.name;
        EXPECT_EQ(m_service->calls[1], c.service) << c.name;
    }
}

TEST_F(RestoreTest, WhenTheActiveBusinessIsNotInTheBackupThePrimaryBecomesActive) {
    Put(m_root, L"MultiBus\\2\\Misc\\Company.dat", "Name=second");
    BusinessOptions second((m_root + L"\\MultiBus\\2").c_str());
    BusinessOptions first((m_root + L"\\MultiBus\\1").c_str());
    m_picker.answers = {m_backup};
    Answer(kRestoreDoneTitle, L"OK", nullptr);
    EXPECT_TRUE(Restore(second));
    EXPECT_EQ(second.Folder(), m_root);
    EXPECT_FALSE(FileExists((m_root + L"\\MultiBus\\2").c_str())) << "not made again, empty";

    m_picker.next = 0;
    Answer(kRestoreDoneTitle, L"OK", nullptr);
    EXPECT_TRUE(Restore(first));
    EXPECT_EQ(first.Folder(), m_root + L"\\MultiBus\\1") << "a business in the backup stays";
}

namespace {

// The old data cannot be moved back into the data root.
class NoMoveBackFileSystem : public FaultyFileSystem {
public:
    explicit NoMoveBackFileSystem(std::wstring root) : m_root(std::move(root)) {}
    bool Move(const wchar_t* from, const wchar_t* to) override {
        if (_wcsicmp(to, m_root.c_str()) == 0) {
            SetLastError(ERROR_ACCESS_DENIED);
            return false;
        }
        return FaultyFileSystem::Move(from, to);
    }

private:
    std::wstring m_root;
};

} // namespace

TEST_F(RestoreTest, OldDataThatCannotBeMovedBackIsKeptAndNamed) {
    NoMoveBackFileSystem files(m_root);
    files.FailCopiesOf(m_backup + L"\\Leads\\2.dat", ERROR_ACCESS_DENIED);
    m_picker.answers = {m_backup};
    std::wstring text;
    Answer(kRestoreFailedTitle, L"OK", &text);
    EXPECT_TRUE(Restore(*m_options));
    std::vector<std::wstring> beside = FoldersIn(m_sandbox.Path());
    std::wstring aside;
    for (const std::wstring& name : beside)
        if (name != L"Corvane" && name != L"Elsewhere" && name != L"Reference")
            aside = m_sandbox.Join(name.c_str());
    ASSERT_FALSE(aside.empty()) << "the set-aside copy is kept";
    EXPECT_NE(text.find(L"\"" + aside + L"\""), std::wstring::npos) << text;
    std::string report;
    EXPECT_TRUE(SameTree(aside, m_reference, "", &report)) << report;
}
