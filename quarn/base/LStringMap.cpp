#include "quarn/base/LStringMap.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/NumberText.h"
#include "quarn/base/TextConvert.h"
#include "quarn/base/TextEscape.h"
#include "quarn/base/WideText.h"

#include <climits>

using Node = LStringMapNode;

namespace {

bool IsBlack(const Node* node) {
    return !node || node->colour == Node::Black;
}

const Node* Leftmost(const Node* node) {
    while (node && node->left)
        node = node->left;
    return node;
}

} // namespace

LStringMap::~LStringMap() {
    FreeSubtree(m_root);
}

LStringMap::LStringMap(const LStringMap& other) {
    *this = other;
}

LStringMap& LStringMap::operator=(const LStringMap& other) {
    if (this == &other)
        return *this;
    Clear();
    LStringMapIterator it;
    for (it.Begin(other); it.current; it.Next())
        Insert(it.Key(), new LString(it.Value()));
    return *this;
}

void LStringMap::Clear() {
    FreeSubtree(m_root);
    m_root = nullptr;
}

void LStringMap::FreeSubtree(Node* node) {
    if (!node)
        return;
    FreeSubtree(node->left);
    FreeSubtree(node->right);
    delete node->value;
    delete node;
}

size_t LStringMap::Count() const {
    size_t count = 0;
    LStringMapIterator it;
    for (it.Begin(*this); it.current; it.Next())
        ++count;
    return count;
}

Node* LStringMap::Find(const wchar_t* key) const {
    Node* node = m_root;
    while (node) {
        int order = CompareWide(key, node->key.Text());
        if (!order)
            return node;
        node = order < 0 ? node->left : node->right;
    }
    return nullptr;
}

const wchar_t* LStringMap::Get(const wchar_t* key, const wchar_t* defaultValue) const {
    Node* node = Find(key);
    return node ? node->value->Text() : defaultValue;
}

void LStringMap::GetInto(wchar_t* out260, const wchar_t* key, const wchar_t* defaultValue) const {
    CopyStringW(Get(key, defaultValue), out260, 260);
}

int LStringMap::GetInt(const wchar_t* key, int defaultValue) const {
    Node* node = Find(key);
    if (!node || node->value->IsEmpty())
        return defaultValue;
    int64_t value = ParseInt64(node->value->Text());
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : int(value);
}

bool LStringMap::GetBool(const wchar_t* key) const {
    Node* node = Find(key);
    return node && node->value->Text()[0] == L'1';
}

bool LStringMap::Has(const wchar_t* key) const {
    return Find(key) != nullptr;
}

void LStringMap::Set(const wchar_t* key, const wchar_t* value) {
    if (Node* node = Find(key))
        node->value->Assign(value ? value : L"");
    else
        Insert(key, new LString(value ? value : L""));
}

void LStringMap::Insert(const wchar_t* key, LString* value) {
    Node* node = new Node{LString(key ? key : L""),
                          value ? value : new LString(L""),
                          Node::Red,
                          nullptr,
                          nullptr,
                          nullptr};
    // Equal keys go right, so they keep their insertion order in a walk.
    Node* parent = nullptr;
    bool left = false;
    for (Node* at = m_root; at;) {
        parent = at;
        left = CompareWide(at->key.Text(), node->key.Text()) > 0;
        at = left ? at->left : at->right;
    }
    node->parent = parent;
    if (!parent)
        m_root = node;
    else if (left)
        parent->left = node;
    else
        parent->right = node;
    FixAfterInsert(node);
}

void LStringMap::Remove(const wchar_t* key) {
    if (Node* node = Find(key))
        Erase(node);
}

void LStringMap::RotateLeft(Node* x) {
    Node* y = x->right;
    x->right = y->left;
    if (y->left)
        y->left->parent = x;
    y->parent = x->parent;
    if (!x->parent)
        m_root = y;
    else if (x == x->parent->left)
        x->parent->left = y;
    else
        x->parent->right = y;
    y->left = x;
    x->parent = y;
}

void LStringMap::RotateRight(Node* x) {
    Node* y = x->left;
    x->left = y->right;
    if (y->right)
        y->right->parent = x;
    y->parent = x->parent;
    if (!x->parent)
        m_root = y;
    else if (x == x->parent->right)
        x->parent->right = y;
    else
        x->parent->left = y;
    y->right = x;
    x->parent = y;
}

void LStringMap::FixAfterInsert(Node* node) {
    while (node->parent && node->parent->colour == Node::Red) {
        Node* parent = node->parent;
        Node* grand = parent->parent; // a red parent is never the root
        bool parentIsLeft = parent == grand->left;
        Node* uncle = parentIsLeft ? grand->right : grand->left;
        if (!IsBlack(uncle)) {
            parent->colour = uncle->colour = Node::Black;
            grand->colour = Node::Red;
            node = grand;
            continue;
        }
        if (parentIsLeft) {
            if (node == parent->right) {
                node = parent;
                RotateLeft(node);
                parent = node->parent;
            }
            parent->colour = Node::Black;
            grand->colour = Node::Red;
            RotateRight(grand);
        } else {
            if (node == parent->left) {
                node = parent;
                RotateRight(node);
                parent = node->parent;
            }
            parent->colour = Node::Black;
            grand->colour = Node::Red;
            RotateLeft(grand);
        }
    }
    m_root->colour = Node::Black;
}

