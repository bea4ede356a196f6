#include "quarn/web/HttpParsing.h"

#include "quarn/base/LString.h"
#include "quarn/files/ReservedNames.h"
#include "quarn/net/HttpMessageText.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

const char* CopyRun(const char* p, char* out, size_t capacity) {
    size_t n = 0;
    for (; static_cast<unsigned char>(*p) > 0x20; ++p)
        if (n + 1 < capacity)
            out[n++] = *p;
    out[n] = 0;
    return p;
}

const char* SkipBlanks(const char* p) {
    while (*p && static_cast<unsigned char>(*p) <= 0x20)
        ++p;
    return p;
}

const wchar_t* SkipBlanks(const wchar_t* p) {
    while (*p && *p <= 0x20)
        ++p;
    return p;
}

wchar_t LowerAscii(wchar_t c) {
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c;
}

bool StartsWithNoCase(const wchar_t* text, const wchar_t* word) {
    for (; *word; ++text, ++word)
        if (LowerAscii(*text) != LowerAscii(*word))
            return false;
    return true;
}

const wchar_t* FindNoCase(const wchar_t* text, const wchar_t* word) {
    for (; *text; ++text)
        if (StartsWithNoCase(text, word))
            return text;
    return nullptr;
}

unsigned ReadUnsigned(const char*& p) {
    unsigned value = 0;
    while (*p >= '0' && *p <= '9' && value < 100000)
        value = value * 10 + static_cast<unsigned>(*p++ - '0');
    return value;
}

bool ReadInt64(const wchar_t*& p, int64_t* value) {
    if (*p < L'0' || *p > L'9')
        return false;
    int64_t v = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p)
        if (v < INT64_MAX / 10 - 10)
            v = v * 10 + (*p - L'0');
    *value = v;
    return true;
}

// Copies one parameter value of a header ("a b", "\"a;b\"", or a bare token) into out.
const wchar_t* CopyParameterValue(const wchar_t* p, wchar_t* out, size_t capacity) {
    size_t n = 0;
    p = SkipBlanks(p);
    if (*p == L'"') {
        // No backslash escapes: browsers send Windows paths with bare backslashes.
        for (++p; *p && *p != L'"'; ++p)
            if (n + 1 < capacity)
                out[n++] = *p;
        if (*p == L'"')
            ++p;
    } else {
        for (; *p && *p != L';'; ++p)
            if (n + 1 < capacity)
                out[n++] = *p;
        while (n && out[n - 1] <= 0x20)
            --n;
    }
    out[n] = 0;
    return p;
}

} // namespace

void SplitRequestLine(const char* line, HttpRequestLine& out) {
    const char* p = CopyRun(line, out.method, sizeof out.method);
    p = SkipBlanks(p);
    p = CopyRun(p, out.target, sizeof out.target);
    out.versionMajor = 0;
    out.versionMinor = 0;
    const char* slash = strchr(p, '/');
    if (!slash)
        return;
    p = slash + 1;
    out.versionMajor = ReadUnsigned(p);
    if (*p == '.') {
        ++p;
        out.versionMinor = ReadUnsigned(p);
    }
}

size_t DecodeUrlPath(const char* text, char* out, size_t capacity) {
    size_t n = 0;
    for (const char* p = text; *p && n + 1 < capacity; ++p) {
        char c = *p;
        if (c == '+') {
            c = ' ';
        } else if (c == '%') {
            if (!p[1] || !p[2])
                break;
            int high = HexValue(p[1]);
            int low = HexValue(p[2]);
            if (high >= 0 && low >= 0) {
                c = static_cast<char>(high * 16 + low);
                p += 2;
                if (c == 0)
                    continue;
            }
        }
        out[n++] = c;
    }
    out[n] = 0;
    return n;
}

bool IsWellFormedUrlPath(const char* path) {
    for (const char* p = path; *p; ++p) {
        if (*p != '%')
            continue;
        if (HexValue(p[1]) < 0 || HexValue(p[2]) < 0)
            return false;
        if (HexValue(p[1]) == 0 && HexValue(p[2]) == 0)
            return false;
        p += 2;
    }
    return true;
}

