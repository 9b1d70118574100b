#pragma once
// Where a colour track writes on an object: the colour of the first carrier a finder reports,
// asked in the order the finders were added. UI images and texts are built in; another layer
// (renderer materials) adds its own finder.
#include "engine/math/Color.h"

namespace furrow {

class Component;
class GameObject;

class AnimatedColor {
public:
    // Returns the colour a component of `object` carries and sets `owner` to that component,
    // or returns none.
    using Finder = Color* (*)(GameObject& object, Component*& owner);

    static void Add(Finder finder);
    static Color* Find(GameObject& object, Component*& owner);
};

}  // namespace furrow
