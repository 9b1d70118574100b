/*
 * Writes the level number at start and in AfterSplash, and keeps itself registered in LevelNumber
 * while it lives.
 */
#include "game/ui/LevelDisplayer.h"

#include "engine/math/Numbers.h"

namespace furrow {

void LevelDisplayer::Start() {
    LevelNumber::LevelDisplayer = this;
    SetNewAnmount(0);
}

void LevelDisplayer::OnDestroy() {
    // Another displayer may have registered since, and its entry must stay.
    if (LevelNumber::LevelDisplayer.Get() == this) LevelNumber::LevelDisplayer = nullptr;
}

// The argument is ignored and the number is read from LevelNumber, which is why callers pass 0.
void LevelDisplayer::SetNewAnmount(int /*amount*/) {
    if (amountText && LevelNumber::HasResourceObject())
        amountText->SetText(FormatInt(LevelNumber::Value()));
}

void LevelDisplayer::AfterSplash() {
    if (HyperAudioEvent* sound = levelUpSound.Get()) sound->PlayClip();
    PlayBounceAnima();
    SetNewAnmount(0);
}

void LevelDisplayer::PlayBounceAnima() {
    if (uIDisplayerBouncer && amountText) uIDisplayerBouncer->PlayBounceAnima(amountText->transform());
}

}  // namespace furrow
