#include "quarn/base/LLists.h"

void LIntMap::Set(int key, int value) {
    head = new Node{head, key, value};
}

int* LIntMap::Find(int key, int* defaultValue) const {
    for (Node* node = head; node; node = node->next) {
        if (node->key == key)
            return &node->value;
    }
    return defaultValue;
}

int* AllocIntArray(size_t count) {
    return new int[count];
}
