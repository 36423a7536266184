/*
 * Covers the way from scene and template JSON to live objects. Test components describe their
 * fields through Reflect, and the loader fills them from JSON while Instantiate copies them, with
 * references resolved or redirected on the way. Files are written into the temporary content root
 * and loaded at once or at the end of a frame. Other tests pass broken or oversized text straight
 * to the reader, and the last ones cover the template cache. SetUp must register the component
 * types before any scene names them.
 */
#include <map>

#include "CoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/SceneIO.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"

using namespace engine;
using coretest::Calls;

namespace {

enum class Shade { Light = 0, Dark = 1 };

// A plain struct with its own Reflect, used as a list element. It shows that references nested
// inside list entries are handled like those directly on a component.
struct Leg {
    float length = 0;
    Ref<GameObject> foot;
    static void Reflect(Reflector<Leg>& r) { r.Field("length", &Leg::length).Field("foot", &Leg::foot); }
};

// Exercises every kind of field the loader and the copier must handle.
struct Sample : Component {
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vector3 offset;
    Color tint;
    Shade shade = Shade::Light;
    Ref<GameObject> other;
    Ref<Transform> otherTransform;
    Ref<Sample> peer;
    std::vector<int> numbers;
    std::vector<Ref<GameObject>> items;
    std::vector<Leg> legs;
    // Left out of Reflect, so a scene file cannot set it by name.
    int notSerialised = 0;
    // These strings are the keys accepted in JSON. Any other key on the component makes the load
    // fail, so renaming one breaks the scenes that use it.
    static void Reflect(Reflector<Sample>& r) {
        r.Field("flag", &Sample::flag)
            .Field("count", &Sample::count)
            .Field("speed", &Sample::speed)
            .Field("label", &Sample::label)
            .Field("offset", &Sample::offset)
            .Field("tint", &Sample::tint)
            .Field("shade", &Sample::shade)
            .Field("other", &Sample::other)
            .Field("otherTransform", &Sample::otherTransform)
            .Field("peer", &Sample::peer)
            .Field("numbers", &Sample::numbers)
            .Field("items", &Sample::items)
            .Field("legs", &Sample::legs);
    }
};

// Survives scene loads; a later copy removes itself when it is created.
struct Survivor : Component {
    static inline Ref<Survivor> instance;
    void Awake() override {
        // A later copy returns before touching the instance, so the first survivor stays
        // registered. Its object is still there until the destruction is carried out.
        if (instance && instance.Get() != this) {
            engine::Destroy(gameObject);
            return;
        }
        instance = Ref<Survivor>(this);
        // Marks the whole object, so it is not removed with the scene it came from.
        engine::DontDestroyOnLoad(gameObject);
    }
};

struct SceneSwitcher : Component {
    std::string target;
    bool ranAfterLoadCall = false;
    void Update() override {
        if (target.empty()) return;
        SceneManager::LoadScene(target);
        // Cleared so that the scene is requested once and not again in every following frame.
        target.clear();
        ranAfterLoadCall = true;
        // Records the active scene right after the request. It must still be the old one, because
        // the switch comes at the end of the frame.
        Calls().push_back("after LoadScene, scene is " + SceneManager::ActiveSceneName());
    }
};

class SceneTest : public coretest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Maps the names used in JSON to values, so "Dark" becomes 1 and an unlisted name is an
        // error.
        Registry::RegisterEnum<Shade>("Shade", {{"Light", 0}, {"Dark", 1}});
        Registry::RegisterComponent<Sample>("Sample");
        Registry::RegisterComponent<Survivor>("Survivor");
        Registry::RegisterComponent<SceneSwitcher>("SceneSwitcher");
        // The static reference can still be set from an earlier test, so it is emptied before any
        // scene is loaded.
        Survivor::instance.Reset();
    }
};

// The root refers to "kid" and "outside" before either is defined, so references can be resolved
// only after all objects exist. "peer" and "otherTransform" name objects although the fields hold
// components; the field's type decides which component is taken. The null in "items" must keep its
// place in the list.
const char* SAMPLE_SCENE = R"({"objects": [
  {"id": "root", "name": "Root", "tag": "Car", "position": [1, 2, 3], "rotation": [0, 90, 0],
   "components": [{"type": "Sample", "id": "s", "flag": true, "count": 7, "speed": 2.5, "label": "hi",
                   "offset": [0, 1, 0], "tint": "#2F80ED", "shade": "Dark",
                   "other": {"ref": "kid"}, "otherTransform": {"ref": "outside"}, "peer": {"ref": "kid"},
                   "numbers": [1, 2, 3], "items": [{"ref": "kid"}, null, {"ref": "outside"}],
                   "legs": [{"length": 1.5, "foot": {"ref": "kid"}}]}],
   "children": [{"id": "kid", "name": "Kid", "active": false, "position": [0, 0, 1],
                 "components": [{"type": "Sample", "count": 1}]}]},
  {"id": "outside", "name": "Outside"}
]})";

