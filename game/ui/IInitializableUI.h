#pragma once
// A UI component that needs one set-up call from its canvas (CanvasInitializer), whether
// or not its object is active at that moment.
namespace ho {

class IInitializableUI {
public:
    virtual ~IInitializableUI() = default;
    virtual void InitializeUI() = 0;
};

}  // namespace ho
