/*
 * Loads, checks and runs the calls that content wires to an event. ReadFieldValue fills a fresh
 * list and checks each binding before the event receives it, so an exception on the way leaves the
 * old bindings in place. Invoke looks each receiver up again by operation name through the same
 * FindReceiver, then calls the code listeners.
 */
#include "Quillbeam/Models/DesignerEvent.hpp"

#include "Quillbeam/Interfaces/IEventReceiver.hpp"
#include "scene/FieldJson.hpp"
#include "scene/World.hpp"

#include <algorithm>
#include <string>

namespace Quillbeam::Models {

namespace {

// The first component in GetComponents order that offers the operation wins; null means none does.
Interfaces::IEventReceiver* FindReceiver(const Kiln::SceneObject& target, std::string_view operation) {
    for (Interfaces::IEventReceiver* receiver : target.GetComponents<Interfaces::IEventReceiver>()) {
        if (receiver->HasEventOperation(operation)) {
            return receiver;
        }
    }
    return nullptr;
}

// Relies on Fail not returning, as target is dereferenced right after the null check.
void CheckBinding(const EventBinding& binding, Kiln::FieldLoadContext& context) {
    const Kiln::SceneObject* target = binding.target.Get();
    if (!target) {
        context.Fail("a binding needs a target object");
    }
    if (!FindReceiver(*target, binding.operation)) {
        context.Fail("no component of \"" + target->Name() + "\" offers the operation \"" +
                     binding.operation + "\"");
    }
}

} // namespace

// Leaves this event's own listeners and handle counter as they were.
DesignerEvent& DesignerEvent::operator=(const DesignerEvent& other) {
    bindings = other.bindings;
    return *this;
}

// Handles count up from 1 and a removed one isn't reissued, so an old handle can't remove a newer
// listener.
int DesignerEvent::AddListener(Listener listener) {
    const int handle = _nextHandle++;
    _listeners.push_back({handle, std::move(listener)});
    return handle;
}

void DesignerEvent::RemoveListener(int handle) {
    std::erase_if(_listeners, [handle](const Entry& entry) { return entry.handle == handle; });
}

void DesignerEvent::Invoke() const {
    for (const EventBinding& binding : bindings) {
        if (const Kiln::SceneObject* target = binding.target.Get()) {
            if (Interfaces::IEventReceiver* receiver = FindReceiver(*target, binding.operation)) {
                receiver->RunEventOperation(binding.operation, binding.argument);
            }
        }
    }
    // A copy, so that a listener may add or remove listeners (its own included) while it runs.
    const std::vector<Entry> listeners = _listeners;
    // A listener removed during this loop still runs this once; one added waits for the next
    // Invoke.
    for (const Entry& entry : listeners) {
        entry.call();
    }
}

void ReadFieldValue(const Kiln::Json& value, DesignerEvent& out, Kiln::FieldLoadContext& context) {
    if (!value.is_array()) {
        context.Fail("expected an array of bindings, got " + value.dump());
    }
    std::vector<EventBinding> bindings(value.size());
    const std::string saved = context.field;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // With saved as "onTriggerExit", the second binding is loaded and checked under
        // "onTriggerExit[1]".
        context.field = saved + "[" + std::to_string(i) + "]";
        Kiln::LoadDeclaredFields(bindings[i], value[i], context);
        CheckBinding(bindings[i], context);
    }
    context.field = saved;
    out.bindings = std::move(bindings);
}

} // namespace Quillbeam::Models
