#include "quarn/image/ImageProgress.h"

#include "quarn/threads/LJobContext.h"

#include <cwchar>

const wchar_t kDecodingFormat[] = L"Decoding %s image";
const wchar_t kEncodingFormat[] = L"Encoding %s image";

void ProgressText(wchar_t* out, size_t capacity, const wchar_t* format, const wchar_t* name) {
    if (capacity == 0)
        return;
    // The format holds one %s and nothing else to expand.
    const wchar_t* hole = wcsstr(format, L"%s");
    size_t n = 0;
    auto put = [&](const wchar_t* text, size_t length) {
        for (size_t i = 0; i < length && n + 1 < capacity; ++i)
            out[n++] = text[i];
    };
    if (hole) {
        put(format, size_t(hole - format));
        put(name, wcslen(name));
        put(hole + 2, wcslen(hole + 2));
    } else {
        put(format, wcslen(format));
    }
    out[n] = 0;
}

void ShowImageStatus(LJobContext* job, const wchar_t* format, const wchar_t* name) {
    if (!job)
        return;
    wchar_t text[64];
    ProgressText(text, 64, format, name);
    job->SetStatus(text, 0);
}

void LProgressStepper::Report(double fraction) {
    if (m_job && fraction - m_last >= 0.01) {
        m_last = fraction;
        m_job->SetProgress(fraction);
    }
}
