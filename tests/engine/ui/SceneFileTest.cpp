// UI described in a scene file: types by name, RectTransform as the transform, references between
// UI components, and copies made by Instantiate.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace uitest {
namespace {

// Shared by both tests that load it, so a changed number has to be followed through each. The
// button's reference uses the id "label" of an object described further down, so references can
// only be resolved once that object exists. "Fade" gives no transform, and "scale" stands beside
// the transform block rather than inside it.
const char* HUD_SCENE = R"({"objects": [
  {"id": "canvas", "name": "HUD", "transform": {"type": "RectTransform"},
   "components": [{"type": "Canvas", "sortingOrder": 3, "scaleMode": "Expand", "matchWidthOrHeight": 1}],
   "children": [
     {"id": "retry", "name": "Retry",
      "transform": {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                    "anchoredPosition": [0, 100], "sizeDelta": [300, 120]},
      "scale": [1.1, 1.1, 1],
      "components": [{"type": "Image", "color": "#2ECC71", "cornerRadius": 24, "sprite": "button"},
                     {"type": "Button", "targetGraphic": {"ref": "label"}, "pressedColor": "#CCCCCC"}],
      "children": [
        {"id": "label", "name": "Label",
         "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "components": [{"type": "Text", "text": "Retry", "fontSize": 48, "alignment": "UpperLeft",
                         "outline": true, "bestFit": true, "minFontSize": 20}]}]},
     {"name": "Fade",
      "components": [{"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false},
                     {"type": "RawImage", "raycastTarget": false,
                      "uvRect": {"x": 0, "y": 0.5, "width": 1, "height": 0.5}}]}]}
]})";

TEST_F(UiTest, SceneFileDescribesUi) {
    // The scene is loaded by its bare name, so the file has to be scenes/<name>.json.
    WriteContent("scenes/Hud.json", HUD_SCENE);
    std::string error;
    // Stops here on failure, because the lookups below use their results directly.
    ASSERT_TRUE(W().LoadSceneNow("Hud", &error)) << error;

    // Looks up the object's "name", not its "id": the file calls this one "HUD" and "canvas".
    auto* canvas = GameObject::Find("HUD")->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, 3);
    EXPECT_EQ(canvas->scaleMode, CanvasScaleMode::Expand);
    EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight, 1);

    GameObject* retry = GameObject::Find("Retry");
    auto* rt = dynamic_cast<RectTransform*>(retry->transform);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->sizeDelta, Vector2(300, 120));
    EXPECT_EQ(rt->anchoredPosition, Vector2(0, 100));
    // The pivot lands at (360, 100), the middle of the bottom edge plus 100. The scale of 1.1
    // makes 300x120 into 330x132, spread evenly to both sides but only upwards: x = 360 - 165 =
    // 195, and y stays 100.
    EXPECT_TRUE(Near(rt->ScreenRect(), {195, 100, 330, 132})) << "scaled about its bottom-centre pivot";

    auto* image = retry->GetComponent<Image>();
    EXPECT_EQ(image->color, Color::FromHex(0x2ECC71));
    EXPECT_FLOAT_EQ(image->cornerRadius, 24);
    EXPECT_EQ(image->sprite, "button");

    auto* button = retry->GetComponent<Button>();
    auto* label = GameObject::Find("Label")->GetComponent<Text>();
    // The reference in the file names an object, and the field ends up holding that object's Text.
    // The button also has an Image of its own, so this proves that the reference was followed.
    EXPECT_EQ(button->targetGraphic.Get(), label);
    EXPECT_EQ(button->pressedColor, Color::FromHex(0xCCCCCC));
    EXPECT_EQ(label->text, "Retry");
    EXPECT_EQ(label->alignment, TextAnchor::UpperLeft);
    EXPECT_TRUE(label->outline);
    EXPECT_TRUE(label->bestFit);
    EXPECT_FLOAT_EQ(label->minFontSize, 20);

    GameObject* fade = GameObject::Find("Fade");
    auto* group = fade->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    auto* raw = fade->GetComponent<RawImage>();
    EXPECT_FALSE(raw->raycastTarget);
    // Rects are written as an object with named sides, unlike vectors, which are arrays.
    EXPECT_EQ(raw->uvRect, (UiRect{0, 0.5f, 1, 0.5f}));

    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    // Inside the scaled button, which covers x 195 to 525 and y 100 to 232. The click goes through
    // the loaded transform, image and button together, where the checks above read single fields.
    Tap(360, 150);
    EXPECT_EQ(clicks, 1) << "a loaded button works";
}

TEST_F(UiTest, InstantiateCopiesUiAndPointsTheCopyAtItsOwnParts) {
    WriteContent("scenes/Hud.json", HUD_SCENE);
    ASSERT_TRUE(W().LoadSceneNow("Hud"));
    GameObject* retry = GameObject::Find("Retry");
    // The copy is put under the same canvas as the original, so from here on two objects are
    // called "Retry" and two "Label".
    GameObject* copy = W().Instantiate(*retry, GameObject::Find("HUD")->transform);
    auto* rt = dynamic_cast<RectTransform*>(copy->transform);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->sizeDelta, Vector2(300, 120));
    EXPECT_EQ(rt->pivot, Vector2(0.5f, 0));
    // Searches below the copy only. A search by name through the whole world could return the
    // original's label and make the next check meaningless.
    auto* copyLabel = copy->transform->Find("Label")->gameObject->GetComponent<Text>();
    // A reference to something inside the copied tree is redirected to its counterpart in the
    // copy. If it were copied as it stands, pressing the copy would tint the original's label.
    EXPECT_EQ(copy->GetComponent<Button>()->targetGraphic.Get(), copyLabel);
    EXPECT_EQ(copyLabel->text, "Retry");
}

// An enum value that can't be read fails the load instead of falling back to a default.
TEST_F(UiTest, UnknownEnumNameIsAnError) {
    WriteContent("scenes/Bad.json", R"({"objects": [{"name": "t", "transform": {"type": "RectTransform"},
        "components": [{"type": "Text", "alignment": "Sideways"}]}]})");
    Log::Capture log;
    std::string error;
    EXPECT_FALSE(W().LoadSceneNow("Bad", &error));
    // Looks only for the field's name, so the message can be reworded as long as it says which
    // field is wrong.
    EXPECT_NE(error.find("alignment"), std::string::npos) << error;
}

}  // namespace
}  // namespace uitest
