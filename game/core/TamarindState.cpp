/*
 * Runs OnEnter on each entry, preceded once by OnInit; the flag is set first, so IsInited is
 * already true inside OnInit.
 */
#include "game/core/TamarindState.h"

namespace furrow::Tamarind::FSM {

State::~State() = default;

void State::_OnEnter() {
    if (!m_inited) {
        m_inited = true;
        OnInit();
    }
    OnEnter();
}

}  // namespace furrow::Tamarind::FSM