void LStringMap::Erase(Node* node) {
    // Replaces node by child in node's parent.
    auto transplant = [this](Node* old, Node* child) {
        if (!old->parent)
            m_root = child;
        else if (old == old->parent->left)
            old->parent->left = child;
        else
            old->parent->right = child;
        if (child)
            child->parent = old->parent;
    };
    Node::Colour removedColour = node->colour;
    Node* child;
    Node* childParent;
    if (!node->left || !node->right) {
        child = node->left ? node->left : node->right;
        childParent = node->parent;
        transplant(node, child);
    } else {
        // Two children: the in-order successor takes the node's place and colour.
        Node* successor = const_cast<Node*>(Leftmost(node->right));
        removedColour = successor->colour;
        child = successor->right;
        if (successor->parent == node) {
            childParent = successor;
        } else {
            childParent = successor->parent;
            transplant(successor, successor->right);
            successor->right = node->right;
            successor->right->parent = successor;
        }
        transplant(node, successor);
        successor->left = node->left;
        successor->left->parent = successor;
        successor->colour = node->colour;
    }
    delete node->value;
    delete node;
    if (removedColour == Node::Black)
        FixAfterErase(child, childParent);
    if (m_root)
        m_root->parent = nullptr;
}

void LStringMap::FixAfterErase(Node* node, Node* parent) {
    while (node != m_root && IsBlack(node)) {
        bool isLeft = node == parent->left;
        Node* sibling = isLeft ? parent->right : parent->left;
        if (!IsBlack(sibling)) {
            sibling->colour = Node::Black;
            parent->colour = Node::Red;
            if (isLeft)
                RotateLeft(parent);
            else
                RotateRight(parent);
            sibling = isLeft ? parent->right : parent->left;
        }
        Node* nearChild = isLeft ? sibling->left : sibling->right;
        Node* farChild = isLeft ? sibling->right : sibling->left;
        if (IsBlack(nearChild) && IsBlack(farChild)) {
            sibling->colour = Node::Red;
            node = parent;
            parent = node->parent;
            continue;
        }
        if (IsBlack(farChild)) {
            nearChild->colour = Node::Black;
            sibling->colour = Node::Red;
            if (isLeft)
                RotateRight(sibling);
            else
                RotateLeft(sibling);
            sibling = isLeft ? parent->right : parent->left;
            farChild = isLeft ? sibling->right : sibling->left;
        }
        sibling->colour = parent->colour;
        parent->colour = Node::Black;
        if (farChild)
            farChild->colour = Node::Black;
        if (isLeft)
            RotateLeft(parent);
        else
            RotateRight(parent);
        node = m_root;
    }
    if (node)
        node->colour = Node::Black;
}

namespace {

struct MapFiller : LFormPairSink {
    LStringMap& map;
    explicit MapFiller(LStringMap& target) : map(target) {}
    void OnFormPair(const wchar_t* name, const wchar_t* value) override {
        map.Insert(name, new LString(value));
    }
};

} // namespace

void LStringMap::ParseForm(const char* utf8) {
    MapFiller filler(*this);
    ParseFormPairs(utf8, filler);
}

void LStringMap::SerializeForm(LByteBuffer& out) const {
    out.Clear();
    LStringMapIterator it;
    for (it.Begin(*this); it.current; it.Next()) {
        if (!out.IsEmpty())
            out.AppendByte('&');
        out.AppendFormEncoded(it.Key());
        out.AppendByte('=');
        out.AppendFormEncoded(it.Value());
    }
    out.Terminate();
}

bool LStringMapIterator::Begin(const LStringMap& target) {
    map = &target;
    current = Leftmost(target.Root());
    return current != nullptr;
}

bool LStringMapIterator::Next() {
    if (!current)
        return false;
    if (current->right) {
        current = Leftmost(current->right);
        return true;
    }
    const Node* child = current;
    current = current->parent;
    while (current && child == current->right) {
        child = current;
        current = current->parent;
    }
    return current != nullptr;
}

namespace {

struct ByteDecoder {
    LByteBuffer& out;
    void Byte(uint8_t byte) { out.AppendByte(byte); }
    void Char(char c) { out.AppendByte(uint8_t(c)); }
};

size_t DecodeFormToken(const char* text, const char* stops, LByteBuffer& out) {
    out.Clear();
    ByteDecoder decoder{out};
    size_t consumed = text_escape::PercentDecode(text, stops, decoder);
    out.Terminate();
    return consumed;
}

} // namespace

size_t DecodeFormName(const char* text, LByteBuffer& out) {
    return DecodeFormToken(text, "=&", out);
}

size_t DecodeFormValue(const char* text, LByteBuffer& out) {
    return DecodeFormToken(text, "&", out);
}

void ParseFormPairs(const char* utf8, LFormPairSink& sink) {
    LByteBuffer name, value;
    LWideTemp wideName, wideValue;
    const char* p = utf8;
    while (p && *p) {
        p += DecodeFormName(p, name);
        if (*p == '=')
            ++p;
        p += DecodeFormValue(p, value);
        if (*p == '&')
            ++p;
        if (!name.IsEmpty())
            sink.OnFormPair(wideName.FromUtf8(name.Text()), wideValue.FromUtf8(value.Text()));
    }
}
