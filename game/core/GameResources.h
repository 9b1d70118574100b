#pragma once
// The five persisted values of the player's progress.
#include <string>

#include "engine/scene/Component.h"
#include "game/core/PlausibleValue.h"
#include "game/core/SimpleGameResource.h"

namespace furrow {

// Integer and float entries of the store; on first load the default is written through so
// that the stored state is complete from the first run on.
class IntResourceStorage {
protected:
    static int Load(const std::string& key, int defaultValue);
    static void Save(const std::string& key, int value);
};
class FloatResourceStorage {
protected:
    static float Load(const std::string& key, float defaultValue);
    static void Save(const std::string& key, float value);
};

// What a save may hold for these values; beyond it the save is damaged (see PlausibleValue.h).
// Far above anything play reaches, so that no real progress is ever cut.
inline constexpr int kMaxLevelNumber = 100000;
inline constexpr int kMaxStoredCount = 100000000;
inline constexpr float kMinPlayerSpeed = 0.01f;
inline constexpr float kMaxPlayerSpeed = 1000.0f;

// The registered cash value; gameplay spends the inventory's cash item instead.
class Cash : public SimpleGameResource<Cash, int>, IntResourceStorage {
public:
    int LoadValue() override { return Load(PrefsKey(), defaultValue); }
    void SaveValue() override { Save(StoredKey(), _value); }

protected:
    std::string PrefsKey() const override { return "PlayerMoney"; }
};

class LevelNumber : public SimpleGameResource<LevelNumber, int>, IntResourceStorage {
public:
    int LoadValue() override { return Load(PrefsKey(), defaultValue); }
    void SaveValue() override { Save(StoredKey(), _value); }
    int Plausible(int v) const override { return PlausibleInt(PrefsKey(), v, 1, kMaxLevelNumber, defaultValue); }

    // The level counter on screen, set by that display so that others can find its icon.
    static inline Ref<Component> LevelDisplayer;
    // Not persisted: raised right after an unlock raises the level, cleared by the effect.
    static inline bool HasJustLeveledUp = false;

protected:
    std::string PrefsKey() const override { return "LN"; }
};

class PlayerSpeed : public SimpleGameResource<PlayerSpeed, float>, FloatResourceStorage {
public:
    float LoadValue() override { return Load(PrefsKey(), defaultValue); }
    void SaveValue() override { Save(StoredKey(), _value); }
    float Plausible(float v) const override {
        return PlausibleFloat(PrefsKey(), v, kMinPlayerSpeed, kMaxPlayerSpeed, defaultValue);
    }

protected:
    std::string PrefsKey() const override { return "PlayerSpeed"; }
};

class PlayerMaxCapacity : public SimpleGameResource<PlayerMaxCapacity, int>, IntResourceStorage {
public:
    int LoadValue() override { return Load(PrefsKey(), defaultValue); }
    void SaveValue() override { Save(StoredKey(), _value); }
    int Plausible(int v) const override { return PlausibleInt(PrefsKey(), v, 1, kMaxStoredCount, defaultValue); }

protected:
    std::string PrefsKey() const override { return "PlayerMaxCapacity"; }
};

class PlayerResourceCount : public SimpleGameResource<PlayerResourceCount, int>, IntResourceStorage {
public:
    int LoadValue() override { return Load(PrefsKey(), defaultValue); }
    // Saves, then tells OnResourceGetFull when at or above capacity: so the full notice comes
    // before the value's own listeners hear of the set, and again on every set while full.
    void SaveValue() override;
    int Plausible(int v) const override { return PlausibleInt(PrefsKey(), v, 0, kMaxStoredCount, defaultValue); }
    void ClearEvents() override;

    static bool IsResourceFull();
    static inline Delegate<> OnResourceGetFull;
    static inline Ref<Component> CapacityDisplayer;

protected:
    std::string PrefsKey() const override { return "PlayerResourceCount"; }
};

}  // namespace furrow
