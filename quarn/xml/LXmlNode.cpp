#include "quarn/xml/LXmlNode.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/WideText.h"
#include "quarn/xml/LXmlReader.h"
#include "quarn/xml/XmlText.h"

#include <cstring>
#include <cwchar>
#include <cwctype>

namespace {

const wchar_t kEofError[] = L"(EOF) Element <%s> should be terminated with </%s>. Check you have "
                            L"terminated your element properly.";

bool StartsWith(const LString& text, const wchar_t* prefix) {
    return wcsncmp(text.Text(), prefix, wcslen(prefix)) == 0;
}

bool IsAllXmlSpace(const wchar_t* text) {
    for (; *text; ++text) {
        if (!IsXmlSpace(*text))
            return false;
    }
    return true;
}

void AppendAscii(LByteBuffer& out, const char* text) {
    out.Append(text, strlen(text));
}

void AppendIndent(LByteBuffer& out, int depth) {
    for (int i = 0; i < depth; ++i)
        out.AppendByte('\t');
}

void AppendLineEnd(LByteBuffer& out, int depth) {
    if (depth >= 0)
        AppendAscii(out, "\r\n");
}

// The closing mark of a special node: "?>", "-->", "]]>" or ">".
const char* SpecialClose(const LString& name) {
    if (StartsWith(name, L"?"))
        return "?>";
    if (name == L"!--")
        return "-->";
    if (name == L"![CDATA[")
        return "]]>";
    return ">";
}

bool IsXmlSpaceAttribute(const LString& name) {
    return _wcsicmp(name.Text(), L"xml:space") == 0;
}

} // namespace

LXmlNode::~LXmlNode() {
    FreeChildren();
}

void LXmlNode::FreeChildren() {
    // Iterative over siblings; the depth of the tree is bounded by the parser.
    while (firstChild) {
        LXmlNode* child = firstChild;
        firstChild = child->next;
        delete child;
    }
    m_lastChild = nullptr;
}

void LXmlNode::Clear() {
    FreeChildren();
    attributes.Clear();
    name.Clear();
    text.Clear();
}

LXmlNode* LXmlNode::Append(LXmlNode* child) {
    if (m_lastChild)
        m_lastChild->next = child;
    else
        firstChild = child;
    m_lastChild = child;
    return child;
}

LXmlNode* LXmlNode::AddChild(const wchar_t* childName) {
    LXmlNode* child = new LXmlNode;
    child->name.Assign(childName);
    child->keepWhiteSpace = keepWhiteSpace;
    return Append(child);
}

LXmlNode* LXmlNode::AddText(const wchar_t* childText) {
    LXmlNode* child = new LXmlNode;
    child->text.Assign(childText);
    return Append(child);
}

void LXmlNode::SetText(const wchar_t* childText) {
    FreeChildren();
    AddText(childText);
}

void LXmlNode::SetName(const wchar_t* newName) {
    name.Assign(newName);
}

LXmlNode* LXmlNode::FindChild(const wchar_t* childName) const {
    for (LXmlNode* child = firstChild; child; child = child->next) {
        if (child->IsElement() && CompareWide(child->name.Text(), childName) == 0)
            return child;
    }
    return nullptr;
}

const wchar_t* LXmlNode::GetText() const {
    if (!text.IsEmpty())
        return text.Text();
    if (firstChild)
        return firstChild->text.Text();
    return L"";
}

// Parsing

void LXmlNode::AddCollectedText(LString& collected) {
    if (!keepWhiteSpace)
        TrimControlChars(collected);
    if (!collected.IsEmpty())
        AddText(collected.Text());
    collected.Clear();
}

void LXmlNode::Parse(LXmlReader& reader) {
    if (!reader.EnterElement())
        return;
    LString collected;
    while (!reader.AtEnd()) {
        wchar_t c = reader.Next();
        if (c == L'&') {
            reader.ReadEntity(collected);
            continue;
        }
        if (c != L'<') {
            collected.AppendChar(c);
            continue;
        }
        LString childName;
        reader.ReadTagName(childName);
        if (childName.IsEmpty()) {
            AddCollectedText(collected);
            if (reader.Peek() == L'/')
                ParseEndTag(reader);
            else
                reader.Fail(L"Misplaced < without name. Use &lt; instead of < if appropriate.");
            reader.LeaveElement();
            return;
        }
        AddCollectedText(collected);
        AddChild(childName.Text())->ParseTag(reader);
    }
    AddCollectedText(collected);
    if (IsElement())
        reader.FailFormat(kEofError, name.Text(), name.Text());
    reader.LeaveElement();
}

void LXmlNode::ParseEndTag(LXmlReader& reader) {
    reader.Next(); // the '/'
    LString endName;
    reader.ReadTagName(endName);
    if (!IsElement()) {
        reader.FailFormat(L"Misplaced </%s> which does not match a <%s>.", endName.Text(),
                          endName.Text());
    } else if (CompareWide(endName.Text(), name.Text()) != 0) {
        reader.FailFormat(L"Element <%s> should be terminated with </%s>, was with %s. Check you "
                          L"have terminated your element properly.",
                          name.Text(), name.Text(), endName.Text());
    }
    while (!reader.AtEnd() && reader.Next() != L'>') {
    }
}

