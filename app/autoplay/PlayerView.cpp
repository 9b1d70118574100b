/*
 * Turns one state dump and the loaded world into the snapshot the bot decides from. FromDump
 * builds a fresh PlayerView section by section, reading fields through Get and ground points
 * through Ground, so an absent section leaves its part of the view at its defaults. FillFromWorld
 * then adds what the dump does not supply, the screen size and the outlines of solid obstacles, to
 * a view the caller already holds. It has to come after FromDump, whose new view starts with no
 * obstacles and the default screen. The lookups at the end search the filled lists by name or id.
 */
#include "app/autoplay/PlayerView.h"

#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace furrow::autoplay {

namespace {

using json = nlohmann::json;

// Reads one field, giving the fallback when the parent is not an object, the key is missing, the
// value is null or its type does not convert. T comes from the fallback, so its type matters: 0
// reads an int, 0L a long, 0.0 a double, and text needs std::string() rather than a literal. For
// example, "price": "ten" read with fallback 0 gives 0.
template <typename T>
T Get(const json& object, const char* key, T fallback) {
    if (!object.is_object()) return fallback;
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return fallback;
    try {
        // A number of another kind converts instead of throwing, so 3.7 read as an int gives 3.
        return it->get<T>();
    } catch (const json::exception&) {
        return fallback;
    }
}

// Takes an [x, y, z] array and drops the height, so [4, 0.5, -7] becomes (4, -7). An absent or too
// short array gives nullopt, which lets each caller choose between a default point and keeping the
// position unknown.
std::optional<Vector2> Ground(const json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(key);
    if (it == object.end() || !it->is_array() || it->size() < 3) return std::nullopt;
    return Vector2((*it)[0].get<float>(), (*it)[2].get<float>());
}

}  // namespace

