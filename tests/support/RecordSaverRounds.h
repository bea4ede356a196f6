#pragma once
// What the crash test's writer (tests/helpers/record_saver.cpp) saves in each round, shared
// with the test that checks the record after each kill.

#include <cstddef>

constexpr int kRecordSaverSlots = 8;

// Long and short in turn, so every second save shrinks the file.
inline size_t RecordSaverPadLength(int round) {
    return round % 2 ? 700 + size_t(round % 5) * 40 : size_t(round % 7) * 3;
}
