#pragma once
// The text of a record file: UTF-8 pairs name=value joined by '&', names and values
// percent-encoded (unreserved characters A-Z a-z 0-9 - ! . _ ~ as they are). No byte-order mark,
// no line break.

#include <cstddef>
#include <cstdint>

class LByteBuffer;
class LString;
struct LRecordNode;

// Receives the decoded pairs of a record file in file order.
class LRecordPairSink {
public:
    virtual ~LRecordPairSink() = default;
    virtual void OnRecordPair(const wchar_t* name, const LString& value) = 0;
};

// Decodes every pair whose name is not empty; names are cut to 63 characters. The decoded
// bytes are UTF-8; a surrogate written by older files as a 3-byte sequence of its own is read
// back as that unit, so a pair split that way is whole again.
void ParseRecordText(const char* text, LRecordPairSink& sink);
// Replaces out with the encoded pairs of the fields in list order.
void SerializeRecordFields(const LRecordNode* fields, LByteBuffer& out);
// UTF-8 bytes to UTF-16 as ParseRecordText reads them, appended to out.
void AppendRecordUtf8(LString& out, const uint8_t* bytes, size_t n);
