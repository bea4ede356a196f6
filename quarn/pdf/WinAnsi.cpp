#include "quarn/pdf/WinAnsi.h"

const uint16_t kWinAnsiCodePoints[256] = {
    // 0-127 are the code points themselves (filled below); 128-159 and 160-255 as Windows-1252.
    0,    1,    2,    3,    4,    5,    6,    7,    8,   9,    10,  11,   12,  13,  14,  15,
    16,   17,   18,   19,   20,   21,   22,   23,   24,  25,   26,  27,   28,  29,  30,  31,
    32,   33,   34,   35,   36,   37,   38,   39,   40,  41,   42,  43,   44,  45,  46,  47,
    48,   49,   50,   51,   52,   53,   54,   55,   56,  57,   58,  59,   60,  61,  62,  63,
    64,   65,   66,   67,   68,   69,   70,   71,   72,  73,   74,  75,   76,  77,  78,  79,
    80,   81,   82,   83,   84,   85,   86,   87,   88,  89,   90,  91,   92,  93,  94,  95,
    96,   97,   98,   99,   100,  101,  102,  103,  104, 105,  106, 107,  108, 109, 110, 111,
    112,  113,  114,  115,  116,  117,  118,  119,  120, 121,  122, 123,  124, 125, 126, 127,
    8364, 0,    8218, 402,  8222, 8230, 8224, 8225, 710, 8240, 352, 8249, 338, 0,   381, 0,
    0,    8216, 8217, 8220, 8221, 8226, 8211, 8212, 732, 8482, 353, 8250, 339, 0,   382, 376,
    160,  161,  162,  163,  164,  165,  166,  167,  168, 169,  170, 171,  172, 173, 174, 175,
    176,  177,  178,  179,  180,  181,  182,  183,  184, 185,  186, 187,  188, 189, 190, 191,
    192,  193,  194,  195,  196,  197,  198,  199,  200, 201,  202, 203,  204, 205, 206, 207,
    208,  209,  210,  211,  212,  213,  214,  215,  216, 217,  218, 219,  220, 221, 222, 223,
    224,  225,  226,  227,  228,  229,  230,  231,  232, 233,  234, 235,  236, 237, 238, 239,
    240,  241,  242,  243,  244,  245,  246,  247,  248, 249,  250, 251,  252, 253, 254, 255,
};

LWinAnsiMap::LWinAnsiMap() : m_codes() {
    // U+007F keeps its code: a DEL in a text must not cut it short.
    for (int b = 1; b < 256; ++b)
        if (kWinAnsiCodePoints[b])
            m_codes[kWinAnsiCodePoints[b]] = uint8_t(b);
}

bool LWinAnsiMap::IsWinAnsi(const wchar_t* text, size_t length) const {
    for (size_t i = 0; i < length; ++i)
        if (!m_codes[uint16_t(text[i])])
            return false;
    return true;
}

size_t LWinAnsiMap::Convert(const wchar_t* text, size_t length, uint8_t* out) const {
    size_t n = 0;
    for (; n < length; ++n) {
        uint8_t code = m_codes[uint16_t(text[n])];
        if (!code)
            break;
        out[n] = code;
    }
    return n;
}

const LWinAnsiMap& WinAnsiMap() {
    static const LWinAnsiMap* map = new LWinAnsiMap;
    return *map;
}
