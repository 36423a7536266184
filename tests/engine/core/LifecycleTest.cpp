/*
 * Pins down when component hooks run and in which order. Recorders append to the shared call list,
 * and the tests clear it, cause one change, step the world and compare the whole list. Creation
 * hooks run inside the call that creates or activates an object, Start and Update run in frame
 * passes, and destruction waits for the end of the frame. The last test follows the update list
 * through enabling, disabling and removal.
 */
#include <algorithm>

#include "CoreTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"

using namespace engine;
using coretest::Calls;
using coretest::Recorder;

namespace {

class LifecycleTest : public coretest::WorldTest {};

// Keeps the first live instance, like the game's single-instance components.
struct Single : Component {
    static inline Ref<Single> instance;
    void Awake() override {
        // A Ref to a destroyed object tests as empty, so an instance left from an earlier scene is
        // replaced while a live one is kept.
        if (!instance) instance = Ref<Single>(this);
    }
};

// Drops entries that contain the text anywhere. Callers pass the leading dot, as in ".Update", so
// a label cannot match by accident.
std::vector<std::string> Without(const std::vector<std::string>& calls, const std::string& hook) {
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (c.find(hook) == std::string::npos) out.push_back(c);
    return out;
}

TEST_F(LifecycleTest, InstantiateRunsCreationAndEnableInsideTheCallAndStartNextFrame) {
    auto tpl = TemplateLibrary::NewObject("T");
    tpl->AddComponent<Recorder>()->label = "a";
    tpl->AddComponent<Recorder>()->label = "b";
    // The list is filled inside a lambda because a vector of unique_ptr cannot be built from an
    // initializer list, which would have to copy its elements.
    GameObject* t = W().Templates().Add("T", [&] {
        std::vector<std::unique_ptr<GameObject>> v;
        v.push_back(std::move(tpl));
        return v;
    }());
    EXPECT_TRUE(Calls().empty()) << "templates get no hooks";

    W().Instantiate(*t);
    // Each component gets Awake and OnEnable before the next component gets Awake; the hooks are
    // not run in two separate passes.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));

    Calls().clear();
    Step();
    // Start and Update are separate passes: b has started before a gets its first Update.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwakenedButGetsNoEnableStartOrUpdate) {
    GameObject* go = W().CreateObject("go");
    auto* r = go->AddComponent<Recorder>();
    r->label = "r";
    Calls().clear();
    // Disabled before its first frame, so Start is still owed. It runs in the first frame after
    // the component is enabled again, as the end of this test shows.
    r->SetEnabled(false);
    Step(0.02f, 3);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r.OnDisable"}));

    // A component added disabled to an active object is still awakened.
    Calls().clear();
    auto tpl = TemplateLibrary::NewObject("T");
    auto* d = tpl->AddComponent<Recorder>();
    d->label = "d";
    d->SetEnabled(false);
    std::vector<std::unique_ptr<GameObject>> v;
    v.push_back(std::move(tpl));
    W().Instantiate(*W().Templates().Add("T", std::move(v)));
    Step();
    // Awake depends on the object being active, not on the component being enabled; OnEnable,
    // Start and Update need both.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"d.Awake"}));

    Calls().clear();
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(LifecycleTest, DestroyRunsDisableThenDestroyAtTheEndOfTheFrame) {
    GameObject* parent = W().CreateObject("parent");
    GameObject* child = W().CreateObject("child");
    child->transform->SetParent(parent->transform);
    parent->AddComponent<Recorder>()->label = "p";
    child->AddComponent<Recorder>()->label = "c";
    Step();
    Ref<GameObject> p(parent), c(child);

    // Destroys from inside an Update so that the test can look at the target between the request
    // and the end of the frame.
    struct Destroyer : Component {
        Ref<GameObject> target;
        bool seenAliveAfterDestroy = false;
        void Update() override {
            if (!target) return;
            engine::Destroy(target.Get());
            seenAliveAfterDestroy = static_cast<bool>(target);
            target.Reset();
        }
    };
    auto* d = W().CreateObject("d")->AddComponent<Destroyer>();
    // Gets the first frame of d out of the way while it has no target, so the next step contains
    // just the destruction.
    Step();  // Start of d
    d->target = p;
    Calls().clear();
    Step();
    EXPECT_TRUE(d->seenAliveAfterDestroy) << "destroy is deferred";
    EXPECT_FALSE(p);
    EXPECT_FALSE(c) << "children go with their parent";
    auto calls = Without(Calls(), ".Update");
    // The whole tree is disabled, parent first, before anything in it gets OnDestroy. An OnDisable
    // hook can thus still rely on its parent and children.
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndReactivationEnablesWithoutASecondAwakeOrStart) {
    GameObject* parent = W().CreateObject("parent");
    GameObject* child = W().CreateObject("child");
    child->transform->SetParent(parent->transform);
    child->AddComponent<Recorder>()->label = "c";
    Step();
    Calls().clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child's own flag is untouched by its parent. That is what lets it come back when the
    // parent is reactivated.
    EXPECT_TRUE(child->ActiveSelf());
    Step();
    parent->SetActive(true);
    Step();
    // No Update is recorded for the step taken while the parent was inactive, and the second
    // activation repeats neither Awake nor Start.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"c.OnDisable", "c.OnEnable", "c.Update"}));
}

TEST_F(LifecycleTest, AnInactiveObjectIsAwakenedOnFirstActivation) {
    auto tpl = TemplateLibrary::NewObject("T");
    tpl->SetActive(false);
    tpl->AddComponent<Recorder>()->label = "x";
    std::vector<std::unique_ptr<GameObject>> v;
    v.push_back(std::move(tpl));
    // The copy inherits the template's inactive state, so no hook runs during Instantiate.
    GameObject* copy = W().Instantiate(*W().Templates().Add("T", std::move(v)));
    Step();
    EXPECT_TRUE(Calls().empty());
    copy->SetActive(true);
    Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"x.Awake", "x.OnEnable", "x.Start", "x.Update"}));
}

