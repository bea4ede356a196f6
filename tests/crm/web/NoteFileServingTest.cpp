// Note attachments in the browser: served only from a note's own folder, always as a download
// under an RFC 6266 name, and a record that names a file elsewhere gets it neither copied nor
// opened when its owner's page is shown.

#include "tests/crm/web/RecordPagesFixture.h"

#include "crm/web/WebAccounts.h"
#include "quarn/base/LByteBuffer.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

std::string Narrow(const std::wstring& text) {
    LByteBuffer utf8;
    utf8.AppendWideAsUtf8(text.c_str());
    return utf8.Text();
}

} // namespace

TEST_F(RecordPages, AttachmentsAlwaysGoOutAsDownloadsUnderTheirEncodedNames) {
    AddRecord(L"Accounts", L"1", L"AccountName=Acme");
    const struct {
        const wchar_t* id;
        const wchar_t* name;
        const char* disposition;
    } cases[] = {
        {L"1", L"report.html",
         "attachment; filename=\"report.html\"; filename*=UTF-8''report.html"},
        {L"2", L"x.HTML", "attachment; filename=\"x.HTML\"; filename*=UTF-8''x.HTML"},
        {L"3", L"Pr\u00fcfbericht 2024.svg",
         "attachment; filename=\"Pr__fbericht 2024.svg\"; "
         "filename*=UTF-8''Pr%C3%BCfbericht%202024.svg"},
        {L"4", L"notes.txt", "attachment; filename=\"notes.txt\"; filename*=UTF-8''notes.txt"},
    };
    for (const auto& c : cases) {
        std::wstring path = AddNoteWithAttachment(c.id, c.name, "<script>alert(1)</script>");
        RawHttpResponse r = Get("/openattachedfile?file=" + UrlEncode(path), cookie);
        EXPECT_EQ(r.status, 200) << Narrow(c.name);
        EXPECT_EQ(r.Header("Content-Disposition"), c.disposition) << Narrow(c.name);
        EXPECT_EQ(r.Header("X-Content-Type-Options"), "nosniff") << Narrow(c.name);
        EXPECT_EQ(r.body, "<script>alert(1)</script>");
    }
}

TEST_F(RecordPages, FilesThatNotesNameElsewhereAreNeitherCopiedNorServed) {
    AddAccount(L"viewer@example.com", L"secret1", L"3", L"\"Alpha Ltd\"", kPrimaryName);
    std::string viewer = SessionFrom(PostLogon("viewer@example.com", "secret1"));
    ASSERT_FALSE(viewer.empty());
    AddAccount(L"admin@acme.test", L"admin-secret", L"1", L"", kPrimaryName);
    wchar_t accounts[260];
    GetWebAccountsFolder(accounts);
    std::wstring foreign = BusinessFolder(1) + L"\\Notes\\7";
    CreateDirectoryW((BusinessFolder(1) + L"\\Notes").c_str(), nullptr);
    CreateDirectoryW(foreign.c_str(), nullptr);
    WriteFileBytes(foreign + L"\\contract.txt", "another business");
    const std::wstring named[] = {
        L"C:\\windows\\win.ini",
        foreign + L"\\contract.txt",
        L"Z:\\etc\\hostname",
        std::wstring(accounts) + L"\\admin%40acme.test.dat",
        DataPath(L"Notes\\1\\..\\..\\WebAccounts\\admin%40acme.test.dat"),
    };
    AddRecord(L"Accounts", L"1", L"AccountName=Acme");
    for (size_t i = 0; i < std::size(named); ++i) {
        std::wstring id = std::to_wstring(i + 1);
        std::string encoded = UrlEncode(named[i]);
        AddRecord(L"Notes", id.c_str(),
                  (L"NoteSubject=Named&NoteRelatedToType=1&NoteRelatedToID=1&NoteAttachment=" +
                   std::wstring(encoded.begin(), encoded.end()))
                      .c_str());
    }
    std::vector<std::string> before;
    for (size_t i = 0; i < std::size(named); ++i)
        before.push_back(RecordFile(L"Notes", std::to_wstring(i + 1).c_str()));
    for (const std::string& session : {viewer, cookie}) {
        RawHttpResponse page = Get("/accountprop?id=1", session);
        EXPECT_EQ(page.status, 200);
        EXPECT_EQ(page.body.find("openattachedfile"), std::string::npos);
    }
    for (size_t i = 0; i < std::size(named); ++i) {
        SCOPED_TRACE(Narrow(named[i]));
        std::wstring id = std::to_wstring(i + 1);
        EXPECT_EQ(RecordFile(L"Notes", id.c_str()), before[i]) << "a GET wrote the record";
        EXPECT_FALSE(FileExists(DataPath((L"Notes\\" + id).c_str())));
        wchar_t name[260];
        wcscpy(name, named[i].substr(named[i].rfind(L'\\') + 1).c_str());
        std::wstring copy = DataPath((L"Notes\\" + id + L"\\" + name).c_str());
        for (const std::wstring& asked : {named[i], copy})
            EXPECT_EQ(Get("/openattachedfile?file=" + UrlEncode(asked), viewer).status, 404);
    }
}
