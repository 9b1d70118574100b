#pragma once
// A cash label that content can place; the inventory row shows the cash count itself, so this
// does nothing with it.
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace furrow {

class CashUIManager : public Component {
public:
    // Editor value.
    Ref<Text> amountTxt;
};

}  // namespace furrow
