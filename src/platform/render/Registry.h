#pragma once
// Components the renderer and the animation system visit each frame put themselves on a list
// while they are enabled, so the frame never walks the whole scene tree to find them.
#include <algorithm>
#include <vector>

namespace mf {

class Engine;

template <class T>
class Registry {
public:
    static std::vector<T*>& All() {
        static std::vector<T*> list;
        return list;
    }
    static void Add(T* item) {
        auto& list = All();
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    static void Remove(T* item) {
        auto& list = All();
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }
    // The entries that belong to one engine, in the order they were enabled.
    template <class F>
    static void ForEach(const Engine* engine, F&& f) {
        auto& list = All();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]->gameObject().OwnerEngine() == engine) f(*list[i]);
    }
};

}  // namespace mf
