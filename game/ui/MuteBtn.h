#pragma once
// Switches the shared audio player's mute and shows it.
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace furrow {

class MuteBtn : public Component {
public:
    void Start() override;
    void OnClick();

    Ref<Image> muteImage;
    Sprite muteSprite;
    Sprite unMuteSprite;

private:
    void ShowState();
};

}  // namespace furrow
