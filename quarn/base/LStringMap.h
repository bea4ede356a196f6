#pragma once
// Sorted map from wide text to wide text (a red-black tree), read and written in URL form
// encoding: name=value pairs joined by '&', percent-encoded UTF-8. Keys compare by UTF-16 code
// units (case-sensitive; a null key counts as empty). Equal keys may occur (Insert, ParseForm)
// and keep their insertion order in a walk. A map has no lock: one thread at a time.

#include "quarn/base/LString.h"

#include <cstddef>

class LByteBuffer;

struct LStringMapNode {
    enum Colour { Red, Black };
    LString key;
    LString* value; // owned
    Colour colour;
    LStringMapNode* left;
    LStringMapNode* right;
    LStringMapNode* parent;
};

class LStringMap {
public:
    using Node = LStringMapNode;

    LStringMap() = default;
    virtual ~LStringMap();
    LStringMap(const LStringMap& other);
    LStringMap& operator=(const LStringMap& other);

    // The stored value (an empty one gives ""), or defaultValue when the key is absent; the
    // text stays owned by the map.
    const wchar_t* Get(const wchar_t* key, const wchar_t* defaultValue = L"") const;
    // The value or the default copied into a 260-character buffer (at most 259 characters).
    void GetInto(wchar_t* out260, const wchar_t* key, const wchar_t* defaultValue = L"") const;
    // The value as a decimal integer; defaultValue only when the key is absent or its value
    // empty (a value without digits gives 0).
    int GetInt(const wchar_t* key, int defaultValue = 0) const;
    // True only when the value's first character is '1'.
    bool GetBool(const wchar_t* key) const;
    bool Has(const wchar_t* key) const;
    // Removes one node of the key; nothing when absent.
    void Remove(const wchar_t* key);
    // Replaces the value of an existing key, else inserts copies of both (null value: "").
    void Set(const wchar_t* key, const wchar_t* value);
    // Always adds a node and takes ownership of value (null: an empty value).
    void Insert(const wchar_t* key, LString* value);
    // Frees every node.
    void Clear();

    // Inserts every pair of the UTF-8 form text whose name is not empty; a name that occurs
    // twice is inserted twice.
    void ParseForm(const char* utf8);
    // Empties out and writes every pair in ascending key order; terminated, the zero not
    // counted.
    void SerializeForm(LByteBuffer& out) const;

    bool IsEmpty() const { return m_root == nullptr; }
    size_t Count() const;
    const Node* Root() const { return m_root; }

protected:
    // The tree operations, overridable by a map that watches its shape.
    virtual void FixAfterInsert(Node* node);
    virtual void RotateLeft(Node* node);
    virtual void RotateRight(Node* node);
    // Frees a subtree in post-order with its keys and values.
    static void FreeSubtree(Node* node);

private:
    Node* Find(const wchar_t* key) const;
    void Erase(Node* node);
    void FixAfterErase(Node* node, Node* parent);

    Node* m_root = nullptr;
};

// In-order walk: for (it.Begin(map); it.current; it.Next()) ...
struct LStringMapIterator {
    // Positions on the smallest key; answers false (current null) when the map is empty.
    bool Begin(const LStringMap& map);
    // Moves to the in-order successor; answers false after the largest key.
    bool Next();
    const wchar_t* Key() const { return current->key.Text(); }
    const wchar_t* Value() const { return current->value->Text(); }

    const LStringMapNode* current = nullptr;
    const LStringMap* map = nullptr;
};

// Form decoding: '+' is a space, '%' and two characters a byte (hex digits of either case, any
// other character counts as 0); a decoded zero is dropped; a '%' with fewer than two characters
// after it ends the token. out is emptied first and ends terminated; its bytes are UTF-8.
// A name ends at '=', '&' or the end; returns the bytes consumed (the delimiter not included).
size_t DecodeFormName(const char* text, LByteBuffer& out);
// A value ends at '&' or the end.
size_t DecodeFormValue(const char* text, LByteBuffer& out);

// Receives the decoded pairs of a form text.
class LFormPairSink {
public:
    virtual ~LFormPairSink() = default;
    virtual void OnFormPair(const wchar_t* name, const wchar_t* value) = 0;
};
// Walks a UTF-8 form text: decode a name, skip one '=', decode a value, skip one '&'; hands
// every pair whose name is not empty to the sink, converted from UTF-8.
void ParseFormPairs(const char* utf8, LFormPairSink& sink);
