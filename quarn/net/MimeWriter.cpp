#include "quarn/net/MimeWriter.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LString.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/FileRetry.h"
#include "quarn/net/EmailAddress.h"
#include "quarn/net/LConnection.h"
#include "quarn/net/MakerWebServices.h"
#include "quarn/net/SmtpClient.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {

constexpr size_t kMaxBodyLine = 700;
constexpr DWORD kBodySendTimeout = 30000;
constexpr size_t kBase64Block = 57; // one 76-character line
constexpr size_t kBlocksPerRead = 64;
constexpr DWORD kAttachmentOpenBudget = 1000;

const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

LWaitResult SendText(LJobContext& job, LConnection& connection, const char* text,
                     DWORD timeout = kSmtpCommandTimeout) {
    return connection.Send(job, text, strlen(text), timeout);
}

void Base64Line(const uint8_t* bytes, size_t n, LByteBuffer& out) {
    for (size_t i = 0; i < n; i += 3) {
        uint32_t group = uint32_t(bytes[i]) << 16;
        if (i + 1 < n)
            group |= uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < n)
            group |= bytes[i + 2];
        out.AppendByte(uint8_t(kBase64Alphabet[(group >> 18) & 63]));
        out.AppendByte(uint8_t(kBase64Alphabet[(group >> 12) & 63]));
        out.AppendByte(i + 1 < n ? uint8_t(kBase64Alphabet[(group >> 6) & 63]) : '=');
        out.AppendByte(i + 2 < n ? uint8_t(kBase64Alphabet[group & 63]) : '=');
    }
}

// A header value: CR and LF removed, UTF-8, at most 259 bytes.
void HeaderValue(const wchar_t* text, char out[260]) {
    LString clean;
    RemoveLineBreaks(text, clean);
    WideToUtf8(out, 260, clean.Text());
}

const char* ContentTypeOf(const wchar_t* path) {
    const wchar_t* dot = wcsrchr(path, L'.');
    if (dot && _wcsicmp(dot, L".wav") == 0)
        return "audio/wav";
    if (dot && _wcsicmp(dot, L".mp3") == 0)
        return "audio/mpeg";
    return "application/octet-stream";
}

const wchar_t* FileNamePart(const wchar_t* path) {
    const wchar_t* name = path;
    for (const wchar_t* c = path; *c; ++c) {
        if (*c == L'\\' || *c == L'/' || *c == L':')
            name = c + 1;
    }
    return name;
}

// Sends the body line by line: CR LF, a lone CR or a lone LF ends a line (so no bare line
// break reaches the server), lines over 700 bytes are cut after their last blank, and every
// piece is dot-stuffed. The last line goes without an added CR LF.
LWaitResult SendBody(LJobContext& job, LConnection& connection, const LByteBuffer& body) {
    const char* text = body.Text();
    size_t length = body.Length();
    size_t start = 0;
    for (;;) {
        size_t end = start;
        while (end < length && text[end] != '\r' && text[end] != '\n')
            ++end;
        bool last = end >= length;
        // The line [start, end) in pieces of at most 700 bytes.
        size_t pieceStart = start;
        while (end - pieceStart > kMaxBodyLine) {
            size_t cut = pieceStart + kMaxBodyLine;
            size_t blank = cut;
            while (blank > pieceStart && text[blank - 1] != ' ')
                --blank;
            if (blank > pieceStart) {
                cut = blank;
            } else {
                // Never split a UTF-8 sequence.
                while (cut > pieceStart + 1 && (uint8_t(text[cut]) & 0xC0) == 0x80)
                    --cut;
            }
            LWaitResult result = SendStuffedLine(job, connection, text + pieceStart,
                                                 cut - pieceStart, true, kBodySendTimeout);
            if (result != kWaitDone)
                return result;
            pieceStart = cut;
        }
        LWaitResult result = SendStuffedLine(job, connection, text + pieceStart, end - pieceStart,
                                             !last, kBodySendTimeout);
        if (result != kWaitDone || last)
            return result;
        start = end + ((text[end] == '\r' && end + 1 < length && text[end + 1] == '\n') ? 2 : 1);
    }
}

