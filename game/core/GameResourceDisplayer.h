#pragma once
// Base of the on-screen number displays: before its first frame it listens to its resource
// and shows the current value. It never unregisters; the registry's clean-up at the end of the
// scene drops the registration.
#include "engine/math/Numbers.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace furrow {

template <class T>
class GameResourceDisplayer : public Component {
public:
    T* Resource() const { return resource.Get(); }

    void Start() override {
        if (!resource) return;
        resource->RegisterListener(this, &GameResourceDisplayer::SetNewAnmount);
        SetNewAnmount(resource->value());
    }
    // Reads the resource again rather than using amount; both agree whenever the resource calls.
    virtual void SetNewAnmount(int /*amount*/) {
        if (amountText && resource) amountText->SetText(FormatInt(resource->value()));
        PlayBounceAnima();
    }
    virtual void PlayBounceAnima() {}

    Ref<T> resource;
    Ref<Image> icon;
    Ref<Text> amountText;
};

}  // namespace furrow
