#include "game/produce/Catcher.h"

#include <algorithm>

namespace furrow::Tamarind::Catching {

namespace {
void RemoveFirst(std::vector<ICatchable*>& list, ICatchable* c) {
    auto it = std::find(list.begin(), list.end(), c);
    if (it != list.end()) list.erase(it);
}
}  // namespace

void Catcher::CatchableEnter(ICatchable* c) {
    if (!c) return;
    c->StartChasing(this);
    inRangeCatchables.push_back(c);
    // A loop whose list emptied this frame has not noticed yet; it carries on with the newcomer.
    if (inRangeCatchables.size() == 1 && !loop_.IsRunning()) loop_ = StartCoroutine(CatchingLoop());
}

void Catcher::CatchableExit(ICatchable* c) {
    if (!c) return;
    c->StopChasing(this);
    RemoveFirst(inRangeCatchables, c);
    if (c->StopCatching(this)) OnCatchingCanceled(c);
    if (inRangeCatchables.empty() && loop_.IsRunning()) {
        StopCoroutine(loop_);
        loop_ = Coroutine();
    }
}

Routine Catcher::CatchingLoop() {
    while (!inRangeCatchables.empty()) {
        // By index: a start may complete a catch at once and shrink the list under us.
        for (size_t i = 0; i < inRangeCatchables.size(); ++i) {
            if (!CanCatch()) break;
            ICatchable* entry = inRangeCatchables[i];
            if (entry->StartCatching(this)) OnCatchingStarted(entry);
        }
        co_await EndOfFrame();
    }
}

void Catcher::OnCatchingStarted(ICatchable* c) {
    catchingCatchables.push_back(c);
    OnCatchingStateChanged();
}

void Catcher::OnCatchingCanceled(ICatchable* c) {
    RemoveFirst(catchingCatchables, c);
    OnCatchingStateChanged();
}

void Catcher::CatchingCompleted(ICatchable* c) {
    RemoveFirst(inRangeCatchables, c);
    RemoveFirst(catchingCatchables, c);
    CatchingCompletedEvent.Invoke(c);
    OnCatchingStateChanged();
}

void Catcher::OnCatchingStateChanged() {
    if (catchingCatchables.size() == 1) ChasingStartedEvent.Invoke();
    if (catchingCatchables.empty()) ChasingEndEvent.Invoke();
}

}  // namespace furrow::Tamarind::Catching
