#include "quarn/store/RecordFormat.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LString.h"
#include "quarn/base/LStringMap.h"
#include "quarn/base/TextConvert.h"
#include "quarn/store/LRecord.h"

namespace {

// ED A0 80 to ED BF BF: one surrogate unit encoded alone, as files written before pairs were
// encoded together hold them.
bool IsEncodedSurrogate(const uint8_t* bytes, size_t n) {
    return n >= 3 && bytes[0] == 0xED && (bytes[1] & 0xE0) == 0xA0 && (bytes[2] & 0xC0) == 0x80;
}

} // namespace

void AppendRecordUtf8(LString& out, const uint8_t* bytes, size_t n) {
    size_t i = 0;
    while (i < n) {
        if (IsEncodedSurrogate(bytes + i, n - i)) {
            out.PutChar(static_cast<wchar_t>(0xD000 | ((bytes[i + 1] & 0x3F) << 6) |
                                             (bytes[i + 2] & 0x3F)));
            i += 3;
            continue;
        }
        size_t used = 1;
        bool valid = true;
        uint32_t codePoint = DecodeUtf8(bytes + i, n - i, &used, &valid);
        wchar_t units[2];
        int count = EncodeUtf16(codePoint, units);
        for (int k = 0; k < count; ++k)
            out.PutChar(units[k]);
        i += used;
    }
    out.Terminate();
}

void ParseRecordText(const char* text, LRecordPairSink& sink) {
    LByteBuffer nameBytes;
    LByteBuffer valueBytes;
    LString name;
    LString value;
    const char* p = text;
    while (*p) {
        p += DecodeFormName(p, nameBytes);
        if (*p == '=')
            ++p;
        p += DecodeFormValue(p, valueBytes);
        if (*p == '&')
            ++p;
        if (!nameBytes.IsEmpty()) {
            name.Clear();
            AppendRecordUtf8(name, nameBytes.Data(), nameBytes.Length());
            if (name.Length() >= kFieldNameSize)
                name.Truncate(kFieldNameSize - 1);
            value.Clear();
            AppendRecordUtf8(value, valueBytes.Data(), valueBytes.Length());
            sink.OnRecordPair(name.Text(), value);
        }
    }
}

void SerializeRecordFields(const LRecordNode* fields, LByteBuffer& out) {
    out.StartAppend();
    for (const LRecordNode* node = fields; node; node = node->next) {
        if (node != fields)
            out.AppendByte('&');
        out.AppendFormEncoded(node->name);
        out.AppendByte('=');
        out.AppendFormEncoded(node->value.Text());
    }
    out.Terminate();
}
