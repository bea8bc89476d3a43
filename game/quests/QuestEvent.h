#pragma once
// What the world tells the running quest. Senders pass two integers with each event:
//   FOOD_EATED          item id (0 for a hollow's heap and for water), satiety gained
//                       (negative for bad food; heap units for the heap; 0 for water)
//   AI_KILLED           the animal's AIid (mouse 0, snake 1, squirrel 2, wolf 3, badger 4)
//   DROP_IN_HOUSE       item id (berry 0, mushroom 1, acorn 2, branch 11), the food's
//                       points or the branch's quality
//   every other event   0, 0
// The values are stored in no file, but the senders and the quest kinds agree on them.
#include <cstdint>

namespace ho {

enum class QuestEvent : int32_t {
    FOOD_EATED = 0,
    AI_KILLED = 1,
    SLEEPED = 2,
    HOUSE_ENTER = 3,  // after the hollow became the current one and its nest wore
    DROP_IN_HOUSE = 4,
    HAVE_WIFE = 5,
    HAVE_CHILD = 6,
    GOLD_CORN_FINDED = 7,
    TERRITORY_EXPLORED = 8,
    WATER_DRINKED = 9,
    CHILD_GROW_ACTION = 10,
    ICE_CORN_FINDED = 11,
};

}  // namespace ho
