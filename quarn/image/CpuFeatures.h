#pragma once
// Processor features from CPUID leaf 1, detected once at start-up.

struct CpuFeatures {
    bool mmx = false;
    bool sse = false;
    bool sse2 = false;
    bool sse3 = false;
    bool detected = false;
};

const CpuFeatures& GetCpuFeatures();