bool SplitHeaderLineUtf8(const char* line, wchar_t* name, LString& value) {
    LHttpHeaderField field;
    if (!SplitHttpHeaderField(line, strlen(line), field))
        return false;
    // A line that is not UTF-8 is dropped whole, like one without a ":".
    LString text;
    if (!text.AssignUtf8(field.name, field.nameLength) ||
        !value.AssignUtf8(field.value, field.valueLength))
        return false;
    size_t n = text.Length() > 259 ? 259 : text.Length();
    wmemcpy(name, text.Text(), n);
    name[n] = 0;
    return true;
}

FramingVerdict CheckFramingHeader(wchar_t* name, const wchar_t* value,
                                  const wchar_t* earlierLength) {
    static const wchar_t kLength[] = L"Content-Length";
    if (wcslen(name) == 17 && StartsWithNoCase(name, L"Transfer-Encoding"))
        return FramingVerdict::Refuse;
    if (wcslen(name) != 14 || !StartsWithNoCase(name, kLength))
        return FramingVerdict::Keep;
    wcscpy(name, kLength);
    const wchar_t* p = value;
    while (*p >= L'0' && *p <= L'9')
        ++p;
    const wchar_t* digitsEnd = p;
    while (*p == L' ' || *p == L'\t')
        ++p;
    if (digitsEnd == value || *p)
        return FramingVerdict::Refuse;
    // The same length twice is harmless. (Numbers too large to tell apart are refused later
    // as too long.)
    if (earlierLength && ParseDecimal64(earlierLength) != ParseDecimal64(value))
        return FramingVerdict::Refuse;
    return FramingVerdict::Keep;
}

bool HeaderValueContains(const wchar_t* value, const wchar_t* word) {
    return value && FindNoCase(value, word) != nullptr;
}

ByteRangeResult ParseByteRange(const wchar_t* range, int64_t size, int64_t* first, int64_t* last) {
    *first = 0;
    *last = size - 1;
    const wchar_t* p = range ? wcschr(range, L'=') : nullptr;
    if (!p)
        return ByteRangeResult::Whole;
    p = SkipBlanks(p + 1);
    int64_t a = 0;
    int64_t b = 0;
    bool hasFirst = ReadInt64(p, &a);
    p = SkipBlanks(p);
    if (*p != L'-')
        return ByteRangeResult::Whole;
    p = SkipBlanks(p + 1);
    bool hasLast = ReadInt64(p, &b);
    if (hasFirst) {
        *first = a;
        *last = hasLast ? b : size - 1;
    } else {
        if (!hasLast)
            return ByteRangeResult::Whole;
        *first = b >= size ? 0 : size - b;
        *last = size - 1;
    }
    if (*last > size - 1)
        *last = size - 1;
    // A first byte at or past the end has nothing to send, like a reversed range.
    if (*last < *first || *first >= size)
        return ByteRangeResult::Unsatisfiable;
    return ByteRangeResult::Partial;
}

void MakeEntityTag(int64_t modifiedUnixSeconds, int64_t size, char* out) {
    snprintf(out, 48, "\"%lld%lld\"", static_cast<long long>(modifiedUnixSeconds % 10000000),
             static_cast<long long>(size));
}

bool IfNoneMatchMatches(const wchar_t* ifNoneMatch, const char* entityTag) {
    if (!ifNoneMatch)
        return false;
    const wchar_t* p = ifNoneMatch;
    while (*p) {
        p = SkipBlanks(p);
        const wchar_t* start = p;
        while (*p && *p != L',')
            ++p;
        const wchar_t* end = p;
        while (end > start && end[-1] <= 0x20)
            --end;
        if (end - start >= 2 && start[0] == L'W' && start[1] == L'/')
            start += 2;
        size_t n = static_cast<size_t>(end - start);
        if (n == 1 && *start == L'*')
            return true;
        if (n == strlen(entityTag)) {
            size_t i = 0;
            while (i < n && start[i] == static_cast<unsigned char>(entityTag[i]))
                ++i;
            if (i == n)
                return true;
        }
        if (*p == L',')
            ++p;
    }
    return false;
}

void FormatHttpDate(int64_t unixSeconds, char* out) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int64_t days = unixSeconds / 86400;
    int64_t rest = unixSeconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    int weekday = static_cast<int>((days % 7 + 11) % 7); // 1970-01-01 was a Thursday
    // Civil date from the day count (proleptic Gregorian calendar).
    int64_t z = days + 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    snprintf(out, 40, "%s, %.2d %s 20%.2d %.2d:%.2d:%.2d GMT", kDays[weekday], day,
             kMonths[month - 1], static_cast<int>(year % 100), static_cast<int>(rest / 3600),
             static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
}

