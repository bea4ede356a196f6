#pragma once
// printf-style formatting for PDF text that never consults the C runtime's locale: a program
// that sets a locale with a decimal comma still writes "1.500000".
// Conversions: %d, %u, %.Nd (N digits with leading zeros), %f and %lf (six decimals), %s
// (narrow text), %%.

#include "quarn/base/LByteBuffer.h"

#include <cstdarg>

void PdfAppendFormat(LByteBuffer& out, const char* format, ...);
void PdfAppendFormatV(LByteBuffer& out, const char* format, va_list args);
void PdfAppendText(LByteBuffer& out, const char* text);
// A number with six decimals.
void PdfAppendFixed(LByteBuffer& out, double value);
