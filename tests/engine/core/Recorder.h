/*
 * Entries have the form "object.Hook", such as "a.Start", so tests can compare a whole run with a
 * literal list. The journal is held by reference and must be declared before the World, because
 * teardown still writes OnDisable and OnDestroy.
 */
#pragma once
// A component that writes every hook it hears into a shared journal, for order tests.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace ho::test {

using Journal = std::vector<std::string>;

class Recorder : public Component {
    HO_COMPONENT(Recorder)
public:
    explicit Recorder(Journal& journal) : journal_(journal) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // One hook gives two different entries, which lets a test tell pausing from resuming.
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void Note(const std::string& what) { journal_.push_back(name() + "." + what); }

private:
    Journal& journal_;
};

}  // namespace ho::test