LWaitResult SendAttachment(LJobContext& job, LConnection& connection, const wchar_t* path,
                           int index, int count) {
    HANDLE file = OpenFileForReading(path, kAttachmentOpenBudget);
    if (file == INVALID_HANDLE_VALUE) {
        ReportJobErrorF(job, L"Cannot read the attachment \"%s\".", path);
        return kWaitFailed;
    }
    int64_t size = GetFileSize64(file);
    int64_t done = 0;
    uint8_t block[kBase64Block * kBlocksPerRead];
    LByteBuffer lines;
    LWaitResult result = kWaitDone;
    for (;;) {
        int got = ReadFileBlock(file, block, sizeof(block));
        if (got < 0) {
            ReportJobErrorF(job, L"Cannot read the attachment \"%s\".", path);
            result = kWaitFailed;
            break;
        }
        if (got == 0)
            break;
        lines.Clear();
        for (size_t i = 0; i < size_t(got); i += kBase64Block) {
            Base64Line(block + i, std::min(kBase64Block, size_t(got) - i), lines);
            lines.AppendByte('\r');
            lines.AppendByte('\n');
        }
        result = connection.Send(job, lines.Data(), lines.Length(), kSmtpCommandTimeout);
        if (result != kWaitDone)
            break;
        done += got;
        if (job.IsCancelled()) {
            result = kWaitCancelled;
            break;
        }
        double fraction = size > 0 ? double(done) / double(size) : 1.0;
        job.SetProgress(0.3 + 0.6 * (index + std::min(fraction, 1.0)) / count);
    }
    CloseHandle(file);
    return result;
}

} // namespace

void Base64Encode(const uint8_t* bytes, size_t length, LByteBuffer& out) {
    for (size_t i = 0; i < length; i += kBase64Block) {
        if (i > 0) {
            out.AppendByte('\r');
            out.AppendByte('\n');
        }
        Base64Line(bytes + i, std::min(kBase64Block, length - i), out);
    }
    out.Terminate();
}

void EncodeHeaderQ(const char* utf8, char out[260]) {
    bool plain = true;
    for (const char* c = utf8; *c; ++c) {
        if (uint8_t(*c) >= 0x80)
            plain = false;
    }
    if (plain) {
        CopyStringA(utf8, out, 260);
        return;
    }
    static const char kHex[] = "0123456789ABCDEF";
    const char kEnd[] = "?=";
    size_t n = 0;
    strcpy(out, "=?utf-8?q?");
    n = strlen(out);
    for (const char* c = utf8; *c; ++c) {
        uint8_t byte = uint8_t(*c);
        bool escape = byte <= 32 || byte >= 0x80 || byte == '?' || byte == '_' || byte == '=';
        size_t need = escape ? 3 : 1;
        if (n + need + 2 > 259)
            break; // keep room for the closing "?="
        if (escape) {
            out[n++] = '=';
            out[n++] = kHex[byte >> 4];
            out[n++] = kHex[byte & 15];
        } else {
            out[n++] = char(byte);
        }
    }
    memcpy(out + n, kEnd, 3);
}

void FormatMailDate(char out[64]) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    SYSTEMTIME now;
    GetLocalTime(&now);
    TIME_ZONE_INFORMATION zone;
    DWORD mode = GetTimeZoneInformation(&zone);
    long bias = zone.Bias;
    if (mode == TIME_ZONE_ID_DAYLIGHT)
        bias += zone.DaylightBias;
    else if (mode == TIME_ZONE_ID_STANDARD)
        bias += zone.StandardBias;
    long absolute = bias < 0 ? -bias : bias;
    snprintf(out, 64, "%s, %.2d %s 20%.2d %.2d:%.2d:%.2d %s%.2ld%.2ld", kDays[now.wDayOfWeek % 7],
             now.wDay, kMonths[(now.wMonth + 11) % 12], now.wYear % 100, now.wHour, now.wMinute,
             now.wSecond, bias > 0 ? "-" : "+", absolute / 60, absolute % 60);
}

