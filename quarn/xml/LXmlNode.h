#pragma once
// A small XML tree. A node with a name is an element, a node without a name but with text is a
// text node, and a document is a nameless node whose children are the top-level items.
// Names beginning with '?' are processing instructions ("?xml"); names beginning with '!' are
// comments ("!--"), CDATA sections ("![CDATA[") and document types ("!DOCTYPE"), whose content
// is kept as a text child.

#include "quarn/base/LStringMap.h"
#include "quarn/base/LString.h"

class LByteBuffer;
class LXmlReader;

class LXmlNode {
public:
    LXmlNode() = default;
    ~LXmlNode();
    LXmlNode(const LXmlNode&) = delete;
    LXmlNode& operator=(const LXmlNode&) = delete;

    // Appends a new element child; it inherits the keep-white-space flag.
    LXmlNode* AddChild(const wchar_t* name);
    // Appends a text child.
    LXmlNode* AddText(const wchar_t* text);
    // Replaces all children by one text child.
    void SetText(const wchar_t* text);
    void SetName(const wchar_t* name);
    // Frees the children, attributes, name and text.
    void Clear();

    // The first child element with exactly that name (case-sensitive), else null.
    LXmlNode* FindChild(const wchar_t* name) const;
    // The child "MessageAccount" (the root of a mail account file).
    LXmlNode* FindMessageAccount() const { return FindChild(L"MessageAccount"); }
    // The node's own text, else its first child's text, else "".
    const wchar_t* GetText() const;

    // Parses element content into this node until its end tag (or, for a document, the end of
    // the text). Errors never stop the caller: the tree holds what was read and the reader
    // the first error.
    void Parse(LXmlReader& reader);
    // Parses the rest of a tag whose name (this node's) was read after '<'.
    void ParseTag(LXmlReader& reader);

    // Writes the subtree as UTF-8, indented with tabs at depth; a negative depth writes it
    // without indentation and line breaks.
    void Write(LByteBuffer& out, int depth) const;

    bool IsElement() const { return !name.IsEmpty(); }
    bool IsTextNode() const { return name.IsEmpty() && !text.IsEmpty(); }

    LXmlNode* next = nullptr;
    bool keepWhiteSpace = false;
    LStringMap attributes;
    LXmlNode* firstChild = nullptr;
    LString name;
    LString text;

private:
    LXmlNode* Append(LXmlNode* child);
    void FreeChildren();
    void AddCollectedText(LString& collected);
    void ParseSpecialContent(LXmlReader& reader);
    void ParseEndTag(LXmlReader& reader);
    void WriteAttributes(LByteBuffer& out) const;
    void WriteText(LByteBuffer& out) const;

    LXmlNode* m_lastChild = nullptr;
};
