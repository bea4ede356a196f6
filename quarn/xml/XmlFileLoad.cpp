#include "quarn/xml/XmlFileLoad.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/files/FileIO.h"
#include "quarn/image/LImage.h"
#include "quarn/xml/LXmlReader.h"

namespace {

// A parse takes about 20 bytes of memory for each byte of the file.
constexpr uint64_t kParseMemoryFactor = 20;

bool DecodeText(const LByteBuffer& bytes, LString& text) {
    const uint8_t* data = bytes.Data();
    size_t size = bytes.Length();
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
        text.Assign(reinterpret_cast<const wchar_t*>(data + 2), (size - 2) / 2);
        return true;
    }
    size_t skip = size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF ? 3 : 0;
    if (size == skip) {
        text.Assign(L"");
        return true;
    }
    return text.AssignUtf8(reinterpret_cast<const char*>(data + skip), size - skip);
}

} // namespace

bool LoadXmlFileChecked(LString& error, LXmlNode& document, const wchar_t* path) {
    document.Clear();
    WIN32_FILE_ATTRIBUTE_DATA info;
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error.FormatEscaped(L"File does not exist: %s", path);
        return false;
    }
    uint64_t size = (uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (size * kParseMemoryFactor >= GetFreeMemoryEstimate()) {
        error.FormatEscaped(L"Not enough memory available to load %s", path);
        return false;
    }
    LByteBuffer bytes;
    LString text;
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    bool read = file != INVALID_HANDLE_VALUE && ReadWholeFile(file, bytes);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    if (!read || !DecodeText(bytes, text)) {
        error.FormatEscaped(L"Cannot open xml file: %s", path);
        return false;
    }
    LXmlReader reader(text.Text());
    document.Parse(reader);
    return true;
}
