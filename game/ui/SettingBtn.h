#pragma once
// Folds a settings area in and out; it starts folded in.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace furrow {

class SettingBtn : public Component {
public:
    void Start() override;
    void OnClick();

    Ref<GameObject> content;
};

}  // namespace furrow
