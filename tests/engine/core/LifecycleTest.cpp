#include <algorithm>

#include "CoreTestSupport.h"
#include "engine/core/TemplateLibrary.h"

using namespace engine;
using coretest::Calls;
using coretest::Recorder;

namespace {

class LifecycleTest : public coretest::WorldTest {};

// Keeps the first live instance, like the game's single-instance components.
struct Single : Component {
    static inline Ref<Single> instance;
    void Awake() override {
        if (!instance) instance = Ref<Single>(this);
    }
};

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
    GameObject* t = W().Templates().Add("T", [&] {
        std::vector<std::unique_ptr<GameObject>> v;
        v.push_back(std::move(tpl));
        return v;
    }());
    EXPECT_TRUE(Calls().empty()) << "templates get no hooks";

    W().Instantiate(*t);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));

    Calls().clear();
    Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwakenedButGetsNoEnableStartOrUpdate) {
    GameObject* go = W().CreateObject("go");
    auto* r = go->AddComponent<Recorder>();
    r->label = "r";
    Calls().clear();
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
    Step();  // Start of d
    d->target = p;
    Calls().clear();
    Step();
    EXPECT_TRUE(d->seenAliveAfterDestroy) << "destroy is deferred";
    EXPECT_FALSE(p);
    EXPECT_FALSE(c) << "children go with their parent";
    auto calls = Without(Calls(), ".Update");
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
    EXPECT_TRUE(child->ActiveSelf());
    Step();
    parent->SetActive(true);
    Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"c.OnDisable", "c.OnEnable", "c.Update"}));
}

TEST_F(LifecycleTest, AnInactiveObjectIsAwakenedOnFirstActivation) {
    auto tpl = TemplateLibrary::NewObject("T");
    tpl->SetActive(false);
    tpl->AddComponent<Recorder>()->label = "x";
    std::vector<std::unique_ptr<GameObject>> v;
    v.push_back(std::move(tpl));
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
    Application::AddAfterFirstSceneLoadHook([] { Calls().push_back("hook"); });
    std::string error;
    ASSERT_TRUE(W().LoadSceneNow("S", &error)) << error;
    Step();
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
    Ref<Component> asComponent(first);
    W().RequestSceneLoad("S");
    Step();
    EXPECT_FALSE(asComponent);
    EXPECT_TRUE(asComponent == nullptr);
    ASSERT_TRUE(Single::instance);
    EXPECT_EQ(Single::instance.Get()->gameObject->SceneId(), W().ActiveSceneId());
    Single::instance.Reset();
}

}  // namespace