TEST_F(SceneTest, LoadsEveryKindOfFieldAndResolvesReferences) {
    WriteContent("scenes/A.json", SAMPLE_SCENE);
    std::string error;
    ASSERT_TRUE(W().LoadSceneNow("A", &error)) << error;
    GameObject* root = GameObject::Find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag, "Car");
    auto* s = root->GetComponent<Sample>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->flag);
    EXPECT_EQ(s->count, 7);
    EXPECT_FLOAT_EQ(s->speed, 2.5f);
    EXPECT_EQ(s->label, "hi");
    EXPECT_EQ(s->offset, Vector3(0, 1, 0));
    // The red part of #2F80ED is 0x2F, or 47, giving 47 / 255, about 0.184.
    EXPECT_NEAR(s->tint.r, 0x2F / 255.0f, 1e-6);
    EXPECT_EQ(s->shade, Shade::Dark);
    GameObject* kid = root->transform->Find("Kid")->gameObject;
    EXPECT_EQ(s->other.Get(), kid);
    EXPECT_EQ(s->peer.Get(), kid->GetComponent<Sample>());
    // The reference names the object "outside", and the field's type turns it into that object's
    // Transform.
    EXPECT_EQ(s->otherTransform->gameObject->name, "Outside");
    EXPECT_EQ(s->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(s->items.size(), 3u);
    EXPECT_EQ(s->items[0].Get(), kid);
    // The null entry stays as an empty reference, so the list has three elements and "outside"
    // keeps index 2.
    EXPECT_FALSE(s->items[1]);
    ASSERT_EQ(s->legs.size(), 1u);
    EXPECT_EQ(s->legs[0].foot.Get(), kid);
    // Inactive objects are loaded like others, and references to them resolve.
    EXPECT_FALSE(kid->ActiveSelf());
    Vector3 kidWorld = kid->transform->GetPosition();  // (0,0,1) turned 90° about Y is +X
    // The root stands at (1, 2, 3) and the turned offset adds 1 to x and nothing to z, giving 2
    // and 3.
    EXPECT_NEAR(kidWorld.x, 2, 1e-5);
    EXPECT_NEAR(kidWorld.z, 3, 1e-5);
}

TEST_F(SceneTest, InstantiateCopiesFieldsAndRemapsReferencesInsideTheTree) {
    WriteContent("scenes/A.json", SAMPLE_SCENE);
    ASSERT_TRUE(W().LoadSceneNow("A"));
    GameObject* root = GameObject::Find("Root");
    GameObject* outside = GameObject::Find("Outside");
    // The position replaces the root's own (1, 2, 3) and is not added to it. The child keeps its
    // offset from the copy.
    GameObject* copy = W().Instantiate(*root, Vector3(10, 0, 0), Quaternion::Identity());
    auto* s = copy->GetComponent<Sample>();
    GameObject* copyKid = copy->transform->Find("Kid")->gameObject;
    // Without this check, the comparisons below would also pass if the copy shared the original
    // child.
    ASSERT_NE(copyKid, root->transform->Find("Kid")->gameObject);
    EXPECT_EQ(s->count, 7);
    EXPECT_EQ(s->label, "hi");
    EXPECT_EQ(s->tint, root->GetComponent<Sample>()->tint);
    EXPECT_EQ(s->other.Get(), copyKid) << "inside the tree: the copy";
    EXPECT_EQ(s->peer.Get(), copyKid->GetComponent<Sample>());
    EXPECT_EQ(s->legs[0].foot.Get(), copyKid);
    EXPECT_EQ(s->items[0].Get(), copyKid);
    // Only references to something inside the copied tree are redirected. Others, like this one,
    // still point at the original target.
    EXPECT_EQ(s->otherTransform.Get(), outside->transform) << "outside the tree: kept";
    EXPECT_EQ(s->items[2].Get(), outside);
    EXPECT_EQ(copy->transform->GetPosition(), Vector3(10, 0, 0));
    // The child's inactive flag is copied along with its fields.
    EXPECT_FALSE(copyKid->ActiveSelf());
    EXPECT_EQ(copy->tag, "Car");
}

