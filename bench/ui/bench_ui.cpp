// The HUD's text cost per frame: laying out all of its ~40 labels again (the worst case,
// every label changed), and a whole canvas frame (layout, hit-test state, draw list) where
// only the few labels a frame really changes are laid out again.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ho {
namespace {

struct HudLabel {
    std::string text;
    int size;
    float width;
};

// What the HUD shows: counters, captions, the quest panel, the level-up banner, in both languages.
std::vector<HudLabel> HudLabels() {
    const HudLabel base[] = {
        {"12", 28, 60},
        {"7/10", 22, 90},
        {"Collect acorns", 22, 300},
        {"Соберите жёлуди", 22, 300},
        {"+150", 20, 80},
        {"You have reached Level 5!\n(Health and damage increased)", 26, 420},
        {"Вы достигли 5 Уровня!\n(Здоровье и урон увеличены)", 26, 420},
        {"Sleeping", 40, 400},
        {"Beware! The wolf is chasing you", 24, 360},
        {"Осторожно! Вас преследует волк", 24, 360},
    };
    std::vector<HudLabel> labels;
    for (int i = 0; i < 4; ++i)
        for (const HudLabel& l : base)
            labels.push_back(l);
    return labels;  // 40
}

void BM_HudTextLayoutAllChanged(benchmark::State& state) {
    auto font = Font::Default();
    if (!font) {
        state.SkipWithError("font missing");
        return;
    }
    std::vector<HudLabel> labels = HudLabels();
    std::vector<TextLayout> layouts(labels.size());
    auto layoutAll = [&] {
        for (size_t i = 0; i < labels.size(); ++i) {
            TextSettings s;
            s.pixelSize = labels[i].size;
            s.box = {labels[i].width, 120.0f};
            s.alignment = TextAnchor::MIDDLE_CENTER;
            layouts[i].Build(*font, labels[i].text, s);
        }
    };
    layoutAll();  // glyphs rasterised once, as after the HUD's first frame
    for (auto _ : state) {
        layoutAll();
        benchmark::DoNotOptimize(layouts.data());
    }
    state.counters["texts"] = static_cast<double>(labels.size());
}
BENCHMARK(BM_HudTextLayoutAllChanged)->Unit(benchmark::kMicrosecond);

void BM_HudCanvasFrame(benchmark::State& state) {
    World world;
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>()->referenceResolution = {1280, 720};
    CanvasSystem& ui = *world.GetSystem<CanvasSystem>();
    std::vector<Text*> texts;
    std::vector<HudLabel> labels = HudLabels();
    for (size_t i = 0; i < labels.size(); ++i) {
        GameObject* panel = GameObject::Create("panel", root);
        auto* rt = panel->AddComponent<RectTransform>();
        rt->anchoredPosition = {static_cast<float>(i % 8) * 150.0f - 500.0f,
                                static_cast<float>(i / 8) * 120.0f - 250.0f};
        rt->sizeDelta = {labels[i].width, 100.0f};
        panel->AddComponent<Image>();
        GameObject* fill = GameObject::Create("fill", panel);
        fill->AddComponent<RectTransform>()->Stretch(4, 4, 4, 4);
        fill->AddComponent<Image>()->fillAmount = 0.5f;
        GameObject* label = GameObject::Create("label", panel);
        label->AddComponent<RectTransform>()->Stretch();
        Text* t = label->AddComponent<Text>();
        t->text = labels[i].text;
        t->fontSize = labels[i].size;
        t->alignment = TextAnchor::MIDDLE_CENTER;
        texts.push_back(t);
    }
    ui.BuildOverlay({1280, 720}, 1.0f);
    int frame = 0;
    for (auto _ : state) {
        // A frame changes a few counters (health, acorns, the quest progress).
        for (int k = 0; k < 3; ++k)
            texts[k]->text = std::to_string(frame % 100 + k);
        ++frame;
        ui.Layout();  // the Input phase's layout for hit tests
        benchmark::DoNotOptimize(ui.BuildOverlay({1280, 720}, 1.0f));
    }
    state.counters["quads"] = static_cast<double>(ui.drawList().indices.size() / 6);
    state.counters["batches"] = static_cast<double>(ui.drawList().batches.size());
}
BENCHMARK(BM_HudCanvasFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ho