PlayerView PlayerView::FromDump(const json& dump) {
    PlayerView view;
    view.time = Get(dump, "time", 0.0);
    view.frame = Get(dump, "frame", 0L);
    view.scene = Get(dump, "scene", std::string());
    // A named object rather than a temporary: both arms of the choice below are then const
    // lvalues, so values refers to the dump's own section without copying it, and stays valid
    // until the function returns.
    const json empty = json::object();
    const json& values = dump.contains("values") ? dump["values"] : empty;
    view.level = Get(values, "LevelNumber", 0);
    // The cash counter on screen shows the inventory's cash, which is what pays.
    view.cash = Get(values, "Cash", 0);
    if (auto it = dump.find("inventory"); it != dump.end() && it->is_object()) {
        // The counter read above serves as the fallback, so it stands when the inventory names no
        // cash.
        view.cash = Get(*it, "cash", view.cash);
        // Whatever else in the inventory has an integer value counts as produce, so a new kind
        // needs no change here. With cash 120 and wheat 8, cash becomes 120 and produce gets one
        // entry, wheat with 8. Entries with a count of zero are kept.
        for (auto item = it->begin(); item != it->end(); ++item)
            if (item.key() != "cash" && item->is_number_integer()) view.produce.emplace_back(item.key(), item->get<int>());
    }
    view.carried = Get(values, "PlayerResourceCount", 0);
    view.capacity = Get(values, "PlayerMaxCapacity", 0);
    // Without a player object the vehicle stays nullopt, so code using the view must check it
    // before reading a position.
    if (auto it = dump.find("player"); it != dump.end() && it->is_object()) {
        VehicleView v;
        v.name = Get(*it, "name", std::string());
        v.position = Ground(*it, "position").value_or(Vector2(0.0f));
        v.velocity = Ground(*it, "velocity").value_or(Vector2(0.0f));
        // A missing heading falls back to +z, the same default as in VehicleView, instead of a
        // zero vector that has no direction.
        v.forward = Ground(*it, "forward").value_or(Vector2(0.0f, 1.0f));
        v.ratio = Get(*it, "ratio", 0.0f);
        v.inputConnected = Get(*it, "inputConnected", false);
        v.tool = Get(*it, "tool", std::string());
        view.vehicle = v;
    }
    if (auto it = dump.find("farms"); it != dump.end() && it->is_array())
        for (const json& f : *it) {
            FarmView farm;
            farm.name = Get(f, "name", std::string());
            farm.unlocked = Get(f, "unlocked", false);
            farm.state = Get(f, "state", std::string());
            farm.plants = Get(f, "plants", 0);
            farm.seeded = Get(f, "seeded", 0);
            farm.watered = Get(f, "watered", 0);
            farm.cut = Get(f, "cut", 0);
            farm.pickupsOnFarm = Get(f, "pickupsOnFarm", 0);
            farm.center = Ground(f, "center").value_or(Vector2(0.0f));
            farm.radius = Get(f, "radius", 0.0f);
            if (auto area = f.find("area"); area != f.end() && area->is_object()) {
                // The area is set when both corners could be read; with one missing it stays
                // absent, as it is before the plants spawn.
                auto lo = Ground(*area, "min"), hi = Ground(*area, "max");
                if (lo && hi) farm.area = std::make_pair(*lo, *hi);
            }
            farm.item = Get(f, "item", std::string());
            view.farms.push_back(std::move(farm));
        }
    if (auto it = dump.find("unlockers"); it != dump.end() && it->is_array())
        for (const json& u : *it) {
            PadView pad;
            pad.key = Get(u, "key", std::string());
            pad.price = Get(u, "price", 0);
            pad.paid = Get(u, "paid", 0);
            // Price and paid must be read first, because they make the fallback. With price 50 and
            // paid 20 it is 30; with paid 60 it is held at 0 instead of going negative.
            pad.remaining = Get(u, "remaining", std::max(pad.price - pad.paid, 0));
            pad.unlocked = Get(u, "unlocked", false);
            pad.state = Get(u, "state", std::string());
            // Kept optional, unlike a farm's centre: PadView::TakesCash refuses a pad whose
            // position is unknown.
            pad.position = Ground(u, "position");
            pad.radius = Get(u, "radius", 0.0f);
            view.pads.push_back(std::move(pad));
        }
    if (auto it = dump.find("unlockables"); it != dump.end() && it->is_array())
        for (const json& u : *it) {
            UnlockableView unlockable;
            unlockable.id = Get(u, "id", std::string());
            unlockable.resource = Get(u, "resource", std::string());
            // What is left to pay is worked out by Remaining() from these two, so no separate
            // field is read for it.
            unlockable.paid = Get(u, "paid", 0);
            unlockable.price = Get(u, "price", 0);
            unlockable.unlocked = Get(u, "unlocked", false);
            unlockable.position = Ground(u, "position");
            unlockable.radius = Get(u, "radius", 0.0f);
            view.unlockables.push_back(std::move(unlockable));
        }
    if (auto it = dump.find("stations"); it != dump.end() && it->is_array())
        for (const json& s : *it) {
            StationView station;
            station.name = Get(s, "name", std::string());
            station.kind = Get(s, "kind", std::string());
            station.position = Ground(s, "position").value_or(Vector2(0.0f));
            station.radius = Get(s, "radius", 0.0f);
            station.visitors = Get(s, "visitors", 0);
            station.purchaseCount = Get(s, "purchaseCount", 0);
            // Defaults to true, so a dump that does not mention it leaves the station visible.
            station.shown = Get(s, "shown", true);
            station.worker = Get(s, "worker", std::string());
            station.paid = Get(s, "paid", 0);
            station.price = Get(s, "price", 0);
            station.unlockLevel = Get(s, "unlockLevel", 0);
            // Stock entries whose count is not an integer are skipped, so Stock() adds up whole
            // numbers.
            if (auto stock = s.find("stock"); stock != s.end() && stock->is_object())
                for (auto [item, count] : stock->items())
                    if (count.is_number_integer()) station.stock.emplace_back(item, count.get<int>());
            station.transferring = Get(s, "transferring", false);
            view.stations.push_back(std::move(station));
        }
    if (auto it = dump.find("workers"); it != dump.end() && it->is_array())
        for (const json& w : *it) {
            WorkerView worker;
            worker.name = Get(w, "name", std::string());
            worker.farm = Get(w, "farm", std::string());
            worker.state = Get(w, "state", std::string());
            worker.hired = Get(w, "hired", false);
            worker.position = Ground(w, "position").value_or(Vector2(0.0f));
            view.workers.push_back(std::move(worker));
        }
    if (auto it = dump.find("tutorial"); it != dump.end() && it->is_object()) {
        view.tutorial.finished = Get(*it, "finished", false);
        view.tutorial.step = Get(*it, "step", std::string());
        // Stays nullopt when the dump gives no point, which is how the view says that the pointer
        // shows nothing.
        view.tutorial.target = Ground(*it, "target");
    }
    if (auto it = dump.find("pickers"); it != dump.end() && it->is_array())
        for (const json& p : *it) {
            PickerView picker;
            picker.index = Get(p, "index", 0);
            picker.bought = Get(p, "bought", false);
            picker.state = Get(p, "state", std::string());
            picker.farm = Get(p, "farm", std::string());
            picker.carried = Get(p, "carried", 0);
            picker.position = Ground(p, "position").value_or(Vector2(0.0f));
            view.pickers.push_back(std::move(picker));
        }
    if (auto it = dump.find("upgrades"); it != dump.end() && it->is_object()) {
        // The fallbacks repeat the defaults in UpgradesView, where the next level to buy starts at
        // 1.
        view.upgrades.capacityIndex = Get(*it, "capacityIndex", 1);
        view.upgrades.speedIndex = Get(*it, "speedIndex", 1);
        view.upgrades.pageOpen = Get(*it, "pageOpen", false);
        if (auto b = it->find("buttons"); b != it->end() && b->is_array())
            for (const json& entry : *b) {
                ButtonView button;
                button.name = Get(entry, "name", std::string());
                button.label = Get(entry, "label", std::string());
                button.interactable = Get(entry, "interactable", false);
                // The rectangle is x, y, width, height, in the order the four reads take it;
                // ButtonView::Centre relies on this to find the point to tap.
                if (auto r = entry.find("rect"); r != entry.end() && r->is_array() && r->size() == 4) {
                    button.x = (*r)[0].get<float>();
                    button.y = (*r)[1].get<float>();
                    button.width = (*r)[2].get<float>();
                    button.height = (*r)[3].get<float>();
                } else {
                    continue;  // a button with nowhere to tap
                }
                view.upgrades.buttons.push_back(std::move(button));
            }
    }
    if (auto it = dump.find("camera"); it != dump.end() && it->is_object())
        view.cameraTarget = Get(*it, "target", std::string());
    if (auto it = dump.find("startPanel"); it != dump.end() && it->is_object()) {
        view.startPanelShown = Get(*it, "shown", false);
        // The same x, y, width, height order, reduced to its centre: [170, 200, 200, 80] gives
        // (270, 240). Without a four-element button the tap point stays at (0, 0), even if the
        // panel is shown.
        if (auto b = it->find("button"); b != it->end() && b->is_array() && b->size() == 4)
            view.startPanelTap = Vector2((*b)[0].get<float>() + (*b)[2].get<float>() * 0.5f,
                                         (*b)[1].get<float>() + (*b)[3].get<float>() * 0.5f);
    }
    return view;
}

