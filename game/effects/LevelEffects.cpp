/*
 * Makes one pass over the scene at start and attaches effect components according to what each
 * object carries or how it is named. Objects with something to pay for get a glow on their pad
 * plus a watcher that holds the glow, the payable and the inventory references. Signs and tags get
 * a facer, and decorations get a culler. The helpers refuse a pad or sign that is already dressed,
 * so several routes to the same object do no harm, and the counters tell how many components were
 * added.
 */
#include "game/effects/LevelEffects.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/effects/AffordableGlow.h"
#include "game/effects/CameraFacer.h"
#include "game/effects/GlowLine.h"
#include "game/effects/ObjectCuller.h"
#include "game/stations/FarmWorkerStation.h"
#include "game/stations/StationVisual_Unlockable.h"
#include "game/unlocking/LockSign.h"
#include "game/unlocking/Unlocker.h"

namespace furrow {

namespace {

// Visits a parent before its children, depth first; FindPad's choice depends on this order.
template <class F>
void Walk(Transform* t, F&& visit) {
    visit(t->gameObject());
    for (Transform* child : t->Children()) Walk(child, visit);
}

// The first match in walking order wins, not the first name in the list: a "Disc" met before a
// "Pad" is taken. The root itself can match, and objects without a mesh renderer are passed over.
GameObject* FindPad(GameObject* root, const std::vector<std::string>& names) {
    GameObject* found = nullptr;
    Walk(root->transform(), [&](GameObject* go) {
        if (found || !go->GetComponent<MeshRenderer>()) return;
        for (const std::string& n : names)
            if (go->Name() == n) found = go;
    });
    return found;
}

bool HasPrefix(const std::string& name, const std::vector<std::string>& prefixes) {
    // An empty prefix would match every name and turn the whole level into decorations, so it is
    // ignored.
    for (const std::string& p : prefixes)
        if (!p.empty() && name.starts_with(p)) return true;
    return false;
}

}  // namespace

void LevelEffects::Start() {
    Scene* scene = gameObject()->GetScene();
    if (!scene) return;
    // The objects are gathered before any is changed, so adding components cannot disturb the
    // walk. Objects created later are not dressed.
    std::vector<GameObject*> all;
    for (GameObject* root : scene->RootObjects())
        Walk(root->transform(), [&](GameObject* go) { all.push_back(go); });
    for (GameObject* go : all) {
        if (auto* u = go->GetComponent<Unlocker>()) {
            AddGlow(go, go, u);
            if (faceSigns) Face(u->priceTagObject.Get());
        }
        // If the object is also an Unlocker with a pad, that pad already has its glow and this
        // call does nothing.
        if (auto* s = go->GetComponent<FarmWorkerStation>()) AddGlow(go, go, s);
        if (faceSigns) {
            if (auto* sign = go->GetComponent<LockSign>()) Face(sign->graphic.Get());
            if (auto* visual = go->GetComponent<StationVisual_Unlockable>())
                if (TextMesh* tag = visual->priceTag.Get())
                    if (Transform* parent = tag->transform()->Parent()) Face(parent->gameObject());
        }
        if (HasPrefix(go->Name(), decorationPrefixes))
            if (auto* r = go->GetComponent<MeshRenderer>()) {
                // The culler sits on this object rather than on the decoration, and targets the
                // renderer alone.
                auto* culler = gameObject()->AddComponent<ObjectCuller>();
                culler->targetRenderer = r;
                culler->SetThreshold(cullDistance);
                ++cullers_;
            }
    }
}

void LevelEffects::AddGlow(GameObject* owner, GameObject* root, Component* payable) {
    GameObject* pad = FindPad(root, padNames);
    if (!pad || pad->GetComponent<GlowLine>()) return;
    auto* glow = pad->AddComponent<GlowLine>();
    // Setting this after AddComponent is early enough, because GlowLine reads Duration only while
    // sweeping.
    glow->Duration = glowDuration;
    auto* watcher = owner->AddComponent<AffordableGlow>();
    watcher->glowLine = glow;
    // A cast that does not fit yields null, which lets one function serve both kinds of payable.
    watcher->unlocker = dynamic_cast<Unlocker*>(payable);
    watcher->workerStation = dynamic_cast<FarmWorkerStation*>(payable);
    watcher->playerInventory = playerInventory;
    watcher->cashItem = cashItem;
    watcher->interval = glowInterval;
    ++glows_;
}

void LevelEffects::Face(GameObject* sign) {
    if (!sign || sign->GetComponent<CameraFacer>()) return;
    sign->AddComponent<CameraFacer>();
    ++facers_;
}

}  // namespace furrow
