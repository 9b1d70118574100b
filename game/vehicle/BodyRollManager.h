#pragma once
// Holds the vehicle's body on its chassis joint with drives that stiffen with the base speed,
// so a faster vehicle rolls and pitches less; a base speed of 0 leaves the body free.
#include "engine/scene/Component.h"

namespace furrow {

class ConfigurableJoint;
class Movement;
template <class S>
class StructFields;

class BodyRollManager : public Component {
public:
    // A joint drive's spring and damper per unit of linear speed.
    struct Drive {
        float spring = 0.0f;
        float damper = 0.0f;
        float Spring() const { return spring; }
        void SetSpring(float value) { spring = value; }
        float Damper() const { return damper; }
        void SetDamper(float value) { damper = value; }
        static void Describe(StructFields<Drive>& fields);
    };

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void UpdateJoint();

    Ref<Movement> movement;
    Ref<ConfigurableJoint> joint;
    Drive xDrivePerUnitSpeed;
    Drive yzDrivePerUnitSpeed;

private:
    Ref<Movement> subscribed_;
};

}  // namespace furrow