// A linear search where the first match wins, and null when no farm has the name. The pointer
// leads into this view's own list, so it must not outlive the view or a change to that list. The
// other lookups returning pointers work the same way.
const FarmView* PlayerView::Farm(const std::string& name) const {
    for (const FarmView& f : farms)
        if (f.name == name) return &f;
    return nullptr;
}

const PadView* PlayerView::Pad(const std::string& key) const {
    for (const PadView& p : pads)
        if (p.key == key) return &p;
    return nullptr;
}

const StationView* PlayerView::Station(const std::string& name) const {
    for (const StationView& s : stations)
        if (s.name == name) return &s;
    return nullptr;
}

const WorkerView* PlayerView::Worker(const std::string& name) const {
    for (const WorkerView& w : workers)
        if (w.name == name) return &w;
    return nullptr;
}

// The list is filled from the buttons in the dump that have a usable rectangle, so null can also
// mean a button that is named there but has nowhere to tap.
const ButtonView* UpgradesView::Button(const std::string& name) const {
    for (const ButtonView& b : buttons)
        if (b.name == name) return &b;
    return nullptr;
}

// Replaces the screen size and the obstacle list and leaves the rest of the view alone. Each solid
// collider that passes the tests gives one obstacle, so an object with two of them appears twice
// under the same name.
void FillFromWorld(World& world, PlayerView& view) {
    view.screen = Vector2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    // Cleared first so that filling the same view again does not pile up old outlines.
    view.obstacles.clear();
    world.ForEachLoadedObject(false, [&](GameObject* go) {
        std::vector<Collider*> colliders;
        go->GetComponents(colliders);
        for (Collider* c : colliders) {
            // Moving bodies (the vehicle, its carts, pickups) and trigger volumes are not in
            // the way; the ground is driven on.
            if (!c->IsActiveAndEnabled() || c->IsTrigger() || c->AttachedRigidbody()) continue;
            const Transform& t = *go->transform();
            std::vector<Vector2> points;
            // Starts far below any real height so that the first corner replaces it. It is raised
            // by add alone, which the box branch uses; spheres and capsules are not tested for
            // height.
            float top = -1e9f;
            auto add = [&](Vector3 local) {
                const Vector3 p = t.TransformPoint(local);
                points.emplace_back(p.x, p.z);
                top = std::max(top, p.y);
            };
            if (auto* box = dynamic_cast<BoxCollider*>(c)) {
                // Corners are built in local space and transformed one by one, so rotation and
                // scale carry into the outline. A box of size (2, 1, 4) has half extents (1, 0.5,
                // 2); unrotated, its eight corners fall in pairs on four ground points.
                const Vector3 h = box->Size() * 0.5f, m = box->Center();
                for (float sx : {-1.0f, 1.0f})
                    for (float sy : {-1.0f, 1.0f})
                        for (float sz : {-1.0f, 1.0f}) add(m + Vector3(sx * h.x, sy * h.y, sz * h.z));
                // Tested after all eight corners, since top is the highest of them. An unscaled
                // slab 0.2 thick centred at height -0.1 tops out at 0 and is dropped; a box 1 high
                // centred at 0.5 tops out at 1 and stays.
                if (top <= 0.05f) continue;  // a slab whose top is the ground is driven on
            } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
                const Vector3 s = t.LossyScale();
                // The radius does not pass through TransformPoint, so the scale is applied by
                // hand, taking the largest axis: radius 0.5 under scale (1, 3, 2) becomes 1.5. The
                // absolute values keep a mirrored object, with negative scale, from giving a wrong
                // size.
                const float r = sphere->Radius() * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
                const Vector3 p = t.TransformPoint(sphere->Center());
                for (Vector2 q : AroundCircle(Vector2(p.x, p.z), r)) points.push_back(q);
            } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(c)) {
                const Vector3 s = t.LossyScale();
                const float r = capsule->Radius() * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
                Vector3 axis(0.0f);
                // Half the distance between the centres of the two round ends, along the capsule's
                // own axis: height 2 and radius 0.5 give 0.5. A capsule no taller than its
                // diameter gives 0, so both ends coincide and it is treated as a sphere.
                axis[capsule->Direction()] = std::max(capsule->Height() * 0.5f - capsule->Radius(), 0.0f);
                // Both ends add their circle to the same point set. For an upright capsule the
                // circles coincide on the ground; for a lying one the hull joins them into one
                // long outline.
                for (Vector3 end : {capsule->Center() - axis, capsule->Center() + axis}) {
                    const Vector3 p = t.TransformPoint(end);
                    for (Vector2 q : AroundCircle(Vector2(p.x, p.z), r)) points.push_back(q);
                }
            } else {
                continue;  // meshes and height fields: the ground itself
            }
            // The hull makes one convex outline of the points, whose order therefore does not
            // matter; corners that fall inside it when seen from above drop out.
            view.obstacles.push_back({go->Name(), ConvexHull(std::move(points))});
        }
        return true;
    });
}

const UnlockableView* PlayerView::Unlockable(const std::string& id) const {
    for (const UnlockableView& u : unlockables)
        if (u.id == id) return &u;
    return nullptr;
}

// Returns 0 for an item that is not listed, so callers need not tell a missing kind from an empty
// one.
int PlayerView::Produce(const std::string& item) const {
    for (const auto& [name, count] : produce)
        if (name == item) return count;
    return 0;
}

}  // namespace furrow::autoplay
