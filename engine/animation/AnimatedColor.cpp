/*
 * Keeps one process-wide list of finder functions and asks them in turn, so colour tracks need not
 * know which component types carry a colour.
 */
#include "engine/animation/AnimatedColor.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace furrow {
namespace {

template <class T>
Color* ColorOf(GameObject& object, Component*& owner) {
    T* c = object.GetComponent<T>();
    if (!c) return nullptr;
    owner = c;
    return &c->color;
}

// Built on first use; Image stands before Text, so on an object with both the image is coloured.
std::vector<AnimatedColor::Finder>& Finders() {
    static std::vector<AnimatedColor::Finder> finders{&ColorOf<Image>, &ColorOf<Text>};
    return finders;
}

}  // namespace

void AnimatedColor::Add(Finder finder) {
    Finders().push_back(finder);
}

Color* AnimatedColor::Find(GameObject& object, Component*& owner) {
    for (Finder f : Finders())
        if (Color* c = f(object, owner)) return c;
    owner = nullptr;
    return nullptr;
}

}  // namespace furrow
