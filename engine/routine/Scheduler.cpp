/*
 * Runs coroutines on the thread that calls it, keeping each one's root frame in a numbered task
 * slot. Start resumes a routine at once; whenever it waits, the awaitable finds the scheduler
 * through a thread-local pointer and parks the routine in a timer heap or a list. Each frame
 * BeginFrame must set the clock before ResumeDue wakes timers, then next-frame waits, then
 * predicates; AfterFixedStep wakes its own list. Parked entries are only index and generation, so
 * those of a finished task are recognised and dropped when they come up.
 */
#include "engine/routine/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

namespace ho {
namespace {
thread_local Scheduler* currentScheduler = nullptr;

// Thrown from await_suspend, this error surfaces at the co_await in the waiting routine.
Scheduler& ParkingScheduler() {
    if (!currentScheduler)
        throw std::logic_error("a routine waited outside of a scheduler");
    return *currentScheduler;
}
}  // namespace

void WaitSeconds::await_suspend(std::coroutine_handle<> h) {
    ParkingScheduler().ParkSeconds(h, seconds);
}
void NextFrame::await_suspend(std::coroutine_handle<> h) {
    ParkingScheduler().ParkNextFrame(h);
}
void WaitFixedStep::await_suspend(std::coroutine_handle<> h) {
    ParkingScheduler().ParkFixedStep(h);
}
// The predicate moves into the task, so one WaitUntil object can be awaited only once.
void WaitUntil::await_suspend(std::coroutine_handle<> h) {
    ParkingScheduler().ParkUntil(h, std::move(predicate));
}

Scheduler::Scheduler() {
    tasks_.push_back({});
}  // index 0 is never a task, so a zero handle is null

// Suspended frames are owned here: destroy them, or their locals leak.
Scheduler::~Scheduler() {
    StopAll();
}

// Tasks whose frames are executing are passed over: destroying a coroutine that is not suspended
// is undefined behaviour.
void Scheduler::StopAll() {
    for (uint32_t i = 1; i < tasks_.size(); ++i)
        if (tasks_[i].live && !tasks_[i].running)
            Finish(i);
}

Scheduler* Scheduler::Current() {
    return currentScheduler;
}

RoutineHandle Scheduler::Start(Routine routine, uint64_t owner) {
    Routine::Handle root = routine.Release();
    if (!root)
        return {};
    uint32_t index;
    if (!freeTasks_.empty()) {
        index = freeTasks_.back();
        freeTasks_.pop_back();
    } else {
        index = static_cast<uint32_t>(tasks_.size());
        tasks_.push_back({});
    }
    Task& task = tasks_[index];
    // The count outlives the slot's reset. If slot 3 was at generation 1, its next task gets 2,
    // and old handles or parked entries holding 1 no longer match.
    uint32_t generation = task.generation + 1;
    task = Task{};
    task.root = root;
    task.resumePoint = root;
    task.owner = owner;
    task.generation = generation;
    task.live = true;
    ++live_;
    RoutineHandle handle{index, generation};
    // The routine runs to its first wait before Start returns, so the handle may already be dead
    // when the caller receives it.
    Resume({index, generation});
    return handle;
}

bool Scheduler::Valid(Ref ref) const {
    return ref.index > 0 && ref.index < tasks_.size() && tasks_[ref.index].live &&
           tasks_[ref.index].generation == ref.generation;
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    return Valid({handle.index, handle.generation});
}

void Scheduler::Stop(RoutineHandle handle) {
    Ref ref{handle.index, handle.generation};
    if (!Valid(ref))
        return;
    Task& task = tasks_[ref.index];
    if (task.running) {
        // Its frame is executing: end it when it next gives control back.
        task.stopRequested = true;
        return;
    }
    Finish(ref.index);
}

// The task must be suspended or done. Destroying the root also destroys child routines held in its
// frame. A timer cannot be plucked from the middle of a heap, so it is only counted as stale here.
void Scheduler::Finish(uint32_t index) {
    Task& task = tasks_[index];
    if (task.onTimer) {
        ++staleTimers_;
        CompactTimers();
    }
    task.root.destroy();
    task.root = {};
    task.resumePoint = {};
    task.predicate = nullptr;
    task.onTimer = false;
    task.live = false;
    freeTasks_.push_back(index);
    --live_;
}

// Calls nest when a running routine starts another, so the outer scheduler and index are saved and
// put back afterwards.
void Scheduler::Resume(Ref ref) {
    Task& task = tasks_[ref.index];
    Scheduler* previous = currentScheduler;
    int32_t previousRunning = runningIndex_;
    currentScheduler = this;
    runningIndex_ = static_cast<int32_t>(ref.index);
    task.running = true;
    std::coroutine_handle<> point = std::exchange(task.resumePoint, {});
    point.resume();
    currentScheduler = previous;
    runningIndex_ = previousRunning;

    // tasks_ may have grown while it ran: take the task afresh.
    Task& after = tasks_[ref.index];
    after.running = false;
    // The root decides whether the task is over, since the handle just resumed may belong to a
    // child it awaits. An error with no handler set is dropped, and the task ends all the same.
    if (after.root.done()) {
        if (after.root.promise().error && faultHandler_) {
            try {
                std::rethrow_exception(after.root.promise().error);
            } catch (const std::exception& e) {
                faultHandler_(after.owner, e.what());
            } catch (...) {
                faultHandler_(after.owner, "unknown exception");
            }
        }
        Finish(ref.index);
    } else if (after.stopRequested) {
        Finish(ref.index);
    }
}

Scheduler::Ref Scheduler::Running() const {
    assert(runningIndex_ > 0);
    return {static_cast<uint32_t>(runningIndex_), tasks_[runningIndex_].generation};
}

void Scheduler::ParkSeconds(std::coroutine_handle<> h, double seconds) {
    Ref ref = Running();
    tasks_[ref.index].resumePoint = h;
    tasks_[ref.index].onTimer = true;
    // A negative wait counts as zero, so the heap's order stays that of parking.
    double due = gameTime_ + (seconds > 0.0 ? seconds : 0.0);
    // Short waits go to the near heap, longer ones to the far heap until ResumeDue moves them,
    // which keeps the heap used most often small.
    PushTimer(due <= gameTime_ + kNearSeconds ? nearTimers_ : farTimers_, due, sequence_++, ref.index,
              ref.generation);
}

// Sifts up by hand from the fields: std::push_heap and a Timer passed by reference both
// go through a stack temporary that is read back wider than it was written, and that
// store-forwarding stall cost more than the rest of a resumption. Same heap order as
// std::pop_heap with Later.
void Scheduler::PushTimer(std::vector<Timer>& heap, double due, uint64_t sequence, uint32_t index,
                          uint32_t generation) {
    const Timer timer{due, sequence, index, generation};
    size_t hole = heap.size();
    heap.emplace_back();
    // Parents that belong later move down into the hole, and the new timer is written once at the
    // end. From slot 5 the path is 2, then 0.
    while (hole > 0) {
        size_t parent = (hole - 1) / 2;
        if (!Later(heap[parent], timer))
            break;
        heap[hole] = heap[parent];
        hole = parent;
    }
    heap[hole] = timer;
}

void Scheduler::CompactTimers() {
    // Sweeping costs time in proportion to both heaps, so it waits for 1024 stale timers that make
    // up at least half: 1500 among 4000 are left, 2000 are swept.
    if (staleTimers_ < 1024 || staleTimers_ * 2 < nearTimers_.size() + farTimers_.size())
        return;
    for (auto* heap : {&nearTimers_, &farTimers_}) {
        std::erase_if(*heap, [this](const Timer& t) { return !Valid({t.index, t.generation}); });
        std::make_heap(heap->begin(), heap->end(), Later);
    }
    staleTimers_ = 0;
}

void Scheduler::ParkNextFrame(std::coroutine_handle<> h) {
    Ref ref = Running();
    tasks_[ref.index].resumePoint = h;
    // A routine woken in frame 7 that parks here again is marked 7, so ResumeList holds it back
    // until frame 8.
    ref.frameParked = frame_;
    nextFrame_.push_back(ref);
}

void Scheduler::ParkFixedStep(std::coroutine_handle<> h) {
    Ref ref = Running();
    tasks_[ref.index].resumePoint = h;
    fixedStep_.push_back(ref);
}

void Scheduler::ParkUntil(std::coroutine_handle<> h, std::function<bool()> predicate) {
    Ref ref = Running();
    tasks_[ref.index].resumePoint = h;
    tasks_[ref.index].predicate = std::move(predicate);
    ref.frameParked = frame_;
    until_.push_back(ref);
}

void Scheduler::BeginFrame(double gameTime, uint64_t frame, bool timeFrozen) {
    gameTime_ = gameTime;
    frame_ = frame;
    // Timers parked from now on get this number or a higher one, which is how ResumeDue knows
    // them.
    frameSequence_ = sequence_;
    timeFrozen_ = timeFrozen;
}

void Scheduler::ResumeList(std::vector<Ref>& list, bool onlyEarlierFrames) {
    std::vector<Ref> batch;
    batch.swap(list);  // routines parking again go to the fresh list
    for (Ref ref : batch) {
        // Checked just before each resumption, because a routine earlier in the batch may have
        // stopped this one.
        if (!Valid(ref))
            continue;
        if (onlyEarlierFrames && ref.frameParked >= frame_)
            list.push_back(ref);
        else
            Resume(ref);
    }
}

void Scheduler::ResumeDue() {
    // Frozen time holds back only the timers; next-frame waits and predicates go on.
    if (!timeFrozen_) {
        // Done first, so that far timers coming due compete with near ones in a single heap. They
        // keep their sequence numbers and with them their place among equal due times.
        while (!farTimers_.empty() && farTimers_.front().due <= gameTime_ + kNearSeconds) {
            std::pop_heap(farTimers_.begin(), farTimers_.end(), Later);
            const Timer& t = farTimers_.back();
            PushTimer(nearTimers_, t.due, t.sequence, t.index, t.generation);
            farTimers_.pop_back();
        }
        while (!nearTimers_.empty()) {
            const Timer& top = nearTimers_.front();
            // A timer parked this frame is the newest of its due time, so none behind it
            // is due yet either: stop here and keep one resumption per frame.
            if (top.due > gameTime_ + kDueTolerance || top.sequence >= frameSequence_)
                break;
            // Copied out before the pop, which overwrites the element that top refers to.
            Ref ref{top.index, top.generation};
            std::pop_heap(nearTimers_.begin(), nearTimers_.end(), Later);
            nearTimers_.pop_back();
            if (!Valid(ref)) {
                // The count can already be zero: Finish calls CompactTimers while its task is
                // still live, so that task's timer outlasts the sweep uncounted.
                if (staleTimers_ > 0)
                    --staleTimers_;
                continue;
            }
            // Cleared before resuming, or a routine that ends now would have Finish count a timer
            // that has left the heap.
            tasks_[ref.index].onTimer = false;
            Resume(ref);
        }
    }
    ResumeList(nextFrame_, true);

    std::vector<Ref> batch;
    batch.swap(until_);
    for (Ref ref : batch) {
        if (!Valid(ref))
            continue;
        if (ref.frameParked >= frame_) {
            until_.push_back(ref);
            continue;
        }
        bool ready = false;
        try {
            ready = tasks_[ref.index].predicate();
        } catch (const std::exception& e) {
            // The exception goes to the handler and not into the routine, whose frame is destroyed
            // without being resumed.
            if (faultHandler_)
                faultHandler_(tasks_[ref.index].owner, e.what());
            Finish(ref.index);
            continue;
        }
        if (ready) {
            // Cleared before resuming, as the routine may park with a new predicate straight away.
            tasks_[ref.index].predicate = nullptr;
            Resume(ref);
        } else {
            until_.push_back(ref);
        }
    }
}

// No frame check here: with several fixed steps in a frame, a routine that parks again wakes in
// each of them.
void Scheduler::AfterFixedStep() {
    ResumeList(fixedStep_, false);
}

}  // namespace ho
