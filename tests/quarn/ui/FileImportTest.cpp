// Importing the items of the shell's open dialog, with fake shell items and streams in place of
// phones and cloud places; the filter parser; the PDF save question.

#include "support/FaultyFileSystem.h"
#include "support/TestFolder.h"
#include "support/WindowTestSupport.h"

#include "quarn/base/LStringList.h"
#include "quarn/ui/dialogs/FileDialogs.h"
#include "quarn/ui/dialogs/FileImport.h"
#include "quarn/ui/dialogs/FileOpenDialog.h"

#include <gtest/gtest.h>
#include <shlguid.h>

#include <string>
#include <vector>

namespace {

// A stream of bytes with a name, reporting a size that may differ from what it holds.
class FakeStream : public IStream {
public:
    FakeStream(std::wstring name, std::string bytes, ULONGLONG reported)
        : m_name(std::move(name)), m_bytes(std::move(bytes)), m_reported(reported) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (riid == IID_IUnknown || riid == IID_IStream || riid == IID_ISequentialStream) {
            *out = this;
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_refs; }
    HRESULT STDMETHODCALLTYPE Read(void* out, ULONG n, ULONG* got) override {
        if (failAt && m_position >= failAt)
            return STG_E_READFAULT;
        ULONG left = ULONG(m_bytes.size() - m_position);
        ULONG count = n < left ? n : left;
        memcpy(out, m_bytes.data() + m_position, count);
        m_position += count;
        *got = count;
        return count < n ? S_FALSE : S_OK;
    }
    HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*,
                                     ULARGE_INTEGER*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) override {
        *stat = {};
        stat->cbSize.QuadPart = m_reported;
        if (!(flags & STATFLAG_NONAME)) {
            size_t bytes = (m_name.size() + 1) * sizeof(wchar_t);
            stat->pwcsName = static_cast<wchar_t*>(CoTaskMemAlloc(bytes));
            memcpy(stat->pwcsName, m_name.c_str(), bytes);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }

    size_t failAt = 0;

private:
    std::wstring m_name;
    std::string m_bytes;
    ULONGLONG m_reported;
    size_t m_position = 0;
    ULONG m_refs = 1;
};

// A shell item that is either a file on disk or a stream only.
class FakeItem : public IShellItem {
public:
    explicit FakeItem(std::wstring path) : m_path(std::move(path)) {}
    explicit FakeItem(FakeStream* stream) : m_stream(stream) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (riid == IID_IUnknown || riid == IID_IShellItem) {
            *out = this;
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_refs; }
    HRESULT STDMETHODCALLTYPE BindToHandler(IBindCtx*, REFGUID handler, REFIID riid,
                                            void** out) override {
        if (!m_stream || handler != BHID_Stream)
            return E_NOTIMPL;
        return m_stream->QueryInterface(riid, out);
    }
    HRESULT STDMETHODCALLTYPE GetParent(IShellItem**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDisplayName(SIGDN kind, LPWSTR* name) override {
        if (kind != SIGDN_FILESYSPATH || m_path.empty())
            return E_FAIL;
        size_t bytes = (m_path.size() + 1) * sizeof(wchar_t);
        *name = static_cast<wchar_t*>(CoTaskMemAlloc(bytes));
        memcpy(*name, m_path.c_str(), bytes);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetAttributes(SFGAOF mask, SFGAOF* attributes) override {
        *attributes = (m_stream ? SFGAO_STREAM : SFGAO_FILESYSTEM | SFGAO_STREAM) & mask;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Compare(IShellItem*, SICHINTF, int*) override { return E_NOTIMPL; }

private:
    std::wstring m_path;
    FakeStream* m_stream = nullptr;
    ULONG m_refs = 1;
};

// Cancels at the Nth cancellation test; keeps the progress and status it is given.
class CancelAtJob : public LPlainJobContext {
public:
    bool IsCancelled() override { return cancelAt && ++tests >= cancelAt; }
    void SetProgress(double fraction) override { fractions.push_back(fraction); }
    void SetStatus(const wchar_t* text, int line) override {
        if (line == 0)
            statuses.push_back(text);
    }
    int cancelAt = 0;
    int tests = 0;
    std::vector<double> fractions;
    std::vector<std::wstring> statuses;
};

struct Import {
    explicit Import(std::vector<IShellItem*> chosen) : items(std::move(chosen)) {
        job.items = items.data();
        job.count = items.size();
        job.results = &results;
        wcscpy(job.tempFolder, folder.Join(L"Temp").c_str());
        job.totalBytes = SumStreamItemSizes(job.items, job.count);
    }
    int FilesInImportFolder() {
        int n = 0;
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((std::wstring(job.importFolder) + L"\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return 0;
        do
            n += !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
        while (FindNextFileW(search, &found));
        FindClose(search);
        return n;
    }
    std::wstring Folder(size_t i) {
        wchar_t out[kPathSize];
        return GetDirectoryPart(out, results.Item(i));
    }
    std::wstring Name(size_t i) {
        wchar_t out[kPathSize];
        return GetFileNamePart(out, results.Item(i));
    }

    TestFolder folder;
    std::vector<IShellItem*> items;
    LStringList results;
    LFileImportJob job;
};

std::string Bytes(size_t n, char seed) {
    std::string bytes(n, 0);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = char(seed + i % 61);
    return bytes;
}

} // namespace

TEST(FileImport, FilesOnDiskAsTheyAreStreamsCopiedIntoAFolderOfTheirOwn) {
    FakeStream photo(L"IMG_0001.jpg", Bytes(20000, 'a'), 20000);
    FakeStream notes(L"notes.txt", "call back on Monday", 19);
    FakeItem disk(L"C:\\Users\\jane\\Documents\\accounts.csv");
    FakeItem phone(&photo), cloud(&notes);
    Import import({&disk, &phone, &cloud});
    EXPECT_EQ(import.job.totalBytes, 20019u);
    CancelAtJob job;
    ASSERT_EQ(RunFileImport(import.job, job), 0);
    ASSERT_EQ(import.results.Count(), 3u);
    EXPECT_STREQ(import.results.Item(0), L"C:\\Users\\jane\\Documents\\accounts.csv");
    EXPECT_EQ(import.Name(1), L"IMG_0001.jpg");
    EXPECT_EQ(import.Name(2), L"notes.txt");
    EXPECT_EQ(import.Folder(1), import.job.importFolder);
    EXPECT_EQ(import.Folder(2), import.job.importFolder);
    // The folder of its own sits in the temporary folder.
    wchar_t parent[kPathSize];
    EXPECT_EQ(std::wstring(GetDirectoryPart(parent, import.job.importFolder)),
              import.folder.Join(L"Temp"));
    EXPECT_EQ(ReadFileBytes(import.results.Item(1)), Bytes(20000, 'a'));
    EXPECT_EQ(ReadFileBytes(import.results.Item(2)), "call back on Monday");
    ASSERT_FALSE(job.fractions.empty());
    EXPECT_DOUBLE_EQ(job.fractions.back(), 1.0);
    EXPECT_EQ(job.statuses.at(0), L"Importing: IMG_0001.jpg");
}

TEST(FileImport, CancellingDuringACopyEndsWithOneAndLeavesNoPartialFile) {
    FakeStream big(L"video.mp4", Bytes(100000, 'v'), 100000);
    FakeItem phone(&big);
    Import import({&phone});
    CancelAtJob job;
    job.cancelAt = 4; // the first test is before the item, then one after each block
    EXPECT_EQ(RunFileImport(import.job, job), 1);
    EXPECT_EQ(import.results.Count(), 0u);
    EXPECT_EQ(import.FilesInImportFolder(), 0);
}

TEST(FileImport, ANameWithParentStepsStaysInsideItsFolder) {
    FakeStream sneaky(L"..\\..\\evil.txt", "x", 1);
    FakeStream drive(L"C:autoexec.bat", "y", 1);
    FakeItem first(&sneaky), second(&drive);
    Import import({&first, &second});
    CancelAtJob job;
    ASSERT_EQ(RunFileImport(import.job, job), 0);
    ASSERT_EQ(import.results.Count(), 2u);
    EXPECT_EQ(import.Folder(0), import.job.importFolder);
    EXPECT_EQ(import.Name(0), L"evil.txt");
    EXPECT_EQ(import.Name(1), L"autoexec.bat");
    EXPECT_EQ(GetFileAttributesW(import.folder.Join(L"evil.txt").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(FileImport, TwoStreamsOfOneNameBothArriveWithoutOverwriting) {
    FakeStream a(L"photo.jpg", "first", 5), b(L"photo.jpg", "second", 6);
    FakeItem first(&a), second(&b);
    Import import({&first, &second});
    CancelAtJob job;
    ASSERT_EQ(RunFileImport(import.job, job), 0);
    ASSERT_EQ(import.results.Count(), 2u);
    EXPECT_EQ(import.Name(1), L"photo (2).jpg");
    EXPECT_EQ(ReadFileBytes(import.results.Item(0)), "first");
    EXPECT_EQ(ReadFileBytes(import.results.Item(1)), "second");
}

TEST(FileImport, AShortOrFailedCopyIsLeftOutAndLeavesNoFile) {
    FakeStream shorter(L"short.pdf", Bytes(9000, 's'), 50000); // ends before its size
    FakeStream broken(L"broken.pdf", Bytes(30000, 'b'), 30000);
    broken.failAt = 16384;
    FakeStream good(L"good.pdf", "ok", 2);
    FakeItem first(&shorter), second(&broken), third(&good);
    Import import({&first, &second, &third});
    CancelAtJob job;
    ASSERT_EQ(RunFileImport(import.job, job), 0);
    ASSERT_EQ(import.results.Count(), 1u);
    EXPECT_EQ(import.Name(0), L"good.pdf");
    EXPECT_EQ(import.FilesInImportFolder(), 1);
}

TEST(FileImport, AFailedWriteLeavesNoPartialFile) {
    FakeStream data(L"contacts.vcf", Bytes(30000, 'c'), 30000);
    FakeItem item(&data);
    Import import({&item});
    FaultyFileSystem disk;
    disk.failWriteNumber = 2;
    CancelAtJob job;
    ASSERT_EQ(RunFileImport(import.job, job), 0);
    EXPECT_EQ(import.results.Count(), 0u);
    EXPECT_EQ(import.FilesInImportFolder(), 0);
}

TEST(FileImport, ReportedNamesBecomeBareFileNames) {
    const struct {
        const wchar_t* reported;
        const wchar_t* name;
    } cases[] = {
        {L"report.pdf", L"report.pdf"},
        {L"a/b/c.txt", L"c.txt"},
        {L"..\\..\\x.txt", L"x.txt"},
        {L"..", L"Imported file"},
        {L"", L"Imported file"},
        {L"what?<>|\"*.txt", L"what______.txt"},
        {L"trailing. . ", L"trailing"},
        {L"file.txt:stream", L"stream"},
        {L"CON", L"_CON"},
        {L"nul.txt", L"_nul.txt"},
        {L"C:\\x\\com1.tar.gz", L"_com1.tar.gz"},
        {L"LPT9 .log", L"_LPT9 .log"},
        {L"aux.", L"_aux"},
        {L"PRN.", L"_PRN"},
        {L"console.txt", L"console.txt"},
        {L"COM10.txt", L"COM10.txt"},
    };
    for (const auto& c : cases) {
        wchar_t out[kPathSize];
        MakeSafeFileName(c.reported, out);
        EXPECT_STREQ(out, c.name) << c.reported;
    }
    wchar_t out[kPathSize];
    MakeSafeFileName(nullptr, out);
    EXPECT_STREQ(out, L"Imported file");
}

TEST(FileDialogFilter, PairsPointIntoTheCallersStringAndReplaceThePreviousOnes) {
    const wchar_t filter[] = L"Text Files\0*.txt;*.csv\0All Files\0*.*\0";
    std::vector<COMDLG_FILTERSPEC> specs = {{L"old", L"*.old"}, {L"x", L"*.x"}, {L"y", L"*.y"}};
    ASSERT_EQ(ParseFileDialogFilter(filter, &specs), 2u);
    ASSERT_EQ(specs.size(), 2u);
    EXPECT_EQ(specs[0].pszName, filter);
    EXPECT_STREQ(specs[0].pszSpec, L"*.txt;*.csv");
    EXPECT_STREQ(specs[1].pszName, L"All Files");
    EXPECT_STREQ(specs[1].pszSpec, L"*.*");
    EXPECT_EQ(ParseFileDialogFilter(L"\0", &specs), 0u);
    EXPECT_TRUE(specs.empty());
    EXPECT_EQ(ParseFileDialogFilter(L"Name without pattern\0\0", &specs), 0u);
}

TEST(FileDialogFilter, ClassicFilterIndexFollowsTheDefaultExtension) {
    const wchar_t filter[] = L"All Files\0*.*\0CSV Files\0*.txt;*.CSV\0";
    EXPECT_EQ(FindFilterIndex(filter, L"csv"), 2u);
    EXPECT_EQ(FindFilterIndex(filter, L"pdf"), 1u);
    EXPECT_EQ(FindFilterIndex(filter, nullptr), 1u);
}

namespace {

BOOL CALLBACK FindFileNameEdit(HWND child, LPARAM found) {
    wchar_t className[32];
    GetClassNameW(child, className, 32);
    if (_wcsicmp(className, L"Edit") == 0 && IsWindowVisible(child) && IsWindowEnabled(child)) {
        *reinterpret_cast<HWND*>(found) = child;
        return FALSE;
    }
    return TRUE;
}

// Types the file name into the classic save dialog and presses Save; then answers the
// overwrite question with the button of that caption.
void SaveAsThenAnswer(const std::wstring& path, const wchar_t* answer, bool* asked) {
    RunSoon([=] {
        HWND dialog = nullptr;
        PumpUntil([&] { return (dialog = FindProcessWindow(L"Save As PDF")) != nullptr; }, 10000);
        ASSERT_NE(dialog, nullptr);
        HWND name = nullptr; // the file name box
        EnumChildWindows(dialog, FindFileNameEdit, reinterpret_cast<LPARAM>(&name));
        ASSERT_NE(name, nullptr);
        SetWindowTextW(name, path.c_str());
        RunSoon([=] {
            HWND box = nullptr;
            PumpUntil([&] { return (box = FindProcessWindow(L"File Already Exists")) != nullptr; },
                      10000);
            *asked = box != nullptr;
            if (box)
                ClickButton(FindButton(box, answer));
        });
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
}

} // namespace

TEST(PdfSaveDialog, AnExistingFileIsOverwrittenOnlyWhenTheUserSaysSo) {
    TestFolder folder;
    std::wstring existing = folder.Join(L"Accounts.pdf");
    WriteFileBytes(existing, "%PDF-1.4");
    for (const wchar_t* answer : {L"Overwrite", L"Cancel"}) {
        SCOPED_TRACE(answer);
        bool asked = false;
        wchar_t path[kPathSize] = L"Report.pdf";
        wchar_t remembered[kPathSize];
        wcscpy(remembered, folder.Path());
        SaveAsThenAnswer(existing, answer, &asked);
        bool chosen = ChoosePdfSaveFile(path, nullptr, remembered);
        EXPECT_TRUE(asked);
        EXPECT_EQ(chosen, wcscmp(answer, L"Overwrite") == 0);
        EXPECT_EQ(_wcsicmp(path, existing.c_str()), 0);
        EXPECT_EQ(_wcsicmp(remembered, folder.Path()), 0);
    }
}

namespace {

struct ComboSearch {
    int count;
    HWND found;
};

BOOL CALLBACK FindComboWithCount(HWND child, LPARAM search) {
    auto* s = reinterpret_cast<ComboSearch*>(search);
    wchar_t className[32];
    GetClassNameW(child, className, 32);
    if (_wcsicmp(className, L"ComboBox") == 0 &&
        SendMessageW(child, CB_GETCOUNT, 0, 0) == LRESULT(s->count)) {
        s->found = child;
        return FALSE;
    }
    return TRUE;
}

} // namespace

TEST(FileOpenDialog, TheShellDialogShowsTheFilterOfTheDefaultExtension) {
    const wchar_t filter[] = L"All Files\0*.*\0CSV Files\0*.csv\0Text Files\0*.txt\0";
    std::wstring shown;
    WhenWindowShows(L"Corvane filter test", [&](HWND dialog) {
        ComboSearch search = {3, nullptr};
        PumpUntil(
            [&] {
                EnumChildWindows(dialog, FindComboWithCount, reinterpret_cast<LPARAM>(&search));
                return search.found != nullptr;
            },
            5000);
        if (search.found) {
            LRESULT selected = SendMessageW(search.found, CB_GETCURSEL, 0, 0);
            wchar_t text[128] = {};
            if (selected >= 0)
                SendMessageW(search.found, CB_GETLBTEXT, WPARAM(selected), LPARAM(text));
            shown = text;
        }
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    TestFolder folder;
    wchar_t path[kPathSize] = {};
    wchar_t start[kPathSize];
    wcscpy(start, folder.Path());
    EXPECT_FALSE(ChooseFileToOpen(L"txt", nullptr, path, L"Corvane filter test", start, filter));
    EXPECT_EQ(shown.substr(0, 10), L"Text Files") << testing::PrintToString(shown);
}
