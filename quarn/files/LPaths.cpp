#include "quarn/files/LPaths.h"

#include "quarn/base/TextConvert.h"
#include "quarn/base/WideText.h"

#include <cwchar>

namespace {

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

bool IsLetter(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

// The start of the file name: after the last separator (or a drive's colon).
const wchar_t* FileNameStart(const wchar_t* path) {
    const wchar_t* start = path;
    for (const wchar_t* p = path; *p; ++p)
        if (IsSeparator(*p) || *p == L':')
            start = p + 1;
    return start;
}

// The last dot of a file name that is not its first character, or null.
const wchar_t* ExtensionDot(const wchar_t* name) {
    const wchar_t* dot = wcsrchr(name, L'.');
    return dot && dot != name ? dot : nullptr;
}

} // namespace

wchar_t* JoinPath(wchar_t* out, const wchar_t* folder, const wchar_t* name, const wchar_t* suffix) {
    wchar_t joined[kPathSize];
    size_t n = CopyStringW(folder, joined, kPathSize - 1);
    if (n > 0 && !IsSeparator(joined[n - 1]))
        joined[n++] = L'\\';
    n += CopyStringW(name, joined + n, kPathSize - n);
    CopyStringW(suffix, joined + n, kPathSize - n);
    CopyStringW(joined, out, kPathSize);
    return out;
}

wchar_t* JoinFolderName(wchar_t* out, const wchar_t* folder, const wchar_t* name) {
    return JoinPath(out, folder, name, L"");
}

wchar_t* GetDirectoryPart(wchar_t* out, const wchar_t* path) {
    size_t last = kPathSize;
    for (size_t i = 0; i < kPathSize && path[i]; ++i)
        if (IsSeparator(path[i]))
            last = i;
    if (last == kPathSize) {
        out[0] = 0;
    } else if (last == 0 && path[0] == L'/') {
        CopyStringW(L"/", out, kPathSize);
    } else {
        wchar_t part[kPathSize];
        CopyStringW(path, part, last + 1);
        CopyStringW(part, out, kPathSize);
    }
    return out;
}

wchar_t* GetFileNamePart(wchar_t* out, const wchar_t* path) {
    wchar_t name[kPathSize];
    CopyStringW(FileNameStart(path), name, kPathSize);
    CopyStringW(name, out, kPathSize);
    return out;
}

wchar_t* GetFileBaseName(const wchar_t* path, wchar_t* out) {
    wchar_t name[kPathSize];
    GetFileNamePart(name, path);
    if (wchar_t* dot = const_cast<wchar_t*>(ExtensionDot(name)))
        *dot = 0;
    CopyStringW(name, out, kPathSize);
    return out;
}

wchar_t* GetFileExtension(wchar_t* out, const wchar_t* path) {
    const wchar_t* dot = ExtensionDot(FileNameStart(path));
    wchar_t extension[kPathSize];
    CopyStringW(dot ? dot : L"", extension, kPathSize);
    CopyStringW(extension, out, kPathSize);
    return out;
}

wchar_t* GetDriveRoot(const wchar_t* path, wchar_t* out) {
    wchar_t root[kPathSize];
    CopyStringW(path, root, kPathSize);
    if (IsLetter(root[0]) && root[1] == L':') {
        // "C:\" keeps its backslash.
        root[IsSeparator(root[2]) ? 3 : 2] = 0;
    } else {
        // A share "\\server\share" ends before the separator after the share name; other
        // paths before their first separator after the first 3 characters.
        size_t skip = 0;
        if (IsSeparator(root[0]) && IsSeparator(root[1])) {
            skip = 2;
            while (root[skip] && !IsSeparator(root[skip]))
                ++skip;
            if (root[skip])
                ++skip;
        }
        size_t i = skip > 3 ? skip : 3;
        if (wcslen(root) < i)
            i = wcslen(root);
        while (root[i] && !IsSeparator(root[i]))
            ++i;
        root[i] = 0;
    }
    CopyStringW(root, out, kPathSize);
    return out;
}

bool IsLocalDrivePath(const wchar_t* path) {
    if (!path)
        return false;
    bool letter = (path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z');
    return letter && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/') &&
           !wcschr(path + 2, L':');
}
