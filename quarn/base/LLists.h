#pragma once
// Intrusive singly linked lists: a node's first member is its next link.

#include <cstddef>

// Frees every node of a list and leaves the head null. A node that owns a further block frees
// it in its destructor, so FreeOwningNodeList is the same walk under the name callers use.
template <class Node> void FreeNodeList(Node*& head) {
    while (head) {
        Node* next = head->next;
        delete head;
        head = next;
    }
}

template <class Node> void FreeOwningNodeList(Node*& head) {
    FreeNodeList(head);
}

// A small int-to-int table.
struct LIntMap {
    struct Node {
        Node* next;
        int key;
        int value;
    };

    LIntMap() = default;
    LIntMap(const LIntMap&) = delete;
    LIntMap& operator=(const LIntMap&) = delete;
    ~LIntMap() { FreeNodeList(head); }

    // Adds a pair in front (a later Set of the same key hides the earlier one).
    void Set(int key, int value);
    // Pointer to the value stored for the key, or the default pointer.
    int* Find(int key, int* defaultValue) const;

    Node* head = nullptr;
};

// Walks any intrusive list whose nodes start with a next link.
template <class Node> struct LListCursor {
    explicit LListCursor(Node* first) : current(first) {}
    // Moves to the next node; answers whether a node remains.
    bool Next() {
        if (current)
            current = current->next;
        return current != nullptr;
    }
    Node* current;
};

// An uninitialised array of count ints; the caller frees it with delete[].
int* AllocIntArray(size_t count);
