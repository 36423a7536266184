// Finding components from a component: the same answers, in the same order, as asking its object.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace {

using coretest::Recorder;
using engine::GameObject;

// Found by type among the Recorders: only some objects carry one.
class Marker : public Recorder {};

// One search mode with its expected answers, given as labels so that order is compared too.
struct LookupCase {
    const char* name;
    bool includeInactive;
    std::vector<std::string> recorders;  // GetComponentsInChildren<Recorder>, in order
    std::string firstMarker;             // GetComponentInChildren<Marker>, "" for none
};

// root (r1, r2)
//   hidden, inactive (h)
//     deep (marker m1)
//   shown (marker m2)
class LookupTest : public coretest::WorldTest, public ::testing::WithParamInterface<LookupCase> {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        root_ = W().CreateObject("root");
        Add<Recorder>(root_, "r1");
        Add<Recorder>(root_, "r2");
        GameObject* hidden = Child("hidden", root_);
        Add<Recorder>(hidden, "h");
        Add<Marker>(Child("deep", hidden), "m1");
        Add<Marker>(Child("shown", root_), "m2");
        // Only hidden is switched off. The object deep keeps its own active flag, so leaving it
        // out of an active-only search depends on checking the parents.
        hidden->SetActive(false);
    }
    // Works for Marker too because it derives from Recorder. Every Marker is therefore also found
    // by a search for Recorders.
    template <class T>
    static void Add(GameObject* go, const char* label) {
        go->AddComponent<T>()->label = label;
    }
    GameObject* Child(const char* name, GameObject* parent) {
        GameObject* go = W().CreateObject(name);
        go->transform->SetParent(parent->transform);
        return go;
    }
    static std::vector<std::string> Labels(const std::vector<Recorder*>& found) {
        std::vector<std::string> out;
        for (const Recorder* r : found)
            out.push_back(r->label);
        return out;
    }
    // A null result becomes an empty string, so "found nothing" can be compared like any label.
    static std::string LabelOf(const Recorder* r) { return r ? r->label : ""; }

    // Hides the fixture's path of the same name. The inherited WriteContent and TearDown still use
    // the path.
    GameObject* root_ = nullptr;
};

TEST_P(LookupTest, AComponentFindsWhatItsObjectFinds) {
    const LookupCase& c = GetParam();
    // The asker is r2, the last recorder on the root. Getting r1 from GetComponent below shows
    // that the search starts at the object's first component, not at the asker.
    const engine::Component& asker = *root_->GetComponents<Recorder>().back();

    EXPECT_EQ(Labels(asker.GetComponentsInChildren<Recorder>(c.includeInactive)), c.recorders);
    EXPECT_EQ(Labels(root_->GetComponentsInChildren<Recorder>(c.includeInactive)), c.recorders);
    // The search is depth first. With inactive objects included, m1 under hidden comes before m2;
    // without them, the hidden branch is skipped and m2 is first.
    EXPECT_EQ(LabelOf(asker.GetComponentInChildren<Marker>(c.includeInactive)), c.firstMarker);
    EXPECT_EQ(LabelOf(root_->GetComponentInChildren<Marker>(c.includeInactive)), c.firstMarker);
    EXPECT_EQ(LabelOf(asker.GetComponent<Recorder>()), "r1");
    // GetComponent does not look into children, and the root itself carries no Marker.
    EXPECT_EQ(asker.GetComponent<Marker>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, LookupTest,
                         ::testing::Values(LookupCase{"ActiveOnly", false, {"r1", "r2", "m2"}, "m2"},
                                           LookupCase{
                                               "WithInactive", true, {"r1", "r2", "h", "m1", "m2"}, "m1"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
