#pragma once
// The record pages on the loopback web server: a logged-on administrator of the primary
// business, the forms read back from the pages, and posts of URL form text or multipart
// bodies carrying the shown values the way the browser sends them.

#include "tests/crm/web/WebPagesFixture.h"

#include <map>
#include <string>
#include <vector>

struct MultipartFile {
    std::string field;
    std::string fileName;
    std::string content;
};

class RecordPages : public WebPages {
protected:
    void SetUp() override;

    // The page's form: every input, text area and selected option by name (HTML unescaped).
    std::map<std::string, std::string> ReadForm(const std::string& path);
    // The form's fields with the changes, posted with the OK button "Save".
    RawHttpResponse Submit(const std::string& page, std::map<std::string, std::string> form,
                           const std::map<std::string, std::string>& changes);
    RawHttpResponse SubmitMultipart(const std::string& page,
                                    std::map<std::string, std::string> form,
                                    const std::map<std::string, std::string>& changes,
                                    const std::vector<MultipartFile>& files);
    // A field of a record file of the primary business ("<missing>" without the field).
    std::string Field(const wchar_t* table, const wchar_t* id, const char* field);
    int CountRecords(const wchar_t* table);
    // A note of account 1 whose attachment lies in its folder; answers the file's path.
    std::wstring AddNoteWithAttachment(const wchar_t* id, const wchar_t* fileName,
                                       const std::string& content);
    // Account 10 with a note, a to-do, a contact and an event (record 1 of each table), their
    // text fields and the account's of several lines; answers each related file as it is.
    std::map<std::wstring, std::string> AddAccountWithRowsOfSeveralLines();
    // Its description (a leading blank line) and address (LF alone) are as they were added.
    void ExpectAccountTenKeptItsLines();

    std::string cookie;
};

std::string MultipartBody(const std::string& boundary,
                          const std::map<std::string, std::string>& fields,
                          const std::vector<MultipartFile>& files);
std::string HtmlUnescape(const std::string& text);
