#include "quarn/pdf/PdfFormat.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

void AppendUnsigned(LByteBuffer& out, uint64_t value, int minDigits) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value);
    while (n < minDigits && n < int(sizeof(digits)))
        digits[n++] = '0';
    while (n > 0)
        out.AppendByte(uint8_t(digits[--n]));
}

void AppendSigned(LByteBuffer& out, int64_t value, int minDigits) {
    if (value < 0) {
        out.AppendByte('-');
        AppendUnsigned(out, uint64_t(0) - uint64_t(value), minDigits);
    } else {
        AppendUnsigned(out, uint64_t(value), minDigits);
    }
}

} // namespace

void PdfAppendText(LByteBuffer& out, const char* text) {
    out.Append(text, strlen(text));
}

void PdfAppendFixed(LByteBuffer& out, double value) {
    if (!std::isfinite(value))
        value = 0;
    bool negative = value < 0;
    double magnitude = negative ? -value : value;
    // Beyond this the millionths no longer fit 64 bits; no page coordinate comes near it.
    if (magnitude > 9.0e12)
        magnitude = 9.0e12;
    uint64_t millionths = uint64_t(std::llround(magnitude * 1e6));
    if (negative && millionths)
        out.AppendByte('-');
    AppendUnsigned(out, millionths / 1000000, 1);
    out.AppendByte('.');
    AppendUnsigned(out, millionths % 1000000, 6);
}

void PdfAppendFormatV(LByteBuffer& out, const char* format, va_list args) {
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            out.AppendByte(uint8_t(*p));
            continue;
        }
        ++p;
        int digits = 1;
        if (*p == '.') {
            digits = 0;
            for (++p; *p >= '0' && *p <= '9'; ++p)
                digits = digits * 10 + (*p - '0');
        }
        if (*p == 'l')
            ++p;
        switch (*p) {
        case 'd':
            AppendSigned(out, va_arg(args, int), digits);
            break;
        case 'u':
            AppendUnsigned(out, va_arg(args, unsigned), digits);
            break;
        case 'f':
            PdfAppendFixed(out, va_arg(args, double));
            break;
        case 's':
            PdfAppendText(out, va_arg(args, const char*));
            break;
        case '%':
            out.AppendByte('%');
            break;
        default: // not a conversion of ours: written as it stands
            out.AppendByte('%');
            if (!*p)
                return;
            out.AppendByte(uint8_t(*p));
        }
    }
}

void PdfAppendFormat(LByteBuffer& out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    PdfAppendFormatV(out, format, args);
    va_end(args);
}
