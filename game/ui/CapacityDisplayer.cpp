/*
 * Joins two resources in one text: SetNewAnmount and UpdateMaxDisplayer both ignore their argument
 * and have ShowText rebuild the string from the current values.
 */
#include "game/ui/CapacityDisplayer.h"

#include "engine/math/Numbers.h"

namespace furrow {

void CapacityDisplayer::Start() {
    GameResourceDisplayer<PlayerResourceCount>::Start();
    PlayerResourceCount::CapacityDisplayer = this;
    if (PlayerMaxCapacity::HasResourceObject())
        PlayerMaxCapacity::Register(this, &CapacityDisplayer::UpdateMaxDisplayer);
}

void CapacityDisplayer::OnDestroy() {
    // Cleared only while it still points here, so a displayer that has since taken the place keeps
    // it.
    if (PlayerResourceCount::CapacityDisplayer.Get() == this) PlayerResourceCount::CapacityDisplayer = nullptr;
}

void CapacityDisplayer::ShowText() {
    // With either resource missing the old text stays; 3 carried of 20 reads "3 / 20".
    if (!amountText || !PlayerResourceCount::HasResourceObject() || !PlayerMaxCapacity::HasResourceObject())
        return;
    amountText->SetText(FormatInt(PlayerResourceCount::Value()) + " / " + FormatInt(PlayerMaxCapacity::Value()));
}

void CapacityDisplayer::SetNewAnmount(int /*amount*/) {
    ShowText();
    PlayBounceAnima();
}

void CapacityDisplayer::UpdateMaxDisplayer(int /*value*/) { ShowText(); }

void CapacityDisplayer::PlayBounceAnima() {
    if (uIDisplayerBouncer && amountText) uIDisplayerBouncer->PlayBounceAnima(amountText->transform());
}

}  // namespace furrow
