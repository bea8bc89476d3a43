#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace ho {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};

struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a zero id is always null
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

// Never destroyed: objects held by statics (a test's shared World, say) may be destroyed
// at exit after this table's own static destructor would have run.
ObjectTable& Table() {
    static auto* table = new ObjectTable;
    return *table;
}

}  // namespace

Object::Object() {
    ObjectTable& table = Table();
    uint32_t index;
    if (!table.freeSlots.empty()) {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(table.slots.size());
        table.slots.push_back({});
    }
    Slot& slot = table.slots[index];
    slot.object = this;
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    id_ = {index, slot.generation};
    ++table.live;
}

Object::~Object() {
    ObjectTable& table = Table();
    Slot& slot = table.slots[id_.index];
    assert(slot.object == this);
    slot.object = nullptr;
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    table.freeSlots.push_back(id_.index);
    --table.live;
}

Object* Object::Lookup(ObjectId id) {
    const ObjectTable& table = Table();
    if (id.generation == 0 || id.index >= table.slots.size()) return nullptr;
    const Slot& slot = table.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() { return Table().live; }

}  // namespace ho
