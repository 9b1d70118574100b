#pragma once
// The live (active and enabled) components of one kind, in the order they became live; kept
// by the components' enable and disable hooks so the renderer never walks the scene.
#include <algorithm>
#include <vector>

namespace furrow {

template <class T>
class ActiveList {
public:
    static const std::vector<T*>& Items() { return items_; }
    static void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    static void Remove(T* item) { std::erase(items_, item); }

private:
    static inline std::vector<T*> items_;
};

}  // namespace furrow
