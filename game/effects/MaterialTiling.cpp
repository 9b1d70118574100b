/*
 * Adds Speed times the frame time to a running offset and writes it to the material fetched in
 * Awake, holding still while the line is disabled.
 */
#include "game/effects/MaterialTiling.h"

#include "engine/time/Time.h"

namespace furrow {

void MaterialTiling::Awake() {
    Line = GetComponent<LineRenderer>();
    TargetMat = Line ? Line->GetMaterial() : nullptr;
}

void MaterialTiling::Update() {
    LineRenderer* line = Line.Get();
    if (!line || !line->Enabled() || !TargetMat) return;
    Current += Speed * Time::DeltaTime();
    TargetMat->SetTextureOffset(Material::kMainTex, Current);
}

}  // namespace furrow
