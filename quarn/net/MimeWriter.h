#pragma once
// The message as sent after DATA: headers, the UTF-8 text part and the base64 attachments of
// a multipart/mixed message, dot-stuffed line by line.

#include "quarn/threads/LJobContext.h"

#include <cstddef>
#include <cstdint>

class LByteBuffer;
struct LConnection;
struct SmtpRequest;

// Headers and body up to, not including, the final "\r\n.\r\n". An attachment that cannot be
// read fails (2) after its error was shown, so the caller never ends the DATA.
LWaitResult WriteMimeMessage(LJobContext& job, const SmtpRequest& request, LConnection& connection,
                             const char* senderUtf8);
// Standard base64 with "=" padding, CR LF after every 76 characters but none at the end.
void Base64Encode(const uint8_t* bytes, size_t length, LByteBuffer& out);
// RFC 2047 Q encoding when the text has a byte of 0x80 or above, else the text as it is; cut
// at 259 bytes (never inside an escape).
void EncodeHeaderQ(const char* utf8, char out[260]);
// "Tue, 05 Mar 2024 14:03:09 +0100" for the local time now.
void FormatMailDate(char out[64]);
// Sends one line of the body or a header with dot-stuffing: a leading '.' is doubled.
LWaitResult SendStuffedLine(LJobContext& job, LConnection& connection, const char* bytes,
                            size_t length, bool addLineBreak, DWORD timeout);
