/*
 * Keeps one static reference per panel type, set in Awake and cleared in OnDestroy, and forwards
 * the static calls to the panel it holds. Listeners are stored in that panel's own events, so they
 * must be registered after its Awake and again for a new instance.
 */
#pragma once
// A panel with one live instance per type, shown and hidden from anywhere through statics.
#include <functional>
#include <utility>

#include "game/ui/GameUIPanel.h"

namespace furrow {

// T must be the deriving class itself, since Awake casts this to T.
template <class T>
class GameUIPanelSingletone : public GameUIPanel {
public:
    static inline Ref<T> Instance;

    void Awake() override { Instance.Reset(static_cast<T*>(this)); }
    void OnDestroy() override {
        // The base call takes a panel destroyed while open off the manager's count.
        GameUIPanel::OnDestroy();
        Instance.Reset();
    }

    // Each does nothing without a live instance.
    static void ShowPanel() {
        if (T* panel = Instance.Get()) panel->Show();
    }
    static void HidePanel() {
        if (T* panel = Instance.Get()) panel->Hide();
    }
    // Without an instance the action is dropped, not queued for a later one. The same key is
    // needed to remove it.
    static void RegisterOpenedListener(DelegateKey key, std::function<void()> action) {
        if (T* panel = Instance.Get()) panel->OpenedEvent.Add(key, std::move(action));
    }
    static void UnregisterOpenedListener(DelegateKey key) {
        if (T* panel = Instance.Get()) panel->OpenedEvent.Remove(key);
    }
    static void RegisterClosedListener(DelegateKey key, std::function<void()> action) {
        if (T* panel = Instance.Get()) panel->ClosedEvent.Add(key, std::move(action));
    }
    static void UnregisterClosedListener(DelegateKey key) {
        if (T* panel = Instance.Get()) panel->ClosedEvent.Remove(key);
    }
    // The target and method pair stands in for the key here, so removal takes the same pair.
    template <class O, class M>
    static void RegisterOpenedListener(O* target, M method) {
        if (T* panel = Instance.Get()) panel->OpenedEvent.Add(target, method);
    }
    template <class O, class M>
    static void UnregisterOpenedListener(O* target, M method) {
        if (T* panel = Instance.Get()) panel->OpenedEvent.Remove(target, method);
    }
    template <class O, class M>
    static void RegisterClosedListener(O* target, M method) {
        if (T* panel = Instance.Get()) panel->ClosedEvent.Add(target, method);
    }
    template <class O, class M>
    static void UnregisterClosedListener(O* target, M method) {
        if (T* panel = Instance.Get()) panel->ClosedEvent.Remove(target, method);
    }
};

}  // namespace furrow
