// A gate on the track that adds to, subtracts from, multiplies or divides the tooth count once, when the
// runner passes through it. It shows its operation ("+5", "x3", "-9", "÷2") over a good-looking mesh for
// the gates that raise the count and a bad-looking one for those that lower it.
//
// The player's lockout decides between gates entered within 0.25 seconds of each other: a refused gate
// stays untaken for good, because the runner is already inside its volume. A taken gate plays
// "Disappear" and ignores every later entry.
#pragma once

#include "Varnholt/Definitions/MultiplierType.hpp"
#include "runtime/Behaviour.hpp"

#include <string>
#include <string_view>

namespace Kiln {
class TextLabel;
class Animator;
} // namespace Kiln

namespace Varnholt::Gameplay {

class Multiplier : public Kiln::Behaviour {
public:
    static constexpr std::string_view TypeName = "Multiplier";
    static constexpr std::string_view PlayerTag = "Player";
    static constexpr std::string_view DisappearTrigger = "Disappear";

    Definitions::MultiplierType type = Definitions::MultiplierType::Sum;
    int value = 0;

    static auto Fields() {
        return Kiln::FieldList(
            Kiln::Field("type", &Multiplier::type), Kiln::Field("value", &Multiplier::value),
            Kiln::Field("_valueText", &Multiplier::_valueText),
            Kiln::Field("_goodMesh", &Multiplier::_goodMesh), Kiln::Field("_badMesh", &Multiplier::_badMesh));
    }

    // The label text for a gate: the operation's sign followed by the operand in decimal ("+-2" for a
    // Sum of -2). Throws std::out_of_range for a type outside the enumeration.
    static std::string Label(Definitions::MultiplierType type, int value);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnTriggerEntered(Kiln::Collider& other) override;

private:
    bool IsTriggered() const { return _isTriggered; }
    void SetIsTriggered(bool triggered);
    void RefreshLook();

    Kiln::Ref<Kiln::TextLabel> _valueText;
    Kiln::ObjectRef _goodMesh;
    Kiln::ObjectRef _badMesh;
    Kiln::Ref<Kiln::Animator> _animator;
    bool _isTriggered = false;
};

} // namespace Varnholt::Gameplay
