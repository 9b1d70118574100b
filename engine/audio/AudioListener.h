#pragma once
// Marks the object that hears the scene (the camera, usually). Sound is not positional yet,
// so the listener only tells game code where the ears are.
#include "engine/scene/Component.h"

namespace furrow {

class AudioListener : public Component {};

}  // namespace furrow
