#pragma once
// Where a saving component's key comes from: a fixed text, or a scene object's identifier.
#include <string>

#include "engine/scene/Component.h"
#include "game/resources/GuidComponent.h"

namespace furrow {

class IDProvider : public Component {
public:
    virtual std::string ID() const = 0;
};

class IDProvider_String : public IDProvider {
public:
    std::string ID() const override { return id; }
    std::string id;
};

class IDProvider_GUIDComponent : public IDProvider {
public:
    // Empty without a component: a key from it would be shared by every such provider.
    std::string ID() const override {
        const GuidComponent* g = guidComponent.Get();
        return g ? g->GetGuidText() : std::string();
    }
    Ref<GuidComponent> guidComponent;
};

}  // namespace furrow
