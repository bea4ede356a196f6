#pragma once
// Documents and fonts the PDF tests write and read back.

#include <windows.h>
#include <string>

// A font of the given character height in device units (a negative LOGFONT height).
class TestFont {
public:
    TestFont(const wchar_t* face, int height, bool bold = false, bool italic = false,
             bool underline = false);
    ~TestFont() { DeleteObject(m_font); }
    TestFont(const TestFont&) = delete;
    TestFont& operator=(const TestFont&) = delete;
    HFONT Handle() const { return m_font; }

private:
    HFONT m_font;
};

// A w x h 24-bit DIB section filled with a colour gradient.
HBITMAP MakeTestBitmap(int width, int height);

extern const wchar_t kCafeText[]; // "Café (GmbH) \ €"

// Two pages of text, lines, and a bitmap; answers what Finish answered.
bool WriteSampleDocument(const std::wstring& path, int pageTypeCode);
