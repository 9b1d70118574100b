/*
 * Places template copies cell by cell and then announces the finished set. Awake or Start calls
 * SpawnAllPatch according to timing; SpawnAll works out each position and hands it to Spawn, which
 * a derived class can replace to change what a cell gets. Listeners have to join AllSpawned before
 * the spawn runs, and can read the copies from Spawned().
 */
#pragma once
// Fills a box between two corner transforms with a grid of template copies, each shifted by
// a random part of a cell. Spawning happens once per scene run: at creation, before the first
// frame, or only on request.
#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/math/Math.h"
#include "engine/math/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Delegate.h"
#include "engine/scene/Transform.h"

namespace furrow {

template <class S>
class StructFields;

struct GridCells {
    int x = 1;
    int y = 1;
    int z = 1;
    static void Describe(StructFields<GridCells>& fields);
};

template <class T>
class GridBasedSpawnerBase : public Component {
public:
    enum class TimingEnum { awake = 0, start = 1, NON = 2 };

    Delegate<GridBasedSpawnerBase<T>*> AllSpawned;

    TimingEnum timing = TimingEnum::start;
    std::vector<Ref<T>> prefabs;
    GridCells gridSize;
    // x is the low and y the high end of one range used for all three axes, height included.
    Vector2 offsetRange{0.0f, 0.0f};  // in cells
    Ref<Transform> minPos;
    Ref<Transform> maxPos;

    Vector3 MinPos() const { return minPos ? minPos->Position() : Vector3(0.0f); }
    Vector3 MaxPos() const { return maxPos ? maxPos->Position() : Vector3(0.0f); }
    const std::vector<T*>& Spawned() const { return spawned_; }

    void Start() override {
        if (timing == TimingEnum::start) SpawnAllPatch();
    }
    void Awake() override {
        if (timing == TimingEnum::awake) SpawnAllPatch();
    }
    // AllSpawned fires even when nothing could be spawned, so listeners must cope with an empty
    // list. A second call adds to spawned_ instead of replacing it.
    virtual void SpawnAllPatch() {
        SpawnAll();
        AllSpawned.Invoke(this);
    }
    virtual void SpawnAll() {
        // Keeps CellSize from dividing by zero and the random pick from an empty list.
        if (gridSize.x <= 0 || gridSize.y <= 0 || gridSize.z <= 0 || prefabs.empty()) return;
        const Vector3 cell = CellSize();
        const Vector3 origin = minPos ? minPos->Position() : transform()->Position();
        const Quaternion rotation = minPos ? minPos->Rotation() : transform()->Rotation();
        for (int x = 0; x < gridSize.x; ++x) {
            for (int y = 0; y < gridSize.y; ++y) {
                for (int z = 0; z < gridSize.z; ++z) {
                    const float ox = Random::Range(offsetRange.x, offsetRange.y);
                    const float oy = Random::Range(offsetRange.x, offsetRange.y);
                    const float oz = Random::Range(offsetRange.x, offsetRange.y);
                    const int index = Random::Range(0, static_cast<int>(prefabs.size()));
                    const Vector3 at = origin + rotation * (cell * Vector3(x, y, z)) +
                                       rotation * (cell * Vector3(ox, oy, oz));
                    if (T* made = Spawn(x, y, z, prefabs[static_cast<size_t>(index)].Get(), at))
                        spawned_.push_back(made);
                }
            }
        }
    }
    virtual T* Spawn(int /*x*/, int /*y*/, int /*z*/, T* prefab, const Vector3& position) {
        // A null prefab leaves its cell empty, so an index into spawned_ does not reliably stand
        // for a cell.
        if (!prefab) return nullptr;
        // Turned by the cell's world x, so neighbours do not all face the same way.
        const Quaternion rotation =
            transform()->Rotation() * AngleAxis(180.0f * position.x, Vector3(0.0f, 1.0f, 0.0f));
        return Instantiate<T>(prefab, position, rotation, transform());
    }

protected:
    // Both corners need the same parent, since local positions are compared. A span of 10 over 5
    // cells gives 2, so before offsets the copies stand at 0, 2, 4, 6 and 8, with none on the far
    // corner.
    Vector3 CellSize() const {
        if (!minPos || !maxPos) return Vector3(1.0f);
        const Vector3 span = maxPos->LocalPosition() - minPos->LocalPosition();
        return span / Vector3(gridSize.x, gridSize.y, gridSize.z);
    }

    std::vector<T*> spawned_;
};

}  // namespace furrow
