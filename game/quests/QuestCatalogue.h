#pragma once
// The twenty-two quest kinds in their permanent order: a kind's position is its quest
// index, which saves store, so kinds are only ever added at the end. The order is that of
// the kinds' helpImageId, which puts the home-finding quest at 0 and the spouse quest at 6.
namespace ho {

class QuestManager;

class QuestCatalogue {
public:
    QuestCatalogue() = delete;

    static constexpr int KINDS = 22;

    // Below the quest manager's object: "QuestTemplates" (inactive: templates are only
    // copied) and "QuestHelpers", each with one object per kind named after it, listed in
    // questTemplates and questHelpersObj. Call before the manager's Init.
    static void Build(QuestManager& questManager);
};

}  // namespace ho