TEST_F(LifecycleTest, AfterFirstSceneLoadHooksRunAfterEveryCreationHookAndBeforeAnyStartOncePerLaunch) {
    WriteContent("scenes/S.json", R"({"objects": [
        {"name": "a", "components": [{"type": "Recorder", "label": "a"}]},
        {"name": "b", "components": [{"type": "Recorder", "label": "b"}]}]})");
    // Recorded in the same list as the component hooks, so its place among them can be compared
    // directly.
    Application::AddAfterFirstSceneLoadHook([] { Calls().push_back("hook"); });
    std::string error;
    ASSERT_TRUE(W().LoadSceneNow("S", &error)) << error;
    Step();
    // The second load removes the first scene's objects completely before the new ones awaken, and
    // the load hook does not run again.
    ASSERT_TRUE(W().LoadSceneNow("S", &error)) << error;
    Step();
    auto calls = Without(Calls(), ".Update");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "hook",
                                               "a.Start", "b.Start", "a.OnDisable", "b.OnDisable",
                                               "a.OnDestroy", "b.OnDestroy", "a.Awake", "a.OnEnable",
                                               "b.Awake", "b.OnEnable", "a.Start", "b.Start"}));
}

TEST_F(LifecycleTest, ARefToADestroyedObjectIsEmptyAndKeepFirstLiveInstanceInstallsTheNewOneAfterAReload) {
    Registry::RegisterComponent<Single>("SingleForRefTest");
    WriteContent("scenes/S.json", R"({"objects": [{"components": [{"type": "SingleForRefTest"}]}]})");
    ASSERT_TRUE(W().LoadSceneNow("S"));
    Single* first = Single::instance.Get();
    ASSERT_NE(first, nullptr);
    // A Ref to the base type must go empty as well when the object it was made from is destroyed.
    Ref<Component> asComponent(first);
    // The request is carried out during the step below, unlike LoadSceneNow, which loads inside
    // the call.
    W().RequestSceneLoad("S");
    Step();
    EXPECT_FALSE(asComponent);
    EXPECT_TRUE(asComponent == nullptr);
    ASSERT_TRUE(Single::instance);
    // The new object's Awake found the old reference empty and installed itself, so the instance
    // belongs to the reloaded scene.
    EXPECT_EQ(Single::instance.Get()->gameObject->SceneId(), W().ActiveSceneId());
    // The static reference outlives this test's world, so it is cleared here.
    Single::instance.Reset();
}

// Overrides no hook, so it serves as filler that the frame passes can skip.
struct Idle : Component {};

