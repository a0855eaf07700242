// An event that a level designer wires in content and that code can listen to as well.
//
// Content writes it as a list of bindings, each a target object, an operation offered by a component
// on that object (Interfaces::IEventReceiver) and an optional constant argument:
//
//     "onTriggerExit": [ { "target": { "ref": "door" }, "operation": "Open" },
//                        { "target": { "ref": "lamp" }, "operation": "SetBrightness", "argument": 0.5 } ]
//
// A binding without a target, or to an operation that no component of the target offers, is a content
// error naming the file, the object and the field. Bindings are references like any other field, so a
// template's copy calls the copy's own objects.
//
// Invoke() runs the bindings in order, then the code listeners in the order they were added. A binding
// whose target has been destroyed is skipped. Code listeners belong to the event they were added to: a
// copy (of the event, or of a template that holds it) carries the bindings but none of the listeners.
#pragma once

#include "Quillbeam/Models/EventBinding.hpp"
#include "scene/FieldLoadContext.hpp"
#include "scene/Json.hpp"

#include <functional>
#include <vector>

namespace Quillbeam::Models {

class DesignerEvent {
public:
    using Listener = std::function<void()>;

    std::vector<EventBinding> bindings;

    DesignerEvent() = default;
    DesignerEvent(const DesignerEvent& other) : bindings(other.bindings) {}
    DesignerEvent& operator=(const DesignerEvent& other);

    // Returns a handle for RemoveListener.
    int AddListener(Listener listener);
    void RemoveListener(int handle);
    void RemoveAllListeners() { _listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(_listeners.size()); }

    void Invoke() const;

    static auto Fields() { return Kiln::FieldList(Kiln::Field("bindings", &DesignerEvent::bindings)); }

private:
    struct Entry {
        int handle;
        Listener call;
    };

    std::vector<Entry> _listeners;
    int _nextHandle = 1;
};

// Content form of an event: the list of bindings itself (found by argument-dependent lookup when a
// component's fields are loaded).
void ReadFieldValue(const Kiln::Json& value, DesignerEvent& out, Kiln::FieldLoadContext& context);

} // namespace Quillbeam::Models