TEST_F(SceneTest, LoadSceneInAHandlerLetsTheHandlerFinishAndSwitchesAtTheEndOfTheFrame) {
    WriteContent("scenes/A.json", R"({"objects": [
        {"name": "switch", "components": [{"type": "SceneSwitcher"}]},
        {"name": "keeper", "components": [{"type": "Survivor"}]}]})");
    WriteContent("scenes/B.json", R"({"objects": [
        {"name": "b-only"}, {"name": "keeper copy", "components": [{"type": "Survivor"}]}]})");
    ASSERT_TRUE(W().LoadSceneNow("A"));
    Ref<Survivor> survivor = Survivor::instance;
    GameObject* sw = GameObject::Find("switch");
    // A frame with an empty target, during which the switcher does nothing.
    Step();
    // The next Update asks for scene B. The pointer sw is dead after that step, because its object
    // goes away with scene A.
    sw->GetComponent<SceneSwitcher>()->target = "B";
    Step();
    // The line exists because the handler ran on after LoadScene, and it names A because the
    // switch had not happened yet.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"after LoadScene, scene is A"}));
    EXPECT_EQ(W().ActiveSceneName(), "B");
    EXPECT_NE(GameObject::Find("b-only"), nullptr);
    EXPECT_EQ(GameObject::Find("switch"), nullptr);
    EXPECT_TRUE(survivor) << "marked to survive";
    // The copy in scene B awoke during the load and found a live instance, so it did not replace
    // it.
    EXPECT_EQ(Survivor::instance, survivor);
    // The copy asked for its own destruction while scene B was being created, so another frame is
    // needed before it is gone.
    Step();
    EXPECT_EQ(GameObject::Find("keeper copy"), nullptr) << "the later copy destroyed itself";
    EXPECT_EQ(W().FindObjectsOfType<Survivor>().size(), 1u);
}

TEST_F(SceneTest, AFailedLoadKeepsTheCurrentScene) {
    WriteContent("scenes/A.json", R"({"objects": [{"name": "a"}]})");
    WriteContent("scenes/Bad.json", R"({"objects": [{"name": "b", "components": [{"type": "Nope"}]}]})");
    ASSERT_TRUE(W().LoadSceneNow("A"));
    Log::Capture log;
    // A requested load has no return value to carry a failure, so the error reaches the log
    // instead.
    W().RequestSceneLoad("Bad");
    Step();
    // The new scene is read and checked before the old one is taken down, so a failed read leaves
    // the old objects in place.
    EXPECT_EQ(W().ActiveSceneName(), "A");
    EXPECT_NE(GameObject::Find("a"), nullptr);
    ASSERT_EQ(log.Messages(LogType::Error).size(), 1u);
    EXPECT_NE(log.Messages(LogType::Error)[0].find("unknown component type 'Nope'"), std::string::npos);
}

// A reload of an unchanged file reuses its parse; a changed file must be read again.
TEST_F(SceneTest, ReloadingGivesFreshObjectsAndFollowsAChangedFile) {
    WriteContent("scenes/A.json", SAMPLE_SCENE);
    std::string error;
    ASSERT_TRUE(W().LoadSceneNow("A", &error)) << error;
    GameObject* first = GameObject::Find("Root");
    ASSERT_NE(first, nullptr);
    // Changes the live object. If the change reached the stored parse, the reload below would give
    // 99 instead of 7.
    first->GetComponent<Sample>()->count = 99;
    ASSERT_TRUE(W().LoadSceneNow("A", &error)) << error;
    Step();
    GameObject* again = GameObject::Find("Root");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetComponent<Sample>()->count, 7);
    // The reference must lead to the child built by this load, which the parent check below
    // confirms.
    GameObject* kid = again->GetComponent<Sample>()->other.Get();
    ASSERT_NE(kid, nullptr);
    EXPECT_EQ(kid->transform->GetParent(), again->transform);

    WriteContent("scenes/A.json", R"({"objects": [{"name": "Changed"}]})");
    ASSERT_TRUE(W().LoadSceneNow("A", &error)) << error;
    EXPECT_NE(GameObject::Find("Changed"), nullptr);
    EXPECT_EQ(GameObject::Find("Root"), nullptr);
    // The trailing x follows a complete JSON value. The reader must reject it rather than stop at
    // the closing brace, and an earlier good parse must not hide the error.
    WriteContent("scenes/A.json", R"({"objects": [{"name": "Changed"}]}  x)");
    EXPECT_FALSE(W().LoadSceneNow("A", &error));
    EXPECT_NE(error.find("syntax error"), std::string::npos) << error;
}

