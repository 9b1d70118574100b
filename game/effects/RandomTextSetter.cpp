/*
 * Awake looks up both kinds of text on the object, and each enable gives one drawn string to
 * whichever exist; an empty list leaves them unchanged.
 */
#include "game/effects/RandomTextSetter.h"

#include "engine/math/Random.h"

namespace furrow {

void RandomTextSetter::Awake() {
    text = GetComponent<Text>();
    worldText = GetComponent<TextMesh>();
}

void RandomTextSetter::OnEnable() {
    if (strings.empty()) return;
    const std::string& pick =
        strings[static_cast<size_t>(Random::Range(0, static_cast<int>(strings.size())))];
    if (Text* t = text.Get()) t->SetText(pick);
    if (TextMesh* t = worldText.Get()) t->SetText(pick);
}

}  // namespace furrow
