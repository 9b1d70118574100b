#pragma once
// A persistent owner for routines started by code that has no component of its own. Made on
// first use on an object "_CoroutineRunner" that survives scene changes.
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace furrow {

class CoroutineRunner : public Component {
public:
    static CoroutineRunner* Instance();
    static Coroutine RunCoroutine(Routine coroutine);

    void OnDestroy() override;

private:
    static inline Ref<CoroutineRunner> _instance;
};

}  // namespace furrow