// A broken scene text with a piece of the error it must produce.
struct BadSceneCase {
    const char* name;
    const char* json;
    const char* expected;  // the message must contain this
};

class BadSceneTest : public SceneTest, public ::testing::WithParamInterface<BadSceneCase> {};

TEST_P(BadSceneTest, FailsWithTheFileAndThePlace) {
    const BadSceneCase& c = GetParam();
    // The text is passed in directly and no such file is written; the path serves to name the
    // source in messages.
    SceneData data = ReadScene(c.json, "scenes/X.json", W().Templates());
    EXPECT_FALSE(data.ok);
    // A failed read returns no objects at all, not the ones built before the error.
    EXPECT_TRUE(data.objects.empty());
    EXPECT_NE(data.error.find("scenes/X.json"), std::string::npos) << data.error;
    EXPECT_NE(data.error.find(c.expected), std::string::npos) << data.error;
}

// Places are written as a path of keys and zero-based indexes: in DuplicateId, /objects/1/id is
// the second object. A syntax error has no such path and gives the line instead, so the trailing
// comma on the second line yields "scenes/X.json:2:".
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneTest,
    ::testing::Values(
        BadSceneCase{"Syntax", "{\"objects\": [\n  {\"name\": \"a\",}\n]}", "scenes/X.json:2:"},
        BadSceneCase{"UnknownType", R"({"objects": [{"components": [{"type": "Nope"}]}]})",
                     "/objects/0/components/0/type: unknown component type 'Nope'"},
        BadSceneCase{"UnknownField", R"({"objects": [{"components": [{"type": "Sample", "sped": 1}]}]})",
                     "/objects/0/components/0/sped: unknown field 'sped'"},
        BadSceneCase{
            "DanglingRef",
            R"({"objects": [{"children": [{"components": [{"type": "Sample", "other": {"ref": "x"}}]}]}]})",
            "/objects/0/children/0/components/0/other: dangling reference"},
        BadSceneCase{"WrongType", R"({"objects": [{"components": [{"type": "Sample", "count": "seven"}]}]})",
                     "/objects/0/components/0/count: expected an integer"},
        BadSceneCase{"BadEnum", R"({"objects": [{"components": [{"type": "Sample", "shade": "Pink"}]}]})",
                     "unknown value 'Pink' of Shade"},
        BadSceneCase{
            "WrongRefType",
            R"({"objects": [{"id": "e"}, {"components": [{"type": "Sample", "peer": {"ref": "e"}}]}]})",
            "object 'e' has no component of the referenced type"},
        BadSceneCase{"DuplicateId", R"({"objects": [{"id": "e"}, {"id": "e"}]})",
                     "/objects/1/id: duplicate id"},
        BadSceneCase{"MissingTemplate",
                     R"({"objects": [{"components": [{"type": "Sample", "other": {"template": "none"}}]}]})",
                     "unknown template 'none'"},
        BadSceneCase{"UnknownObjectKey", R"({"objects": [{"nmae": "a"}]})", "/objects/0/nmae: unknown key"},
        BadSceneCase{"NotAScene", R"([1, 2])", "a scene is an object"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file under its size cap can hold far more objects than any content; each costs far more built
// than written, so the reader counts them.
TEST_F(SceneTest, AFileBuildsAtMostItsCapOfObjectsAndComponents) {
    // count objects, or count components spread eight to an object.
    auto scene = [](std::size_t count, bool components) {
        std::string json = "{\"objects\": [";
        // Spreading components eight to an object keeps the object count far lower, so that the
        // component limit is what gets tested.
        const std::size_t perObject = components ? 8 : 1;
        for (std::size_t done = 0; done < count; done += perObject) {
            json += done ? ",{" : "{";
            if (components) {
                json += "\"components\": [";
                // The last object takes the remainder: for 17 components the objects get 8, 8 and
                // 1. The total is exactly count, which matters at one past the cap.
                for (std::size_t k = 0; k < std::min(perObject, count - done); ++k)
                    json += k ? ",{\"type\": \"Sample\"}" : "{\"type\": \"Sample\"}";
                json += "]";
            }
            json += "}";
        }
        return json + "]}";
    };
    struct Case {
        // Also the word expected in the error message, so the test knows which of the two limits
        // was hit.
        const char* what;
        std::size_t cap;
        bool components;
    };
    for (const Case& c :
         {Case{"objects", MAX_SCENE_OBJECTS, false}, Case{"components", MAX_SCENE_COMPONENTS, true}}) {
        // The cap itself is allowed and one more is refused, which catches a limit that is off by
        // one in either direction.
        for (std::size_t count : {c.cap, c.cap + 1}) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(count));
            SceneData data = ReadScene(scene(count, c.components), "scenes/X.json", W().Templates());
            if (count == c.cap) {
                EXPECT_TRUE(data.ok) << data.error;
            } else {
                EXPECT_FALSE(data.ok);
                // Going over the cap discards everything, including the objects that were within
                // it.
                EXPECT_TRUE(data.objects.empty());
                EXPECT_NE(data.error.find("scenes/X.json"), std::string::npos) << data.error;
                EXPECT_NE(data.error.find("more than " + std::to_string(c.cap) + " " + c.what),
                          std::string::npos)
                    << data.error;
            }
        }
    }
}

