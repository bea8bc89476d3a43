#pragma once
// What every window of the canvas offers: it opens with the window that gets control back
// when it closes, and closes itself. A window keeps no stack of callers, only the last one
// it was given; it is open exactly while its object is active.
namespace ho {

class IWindow {
public:
    virtual ~IWindow() = default;
    // Stores `callback_window` when one is given (with none, the stored caller stays),
    // then activates the window and refreshes it.
    virtual void Open(IWindow* callback_window) = 0;
    // Closes the window; as a rule it opens the stored caller first.
    virtual void BackClose() = 0;
};

}  // namespace ho
