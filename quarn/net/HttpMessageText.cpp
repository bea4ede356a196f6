#include "quarn/net/HttpMessageText.h"

#include <cstring>

namespace {

// One line of a message: its bytes without the LF and a CR before it; the next line's start.
struct MessageLine {
    const char* start;
    size_t length;
    const char* next; // null after the last line
};

MessageLine ReadMessageLine(const char* at) {
    const char* lf = strchr(at, '\n');
    size_t length = lf ? size_t(lf - at) : strlen(at);
    if (length > 0 && at[length - 1] == '\r')
        --length;
    return {at, length, lf ? lf + 1 : nullptr};
}

// Calls visit for each header line of the message until it answers true; the empty line
// after the headers, or null when they have not ended.
template <class Visit> const char* WalkHeaderLines(const char* message, Visit visit) {
    MessageLine line = ReadMessageLine(message);
    while (line.next) {
        line = ReadMessageLine(line.next);
        if (line.length == 0)
            return line.next;
        if (visit(line))
            return nullptr;
    }
    return nullptr;
}

} // namespace

int ParseHttpStatus(const char* line) {
    const char* found = strstr(line, "HTTP/1.");
    if (!found)
        return 0;
    const char* c = found + 7;
    for (int i = 0; i < 2 && *c; ++i)
        ++c;
    int code = 0;
    while (*c >= '0' && *c <= '9')
        code = code * 10 + (*c++ - '0');
    return code;
}

bool LHttpHeaderField::NameIs(const char* wanted) const {
    return strlen(wanted) == nameLength && _strnicmp(name, wanted, nameLength) == 0;
}

bool SplitHttpHeaderField(const char* line, size_t length, LHttpHeaderField& field) {
    const char* colon = static_cast<const char*>(memchr(line, ':', length));
    if (!colon)
        return false;
    const char* end = line + length;
    const char* value = colon + 1;
    while (value < end && *value >= 1 && *value <= 32)
        ++value;
    field = {line, size_t(colon - line), value, size_t(end - value)};
    return true;
}

bool FindHttpHeaderField(const char* message, const char* name, LHttpHeaderField& field) {
    bool found = false;
    WalkHeaderLines(message, [&](const MessageLine& line) {
        found = SplitHttpHeaderField(line.start, line.length, field) && field.NameIs(name);
        return found;
    });
    return found;
}

const char* FindHttpBody(const char* message) {
    return WalkHeaderLines(message, [](const MessageLine&) { return false; });
}
