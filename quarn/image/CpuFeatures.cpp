#include "quarn/image/CpuFeatures.h"

#include <cpuid.h>

namespace {

CpuFeatures Detect() {
    CpuFeatures features;
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
        features.mmx = (edx >> 23) & 1;
        features.sse = (edx >> 25) & 1;
        features.sse2 = (edx >> 26) & 1;
        features.sse3 = ecx & 1;
    }
    features.detected = true;
    return features;
}

const CpuFeatures g_features = Detect();

} // namespace

const CpuFeatures& GetCpuFeatures() {
    return g_features;
}
