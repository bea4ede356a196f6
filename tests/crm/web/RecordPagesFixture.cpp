#include "tests/crm/web/RecordPagesFixture.h"

#include "quarn/base/LString.h"
#include "quarn/base/TextConvert.h"
#include "quarn/store/LRecord.h"

std::string HtmlUnescape(const std::string& text) {
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&lt;", "<"},   {"&gt;", ">"},   {"&quot;", "\""}, {"&#39;", "'"},
        {"&#x27;", "'"}, {"&#13;", "\r"}, {"&#10;", "\n"},  {"&amp;", "&"}};
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& e : kEntities) {
            size_t n = strlen(e.first);
            if (text.compare(i, n, e.first) == 0) {
                out += e.second;
                i += n;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out += text[i++];
    }
    return out;
}

std::string MultipartBody(const std::string& boundary,
                          const std::map<std::string, std::string>& fields,
                          const std::vector<MultipartFile>& files) {
    std::string body;
    for (const auto& f : fields)
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + f.first +
                "\"\r\n\r\n" + f.second + "\r\n";
    for (const MultipartFile& f : files)
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + f.field +
                "\"; filename=\"" + f.fileName +
                "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + f.content + "\r\n";
    return body + "--" + boundary + "--\r\n";
}

void RecordPages::SetUp() {
    WebPages::SetUp();
    AddAccount(L"ann@example.com", L"secret1", L"1", L"", kPrimaryName);
    cookie = SessionFrom(PostLogon("ann@example.com", "secret1"));
    ASSERT_FALSE(cookie.empty());
}

namespace {

// What a browser submits for a control's value: a text input drops line breaks; a text area
// and a hidden control send each one (CR LF, CR or LF) as CR LF.
std::string AsSubmitted(const std::string& value, bool keepsBreaks) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c != '\r' && c != '\n') {
            out += c;
            continue;
        }
        if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n')
            ++i;
        if (keepsBreaks)
            out += "\r\n";
    }
    return out;
}

// The value of an attribute in a tag's text: name='v', name="v" or name=v.
bool Attribute(const std::string& tag, const std::string& name, std::string* out) {
    for (size_t at = tag.find(name + "="); at != std::string::npos;
         at = tag.find(name + "=", at + 1)) {
        if (at > 0 && tag[at - 1] != ' ')
            continue;
        size_t v = at + name.size() + 1;
        if (v < tag.size() && (tag[v] == '\'' || tag[v] == '"')) {
            size_t close = tag.find(tag[v], v + 1);
            *out = tag.substr(v + 1, close - v - 1);
        } else {
            size_t close = tag.find_first_of(" >", v);
            *out = tag.substr(v, close == std::string::npos ? std::string::npos : close - v);
        }
        return true;
    }
    return false;
}

// Each tag that starts with the text, up to its '>' (quotes respected).
template <class Visit>
void ForEachTag(const std::string& html, const std::string& start, Visit visit) {
    for (size_t at = html.find(start); at != std::string::npos; at = html.find(start, at + 1)) {
        size_t end = at;
        char quote = 0;
        for (; end < html.size(); ++end) {
            char c = html[end];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '\'' || c == '"') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        visit(html.substr(at, end - at + 1), end + 1);
    }
}

} // namespace

std::map<std::string, std::string> RecordPages::ReadForm(const std::string& path) {
    RawHttpResponse page = Get(path, cookie);
    EXPECT_EQ(page.status, 200) << page.head;
    std::map<std::string, std::string> form;
    const std::string& html = page.body;
    ForEachTag(html, "<input ", [&](const std::string& tag, size_t) {
        std::string name, type, value;
        if (!Attribute(tag, "name", &name))
            return;
        Attribute(tag, "type", &type);
        if (type == "submit" || type == "file" || type == "button")
            return;
        if (type == "checkbox" && tag.find(" checked") == std::string::npos)
            return;
        Attribute(tag, "value", &value);
        form[name] = AsSubmitted(HtmlUnescape(value), type == "hidden");
    });
    ForEachTag(html, "<textarea ", [&](const std::string& tag, size_t after) {
        std::string name;
        if (!Attribute(tag, "name", &name))
            return;
        // The parser drops one line feed right after the opening tag.
        std::string text = html.substr(after, html.find("</textarea>", after) - after);
        if (text.compare(0, 2, "\r\n") == 0)
            text.erase(0, 2);
        else if (!text.empty() && (text[0] == '\n' || text[0] == '\r'))
            text.erase(0, 1);
        form[name] = AsSubmitted(HtmlUnescape(text), true);
    });
    ForEachTag(html, "<select id=", [&](const std::string& tag, size_t after) {
        std::string name;
        if (!Attribute(tag, "name", &name))
            return;
        std::string options = html.substr(after, html.find("</select>", after) - after);
        size_t selected = options.find(" selected>");
        size_t start =
            selected == std::string::npos ? std::string::npos : options.rfind("value='", selected);
        form[name] = start == std::string::npos
                         ? "0$"
                         : HtmlUnescape(options.substr(start + 7,
                                                       options.find('\'', start + 7) - start - 7));
    });
    form.erase("onok");
    form.erase("oncancel");
    form.erase("submitdef");
    return form;
}

RawHttpResponse RecordPages::Submit(const std::string& page,
                                    std::map<std::string, std::string> form,
                                    const std::map<std::string, std::string>& changes) {
    for (const auto& c : changes)
        form[c.first] = c.second;
    std::string body;
    for (const auto& f : form) {
        std::wstring name(f.first.begin(), f.first.end());
        LString value;
        value.AssignUtf8(f.second.c_str());
        body += UrlEncode(name) + "=" + UrlEncode(value.Text()) + "&";
    }
    return Post("/" + page, body + "submit=Save", cookie);
}

RawHttpResponse RecordPages::SubmitMultipart(const std::string& page,
                                             std::map<std::string, std::string> form,
                                             const std::map<std::string, std::string>& changes,
                                             const std::vector<MultipartFile>& files) {
    for (const auto& c : changes)
        form[c.first] = c.second;
    form["submit"] = "Save";
    const std::string boundary = "----CorvaneTestBoundary7d1";
    std::string body = MultipartBody(boundary, form, files);
    RawHttpClient client;
    EXPECT_TRUE(client.Connect(server.Port()));
    client.Send("POST /" + page + "?uBrowserID=77 HTTP/1.1\r\nHost: 127.0.0.1\r\nCookie: " +
                cookie + "\r\nContent-Type: multipart/form-data; boundary=" + boundary +
                "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    return client.Read(60000);
}

std::string RecordPages::Field(const wchar_t* table, const wchar_t* id, const char* field) {
    LRecord record;
    std::wstring folder = BusinessFolder(0) + L"\\" + table;
    if (!record.Open(id, folder.c_str()))
        return "<missing>";
    std::wstring name(field, field + strlen(field));
    const LRecordNode* node = record.FindField(name.c_str());
    if (!node)
        return "<missing>";
    LUtf8Temp text(node->value.Text());
    return text.Text();
}

int RecordPages::CountRecords(const wchar_t* table) {
    std::wstring pattern = BusinessFolder(0) + L"\\" + table + L"\\*.dat";
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW(pattern.c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    int n = 0;
    do
        ++n;
    while (FindNextFileW(find, &entry));
    FindClose(find);
    return n;
}