// In its Update, enables one component and disables another.
struct Switcher : Recorder {
    Ref<Component> enable, disable;
    void Update() override {
        // Recorded before the switching, so the switcher's own update is in the list whatever it
        // changes.
        Recorder::Update();
        if (enable) enable->SetEnabled(true);
        if (disable) disable->SetEnabled(false);
    }
};

// The per-frame passes skip runs of components that do nothing, among many idle ones (long runs and
// odd lengths), and must keep up as components are enabled, disabled and destroyed, as destroyed ones
// leave the list and the rest move up, and as a hook switches later ones within the same pass.
TEST_F(LifecycleTest, UpdatesReachExactlyTheRunningComponentsInCreationOrderAsTheListChanges) {
    std::vector<Recorder*> r;
    Switcher* switcher = nullptr;
    for (int i = 0; i < 12; ++i) {
        GameObject* go = W().CreateObject("o" + std::to_string(i));
        // Objects get 0, 7 or 14 idle components, depending on i % 3, alternately enabled and
        // disabled. This puts gaps of different lengths between the recorders.
        for (int idle = 0; idle < (i % 3) * 7; ++idle)
            go->AddComponent<Idle>()->SetEnabled(idle % 2 == 0);
        // The switcher is number 6, so there are recorders before it and after it in the same
        // pass.
        Recorder* made = i == 6 ? (switcher = go->AddComponent<Switcher>()) : go->AddComponent<Recorder>();
        made->label = "r" + std::to_string(i);
        r.push_back(made);
    }
    // Start and OnEnable are filtered here; callers that disable or destroy something filter those
    // hooks themselves.
    auto updates = [&] {
        Calls().clear();
        Step();
        return Without(Without(Calls(), ".Start"), ".OnEnable");
    };
    auto labels = [](std::vector<int> ids) {
        std::vector<std::string> out;
        for (int i : ids)
            out.push_back("r" + std::to_string(i) + ".Update");
        return out;
    };
    EXPECT_EQ(updates(), labels({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));

    // Two ways to stop updates: 3 is disabled as a component, 10 through its object.
    r[3]->SetEnabled(false);
    r[10]->gameObject->SetActive(false);
    auto afterDisable = updates();
    EXPECT_EQ(Without(afterDisable, ".OnDisable"), labels({0, 1, 2, 4, 5, 6, 7, 8, 9, 11}));

    // Destroyed ones leave the list at the end of the frame; everything after them moves up.
    W().Destroy(r[0]->gameObject);
    // 0 and 1 lose their whole object, 4 just the recorder, leaving its idle neighbours in the
    // list. The raw pointers r[0], r[1] and r[4] must not be used after the next step.
    W().Destroy(r[1]->gameObject);
    W().Destroy(r[4]);
    auto withDestroys = updates();
    EXPECT_EQ(Without(Without(withDestroys, ".OnDisable"), ".OnDestroy"),
              labels({0, 1, 2, 4, 5, 6, 7, 8, 9, 11}))
        << "destruction waits for the end of the frame";
    EXPECT_EQ(updates(), labels({2, 5, 6, 7, 8, 9, 11}));

    // Re-enabled components return to their creation position, 3 between 2 and 5, and are not
    // appended at the end.
    r[3]->SetEnabled(true);
    r[10]->gameObject->SetActive(true);
    r[11]->SetEnabled(false);
    auto moved = updates();
    EXPECT_EQ(Without(moved, ".OnDisable"), labels({2, 3, 5, 6, 7, 8, 9, 10}));

    // Within one pass: a later component enabled by a hook updates, one disabled by it does not.
    r[9]->SetEnabled(false);
    // 9 has to be off beforehand so that the switcher can turn it on. Both 8 and 9 come after 6,
    // so the pass has not reached them when they change.
    switcher->enable = r[9];
    switcher->disable = r[8];
    auto switched = updates();
    EXPECT_EQ(Without(Without(switched, ".OnDisable"), ".OnEnable"), labels({2, 3, 5, 6, 7, 9, 10}));
    // Cleared so that the next frame shows the new state by itself, without the switcher setting
    // it again.
    switcher->enable = {};
    switcher->disable = {};
    EXPECT_EQ(Without(updates(), ".OnDisable"), labels({2, 3, 5, 6, 7, 9, 10}));
}

}  // namespace
