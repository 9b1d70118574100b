#pragma once
// The registry of game values: on creation it initialises every resource it holds in
// InitOrder (stable, field order for ties), giving each concrete type its static access
// point; when destroyed it drops every listener of those values.
#include <typeindex>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/GameResources.h"

namespace furrow {

class GameResourceManager : public Component {
public:
    static inline Ref<GameResourceManager> Instance;

    // The first held resource whose exact class is `type`, or none.
    static GameResource<>* FindEventByType(std::type_index type);

    void Awake() override;
    void OnDestroy() override;

    const std::vector<GameResource<>*>& DataSources() const { return dataSources; }

    // Fields in declaration order; this order breaks InitOrder ties.
    Ref<Cash> cash;
    Ref<LevelNumber> levelNumber;
    Ref<PlayerMaxCapacity> playerMaxCapacity;
    Ref<PlayerResourceCount> playerResourceCount;
    Ref<PlayerSpeed> playerSpeed;

private:
    std::vector<GameResource<>*> dataSources;
};

}  // namespace furrow
