#pragma once
// A component that writes the trigger callbacks it hears into a shared journal, as
// "Receiver.Enter(Other)", and can run an action from inside a callback.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace ho::test {

using Journal = std::vector<std::string>;

class TriggerJournal : public Component {
    HO_COMPONENT(TriggerJournal)
public:
    explicit TriggerJournal(Journal& journal) : journal_(journal) {}
    void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
    void OnTriggerStay(Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }

    std::function<void(const std::string& what)> action;

private:
    void Note(const char* what, Collider& other) {
        journal_.push_back(name() + "." + what + "(" + other.name() + ")");
        if (action) action(what);
    }
    Journal& journal_;
};

}  // namespace ho::test
