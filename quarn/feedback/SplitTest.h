#pragma once
// The A/B split-test record Software\SVar: the variant texts drawn so far, concatenated
// ("QUARNControlon"). The maker's pages receive it so that variants can be compared; the
// program itself only reports it.

// True when variant A is (or, drawn now, becomes) recorded; false for B. A pair is drawn and
// stored once: later calls find its text.
bool GetSplitTestVariant(const wchar_t* variantA, const wchar_t* variantB);
// One bit of the process's draw: a 31-bit value seeded on first use from the time and the tick
// count, shifted right by one for every draw.
bool DrawSplitTestBit();