void LXmlNode::ParseSpecialContent(LXmlReader& reader) {
    const wchar_t* end = nullptr;
    if (name == L"!--")
        end = L"-->";
    else if (name == L"![CDATA[")
        end = L"]]>";
    LString content;
    bool inBrackets = false;
    bool closed = false;
    while (!reader.AtEnd()) {
        if (end && reader.LookingAt(end)) {
            for (size_t i = wcslen(end); i > 0; --i)
                reader.Next();
            closed = true;
            break;
        }
        wchar_t c = reader.Next();
        if (!end) {
            // A document type ends at the first '>' outside its internal subset.
            if (c == L'[')
                inBrackets = true;
            else if (c == L']')
                inBrackets = false;
            else if (c == L'>' && !inBrackets) {
                closed = true;
                break;
            }
        }
        content.AppendChar(c);
    }
    if (!content.IsEmpty())
        AddText(content.Text());
    if (!closed)
        reader.FailFormat(kEofError, name.Text(), name.Text());
}

void LXmlNode::ParseTag(LXmlReader& reader) {
    if (StartsWith(name, L"!")) {
        ParseSpecialContent(reader);
        return;
    }
    bool empty = false;
    LString attributeName;
    LString value;
    LString lastName;
    for (;;) {
        if (reader.AtEnd()) {
            reader.FailFormat(L"Tag <%s> does not have a closing '>'", name.Text());
            return;
        }
        wchar_t c = reader.Peek();
        if (IsXmlSpace(c)) {
            reader.Next();
            continue;
        }
        if (c == L'>') {
            reader.Next();
            break;
        }
        if (c == L'/') {
            reader.Next();
            empty = true;
            continue;
        }
        reader.ReadAttributeName(attributeName);
        if (attributeName.IsEmpty()) {
            reader.Next(); // a stray '=': nothing to name
            continue;
        }
        while (IsXmlSpace(reader.Peek()))
            reader.Next();
        value.Clear();
        if (reader.Peek() == L'=') {
            reader.Next();
            reader.ReadAttributeValue(value);
        }
        if (IsXmlSpaceAttribute(attributeName)) {
            keepWhiteSpace = true;
            continue;
        }
        // The closing '?' of "<?xml ... ?>" written apart from the last value.
        if (attributeName == L"?" && value.IsEmpty() && StartsWith(name, L"?"))
            continue;
        attributes.Set(attributeName.Text(), value.Text());
        lastName.AssignString(attributeName);
    }
    if (!lastName.IsEmpty()) {
        const wchar_t* last = attributes.Get(lastName.Text());
        size_t n = wcslen(last);
        if (n && last[n - 1] == L'?') {
            LString cut;
            cut.Assign(last, n - 1);
            attributes.Set(lastName.Text(), cut.Text());
        }
    }
    if (!empty && !StartsWith(name, L"?"))
        Parse(reader);
}

// Writing

void LXmlNode::WriteAttributes(LByteBuffer& out) const {
    bool declaration = name == L"?xml";
    auto writeOne = [&out](const wchar_t* key, const wchar_t* value) {
        out.AppendByte(' ');
        AppendXmlRaw(out, key);
        AppendAscii(out, "=\"");
        AppendXmlEscaped(out, value);
        out.AppendByte('"');
    };
    if (declaration && attributes.Has(L"version"))
        writeOne(L"version", attributes.Get(L"version"));
    LStringMapIterator it;
    for (it.Begin(attributes); it.current; it.Next()) {
        if (declaration && CompareWide(it.Key(), L"version") == 0)
            continue;
        writeOne(it.Key(), it.Value());
    }
}

void LXmlNode::WriteText(LByteBuffer& out) const {
    if (IsAllXmlSpace(text.Text()))
        return;
    const wchar_t* cursor = text.Text();
    LString line;
    for (;;) {
        ReadTextLine(cursor, line);
        AppendXmlEscaped(out, line.Text());
        if (!*cursor)
            break;
        SkipLineBreak(cursor);
        AppendAscii(out, "\r\n");
    }
}

void LXmlNode::Write(LByteBuffer& out, int depth) const {
    if (!IsElement()) {
        if (!text.IsEmpty()) {
            WriteText(out);
            return;
        }
        for (LXmlNode* child = firstChild; child; child = child->next)
            child->Write(out, depth);
        return;
    }
    AppendIndent(out, depth);
    out.AppendByte('<');
    AppendXmlRaw(out, name.Text());
    WriteAttributes(out);

    if (StartsWith(name, L"!")) {
        // Comments, CDATA sections and document types keep their content as it was read.
        for (LXmlNode* child = firstChild; child; child = child->next)
            AppendXmlRaw(out, child->text.Text());
        AppendAscii(out, SpecialClose(name));
        AppendLineEnd(out, depth);
        return;
    }

    LByteBuffer inner;
    bool elementChild = false;
    int childDepth = depth < 0 ? -1 : depth + 1;
    for (LXmlNode* child = firstChild; child; child = child->next) {
        child->Write(inner, childDepth);
        elementChild = elementChild || child->IsElement();
    }
    if (inner.IsEmpty()) {
        AppendAscii(out, StartsWith(name, L"?") ? SpecialClose(name) : "/>");
        AppendLineEnd(out, depth);
        return;
    }
    out.AppendByte('>');
    bool broken = elementChild && depth >= 0;
    if (broken)
        AppendAscii(out, "\r\n");
    out.Append(inner.Data(), inner.Length());
    if (broken)
        AppendIndent(out, depth);
    AppendAscii(out, "</");
    AppendXmlRaw(out, name.Text());
    out.AppendByte('>');
    AppendLineEnd(out, depth);
}