LWaitResult SendStuffedLine(LJobContext& job, LConnection& connection, const char* bytes,
                            size_t length, bool addLineBreak, DWORD timeout) {
    LByteBuffer line;
    if (length > 0 && bytes[0] == '.')
        line.AppendByte('.');
    line.Append(bytes, length);
    if (addLineBreak) {
        line.AppendByte('\r');
        line.AppendByte('\n');
    }
    return line.IsEmpty() ? kWaitDone : connection.Send(job, line.Data(), line.Length(), timeout);
}

LWaitResult WriteMimeMessage(LJobContext& job, const SmtpRequest& request, LConnection& connection,
                             const char* senderUtf8) {
    job.SetProgress(0.2);
    job.SetStatus(L"Sending Message Text", 1);
    char from[260], to[260], subjectUtf8[260], subject[260], date[64];
    CopyStringA(senderUtf8, from, sizeof(from));
    HeaderValue(request.recipients, to);
    HeaderValue(request.subject, subjectUtf8);
    EncodeHeaderQ(subjectUtf8, subject);
    FormatMailDate(date);
    LString site;
    MakerSiteAddress(site);
    LUtf8Temp siteUtf8(site.Text());
    LByteBuffer head;
    head.AppendFormat("MIME-Version: 1.0\r\nFrom: %s\r\nTo: %s\r\nSubject: %s\r\nDate: %s\r\n"
                      "X-Mailer: Corvane %s/software\r\n",
                      from, to, subject, date, siteUtf8.Text());
    LByteBuffer body;
    body.AppendWideAsUtf8(request.body ? request.body : L"");
    body.Terminate();
    const char kTextPart[] = "Content-Type: text/plain; charset=\"utf-8\"\r\n\r\n";
    int count = request.attachments ? request.attachmentCount : 0;
    char boundary[64];
    if (count == 0) {
        head.AppendText(kTextPart);
    } else {
        for (int i = 0; i < 100; ++i) {
            snprintf(boundary, sizeof(boundary), "gc0p4Jq0M2Yt08jU534c%d", i);
            if (!strstr(body.Text(), boundary))
                break;
        }
        head.AppendFormat("Content-Type: multipart/mixed; boundary=%s\r\n\r\n--%s\r\n", boundary,
                          boundary);
        head.AppendText(kTextPart);
    }
    LWaitResult result = connection.Send(job, head.Data(), head.Length(), kSmtpCommandTimeout);
    if (result == kWaitDone)
        result = SendBody(job, connection, body);
    if (result != kWaitDone || count == 0)
        return result;
    job.SetProgress(0.3);
    job.SetStatus(L"Sending Message Attachment(s)", 1);
    for (int i = 0; i < count && result == kWaitDone; ++i) {
        const wchar_t* path = request.attachments[i];
        char name[260];
        WideToAnsi(sizeof(name), name, FileNamePart(path));
        LByteBuffer part;
        part.AppendFormat("\r\n--%s\r\nContent-Type: %s; name=\"%s\"\r\n"
                          "Content-Transfer-Encoding: base64\r\n"
                          "Content-Disposition: attachment; filename=\"%s\"\r\n\r\n",
                          boundary, ContentTypeOf(path), name, name);
        result = connection.Send(job, part.Data(), part.Length(), kSmtpCommandTimeout);
        if (result == kWaitDone)
            result = SendAttachment(job, connection, path, i, count);
    }
    if (result != kWaitDone)
        return result;
    char end[100];
    snprintf(end, sizeof(end), "\r\n--%s--\r\n", boundary);
    return SendText(job, connection, end);
}