TEST_F(SceneTest, TemplatesLoadOnFirstUseAndReferToEachOther) {
    WriteContent("templates/Wheel.json",
                 R"({"name": "Wheel", "components": [{"type": "Sample", "count": 4}]})");
    WriteContent("templates/Car.json",
                 R"({"name": "Car", "components": [{"type": "Sample", "other": {"template": "Wheel"}}]})");
    WriteContent("templates/Loop.json",
                 R"({"name": "Loop", "components": [{"type": "Sample", "other": {"template": "Loop"}}]})");
    std::string error;
    // Loading Car also loads Wheel, since a template reference is resolved while the template is
    // being read.
    GameObject* car = W().Templates().Get("Car", &error);
    ASSERT_NE(car, nullptr) << error;
    GameObject* wheel = W().Templates().Get("Wheel");
    // The library keeps one object per name, so asking for Wheel returns the same one that Car
    // refers to.
    EXPECT_EQ(car->GetComponent<Sample>()->other.Get(), wheel);
    // A template is held by the library and is not part of the running world.
    EXPECT_FALSE(wheel->IsLive());
    GameObject* copy = W().Instantiate(*car);
    EXPECT_EQ(copy->GetComponent<Sample>()->other.Get(), wheel) << "a template reference is outside the copy";
    // Loop needs itself before it is finished. The library has to notice this and fail, because
    // loading it again would recurse without end.
    EXPECT_EQ(W().Templates().Get("Loop", &error), nullptr);
    EXPECT_NE(error.find("refers to itself"), std::string::npos) << error;
}

TEST_F(SceneTest, ReleasingAFolderDropsItsOtherTemplatesOnly) {
    // WriteContent creates no folders, and SetUp makes just the top templates folder.
    std::filesystem::create_directories(std::filesystem::path(engine::Content::Root()) / "templates/boards");
    for (const char* name : {"boards/A", "boards/B", "boardsX", "Wheel"})
        WriteContent(std::string("templates/") + name + ".json", R"({"name": "t"})");
    auto& library = W().Templates();
    // Refs are used instead of pointers because a Ref to a released template reads empty, which
    // can be tested without touching freed memory.
    std::map<std::string, Ref<GameObject>> loaded;
    for (const char* name : {"boards/A", "boards/B", "boardsX", "Wheel"})
        ASSERT_TRUE(loaded[name] = library.Get(name)) << name;
    // Releases what lies in boards except boards/B. The name boardsX begins with the same letters
    // but is not inside the folder, so a bare prefix comparison would wrongly drop it.
    library.ReleaseFolder("boards", "boards/B");
    EXPECT_FALSE(loaded["boards/A"]) << "released: a reference to it reads empty";
    EXPECT_EQ(library.Get("boards/B"), loaded["boards/B"].Get()) << "the kept one is not reloaded";
    EXPECT_EQ(library.Get("boardsX"), loaded["boardsX"].Get()) << "only names inside the folder";
    EXPECT_EQ(library.Get("Wheel"), loaded["Wheel"].Get());
    // Releasing drops the loaded object, not the file, so the name can be loaded afresh.
    GameObject* again = library.Get("boards/A");
    ASSERT_NE(again, nullptr) << "a released template loads again on its next use";
}

}  // namespace
