#pragma once
// The kit's splash object: a component that keeps the indices of the splashes running on it
// and stops them all when it is disabled or destroyed.
#include "engine/scene/Component.h"
#include "game/splash/SplashObjectBase.h"

namespace furrow::Tamarind::Splash {

class SplashObject : public SplashObjectBase<Component> {};

}  // namespace furrow::Tamarind::Splash
