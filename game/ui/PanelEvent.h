#pragma once
// A handle content can call to show or hide a panel it cannot reference directly; the panel's
// connector stores the two calls. One call each, not a list: the latest registration wins.
#include <functional>
#include <utility>

#include "engine/content/Asset.h"

namespace furrow {

class PanelEvent : public Asset {
public:
    void Show() {
        if (showListener) showListener();
    }
    void Hide() {
        if (hideListener) hideListener();
    }
    void RegisterShowListener(std::function<void()> action) { showListener = std::move(action); }
    void RegisterHideListener(std::function<void()> action) { hideListener = std::move(action); }
    void UnregisterShowListener() { showListener = nullptr; }
    void UnregisterHideListener() { hideListener = nullptr; }
    void Clear() {
        showListener = nullptr;
        hideListener = nullptr;
    }

    std::function<void()> showListener;
    std::function<void()> hideListener;
};

}  // namespace furrow
