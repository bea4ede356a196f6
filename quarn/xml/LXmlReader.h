#pragma once
// Character reader of the forgiving XML parser: tracks line and column for error texts, keeps
// only the first error and lets a caller stop a long parse.

#include "quarn/base/LString.h"

class LXmlReader {
public:
    // Asked every 512 characters; true stops the parse (the tree keeps what was read).
    using AbortCallback = bool (*)(void* context);

    explicit LXmlReader(const wchar_t* text);
    void SetAbortCallback(AbortCallback callback, void* context);

    // The current character, 0 at the end; CR and LF both read as LF.
    wchar_t Peek() const;
    // Consumes one character and returns it; a CR LF or LF CR pair is one line break, returned
    // as LF.
    wchar_t Next();
    // At the end of the text, or stopped by the abort callback.
    bool AtEnd() const { return m_stopped || *m_position == 0; }
    bool IsStopped() const { return m_stopped; }
    // The raw text at the current position begins with text.
    bool LookingAt(const wchar_t* text) const;

    // Keeps the first error only, as "Ln %d, Col %d: <message>".
    void Fail(const wchar_t* message);
    void FailFormat(const wchar_t* format, ...);
    bool HasError() const { return m_error; }
    const wchar_t* ErrorText() const { return m_errorText.Text(); }
    int Line() const { return m_line; }

    // Nesting guard of the recursive parser: false (and an error) beyond a depth that a real
    // document never reaches, so that a hostile file cannot exhaust the stack.
    bool EnterElement();
    void LeaveElement() { --m_depth; }
    int Column() const { return m_column; }

    // After '&': appends the character the reference stands for (an unknown name gives '&').
    void ReadEntity(LString& out);
    // A tag name up to white space, '/', '=' or '>' outside quotes; quote characters switch
    // quoting and are not kept; "!--", "!DOCTYPE" and "![CDATA[" end the name at once.
    void ReadTagName(LString& out);
    // An attribute name: as a tag name, without the special ends.
    void ReadAttributeName(LString& out);
    // An attribute value after '=': one leading blank skipped; the opening quote character
    // switches quoting off again, the other one is kept.
    void ReadAttributeValue(LString& out);

private:
    void ReadName(LString& out, bool tagName);

    const wchar_t* m_position;
    int m_line = 1;
    int m_column = 1;
    bool m_error = false;
    LString m_errorText;
    AbortCallback m_abort = nullptr;
    void* m_abortContext = nullptr;
    bool m_stopped = false;
    unsigned m_sinceAsked = 0;
    int m_depth = 0;
};
