/*
 * Builds the on-screen list once at start by copying a template line per purchase info. Without a
 * purchaser or a template it does nothing.
 */
#include "game/unlocking/ResourcePurchaserDisplayer.h"

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/ui/RectTransform.h"

namespace furrow {

void ResourcePurchaserDisplayer::Start() {
    const ResourcePurchaser* purchaser = resourcePurchaser.Get();
    const PurchaseInfoDisplayer* prefab = purchaseInfoDisplayerPrefab.Get();
    if (!purchaser || !prefab) return;
    const int perRow = std::max(1, columns);
    int index = 0;
    for (const auto& info : purchaser->PurchaseInfos()) {
        PurchaseInfoDisplayer* line = Instantiate(prefab, transform());
        if (!line) continue;
        // With 2 columns, index 3 gives 3 % 2 = 1 and 3 / 2 = 1: second column, second row.
        if (RectTransform* rect = line->GetComponent<RectTransform>())
            rect->anchoredPosition += Vector2(static_cast<float>(index % perRow) * lineStep.x,
                                              static_cast<float>(index / perRow) * lineStep.y);
        line->SetData(info);
        ++index;
    }
}

}  // namespace furrow