const MimeType& LookupMimeType(const wchar_t* fileName) {
    struct Entry {
        const wchar_t* extension;
        MimeType mime;
    };
    static const Entry kTable[] = {
        {L"css", {"text/css", true, true}},       {L"jpg", {"image/jpeg", true, true}},
        {L"gif", {"image/gif", true, true}},      {L"png", {"image/png", true, true}},
        {L"html", {"text/html", false, true}},    {L"bmp", {"image/bmp", false, true}},
        {L"ico", {"image/x-icon", true, true}},   {L"tiff", {"image/tiff", true, true}},
        {L"js", {"text/javascript", true, true}},
    };
    static const MimeType kOther = {"application/octet-stream", false, false};
    const wchar_t* dot = nullptr;
    for (const wchar_t* p = fileName; *p; ++p)
        if (*p == L'.')
            dot = p;
        else if (*p == L'\\' || *p == L'/')
            dot = nullptr;
    if (!dot)
        return kOther;
    for (const Entry& entry : kTable) {
        const wchar_t* a = dot + 1;
        const wchar_t* b = entry.extension;
        while (*a && LowerAscii(*a) == *b) {
            ++a;
            ++b;
        }
        if (!*a && !*b)
            return entry.mime;
    }
    return kOther;
}

bool IsSafeStaticPath(const wchar_t* pageName) {
    if (!*pageName || wcsstr(pageName, L".."))
        return false;
    const wchar_t* component = pageName;
    for (const wchar_t* p = pageName;; ++p) {
        if (*p == L':' || *p == L'\\' || (*p && *p < 0x20))
            return false;
        if (*p == L'/' || !*p) {
            size_t n = static_cast<size_t>(p - component);
            if (n == 0 || IsReservedDeviceName(component, n))
                return false;
            if (!*p)
                return true;
            component = p + 1;
        }
    }
}

bool ParseMultipartBoundary(const wchar_t* contentType, wchar_t* boundary) {
    boundary[0] = 0;
    const wchar_t* p = contentType ? wcsstr(contentType, L"boundary") : nullptr;
    if (!p)
        return false;
    p = wcschr(p, L'=');
    if (!p)
        return false;
    p = SkipBlanks(p + 1);
    // Browsers may quote the boundary; the quotes are not part of it.
    bool quoted = *p == L'"';
    if (quoted)
        ++p;
    size_t n = 0;
    for (; *p > 0x20 && !(quoted && *p == L'"') && n < 259; ++p)
        boundary[n++] = *p;
    boundary[n] = 0;
    return n > 0;
}

void ParseContentDisposition(const wchar_t* value, wchar_t* fieldName, wchar_t* fileName,
                             bool* hasFileName) {
    fieldName[0] = 0;
    fileName[0] = 0;
    *hasFileName = false;
    const wchar_t* p = value;
    while (*p) {
        p = SkipBlanks(p);
        const wchar_t* key = p;
        while (*p && *p != L'=' && *p != L';')
            ++p;
        const wchar_t* keyEnd = p;
        while (keyEnd > key && keyEnd[-1] <= 0x20)
            --keyEnd;
        size_t keyLength = static_cast<size_t>(keyEnd - key);
        if (*p == L'=') {
            wchar_t text[260];
            p = CopyParameterValue(p + 1, text, 260);
            if (keyLength == 4 && StartsWithNoCase(key, L"name")) {
                wcscpy(fieldName, text);
            } else if (keyLength == 8 && StartsWithNoCase(key, L"filename")) {
                const wchar_t* last = text;
                for (const wchar_t* c = text; *c; ++c)
                    if (*c == L'\\' || *c == L'/')
                        last = c + 1;
                wcscpy(fileName, last);
                *hasFileName = true;
            }
        }
        while (*p && *p != L';')
            ++p;
        if (*p == L';')
            ++p;
    }
}

int64_t ParseDecimal64(const wchar_t* text) {
    if (!text)
        return 0;
    const wchar_t* p = SkipBlanks(text);
    int64_t value = 0;
    ReadInt64(p, &value);
    return value;
}
