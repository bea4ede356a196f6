#pragma once
// Result codes and status texts shared by the decoders and encoders.

#include <cstddef>

class LJobContext;

// Results of decoding and encoding: the codes of every long operation.
enum : int { kImageDone = 0, kImageCancelled = 1, kImageFailed = 2 };

// "Decoding %s image" or "Encoding %s image" with a format name ("DIB", "JPEG").
void ProgressText(wchar_t* out, size_t capacity, const wchar_t* format, const wchar_t* name);
void ShowImageStatus(LJobContext* job, const wchar_t* format, const wchar_t* name);

extern const wchar_t kDecodingFormat[]; // "Decoding %s image"
extern const wchar_t kEncodingFormat[]; // "Encoding %s image"

// Reports fractions to a job no more often than every 1 %.
class LProgressStepper {
public:
    explicit LProgressStepper(LJobContext* job) : m_job(job) {}
    void Report(double fraction);

private:
    LJobContext* m_job;
    double m_last = 0;
};
