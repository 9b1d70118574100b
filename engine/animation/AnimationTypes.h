#pragma once

namespace furrow {

// Registers the animation types (the AnimationClip asset, Animation, Animator), once per
// process. Content forms:
//
//   {"type": "AnimationClip", "name": "Pickup_Deactivate", "length": 0.3, "wrap": "once",
//    "tracks": [{"path": "", "property": "localScale.x", "curve": [[0, 1], [0.3, 0]]},
//               {"path": "Body/Wheel", "property": "active", "curve": [[0, 1], [0.3, 1], [0.3,
//               0]]}],
//    "events": [{"time": 0.3, "function": "OnDone", "arg": 1}]}
//
// "wrap" is "once" (default) or "loop". A track's "path" (default "") names a child below the
// animated object; "curve" takes every form Curve::FromJson reads. An event's "arg" is an
// integer, a number, a string, or {"object": "asset:Name"} for a reference; leave it out for
// a method without an argument.
//
//   {"type": "Animation", "clip": "asset:Cart_Show", "clips": ["asset:Cart_Hide"],
//    "playAutomatically": true}
//   {"type": "Animator", "defaultState": "Idle",
//    "states": [{"name": "Idle", "clip": "asset:Counter_Idle"},
//               {"name": "Bounce", "clip": "asset:Counter_Bounce"}],
//    "triggers": [{"name": "Animate", "state": "Bounce"}]}
void RegisterAnimationTypes();

}  // namespace furrow
