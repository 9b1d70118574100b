#pragma once
// A screen panel that shows and hides its content. Open panels that are not popups are
// counted by GameUIPanelsManager.
#include "engine/scene/Component.h"
#include "engine/scene/Delegate.h"
#include "engine/scene/GameObject.h"

namespace furrow {

class GameUIPanel : public Component {
public:
    Ref<GameObject> content;
    Delegate<> OpenedEvent;
    Delegate<> ClosedEvent;

    bool IsActive() const { return isActive_; }
    virtual bool IsPopup() const { return false; }

    // Both act only while the panel's own object is active, and only on a change.
    virtual void Show();
    virtual void Hide();

    void OnDestroy() override;

protected:
    virtual void OnShow() = 0;
    virtual void OnHide() = 0;

private:
    bool isActive_ = false;
};

}  // namespace furrow
