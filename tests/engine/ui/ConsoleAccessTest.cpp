/*
 * Resolves console paths against a live UI and checks that reads, writes and calls reach the real
 * components. A path names objects by slashes, then a component and its member after dots, and may
 * go on into a part such as sizeDelta.x. Writes and calls give back an error text, which is empty
 * on success.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/console/ConsolePath.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace ho::test {
namespace {

using ConsoleAccessTest = UiFixture;

TEST_F(ConsoleAccessTest, ScriptsReadAndDriveUiFieldsThroughTheirPaths) {
    RectTransform* bar = Element("bar", nullptr, {0, 0}, {0, 0}, {100, 10});
    bar->GetComponent<Image>()->fillAmount = 0.5f;
    bar->gameObject().AddComponent<Text>()->text = "Вы";
    auto* slider = bar->gameObject().AddComponent<Slider>();
    int changes = 0;
    slider->onValueChanged.AddListener([&](float) { ++changes; });
    auto* button = bar->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    // A path that does not resolve is recorded as a failure and yields an empty Json, so the
    // missing field is not dereferenced.
    auto get = [&](const char* path) {
        ResolvedPath p = ConsolePath::Resolve(world, path);
        EXPECT_TRUE(p.ok() && p.field) << path << ": " << p.error;
        return p.field ? p.field->Get() : Json();
    };
    EXPECT_EQ(get("Canvas/bar/Image.fillAmount"), 0.5);
    EXPECT_EQ(get("Canvas/bar/Text.text"), "Вы");
    EXPECT_EQ(get("Canvas/bar/RectTransform.sizeDelta.x"), 100);
    EXPECT_EQ(get("Canvas/bar/Button.interactable"), true);

    ResolvedPath value = ConsolePath::Resolve(world, "Canvas/bar/Slider.value");
    ASSERT_TRUE(value.field) << value.error;
    EXPECT_EQ(value.field->Set(Json(3.0)), "");
    // 3.0 is above the slider's maximum, so it is stored as 1, and the listener hears of one
    // change.
    EXPECT_EQ(slider->value(), 1.0f) << "set through the slider's own rules";
    EXPECT_EQ(changes, 1);

    ResolvedPath click = ConsolePath::Resolve(world, "Canvas/bar/Button.Click");
    ASSERT_TRUE(click.method) << click.error;
    Json result;
    EXPECT_EQ(click.method->invoke({}, result), "");
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace ho::test
